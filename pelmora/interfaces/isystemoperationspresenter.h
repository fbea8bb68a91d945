/*
 * Declares the selection logic shared by system operations screens. QML writes selectedOperation,
 * and the one change signal makes it read both the number and selectedOperationPanel again, so the
 * panel follows the selection.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QUrl>

namespace Pelmora {

// Presenter of the system operations screen.
class PELMORA_EXPORT ISystemOperationsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *operationListModel READ operationListModel CONSTANT)
    Q_PROPERTY(int selectedOperation READ selectedOperation WRITE setSelectedOperation
                   NOTIFY selectedOperationChanged)
    Q_PROPERTY(QUrl selectedOperationPanel READ selectedOperationPanel NOTIFY selectedOperationChanged)
public:
    ISystemOperationsPresenter();
    ~ISystemOperationsPresenter() override;

    // The operation list's texts are read again.
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *operationListModel() = 0;
    // Should depend on selectedOperation, because QML asks for it again only when
    // selectedOperationChanged is emitted.
    virtual QUrl selectedOperationPanel() = 0;
    virtual void setSelectedOperation(int operation);
    virtual int selectedOperation() const;

Q_SIGNALS:
    void selectedOperationChanged();

private:
    // Starts at 0, so setting 0 first emits no signal.
    int m_selectedOperation = 0;
};

} // namespace Pelmora
