// The whole program as a user meets it: the real start-up on an empty
// working folder, every role reaching every screen of every menu through
// the shell's own tabs, menu button and menu entries, each touched where it
// lies on the window, settings reaching the encrypted file, a status record
// and a bus frame reaching the screens, the three exports, and a shut-down
// that leaves no plain copy behind.
// The application object is the process's only QApplication, so this test
// has its own main().
//
// With VCE_SCREENSHOTS naming a folder (run under xvfb-run -a), it also
// saves the shell and one screen per menu as PNG files for a person to
// look at.

#include "programwindow.h"
#include "runtimefolder.h"
#include "startup.h"

#include <alarmlistpanelpresenter.h>
#include <appdata.h>
#include <apppresentationmanager.h>
#include <canmessage.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <meteringpresenter.h>
#include <meteringsystemmodel.h>
#include <settings.h>
#include <settingsfiles.h>
#include <settingsfixture.h>
#include <sqlhelper.h>
#include <upseventlogpresenter.h>

#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using App::Program;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;

namespace {

// Every warning or error of the whole run, QML or C++; each step fails on
// the ones it caused. Debug and info lines pass. QTest::qExec replaces the
// handler installed before it without chaining, so the collector is
// installed twice: around start-up and shut-down, and again inside the
// test run over Qt Test's own handler, which it passes every message on to.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;
// The handler outside the test run, while the collector sits over Qt Test's.
QtMessageHandler g_outerHandler = nullptr;
// What start-up reported, before the test run began.
QStringList g_startWarnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        g_warnings << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QString takeWarnings()
{
    const QString text = g_warnings.join(QLatin1Char('\n'));
    g_warnings.clear();
    return text;
}

QString g_workingFolder;
QString g_privateRoot;

// The PINs the test gives the roles; with all three set, nobody is logged
// in above the observer.
const char operatorPin[] = "1357";
const char adminPin[] = "2468";
const char servicePin[] = "9753";

QString screenName(int screen)
{
    return QString::fromLatin1(QMetaEnum::fromType<IShellPresenter::Screen>().valueToKey(screen));
}

} // namespace

