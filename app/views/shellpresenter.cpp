/*
 * Tells the frame what a distribution unit offers: its screens, components, status lines and
 * administrator settings. The answers are worked out from the data model and the unit
 * configuration when asked for, except the screen and component lists, which the init methods
 * build and store. The transformer's configuration and the user's role decide the variable parts,
 * so the constructor connects their changes to the matching list signals. valueChanged rebuilds
 * the screen list when the transformer is switched on or off.
 */
#include "shellpresenter.h"

#include <boardindex.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <presentationmanager.h>
#include <rolegate.h>
#include <settings.h>
#include <statusmessage.h>

#include <orsana.h>

namespace App {

namespace {

using Board = ConfigureUnitPresenter::UnitBoards;
using Pelmora::IShellPresenter;

// Screens of the frame that a distribution unit does not have. The login
// screen is kept: with PINs set, it is the only way to a role above the
// observer.
constexpr IShellPresenter::Screen unsupportedScreens[] = {
    IShellPresenter::BatteryReadings,  IShellPresenter::Components,      IShellPresenter::OrsanaServices,
    IShellPresenter::AlarmsNotifications, IShellPresenter::AuditLog,     IShellPresenter::BatteryLog,
    IShellPresenter::EnergyLog,        IShellPresenter::EventLog,        IShellPresenter::McpLog,
    IShellPresenter::SysLog,           IShellPresenter::OutputCurrentVoltage, IShellPresenter::TotalRunHours,
    IShellPresenter::UnitOperations,   IShellPresenter::BatteryOperations, IShellPresenter::Thresholds,
    IShellPresenter::UPSPerfomance,    IShellPresenter::SystemOperations, IShellPresenter::BypassTransfer,
    IShellPresenter::ServiceHistory,   IShellPresenter::SpareParts,      IShellPresenter::Scheduler,
    IShellPresenter::BackupAndRestore, IShellPresenter::BatterySettings,
};

// OperatorTabComponent is also where the loop in initSupportedComponents starts, so its first pass
// adds nothing.
constexpr IShellPresenter::Component unsupportedComponents[] = {
    IShellPresenter::OperatorTabComponent, IShellPresenter::HelpComponent, IShellPresenter::SearchComponent,
    IShellPresenter::HealthGaugeComponent, IShellPresenter::ParameterButtonsComponent,
};

// Linear search in a constant array. The value is an int because the callers count through the
// enumerators.
template<typename T, std::size_t N>
bool contains(const T (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

} // namespace

ShellPresenter::ShellPresenter(Model::DataModel *dataModel, Pelmora::ISettings *settings)
    : IShellPresenter(*settings)
    , m_dataModel(dataModel)
{
    connect(m_dataModel, &Model::DataModel::orsanaStatusChanged, this, &IShellPresenter::orsanaServicesStateChanged);
    // adminUpsSettings lists some entries by role, so a login or logout changes the list without a
    // setting being stored.
    connect(this, &IShellPresenter::userRoleChanged, this, &IShellPresenter::adminUpsSettingsListChanged);
    connect(settings, &Pelmora::ISettings::valueChanged, this, &ShellPresenter::valueChanged);
}

ShellPresenter::~ShellPresenter() = default;

IShellPresenter::OrsanaServicesState ShellPresenter::orsanaServicesState() const
{
    // The enabled flag counts only when the option is present: an absent option reads as not
    // supported even if the flag is set.
    const model::Orsana *orsana = m_dataModel->orsana();
    if (!orsana || !orsana->optionPresent.value())
        return OrsanaServicesNotSupported;
    return orsana->optionEnabled.value() ? OrsanaServicesOn : OrsanaServicesOff;
}

// Relies on the order of the enumerators: below Yellow is normal, from Yellow up to but not
// including Red is a warning, and Red or above is critical. The text argument is not used. The
// signal goes out even if the state stays the same, so that the lines are read again.
void ShellPresenter::setStatusMessagesType(Pelmora::IShellPresenter::StatusMessagesType type, const QString &)
{
    // The header lines come from the data model's messages; only the colour
    // follows the type.
    if (type < Yellow)
        setStatusState(StatusNormal);
    else if (type < Red)
        setStatusState(StatusWarning);
    else
        setStatusState(StatusCritical);
    Q_EMIT statusMessagesChanged();
}

QStringList ShellPresenter::statusMessages() const
{
    QStringList lines;
    const auto collect = [&lines](const QList<Model::StatusMessage *> &messages) {
        for (const Model::StatusMessage *message : messages) {
            // Messages with a reference count of zero are not in force and are skipped.
            if (message->refCount() > 0)
                lines << message->message();
        }
    };
    collect(m_dataModel->redStatusMessages());
    // A fault hides the alarms.
    if (lines.isEmpty())
        collect(m_dataModel->yellowStatusMessages());
    // Service mode is added after the faults or alarms and does not replace them. With one red and
    // two yellow messages in service mode the result is two lines, the red one and this one; with
    // no messages it is this line alone, without the normal line.
    if (m_dataModel->serviceMode())
        lines << tr("Service Mode Active");
    if (lines.isEmpty())
        lines << tr("Normal Operation");
    return lines;
}

QStringList ShellPresenter::availableUpgradeVersions() const
{
    return Model::availableUpgradeVersions();
}

QVariantList ShellPresenter::cachedScreens()
{
    return {StatusLanding, Alarms, Metering, DisplayProperties, CustomLabels, ManagePermissions, SettingsScreen};
}

// Looked up on each call instead of being kept, and null while there is no presentation manager or
// its presenter has another type. Callers have to check it.
ConfigureUnitPresenter *ShellPresenter::configureUnit() const
{
    const Pelmora::PresentationManager *manager = m_dataModel->presentationManager();
    return manager ? qobject_cast<ConfigureUnitPresenter *>(manager->configureUnitPresenter()) : nullptr;
}

bool ShellPresenter::transformerEnabled() const
{
    const ConfigureUnitPresenter *unit = configureUnit();
    return unit && unit->isBoardEnabled(Board::START_XFM);
}

QVariantList ShellPresenter::adminUpsSettings() const
{
    QVariantList ids{Settings::UnitName, Settings::HIBRestartProcedure};
    const ConfigureUnitPresenter *unit = configureUnit();
    // transformerEnabled is true only if the unit presenter exists, so testing it first also
    // guards the use of unit behind it. The stored value is turned into its option index, and
    // index 0 leaves the over-temperature setting out.
    if (transformerEnabled()
        && unit->optionForValueBoard(Board::START_XFM, ConfigureUnitPresenter::XfmrInstalled,
                                     unit->settingValue(Board::START_XFM, ConfigureUnitPresenter::XfmrInstalled))
                != 0)
        ids << Settings::HIBOverTemperatureShutdown;
    // Listed by the role the table gives them.
    if (Pelmora::RoleGate::holds(userRole(), Pelmora::RoleGate::roleFor(ChangeServiceUnitSettings)))
        ids << Settings::HIBVoltageMeasurementModule << Settings::HIBDualInputSynchronizationModule
            << Settings::HIBNoMonitoring;
    ids << Settings::SystemEventLatching << Settings::SystemLEPOEnabled << Settings::SystemREPOEnabled
        << Settings::SystemFrequency << Settings::SystemFrequencyDeviationEnable
        << Settings::SystemFrequencyDeviationSetpoint << Settings::SystemInputVoltage << Settings::SystemVoltage
        << Settings::SystemOverVoltageEnable << Settings::SystemOverVoltageSetpoint
        << Settings::SystemUnderVoltageEnable << Settings::SystemUnderVoltageSetpoint;
    return ids;
}

// Starts from an empty list, so it can be called again whenever the transformer setting changes.
// The loop needs StatusLanding and Login to stay the ends of the range: a screen numbered outside
// it would not be offered.
void ShellPresenter::initSupportedScreens()
{
    const bool transformer = transformerEnabled();
    m_supportedScreens.clear();
    for (int screen = StatusLanding; screen <= Login; ++screen) {
        if (contains(unsupportedScreens, screen) || (screen == ConfigureStatusGauge && !transformer))
            continue;
        m_supportedScreens.append(screen);
    }
    Q_EMIT supportedScreensChanged();
}

// Depends on nothing but the constant list above, so no setting change has to rebuild it.
void ShellPresenter::initSupportedComponents()
{
    m_supportedComponents.clear();
    for (int component = OperatorTabComponent; component <= SystemMeteringComponent; ++component) {
        if (!contains(unsupportedComponents, component))
            m_supportedComponents.append(component);
    }
}

void ShellPresenter::doCalibrateFromParamset()
{
    startCalibrateApp();
}

void ShellPresenter::valueChanged(const QString &group, const QString &key)
{
    if (group != QLatin1String(unitBoardNameLatin1(Board::START_XFM)))
        return;
    // The installed option affects only the administrator settings. Enabling the transformer
    // affects the status gauge screen as well, so that case also rebuilds the screens.
    if (key == ConfigureUnitPresenter::settingKey(ConfigureUnitPresenter::XfmrInstalled)) {
        Q_EMIT adminUpsSettingsListChanged();
    } else if (key == ConfigureUnitPresenter::settingKey(ConfigureUnitPresenter::Enabled)) {
        initSupportedScreens();
        Q_EMIT adminUpsSettingsListChanged();
    }
}

} // namespace App
