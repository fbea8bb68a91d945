/*
 * Drives a ShellPresenter through the same objects the program gives it and checks its answers and
 * change signals. Each test function builds its own ShellFixture, so nothing carries over between
 * functions or data rows. A test then changes one of three inputs: settings in the store, messages
 * and flags of the data model, or the shell itself through its setters and login(). Results are
 * read back from the shell's getters, while QSignalSpy counts the notifications sent on the way.
 */
#include "shellpresenter.h"

#include <coresettingsstore.h>
#include <coretestdoubles.h>

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <orsana.h>
#include <settings.h>
#include <statusmessage.h>

#include <QtTest>

#include <memory>

using App::ShellPresenter;
using Shell = Pelmora::IShellPresenter;
using Unit = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

namespace {

// The program's wiring of the shell: the data model, the unit
// configuration and the shell on one in-memory settings store.
struct ShellFixture
{
    // The order matters: the store gets pm before the model is built on pm, both presenters need
    // the finished model, and init() comes once both are registered.
    ShellFixture()
        : pm(store)
    {
        release_share();
        store.setPM(&pm);
        model = std::make_unique<Model::DataModel>(&pm);
        unit = new Unit(model.get(), store);
        pm.registerConfigureUnitPresenter(unit);
        shell = new ShellPresenter(model.get(), &store);
        pm.registerShellPresenter(shell);
        shell->init();
    }
    // The model is reset by hand so that it is gone before release_share() runs. Left to member
    // destruction, it would go after this body, and the call would come too early.
    ~ShellFixture()
    {
        model.reset();
        release_share();
    }

    // Writes a value under the group and key the unit configuration uses. The shell is not told
    // directly, so any reaction in a test has to come through the store.
    void put(Board board, int setting, const QString &value)
    {
        store.setValue(Unit::settingGroup(board, setting), Unit::settingKey(setting), value);
    }

