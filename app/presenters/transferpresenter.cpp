/*
 * Gives the transfer screen a placeholder list owned by the presenter and an empty panel URL.
 */
#include "transferpresenter.h"

namespace App {

TransferPresenter::TransferPresenter() = default;

TransferPresenter::~TransferPresenter() = default;

QelModels::AbstractTableModel *TransferPresenter::bypassTransferListModel()
{
    return &m_placeholder;
}

QUrl TransferPresenter::selectedOperationPanel()
{
    return {};
}

} // namespace App
