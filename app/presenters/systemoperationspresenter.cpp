/*
 * Returns a placeholder table that the presenter keeps and an empty URL in place of an operation's
 * panel.
 */
#include "systemoperationspresenter.h"

namespace App {

SystemOperationsPresenter::SystemOperationsPresenter() = default;

SystemOperationsPresenter::~SystemOperationsPresenter() = default;

QelModels::AbstractTableModel *SystemOperationsPresenter::operationListModel()
{
    return &m_placeholder;
}

QUrl SystemOperationsPresenter::selectedOperationPanel()
{
    return {};
}

} // namespace App
