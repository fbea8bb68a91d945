/*
 * Runs the firmware upgrade state machine against a fake unit, tick by tick, and checks the states
 * it passes, the frames on the bus, the posts to the firmware update object and the shared update
 * record. init() builds a fresh unit, fake, machine and set of four image files before each test
 * row, and cleanup() takes them down in a fixed order. Most tests set up how the fake behaves,
 * begin an update through start(), then let runToIdle() or tick() carry it to state 0. The fake
 * has to be set up before start(), because start() already delivers messages. The _data functions
 * supply the rows for the test of the same name.
 */
#include "serviceunit.h"
#include "upgradeunit.h"

#include <canmessagerouter.h>
#include <systemupgradesm.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace ServiceTest;
using namespace UpgradeTest;
using Model::SystemUpgradeSM;
using Pelmora::BoardSelection;

namespace {

constexpr int Pbm1 = 5;   // bus address 24
constexpr int Xfm1 = 3;   // bus address 4
constexpr int Pbm1Address = 24;
// Two ticks of transfer work for each image. The expected totals and the transfer countdowns below
// are worked out from this, so changing it changes both.
constexpr int ImageSize = 2 * SystemUpgradeSM::BytesPerTick;

using Posts = QList<QList<int>>; // {type, board, value}

// SIGALRM handler for imageFiles(). It runs while startUpgrade() may be blocked in a system call,
// so it uses only write() and _exit(), which are allowed in a signal handler, and ends the process
// instead of returning into the blocked call.
void onStartHeld(int)
{
    // Laid out like a QTest failure line. The write below leaves out the terminating null, hence
    // the size less one.
    const char text[] = "FAIL!  : the start was held by an image file\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(1);
}

// cpuTypes holds one choice for each CPU, CPU 1 first. As the rows of fullRun_data() show, 0 is
// the application, 1 the boot loader, 2 both and 3 nothing for that CPU.
BoardSelection entry(int board, QList<int> cpuTypes, bool selected = true)
{
    return {board, cpuTypes, selected};
}

} // namespace

// Lets QTest carry board selections in the "boards" column of startRefused_data(). The macro
// specialises a template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Pelmora::BoardSelection)

class tst_SystemUpgradeSM : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Whole updates with a willing unit: the states, the transfers asked
    // for, the total work and the result.
    void fullRun_data();
    void fullRun();
    // What goes on the bus for one board, byte for byte.
    void framesOfAnApplicationUpdate();
    void startRefused_data();
    void startRefused();
    // A second start while running changes nothing of the running update.
    void busyStart();
    // The package version a board reports after the restart decides.
    void versionMismatch();
    // A board's error word ends the update; no restart while programming.
    void errorWord_data();
    void errorWord();
    // Every wait and transfer counts down and fails the update once,
    // naming the board, instead of hanging.
    void timeouts_data();
    void timeouts();
    // The unit's side finds no image file: restart, then the version check.
    void imageMissing();
    // An image the update sends is taken as it was chosen, or the start is
    // refused: a named pipe (which holds no start), a folder or a file
    // larger than an image, a path the record cannot carry whole (its
    // first characters naming another file). An image that is not there
    // is sent as one of no bytes, and one the update does not send may be
    // anything.
    void imageFiles_data();
    void imageFiles();
    void stopWhileRunning();
    void replyTable();
    void unsubscribesOnDestruction();

private:
    // The default version equals the one init() makes PBM 1 report, so an update started without a
    // version passes the version check.
    void start(const QList<BoardSelection> &boards, const QString &version = QStringLiteral("V2.5"));
    // Posts to the firmware update object since the start.
    Posts posts() const;

    // Declared ahead of the fake and the machine, which are both given a pointer to its data.
    // Members are destroyed in reverse order, so the unit outlives them even if cleanup() has not
    // run.
    std::unique_ptr<Unit> m_unit;
    std::unique_ptr<FakeUnit> m_fake;
    std::unique_ptr<SystemUpgradeSM> m_machine;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Order matters: boot loader then application of CPU 1, then the same for CPU 2. Index / 2
    // gives the CPU counted from 0, and an odd index is an application.
    QStringList m_files;
    // Filled by the connection made in init(), so it also holds what startUpgrade() posts while
    // refusing a start.
    Posts m_posts;
};

