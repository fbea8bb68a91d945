/*
 * Declares the selection logic for bypass transfers. A derived class supplies the list and the
 * panel, and selectedItemChanged makes QML read the index and the panel's address again together.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QUrl>

namespace Pelmora {

// Presenter of the bypass transfer operations.
class PELMORA_EXPORT ITransferPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *bypassTransferListModel READ bypassTransferListModel CONSTANT)
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QUrl selectedOperationPanel READ selectedOperationPanel NOTIFY selectedItemChanged)
public:
    ITransferPresenter();
    ~ITransferPresenter() override;

    // The operation list's texts are read again.
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *bypassTransferListModel() = 0;
    // Read again after each selectedItemChanged, so the result should follow selectedItem.
    virtual QUrl selectedOperationPanel() = 0;
    virtual void setSelectedItem(int index);
    virtual int selectedItem() const;

Q_SIGNALS:
    void selectedItemChanged(int index);

private:
    // Item 0 is selected from the start, without a signal.
    int m_selectedItem = 0;
};

} // namespace Pelmora
