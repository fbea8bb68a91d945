#include "ialarmdetailspanelpresenter.h"

#include "abstracttablemodel.h"
#include "presenterregistration.h"

namespace Pelmora {

IAlarmDetailsPanelPresenter::IAlarmDetailsPanelPresenter()
{
    registerPresenterType<IAlarmDetailsPanelPresenter>("IAlarmDetailsPanelPresenter");
}

IAlarmDetailsPanelPresenter::~IAlarmDetailsPanelPresenter() = default;

void IAlarmDetailsPanelPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *details = alarmDetailsModel())
        details->handleLanguageChanged();
}

} // namespace Pelmora
