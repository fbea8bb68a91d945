#include "serviceunit.h"
#include "upgradeunit.h"

#include <updatewizardpresenter.h>

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace ServiceTest;
using namespace UpgradeTest;
using App::UpdateWizardPresenter;
using Pelmora::IShellPresenter;

namespace {

constexpr int Xfm1 = 3;  // bus address 4
constexpr int Pbm1 = 5;  // bus address 24, its B side is 6
constexpr int Pbm2 = 7;  // bus address 25
constexpr int Sfm1 = 17; // bus address 32

// The presenter with a package record set by hand, as an unpacked package
// would leave it.
class WizardPresenter : public UpdateWizardPresenter
{
public:
    using UpdateWizardPresenter::UpdateWizardPresenter;

    // Versions of CPU 1 boot loader, CPU 1 application, CPU 2 boot loader,
    // CPU 2 application; the files are named after their entry.
    void setPackage(const QStringList &versions, const QString &release, const QString &folder = QString())
    {
        m_packageFiles.clear();
        for (int i = 0; i < 4; ++i)
            m_packageFiles.append({QStringLiteral("pkg/image%1").arg(i), versions.value(i)});
        m_releaseVersion = release;
        m_extractionFolder = folder;
    }
    QString render() const
    {
        QStringList out;
        for (const Pelmora::BoardSelection *entry : boardSelectionList()) {
            QStringList types;
            for (int t : entry->cpuTypes)
                types << QString::number(t);
            out << QStringLiteral("%1[%2]%3").arg(entry->board).arg(types.join(QLatin1Char(','))).arg(entry->selected ? "*" : "");
        }
        return out.join(QLatin1Char(' '));
    }
};

void setVersions(Model::DataModel &model, int board, const QStringList &versions)
{
    for (int slot = 0; slot < versions.size(); ++slot)
        setReportedVersion(model, board, versions.at(slot), slot);
}

// The versions a board reports when it runs the fixture package.
const QStringList Current{QStringLiteral("A1_7"), QStringLiteral("L1"), QStringLiteral("A2_9"), QStringLiteral("L2"),
                          QStringLiteral("V2.5")};
const QStringList Package{QStringLiteral("L1"), QStringLiteral("A1"), QStringLiteral("L2"), QStringLiteral("A2")};

} // namespace

class tst_UpdateWizardPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The unit's boards, unless their node failed, a PBM module once under
    // its A side.
    void boardList();
    void namesAndVersions();
    void fileSelectionListRequired_data();
    void fileSelectionListRequired();
    // What a package implies for each board against what it reports.
    void initSelectedListFromPackage_data();
    void initSelectedListFromPackage();
    void initSelectedListWithoutPackage();
    void initialIndexes_data();
    void initialIndexes();
    // A package's file, else the image files below the working folder.
    void fileLists();
    // The image files are looked for once a wizard session, not in this
    // thread: the first answer is empty, and one fileSelectListsChanged()
    // brings the four lists, within the look's depth; a file put there
    // meanwhile waits for the next session.
    void imageFilesLookedForOnce();
    // The files in the machine's order, custom CPU choices, the audit.
    void startUpgrade_data();
    void startUpgrade();
    void refusedStarts_data();
    void refusedStarts();
    // A whole update with the scripted unit, through the presenter.
    void successfulUpdate();
    void failedUpdate();
    // A board error that comes with "flash complete" fails the update once:
    // one failure signal, one audit row, also when the wizard is closed on
    // the failure before the machine has moved on.
    void errorWithFlashComplete_data();
    void errorWithFlashComplete();
    void updateFinishedMidRun();
    // With no unit answering, the update runs on its own timer into one
    // failure within the transfer's countdown, which names the board and
    // the step, and stops; the wizard may then be closed.
    void unitNeverAnswers();
    // One board of two never answers while the unit serves the transfers:
    // the failure names it as the one that did not answer.
    void oneBoardNeverAnswers();
    // A CPU's state: the text of its code, "Waiting" before anything was
    // reported, "Invalid" for a code no state has.
    void cpuStateTexts_data();
    void cpuStateTexts();
    // While the wizard runs its pages and the update see the boards of its
    // selection list, whatever the nodes do: the board ticked is the board
    // flashed. After the wizard the nodes are walked again.
    void boardsKeptWhileWizardRuns_data();
    void boardsKeptWhileWizardRuns();

private:
    void communicate(const QList<int> &addresses);
    // Asks for the file lists and waits for the look for image files.
    bool imageFilesFound();
    // Runs a package update of the first two boards listed to its end: how
    // many times it reported a failure.
    int updateFirstTwoBoards();

    std::unique_ptr<Unit> m_unit;
    std::unique_ptr<FakeUnit> m_fake;
    std::unique_ptr<WizardPresenter> m_presenter;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_oldWorkingFolder;
};

