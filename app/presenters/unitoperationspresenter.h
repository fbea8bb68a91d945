#pragma once

#include <dummyitemmodel.h>

#include <iunitoperationspresenter.h>

namespace Model {
class DataModel;
}

namespace App {

// The unit operations screen: the unit has no operations to list; only the
// fault reset is live, and it goes to every node of the bus at once.
class UnitOperationsPresenter : public Pelmora::IUnitOperationsPresenter
{
    Q_OBJECT
public:
    explicit UnitOperationsPresenter(Model::DataModel *model);
    ~UnitOperationsPresenter() override;

    QelModels::AbstractTableModel *operationListModel() override;
    QUrl selectedOperationPanel() override;
    QString resetFaultBodyText() const override;
    // Asks every node to clear its warnings and faults; the nodes answer
    // through their status reports, so nothing is awaited here.
    Q_INVOKABLE void reset() override;

private:
    Model::DataModel *m_model; // not owned
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
