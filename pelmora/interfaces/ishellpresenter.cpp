/*
 * Runs the state shared by the whole user interface: the tab and screen shown, the role logged in,
 * the status line, and the jobs of exporting settings and calibrating the touch screen. Navigation
 * enters through setCurrentTab() or setCurrentScreen(), and each brings the other value along. The
 * role comes from the PINs in the settings, by login() or by default in autoLogin(). A status code
 * picks its texts from a table and its severity from its place in the enumeration. init() follows
 * construction and ends with the default login.
 */
#include "ishellpresenter.h"

#include "exportpath.h"
#include "isettings.h"
#include "mediaroot.h"
#include "presentationlogging.h"
#include "presenterregistration.h"
#include "qcmdexecutor.h"
#include "rolegate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QWindow>

#include <cstring>

namespace Pelmora {

namespace {

// First screen after the last one of each tab's range.
int screenRangeEnd(IShellPresenter::Tab tab)
{
    // The screens are taken as sorted by tab, so a range ends where the next tab's first screen
    // begins: Status stops at UnitOperations. An unknown tab gives -1, which
    // findFirstSupportedScreen() reads as having no range.
    switch (tab) {
    case IShellPresenter::Status:
        return IShellPresenter::UnitOperations;
    case IShellPresenter::Operations:
        return IShellPresenter::ServiceHistory;
    case IShellPresenter::Service:
        return IShellPresenter::ManagePermissions;
    case IShellPresenter::Settings:
        return IShellPresenter::ScreenSaver;
    default:
        return -1;
    }
}

// The screens of the Display Options menu, which the Status and the Setup
// menus both hold.
bool isDisplayOption(IShellPresenter::Screen screen)
{
    return screen >= IShellPresenter::DisplayProperties && screen <= IShellPresenter::CustomLabels;
}

// Whether the main menu of tab holds screen although the screen's range is
// another tab's: Events, the logs, Technical Support and About are in
// every menu, the display options in the Status and the Setup menus.
// Opened from such a menu, a screen stays under the menu's tab.
bool menuOfTabHolds(IShellPresenter::Tab tab, IShellPresenter::Screen screen)
{
    using S = IShellPresenter;
    const bool mainMenu = tab == S::Status || tab == S::Operations || tab == S::Service || tab == S::Settings;
    // The logs are tested as a range, so a screen inserted between AuditLog and SysLog in the
    // enumeration joins every main menu.
    const bool inEveryMenu = screen == S::Alarms || (screen >= S::AuditLog && screen <= S::SysLog)
        || screen == S::TechnicalSupport || screen == S::About;
    // Example: with Service current, Alarms gives true and the tab stays. A display option needs
    // Status or Settings as the current tab.
    return (mainMenu && inEveryMenu) || (isDisplayOption(screen) && (tab == S::Status || tab == S::Settings));
}

// Compares from the highest range down, each test relying on the ones before it having failed. The
// other way round, a Settings screen would already match UnitOperations and be taken for
// Operations.
IShellPresenter::Tab tabOfScreen(IShellPresenter::Screen screen)
{
    if (screen >= IShellPresenter::ManagePermissions)
        return IShellPresenter::Settings;
    if (screen >= IShellPresenter::ServiceHistory)
        return IShellPresenter::Service;
    if (screen >= IShellPresenter::UnitOperations)
        return IShellPresenter::Operations;
    return IShellPresenter::Status;
}

// Marks a literal for the translation tools but leaves it as it is, so the table holds source
// texts. translated() looks them up at run time.
#define T(text) QT_TRANSLATE_NOOP("Pelmora::IShellPresenter", text)

// The status-line texts of each code, in the order shown. "%1" stands for
// the code's parameter.
struct StatusTexts
{
    // A row with fewer than three texts leaves the rest null, and statusMessages() stops at the
    // first null.
    const char *texts[3];
};

// Indexed by the status code, so a row's position must equal its enumerator; a row inserted or
// dropped shifts the texts of the codes after it.
const StatusTexts statusTexts[IShellPresenter::NumStatusMessages] = {
    {{T("LOAD ON INVERTER"), T("OPERATION NORMAL")}}, // 0 IsGInvNorm
    {{T("LOAD ON INVERTER"), T("FREQUENCY CONVERTER MODE ACTIVE"), T("OUTPUT FREQUENCY %1 HZ")}}, // 1 IsGInvFreq50
    {{T("LOAD ON BATTERY"), T("BATTERY TEST IN PROGRESS")}}, // 2 IsGBatTst
    {{T("LOAD ON INVERTER"), T("%1 MODE ENABLED")}}, // 3 IsGInvEsmEnabled
    {{T("LOAD ON BYPASS"), T("%1 MODE ENABLED")}}, // 4 IsGBypEsmEnabled
    {{T("LOAD OFF"), T("%1 MODE ENABLED")}}, // 5 IsGLoadOffEsmEnabled
    {{T("LOAD ON INVERTER"), T("%1 MODE INHIBITED")}}, // 6 IsGInvEsmInhibited
    {{T("LOAD ON BYPASS"), T("%1 MODE INHIBITED")}}, // 7 IsGBypEsmInhibited
    {{T("LOAD OFF"), T("%1 MODE INHIBITED")}}, // 8 IsGLoadOffEsmInhibited
    {{T("LOAD ON INVERTER"), T("%1 MODE ACTIVE")}}, // 9 IsGInvEsm
    {{T("LOAD ON BYPASS"), T("%1 MODE ACTIVE")}}, // 10 IsGBypEsm
    {{T("LOAD OFF"), T("%1 MODE ACTIVE")}}, // 11 IsGLoadOffEsm
    {{T("LOAD ON INVERTER"), T("TEST MODE ACTIVE")}}, // 12 IsGInvTest
    {{T("LOAD ON INVERTER"), T("SERVICE MODE ACTIVE")}}, // 13 IsGInvService
    {{T("LOAD ON OTHER MODULE")}}, // 14 IsGOtherUPS
    {{T("LOAD ON BATTERY"), T("%1 REMAINING")}}, // 15 IsGBatMinRemain
    {{T("LOAD ON INVERTER"), T("OUTPUT OVERLOAD")}}, // 16 IsYInvOvrld
    {{T("LOAD ON INVERTER"), T("OVER TEMPERATURE")}}, // 17 IsYInvOvrTmp
    {{T("LOAD ON INVERTER"), T("ALARM ACTIVE - WARNING"), T("VIEW EVENT LOG FOR DETAILS")}}, // 18 IsYInvAlmWarn
    {{T("LOAD ON BYPASS"), T("LOAD MANUALLY TRANSFERRED TO BYPASS"), T("LOAD UNPROTECTED")}}, // 19 IsYBypManBypTnsf
    {{T("LOAD ON BATTERY"), T("%1 REMAINING")}}, // 20 IsYBatMinRemain
    {{T("LOAD ON BYPASS"), T("ALARM ACTIVE - WARNING"), T("VIEW EVENT LOG FOR DETAILS")}}, // 21 IsYBypAlmWarn
    {{T("LOAD ON INVERTER"), T("%1 MODE ENABLED"), T("ALARM ACTIVE - WARNING")}}, // 22 IsYInvEsmEnabledWarn
    {{T("LOAD ON BYPASS"), T("%1 MODE ENABLED"), T("ALARM ACTIVE - WARNING")}}, // 23 IsYBypEsmEnabledWarn
    {{T("LOAD OFF"), T("%1 MODE ENABLED"), T("ALARM ACTIVE - WARNING")}}, // 24 IsYLoadOffEsmEnabledWarn
    {{T("LOAD ON INVERTER"), T("%1 MODE INHIBITED"), T("ALARM ACTIVE - WARNING")}}, // 25 IsYInvEsmInhibitedWarn
    {{T("LOAD ON BYPASS"), T("%1 MODE INHIBITED"), T("ALARM ACTIVE - WARNING")}}, // 26 IsYBypEsmInhibitedWarn
    {{T("LOAD OFF"), T("%1 MODE INHIBITED"), T("ALARM ACTIVE - WARNING")}}, // 27 IsYLoadOffEsmInhibitedWarn
    {{T("LOAD ON INVERTER"), T("%1 MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 28 IsYInvEsmWarn
    {{T("LOAD ON BYPASS"), T("%1 MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 29 IsYBypEsmWarn
    {{T("LOAD OFF"), T("%1 MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 30 IsYLoadOffEsmWarn
    {{T("LOAD ON INVERTER"), T("TEST MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 31 IsYInvTestWarn
    {{T("LOAD ON INVERTER"), T("SERVICE MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 32 IsYInvServiceWarn
    {{T("LOAD ON BYPASS"), T("TEST MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 33 IsYBypTestWarn
    {{T("LOAD ON BYPASS"), T("SERVICE MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 34 IsYBypServiceWarn
    {{T("LOAD ON BATTERY"), T("TEST MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 35 IsYBatTestWarn
    {{T("LOAD ON BATTERY"), T("SERVICE MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 36 IsYBatServiceWarn
    {{T("LOAD ON INVERTER"), T("FREQUENCY CONVERTER MODE ACTIVE"), T("ALARM ACTIVE - WARNING")}}, // 37 IsYInvFreqWarn
    {{T("LOAD ON MAINT BYPASS"), T("ALARM ACTIVE - WARNING"), T("VIEW EVENT LOG FOR DETAILS")}}, // 38 IsYMaintBypWarn
    {{T("LOAD ON OTHER MODULE"), T("ALARM ACTIVE - WARNING"), T("VIEW EVENT LOG FOR DETAILS")}}, // 39 IsYOtherUPSWarn
    {{T("LOAD OFF"), T("ALARM ACTIVE - WARNING"), T("VIEW EVENT LOG FOR DETAILS")}}, // 40 IsYLoadOffWarn
    {{T("LOAD ON INVERTER"), T("OUTPUT OVERLOAD"), T("TRANSFER TO BYPASS PENDING")}}, // 41 IsRInvOvrld
    {{T("LOAD ON INVERTER"), T("FAULT ACTIVE - CRITICAL"), T("VIEW EVENT LOG FOR DETAILS")}}, // 42 IsRInvAlrmCrit
    {{T("LOAD ON BYPASS"), T("LOAD AUTOMATICALLY TRANSFERRED TO BYPASS"), T("VIEW EVENT LOG FOR DETAILS")}}, // 43 IsRBypAutoXfrByp
    {{T("LOAD ON BATTERY"), T("%1 REMAINING"), T("LOAD SHUTDOWN IMMINENT")}}, // 44 IsRBatMinRemEsm
    {{T("LOAD OFF"), T("FAULT ACTIVE - CRITICAL"), T("VIEW EVENT LOG FOR DETAILS")}}, // 45 IsROffAlrm
    {{T("LOAD OFF")}}, // 46 IsRLoadOff
    {{T("LOAD ON BYPASS"), T("FAULT ACTIVE - CRITICAL"), T("VIEW EVENT LOG FOR DETAILS")}}, // 47 IsRBypAlrm
    {{T("LOAD ON BATTERY"), T("FAULT ACTIVE - CRITICAL"), T("VIEW EVENT LOG FOR DETAILS")}}, // 48 IsRBatAlrm
    {{T("LOAD OFF"), T("SERVICE MODE ACTIVE")}}, // 49 IsRLoadOffService
    {{T("LOAD ON INVERTER"), T("%1 MODE ENABLED"), T("FAULT ACTIVE - CRITICAL")}}, // 50 IsRInvEsmEnabledAlrm
    {{T("LOAD ON BYPASS"), T("%1 MODE ENABLED"), T("FAULT ACTIVE - CRITICAL")}}, // 51 IsRBypEsmEnabledAlrm
    {{T("LOAD OFF"), T("%1 MODE ENABLED"), T("FAULT ACTIVE - CRITICAL")}}, // 52 IsRLoadOffEsmEnabledAlrm
    {{T("LOAD ON INVERTER"), T("%1 MODE INHIBITED"), T("FAULT ACTIVE - CRITICAL")}}, // 53 IsRInvEsmInhibitedAlrm
    {{T("LOAD ON BYPASS"), T("%1 MODE INHIBITED"), T("FAULT ACTIVE - CRITICAL")}}, // 54 IsRBypEsmInhibitedAlrm
    {{T("LOAD OFF"), T("%1 MODE INHIBITED"), T("FAULT ACTIVE - CRITICAL")}}, // 55 IsRLoadOffEsmInhibitedAlrm
    {{T("LOAD ON INVERTER"), T("%1 MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 56 IsRInvEsmAlrm
    {{T("LOAD ON BYPASS"), T("%1 MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 57 IsRBypEsmAlrm
    {{T("LOAD OFF"), T("%1 MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 58 IsRLoadOffEsmAlrm
    {{T("LOAD OFF"), T("TEST MODE ACTIVE")}}, // 59 IsRLoadOffTest
    {{T("LOAD ON INVERTER"), T("TEST MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 60 IsRInvTestAlrm
    {{T("LOAD ON INVERTER"), T("SERVICE MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 61 IsRInvServiceAlrm
    {{T("LOAD ON BYPASS"), T("TEST MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 62 IsRBypTestAlrm
    {{T("LOAD ON BYPASS"), T("SERVICE MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 63 IsRBypServiceAlrm
    {{T("LOAD ON BATTERY"), T("TEST MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 64 IsRBatTestAlrm
    {{T("LOAD ON BATTERY"), T("SERVICE MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 65 IsRBatServiceAlrm
    {{T("LOAD OFF"), T("TEST MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 66 IsRLoadOffTestAlrm
    {{T("LOAD OFF"), T("SERVICE MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 67 IsRLoadOffServiceAlrm
    {{T("LOAD ON INVERTER"), T("FREQUENCY CONVERTER MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 68 IsRInvFreqAlrm
    {{T("LOAD OFF"), T("FREQUENCY CONVERTER MODE ACTIVE"), T("FAULT ACTIVE - CRITICAL")}}, // 69 IsRLoadOffFreqAlrm
    {{T("LOAD ON MAINT BYPASS"), T("FAULT ACTIVE - CRITICAL"), T("VIEW EVENT LOG FOR DETAILS")}}, // 70 IsRMaintBypAlrm
    {{T("LOAD ON OTHER MODULE"), T("FAULT ACTIVE - CRITICAL"), T("VIEW EVENT LOG FOR DETAILS")}}, // 71 IsROtherUPSAlrm
};

const char *const calibrateTitle = T("CALIBRATE TOUCH SCREEN");
const char *const calibrateMessage =
    T("Touch screen calibration complete.  Restarting Application.  \n\nPlease wait...");

#undef T

// Must equal the context given in T letter for letter, otherwise the lookup finds no translation
// and the source text is shown.
const char *const translationContext = "Pelmora::IShellPresenter";
const char *const calibrationProgram = "ts_calibrate";

QString translated(const char *text)
{
    return QCoreApplication::translate(translationContext, text);
}

// The application's windows; none without a GUI application.
QWindowList topLevelWindows()
{
    // The cast also gives null when there is no application object at all, so that case returns an
    // empty list too.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::topLevelWindows();
}

} // namespace

IShellPresenter::IShellPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IShellPresenter>("IShellPresenter");
    connect(&m_settings, &ISettings::settingChanged, this, &IShellPresenter::handleSettingChanged);
    connect(&m_exportWatcher, &QFileSystemWatcher::directoryChanged, this, &IShellPresenter::handleExportDestChanged);
    // A second trigger for the same full rescan, beside the changes in watched folders.
    watchMounts(this, [this] { handleExportDestChanged(); });
    // Fills the destination list and sets up the watched folders once at the start; otherwise both
    // would wait for the first mount change.
    handleExportDestChanged();
    // Makes Screen known under this name to QVariant and queued connections.
    qRegisterMetaType<Screen>("Pelmora::IShellPresenter::Screen");
}

IShellPresenter::~IShellPresenter() = default;

void IShellPresenter::init()
{
    // Screens and components are settled before autoLogin(), because that goes to the Status tab
    // and the choice of its landing screen searches the supported ones.
    initSupportedScreens();
    initSupportedComponents();
    setBacklightOff(false);
    autoLogin();
}

void IShellPresenter::handleLanguageChanged()
{
    // statusMessages() translates on each call, so asking readers to fetch the list again is
    // enough; no stored text has to be rebuilt.
    Q_EMIT statusMessagesChanged();
}

void IShellPresenter::setCurrentTab(Tab tab)
{
    if (tab != m_currentTab) {
        // The last tab is stored and announced while currentTab() still gives the old one. A slot
        // that needs the new tab has to wait for currentTabChanged().
        m_lastTab = m_currentTab;
        Q_EMIT lastTabChanged();
        m_currentTab = tab;
        Q_EMIT currentTabChanged();
    }
    // Also runs when the tab is unchanged, so choosing the current tab again leads from one of its
    // inner screens back to its landing screen.
    switchToLandingScreen();
}

IShellPresenter::Tab IShellPresenter::currentTab() const
{
    return m_currentTab;
}

IShellPresenter::Tab IShellPresenter::lastTab() const
{
    return m_lastTab;
}

void IShellPresenter::setCurrentScreen(Screen screen)
{
    if (screen == m_currentScreen)
        return;
    m_lastScreen = m_currentScreen;
    Q_EMIT lastScreenChanged();
    const Screen found = findFirstSupportedScreen(screen);
    // The tab follows the screen that was found, not the one asked for. It moves before
    // m_currentScreen, so during currentTabChanged() currentScreen() still gives the old screen.
    switchToTabForScreen(found);
    m_currentScreen = found;
    Q_EMIT currentScreenChanged();
}

IShellPresenter::Screen IShellPresenter::currentScreen() const
{
    return m_currentScreen;
}

IShellPresenter::Screen IShellPresenter::lastScreen() const
{
    return m_lastScreen;
}

QVariantList IShellPresenter::supportedScreens() const
{
    return m_supportedScreens;
}

bool IShellPresenter::isSupportedScreen(Screen screen) const
{
    // The list holds plain ints, so the enumerator is converted the same way before the
    // comparison.
    return m_supportedScreens.contains(QVariant(int(screen)));
}

QVariantList IShellPresenter::supportedComponents() const
{
    return m_supportedComponents;
}

bool IShellPresenter::isSupportedComponent(Component component) const
{
    return m_supportedComponents.contains(QVariant(int(component)));
}

void IShellPresenter::setScreenIsIdle(bool idle)
{
    if (idle == m_screenIsIdle)
        return;
    m_screenIsIdle = idle;
    Q_EMIT screenIsIdleChanged();
    // Going idle and waking up both lead to the Status tab, so waking does not resume the screen
    // that was open before.
    setCurrentTab(Status);
}

bool IShellPresenter::screenIsIdle() const
{
    return m_screenIsIdle;
}

void IShellPresenter::setBacklightOff(bool off)
{
    if (off == m_backlightOff)
        return;
    m_backlightOff = off;
    Q_EMIT backlightOffChanged();
}

bool IShellPresenter::backlightOff() const
{
    return m_backlightOff;
}

IShellPresenter::UserRole IShellPresenter::userRole() const
{
    return m_userRole;
}

bool IShellPresenter::allows(UserRole role) const
{
    return RoleGate::allows(this, role);
}

int IShellPresenter::roleFor(Operation operation) const
{
    return RoleGate::roleFor(operation);
}

PresentationManager *IShellPresenter::presentationManager() const
{
    return m_settings.presentationManager();
}

bool IShellPresenter::orsanaServiceHiden() const
{
    return m_orsanaServiceHiden;
}

bool IShellPresenter::searchHiden() const
{
    return m_searchHiden;
}

bool IShellPresenter::helpHiden() const
{
    return m_helpHiden;
}

IShellPresenter::StatusState IShellPresenter::statusState() const
{
    return m_statusState;
}

// Stores code and parameter, then derives the severity. With IsGBatMinRemain shown, a parameter
// going from "12 min" to "11 min" updates the text, while a second "11 min" returns early. For a
// code without a parameter, every repeated call returns early.
void IShellPresenter::setStatusMessagesType(StatusMessagesType type, const QString &paramValue)
{
    const bool hasParam = statusMessageHasParam(type);
    if (type == m_statusMessagesType) {
        if (!hasParam || paramValue == m_statusMessageParam)
            return;
        m_statusMessageParam = paramValue;
    } else {
        m_statusMessagesType = type;
        m_statusMessageParam = hasParam ? paramValue : QString();
    }
    // The codes are sorted by severity, so two limits split them: below Yellow is normal, from
    // Yellow up to Red a warning, the rest critical. The code is already stored by now, so a slot
    // on statusStateChanged() that reads statusMessages() gets the matching texts.
    if (type < Yellow)
        setStatusState(StatusNormal);
    else if (type < Red)
        setStatusState(StatusWarning);
    else
        setStatusState(StatusCritical);
    Q_EMIT statusMessagesChanged();
}

QStringList IShellPresenter::statusMessages() const
{
    QStringList messages;
    // The code is used as an array index below, so a value outside the table gives an empty list
    // instead of reading past its end.
    if (m_statusMessagesType < 0 || m_statusMessagesType >= NumStatusMessages)
        return messages;
    for (const char *text : statusTexts[m_statusMessagesType].texts) {
        if (!text)
            break;
        QString message = translated(text);
        // arg() on a string without a place marker makes Qt print a warning, hence the test. For
        // IsGInvFreq50 with the parameter "50", the third message becomes "OUTPUT FREQUENCY 50
        // HZ".
        if (std::strstr(text, "%1"))
            message = message.arg(m_statusMessageParam);
        messages.append(message);
    }
    return messages;
}

bool IShellPresenter::exportSupported() const
{
    return true;
}

QVariantList IShellPresenter::adminUpsSettings() const
{
    return {};
}

QStringList IShellPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("INI")};
    return formats;
}

bool IShellPresenter::exportUseFileDialog() const
{
    return false;
}

bool IShellPresenter::disableLogout() const
{
    return m_disableLogout;
}

bool IShellPresenter::loginScreenVisible() const
{
    return m_loginScreenVisible;
}

IShellPresenter::UserRole IShellPresenter::defaultUserRole() const
{
    // PINs not known are no empty PINs: none of them is granted.
    if (m_settings.fileContentUnknown())
        return ObserverRole;
    // The order decides: an empty administrator PIN gives AdminRole even when an operator PIN is
    // set. The service PIN is not consulted, so an empty one grants nothing here.
    if (m_settings.settingValue(ISettings::PinAdmin).toString().isEmpty())
        return AdminRole;
    if (m_settings.settingValue(ISettings::PinOperator).toString().isEmpty())
        return OperatorRole;
    return ObserverRole;
}

bool IShellPresenter::login(const QString &pin)
{
    // Only the file's PINs log in, and they are not known: a default one
    // would open what the file may forbid.
    if (m_settings.fileContentUnknown())
        return false;
    UserRole role;
    // The first match wins, so if two roles share a PIN, the one compared earlier is granted.
    if (pin == m_settings.settingValue(ISettings::PinAdmin).toString())
        role = AdminRole;
    else if (pin == m_settings.settingValue(ISettings::PinOperator).toString())
        role = OperatorRole;
    else if (pin == m_settings.settingValue(ISettings::PinService).toString())
        role = ServiceRole;
    else
        return false;
    // An empty PIN proves nothing: it may confirm what the empty PINs grant
    // anyway, never open a role above that.
    if (pin.isEmpty() && role > defaultUserRole())
        return false;
    // Example: the administrator PIN is set and the operator PIN is empty. An empty entry matches
    // the operator PIN, defaultUserRole() is OperatorRole as well, and the login is granted.
    m_userRole = role;
    Q_EMIT userRoleChanged();
    return true;
}

bool IShellPresenter::autoLogin()
{
    // An operation that cannot be left (a running firmware update) keeps
    // its role until it ends.
    if (m_disableLogout)
        return false;
    // The tab goes back to Status even if the role turns out to be the same. The result only tells
    // whether the role changed, so false does not mean an error.
    setCurrentTab(Status);
    const UserRole role = defaultUserRole();
    if (role == m_userRole)
        return false;
    m_userRole = role;
    Q_EMIT userRoleChanged();
    return true;
}

bool IShellPresenter::defaultLogin() const
{
    // ObserverRole counts too, since logout() sets it even where the default role is higher.
    return m_userRole == ObserverRole || m_userRole == defaultUserRole();
}

void IShellPresenter::logout()
{
    if (m_disableLogout)
        return;
    setCurrentTab(Status);
    // Set directly and not through defaultUserRole(), so an explicit logout also drops what empty
    // PINs would grant, until login() or autoLogin() runs.
    m_userRole = ObserverRole;
    Q_EMIT userRoleChanged();
}

void IShellPresenter::setOrsanaServiceHiden(bool hidden)
{
    if (hidden == m_orsanaServiceHiden)
        return;
    m_orsanaServiceHiden = hidden;
    Q_EMIT orsanaServiceHidenChanged();
}

void IShellPresenter::setSearchHiden(bool hidden)
{
    if (hidden == m_searchHiden)
        return;
    m_searchHiden = hidden;
    Q_EMIT searchHidenChanged();
}

void IShellPresenter::setHelpHidden(bool hidden)
{
    if (hidden == m_helpHiden)
        return;
    m_helpHiden = hidden;
    Q_EMIT helpHidenChanged();
}

void IShellPresenter::setScreenSupported(Screen screen, bool supported)
{
    const QVariant value{int(screen)};
    // Returns when the list already agrees, so a screen is not added twice and the signal marks a
    // real change.
    if (supported == m_supportedScreens.contains(value))
        return;
    // A new screen goes to the end, so the list need not be in screen order.
    // findFirstSupportedScreen() asks by number and does not depend on it.
    if (supported)
        m_supportedScreens.append(value);
    else
        m_supportedScreens.removeAll(value);
    Q_EMIT supportedScreensChanged();
}

void IShellPresenter::setComponentSupported(Component component, bool supported)
{
    const QVariant value{int(component)};
    // Same rule as in setScreenSupported(): no second entry and no signal without a change.
    if (supported == m_supportedComponents.contains(value))
        return;
    if (supported)
        m_supportedComponents.append(value);
    else
        m_supportedComponents.removeAll(value);
    Q_EMIT supportedComponentsChanged();
}

void IShellPresenter::doUpgrade() {}

void IShellPresenter::setCanUpgrade(bool canUpgrade)
{
    if (canUpgrade == m_canUpgrade)
        return;
    m_canUpgrade = canUpgrade;
    Q_EMIT canUpgradeChanged(canUpgrade);
}

void IShellPresenter::startCalibrateApp()
{
    // A calibration waiting to be confirmed runs again whoever is logged in:
    // a touch screen that does not answer could not be logged in to.
    if (!m_settings.settingValue(ISettings::CheckTSCalibration).toBool()
        && !RoleGate::require(this, CalibrateTouchScreen)) {
        Q_EMIT calibrateAppFailed(tr("only an administrator may calibrate the touch screen"));
        return;
    }
    // The user has to see the calibration targets, so the backlight comes on first.
    setBacklightOff(false);
    auto *executor = new QCmdExecutor;
    // Connected before start(), so a program that ends at once is still reported. The executor has
    // no parent: either the early return below or calibrateAppFinished() passes it to
    // deleteLater().
    connect(executor, &QThread::finished, this, &IShellPresenter::calibrateAppFinished);
    // findExecutable() gives an empty path when the program is not found. That is caught before
    // any window is hidden, so the interface stays visible.
    executor->setCommand(QStandardPaths::findExecutable(QLatin1String(calibrationProgram)));
    if (executor->command().isEmpty()) {
        qCWarning(lcPresentation) << calibrationProgram << "is not on the PATH";
        Q_EMIT calibrateAppFailed(QStringLiteral("command not found"));
        executor->deleteLater();
        return;
    }
    executor->start(QThread::InheritPriority);
    // The calibration program needs the whole screen. Only the windows shown
    // now come back afterwards.
    const QWindowList windows = topLevelWindows();
    for (QWindow *window : windows) {
        if (window->isVisible()) {
            m_calibrationHiddenWindows.append(window);
            window->hide();
        }
    }
}

void IShellPresenter::confirmCalibration()
{
    // The flag is set by calibrateAppFinished() just before the application ends. While it is set,
    // startCalibrateApp() skips the role check; clearing it here brings the check back.
    if (!m_settings.settingValue(ISettings::CheckTSCalibration).toBool())
        return;
    // A named object, so it lives until the function returns and spans the write; a temporary
    // would be gone before the next statement.
    const ISettings::OwnWrites confirmed(m_settings);
    m_settings.setSettingValue(ISettings::CheckTSCalibration, false);
}

void IShellPresenter::handleExportDestChanged()
{
    // A desktop creates <root>/<user> with the first medium: watch it then.
    const QStringList roots = mediaRoots();
    // Watches and destinations are built from one reading of the roots, so both belong to the same
    // state.
    watchMediaFolders(m_exportWatcher, roots);
    m_exportDestinations = removableMedia(roots);
    // Sent after each rescan, even when the list came out the same.
    Q_EMIT exportDestinationsChanged();
}

bool IShellPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    // The export carries every setting, the PINs among them.
    if (!RoleGate::require(this, ExportSettings)) {
        // The return value carries no reason, so the text for the user is handed over separately.
        setExportFailure(tr("this user may not export the settings"));
        return false;
    }
    // The target is settled before the settings are gathered, so a refused destination ends the
    // export early.
    const QString target = exportTarget(fileName, destination, format);
    if (target.isEmpty())
        return false;
    // Written into the folder exportTarget() judged and holds, as every
    // export is: another medium at its place by the time the settings are
    // gathered takes nothing, and the write says "No medium". A store that
    // fails says why in the log.
    const QByteArray bytes = m_settings.exportedSettings(format);
    // Empty content counts as a failure and is not passed on for writing, so it does not end up as
    // an empty export file.
    return !bytes.isEmpty() && saveExportFile(target, bytes);
}

QString IShellPresenter::existingExportFile(const QString &fileName, const QString &destination,
                                            const QString &format) const
{
    // The namespace is needed: inside the class the plain name finds this method first, and with
    // the same arguments it would call itself without end. The same holds for the forwarding
    // methods below.
    return Pelmora::existingExportFile(fileName, destination, format);
}

QString IShellPresenter::takeExportFailure()
{
    return Pelmora::takeExportFailure();
}

QString IShellPresenter::exportMediumIdentity(const QString &path) const
{
    return Pelmora::exportMediumIdentity(path);
}

void IShellPresenter::expectExportMedium(const QString &identity)
{
    Pelmora::expectExportMedium(identity);
}

void IShellPresenter::switchToLandingScreen()
{
    // Goes through setCurrentScreen(), so an unsupported landing screen gives way to the next
    // supported one in the tab's range. For any other tab value the screen stays.
    switch (m_currentTab) {
    case Status:
        setCurrentScreen(StatusLanding);
        break;
    case Operations:
        setCurrentScreen(UnitOperations);
        break;
    case Settings:
        setCurrentScreen(ManagePermissions);
        break;
    case Service:
        setCurrentScreen(ServiceHistory);
        break;
    default:
        break;
    }
}

// Example: opening Alarms from Operations keeps Operations, while opening UnitOperations from
// Status moves to Operations and records Status as the last tab. On the way from setCurrentTab()
// the tab already fits the landing screen and nothing changes here.
void IShellPresenter::switchToTabForScreen(Screen screen)
{
    // The header lights the tab whose menu opened the screen.
    if (menuOfTabHolds(m_currentTab, screen))
        return;
    const Tab tab = tabOfScreen(screen);
    if (tab == m_currentTab)
        return;
    m_lastTab = m_currentTab;
    Q_EMIT lastTabChanged();
    m_currentTab = tab;
    Q_EMIT currentTabChanged();
}

void IShellPresenter::setStatusState(StatusState state)
{
    // A new code of the same severity ends here: its texts are announced by
    // setStatusMessagesType(), but the state is not announced again.
    if (state == m_statusState)
        return;
    m_statusState = state;
    Q_EMIT statusStateChanged();
}

void IShellPresenter::initSupportedScreens() {}

void IShellPresenter::initSupportedComponents() {}

void IShellPresenter::initAllScreens()
{
    // Cleared first, so a second call does not list the screens twice. The loop takes every number
    // from StatusLanding up to, but not including, CUSTOM_SCREEN, so a new screen has to be placed
    // before that limit to be included.
    m_supportedScreens.clear();
    for (int screen = StatusLanding; screen < CUSTOM_SCREEN; ++screen)
        m_supportedScreens.append(screen);
    Q_EMIT supportedScreensChanged();
}

void IShellPresenter::initAllComponents()
{
    m_supportedComponents.clear();
    // CUSTOM_COMPONENT is an exclusive limit as well, so it is not listed itself.
    for (int component = OperatorTabComponent; component < CUSTOM_COMPONENT; ++component)
        m_supportedComponents.append(component);
    Q_EMIT supportedComponentsChanged();
}

QString IShellPresenter::defaultExportFileName() const
{
    QString unit = fileNameFromText(m_settings.settingValue(ISettings::UnitName).toString());
    // With nothing left of the unit name, a fixed word takes its place, so the file name does not
    // begin with a blank.
    if (unit.isEmpty())
        unit = QStringLiteral("VANDREL");
    // One arg() call replaces both markers in a single pass, so a "%2" inside the unit name would
    // stay as it is. The time is written without a colon, which Windows and FAT file names do not
    // allow. Two names made within the same minute are equal.
    return QStringLiteral("%1 %2").arg(unit, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hhmm")));
}

// While this is set, logout() and autoLogin() return at once and leave both tab and role alone.
void IShellPresenter::setDisableLogout(bool disabled)
{
    if (disabled == m_disableLogout)
        return;
    m_disableLogout = disabled;
    Q_EMIT disableLogoutChanged();
}

void IShellPresenter::handleSettingChanged(int setting)
{
    switch (setting) {
    case ISettings::InactivityTimer:
        Q_EMIT screenIdleTimeChanged();
        break;
    // m_userRole itself is not changed here. The service PIN has no case because defaultUserRole()
    // does not read it.
    case ISettings::PinAdmin:
    case ISettings::PinOperator:
        // The default role depends on them.
        Q_EMIT userRoleChanged();
        break;
    default:
        break;
    }
}

void IShellPresenter::calibrateAppFinished()
{
    // sender() is null when the slot is called directly and not by a signal; there is no executor
    // to finish then.
    auto *executor = qobject_cast<QCmdExecutor *>(sender());
    if (!executor)
        return;
    // finished() leaves the thread a moment before it has really ended.
    executor->wait();
    // The pointers are guarded: a window destroyed while the calibration ran reads as null and is
    // skipped.
    for (const QPointer<QWindow> &window : qAsConst(m_calibrationHiddenWindows)) {
        if (window)
            window->show();
    }
    m_calibrationHiddenWindows.clear();
    // The list is empty without a GUI application, so focusWindow() is asked only when there is
    // one.
    if (!topLevelWindows().isEmpty()) {
        if (QWindow *focus = QGuiApplication::focusWindow())
            focus->raise();
    }

    // Only a negative result counts as a failure, reported with an empty text; zero and above lead
    // on to the restart message.
    if (executor->result() < 0) {
        Q_EMIT calibrateAppFailed(QString());
    } else {
        Q_EMIT showMessagePanel(translated(calibrateTitle), translated(calibrateMessage), QVariantList(), true);
        // The application ends once the calibration flag is on disk.
        connect(&m_settings, &ISettings::flushComplete, this, &IShellPresenter::quitApplication,
                Qt::UniqueConnection);
        // The connection is made before this write, so a flush that follows at once is not missed,
        // and being unique it is not doubled by a second calibration. The flag stays set across
        // the restart until confirmCalibration() clears it.
        const ISettings::OwnWrites calibration(m_settings);
        m_settings.setSettingValue(ISettings::CheckTSCalibration, true);
    }
    executor->deleteLater();
}

IShellPresenter::Screen IShellPresenter::findFirstSupportedScreen(Screen screen) const
{
    const int end = screenRangeEnd(m_currentTab);
    if (end < 0)
        return StatusLanding;
    // Walks upwards from the wanted screen to the end of the current tab's range. If 5 and 6 are
    // unsupported and 7 is supported, a request for 5 gives 7, provided the range ends after 7.
    // With no match, or a start at or past the end, the request is returned as it came.
    for (int s = screen; s < end; ++s) {
        if (isSupportedScreen(Screen(s)))
            return Screen(s);
    }
    return screen;
}

bool IShellPresenter::statusMessageHasParam(StatusMessagesType type) const
{
    // Must agree with the "%1" marks in statusTexts. By the numbers there, the cases are codes 1,
    // 15, 20 and 44, and the ranges below cover 3 to 11, 22 to 30 and 50 to 58. For a code left
    // out, the parameter would be dropped and the message shown with a gap.
    switch (type) {
    case IsGInvFreq50:
    case IsGBatMinRemain:
    case IsYBatMinRemain:
    case IsRBatMinRemEsm:
        return true;
    default:
        break;
    }
    return (type >= IsGInvEsmEnabled && type <= IsGLoadOffEsm)
        || (type >= IsYInvEsmEnabledWarn && type <= IsYLoadOffEsmWarn)
        || (type >= IsRInvEsmEnabledAlrm && type <= IsRLoadOffEsmAlrm);
}

void IShellPresenter::setLoginScreenVisible(bool visible)
{
    if (visible == m_loginScreenVisible)
        return;
    m_loginScreenVisible = visible;
    Q_EMIT loginScreenVisibleChanged();
}

bool IShellPresenter::canUpgrade() const
{
    return m_canUpgrade;
}

QStringList IShellPresenter::exportDestinations() const
{
    return m_exportDestinations;
}

QString IShellPresenter::exportStartFolder() const
{
    // Takes the list from the last rescan; the media are not searched again here.
    return Pelmora::exportStartFolder(m_exportDestinations);
}

QString IShellPresenter::name(Tab tab)
{
    // valueToKey() gives null for a value without an enumerator, and fromLatin1() turns that into
    // an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<Tab>().valueToKey(tab));
}

QString IShellPresenter::name(UserRole role)
{
    const char *key = QMetaEnum::fromType<UserRole>().valueToKey(role);
    if (!key)
        return {};
    QString text = QString::fromLatin1(key);
    // "AdminRole" becomes "Admin". This relies on the key ending in "Role"; with another ending,
    // four letters of the name itself would be lost.
    text.chop(4); // "Role"
    return text;
}

QString IShellPresenter::pinChangeWarning(int selectedRole, const QString &pin) const
{
    // selectedRole is a position in a choice, not a UserRole: 0 is the operator, 1 the
    // administrator, and any other number means the service PIN.
    const int setting = selectedRole == 0 ? ISettings::PinOperator
        : selectedRole == 1                ? ISettings::PinAdmin
                                           : ISettings::PinService;
    // The role logged in now goes along, so the answer can depend on who makes the change as well
    // as on the PIN.
    return m_settings.pinChangeRefusal(setting, pin, m_userRole);
}

void IShellPresenter::quitApplication()
{
    // Asks the event loop to end and returns, so the code that led here still runs to its end.
    QCoreApplication::quit();
}

} // namespace Pelmora