    // Members are built in this order and destroyed in reverse. The store has to stay above pm,
    // whose constructor takes it.
    CoreSettingsStore store;
    TestPresentationManager pm;
    std::unique_ptr<Model::DataModel> model;
    Unit *unit = nullptr;          // owned by pm
    ShellPresenter *shell = nullptr; // owned by pm
};

// Unwraps a variant list into plain ints for QCOMPARE, keeping order and duplicates.
QList<int> ints(const QVariantList &list)
{
    QList<int> out;
    for (const QVariant &v : list)
        out << v.toInt();
    return out;
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same base name and runs the latter
// once per row added.
class tst_AppShellPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Red conditions hide the yellow ones; service mode is always added.
    void statusLines_data();
    void statusLines();
    void statusState_data();
    void statusState();
    // Enabling the first transformer adds the gauge screen and the
    // transformer's administrator setting; disabling removes them.
    void transformerFollowsConfiguration();
    void adminSettingsByRole_data();
    void adminSettingsByRole();
    void supportedComponents();
    void remoteServiceState_data();
    void remoteServiceState();
    void constantAnswers();
};

void tst_AppShellPresenter::statusLines_data()
{
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QList<int>>("yellow");
    QTest::addColumn<bool>("serviceMode");
    QTest::addColumn<QStringList>("expected"); // "r<i>"/"y<i>" stand for message texts

    // Even with nothing active the shell returns one line, so the list is not empty.
    QTest::newRow("nothing") << QList<int>{} << QList<int>{} << false << QStringList{"Normal Operation"};
    QTest::newRow("service mode alone") << QList<int>{} << QList<int>{} << true << QStringList{"Service Mode Active"};
    QTest::newRow("red hides yellow") << QList<int>{3} << QList<int>{0, 5} << false << QStringList{"r3"};
    // Activated as 7 then 2 but expected as y2, y7: the position in the model's list decides the
    // order, not the time of activation. The two-reds row checks the same for the red list.
    QTest::newRow("yellow in list order") << QList<int>{} << QList<int>{7, 2} << false << QStringList{"y2", "y7"};
    QTest::newRow("red then service mode") << QList<int>{1} << QList<int>{4} << true
                                           << QStringList{"r1", "Service Mode Active"};
    QTest::newRow("two reds") << QList<int>{54, 0} << QList<int>{} << false << QStringList{"r0", "r54"};
}

// Each message's text names its list and index, so the expected strings show which message made
// each line. With red 1, yellow 4 and service mode on, y4 is dropped because a red is active,
// which leaves r1 followed by the service line.
void tst_AppShellPresenter::statusLines()
{
    QFETCH(QList<int>, red);
    QFETCH(QList<int>, yellow);
    QFETCH(bool, serviceMode);
    QFETCH(QStringList, expected);

    ShellFixture f;
    const auto &reds = f.model->redStatusMessages();
    const auto &yellows = f.model->yellowStatusMessages();
    // The data rows use fixed indexes up to 54 for red and 7 for yellow, so the list sizes are
    // pinned before anything is indexed.
    QCOMPARE(reds.size(), 55);
    QCOMPARE(yellows.size(), 18);
    for (int i = 0; i < reds.size(); ++i)
        reds[i]->setMessage(QStringLiteral("r%1").arg(i));
    for (int i = 0; i < yellows.size(); ++i)
        yellows[i]->setMessage(QStringLiteral("y%1").arg(i));
    // A message becomes active when an object references it. One object can serve them all, since
    // each message is referenced separately.
    QObject ref;
    for (int i : red)
        reds[i]->setReference(&ref, true);
    for (int i : yellow)
        yellows[i]->setReference(&ref, true);
    f.model->setServiceMode(serviceMode);

    QCOMPARE(f.shell->statusMessages(), expected);
}

// The rows are the ends of three ranges: 0 to 15 is normal, 16 to 40 warning, and 41 up to 71, the
// highest type tried, critical.
void tst_AppShellPresenter::statusState_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("state");
    QTest::newRow("0") << 0 << int(Shell::StatusNormal);
    QTest::newRow("15") << 15 << int(Shell::StatusNormal);
    QTest::newRow("16") << 16 << int(Shell::StatusWarning);
    QTest::newRow("40") << 40 << int(Shell::StatusWarning);
    QTest::newRow("41") << 41 << int(Shell::StatusCritical);
    QTest::newRow("71") << 71 << int(Shell::StatusCritical);
}

void tst_AppShellPresenter::statusState()
{
    QFETCH(int, type);
    QFETCH(int, state);
    ShellFixture f;
    // Service mode puts a known line in the list, so the final comparison would notice if the text
    // passed with the type replaced it. The spy comes later, so it does not count this change.
    f.model->setServiceMode(true);
    const QStringList before = f.shell->statusMessages();
    QSignalSpy changed(f.shell, &Shell::statusMessagesChanged);
    f.shell->setStatusMessagesType(Shell::StatusMessagesType(type), QStringLiteral("ignored"));
    QCOMPARE(int(f.shell->statusState()), state);
    QCOMPARE(changed.count(), 1);
    // The type chooses the colour only; the lines stay the model's.
    QCOMPARE(f.shell->statusMessages(), before);
}

