#include "itotalrunhourspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ITotalRunHoursPresenter::ITotalRunHoursPresenter()
{
    registerPresenterType<ITotalRunHoursPresenter>("ITotalRunHoursPresenter");
}

ITotalRunHoursPresenter::~ITotalRunHoursPresenter() = default;

void ITotalRunHoursPresenter::setSelectedComponent(int index)
{
    if (index == m_selectedComponent)
        return;
    m_selectedComponent = index;
    Q_EMIT selectedComponentChanged(index);
}

int ITotalRunHoursPresenter::selectedComponent() const
{
    return m_selectedComponent;
}

} // namespace Pelmora