// QTest calls this before each data row as well as each plain test, so no row sees files, posts or
// machine state left by another.
void tst_SystemUpgradeSM::init()
{
    m_unit = std::make_unique<Unit>();
    m_fake = std::make_unique<FakeUnit>(m_unit->data.get());
    m_machine = std::make_unique<SystemUpgradeSM>(m_unit->data.get());
    m_dir = std::make_unique<QTemporaryDir>();
    m_files.clear();
    for (const char *name : {"L1.bc1", "A1.bc1", "L2.bc2", "A2.bc2"}) {
        // The file is closed at the end of each pass, which flushes its bytes to disk before a
        // test can read its size.
        QFile file(m_dir->filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(ImageSize, 'x'));
        m_files << file.fileName();
    }
    m_posts.clear();
    // Has to follow the creation of m_unit, since the sender belongs to the unit just built.
    connect(m_unit->data->firmwareUpdate(), &model::FirmwareUpdate::statesChanged, this,
            [this](int type, int board, int value) { m_posts.append({type, board, value}); });
    // What the version check finds after the restart. versionMismatch() overrides it to make that
    // check fail.
    setReportedVersion(*m_unit->data, Pbm1, QStringLiteral("V2.5"));
}

void tst_SystemUpgradeSM::cleanup()
{
    // The machine goes first: its destructor removes a subscription from the unit's router, so the
    // unit must still exist. Resetting a pointer that a test has already emptied does nothing.
    m_machine.reset();
    m_fake.reset();
    m_unit.reset();
    m_dir.reset();
}

// Begins an update that is expected to be accepted. A failed QVERIFY here returns from this helper
// only; the calling test carries on, though QTest records the failure.
void tst_SystemUpgradeSM::start(const QList<BoardSelection> &boards, const QString &version)
{
    QVERIFY(m_machine->startUpgrade(boards, m_files, version));
    // Frames recorded up to here are dropped, so tests that count restart broadcasts see only
    // later ones. framesOfAnApplicationUpdate(), which compares the complete list, calls
    // startUpgrade() itself.
    m_fake->frames.clear();
    m_fake->deliver();
}

Posts tst_SystemUpgradeSM::posts() const
{
    return m_posts;
}

void tst_SystemUpgradeSM::fullRun_data()
{
    QTest::addColumn<QList<int>>("cpuTypes");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QList<int>>("transferFiles"); // indexes into the four files
    // Worked for "both kinds": 55 for one pass over both CPUs, 28 for the two CPUs' second
    // transfers and programming, 5 for passing 17, 1 and 7 again, and 8 for four images of two
    // ticks, 96 in all.
    QTest::addColumn<int>("totalWork");

    const QList<int> cpuOne{1, 2, 3, 4, 5};
    const QList<int> cpuTwo{7, 8, 9, 10, 11};
    // The tail of a successful run. A run that fails goes through 13 and 14 to 0 instead, as the
    // later tests check.
    const QList<int> end{12, 14, 15, 16, 0};
    // Weights of every state: 55 ticks; each image adds 2.
    QTest::newRow("application, both CPUs")
        << QList<int>{0, 0} << QList<int>{17} + cpuOne + cpuTwo + end << QList<int>{1, 3} << 55 + 4;
    QTest::newRow("boot loader, both CPUs")
        << QList<int>{1, 1} << QList<int>{17} + cpuOne + cpuTwo + end << QList<int>{0, 2} << 55 + 4;
    // The boot loader pass first, then the boards are prepared again.
    QTest::newRow("both kinds") << QList<int>{2, 2}
                                << QList<int>{17} + cpuOne + cpuTwo + QList<int>{17} + cpuOne + cpuTwo + end
                                << QList<int>{0, 2, 1, 3} << 55 + 28 + 5 + 8;
    // The skipped CPU still shows its first state, here 7, but not the four after it. Those weigh
    // 14, so the total is 55 - 14 + 2 = 43. The next row mirrors this with state 1 for CPU 1.
    QTest::newRow("CPU 1 only") << QList<int>{0, 3} << QList<int>{17} + cpuOne + QList<int>{7} + end
                                << QList<int>{1} << 55 - 14 + 2;
    QTest::newRow("CPU 2 only") << QList<int>{3, 0} << QList<int>{17, 1} + cpuTwo + end << QList<int>{3}
                                << 55 - 14 + 2;
    // No choices: the application of both CPUs.
    QTest::newRow("no choices") << QList<int>{} << QList<int>{17} + cpuOne + cpuTwo + end << QList<int>{1, 3}
                                << 55 + 4;
}