class tst_EndToEnd : public QObject
{
    Q_OBJECT
public:
    explicit tst_EndToEnd(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void warningFailsTheStep();
    void startsOnEmptyFolder();
    void configureUnitEnablesTransformer();
    void everyRoleReachesEveryScreen_data();
    void everyRoleReachesEveryScreen();
    void settingsReachTheEncryptedFile_data();
    void settingsReachTheEncryptedFile();
    void statusRecordReachesStatusScreen();
    void alarmFrameReachesAlarmListAndEventLog();
    void exportsReadBack();
    void screenshots();
    void cleanup();
    void cleanupTestCase();

private:
    QQuickItem *item(const char *name) const;
    IShellPresenter *shell() const { return p.manager->shellPresenter(); }
    bool click(QQuickItem *target);
    bool loginAs(int role);
    bool openMenu();
    bool closeMenu();
    QQuickItem *menu() const;
    // The rows the shown menu level lists, top to bottom.
    QList<QQuickItem *> menuRows() const;
    QQuickItem *menuRow(const QString &name) const;
    // Why the item cannot be touched where it lies: outside the window.
    // Empty when it lies whole on the window.
    QString offWindow(QQuickItem *target) const;
    // Touches a row of the open menu in its middle on the window, scrolled
    // into the list's visible part first as a finger would. Empty when
    // touched, else why it cannot be.
    QString touchRow(QQuickItem *row);
    // Empty when the row's sub-menu is the level shown, whole on the window.
    QString subMenuShown(QObject *action);
    // Opens the menu with its button and goes down the rows of the path;
    // empty when the level reached is open on the window.
    QString openMenuAt(const QStringList &path);
    bool goTo(const QStringList &path);
    struct Walk
    {
        QString role;
        QStringList reached;
        QStringList faults;
    };
    // Touches every row of the open menu level at `path`, walking each
    // sub-menu it opens, and checks what each entry opens.
    void walkMenu(int tab, const QStringList &path, Walk &walk);
    // Empty when the entry just touched shows what it names.
    QString entryShown(QObject *action, const QString &where, Walk &walk);
    QQuickItem *currentScreen() const;
    bool waitForScreen(int screen);
    bool selectTab(int tab);
    QString plainSettings() const;
    // With VCE_SCREENSHOTS naming a folder, the window as it stands, for a
    // person to look at; an open menu is kept, anything else waits for the
    // menu to be gone.
    bool shot(const QString &name, bool menuOpen = false);

    Program &p;
    QTemporaryDir m_destination;
    int m_eventRows = 0;
};

QQuickItem *tst_EndToEnd::item(const char *name) const
{
    return p.view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
}

bool tst_EndToEnd::click(QQuickItem *target)
{
    return ProgramWindow::click(p.view, target);
}

void tst_EndToEnd::initTestCase()
{
    g_startWarnings = g_warnings;
    g_warnings.clear();
    g_outerHandler = g_previousHandler;
    g_previousHandler = qInstallMessageHandler(collectWarnings);
    // The window at the skin's size, so that every click lands unscaled.
    QTRY_VERIFY(p.view->rootObject());
    p.view->resize(int(p.view->rootObject()->width()), int(p.view->rootObject()->height()));
    QVERIFY(QTest::qWaitForWindowExposed(p.view));
    QVERIFY(item("shell"));
    QVERIFY(item("screenManager"));
}

void tst_EndToEnd::cleanup()
{
    if (!g_warnings.isEmpty())
        QFAIL(qPrintable(QStringLiteral("Warnings:\n") + takeWarnings()));
}

void tst_EndToEnd::cleanupTestCase()
{
    // Qt Test puts back the handler it found when the run ends.
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = g_outerHandler;
}

void tst_EndToEnd::warningFailsTheStep()
{
    // The collector sees a warning raised inside a test function and hands
    // it on to Qt Test's handler, which takes the expected one quietly (an
    // expected message that never reached it would fail this step).
    QTest::ignoreMessage(QtWarningMsg, "planted warning");
    qWarning("planted warning");
    QCOMPARE(g_warnings, QStringList{QStringLiteral("planted warning")});
    g_warnings.clear();
    // With VCE_PLANT_WARNING set, one unexpected warning is planted, and
    // this step fails on it.
    if (qEnvironmentVariableIsSet("VCE_PLANT_WARNING"))
        qWarning("planted warning, left for the step's check");
}

void tst_EndToEnd::startsOnEmptyFolder()
{

    // The settings file is written on the first flush after start, encrypted.
    const QString settingsFile = g_workingFolder + QStringLiteral("/qv6-ui.ini");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(settingsFile), 5000);
    QVERIFY(decryptedText(settingsFile).contains("SettingsFormatVersion"));
    // The plain working copy lives in this process's private folder, not
    // beside the file.
    const QString workingCopy = p.settings->workingCopyPath();
    QVERIFY2(workingCopy.startsWith(g_privateRoot + QLatin1Char('/')), qPrintable(workingCopy));
    QVERIFY(QFileInfo::exists(workingCopy));
    const QString processFolder =
            g_privateRoot + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid());
    QVERIFY(workingCopy.startsWith(processFolder + QLatin1Char('/')));
    QCOMPARE(QFileInfo(g_privateRoot).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup
                                                       | QFileDevice::ExeOther | QFileDevice::ExeGroup),
             QFileDevice::Permissions());
    // The program only reads and clears the event log: the unit's side
    // creates it. Nothing of the program has made it.
    QVERIFY(!QFileInfo::exists(g_workingFolder + QLatin1Char('/') + QLatin1String(SqlHelper::FileName)));
    // A unit never set up opens on the getting-started page over the shell,
    // which cannot be skipped: the user configures the unit, giving the
    // model number it is built from (one of a unit without a transformer,
    // which enables no board: Configure Unit enables the transformer below),
    // and takes every page's proposal.
    QQuickItem *gsw = item("gswLoader");
    QVERIFY(gsw->isVisible());
    QVERIFY(!item("shell")->isVisible());
    QVERIFY(!gsw->findChild<QQuickItem *>(QStringLiteral("skipButton"))->isVisible());
    QVERIFY(click(gsw->findChild<QQuickItem *>(QStringLiteral("configureButton"))));
    QVERIFY(p.settings->useSettingsCache());
    QVERIFY(p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("PD15")));
    const auto shownButton = [gsw](const QString &name) -> QQuickItem * {
        for (QQuickItem *button : gsw->findChildren<QQuickItem *>(name)) {
            if (button->isVisible() && button->isEnabled())
                return button;
        }
        return nullptr;
    };
    QStringList pages;
    for (int page = 0; page < 12 && gsw->isVisible(); ++page) {
        QQuickItem *next = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (next = shownButton(QStringLiteral("nextButton"))) != nullptr; }, 3000));
        QObject *wizard = next->parent();
        while (wizard && !wizard->property("currentPage").isValid())
            wizard = wizard->parent();
        pages << (wizard ? wizard->property("title").toString() : QString());
        QVERIFY(click(next));
        // The question before a changed model number builds the unit: Continue.
        QQuickItem *question = nullptr;
        if (wizard && QTest::qWaitFor([&] { return (question = wizard->property("messageBox").value<QQuickItem *>()); },
                                      500))
        {
            QQuickItem *proceed =
                    ProgramWindow::waitForMessageButton([question] { return question; }, QStringLiteral("button1"));
            QVERIFY(proceed);
            QVERIFY(click(proceed));
        }
    }
    qInfo().noquote() << "getting-started pages:" << pages.join(QStringLiteral(" / "));
    QTRY_VERIFY(!gsw->isVisible());
    QTRY_VERIFY(item("shell")->isVisible());
    // The build's result, acknowledged: the model number built no board,
    // and the welcome page stays due for the next start.
    const auto built = [this] { return item("shell")->property("messageBox").value<QQuickItem *>(); };
    QTRY_COMPARE(built() ? built()->findChild<QQuickItem *>(QStringLiteral("text"))->property("text").toString()
                         : QString(),
                 QStringLiteral("Default configuration has been created with errors.  Please correct the model "
                                "numbers and re-default the configuration.\n\nThe model numbers describe no board: "
                                "every board is disabled."));
    QVERIFY(p.settings->settingValue(ISettings::GettingStartedVisible).toBool());
    QQuickItem *ok = ProgramWindow::waitForMessageButton(built, QStringLiteral("button0"));
    QVERIFY(ok);
    QVERIFY(click(ok));
    QTRY_VERIFY(!built());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(takeWarnings()));
    // The shell opened on the status landing screen.
    QCOMPARE(item("screenManager")->property("currentScreenEnum").toInt(), int(IShellPresenter::StatusLanding));
    QVERIFY(currentScreen() && currentScreen()->isVisible());
    // A first start in the machine's own locale is no fault: nothing to
    // warn of. Told last, so that the later steps find the unit set up.
    QVERIFY2(g_startWarnings.isEmpty(), qPrintable(g_startWarnings.join(QLatin1Char('\n'))));
}

