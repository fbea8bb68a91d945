/*
 * Runs the audit log presenter against a real PresentationManager, with a settings store and a
 * shell whose role the test picks. Before each test the process moves into an emptied temporary
 * directory, so the log file, which is found relative to the working directory, does not carry
 * over from the test before. The tests then log in, log out and record events through the
 * presenter, and read the outcome from its table model and from the files on disk. Two roles are
 * kept apart: the one given to login(), which names the user in the rows, and the shell's current
 * one, which decides whether the log may be cleared.
 */
#include "auditlogpresenter.h"

#include "auditlogmodel.h"
#include "fakepresenters.h"
#include "iformatssettings.h"
#include "memorysettings.h"
#include "presentationmanager.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using App::AuditLogPresenter;
using Pelmora::AuditLogModel;
using Pelmora::IShellPresenter;

namespace {

// A shell whose current user is whatever the test says.
class RoleShell : public FakeShellPresenter
{
public:
    using FakeShellPresenter::FakeShellPresenter;
    // Read anew on each userRole() call, so a test can change it after the shell has been
    // registered.
    UserRole role = ObserverRole;
    UserRole userRole() const override { return role; }
};

QString cell(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Renders each row as "user|type" from the top row down, so one comparison checks both the content
// and the order of the log.
QStringList rows(const QAbstractItemModel &log)
{
    QStringList result;
    for (int row = 0; row < log.rowCount(); ++row)
        result << cell(log, row, AuditLogModel::UserColumn) + QLatin1Char('|') + cell(log, row, AuditLogModel::TypeColumn);
    return result;
}

// QDir sorts by name here, so the expected lists must be in that order: "audit.csv" before "sub".
// A folder that does not exist also gives an empty list.
QStringList entries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

class tst_AuditLogPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row as well, so rows of one table share
    // no log and no manager.
    void init();
    void cleanup();

    // The log lives in "AuditLog.xml" of the working directory; logouts are
    // recorded under the role of the last login.
    void loginsAndEvents();
    // The service event tests' types are known after init.
    void eventTestTypes_data();
    void eventTestTypes();
    // Only a current service user empties the log.
    void clearByRole_data();
    void clearByRole();
    void clearWithoutShell();
    // An export name cannot leave the chosen folder.
    void exportName_data();
    void exportName();

private:
    AuditLogPresenter *makePresenter(); // owned by the manager

    // One directory serves the whole run; init() empties it instead of making a new one.
    QTemporaryDir m_workDir;
    QString m_previousDir;
    // Declared before the manager, which is built on a reference to it, so that it is also
    // destroyed after the manager.
    std::unique_ptr<MemorySettings> m_settings;
    std::unique_ptr<Pelmora::PresentationManager> m_manager;
    RoleShell *m_shell = nullptr; // owned by the manager
};

void tst_AuditLogPresenter::init()
{
    QVERIFY(m_workDir.isValid());
    m_previousDir = QDir::currentPath();
    // This deletes the directory itself along with its contents, which is why it is made again
    // before it becomes the working directory.
    QDir(m_workDir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_workDir.path()));
    QVERIFY(QDir::setCurrent(m_workDir.path()));
    m_settings = std::make_unique<MemorySettings>();
    m_manager = std::make_unique<Pelmora::PresentationManager>(*m_settings);
    m_manager->registerFormatSettingsPresenter(new Pelmora::IFormatsSettings(*m_settings));
    m_shell = new RoleShell(*m_settings);
    m_manager->registerShellPresenter(m_shell);
}

void tst_AuditLogPresenter::cleanup()
{
    // The manager goes before the settings, because it and the presenters registered with it were
    // given references to them.
    m_manager.reset();
    m_settings.reset();
    // Leaving the directory lets the next init() delete it, which some platforms refuse for a
    // current directory.
    QDir::setCurrent(m_previousDir);
}

// Returns an initialised presenter with an empty log. Registering hands it to the manager, so
// callers must not delete it.
AuditLogPresenter *tst_AuditLogPresenter::makePresenter()
{
    auto *presenter = new AuditLogPresenter(*m_manager);
    m_manager->registerAuditLogPresenter(presenter);
    presenter->init();
    return presenter;
}

