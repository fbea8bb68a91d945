#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QString>

namespace Pelmora {

// Presenter of the battery information panel: a list of table sections,
// the battery head and the cabinets first.
class PELMORA_EXPORT IBatteryInformationPanelPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *head READ head CONSTANT)
    Q_PROPERTY(QelModels::AbstractTableModel *cabinets READ cabinets CONSTANT)
    Q_PROPERTY(int modelCounts READ modelCounts CONSTANT)
public:
    IBatteryInformationPanelPresenter();
    ~IBatteryInformationPanelPresenter() override;

    virtual QelModels::AbstractTableModel *head() = 0;
    virtual QelModels::AbstractTableModel *cabinets() = 0;
    // The number of table sections.
    virtual int modelCounts() = 0;
    Q_INVOKABLE virtual int sectionHeight(int index) = 0;
    Q_INVOKABLE virtual QString header(int index) = 0;
    Q_INVOKABLE virtual QelModels::AbstractTableModel *model(int index) = 0;
};

} // namespace Pelmora
