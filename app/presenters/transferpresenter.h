#pragma once

#include <dummyitemmodel.h>
#include "itransferpresenter.h"

namespace App {

// The unit has no bypass: no transfer operations and no panel.
class TransferPresenter : public Pelmora::ITransferPresenter
{
    Q_OBJECT
public:
    TransferPresenter();
    ~TransferPresenter() override;

    QelModels::AbstractTableModel *bypassTransferListModel() override;
    QUrl selectedOperationPanel() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
