/*
 * Keeps two pieces of screen state, the selected component and whether the comment editor is
 * shown, and passes language changes to the list and details tables of a derived class. Both
 * setters store first and emit afterwards, so a listener that reads back sees the new value.
 */
#include "itotalrunhourspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ITotalRunHoursPresenter::ITotalRunHoursPresenter()
{
    registerPresenterType<ITotalRunHoursPresenter>("ITotalRunHoursPresenter");
}

ITotalRunHoursPresenter::~ITotalRunHoursPresenter() = default;

void ITotalRunHoursPresenter::handleLanguageChanged()
{
    // Each table is tested by itself, so a missing list does not keep the details from being
    // updated.
    if (QelModels::AbstractTableModel *list = totalRunHoursListModel())
        list->handleLanguageChanged();
    if (QelModels::AbstractTableModel *details = totalRunHoursDetailsModel())
        details->handleLanguageChanged();
}

void ITotalRunHoursPresenter::setSelectedComponent(int index)
{
    // The index is not checked against the list's size; any different value is stored and
    // announced.
    if (index == m_selectedComponent)
        return;
    m_selectedComponent = index;
    Q_EMIT selectedComponentChanged(index);
}

int ITotalRunHoursPresenter::selectedComponent() const
{
    return m_selectedComponent;
}

void ITotalRunHoursPresenter::setShowComponentCommentsEdit(bool show)
{
    if (show == m_showComponentCommentsEdit)
        return;
    m_showComponentCommentsEdit = show;
    Q_EMIT showComponentCommentsEditChanged();
}

} // namespace Pelmora