void tst_EndToEnd::configureUnitEnablesTransformer()
{
    // The unit as the configure-unit screen sets it up, for a service
    // user: transformer 1 enabled and saved.
    using Unit = App::ConfigureUnitPresenter;
    auto *unit = qobject_cast<Unit *>(p.manager->configureUnitPresenter());
    QVERIFY(unit);
    const auto board = Unit::UnitBoards(Unit::START_XFM);
    QVERIFY(!unit->isBoardEnabled(board));
    QVERIFY(!shell()->isSupportedScreen(IShellPresenter::ConfigureStatusGauge));
    QVERIFY(shell()->login(p.settings->settingValue(ISettings::PinService).toString()));
    unit->setSettingValue(board, Unit::Enabled, unit->valueForOption(board, Unit::Enabled, 1));
    unit->validate(board, QVariantList(), false, true);
    unit->saveComplete(board);
    shell()->logout();
    QVERIFY(unit->isBoardEnabled(board));
    // The status gauge belongs to a unit with a transformer.
    QVERIFY(shell()->isSupportedScreen(IShellPresenter::ConfigureStatusGauge));
    QTRY_VERIFY_WITH_TIMEOUT(p.model->isBoardPresent(board), 5000);

    const QString key = Unit::settingGroup(board, Unit::Enabled) + QLatin1Char('/') + Unit::settingKey(Unit::Enabled);
    QTRY_COMPARE_WITH_TIMEOUT(DecryptedIni(g_workingFolder + QStringLiteral("/qv6-ui.ini"))->value(key).toString(),
                              unit->valueForOption(board, Unit::Enabled, 1).toString(), 5000);
}

bool tst_EndToEnd::loginAs(int role)
{
    IShellPresenter *s = shell();
    if (!QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000))
        return false;
    // A role is taken as a user takes it: the header's login tab, the PIN
    // typed on the pad, Enter; and given back through the same tab.
    QQuickItem *loginTab = item("loginTab");
    if (s->userRole() != IShellPresenter::ObserverRole) {
        if (loginTab->property("text").toString() != QLatin1String("LOG OUT") || !click(loginTab)
            || !QTest::qWaitFor([s] { return s->userRole() == IShellPresenter::ObserverRole; }, 3000))
            return false;
    }
    if (role == IShellPresenter::ObserverRole)
        return true;
    const QString pin = QString::fromLatin1(role == IShellPresenter::OperatorRole ? operatorPin
                                            : role == IShellPresenter::AdminRole  ? adminPin
                                                                                  : servicePin);
    if (!click(loginTab) || !QTest::qWaitFor([s] { return s->loginScreenVisible(); }, 3000))
        return false;
    QQuickItem *pad = ProgramWindow::findItem(item("loginPanels"), QStringLiteral("pad"));
    for (const QChar digit : pin) {
        if (!click(ProgramWindow::findItem(pad, QStringLiteral("key_") + digit)))
            return false;
    }
    if (click(pad ? pad->findChild<QQuickItem *>(QStringLiteral("rightButton")) : nullptr)
        && QTest::qWaitFor([s, role] { return s->userRole() == role && !s->loginScreenVisible(); }, 3000))
        return true;
    qWarning() << "PIN not taken:" << pin << "role" << s->userRole() << "PINs"
               << p.settings->settingValue(ISettings::PinOperator) << p.settings->settingValue(ISettings::PinAdmin)
               << p.settings->settingValue(ISettings::PinService);
    return false;
}

bool tst_EndToEnd::selectTab(int tab)
{
    const char *names[] = {"statusTab", "operateTab", "setupTab", "serviceTab"};
    if (!QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000))
        return false;
    if (tab < 0 || tab > 3 || !click(item(names[tab])))
        return false;
    return QTest::qWaitFor([this, tab] { return int(shell()->currentTab()) == tab; }, 2000);
}

bool tst_EndToEnd::openMenu()
{
    QQuickItem *mainMenu = item("mainMenu");
    // A menu still sliding out takes the touch for itself.
    if (!QTest::qWaitFor([mainMenu] { return !mainMenu->isVisible(); }, 3000))
        return false;
    QObject *slide = mainMenu->property("slideAnimation").value<QObject *>();
    QQuickItem *menu = mainMenu->property("menu").value<QQuickItem *>();
    const auto open = [=] {
        return mainMenu->isVisible() && !slide->property("running").toBool() && qFuzzyIsNull(menu->x());
    };
    QSignalSpy clicked(item("menuButtonArea"), SIGNAL(clicked(QQuickMouseEvent *)));
    if (!click(item("menuButtonArea")))
        return false;
    if (clicked.isEmpty()) {
        // Seen right after the service-mode screen opened: the first touch
        // of the menu button does not reach it. A user touches it again.
        qInfo().noquote() << "the menu button took a second touch on"
                          << currentScreen()->metaObject()->className();
        if (!click(item("menuButtonArea")))
            return false;
    }
    return QTest::qWaitFor(open, 3000);
}

bool tst_EndToEnd::closeMenu()
{
    // A touch beside the menu closes it.
    click(item("mainMenu")->findChild<QQuickItem *>(QStringLiteral("outside")));
    return QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000);
}

QQuickItem *tst_EndToEnd::menu() const
{
    return item("mainMenu")->property("menu").value<QQuickItem *>();
}

QList<QQuickItem *> tst_EndToEnd::menuRows() const
{
    auto *list = menu()->findChild<QQuickItem *>(QStringLiteral("items"));
    QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content || content->childItems().isEmpty())
        return {};
    QQuickItem *column = content->childItems().constFirst();
    // The rows of the level just opened, laid out as the next frame shows them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMetaObject::invokeMethod(column, "forceLayout");
    QList<QQuickItem *> rows;
    for (QQuickItem *row : column->childItems()) {
        if (row->isVisible() && row->property("action").value<QObject *>())
            rows << row;
    }
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    return rows;
}

QQuickItem *tst_EndToEnd::menuRow(const QString &name) const
{
    for (QQuickItem *row : menuRows()) {
        if (row->property("action").value<QObject *>()->property("name").toString() == name)
            return row;
    }
    return nullptr;
}

QString tst_EndToEnd::offWindow(QQuickItem *target) const
{
    const QRectF window(0, 0, p.view->width(), p.view->height());
    const QRectF shown = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    if (window.contains(shown))
        return {};
    return QStringLiteral("lies at x %1..%2, y %3..%4, off the %5x%6 window")
            .arg(shown.left())
            .arg(shown.right())
            .arg(shown.top())
            .arg(shown.bottom())
            .arg(window.width())
            .arg(window.height());
}