void tst_UpdateWizardPresenter::init()
{
    m_unit = std::make_unique<Unit>();
    m_fake = std::make_unique<FakeUnit>(m_unit->data.get());
    m_presenter = std::make_unique<WizardPresenter>(m_unit->data.get());
    m_work = std::make_unique<QTemporaryDir>();
    m_oldWorkingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work->path()));
}

void tst_UpdateWizardPresenter::cleanup()
{
    QDir::setCurrent(m_oldWorkingFolder);
    m_presenter.reset();
    m_fake.reset();
    m_unit.reset();
    m_work.reset();
}

// Boards of the unit (enabled in its configuration) whose nodes answer.
void tst_UpdateWizardPresenter::communicate(const QList<int> &addresses)
{
    for (int address : addresses) {
        const auto board = Presenter::boardForNode(address, 0);
        if (board > Presenter::SYSTEM)
            m_unit->enable(board);
        setNodeStatus(address, NodeStatusRecord::Communicating);
    }
}

int tst_UpdateWizardPresenter::updateFirstTwoBoards()
{
    m_presenter->initSelectedList(false);
    m_presenter->setBoardSelected(0, true);
    m_presenter->setBoardSelected(1, true);
    QSignalSpy failure(m_presenter.get(), &UpdateWizardPresenter::updateFailure);
    m_presenter->startUpgrade(true, 0, 0, -1, -1, -1, -1, QStringLiteral("V3"));
    m_fake->runToIdle(m_presenter->upgradeSM());
    return failure.size();
}

bool tst_UpdateWizardPresenter::imageFilesFound()
{
    QSignalSpy found(m_presenter.get(), &UpdateWizardPresenter::fileSelectListsChanged);
    m_presenter->fileSelectListOne();
    return found.wait(30000) && found.size() == 1;
}

void tst_UpdateWizardPresenter::boardList()
{
    QVERIFY(m_presenter->getBoardList().isEmpty());
    // Start-up marks every node as communicating, also those of boards the
    // unit does not have.
    for (int address = 0; address < 64; ++address)
        setNodeStatus(address, NodeStatusRecord::Communicating);
    QVERIFY(m_presenter->getBoardList().isEmpty());
    // PBM 1 through its B side, XFM 1's node through an input.
    for (int board : {6, 1, Sfm1, 22, Pbm2, 19, 20})
        m_unit->enable(board);
    setNodeStatus(25, NodeStatusRecord::CommunicationFailure); // PBM 2
    setNodeStatus(35, 7);                                      // SFM 4: no status the bus knows
    setNodeStatus(34, NodeStatusRecord::NotCommunicating);     // SFM 3: enabled, not heard from yet
    QCOMPARE(m_presenter->getBoardList(), QList<int>({Xfm1, Pbm1, Sfm1, 19, 22}));
}

void tst_UpdateWizardPresenter::namesAndVersions()
{
    QCOMPARE(m_presenter->getBoardName(0), QStringLiteral("SYSTE"));
    QCOMPARE(m_presenter->getBoardName(Pbm1), QStringLiteral("PBM 1"));
    QCOMPARE(m_presenter->getBoardName(Sfm1), QStringLiteral("SFM 1"));
    QCOMPARE(m_presenter->getBoardName(23), QString());
    QCOMPARE(m_presenter->getBoardName(-1), QString());
    setReportedVersion(*m_unit->data, Pbm1, QStringLiteral("V2.5"));
    QCOMPARE(m_presenter->getBoardVersion(Pbm1), QStringLiteral("V2.5"));
    QCOMPARE(m_presenter->getBoardVersion(6), QStringLiteral("V2.5")); // the module's other side
    QCOMPARE(m_presenter->getBoardVersion(0), QString());
    QCOMPARE(m_presenter->getBoardVersion(-3), QString());
    QCOMPARE(m_presenter->getCoreSelectTypeList(),
             QStringList({"Application Only", "Boot Loader Only", "Application and Boot Loader"}));
}

void tst_UpdateWizardPresenter::fileSelectionListRequired_data()
{
    QTest::addColumn<int>("list");
    // One character per CPU choice (0 both, 1 CPU 1, 2 CPU 2, 3 none) and
    // type (0 application, 1 boot loader, 2 both, 3 nothing), in that order.
    QTest::addColumn<QString>("required");

    QTest::newRow("CPU 1 application") << 1 << "1010 1010 0000 0000";
    QTest::newRow("CPU 2 application") << 2 << "1010 0000 1010 0000";
    QTest::newRow("CPU 1 boot loader") << 3 << "0110 0110 0000 0000";
    QTest::newRow("CPU 2 boot loader") << 4 << "0110 0000 0110 0000";
    QTest::newRow("no list 0") << 0 << "0000 0000 0000 0000";
    QTest::newRow("no list 5") << 5 << "0000 0000 0000 0000";
}

