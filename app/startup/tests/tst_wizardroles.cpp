// The wizards, questions and tests of the running program, when the role
// that opened them ends behind the user's back: a service user or an
// administrator opens the firmware update wizard, the getting-started
// wizard, the add-breaker wizard, a question whose button runs an operation
// or an event test, and walks away; the auto-logout timer drops the role to
// the observer. What was open is gone, and what it would have run refuses
// the observer. A running update keeps its role until it ends. The unit is
// built from its model numbers, so that it has boards to update.

#include "programtestmain.h"
#include "unitstate.h"

#include <appdata.h>
#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <igettingstartedwizardpresenter.h>
#include <iimportsettingspresenter.h>
#include <mediaroot.h>
#include <datamodel.h>
#include <servicepresenter.h>
#include <settings.h>
#include <settingsfixture.h>
#include <statuspresenter.h>
#include <updatewizardpresenter.h>

#include <QQmlContext>
#include <QQmlExpression>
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

// The factory PINs of the service and administrator roles.
const char servicePin[] = "9071";
const char adminPin[] = "7081";

// What a row of operationGoesWithTheRole leaves open.
enum class Opened {
    BreakerWizardSize,
    BreakerWizardPosition,
    BreakerWizardPoles,
    BreakerWizardDetails,
    RatingsQuestion,
    ConfigureUnitQuestion,
    DeleteBreakerQuestion,
    ClearPanelQuestion,
    RebuildQuestion,
    PinEditor,
    ImportQuestion,
    ImportWizard,
};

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
    // Each pop-up and screen whose buttons run an operation on the unit,
    // opened by a role that may run it and left until the auto-logout timer
    // drops the role: a pop-up is gone, and a touch on the buttons of what
    // is left writes nothing, neither the store nor a record.
    void operationGoesWithTheRole_data();
    void operationGoesWithTheRole();
    // A running or paused event test ends with the service role, and the
    // alarms it made with it.
    void eventTestEndsWithTheRole_data();
    void eventTestEndsWithTheRole();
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
    void setAutoLogout(int seconds) { QVERIFY(ProgramWindow::setAutoLogout(p.view, p.settings, seconds)); }
    void loginAsService();
    void loginAs(const char *pin) { QVERIFY(shell()->login(QString::fromLatin1(pin))); }
    // Lets the auto-logout timer drop the role to the observer.
    void walkAway();
    App::ConfigureUnitPresenter *unit() const
    {
        return qobject_cast<App::ConfigureUnitPresenter *>(p.manager->configureUnitPresenter());
    }
    App::StatusPresenter *status() const { return p.manager->statusPresenter(); }
    App::ConfigureUnitPresenter::UnitBoards panelBoard() const;
    // The pop-ups the pop-up layer holds.
    QList<QQuickItem *> popups() const { return ProgramWindow::popups(p.view); }
    QQuickItem *messageBox() const { return item("shell")->property("messageBox").value<QQuickItem *>(); }
    // The status panel of the unit's panel board, opened from the one-line
    // scene as a touch on the board opens it.
    QQuickItem *openStatusPanel();
    // The status panel's tab of that name, shown.
    QQuickItem *showDetailsTab(QQuickItem *statusPanel, const QString &name);
    // Opens what the row names, as the role that may; returns what a touch
    // would then press, and sets `popup` to the pop-up it opened, if any.
    // `before`, the unit as the user found it, is taken again after a write
    // the opening role makes on the way.
    std::function<void()> open(Opened what, QPointer<QQuickItem> &popup, UnitState &before);
    // Acknowledges what is left in the pop-up layer and goes back to the
    // status screen.
    void tidyUp();
    QString otherUnitsFile();

    Program &p;
    QTemporaryDir m_files;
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
    // The file page offers its files once the look for them has ended.
    if (!next || !QTest::qWaitFor([next] { return next->isEnabled(); }, 3000) || !click(next))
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
    ProgramWindow::buildUnitFromModelNumbers(p, QStringLiteral("QS23AAAAAAA3AAAA"), QStringLiteral("XXX23XXY41000000000"));
    if (QTest::currentTestFailed())
        return;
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

void tst_WizardRoles::walkAway()
{
    setAutoLogout(1);
    QTRY_COMPARE_WITH_TIMEOUT(shell()->userRole(), IShellPresenter::ObserverRole, 5000);
    setAutoLogout(300);
}