QString tst_EndToEnd::touchRow(QQuickItem *row)
{
    const QString placement = offWindow(menu());
    if (!placement.isEmpty())
        return QStringLiteral("the menu ") + placement;
    auto *list = menu()->findChild<QQuickItem *>(QStringLiteral("items"));
    const qreal top = list->property("contentY").toReal();
    if (row->y() < top || row->y() + row->height() > top + list->height()) {
        const qreal maxY = qMax(0.0, list->property("contentHeight").toReal() - list->height());
        list->setProperty("contentY", qBound(0.0, row->y(), maxY));
    }
    const QPointF middle = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    const QRectF shownRows = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    if (!shownRows.contains(middle))
        return QStringLiteral("its middle (%1, %2) lies outside the menu's shown rows").arg(middle.x()).arg(middle.y());
    return click(row) ? QString() : QStringLiteral("hidden");
}

QString tst_EndToEnd::subMenuShown(QObject *action)
{
    const QString title = action->property("title").toString();
    if (!QTest::qWaitFor([&] { return menu()->property("currentTitle").toString() == title; }, 1000))
        return QStringLiteral("opens no sub-menu (the menu shows \"%1\")")
                .arg(menu()->property("currentTitle").toString());
    // Given a moment to settle where it stays.
    if (!QTest::qWaitFor([this] { return offWindow(menu()).isEmpty(); }, 300))
        return QStringLiteral("its sub-menu ") + offWindow(menu());
    return {};
}

QString tst_EndToEnd::openMenuAt(const QStringList &path)
{
    if (!openMenu())
        return QStringLiteral("the menu button opens no menu");
    const QString placement = offWindow(menu());
    if (!placement.isEmpty())
        return QStringLiteral("the menu ") + placement;
    for (const QString &name : path) {
        QQuickItem *row = menuRow(name);
        QObject *action = row ? row->property("action").value<QObject *>() : nullptr;
        QString fault = row ? touchRow(row) : QStringLiteral("not listed");
        if (fault.isEmpty())
            fault = subMenuShown(action);
        if (!fault.isEmpty())
            return name + QStringLiteral(": ") + fault;
    }
    return {};
}

bool tst_EndToEnd::goTo(const QStringList &path)
{
    QString fault = openMenuAt(path.mid(0, path.size() - 1));
    if (fault.isEmpty()) {
        QQuickItem *row = menuRow(path.constLast());
        fault = row ? touchRow(row) : QStringLiteral("not listed");
    }
    if (fault.isEmpty())
        return true;
    qWarning().noquote() << path.join(QLatin1Char('/')) << fault;
    closeMenu();
    return false;
}

QQuickItem *tst_EndToEnd::currentScreen() const
{
    return item("screenManager")->property("currentScreen").value<QQuickItem *>();
}

bool tst_EndToEnd::waitForScreen(int screen)
{
    QQuickItem *manager = item("screenManager");
    return QTest::qWaitFor(
            [=] {
                return manager->property("currentScreenEnum").toInt() == screen && currentScreen()
                        && currentScreen()->isVisible();
            },
            5000);
}

void tst_EndToEnd::walkMenu(int tab, const QStringList &path, Walk &walk)
{
    const char *tabNames[] = {"statusTab", "operateTab", "setupTab", "serviceTab"};
    const QString level = QString::fromLatin1(tabNames[tab]) + QLatin1Char('-')
            + (path.isEmpty() ? QStringLiteral("menu") : QStringLiteral("menu-") + path.join(QLatin1Char('-')));
    shot(QStringLiteral("walk-") + walk.role + QLatin1Char('-') + level, true);
    QStringList names;
    for (QQuickItem *row : menuRows())
        names << row->property("action").value<QObject *>()->property("name").toString();
    // The service-mode screen last: after it opened, touches were seen to get
    // lost (see openMenu()).
    std::stable_partition(names.begin(), names.end(),
                          [](const QString &name) { return name != QLatin1String("Service Mode"); });
    for (int i = 0; i < names.size(); ++i) {
        const QStringList rowPath = path + QStringList(names.at(i));
        const QString where = QString::fromLatin1(tabNames[tab]) + QLatin1Char('/') + rowPath.join(QLatin1Char('/'));
        QString fault;
        if (i > 0) {
            // Every further row from the menu button on, as a user comes back
            // to it; a screen of another tab's range has switched the tab.
            if (int(shell()->currentTab()) != tab && !selectTab(tab))
                fault = QStringLiteral("the tab cannot be selected again");
            if (fault.isEmpty())
                fault = openMenuAt(path);
        }
        QQuickItem *row = fault.isEmpty() ? menuRow(names.at(i)) : nullptr;
        // The row goes with the level it belongs to; its entry stays.
        QObject *action = row ? row->property("action").value<QObject *>() : nullptr;
        if (fault.isEmpty())
            fault = row ? touchRow(row) : QStringLiteral("not listed");
        if (fault.isEmpty()) {
            if (QQmlListReference(action, "subActions").count() > 0) {
                fault = subMenuShown(action);
                if (fault.isEmpty()) {
                    walkMenu(tab, rowPath, walk);
                    continue;
                }
            } else {
                fault = entryShown(action, where, walk);
            }
        }
        if (!fault.isEmpty()) {
            walk.faults << where + QStringLiteral(": ") + fault;
            closeMenu();
        }
    }
}

