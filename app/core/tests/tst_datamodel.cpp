/*
 * Drives a DataModel built by DataModelFixture through setting changes, service mode, imports and
 * presenter signals, and checks the records, signals and model objects that result. Settings put
 * before start() are the stored state the model begins with; those put after it arrive as changes.
 * Board objects are made in two steps: asking for a missing board returns null and queues it, and
 * processPendingBoards() then creates it and emits newMainsCreated. That is why many tests ask for
 * a board, process, and ask again. Edge cases are lambdas in a data table, each run on its own
 * fixture, so no state passes between rows.
 */
#include "datamodelfixture.h"
#include "statusmessage.h"

#include <breaker.h>
#include <eventdblogmodel.h>
#include <input.h>
#include <mains.h>
#include <settings.h>
#include <systemmodelobject.h>
#include <xfm.h>

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>

using Model::DataModel;

namespace {

using Scenario = std::function<void(DataModelFixture &)>;

// Collects the first argument of each recorded emission in order, keeping repeats, so a comparison
// checks both sequence and count. The spied signal must have at least one argument.
QList<int> ints(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

// Sorted, so that the expected lists below don't depend on the order in which the breaker
// container yields its keys.
QList<int> breakerIds(const model::Mains *board)
{
    QList<int> ids = board->breakers().keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Reads the record before writing it back, so the fields other than the communication status keep
// the values they had.
void setNodeStatus(int node, quint16 status)
{
    NodeStatusRecord record = nodeStatus(node);
    record.communicationStatus = status;
    GblDataWriteNodeStatusRecord(&record, unsigned(node));
}

// Packs node and side into one number, node * 10 + side, in the order of the active entries: node
// 25 side 1 gives 251. This stays unambiguous because the sides used here are single digits.
QList<int> remainingNodes(const Model::AlarmEntries &entries)
{
    QList<int> nodes;
    for (int i = 0; i < entries.activeCount(); ++i)
        nodes << entries.activeAt(i)->address * 10 + entries.activeAt(i)->side;
    return nodes;
}

} // namespace

// Lets a std::function travel through QVariant, which the test table's column and QFETCH need. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Scenario)

class tst_DataModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The data model's behaviour at its edges, one scenario per row.
    void edgeCases_data();
    void edgeCases();
    // Node and side of every board's alarm entries.
    void boardAddress_data();
    void boardAddress();
    // Clearing a board's alarm state: entries, flags, counts, and one status
    // reference of the board but two of each breaker.
    void refreshBoardStatusClearsAlarmState();
    // A board enabled again gets its breakers with their names, ratings and
    // neutral flags back from the settings.
    void enablingRestoresBreakers();
    // A board disabled and enabled again reads unknown, it and its
    // breakers, as a board does after a restart until it reports.
    void enablingStartsUnknown();
    // Breaker items: a new label renames, a disabled breaker goes.
    void breakerItemSettings();
    // Both inputs enabled make every input object a dual input.
    void dualInput();
    // Setting changes during service mode start the service presenter's
    // abort timer, if the registered one has it.
    void abortTimer_data();
    void abortTimer();
    // The shell's user role is the event log's user level.
    void userRoleReachesEventLog();
    // Data models built in turn: the process-wide pointers name the last
    // one that set them, and are cleared when it goes.
    void processWidePointers();
};

void tst_DataModel::edgeCases_data()
{
    QTest::addColumn<Scenario>("scenario");

    QTest::newRow("board 7 queued, then created") << Scenario([](DataModelFixture &f) {
        f.put(7, Unit::Enabled, QStringLiteral("Yes"));
        f.putBreaker(7, 1, Unit::BreakerEnabled, QStringLiteral("Yes"));
        f.putBreaker(7, 1, Unit::BreakerLabel, QStringLiteral("Feeder 1"));
        f.putBreaker(7, 3, Unit::BreakerEnabled, QStringLiteral("Yes"));
        f.start();
        QSignalSpy created(f.model.get(), &DataModel::newMainsCreated);
        QSignalSpy processed(f.model.get(), &DataModel::boardProcessed);

        // This lookup returns null but also queues board 7. Without it the processPendingBoards()
        // call below would have nothing to create.
        QVERIFY(!f.model->board(7));
        QVERIFY(!f.model->isBoardPresent(7));
        f.model->processPendingBoards();
        QCOMPARE(ints(created), QList<int>{7});
        model::Mains *board = f.model->board(7);
        QVERIFY(board);
        // Board 7 must be a plain Mains; XFM and Input are the subclasses used for transformers
        // and inputs.
        QVERIFY(!qobject_cast<model::XFM *>(board) && !qobject_cast<model::Input *>(board));
        QCOMPARE(board->board, 7);
        QCOMPARE(breakerIds(board), QList<int>({1, 3}));
        // Its configuration was processed when it got its breakers.
        QCOMPARE(ints(processed), QList<int>{7});
        QCOMPARE(board->breaker(1)->name(), QStringLiteral("Feeder 1"));
        // It stays connected.
        board->removeBreaker(3);
        // Removing a breaker reaches the model through the board's connection and reports the
        // board a second time, hence 7 twice.
        QCOMPARE(ints(processed), QList<int>({7, 7}));
        // The queue was emptied by the first pass, so a second one must not create the board
        // again.
        f.model->processPendingBoards();
        QCOMPARE(created.count(), 1);
    });

    // Setting the mode it already has must do nothing: no write of the system record, no queued
    // boards, no status code for the shell.
    QTest::newRow("service mode unchanged") << Scenario([](DataModelFixture &f) {
        f.start();
        const quint16 counter = systemInfo().counter;
        f.model->setServiceMode(false);
        QCOMPARE(systemInfo().counter, counter);
        QSignalSpy created(f.model.get(), &DataModel::newMainsCreated);
        f.model->processPendingBoards();
        QCOMPARE(created.count(), 0);
        QVERIFY(f.shell->statusCodes.isEmpty());
    });

    QTest::newRow("service mode changed") << Scenario([](DataModelFixture &f) {
        f.start();
        Model::AlarmEntries &entries = f.model->alarmEntries();
        entries.add(alarm(24, 1, 3, 102));
        entries.add(alarm(35, 0, 0, 300));
        entries.add(alarm(4, 2, 2, 200));
        // Taken just before the switch, so that the difference below counts only the writes made
        // by setServiceMode().
        const quint16 counter = systemInfo().counter;

        f.model->setServiceMode(true);
        QVERIFY(f.model->serviceMode());
        // The sum is an int; the cast brings it back to the counter's width, so the check also
        // holds when 65535 wraps to 0.
        QCOMPARE(systemInfo().counter, quint16(counter + 1));
        QCOMPARE(systemInfo().systemStatus, quint16(SystemInfoRecord::StatusNormal));
        QCOMPARE(f.shell->statusCodes, QList<int>{Pelmora::IShellPresenter::Green});
        QCOMPARE(entries.activeCount(), 0);

        QSignalSpy created(f.model.get(), &DataModel::newMainsCreated);
        // The mode change queued every board number from 0 to NumBoards - 1, enabled or not, and
        // they are created in ascending order.
        f.model->processPendingBoards();
        QList<int> all;
        for (int b = 0; b < DataModel::NumBoards; ++b)
            all << b;
        QCOMPARE(ints(created), all);
    });

    QTest::newRow("disabling INPUT_2") << Scenario([](DataModelFixture &f) {
        // Enabled before the start, so that the "No" further down is a real change.
        f.put(Unit::INPUT_2, Unit::Enabled, QStringLiteral("Yes"));
        f.start();
        // Both nodes begin as communicating, so that a reset of node 4 shows and node 5 serves as
        // the control.
        setNodeStatus(4, NodeStatusRecord::Communicating);
        setNodeStatus(5, NodeStatusRecord::Communicating);
        const quint16 node4 = nodeStatus(4).counter;
        const quint16 node5 = nodeStatus(5).counter;
        Model::AlarmEntries &entries = f.model->alarmEntries();
        // Three entries on node 4, one for each of its sides 0, 1 and 2, and two on other nodes
        // that must survive.
        for (const Model::AlarmEntry &e : {alarm(4, 0, 0, 301), alarm(4, 1, 1, 128), alarm(4, 2, 2, 201),
                                           alarm(5, 0, 0, 301), alarm(24, 0, 0, 102)}) {
            entries.add(e);
        }

        f.put(Unit::INPUT_2, Unit::Enabled, QStringLiteral("No"));
        QCOMPARE(nodeStatus(4).communicationStatus, quint16(NodeStatusRecord::NotCommunicating));
        QCOMPARE(nodeStatus(4).counter, quint16(node4 + 1));
        QCOMPARE(nodeStatus(5).counter, node5);
        // All of node 4 is cleared, not only side 2, which is INPUT_2's own. What remains is node
        // 5 side 0 (50) and node 24 side 0 (240).
        QCOMPARE(remainingNodes(entries), QList<int>({50, 240}));
        QCOMPARE(boardEnable(Unit::INPUT_2).boardEnabled, 0);

        // Refreshing asked for the boards in the order 3, 1, 2.
        QSignalSpy created(f.model.get(), &DataModel::newMainsCreated);
        f.model->processPendingBoards();
        // These are the three boards that share node 4, in the order of their sides: XFM 1 is side
        // 0, INPUT 1 side 1 and INPUT 2 side 2.
        QCOMPARE(ints(created), QList<int>({3, 1, 2}));
    });

    // Board 6 is side 1 of node 24, which it shares with board 5. Enabling it must not touch the
    // shared node record, though its own enable record is still written.
    QTest::newRow("PBM B side leaves its node alone") << Scenario([](DataModelFixture &f) {
        f.start();
        setNodeStatus(24, NodeStatusRecord::Communicating);
        const NodeStatusRecord before = nodeStatus(24);
        f.put(6, Unit::Enabled, QStringLiteral("Yes"));
        QCOMPARE(nodeStatus(24).counter, before.counter);
        QCOMPARE(nodeStatus(24).communicationStatus, quint16(NodeStatusRecord::Communicating));
        QCOMPARE(boardEnable(6).boardEnabled, 1);
    });

    QTest::newRow("LogicalBreakerID of subfeed 5, stand-alone subfeeds") << Scenario([](DataModelFixture &f) {
        f.put(17, Unit::Enabled, QStringLiteral("Yes"));
        f.putBreaker(17, 2, Unit::BreakerEnabled, QStringLiteral("Yes"));
        f.putBreaker(17, 2, Unit::LogicalBreakerID, 7);
        // Breaker 3 has a logical ID but is disabled, so its 8 must not appear in the map checked
        // below.
        f.putBreaker(17, 3, Unit::BreakerEnabled, QStringLiteral("No"));
        f.putBreaker(17, 3, Unit::LogicalBreakerID, 8);
        f.putBreaker(17, 5, Unit::BreakerEnabled, QStringLiteral("Yes"));
        f.putBreaker(17, 5, Unit::LogicalBreakerID, 9);
        f.start();
        // A precondition of this row: board 17 has to count as stand-alone subfeeds here, not as a
        // panel board.
        QVERIFY(!f.unit->isPanelBoard(Board(17)));
        const quint16 counter = boardEnable(17).counter;

        f.putBreaker(17, 5, Unit::LogicalBreakerID, 11);
        const BoardEnableRecord record = boardEnable(17);
        // One changed setting makes exactly one write of the enable record.
        QCOMPARE(record.counter, quint16(counter + 1));
        QCOMPARE(record.boardEnabled, 1);
        // Compares the whole array as raw bytes, so the entries that should be zero are checked
        // too. The index is the breaker number: byte 2 holds 7, byte 5 holds 0x0b, the new 11, and
        // byte 3 stays 0 for the disabled breaker.
        const QByteArray map(reinterpret_cast<const char *>(record.logicalIdMap), sizeof record.logicalIdMap);
        QCOMPARE(map, QByteArray::fromHex("00000700000b00000000000000"));
    });

    QTest::newRow("XfmrOutputPowerRating during an import") << Scenario([](DataModelFixture &f) {
        f.start();
        const QVariant unitName = f.store.settingValue(Pelmora::ISettings::UnitName);
        Q_EMIT f.import->importStarted();
        QVERIFY(f.model->isImporting());
        // Outside an import this change could rewrite the unit name, as the next row shows.
        // Between importStarted and importComplete the stored name must stay as it is.
        f.put(Unit::START_XFM, Unit::XfmrOutputPowerRating, 150);
        QCOMPARE(f.store.settingValue(Pelmora::ISettings::UnitName), unitName);
        Q_EMIT f.import->importComplete();
        QVERIFY(!f.model->isImporting());
    });

    QTest::newRow("XfmrOutputPowerRating outside an import") << Scenario([](DataModelFixture &f) {
        f.put(Unit::START_XFM, Unit::XfmrOutputPowerRating, 225);
        // The stored name equals the one derived from the old rating, 225. Only such a name
        // follows the rating; the next row has a name of the user's own, which is kept.
        f.store.setSettingValue(Pelmora::ISettings::UnitName, App::Settings::transformerUnitName(225));
        f.start();
        f.put(Unit::START_XFM, Unit::XfmrOutputPowerRating, 150);
        QCOMPARE(f.store.settingValue(Pelmora::ISettings::UnitName).toString(),
                 QStringLiteral("150kVA Telsaro QUESSA"));
    });

    QTest::newRow("XfmrOutputPowerRating under a chosen name") << Scenario([](DataModelFixture &f) {
        f.put(Unit::START_XFM, Unit::XfmrOutputPowerRating, 225);
        f.store.setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("North Hall"));
        f.start();
        f.put(Unit::START_XFM, Unit::XfmrOutputPowerRating, 150);
        QCOMPARE(f.store.settingValue(Pelmora::ISettings::UnitName).toString(), QStringLiteral("North Hall"));
    });

