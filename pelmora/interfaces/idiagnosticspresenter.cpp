#include "idiagnosticspresenter.h"

#include "presenterregistration.h"
#include "tableitem.h"
#include "tablemodel.h"

namespace Pelmora {

IDiagnosticsPresenter::IDiagnosticsPresenter(int count)
    : m_items(new QelModels::TableModel(1, this))
{
    for (int row = 0; row < count; ++row)
        m_items->appendRow(new QelModels::TableItem(1));
    registerPresenterType<IDiagnosticsPresenter>("IDiagnosticsPresenter");
}

IDiagnosticsPresenter::~IDiagnosticsPresenter() = default;

void IDiagnosticsPresenter::handleLanguageChanged()
{
    setItem(BoardVersionRow, tr("Board Versions"));
    setItem(CANHealthRow, tr("CAN Health"));
    Q_EMIT titleChanged();
}

QelModels::AbstractTableModel *IDiagnosticsPresenter::items() const
{
    return m_items;
}

void IDiagnosticsPresenter::setItem(int row, const QString &text)
{
    m_items->setData(m_items->index(row, 0), text, Qt::DisplayRole);
}

int IDiagnosticsPresenter::selectedItem() const
{
    return m_selectedItem;
}

void IDiagnosticsPresenter::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    Q_EMIT selectedItemChanged();
    Q_EMIT modelChanged();
    Q_EMIT titleChanged();
    Q_EMIT columnWidthsChanged();
}

QUrl IDiagnosticsPresenter::item() const
{
    switch (selectedItem()) {
    case BoardVersionRow:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/DiagSingleLevelPanel.qml"));
    case CANHealthRow:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/DiagCanHealthPanel.qml"));
    default:
        return {};
    }
}

QString IDiagnosticsPresenter::title()
{
    switch (selectedItem()) {
    case BoardVersionRow:
        return QStringLiteral("BOARD VERSIONS");
    case CANHealthRow:
        return QStringLiteral("CAN Health");
    default:
        return {};
    }
}

QList<int> IDiagnosticsPresenter::columnWidths()
{
    switch (selectedItem()) {
    case BoardVersionRow:
        return {64, -1};
    case CANHealthRow:
        return {125, -1};
    default:
        return {};
    }
}

QStringList IDiagnosticsPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("TXT")};
    return formats;
}

bool IDiagnosticsPresenter::exportUseFileDialog()
{
    return false;
}

} // namespace Pelmora