void tst_UpdateWizardPresenter::fileSelectionListRequired()
{
    QFETCH(int, list);
    QFETCH(QString, required);

    QStringList got;
    for (int core = 0; core < 4; ++core) {
        QString row;
        for (int type = 0; type < 4; ++type)
            row += m_presenter->fileSelectionListRequired(list, core, type) ? '1' : '0';
        got << row;
    }
    QCOMPARE(got.join(QLatin1Char(' ')), required);
}

void tst_UpdateWizardPresenter::initSelectedListFromPackage_data()
{
    QTest::addColumn<QStringList>("reported"); // versions 0 to 4 of PBM 1
    QTest::addColumn<QString>("expected");

    QTest::newRow("all equal") << Current << QStringLiteral("5[3,3]");
    QTest::newRow("only the package version differs")
        << QStringList{"A1_7", "L1", "A2_9", "L2", "V2.4"} << QStringLiteral("5[3,3]*");
    QTest::newRow("CPU 1 application") << QStringList{"A0_7", "L1", "A2_9", "L2", "V2.5"} << QStringLiteral("5[0,3]*");
    QTest::newRow("CPU 1 boot loader and application")
        << QStringList{"A0_7", "L0", "A2_9", "L2", "V2.5"} << QStringLiteral("5[2,3]*");
    QTest::newRow("CPU 2 boot loader") << QStringList{"A1_7", "L1", "A2_9", "L0", "V2.5"} << QStringLiteral("5[3,1]*");
    // Only the last section goes: "A1_x_7" compares as "A1_x".
    QTest::newRow("application with two sections")
        << QStringList{"A1_x_7", "L1", "A2_9", "L2", "V2.5"} << QStringLiteral("5[0,3]*");
    QTest::newRow("nothing reported") << QStringList{} << QStringLiteral("5[2,2]*");
}

void tst_UpdateWizardPresenter::initSelectedListFromPackage()
{
    QFETCH(QStringList, reported);
    QFETCH(QString, expected);

    communicate({24, 32});
    setVersions(*m_unit->data, Pbm1, reported);
    setVersions(*m_unit->data, Sfm1, Current);
    m_presenter->setPackage(Package, QStringLiteral("V2.5"), QStringLiteral("/x"));
    m_presenter->initSelectedList(true);
    QCOMPARE(m_presenter->render(), expected + QStringLiteral(" 17[3,3]"));
    // Twice: still one entry per board.
    m_presenter->initSelectedList(true);
    QCOMPARE(m_presenter->render(), expected + QStringLiteral(" 17[3,3]"));
}

void tst_UpdateWizardPresenter::initSelectedListWithoutPackage()
{
    communicate({4, 24});
    m_presenter->initSelectedList(false);
    QCOMPARE(m_presenter->render(), QStringLiteral("3[0,0] 5[0,0]"));
    m_presenter->setBoardSelected(1, true);
    m_presenter->initSelectedList(false);
    QCOMPARE(m_presenter->render(), QStringLiteral("3[0,0] 5[0,0]"));
}

void tst_UpdateWizardPresenter::initialIndexes_data()
{
    QTest::addColumn<QStringList>("pbm1");
    QTest::addColumn<QStringList>("sfm1");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("type");

    const QStringList newApp1{"A0_7", "L1", "A2_9", "L2", "V2.5"};
    const QStringList newBoot2{"A1_7", "L1", "A2_9", "L0", "V2.5"};
    const QStringList newBoth1{"A0_7", "L0", "A2_9", "L2", "V2.5"};
    QTest::newRow("CPU 1 application") << newApp1 << Current << "/x" << 1 << 0;
    QTest::newRow("CPU 2 boot loader") << Current << newBoot2 << "/x" << 2 << 1;
    QTest::newRow("application and boot loader on two boards") << newApp1 << newBoot2 << "/x" << 0 << 2;
    // A choice 2 wins at once, whatever the other boards need.
    QTest::newRow("both kinds on one board") << newBoth1 << newApp1 << "/x" << 1 << 2;
    QTest::newRow("nothing needed, package") << Current << Current << "/x" << 3 << 3;
    QTest::newRow("nothing needed, no package") << Current << Current << "" << 0 << 0;
}