void tst_SystemUpgradeSM::fullRun()
{
    QFETCH(QList<int>, cpuTypes);
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, transferFiles);
    QFETCH(int, totalWork);

    QSignalSpy progress(m_machine.get(), &SystemUpgradeSM::progressChanged);
    // The second board is listed but not selected; it must add neither work nor transfers.
    start({entry(Pbm1, cpuTypes), entry(Xfm1, {0, 0}, false)});
    QCOMPARE(m_machine->totalWork(), float(totalWork));
    QCOMPARE(FakeUnit::record().updateInProcess, 1);

    QCOMPARE(m_fake->runToIdle(*m_machine), states);
    // Index 3 becomes CPU 1 counted from 0 with type 0, an application; index 2 becomes the same
    // CPU with type 1, a boot loader. The comparison also fixes the order of the transfers.
    QList<Transfer> expected;
    for (int file : transferFiles)
        expected.append({m_files.at(file), file / 2, file % 2 ? 0 : 1});
    QCOMPARE(m_fake->transfers, expected);
    const FirmwareUpdateRecord record = FakeUnit::record();
    // The flag was 1 right after the start and must be cleared at the end, while the version stays
    // in the record.
    QCOMPARE(record.updateInProcess, 0);
    QCOMPARE(QByteArray(record.version), QByteArray("V2.5"));
    QCOMPARE(record.type, quint16(2));
    QCOMPARE(record.state, quint16(4));
    QCOMPARE(m_machine->progress(), 100.0f);
    QVERIFY(!progress.isEmpty());
    // A successful update posts nothing; posts are left for refusals and failures.
    QCOMPARE(posts(), Posts());
}

void tst_SystemUpgradeSM::framesOfAnApplicationUpdate()
{
    // Board 23 has no bus address: it gets no frame but is still checked.
    QVERIFY(m_machine->startUpgrade({entry(Pbm1, {0, 0}), entry(Xfm1, {0, 0}, false), entry(23, {0, 0}, false)},
                                    m_files, QStringLiteral("V2.5")));
    m_fake->runToIdle(*m_machine);
    // The bus address sits above the low 17 bits of the identifier: 24 << 17 is 0x300000, which
    // shows in this request and in 300011. Likewise address 4 gives 80011 and 63, the broadcast,
    // gives 7e0011.
    const QString request = QStringLiteral("1300051: ");
    // The whole list is compared, so an extra, missing or reordered frame fails the test. Both
    // boards are told whether they take part before the first request, and the three requests for
    // CPU 1 come before those for CPU 2.
    QCOMPARE(m_fake->frames, QStringList({
                                 "300011: 03", // PBM 1 takes part
                                 "80011: 02",  // XFM 1 sits out
                                 request + "02 00 01 00 00 00",
                                 request + "02 00 02 00 ef be",
                                 request + "02 00 03 00 ef be",
                                 request + "04 00 01 00 00 00",
                                 request + "04 00 02 00 ef be",
                                 request + "04 00 03 00 ef be",
                                 "7e0011: 01", // restart broadcast
                             }));
}

