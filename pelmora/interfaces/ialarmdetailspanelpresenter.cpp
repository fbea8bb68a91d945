#include "ialarmdetailspanelpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IAlarmDetailsPanelPresenter::IAlarmDetailsPanelPresenter()
{
    registerPresenterType<IAlarmDetailsPanelPresenter>("IAlarmDetailsPanelPresenter");
}

IAlarmDetailsPanelPresenter::~IAlarmDetailsPanelPresenter() = default;

} // namespace Pelmora