    QTest::newRow("board 12 processed without object") << Scenario([](DataModelFixture &f) {
        f.start();
        QSignalSpy processed(f.model.get(), &DataModel::boardProcessed);
        // Board 12 was never asked for, so there is no object to process. The call must neither
        // report it nor queue it for creation.
        f.model->processBoardConfigChanged(12);
        QCOMPARE(processed.count(), 0);
        QSignalSpy created(f.model.get(), &DataModel::newMainsCreated);
        f.model->processPendingBoards();
        QCOMPARE(created.count(), 0);
    });
}

void tst_DataModel::edgeCases()
{
    QFETCH(Scenario, scenario);
    DataModelFixture f;
    // A failed check inside the scenario returns from the lambda only, not from this function.
    // Anything added after this call would still run after a failure.
    scenario(f);
}

void tst_DataModel::boardAddress_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("side");

    QTest::newRow("SYSTEM") << 0 << 0 << 0;
    QTest::newRow("INPUT 1") << 1 << 4 << 1;
    QTest::newRow("INPUT 2") << 2 << 4 << 2;
    QTest::newRow("XFM 1") << 3 << 4 << 0;
    QTest::newRow("XFM 2") << 4 << 5 << 0;
    // Two boards share a node, the first on side 0 and the second on side 1: board 5 is node 24
    // side 0, board 6 node 24 side 1, and board 16 is 24 + 11 / 2 = 29 side 1.
    for (int b = 5; b <= 16; ++b)
        QTest::newRow(App::unitBoardNames[b]) << b << 24 + (b - 5) / 2 << (b - 5) % 2;
    // One node for each board: 17 gives 32 and 22 gives 37.
    for (int b = 17; b <= 22; ++b)
        QTest::newRow(App::unitBoardNames[b]) << b << b + 15 << 0;
    // Numbers just outside the range give node 0 side 0, the same as SYSTEM, so a caller can't
    // tell them apart by the address.
    QTest::newRow("-1") << -1 << 0 << 0;
    QTest::newRow("23") << 23 << 0 << 0;
}

