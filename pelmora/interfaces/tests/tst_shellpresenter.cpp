/*
 * Drives a shell presenter against fake settings and checks navigation, roles and PINs, status
 * texts, settings export to removable media and touch screen calibration. A test prepares the
 * environment and the settings first and builds the shell on them afterwards, because the shell
 * reads its media root, PINs and timers from there and then follows changes by signal. Requests go
 * in through C++ setters, by property or method name, or from a small QML scene; results are read
 * back from getters, signal spies and the folders on disk. Files, windows, mounts and the
 * calibration process are real, while the settings store is a fake whose export result and flush
 * signal the test controls. The environment and the scratch folder are shared by the whole
 * process, so they are set up and taken down around every data row.
 */
#include "fakepresenters.h"
#include "fakesettings.h"
#include "mediaroot.h"

#include <privatemount.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace Pelmora;
using S = IShellPresenter;

namespace {

// A shell whose application quit is only counted, whose export watcher can
// be looked at, and whose role is set without a PIN.
class TestShell : public FakeShellPresenter
{
public:
    using FakeShellPresenter::FakeShellPresenter;
    // Lets calibration() compare the count before and after the settings are flushed, while the
    // test process itself keeps running.
    int quits = 0;
    // Shows which folders the base class follows for changes, so that a test can check the watch
    // list itself and not just wait for its effect.
    QStringList watchedFolders() const { return m_exportWatcher.directories(); }
    // Writes the field directly: no PIN setting is consulted and no userRoleChanged is emitted. A
    // test that counts role signals has to go through login(), autoLogin() or logout() instead.
    void setRole(UserRole role) { m_userRole = role; }

protected:
    // Does not call the base version, since a real quit would end the test run in the middle of a
    // row.
    void quitApplication() override { ++quits; }
};

// Translates the shell's texts by a fixed table, as a loaded language would.
class TableTranslator : public QTranslator
{
public:
    // Keyed by the source text as it is handed to translation, placeholders included. The key is
    // "%1 REMAINING" and not "5 MIN REMAINING", because the parameter is filled in after the
    // lookup.
    QHash<QString, QString> texts;
    // A text missing from the table gives a null string, which Qt takes as "not translated" and
    // answers with the source text. A table therefore needs just the texts its test looks at.
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        // The context is the fully qualified name of the class that declares the texts. Other
        // classes' texts stay untouched while this translator is installed.
        if (qstrcmp(context, "Pelmora::IShellPresenter") != 0)
            return {};
        return texts.value(QString::fromUtf8(sourceText));
    }
    // A QTranslator without a loaded file calls itself empty, and installTranslator() returns
    // false for an empty one. Without this override the check around the installation in
    // statusLanguageSwitch() would fail.
    bool isEmpty() const override { return false; }
};

// How the export panel hands a target over: a typed name with a
// destination, a name with a folder dialog's URL, or no destination and the
// whole target as a path (proposed) or as the file dialog's URL; or a
// caller's faulty folder: relative, or a URL climbing out of its medium.
enum ExportForm { TypedName, FolderUrl, WholePath, DialogUrl, RelativeFolder, ClimbingFolderUrl };

