/*
 * Passes hand-made CAN frames to the message router and checks what the handlers change:
 * diagnostic tables, board values, settings, alarm entries or frames sent in reply. init() builds
 * and starts a fresh BusFixture for every test or data row and cleanup() drops it, so model state
 * does not carry over. A test puts the model in a known state, calls dispatch() and then reads the
 * model, the store or the fixture's list of sent frames. withoutModel() tears the fixture down
 * first and calls the handlers directly.
 */
#include "busfixture.h"
#include "busframetext.h"
#include "busmessagehandlers.h"
#include "boardvaluedecoders.h"

#include <breaker.h>
#include <candiaghealthparametermodel.h>
#include <candiagmodel.h>
#include <firmwareupdate.h>
#include <input.h>
#include <xfm.h>

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Unit = App::ConfigureUnitPresenter;

namespace {

// A global, because upgradeHandler() is a plain function with no object to keep state in. init()
// sets it back to 0, so a count belongs to one test alone.
int g_upgradeHandlerCalls = 0;

void upgradeHandler(CanMessage *)
{
    ++g_upgradeHandlerCalls;
}

// A received frame with a 29-bit identifier holding `length` of the bytes.
CanMessage *shortFrame(int msgClass, int src, int service, const QByteArray &bytes, int dst = 0)
{
    // The frame length is exactly bytes.size(), so a payload can stop in the middle of a 16-bit
    // word.
    return new CanMessage(uint(msgClass), uint(dst), uint(src), uint(service), false, false, bytes.constData(),
                          bytes.size(), true);
}

// "600@24/0/0": the active alarm entries, in order.
QStringList activeEntries(const Model::AlarmEntries &entries)
{
    QStringList texts;
    for (int i = 0; i < entries.activeCount(); ++i) {
        const Model::AlarmEntry *entry = entries.activeAt(i);
        texts << QStringLiteral("%1@%2/%3/%4").arg(entry->eventCode).arg(entry->address).arg(entry->side).arg(
                entry->slot);
    }
    return texts;
}

} // namespace

// Qt Test calls init() and cleanup() around each test, and once per row where a slot ending in
// _data supplies rows for the test of the same name.
class tst_BusHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // 35 subscriptions, made once; one frame for each reaches its handler.
    void table();
    // Firmware states reach the model and any other subscriber of the frame.
    void firmwareStates();
    void healthCounts();
    // Error rates and the health state of the source node.
    void healthRates_data();
    void healthRates();
    // HIB option bits select option 0 or 1 of their settings, written only
    // on a change.
    void hibOptions_data();
    void hibOptions();
    // The unit's own report: taken whoever is logged in, nobody included.
    void hibOptionsWhoeverIsLoggedIn_data();
    void hibOptionsWhoeverIsLoggedIn();
    // A configuration query without a response request gets the
    // configuration.
    void contactConfigRequest();
    // Contact bits raise or clear contact events on the reporting board.
    void inputContacts_data();
    void inputContacts();
    // Delay queries answered from the stored delays, low byte each.
    void contactDelayReplies();
    // Frames too short for what their handler reads change nothing.
    void shortFrames();
    // Without a data model the handlers only log.
    void withoutModel();

private:
    std::unique_ptr<BusFixture> f;
};

void tst_BusHandlers::initTestCase()
{
    // Debug output has to be on because withoutModel() announces debug messages with
    // ignoreMessage(), and Qt Test fails a test when an announced message never arrives.
    QLoggingCategory::setFilterRules(QStringLiteral("app.core.datamodel.debug=true"));
}

void tst_BusHandlers::init()
{
    f = std::make_unique<BusFixture>();
    f->start();
    g_upgradeHandlerCalls = 0;
}

void tst_BusHandlers::cleanup()
{
    f.reset();
}

