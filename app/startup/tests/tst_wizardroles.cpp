// The wizards of the Service menu in the running program, when the role
// that opened them ends behind the user's back: a service user opens the
// firmware update wizard or the getting-started wizard and walks away; the
// auto-logout timer drops the role to the observer. The wizard is gone, and
// what it would have run (the update, the wizard's saves) refuses the
// observer. A running update keeps its role until it ends. The unit is
// built from its model numbers, so that it has boards to update.

#include "programtestmain.h"

#include <appdata.h>
#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <igettingstartedwizardpresenter.h>
#include <settings.h>
#include <settingsfixture.h>
#include <updatewizardpresenter.h>

#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using App::Program;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;
using ProgramWindow::findItem;
namespace Warnings = ProgramWindow::Warnings;

namespace {

// The factory PIN of the service role.
const char servicePin[] = "9071";

} // namespace

class tst_WizardRoles : public QObject
{
    Q_OBJECT
public:
    explicit tst_WizardRoles(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // The update wizard, left on a page before the update, closes when the
    // auto-logout timer drops the role; the observer then starts no update.
    void updateWizardClosesWhenTheRoleDrops_data();
    void updateWizardClosesWhenTheRoleDrops();
    // A running update cannot be stopped: its wizard and its role stay
    // until it ends.
    void runningUpdateKeepsItsRole();
    // The getting-started wizard opened from the Service menu closes with
    // its edits dropped when the auto-logout timer drops the role.
    void gettingStartedWizardClosesWhenTheRoleDrops_data();
    void gettingStartedWizardClosesWhenTheRoleDrops();
    // Below the role that began the wizard's edits, its saves write
    // nothing, whatever calls them.
    void gettingStartedSavesNeedTheOpeningRole();
    // The welcome page's import: its file dialog opens on the removable
    // medium, not in the working folder with the unit's own settings file.
    void importDialogOpensOnTheMedium();

private:
    QQuickItem *item(const char *name) const
    {
        return p.view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }
    IShellPresenter *shell() const { return p.manager->shellPresenter(); }
    App::UpdateWizardPresenter *updatePresenter() const
    {
        return qobject_cast<App::UpdateWizardPresenter *>(p.manager->updateWizardPresenter());
    }
    bool click(QQuickItem *target) { return ProgramWindow::click(p.view, target); }
    bool clickIn(QQuickItem *root, const QString &name) { return click(findItem(root, name)); }
    // Runs the entry of the Service menu as a touch on it does.
    bool triggerServiceEntry(const QString &name);
    // The update wizard's current page.
    QQuickItem *wizardPage() const;
    bool wizardNext();
    // Lets the auto-logout timer run out after `seconds`.
    void setAutoLogout(int seconds) { p.settings->setSettingValue(ISettings::AutoLogoutTimer, seconds); }
    void loginAsService();

    Program &p;
    QtMessageHandler m_outerHandler = nullptr;
};

bool tst_WizardRoles::triggerServiceEntry(const QString &name)
{
    const QVariantList menu = item("shell")->property("serviceMenu").toList();
    for (const QVariant &entry : menu) {
        QObject *action = entry.value<QObject *>();
        QList<QObject *> candidates{action};
        const QQmlListReference subActions(action, "subActions");
        for (int i = 0; i < subActions.count(); ++i)
            candidates << subActions.at(i);
        for (QObject *candidate : candidates) {
            if (candidate->property("name").toString() == name && candidate->property("visible").toBool())
                return QMetaObject::invokeMethod(candidate, "triggered");
        }
    }
    return false;
}

QQuickItem *tst_WizardRoles::wizardPage() const
{
    QQuickItem *wizard = item("commonUpdateWizard");
    return wizard ? wizard->property("pageItem").value<QQuickItem *>() : nullptr;
}

bool tst_WizardRoles::wizardNext()
{
    QQuickItem *page = wizardPage();
    QQuickItem *next = findItem(page, QStringLiteral("nextButton"));
    if (!next || !next->isEnabled() || !click(next))
        return false;
    return QTest::qWaitFor([&] { return wizardPage() && wizardPage() != page; }, 3000);
}

void tst_WizardRoles::loginAsService()
{
    QVERIFY(shell()->login(QString::fromLatin1(servicePin)));
    QCOMPARE(shell()->userRole(), IShellPresenter::ServiceRole);
}

void tst_WizardRoles::initTestCase()
{
    m_outerHandler = Warnings::install();
    ProgramWindow::showProgramWindow(p);
    if (QTest::currentTestFailed())
        return;
    // The welcome page of a unit never set up: left for the frame.
    QQuickItem *gsw = item("gswLoader");
    QVERIFY(gsw->isVisible());
    QVERIFY(QMetaObject::invokeMethod(gsw, "hide"));
    QTRY_VERIFY(item("shell")->isVisible());
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);

