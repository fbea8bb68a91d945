#include "unitoperationspresenter.h"

#include <datamodel.h>
#include <rolegate.h>

namespace App {

namespace {
// The fault reset request: a command to the broadcast node, from the
// display, with two zero data bytes.
constexpr uint ResetClass = 2;
constexpr uint BroadcastNode = 63;
constexpr uint DisplayNode = 0;
constexpr uint ResetFaultService = 22;
} // namespace

UnitOperationsPresenter::UnitOperationsPresenter(Model::DataModel *model)
    : m_model(model)
{
}

UnitOperationsPresenter::~UnitOperationsPresenter() = default;

QelModels::AbstractTableModel *UnitOperationsPresenter::operationListModel()
{
    return &m_placeholder;
}

QUrl UnitOperationsPresenter::selectedOperationPanel()
{
    return {};
}

QString UnitOperationsPresenter::resetFaultBodyText() const
{
    // The reset panel puts the local service name and contact on the two
    // lines after this text.
    return tr("Reset Fault will attempt to clear all system warning and faults.\n"
              "If system faults will not clear, contact Customer support at:\n\n");
}

void UnitOperationsPresenter::reset()
{
    if (!m_model || !Pelmora::RoleGate::require(m_model->presentationManager(), Pelmora::IShellPresenter::ResetFaults))
        return;
    const char payload[2] = {0, 0};
    m_model->sendCanMessage(ResetClass, BroadcastNode, DisplayNode, ResetFaultService, false, true, payload,
                            int(sizeof payload), true);
}

} // namespace App