void tst_BusHandlers::table()
{
    CanMessageRouter &router = *f->model->router();
    // Registering a second time must leave the count at 35. Doubled subscriptions could run a
    // handler twice for one frame and, for example, answer a delay query twice.
    QCOMPARE(router.subscriptionCount(), 35);
    f->model->registerMessageHandlers();
    QCOMPARE(router.subscriptionCount(), 35);

    f->diagnostics->canDiagModel()->buildModel({{0, "Display"}, {24, "Panel"}});
    QSignalSpy firmware(f->model->firmwareUpdate(), &model::FirmwareUpdate::statesChanged);
    // Breaker currents start at 1 A; any frame's numbers differ from it,
    // whatever the scale.
    for (int board = Unit::START_PBM; board <= Unit::SFMLAST; ++board) {
        for (const QSharedPointer<model::Breaker> &breaker : f->board(board)->breakers())
            breaker->current.setValue(1, 1, 1);
    }
    const auto breakerCurrentSet = [this](int board, int id) {
        const QSharedPointer<model::Breaker> breaker = f->board(board)->breaker(id);
        return breaker && breaker->current.value1() != 1.0;
    };
    const auto sentServices = [this] {
        QList<int> services;
        for (const CanMessage &frame : qAsConst(f->sent))
            services << CanMessage(frame.id, reinterpret_cast<const char *>(frame.data), int(frame.length),
                                   frame.extendedID)
                                .SrvCode;
        return services;
    };

    // One expected effect per subscription. The frame is a factory, so the object is created only
    // when its turn comes and goes to dispatch() at once. The predicate has to turn from false to
    // true.
    struct Row
    {
        QString name;
        std::function<CanMessage *()> frame;
        std::function<bool()> reached;
    };
    QList<Row> rows;
    rows.append({"health counts", [] { return BusFixture::frame(1, 24, 12, 0, 77); },
                 [this] { return f->diagnostics->canDiagModel()->table(24)->m_txMsgCount.value() == 77; }});
    rows.append({"health rates", [] { return BusFixture::frame(1, 24, 13, 0, 250); },
                 [this] { return f->diagnostics->canDiagModel()->table(24)->m_errorRate.value() == 2.5; }});
    rows.append({"panel values A", [] { return BusFixture::frame(4, 25, 8, 0, 2300); },
                 [this] { return f->board(7)->voltageLineToLine.value1() == 230.0; }});
    rows.append({"panel values B", [] { return BusFixture::frame(4, 25, 12, 0, 2310); },
                 [this] { return f->board(8)->voltageLineToLine.value1() == 231.0; }});
    for (int k = 0; k < 6; ++k) {
        for (int side = 0; side < 2; ++side) {
            // Each panel node carries two boards, side A first. With START_PBM at 5, k = 2 and
            // side B give board 5 + 4 + 1 = 10 on node 26, through service 13 instead of 9. The
            // breaker number is the high byte of the first word, hence 1 << 8.
            const int board = Unit::START_PBM + 2 * k + side;
            rows.append({QStringLiteral("panel breaker %1%2").arg(side ? 'B' : 'A').arg(k),
                         [k, side] { return BusFixture::frame(4, 24 + k, side ? 13 : 9, 1 << 8, 7); },
                         [=] { return breakerCurrentSet(board, 1); }});
        }
    }
    for (int k = 0; k < 6; ++k) {
        const int board = Unit::START_SFM + k;
        // The lone subfeed board has its breaker under a number of its own, so the frame and the
        // check both have to use it.
        const int id = board == BusFixture::LoneSubfeed ? BusFixture::LoneSubfeedBreaker : 1;
        rows.append({QStringLiteral("subfeed %1").arg(k), [k] { return BusFixture::frame(4, 32 + k, 16, 0, 2000); },
                     [=] { return f->board(board)->voltageLineToLine.value1() == 200.0; }});
        rows.append({QStringLiteral("subfeed breaker %1").arg(k),
                     [k, id] { return BusFixture::frame(4, 32 + k, 17, quint16(id << 8), 9); },
                     [=] { return breakerCurrentSet(board, id); }});
    }
    rows.append({"HIB options", [] { return BusFixture::frame(3, 3, 8, 0, 0x01, 0, 0, 63); }, [this] {
                     return f->store.settingValue(App::Settings::HIBDualInputSynchronizationModule).toString()
                             == QLatin1String("Enabled");
                 }});
    rows.append({"input contacts", [] { return BusFixture::frame(4, 24, 5, 0x0001); },
                 [this] { return activeEntries(f->model->alarmEntries()).contains("600@24/0/0"); }});
    rows.append({"input and transformer values", [] { return BusFixture::frame(4, 4, 4, 0, 4800); },
                 [this] { return f->model->inputBoard(0)->voltageLineToLine.value1() == 480.0; }});
    // One frame holds three firmware states and each is signalled separately. The spy counts from
    // the start of the test, so no other row may emit this signal.
    rows.append({"firmware states", [] { return BusFixture::frame(1, 24, 11, 5, 6, 7); },
                 [&firmware] { return firmware.size() == 3; }});
    rows.append({"contact delays 1", [] { return BusFixture::frame(8, 5, 19, 0); },
                 [&] { return sentServices() == QList<int>{19}; }});
    rows.append({"contact delays 2", [] { return BusFixture::frame(8, 5, 20, 0); },
                 [&] { return sentServices() == QList<int>{20}; }});
    rows.append({"contact configuration", [] { return BusFixture::frame(3, 5, 9, 0); },
                 [&] { return sentServices() == QList<int>{9}; }});
    // 4 health and panel rows, 12 panel breaker rows, 12 subfeed rows and 7 single rows make 35. A
    // new subscription needs a row and a new count.
    QCOMPARE(rows.size(), 35);

    for (const Row &row : qAsConst(rows)) {
        f->sent.clear();
        // Checked before the dispatch as well, so a row cannot pass on an effect that an earlier
        // row's frame has already caused.
        QVERIFY2(!row.reached(), qPrintable(row.name));
        f->dispatch(row.frame());
        QVERIFY2(row.reached(), qPrintable(row.name));
    }
}

