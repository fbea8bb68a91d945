#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QString>
#include <QUrl>

namespace Pelmora {

// Presenter of the unit operations screen.
class PELMORA_EXPORT IUnitOperationsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *operationListModel READ operationListModel CONSTANT)
    Q_PROPERTY(int selectedOperation READ selectedOperation WRITE setSelectedOperation
                   NOTIFY selectedOperationChanged)
    Q_PROPERTY(QUrl selectedOperationPanel READ selectedOperationPanel NOTIFY selectedOperationChanged)
    Q_PROPERTY(QString resetFaultBodyText READ resetFaultBodyText CONSTANT)
public:
    IUnitOperationsPresenter();
    ~IUnitOperationsPresenter() override;

    // The operation list's texts are read again.
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *operationListModel() = 0;
    virtual QUrl selectedOperationPanel() = 0;
    virtual void setSelectedOperation(int operation);
    virtual int selectedOperation() const;
    // The fault-reset confirmation; the panel puts the local service
    // contact after it.
    virtual QString resetFaultBodyText() const;
    // Sends the fault reset to the unit; nothing here.
    Q_INVOKABLE virtual void reset();

Q_SIGNALS:
    void selectedOperationChanged();

private:
    int m_selectedOperation = 0;
};

} // namespace Pelmora
