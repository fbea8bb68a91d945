#pragma once

#include <dummyitemmodel.h>
#include "ienergylogpresenter.h"

namespace App {

// The unit keeps no energy log: an empty table, no graph, nothing to export.
class EnergyLogPresenter : public Pelmora::IEnergyLogPresenter
{
    Q_OBJECT
public:
    EnergyLogPresenter();
    ~EnergyLogPresenter() override;

    QelModels::AbstractTableModel *energyLogModel() override;
    QUrl energyLogGraphImage() override;
    QStringList exportFormats() override;

public Q_SLOTS:
    // Writes nothing.
    bool exportFile(const QString &fileName, const QString &destination, const QString &format) override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
