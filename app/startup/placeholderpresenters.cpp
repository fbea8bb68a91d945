#include "placeholderpresenters.h"

#include <dummyitemmodel.h>
#include <settings.h>

namespace App {

namespace {

DummyItemModel *emptyModel(QObject *owner)
{
    auto *model = new DummyItemModel;
    model->setParent(owner);
    return model;
}

} // namespace

PlaceholderAlarmDetailsPanelPresenter::PlaceholderAlarmDetailsPanelPresenter()
    : m_empty(emptyModel(this))
{
}

QelModels::AbstractTableModel *PlaceholderAlarmDetailsPanelPresenter::alarmDetailsModel()
{
    return m_empty;
}

QAbstractItemModel *PlaceholderAlarmDetailsPanelPresenter::componentDetailsModel()
{
    return m_empty;
}

PlaceholderAlarmListPanelPresenter::PlaceholderAlarmListPanelPresenter(Model::DataModel *, Settings *,
                                                                       Pelmora::IFormatsSettings *formats)
    : IAlarmListPanelPresenter(*formats)
    , m_empty(emptyModel(this))
{
}

QelModels::AbstractTableModel *PlaceholderAlarmListPanelPresenter::alarmListModel() const
{
    return m_empty;
}

PlaceholderGettingStartedWizardPresenter::PlaceholderGettingStartedWizardPresenter(Settings *settings)
    : IGettingStartedWizardPresenter(*settings)
{
}

PlaceholderMeteringPresenter::PlaceholderMeteringPresenter(Model::DataModel *, Settings *settings)
    : IMeteringPresenter(*settings)
    , m_empty(emptyModel(this))
{
}

QAbstractItemModel *PlaceholderMeteringPresenter::meteringListModel()
{
    return m_empty;
}

QAbstractItemModel *PlaceholderMeteringPresenter::meteringSubListModel()
{
    return m_empty;
}

PlaceholderUnitOperationsPresenter::PlaceholderUnitOperationsPresenter(Model::DataModel *)
    : m_empty(emptyModel(this))
{
}

QelModels::AbstractTableModel *PlaceholderUnitOperationsPresenter::operationListModel()
{
    return m_empty;
}

PlaceholderUpsEventLogPresenter::PlaceholderUpsEventLogPresenter(Model::DataModel *)
    : m_empty(emptyModel(this))
{
}

QelModels::AbstractTableModel *PlaceholderUpsEventLogPresenter::upsEventLogModel()
{
    return m_empty;
}

PlaceholderParameterInformationPanelPresenter::PlaceholderParameterInformationPanelPresenter()
    : m_empty(emptyModel(this))
{
}

QelModels::AbstractTableModel *PlaceholderParameterInformationPanelPresenter::model()
{
    return m_empty;
}

PlaceholderUpdateWizardPresenter::PlaceholderUpdateWizardPresenter(Model::DataModel *) {}

} // namespace App