App::ConfigureUnitPresenter::UnitBoards tst_WizardRoles::panelBoard() const
{
    using Unit = App::ConfigureUnitPresenter;
    for (int b = Unit::START_PBM; b <= Unit::PBMLAST; ++b) {
        if (unit()->isBoardEnabled(Unit::UnitBoards(b)) && unit()->isPanelBoard(Unit::UnitBoards(b)))
            return Unit::UnitBoards(b);
    }
    return Unit::NumBoards;
}

QQuickItem *tst_WizardRoles::openStatusPanel()
{
    p.manager->oneLinePresenter()->setProperty("selectedBoardId", int(panelBoard()));
    QQuickItem *panel = nullptr;
    const bool opened = QTest::qWaitFor(
            [&] {
                for (QQuickItem *popup : popups()) {
                    if (findItem(popup, QStringLiteral("baseOneLinePanel")))
                        panel = popup;
                }
                return panel != nullptr;
            },
            5000);
    return opened ? panel : nullptr;
}

QQuickItem *tst_WizardRoles::showDetailsTab(QQuickItem *statusPanel, const QString &name)
{
    QQuickItem *tabs = findItem(findItem(statusPanel, QStringLiteral("statusDetailsPanel")), QStringLiteral("tabView"));
    if (!tabs)
        return nullptr;
    for (int i = 0; i < tabs->property("count").toInt(); ++i) {
        QVariant tab;
        QMetaObject::invokeMethod(tabs, "getTab", Q_RETURN_ARG(QVariant, tab), Q_ARG(QVariant, i));
        if (tab.value<QObject *>() && tab.value<QObject *>()->property("title").toString() == name)
            tabs->setProperty("currentIndex", i);
    }
    const QString objectName = name.toLower() + QLatin1String("Tab");
    QQuickItem *shown = nullptr;
    const bool found = QTest::qWaitFor(
            [&] {
                shown = findItem(tabs, objectName);
                return shown && shown->isVisible();
            },
            3000);
    return found ? shown : nullptr;
}

QString tst_WizardRoles::otherUnitsFile()
{
    const QString file = m_files.filePath(QStringLiteral("other-unit.ini"));
    if (!p.settings->exportAllSettings(QStringLiteral("INI"), file))
        return {};
    QByteArray ini = decryptedText(file);
    ini.replace("UnitName=", "UnitName=Imported ");
    ini.replace("Branch PB", "Imported PB");
    return writeEncrypted(file, ini) ? file : QString();
}