void tst_BusHandlers::firmwareStates()
{
    // A second subscriber for class 1, service 11, with -1 matching any node. The call count of 1
    // below shows that the model's own subscription does not keep the frame from others.
    f->model->router()->subscribe(1, -1, 63, 11, false, upgradeHandler);
    QSignalSpy states(f->model->firmwareUpdate(), &model::FirmwareUpdate::statesChanged);

    f->dispatch(BusFixture::frame(1, 26, 11, 0x0102, 0x0304, 0x0506, 0, 63));
    QCOMPARE(g_upgradeHandlerCalls, 1);
    const int board = Unit::boardForNode(26, 0);
    QCOMPARE(states.size(), 3);
    // The arguments are the state's index, the board and the state. The index is the word's
    // position in the frame, and the third word is signalled first: 0x0506 with index 2, then
    // 0x0102 with 0 and 0x0304 with 1.
    QCOMPARE(states.at(0), (QVariantList{2, board, 0x0506}));
    QCOMPARE(states.at(1), (QVariantList{0, board, 0x0102}));
    QCOMPARE(states.at(2), (QVariantList{1, board, 0x0304}));

    // A node of no board is passed on as board -1.
    f->dispatch(BusFixture::frame(1, 50, 11, 1, 2, 3));
    QCOMPARE(states.size(), 6);
    QCOMPARE(states.at(3).at(1).toInt(), -1);
}