// Sets an environment variable for as long as it lives.
class ScopedEnvironment
{
public:
    // Keeps the bare pointer and uses it again in the destructor, so the name must outlive the
    // object, as a string literal does. The old state is read in the initialisers, before the body
    // overwrites the variable.
    ScopedEnvironment(const char *name, const QString &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_saved(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    // Puts back the absence of the variable as well as its value. The saved bytes alone would not
    // do, since they are empty both for an unset variable and for one set to nothing.
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

// Hidden entries are listed too, so a temporary file left behind by an export breaks the
// comparison. The order is by character code, capitals before small letters, whatever the locale,
// and expected lists must be written that way. A folder that does not exist gives the same empty
// list as an empty one.
QStringList sortedEntries(const QString &folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// Creates the file or truncates an existing one; the folder must already be there. A short write
// counts as failure. Empty content works too: 0 bytes written equals size 0, and an empty file
// remains.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, just like an empty one. Callers compare the
// folder's entries first, so that a missing file is noticed there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, apart from the reserved names init() and cleanup() and
// the "_data" slots, which fill the rows for the test they are named after. A helper must stay out
// of that section or it would run as a test. One object serves the whole run, so its members carry
// over unless init() or cleanup() resets them.
class tst_ShellPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Tab and screen requests: landing screens, the first supported screen
    // of a tab's range, the tab that follows a screen.
    void navigation_data();
    void navigation();
    // The previous value is announced before the new one, and a screen of
    // another tab changes the tab between the two screen signals.
    void navigationSignalOrder();
    // The supported sets and the flags change, and announce, only on a change.
    void supportedSetsAndFlags();
    // init() runs the program's hooks, turns the backlight on and takes the
    // default role.
    void initOrder();
    void names_data();
    void names();

    // The role follows the PIN settings: administrator before operator
    // before service; an empty PIN opens nothing above the default role.
    void login_data();
    void login();
    // Role signals around auto-login, logout and PIN setting changes; no
    // role change while logout is disabled.
    void roleChanges();
    // The PIN editor's refusals; equalling another role's PIN is refused
    // without naming that role.
    void pinChangeWarning_data();
    void pinChangeWarning();

    // The status line's texts, parameter and colour state per code.
    void statusMessages_data();
    void statusMessages();
    // A new parameter for the same code is a change; the same one is not.
    void statusParameterChange();
    // A language switch re-reads the texts, now translated.
    void statusLanguageSwitch();

    // The "sd*" folders of the media root, sorted ignoring case.
    void exportDestinations_data();
    void exportDestinations();
    void exportDestinationAddedLater();
    void exportRootMissing();
    // A medium is a folder with a file system mounted on it: the folder an
    // unmounted stick leaves is no longer listed, and an export into it,
    // by name or as a whole path, says "No medium" and writes nothing.
    void unmountedMedium();
    // A link in the media root, named "sd…" or not, is no medium, wherever
    // it leads: not listed, and an export into it writes nothing. A target
    // directly in the root lies on no medium, unless one is mounted on the
    // root itself, which is then listed and written.
    void mediaRootAndLinks();
    // The finished file replaces the target; a failure leaves the folder as
    // it was, an earlier file included.
    void exportFile_data();
    void exportFile();
    // The export carries the PINs: below the role the table names for it,
    // nothing is written and the failure says why.
    void exportNeedsItsRole_data();
    void exportNeedsItsRole();
    // The file comes out where the user chose it: "#", "?" and "%41" stay
    // in the name; a name that would leave its destination is refused.
    void exportFileTarget_data();
    void exportFileTarget();
    // Media a desktop mounts below <root>/<user> are destinations beside
    // the "sd*" entries, also when the user folder appears later.
    void desktopMedia();
    // The file dialog starts on the first medium, else in the documents or
    // home folder, never at the file-system root.
    void exportStartFolder_data();
    void exportStartFolder();
    void defaultExportFileName_data();
    void defaultExportFileName();

    // The calibration program runs with the windows hidden; success asks
    // for a restart that comes only after the settings are written.
    void calibration_data();
    void calibration();
    void calibrationProgramMissing();
    // Below the administrator the calibration runs only again while one
    // waits to be confirmed (a screen that does not answer could not be
    // logged in to); anyone may confirm one.
    void calibrationByRole_data();
    void calibrationByRole();
    void calibrationFinishedWithoutExecutor();

    // What the frame's QML reads and calls reaches the shell.
    void qmlUse();

private:
    // Replaced for each row, and its destructor deletes the folder with all it holds. It is null
    // between cleanup() and the next init(), so mediaFolder() may be called only after init() has
    // created it.
    std::unique_ptr<QTemporaryDir> m_scratch;
    // The PATH as init() found it, because the calibration tests put a folder in front of it or
    // replace it altogether.
    QByteArray m_path;
    QString mediaFolder() const { return m_scratch->filePath(QStringLiteral("media")); }
};

void tst_ShellPresenter::init()
{
    // Plain folders stand for media here, but in unmountedMedium().
    setPlainFoldersAreMedia(true);
    // The folder must exist before mediaFolder() is used, and the variable must be set before a
    // test builds its shell, so that the shell's first look at the media already goes to the
    // scratch folder and not to the machine's real media. If a check fails here, Qt Test does not
    // run the test body for that row.
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    QVERIFY(QDir().mkpath(mediaFolder()));
    qputenv("VCE_MEDIA_ROOT", mediaFolder().toLocal8Bit());
    m_path = qgetenv("PATH");
}

void tst_ShellPresenter::cleanup()
{
    // Runs after a failed row as well, so tests may change these variables without undoing it
    // themselves. The shell and its folder watcher were local to the test body and are gone by
    // now, so nothing still follows the folder that is deleted last.
    qputenv("PATH", m_path);
    qunsetenv("VCE_MEDIA_ROOT");
    qunsetenv("VCE_TS_CALIBRATE_RESULT");
    m_scratch.reset();
}

// Tabs and screens travel as int, which is also what navigation() hands to setProperty(). The
// supported list decides where a request ends: the search starts at the requested or landing
// screen, goes upwards within the tab's range, and falls back to its starting point when it finds
// nothing.
void tst_ShellPresenter::navigation_data()
{
    QTest::addColumn<QList<int>>("supported");
    QTest::addColumn<int>("startTab");
    QTest::addColumn<int>("startScreen"); // -1: the start tab's landing screen
    QTest::addColumn<bool>("requestTab"); // else a screen request
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("tabSignals");

    const QList<int> none;
    // Asking for the tab that is already current must not be dropped as "no change": the tab
    // signal stays out, yet the screen moves from About back to the landing screen.
    QTest::newRow("Status again: no tab signal, landing requested")
        << none << int(S::Status) << int(S::About) << true << int(S::Status) << int(S::Status) << int(S::StatusLanding) << 0;
    // Search and Lock have no landing screen of their own, so the tab changes with one signal and
    // the screen that was showing stays.
    QTest::newRow("Search keeps the screen")
        << none << int(S::Status) << int(S::About) << true << int(S::Search) << int(S::Search) << int(S::About) << 1;
    QTest::newRow("Lock keeps the screen")
        << none << int(S::Operations) << -1 << true << int(S::Lock) << int(S::Lock) << int(S::UnitOperations) << 1;
    // With Thresholds as the one supported screen, the tab's landing screen UnitOperations is
    // passed over and the search ends at Thresholds. The next row has nothing supported and so
    // ends at the landing screen ServiceHistory.
    QTest::newRow("Operate lands on its first supported screen")
        << QList<int>{S::Thresholds} << int(S::Status) << -1 << true << int(S::Operations) << int(S::Operations)
        << int(S::Thresholds) << 1;
    QTest::newRow("no supported screen: the landing screen itself")
        << none << int(S::Status) << -1 << true << int(S::Service) << int(S::Service) << int(S::ServiceHistory) << 1;
    QTest::newRow("Setup lands on ManagePermissions")
        << QList<int>{S::ManagePermissions} << int(S::Status) << -1 << true << int(S::Settings) << int(S::Settings)
        << int(S::ManagePermissions) << 1;
    // UnitOperations is supported but lies before the requested BatteryOperations. The search does
    // not turn back, so the request stands although it is not in the supported set.
    QTest::newRow("the scan never goes below the request")
        << QList<int>{S::UnitOperations} << int(S::Operations) << -1 << false << int(S::BatteryOperations)
        << int(S::Operations) << int(S::BatteryOperations) << 0;
    // The one supported screen belongs to the Operations tab. A search that ran past the end of
    // the Status range would find it and pull the user into another tab.
    QTest::newRow("the scan stops at the tab's range")
        << QList<int>{S::UnitOperations} << int(S::Status) << -1 << false << int(S::TechnicalSupport)
        << int(S::Status) << int(S::TechnicalSupport) << 0;
    // The tab has to change to Status here, but the landing that normally goes with a tab change
    // must not replace the Metering screen that was asked for.
    QTest::newRow("Metering from Setup: Status tab, no Status landing")
        << none << int(S::Settings) << -1 << false << int(S::Metering) << int(S::Status) << int(S::Metering) << 1;
    // Every menu holds Events, the logs, Technical Support and About:
    // opened from it, they stay under its tab.
    for (const S::Screen shared : {S::Alarms, S::AuditLog, S::SysLog, S::TechnicalSupport, S::About}) {
        // Five screens times three tabs give fifteen rows, each with no tab signal. The row names
        // are built from the enumerators' own names, and newRow() copies the text, so the
        // temporary array may go out of scope.
        for (const S::Tab tab : {S::Operations, S::Service, S::Settings}) {
            const QByteArray name = QByteArray(QMetaEnum::fromType<S::Screen>().valueToKey(shared)) + " keeps "
                + QMetaEnum::fromType<S::Tab>().valueToKey(tab);
            QTest::newRow(name.constData()) << none << int(tab) << -1 << false << int(shared) << int(tab)
                                            << int(shared) << 0;
        }
    }
    // The Setup menu holds the display options too: opened from it, they
    // stay under Setup; from any other tab they are Status screens.
    for (const S::Screen option : {S::DisplayProperties, S::Formats, S::DateAndTime, S::CustomizeLayout,
                                   S::CustomLabels}) {
        // Each option gives a pair of rows: from Setup the tab stays with no signal, from Operate
        // it changes to Status with one signal. The screen itself is the requested one in both.
        const QByteArray name = QMetaEnum::fromType<S::Screen>().valueToKey(option);
        QTest::newRow(QByteArray(name + " keeps Setup").constData())
            << none << int(S::Settings) << -1 << false << int(option) << int(S::Settings) << int(option) << 0;
        QTest::newRow(QByteArray(name + " from Operate: Status").constData())
            << none << int(S::Operations) << -1 << false << int(option) << int(S::Status) << int(option) << 1;
    }
    // ScreenSaver and Login belong to the Setup tab, unlike the shared screens above, so opening
    // them from Status, Operate or Service changes the tab once.
    QTest::newRow("ScreenSaver from Status")
        << none << int(S::Status) << -1 << false << int(S::ScreenSaver) << int(S::Settings) << int(S::ScreenSaver) << 1;
    QTest::newRow("ScreenSaver from Operate")
        << none << int(S::Operations) << -1 << false << int(S::ScreenSaver) << int(S::Settings) << int(S::ScreenSaver) << 1;
    QTest::newRow("Login from Service")
        << none << int(S::Service) << -1 << false << int(S::Login) << int(S::Settings) << int(S::Login) << 1;
    // Login is the one supported screen, yet the request for ScreenSaver is not redirected to it:
    // this screen is shown as asked, supported or not.
    QTest::newRow("ScreenSaver from Setup is not searched on")
        << QList<int>{S::Login} << int(S::Settings) << -1 << false << int(S::ScreenSaver) << int(S::Settings)
        << int(S::ScreenSaver) << 0;
    // Leaving Search or Lock by a screen request leads to the Status landing screen whatever was
    // asked for. Alarms is even supported here and still does not appear.
    QTest::newRow("any screen from Search: Status landing")
        << QList<int>{S::Alarms} << int(S::Search) << -1 << false << int(S::Alarms) << int(S::Status)
        << int(S::StatusLanding) << 1;
    QTest::newRow("any screen from Lock: Status landing")
        << none << int(S::Lock) << -1 << false << int(S::Thresholds) << int(S::Status)
        << int(S::StatusLanding) << 1;
    // A new shell shows StatusLanding and Search kept it, so this request names the current
    // screen. It is no change, and the tab stays Search, where the two rows above leave theirs.
    QTest::newRow("the current screen from Search: nothing")
        << none << int(S::Search) << -1 << false << int(S::StatusLanding) << int(S::Search) << int(S::StatusLanding) << 0;
}

// Brings the shell to its start state through the setters, then makes one request through
// setProperty(), as a QML assignment would. setProperty() returns false for an unknown property,
// so a renamed one is caught before the results are compared.
void tst_ShellPresenter::navigation()
{
    QFETCH(QList<int>, supported);
    QFETCH(int, startTab);
    QFETCH(int, startScreen);
    QFETCH(bool, requestTab);
    QFETCH(int, request);
    QFETCH(int, tab);
    QFETCH(int, screen);
    QFETCH(int, tabSignals);

    FakeSettings settings;
    FakeShellPresenter shell(settings);
    // The supported set comes before the tab, because the landing screen is chosen at the moment
    // the tab is set. In the other order, rows with a start screen of -1 could begin on a
    // different screen.
    for (int s : supported)
        shell.setScreenSupported(S::Screen(s), true);
    shell.setCurrentTab(S::Tab(startTab));
    if (startScreen >= 0)
        shell.setCurrentScreen(S::Screen(startScreen));
    // Guards the row itself: the start screen must not have moved the tab, or the request would be
    // tested from another place than the row names.
    QCOMPARE(int(shell.currentTab()), startTab);

    // Created after the preparation, so the tab change that led to the start state is not counted.
    QSignalSpy tabChanged(&shell, &S::currentTabChanged);
    if (requestTab)
        QVERIFY(shell.setProperty("currentTab", request));
    else
        QVERIFY(shell.setProperty("currentScreen", request));
    QCOMPARE(int(shell.currentTab()), tab);
    QCOMPARE(int(shell.currentScreen()), screen);
    QCOMPARE(tabChanged.count(), tabSignals);
}

void tst_ShellPresenter::navigationSignalOrder()
{
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    shell.setCurrentTab(S::Settings);
    // One list shared by four handlers records the order across signals. Separate spies would give
    // the counts but not which signal came first.
    QStringList order;
    connect(&shell, &S::lastTabChanged, this, [&] { order << QStringLiteral("lastTab"); });
    connect(&shell, &S::currentTabChanged, this, [&] { order << QStringLiteral("tab"); });
    connect(&shell, &S::lastScreenChanged, this, [&] { order << QStringLiteral("lastScreen"); });
    connect(&shell, &S::currentScreenChanged, this, [&] { order << QStringLiteral("screen"); });

    shell.setCurrentScreen(S::Metering);
    // The screen request opens with the old screen, changes the tab in between, and closes with
    // the new screen. A handler of the tab signals thus runs before the new screen has been
    // announced.
    QCOMPARE(order, QStringList({"lastScreen", "lastTab", "tab", "screen"}));
    QCOMPARE(shell.lastTab(), S::Settings);
    QCOMPARE(shell.lastScreen(), S::ManagePermissions);

    // A tab change ends in its landing screen.
    order.clear();
    // In a tab request the two signals about the tab are both out before the two about the screen,
    // because the landing screen follows from the finished tab change.
    shell.setCurrentTab(S::Service);
    QCOMPARE(order, QStringList({"lastTab", "tab", "lastScreen", "screen"}));
    QCOMPARE(shell.currentScreen(), S::ServiceHistory);
    QCOMPARE(shell.lastScreen(), S::Metering);
}

void tst_ShellPresenter::supportedSetsAndFlags()
{
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    QVERIFY(shell.supportedScreens().isEmpty());
    QVERIFY(shell.supportedComponents().isEmpty());

    QSignalSpy screens(&shell, &S::supportedScreensChanged);
    QSignalSpy components(&shell, &S::supportedComponentsChanged);
    shell.initAllScreens();
    shell.initAllScreens(); // announced also when equal
    QCOMPARE(screens.count(), 2);
    // The count, here and in initOrder(), changes with every screen that is added to or taken from
    // the full set. CUSTOM_SCREEN is not part of that set.
    QCOMPARE(shell.supportedScreens().size(), 52);
    QCOMPARE(shell.supportedScreens().first().toInt(), int(S::StatusLanding));
    QCOMPARE(shell.supportedScreens().last().toInt(), int(S::Login));
    QVERIFY(!shell.isSupportedScreen(S::CUSTOM_SCREEN));

    shell.initAllComponents();
    QCOMPARE(components.count(), 1);
    QCOMPARE(shell.supportedComponents().size(), 11);
    QVERIFY(shell.isSupportedComponent(S::SystemMeteringComponent));
    QVERIFY(!shell.isSupportedComponent(S::CUSTOM_COMPONENT));

    // Of these three calls only the first removal is a change: adding a screen that is present and
    // removing one that is absent are silent. With the two announcements of initAllScreens() that
    // makes 3.
    shell.setScreenSupported(S::About, true); // already there
    shell.setScreenSupported(S::About, false);
    shell.setScreenSupported(S::About, false);
    QCOMPARE(screens.count(), 3);
    QVERIFY(!shell.isSupportedScreen(S::About));
    // Both calls are changes, which with the one from initAllComponents() makes 3. The component
    // that was taken out and put back is found at the end of the list.
    shell.setComponentSupported(S::HelpComponent, false);
    shell.setComponentSupported(S::HelpComponent, true);
    QCOMPARE(components.count(), 3);
    QCOMPARE(shell.supportedComponents().last().toInt(), int(S::HelpComponent));

    // Flags: each setter announces a change and nothing else.
    struct Flag
    {
        // Looked up by text at run time, spelling included. A name that does not match a property
        // is noticed only by the isValid() check in the loop.
        const char *property;
        bool initial;
    };
    const Flag flags[] = {{"orsanaServiceHiden", false}, {"searchHiden", false}, {"helpHiden", false},
                          {"disableLogout", false},      {"loginScreenVisible", false}, {"canUpgrade", true},
                          {"backlightOff", true}};
    // Calls the typed setter that belongs to a property name, so the setters are tested and not
    // Qt's generic property write. An unlisted name falls through to backlightOff, so a flag added
    // to the table needs a branch here as well.
    const auto setters = [&](const QByteArray &property, bool value) {
        if (property == "orsanaServiceHiden")
            shell.setOrsanaServiceHiden(value);
        else if (property == "searchHiden")
            shell.setSearchHiden(value);
        else if (property == "helpHiden")
            shell.setHelpHidden(value);
        else if (property == "disableLogout")
            shell.setDisableLogout(value);
        else if (property == "loginScreenVisible")
            shell.setLoginScreenVisible(value);
        else if (property == "canUpgrade")
            shell.setCanUpgrade(value);
        else
            shell.setBacklightOff(value);
    };
    // Three calls per flag: the initial value again, the opposite, and the opposite once more.
    // Only the second is a change, hence exactly one signal. The spy takes the property's own
    // notify signal, so a property wired to another setter's signal would fail too.
    for (const Flag &flag : flags) {
        const QMetaProperty property = shell.metaObject()->property(shell.metaObject()->indexOfProperty(flag.property));
        QVERIFY2(property.isValid(), flag.property);
        QCOMPARE(property.read(&shell).toBool(), flag.initial);
        QSignalSpy changed(&shell, property.notifySignal());
        setters(flag.property, flag.initial);
        setters(flag.property, !flag.initial);
        setters(flag.property, !flag.initial);
        QVERIFY2(changed.count() == 1, flag.property);
        QCOMPARE(property.read(&shell).toBool(), !flag.initial);
    }
    // The loop left canUpgrade at false, so setting it to true is a real change. This signal
    // carries the new value, which the loop does not look at.
    QSignalSpy upgrade(&shell, &S::canUpgradeChanged);
    shell.setCanUpgrade(true);
    QCOMPARE(upgrade.count(), 1);
    QCOMPARE(upgrade.at(0).at(0).toBool(), true);

    // The defaults the program may override.
    QVERIFY(shell.exportSupported());
    QVERIFY(!shell.exportUseFileDialog());
    QVERIFY(shell.adminUpsSettings().isEmpty());
    QCOMPARE(shell.property("exportFormats").toStringList(), QStringList{QStringLiteral("INI")});
}

void tst_ShellPresenter::initOrder()
{
    // Records the hooks in the order in which init() calls them. The component hook does not fill
    // the set, so its entry in the list is the only trace it leaves.
    class HookedShell : public FakeShellPresenter
    {
    public:
        using FakeShellPresenter::FakeShellPresenter;
        QStringList calls;
        void initSupportedScreens() override
        {
            calls << QStringLiteral("screens");
            initAllScreens();
        }
        void initSupportedComponents() override { calls << QStringLiteral("components"); }
        bool autoLogin() override
        {
            // Adds " dark" if the backlight is still off at this moment. The expected entry has no
            // such ending, which proves that the light is turned on before the login and not
            // merely by the end of init().
            calls << QStringLiteral("autoLogin") + (backlightOff() ? QStringLiteral(" dark") : QString());
            return FakeShellPresenter::autoLogin();
        }
    };
    FakeSettings settings;
    // Without an administrator PIN the default role is administrator. That differs from the
    // observer a new shell starts as, so the login done by init() shows.
    settings.setSettingValue(ISettings::PinAdmin, QString());
    HookedShell shell(settings);
    QVERIFY(shell.backlightOff());
    QCOMPARE(shell.userRole(), S::ObserverRole);
    // The hooks are virtual, and a base class constructor cannot reach the overrides of a derived
    // class. They therefore run from this separate call, and a shell that has not been initialised
    // is dark and has the observer role.
    shell.init();
    QCOMPARE(shell.calls, QStringList({"screens", "components", "autoLogin"}));
    QVERIFY(!shell.backlightOff());
    QCOMPARE(shell.userRole(), S::AdminRole);
    QCOMPARE(shell.supportedScreens().size(), 52);
}

void tst_ShellPresenter::names_data()
{
    QTest::addColumn<bool>("isTab");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("Status tab") << true << int(S::Status) << "Status";
    QTest::newRow("Operations tab") << true << int(S::Operations) << "Operations";
    QTest::newRow("custom tab") << true << int(S::CUSTOM_TAB) << "CUSTOM_TAB";
    // Values outside the enumerations must give an empty name. The role is tried on both sides of
    // its range, with 7 and with -1, since a check of the upper end alone would let the negative
    // value through.
    QTest::newRow("no tab") << true << 9 << "";
    QTest::newRow("observer") << false << int(S::ObserverRole) << "Observer";
    QTest::newRow("admin") << false << int(S::AdminRole) << "Admin";
    QTest::newRow("service") << false << int(S::ServiceRole) << "Service";
    QTest::newRow("no role") << false << 7 << "";
    QTest::newRow("negative role") << false << -1 << "";
}

void tst_ShellPresenter::names()
{
    QFETCH(bool, isTab);
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(isTab ? S::name(S::Tab(value)) : S::name(S::UserRole(value)), name);
}

// One column is called operatorPin because QFETCH declares a variable with the column's name and
// "operator" is a C++ keyword. The start role follows from the empty PINs: no administrator PIN
// gives administrator, else no operator PIN gives operator, else observer.
void tst_ShellPresenter::login_data()
{
    QTest::addColumn<QString>("admin");
    QTest::addColumn<QString>("operatorPin");
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("startRole"); // after init()
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("role");

    QTest::newRow("all set: observer at start, wrong PIN")
        << "1111" << "2222" << "3333" << int(S::ObserverRole) << "9999" << false << int(S::ObserverRole);
    QTest::newRow("admin PIN") << "1111" << "2222" << "3333" << int(S::ObserverRole) << "1111" << true << int(S::AdminRole);
    QTest::newRow("operator PIN") << "1111" << "2222" << "3333" << int(S::ObserverRole) << "2222" << true
                                  << int(S::OperatorRole);
    QTest::newRow("service PIN") << "1111" << "2222" << "3333" << int(S::ObserverRole) << "3333" << true
                                 << int(S::ServiceRole);
    // Two roles share the PIN 2222, and the one that is compared first wins. The next row does the
    // same for the administrator and the operator.
    QTest::newRow("operator before service")
        << "1111" << "2222" << "2222" << int(S::ObserverRole) << "2222" << true << int(S::OperatorRole);
    QTest::newRow("admin before operator")
        << "1111" << "1111" << "3333" << int(S::ObserverRole) << "1111" << true << int(S::AdminRole);
    // A wrong PIN is refused and takes nothing away: the user keeps the administrator role held
    // since the start.
    QTest::newRow("admin empty: admin at start, wrong PIN keeps it")
        << "" << "2222" << "3333" << int(S::AdminRole) << "9999" << false << int(S::AdminRole);
    QTest::newRow("operator empty: operator at start")
        << "1111" << "" << "3333" << int(S::OperatorRole) << "1111" << true << int(S::AdminRole);
    // The empty PIN matches the administrator's and the operator's empty PINs alike, and the
    // administrator comes first. In the next row the operator's and the service PIN are empty, and
    // the result is operator, not service.
    QTest::newRow("empty PIN with admin empty")
        << "" << "" << "3333" << int(S::AdminRole) << "" << true << int(S::AdminRole);
    QTest::newRow("empty PIN with operator empty")
        << "1111" << "" << "" << int(S::OperatorRole) << "" << true << int(S::OperatorRole);
    QTest::newRow("empty PIN, all set") << "1111" << "2222" << "3333" << int(S::ObserverRole) << "" << false
                                        << int(S::ObserverRole);
    // The stored service PIN equals the empty text typed here, yet the login fails. Otherwise a
    // unit without a service PIN would open its service role to anyone who presses Enter.
    QTest::newRow("empty PIN never opens an empty service PIN")
        << "1111" << "2222" << "" << int(S::ObserverRole) << "" << false << int(S::ObserverRole);
}

void tst_ShellPresenter::login()
{
    QFETCH(QString, admin);
    QFETCH(QString, operatorPin);
    QFETCH(QString, service);
    QFETCH(int, startRole);
    QFETCH(QString, pin);
    QFETCH(bool, accepted);
    QFETCH(int, role);

    FakeSettings settings;
    // The PINs must be in the settings before init(), which derives the start role from them.
    settings.setSettingValue(ISettings::PinAdmin, admin);
    settings.setSettingValue(ISettings::PinOperator, operatorPin);
    settings.setSettingValue(ISettings::PinService, service);
    FakeShellPresenter shell(settings);
    shell.init();
    QCOMPARE(int(shell.userRole()), startRole);
    QVERIFY(shell.defaultLogin());
    QVERIFY(shell.property("defaultRole").toBool());

    // Moves away from Status, the tab that autoLogin() goes to. If login() changed the tab as
    // well, it would show here.
    shell.setCurrentTab(S::Operations);
    QSignalSpy roleChanged(&shell, &S::userRoleChanged);
    QCOMPARE(shell.login(pin), accepted);
    QCOMPARE(int(shell.userRole()), role);
    // An accepted PIN is announced even when the role stays the same, as in "empty PIN with admin
    // empty", where administrator follows administrator. A refused one is silent.
    QCOMPARE(roleChanged.count(), accepted ? 1 : 0);
    QCOMPARE(shell.currentTab(), S::Operations); // login leaves the tab alone
}

// One spy counts the role signals through the whole test, so every expected number includes the
// earlier steps and inserting a step shifts all later ones.
void tst_ShellPresenter::roleChanges()
{
    FakeSettings settings;
    settings.setSettingValue(ISettings::PinAdmin, QStringLiteral("1111"));
    settings.setSettingValue(ISettings::PinOperator, QStringLiteral("2222"));
    settings.setSettingValue(ISettings::PinService, QStringLiteral("3333"));
    FakeShellPresenter shell(settings);
    shell.init();
    QSignalSpy role(&shell, &S::userRoleChanged);

    // The current role's PIN again: accepted and announced again.
    QVERIFY(shell.login(QStringLiteral("2222")));
    QVERIFY(shell.login(QStringLiteral("2222")));
    QCOMPARE(role.count(), 2);
    QVERIFY(!shell.defaultLogin());

    // Clearing the operator PIN announces the new default role; the role stays.
    settings.setSettingValue(ISettings::PinOperator, QString());
    // With the operator PIN gone, the default role changes from observer to operator, the role the
    // user already holds. The signal is needed although the role stays, because defaultLogin()
    // turns from false to true.
    QCOMPARE(role.count(), 3);
    QVERIFY(shell.defaultLogin());
    QCOMPARE(shell.userRole(), S::OperatorRole);
    // The service PIN does not take part in the default role.
    settings.setSettingValue(ISettings::PinService, QStringLiteral("4444"));
    QCOMPARE(role.count(), 3);

    // Auto-login to the role already held: nothing announced, Status tab anyway.
    shell.setCurrentTab(S::Operations);
    // The return value tells whether the role changed, not whether the call was carried out: it is
    // false here, yet the tab goes to Status.
    QVERIFY(!shell.autoLogin());
    QCOMPARE(role.count(), 3);
    QCOMPARE(shell.currentTab(), S::Status);
    QCOMPARE(shell.currentScreen(), S::StatusLanding);

    // Logout always announces, even when the role does not change.
    shell.logout();
    shell.logout();
    QCOMPARE(shell.userRole(), S::ObserverRole);
    // 3 before, plus one for operator to observer and one for observer to observer. The automatic
    // login that follows changes the role again and makes it 6.
    QCOMPARE(role.count(), 5);
    QVERIFY(shell.autoLogin());
    QCOMPARE(shell.userRole(), S::OperatorRole);
    QCOMPARE(role.count(), 6);

    // While logout is disabled (a running update) the role stays whatever
    // asks for the default role or the observer.
    QVERIFY(shell.login(QStringLiteral("4444")));
    shell.setDisableLogout(true);
    // Read after logout has been disabled, so the comparison below covers just the two refused
    // calls.
    const int announced = role.count();
    QVERIFY(!shell.autoLogin());
    shell.logout();
    QCOMPARE(shell.userRole(), S::ServiceRole);
    QCOMPARE(role.count(), announced);
    shell.setDisableLogout(false);
    // The same call that was refused above succeeds once the flag is cleared. The lock holds the
    // role only while it is set and leaves nothing behind.
    QVERIFY(shell.autoLogin());
    QCOMPARE(shell.userRole(), S::OperatorRole);

    // The inactivity setting announces a new idle time.
    QSignalSpy idleTime(&shell, &S::screenIdleTimeChanged);
    settings.setSettingValue(ISettings::InactivityTimer, 120);
    QCOMPARE(idleTime.count(), 1);
}

// Rows give the three stored PINs, the user's role, which PIN is edited and its new value; an
// empty warning means the change is allowed. The expected texts are compared in full, so the
// double space before "Please" belongs to them.
void tst_ShellPresenter::pinChangeWarning_data()
{
    QTest::addColumn<QString>("admin");
    QTest::addColumn<QString>("operatorPin");
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("role"); // the user's
    QTest::addColumn<int>("editedRole"); // 0 operator, 1 admin, 2 service
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("warning");

    // The user's role in the rows that are not about permission. A service user may change all
    // three PINs, so a refusal there comes from the value alone.
    const int service = S::ServiceRole;
    // A refusal says why: a PIN of another role, or not four digits.
    const QString operatorInUse = QStringLiteral(
        "Invalid Operator PIN. It is already in use by another role.  Please use a different value.");
    const QString adminInUse = QStringLiteral(
        "Invalid Admin PIN. It is already in use by another role.  Please use a different value.");
    const QString serviceInUse = QStringLiteral(
        "Invalid Service PIN. It is already in use by another role.  Please use a different value.");
    const QString operatorMalformed =
        QStringLiteral("Invalid Operator PIN. A PIN is four digits.  Please use a different value.");
    const QString adminMalformed =
        QStringLiteral("Invalid Admin PIN. A PIN is four digits.  Please use a different value.");
    const QString serviceMalformed =
        QStringLiteral("Invalid Service PIN. A PIN is four digits.  Please use a different value.");
    const QString needsAdmin = QStringLiteral("Only an administrator may change this PIN.");
    const QString needsService = QStringLiteral("Only a service user may change this PIN.");
    QTest::newRow("operator: new PIN") << "1111" << "2222" << "3333" << service << 0 << "2345" << "";
    QTest::newRow("operator: unchanged") << "1111" << "2222" << "3333" << service << 0 << "2222" << "";
    QTest::newRow("operator: empty") << "1111" << "2222" << "3333" << service << 0 << "" << "";
    QTest::newRow("operator: the service PIN")
        << "1111" << "2222" << "3333" << service << 0 << "3333" << operatorInUse;
    QTest::newRow("operator: the admin PIN") << "1111" << "2222" << "3333" << service << 0 << "1111" << operatorInUse;
    // An operator PIN without an administrator PIN protects nothing, since everybody then starts
    // as administrator. This row refuses to create that state by adding the one, and "admin: empty
    // while operator has one" refuses it by removing the other.
    QTest::newRow("operator: a PIN while admin has none")
        << "" << "" << "3333" << service << 0 << "2222"
        << "Invalid Operator PIN. Admin is empty.  Please use a different value.";
    // The stored PINs are already in the state the previous row forbids. Clearing the operator PIN
    // leads out of it and must stay possible.
    QTest::newRow("operator: empty while admin has none") << "" << "2222" << "3333" << service << 0 << "" << "";
    QTest::newRow("operator: three digits") << "1111" << "2222" << "3333" << service << 0 << "123" << operatorMalformed;
    QTest::newRow("operator: five digits") << "1111" << "2222" << "3333" << service << 0 << "12345" << operatorMalformed;
    QTest::newRow("operator: not digits") << "1111" << "2222" << "3333" << service << 0 << "12a4" << operatorMalformed;
    QTest::newRow("admin: the service PIN") << "1111" << "2222" << "3333" << service << 1 << "3333" << adminInUse;
    QTest::newRow("admin: the operator PIN") << "1111" << "2222" << "3333" << service << 1 << "2222" << adminInUse;
    // The first four digits are the stored administrator PIN. A check that looked at just four
    // characters would take this for the unchanged PIN and accept it.
    QTest::newRow("admin: eight digits") << "1111" << "2222" << "3333" << service << 1 << "11111234" << adminMalformed;
    QTest::newRow("admin: empty while operator has one")
        << "1111" << "2222" << "3333" << service << 1 << ""
        << "Invalid Admin PIN. Operator is not empty.  Please use a different value.";
    QTest::newRow("admin: empty while operator has none") << "1111" << "" << "3333" << service << 1 << "" << "";
    QTest::newRow("service: empty")
        << "1111" << "2222" << "3333" << service << 2 << "" << "Empty Service PIN is not allowed";
    // An unchanged PIN is normally accepted without question, as "operator: unchanged" shows. An
    // empty service PIN is refused even when the stored one is empty too.
    QTest::newRow("service: empty though stored empty")
        << "1111" << "2222" << "" << service << 2 << "" << "Empty Service PIN is not allowed";
    QTest::newRow("service: the operator PIN")
        << "1111" << "2222" << "3333" << service << 2 << "2222" << serviceInUse;
    QTest::newRow("service: the admin PIN") << "1111" << "2222" << "3333" << service << 2 << "1111" << serviceInUse;
    // Index 7 gets the service texts and the service rules: whatever is neither 0 nor 1 counts as
    // the service PIN.
    QTest::newRow("service: any other role index")
        << "1111" << "2222" << "3333" << service << 7 << "1111" << serviceInUse;
    QTest::newRow("service: two digits") << "1111" << "2222" << "3333" << service << 2 << "44" << serviceMalformed;
    QTest::newRow("service: new PIN") << "1111" << "2222" << "3333" << service << 2 << "4444" << "";
    // Only an administrator or a service user changes the operator's and
    // administrator's PINs, only a service user the service PIN.
    QTest::newRow("observer: admin PIN")
        << "1111" << "2222" << "3333" << int(S::ObserverRole) << 1 << "4242" << needsAdmin;
    QTest::newRow("operator: operator PIN")
        << "1111" << "2222" << "3333" << int(S::OperatorRole) << 0 << "4242" << needsAdmin;
    QTest::newRow("admin: admin PIN") << "1111" << "2222" << "3333" << int(S::AdminRole) << 1 << "4242" << "";
    // The administrator ranks above the operator and yet may not change the service PIN, so this
    // permission is a matter of which role it is and not just of being high enough.
    QTest::newRow("admin: service PIN")
        << "1111" << "2222" << "3333" << int(S::AdminRole) << 2 << "4242" << needsService;
    // An observer may change no PIN, but handing back the stored value gives no warning, because
    // nothing would change. The comparison with the stored PIN goes before the question of
    // permission.
    QTest::newRow("observer: unchanged") << "1111" << "2222" << "3333" << int(S::ObserverRole) << 1 << "1111" << "";
}

void tst_ShellPresenter::pinChangeWarning()
{
    QFETCH(QString, admin);
    QFETCH(QString, operatorPin);
    QFETCH(QString, service);
    QFETCH(int, role);
    QFETCH(int, editedRole);
    QFETCH(QString, pin);
    QFETCH(QString, warning);

    FakeSettings settings;
    settings.setSettingValue(ISettings::PinAdmin, admin);
    settings.setSettingValue(ISettings::PinOperator, operatorPin);
    settings.setSettingValue(ISettings::PinService, service);
    TestShell shell(settings);
    // Set directly, because several rows have empty or equal PINs with which login() could not
    // reach the wanted role.
    shell.setRole(S::UserRole(role));
    QString result;
    // Called by name, which works only for methods known to the meta-object system. This also
    // proves that the PIN editor's QML can reach the method with an int and a string.
    QVERIFY(QMetaObject::invokeMethod(&shell, "pinChangeWarning", Q_RETURN_ARG(QString, result),
                                      Q_ARG(int, editedRole), Q_ARG(QString, pin)));
    QCOMPARE(result, warning);
    // No refusal gives away a PIN.
    for (const QString &secret : {admin, operatorPin, service}) {
        // Every text contains the empty string, so an unset PIN would fail the check for no reason
        // and is passed over.
        if (!secret.isEmpty())
            QVERIFY(!warning.contains(secret));
    }
}

// The colour state depends on the range the code lies in: the rows up to 15 are normal, 16 to 40
// are warnings, and those from 44 are critical. Rows sit next to the borders, where a shifted
// limit would show. The stored parameter is the one given only if the code's text has a place for
// it.
void tst_ShellPresenter::statusMessages_data()
{
    QTest::addColumn<int>("code"); // -1: as constructed
    QTest::addColumn<QString>("param");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("storedParam");

    // A new shell has the texts of code 41 but is still in the normal state, a pairing that no
    // call in this table produces.
    QTest::newRow("at construction: code 41 in the normal state")
        << -1 << ""
        << QStringList{"LOAD ON INVERTER", "OUTPUT OVERLOAD", "TRANSFER TO BYPASS PENDING"} << int(S::StatusNormal) << "";
    QTest::newRow("0") << 0 << "" << QStringList{"LOAD ON INVERTER", "OPERATION NORMAL"} << int(S::StatusNormal) << "";
    QTest::newRow("1 with parameter")
        << 1 << "60" << QStringList{"LOAD ON INVERTER", "FREQUENCY CONVERTER MODE ACTIVE", "OUTPUT FREQUENCY 60 HZ"}
        << int(S::StatusNormal) << "60";
    QTest::newRow("2 drops a parameter")
        << 2 << "x" << QStringList{"LOAD ON BATTERY", "BATTERY TEST IN PROGRESS"} << int(S::StatusNormal) << "";
    QTest::newRow("15 with parameter")
        << 15 << "5 MIN" << QStringList{"LOAD ON BATTERY", "5 MIN REMAINING"} << int(S::StatusNormal) << "5 MIN";
    // The text is "%1 REMAINING", so an empty parameter leaves the leading space in place. The
    // expected value keeps it, since the texts are not trimmed.
    QTest::newRow("15 without parameter")
        << 15 << "" << QStringList{"LOAD ON BATTERY", " REMAINING"} << int(S::StatusNormal) << "";
    QTest::newRow("16 first yellow")
        << 16 << "" << QStringList{"LOAD ON INVERTER", "OUTPUT OVERLOAD"} << int(S::StatusWarning) << "";
    QTest::newRow("29 with parameter")
        << 29 << "ECO" << QStringList{"LOAD ON BYPASS", "ECO MODE ACTIVE", "ALARM ACTIVE - WARNING"}
        << int(S::StatusWarning) << "ECO";
    QTest::newRow("40 last yellow")
        << 40 << "" << QStringList{"LOAD OFF", "ALARM ACTIVE - WARNING", "VIEW EVENT LOG FOR DETAILS"}
        << int(S::StatusWarning) << "";
    QTest::newRow("44 with parameter")
        << 44 << "3 MIN" << QStringList{"LOAD ON BATTERY", "3 MIN REMAINING", "LOAD SHUTDOWN IMMINENT"}
        << int(S::StatusCritical) << "3 MIN";
    QTest::newRow("44 without parameter")
        << 44 << "" << QStringList{"LOAD ON BATTERY", " REMAINING", "LOAD SHUTDOWN IMMINENT"} << int(S::StatusCritical)
        << "";
    QTest::newRow("46 one text") << 46 << "" << QStringList{"LOAD OFF"} << int(S::StatusCritical) << "";
    QTest::newRow("59 takes no parameter")
        << 59 << "p" << QStringList{"LOAD OFF", "TEST MODE ACTIVE"} << int(S::StatusCritical) << "";
    QTest::newRow("71 last red")
        << 71 << "" << QStringList{"LOAD ON OTHER MODULE", "FAULT ACTIVE - CRITICAL", "VIEW EVENT LOG FOR DETAILS"}
        << int(S::StatusCritical) << "";
    // Beyond the last entry there are no texts and the parameter is dropped, but the state remains
    // critical. A negative code likewise has no texts and counts as normal.
    QTest::newRow("72 outside the table") << 72 << "p" << QStringList{} << int(S::StatusCritical) << "";
    QTest::newRow("negative code") << -5 << "" << QStringList{} << int(S::StatusNormal) << "";
}

void tst_ShellPresenter::statusMessages()
{
    QFETCH(int, code);
    QFETCH(QString, param);
    QFETCH(QStringList, texts);
    QFETCH(int, state);
    QFETCH(QString, storedParam);

    FakeSettings settings;
    FakeShellPresenter shell(settings);
    QSignalSpy changed(&shell, &S::statusMessagesChanged);
    // The argument type is written out with its namespace and not through the alias S, because a
    // call by name can go by the type's written name. No row uses code 41, the one a new shell
    // holds, so each call is a change and gives one signal.
    if (code != -1) {
        // From QML, as the status line would be driven in a test scene.
        QVERIFY(QMetaObject::invokeMethod(&shell, "setStatusMessagesType",
                                          Q_ARG(Pelmora::IShellPresenter::StatusMessagesType, S::StatusMessagesType(code)),
                                          Q_ARG(QString, param)));
        QCOMPARE(changed.count(), 1);
    }
    QCOMPARE(shell.property("statusMessages").toStringList(), texts);
    QCOMPARE(int(shell.statusState()), state);
    QCOMPARE(shell.statusMessageParam(), storedParam);
}

void tst_ShellPresenter::statusParameterChange()
{
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    QSignalSpy changed(&shell, &S::statusMessagesChanged);
    QSignalSpy state(&shell, &S::statusStateChanged);

    // This code's text has no place for a parameter, so "a" and "b" are both dropped before the
    // comparison. The second call finds the same code with the same empty parameter and stays
    // silent.
    shell.setStatusMessagesType(S::IsGBatTst, QStringLiteral("a"));
    shell.setStatusMessagesType(S::IsGBatTst, QStringLiteral("b"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(shell.statusMessageParam().isEmpty());

    // The second call repeats the first and is silent; the third differs only in its parameter and
    // counts. With the one signal from above the total is 3.
    shell.setStatusMessagesType(S::IsGBatMinRemain, QStringLiteral("7 MIN"));
    shell.setStatusMessagesType(S::IsGBatMinRemain, QStringLiteral("7 MIN"));
    shell.setStatusMessagesType(S::IsGBatMinRemain, QStringLiteral("6 MIN"));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(shell.statusMessages(), QStringList({"LOAD ON BATTERY", "6 MIN REMAINING"}));
    QCOMPARE(state.count(), 0); // normal from the start

    // Normal to critical to warning gives two state signals. The changes of text before this gave
    // none, so the state is announced on its own and not along with every new text.
    shell.setStatusMessagesType(S::IsRLoadOff);
    shell.setStatusMessagesType(S::IsYInvOvrTmp);
    QCOMPARE(state.count(), 2);
    QCOMPARE(shell.statusState(), S::StatusWarning);
}

void tst_ShellPresenter::statusLanguageSwitch()
{
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    shell.setStatusMessagesType(S::IsGBatMinRemain, QStringLiteral("5 MIN"));
    QSignalSpy changed(&shell, &S::statusMessagesChanged);

    TableTranslator german;
    german.texts.insert(QStringLiteral("LOAD ON BATTERY"), QStringLiteral("LAST AUF BATTERIE"));
    // The translation moves the placeholder to the end. The parameter is kept apart from the text
    // and put in last, so "5 MIN" lands in the right place in either language.
    german.texts.insert(QStringLiteral("%1 REMAINING"), QStringLiteral("NOCH %1"));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // The shell keeps its code and parameter and only builds the texts anew. The single signal
    // counted here is the one from this call, so installing the translator has not announced
    // anything by itself.
    shell.handleLanguageChanged();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shell.statusMessages(), QStringList({"LAST AUF BATTERIE", "NOCH 5 MIN"}));
    QCOMPARE(shell.statusMessagesType(), int(S::IsGBatMinRemain));

    // Removed before the second call, so that the texts must come back in their source language.
    // Otherwise cached German texts would go unnoticed.
    QVERIFY(QCoreApplication::removeTranslator(&german));
    shell.handleLanguageChanged();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(shell.statusMessages(), QStringList({"LOAD ON BATTERY", "5 MIN REMAINING"}));
}

void tst_ShellPresenter::exportDestinations_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("destinations"); // below the media root
    // "usb0" is a folder in the media root like the others and is left out for its name alone.
    QTest::newRow("sd entries only") << QStringList{"sda1", "sdb1", "usb0"} << QStringList{}
                                     << QStringList{"sda1", "sdb1"};
    QTest::newRow("empty root") << QStringList{} << QStringList{} << QStringList{};
    // By character code the capital C comes before the small b and would put "sdC1" first. The
    // expected order holds only when case is ignored.
    QTest::newRow("sorted ignoring case") << QStringList{"sdb1", "sdC1"} << QStringList{} << QStringList{"sdb1", "sdC1"};
    // "sdb.img" begins with "sd" as well, but it is a file, so a match on the name is not enough.
    QTest::newRow("a file is no medium") << QStringList{"sdc"} << QStringList{"sdb.img"} << QStringList{"sdc"};
}

void tst_ShellPresenter::exportDestinations()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QStringList, destinations);
    const QString root = mediaFolder();
    for (const QString &folder : folders)
        QVERIFY(QDir(root).mkdir(folder));
    for (const QString &file : files)
        QVERIFY(writeFile(root + QLatin1Char('/') + file, QByteArray()));

    // The folders are made before the shell, so the list can be checked at once, with no event
    // loop and no wait for the folder watcher.
    FakeSettings settings;
    TestShell shell(settings);
    QStringList expected;
    for (const QString &entry : destinations)
        expected << root + QLatin1Char('/') + entry;
    QCOMPARE(shell.exportDestinations(), expected);
    QCOMPARE(shell.property("exportDestinations").toStringList(), expected);

    // A rebuild announces also when nothing changed.
    QSignalSpy changed(&shell, &S::exportDestinationsChanged);
    shell.handleExportDestChanged();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shell.exportDestinations(), expected);
}

