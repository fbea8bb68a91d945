/*
 * Checks the frames the data model composes itself: board resets, the contact configuration,
 * contact delays and frames typed in as text. Requests are read back from the fixture's list of
 * sent frames, mostly as text. Injected and loop frames go through the router as if received, so
 * init() subscribes recordFrame() to every frame and the tests read the copies in g_received. That
 * list is global and has to be cleared between tests, and within a test that injects twice. The
 * worker test installs its own frame observer to see on which thread a frame is composed.
 */
#include "busfixture.h"
#include "busframetext.h"

#include <breaker.h>

#include <QLoggingCategory>
#include <QtTest>

#include <mutex>
#include <thread>

using Unit = App::ConfigureUnitPresenter;

namespace {

// Every frame the router hands out, as it arrived.
QList<CanMessage> g_received;

void recordFrame(CanMessage *frame)
{
    g_received.append(*frame);
}

QString bytesText(const CanMessage &frame)
{
    // Only length bytes are shown, so the text also proves where the frame ends; a frame of length
    // 0 gives an empty text.
    QStringList bytes;
    for (quint32 i = 0; i < frame.length; ++i)
        bytes << QStringLiteral("%1").arg(frame.data[i], 2, 16, QLatin1Char('0'));
    return bytes.join(QLatin1Char(' '));
}

} // namespace

class tst_BusRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Board resets: one frame to the board's node, or three to every node.
    void resetBoard_data();
    void resetBoard();
    // Requests composed on another thread reach the observer there.
    void resetBoardOnWorker();
    // The contact configuration: masks, output sources and hold durations.
    void contactConfiguration_data();
    void contactConfiguration();
    // One contact group's delays with the edited one in its place.
    void inputContactDelays_data();
    void inputContactDelays();
    // Frames typed in as text: identifier form, length and bytes.
    void injectMessage_data();
    void injectMessage();
    // An injected value frame reaches the board objects.
    void injectMessageDecodes();
    // Texts that do not parse are logged; the frame goes out all the same.
    void injectMessageBadTexts();
    void testLoop();

private:
    std::unique_ptr<BusFixture> f;
};

void tst_BusRequests::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("app.core.datamodel.debug=true"));
}

void tst_BusRequests::init()
{
    f = std::make_unique<BusFixture>();
    f->start();
    // Cleared before the subscription, which itself comes after start(), so frames from the start
    // do not land in the list. Four times -1 matches every frame.
    g_received.clear();
    f->model->router()->subscribe(-1, -1, -1, -1, false, recordFrame);
}

void tst_BusRequests::cleanup()
{
    f.reset();
    g_received.clear();
}

void tst_BusRequests::resetBoard_data()
{
    // The rows write 1u and not 1, because Qt Test asserts that a value's type is exactly the
    // column's.
    QTest::addColumn<uint>("kind");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("global");
    QTest::addColumn<QStringList>("frames");

    QTest::newRow("panel side A breaker") << 1u << 7 << 12 << false
                                          << QStringList{"c0 d25 s0 v21 r ext: 01 00 0c"};
    // Board 16 is side B of node 24 + (16 - 5) / 2 = 29. For panels the slot takes two bytes, high
    // byte first, so 300 = 0x012c goes out as 01 2c.
    QTest::newRow("panel side B, slot low byte") << 2u << 16 << 300 << false
                                                 << QStringList{"c0 d29 s0 v21 r ext: 02 01 2c"};
    // Subfeed resets use service 22 and a single slot byte. The transformer rows below use service
    // 20, carry no slot and cut the kind to one byte, so 0x103 becomes 03.
    QTest::newRow("subfeed breaker") << 3u << 20 << 4 << false << QStringList{"c0 d35 s0 v22 r ext: 03 04"};
    QTest::newRow("transformer 1") << 2u << 3 << 9 << false << QStringList{"c0 d4 s0 v20 r ext: 02"};
    QTest::newRow("transformer 2, kind low byte") << 0x103u << 4 << 0 << false
                                                  << QStringList{"c0 d5 s0 v20 r ext: 03"};
    // A global reset from a panel or subfeed ignores the board's own node and slot: one frame per
    // service goes to node 63, with every slot byte ff.
    const QStringList global{"c0 d63 s0 v20 r ext: 01", "c0 d63 s0 v21 r ext: 01 ff ff",
                             "c0 d63 s0 v22 r ext: 01 ff"};
    QTest::newRow("global from a panel") << 1u << 5 << 3 << true << global;
    QTest::newRow("global from a subfeed") << 1u << 22 << 3 << true << global;
    // Board 0 still sends a frame, with service 0 and no bytes. A global reset from board 1 sends
    // its three frames to node 0, not 63, with slot bytes of 0.
    QTest::newRow("board 0") << 1u << 0 << 3 << false << QStringList{"c0 d0 s0 v0 r ext:"};
    QTest::newRow("input, global") << 2u << 1 << 3 << true
                                   << QStringList{"c0 d0 s0 v20 r ext: 02", "c0 d0 s0 v21 r ext: 02 00 00",
                                                  "c0 d0 s0 v22 r ext: 02 00"};
}

