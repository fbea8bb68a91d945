#pragma once

#include "ipresenter.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

QT_BEGIN_NAMESPACE
class QWindow;
QT_END_NAMESPACE

namespace Pelmora {

class ISettings;
class PresentationManager;

// Presenter of the user-interface frame: tabs, screens, supported screens and
// components, user role, status line, message panels, the settings export
// with its destinations and the touch-screen calibration. The program's
// presenter supplies the pure operations.
class PELMORA_EXPORT IShellPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(Tab currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(Tab lastTab READ lastTab NOTIFY lastTabChanged)
    Q_PROPERTY(Screen currentScreen READ currentScreen WRITE setCurrentScreen NOTIFY currentScreenChanged)
    Q_PROPERTY(Screen lastScreen READ lastScreen NOTIFY lastScreenChanged)
    Q_PROPERTY(QVariantList supportedScreens READ supportedScreens NOTIFY supportedScreensChanged)
    Q_PROPERTY(QVariantList supportedComponents READ supportedComponents NOTIFY supportedComponentsChanged)
    Q_PROPERTY(bool footerVisible READ footerVisible CONSTANT)
    Q_PROPERTY(UserRole userRole READ userRole NOTIFY userRoleChanged)
    Q_PROPERTY(bool defaultRole READ defaultLogin NOTIFY userRoleChanged)
    Q_PROPERTY(bool screenIsIdle READ screenIsIdle WRITE setScreenIsIdle NOTIFY screenIsIdleChanged)
    Q_PROPERTY(bool backlightOff READ backlightOff WRITE setBacklightOff NOTIFY backlightOffChanged)
    Q_PROPERTY(OrsanaServicesState orsanaServicesState READ orsanaServicesState NOTIFY orsanaServicesStateChanged)
    Q_PROPERTY(bool orsanaServiceHiden READ orsanaServiceHiden NOTIFY orsanaServiceHidenChanged)
    Q_PROPERTY(bool searchHiden READ searchHiden NOTIFY searchHidenChanged)
    Q_PROPERTY(bool helpHiden READ helpHiden NOTIFY helpHidenChanged)
    Q_PROPERTY(OperationMode operationMode READ operationMode NOTIFY operationModeChanged)
    Q_PROPERTY(bool isPowerOn READ isPowerOn NOTIFY isPowerOnChanged)
    Q_PROPERTY(bool displayIsShuttingDown READ displayIsShuttingDown NOTIFY displayIsShuttingDownChanged)
    Q_PROPERTY(StatusState statusState READ statusState NOTIFY statusStateChanged)
    Q_PROPERTY(QStringList statusMessages READ statusMessages NOTIFY statusMessagesChanged)
    Q_PROPERTY(bool communicationsUnavailable READ communicationsUnavailable NOTIFY communicationsChanged)
    Q_PROPERTY(QVariantList screensToCacheAtStartup READ screensToCacheAtStartup CONSTANT)
    Q_PROPERTY(QVariantList screensToCache READ screensToCache CONSTANT)
    Q_PROPERTY(bool canUpgrade READ canUpgrade WRITE setCanUpgrade NOTIFY canUpgradeChanged)
    Q_PROPERTY(QStringList availableUpgradeVersions READ availableUpgradeVersions NOTIFY availableUpgradeVersionsChanged)
    Q_PROPERTY(bool exportSupported READ exportSupported NOTIFY exportSupportedChanged)
    Q_PROPERTY(QVariantList adminUpsSettings READ adminUpsSettings NOTIFY adminUpsSettingsListChanged)
    Q_PROPERTY(QStringList exportDestinations READ exportDestinations NOTIFY exportDestinationsChanged)
    Q_PROPERTY(QString exportStartFolder READ exportStartFolder NOTIFY exportDestinationsChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
    Q_PROPERTY(bool exportUseFileDialog READ exportUseFileDialog NOTIFY exportUseFileDialogChanged)
    Q_PROPERTY(bool disableLogout READ disableLogout WRITE setDisableLogout NOTIFY disableLogoutChanged)
    Q_PROPERTY(bool loginScreenVisible READ loginScreenVisible WRITE setLoginScreenVisible NOTIFY loginScreenVisibleChanged)
public:
    enum Tab { Status = 0, Operations, Settings, Service, Search, Lock, CUSTOM_TAB };
    Q_ENUM(Tab)

    enum Component {
        OperatorTabComponent = 0,
        SetupTabComponent,
        ServiceTabComponent,
        HelpComponent,
        SearchComponent,
        StatusMessageComponent,
        OrsanaServicesComponent,
        HealthGaugeComponent,
        ParameterButtonsComponent,
        HealthBarComponent,
        SystemMeteringComponent,
        CUSTOM_COMPONENT
    };
    Q_ENUM(Component)

    enum Screen {
        StatusLanding = 0,
        BatteryReadings,
        Components,
        OrsanaServices,
        CommunicationCards,
        Metering,
        Alarms,
        AlarmsNotifications,
        AuditLog,
        BatteryLog,
        EnergyLog,
        EventLog,
        McpLog,
        SysLog,
        DisplayProperties,
        Formats,
        DateAndTime,
        CustomizeLayout,
        CustomLabels,
        OutputCurrentVoltage,
        TotalRunHours,
        TechnicalSupport,
        About,
        UnitOperations, // 23
        BatteryOperations,
        Thresholds,
        UPSPerfomance,
        SystemOperations,
        BypassTransfer,
        ServiceHistory, // 29
        SpareParts,
        Diagnostic,
        ServiceScreen,
        Scheduler,
        ConfigureUnit,
        GettingStarted,
        MenuUsageHistory,
        BackupAndRestore,
        ServiceUpgrade,
        ControlUpgrade,
        SerialPortSettings,
        InitBoards,
        ManagePermissions, // 42
        OutputContactSettings,
        SettingsScreen,
        BatterySettings,
        NetworkSettings,
        InputContactSettings,
        ConfigureStatusGauge,
        Import,
        ScreenSaver,
        Login,
        CUSTOM_SCREEN
    };
    Q_ENUM(Screen)

    enum OrsanaServicesState { OrsanaServicesNotSupported = 0, OrsanaServicesOn, OrsanaServicesOff };
    Q_ENUM(OrsanaServicesState)

    enum OperationMode {
        NoMode = -1,
        DefaultMode = 0,
        EcoMode,
        EnhancedEnergySavingMode,
        FrequencyConverterMode,
        RegenerationMode,
        ServiceMode
    };
    Q_ENUM(OperationMode)

    enum UserRole { ObserverRole = 0, OperatorRole, AdminRole, ServiceRole };
    Q_ENUM(UserRole)

    // What a role restricts, wherever it is offered or runs: the menus and
    // screens read the role of each from the same table as the operation
    // itself (RoleGate, "rolegate.cpp"), which refuses below it.
    enum Operation {
        // The operator and above.
        ResetFaults = 0,
        ChangeLayout, // the status screen's layout and parameter buttons
        ChangeDisplayTimeouts, // backlight and alarm window time-outs
        SteerRemoteService,
        // The administrator and above.
        ChangeDisplayProperties,
        CalibrateTouchScreen,
        SetDateAndTime,
        EditUnitSettings, // Setup's "Settings" -> "Unit" screen
        ChangeUnitConfiguration,
        ImportSettings,
        ExportSettings, // the settings export, the PINs with it
        ResetMeters,
        SetUpGauge,
        ChangeNetworkSettings,
        ChangeInputContacts,
        ChangeOutputContacts,
        ChangeCommunicationCards,
        ChangeBatterySettings,
        ChangeUnitInformation, // model, ratings, serial numbers, contacts, breakers
        // The service user.
        ConfigureBoards, // the configure unit screen, transformers, rebuilds
        ChangeServiceUnitSettings,
        ChangeSerialPorts,
        ChangeInternalInputContacts,
        InitializeBoards,
        RunEventTests,
        ResetBusStatistics,
        UpdateFirmware,
        ClearEventLog,
        ClearAuditLog,
        NumOperations
    };
    Q_ENUM(Operation)

    enum StatusState { StatusNormal = 0, StatusWarning, StatusCritical };
    Q_ENUM(StatusState)

    // Status-line codes: 0-15 green, 16-40 yellow, 41-71 red. Any int may
    // arrive from QML; values outside the table show no text.
    enum StatusMessagesType : int {
        Green = 0,
        IsGInvNorm = Green,
        IsGInvFreq50,
        IsGBatTst,
        IsGInvEsmEnabled,
        IsGBypEsmEnabled,
        IsGLoadOffEsmEnabled,
        IsGInvEsmInhibited,
        IsGBypEsmInhibited,
        IsGLoadOffEsmInhibited,
        IsGInvEsm,
        IsGBypEsm,
        IsGLoadOffEsm,
        IsGInvTest,
        IsGInvService,
        IsGOtherUPS,
        IsGBatMinRemain,
        Yellow = 16,
        IsYInvOvrld = Yellow,
        IsYInvOvrTmp,
        IsYInvAlmWarn,
        IsYBypManBypTnsf,
        IsYBatMinRemain,
        IsYBypAlmWarn,
        IsYInvEsmEnabledWarn,
        IsYBypEsmEnabledWarn,
        IsYLoadOffEsmEnabledWarn,
        IsYInvEsmInhibitedWarn,
        IsYBypEsmInhibitedWarn,
        IsYLoadOffEsmInhibitedWarn,
        IsYInvEsmWarn,
        IsYBypEsmWarn,
        IsYLoadOffEsmWarn,
        IsYInvTestWarn,
        IsYInvServiceWarn,
        IsYBypTestWarn,
        IsYBypServiceWarn,
        IsYBatTestWarn,
        IsYBatServiceWarn,
        IsYInvFreqWarn,
        IsYMaintBypWarn,
        IsYOtherUPSWarn,
        IsYLoadOffWarn,
        Red = 41,
        IsRInvOvrld = Red,
        IsRInvAlrmCrit,
        IsRBypAutoXfrByp,
        IsRBatMinRemEsm,
        IsROffAlrm,
        IsRLoadOff,
        IsRBypAlrm,
        IsRBatAlrm,
        IsRLoadOffService,
        IsRInvEsmEnabledAlrm,
        IsRBypEsmEnabledAlrm,
        IsRLoadOffEsmEnabledAlrm,
        IsRInvEsmInhibitedAlrm,
        IsRBypEsmInhibitedAlrm,
        IsRLoadOffEsmInhibitedAlrm,
        IsRInvEsmAlrm,
        IsRBypEsmAlrm,
        IsRLoadOffEsmAlrm,
        IsRLoadOffTest,
        IsRInvTestAlrm,
        IsRInvServiceAlrm,
        IsRBypTestAlrm,
        IsRBypServiceAlrm,
        IsRBatTestAlrm,
        IsRBatServiceAlrm,
        IsRLoadOffTestAlrm,
        IsRLoadOffServiceAlrm,
        IsRInvFreqAlrm,
        IsRLoadOffFreqAlrm,
        IsRMaintBypAlrm,
        IsROtherUPSAlrm,
        NumStatusMessages
    };
    Q_ENUM(StatusMessagesType)

    explicit IShellPresenter(ISettings &settings);
    ~IShellPresenter() override;

    // Runs the program's hooks for the supported sets, turns the backlight
    // on and takes the default role.
    void init() override;
    // The status texts are translated on every read; the QML reads them again.
    void handleLanguageChanged() override;

    // Navigation. Every tab change ends in the tab's landing screen; every
    // screen change may change the tab.
    virtual void setCurrentTab(Tab tab);
    virtual Tab currentTab() const;
    virtual Tab lastTab() const;
    virtual void setCurrentScreen(Screen screen);
    virtual Screen currentScreen() const;
    virtual Screen lastScreen() const;

    virtual QVariantList supportedScreens() const;
    Q_INVOKABLE virtual bool isSupportedScreen(Pelmora::IShellPresenter::Screen screen) const;
    virtual QVariantList supportedComponents() const;
    Q_INVOKABLE virtual bool isSupportedComponent(Pelmora::IShellPresenter::Component component) const;

    // Entering and leaving the idle screen both return to the Status tab.
    virtual void setScreenIsIdle(bool idle);
    virtual bool screenIsIdle() const;
    virtual void setBacklightOff(bool off);
    virtual bool backlightOff() const;
    virtual UserRole userRole() const;
    // Whether the current user may do what needs `role`: the role gate's
    // answer, for the screens.
    Q_INVOKABLE bool allows(Pelmora::IShellPresenter::UserRole role) const;
    // The role an operation needs: a screen compares userRole with it, so
    // that its binding follows the role.
    Q_INVOKABLE int roleFor(Pelmora::IShellPresenter::Operation operation) const;
    // The presentation the shell belongs to; null for a shell on its own.
    PresentationManager *presentationManager() const;

    virtual OrsanaServicesState orsanaServicesState() const = 0;
    virtual bool orsanaServiceHiden() const;
    virtual bool searchHiden() const;
    virtual bool helpHiden() const;

    virtual OperationMode operationMode() const = 0;
    virtual bool footerVisible() const = 0;
    virtual bool isPowerOn() const = 0;
    virtual bool displayIsShuttingDown() const = 0;

    // Status line: the program reports a code with an optional parameter;
    // the colour state follows the code's group.
    virtual StatusState statusState() const;
    Q_INVOKABLE virtual void setStatusMessagesType(Pelmora::IShellPresenter::StatusMessagesType type,
                                                   const QString &paramValue = QString());
    // The translated texts of the current code, built on every call; empty
    // for a code outside the table.
    virtual QStringList statusMessages() const;

    virtual QVariantList screensToCacheAtStartup() const = 0;
    virtual QVariantList screensToCache() const = 0;
    virtual QStringList availableUpgradeVersions() const = 0;

    virtual bool exportSupported() const;
    virtual QVariantList adminUpsSettings() const;
    // "INI", the one format of the settings export.
    virtual QStringList exportFormats() const;
    virtual bool exportUseFileDialog() const;
    virtual bool disableLogout() const;
    virtual bool loginScreenVisible() const;
    // What the unit offers is the program's to say, never QML's: the status
    // panel answers a component's loss with a layout write of the program's
    // own (IStatusPanelPresenter::onSupportedComponentsChanged).
    virtual void setComponentSupported(Pelmora::IShellPresenter::Component component, bool supported);

public Q_SLOTS:
    // Takes the role whose PIN setting equals pin: administrator, then
    // operator, then service. False when none matches; an empty pin never
    // grants more than the empty PINs already do.
    virtual bool login(const QString &pin);
    // Back to the Status tab with the role that the empty PINs grant; true
    // when the role changed. While logout is disabled nothing changes.
    virtual bool autoLogin();
    // True while nobody is logged in above what the empty PINs grant.
    virtual bool defaultLogin() const;
    // Back to the Status tab as the observer, unless logout is disabled.
    virtual void logout();
    virtual bool requestPowerOff() = 0;
    virtual bool requestPowerOn() = 0;
    virtual void setOrsanaServiceHiden(bool hidden);
    virtual void setSearchHiden(bool hidden);
    virtual void setHelpHidden(bool hidden);
    virtual void setScreenSupported(Pelmora::IShellPresenter::Screen screen, bool supported);
    virtual bool requestCancelDisplayShutdown() = 0;
    virtual bool confirmDisplayShutdown() = 0;
    virtual bool communicationsUnavailable() = 0;
    virtual void doUpgrade();
    void setCanUpgrade(bool canUpgrade);
    // Runs the touch-screen calibration program with the windows hidden;
    // after a success the application ends once the settings are written.
    // An administrator's, or the program's own while a calibration waits
    // to be confirmed (then it runs again until the touch screen answers).
    void startCalibrateApp();
    // The touch screen answered after a calibration: whoever touches it may
    // say so.
    void confirmCalibration();
    // Lists the removable media again: the "sd*" entries of each media root
    // and the folders of its user folder (<root>/<user>, as desktops mount).
    void handleExportDestChanged();
    // Exports every setting to destination/fileName.format; without a
    // destination fileName is the whole target, a "file:" URL from the file
    // dialog or an absolute path. A name that would leave its destination
    // is refused (Pelmora::exportTarget). The settings store gives the
    // file's bytes (ISettings::exportedSettings), written into the folder
    // judged for the target, on the medium judged, beside the target, which
    // they replace only on success: a failed export leaves any earlier file
    // as it was, and takeExportFailure() says why it failed.
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format);

public:
    virtual void switchToLandingScreen();
    virtual void switchToTabForScreen(Screen screen);
    virtual void setStatusState(StatusState state);

    // Filled by the program's presenter; both empty here.
    virtual void initSupportedScreens();
    virtual void initSupportedComponents();

    // Every screen but CUSTOM_SCREEN, every component but CUSTOM_COMPONENT.
    virtual void initAllScreens();
    virtual void initAllComponents();
    // The unit name as a file name (Pelmora::fileNameFromText; "VANDREL"
    // when that is empty), a blank and the local "yyyy-MM-dd hhmm". The
    // export panel proposes it for every exporter without a name of its own.
    Q_INVOKABLE virtual QString defaultExportFileName() const;
    // The file that the export panel's export of fileName to destination in
    // format would replace (Pelmora::existingExportFile), or an empty string.
    Q_INVOKABLE QString existingExportFile(const QString &fileName, const QString &destination,
                                           const QString &format) const;
    // Why the last export failed, for the user, and forgets it; empty when
    // no reason is known (Pelmora::takeExportFailure).
    Q_INVOKABLE QString takeExportFailure();
    // What the medium that path (a destination, or a file in one) lies on
    // is; empty when it lies on none (Pelmora::exportMediumIdentity). The
    // export panel keeps it with the medium the user chose.
    Q_INVOKABLE QString exportMediumIdentity(const QString &path) const;
    // The medium the next export must write on, by what it is; "gone" for
    // one that went (Pelmora::expectExportMedium).
    Q_INVOKABLE void expectExportMedium(const QString &identity);

public Q_SLOTS:
    void setDisableLogout(bool disabled);
    virtual void handleSettingChanged(int setting);
    // Connected to the calibration thread's finished(); ignores any other caller.
    void calibrateAppFinished();

public:
    Screen findFirstSupportedScreen(Screen screen) const;
    bool statusMessageHasParam(StatusMessagesType type) const;
    int statusMessagesType() const { return m_statusMessagesType; }
    QString statusMessageParam() const { return m_statusMessageParam; }
    void setLoginScreenVisible(bool visible);
    bool canUpgrade() const;
    QStringList exportDestinations() const;
    // Where the export file dialog starts: the first destination, else the
    // documents or home folder.
    QString exportStartFolder() const;

    // The enumerator name; empty for a value that is none.
    static QString name(Tab tab);
    // The enumerator name without "Role"; empty for a value that is none.
    static QString name(UserRole role);

    // The warning that refuses a new PIN for the role the PIN editor shows
    // (0 operator, 1 administrator, any other service), or an empty text
    // when the edit may go on: the settings' PIN rules for the current role,
    // the same that every write of a PIN passes. A refusal never says which
    // role's PIN it equals.
    Q_INVOKABLE QString pinChangeWarning(int selectedRole, const QString &pin) const;

protected:
    // The role granted without a PIN.
    UserRole defaultUserRole() const;
    // Ends the application after a calibration, once the settings are on
    // disk. Tests replace it.
    virtual void quitApplication();

Q_SIGNALS:
    void calibrateAppFailed(const QString &error = QString());
    void calibrateAppSuccess();
    void showMessagePanel(const QString &title, const QString &message,
                          const QVariantList &buttonInfoList, bool modal);
    void hideMessagePanel();
    void usbInserted();
    void currentTabChanged();
    void lastTabChanged();
    void currentScreenChanged();
    void lastScreenChanged();
    void supportedScreensChanged();
    void supportedComponentsChanged();
    void screenIsIdleChanged();
    void screenIdleTimeChanged();
    void backlightOffChanged();
    void userRoleChanged();
    void orsanaServicesStateChanged();
    void orsanaServiceHidenChanged();
    void searchHidenChanged();
    void helpHidenChanged();
    void operationModeChanged();
    void isPowerOnChanged();
    void displayIsShuttingDownChanged();
    void statusStateChanged();
    void statusMessagesChanged();
    void communicationsChanged();
    void canUpgradeChanged(bool canUpgrade);
    void availableUpgradeVersionsChanged();
    void currentSelectedVersionChanged(int index);
    void exportSupportedChanged(bool supported);
    void exportDestinationsChanged();
    void exportUseFileDialogChanged();
    void adminUpsSettingsListChanged();
    void disableLogoutChanged();
    void loginScreenVisibleChanged();

protected:
    ISettings &m_settings;
    Tab m_currentTab = Status;
    Tab m_lastTab = Status;
    Screen m_currentScreen = StatusLanding;
    Screen m_lastScreen = StatusLanding;
    bool m_screenIsIdle = false;
    bool m_backlightOff = true;
    UserRole m_userRole = ObserverRole;
    StatusState m_statusState = StatusNormal;
    int m_statusMessagesType = Red;
    QString m_statusMessageParam;
    bool m_orsanaServiceHiden = false;
    bool m_searchHiden = false;
    bool m_helpHiden = false;
    QVariantList m_supportedScreens;
    QVariantList m_supportedComponents;
    bool m_canUpgrade = true;
    QStringList m_exportDestinations;
    QFileSystemWatcher m_exportWatcher;
    bool m_disableLogout = false;
    bool m_loginScreenVisible = false;

private:
    // Windows hidden for a calibration run, shown again when it ends.
    QList<QPointer<QWindow>> m_calibrationHiddenWindows;
};

} // namespace Pelmora