QString tst_EndToEnd::entryShown(QObject *action, const QString &where, Walk &walk)
{
    QString file = QStringLiteral("walk-") + walk.role + QLatin1Char('-') + where;
    file.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString name = action->property("name").toString();
    if (action->property("opensScreen").toBool()) {
        const int screen = action->property("screen").toInt();
        if (!waitForScreen(screen)) {
            return QStringLiteral("shows %1, not %2")
                    .arg(screenName(item("screenManager")->property("currentScreenEnum").toInt()), screenName(screen));
        }
        QQuickItem *shown = currentScreen();
        if (QString::fromLatin1(shown->metaObject()->className()).startsWith(QLatin1String("PlaceholderScreen")))
            return QStringLiteral("shows the placeholder");
        // What the new screen posted runs before the checks.
        QCoreApplication::processEvents();
        if (screen == IShellPresenter::ConfigureStatusGauge) {
            // Nothing changed yet: nothing to save or cancel.
            for (const char *button : {"saveButton", "cancelButton"}) {
                QQuickItem *found = ProgramWindow::findItem(shown, QLatin1String(button));
                if (!found || found->isEnabled())
                    return QLatin1String(button) + QStringLiteral(" enabled on a screen not changed");
            }
        }
        // Every screen is visited; the warnings of each are told at the end.
        if (!g_warnings.isEmpty())
            walk.faults << where + QLatin1Char('\n') + takeWarnings();
        walk.reached << screenName(screen);
        return shot(file) ? QString() : QStringLiteral("no screenshot");
    }
    // The entries that open no screen: each shows its own panel, left again
    // through that panel's button.
    std::function<QQuickItem *()> panel;
    QString button;
    if (name == QLatin1String("Screen Saver")) {
        // The sleep question; Cancel keeps the display awake.
        panel = [this] { return item("shell")->property("messageBox").value<QQuickItem *>(); };
        button = QStringLiteral("button0");
    } else if (name == QLatin1String("Configure Wizard")) {
        // The getting-started wizard's welcome page. This unit offers no
        // skip: its way out that changes nothing is the import screen.
        panel = [this] { return item("gswLoader"); };
        button = QStringLiteral("importButton");
    } else if (name == QLatin1String("Export")) {
        // The export panel over the screen.
        panel = [this] { return currentScreen()->property("fullScreenOverlayItem").value<QQuickItem *>(); };
        button = QStringLiteral("cancelButton");
    } else {
        return QStringLiteral("opens no screen, and nothing else is known of it");
    }
    QPointer<QQuickItem> shown;
    if (!QTest::qWaitFor([&] { return (shown = panel()) && shown->isVisible(); }, 3000))
        return QStringLiteral("shows nothing");
    QQuickItem *leave = ProgramWindow::findItem(shown, button);
    if (!shot(file))
        return QStringLiteral("no screenshot");
    // A menu still sliding out takes the touch for itself.
    if (!QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000) || !click(leave)
        || !QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 3000))
        return QStringLiteral("its panel cannot be left");
    if (!g_warnings.isEmpty())
        walk.faults << where + QLatin1Char('\n') + takeWarnings();
    walk.reached << name;
    return {};
}

void tst_EndToEnd::everyRoleReachesEveryScreen_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("observer") << int(IShellPresenter::ObserverRole) << QList<int>{IShellPresenter::Status};
    // This unit has no operations tab.
    QTest::newRow("operator") << int(IShellPresenter::OperatorRole) << QList<int>{IShellPresenter::Status};
    QTest::newRow("administrator") << int(IShellPresenter::AdminRole)
                                   << QList<int>{IShellPresenter::Status, IShellPresenter::Settings};
    QTest::newRow("service") << int(IShellPresenter::ServiceRole)
                             << QList<int>{IShellPresenter::Status, IShellPresenter::Settings,
                                           IShellPresenter::Service};
}

void tst_EndToEnd::everyRoleReachesEveryScreen()
{
    QFETCH(int, role);
    QFETCH(QList<int>, tabs);

    if (p.settings->settingValue(ISettings::PinOperator).toString() != QLatin1String(operatorPin)) {
        // The permissions screen's three PINs, in place of the factory ones,
        // set by a service user: no lower role may change them.
        QVERIFY(shell()->login(p.settings->settingValue(ISettings::PinService).toString()));
        QVERIFY(p.settings->setSettingValue(ISettings::PinOperator, QString::fromLatin1(operatorPin)));
        QVERIFY(p.settings->setSettingValue(ISettings::PinAdmin, QString::fromLatin1(adminPin)));
        QVERIFY(p.settings->setSettingValue(ISettings::PinService, QString::fromLatin1(servicePin)));
    }
    QVERIFY(loginAs(role));

    // The tabs the header offers this role, no more.
    const char *tabNames[] = {"statusTab", "operateTab", "setupTab", "serviceTab"};
    for (int tab = 0; tab < 4; ++tab)
        QCOMPARE(item(tabNames[tab])->isVisible(), tabs.contains(tab));

    // Every row of every menu the role's tabs offer, touched where it lies
    // on the window, from the menu button on. The walk's pictures:
    // walk-<role>-<tab>-<entry>.png, and walk-<role>-<tab>-menu[-<sub-menu>].png.
    Walk walk;
    walk.role = QLatin1String(QTest::currentDataTag());
    for (int tab : tabs) {
        QVERIFY2(selectTab(tab), tabNames[tab]);
        QVERIFY(shot(QStringLiteral("walk-") + walk.role + QLatin1Char('-') + QLatin1String(tabNames[tab])));
        QVERIFY2(openMenu(), tabNames[tab]);
        QVERIFY2(offWindow(menu()).isEmpty(), qPrintable(offWindow(menu())));
        walkMenu(tab, {}, walk);
    }
    QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(QLatin1Char('\n'))));
    QVERIFY(walk.reached.contains(QStringLiteral("Alarms")));
    qInfo().noquote() << "reached" << walk.reached.size() << "entries:" << walk.reached.join(QLatin1Char(' '));
}

bool tst_EndToEnd::shot(const QString &name, bool menuOpen)
{
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    // Grabbing renders the scene as it stands, once a closing menu is gone.
    if (!menuOpen && !QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000))
        return false;
    // Slides and fades settled, as a person would look.
    QTest::qWait(600);
    const QImage image = p.view->grabWindow();
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("_"));
    return QDir().mkpath(folder) && !image.isNull()
            && image.save(folder + QLatin1Char('/') + file + QStringLiteral(".png"));
}

