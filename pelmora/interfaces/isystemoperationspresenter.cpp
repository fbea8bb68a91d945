/*
 * Keeps the selected operation and hands language changes to the operation list, which a derived
 * class supplies together with the matching panel.
 */
#include "isystemoperationspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ISystemOperationsPresenter::ISystemOperationsPresenter()
{
    registerPresenterType<ISystemOperationsPresenter>("ISystemOperationsPresenter");
}

ISystemOperationsPresenter::~ISystemOperationsPresenter() = default;

void ISystemOperationsPresenter::handleLanguageChanged()
{
    // A derived class may return null when it has no list.
    if (QelModels::AbstractTableModel *operations = operationListModel())
        operations->handleLanguageChanged();
}

void ISystemOperationsPresenter::setSelectedOperation(int operation)
{
    // Selecting the same operation again emits nothing, which also ends the echo when a two-way
    // QML binding writes the value back.
    if (operation == m_selectedOperation)
        return;
    m_selectedOperation = operation;
    Q_EMIT selectedOperationChanged();
}

int ISystemOperationsPresenter::selectedOperation() const
{
    return m_selectedOperation;
}

} // namespace Pelmora
