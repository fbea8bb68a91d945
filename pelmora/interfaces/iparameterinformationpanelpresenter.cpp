/*
 * Keeps the selected parameter number; one signal refreshes the table, widths, header height and
 * title together.
 */
#include "iparameterinformationpanelpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IParameterInformationPanelPresenter::IParameterInformationPanelPresenter()
{
    registerPresenterType<IParameterInformationPanelPresenter>("IParameterInformationPanelPresenter");
}

IParameterInformationPanelPresenter::~IParameterInformationPanelPresenter() = default;

void IParameterInformationPanelPresenter::setParameter(int parameter)
{
    // Selecting the same parameter again does not make views reload.
    if (parameter == m_parameter)
        return;
    m_parameter = parameter;
    Q_EMIT parameterChanged();
}

} // namespace Pelmora
