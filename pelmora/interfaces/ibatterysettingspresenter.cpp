/*
 * Answers a settings view's questions about a setting number by forwarding them to the ISettings
 * object given at construction. Values, labels, limits and options stay in that store; the one
 * thing remembered here is the selected category. Changes come back by a separate path: the
 * constructor joins the store's settingChanged signal to this class's own, so whatever the store
 * reports reaches the view, whoever caused it.
 */
#include "ibatterysettingspresenter.h"

#include "isettings.h"
#include "presenterregistration.h"

namespace Pelmora {

IBatterySettingsPresenter::IBatterySettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IBatterySettingsPresenter>("IBatterySettingsPresenter");
    // The settings browser bound to this presenter sees every change.
    connect(&m_settings, &ISettings::settingChanged, this, &IBatterySettingsPresenter::settingChanged);
}

IBatterySettingsPresenter::~IBatterySettingsPresenter() = default;

// Labels and options are fetched from the store on each call and not cached here, so there is
// nothing to refresh. A subclass with translated models of its own overrides this.
void IBatterySettingsPresenter::handleLanguageChanged() {}

int IBatterySettingsPresenter::selectedSetting() const
{
    return m_selectedSetting;
}

void IBatterySettingsPresenter::setSelectedSetting(int setting)
{
    if (setting == m_selectedSetting)
        return;
    m_selectedSetting = setting;
    // The category is stored before the signal, because the panel and field-list getters are read
    // again in response and may depend on it.
    Q_EMIT selectedSettingsChanged();
}

QVariant IBatterySettingsPresenter::settingValue(int setting)
{
    return m_settings.settingValue(setting);
}

void IBatterySettingsPresenter::setSettingValue(int setting, const QVariant &value)
{
    m_settings.setSettingValue(setting, value);
}

QString IBatterySettingsPresenter::settingType(int setting)
{
    return m_settings.settingType(setting);
}

QString IBatterySettingsPresenter::settingLabel(int setting)
{
    return m_settings.settingLabel(setting, true);
}

QStringList IBatterySettingsPresenter::optionsForSetting(int setting)
{
    return m_settings.optionsForSetting(setting, {});
}

QString IBatterySettingsPresenter::suffixForSetting(int setting)
{
    return m_settings.suffixForSetting(setting);
}

int IBatterySettingsPresenter::visibilitySetting(int setting)
{
    return m_settings.visibilitySetting(setting);
}

double IBatterySettingsPresenter::minimumValue(int setting)
{
    return m_settings.minimumValue(setting);
}

double IBatterySettingsPresenter::maximumValue(int setting)
{
    return m_settings.maximumValue(setting);
}

QVariant IBatterySettingsPresenter::visibilityValue(int setting)
{
    return m_settings.visibilityValue(setting);
}

QVariant IBatterySettingsPresenter::valueForOption(int setting, int optionIndex)
{
    return m_settings.valueForOption(setting, optionIndex, {});
}

int IBatterySettingsPresenter::optionForValue(int setting, const QVariant &value)
{
    return m_settings.optionForValue(setting, value, false, {});
}

QVariant IBatterySettingsPresenter::params(int setting)
{
    return m_settings.params(setting);
}

bool IBatterySettingsPresenter::readOnly(int setting)
{
    return m_settings.readOnly(setting, {});
}

QString IBatterySettingsPresenter::regExValidator(int setting)
{
    return m_settings.regExValidator(setting);
}

int IBatterySettingsPresenter::decimals(int setting)
{
    return m_settings.decimals(setting);
}

QString IBatterySettingsPresenter::valueRefusal(int setting, const QVariant &value)
{
    // A row left as the unit holds it is no change.
    return m_settings.writeRefusal(setting, value);
}

QList<int> IBatterySettingsPresenter::settingsToUpdate(int)
{
    // Editing one setting refreshes no other by default. A subclass that returns numbers here also
    // has to override settingValueUpdated(), which otherwise gives an invalid value for each.
    return {};
}

QVariant IBatterySettingsPresenter::settingValueUpdated(int, int, const QVariant &, const QVariantList &)
{
    // An invalid QVariant, in step with the empty list from settingsToUpdate().
    return {};
}

} // namespace Pelmora