void tst_ShellPresenter::exportDestinationAddedLater()
{
    FakeSettings settings;
    TestShell shell(settings);
    QVERIFY(shell.exportDestinations().isEmpty());
    QSignalSpy changed(&shell, &S::exportDestinationsChanged);
    QVERIFY(QDir(mediaFolder()).mkdir(QStringLiteral("sdc1")));
    // The folder watcher reports through the event loop, which QTRY_COMPARE keeps running until
    // the list matches or its time is up. The number of reports for one new folder is not fixed,
    // hence "at least one" signal below.
    QTRY_COMPARE(shell.exportDestinations(), QStringList{mediaFolder() + QStringLiteral("/sdc1")});
    QVERIFY(changed.count() >= 1);
    QVERIFY(QDir(mediaFolder()).rmdir(QStringLiteral("sdc1")));
    QTRY_VERIFY(shell.exportDestinations().isEmpty());
}

void tst_ShellPresenter::exportRootMissing()
{
    const QString root = m_scratch->filePath(QStringLiteral("nowhere"));
    qputenv("VCE_MEDIA_ROOT", root.toLocal8Bit());
    FakeSettings settings;
    TestShell shell(settings);
    QVERIFY(shell.exportDestinations().isEmpty());
    // A root that does not exist is not put on the watch list, so a shell started in this state
    // has nothing that would tell it of a later root.
    QVERIFY(shell.watchedFolders().isEmpty());

    // Trailing separators of the override do not double the separator.
    qputenv("VCE_MEDIA_ROOT", (mediaFolder() + QStringLiteral("//")).toLocal8Bit());
    QVERIFY(QDir(mediaFolder()).mkdir(QStringLiteral("sda")));
    // Built after the variable has changed, so it starts out with the new root. Both the listed
    // path and the watched folder must come out without the doubled separator, because paths are
    // compared as plain text.
    TestShell other(settings);
    QCOMPARE(other.exportDestinations(), QStringList{mediaFolder() + QStringLiteral("/sda")});
    QCOMPARE(other.watchedFolders(), QStringList{mediaFolder()});
}

