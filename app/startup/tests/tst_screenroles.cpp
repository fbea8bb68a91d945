// What a role leaves on the running program's screens when it ends behind
// the user's back (the auto-logout timer) or at LOG OUT: the screens' own
// overlays that run an operation close, a "Please Wait" box whose work
// went with its screen goes too, a firmware update keeps its role until it
// ends and no longer, the Events list starts whole for the next user, an
// event test puts back the unit's picture, a user busy in a file dialog
// is still there, and the key that wakes the idle screen reaches no field. Over the real start-up, on a unit built from its
// model numbers.

#include "programtestmain.h"
#include "unitstate.h"
#include "upgradeunit.h"

#include <alarmlistpanelpresenter.h>
#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <breaker.h>
#include <mains.h>
#include <servicepresenter.h>
#include <settings.h>
#include <settingsfixture.h>
#include <istatusscreenpresenter.h>
#include <iupseventlogpresenter.h>
#include <updatewizardpresenter.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

using App::Program;
using Pelmora::IAlarmListPanelPresenter;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;
using ProgramWindow::findItem;
namespace Warnings = ProgramWindow::Warnings;

namespace {

// The factory PINs.
const char operatorPin[] = "8072";
const char adminPin[] = "7081";
const char servicePin[] = "9071";

// The overlays of a row of overlayGoesWithTheRole.
enum class Overlay {
    StatusFaultReset,
    StatusAlarmDetails,
    StatusAlarmFilter,
    StatusEventLogFilter,
    EventsFaultReset,
    EventsAlarmDetails,
    EventsAlarmFilter,
};

// How a row ends the role.
enum class Drop { AutoLogout, LogOut };

} // namespace

