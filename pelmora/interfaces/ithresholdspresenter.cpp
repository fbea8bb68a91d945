/*
 * Places a filter model between the program's threshold list and the view, and keeps the selected
 * index. QML gets the filter from the start, while the source list is attached in init, because
 * thresholdSourceModel is pure virtual and cannot be called from this constructor.
 */
#include "ithresholdspresenter.h"

#include "abstracttablemodel.h"
#include "presenterregistration.h"
#include "thresholdfiltermodel.h"

namespace Pelmora {

IThresholdsPresenter::IThresholdsPresenter()
    : m_filter(new ThresholdFilterModel(this))
{
    registerPresenterType<IThresholdsPresenter>("IThresholdsPresenter");
}

IThresholdsPresenter::~IThresholdsPresenter() = default;

void IThresholdsPresenter::init()
{
    // With a null source the filter stays empty.
    if (QAbstractItemModel *source = thresholdSourceModel()) {
        m_filter->setSourceModel(source);
        m_filter->setDynamicSortFilter(true);
    }
}

void IThresholdsPresenter::handleLanguageChanged()
{
    // The cast gives null for a missing source or another kind of model, and both are skipped.
    if (auto *table = qobject_cast<QelModels::AbstractTableModel *>(thresholdSourceModel()))
        table->handleLanguageChanged();
    // Emitted with the index unchanged, since the selected name and value texts share this signal;
    // setSelectedThreshold would stop at its equality test.
    Q_EMIT selectedThresholdChanged(selectedThreshold());
}

QAbstractItemModel *IThresholdsPresenter::thresholdListModel()
{
    return m_filter;
}

void IThresholdsPresenter::setSelectedThreshold(int index)
{
    if (index == m_selectedThreshold)
        return;
    m_selectedThreshold = index;
    Q_EMIT selectedThresholdChanged(index);
}

int IThresholdsPresenter::selectedThreshold() const
{
    return m_selectedThreshold;
}

} // namespace Pelmora