void tst_ShellPresenter::exportNeedsItsRole_data()
{
    // This test stores no PINs of its own, so the values in the rows have to be the ones a new
    // FakeSettings holds.
    QTest::addColumn<QString>("pin"); // empty: the observer
    QTest::addColumn<bool>("exported");
    QTest::newRow("observer") << QString() << false;
    QTest::newRow("operator") << QStringLiteral("8072") << false;
    QTest::newRow("administrator") << QStringLiteral("7081") << true;
}

void tst_ShellPresenter::exportNeedsItsRole()
{
    QFETCH(QString, pin);
    QFETCH(bool, exported);
    const QString folder = mediaFolder() + QStringLiteral("/sda1");
    QVERIFY(QDir().mkpath(folder));
    FakeSettings settings;
    // The store would succeed, which leaves the role as the only possible reason for a failure.
    settings.exportResult = true;
    FakeShellPresenter shell(settings);
    // Without a login the shell stays an observer, since init() and its automatic login are not
    // called here.
    QVERIFY(pin.isEmpty() || shell.login(pin));
    // Has to be announced before the export. It also makes the warning a requirement: Qt Test
    // fails a row whose expected message does not come.
    if (!exported)
        QTest::ignoreMessage(QtWarningMsg, "exporting the settings refused: it needs the administrator role");
    QCOMPARE(shell.exportFile(QStringLiteral("settings"), folder, QStringLiteral("INI")), exported);
    // The refusal must come before the settings are asked for anything, so that nothing holding a
    // PIN is written even for a moment.
    QCOMPARE(settings.exports.size(), exported ? 1 : 0);
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/settings.INI")), exported);
    QCOMPARE(shell.takeExportFailure(), exported ? QString() : QStringLiteral("this user may not export the settings"));
}