class tst_ScreenRoles : public QObject
{
    Q_OBJECT
public:
    explicit tst_ScreenRoles(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // Each overlay of a screen that runs an operation, opened by a role
    // that may run it, on the status screen (shown, and where every drop
    // lands) and on the Events screen (cached): the drop closes it with
    // its edits, and nothing it would have run reaches the bus.
    void overlayGoesWithTheRole_data();
    void overlayGoesWithTheRole();
    // The auto-logout on each Service Mode page, with or without a test
    // running: no box without a button is left, and the next user logs in
    // through the header's login tab and the PIN pad.
    void serviceModePageLeavesAWayOut_data();
    void serviceModePageLeavesAWayOut();
    // An update run to its end with nobody touching the screen: its role
    // stays while it runs and drops within the auto-logout time from its
    // end, with the wizard; the result waited as a notice.
    void roleDropsOnceTheUpdateEnds_data();
    void roleDropsOnceTheUpdateEnds();
    // A filter an observer set on the Events screen does not hide faults
    // from the user who logs in next, nor from the observer after a logout.
    void eventsListStartsWholeForTheNextRole();
    // An event test that ends leaves the unit's picture as it found it:
    // the states of its objects, its own alarm and the status line.
    void eventTestPutsBackTheUnitsPicture();
    // Presses and keys in the import screen's file dialog, a window of its
    // own, count as the user's: the role stays while they come, and drops
    // once they stop.
    void fileDialogKeepsTheRole();
    // A key pressed on the idle screen wakes it and goes no further: the
    // field that had the keys under the idle screen does not get it.
    void idleScreenSwallowsTheWakingKey();

private:
    QQuickItem *item(const char *name) const
    {
        return p.view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }
    IShellPresenter *shell() const { return p.manager->shellPresenter(); }
    App::AlarmListPanelPresenter *alarms() const
    {
        return qobject_cast<App::AlarmListPanelPresenter *>(p.manager->alarmListPanelPresenter());
    }
    App::ServicePresenter *service() const
    {
        return qobject_cast<App::ServicePresenter *>(p.manager->servicePresenter());
    }
    App::UpdateWizardPresenter *updatePresenter() const
    {
        return qobject_cast<App::UpdateWizardPresenter *>(p.manager->updateWizardPresenter());
    }
    bool click(QQuickItem *target) { return ProgramWindow::click(p.view, target); }
    QQuickItem *screen() const { return ProgramWindow::currentScreen(p.view); }
    void setAutoLogout(int seconds) { QVERIFY(ProgramWindow::setAutoLogout(p.view, p.settings, seconds)); }
    void loginAs(const char *pin) { QVERIFY(shell()->login(QString::fromLatin1(pin))); }
    // The role goes as the row says; the auto-logout counts a second.
    void drop(Drop how);
    // The pop-ups the pop-up layer holds.
    QList<QQuickItem *> popups() const { return ProgramWindow::popups(p.view); }
    // A message box left without a button, if any.
    QQuickItem *boxWithoutButton() const;
    // Logs in as a user does: the header's login tab and the PIN pad.
    bool loginThroughThePad(const char *pin);
    // The panel of a screen that has the named button: the alarm list.
    QQuickItem *panelWith(QQuickItem *screen, const QString &button) const;
    // Opens what the row names, as the operator; returns it, and sets
    // `press` to what a touch on its operation's button does.
    QQuickItem *open(Overlay overlay, std::function<void()> &press);
    // The filter overlay of a list's Filter button, with the box that
    // `boxOf` finds unticked and not saved; `press` saves it.
    QQuickItem *openFilter(QQuickItem *list, std::function<void()> &press,
                           const std::function<QQuickItem *(QQuickItem *)> &boxOf);
    // An alarm of the transformer's input contact 2, raised or cleared as
    // the board reports it.
    void contactAlarm(bool raised);
    // The frames the program sent since the last call.
    QStringList takeFrames();

    Program &p;
    QStringList m_frames;
    bool m_statusLayoutChanged = false;
    QtMessageHandler m_outerHandler = nullptr;
};

void tst_ScreenRoles::initTestCase()
{
    m_outerHandler = Warnings::install();
    ProgramWindow::showProgramWindow(p);
    if (QTest::currentTestFailed())
        return;
    QQuickItem *gsw = item("gswLoader");
    QVERIFY(gsw->isVisible());
    QVERIFY(QMetaObject::invokeMethod(gsw, "hide"));
    QTRY_VERIFY(item("shell")->isVisible());

    // The transformer, its inputs and one panel side, as the getting-started
    // wizard builds them from the model numbers.
    ProgramWindow::buildUnitFromModelNumbers(p, QStringLiteral("QS23AAAAAAA3AAAA"), QStringLiteral("XXX23XXY41000000000"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(updatePresenter()->getBoardList().size(), 2);
    p.model->setFrameObserver([this](const CanMessage &frame) { m_frames << UpgradeTest::frameText(frame); });
    // The transformer's contacts as the board first reports them: open.
    p.model->board(App::ConfigureUnitPresenter::START_XFM);
    QTRY_VERIFY(p.model->isBoardPresent(App::ConfigureUnitPresenter::START_XFM));
    contactAlarm(false);
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_ScreenRoles::cleanupTestCase()
{
    p.model->setFrameObserver({});
    Warnings::restore(m_outerHandler);
}

void tst_ScreenRoles::init()
{
    setAutoLogout(300);
    shell()->setScreenIsIdle(false);
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::StatusLanding));
    takeFrames();
}

void tst_ScreenRoles::cleanup()
{
    if (!Warnings::list.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Warnings:\n") + Warnings::take()));
    shell()->setDisableLogout(false);
    if (shell()->userRole() != IShellPresenter::ObserverRole)
        shell()->logout();
    for (QQuickItem *popup : popups())
        QMetaObject::invokeMethod(item("flyoutFog"), "hidePopup", Q_ARG(QVariant, QVariant::fromValue(popup)));
    shell()->setCurrentTab(IShellPresenter::Status);
    if (m_statusLayoutChanged && ProgramWindow::waitForScreen(p.view, IShellPresenter::StatusLanding)) {
        // The test's own layout put back, whoever is logged in now.
        const ISettings::OwnWrites own(*p.settings);
        QMetaObject::invokeMethod(screen(), "undoContent", Q_ARG(QVariant, 0));
    }
    m_statusLayoutChanged = false;
}

void tst_ScreenRoles::drop(Drop how)
{
    if (how == Drop::LogOut) {
        QVERIFY(click(item("loginTab")));
    } else {
        setAutoLogout(1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(shell()->userRole(), IShellPresenter::ObserverRole, 5000);
    setAutoLogout(300);
}

QQuickItem *tst_ScreenRoles::boxWithoutButton() const
{
    for (QQuickItem *popup : popups()) {
        const QVariant buttons = popup->property("buttonModel");
        if (popup->isVisible() && buttons.isValid() && buttons.toList().isEmpty())
            return popup;
    }
    return nullptr;
}

bool tst_ScreenRoles::loginThroughThePad(const char *pin)
{
    if (!click(item("loginTab")) || !QTest::qWaitFor([this] { return shell()->loginScreenVisible(); }, 3000))
        return false;
    QQuickItem *panels = item("loginPanels");
    QQuickItem *pad = panels ? panels->findChild<QQuickItem *>(QStringLiteral("pad")) : nullptr;
    for (const char *digit = pin; pad && *digit; ++digit) {
        if (!click(findItem(pad, QStringLiteral("key_") + QLatin1Char(*digit))))
            return false;
    }
    return pad && click(pad->findChild<QQuickItem *>(QStringLiteral("rightButton")))
            && QTest::qWaitFor([this] { return !shell()->loginScreenVisible(); }, 3000);
}

QQuickItem *tst_ScreenRoles::panelWith(QQuickItem *screen, const QString &button) const
{
    for (int i = 0; screen && i < 4; ++i) {
        QVariant panel;
        QMetaObject::invokeMethod(screen, "panelAtIndex", Q_RETURN_ARG(QVariant, panel), Q_ARG(QVariant, i));
        auto *found = panel.value<QQuickItem *>();
        if (found && findItem(found, button))
            return found;
    }
    return nullptr;
}

void tst_ScreenRoles::contactAlarm(bool raised)
{
    // Class 4, service 5 from node 4 (the transformer): word 0 the closed
    // contacts.
    const quint16 contacts = raised ? 0x0002 : 0x0000;
    const char bytes[8] = {char(contacts & 0xFF), char(contacts >> 8), 0, 0, 0, 0, 0, 0};
    const CanMessage frame(4, 0, 4, 5, false, false, bytes, 8, true);
    QStringList data;
    for (int i = 0; i < 8; ++i)
        data << QString::number(frame.data[i], 16);
    p.model->injectMessage(QString::number(frame.id, 16), QStringLiteral("8"), data);
}

QStringList tst_ScreenRoles::takeFrames()
{
    QCoreApplication::processEvents();
    const QStringList frames = m_frames;
    m_frames.clear();
    return frames;
}

QQuickItem *tst_ScreenRoles::openFilter(QQuickItem *list, std::function<void()> &press,
                                        const std::function<QQuickItem *(QQuickItem *)> &boxOf)
{
    if (!click(findItem(list, QStringLiteral("filterButton"))))
        return nullptr;
    QQuickItem *shown = screen();
    QQuickItem *filter = nullptr;
    QQuickItem *box = nullptr;
    if (!QTest::qWaitFor(
                [&] {
                    filter = shown->property("rightOverlayItem").value<QQuickItem *>();
                    if (!filter)
                        filter = shown->property("leftOverlayItem").value<QQuickItem *>();
                    return filter && (box = boxOf(filter)) != nullptr;
                },
                3000))
        return nullptr;
    box->setProperty("checked", false);
    filter->setProperty("edited", true);
    const QPointer<QQuickItem> panel = filter;
    press = [panel] {
        if (panel)
            QMetaObject::invokeMethod(panel, "save");
    };
    return filter;
}

QQuickItem *tst_ScreenRoles::open(Overlay overlay, std::function<void()> &press)
{
    const bool onEvents = overlay == Overlay::EventsFaultReset || overlay == Overlay::EventsAlarmDetails
            || overlay == Overlay::EventsAlarmFilter;
    loginAs(operatorPin);
    if (onEvents) {
        shell()->setCurrentScreen(IShellPresenter::Alarms);
        if (!ProgramWindow::waitForScreen(p.view, IShellPresenter::Alarms))
            return nullptr;
    }
    QQuickItem *shown = screen();
    const bool eventLog = overlay == Overlay::StatusEventLogFilter;
    if (!onEvents) {
        // The alarm list or the event log in place of the first panel, as
        // Change Content puts it there; undone by cleanup().
        using Panels = Pelmora::IStatusScreenPresenter;
        QMetaObject::invokeMethod(shown, "changeContent", Q_ARG(QVariant, 0),
                                  Q_ARG(QVariant, int(eventLog ? Panels::EventLogPanel : Panels::AlarmsPanel)));
        m_statusLayoutChanged = true;
        // Edit mode ends as a touch beside the panel ends it; its overlay
        // over the whole window goes after this call.
        if (!QMetaObject::invokeMethod(shown, "endEditMode")
            || !QTest::qWaitFor([this] { return !findItem(p.view->contentItem(), QStringLiteral("editOverlay")); },
                                3000))
            return nullptr;
    }
    QQuickItem *list = nullptr;
    const QString mark = eventLog ? QStringLiteral("eventTable") : QStringLiteral("resetFaultButton");
    if (!QTest::qWaitFor([&] { return (list = panelWith(shown, mark)) != nullptr; }, 3000))
        return nullptr;
    const auto overlayItem = [shown](const char *name) { return shown->property(name).value<QQuickItem *>(); };

    switch (overlay) {
    case Overlay::StatusFaultReset:
    case Overlay::EventsFaultReset: {
        QQuickItem *button = findItem(list, QStringLiteral("resetFaultButton"));
        if (!QTest::qWaitFor([button] { return button->isEnabled(); }, 5000) || !click(button))
            return nullptr;
        QQuickItem *question = nullptr;
        if (!QTest::qWaitFor([&] { return (question = overlayItem("fullScreenOverlayItem")) != nullptr; }, 3000))
            return nullptr;
        const QPointer<QQuickItem> reset = findItem(question, QStringLiteral("resetButton"));
        press = [this, reset] { click(reset); };
        return question;
    }
    case Overlay::StatusAlarmDetails:
    case Overlay::EventsAlarmDetails: {
        QQuickItem *table = findItem(list, QStringLiteral("alarmTable"));
        if (!table || !QTest::qWaitFor([this] { return alarms()->activeAlarmCount() > 0; }, 3000))
            return nullptr;
        alarms()->selectAlarm(0);
        QMetaObject::invokeMethod(list, "clicked");
        QQuickItem *details = nullptr;
        const char *where = onEvents ? "secondPanelItem" : nullptr;
        if (!QTest::qWaitFor(
                    [&] {
                        if (where) {
                            details = overlayItem(where);
                        } else {
                            details = overlayItem("leftOverlayItem") ? overlayItem("leftOverlayItem")
                                                                     : overlayItem("rightOverlayItem");
                        }
                        return details && details->isVisible();
                    },
                    3000))
            return nullptr;
        // Its operations, acknowledge and clear: this unit keeps no details
        // per alarm, so they run nothing here; the panel must still go.
        const QPointer<QQuickItem> clear = findItem(details, QStringLiteral("clearButton"));
        press = [this, clear] { click(clear); };
        return details;
    }
    case Overlay::StatusAlarmFilter:
    case Overlay::EventsAlarmFilter:
        // Faults unticked.
        return openFilter(list, press, [](QQuickItem *filter) {
            QVariant box;
            QMetaObject::invokeMethod(filter, "severityBox", Q_RETURN_ARG(QVariant, box),
                                      Q_ARG(QVariant, int(IAlarmListPanelPresenter::Fault)));
            return box.value<QQuickItem *>();
        });
    case Overlay::StatusEventLogFilter:
        // The first value of the first column unticked.
        return openFilter(list, press, [](QQuickItem *filter) {
            QVariant box;
            QMetaObject::invokeMethod(filter, "box", Q_RETURN_ARG(QVariant, box), Q_ARG(QVariant, 0),
                                      Q_ARG(QVariant, 0));
            return box.value<QQuickItem *>();
        });
    }
    return nullptr;
}

void tst_ScreenRoles::overlayGoesWithTheRole_data()
{
    QTest::addColumn<int>("overlay");
    QTest::addColumn<int>("how");
    const struct
    {
        const char *name;
        Overlay overlay;
    } overlays[] = {
        {"status screen's fault reset question", Overlay::StatusFaultReset},
        {"status screen's alarm details", Overlay::StatusAlarmDetails},
        {"status screen's alarm filter", Overlay::StatusAlarmFilter},
        {"status screen's event log filter", Overlay::StatusEventLogFilter},
        {"Events screen's fault reset question", Overlay::EventsFaultReset},
        {"Events screen's alarm details", Overlay::EventsAlarmDetails},
        {"Events screen's alarm filter", Overlay::EventsAlarmFilter},
    };
    for (const auto &row : overlays) {
        QTest::addRow("%s, auto-logout", row.name) << int(row.overlay) << int(Drop::AutoLogout);
        QTest::addRow("%s, LOG OUT", row.name) << int(row.overlay) << int(Drop::LogOut);
    }
}

void tst_ScreenRoles::overlayGoesWithTheRole()
{
    QFETCH(int, overlay);
    QFETCH(int, how);
    contactAlarm(true);
    // The alarm, and the unit's status after it.
    QTRY_VERIFY_WITH_TIMEOUT(alarms()->activeAlarmCount() > 0 && alarms()->resetFaultActive(), 5000);
    std::function<void()> press;
    const QPointer<QQuickItem> opened = open(Overlay(overlay), press);
    QVERIFY2(opened, "not opened");
    QVERIFY(opened->isVisible());
    const UnitState before = unitState(*p.settings);
    takeFrames();

    drop(Drop(how));
    // Gone, with its edits; nothing of it is left to press.
    QTRY_VERIFY2(!opened, "the overlay outlived the role");
    if (press)
        press();
    QTest::qWait(200);
    QCOMPARE(takeFrames(), QStringList());
    const UnitState after = unitState(*p.settings);
    QVERIFY2(after == before, qPrintable(differences(before, after)));
    // A filter's unsaved edit went with it: everything shows.
    QVERIFY(alarms()->isSeverityFilterSet(IAlarmListPanelPresenter::Fault));
    Pelmora::IUpsEventLogPresenter *log = p.manager->eventLogPresenter();
    const QList<int> types = log->typeList();
    QTRY_VERIFY(!types.isEmpty() && !log->isFilterSet(types.constFirst(), 0));
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::StatusLanding));
    contactAlarm(false);
    QTRY_VERIFY_WITH_TIMEOUT(alarms()->activeAlarmCount() == 0 && !alarms()->resetFaultActive(), 5000);
    alarms()->clearSelection();
}

void tst_ScreenRoles::serviceModePageLeavesAWayOut_data()
{
    QTest::addColumn<int>("page"); // the Service Mode row
    QTest::addColumn<bool>("testRunning");
    QTest::newRow("batch event test page") << int(App::ServicePresenter::BatchEventTest) << false;
    QTest::newRow("sequential event test page") << int(App::ServicePresenter::SequentialEventTest) << false;
    QTest::newRow("batch event test running") << int(App::ServicePresenter::BatchEventTest) << true;
    QTest::newRow("sequential event test running") << int(App::ServicePresenter::SequentialEventTest) << true;
}

void tst_ScreenRoles::serviceModePageLeavesAWayOut()
{
    QFETCH(int, page);
    QFETCH(bool, testRunning);
    loginAs(servicePin);
    shell()->setCurrentScreen(IShellPresenter::ServiceScreen);
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::ServiceScreen));
    service()->setSelectedItem(page);
    QQuickItem *loader = nullptr;
    QTRY_VERIFY((loader = findItem(screen(), QStringLiteral("operationLoader")))
                && loader->property("status").toInt() == 1);
    // The page has built its list behind its message.
    QTRY_VERIFY(!boxWithoutButton());
    if (testRunning) {
        if (page == App::ServicePresenter::BatchEventTest) {
            QVERIFY(click(findItem(screen(), QStringLiteral("selectAllButton"))));
            QTRY_VERIFY(item("shell")->property("messageBox").value<QQuickItem *>());
            QVERIFY(click(findItem(item("shell")->property("messageBox").value<QQuickItem *>(),
                                   QStringLiteral("button1"))));
            QVERIFY(click(findItem(screen(), QStringLiteral("startButton"))));
        } else {
            service()->setActiveItem(page);
            service()->startSequentialTest();
        }
        QTRY_VERIFY(service()->activeItem() >= 0);
    }

    drop(Drop::AutoLogout);
    QCOMPARE(service()->activeItem(), -1);
    // Longer than any page's own wait.
    QTest::qWait(1000);
    QQuickItem *left = boxWithoutButton();
    QVERIFY2(!left, left ? qPrintable(left->property("text").toString()) : "");
    QVERIFY(loginThroughThePad(adminPin));
    QCOMPARE(shell()->userRole(), IShellPresenter::AdminRole);
}

void tst_ScreenRoles::roleDropsOnceTheUpdateEnds_data()
{
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("successful update") << true;
    QTest::newRow("failed update") << false;
}

void tst_ScreenRoles::roleDropsOnceTheUpdateEnds()
{
    QFETCH(bool, succeeds);
    using namespace UpgradeTest;
    FakeUnit unit(p.model);
    unit.answers = succeeds;
    unit.servesTransfers = succeeds;
    Model::SystemUpgradeSM &machine = updatePresenter()->upgradeSM();
    const int interval = machine.tickInterval();
    // Each outlasts the auto-logout time (the failure waits out its ticks).
    machine.setTickInterval(succeeds ? 100 : 150);
    auto *tick = machine.findChild<QTimer *>(QStringLiteral("upgradeTick"));
    QVERIFY(tick);
    const QMetaObject::Connection answers = connect(tick, &QTimer::timeout, this, [&] { unit.answer(machine); });
    p.model->registerMessageHandlers();
    const QList<int> boards = updatePresenter()->getBoardList();
    for (int board : boards) {
        setNodeStatus(App::ConfigureUnitPresenter::nodeForBoard(App::ConfigureUnitPresenter::UnitBoards(board)),
                      NodeStatusRecord::Communicating);
        setReportedVersion(*p.model, board, QStringLiteral("V3"));
    }

    loginAs(servicePin);
    setAutoLogout(1);
    QQuickItem *wizard = item("commonUpdateWizard");
    wizard->setProperty("summaryProgressOnly", true);
    wizard->setVisible(true);
    wizard->setProperty("releasePackage", QStringLiteral("V3"));
    QTRY_COMPARE(wizard->property("state").toString(), QStringLiteral("Summary"));
    QSignalSpy ended(updatePresenter(), succeeds ? &App::UpdateWizardPresenter::updateSuccessful
                                                 : &App::UpdateWizardPresenter::updateFailure);
    QVERIFY(click(findItem(wizard->property("pageItem").value<QQuickItem *>(), QStringLiteral("nextButton"))));
    QTRY_COMPARE(wizard->property("state").toString(), QStringLiteral("Progress"));
    QVERIFY(shell()->disableLogout());
    // Past the auto-logout time the update runs on, with its role.
    QTest::qWait(1500);
    QCOMPARE(ended.size(), 0);
    QCOMPARE(shell()->userRole(), IShellPresenter::ServiceRole);

    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    QVERIFY(!shell()->disableLogout());
    // Within the auto-logout time (1 s) from the end, with the slack a busy
    // machine under the sanitizers needs; held to the wizard's OK, it would
    // never drop.
    QTRY_COMPARE_WITH_TIMEOUT(shell()->userRole(), IShellPresenter::ObserverRole, 10000);
    QVERIFY2(sinceEnd.elapsed() < 5000, qPrintable(QString::number(sinceEnd.elapsed())));
    // The next user finds neither the wizard nor its page, and logs in.
    QTRY_VERIFY(!wizard->isVisible());
    QVERIFY(!boxWithoutButton());
    QVERIFY(loginThroughThePad(adminPin));

    disconnect(answers);
    machine.setTickInterval(interval);
    updatePresenter()->updateFinished();
    Warnings::list.clear(); // the failed update's reasons
}

void tst_ScreenRoles::eventsListStartsWholeForTheNextRole()
{
    App::AlarmListPanelPresenter *list = alarms();
    // The observer hides faults on the Events screen, as its filter's Save.
    shell()->setCurrentScreen(IShellPresenter::Alarms);
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::Alarms));
    QVERIFY(click(findItem(panelWith(screen(), QStringLiteral("filterButton")), QStringLiteral("filterButton"))));
    QQuickItem *filter = nullptr;
    QTRY_VERIFY((filter = screen()->property("rightOverlayItem").value<QQuickItem *>()));
    QVariant box;
    QMetaObject::invokeMethod(filter, "severityBox", Q_RETURN_ARG(QVariant, box),
                              Q_ARG(QVariant, int(IAlarmListPanelPresenter::Fault)));
    QVERIFY(box.value<QQuickItem *>());
    box.value<QQuickItem *>()->setProperty("checked", false);
    QVERIFY(QMetaObject::invokeMethod(filter, "save"));
    QVERIFY(!list->isSeverityFilterSet(IAlarmListPanelPresenter::Fault));

    QVERIFY(loginThroughThePad(servicePin));
    QVERIFY(list->isSeverityFilterSet(IAlarmListPanelPresenter::Fault));

    // The service user's own filter does not outlive the logout either.
    list->setSeverityFilter(IAlarmListPanelPresenter::Alarm, false);
    list->completeFilterChange();
    QVERIFY(click(item("loginTab")));
    QTRY_COMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QVERIFY(list->isSeverityFilterSet(IAlarmListPanelPresenter::Alarm));
}