void tst_SystemUpgradeSM::startRefused_data()
{
    QTest::addColumn<QList<BoardSelection>>("boards");
    // How many of the four image files are handed over, counted from the front of the list.
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("version");
    // A refusal posts type 2 with 103 when no board is to be updated and 104 for the other causes
    // here. It names the first board of the list, selected or not, or 0 when the list is empty.
    QTest::addColumn<Posts>("expected");
    QTest::addColumn<QString>("reason");

    const QString v25 = QStringLiteral("V2.5");
    QTest::newRow("three files") << QList<BoardSelection>{entry(Pbm1, {0, 0})} << 3 << v25 << Posts{{2, Pbm1, 104}}
                                 << "The update was not given its four image files.";
    const QString none = QStringLiteral("No board is to be updated: none was chosen, or none needs the update.");
    QTest::newRow("nothing selected") << QList<BoardSelection>{entry(Xfm1, {0, 0}, false), entry(Pbm1, {0, 0}, false)}
                                      << 4 << v25 << Posts{{2, Xfm1, 103}} << none;
    QTest::newRow("no boards") << QList<BoardSelection>{} << 4 << v25 << Posts{{2, 0, 103}} << none;
    // The version goes into the record's 31 Latin-1 characters whole, or
    // the update does not start: the version check would fail after the
    // boards were flashed.
    QTest::newRow("version beyond Latin-1")
        << QList<BoardSelection>{entry(Pbm1, {0, 0})} << 4 << QString::fromUtf8("CUSTOM-\u20ac1") << Posts{{2, Pbm1, 104}}
        << QString::fromUtf8("The release version CUSTOM-\u20ac1 holds \u201c\u20ac\u201d (U+20AC), which the firmware "
                             "update record cannot carry: it takes Latin-1 characters only.");
    // This character takes two UTF-16 units in a QString. The reason must name the whole code
    // point, not half of the pair.
    QTest::newRow("emoji in the version")
        << QList<BoardSelection>{entry(Pbm1, {0, 0})} << 4 << QString::fromUtf8("V\U0001F600") << Posts{{2, Pbm1, 104}}
        << QString::fromUtf8("The release version V\U0001F600 holds \u201c\U0001F600\u201d (U+1F600), which the "
                             "firmware update record cannot carry: it takes Latin-1 characters only.");
    // One character beyond the limit of 31.
    const QString longVersion(32, QLatin1Char('9'));
    QTest::newRow("version longer than the record")
        << QList<BoardSelection>{entry(Pbm1, {0, 0})} << 4 << longVersion << Posts{{2, Pbm1, 104}}
        << QStringLiteral("The release version %1 has 32 characters; the firmware update record carries at most 31.")
               .arg(longVersion);
}

// Calls startUpgrade() directly, since start() treats a refusal as a failure.
void tst_SystemUpgradeSM::startRefused()
{
    QFETCH(QList<BoardSelection>, boards);
    QFETCH(int, files);
    QFETCH(QString, version);
    QFETCH(Posts, expected);
    QFETCH(QString, reason);

    QVERIFY(!m_machine->startUpgrade(boards, m_files.mid(0, files), version));
    QCOMPARE(m_machine->startRefusal(), reason);
    QCOMPARE(m_machine->state(), 0);
    QCOMPARE(posts(), expected);
    QCOMPARE(FakeUnit::record().updateInProcess, 0);
    // A refused start must not even send the frames that tell boards whether they take part.
    QVERIFY(m_fake->frames.isEmpty());
}

void tst_SystemUpgradeSM::busyStart()
{
    start({entry(Pbm1, {0, 0})});
    m_fake->tick(*m_machine);
    m_fake->tick(*m_machine);
    const int state = m_machine->state();
    const float work = m_machine->totalWork();

    // Board, CPU choices and version all differ from the running update, so any of them leaking
    // into it would show in the checks below.
    QVERIFY(!m_machine->startUpgrade({entry(Xfm1, {1, 1})}, m_files, QStringLiteral("V9")));
    // The post names the board of the refused request, not the one being updated.
    QCOMPARE(posts(), Posts({{2, Xfm1, 104}}));
    QCOMPARE(m_machine->state(), state);
    QCOMPARE(m_machine->totalWork(), work);
    QCOMPARE(m_machine->releaseVersion(), QStringLiteral("V2.5"));
    QCOMPARE(m_fake->runToIdle(*m_machine).last(), 0);
    // Still the one post: the first update ran to its end without a failure of its own.
    QCOMPARE(posts(), Posts({{2, Xfm1, 104}}));
}