void tst_DataModel::boardAddress()
{
    QFETCH(int, board);
    QFETCH(int, node);
    QFETCH(int, side);
    const DataModel::BoardAddress address = DataModel::boardAddress(board);
    QCOMPARE(address.node, node);
    QCOMPARE(address.side, side);
}

void tst_DataModel::refreshBoardStatusClearsAlarmState()
{
    DataModelFixture f;
    f.put(7, Unit::Enabled, QStringLiteral("Yes"));
    f.putBreaker(7, 2, Unit::BreakerEnabled, QStringLiteral("Yes"));
    f.start();
    DataModel &model = *f.model;
    // Called only to queue the board; the null it returns is ignored.
    model.board(7);
    model.processPendingBoards();
    model::Mains *board = model.board(7);
    QVERIFY(board);
    const QSharedPointer<model::Breaker> breaker = board->breaker(2);
    QVERIFY(breaker);

    // PBM 2 side A is node 25 side 0.
    model.alarmEntries().add(alarm(25, 0, 0, 13));
    model.alarmEntries().add(alarm(25, 0, 2, 102));
    // Side 1 of the same node belongs to another board, so this entry must outlive the refresh.
    model.alarmEntries().add(alarm(25, 1, 0, 102));
    const QList<Model::StatusMessage *> &yellow = model.yellowStatusMessages();
    const QList<Model::StatusMessage *> &red = model.redStatusMessages();
    // A reference held by the system object, not by board 7; the refresh drops it as well.
    red[40]->setReference(model.system(), true);
    yellow[10]->setReference(board, true);
    // Setting the same reference twice counts twice. The refresh takes one from the board and two
    // from the breaker, so red 28 goes from 2 to 1 while red 33 goes from 2 to 0.
    red[28]->setReference(board, true);
    red[28]->setReference(board, true);
    yellow[12]->setReference(breaker.data(), true);
    red[33]->setReference(breaker.data(), true);
    red[33]->setReference(breaker.data(), true);
    board->overvoltageFlag = board->epoShutdownFlag = true;
    board->frequencyDeviationFlag = board->undervoltageFlag = true;
    board->mainBreakerOpen.setValue(true);
    board->adjustEventCount(2, true);
    board->refreshState();
    breaker->open = true;
    breaker->adjustEventCount(1, true);
    breaker->refreshState();

    model.refreshBoardStatus(7);

    QCOMPARE(red[40]->refCount(), 0);
    QCOMPARE(yellow[10]->refCount(), 0);
    QCOMPARE(red[28]->refCount(), 1);
    QCOMPARE(yellow[12]->refCount(), 0);
    QCOMPARE(red[33]->refCount(), 0);
    // Only the entry of node 25 side 1 is left: 25 * 10 + 1.
    QCOMPARE(remainingNodes(model.alarmEntries()), QList<int>{251});
    QVERIFY(!board->overvoltageFlag && !board->epoShutdownFlag);
    QVERIFY(!board->frequencyDeviationFlag && !board->undervoltageFlag);
    QVERIFY(!board->mainBreakerOpen.value());
    QCOMPARE(board->numberOfFaults.value(), 0);
    QCOMPARE(board->stateCode(), int(model::ModelObject::NoEvent));
    QVERIFY(!breaker->open);
    QCOMPARE(breaker->numberOfAlarms.value(), 0);
    QCOMPARE(breaker->stateCode(), int(model::ModelObject::NoEvent));
}

