/*
 * Owns the presenters and steers the presentation layer's start-up, language and skin. The
 * register methods fill one typed slot each and pass the object to addCustomPresenter, which keeps
 * the list used for initialisation, language changes and deletion. Registration comes first, then
 * initializePresentation, which stops while a required slot is empty; postInit connects the shell
 * to the status panel. Setting changes enter through handleSettingChanged and go to skinLoad or
 * the translation manager, whose own signal leads to handleLanguageChanged.
 */
#include "presentationmanager.h"

#include "presentationlogging.h"
#include "translationmanager.h"

#include <QDir>
#include <QQmlEngine>
#include <QResource>

namespace Pelmora {

namespace {

// A skin name chooses a file: only plain names of the skin files present in
// the skin folder are taken.
bool isKnownSkin(const QString &path, const QString &name)
{
    // Separators and double dots are refused before the folder is read, so a name such as ../dark
    // cannot point outside it. An empty name would otherwise ask for a file called just .rcc.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return false;
    // The name must match a listed file exactly: dark is taken only when dark.rcc is in the
    // folder. A missing folder gives an empty list, and then no name is known.
    const QStringList files = QDir(path).entryList({QStringLiteral("*.rcc")}, QDir::Files);
    return files.contains(name + QLatin1String(".rcc"));
}

} // namespace

PresentationManager::PresentationManager(ISettings &settings)
    : QObject(nullptr)
    , m_settings(settings)
{
    connect(&m_settings, &ISettings::settingChanged, this, &PresentationManager::handleSettingChanged);
    m_translationManager.reset(new TranslationManager);
    m_settings.setTranslationManager(m_translationManager);
    // This connection has to exist before the stored language is applied below, or a change raised
    // by that step would not reach handleLanguageChanged. The presenter list is still empty then,
    // so no presenter is called.
    connect(m_translationManager.data(), &TranslationManager::languageChanged,
            this, &PresentationManager::handleLanguageChanged);
    // Apply the stored language before any presenter exists.
    handleSettingChanged(ISettings::Language);
    // The help follows the language from the start: the default language
    // raises no change of its own.
    m_init.setLanguage(m_translationManager->languageLocaleCode());
}

PresentationManager::~PresentationManager()
{
    // The stored path is the one last registered with success, so the same string takes that skin
    // out again.
    if (m_skinRegistered)
        QResource::unregisterResource(m_skinResourcePath);
    // Each registered object is in this list once and is deleted once, even if it fills two slots.
    // The typed slot pointers own nothing.
    for (IPresenter *presenter : qAsConst(m_presenters))
        delete presenter;
}

void PresentationManager::initializePresentation(QQmlEngine *engine)
{
    if (!engine) {
        qCWarning(lcPresentation) << Q_FUNC_INFO << "Called with NULL QmlEngine";
        return;
    }
    // Checked before the first init call, so an incomplete set leaves all presenters uninitialised
    // and no QML type registered.
    if (!checkPresenters()) {
        qCWarning(lcPresentation) << "Required Presenter(s) not registered";
        return;
    }
    // Looping over a copy keeps the loop valid if an init call registers another presenter. One
    // added that way is not initialised by this loop.
    const QList<IPresenter *> presenters = m_presenters;
    for (IPresenter *presenter : presenters)
        presenter->init();
    registerQmlTypes(engine);
    registerTools(engine->rootContext());
}

// Goes through the whole table and logs a warning for each empty slot, so one start shows all gaps
// and not just the first. The about, init boards, menu history and configure unit presenters are
// not in the table: their absence does not stop the start-up. A new required presenter needs an
// entry here as well as its register method.
bool PresentationManager::checkPresenters() const
{
    struct Required
    {
        bool registered;
        const char *warning;
    };
    // In the order in which missing presenters are reported.
    const Required required[] = {
        {m_alarmDetailsPanelPresenter != nullptr, "Alarm Details Panel Presenter not registered"},
        {m_alarmListPanelPresenter != nullptr, "Alarm List Panel Presenter not registered"},
        {m_batteryLogPresenter != nullptr, "Battery Log Presenter not registered"},
        {m_batterySettingsPresenter != nullptr, "Battery Settings Presenter not registered"},
        {m_batteryOperationsPresenter != nullptr, "Battery Operations Presenter not registered"},
        {m_batteryReadingsPresenter != nullptr, "Battery Readings Presenter not registered"},
        {m_communicationCardsPresenter != nullptr, "Communication Cards Presenter not registered"},
        {m_componentsPresenter != nullptr, "Components Presenter not registered"},
        {m_customLabelsPresenter != nullptr, "Custom Labels Presenter not registered"},
        {m_energyLogPresenter != nullptr, "Energy Log Presenter not registered"},
        {m_gettingStartedWizardPresenter != nullptr, "Getting StartedWizard Presenter not registered"},
        {m_oneLinePresenter != nullptr, "One Line Presenter not registered"},
        {m_outputPresenter != nullptr, "Output Presenter not registered"},
        {m_outputContactSettingsPresenter != nullptr, "Relay Boards Presenter not registered"},
        {m_serviceHistoryPresenter != nullptr, "Service History Presenter not registered"},
        {m_shellPresenter != nullptr, "Shell Presenter not registered"},
        {m_sparePartsPresenter != nullptr, "SpareParts Presenter not registered"},
        {m_statusControlPresenter != nullptr, "Status Control Presenter not registered"},
        {m_statusBarControlPresenter != nullptr, "Status Bar Control Presenter not registered"},
        {m_statusPanelPresenter != nullptr, "Status Panel Presenter not registered"},
        {m_statusScreenPresenter != nullptr, "Status Screen Presenter not registered"},
        {m_technicalSupportPresenter != nullptr, "Technical Support Presenter not registered"},
        {m_thresholdsPresenter != nullptr, "Thresholds Presenter not registered"},
        {m_unitOperationsPresenter != nullptr, "Unit Operations Presenter not registered"},
        {m_unitSettingsPresenter != nullptr, "Unit Settings Presenter not registered"},
        {m_eventLogPresenter != nullptr, "Event Log Presenter not registered"},
        {m_meteringsPresenter != nullptr, "Metering Presenter not registered"},
        {m_mcpLogPresenter != nullptr, "Mcp Log Presenter not registered"},
        {m_sysLogPresenter != nullptr, "Sys Log Presenter not registered"},
        {m_transferPresenter != nullptr, "Transfer Presenter not registered"},
        {m_totalRunHoursPresenter != nullptr, "Total Run Hours Presenter not registered"},
        {m_orsanaServicesOperationsPresenter != nullptr, "Orsana Services Operations Presenter not registered"},
        {m_upsPerfomanceMonitorPresenter != nullptr, "UPS Perfomance Monitor Presenter not registered"},
        {m_systemOperationsPresenter != nullptr, "System Operations Presenter not registered"},
        {m_importSettingsPresenter != nullptr, "Import Settings Presenter not registered"},
        {m_inputContactSettingsPresenter != nullptr, "InputContact Settings Presenter not registered"},
        {m_diagnosticsPresenter != nullptr, "Diagnostics Presenter not registered"},
        {m_servicePresenter != nullptr, "Service Presenter not registered"},
        {m_schedulerPresenter != nullptr, "Scheduler Presenter not registered"},
        {m_factoryDefaultsPresenter != nullptr, "Factory Defaults Presenter not registered"},
        {m_auditLogPresenter != nullptr, "Audit Log Defaults Presenter not registered"},
        {m_backupAndRestorePresenter != nullptr, "Backup And Restore Defaults Presenter not registered"},
        {m_parameterInformationPanelPresenter != nullptr, "Parameter Information Panel Presenter not registered"},
        {m_batteryInformationPanelPresenter != nullptr, "Battery Information Panel Presenter not registered"},
        {m_serialPortsSettingsPresenter != nullptr, "Serial Port Settings Presenter not registered"},
        {m_formatsSettingsPresenter != nullptr, "Formats Settings Presenter not registered"},
        {m_networkSettingsPresenter != nullptr, "Network Settings Presenter not registered"},
        {m_updateWizardPresenter != nullptr, "Update Wizard Presenter not registered"},
    };
    bool complete = true;
    for (const Required &slot : required) {
        if (!slot.registered) {
            // The text is passed as an argument and not as the format, so a percent sign in a
            // warning would be printed as it stands.
            qCWarning(lcPresentation, "%s", slot.warning);
            complete = false;
        }
    }
    return complete;
}

void PresentationManager::registerQmlTypes(QQmlEngine *engine)
{
    m_init.registerQmlTypes(engine);
}

void PresentationManager::registerTools(QQmlContext *context)
{
    m_init.registerTools(context);
}

// Reads the slots as they are at this moment, so the shell and the status panel have to be
// registered before. A missing one costs only the steps that need it, and the completion signal is
// raised all the same. A second call would connect the pair again, and the status panel would then
// receive each change twice.
void PresentationManager::postInit()
{
    if (!m_shellPresenter || !m_statusPanelPresenter) {
        qCWarning(lcPresentation) << "postInit: the shell or the status panel presenter is not registered;"
                                  << "calibration state and supported components are not wired";
    }
    // This step needs the shell alone. The setting is read once here; handleSettingChanged does
    // not react to later changes of it.
    if (m_shellPresenter && m_settings.settingValue(ISettings::CheckTSCalibration).toBool())
        Q_EMIT m_shellPresenter->calibrateAppSuccess();
    if (m_shellPresenter && m_statusPanelPresenter) {
        connect(m_shellPresenter, &IShellPresenter::supportedComponentsChanged,
                m_statusPanelPresenter, &IStatusPanelPresenter::onSupportedComponentsChanged);
    }
    Q_EMIT presentationManagerInitComplete();
}

// Changes the skin and reports the outcome through skinLoaded or skinError. A refused name or a
// failed registration leaves the stored name, the stored path and the registered resource as they
// were.
void PresentationManager::skinLoad(const QString &path, const QString &name)
{
    if (!isKnownSkin(path, name)) {
        qCWarning(lcPresentation) << "Unknown skin" << name << "in" << path << "- keeping" << m_skinName;
        Q_EMIT skinError();
        return;
    }
    // No separator is added, so path has to end with one: /skins/ and dark give /skins/dark.rcc.
    const QString resourcePath = path + name + QLatin1String(".rcc");
    // The same file again only repeats the success signal. Going on would register the path and
    // then unregister that very path as the old skin.
    if (m_skinRegistered && resourcePath == m_skinResourcePath) {
        m_skinName = name;
        Q_EMIT skinLoaded(name);
        return;
    }
    // The new skin is registered before the old one goes, so that a file that
    // cannot be registered leaves the current skin in place.
    if (!QResource::registerResource(resourcePath)) {
        // Debug messages of this category are hidden by default, so skinError is the report that
        // others can rely on.
        qCDebug(lcPresentation) << "Error loading skin" << name;
        Q_EMIT skinError();
        return;
    }
    if (m_skinRegistered)
        QResource::unregisterResource(m_skinResourcePath);
    m_skinName = name;
    // Kept because the next switch and the destructor have to unregister exactly the path that was
    // registered.
    m_skinResourcePath = resourcePath;
    m_skinRegistered = true;
    Q_EMIT skinLoaded(name);
}

void PresentationManager::addCustomPresenter(IPresenter *presenter)
{
    // An object handed over twice is still initialised, notified and
    // deleted once; a null has nothing to own.
    if (!presenter || m_presenters.contains(presenter))
        return;
    m_presenters.append(presenter);
    // The group is asked for once, at registration and thus before init, so a presenter has to
    // know it from its construction on. One with an empty group is still owned but stays out of
    // m_customPresenters.
    if (!presenter->customLabelGroup().isEmpty())
        m_customPresenters.append(presenter);
}

// Like the other register methods, sets the slot and then hands over ownership. A null leaves the
// slot empty and adds nothing. A second object takes over the slot, while the first stays in the
// list and is still initialised, notified and deleted with the rest. This slot may stay empty.
void PresentationManager::registerAboutPresenter(IAboutPresenter *presenter)
{
    m_aboutPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerAlarmDetailsPanelPresenter(IAlarmDetailsPanelPresenter *presenter)
{
    m_alarmDetailsPanelPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerAlarmListPanelPresenter(IAlarmListPanelPresenter *presenter)
{
    m_alarmListPanelPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerBatteryLogPresenter(IBatteryLogPresenter *presenter)
{
    m_batteryLogPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerBatterySettingsPresenter(IBatterySettingsPresenter *presenter)
{
    m_batterySettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerBatteryOperationsPresenter(IBatteryOperationsPresenter *presenter)
{
    m_batteryOperationsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerBatteryReadingsPresenter(IBatteryReadingsPresenter *presenter)
{
    m_batteryReadingsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerCommunicationCardsPresenter(ICommunicationCardsPresenter *presenter)
{
    m_communicationCardsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerComponentsPresenter(IComponentsPresenter *presenter)
{
    m_componentsPresenter = presenter;
    addCustomPresenter(presenter);
}

// Fills only this presenter's own slot. The presenters that offer custom labels are gathered in
// m_customPresenters, by the group each of them names.
void PresentationManager::registerCustomLabelsPresenter(ICustomLabelsPresenter *presenter)
{
    m_customLabelsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerEnergyLogPresenter(IEnergyLogPresenter *presenter)
{
    m_energyLogPresenter = presenter;
    addCustomPresenter(presenter);
}

// Kept in m_eventLogPresenter and required: an empty slot is logged as the Event Log Presenter.
void PresentationManager::registerUpsEventLogPresenter(IUpsEventLogPresenter *presenter)
{
    m_eventLogPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerGettingStartedWizardPresenter(IGettingStartedWizardPresenter *presenter)
{
    m_gettingStartedWizardPresenter = presenter;
    addCustomPresenter(presenter);
}

// May be left out, since checkPresenters does not ask for this slot.
void PresentationManager::registerInitBoardsPresenter(IInitBoardsPresenter *presenter)
{
    m_initBoardsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerMcpLogPresenter(IMcpLogPresenter *presenter)
{
    m_mcpLogPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerOneLinePresenter(IOneLinePresenter *presenter)
{
    m_oneLinePresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerOutputPresenter(IOutputPresenter *presenter)
{
    m_outputPresenter = presenter;
    addCustomPresenter(presenter);
}

// Required. When it is missing, the log speaks of the Relay Boards Presenter, so that is the text
// to search for.
void PresentationManager::registerOutputContactSettingsPresenter(IOutputContactSettingsPresenter *presenter)
{
    m_outputContactSettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerServiceHistoryPresenter(IServiceHistoryPresenter *presenter)
{
    m_serviceHistoryPresenter = presenter;
    addCustomPresenter(presenter);
}

// Required by checkPresenters and used again in postInit, where the shell raises the calibration
// signal and is the source of the supported components. It has to be registered before both calls.
void PresentationManager::registerShellPresenter(IShellPresenter *presenter)
{
    m_shellPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerSparePartsPresenter(ISparePartsPresenter *presenter)
{
    m_sparePartsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerStatusBarControlPresenter(IStatusBarControlPresenter *presenter)
{
    m_statusBarControlPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerStatusControlPresenter(IStatusControlPresenter *presenter)
{
    m_statusControlPresenter = presenter;
    addCustomPresenter(presenter);
}

// Required, and the receiving end of the shell's supportedComponentsChanged once postInit has run.
// An object registered after that is not connected to the shell.
void PresentationManager::registerStatusPanelPresenter(IStatusPanelPresenter *presenter)
{
    m_statusPanelPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerStatusScreenPresenter(IStatusScreenPresenter *presenter)
{
    m_statusScreenPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerSysLogPresenter(ISysLogPresenter *presenter)
{
    m_sysLogPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerTechnicalSupportPresenter(ITechnicalSupportPresenter *presenter)
{
    m_technicalSupportPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerThresholdsPresenter(IThresholdsPresenter *presenter)
{
    m_thresholdsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerUnitOperationsPresenter(IUnitOperationsPresenter *presenter)
{
    m_unitOperationsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerUnitSettingsPresenter(IUnitSettingsPresenter *presenter)
{
    m_unitSettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

// Required; an empty slot is logged as the Metering Presenter, in the singular.
void PresentationManager::registerMeteringsPresenter(IMeteringPresenter *presenter)
{
    m_meteringsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerTransferPresenter(ITransferPresenter *presenter)
{
    m_transferPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerTotalRunHoursPresenter(ITotalRunHoursPresenter *presenter)
{
    m_totalRunHoursPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerOrsanaServicesOperations(IOrsanaServicesOperationsPresenter *presenter)
{
    m_orsanaServicesOperationsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerUpsPerfomanceMonitorPresenter(IUPSPerformanceMonitorPresenter *presenter)
{
    m_upsPerfomanceMonitorPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerSystemOperationsPresenter(ISystemOperationsPresenter *presenter)
{
    m_systemOperationsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerImportSettingsPresenter(IImportSettingsPresenter *presenter)
{
    m_importSettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerInputContactSettingsPresenter(IInputContactSettingsPresenter *presenter)
{
    m_inputContactSettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerDiagnosticsPresenter(IDiagnosticsPresenter *presenter)
{
    m_diagnosticsPresenter = presenter;
    addCustomPresenter(presenter);
}

// May be left out: start-up goes on without it. When given, it is initialised and deleted like the
// required ones.
void PresentationManager::registerMenuHistoryPresenter(IMenuHistoryPresenter *presenter)
{
    m_menuHistoryPresenter = presenter;
    addCustomPresenter(presenter);
}

// May be left out as well, because the table in checkPresenters has no entry for it.
void PresentationManager::registerConfigureUnitPresenter(IConfigureUnitPresenter *presenter)
{
    m_configureUnitPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerServicePresenter(IServicePresenter *presenter)
{
    m_servicePresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerSchedulerPresenter(ISchedulerPresenter *presenter)
{
    m_schedulerPresenter = presenter;
    addCustomPresenter(presenter);
}

// The interface has to derive from IPresenter although its name does not say so, because
// addCustomPresenter takes that base. The slot is required.
void PresentationManager::registerFactoryDefaultsPresenter(IFactoryDefaults *presenter)
{
    m_factoryDefaultsPresenter = presenter;
    addCustomPresenter(presenter);
}

// Required; the warning for an empty slot calls it Audit Log Defaults, which has nothing to do
// with the factory defaults slot.
void PresentationManager::registerAuditLogPresenter(IAuditLogPresenter *presenter)
{
    m_auditLogPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerBackupAndRestorePresenter(IBackupAndRestorePresenter *presenter)
{
    m_backupAndRestorePresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerParameterInformationPanelPresenter(IParameterInformationPanelPresenter *presenter)
{
    m_parameterInformationPanelPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerBatteryInformationPanelPresenter(IBatteryInformationPanelPresenter *presenter)
{
    m_batteryInformationPanelPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerSerialPortsSettingsPresenter(ISerialPortsSettingsPresenter *presenter)
{
    m_serialPortsSettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

// Another interface whose name lacks the presenter ending but which is passed on as an IPresenter.
// The slot is required.
void PresentationManager::registerFormatSettingsPresenter(IFormatsSettings *presenter)
{
    m_formatsSettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerNetworkSettingsPresenter(INetworkSettingsPresenter *presenter)
{
    m_networkSettingsPresenter = presenter;
    addCustomPresenter(presenter);
}

void PresentationManager::registerUpdatedWizardPresenter(IUpdateWizardPresenter *presenter)
{
    m_updateWizardPresenter = presenter;
    addCustomPresenter(presenter);
}

// The order matters: the help and the presenters take the new language first, and the signal comes
// last, so that texts evaluated again because of it already find the presenters updated.
void PresentationManager::handleLanguageChanged(const QString &localeCode)
{
    m_init.setLanguage(localeCode);
    // A copy again, so a presenter registered during these calls does not disturb the loop.
    const QList<IPresenter *> presenters = m_presenters;
    for (IPresenter *presenter : presenters)
        presenter->handleLanguageChanged();
    Q_EMIT translationTokenChanged();
}

// The constructor calls this by hand for the language only. The skin is loaded on a change of its
// setting or by a direct call of skinLoad. Other settings are ignored.
void PresentationManager::handleSettingChanged(int setting)
{
    switch (setting) {
    case ISettings::SkinName: {
        const QString name = m_settings.settingValue(ISettings::SkinName).toString();
        // A skin already in use is not loaded again. After a failed load m_skinName still holds
        // the former name, so the next notification with the same setting tries once more.
        if (name != m_skinName)
            skinLoad(m_settings.skinPath(), name);
        break;
    }
    case ISettings::Language:
        // Presenters are not told from here: they hear of a new language only when the translation
        // manager raises languageChanged.
        m_translationManager->handleLanguageSettingChanged(
            m_settings.settingValue(ISettings::Language).toString());
        break;
    default:
        break;
    }
}

} // namespace Pelmora