void tst_SystemUpgradeSM::versionMismatch()
{
    // Replaces the V2.5 set by init(), while start() still asks for V2.5.
    setReportedVersion(*m_unit->data, Pbm1, QStringLiteral("V2.4"));
    start({entry(Pbm1, {0, 0})});
    const QList<int> states = m_fake->runToIdle(*m_machine);
    // State 14 comes twice, once for the normal restart and once after the failure in 13. Each
    // visit sends the broadcast, hence two restart frames below.
    QCOMPARE(states.mid(states.size() - 5), QList<int>({14, 15, 13, 14, 0}));
    // Posts of type 0 concern CPU 1 and of type 1 CPU 2, so a wrong version marks both CPUs of the
    // board. The timeouts below mark only the CPU that was being served.
    QCOMPARE(posts(), Posts({{2, Pbm1, 102}, {0, Pbm1, 8}, {1, Pbm1, 8}}));
    QCOMPARE(m_fake->frames.filter(QStringLiteral("7e0011: 01")).size(), 2);
    QCOMPARE(FakeUnit::record().updateInProcess, 0);
}

void tst_SystemUpgradeSM::errorWord_data()
{
    QTest::addColumn<int>("state");
    // Number of restart broadcasts expected. The failure path passes state 14 in each row, but in
    // the two programming rows it must send none.
    QTest::addColumn<int>("restarts");

    QTest::newRow("sending") << 3 << 1;
    QTest::newRow("verifying") << 4 << 1;
    QTest::newRow("programming CPU 1") << 5 << 0;
    QTest::newRow("programming CPU 2") << 11 << 0;
}

void tst_SystemUpgradeSM::errorWord()
{
    QFETCH(int, state);
    QFETCH(int, restarts);

    // For state 3 the transfer is left unserved, so the machine is still in that state when the
    // error word arrives instead of moving on to verify.
    m_fake->servesTransfers = state != 3;
    m_fake->stuckState = state;
    m_fake->stuckCpuOne = m_fake->stuckCpuTwo = 3;
    m_fake->stuckError = 0x1234;
    start({entry(Pbm1, {0, 0})});
    const QList<int> states = m_fake->runToIdle(*m_machine);
    QCOMPARE(states.mid(states.size() - 4), QList<int>({state, 13, 14, 0}));
    QCOMPARE(m_fake->frames.filter(QStringLiteral("7e0011: 01")).size(), restarts);
    // An error word ends the update without a post, unlike a timeout.
    QCOMPARE(posts(), Posts());
    QCOMPARE(FakeUnit::record().updateInProcess, 0);
}