void tst_ShellPresenter::unmountedMedium()
{
    // From here on a folder counts as a medium only if something is mounted on it. The init() of
    // the next row switches the simple rule back on.
    setPlainFoldersAreMedia(false);
    const QString root = mediaFolder();
    const QString stick = root + QStringLiteral("/sda1");
    // The place a desktop would use, one level below a folder with the user's name. Both kinds of
    // media are tested side by side throughout.
    const QString desktopStick = root + QLatin1Char('/') + mediaUserName() + QStringLiteral("/STICK");
    for (const QString &folder : {stick, desktopStick, root + QStringLiteral("/sdb1")})
        QVERIFY(QDir().mkpath(folder));
    if (!TestFiles::mountTmpfs(stick) || !TestFiles::mountTmpfs(desktopStick))
        QSKIP("this process may not mount a medium of its own");

    FakeSettings settings;
    settings.exportResult = true;
    FakeShellPresenter shell(settings);
    QVERIFY(shell.login(QStringLiteral("7081")));
    // sdb1 was never mounted.
    QCOMPARE(shell.exportDestinations(), QStringList({stick, desktopStick}));
    // Shows that the shell can write to this medium while it is mounted. Without this, the
    // refusals below could have some other cause.
    QVERIFY(shell.exportFile(QStringLiteral("on the stick"), stick, QStringLiteral("INI")));
    QCOMPARE(sortedEntries(stick), QStringList{QStringLiteral("on the stick.INI")});

    QSignalSpy changed(&shell, &S::exportDestinationsChanged);
    QVERIFY(TestFiles::unmount(stick));
    QVERIFY(TestFiles::unmount(desktopStick));
    // Seen from the mount table: the folders stay as they were.
    QTRY_COMPARE(shell.exportDestinations(), QStringList());
    QVERIFY(changed.count() >= 1);

    const QString noMedium = QStringLiteral("No medium: %1 is not there.");
    const struct
    {
        // The same two media in the four forms an export target takes: name with folder path, name
        // with folder URL, whole path, whole URL. The message must give the medium as a plain path
        // in all of them.
        QString fileName;
        QString destination;
        QString medium;
    } exports[] = {{QStringLiteral("x"), stick, stick},
                   {QStringLiteral("x"), QUrl::fromLocalFile(desktopStick).toString(), desktopStick},
                   {stick + QStringLiteral("/x.INI"), QString(), stick},
                   {QUrl::fromLocalFile(desktopStick + QStringLiteral("/x.INI")).toString(), QString(), desktopStick}};
    for (const auto &e : exports) {
        // One announcement covers one message, so it is repeated for each export.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to export to ")));
        QVERIFY(!shell.exportFile(e.fileName, e.destination, QStringLiteral("INI")));
        QCOMPARE(shell.takeExportFailure(), noMedium.arg(e.medium));
    }
    // Still the one export from before the unmounting: none of the four refusals reached the
    // settings. The folders are looked at afterwards because a write would now land in the
    // directory underneath, on the device's own disk.
    QCOMPARE(settings.exports.size(), 1);
    for (const QString &folder : {stick, desktopStick})
        QCOMPARE(sortedEntries(folder), QStringList());
}

