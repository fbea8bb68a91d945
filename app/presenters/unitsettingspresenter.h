#pragma once

#include <dummyitemmodel.h>
#include "iunitsettingspresenter.h"

namespace App {

// The unit properties screen lists no units; it names the unit name and DNS
// server settings, which are read and written on the unit's own screens.
class UnitSettingsPresenter : public Pelmora::IUnitSettingsPresenter
{
    Q_OBJECT
public:
    explicit UnitSettingsPresenter(Pelmora::ISettings &settings);
    ~UnitSettingsPresenter() override;

    QelModels::AbstractTableModel *unitListModel() override;
    QString selectedUnitName() override;
    QVariantList unitSettingsFields() override;

public Q_SLOTS:
    // Always invalid.
    QVariant settingValue(int setting) override;
    // Stores nothing: false.
    bool setSettingValue(int setting, const QVariant &value) override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
