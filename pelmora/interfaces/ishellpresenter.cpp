#include "ishellpresenter.h"

#include "isettings.h"
#include "exportpath.h"
#include "presenterregistration.h"

#include <QFile>
#include <QMetaEnum>

namespace Pelmora {

namespace {

// First screen after the last one of each tab's range.
int screenRangeEnd(IShellPresenter::Tab tab)
{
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

} // namespace

IShellPresenter::IShellPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IShellPresenter>("IShellPresenter");
    qRegisterMetaType<Screen>("Pelmora::IShellPresenter::Screen");
    connect(&m_settings, &ISettings::settingChanged, this, &IShellPresenter::handleSettingChanged);
}

IShellPresenter::~IShellPresenter() = default;

void IShellPresenter::init()
{
    initSupportedScreens();
    initSupportedComponents();
    setBacklightOff(false);
    autoLogin();
}

void IShellPresenter::handleLanguageChanged()
{
    Q_EMIT statusMessagesChanged();
}

void IShellPresenter::setCurrentTab(Tab tab)
{
    if (tab != m_currentTab) {
        m_lastTab = m_currentTab;
        Q_EMIT lastTabChanged();
        m_currentTab = tab;
        Q_EMIT currentTabChanged();
    }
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

IShellPresenter::StatusState IShellPresenter::statusState() const
{
    return m_statusState;
}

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
    if (type < Yellow)
        setStatusState(StatusNormal);
    else if (type < Red)
        setStatusState(StatusWarning);
    else
        setStatusState(StatusCritical);
    Q_EMIT statusMessagesChanged();
}

QStringList IShellPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("INI")};
    return formats;
}

bool IShellPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString target = exportTargetPath(fileName, destination, format);
    const bool exported = m_settings.exportAllSettings(format, target);
    if (!exported)
        QFile::remove(target);
    return exported;
}

void IShellPresenter::switchToLandingScreen()
{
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

void IShellPresenter::switchToTabForScreen(Screen screen)
{
    if (screen == DisplayProperties && m_currentTab == Settings)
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
    if (state == m_statusState)
        return;
    m_statusState = state;
    Q_EMIT statusStateChanged();
}

void IShellPresenter::initSupportedScreens() {}

void IShellPresenter::initSupportedComponents() {}

IShellPresenter::Screen IShellPresenter::findFirstSupportedScreen(Screen screen) const
{
    const int end = screenRangeEnd(m_currentTab);
    if (end < 0)
        return StatusLanding;
    for (int s = screen; s < end; ++s) {
        if (isSupportedScreen(Screen(s)))
            return Screen(s);
    }
    return screen;
}

bool IShellPresenter::statusMessageHasParam(StatusMessagesType type) const
{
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

QString IShellPresenter::name(UserRole role)
{
    const char *key = QMetaEnum::fromType<UserRole>().valueToKey(role);
    if (!key)
        return {};
    QString text = QString::fromLatin1(key);
    text.chop(4); // "Role"
    return text;
}

IShellPresenter::UserRole IShellPresenter::defaultUserRole() const
{
    if (m_settings.settingValue(ISettings::PinAdmin).toString().isEmpty())
        return AdminRole;
    if (m_settings.settingValue(ISettings::PinOperator).toString().isEmpty())
        return OperatorRole;
    return ObserverRole;
}

bool IShellPresenter::login(const QString &pin)
{
    UserRole role;
    if (pin == m_settings.settingValue(ISettings::PinAdmin).toString())
        role = AdminRole;
    else if (pin == m_settings.settingValue(ISettings::PinOperator).toString())
        role = OperatorRole;
    else if (pin == m_settings.settingValue(ISettings::PinService).toString())
        role = ServiceRole;
    else
        return false;
    m_userRole = role;
    Q_EMIT userRoleChanged();
    return true;
}

bool IShellPresenter::autoLogin()
{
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
    return m_userRole == ObserverRole || m_userRole == defaultUserRole();
}

void IShellPresenter::logout()
{
    setCurrentTab(Status);
    m_userRole = ObserverRole;
    Q_EMIT userRoleChanged();
}

void IShellPresenter::handleSettingChanged(int setting)
{
    switch (setting) {
    case ISettings::InactivityTimer:
        Q_EMIT screenIdleTimeChanged();
        break;
    case ISettings::PinAdmin:
    case ISettings::PinOperator:
        // The default role depends on them.
        Q_EMIT userRoleChanged();
        break;
    default:
        break;
    }
}

void IShellPresenter::setScreenSupported(Screen screen, bool supported)
{
    const QVariant value{int(screen)};
    if (supported == m_supportedScreens.contains(value))
        return;
    if (supported)
        m_supportedScreens.append(value);
    else
        m_supportedScreens.removeAll(value);
    Q_EMIT supportedScreensChanged();
}

void IShellPresenter::setComponentSupported(Component component, bool supported)
{
    const QVariant value{int(component)};
    if (supported == m_supportedComponents.contains(value))
        return;
    if (supported)
        m_supportedComponents.append(value);
    else
        m_supportedComponents.removeAll(value);
    Q_EMIT supportedComponentsChanged();
}

} // namespace Pelmora