void tst_AuditLogPresenter::loginsAndEvents()
{
    AuditLogPresenter *presenter = makePresenter();
    QCOMPARE(presenter->fileBase(), QStringLiteral("AuditLog"));
    // Attached before the first entry, so the model's signals are checked on each insertion that
    // follows.
    QAbstractItemModelTester tester(presenter->log());

    presenter->login(IShellPresenter::AdminRole);
    presenter->logout();
    // The second logout in a row is recorded too, still as Admin. Newest entries come first, so
    // the login ends up at the bottom.
    presenter->logout();
    QCOMPARE(rows(*presenter->log()), QStringList({QStringLiteral("Admin|Logged Out"),
                                                   QStringLiteral("Admin|Logged Out"),
                                                   QStringLiteral("Admin|Logged In")}));

    // Type 5 adds no row, while type 100 takes the count from 3 to 4 and lands on top.
    presenter->logEvent(5, QString());
    QCOMPARE(presenter->log()->rowCount(), 3);
    presenter->logEvent(100, QString());
    QCOMPARE(presenter->log()->rowCount(), 4);
    QCOMPARE(rows(*presenter->log()).first(), QStringLiteral("Admin|Batch Event Test Started"));
    QVERIFY(QFileInfo::exists(m_workDir.filePath(QStringLiteral("AuditLog.xml"))));
}

void tst_AuditLogPresenter::eventTestTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("100") << 100 << "Batch Event Test Started";
    QTest::newRow("101") << 101 << "Batch Event Test Stopped";
    QTest::newRow("102") << 102 << "Sequential Event Test Started";
    QTest::newRow("103") << 103 << "Sequential Event Test Stopped";
    QTest::newRow("104") << 104 << "Sequential Event Test Complete";
    QTest::newRow("105") << 105 << "Sequential Event Test Paused";
    QTest::newRow("106") << 106 << "Sequential Event Test Resumed";
    // An empty text marks a type that must leave the log unchanged.
    QTest::newRow("107 unknown") << 107 << "";
    QTest::newRow("2 from the library") << 2 << "Initiating Firmware Update";
}

void tst_AuditLogPresenter::eventTestTypes()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    AuditLogPresenter *presenter = makePresenter();
    presenter->login(IShellPresenter::ServiceRole);
    presenter->logEvent(type, QString());
    const QAbstractItemModel &log = *presenter->log();
    if (text.isEmpty()) {
        // The one row is the login; the unknown type added nothing.
        QCOMPARE(log.rowCount(), 1);
        return;
    }
    QCOMPARE(log.rowCount(), 2);
    QCOMPARE(cell(log, 0, AuditLogModel::TypeColumn), text);
    QCOMPARE(cell(log, 0, AuditLogModel::UserColumn), QStringLiteral("Service"));
}

void tst_AuditLogPresenter::clearByRole_data()
{
    QTest::addColumn<int>("loggedRole"); // the role of the audit log's last login
    QTest::addColumn<int>("shellRole");  // the shell's current user
    QTest::addColumn<bool>("cleared");

    QTest::newRow("observer") << int(IShellPresenter::ObserverRole) << int(IShellPresenter::ObserverRole) << false;
    QTest::newRow("operator") << int(IShellPresenter::OperatorRole) << int(IShellPresenter::OperatorRole) << false;
    QTest::newRow("admin") << int(IShellPresenter::AdminRole) << int(IShellPresenter::AdminRole) << false;
    QTest::newRow("service") << int(IShellPresenter::ServiceRole) << int(IShellPresenter::ServiceRole) << true;
    // In this row and the next the log's last login is service but the shell's user is not, which
    // shows that the shell's role decides.
    QTest::newRow("service logged out, admin now")
        << int(IShellPresenter::ServiceRole) << int(IShellPresenter::AdminRole) << false;
    QTest::newRow("service logged out, observer now")
        << int(IShellPresenter::ServiceRole) << int(IShellPresenter::ObserverRole) << false;
}