    // The unit built from its model numbers as the getting-started wizard
    // builds it (the transformer, its inputs and one panel side), and its
    // result acknowledged: two modules to update.
    p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
    p.settings->setSettingValue(App::Settings::XfmrModelNumber, QStringLiteral("XXX23XXY41000000000"));
    auto *unit = qobject_cast<App::ConfigureUnitPresenter *>(p.manager->configureUnitPresenter());
    QVERIFY(unit);
    unit->createDefaultConfiguration();
    const auto messageBox = [this] { return item("shell")->property("messageBox").value<QQuickItem *>(); };
    QTRY_COMPARE(messageBox() ? findItem(messageBox(), QStringLiteral("text"))->property("text").toString() : QString(),
                 QStringLiteral("Default configuration has been created."));
    QVERIFY(clickIn(messageBox(), QStringLiteral("button0")));
    QTRY_VERIFY(!messageBox());
    QCOMPARE(updatePresenter()->getBoardList().size(), 2);
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_WizardRoles::cleanupTestCase()
{
    Warnings::restore(m_outerHandler);
}

void tst_WizardRoles::init()
{
    setAutoLogout(300);
    shell()->setScreenIsIdle(false);
}

void tst_WizardRoles::cleanup()
{
    if (!Warnings::list.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Warnings:\n") + Warnings::take()));
    if (shell()->userRole() != IShellPresenter::ObserverRole)
        shell()->autoLogin();
}

void tst_WizardRoles::updateWizardClosesWhenTheRoleDrops_data()
{
    QTest::addColumn<QString>("page"); // the wizard's state when the user walks away
    QTest::newRow("board page") << "BoardSelect";
    QTest::newRow("CPU page") << "CPUSelect";
    QTest::newRow("file page") << "FileSelect";
    QTest::newRow("summary page") << "Summary";
}

void tst_WizardRoles::updateWizardClosesWhenTheRoleDrops()
{
    QFETCH(QString, page);
    loginAsService();
    QVERIFY(triggerServiceEntry(QStringLiteral("Control Update")));
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::ControlUpgrade));
    QQuickItem *panel = ProgramWindow::currentScreen(p.view);
    // A custom update with the files picked by hand, as no package is on
    // the medium.
    QVERIFY(clickIn(panel, QStringLiteral("type_1")));
    QVERIFY(clickIn(panel, QStringLiteral("nextButton")));
    QQuickItem *wizard = item("commonUpdateWizard");
    QTRY_VERIFY(wizard->isVisible());
    QTRY_COMPARE(wizard->property("state").toString(), QStringLiteral("BoardSelect"));

    // The user's choices, page by page, up to the page of this row.
    if (page != QLatin1String("BoardSelect")) {
        QVERIFY(clickIn(wizardPage(), QStringLiteral("selectAllBox")));
        QVERIFY(wizardNext());
        QCOMPARE(wizard->property("state").toString(), QStringLiteral("CPUSelect"));
    }
    if (page == QLatin1String("FileSelect") || page == QLatin1String("Summary")) {
        QVERIFY(clickIn(wizardPage(), QStringLiteral("cpu_0")));
        QVERIFY(wizardNext());
        QCOMPARE(wizard->property("state").toString(), QStringLiteral("FileSelect"));
    }
    if (page == QLatin1String("Summary")) {
        findItem(wizardPage(), QStringLiteral("versionEdit"))->setProperty("text", QStringLiteral("V9"));
        QVERIFY(wizardNext());
        QCOMPARE(wizard->property("state").toString(), QStringLiteral("Summary"));
    }

    // The user walks away.
    setAutoLogout(1);
    QTRY_COMPARE_WITH_TIMEOUT(shell()->userRole(), IShellPresenter::ObserverRole, 5000);
    QTRY_VERIFY(!wizard->isVisible());
    QCOMPARE(updatePresenter()->boardSelectionList().size(), 0);

    // The observer starts no update, whatever calls for one.
    updatePresenter()->startUpgrade(true, 0, 0, 0, 0, 0, 0, QStringLiteral("CUSTOM-V9"));
    QVERIFY(!updatePresenter()->upgradeSM().isRunning());
    QCOMPARE(Warnings::take(), QStringLiteral("firmware update refused: it needs the service role"));
    updatePresenter()->updateFinished();
}

