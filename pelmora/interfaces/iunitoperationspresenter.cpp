/*
 * Keeps the selected unit operation, passes language changes to the operation list and supplies
 * the fault reset text. The reset itself does nothing here, so a derived class has to override it
 * to act on the unit.
 */
#include "iunitoperationspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IUnitOperationsPresenter::IUnitOperationsPresenter()
{
    registerPresenterType<IUnitOperationsPresenter>("IUnitOperationsPresenter");
}

IUnitOperationsPresenter::~IUnitOperationsPresenter() = default;

void IUnitOperationsPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *operations = operationListModel())
        operations->handleLanguageChanged();
}

void IUnitOperationsPresenter::setSelectedOperation(int operation)
{
    // An unchanged selection returns before the signal, so the panel is not read again.
    if (operation == m_selectedOperation)
        return;
    m_selectedOperation = operation;
    Q_EMIT selectedOperationChanged();
}

int IUnitOperationsPresenter::selectedOperation() const
{
    return m_selectedOperation;
}

QString IUnitOperationsPresenter::resetFaultBodyText() const
{
    // Translated on each call. The two closing line breaks leave an empty line before the contact
    // that follows, so translations need to keep them.
    return tr("Reset Fault will attempt to clear all system faults allowing UPS to be started.\n"
              "If system faults will not clear, contact Customer support at:\n\n");
}

void IUnitOperationsPresenter::reset() {}

} // namespace Pelmora
