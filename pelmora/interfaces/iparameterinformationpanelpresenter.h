#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the information table of one status parameter.
class PELMORA_EXPORT IParameterInformationPanelPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int parameter READ parameter WRITE setParameter NOTIFY parameterChanged)
public:
    IParameterInformationPanelPresenter();
    ~IParameterInformationPanelPresenter() override;

    // The selected parameter kind (an IStatusPanelPresenter::Parameter value).
    int parameter() const { return m_parameter; }
    Q_INVOKABLE void setParameter(int parameter);

Q_SIGNALS:
    void parameterChanged();

private:
    int m_parameter = 0;
};

} // namespace Pelmora