void tst_ShellPresenter::mediaRootAndLinks()
{
    const QString root = mediaFolder();
    const QString elsewhere = m_scratch->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir(root).mkdir(QStringLiteral("sda1")));
    // Another file system where the test may mount one.
    const bool mounted = TestFiles::mountTmpfs(elsewhere);
    // A failed check returns from the function early. The guard unmounts on that path too, before
    // cleanup() deletes the scratch folder.
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            TestFiles::unmount(elsewhere);
    });
    QVERIFY(QFile::link(elsewhere, root + QStringLiteral("/sdz1")));

    FakeSettings settings;
    settings.exportResult = true;
    FakeShellPresenter shell(settings);
    QVERIFY(shell.login(QStringLiteral("7081")));
    // Plain folders count as media in this test, and still the link "sdz1" is missing from the
    // list although its name matches and it leads to a folder.
    QCOMPARE(shell.exportDestinations(), QStringList{root + QStringLiteral("/sda1")});
    const QString noMedium = QStringLiteral("No medium: %1 is not there.");
    const struct
    {
        // Two targets go through the link and two lie directly in the root, each given once as
        // name and folder and once as a whole path. The message names the link itself, not the
        // place it leads to.
        QString fileName;
        QString destination;
        QString medium;
    } refused[] = {{QStringLiteral("x"), root + QStringLiteral("/sdz1"), root + QStringLiteral("/sdz1")},
                   {root + QStringLiteral("/sdz1/x.INI"), QString(), root + QStringLiteral("/sdz1")},
                   {QStringLiteral("x"), root, root},
                   {root + QStringLiteral("/x.INI"), QString(), root}};
    for (const auto &e : refused) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to export to ")));
        QVERIFY(!shell.exportFile(e.fileName, e.destination, QStringLiteral("INI")));
        QCOMPARE(shell.takeExportFailure(), noMedium.arg(e.medium));
    }
    QCOMPARE(sortedEntries(elsewhere), QStringList());
    QCOMPARE(sortedEntries(root), QStringList({QStringLiteral("sda1"), QStringLiteral("sdz1")}));

    // A stick mounted on the root itself.
    if (!TestFiles::mountTmpfs(root))
        QSKIP("this process may not mount a medium of its own");
    // Declared after the other guard and therefore run first, so the root is uncovered again
    // before the folder behind the link is unmounted.
    const auto unmountRoot = qScopeGuard([&] { TestFiles::unmount(root); });
    // Asks for a rebuild directly rather than waiting for the shell to notice the mount.
    shell.handleExportDestChanged();
    // "sda1" and the link now lie hidden under the mounted file system, so the root is the only
    // medium left. The two files expected at the end are likewise the whole content of the new
    // file system.
    QCOMPARE(shell.exportDestinations(), QStringList{root});
    QVERIFY(shell.exportFile(QStringLiteral("x"), root, QStringLiteral("INI")));
    QVERIFY(shell.exportFile(root + QStringLiteral("/y.INI"), QString(), QStringLiteral("INI")));
    QCOMPARE(sortedEntries(root), QStringList({QStringLiteral("x.INI"), QStringLiteral("y.INI")}));
}

void tst_ShellPresenter::exportFile_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no earlier file
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("after"); // empty: no file
    // The bytes in the last column are what the fake settings write when their export succeeds.
    QTest::newRow("new file") << QByteArray() << true << true << QByteArray("[All]\n");
    QTest::newRow("replaces an earlier file") << QByteArray("old settings\n") << true << true << QByteArray("[All]\n");
    QTest::newRow("failure keeps an earlier file")
        << QByteArray("old settings\n") << false << false << QByteArray("old settings\n");
    QTest::newRow("failure leaves no file") << QByteArray() << false << false << QByteArray();
}

void tst_ShellPresenter::exportFile()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, stored);
    QFETCH(bool, result);
    QFETCH(QByteArray, after);

    const QString folder = mediaFolder() + QStringLiteral("/sda1");
    QVERIFY(QDir().mkpath(folder));
    // The export is given the name without a suffix; the format's name is appended to it.
    const QString target = folder + QStringLiteral("/settings.INI");
    if (!before.isEmpty())
        QVERIFY(writeFile(target, before));

    FakeSettings settings;
    settings.exportResult = stored;
    FakeShellPresenter shell(settings);
    QVERIFY(shell.login(QStringLiteral("7081")));
    QCOMPARE(shell.exportFile(QStringLiteral("settings"), folder, QStringLiteral("INI")), result);

    // Holds for the failing rows as well: the export did reach the settings, so the failure comes
    // from the writing and not from an earlier refusal of the role or the target.
    QCOMPARE(settings.exports, QStringList{QStringLiteral("INI")});
    // Compares the whole folder, hidden entries included, so a half-written temporary file beside
    // the target would be found after a success and after a failure.
    QCOMPARE(sortedEntries(folder), after.isEmpty() ? QStringList() : QStringList{QStringLiteral("settings.INI")});
    if (!after.isEmpty())
        QCOMPARE(readFile(target), after);
}

