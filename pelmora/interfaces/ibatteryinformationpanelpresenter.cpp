/*
 * Registers the abstract battery information presenter type on construction; derived classes
 * supply the sections, headers and heights.
 */
#include "ibatteryinformationpanelpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IBatteryInformationPanelPresenter::IBatteryInformationPanelPresenter()
{
    registerPresenterType<IBatteryInformationPanelPresenter>("IBatteryInformationPanelPresenter");
}

IBatteryInformationPanelPresenter::~IBatteryInformationPanelPresenter() = default;

} // namespace Pelmora
