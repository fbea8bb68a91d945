#pragma once

#include <dummyitemmodel.h>

#include <iparameterinformationpanelpresenter.h>

#include <QVector>

namespace App {

// The information panel of a status parameter. The unit keeps no table per
// parameter, so the panel stays empty; only the column layout of the
// parameters whose panels have columns is given.
class ParameterInformationPanelPresenter : public Pelmora::IParameterInformationPanelPresenter
{
    Q_OBJECT
public:
    // One table slot per parameter kind, NoParameter to Environmental.
    static constexpr int ModelCount = 18;

    ParameterInformationPanelPresenter();
    ~ParameterInformationPanelPresenter() override;

    // The selected parameter's table: null for a parameter kind (none has a
    // table), the placeholder for a value outside the kinds.
    QelModels::AbstractTableModel *model() override;
    // Column widths of the selected parameter; the last takes the rest.
    QList<int> sectionsSizes() override;
    int headerHeight() override;
    QString title() override;

public Q_SLOTS:
    void clearAll();
    void initModels();

private:
    void resetModels();

    QelModels::DummyItemModel m_placeholder;
    QVector<QelModels::AbstractTableModel *> m_models; // not owned; all null
};

} // namespace App
