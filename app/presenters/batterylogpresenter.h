#pragma once

#include <dummyitemmodel.h>
#include "ibatterylogpresenter.h"

namespace App {

// The unit keeps no battery log: an empty table, no graph, nothing to export.
class BatteryLogPresenter : public Pelmora::IBatteryLogPresenter
{
    Q_OBJECT
public:
    BatteryLogPresenter();
    ~BatteryLogPresenter() override;

    QelModels::AbstractTableModel *batteryLogModel() override;
    QUrl batteryLogGraphImage() override;
    QStringList exportFormats() override;

public Q_SLOTS:
    // Writes nothing.
    bool exportFile(const QString &fileName, const QString &destination, const QString &format) override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
