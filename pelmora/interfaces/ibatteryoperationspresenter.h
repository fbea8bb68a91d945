#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QUrl>

namespace Pelmora {

// Presenter of the battery operations screen.
class PELMORA_EXPORT IBatteryOperationsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *operationListModel READ operationListModel CONSTANT)
    Q_PROPERTY(QUrl selectedOperationPanel READ selectedOperationPanel NOTIFY selectedOperationChanged)
    Q_PROPERTY(int selectedOperation READ selectedOperation WRITE setSelectedOperation
                   NOTIFY selectedOperationChanged)
public:
    IBatteryOperationsPresenter();
    ~IBatteryOperationsPresenter() override;

    // The operation list's texts are read again.
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *operationListModel() = 0;
    // The panel of the chosen operation.
    virtual QUrl selectedOperationPanel() = 0;
    virtual void setSelectedOperation(int operation);
    virtual int selectedOperation() const;

Q_SIGNALS:
    void selectedOperationChanged();

private:
    int m_selectedOperation = 0;
};

} // namespace Pelmora