void tst_BusHandlers::healthCounts()
{
    Pelmora::CanDiagModel &canDiag = *f->diagnostics->canDiagModel();
    canDiag.buildModel({{0, "Display"}, {24, "Panel"}});

    // No table for node 25: nothing happens to the others.
    const int before = canDiag.table(24)->m_txMsgCount.value();
    f->dispatch(BusFixture::frame(1, 25, 12, 0, 5, 6, 7));
    QCOMPARE(canDiag.table(24)->m_txMsgCount.value(), before);
    QVERIFY(!canDiag.table(25));

    // 0xFFFF has to come back as 65535; read as a signed 16-bit number it would turn into -1. The
    // three counts follow the first word in the order sent, received, transmit errors.
    f->dispatch(BusFixture::frame(1, 24, 12, 0, 0xFFFF, 600, 3));
    const auto table = canDiag.table(24);
    QCOMPARE(table->m_txMsgCount.value(), 0xFFFF);
    QCOMPARE(table->m_rxMsgCount.value(), 600);
    QCOMPARE(table->m_txErrors.value(), 3);
}

void tst_BusHandlers::healthRates_data()
{
    QTest::addColumn<int>("rateWord");
    QTest::addColumn<int>("communication");
    QTest::addColumn<int>("displayStatus");
    QTest::addColumn<bool>("lowAccuracy");
    QTest::addColumn<double>("errorRate");
    QTest::addColumn<int>("status");

    // Bit 15 of the rate word is the low accuracy flag and the rest is the rate in hundredths of a
    // percent: 0x8064 is the flag plus 0x64 = 100, so 1.00 %. That is still status 0, while 0x0065
    // = 101 gives 1.01 % and status 1.
    QTest::newRow("1 %, low accuracy") << 0x8064 << 1 << 0 << true << 1.0 << 0;
    QTest::newRow("above 1 %") << 0x0065 << 1 << 1 << false << 1.01 << 1;
    QTest::newRow("not communicating") << 0x0001 << 0 << 0 << false << 0.01 << 2;
    // A display status of 2 outranks the rest: the node is both above 1 % and not communicating,
    // which would otherwise give 1 or 2, and the result is 3.
    QTest::newRow("display board at fault") << 0x0065 << 0 << 2 << false << 1.01 << 3;
}

void tst_BusHandlers::healthRates()
{
    QFETCH(int, rateWord);
    QFETCH(int, communication);
    QFETCH(int, displayStatus);
    QFETCH(bool, lowAccuracy);
    QFETCH(double, errorRate);
    QFETCH(int, status);

    Pelmora::CanDiagModel &canDiag = *f->diagnostics->canDiagModel();
    canDiag.buildModel({{0, "Display"}, {28, "Panel"}});
    canDiag.table(0)->m_status.setValue(displayStatus);
    const auto table = canDiag.table(28);
    // Starts at 3 so that a result of 0, 1 or 2 proves that the handler wrote the status.
    table->m_status.setValue(3);

    NodeStatusRecord record;
    // The rate frame says nothing about communication; that comes from the node's global record,
    // which therefore has to be written before the frame is dispatched.
    record.communicationStatus = quint16(communication);
    GblDataWriteNodeStatusRecord(&record, 28);

    f->dispatch(BusFixture::frame(1, 28, 13, 0, quint16(rateWord), 250, 9));
    QCOMPARE(table->lowAccuracy(), lowAccuracy);
    QCOMPARE(table->m_errorRate.value(), errorRate);
    QCOMPARE(table->m_coarseErrorRate.value(), 2.5);
    QCOMPARE(table->m_rxErrors.value(), 9);
    QCOMPARE(table->m_status.value(), status);
}

void tst_BusHandlers::hibOptions_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("values"); // dual input, no monitoring, voltage, overtemperature, restart
    QTest::addColumn<int>("writes");

    const QStringList defaults{"Disabled", "Disabled", "480V", "Disabled", "Manual"};
    // 0x37 sets bits 0, 1, 2, 4 and 5, one for each setting. The last column counts writes, so a
    // setting that already has the selected value adds nothing.
    QTest::newRow("all mapped bits") << 0x37 << 3 << QStringList{"Enabled", "Enabled", "600V", "Enabled", "Auto"}
                                     << 5;
    QTest::newRow("bits 0 and 5") << 0x21 << 3 << QStringList{"Enabled", "Disabled", "480V", "Disabled", "Auto"}
                                  << 2;
    // Bits 3, 6 and 7 belong to none of the settings, so the defaults stay and no write is
    // counted.
    QTest::newRow("bit 3 only") << 0x08 << 3 << defaults << 0;
    QTest::newRow("bits 6 and 7") << 0xC0 << 3 << defaults << 0;
    QTest::newRow("current options") << 0x00 << 3 << defaults << 0;
}

