/*
 * Gives QML one object through which to read, check and write settings by number, forwarding each
 * call to the shared ISettings and keeping no values of its own. The one state held here is the
 * selected unit, which none of the forwarded calls takes into account: a setting number alone
 * decides what is read or written. No change signal for setting values is connected here either.
 */
#include "iunitsettingspresenter.h"

#include "isettings.h"
#include "presenterregistration.h"

namespace Pelmora {

IUnitSettingsPresenter::IUnitSettingsPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IUnitSettingsPresenter>("IUnitSettingsPresenter");
}

IUnitSettingsPresenter::~IUnitSettingsPresenter() = default;

void IUnitSettingsPresenter::handleLanguageChanged()
{
    // The list comes from a derived class and may be null.
    if (QelModels::AbstractTableModel *units = unitListModel())
        units->handleLanguageChanged();
}

void IUnitSettingsPresenter::setSelectedUnit(int unit)
{
    // The unit number is stored without a range check, and only a different one is announced.
    if (unit == m_selectedUnit)
        return;
    m_selectedUnit = unit;
    Q_EMIT selectedUnitChanged(unit);
}

QVariant IUnitSettingsPresenter::settingValue(int setting)
{
    return m_settings.settingValue(setting);
}

bool IUnitSettingsPresenter::setSettingValue(int setting, const QVariant &value)
{
    // The settings decide whether the write is accepted; their answer goes back unchanged, so a
    // caller must look at it to notice a refusal.
    return m_settings.setSettingValue(setting, value);
}

QString IUnitSettingsPresenter::settingType(int setting)
{
    return m_settings.settingType(setting);
}

QString IUnitSettingsPresenter::settingLabel(int setting)
{
    return m_settings.settingLabel(setting, true);
}

QStringList IUnitSettingsPresenter::optionsForSetting(int setting)
{
    // The empty list stands for no extra arguments; valueForOption and optionForValue pass the
    // same, so that option indexes in all three refer to the same list.
    return m_settings.optionsForSetting(setting, QVariantList());
}

QString IUnitSettingsPresenter::suffixForSetting(int setting)
{
    return m_settings.suffixForSetting(setting);
}

int IUnitSettingsPresenter::visibilitySetting(int setting)
{
    return m_settings.visibilitySetting(setting);
}

double IUnitSettingsPresenter::minimumValue(int setting)
{
    return m_settings.minimumValue(setting);
}

double IUnitSettingsPresenter::maximumValue(int setting)
{
    return m_settings.maximumValue(setting);
}

QVariant IUnitSettingsPresenter::visibilityValue(int setting)
{
    return m_settings.visibilityValue(setting);
}

QVariant IUnitSettingsPresenter::valueForOption(int setting, int optionIndex)
{
    // Turns an option's position into the value to store; optionForValue goes the opposite way.
    return m_settings.valueForOption(setting, optionIndex, QVariantList());
}

int IUnitSettingsPresenter::optionForValue(int setting, const QVariant &value)
{
    return m_settings.optionForValue(setting, value, false, QVariantList());
}

int IUnitSettingsPresenter::decimals(int setting)
{
    return m_settings.decimals(setting);
}

QString IUnitSettingsPresenter::regExValidator(int setting)
{
    return m_settings.regExValidator(setting);
}

QString IUnitSettingsPresenter::textRefusal(int setting, const QString &text)
{
    // Names cross here: this calls the settings' valueRefusal, while this class's own valueRefusal
    // calls writeRefusal, which also considers the value the unit holds now. Matching them up by
    // name would change which check runs.
    return m_settings.valueRefusal(setting, text);
}

bool IUnitSettingsPresenter::textFits(int setting, const QString &text)
{
    return m_settings.textFits(setting, text);
}

QString IUnitSettingsPresenter::valueRefusal(int setting, const QVariant &value)
{
    // A row left as the unit holds it is no change.
    return m_settings.writeRefusal(setting, value);
}

QVariant IUnitSettingsPresenter::params(int setting)
{
    return m_settings.params(setting);
}

} // namespace Pelmora
