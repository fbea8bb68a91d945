#pragma once

#include <dummyitemmodel.h>
#include "ibatteryinformationpanelpresenter.h"

#include <QVector>

namespace App {

// The unit has no battery: the information panel shows a head and a
// cabinets section, both empty tables.
class BatteryInformationPanelPresenter : public Pelmora::IBatteryInformationPanelPresenter
{
    Q_OBJECT
public:
    BatteryInformationPanelPresenter();
    ~BatteryInformationPanelPresenter() override;

    // The first and second section; the placeholder while there is none.
    QelModels::AbstractTableModel *head() override;
    QelModels::AbstractTableModel *cabinets() override;
    int modelCounts() override;
    int sectionHeight(int index) override;
    QString header(int index) override;
    // The placeholder for an index outside the sections.
    QelModels::AbstractTableModel *model(int index) override;

public Q_SLOTS:
    // Adds an empty head and cabinets section.
    void initModels();
    // Deletes every section.
    void clearAll();

private:
    QelModels::DummyItemModel m_placeholder;
    QVector<QelModels::AbstractTableModel *> m_models; // owned
};

} // namespace App