// The spies are not cleared between steps, so the counts are running totals. For screens and admin
// together: enabling gives 1 and 1, the installed setting 1 and 2, the input board no change,
// disabling 2 and 3.
void tst_AppShellPresenter::transformerFollowsConfiguration()
{
    ShellFixture f;
    f.put(Board::START_XFM, Unit::Enabled, QStringLiteral("No"));
    QVERIFY(!f.shell->isSupportedScreen(Shell::ConfigureStatusGauge));

    QSignalSpy screens(f.shell, &Shell::supportedScreensChanged);
    QSignalSpy admin(f.shell, &Shell::adminUpsSettingsListChanged);
    f.put(Board::START_XFM, Unit::Enabled, QStringLiteral("Yes"));
    QVERIFY(f.shell->isSupportedScreen(Shell::ConfigureStatusGauge));
    QCOMPARE(screens.count(), 1);
    QCOMPARE(admin.count(), 1);

    // The comparison goes position by position. ConfigureStatusGauge belongs between
    // InputContactSettings and Import, not at the end.
    const QList<int> expected{Shell::StatusLanding, Shell::CommunicationCards, Shell::Metering, Shell::Alarms,
                              Shell::DisplayProperties, Shell::Formats, Shell::DateAndTime,
                              Shell::CustomizeLayout, Shell::CustomLabels, Shell::TechnicalSupport, Shell::About,
                              Shell::Diagnostic, Shell::ServiceScreen, Shell::ConfigureUnit, Shell::GettingStarted,
                              Shell::MenuUsageHistory, Shell::ServiceUpgrade, Shell::ControlUpgrade,
                              Shell::SerialPortSettings, Shell::InitBoards, Shell::ManagePermissions,
                              Shell::OutputContactSettings, Shell::SettingsScreen, Shell::NetworkSettings,
                              Shell::InputContactSettings, Shell::ConfigureStatusGauge, Shell::Import,
                              Shell::ScreenSaver, Shell::Login};
    QCOMPARE(ints(f.shell->supportedScreens()), expected);

    // The installed transformer's setting only changes the settings list.
    f.put(Board::START_XFM, Unit::XfmrInstalled, QStringLiteral("Yes"));
    QCOMPARE(screens.count(), 1);
    QCOMPARE(admin.count(), 2);
    QVERIFY(f.shell->adminUpsSettings().contains(App::Settings::HIBOverTemperatureShutdown));

    // Other boards and groups are ignored.
    f.put(Board::INPUT_1, Unit::Enabled, QStringLiteral("Yes"));
    QCOMPARE(admin.count(), 2);

    // XfmrInstalled still holds Yes here, so turning off Enabled is enough to take the
    // administrator setting away.
    f.put(Board::START_XFM, Unit::Enabled, QStringLiteral("No"));
    QVERIFY(!f.shell->isSupportedScreen(Shell::ConfigureStatusGauge));
    QVERIFY(!f.shell->adminUpsSettings().contains(App::Settings::HIBOverTemperatureShutdown));
    QCOMPARE(screens.count(), 2);
    QCOMPARE(admin.count(), 3);
}

// The two conditions add up independently: the transformer brings one setting and the service
// login three, so 14 becomes 15, 17, or 18 with both.
void tst_AppShellPresenter::adminSettingsByRole_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("transformer");
    QTest::addColumn<int>("count");
    QTest::newRow("operator") << false << false << 14;
    QTest::newRow("operator, transformer") << false << true << 15;
    QTest::newRow("service") << true << false << 17;
    QTest::newRow("service, transformer") << true << true << 18;
}

void tst_AppShellPresenter::adminSettingsByRole()
{
    QFETCH(bool, service);
    QFETCH(bool, transformer);
    QFETCH(int, count);

    ShellFixture f;
    f.put(Board::START_XFM, Unit::Enabled, transformer ? QStringLiteral("Yes") : QStringLiteral("No"));
    // Installed is Yes in every row, which leaves the transformer column, written to Enabled, to
    // decide alone.
    f.put(Board::START_XFM, Unit::XfmrInstalled, QStringLiteral("Yes"));
    // The two PINs differ, so the one given to login() can match the service role only.
    f.store.setSettingValue(Pelmora::ISettings::PinService, QStringLiteral("7777"));
    f.store.setSettingValue(Pelmora::ISettings::PinAdmin, QStringLiteral("5555"));
    QSignalSpy changed(f.shell, &Shell::adminUpsSettingsListChanged);
    if (service) {
        QVERIFY(f.shell->login(QStringLiteral("7777")));
        // Login may announce the list more than once; the test asks only that it is announced.
        QVERIFY(changed.count() >= 1);
    }

    const QList<int> ids = ints(f.shell->adminUpsSettings());
    QCOMPARE(ids.size(), count);
    // The first two settings and the last are the same in all four rows, so whatever a role or the
    // transformer adds has to go between them.
    QCOMPARE(ids.mid(0, 2), (QList<int>{App::Settings::UnitName, App::Settings::HIBRestartProcedure}));
    QCOMPARE(ids.last(), int(App::Settings::SystemUnderVoltageSetpoint));
    QCOMPARE(ids.contains(App::Settings::HIBNoMonitoring), service);
}