std::function<void()> tst_WizardRoles::open(Opened what, QPointer<QQuickItem> &popup, UnitState &before)
{
    using Unit = App::ConfigureUnitPresenter;
    const auto clickButton = [this](const QPointer<QQuickItem> &box, const char *button) {
        return [this, box, button] {
            if (box)
                click(findItem(box, QLatin1String(button)));
        };
    };
    const auto newestPopup = [this] { return popups().isEmpty() ? nullptr : popups().constLast(); };

    switch (what) {
    case Opened::BreakerWizardSize:
    case Opened::BreakerWizardPosition:
    case Opened::BreakerWizardPoles:
    case Opened::BreakerWizardDetails: {
        loginAs(adminPin);
        QQuickItem *panel = openStatusPanel();
        // "+", touched again while the panel still lays itself out.
        if (!panel || !QTest::qWaitFor([&] {
                return (clickIn(panel, QStringLiteral("addButton")) && panel->property("wizard").value<QQuickItem *>());
            }, 3000))
            return {};
        popup = panel->property("wizard").value<QQuickItem *>();
        if (!popup || !status()->isBreakerWizardActive())
            return {};
        // The user's choices up to the row's page: three poles, then the
        // first free slot.
        if (what != Opened::BreakerWizardSize) {
            QMetaObject::invokeMethod(popup, "numberPolesSelected", Q_ARG(int, 3));
            popup->setProperty("state", QStringLiteral("AddBreaker"));
        }
        if (what == Opened::BreakerWizardPoles || what == Opened::BreakerWizardDetails) {
            int slot = 1;
            while (slot < 100 && !status()->isSlotAvailable(slot, 3))
                ++slot;
            QMetaObject::invokeMethod(popup, "breakerIDSelected", Q_ARG(int, slot));
            popup->setProperty("state", what == Opened::BreakerWizardPoles ? QStringLiteral("PoleSelection")
                                                                           : QStringLiteral("Details"));
        }
        // Done, or Next, on the page that is left.
        const QPointer<QQuickItem> wizard = popup;
        return [this, wizard] {
            if (wizard)
                clickIn(wizard->property("pageItem").value<QQuickItem *>(), QStringLiteral("nextButton"));
        };
    }
    case Opened::RatingsQuestion: {
        loginAsService();
        const int rating = unit()->settingValue(Unit::START_XFM, Unit::XfmrOutputCurrentRating).toInt();
        unit()->setSettingValue(Unit::START_XFM, Unit::XfmrOutputCurrentRating, rating + 100);
        unit()->validate(Unit::START_XFM, {}, false, true);
        unit()->saveComplete(Unit::START_XFM, false);
        before = unitState(*p.settings);
        if (!QTest::qWaitFor([this] { return messageBox() && messageBox()->property("text").toString().contains(
                                                     QLatin1String("Rating configurations have changed")); },
                             5000))
            return {};
        popup = messageBox();
        return clickButton(popup, "button1"); // Yes
    }
    case Opened::ConfigureUnitQuestion: {
        loginAsService();
        shell()->setCurrentScreen(IShellPresenter::ConfigureUnit);
        if (!ProgramWindow::waitForScreen(p.view, IShellPresenter::ConfigureUnit))
            return {};
        // Every board has its row, in board order.
        unit()->setSelectedItem(int(panelBoard()));
        if (unit()->selectedBoard() != panelBoard())
            return {};
        QQuickItem *details = ProgramWindow::currentScreen(p.view)->property("secondPanelItem").value<QQuickItem *>();
        QQuickItem *browser = details ? details->property("browser").value<QQuickItem *>() : nullptr;
        // The rows are built behind a message.
        if (!browser || !QTest::qWaitFor([&] {
                return popups().isEmpty()
                        && browser->property("rowOfSetting").toMap().contains(QString::number(Unit::PanelBoardLayout));
            }, 5000))
            return {};
        // A layout that clears the panel's breakers.
        const QString layout = unit()->settingValue(panelBoard(), Unit::PanelBoardLayout).toString();
        const QString other = layout == QLatin1String("IN-LINE LEFT") ? QStringLiteral("IN-LINE RIGHT")
                                                                      : QStringLiteral("IN-LINE LEFT");
        QMetaObject::invokeMethod(browser, "injectPropertyChange", Q_ARG(QVariant, int(Unit::PanelBoardLayout)),
                                  Q_ARG(QVariant, other));
        if (!browser->property("edit").toBool())
            return {};
        QMetaObject::invokeMethod(details, "save");
        popup = details->property("messageBox").value<QQuickItem *>();
        return clickButton(popup, "button1"); // Continue
    }
    case Opened::DeleteBreakerQuestion:
    case Opened::ClearPanelQuestion: {
        loginAs(adminPin);
        QQuickItem *panel = openStatusPanel();
        const bool deleting = what == Opened::DeleteBreakerQuestion;
        status()->setSelectedItem(deleting ? unit()->breakerList(panelBoard()).value(0) : 0);
        QQuickItem *tab = panel ? showDetailsTab(panel, QStringLiteral("Configuration")) : nullptr;
        if (!tab)
            return {};
        QQuickItem *button = findItem(tab, deleting ? QStringLiteral("deleteButton") : QStringLiteral("clearPanelButton"));
        if (!QTest::qWaitFor([button] { return button && button->isVisible(); }, 3000))
            return {};
        QMetaObject::invokeMethod(button, "clicked");
        popup = tab->property("messageBox").value<QQuickItem *>();
        return clickButton(popup, "button1"); // Delete, Clear
    }
    case Opened::RebuildQuestion: {
        loginAsService();
        if (!triggerServiceEntry(QStringLiteral("Configure Wizard")))
            return {};
        QQuickItem *gsw = item("gswLoader");
        const bool shown = QTest::qWaitFor([gsw] { return gsw->isVisible(); }, 3000);
        QQuickItem *entry = gsw->property("item").value<QQuickItem *>();
        if (!shown || !entry || !clickIn(entry, QStringLiteral("configureButton")))
            return {};
        QQuickItem *frame = nullptr;
        if (!QTest::qWaitFor([&] { return (frame = entry->property("wizard").value<QQuickItem *>()) != nullptr; },
                             3000))
            return {};
        // A changed model number, saved from the unit's page.
        p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3BBBB"));
        QQmlExpression save(qmlContext(frame), frame, QStringLiteral("saveUnitSettings(function() {})"));
        save.evaluate();
        popup = newestPopup();
        return clickButton(popup, "button1"); // Continue
    }
    case Opened::PinEditor: {
        loginAs(adminPin);
        shell()->setCurrentScreen(IShellPresenter::ManagePermissions);
        if (!ProgramWindow::waitForScreen(p.view, IShellPresenter::ManagePermissions))
            return {};
        QQuickItem *editor = ProgramWindow::currentScreen(p.view)->property("secondPanelItem").value<QQuickItem *>();
        if (!editor)
            return {};
        popup = editor;
        editor->setProperty("selectedRole", 1);
        findItem(editor, QStringLiteral("pinEditor"))->setProperty("text", QStringLiteral("4242"));
        const QPointer<QQuickItem> save = findItem(editor, QStringLiteral("saveButton"));
        if (!save || !save->isEnabled())
            return {};
        return [save] {
            if (save)
                QMetaObject::invokeMethod(save, "clicked");
        };
    }
    case Opened::ImportQuestion:
    case Opened::ImportWizard: {
        loginAs(adminPin);
        shell()->setCurrentScreen(IShellPresenter::Import);
        if (!ProgramWindow::waitForScreen(p.view, IShellPresenter::Import))
            return {};
        const QPointer<QQuickItem> panel =
                ProgramWindow::currentScreen(p.view)->property("primaryPanelItem").value<QQuickItem *>();
        const QString file = otherUnitsFile();
        if (!panel || file.isEmpty())
            return {};
        panel->setProperty("importFile", file);
        panel->setProperty("mode", what == Opened::ImportWizard ? 2 : 0);
        QMetaObject::invokeMethod(panel, "startImport");
        const auto wizardOf = [](QQuickItem *importPanel) {
            QQuickItem *loader = importPanel->property("subPanel").value<QQuickItem *>();
            return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        };
        popup = what == Opened::ImportQuestion ? newestPopup() : wizardOf(panel);
        if (!popup)
            return {};
        // The file and the mode chosen again, as the panel may have dropped
        // them with the role; then Import on the question, past every group
        // ticked in the wizard.
        return [this, panel, file, what, wizardOf, newestPopup] {
            if (!panel)
                return;
            panel->setProperty("importFile", file);
            panel->setProperty("mode", what == Opened::ImportWizard ? 2 : 0);
            QMetaObject::invokeMethod(panel, "startImport");
            if (QQuickItem *importWizard = what == Opened::ImportWizard ? wizardOf(panel) : nullptr) {
                for (int group = 0; group < 43; ++group)
                    QMetaObject::invokeMethod(importWizard, "setSelected", Q_ARG(QVariant, group), Q_ARG(QVariant, true));
                QMetaObject::invokeMethod(importWizard, "confirm");
            }
            click(findItem(newestPopup(), QStringLiteral("button1")));
        };
    }
    }
    return {};
}

