/*
 * Keeps the selected transfer item and passes language changes to the operation list, if the
 * derived class has one.
 */
#include "itransferpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

ITransferPresenter::ITransferPresenter()
{
    registerPresenterType<ITransferPresenter>("ITransferPresenter");
}

ITransferPresenter::~ITransferPresenter() = default;

void ITransferPresenter::handleLanguageChanged()
{
    if (QelModels::AbstractTableModel *operations = bypassTransferListModel())
        operations->handleLanguageChanged();
}

void ITransferPresenter::setSelectedItem(int index)
{
    // Only a real change is announced, so writing index 2 twice emits selectedItemChanged(2) once.
    if (index == m_selectedItem)
        return;
    m_selectedItem = index;
    Q_EMIT selectedItemChanged(index);
}

int ITransferPresenter::selectedItem() const
{
    return m_selectedItem;
}

} // namespace Pelmora
