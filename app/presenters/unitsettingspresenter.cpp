/*
 * Names two settings as fields for the unit properties screen but neither reads nor stores them,
 * and lists no units.
 */
#include "unitsettingspresenter.h"

#include "isettings.h"

namespace App {

UnitSettingsPresenter::UnitSettingsPresenter(Pelmora::ISettings &settings)
    : IUnitSettingsPresenter(settings)
{
}

UnitSettingsPresenter::~UnitSettingsPresenter() = default;

QelModels::AbstractTableModel *UnitSettingsPresenter::unitListModel()
{
    return &m_placeholder;
}

QString UnitSettingsPresenter::selectedUnitName()
{
    return {};
}

QVariantList UnitSettingsPresenter::unitSettingsFields()
{
    // The enum values are cast to int so that each QVariant holds a plain integer, the type
    // settingValue() takes.
    return {static_cast<int>(Pelmora::ISettings::UnitName), static_cast<int>(Pelmora::ISettings::DnsServer)};
}

QVariant UnitSettingsPresenter::settingValue(int)
{
    return {};
}

bool UnitSettingsPresenter::setSettingValue(int, const QVariant &)
{
    return false;
}

} // namespace App