void tst_DataModel::enablingRestoresBreakers()
{
    DataModelFixture f;
    // Board 5 itself is not enabled here, only its breakers, so the start leaves these settings
    // waiting.
    f.putBreaker(5, 4, Unit::BreakerEnabled, QStringLiteral("Yes"));
    f.putBreaker(5, 4, Unit::BreakerLabel, QStringLiteral("Server rack"));
    f.putBreaker(5, 4, Unit::BreakerRating, 30);
    f.putBreaker(5, 4, Unit::NeutralLocation, QStringLiteral("Left"));
    f.putBreaker(5, 6, Unit::BreakerEnabled, QStringLiteral("Yes"));
    f.start();
    // A disabled board can be asked for and gets an object too.
    f.model->board(5);
    f.model->processPendingBoards();
    model::Mains *board = f.model->board(5);
    QVERIFY(board);
    // Disabled, its breaker items were not applied.
    QCOMPARE(board->breaker(4)->name(), QStringLiteral("Breaker: 4"));

    // Enabling applies the stored breaker items at once to the existing board object; no further
    // processPendingBoards() is needed.
    f.put(5, Unit::Enabled, QStringLiteral("Yes"));
    QCOMPARE(breakerIds(board), QList<int>({4, 6}));
    QCOMPARE(board->breaker(4)->name(), QStringLiteral("Server rack"));
    QCOMPARE(board->breaker(4)->breakerRating.value(), 30);
    QVERIFY(board->breaker(4)->hasNeutral);
    // Breaker 6 has no label or neutral set, so it shows the values a breaker gets when only its
    // enable flag was stored.
    QCOMPARE(board->breaker(6)->name(), QStringLiteral("Branch 6"));
    QVERIFY(!board->breaker(6)->hasNeutral);
}