void tst_WizardRoles::tidyUp()
{
    // Notices acknowledged; anything else left is cancelled.
    for (int round = 0; round < 5 && !popups().isEmpty(); ++round) {
        QQuickItem *last = popups().constLast();
        if (QQuickItem *first = findItem(last, QStringLiteral("button0")))
            click(first);
        else
            QMetaObject::invokeMethod(item("flyoutFog"), "hidePopup", Q_ARG(QVariant, QVariant::fromValue(last)));
        QTest::qWait(50);
    }
    p.manager->oneLinePresenter()->setProperty("selectedBoardId", int(App::ConfigureUnitPresenter::NumBoards));
    shell()->setCurrentTab(IShellPresenter::Status);
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::StatusLanding));
}

void tst_WizardRoles::operationGoesWithTheRole_data()
{
    QTest::addColumn<int>("opened");
    QTest::addColumn<bool>("inPopupLayer"); // else on a screen
    QTest::newRow("add-breaker wizard, size page") << int(Opened::BreakerWizardSize) << true;
    QTest::newRow("add-breaker wizard, position page") << int(Opened::BreakerWizardPosition) << true;
    QTest::newRow("add-breaker wizard, pole page") << int(Opened::BreakerWizardPoles) << true;
    QTest::newRow("add-breaker wizard, details page") << int(Opened::BreakerWizardDetails) << true;
    QTest::newRow("ratings question") << int(Opened::RatingsQuestion) << true;
    QTest::newRow("configure unit's layout question") << int(Opened::ConfigureUnitQuestion) << true;
    QTest::newRow("delete breaker question") << int(Opened::DeleteBreakerQuestion) << true;
    QTest::newRow("clear panel question") << int(Opened::ClearPanelQuestion) << true;
    QTest::newRow("model number rebuild question") << int(Opened::RebuildQuestion) << true;
    QTest::newRow("PIN editor") << int(Opened::PinEditor) << false;
    QTest::newRow("import question") << int(Opened::ImportQuestion) << true;
    QTest::newRow("import wizard") << int(Opened::ImportWizard) << false;
}

