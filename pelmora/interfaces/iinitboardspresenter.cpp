#include "iinitboardspresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IInitBoardsPresenter::IInitBoardsPresenter(PresentationManager &manager)
    : m_manager(manager)
{
    registerPresenterType<IInitBoardsPresenter>("IInitBoardsPresenter");
}

IInitBoardsPresenter::~IInitBoardsPresenter() = default;

int IInitBoardsPresenter::selectedItem() const
{
    return m_selectedItem;
}

void IInitBoardsPresenter::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    Q_EMIT selectedItemChanged();
}

QVariant IInitBoardsPresenter::parentType(const QString &)
{
    return {};
}

QStringList IInitBoardsPresenter::initBoardTypes() const
{
    if (selectedItem() == 0)
        return {tr("Erase Non-Removable Storage")};
    return {};
}

QString IInitBoardsPresenter::initConfirmMessage() const
{
    if (selectedItem() <= 0)
        return tr("Are you sure you wish to initialize the selected board's configuration?");
    return {};
}

} // namespace Pelmora