void tst_AppShellPresenter::supportedComponents()
{
    ShellFixture f;
    QCOMPARE(ints(f.shell->supportedComponents()),
             (QList<int>{Shell::SetupTabComponent, Shell::ServiceTabComponent, Shell::StatusMessageComponent,
                         Shell::OrsanaServicesComponent, Shell::HealthBarComponent,
                         Shell::SystemMeteringComponent}));
}

// The present flag outranks the enabled flag: without it the answer is not supported even if
// enabled is set. Once present, enabled chooses between on and off.
void tst_AppShellPresenter::remoteServiceState_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("state");
    QTest::newRow("absent, enabled flag set") << false << true << int(Shell::OrsanaServicesNotSupported);
    QTest::newRow("absent") << false << false << int(Shell::OrsanaServicesNotSupported);
    QTest::newRow("on") << true << true << int(Shell::OrsanaServicesOn);
    QTest::newRow("off") << true << false << int(Shell::OrsanaServicesOff);
}

void tst_AppShellPresenter::remoteServiceState()
{
    QFETCH(bool, present);
    QFETCH(bool, enabled);
    QFETCH(int, state);
    ShellFixture f;
    // The spy is older than both setValue() calls, so a final count of 1 means that they announce
    // nothing themselves and that the model's signal is passed on once.
    QSignalSpy changed(f.shell, &Shell::orsanaServicesStateChanged);
    f.model->orsana()->optionPresent.setValue(present);
    f.model->orsana()->optionEnabled.setValue(enabled);
    QCOMPARE(int(f.shell->orsanaServicesState()), state);
    Q_EMIT f.model->orsanaStatusChanged();
    QCOMPARE(changed.count(), 1);
}

// Pins the answers of a shell that has seen no login and no configuration change. The list of
// screens to cache is the same at startup and later.
void tst_AppShellPresenter::constantAnswers()
{
    ShellFixture f;
    const QList<int> cached{Shell::StatusLanding, Shell::Alarms, Shell::Metering, Shell::DisplayProperties,
                            Shell::CustomLabels, Shell::ManagePermissions, Shell::SettingsScreen};
    QCOMPARE(ints(f.shell->screensToCacheAtStartup()), cached);
    QCOMPARE(ints(f.shell->screensToCache()), cached);
    QCOMPARE(f.shell->operationMode(), Shell::NoMode);
    QVERIFY(!f.shell->footerVisible());
    QVERIFY(!f.shell->isPowerOn());
    QVERIFY(!f.shell->requestPowerOff());
    QVERIFY(f.shell->confirmDisplayShutdown());
    QVERIFY(!f.shell->communicationsUnavailable());
    QVERIFY(f.shell->exportSupported());
    QVERIFY(f.shell->exportUseFileDialog());
    QCOMPARE(f.shell->eventLogName(), QStringLiteral("PDU Event Log"));
    QCOMPARE(f.shell->meterDataName(), QStringLiteral("Meter Data"));
}

// The Q_OBJECT class is defined in this source, so its moc output is included below, where the
// class is already known.
QTEST_MAIN(tst_AppShellPresenter)
#include "tst_appshellpresenter.moc"