void tst_DataModel::enablingStartsUnknown()
{
    DataModelFixture f;
    f.put(5, Unit::Enabled, QStringLiteral("Yes"));
    f.putBreaker(5, 4, Unit::BreakerEnabled, QStringLiteral("Yes"));
    f.start();
    f.model->board(5);
    f.model->processPendingBoards();
    model::Mains *board = f.model->board(5);
    QVERIFY(board);
    const QSharedPointer<model::Breaker> breaker = board->breaker(4);
    QVERIFY(breaker);
    // An int, because QCOMPARE wants both sides of the same type and stateCode() is compared as
    // int.
    const int restarted = model::ModelObject::OpenOrUnknown;
    QCOMPARE(board->stateCode(), restarted);
    QCOMPARE(breaker->stateCode(), restarted);

    f.put(5, Unit::Enabled, QStringLiteral("No"));
    // While disabled the board reads NoEvent. Enabling must bring back the unknown state and not
    // leave this one, which would look like a healthy report.
    QCOMPARE(board->stateCode(), int(model::ModelObject::NoEvent));
    f.put(5, Unit::Enabled, QStringLiteral("Yes"));
    QCOMPARE(board->stateCode(), restarted);
    // Looked up again on purpose: the pointer taken earlier may name an object that the board no
    // longer holds.
    QVERIFY(board->breaker(4));
    QCOMPARE(board->breaker(4)->stateCode(), restarted);
}