void tst_BusRequests::resetBoard()
{
    QFETCH(uint, kind);
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(bool, global);
    QFETCH(QStringList, frames);

    f->model->resetBoard(kind, board, slot, global);
    QCOMPARE(frameTexts(f->sent), frames);
}

void tst_BusRequests::resetBoardOnWorker()
{
    std::mutex lock;
    QList<CanMessage> frames;
    std::thread::id seenOn;
    f->model->setFrameObserver([&](const CanMessage &frame) {
        const std::lock_guard<std::mutex> guard(lock);
        frames.append(frame);
        seenOn = std::this_thread::get_id();
    });
    std::thread worker([&] { f->model->resetBoard(1, 9, 5, false); });
    // Taken before join(), because a joined thread no longer has an id. After join() the locals
    // can be read without the lock, since the worker has finished.
    const std::thread::id workerId = worker.get_id();
    worker.join();

    QCOMPARE(frameTexts(frames), QStringList{"c0 d26 s0 v21 r ext: 01 00 05"});
    QVERIFY(seenOn == workerId);
}

void tst_BusRequests::contactConfiguration_data()
{
    QTest::addColumn<double>("hold1");
    QTest::addColumn<double>("hold2");
    QTest::addColumn<QString>("holdBytes");

    // Hold times travel in tenths: 0.5 is 5, 2.3 is 23 = 0x17 and 5.0 is 50 = 0x32.
    QTest::newRow("defaults") << 0.5 << 0.5 << "05 05";
    // 0.1 + 0.2 is a tenth as a double spells it; 0.29 lies between tenths,
    // which the sliders cannot show, and is refused.
    QTest::newRow("a tenth as a sum spells it") << 0.1 + 0.2 << 2.3 << "03 17";
    QTest::newRow("between tenths") << 0.29 << 2.3 << "05 17";
    QTest::newRow("limits") << 0.1 << 5.0 << "01 32";
    // What the store refuses leaves the stored hold times.
    QTest::newRow("beyond the limits") << 25.6 << 0.0 << "05 05";
}