void tst_SystemUpgradeSM::timeouts_data()
{
    QTest::addColumn<int>("state");
    // Besides -1, which leaves one CPU's transfer unserved, -2 makes the fake answer nothing and
    // serve no transfer at all.
    QTest::addColumn<int>("cpuOne"); // what the board keeps answering; -1: nothing
    QTest::addColumn<int>("cpuTwo");
    QTest::addColumn<bool>("ownLimits"); // the machine's countdowns, else short ones
    QTest::addColumn<int>("ticks");      // spent in the state before it fails
    // A wait that runs out posts 101 and a transfer that runs out posts 1, each followed by a post
    // of value 8 whose type tells the CPU.
    QTest::addColumn<Posts>("expected");

    // Short countdowns: 4 ticks for a wait, 10 for a transfer beyond twice
    // the 2 ticks its file needs.
    QTest::newRow("1 not ready") << 1 << 0 << 0 << false << 4 << Posts{{2, Pbm1, 101}, {0, Pbm1, 8}};
    QTest::newRow("2 no transfer ready") << 2 << 0 << 0 << false << 4 << Posts{{2, Pbm1, 101}, {0, Pbm1, 8}};
    // 14 ticks: twice the 2 ticks the file needs, plus the short limit of 10.
    QTest::newRow("3 transfer unserved") << 3 << -1 << -1 << false << 14 << Posts{{2, Pbm1, 1}, {0, Pbm1, 8}};
    QTest::newRow("4 verify never completes") << 4 << 4 << 0 << false << 4 << Posts{{2, Pbm1, 101}, {0, Pbm1, 8}};
    QTest::newRow("5 flashing forever") << 5 << 6 << 0 << false << 4 << Posts{{2, Pbm1, 101}, {0, Pbm1, 8}};
    QTest::newRow("8 no transfer ready") << 8 << 7 << 0 << false << 4 << Posts{{2, Pbm1, 101}, {1, Pbm1, 8}};
    QTest::newRow("9 transfer unserved") << 9 << -1 << -1 << false << 14 << Posts{{2, Pbm1, 1}, {1, Pbm1, 8}};
    QTest::newRow("10 verify never completes") << 10 << 7 << 4 << false << 4 << Posts{{2, Pbm1, 101}, {1, Pbm1, 8}};
    QTest::newRow("11 flashing forever") << 11 << 7 << 6 << false << 4 << Posts{{2, Pbm1, 101}, {1, Pbm1, 8}};
    // The machine's own: seconds, not the half hour a user cannot wait
    // out in front of a wizard that covers the screen.
    QTest::newRow("3 nobody answers, own countdown")
        << 3 << -2 << -2 << true << 15 + 4 << Posts{{2, Pbm1, 1}, {0, Pbm1, 8}};
    // No limit is set for this row, so the 30 ticks are the machine's own wait countdown.
    QTest::newRow("5 flashing forever, own countdown")
        << 5 << 6 << 0 << true << 30 << Posts{{2, Pbm1, 101}, {0, Pbm1, 8}};
}

void tst_SystemUpgradeSM::timeouts()
{
    QFETCH(int, state);
    QFETCH(int, cpuOne);
    QFETCH(int, cpuTwo);
    QFETCH(bool, ownLimits);
    QFETCH(int, ticks);
    QFETCH(Posts, expected);

    if (!ownLimits) {
        m_machine->setWaitTickLimit(4);
        m_machine->setTransferTickLimit(10); // past the 10 ticks that take the record to 100 %
    }
    if (cpuOne == -2) {
        // No answer to anything, no transfer served.
        m_fake->answers = false;
        m_fake->servesTransfers = false;
    } else if (cpuOne == -1) {
        // Cores count from 0: state 3 is the transfer to CPU 1 and state 9 the one to CPU 2.
        m_fake->unservedCore = state == 3 ? 0 : 1;
    } else {
        m_fake->stuckState = state;
        m_fake->stuckCpuOne = cpuOne;
        m_fake->stuckCpuTwo = cpuTwo;
    }
    start({entry(Pbm1, {0, 0})});
    int ticksThere = 0;
    // The states are collected by hand rather than by runToIdle(), because the ticks spent in one
    // of them are counted as well.
    QList<int> states{m_machine->state()};
    // The cap turns a machine that never gives up into a failed comparison instead of an endless
    // test.
    for (int i = 0; i < 200 && m_machine->state() != 0; ++i) {
        m_fake->tick(*m_machine);
        // Counted after each tick, so the tick that enters the state counts and the one that
        // leaves it does not. With a limit of 4 the result is 4.
        ticksThere += m_machine->state() == state;
        if (states.last() != m_machine->state())
            states.append(m_machine->state());
    }
    QCOMPARE(states.mid(states.size() - 4), QList<int>({state, 13, 14, 0}));
    QCOMPARE(ticksThere, ticks);
    // The failure state is entered once, so a countdown that has run out does not fire again.
    QCOMPARE(states.count(13), 1);
    QCOMPARE(posts(), expected);
    // Both kinds of unserved transfer last longer than the 10 ticks that fill the record's
    // progress, so it stands at 100 although nothing was sent.
    if (cpuOne < 0)
        QCOMPARE(FakeUnit::record().progressPercent, quint16(100));
    QCOMPARE(FakeUnit::record().updateInProcess, 0);
}