void tst_DataModel::breakerItemSettings()
{
    DataModelFixture f;
    f.put(9, Unit::Enabled, QStringLiteral("Yes"));
    f.putBreaker(9, 1, Unit::BreakerEnabled, QStringLiteral("Yes"));
    f.putBreaker(9, 2, Unit::BreakerEnabled, QStringLiteral("Yes"));
    f.start();
    f.model->board(9);
    f.model->processPendingBoards();
    model::Mains *board = f.model->board(9);
    QVERIFY(board);

    // Watches this one breaker object, so the check also needs the rename to work on the existing
    // object instead of replacing it.
    QSignalSpy renamed(board->breaker(2).data(), &model::ModelObject::changed);
    f.putBreaker(9, 2, Unit::BreakerLabel, QStringLiteral("Lights"));
    QCOMPARE(board->breaker(2)->name(), QStringLiteral("Lights"));
    QCOMPARE(renamed.count(), 1);
    f.putBreaker(9, 2, Unit::BreakerRating, 15);
    QCOMPARE(board->breaker(2)->breakerRating.value(), 15);
    // Breaker number 0 stands for the board's main breaker: its rating lands on the board, not on
    // a breaker object.
    f.putBreaker(9, 0, Unit::BreakerRating, 225);
    QCOMPARE(board->mainBreakerRating.value(), 225);

    // A breaker switched off loses its alarm state and its object.
    f.model->alarmEntries().add(alarm(26, 0, 1, 102));
    // Board 9 is node 26 side 0, since (9 - 5) / 2 is 2, so the entry added above belongs to its
    // breaker 1.
    f.putBreaker(9, 1, Unit::BreakerEnabled, QStringLiteral("No"));
    QCOMPARE(breakerIds(board), QList<int>{2});
    QCOMPARE(f.model->alarmEntries().activeCount(), 0);
    // The object comes back directly with the setting; only boards go through the queue, not their
    // breakers.
    f.putBreaker(9, 1, Unit::BreakerEnabled, QStringLiteral("Yes"));
    QCOMPARE(breakerIds(board), QList<int>({1, 2}));
}

void tst_DataModel::dualInput()
{
    DataModelFixture f;
    f.put(Unit::INPUT_1, Unit::Enabled, QStringLiteral("Yes"));
    f.start();
    // Queues input 1, which has index 0 here and board number 1. The null result is dropped.
    f.model->inputBoard(0);
    f.model->processPendingBoards();
    model::Input *first = f.model->inputBoard(0);
    QVERIFY(first);
    QVERIFY(!first->dualInput.value());

    f.put(Unit::INPUT_2, Unit::Enabled, QStringLiteral("Yes"));
    // The input object that already exists must be updated when the second input is enabled, not
    // only those created afterwards.
    QVERIFY(first->dualInput.value());
    f.model->processPendingBoards(); // input 2 was asked for
    QVERIFY(f.model->inputBoard(1));
    QVERIFY(f.model->inputBoard(1)->dualInput.value());
    // Enabling both inputs has created no transformer object, even after the queue was processed.
    QVERIFY(!f.model->transformerBoard(0));
}