void tst_UpdateWizardPresenter::initialIndexes()
{
    QFETCH(QStringList, pbm1);
    QFETCH(QStringList, sfm1);
    QFETCH(QString, folder);
    QFETCH(int, core);
    QFETCH(int, type);

    communicate({24, 32});
    setVersions(*m_unit->data, Pbm1, pbm1);
    setVersions(*m_unit->data, Sfm1, sfm1);
    m_presenter->setPackage(Package, QStringLiteral("V2.5"), folder);
    m_presenter->initSelectedList(true);
    QCOMPARE(m_presenter->initCoreSelectIndex(), core);
    QCOMPARE(m_presenter->initTypeSelectIndex(), type);
}

void tst_UpdateWizardPresenter::fileLists()
{
    for (const char *name : {"V1.bc1", "deep/er/E2.bc1", "x.bc1", "V1.bc2", "L1.bc1", "l2.bc1", "L9.bc2", "S1.bc1.txt"}) {
        QVERIFY(QDir().mkpath(QFileInfo(QLatin1String(name)).path()));
        QFile file{QString::fromLatin1(name)};
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(QStringLiteral("V1.bc1"), QStringLiteral("T1.bc1")));
    QVERIFY(imageFilesFound());
    QCOMPARE(m_presenter->fileSelectListOne(), QStringList({"./V1.bc1", "./deep/er/E2.bc1"}));
    QCOMPARE(m_presenter->fileSelectListTwo(), QStringList({"./V1.bc2"}));
    QCOMPARE(m_presenter->fileSelectListThree(), QStringList({"./L1.bc1", "./l2.bc1"}));
    QCOMPARE(m_presenter->fileSelectListFour(), QStringList({"./L9.bc2"}));

    // A package's entry is the only choice, even before it exists.
    m_presenter->setPackage(Package, QStringLiteral("V2.5"));
    QCOMPARE(m_presenter->fileSelectListOne(), QStringList({"pkg/image1"}));
    QCOMPARE(m_presenter->fileSelectListTwo(), QStringList({"pkg/image3"}));
    QCOMPARE(m_presenter->fileSelectListThree(), QStringList({"pkg/image0"}));
    QCOMPARE(m_presenter->fileSelectListFour(), QStringList({"pkg/image2"}));
}