void tst_SystemUpgradeSM::imageMissing()
{
    // Makes the fake mark a transfer as having found no file. The machine then leaves state 3 for
    // 6 and skips the rest, CPU 2 included, going straight to the restart.
    m_fake->servedState = 2;
    start({entry(Pbm1, {0, 0})});
    QCOMPARE(m_fake->runToIdle(*m_machine), QList<int>({17, 1, 2, 3, 6, 14, 15, 16, 0}));
    QCOMPARE(m_machine->stateText(6), QStringLiteral("Application file not found"));
    QCOMPARE(m_fake->frames.filter(QStringLiteral("7e0011: 01")).size(), 1);
    // The board reports the wanted version, so the check passes and the run ends without a failure
    // post.
    QCOMPARE(posts(), Posts());
}

void tst_SystemUpgradeSM::imageFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("cpuTypes");
    QTest::addColumn<int>("size"); // of CPU 1's application as the machine took it; -1: refused
    QTest::addColumn<QString>("reason"); // a pattern of the refusal

    const QList<int> applications{0, 0};
    // The cause after the colon differs between a pipe, a folder and an oversized file, so the
    // pattern only asks that there is one.
    const QString unreadable = QStringLiteral("^The image file .*/A1\\.bc1 cannot be read: .+\\.$");
    QTest::newRow("named pipe") << "pipe" << applications << -1 << unreadable;
    QTest::newRow("folder") << "folder" << applications << -1 << unreadable;
    QTest::newRow("larger than an image") << "large" << applications << -1 << unreadable;
    QTest::newRow("path longer than the record")
        << "long" << applications << -1
        << "^The image file path .*/A1\\.bc1 has 130 characters; the firmware update record carries at most 119\\.$";
    QTest::newRow("path beyond Latin-1")
        << "greek" << applications << -1
        << QString::fromUtf8("^The image file path .*/\u03a9\\.bc1 holds \u201c\u03a9\u201d \\(U\\+03A9\\), which the "
                             "firmware update record cannot carry: it takes Latin-1 characters only\\.$");
    // An absent image is no reason for a refusal: the start succeeds with a size of 0.
    QTest::newRow("not there") << "missing" << applications << 0 << "";
    // Type 1 sends only boot loaders, so the pipe in the application's place must be left alone
    // and its size stays 0.
    QTest::newRow("a pipe the update does not send") << "pipe" << QList<int>{1, 1} << 0 << "";
}

void tst_SystemUpgradeSM::imageFiles()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, cpuTypes);
    QFETCH(int, size);
    QFETCH(QString, reason);
    QString image = m_files.at(1);
    // Frees the path for a pipe, folder or large file of the same name. The "missing" row needs
    // nothing more.
    QVERIFY(QFile::remove(image));
    if (kind == QLatin1String("pipe")) {
        // Opening a pipe for reading normally blocks until a writer appears, and none ever does
        // here. The alarm set below ends the test if the start is held that way.
        QCOMPARE(::mkfifo(QFile::encodeName(image).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(image));
    } else if (kind == QLatin1String("large")) {
        QFile file(image);
        // One byte over the limit, reached by extending the file rather than writing that much
        // data.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(SystemUpgradeSM::MaxImageBytes + 1));
    } else if (kind == QLatin1String("long")) {
        // 130 characters: the record would carry 119 of them.
        const QString folder = m_dir->filePath(QString(122 - m_dir->path().size(), QLatin1Char('d')));
        // The folder path has 123 characters: the temporary path, a slash and enough letters to
        // fill up. These 7 more make 130, whatever the length of the temporary path, as long as it
        // is under 122.
        image = folder + QStringLiteral("/A1.bc1");
        QCOMPARE(image.size(), 130);
        QVERIFY(QDir().mkpath(folder) && QFile::copy(m_files.at(3), image));
    } else if (kind == QLatin1String("greek")) {
        // The two bytes are the UTF-8 form of U+03A9, which lies outside Latin-1. A valid image is
        // copied there, so only the path can cause the refusal.
        image = m_dir->filePath(QString::fromUtf8("\xce\xa9.bc1"));
        QVERIFY(QFile::copy(m_files.at(3), image));
    }
    QStringList files = m_files;
    files[1] = image;
    // Set before the alarm is armed, because the default action of SIGALRM would end the process
    // without a message. alarm(0) cancels it once the start has returned.
    std::signal(SIGALRM, onStartHeld);
    ::alarm(60);
    const bool started = m_machine->startUpgrade({entry(Pbm1, cpuTypes)}, files, QStringLiteral("V2.5"));
    ::alarm(0);
    QCOMPARE(started, size >= 0);
    // An empty pattern would match any text, so rows without a reason are turned into one that
    // accepts only an empty refusal.
    QVERIFY2(QRegularExpression(reason.isEmpty() ? QStringLiteral("^$") : reason)
                 .match(m_machine->startRefusal())
                 .hasMatch(),
             qPrintable(m_machine->startRefusal()));
    if (!started) {
        QCOMPARE(posts(), Posts({{2, Pbm1, 104}}));
        QCOMPARE(m_machine->state(), 0);
        QVERIFY(m_fake->frames.isEmpty());
        return;
    }
    QCOMPARE(m_machine->files().at(1).path, image);
    QCOMPARE(m_machine->files().at(1).size, size);
    // The accepted update is still running at this point, so it is ended before cleanup().
    m_machine->stop();
}