void tst_ScreenRoles::eventTestPutsBackTheUnitsPicture()
{
    // No unit answers: nothing is known of the boards, but the transformer
    // reports its contact alarm.
    contactAlarm(true);
    QTRY_VERIFY_WITH_TIMEOUT(alarms()->activeAlarmCount() == 1, 5000);
    const auto picture = [this] {
        QStringList states;
        for (int b = 0; b < App::ConfigureUnitPresenter::NumBoards; ++b) {
            if (!p.model->isBoardPresent(b))
                continue;
            model::Mains *board = p.model->board(b);
            states << QStringLiteral("%1:%2").arg(board->name()).arg(board->stateCode());
            for (const auto &breaker : board->breakers())
                states << QStringLiteral("%1/%2:%3").arg(board->name(), breaker->name()).arg(breaker->stateCode());
        }
        states.sort();
        return states;
    };
    const QStringList before = picture();
    QVERIFY2(before.filter(QStringLiteral(":3")).size() > 1, qPrintable(before.join(' ')));
    const QStringList messages = shell()->statusMessages();

    loginAs(servicePin);
    const QVariantMap transformer{{QStringLiteral("board"), int(App::ConfigureUnitPresenter::START_XFM)},
                                  {QStringLiteral("slot"), 0}};
    const QList<int> events = service()->eventListForComp(transformer);
    service()->setActiveItem(App::ServicePresenter::BatchEventTest);
    service()->executeBatchTest({QVariantMap{{QStringLiteral("comp"), transformer},
                                             {QStringLiteral("events"), QVariantList{events.value(0)}},
                                             {QStringLiteral("selections"), QVariantList{true}}}});
    QTRY_VERIFY_WITH_TIMEOUT(p.model->serviceMode(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(picture() != before, 5000);

    service()->setActiveItem(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!p.model->serviceMode(), 5000);
    QCOMPARE(picture(), before);
    QCOMPARE(alarms()->activeAlarmCount(), 1);
    QTRY_COMPARE(shell()->statusMessages(), messages);

    contactAlarm(false);
    QTRY_COMPARE_WITH_TIMEOUT(alarms()->activeAlarmCount(), 0, 5000);
}

void tst_ScreenRoles::fileDialogKeepsTheRole()
{
    loginAs(adminPin);
    shell()->setCurrentScreen(IShellPresenter::Import);
    QVERIFY(ProgramWindow::waitForScreen(p.view, IShellPresenter::Import));
    QQuickItem *panel = screen()->property("primaryPanelItem").value<QQuickItem *>();
    QVERIFY(panel);
    QVERIFY(click(findItem(panel, QStringLiteral("selectFileButton"))));
    // The dialog goes with the import screen when the role drops.
    const QPointer<QObject> dialog =
            findItem(panel, QStringLiteral("fileDialogLoader"))->property("item").value<QObject *>();
    QTRY_VERIFY(dialog && dialog->property("visible").toBool());
    QWindow *window = nullptr;
    QTRY_VERIFY([&] {
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            if (w != p.view && w->isVisible())
                window = w;
        }
        return window != nullptr;
    }());

    // A press or a key in the dialog each half second, for three times the
    // auto-logout time.
    setAutoLogout(1);
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(500);
        if (i % 2)
            QTest::keyClick(window, Qt::Key_Shift);
        else
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(shell()->userRole(), IShellPresenter::AdminRole);
    }
    // Nobody there any more.
    QTRY_COMPARE_WITH_TIMEOUT(shell()->userRole(), IShellPresenter::ObserverRole, 3000);
    if (dialog && dialog->property("visible").toBool())
        QMetaObject::invokeMethod(dialog, "close");
    // Without a native dialog the file dialog is a widget dialog, whose
    // layout sets its window's minimum size, which the offscreen platform
    // says it cannot take.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        Warnings::list.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
}

