#include "gettingstartedwizardpresenter.h"

#include "logging.h"

#include <configureunitpresenter.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <settings.h>

#include <memory>

namespace App {

namespace {

// The model numbers whose change rebuilds the default configuration.
const int modelNumberSettings[] = {Pelmora::ISettings::ModelNumber, Settings::XfmrModelNumber,
                                   Settings::TolvarLeft1ModelNumber, Settings::TolvarLeft2ModelNumber,
                                   Settings::TolvarRight1ModelNumber, Settings::TolvarRight2ModelNumber};

} // namespace

GettingStartedWizardPresenter::GettingStartedWizardPresenter(Pelmora::ISettings &settings)
    : IGettingStartedWizardPresenter(settings)
{
    connect(&m_settings, &Pelmora::ISettings::settingChanged, this,
            &GettingStartedWizardPresenter::onSettingsChanged);
}

GettingStartedWizardPresenter::~GettingStartedWizardPresenter() = default;

// The stored flag decides: a fresh settings file shows the wizard, and once
// the unit is configured it stays hidden, so its unguarded buttons are not
// offered at every start.
void GettingStartedWizardPresenter::init() {}

int GettingStartedWizardPresenter::sectionClass(const QString &modelNumber, int index)
{
    if (index < 0 || index >= modelNumber.size())
        return 0;
    const QChar c = modelNumber.at(index).toUpper();
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('H')) || (c >= QLatin1Char('J') && c <= QLatin1Char('L')))
        return 1;
    if (c >= QLatin1Char('X') && c <= QLatin1Char('Z'))
        return 2;
    return 0;
}

QVariantList GettingStartedWizardPresenter::visibleFields()
{
    QVariantList fields{int(Pelmora::ISettings::ModelNumber)};
    const QString model = m_settings.settingValue(Pelmora::ISettings::ModelNumber).toString();
    if (!ConfigureUnitPresenter::isTransformerModel(model)) {
        fields.append(int(Pelmora::ISettings::ModelType));
        return fields;
    }
    fields.append(int(Settings::XfmrModelNumber));
    const int left = sectionClass(model, 4);
    if (left >= 1)
        fields.append(int(Settings::TolvarLeft1ModelNumber));
    if (left == 2)
        fields.append(int(Settings::TolvarLeft2ModelNumber));
    const int right = sectionClass(model, 5);
    if (right >= 1)
        fields.append(int(Settings::TolvarRight1ModelNumber));
    if (right == 2)
        fields.append(int(Settings::TolvarRight2ModelNumber));
    return fields;
}

QVariantList GettingStartedWizardPresenter::editableFields()
{
    return {int(Pelmora::ISettings::ModelNumber), int(Pelmora::ISettings::UnitName), int(Settings::XfmrModelNumber),
            int(Settings::TolvarLeft1ModelNumber), int(Settings::TolvarLeft2ModelNumber),
            int(Settings::TolvarRight1ModelNumber), int(Settings::TolvarRight2ModelNumber)};
}

bool GettingStartedWizardPresenter::isFieldValid(int field, const QString &contents)
{
    return fieldRefusal(field, contents).isEmpty();
}

QString GettingStartedWizardPresenter::fieldRefusal(int field, const QString &contents)
{
    return m_settings.valueRefusal(field, contents);
}

bool GettingStartedWizardPresenter::modelNumberChanged() const
{
    for (int setting : modelNumberSettings) {
        if (m_settings.cachedSettingValue(setting).isValid())
            return true;
    }
    return false;
}

QString GettingStartedWizardPresenter::saveQuestion()
{
    if (!modelNumberChanged())
        return {};
    return tr("Saving a changed model number builds the whole unit configuration anew from the model "
              "numbers: every board's names, breakers and settings go back to their defaults, and the "
              "boards the model numbers do not name are disabled. Continue?");
}

ConfigureUnitPresenter *GettingStartedWizardPresenter::unit() const
{
    Pelmora::PresentationManager *pm = m_settings.presentationManager();
    return pm ? qobject_cast<ConfigureUnitPresenter *>(pm->configureUnitPresenter()) : nullptr;
}

bool GettingStartedWizardPresenter::maySetUp() const
{
    // The welcome page of a unit never set up is anyone's; once it is set
    // up, the wizard is the Service menu's.
    const ConfigureUnitPresenter *configuration = unit();
    return !configuration
            || configuration->mayWrite(Pelmora::IShellPresenter::ConfigureBoards, "saving the getting started settings");
}

std::unique_ptr<Pelmora::ISettings::OwnWrites> GettingStartedWizardPresenter::judgedSave() const
{
    // Past its gate a save is one operation: the welcome page it hides on
    // the way, which sets the unit up, does not end it.
    return std::make_unique<Pelmora::ISettings::OwnWrites>(m_settings);
}

QString GettingStartedWizardPresenter::setUpRefusal() const
{
    // The save of a unit not set up builds its configuration from the model
    // number: without one it would build nothing.
    if (!m_settings.unitSetUp()
        && Pelmora::ISettings::isBlank(m_settings.settingValue(Pelmora::ISettings::ModelNumber).toString()))
        return tr("Nothing was saved: enter the unit's model number, from which its configuration is built.");
    return {};
}

bool GettingStartedWizardPresenter::saveUnitSettings()
{
    if (!saveAllowed())
        return false;
    const auto save = judgedSave();
    const bool setUp = m_settings.unitSetUp();
    // A unit not set up gets its configuration built whatever the model
    // number was before; its welcome page ends once the build leaves a board
    // enabled (ISettings::boardLeftEnabled), and stays due for a model
    // number that builds none.
    const bool build = modelNumberChanged() || !setUp;
    IGettingStartedWizardPresenter::saveUnitSettings();
    if (setUp)
        setVisible(false);
    if (build)
        createDefaultConfig();
    return true;
}

bool GettingStartedWizardPresenter::saveNetworkSettings()
{
    // The wizard's last save, whichever page ends it, sets the unit up.
    return saveUnitSettings();
}

void GettingStartedWizardPresenter::createDefaultConfig()
{
    ConfigureUnitPresenter *configuration = unit();
    if (!configuration) {
        qCWarning(lcPresenters) << "no unit configuration to build the default configuration with";
        return;
    }
    configuration->createDefaultConfiguration();
}

void GettingStartedWizardPresenter::onSettingsChanged(int setting)
{
    if (setting != Pelmora::ISettings::ModelNumber)
        return;
    const QVariantList fields = visibleFields();
    for (int section = Settings::XfmrModelNumber; section <= Settings::TolvarRight2ModelNumber; ++section) {
        // Only a section that holds a number is cleared: nothing else is
        // written.
        if (!fields.contains(section) && !m_settings.settingValue(section).toString().isEmpty())
            m_settings.setSettingValue(section, QVariant());
    }
    Q_EMIT reloadOptions();
}

} // namespace App
