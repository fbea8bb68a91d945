/*
 * Checks the display row of the boards presenter: its texts, who may erase the storage, how an
 * erase ends, and that other rows and workers do not set one off. A shell with a settable role is
 * reached through the manager, and a subclass counts erase requests and picks their answer.
 * Results arrive as signals, possibly after the call has returned, so the tests wait on signal
 * spies before they look at the count. Manager, shell and presenter are built anew for each test,
 * while the settings object is shared.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "iinitboardspresenter.h"
#include "initworkerthead.h"
#include "presentationmanager.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Pelmora;

namespace {

// A shell whose role the test sets.
class RoleShell : public FakeShellPresenter
{
public:
    using FakeShellPresenter::FakeShellPresenter;
    // Starts as a role that is refused, so a test that expects an erase must set ServiceRole
    // first.
    UserRole role = ObserverRole;
    UserRole userRole() const override { return role; }
};

// Counts erase requests and answers what it is told; -1 keeps the
// library's answer.
class Boards : public IInitBoardsPresenter
{
public:
    using IInitBoardsPresenter::IInitBoardsPresenter;
    int answer = -1;
    int erased = 0;
    bool eraseNonRemovableStorage() override
    {
        // Counted before the answer is chosen, so an erase that fails still shows as one request.
        ++erased;
        return answer < 0 ? IInitBoardsPresenter::eraseNonRemovableStorage() : answer == 1;
    }
    // What the program does for the rows it adds: its own worker, ending in
    // the library's clean-up.
    void startBoardWorker()
    {
        auto *worker = new InitWorkerThead;
        // Connected before start(), so that even a very short run cannot finish unnoticed. The
        // signal comes from the worker's thread while the presenter lives in the test's thread, so
        // the call is queued until the test runs its event loop.
        connect(worker, &QThread::finished, this, &IInitBoardsPresenter::cleanupThread);
        worker->start();
    }
};

} // namespace

class tst_InitBoardsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The display row: one operation, named in the current language.
    void displayRow();
    // How the display's erase ends, by role, ticked boxes and what the
    // erase answers.
    void displayErase_data();
    void displayErase();
    // Rows the program adds are left to it.
    void otherRowsLeftAlone();
    // A board worker ending while the display row is selected completes;
    // it never erases the display.
    void boardWorkerNeverErases();

private:
    // Declared first and therefore destroyed last, because the manager and the shell are built on
    // it.
    FakeSettings m_settings;
    std::unique_ptr<PresentationManager> m_manager;
    // Valid only between init() and cleanup(), as resetting the manager deletes the shell.
    RoleShell *m_shell = nullptr; // owned by the manager
    std::unique_ptr<Boards> m_boards;
};

void tst_InitBoardsPresenter::init()
{
    m_manager = std::make_unique<PresentationManager>(m_settings);
    m_shell = new RoleShell(m_settings);
    m_manager->registerShellPresenter(m_shell);
    // Built after the shell is registered, so the manager can already supply the shell and its
    // role.
    m_boards = std::make_unique<Boards>(*m_manager);
    m_boards->handleLanguageChanged();
}

void tst_InitBoardsPresenter::cleanup()
{
    // The presenter was built on the manager, so it has to go first.
    m_boards.reset();
    m_manager.reset();
}

void tst_InitBoardsPresenter::displayRow()
{
    QCOMPARE(m_boards->selectedItem(), 0);
    QCOMPARE(m_boards->title(), QStringLiteral("Vexo"));
    QCOMPARE(m_boards->boardList()->rowCount(), 1);
    QCOMPARE(m_boards->initBoardTypes(), QStringList{QStringLiteral("Erase Non-Removable Storage")});
    QCOMPARE(m_boards->initConfirmMessage(),
             QStringLiteral("Are you sure you wish to initialize the selected board's configuration?"));
    // The erase is an operation of its own and belongs to no parent, which shows as an invalid
    // variant.
    QVERIFY(!m_boards->parentType(QStringLiteral("Erase Non-Removable Storage")).isValid());

    QSignalSpy selected(m_boards.get(), &IInitBoardsPresenter::selectedItemChanged);
    // Row 0 is already selected, so this sends no signal. Only the move to row 2 does, which makes
    // the count 1.
    m_boards->setSelectedItem(0);
    m_boards->setSelectedItem(2);
    QCOMPARE(selected.count(), 1);
    // Row 2 lies past the one row in the list. The selection is accepted, but there is nothing to
    // offer or confirm for it.
    QVERIFY(m_boards->initBoardTypes().isEmpty());
    QVERIFY(m_boards->initConfirmMessage().isEmpty());
}

void tst_InitBoardsPresenter::displayErase_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("erasures");
    QTest::addColumn<QString>("outcome"); // "erased", "complete" or the start of the failure text

    const QString refused = QStringLiteral("Boards may be initialized by a service user only.");
    QTest::newRow("service, erased") << int(IShellPresenter::ServiceRole) << QList<bool>{true} << 1 << 1
                                     << "erased";
    // With -1 the call goes on to the library's own erase, which reports failure here. The request
    // is still counted, hence 1 erasure.
    QTest::newRow("service, library's answer") << int(IShellPresenter::ServiceRole) << QList<bool>{true} << -1 << 1
                                               << "Nothing was erased";
    QTest::newRow("service, erase fails") << int(IShellPresenter::ServiceRole) << QList<bool>{true} << 0 << 1
                                          << "Nothing was erased";
    // The answer is 1, so an erase would succeed if it were asked for. The count of 0 shows that
    // an unticked box, like the missing flags in the next row, completes without asking.
    QTest::newRow("service, nothing ticked") << int(IShellPresenter::ServiceRole) << QList<bool>{false} << 1 << 0
                                             << "complete";
    QTest::newRow("service, no flags") << int(IShellPresenter::ServiceRole) << QList<bool>() << 1 << 0 << "complete";
    // The box is ticked and the answer is 1 for the refused roles too, so a count of 0 can only
    // come from the role being checked before the erase.
    QTest::newRow("administrator") << int(IShellPresenter::AdminRole) << QList<bool>{true} << 1 << 0 << refused;
    QTest::newRow("operator") << int(IShellPresenter::OperatorRole) << QList<bool>{true} << 1 << 0 << refused;
    QTest::newRow("observer") << int(IShellPresenter::ObserverRole) << QList<bool>{true} << 1 << 0 << refused;
}

void tst_InitBoardsPresenter::displayErase()
{
    QFETCH(int, role);
    QFETCH(QList<bool>, flags);
    QFETCH(int, answer);
    QFETCH(int, erasures);
    QFETCH(QString, outcome);

    // The column holds a plain int, which spares registering the enum with the meta type system,
    // so it is cast back here.
    m_shell->role = IShellPresenter::UserRole(role);
    m_boards->answer = answer;
    QSignalSpy message(m_shell, &IShellPresenter::showMessagePanel);
    QSignalSpy complete(m_boards.get(), &IInitBoardsPresenter::initializationComplete);
    QSignalSpy failed(m_boards.get(), &IInitBoardsPresenter::initializationFailed);

    m_boards->initializeBoard(0, flags);
    // Adding up the three spies waits for whichever outcome comes and fails if two of them have
    // come together.
    QTRY_COMPARE(message.count() + complete.count() + failed.count(), 1);
    // Read only after the outcome has arrived, since the erase need not have run when
    // initializeBoard() returns.
    QCOMPARE(m_boards->erased, erasures);
    if (outcome == QLatin1String("erased")) {
        QCOMPARE(message.at(0).at(0).toString(), QStringLiteral("Vexo"));
        QCOMPARE(message.at(0).at(1).toString(),
                 QStringLiteral("The non removable storage has been erased and the system will remain in this "
                                "state until power is cycled."));
        // The third argument is a list and stays empty, and the fourth must be true.
        QVERIFY(message.at(0).at(2).toList().isEmpty());
        QCOMPARE(message.at(0).at(3).toBool(), true);
    } else if (outcome == QLatin1String("complete")) {
        QCOMPARE(complete.count(), 1);
    } else {
        QCOMPARE(failed.count(), 1);
        // Compares only the beginning, so the failure text may go on after it.
        QVERIFY2(failed.at(0).at(0).toString().startsWith(outcome), qPrintable(failed.at(0).at(0).toString()));
    }
}

void tst_InitBoardsPresenter::otherRowsLeftAlone()
{
    m_shell->role = IShellPresenter::ServiceRole;
    m_boards->answer = 1;
    QSignalSpy message(m_shell, &IShellPresenter::showMessagePanel);
    QSignalSpy complete(m_boards.get(), &IInitBoardsPresenter::initializationComplete);
    QSignalSpy failed(m_boards.get(), &IInitBoardsPresenter::initializationFailed);
    m_boards->initializeBoard(1, {true, true, true});
    m_boards->initializeBoard(-1, {true});
    QCOMPARE(failed.count(), 0);
    // Runs after anything the calls above could have started.
    m_boards->initializeBoard(0, {true});
    QTRY_COMPARE(message.count(), 1);
    QCOMPARE(complete.count(), 0);
    // Role and answer would have let the calls for rows 1 and -1 erase as well, so a count of 1
    // belongs to row 0 alone.
    QCOMPARE(m_boards->erased, 1);
}

void tst_InitBoardsPresenter::boardWorkerNeverErases()
{
    m_shell->role = IShellPresenter::ServiceRole;
    m_boards->answer = 1;
    QSignalSpy message(m_shell, &IShellPresenter::showMessagePanel);
    QSignalSpy complete(m_boards.get(), &IInitBoardsPresenter::initializationComplete);
    m_boards->setSelectedItem(3);
    // The end of this worker is handled only once the event loop runs, in the wait below. By then
    // row 0 is selected again, which is the case under test.
    m_boards->startBoardWorker();
    // The panel was reset to the display row meanwhile.
    m_boards->setSelectedItem(0);
    QTRY_COMPARE(complete.count(), 1);
    // Service role and answer 1 would let an erase go through, so it would be counted here if the
    // worker's end were taken for a display erase.
    QCOMPARE(m_boards->erased, 0);
    QCOMPARE(message.count(), 0);
}

QTEST_MAIN(tst_InitBoardsPresenter)
#include "tst_initboardspresenter.moc"