void tst_ShellPresenter::exportFileTarget_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // in the chosen folder; empty: refused
    QTest::newRow("typed name with #") << int(TypedName) << "PDU #3 2026-03-03 1405" << "PDU #3 2026-03-03 1405.INI";
    QTest::newRow("typed name with ?") << int(TypedName) << "PDU ?3 2026-03-03 1405" << "PDU ?3 2026-03-03 1405.INI";
    // "%41" is the URL code for "A". If a typed name were treated as part of a URL, the file would
    // come out as "PDU A 2026-03-03 1405.INI".
    QTest::newRow("typed name with %41") << int(TypedName) << "PDU %41 2026-03-03 1405"
                                         << "PDU %41 2026-03-03 1405.INI";
    // Two notations in one call: the folder is a URL and has to be decoded, the name is plain text
    // and must not be.
    QTest::newRow("folder URL and a name with #") << int(FolderUrl) << "PDU #3 2026-03-03 1405"
                                                  << "PDU #3 2026-03-03 1405.INI";
    QTest::newRow("proposed path with # ? %41") << int(WholePath) << "PDU #3?%41 2026-03-03 1405"
                                                << "PDU #3?%41 2026-03-03 1405.INI";
    // The dialog's name already ends in ".INI" and must not get a second one. The row with
    // "pdu1.ini" shows that the suffix is recognised in small letters too and then left as typed.
    QTest::newRow("chosen in the dialog") << int(DialogUrl) << "PDU #3?%41.INI" << "PDU #3?%41.INI";
    QTest::newRow("parent typed in the dialog") << int(DialogUrl) << "../escape.INI" << "";
    QTest::newRow("parent in a proposed path") << int(WholePath) << "../escape" << "";
    QTest::newRow("suffix in small letters") << int(TypedName) << "pdu1.ini" << "pdu1.ini";
    QTest::newRow("parent in a typed name") << int(TypedName) << "../x" << "";
    // The test creates the folder "sub", so this target could be written without trouble. It is
    // refused for the separator in the name, not for a missing folder.
    QTest::newRow("slash in a typed name") << int(TypedName) << "sub/x" << "";
    // The empty name is a marker: exportFileTarget() passes "../x" for it instead of a path inside
    // the folder.
    QTest::newRow("relative whole target") << int(WholePath) << "" << "";
    QTest::newRow("relative folder") << int(RelativeFolder) << "x" << "";
    QTest::newRow("folder URL climbing out") << int(ClimbingFolderUrl) << "x" << "";
}

void tst_ShellPresenter::exportFileTarget()
{
    QFETCH(int, form);
    QFETCH(QString, name);
    QFETCH(QString, written);
    const QString folder = mediaFolder() + QStringLiteral("/sda1");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    // For names with ".." this is deliberately not cleaned up, so the shell receives the climbing
    // path as it stands.
    const QString inFolder = folder + QLatin1Char('/') + name;

    FakeSettings settings;
    settings.exportResult = true;
    FakeShellPresenter shell(settings);
    QVERIFY(shell.login(QStringLiteral("7081")));
    if (written.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refusing to export to ")));
    bool exported = false;
    switch (form) {
    case TypedName:
        exported = shell.exportFile(name, folder, QStringLiteral("INI"));
        break;
    case FolderUrl:
        exported = shell.exportFile(name, QUrl::fromLocalFile(folder).toString(), QStringLiteral("INI"));
        break;
    case WholePath:
        exported = shell.exportFile(name.isEmpty() ? QStringLiteral("../x") : inFolder, QString(), QStringLiteral("INI"));
        break;
    case RelativeFolder:
        // The relative path does lead to the right folder from the current directory. It is
        // refused for being relative, as its meaning would depend on where the program was
        // started.
        exported = shell.exportFile(name, QDir::current().relativeFilePath(folder), QStringLiteral("INI"));
        break;
    case ClimbingFolderUrl:
        // Leads from sub up to the media root.
        exported = shell.exportFile(name, QStringLiteral("file://") + folder + QStringLiteral("/sub/../.."),
                                    QStringLiteral("INI"));
        break;
    // DialogUrl. Turning the path into a URL encodes the special characters, "#3" becoming "%233",
    // so the shell has to decode the target exactly once to arrive at the chosen name.
    default:
        exported = shell.exportFile(QUrl::fromLocalFile(inFolder).toString(), QString(), QStringLiteral("INI"));
    }
    QCOMPARE(exported, !written.isEmpty());
    // A reason is left behind exactly when the export fails, so the user is not shown an old
    // message after a success.
    QCOMPARE(shell.takeExportFailure().isEmpty(), exported);
    QStringList expected{QStringLiteral("sub")};
    if (!written.isEmpty())
        expected.prepend(written);
    QCOMPARE(sortedEntries(folder), expected);
    // The places a stray target would reach: "sub/x" would land in the first folder, "../x" in the
    // media root checked next.
    QCOMPARE(sortedEntries(folder + QStringLiteral("/sub")), QStringList());
    QCOMPARE(sortedEntries(mediaFolder()), QStringList{QStringLiteral("sda1")});
    if (!written.isEmpty())
        QCOMPARE(readFile(folder + QLatin1Char('/') + written), QByteArray("[All]\n"));
}

void tst_ShellPresenter::desktopMedia()
{
    const QString user = mediaUserName();
    QVERIFY(!user.isEmpty());
    const QString root = mediaFolder();
    const QString userFolder = root + QLatin1Char('/') + user;
    QVERIFY(QDir(root).mkdir(QStringLiteral("sda1")));

    FakeSettings settings;
    TestShell shell(settings);
    QCOMPARE(shell.exportDestinations(), QStringList{root + QStringLiteral("/sda1")});
    // The user folder does not exist yet and so cannot be watched. The shell has to notice it
    // through the root and then add it to the list, which the next steps check.
    QCOMPARE(shell.watchedFolders(), QStringList{root});

    // The first medium of a desktop brings the user folder with it.
    QVERIFY(QDir().mkpath(userFolder + QStringLiteral("/USB STICK")));
    QTRY_COMPARE(shell.exportDestinations(),
                 QStringList({root + QStringLiteral("/sda1"), userFolder + QStringLiteral("/USB STICK")}));
    QTRY_COMPARE(shell.watchedFolders(), QStringList({root, userFolder}));
    // Later media appear below the watched user folder; files are no media.
    QVERIFY(QDir(userFolder).mkdir(QStringLiteral("a#b")));
    QVERIFY(writeFile(userFolder + QStringLiteral("/notes.txt"), QByteArray()));
    QTRY_COMPARE(shell.exportDestinations(),
                 QStringList({root + QStringLiteral("/sda1"), userFolder + QStringLiteral("/a#b"),
                              userFolder + QStringLiteral("/USB STICK")}));

    // "/run/media" keeps only user folders; its media follow those of the
    // first root.
    const QString run = m_scratch->filePath(QStringLiteral("run-media"));
    QVERIFY(QDir().mkpath(run + QLatin1Char('/') + user + QStringLiteral("/DATA")));
    // Another user's medium must not show up in the list below.
    QVERIFY(QDir().mkpath(run + QStringLiteral("/someone-else/OTHER")));
    // Calls the search directly with two roots, since the override variable names just one. The
    // results come root by root and are not sorted into one another.
    QCOMPARE(removableMedia({root, run}),
             QStringList({root + QStringLiteral("/sda1"), userFolder + QStringLiteral("/a#b"),
                          userFolder + QStringLiteral("/USB STICK"), run + QLatin1Char('/') + user + QStringLiteral("/DATA")}));
    // Without the override the desktop's second root is searched too.
    qunsetenv("VCE_MEDIA_ROOT");
    // Only the names of the system's folders are compared. What is mounted on the machine that
    // runs the test does not matter.
    QCOMPARE(mediaRoots(), QStringList({QStringLiteral("/media"), QStringLiteral("/run/media")}));
}

void tst_ShellPresenter::exportStartFolder_data()
{
    QTest::addColumn<bool>("medium");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("home"); // below the scratch folder; "/" for the root
    QTest::addColumn<QString>("expected"); // below the scratch folder; empty: none
    QTest::newRow("a medium") << true << true << "home" << "media/sda1";
    QTest::newRow("documents") << false << true << "home" << "home/Documents";
    QTest::newRow("home without documents") << false << false << "home" << "home";
    // With the home folder at "/" there is no acceptable start folder left, and the property must
    // be empty instead of naming the root.
    QTest::newRow("home is the root") << false << false << "/" << "";
}

void tst_ShellPresenter::exportStartFolder()
{
    QFETCH(bool, medium);
    QFETCH(bool, documents);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    if (medium)
        QVERIFY(QDir(mediaFolder()).mkdir(QStringLiteral("sda1")));
    const QString homePath = home == QLatin1String("/") ? home : m_scratch->filePath(home);
    // Made for every row, while "Documents" exists only in some. Qt names a documents folder
    // whether or not it exists, so the shell has to check before it offers one.
    QVERIFY(QDir().mkpath(m_scratch->filePath(QStringLiteral("home"))));
    if (documents)
        QVERIFY(QDir().mkpath(m_scratch->filePath(QStringLiteral("home/Documents"))));
    // The user's folders as the settings of a fresh account give them.
    const ScopedEnvironment homeVariable("HOME", homePath);
    // Points to a folder that is not there, so no user configuration can move the documents
    // folder. It is then "Documents" below HOME on any machine that runs the test.
    const ScopedEnvironment configVariable("XDG_CONFIG_HOME", m_scratch->filePath(QStringLiteral("config")));

    FakeSettings settings;
    FakeShellPresenter shell(settings);
    QCOMPARE(shell.property("exportStartFolder").toString(),
             expected.isEmpty() ? QString() : m_scratch->filePath(expected));
}

void tst_ShellPresenter::defaultExportFileName_data()
{
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("unit name") << "Unit1" << "Unit1 ";
    QTest::newRow("no unit name") << "" << "VANDREL ";
    // A name to write on a medium: it stays in its folder and holds nothing
    // a medium's file system refuses.
    QTest::newRow("parents") << "../../../x" << "_._._x ";
    QTest::newRow("slash") << "a/b" << "a_b ";
    // Nothing usable is left of this name, so the same prefix is used as for a unit without a
    // name.
    QTest::newRow("parent alone") << ".." << "VANDREL ";
    QTest::newRow("hidden") << " .unit" << "unit ";
    // One underscore for each of the ten refused characters, the tab included. Spaces inside the
    // name stay, and the last one separates the name from the date.
    QTest::newRow("characters a medium refuses") << "PDU\\1: \"A\" <b>|*?\t" << "PDU_1_ _A_ _b_____ ";
}

void tst_ShellPresenter::defaultExportFileName()
{
    QFETCH(QString, unitName);
    QFETCH(QString, prefix);
    FakeSettings settings;
    settings.setSettingValue(ISettings::UnitName, unitName);
    FakeShellPresenter shell(settings);
    const QString format = QStringLiteral("yyyy-MM-dd hhmm");
    // The name holds the time to the minute, and the minute may turn during the call. The time is
    // therefore taken before and after: a call between 14:05 and 14:06 may give "1405" or "1406",
    // and both are accepted.
    const QString earliest = QDateTime::currentDateTime().toString(format);
    QString name;
    QVERIFY(QMetaObject::invokeMethod(&shell, "defaultExportFileName", Q_RETURN_ARG(QString, name)));
    const QString latest = QDateTime::currentDateTime().toString(format);
    QVERIFY2(name == prefix + earliest || name == prefix + latest, qPrintable(name));
}

void tst_ShellPresenter::calibration_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<bool>("success");
    QTest::newRow("exit code 0") << QByteArray("0") << true;
    // The exit code does not decide about success; only a crash counts as failure.
    QTest::newRow("another exit code counts as success") << QByteArray("3") << true;
    QTest::newRow("crash") << QByteArray("crash") << false;
}