void tst_UpdateWizardPresenter::imageFilesLookedForOnce()
{
    const int depth = UpdateWizardPresenter::ImageLookBounds.depth;
    QString deepest = QStringLiteral(".");
    for (int level = 0; level < depth; ++level)
        deepest += QStringLiteral("/d%1").arg(level);
    QVERIFY(QDir().mkpath(deepest + QStringLiteral("/below")));
    for (const QString &name : {QStringLiteral("./V1.bc1"), deepest + QStringLiteral("/V2.bc1"),
                                deepest + QStringLiteral("/below/V3.bc1"), QStringLiteral("./L1.bc2")}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_presenter->initSelectedList(false);
    QSignalSpy found(m_presenter.get(), &UpdateWizardPresenter::fileSelectListsChanged);
    for (const QStringList &list : {m_presenter->fileSelectListOne(), m_presenter->fileSelectListTwo(),
                                    m_presenter->fileSelectListThree(), m_presenter->fileSelectListFour()})
        QCOMPARE(list, QStringList());
    QVERIFY(found.wait(30000));
    QCOMPARE(m_presenter->fileSelectListOne(), QStringList({"./V1.bc1", deepest + "/V2.bc1"}));
    QCOMPARE(m_presenter->fileSelectListFour(), QStringList({"./L1.bc2"}));
    QTest::qWait(50);
    QCOMPARE(found.size(), 1);

    // Kept while the session lasts.
    QFile later(QStringLiteral("V4.bc1"));
    QVERIFY(later.open(QIODevice::WriteOnly));
    QCOMPARE(m_presenter->fileSelectListOne(), QStringList({"./V1.bc1", deepest + "/V2.bc1"}));
    QTest::qWait(50);
    QCOMPARE(found.size(), 1);
    m_presenter->updateFinished();
    QVERIFY(imageFilesFound());
    QCOMPARE(m_presenter->fileSelectListOne(), QStringList({"./V1.bc1", "./V4.bc1", deepest + "/V2.bc1"}));
}

void tst_UpdateWizardPresenter::startUpgrade_data()
{
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("indexes"); // into lists one to four
    QTest::addColumn<QStringList>("files");  // as the machine gets them
    QTest::addColumn<QString>("expected");   // the selection after the start

    QTest::newRow("custom, CPU 1") << true << 1 << 0 << QList<int>{0, 0, 0, 0}
                                   << QStringList{"./L1.bc1", "./V1.bc1", "./L2.bc2", "./V2.bc2"}
                                   << QStringLiteral("3[0,0] 5[0,3]*");
    QTest::newRow("custom, CPU 2, boot loader") << true << 2 << 1 << QList<int>{0, 0, 0, 0}
                                                << QStringList{"./L1.bc1", "./V1.bc1", "./L2.bc2", "./V2.bc2"}
                                                << QStringLiteral("3[0,0] 5[3,1]*");
    QTest::newRow("custom, both CPUs, indexes outside the lists")
        << true << 0 << 2 << QList<int>{-1, 0, 0, 7} << QStringList{"./L1.bc1", "", "", "./V2.bc2"}
        << QStringLiteral("3[0,0] 5[2,2]*");
    QTest::newRow("typical keeps the choices") << false << 1 << 1 << QList<int>{0, 0, 0, 0}
                                               << QStringList{"./L1.bc1", "./V1.bc1", "./L2.bc2", "./V2.bc2"}
                                               << QStringLiteral("3[0,0] 5[0,0]*");
}

void tst_UpdateWizardPresenter::startUpgrade()
{
    QFETCH(bool, custom);
    QFETCH(int, core);
    QFETCH(int, type);
    QFETCH(QList<int>, indexes);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);

    for (const char *name : {"V1.bc1", "V2.bc2", "L1.bc1", "L2.bc2"}) {
        QFile file{QString::fromLatin1(name)};
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    communicate({4, 24});
    m_presenter->initSelectedList(false);
    QVERIFY(imageFilesFound());
    m_presenter->setBoardSelected(1, true);
    QSignalSpy failure(m_presenter.get(), &UpdateWizardPresenter::updateFailure);
    m_presenter->startUpgrade(custom, core, type, indexes.at(0), indexes.at(1), indexes.at(2), indexes.at(3),
                              QStringLiteral("  V3  "));
    QCOMPARE(failure.size(), 0);
    QCOMPARE(m_presenter->render(), expected);
    QCOMPARE(m_presenter->getFileType(), type);
    QCOMPARE(m_presenter->getReleasePackageVersion(), QStringLiteral("  V3  "));
    Model::SystemUpgradeSM &machine = m_presenter->upgradeSM();
    QCOMPARE(machine.state(), int(Model::SystemUpgradeSM::Prepare));
    QCOMPARE(machine.releaseVersion(), QStringLiteral("V3"));
    QStringList paths;
    for (const Model::UpgradeFile &file : machine.files())
        paths << file.path;
    QCOMPARE(paths, files);
    QCOMPARE(m_unit->audit->types, QList<int>({2}));
}

void tst_UpdateWizardPresenter::refusedStarts_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QList<int>>("audit");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("why"); // the failure message's first line

    QTest::newRow("administrator") << int(IShellPresenter::AdminRole) << false << true << QList<int>{4}
                                   << "Unknown Start Failure"
                                   << "A firmware update needs the service role: log in as service and start it "
                                      "again.";
    QTest::newRow("busy") << int(IShellPresenter::ServiceRole) << true << true << QList<int>{2, 2, 4}
                          << "Unknown Start Failure" << "Another firmware update is still running.";
    QTest::newRow("nothing selected") << int(IShellPresenter::ServiceRole) << false << false << QList<int>{2, 4}
                                      << "No Update Required"
                                      << "No board is to be updated: none was chosen, or none needs the update.";
}

void tst_UpdateWizardPresenter::refusedStarts()
{
    QFETCH(int, role);
    QFETCH(bool, busy);
    QFETCH(bool, selected);
    QFETCH(QList<int>, audit);
    QFETCH(QString, reason);
    QFETCH(QString, why);

    communicate({24});
    m_presenter->initSelectedList(false);
    m_presenter->setBoardSelected(0, selected);
    if (busy)
        m_presenter->startUpgrade(true, 0, 0, 0, 0, 0, 0, QStringLiteral("V3"));
    else
        m_unit->data->firmwareUpdate()->setProgress(37); // what an earlier update reached
    const int state = m_presenter->upgradeSM().state();
    m_unit->shell->role = IShellPresenter::UserRole(role);
    QSignalSpy failure(m_presenter.get(), &UpdateWizardPresenter::updateFailure);
    m_presenter->startUpgrade(true, 0, 0, 0, 0, 0, 0, QStringLiteral("V4"));
    QCOMPARE(failure.size(), 1);
    QCOMPARE(m_unit->audit->types, audit);
    QCOMPARE(m_presenter->updateStatusText(Pbm1), reason);
    QCOMPARE(m_presenter->upgradeSM().state(), state);
    QCOMPARE(m_presenter->overallProgressState(), QStringLiteral("Update Failed"));
    // Nothing ran: why, and no word of boards; the CPUs were not updated,
    // nor did the update make progress.
    QCOMPARE(m_presenter->getFailMessage(), why + QLatin1Char('\n'));
    QCOMPARE(m_presenter->getCPUOneState(Pbm1), QStringLiteral("Not Updated"));
    QCOMPARE(m_presenter->getCPUTwoState(Pbm1), QStringLiteral("Not Updated"));
    if (!busy)
        QCOMPARE(m_presenter->totalProgress(), 0.0);
}