void tst_ScreenRoles::idleScreenSwallowsTheWakingKey()
{
    // A field that has the keys on the shown screen; the idle screen's
    // closing of the pop-ups leaves it in place under it.
    QQmlComponent fieldComponent(p.view->engine());
    fieldComponent.setData("import QtQuick 2.4\nTextInput { width: 200; height: 30 }", QUrl());
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem *>(fieldComponent.create()));
    QVERIFY2(field, qPrintable(fieldComponent.errorString()));
    field->setParentItem(screen());
    field->forceActiveFocus();
    QTRY_VERIFY(field->hasActiveFocus());

    shell()->setScreenIsIdle(true);
    QVERIFY(ProgramWindow::drawFrame(p.view));
    QVERIFY(findItem(p.view->rootObject(), QStringLiteral("idleScreen"))->isVisible());
    QTest::keyClick(p.view, Qt::Key_X);
    QVERIFY(!shell()->screenIsIdle());
    QCOMPARE(field->property("text").toString(), QString());
    // Awake, the next key is typed as any key is.
    field->forceActiveFocus();
    QTest::keyClick(p.view, Qt::Key_Y);
    QCOMPARE(field->property("text").toString(), QStringLiteral("y"));
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_ScreenRoles>(argc, argv, [](const QString &scratch) {
        // One removable medium, for the import's file dialog.
        const QString media = scratch + QStringLiteral("/media");
        QDir().mkpath(media + QStringLiteral("/sda1"));
        qputenv("VCE_MEDIA_ROOT", QFile::encodeName(media));
    });
}

#include "tst_screenroles.moc"