void tst_DataModel::abortTimer_data()
{
    QTest::addColumn<bool>("aborting");
    QTest::addColumn<bool>("serviceMode");
    // Either "unit", for a change of a unit setting, or the number of a store setting as text.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("starts");

    QTest::newRow("unit setting in service") << true << true << "unit" << 1;
    QTest::newRow("unit setting, no service") << true << false << "unit" << 0;
    // Settings 154 to 183 start the timer, both ends included; 153 and 184 test the numbers just
    // outside.
    QTest::newRow("setting 154 in service") << true << true << "154" << 1;
    QTest::newRow("setting 183 in service") << true << true << "183" << 1;
    QTest::newRow("setting 153 in service") << true << true << "153" << 0;
    QTest::newRow("setting 184 in service") << true << true << "184" << 0;
    QTest::newRow("setting 160, no service") << true << false << "160" << 0;
    // This presenter has no abort timer to count, so the expected 0 is not compared; the row shows
    // that the change gets through without one.
    QTest::newRow("a stand-in service presenter") << false << true << "unit" << 0;
}

void tst_DataModel::abortTimer()
{
    QFETCH(bool, aborting);
    QFETCH(bool, serviceMode);
    QFETCH(QString, change);
    QFETCH(int, starts);

    DataModelFixture f;
    TestAbortingService *service = nullptr;
    if (aborting)
        f.pm.registerServicePresenter(service = new TestAbortingService);
    else
        f.pm.registerServicePresenter(new TestService);
    f.start();
    // Set before the change is made, because the mode at the time of the change decides. With
    // false the call does nothing.
    f.model->setServiceMode(serviceMode);

    // A unit setting goes through the fixture's store; for the others the signal is emitted
    // directly, so no stored value has to change.
    if (change == QLatin1String("unit"))
        f.put(7, Unit::BoardName, QStringLiteral("Lab"));
    else
        Q_EMIT f.store.settingChanged(change.toInt());
    if (service)
        QCOMPARE(service->abortTimerStarts, starts);
}

void tst_DataModel::userRoleReachesEventLog()
{
    DataModelFixture f;
    f.start();
    Model::EventDbLogModel *log = f.model->eventLog();
    QVERIFY(log);
    // The signal carries no role, so the new one must be in place before it is emitted.
    f.shell->role = Pelmora::IShellPresenter::ServiceRole;
    Q_EMIT f.shell->userRoleChanged();
    QCOMPARE(log->levelFilter(), 1);
    f.shell->role = Pelmora::IShellPresenter::AdminRole;
    Q_EMIT f.shell->userRoleChanged();
    QCOMPARE(log->levelFilter(), 0);
}

void tst_DataModel::processWidePointers()
{
    DataModelFixture f;
    f.start();
    // Cast to the interface so that both sides of the QCOMPARE below have the same pointer type.
    auto *shell = static_cast<Pelmora::IShellPresenter *>(f.shell);
    QCOMPARE(Model::currentDataModel(), f.model.get());
    QCOMPARE(Model::currentShellPresenter(), shell);
    {
        // A second model takes both pointers over; the first one going
        // leaves them with the second.
        DataModel second(&f.pm);
        // Constructing the second model is enough to take over the data model pointer, before its
        // presenters are connected.
        QCOMPARE(Model::currentDataModel(), &second);
        second.connectPresenters();
        // The first model must clear a process-wide pointer only if it still names that model;
        // otherwise the second would be lost here. From this point f.model is null.
        f.model.reset();
        QCOMPARE(Model::currentDataModel(), &second);
        QCOMPARE(Model::currentShellPresenter(), shell);

        // Its status messages report to it.
        auto *header = second.findChild<QTimer *>(QStringLiteral("statusHeaderTimer"));
        QVERIFY(header);
        // Checked idle first, so that the start seen below can only come from the reference set in
        // between.
        QVERIFY(!header->isActive());
        second.redStatusMessages().at(3)->setReference(second.system(), true);
        QVERIFY(header->isActive());
    }
    // The second model ended with the block. The fixture's shell still exists, so its pointer is
    // null because the model cleared it.
    QVERIFY(!Model::currentDataModel());
    QVERIFY(!Model::currentShellPresenter());
}

// Needs only a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_DataModel)
#include "tst_datamodel.moc"