void tst_ShellPresenter::calibration()
{
    QFETCH(QByteArray, ending);
    QFETCH(bool, success);
    // The folder with the test's own calibration program goes in front, so it is found before one
    // installed on the machine. The second variable tells that program how to end.
    qputenv("PATH", QByteArray(TS_CALIBRATE_DIR) + ':' + m_path);
    qputenv("VCE_TS_CALIBRATE_RESULT", ending);

    FakeSettings settings;
    TestShell shell(settings);
    shell.setRole(S::AdminRole);
    QWindow shown;
    shown.show();
    // Never shown. If the shell simply showed every window after the calibration, this one would
    // appear.
    QWindow hidden; // a window not on screen stays off it
    QVERIFY(shown.isVisible());

    QSignalSpy failed(&shell, &S::calibrateAppFailed);
    QSignalSpy message(&shell, &S::showMessagePanel);
    // The light must be on and the window gone as soon as the call returns, while the program is
    // still running. No event loop runs between this line and the two checks.
    shell.startCalibrateApp();
    QVERIFY(!shell.backlightOff());
    QVERIFY(!shown.isVisible());

    // Turns the event loop until the program's end has been handled. The windows come back after a
    // crash as well, or the user would be left with an empty screen.
    QTRY_VERIFY(shown.isVisible());
    QVERIFY(!hidden.isVisible());
    if (success) {
        QCOMPARE(failed.count(), 0);
        QCOMPARE(message.count(), 1);
        const QList<QVariant> args = message.takeFirst();
        QCOMPARE(args.at(0).toString(), QStringLiteral("CALIBRATE TOUCH SCREEN"));
        QCOMPARE(args.at(1).toString(),
                 QStringLiteral("Touch screen calibration complete.  Restarting Application.  \n\nPlease wait..."));
        QVERIFY(args.at(2).toList().isEmpty());
        QCOMPARE(args.at(3).toBool(), true);
        // Marks the calibration as waiting to be confirmed. The mark is kept in the settings
        // because the application restarts before the user can confirm.
        QCOMPARE(settings.settingValue(ISettings::CheckTSCalibration).toBool(), true);
        // The application ends only once the settings are on disk.
        QCOMPARE(shell.quits, 0);
        // Sent by hand in place of the store's report that everything is written. The quit must
        // follow from this signal and not from the end of the calibration.
        Q_EMIT settings.flushComplete();
        QCOMPARE(shell.quits, 1);
    } else {
        QCOMPARE(failed.count(), 1);
        // A crash is reported without a reason text, unlike a missing program or a missing right.
        QCOMPARE(failed.at(0).at(0).toString(), QString());
        QCOMPARE(message.count(), 0);
        QVERIFY(!settings.settingValue(ISettings::CheckTSCalibration).toBool());
        // After a failure nothing may be waiting for this signal. Otherwise an ordinary save of
        // the settings would end the application.
        Q_EMIT settings.flushComplete();
        QCOMPARE(shell.quits, 0);
    }
    // Carries out deletions requested with deleteLater() while the shell and the windows still
    // exist, rather than in the event loop of a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ShellPresenter::calibrationProgramMissing()
{
    // Replaces the whole PATH with a folder that holds no programs, so the result does not depend
    // on whether the machine has a ts_calibrate.
    qputenv("PATH", m_scratch->path().toLocal8Bit());
    FakeSettings settings;
    TestShell shell(settings);
    shell.setRole(S::AdminRole);
    QWindow window;
    window.show();
    QSignalSpy failed(&shell, &S::calibrateAppFailed);
    QSignalSpy message(&shell, &S::showMessagePanel);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ts_calibrate.*PATH")));
    shell.startCalibrateApp();
    // Checked without waiting: the failure is reported during the call, and the window is visible
    // again by the time it returns.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("command not found"));
    QVERIFY(window.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(message.count(), 0);
    // Still one after the pending deletions have run, so clearing up does not report the same
    // failure a second time or as a success.
    QCOMPARE(failed.count(), 1);
}

void tst_ShellPresenter::calibrationByRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("waiting"); // a calibration waits to be confirmed
    QTest::addColumn<bool>("runs");
    QTest::newRow("observer") << int(S::ObserverRole) << false << false;
    QTest::newRow("operator") << int(S::OperatorRole) << false << false;
    QTest::newRow("administrator") << int(S::AdminRole) << false << true;
    QTest::newRow("service") << int(S::ServiceRole) << false << true;
    // The observer is allowed here only because a calibration is waiting. Without this exception,
    // a wrong calibration would lock everyone out of the screen needed to correct it.
    QTest::newRow("observer, one waiting") << int(S::ObserverRole) << true << true;
}

void tst_ShellPresenter::calibrationByRole()
{
    QFETCH(int, role);
    QFETCH(bool, waiting);
    QFETCH(bool, runs);
    qputenv("PATH", QByteArray(TS_CALIBRATE_DIR) + ':' + m_path);
    qputenv("VCE_TS_CALIBRATE_RESULT", "0");
    FakeSettings settings;
    // The waiting state is nothing but this setting, so storing it before the shell is built is
    // enough to prepare the row.
    settings.setSettingValue(ISettings::CheckTSCalibration, waiting);
    TestShell shell(settings);
    shell.setRole(S::UserRole(role));
    QWindow window;
    window.show();
    QSignalSpy failed(&shell, &S::calibrateAppFailed);
    QSignalSpy message(&shell, &S::showMessagePanel);
    if (!runs)
        QTest::ignoreMessage(QtWarningMsg, "calibrating the touch screen refused: it needs the administrator role");
    shell.startCalibrateApp();
    if (runs) {
        QVERIFY(!window.isVisible());
        QTRY_COMPARE(message.count(), 1);
        QVERIFY(window.isVisible());
        QCOMPARE(settings.settingValue(ISettings::CheckTSCalibration).toBool(), true);
    } else {
        QCOMPARE(failed.count(), 1);
        // A refusal gives a reason and is reported at once, with the window still on the screen.
        QVERIFY(!failed.at(0).at(0).toString().isEmpty());
        QVERIFY(window.isVisible());
        // Gives a calibration started by mistake time to end and report. Without the wait, the
        // check for no message would pass simply for coming too early.
        QTest::qWait(50);
        QCOMPARE(message.count(), 0);
        QCOMPARE(settings.settingValue(ISettings::CheckTSCalibration).toBool(), false);
    }
    // Called with the role of the row, the observer included, and must clear the mark every time.
    // In the refused rows it is already clear, and the call changes nothing.
    shell.confirmCalibration();
    QCOMPARE(settings.settingValue(ISettings::CheckTSCalibration).toBool(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ShellPresenter::calibrationFinishedWithoutExecutor()
{
    FakeSettings settings;
    TestShell shell(settings);
    QSignalSpy failed(&shell, &S::calibrateAppFailed);
    QSignalSpy message(&shell, &S::showMessagePanel);
    // Called with no calibration running, once directly and once by name as QML would do it.
    // Neither call may report a success or a failure, nor mark a calibration as waiting.
    shell.calibrateAppFinished();
    QVERIFY(QMetaObject::invokeMethod(&shell, "calibrateAppFinished"));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(message.count(), 0);
    QVERIFY(!settings.settingValue(ISettings::CheckTSCalibration).toBool());
}

void tst_ShellPresenter::qmlUse()
{
    QVERIFY(QDir(mediaFolder()).mkdir(QStringLiteral("sda1")));
    FakeSettings settings;
    FakeShellPresenter shell(settings);
    shell.setScreenSupported(S::Login, true);
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // An error in a binding does not stop a QML scene; it is merely reported. Collecting the
    // reports and requiring none at the end turns such an error into a failed test.
    connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings += w; });
    // Must be set before the component is created, since its bindings look up "shell" at that
    // time. The engine does not take ownership, and the shell, declared earlier, outlives it.
    engine.rootContext()->setContextProperty(QStringLiteral("shell"), &shell);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.0
        import Pelmora 1.0
        QtObject {
            property bool loginTab: shell.isSupportedScreen(IShellPresenter.Login)
            property bool help: shell.isSupportedComponent(IShellPresenter.HelpComponent)
            property var texts: shell.statusMessages
            property int state: shell.statusState
            property var destinations: shell.exportDestinations
            property string formats: shell.exportFormats.join(",")
            property bool operateTab: shell.userRole >= IShellPresenter.OperatorRole
            function drive() {
                shell.setStatusMessagesType(IShellPresenter.IsRBatMinRemEsm, "2 MIN")
                shell.currentScreen = IShellPresenter.Alarms
                shell.loginScreenVisible = true
                shell.showMessagePanel("Please Wait", "Waiting for the export to complete...", [], true)
                return shell.defaultExportFileName()
            }
        }
    )",
                      QUrl());
    // Declared after the engine and the component and therefore destroyed before them. It is null
    // if the QML text does not compile, and errorString() then gives the reason.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVERIFY(root->property("loginTab").toBool());
    QVERIFY(!root->property("help").toBool());
    // The three texts a new shell shows before any status has been set.
    QCOMPARE(root->property("texts").toStringList().size(), 3);
    QCOMPARE(root->property("destinations").toStringList(), QStringList{mediaFolder() + QStringLiteral("/sda1")});
    QCOMPARE(root->property("formats").toString(), QStringLiteral("INI"));
    // The comparison in QML relies on the numeric order of the roles, in which the observer lies
    // below the operator.
    QVERIFY(!root->property("operateTab").toBool());

    QSignalSpy message(&shell, &S::showMessagePanel);
    QVariant name;
    // A QML function without declared types returns a QVariant, so the result must be asked for as
    // one and not as a string.
    QVERIFY(QMetaObject::invokeMethod(root.get(), "drive", Q_RETURN_ARG(QVariant, name)));
    QVERIFY(name.toString().startsWith(QStringLiteral("Unit1 "))); // the default unit name
    // The scene is not asked to read anything again: the new texts arrive because the binding
    // follows the shell's change signal. A property without a working signal would still hold the
    // old ones.
    QCOMPARE(root->property("texts").toStringList(),
             QStringList({"LOAD ON BATTERY", "2 MIN REMAINING", "LOAD SHUTDOWN IMMINENT"}));
    QCOMPARE(root->property("state").toInt(), int(S::StatusCritical));
    QCOMPARE(shell.currentScreen(), S::Alarms);
    QVERIFY(shell.loginScreenVisible());
    // The QML code emitted the signal by calling it like a method, with a script array for the
    // list. The fourth argument must still arrive as true.
    QCOMPARE(message.count(), 1);
    QCOMPARE(message.at(0).at(3).toBool(), true);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
}

// Creates a GUI application, which the QWindow objects need, and runs the tests. The include below
// it is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ShellPresenter)
#include "tst_shellpresenter.moc"
