#pragma once

#include "ipresenter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Pelmora {

class ISettings;

// Presenter of the user-interface frame: tabs, screens, supported screens and
// components, user role, status state and the message panel.
class PELMORA_EXPORT IShellPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(Tab currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(Tab lastTab READ lastTab NOTIFY lastTabChanged)
    Q_PROPERTY(Screen currentScreen READ currentScreen WRITE setCurrentScreen NOTIFY currentScreenChanged)
    Q_PROPERTY(Screen lastScreen READ lastScreen NOTIFY lastScreenChanged)
    Q_PROPERTY(QVariantList supportedScreens READ supportedScreens NOTIFY supportedScreensChanged)
    Q_PROPERTY(QVariantList supportedComponents READ supportedComponents NOTIFY supportedComponentsChanged)
    Q_PROPERTY(UserRole userRole READ userRole NOTIFY userRoleChanged)
    Q_PROPERTY(bool defaultRole READ defaultLogin NOTIFY userRoleChanged)
    Q_PROPERTY(bool screenIsIdle READ screenIsIdle WRITE setScreenIsIdle NOTIFY screenIsIdleChanged)
    Q_PROPERTY(bool backlightOff READ backlightOff WRITE setBacklightOff NOTIFY backlightOffChanged)
    Q_PROPERTY(bool displayIsShuttingDown READ displayIsShuttingDown NOTIFY displayIsShuttingDownChanged)
    Q_PROPERTY(StatusState statusState READ statusState NOTIFY statusStateChanged)
    Q_PROPERTY(bool communicationsUnavailable READ communicationsUnavailable NOTIFY communicationsChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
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

    enum StatusState { StatusNormal = 0, StatusWarning, StatusCritical };
    Q_ENUM(StatusState)

    // Status-line codes: 0-15 green, 16-40 yellow, 41-71 red.
    enum StatusMessagesType {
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

    void init() override;
    void handleLanguageChanged() override;

    // Navigation.
    virtual void setCurrentTab(Tab tab);
    virtual Tab currentTab() const;
    virtual Tab lastTab() const;
    virtual void setCurrentScreen(Screen screen);
    virtual Screen currentScreen() const;
    virtual Screen lastScreen() const;

    virtual QVariantList supportedScreens() const;
    Q_INVOKABLE virtual bool isSupportedScreen(Screen screen) const;
    virtual QVariantList supportedComponents() const;
    Q_INVOKABLE virtual bool isSupportedComponent(Component component) const;

    // Entering and leaving the idle screen both return to the Status tab.
    virtual void setScreenIsIdle(bool idle);
    virtual bool screenIsIdle() const;
    virtual void setBacklightOff(bool off);
    virtual bool backlightOff() const;
    virtual UserRole userRole() const;

    virtual bool displayIsShuttingDown() const = 0;

    // Status line.
    virtual StatusState statusState() const;
    Q_INVOKABLE virtual void setStatusMessagesType(Pelmora::IShellPresenter::StatusMessagesType type,
                                                   const QString &paramValue = QString());

    // "INI", the one format of the settings export.
    virtual QStringList exportFormats() const;

    virtual void switchToLandingScreen();
    virtual void switchToTabForScreen(Screen screen);
    virtual void setStatusState(StatusState state);

    // Filled by the program's presenter; both empty here.
    virtual void initSupportedScreens();
    virtual void initSupportedComponents();

    Screen findFirstSupportedScreen(Screen screen) const;
    bool statusMessageHasParam(StatusMessagesType type) const;
    int statusMessagesType() const { return m_statusMessagesType; }
    QString statusMessageParam() const { return m_statusMessageParam; }

    // The enumerator name without "Role"; empty for a value that is none.
    static QString name(UserRole role);

protected:
    // The role granted without a PIN.
    UserRole defaultUserRole() const;

public Q_SLOTS:
    // Takes the role whose PIN setting equals pin: administrator, then
    // operator, then service. False when none matches.
    virtual bool login(const QString &pin);
    // Back to the Status tab with the role that the empty PINs grant.
    virtual bool autoLogin();
    virtual bool defaultLogin() const;
    virtual void logout();
    virtual void setScreenSupported(Pelmora::IShellPresenter::Screen screen, bool supported);
    virtual void setComponentSupported(Pelmora::IShellPresenter::Component component, bool supported);
    virtual bool communicationsUnavailable() = 0;
    virtual void handleSettingChanged(int setting);
    // Exports every setting to destination/fileName.format; fileName may
    // also be a "file:" URL from the file dialog. A failed export leaves no
    // file behind.
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format);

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
    void displayIsShuttingDownChanged();
    void statusStateChanged();
    void statusMessagesChanged();
    void communicationsChanged();
    void availableUpgradeVersionsChanged();
    void currentSelectedVersionChanged(int index);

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
    QVariantList m_supportedScreens;
    QVariantList m_supportedComponents;
};

} // namespace Pelmora
