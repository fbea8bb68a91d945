/*
 * Holds the selected operation number for the battery operations screen and passes a language
 * change on to the operation list model if a subclass supplies one.
 */
#include "ibatteryoperationspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatteryOperationsPresenter::IBatteryOperationsPresenter()
{
    registerPresenterType<IBatteryOperationsPresenter>("IBatteryOperationsPresenter");
}

IBatteryOperationsPresenter::~IBatteryOperationsPresenter() = default;

void IBatteryOperationsPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *operations = operationListModel())
        operations->handleLanguageChanged();
}

void IBatteryOperationsPresenter::setSelectedOperation(int operation)
{
    if (operation == m_selectedOperation)
        return;
    m_selectedOperation = operation;
    // The number is stored first, so a slot that reads selectedOperation() sees the new one.
    Q_EMIT selectedOperationChanged();
}

int IBatteryOperationsPresenter::selectedOperation() const
{
    return m_selectedOperation;
}

} // namespace Pelmora