void tst_WizardRoles::operationGoesWithTheRole()
{
    QFETCH(int, opened);
    QFETCH(bool, inPopupLayer);
    QPointer<QQuickItem> popup;
    UnitState before = unitState(*p.settings);
    const std::function<void()> press = open(Opened(opened), popup, before);
    QVERIFY2(press, "not opened");
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popups().contains(popup), inPopupLayer);
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));

    walkAway();
    // Gone, with its edits; nothing of it waits to be pressed.
    QTRY_VERIFY(!popup || !popup->isVisible());
    QVERIFY(!status()->isBreakerWizardActive());
    QVERIFY(!p.settings->useSettingsCache());
    press();
    QTest::qWait(300);
    // A refusal is the only thing a press may have left behind.
    for (const QString &warning : qAsConst(Warnings::list))
        QVERIFY2(warning.contains(QLatin1String(" refused: it needs the ")), qPrintable(warning));
    Warnings::list.clear();
    const UnitState after = unitState(*p.settings);
    tidyUp();
    QVERIFY2(after == before, qPrintable(differences(before, after)));
}

void tst_WizardRoles::eventTestEndsWithTheRole_data()
{
    QTest::addColumn<int>("test"); // the service screen's row
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("loggedOut"); // LOG OUT touched, else the auto-logout
    QTest::newRow("batch test, auto-logout") << 0 << false << false;
    QTest::newRow("batch test, LOG OUT") << 0 << false << true;
    QTest::newRow("sequential test, auto-logout") << 1 << false << false;
    QTest::newRow("paused sequential test, auto-logout") << 1 << true << false;
    QTest::newRow("paused sequential test, LOG OUT") << 1 << true << true;
}

void tst_WizardRoles::eventTestEndsWithTheRole()
{
    QFETCH(int, test);
    QFETCH(bool, paused);
    QFETCH(bool, loggedOut);
    auto *service = qobject_cast<App::ServicePresenter *>(p.manager->servicePresenter());
    QVERIFY(service);
    const QStringList normal = shell()->statusMessages();

    loginAsService();
    service->setActiveItem(test);
    if (test == 0) {
        // The transformer's first two events.
        const QVariantMap transformer{{QStringLiteral("board"), int(App::ConfigureUnitPresenter::START_XFM)},
                                      {QStringLiteral("slot"), 0}};
        const QList<int> events = service->eventListForComp(transformer);
        service->executeBatchTest({QVariantMap{{QStringLiteral("comp"), transformer},
                                               {QStringLiteral("events"), QVariantList{events.value(0), events.value(1)}},
                                               {QStringLiteral("selections"), QVariantList{true, true}}}});
    } else {
        service->startSequentialTest();
        if (paused)
            service->setTestPaused(true);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(shell()->statusMessages() != normal, "the test shows nothing", 15000);

    if (loggedOut) {
        QVERIFY(click(item("loginTab")));
        QTRY_COMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    } else {
        walkAway();
    }
    QCOMPARE(service->activeItem(), -1);
    QVERIFY(!service->testPaused());
    QTRY_COMPARE(shell()->statusMessages(), normal);
    QVERIFY(!p.model->serviceMode());
    tidyUp();
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_WizardRoles>(argc, argv, [](const QString &scratch) {
        // Firmware images in the working folder, for the update picked by hand.
        for (const char *image : {"V9.bc1", "V9.bc2"})
            writeBytes(scratch + QStringLiteral("/work/") + QLatin1String(image), "image");
        // One removable medium, without a firmware package: a plain folder
        // that stands for one.
        const QString media = scratch + QStringLiteral("/media");
        QDir().mkpath(media + QStringLiteral("/sda1"));
        qputenv("VCE_MEDIA_ROOT", QFile::encodeName(media));
        Pelmora::setPlainFoldersAreMedia(true);
    });
}

#include "tst_wizardroles.moc"
