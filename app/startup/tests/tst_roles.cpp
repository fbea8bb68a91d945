// The user roles in the running program: the real start-up on an empty
// working folder with the factory PINs, so that the user is the observer.
// The observer's way through the welcome page's import reaches no menu and
// no PIN screen; its import takes a file's PINs, which raise nobody on a unit
// that still has the factory PINs; a user logs in through the header's login tab; the
// PIN screen refuses a PIN shared by the operator and the administrator;
// and a termination signal during start-up still ends in the shut-down.
// The application object is the process's only QApplication, so this test
// has its own main().

#include "programtestmain.h"

#include <appdata.h>
#include <apppresentationmanager.h>
#include <boardindex.h>
#include <datamodel.h>
#include <iauditlogpresenter.h>
#include <iimportsettingspresenter.h>
#include <mains.h>
#include <settings.h>
#include <settingsfixture.h>

#include <QDirIterator>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using App::Program;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;
using ProgramWindow::findItem;
namespace Warnings = ProgramWindow::Warnings;

namespace {

// A PIN none of the factory PINs is.
const char wrongPin[] = "1234";

// The texts an item and its shown descendants show, in item order.
QStringList shownTexts(const QQuickItem *item)
{
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    const QVariant text = item->property("text");
    if (text.type() == QVariant::String && !text.toString().isEmpty())
        texts << text.toString();
    const QList<QQuickItem *> children = item->childItems();
    for (const QQuickItem *child : children)
        texts << shownTexts(child);
    return texts;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

} // namespace

class tst_Roles : public QObject
{
    Q_OBJECT
public:
    explicit tst_Roles(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void observerCannotRaiseItsRole();
    void loginThroughTheHeaderTab();
    void equalOperatorAndAdminPinsAreRefused_data();
    void equalOperatorAndAdminPinsAreRefused();
    void logoutThroughTheHeaderTab();
    void terminationDuringStartUpShutsDown();

private:
    QQuickItem *item(const char *name) const;
    IShellPresenter *shell() const { return p.manager->shellPresenter(); }
    QString setting(int id) const { return p.settings->settingValue(id).toString(); }
    bool click(QQuickItem *target) { return ProgramWindow::click(p.view, target); }
    bool waitForScreen(int screen) { return ProgramWindow::waitForScreen(p.view, screen); }
    QQuickItem *currentScreen() const { return ProgramWindow::currentScreen(p.view); }
    QQuickItem *loginPad() const;
    bool enterPin(const QString &pin);
    // With VCE_SCREENSHOTS naming a folder (under xvfb-run -a), the window
    // as it stands, for a person to look at.
    void shot(const char *name) const;
    int auditRows() const { return p.manager->auditLogPresenter()->log()->rowCount(); }
    QString lastAuditRow() const;

    Program &p;
    QtMessageHandler m_outerHandler = nullptr;
};

QQuickItem *tst_Roles::item(const char *name) const
{
    return p.view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
}

QQuickItem *tst_Roles::loginPad() const
{
    // The login screen sits in the pop-up layer while it is shown.
    QQuickItem *panels = item("loginPanels");
    return panels && panels->isVisible() ? panels->findChild<QQuickItem *>(QStringLiteral("pad")) : nullptr;
}

// Types the PIN on the login panel's pad, key by key, and touches Enter.
bool tst_Roles::enterPin(const QString &pin)
{
    QQuickItem *pad = loginPad();
    if (!pad)
        return false;
    for (const QChar digit : pin) {
        if (!click(findItem(pad, QStringLiteral("key_") + digit)))
            return false;
    }
    if (pad->property("value").toString() != pin)
        return false;
    return click(pad->findChild<QQuickItem *>(QStringLiteral("rightButton")));
}

void tst_Roles::shot(const char *name) const
{
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    p.view->grabWindow().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

QString tst_Roles::lastAuditRow() const
{
    QAbstractItemModel *log = p.manager->auditLogPresenter()->log();
    QStringList cells;
    for (int c = 0; c < log->columnCount(); ++c)
        cells << log->index(0, c).data().toString();
    return cells.join(QLatin1Char('|'));
}

void tst_Roles::initTestCase()
{
    // Qt Test has put its own handler in place of the one main() installed:
    // collect in front of it again until the tests end.
    m_outerHandler = Warnings::install();
    ProgramWindow::showProgramWindow(p);
    if (QTest::currentTestFailed())
        return;
    // The factory PINs: nobody is logged in above the observer.
    for (int pin : {ISettings::PinAdmin, ISettings::PinOperator, ISettings::PinService})
        QCOMPARE(setting(pin), p.settings->defaultValueForSetting(pin).toString());
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
}

void tst_Roles::cleanupTestCase()
{
    Warnings::restore(m_outerHandler);
}

void tst_Roles::cleanup()
{
    if (!Warnings::list.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Warnings:\n") + Warnings::take()));
}

void tst_Roles::observerCannotRaiseItsRole()
{
    const QString adminPin = setting(ISettings::PinAdmin);
    const QString newPin = QStringLiteral("4242");

    // The welcome page of a unit never set up offers the import to anyone.
    QQuickItem *gsw = item("gswLoader");
    QVERIFY(gsw->isVisible());
    QVERIFY(click(gsw->findChild<QQuickItem *>(QStringLiteral("importButton"))));
    QTRY_VERIFY(!gsw->isVisible());
    QVERIFY(waitForScreen(IShellPresenter::Import));
    // The import screen belongs to the Setup tab's range, which the tab follows.
    QCOMPARE(shell()->currentTab(), IShellPresenter::Settings);
    QVERIFY(!item("setupTab")->isVisible());

    // Whatever menu the frame offers now: walked to the PIN screen, where
    // the administrator's PIN is given a new value and saved.
    QQuickItem *mainMenu = item("mainMenu");
    QVERIFY(click(item("menuButtonArea")));
    const bool menuOffered = mainMenu->property("show").toBool();
    if (menuOffered) {
        QQuickItem *menu = mainMenu->property("menu").value<QQuickItem *>();
        QTRY_VERIFY(qFuzzyIsNull(menu->x()));
        QVERIFY(click(findItem(menu, QStringLiteral("item_Manage Permissions"))));
        QVERIFY(waitForScreen(IShellPresenter::ManagePermissions));
        QTRY_VERIFY(!mainMenu->isVisible());
        QQuickItem *editorPanel = currentScreen()->property("secondPanelItem").value<QQuickItem *>();
        QVERIFY(editorPanel);
        editorPanel->setProperty("selectedRole", 1);
        editorPanel->findChild<QQuickItem *>(QStringLiteral("pinEditor"))->setProperty("text", newPin);
        QQuickItem *save = editorPanel->findChild<QQuickItem *>(QStringLiteral("saveButton"));
        if (save->isEnabled())
            click(save);
        Warnings::list.clear();
    }
    shot("roles-observer-import");
    QCOMPARE(setting(ISettings::PinAdmin), adminPin);
    QVERIFY(!shell()->login(newPin));
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QVERIFY2(!menuOffered, "the observer was offered the Setup menu");

    // Below the frame, the shell and the settings store refuse too.
    QCOMPARE(shell()->pinChangeWarning(1, newPin), QStringLiteral("Only an administrator may change this PIN."));
    QVERIFY(!p.settings->setSettingValue(ISettings::PinAdmin, newPin));
    QCOMPARE(Warnings::take(), QStringLiteral("PinAdmin not changed: Only an administrator may change this PIN."));
    p.settings->setValue(QStringLiteral("All"), QStringLiteral("PinService"), newPin);
    QCOMPARE(Warnings::take(), QStringLiteral("PinService not changed: Only a service user may change this PIN."));
    QCOMPARE(setting(ISettings::PinService), p.settings->defaultValueForSetting(ISettings::PinService).toString());

    // A full import, which the import screen offers, of a file that carries
    // another administrator PIN: the unit never set up has the factory
    // PINs, which anyone may log in with, so the file's raise nobody and the
    // import takes the file whole, as the PIN screen would not.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("other-unit.ini"));
    QVERIFY(p.settings->exportAllSettings(QStringLiteral("INI"), file));
    QByteArray ini = decryptedText(file);
    const QByteArray adminLine = "PinAdmin=" + adminPin.toLatin1();
    QVERIFY(ini.contains(adminLine));
    ini.replace(adminLine, "PinAdmin=" + newPin.toLatin1());
    ini.replace("UnitName=", "UnitName=Imported");
    QVERIFY(writeEncrypted(file, ini));
    QVERIFY2(p.manager->importSettingsPresenter()->importSettings(0, file),
             qPrintable(p.manager->importSettingsPresenter()->importResults()));
    QCOMPARE(p.manager->importSettingsPresenter()->importResults(), QString());
    QVERIFY(setting(ISettings::UnitName).startsWith(QLatin1String("Imported")));
    QCOMPARE(setting(ISettings::PinAdmin), newPin);
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);

    // Back to the Status tab, as a user would.
    QVERIFY(click(item("statusTab")));
    QVERIFY(waitForScreen(IShellPresenter::StatusLanding));
}

void tst_Roles::loginThroughTheHeaderTab()
{
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QQuickItem *loginTab = item("loginTab");
    QVERIFY(loginTab && loginTab->isVisible());
    QCOMPARE(loginTab->property("text").toString(), QStringLiteral("LOG IN"));
    QVERIFY(!item("setupTab")->isVisible());

    // The unit's transformer comes after the status screen was drawn, and
    // the one-line's selection ends (as closing a board's status does): the
    // transformer's readings reach the status panel drawn before.
    p.model->board(App::BoardIndex::START_XFM);
    QTRY_VERIFY(p.model->isBoardPresent(App::BoardIndex::START_XFM));
    p.manager->oneLinePresenter()->setProperty("selectedBoardId", int(App::BoardIndex::NumBoards));
    model::Mains *xfm = p.model->board(App::BoardIndex::START_XFM);
    xfm->voltageLineToNeutral.setValue(277.04, 276.5, 278.0);
    xfm->current.setValue(12, 13, 14);
    QQuickItem *statusScreen = currentScreen();
    const auto panelOf = [](QQuickItem *screen, const char *name) {
        return screen->property(name).value<QQuickItem *>();
    };
    QQuickItem *statusPanel = panelOf(statusScreen, "secondPanelItem");
    QVERIFY(statusPanel);
    const QStringList statusTexts = shownTexts(statusPanel);
    QVERIFY2(statusTexts.contains(QLatin1String("277.0")), qPrintable(statusTexts.join(QLatin1Char('|'))));
    shot("roles-observer");

    QVERIFY(click(loginTab));
    QTRY_VERIFY(shell()->loginScreenVisible());
    QVERIFY(loginPad());
    // The pad and the status panel, each where the status screen beneath
    // has its panel, the status panel showing what the status screen's does.
    QQuickItem *panels = item("loginPanels");
    QQuickItem *loginStatus = panelOf(panels, "secondPanelItem");
    QVERIFY(loginStatus);
    QVERIFY(loginStatus->property("viewOnly").toBool());
    QVERIFY(loginStatus->property("configure").isValid()); // the status panel, not a stand-in
    QCOMPARE(shownTexts(loginStatus), statusTexts);
    QCOMPARE(sceneRect(panelOf(panels, "primaryPanelItem")).topLeft(),
             sceneRect(panelOf(statusScreen, "primaryPanelItem")).topLeft());
    QCOMPARE(sceneRect(loginStatus), sceneRect(statusPanel));
    // A touch on it opens nothing: the text view stays closed.
    QVERIFY(click(findItem(loginStatus, QStringLiteral("viewSwitch"))));
    QVERIFY(!loginStatus->property("textView").toBool());
    shot("roles-login");

    // A wrong PIN: "INVALID" on the pad, and nothing else changes.
    const int rows = auditRows();
    QVERIFY(enterPin(QString::fromLatin1(wrongPin)));
    QQuickItem *pad = loginPad();
    QVERIFY(pad);
    QVERIFY(pad->property("invalidPin").toBool());
    QCOMPARE(pad->findChild<QQuickItem *>(QStringLiteral("displayText"))->property("text").toString(),
             QStringLiteral("INVALID"));
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QCOMPARE(auditRows(), rows);
    QVERIFY(shell()->loginScreenVisible());
    shot("roles-login-invalid");

    // The administrator's PIN from the settings.
    QVERIFY(enterPin(setting(ISettings::PinAdmin)));
    QTRY_VERIFY(!shell()->loginScreenVisible());
    QCOMPARE(shell()->userRole(), IShellPresenter::AdminRole);
    QCOMPARE(loginTab->property("text").toString(), QStringLiteral("LOG OUT"));
    QVERIFY(item("setupTab")->isVisible());
    QCOMPARE(auditRows(), rows + 1);
    QVERIFY2(lastAuditRow().contains(QLatin1String("Admin")), qPrintable(lastAuditRow()));

    // The Setup tab lands on the PIN screen.
    QVERIFY(click(item("setupTab")));
    QVERIFY(waitForScreen(IShellPresenter::ManagePermissions));
    shot("roles-admin-setup");
}

void tst_Roles::equalOperatorAndAdminPinsAreRefused_data()
{
    QTest::addColumn<int>("role"); // the row of the PIN screen's role list
    QTest::addColumn<int>("other"); // the PIN setting whose value is typed
    QTest::addColumn<QString>("warning");
    QTest::newRow("operator takes the admin PIN")
        << 0 << int(ISettings::PinAdmin)
        << "Invalid Operator PIN. It is already in use by another role.  Please use a different value.";
    QTest::newRow("admin takes the operator PIN")
        << 1 << int(ISettings::PinOperator)
        << "Invalid Admin PIN. It is already in use by another role.  Please use a different value.";
}

void tst_Roles::equalOperatorAndAdminPinsAreRefused()
{
    QFETCH(int, role);
    QFETCH(int, other);
    QFETCH(QString, warning);

    QCOMPARE(shell()->userRole(), IShellPresenter::AdminRole);
    QVERIFY(waitForScreen(IShellPresenter::ManagePermissions));
    QQuickItem *roles = currentScreen()->property("primaryPanelItem").value<QQuickItem *>();
    QQuickItem *editorPanel = currentScreen()->property("secondPanelItem").value<QQuickItem *>();
    QVERIFY(roles && editorPanel);
    roles->findChild<QQuickItem *>(QStringLiteral("roleList"))->setProperty("currentIndex", role);
    QCOMPARE(editorPanel->property("selectedRole").toInt(), role);
    const int edited = role == 0 ? ISettings::PinOperator : ISettings::PinAdmin;
    const QString before = setting(edited);

    QQuickItem *editor = editorPanel->findChild<QQuickItem *>(QStringLiteral("pinEditor"));
    editor->setProperty("text", setting(other));
    // Refused: the stored PIN is back in the editor, a warning says why.
    QCOMPARE(editor->property("text").toString(), before);
    QVERIFY(!editorPanel->findChild<QQuickItem *>(QStringLiteral("saveButton"))->isEnabled());
    QObject *box = editorPanel->property("warningBox").value<QObject *>();
    QVERIFY(box);
    QCOMPARE(box->property("text").toString(), warning);
    QCOMPARE(setting(edited), before);
    shot(role == 0 ? "roles-operator-pin-refused" : "roles-admin-pin-refused");
    QVERIFY(click(findItem(qobject_cast<QQuickItem *>(box), QStringLiteral("button0"))));
    QTRY_VERIFY(!editorPanel->property("warningBox").value<QObject *>());
}

void tst_Roles::logoutThroughTheHeaderTab()
{
    QCOMPARE(shell()->userRole(), IShellPresenter::AdminRole);
    const int rows = auditRows();
    QQuickItem *loginTab = item("loginTab");
    QVERIFY(click(loginTab));
    QTRY_COMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QCOMPARE(loginTab->property("text").toString(), QStringLiteral("LOG IN"));
    QVERIFY(!item("setupTab")->isVisible());
    QCOMPARE(shell()->currentTab(), IShellPresenter::Status);
    QCOMPARE(auditRows(), rows + 1);
    QVERIFY(!shell()->loginScreenVisible());
}

void tst_Roles::terminationDuringStartUpShutsDown()
{
    // The program itself, in a working folder and a private folder of its
    // own. SIGTERM goes out as soon as start-up has made the plain working
    // copy of the settings, long before the event loop runs.
    QTemporaryDir scratch;
    const QString work = scratch.filePath(QStringLiteral("work"));
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(work));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(work);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VCE_PROGRAM), QStringList());
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const QString pid = QString::number(program.processId());

    // The working copy lives in a folder named by the process id.
    const auto privateFolders = [&runtime, &pid] {
        QStringList found;
        QDirIterator it(runtime, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (QFileInfo(it.next()).fileName() == pid)
                found << it.filePath();
        }
        return found;
    };
    QVERIFY2(QTest::qWaitFor([&] { return !privateFolders().isEmpty() || program.state() == QProcess::NotRunning; },
                             60000),
             "no working copy");
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY2(program.waitForFinished(120000), "the program did not end");
    const QString output = QString::fromLocal8Bit(program.readAll());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(QStringLiteral("status %1, code %2:\n%3")
                                .arg(program.exitStatus())
                                .arg(program.exitCode())
                                .arg(output)));

    // The settings are on disk, encrypted, and no plain copy is left.
    const QString settingsFile = work + QStringLiteral("/qv6-ui.ini");
    QVERIFY2(QFileInfo::exists(settingsFile), qPrintable(output));
    QVERIFY(decryptedText(settingsFile).contains("SettingsFormatVersion"));
    QVERIFY(!readBytes(settingsFile).contains("SettingsFormatVersion"));
    QCOMPARE(privateFolders(), QStringList());
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_Roles>(argc, argv);
}

#include "tst_roles.moc"
