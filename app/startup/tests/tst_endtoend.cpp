// The whole program as a user meets it: the real start-up on an empty
// working folder, every role reaching every screen of every menu through
// the shell's own tabs, menu button and menu entries, settings reaching
// the encrypted file, a status record and a bus frame reaching the screens,
// the three exports, and a shut-down that leaves no plain copy behind.
// The application object is the process's only QApplication, so this test
// has its own main().
//
// With VCE_SCREENSHOTS naming a folder (run under xvfb-run -a), it also
// saves the shell and one screen per menu as PNG files for a person to
// look at.

#include "programwindow.h"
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

QList<QObject *> objectList(const QVariant &value)
{
    QList<QObject *> list;
    for (const QVariant &v : value.toList())
        list << v.value<QObject *>();
    if (list.isEmpty())
        list = value.value<QList<QObject *>>();
    return list;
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
    QList<QObject *> menuActions() const;
    bool clickMenuEntry(QObject *action);
    QQuickItem *currentScreen() const;
    bool waitForScreen(int screen);
    // Every screen entry of the current tab's menu, as paths of names from
    // the top level down to the entry.
    QList<QStringList> screenEntries();
    bool goTo(const QStringList &path);
    bool selectTab(int tab);
    QString plainSettings() const;
    // With VCE_SCREENSHOTS naming a folder, the window as it stands, for a
    // person to look at.
    bool shot(const QString &name);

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
    if (!target || !target->isVisible())
        return false;
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseMove(p.view, centre.toPoint());
    QTest::mouseClick(p.view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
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
    // which cannot be skipped: the user configures the unit and takes every
    // page's proposal.
    QQuickItem *gsw = item("gswLoader");
    QVERIFY(gsw->isVisible());
    QVERIFY(!item("shell")->isVisible());
    QVERIFY(!gsw->findChild<QQuickItem *>(QStringLiteral("skipButton"))->isVisible());
    QVERIFY(click(gsw->findChild<QQuickItem *>(QStringLiteral("configureButton"))));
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
    }
    qInfo().noquote() << "getting-started pages:" << pages.join(QStringLiteral(" / "));
    QTRY_VERIFY(!gsw->isVisible());
    QTRY_VERIFY(item("shell")->isVisible());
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
    // The unit as the configure-unit screen sets it up: transformer 1
    // enabled and saved.
    using Unit = App::ConfigureUnitPresenter;
    auto *unit = qobject_cast<Unit *>(p.manager->configureUnitPresenter());
    QVERIFY(unit);
    const auto board = Unit::UnitBoards(Unit::START_XFM);
    QVERIFY(!unit->isBoardEnabled(board));
    QVERIFY(!shell()->isSupportedScreen(IShellPresenter::ConfigureStatusGauge));
    unit->setSettingValue(board, Unit::Enabled, unit->valueForOption(board, Unit::Enabled, 1));
    unit->validate(board, QVariantList(), false, true);
    unit->saveComplete(board);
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
    if (click(pad ? pad->findChild<QQuickItem *>(QStringLiteral("leftButton")) : nullptr)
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

QList<QObject *> tst_EndToEnd::menuActions() const
{
    QQuickItem *menu = item("mainMenu")->property("menu").value<QQuickItem *>();
    return objectList(menu->property("currentActions"));
}

bool tst_EndToEnd::clickMenuEntry(QObject *action)
{
    QQuickItem *menu = item("mainMenu")->property("menu").value<QQuickItem *>();
    auto *list = menu->findChild<QQuickItem *>(QStringLiteral("items"));
    if (!list)
        return false;
    auto *flickable = list;
    QQuickItem *column = flickable->property("contentItem").value<QQuickItem *>();
    if (!column || column->childItems().isEmpty())
        return false;
    column = column->childItems().constFirst();
    // The rows of the level just opened, laid out as the next frame shows them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMetaObject::invokeMethod(column, "forceLayout");
    for (QQuickItem *row : column->childItems()) {
        if (row->property("action").value<QObject *>() != action || !row->isVisible())
            continue;
        // Scrolled into view as a finger would, then touched.
        const qreal maxY = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY", qBound(0.0, row->y(), maxY));
        return click(row);
    }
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

QList<QStringList> tst_EndToEnd::screenEntries()
{
    QList<QStringList> entries;
    if (!openMenu())
        return entries;
    const QList<QObject *> top = menuActions();
    for (QObject *action : top) {
        if (!action->property("visible").toBool())
            continue;
        const QString name = action->property("name").toString();
        QList<QObject *> subs;
        const QQmlListReference subActions(action, "subActions");
        for (int i = 0; i < subActions.count(); ++i)
            subs << subActions.at(i);
        if (subs.isEmpty()) {
            if (action->property("opensScreen").toBool())
                entries << QStringList{name};
            continue;
        }
        for (QObject *sub : subs) {
            if (sub->property("visible").toBool() && sub->property("opensScreen").toBool())
                entries << QStringList{name, sub->property("name").toString()};
        }
    }
    // The service-mode screen last: after it opened, touches were seen to get
    // lost (see openMenu()).
    std::stable_partition(entries.begin(), entries.end(),
                          [](const QStringList &path) { return path.constLast() != QLatin1String("Service Mode"); });
    // Closed again by a touch outside the menu.
    click(item("mainMenu")->findChild<QQuickItem *>(QStringLiteral("outside")));
    if (!QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000))
        entries.clear();
    return entries;
}

bool tst_EndToEnd::goTo(const QStringList &path)
{
    if (!openMenu())
        return false;
    for (const QString &name : path) {
        QObject *found = nullptr;
        for (QObject *action : menuActions()) {
            if (action->property("name").toString() == name && action->property("visible").toBool())
                found = action;
        }
        if (!found || !clickMenuEntry(found)) {
            QStringList shown;
            for (QObject *action : menuActions())
                shown << action->property("name").toString() + QLatin1Char(':') + action->property("visible").toString();
            qWarning().noquote() << "menu entry" << name << (found ? "not touched" : "not found") << "in" << shown;
            return false;
        }
    }
    return true;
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

    QStringList reached;
    QStringList faults;
    // The walk's pictures: walk-<role>-<tab>-<entry>.png.
    const QString shotPrefix = QStringLiteral("walk-") + QLatin1String(QTest::currentDataTag()) + QLatin1Char('-');
    for (int tab : tabs) {
        QVERIFY2(selectTab(tab), tabNames[tab]);
        QVERIFY(shot(shotPrefix + QLatin1String(tabNames[tab])));
        if (!qEnvironmentVariableIsEmpty("VCE_SCREENSHOTS")) {
            QVERIFY(openMenu());
            QVERIFY(shot(shotPrefix + QLatin1String(tabNames[tab]) + QStringLiteral("-menu")));
            click(item("mainMenu")->findChild<QQuickItem *>(QStringLiteral("outside")));
        }
        const QList<QStringList> entries = screenEntries();
        QVERIFY2(!entries.isEmpty(), tabNames[tab]);
        for (const QStringList &path : entries) {
            const QString where = QString::fromLatin1(tabNames[tab]) + QLatin1Char('/') + path.join(QLatin1Char('/'));
            // A screen of another tab's menu switches the tab: back to this one.
            if (int(shell()->currentTab()) != tab)
                QVERIFY2(selectTab(tab), qPrintable(where));
            QVERIFY2(goTo(path), qPrintable(where));
            const int screen = int(shell()->currentScreen());
            QVERIFY2(waitForScreen(screen), qPrintable(where));
            QQuickItem *shown = currentScreen();
            const bool placeholder = QString::fromLatin1(shown->metaObject()->className())
                                             .startsWith(QLatin1String("PlaceholderScreen"));
            QVERIFY2(!placeholder, qPrintable(where + QStringLiteral(" shows the placeholder")));
            // What the new screen posted runs before the check.
            QCoreApplication::processEvents();
            if (screen == IShellPresenter::ConfigureStatusGauge) {
                // Nothing changed yet: nothing to save or cancel.
                for (const char *name : {"saveButton", "cancelButton"}) {
                    QQuickItem *button = ProgramWindow::findItem(shown, QLatin1String(name));
                    QVERIFY2(button && !button->isEnabled(), qPrintable(where + QLatin1Char(' ') + QLatin1String(name)));
                }
            }
            // Every screen is visited; the warnings of each are told at the end.
            if (!g_warnings.isEmpty())
                faults << where + QLatin1Char('\n') + takeWarnings();
            reached << screenName(screen);
            QString file = shotPrefix + QLatin1String(tabNames[tab]) + QLatin1Char('-') + path.join(QLatin1Char('-'));
            QVERIFY2(shot(file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("_"))),
                     qPrintable(where));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(reached.contains(QStringLiteral("Alarms")));
    qInfo().noquote() << "reached" << reached.size() << "screens:" << reached.join(QLatin1Char(' '));
}

bool tst_EndToEnd::shot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    // Grabbing renders the scene as it stands, once a closing menu is gone.
    if (!name.endsWith(QLatin1String("menu"))
        && !QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000))
        return false;
    // Slides and fades settled, as a person would look.
    QTest::qWait(600);
    const QImage image = p.view->grabWindow();
    return QDir().mkpath(folder) && !image.isNull()
            && image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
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
        value = setting == ISettings::PinOperator ? QStringLiteral("8642") : QStringLiteral("End to end 42");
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
    QVERIFY(QDir().mkpath(folder));
    const auto save = [this, &folder](const QString &name) {
        // Grabbing renders the scene as it stands, once a closing menu is gone.
        if (name != QLatin1String("shell-menu")
            && !QTest::qWaitFor([this] { return !item("mainMenu")->isVisible(); }, 3000))
            return false;
        const QImage image = p.view->grabWindow();
        return !image.isNull() && image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    };

    QVERIFY(loginAs(IShellPresenter::ServiceRole));
    QVERIFY(selectTab(IShellPresenter::Status));
    shell()->setCurrentScreen(IShellPresenter::StatusLanding);
    QVERIFY(waitForScreen(IShellPresenter::StatusLanding));
    QVERIFY(save(QStringLiteral("shell-status")));
    QVERIFY(openMenu());
    QVERIFY(save(QStringLiteral("shell-menu")));
    click(item("mainMenu")->findChild<QQuickItem *>(QStringLiteral("outside")));
    QTRY_VERIFY(!item("mainMenu")->isVisible());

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
    for (const Shot &shot : shots) {
        if (int(shell()->currentTab()) != shot.tab)
            QVERIFY2(selectTab(shot.tab), shot.file);
        QVERIFY2(goTo(shot.path), shot.file);
        QVERIFY2(waitForScreen(int(shell()->currentScreen())), shot.file);
        QVERIFY2(save(QLatin1String(shot.file)), shot.file);
        if (qstrcmp(shot.file, "setup-network") == 0) {
            // The method row switched to "Static" shows the address rows.
            auto *browser = currentScreen()->findChild<QQuickItem *>(QStringLiteral("networkBrowser"));
            QVERIFY(browser);
            QVariant method;
            QVERIFY(QMetaObject::invokeMethod(browser, "rowItem", Q_RETURN_ARG(QVariant, method), Q_ARG(QVariant, 2)));
            auto *combo = method.value<QQuickItem *>()->findChild<QQuickItem *>(QStringLiteral("combo"));
            QVERIFY(combo);
            combo->setProperty("currentIndex", 1);
            QTest::qWait(100);
            QVERIFY(save(QStringLiteral("setup-network-static")));
            // The change is not saved: the panel's Cancel.
            QQuickItem *panel = browser->parentItem();
            while (panel && panel->metaObject()->indexOfMethod("revert()") < 0)
                panel = panel->parentItem();
            QVERIFY(panel && QMetaObject::invokeMethod(panel, "revert"));
        }
    }
    QVERIFY(selectTab(IShellPresenter::Status));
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

    // The machine's own locale, as the user has it: a locale whose formats
    // the editor does not offer must not show as a fault.
    // The user's runtime folder, as a desktop session has it.
    const QString runtime = scratch.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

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