void tst_UpdateWizardPresenter::successfulUpdate()
{
    communicate({24});
    setReportedVersion(*m_unit->data, Pbm1, QStringLiteral("V3"));
    m_presenter->initSelectedList(false);
    m_presenter->setBoardSelected(0, true);
    QSignalSpy success(m_presenter.get(), &UpdateWizardPresenter::updateSuccessful);
    QSignalSpy failure(m_presenter.get(), &UpdateWizardPresenter::updateFailure);
    QSignalSpy cpuOne(m_presenter.get(), &UpdateWizardPresenter::cpuOneStateChanged);
    QSignalSpy progress(m_presenter.get(), &UpdateWizardPresenter::totalProgressChanged);
    QSignalSpy stateText(m_presenter.get(), &UpdateWizardPresenter::overallProgressStateChanged);
    m_unit->data->registerMessageHandlers(); // the data model's own reply handler posts the CPU states
    m_presenter->startUpgrade(true, 0, 0, -1, -1, -1, -1, QStringLiteral("V3"));
    QCOMPARE(m_presenter->overallProgressState(), QStringLiteral("Preparing boards"));

    QList<int> states = m_fake->runToIdle(m_presenter->upgradeSM());
    QCOMPARE(states.last(), 0);
    QCOMPARE(success.size(), 1);
    QCOMPARE(failure.size(), 0);
    QCOMPARE(m_unit->audit->types, QList<int>({2, 3}));
    QCOMPARE(m_presenter->totalProgress(), 100.0);
    QVERIFY(progress.size() > 5);
    QVERIFY(stateText.size() > 10);
    QVERIFY(!cpuOne.isEmpty());
    QVERIFY(std::all_of(cpuOne.cbegin(), cpuOne.cend(),
                        [](const QList<QVariant> &args) { return args.at(0).toInt() == Pbm1; }));
    QCOMPARE(m_presenter->getCPUOneState(Pbm1), QStringLiteral("Flash Complete"));
    QCOMPARE(m_presenter->getFailMessage(), QString());
}

void tst_UpdateWizardPresenter::failedUpdate()
{
    communicate({24, 32});
    setReportedVersion(*m_unit->data, Pbm1, QStringLiteral("V3"));
    setReportedVersion(*m_unit->data, Sfm1, QStringLiteral("V2"));
    QCOMPARE(updateFirstTwoBoards(), 1);
    QCOMPARE(m_unit->audit->types, QList<int>({2, 4}));
    QCOMPARE(m_presenter->getFailMessage(), QStringLiteral("SFM 1 : <Fail> <Fail>  FW Package Version Mismatch\n"
                                                           "Failed at: Checking version\n"));
    // The machine has gone on to idle and filled its progress; the page
    // keeps the failure and what the update reached, until the wizard ends.
    QCOMPARE(m_presenter->upgradeSM().state(), 0);
    QCOMPARE(m_presenter->overallProgressState(), QStringLiteral("Update Failed at: Checking version"));
    const double reached = m_presenter->totalProgress();
    QVERIFY2(reached > 0 && reached < 100, qPrintable(QString::number(reached)));
    m_presenter->updateFinished();
    QCOMPARE(m_presenter->overallProgressState(), QStringLiteral("Idle"));
}

void tst_UpdateWizardPresenter::errorWithFlashComplete_data()
{
    QTest::addColumn<bool>("closedAtFailure");
    QTest::newRow("runs to the end") << false;
    QTest::newRow("wizard closed at the failure") << true;
}