void tst_WizardRoles::runningUpdateKeepsItsRole()
{
    loginAsService();
    QQuickItem *wizard = item("commonUpdateWizard");
    // A typical update of what the unit has: the summary, then the update.
    wizard->setProperty("summaryProgressOnly", true);
    wizard->setVisible(true);
    QTRY_COMPARE(wizard->property("state").toString(), QStringLiteral("Summary"));
    QVERIFY(wizardNext());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Progress"));
    QVERIFY(shell()->disableLogout());

    setAutoLogout(1);
    QTest::qWait(2500);
    QCOMPARE(shell()->userRole(), IShellPresenter::ServiceRole);
    QVERIFY(wizard->isVisible());
    // Nor does any other way back to the default role end it meanwhile.
    QVERIFY(!shell()->autoLogin());
    QCOMPARE(shell()->userRole(), IShellPresenter::ServiceRole);

    // Its end, acknowledged: the role may go again.
    QVERIFY(QMetaObject::invokeMethod(wizard, "done"));
    shell()->setDisableLogout(false);
    shell()->hideMessagePanel();
    QTRY_VERIFY(!wizard->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(shell()->userRole(), IShellPresenter::ObserverRole, 5000);
    Warnings::list.clear(); // the update stopped half-way reports its failure
}

void tst_WizardRoles::gettingStartedWizardClosesWhenTheRoleDrops_data()
{
    QTest::addColumn<bool>("configuring"); // past the welcome page, into the wizard's pages
    QTest::newRow("welcome page") << false;
    QTest::newRow("unit information page") << true;
}

void tst_WizardRoles::gettingStartedWizardClosesWhenTheRoleDrops()
{
    QFETCH(bool, configuring);
    const QVariant unitName = p.settings->settingValue(ISettings::UnitName);
    loginAsService();
    QVERIFY(triggerServiceEntry(QStringLiteral("Configure Wizard")));
    QQuickItem *gsw = item("gswLoader");
    QTRY_VERIFY(gsw->isVisible());
    QQuickItem *entry = gsw->property("item").value<QQuickItem *>();
    QVERIFY(entry);
    if (configuring) {
        QVERIFY(clickIn(entry, QStringLiteral("configureButton")));
        QTRY_VERIFY(entry->property("wizard").value<QQuickItem *>());
        QVERIFY(p.settings->useSettingsCache());
        // An edit held in the wizard's cache.
        p.settings->setSettingValue(ISettings::UnitName, QStringLiteral("Walked away"));
    }

    setAutoLogout(1);
    QTRY_COMPARE_WITH_TIMEOUT(shell()->userRole(), IShellPresenter::ObserverRole, 5000);
    QTRY_VERIFY(!gsw->isVisible());
    QVERIFY(item("shell")->isVisible());
    QVERIFY(!p.settings->useSettingsCache());
    QCOMPARE(p.settings->settingValue(ISettings::UnitName), unitName);
}

void tst_WizardRoles::gettingStartedSavesNeedTheOpeningRole()
{
    Pelmora::IGettingStartedWizardPresenter *wizard = p.manager->gettingStartedWizardPresenter();
    const QVariant modelNumber = p.settings->settingValue(ISettings::ModelNumber);
    loginAsService();
    // The wizard's edits begun by the service user, as its pages begin them.
    p.settings->setUseSettingsCache(true);
    wizard->beginEditing();
    p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS75XYZ"));
    // The role drops behind the wizard's back.
    QVERIFY(shell()->autoLogin());
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);

    QVERIFY(QMetaObject::invokeMethod(wizard, "saveUnitSettings"));
    QCOMPARE(Warnings::take(), QStringLiteral("Getting started settings not saved: the wizard was opened by the "
                                              "Service role, the user is now Observer"));
    QVERIFY(QMetaObject::invokeMethod(wizard, "saveNetworkSettings"));
    QCOMPARE(Warnings::take(), QStringLiteral("Getting started settings not saved: the wizard was opened by the "
                                              "Service role, the user is now Observer"));
    p.settings->setUseSettingsCache(false);
    wizard->endEditing();
    QCOMPARE(p.settings->settingValue(ISettings::ModelNumber), modelNumber);
}

void tst_WizardRoles::importDialogOpensOnTheMedium()
{
    QQuickItem *gsw = item("gswLoader");
    QVERIFY(QMetaObject::invokeMethod(gsw, "show"));
    QQuickItem *entry = gsw->property("item").value<QQuickItem *>();
    QVERIFY(entry);
    QVERIFY(clickIn(entry, QStringLiteral("importButton")));
    QTRY_VERIFY(!gsw->isVisible());
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::Import));
    QQuickItem *panel = ProgramWindow::currentScreen(p.view)->property("primaryPanelItem").value<QQuickItem *>();
    QVERIFY(panel);
    const QStringList media = shell()->exportDestinations();
    QCOMPARE(media.size(), 1);
    QVERIFY(clickIn(panel, QStringLiteral("selectFileButton")));
    QObject *dialog = findItem(panel, QStringLiteral("fileDialogLoader"))->property("item").value<QObject *>();
    QTRY_VERIFY(dialog && dialog->property("visible").toBool());
    QCOMPARE(dialog->property("folder").toUrl(), QUrl::fromLocalFile(media.first()));
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        p.view->grabWindow().save(folder + QStringLiteral("/import-dialog.png"));
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
    // Without a native dialog the file dialog shows a widget dialog, whose
    // layout sets its window's minimum size; the offscreen platform takes
    // no size hints and says so, a display's platform takes them silently.
    // Only that word is forgiven, and only there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        Warnings::list.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    QVERIFY(click(item("statusTab")));
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::StatusLanding));
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_WizardRoles>(argc, argv, [](const QString &scratch) {
        // Firmware images in the working folder, for the update picked by hand.
        for (const char *image : {"V9.bc1", "V9.bc2"})
            writeBytes(scratch + QStringLiteral("/work/") + QLatin1String(image), "image");
        // One removable medium, without a firmware package.
        const QString media = scratch + QStringLiteral("/media");
        QDir().mkpath(media + QStringLiteral("/sda1"));
        qputenv("VCE_MEDIA_ROOT", QFile::encodeName(media));
    });
}

#include "tst_wizardroles.moc"