void tst_SystemUpgradeSM::stopWhileRunning()
{
    start({entry(Pbm1, {0, 0})});
    for (int i = 0; i < 4; ++i)
        m_fake->tick(*m_machine);
    QVERIFY(m_machine->isRunning());
    // Created after the ticks, so it counts only the changes made by stop(). All three must have
    // been signalled by the time stop() returns.
    QSignalSpy status(m_machine.get(), &SystemUpgradeSM::statusChanged);
    m_machine->stop();
    QCOMPARE(m_machine->state(), 0);
    QCOMPARE(status.size(), 3); // 13, 14, 0
    QCOMPARE(FakeUnit::record().updateInProcess, 0);
    // A stop still restarts the boards, and nothing is sent after that broadcast.
    QCOMPARE(m_fake->frames.last(), QStringLiteral("7e0011: 01"));
    // Stopped for good: ticks do nothing, a new update may start.
    m_fake->tick(*m_machine);
    QCOMPARE(m_machine->state(), 0);
    QVERIFY(m_machine->startUpgrade({entry(Pbm1, {0, 0})}, m_files, QStringLiteral("V2.5")));
}

void tst_SystemUpgradeSM::replyTable()
{
    // The payload is three 16-bit words, low byte first: 05 00 is 5, 07 01 is 0x107 and 02 00 is
    // 2. The length is passed explicitly because the data contains null bytes.
    CanMessage reply(1, 63, 12, 11, false, true, "\x05\x00\x07\x01\x02\x00", 6, true);
    QCOMPARE(SystemUpgradeSM::handleUpgradeReply(&reply), 1);
    QCOMPARE(SystemUpgradeSM::reply(12).cpuOneState, 5);
    QCOMPARE(SystemUpgradeSM::reply(12).cpuTwoState, 0x107);
    QCOMPARE(SystemUpgradeSM::reply(12).errorCode, 2);
    // The field holds more than the six bits of an address on the bus.
    reply.SrcMAC = 64;
    // 64 is one past the highest six-bit address, 63, so the reply must be turned down with 0.
    QCOMPARE(SystemUpgradeSM::handleUpgradeReply(&reply), 0);
}

void tst_SystemUpgradeSM::unsubscribesOnDestruction()
{
    CanMessageRouter *router = m_unit->data->router();
    // Taken while the machine is alive, so the count includes its subscription; destroying it must
    // remove exactly that one.
    const int before = router->subscriptionCount();
    m_machine.reset();
    QCOMPARE(router->subscriptionCount(), before - 1);
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_SystemUpgradeSM)
#include "tst_systemupgradesm.moc"
