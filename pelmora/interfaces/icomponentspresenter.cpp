/*
 * Keeps the selected component id and the comment editor flag, and emits a signal when either
 * takes a different value.
 */
#include "icomponentspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IComponentsPresenter::IComponentsPresenter()
{
    registerPresenterType<IComponentsPresenter>("IComponentsPresenter");
}

IComponentsPresenter::~IComponentsPresenter() = default;

void IComponentsPresenter::setSelectedComponentId(const QVariant &id)
{
    // Two invalid variants compare equal, so clearing the selection while nothing is selected
    // emits no signal.
    if (id == m_selectedComponentId)
        return;
    m_selectedComponentId = id;
    Q_EMIT selectedComponentIdChanged();
}

QVariant IComponentsPresenter::selectedComponentId() const
{
    return m_selectedComponentId;
}

void IComponentsPresenter::setShowComponentCommentsEdit(bool show)
{
    if (show == m_showComponentCommentsEdit)
        return;
    m_showComponentCommentsEdit = show;
    Q_EMIT showComponentCommentsEditChanged();
}

} // namespace Pelmora