void tst_UpdateWizardPresenter::errorWithFlashComplete()
{
    QFETCH(bool, closedAtFailure);

    communicate({24});
    m_presenter->initSelectedList(false);
    m_presenter->setBoardSelected(0, true);
    m_fake->stuckState = Model::SystemUpgradeSM::ProgramCpuTwo;
    m_fake->stuckCpuOne = m_fake->stuckCpuTwo = 7;
    m_fake->stuckError = 0x1234;
    QSignalSpy failure(m_presenter.get(), &UpdateWizardPresenter::updateFailure);
    m_presenter->startUpgrade(true, 0, 0, -1, -1, -1, -1, QStringLiteral("V3"));
    Model::SystemUpgradeSM &machine = m_presenter->upgradeSM();
    if (closedAtFailure) {
        for (int i = 0; i < 400 && machine.state() != Model::SystemUpgradeSM::Error; ++i)
            m_fake->tick(machine);
        QCOMPARE(machine.state(), int(Model::SystemUpgradeSM::Error));
        m_presenter->updateFinished(); // "OK" of the failure message
        QCOMPARE(machine.state(), 0);
    } else {
        const QList<int> states = m_fake->runToIdle(machine);
        QCOMPARE(states.mid(states.size() - 4), QList<int>({11, 13, 14, 0}));
    }
    QCOMPARE(failure.size(), 1);
    QCOMPARE(m_unit->audit->types, QList<int>({2, 4}));
}

void tst_UpdateWizardPresenter::boardsKeptWhileWizardRuns_data()
{
    QTest::addColumn<QList<int>>("before");  // communicating when the wizard opens
    QTest::addColumn<QList<int>>("dropped"); // fail before the board page
    QTest::addColumn<QList<int>>("joined");  // start communicating before the board page

    QTest::newRow("XFM 1 drops out") << QList<int>{4, 24} << QList<int>{4} << QList<int>{};
    QTest::newRow("XFM 1 comes online") << QList<int>{24} << QList<int>{} << QList<int>{4};
    QTest::newRow("SFM 1 comes online, XFM 1 drops out") << QList<int>{4, 24} << QList<int>{4} << QList<int>{32};
}

void tst_UpdateWizardPresenter::boardsKeptWhileWizardRuns()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, dropped);
    QFETCH(QList<int>, joined);

    communicate(before);
    setReportedVersion(*m_unit->data, Pbm1, QStringLiteral("V3"));
    m_presenter->initSelectedList(false); // the wizard opens
    for (int address : dropped)
        setNodeStatus(address, NodeStatusRecord::CommunicationFailure);
    communicate(joined);

    // The board page: one box per listed board, PBM 1 ticked.
    const QList<int> shown = m_presenter->getBoardList();
    QVERIFY(shown.contains(Pbm1));
    for (int position = 0; position < shown.size(); ++position)
        m_presenter->setBoardSelected(position, shown.at(position) == Pbm1);
    // The summary, read as its page reads it.
    QStringList summary;
    const QList<int> summarised = m_presenter->getBoardList();
    for (int position = 0; position < summarised.size(); ++position) {
        if (m_presenter->isBoardSelected(position))
            summary << m_presenter->getBoardName(summarised.at(position));
    }
    QCOMPARE(summary, QStringList{QStringLiteral("PBM 1")});

    // Only PBM 1 (bus address 24) is told to take part.
    m_presenter->startUpgrade(true, 0, 0, -1, -1, -1, -1, QStringLiteral("V3"));
    const QStringList takePart = m_fake->frames.filter(QRegularExpression(QStringLiteral("^[0-9a-f]+: 03$")));
    QCOMPARE(takePart, QStringList{QStringLiteral("300011: 03")});
    QSignalSpy success(m_presenter.get(), &UpdateWizardPresenter::updateSuccessful);
    m_fake->runToIdle(m_presenter->upgradeSM());
    QCOMPARE(success.size(), 1);

    // After the wizard the list follows the nodes again.
    m_presenter->updateFinished();
    QList<int> now;
    for (int board : {Xfm1, Pbm1, Sfm1}) {
        const int address = board == Xfm1 ? 4 : board == Pbm1 ? 24 : 32;
        if ((before.contains(address) || joined.contains(address)) && !dropped.contains(address))
            now << board;
    }
    QCOMPARE(m_presenter->getBoardList(), now);
}

void tst_UpdateWizardPresenter::updateFinishedMidRun()
{
    communicate({24});
    m_presenter->initSelectedList(false);
    m_presenter->setBoardSelected(0, true);
    m_presenter->setPackage(Package, QStringLiteral("V3"));
    m_presenter->startUpgrade(true, 0, 0, 0, 0, 0, 0, QStringLiteral("V3"));
    for (int i = 0; i < 4; ++i)
        m_fake->tick(m_presenter->upgradeSM());
    m_unit->data->firmwareUpdate()->postStates(0, Pbm1, 3);
    QSignalSpy failure(m_presenter.get(), &UpdateWizardPresenter::updateFailure);
    QSignalSpy cpuOne(m_presenter.get(), &UpdateWizardPresenter::cpuOneStateChanged);

    m_presenter->updateFinished();
    QCOMPARE(m_presenter->upgradeSM().state(), 0);
    QCOMPARE(FakeUnit::record().updateInProcess, 0);
    QCOMPARE(m_fake->frames.last(), QStringLiteral("7e0011: 01"));
    QCOMPARE(failure.size(), 0);
    QCOMPARE(m_unit->audit->types, QList<int>({2, 4}));
    QVERIFY(m_presenter->boardSelectionList().isEmpty());
    QVERIFY(m_presenter->getReleasePackageVersion().isEmpty());
    QCOMPARE(m_presenter->getCPUOneState(Pbm1), QStringLiteral("Waiting"));
    // No longer relayed.
    m_unit->data->firmwareUpdate()->postStates(0, Pbm1, 5);
    QCOMPARE(cpuOne.size(), 0);
}

