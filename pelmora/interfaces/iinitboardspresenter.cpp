#include "iinitboardspresenter.h"

#include "presenterregistration.h"
#include "tableitem.h"
#include "tablemodel.h"

namespace Pelmora {

IInitBoardsPresenter::IInitBoardsPresenter(PresentationManager &manager)
    : m_manager(manager)
    , m_boards(new QelModels::TableModel(1, this))
{
    m_boards->appendRow(new QelModels::TableItem(1));
    registerPresenterType<IInitBoardsPresenter>("IInitBoardsPresenter");
}

IInitBoardsPresenter::~IInitBoardsPresenter() = default;

void IInitBoardsPresenter::handleLanguageChanged()
{
    m_boards->setData(m_boards->index(0, 0), tr("VEXO"), Qt::DisplayRole);
}

QString IInitBoardsPresenter::title() const
{
    return m_boards->data(m_boards->index(selectedItem(), 0), Qt::DisplayRole).toString();
}

QelModels::AbstractTableModel *IInitBoardsPresenter::boardList() const
{
    return m_boards;
}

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