void tst_BusHandlers::hibOptions()
{
    QFETCH(int, options);
    QFETCH(int, source);
    QFETCH(QStringList, values);
    QFETCH(int, writes);
    using S = App::Settings;
    const int settings[] = {S::HIBDualInputSynchronizationModule, S::HIBNoMonitoring, S::HIBVoltageMeasurementModule,
                            S::HIBOverTemperatureShutdown, S::HIBRestartProcedure};

    QSignalSpy changes(&f->store, &Pelmora::ISettings::settingChanged);
    f->dispatch(BusFixture::frame(3, source, 8, 0, quint16(options), 0, 0, 63));
    QStringList now;
    for (int setting : settings)
        now << f->store.settingValue(setting).toString();
    QCOMPARE(now, values);
    QCOMPARE(changes.size(), writes);

    // The same options again write nothing.
    changes.clear();
    f->dispatch(BusFixture::frame(3, source, 8, 0, quint16(options), 0, 0, 63));
    QCOMPARE(changes.size(), 0);
}

void tst_BusHandlers::hibOptionsWhoeverIsLoggedIn_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("nobody") << int(Pelmora::IShellPresenter::ObserverRole);
    QTest::newRow("operator") << int(Pelmora::IShellPresenter::OperatorRole);
    QTest::newRow("administrator") << int(Pelmora::IShellPresenter::AdminRole);
    QTest::newRow("service") << int(Pelmora::IShellPresenter::ServiceRole);
}

void tst_BusHandlers::hibOptionsWhoeverIsLoggedIn()
{
    QFETCH(int, role);
    using S = App::Settings;
    f->shell->role = Pelmora::IShellPresenter::UserRole(role);

    f->dispatch(BusFixture::frame(3, 3, 8, 0, 0x37, 0, 0, 63));
    QStringList now;
    for (int setting : {S::HIBDualInputSynchronizationModule, S::HIBNoMonitoring, S::HIBVoltageMeasurementModule,
                        S::HIBOverTemperatureShutdown, S::HIBRestartProcedure})
        now << f->store.settingValue(setting).toString();
    QCOMPARE(now, QStringList({"Enabled", "Enabled", "600V", "Enabled", "Auto"}));
    // The unit's options are the program's own write: it leaves no user's
    // standing behind it.
    QVERIFY(!f->store.ownWritesUnderWay());
}

void tst_BusHandlers::contactConfigRequest()
{
    // The last argument marks a response request, and with it set no configuration goes out. The
    // second frame differs only in that flag.
    f->dispatch(BusFixture::frame(3, 30, 9, 0, 0, 0, 0, 63, true));
    QCOMPARE(f->sent.size(), 0);
    f->dispatch(BusFixture::frame(3, 30, 9, 0, 0, 0, 0, 63, false));
    QCOMPARE(f->sent.size(), 1);
    QCOMPARE(f->sent.first().SrvCode, quint16(9));
    QCOMPARE(f->sent.first().MsgClass, quint16(3));
}