void tst_UpdateWizardPresenter::unitNeverAnswers()
{
    communicate({24});
    m_fake->answers = false;
    m_fake->servesTransfers = false;
    m_presenter->initSelectedList(false);
    m_presenter->setBoardSelected(0, true);
    Model::SystemUpgradeSM &machine = m_presenter->upgradeSM();
    machine.setTickInterval(1);
    auto *tick = machine.findChild<QTimer *>(QStringLiteral("upgradeTick"));
    QVERIFY(tick);
    QSignalSpy ticks(tick, &QTimer::timeout);
    QSignalSpy failure(m_presenter.get(), &UpdateWizardPresenter::updateFailure);
    QSignalSpy success(m_presenter.get(), &UpdateWizardPresenter::updateSuccessful);

    m_presenter->startUpgrade(true, 0, 0, -1, -1, -1, -1, QStringLiteral("V3"));
    QTRY_COMPARE_WITH_TIMEOUT(machine.state(), 0, 30000);
    // Three steps to the transfer of a file of no size, then its 15 ticks,
    // then the error and restart steps.
    QVERIFY2(ticks.size() <= 3 + 15 + 2, qPrintable(QString::number(ticks.size())));
    QVERIFY(!tick->isActive());
    QCOMPARE(failure.size(), 1);
    QCOMPARE(success.size(), 0);
    QCOMPARE(m_unit->audit->types, QList<int>({2, 4}));
    QCOMPARE(m_presenter->getFailMessage(),
             QStringLiteral("No board answered: check that the boards are powered and connected to the unit's bus.\n"
                            "PBM 1 : <Fail> <Not Updated>  File Transfer Failure\n"
                            "Failed at: Sending application to CPU 1\n"));

    // "OK" of the failure message: the wizard closes, the next update
    // starts afresh.
    m_presenter->updateFinished();
    QCOMPARE(failure.size(), 1);
    QCOMPARE(m_presenter->getFailMessage(), QString());
    QCOMPARE(FakeUnit::record().updateInProcess, 0);
}

void tst_UpdateWizardPresenter::oneBoardNeverAnswers()
{
    communicate({4, 24});
    m_fake->silent = {4};
    for (int board : {Xfm1, Pbm1})
        setReportedVersion(*m_unit->data, board, board == Pbm1 ? QStringLiteral("V3") : QStringLiteral("V2"));
    QCOMPARE(updateFirstTwoBoards(), 1);
    QVERIFY(m_presenter->upgradeSM().boardAnswered(Pbm1));
    QVERIFY(!m_presenter->upgradeSM().boardAnswered(Xfm1));
    QCOMPARE(m_presenter->getFailMessage(),
             QStringLiteral("XFM 1 did not answer: check that it is powered and connected to the unit's bus.\n"
                            "XFM 1 : <Fail> <Fail>  FW Package Version Mismatch\n"
                            "Failed at: Checking version\n"));
}

void tst_UpdateWizardPresenter::cpuStateTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing yet") << UpdateWizardPresenter::NoState << "Waiting";
    QTest::newRow("idle") << 0 << "Idle";
    QTest::newRow("transfer") << 3 << "Xfer in Prog";
    QTest::newRow("fail") << 8 << "Fail";
    QTest::newRow("past the last") << 9 << "Invalid";
    QTest::newRow("below the first") << -2 << "Invalid";
}

void tst_UpdateWizardPresenter::cpuStateTexts()
{
    QFETCH(int, code);
    QFETCH(QString, shown);
    QCOMPARE(UpdateWizardPresenter::cpuStateText(code), shown);
    // As the progress page reads it, from the values the unit reports.
    if (code != UpdateWizardPresenter::NoState)
        m_unit->data->firmwareUpdate()->setStates(model::FirmwareUpdate::CpuTwoState, Pbm1, code);
    QCOMPARE(m_presenter->getCPUTwoState(Pbm1), shown);
}

QTEST_GUILESS_MAIN(tst_UpdateWizardPresenter)
#include "tst_updatewizardpresenter.moc"