void tst_BusRequests::contactConfiguration()
{
    QFETCH(double, hold1);
    QFETCH(double, hold2);
    QFETCH(QString, holdBytes);
    using S = App::Settings;

    // Internal 1 TVSS (default, Form A), 2 off, 3 Ground Fault on Form B,
    // 8 Fan Fault on Form B; customer 1 off, customer 2 named, Form B.
    f->set(S::InputContactInternal2String, QStringLiteral("Disabled"));
    f->set(S::InputContactInternal3Type, QStringLiteral("Form B"));
    f->set(S::InputContactInternal8String, QStringLiteral("Fan Fault"));
    f->set(S::InputContactInternal8Type, QStringLiteral("Form B"));
    f->set(S::InputContactCustomer2String, QStringLiteral("Door open"));
    f->set(S::InputContactCustomer2Type, QStringLiteral("Form B"));
    f->set(S::OutputContact1ContactSource, QStringLiteral("EPO"));
    f->set(S::OutputContact2ContactSource, QStringLiteral("Transformer Overtemp Alarm"));
    f->set(S::OutputContact1HoldDuration, hold1);
    f->set(S::OutputContact2HoldDuration, hold2);

    // Two bits a contact: 1 Form A, 2 Form B, 0 not in use.
    QCOMPARE(f->model->internalContactMask(), 0b10'00'00'00'00'10'00'01);
    QCOMPARE(f->model->customerContactMask(), 0b10'00);

    QVERIFY(f->model->sendContactConfiguration());
    // The masks go out low byte first: the internal one is 0x8021, so 21 80, and the customer one
    // 0x0008, so 08 00. Then come the two output sources, 05 and 03, and the hold times.
    QCOMPARE(frameTexts(f->sent), QStringList{"c3 d63 s0 v9 r ext: 21 80 08 00 05 03 " + holdBytes});
}

void tst_BusRequests::inputContactDelays_data()
{
    // Positions 0 and 1 are the customer contacts, 2 to 9 internal contacts 1 to 8. The edited
    // value stands among the stored ones, in hex: 11 to 16 are 0b to 10, and 17, 18, 21 and 22 are
    // 11, 12, 15 and 16.
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("frame");

    // Stored: internal contacts 1..8 delay 11..18, customer contacts 21, 22.
    QTest::newRow("internal 3") << 4 << 7.9 << true << "std 200: 3f 93 0b 0c 07 0e 0f 10";
    QTest::newRow("internal 1") << 2 << 40.0 << true << "std 200: 3f 93 28 0c 0d 0e 0f 10";
    // 300 is 0x12c, of which 2c is sent. Fractions are dropped toward zero, so 7.9 gives 07 and
    // -1.5 gives -1, byte ff.
    QTest::newRow("internal 6, low byte") << 7 << 300.0 << true << "std 200: 3f 93 0b 0c 0d 0e 0f 2c";
    QTest::newRow("internal 7") << 8 << 1.0 << true << "std 200: 3f 94 01 12 15 16";
    QTest::newRow("internal 8") << 9 << 99.0 << true << "std 200: 3f 94 11 63 15 16";
    QTest::newRow("customer 1") << 0 << 2.0 << true << "std 200: 3f 94 11 12 02 16";
    QTest::newRow("customer 2, negative") << 1 << -1.5 << true << "std 200: 3f 94 11 12 15 ff";
    QTest::newRow("position 10") << 10 << 5.0 << false << "";
    QTest::newRow("position -1") << -1 << 5.0 << false << "";
}

void tst_BusRequests::inputContactDelays()
{
    QFETCH(int, position);
    QFETCH(double, value);
    QFETCH(bool, sent);
    QFETCH(QString, frame);
    using S = App::Settings;

    for (int i = 0; i < 8; ++i)
        QVERIFY(f->set(S::InputContactInternal1Delay + i, 11 + i));
    QVERIFY(f->set(S::InputContactCustomer1Delay, 21));
    QVERIFY(f->set(S::InputContactCustomer2Delay, 22));

    QCOMPARE(f->model->sendInputContactDelays(position, value), sent);
    QCOMPARE(f->sent.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(rawFrameText(f->sent.first()), frame);
        QCOMPARE(f->sent.first().SrvCode, quint16(position >= 2 && position <= 7 ? 19 : 20));
    }
}

void tst_BusRequests::injectMessage_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("bytes");

    const QStringList twelve{"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c"};
    // The id's value decides the form: up to 0x7FF fits 11 bits, and 0x800 is the first that needs
    // 29.
    QTest::newRow("largest 11-bit id") << "7FF" << "2" << QStringList{"3f", "13"} << false << "3f 13";
    QTest::newRow("smallest 29-bit id") << "800" << "1" << QStringList{"ff"} << true << "ff";
    // At most eight bytes go into a frame, so texts 9 to c are dropped. With fewer texts than the
    // length the frame gets shorter, and a negative length gives an empty one.
    QTest::newRow("length above 8") << "4006048" << "12" << twelve << true << "01 02 03 04 05 06 07 08";
    QTest::newRow("fewer texts than the length") << "4006048" << "8" << QStringList{"1", "2", "3"} << true
                                                 << "01 02 03";
    QTest::newRow("no texts") << "4006048" << "8" << QStringList{} << true << "";
    QTest::newRow("negative length") << "4006048" << "-3" << QStringList{"1"} << true << "";
    QTest::newRow("byte texts above ff keep their low byte") << "100" << "2" << QStringList{"13f", "20"} << false
                                                              << "3f 20";
}

void tst_BusRequests::injectMessage()
{
    QFETCH(QString, id);
    QFETCH(QString, length);
    QFETCH(QStringList, texts);
    QFETCH(bool, extended);
    QFETCH(QString, bytes);

    f->model->injectMessage(id, length, texts);
    QCOMPARE(g_received.size(), 1);
    const CanMessage &frame = g_received.first();
    QCOMPARE(frame.id, id.toUInt(nullptr, 16));
    QCOMPARE(frame.extendedID, extended);
    QCOMPARE(bytesText(frame), bytes);
}

void tst_BusRequests::injectMessageDecodes()
{
    f->putBreaker(Unit::START_PBM, 1, Unit::BreakerRating, 225);
    // Class 4, node 24, service 9: breaker 1 of panel board 5, currents
    // 12.34, 0.56 and 655.35 A at a scale of 100.
    f->model->injectMessage(QStringLiteral("4006048"), QStringLiteral("8"),
                            {"00", "01", "d2", "04", "38", "00", "ff", "ff"});

    const QSharedPointer<model::Breaker> breaker = f->board(Unit::START_PBM)->breaker(1);
    QVERIFY(breaker);
    // Low byte first: d2 04 is 0x04d2 = 1234 and gives 12.34, 38 00 is 56 and gives 0.56. ff ff
    // stays 65535, so the words are unsigned.
    QCOMPARE(breaker->current.value1(), 12.34);
    QCOMPARE(breaker->current.value2(), 0.56);
    QCOMPARE(breaker->current.value3(), 655.35);
    QCOMPARE(breaker->current.format(), QStringLiteral("%.2f"));
}

void tst_BusRequests::injectMessageBadTexts()
{
    QTest::ignoreMessage(QtDebugMsg, "Failed to resolve message length");
    QTest::ignoreMessage(QtDebugMsg, "Failed to resolve message ID");
    // An unreadable length counts as 0, so the two valid byte texts are dropped as well.
    f->model->injectMessage(QStringLiteral("xyz"), QStringLiteral("eight"), {"1", "2"});
    QCOMPARE(g_received.size(), 1);
    QCOMPARE(g_received.first().id, 0u);
    QCOMPARE(g_received.first().length, 0u);

    g_received.clear();
    QTest::ignoreMessage(QtDebugMsg, "Failed to resolve byte at position [1]");
    // Only the bad text turns into 00; its neighbours keep their places. The position in the
    // message counts from 0.
    f->model->injectMessage(QStringLiteral("100"), QStringLiteral("3"), {"7", "zz", "9"});
    QCOMPARE(g_received.size(), 1);
    QCOMPARE(bytesText(g_received.first()), QStringLiteral("07 00 09"));
}

void tst_BusRequests::testLoop()
{
    f->model->testLoop();
    QCOMPARE(g_received.size(), 3);
    // Each identifier sets single fields to 1 and so shows where they start: class at bit 24,
    // destination at 17, source at 10, service at 3. 0x408 is 0x400 + 0x8, source and service
    // together. It is below 0x800 and still extended, unlike an id typed into injectMessage().
    const quint32 ids[3] = {0x1000000, 0x20000, 0x408};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(g_received.at(i).id, ids[i]);
        QVERIFY(g_received.at(i).extendedID);
        QCOMPARE(bytesText(g_received.at(i)), QStringLiteral("30 30 30 30 30 30 30 30"));
    }
    QCOMPARE(g_received.at(0).MsgClass, quint16(1));
    QCOMPARE(g_received.at(1).DstMAC, quint16(1));
    QCOMPARE(g_received.at(2).SrcMAC, quint16(1));
    QCOMPARE(g_received.at(2).SrvCode, quint16(1));
}

QTEST_MAIN(tst_BusRequests)
#include "tst_busrequests.moc"
