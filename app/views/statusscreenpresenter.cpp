#include "statusscreenpresenter.h"

namespace App {

StatusScreenPresenter::StatusScreenPresenter()
    : m_panels{int(OneLinePanel), int(StatusPanel), int(AlarmsPanel), int(EventLogPanel)}
{
}

StatusScreenPresenter::~StatusScreenPresenter() = default;

QVariantList StatusScreenPresenter::supportedPanels() const
{
    return m_panels;
}

} // namespace App
