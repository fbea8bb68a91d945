/*
 * Serves the battery information panel from a list of two empty tables that the constructor
 * creates. head() and cabinets() are simply sections 0 and 1 of that list, and a lookup that finds
 * no section yields the shared placeholder.
 */
#include "batteryinformationpanelpresenter.h"

#include <utility>

namespace App {

BatteryInformationPanelPresenter::BatteryInformationPanelPresenter()
{
    initModels();
}

BatteryInformationPanelPresenter::~BatteryInformationPanelPresenter()
{
    // The placeholder is a member and never enters the list, so it is not deleted here.
    qDeleteAll(m_models);
}

QelModels::AbstractTableModel *BatteryInformationPanelPresenter::head()
{
    return model(0);
}

QelModels::AbstractTableModel *BatteryInformationPanelPresenter::cabinets()
{
    return model(1);
}

int BatteryInformationPanelPresenter::modelCounts()
{
    return m_models.size();
}

int BatteryInformationPanelPresenter::sectionHeight(int index)
{
    return index == 0 ? 150 : 100;
}

QString BatteryInformationPanelPresenter::header(int)
{
    return {};
}

QelModels::AbstractTableModel *BatteryInformationPanelPresenter::model(int index)
{
    // An index out of range, negative ones included, gives the placeholder, so callers get a table
    // even after clearAll().
    return m_models.value(index, &m_placeholder);
}

void BatteryInformationPanelPresenter::initModels()
{
    // Appends to what is there; clearAll() comes first if a fresh pair is wanted.
    m_models.append(new QelModels::DummyItemModel);
    m_models.append(new QelModels::DummyItemModel);
}

void BatteryInformationPanelPresenter::clearAll()
{
    // Emptied before the deletion, so that nothing reached from a deleted
    // model's destruction can find it in the list.
    const QVector<QelModels::AbstractTableModel *> models = std::exchange(m_models, {});
    qDeleteAll(models);
}

} // namespace App
