#include "ibatterylogpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatteryLogPresenter::IBatteryLogPresenter()
{
    registerPresenterType<IBatteryLogPresenter>("IBatteryLogPresenter");
}

IBatteryLogPresenter::~IBatteryLogPresenter() = default;

void IBatteryLogPresenter::setRange(Range range)
{
    if (range == m_range)
        return;
    m_range = range;
    Q_EMIT batteryLogGraphChanged();
}

} // namespace Pelmora