QString tst_EndToEnd::plainSettings() const
{
    return QString::fromUtf8(decryptedText(g_workingFolder + QStringLiteral("/qv6-ui.ini")));
}

void tst_EndToEnd::settingsReachTheEncryptedFile_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("screen");
    QTest::newRow("display properties") << int(ISettings::ScreenBrightness) << "DisplayProperties";
    QTest::newRow("formats") << int(ISettings::DateFormat) << "Formats";
    QTest::newRow("date and time") << int(ISettings::TimeFormat) << "DateAndTime";
    QTest::newRow("unit settings") << int(ISettings::UnitName) << "SettingsScreen";
    QTest::newRow("network") << int(ISettings::DnsServer) << "NetworkSettings";
    QTest::newRow("battery") << int(ISettings::BatteryManufacturer) << "BatterySettings";
    QTest::newRow("input contacts") << int(App::Settings::InputContactCustomer1String) << "InputContactSettings";
    QTest::newRow("status gauge") << int(ISettings::TopMeter) << "ConfigureStatusGauge";
    QTest::newRow("permissions") << int(ISettings::PinOperator) << "ManagePermissions";
}

void tst_EndToEnd::settingsReachTheEncryptedFile()
{
    QFETCH(int, setting);
    QFETCH(QString, screen);
    Q_UNUSED(screen);

    // A value the setting accepts and does not hold yet: the next option,
    // or a new text.
    const QVariant before = p.settings->settingValue(setting);
    const QStringList options = p.settings->optionsForSetting(setting);
    QVariant value;
    if (!options.isEmpty()) {
        for (const QString &option : options) {
            if (option != before.toString() && value.isNull())
                value = option;
        }
    } else if (before.type() == QVariant::Int || before.type() == QVariant::Double) {
        value = before.toInt() > 1 ? before.toInt() - 1 : before.toInt() + 1;
    } else {
        value = setting == ISettings::PinOperator    ? QStringLiteral("8642")
                : p.settings->settingType(setting) == QLatin1String("ipv4") ? QStringLiteral("10.42.0.42")
                                                                             : QStringLiteral("End to end 42");
    }
    QVERIFY2(value != before, qPrintable(before.toString()));
    QVERIFY(p.settings->setSettingValue(setting, value));

    const QString key = p.settings->keyForSetting(setting);
    const QString line = key + QLatin1Char('=') + value.toString();
    QTRY_VERIFY2_WITH_TIMEOUT(plainSettings().contains(line), qPrintable(line), 5000);
    if (setting == ISettings::PinOperator)
        QVERIFY(p.settings->setSettingValue(setting, QString::fromLatin1(operatorPin)));
}