void tst_BusHandlers::inputContacts_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("contacts");
    // Contact bit n raises event 600 + n with the sending node as address: 0b101 sets bits 0 and
    // 2, giving 600 and 602, and 0x200 is bit 9, customer contact 2, giving 609.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("board");   // whose fault count rises
    QTest::addColumn<int>("breaker"); // 0: the board itself

    // Internal contacts 1..3 are in use by default, customer contact 2 is
    // named in the test; the others are off.
    QTest::newRow("panel node, contacts 1 and 3") << 26 << 0b101 << QStringList{"600@26/0/0", "602@26/0/0"}
                                                  << 9 << 0;
    QTest::newRow("customer contact 2") << 24 << 0x200 << QStringList{"609@24/0/0"} << 5 << 0;
    QTest::newRow("contacts not in use") << 24 << 0b1111'1000 << QStringList{} << 5 << 0;
    QTest::newRow("bits above 9") << 24 << 0xFC00 << QStringList{} << 5 << 0;
    // Transformer nodes 4 and 5 are boards 3 and 4. Panels follow another rule, where node 26 is
    // board 5 + 2 * (26 - 24) = 9.
    QTest::newRow("transformer node") << 4 << 0b10 << QStringList{"601@4/0/0"} << 3 << 0;
    QTest::newRow("second transformer node") << 5 << 0b10 << QStringList{"601@5/0/0"} << 4 << 0;
    QTest::newRow("subfeed panelboard") << 33 << 0b1 << QStringList{"600@33/0/0"} << 18 << 0;
    QTest::newRow("single subfeed breaker") << 37 << 0b1 << QStringList{"600@37/0/0"} << BusFixture::LoneSubfeed
                                            << BusFixture::LoneSubfeedBreaker;
    // Node 40 belongs to no board, so board 5 is only looked at to show that its fault count stays
    // 0.
    QTest::newRow("node of no board") << 40 << 0b1 << QStringList{} << 5 << 0;
}

void tst_BusHandlers::inputContacts()
{
    QFETCH(int, node);
    QFETCH(int, contacts);
    QFETCH(QStringList, entries);
    QFETCH(int, board);
    QFETCH(int, breaker);

    f->set(App::Settings::InputContactCustomer2String, QStringLiteral("Smoke"));
    f->dispatch(BusFixture::frame(4, node, 5, quint16(contacts)));
    QCOMPARE(activeEntries(f->model->alarmEntries()), entries);
    model::ModelObject *object = f->board(board);
    // A single subfeed breaker takes the fault count itself instead of its board. The shared
    // pointer from breaker() is gone after this statement, so the raw pointer is valid only as
    // long as the board keeps the breaker.
    if (breaker)
        object = f->board(board)->breaker(breaker).data();
    QVERIFY(object);
    QCOMPARE(object->numberOfFaults.value(), entries.size());

    // Cleared contacts take their events away again.
    f->dispatch(BusFixture::frame(4, node, 5, 0));
    QCOMPARE(f->model->alarmEntries().activeCount(), 0);
    QCOMPARE(object->numberOfFaults.value(), 0);

    f->model->setServiceMode(true);
    f->dispatch(BusFixture::frame(4, node, 5, quint16(contacts)));
    QCOMPARE(f->model->alarmEntries().activeCount(), 0);
}

void tst_BusHandlers::contactDelayReplies()
{
    using S = App::Settings;
    // The first reply takes internal contacts 1 to 6, the second 7 and 8 followed by both customer
    // contacts. 44 is 0x2c, 21 is 0x15 and 10 is 0x0a, which is how they appear in the frames
    // below.
    const int delays[] = {1, 2, 3, 4, 5, 44, 7, 8};
    // Adding i to the first setting works only while the eight delay settings are numbered in a
    // row.
    for (int i = 0; i < 8; ++i)
        QVERIFY(f->set(S::InputContactInternal1Delay + i, delays[i]));
    QVERIFY(f->set(S::InputContactCustomer1Delay, 21));
    QVERIFY(f->set(S::InputContactCustomer2Delay, 10));
    // A delay the screens do not offer is not stored, so never sent.
    QVERIFY(!f->set(S::InputContactCustomer2Delay, 522));

    f->dispatch(BusFixture::frame(8, 24, 19, 0));
    f->dispatch(BusFixture::frame(8, 24, 20, 0));
    QCOMPARE(f->sent.size(), 2);
    QCOMPARE(rawFrameText(f->sent.at(0)), QStringLiteral("std 200: 3f 93 01 02 03 04 05 2c"));
    QCOMPARE(rawFrameText(f->sent.at(1)), QStringLiteral("std 200: 3f 94 07 08 15 0a"));

    QCOMPARE(Model::sendContactDelayReply(2), 0);
    QCOMPARE(f->sent.size(), 2);
}