void tst_AuditLogPresenter::clearByRole()
{
    QFETCH(int, loggedRole);
    QFETCH(int, shellRole);
    QFETCH(bool, cleared);
    AuditLogPresenter *presenter = makePresenter();
    QAbstractItemModelTester tester(presenter->log());
    presenter->login(loggedRole);
    presenter->logout();
    // Set after the logout, just before the clear, so the role is the one in force when clear()
    // asks.
    m_shell->role = IShellPresenter::UserRole(shellRole);

    // Qt Test fails the test if an expected message does not arrive, so this also proves that the
    // refusal is reported.
    if (!cleared)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^clearing the audit log refused")));
    // Called by name, which succeeds only while clear() stays invokable through the meta-object
    // system.
    QVERIFY(QMetaObject::invokeMethod(presenter, "clear"));
    // Login and logout make two rows. A successful clear leaves none, so the clearing itself is
    // not logged, and the file goes as well.
    QCOMPARE(presenter->log()->rowCount(), cleared ? 0 : 2);
    QCOMPARE(QFileInfo::exists(QStringLiteral("AuditLog.xml")), !cleared);
}

// Uses a manager of its own with no shell registered. A service login in the log is not enough:
// without a shell to ask for the current role, the clear is refused and the login row stays.
void tst_AuditLogPresenter::clearWithoutShell()
{
    Pelmora::PresentationManager manager(*m_settings);
    manager.registerFormatSettingsPresenter(new Pelmora::IFormatsSettings(*m_settings));
    auto *presenter = new AuditLogPresenter(manager);
    manager.registerAuditLogPresenter(presenter);
    presenter->init();
    presenter->login(IShellPresenter::ServiceRole);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^clearing the audit log refused")));
    presenter->clear();
    QCOMPARE(presenter->log()->rowCount(), 1);
}

void tst_AuditLogPresenter::exportName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "audit" << true;
    QTest::newRow("dots inside a name") << "audit.2024.06" << true;
    QTest::newRow("parent folder") << "../audit" << false;
    QTest::newRow("slash") << "sub/audit" << false;
    // Refused on all platforms, although only some treat a backslash as a separator.
    QTest::newRow("backslash") << "sub\\audit" << false;
    QTest::newRow("two dots") << ".." << false;
    // Two adjacent dots are refused anywhere in the name, while the single dots of "audit.2024.06"
    // pass.
    QTest::newRow("two dots inside") << "a..b" << false;
}

void tst_AuditLogPresenter::exportName()
{
    QFETCH(QString, fileName);
    QFETCH(bool, accepted);
    QTemporaryDir outer;
    QVERIFY(outer.isValid());
    // The destination sits one level inside the temporary directory, so a "../audit" that got
    // through would land in a folder the test can list. The "sub" folder exists so that
    // "sub/audit" would not fail merely for lack of a place to go.
    const QString destination = outer.filePath(QStringLiteral("usb"));
    QVERIFY(QDir().mkpath(destination + QStringLiteral("/sub")));
    AuditLogPresenter *presenter = makePresenter();
    presenter->login(IShellPresenter::AdminRole);

    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refusing to export")));
    QCOMPARE(presenter->exportFile(fileName, destination, QStringLiteral("CSV")), accepted);
    if (accepted) {
        // The extension is appended, not swapped in: "audit.2024.06" becomes "audit.2024.06.csv".
        QCOMPARE(entries(destination), QStringList({fileName + QStringLiteral(".csv"), QStringLiteral("sub")}));
    } else {
        // After a refusal the destination, its subfolder and its parent must all be as they were.
        QCOMPARE(entries(destination), QStringList({QStringLiteral("sub")}));
        QCOMPARE(entries(destination + QStringLiteral("/sub")), QStringList());
        QCOMPARE(entries(outer.path()), QStringList({QStringLiteral("usb")}));
    }
}

QTEST_MAIN(tst_AuditLogPresenter)
#include "tst_auditlogpresenter.moc"