void tst_EndToEnd::statusRecordReachesStatusScreen()
{
    QVERIFY(loginAs(IShellPresenter::ObserverRole));
    QVERIFY(selectTab(IShellPresenter::Status));
    QVERIFY(click(item("statusTab")));
    shell()->setCurrentScreen(IShellPresenter::StatusLanding);
    QVERIFY(waitForScreen(IShellPresenter::StatusLanding));
    QQuickItem *statusLine = item("statusLine");
    QVERIFY(statusLine);
    QCOMPARE(int(shell()->statusState()), int(IShellPresenter::StatusNormal));

    // The unit reports its test mode in the system information record.
    SystemInfoRecord info;
    GblDataReadSystemInfoRecord(&info);
    info.testModeActive = 1;
    QCOMPARE(GblDataWriteSystemInfoRecord(&info), 0);

    QTRY_VERIFY_WITH_TIMEOUT(p.model->serviceMode(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(shell()->statusState()), int(IShellPresenter::StatusWarning), 5000);
    QVERIFY(!shell()->statusMessages().isEmpty());
    // The frame's status line over the status screen shows it.
    QCOMPARE(statusLine->property("statusState").toInt(), int(IShellPresenter::StatusWarning));
    QCOMPARE(statusLine->property("currentText").toString(), shell()->statusMessages().constFirst());
    QCOMPARE(item("screenManager")->property("currentScreenEnum").toInt(), int(IShellPresenter::StatusLanding));

    GblDataReadSystemInfoRecord(&info);
    info.testModeActive = 0;
    QCOMPARE(GblDataWriteSystemInfoRecord(&info), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!p.model->serviceMode(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(shell()->statusState()), int(IShellPresenter::StatusNormal), 5000);
}

namespace {

// An input contact frame of a bus node, as the receiver gets it: class 4,
// service 5, word 0 the contacts that are closed.
void injectContacts(Model::DataModel *model, int node, quint16 contacts)
{
    const char bytes[8] = {char(contacts & 0xFF), char(contacts >> 8), 0, 0, 0, 0, 0, 0};
    const CanMessage frame(4, 0, uint(node), 5, false, false, bytes, 8, true);
    QStringList data;
    for (int i = 0; i < 8; ++i)
        data << QString::number(frame.data[i], 16);
    model->injectMessage(QString::number(frame.id, 16), QStringLiteral("8"), data);
}

QStringList alarmRows(QAbstractItemModel *model)
{
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|')) + QStringLiteral(" state ")
                        + model->index(r, 0).data(301).toString();
    }
    return rows;
}

// The rows of the event database, read with SQLite itself.
QList<QList<qint64>> databaseRows(const QString &file)
{
    QList<QList<qint64>> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(qPrintable(file), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT SourceMac, Component, EventId, ActiveClear FROM EventLog ORDER BY Idx", -1,
                           &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows << QList<qint64>{sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                                  sqlite3_column_int64(statement, 2), sqlite3_column_int64(statement, 3)};
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

QString readText(const QString &path)
{
    QByteArray bytes = readBytes(path);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

} // namespace

void tst_EndToEnd::alarmFrameReachesAlarmListAndEventLog()
{
    using Unit = App::ConfigureUnitPresenter;
    auto *unit = qobject_cast<Unit *>(p.manager->configureUnitPresenter());
    QVERIFY(unit);
    // Transformer 1 (node 4, side 0) reports its internal contact 2, in
    // use by default.
    const auto board = Unit::UnitBoards(Unit::START_XFM);
    QVERIFY(unit->isBoardEnabled(board));
    const int node = 4;
    const quint16 contact = 0x0002;
    const int event = 601;

    auto *alarms = qobject_cast<App::AlarmListPanelPresenter *>(p.manager->alarmListPanelPresenter());
    QVERIFY(alarms);
    QAbstractItemModel *list = alarms->alarmListModel();
    const int before = list->rowCount();

    injectContacts(p.model, node, contact);
    QTRY_COMPARE_WITH_TIMEOUT(list->rowCount(), before + 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(alarms->activeAlarmCount(), 1, 5000);
    const QStringList raised = alarmRows(list);
    qInfo().noquote() << "raised:" << raised;

    injectContacts(p.model, node, 0x0000);
    QTRY_COMPARE_WITH_TIMEOUT(alarms->activeAlarmCount(), 0, 5000);
    qInfo().noquote() << "cleared:" << alarmRows(list);

    // The unit logs what its boards report: the raise and the clear go into
    // its event database, which this program only reads.
    const QString database = g_workingFolder + QLatin1Char('/') + QLatin1String(SqlHelper::FileName);
    SqlHelper writer;
    if (!QFileInfo::exists(database))
        QCOMPARE(writer.createDatabase(), 0);
    const qint32 now = qint32(QDateTime::currentSecsSinceEpoch());
    for (int active : {1, 0}) {
        EventLogRecord record;
        record.Time = now;
        record.Millisecs = quint16(active ? 100 : 200);
        record.SourceMac = quint16(node);
        record.Component = quint16(board);
        record.EventId = quint16(event);
        record.ActiveClear = active;
        QCOMPARE(writer.insertEventLogRecord(record), 0);
    }
    const QList<QList<qint64>> rows = databaseRows(database);
    QCOMPARE(rows, (QList<QList<qint64>>{{node, board, event, 1}, {node, board, event, 0}}));

    // The event log screen's table takes them up on its next poll.
    QAbstractItemModel *events = p.manager->eventLogPresenter()->upsEventLogModel();
    QTRY_COMPARE_WITH_TIMEOUT(events->rowCount(), 2, 10000);
    m_eventRows = 2;
}

void tst_EndToEnd::exportsReadBack()
{
    QVERIFY(loginAs(IShellPresenter::ServiceRole));
    const QString destination = m_destination.path();

    // The settings, encrypted like the settings file.
    QVERIFY(shell()->exportFile(QStringLiteral("settings"), destination, QStringLiteral("INI")));
    const QStringList exportFiles = QDir(destination).entryList({QStringLiteral("settings.*")}, QDir::Files);
    QCOMPARE(exportFiles.size(), 1);
    const QString settingsExport = destination + QLatin1Char('/') + exportFiles.constFirst();
    {
        DecryptedIni exported(settingsExport);
        QCOMPARE(exported->value(QStringLiteral("All/") + p.settings->keyForSetting(ISettings::PinOperator)).toString(),
                 QString::fromLatin1(operatorPin));
        QCOMPARE(exported->value(QStringLiteral("All/") + p.settings->keyForSetting(ISettings::UnitName)).toString(),
                 p.settings->settingValue(ISettings::UnitName).toString());
        QVERIFY(!exported->allKeys().isEmpty());
    }
    QVERIFY(!readBytes(settingsExport).contains("PinOperator"));

    // The event log: the database's two rows after the version table.
    QVERIFY(p.manager->eventLogPresenter()->exportFile(QStringLiteral("events"), destination, QStringLiteral("CSV")));
    const QString eventText = readText(destination + QStringLiteral("/events.csv"));
    const QStringList eventLines = eventText.split(QLatin1Char('\n'));
    // The version table (this display's own version first), an empty line,
    // the header, then the events.
    QVERIFY2(eventLines.size() > 4, qPrintable(eventText));
    QVERIFY2(eventLines.at(1).contains(QLatin1String("V01.400.01")), qPrintable(eventText));
    const int header = eventLines.indexOf(QRegularExpression(QStringLiteral("Date/Time,Type,ID,Status,.*")));
    QVERIFY2(header > 0, qPrintable(eventText));
    QStringList rows = eventLines.mid(header + 1);
    rows.removeAll(QString());
    QCOMPARE(rows.size(), m_eventRows);
    for (const QString &row : rows)
        QVERIFY2(row.contains(QLatin1String(",601,")), qPrintable(row));

    // The metering table as shown: two header lines, then one line per row.
    auto *metering = qobject_cast<App::MeteringPresenter *>(p.manager->meteringsPresenter());
    QVERIFY(metering);
    QVERIFY(metering->exportFile(QStringLiteral("metering"), destination, QStringLiteral("CSV")));
    // Named with the format as given.
    const QString meteringFile = destination + QStringLiteral("/metering.CSV");
    QVERIFY(readBytes(meteringFile).startsWith("\xEF\xBB\xBF"));
    const QStringList meteringLines = readText(meteringFile)
                                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QAbstractItemModel *table = metering->systemTable();
    QVERIFY(table->rowCount() > 0);
    QCOMPARE(meteringLines.size(), table->rowCount() + 2);
    QCOMPARE(meteringLines.at(2).section(QLatin1Char(','), 0, 0), table->index(0, 1).data().toString());
}

void tst_EndToEnd::screenshots()
{
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("VCE_SCREENSHOTS names no folder");
    QVERIFY(loginAs(IShellPresenter::ServiceRole));
    QVERIFY(selectTab(IShellPresenter::Status));
    shell()->setCurrentScreen(IShellPresenter::StatusLanding);
    QVERIFY(waitForScreen(IShellPresenter::StatusLanding));
    QVERIFY(shot(QStringLiteral("shell-status")));
    QVERIFY(openMenu());
    QVERIFY(shot(QStringLiteral("shell-menu"), true));
    QVERIFY(closeMenu());

    // One screen of each menu, reached as a user would.
    struct Shot
    {
        int tab;
        QStringList path;
        const char *file;
    };
    const Shot shots[] = {
        {IShellPresenter::Status, {QStringLiteral("Metering")}, "status-metering"},
        {IShellPresenter::Status, {QStringLiteral("Display Options"), QStringLiteral("Display Properties")},
         "status-display-properties"},
        {IShellPresenter::Settings, {QStringLiteral("Network")}, "setup-network"},
        {IShellPresenter::Service, {QStringLiteral("Diagnostics")}, "service-diagnostics"},
    };
    for (const Shot &picture : shots) {
        if (int(shell()->currentTab()) != picture.tab)
            QVERIFY2(selectTab(picture.tab), picture.file);
        QVERIFY2(goTo(picture.path), picture.file);
        QVERIFY2(waitForScreen(int(shell()->currentScreen())), picture.file);
        QVERIFY2(shot(QLatin1String(picture.file)), picture.file);
        if (qstrcmp(picture.file, "setup-network") == 0) {
            // The method row switched to "Static" shows the address rows.
            auto *browser = currentScreen()->findChild<QQuickItem *>(QStringLiteral("networkBrowser"));
            QVERIFY(browser);
            QVariant method;
            QVERIFY(QMetaObject::invokeMethod(browser, "rowItem", Q_RETURN_ARG(QVariant, method), Q_ARG(QVariant, 2)));
            auto *combo = method.value<QQuickItem *>()->findChild<QQuickItem *>(QStringLiteral("combo"));
            QVERIFY(combo);
            combo->setProperty("currentIndex", 1);
            QTest::qWait(100);
            QVERIFY(shot(QStringLiteral("setup-network-static")));
            // An address row's keyboard: "Next Field", then Cancel and OK.
            QVariant address;
            QVERIFY(QMetaObject::invokeMethod(browser, "rowItem", Q_RETURN_ARG(QVariant, address),
                                              Q_ARG(QVariant, 3)));
            auto *field = address.value<QQuickItem *>()->property("propLineEditItem").value<QQuickItem *>();
            QVERIFY(field && click(field));
            QQuickItem *keyboard = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    keyboard = field->property("keyboard").value<QQuickItem *>();
                    return keyboard && keyboard->isVisible();
                },
                3000));
            QVERIFY(keyboard->findChild<QQuickItem *>(QStringLiteral("nextButton"))->isVisible());
            QVERIFY(shot(QStringLiteral("setup-network-keyboard")));
            QVERIFY(click(keyboard->findChild<QQuickItem *>(QStringLiteral("cancelButton"))));
            // The change is not saved: the panel's Cancel.
            QQuickItem *panel = browser->parentItem();
            while (panel && panel->metaObject()->indexOfMethod("revert()") < 0)
                panel = panel->parentItem();
            QVERIFY(panel && QMetaObject::invokeMethod(panel, "revert"));
        }
    }
    // The event log beside the status panel, as a user puts it there.
    p.settings->setSettingValue(
        ISettings::ContentConfigData,
        QStringLiteral(R"([{"hgs":"1,1","name":"Events","panels":"2,4","wds":"0.5,0.5"}])"));
    QVERIFY(selectTab(IShellPresenter::Status));
    QVERIFY(waitForScreen(IShellPresenter::StatusLanding));
    QTest::qWait(500);
    QVERIFY(shot(QStringLiteral("status-event-log")));
    p.settings->setSettingValue(ISettings::ContentConfigData, ISettings::DefaultContentConfig);
}

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    g_workingFolder = scratch.path() + QStringLiteral("/work");
    g_privateRoot = scratch.path() + QStringLiteral("/private");
    QDir().mkpath(g_workingFolder);
    QDir::setCurrent(g_workingFolder);
    App::SettingsFiles::setPrivateRoot(g_privateRoot);
    if (!QDir(g_workingFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) {
        std::fprintf(stderr, "FAIL!  : the working folder is not empty\n");
        return 1;
    }

    // No locale is set: the machine's own, as the user has it. A locale
    // whose formats the editor does not offer must not show as a fault.
    useRuntimeFolder(scratch.path());

    g_previousHandler = qInstallMessageHandler(collectWarnings);
    Program program = App::startUp(argc, argv);

    int failures = 0;
    {
        tst_EndToEnd tests(program);
        failures = QTest::qExec(&tests, argc, argv);
    }

    App::shutDown(program, 0);
    // Nothing of this process is left in the private folder, and the
    // settings are on disk, encrypted.
    const QString processFolder =
            g_privateRoot + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid());
    if (QFileInfo::exists(processFolder)
        || !QDir(g_privateRoot).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) {
        std::fprintf(stderr, "FAIL!  : the private working folder is not empty: %s\n", qPrintable(g_privateRoot));
        ++failures;
    }
    if (!decryptedText(g_workingFolder + QStringLiteral("/qv6-ui.ini")).contains("PinOperator=")) {
        std::fprintf(stderr, "FAIL!  : qv6-ui.ini does not decrypt to the changed settings\n");
        ++failures;
    }
    if (!g_warnings.isEmpty()) {
        std::fprintf(stderr, "FAIL!  : warnings during shut-down:\n%s\n", qPrintable(takeWarnings()));
        ++failures;
    }
    qInstallMessageHandler(g_previousHandler);
    App::SettingsFiles::setPrivateRoot(QString());
    QDir::setCurrent(previous);
    return failures;
}

#include "tst_endtoend.moc"