void tst_BusHandlers::shortFrames()
{
    Pelmora::CanDiagModel &canDiag = *f->diagnostics->canDiagModel();
    canDiag.buildModel({{0, "Display"}, {24, "Panel"}});
    QSignalSpy firmware(f->model->firmwareUpdate(), &model::FirmwareUpdate::statesChanged);
    QSignalSpy settings(&f->store, &Pelmora::ISettings::settingChanged);
    model::Mains &panel = *f->board(Unit::START_PBM);
    panel.voltageLineToLine.setValue(230, 231, 232);
    panel.breaker(1)->current.setValue(1, 1, 1);
    const int txCount = canDiag.table(24)->m_txMsgCount.value();
    const double errorRate = canDiag.table(24)->m_errorRate.value();

    const QByteArray full = QByteArray::fromHex("00000a0b0c0d0e0f");
    f->dispatch(shortFrame(1, 24, 12, full.left(7)));
    f->dispatch(shortFrame(1, 24, 13, full.left(6)));
    f->dispatch(shortFrame(3, 3, 8, QByteArray::fromHex("0000"), 63));
    // A lone 01 would be contact 1 and raise event 600 if the handler took it for the contact
    // word.
    f->dispatch(shortFrame(4, 24, 5, QByteArray::fromHex("01")));
    f->dispatch(shortFrame(1, 24, 11, full.left(5)));
    f->dispatch(shortFrame(4, 24, 8, full.left(6))); // voltages, the last one missing
    // Bytes 00 01 name breaker 1 and ff ff is its first current, but the other two are missing, so
    // even the current that is there must not be stored.
    f->dispatch(shortFrame(4, 24, 9, QByteArray::fromHex("0001ffff")));
    f->dispatch(shortFrame(4, 24, 5, QByteArray()));

    QCOMPARE(canDiag.table(24)->m_txMsgCount.value(), txCount);
    QCOMPARE(canDiag.table(24)->m_errorRate.value(), errorRate);
    QCOMPARE(settings.size(), 0);
    QCOMPARE(f->model->alarmEntries().activeCount(), 0);
    QCOMPARE(firmware.size(), 0);
    QCOMPARE(panel.voltageLineToLine.value3(), 232.0);
    QCOMPARE(panel.breaker(1)->current.value1(), 1.0);
}

void tst_BusHandlers::withoutModel()
{
    // With the fixture gone there is no current data model, which is the state under test.
    // cleanup() resets the pointer once more, and that does nothing on null.
    f.reset();
    QVERIFY(!Model::currentDataModel());
    const std::unique_ptr<CanMessage> frame(BusFixture::frame(4, 24, 8, 0, 1, 2, 3));

    // One announcement for each of the three calls below, since ignoreMessage() covers a single
    // occurrence.
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtDebugMsg, "Model not ititialized");
    Model::handleHibOptions(frame.get());
    Model::handleContactConfigRequest(frame.get());
    QCOMPARE(Model::sendContactDelayReply(0), 0);

    QTest::ignoreMessage(QtDebugMsg, "Model not ititialized");
    QCOMPARE(Model::decodePbmBoardValues(*frame, 0), 0);

    // These stay silent.
    Model::handleCanHealthCounts(frame.get());
    Model::handleCanHealthRates(frame.get());
    Model::handleInputContacts(frame.get());
    Model::handleFirmwareStates(frame.get());
}

QTEST_MAIN(tst_BusHandlers)
#include "tst_bushandlers.moc"
