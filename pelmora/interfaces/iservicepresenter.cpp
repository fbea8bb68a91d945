/*
 * Keeps the selected and the active service item apart and signals each change; setting the
 * current value again has no effect.
 */
#include "iservicepresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IServicePresenter::IServicePresenter()
{
    registerPresenterType<IServicePresenter>("IServicePresenter");
}

IServicePresenter::~IServicePresenter() = default;

int IServicePresenter::selectedItem() const
{
    return m_selectedItem;
}

void IServicePresenter::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    // title and item use this signal too, so their readers fetch them again.
    Q_EMIT selectedItemChanged();
}

int IServicePresenter::activeItem() const
{
    return m_activeItem;
}

void IServicePresenter::setActiveItem(int item)
{
    if (item == m_activeItem)
        return;
    m_activeItem = item;
    Q_EMIT activeItemChanged();
}

} // namespace Pelmora
