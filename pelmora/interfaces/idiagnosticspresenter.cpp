/*
 * Presents a list of diagnostic items and answers for the selected one: its panel, model, title
 * and column widths all come from a switch on selectedItem(). The export relies on the same
 * switches, stepping the selection through the rows in silence and restoring it afterwards. A
 * program with further rows overrides these getters, since the ones here return an empty or null
 * result for any row but the common two.
 */
#include "idiagnosticspresenter.h"

#include "candiagmodel.h"
#include "exportpath.h"
#include "presenterregistration.h"
#include "tableitem.h"
#include "tablemodel.h"

#include <QDateTime>
#include <QTextStream>

namespace Pelmora {

IDiagnosticsPresenter::IDiagnosticsPresenter(int count)
    : m_items(new QelModels::TableModel(1, this))
    , m_canDiag(new CanDiagModel(this))
{
    // The rows start without text; handleLanguageChanged() names the common two, so count must be
    // at least 2 for both to exist.
    for (int row = 0; row < count; ++row)
        m_items->appendRow(new QelModels::TableItem(1));
    registerPresenterType<IDiagnosticsPresenter>("IDiagnosticsPresenter");
}

IDiagnosticsPresenter::~IDiagnosticsPresenter() = default;

void IDiagnosticsPresenter::init()
{
    // buildCanHealthRows() takes a non-const reference, which a temporary list could not bind to.
    QList<QPair<int, QString>> none;
    buildCanHealthRows(none);
}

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
    // Stored before the signals, because the getters that views call in response read the new row.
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

QAbstractItemModel *IDiagnosticsPresenter::model()
{
    switch (selectedItem()) {
    case BoardVersionRow:
        // Null until the program sets it; an export then skips this table and reports false.
        return m_boardVersionsModel;
    case CANHealthRow:
        return m_canDiag;
    default:
        return nullptr;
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

void IDiagnosticsPresenter::buildCanHealthRows(QList<QPair<int, QString>> &boards)
{
    QList<QPair<int, QString>> rows{{0, tr("Vexo")}};
    // The caller's list stays as it was: given {3, "A"}, the tree gets the node with number 0
    // first and then {3, "A"}.
    rows += boards;
    m_canDiag->buildModel(rows);
}

void IDiagnosticsPresenter::resetCANStatistics()
{
    m_canDiag->initItems();
}

bool IDiagnosticsPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString target = exportTarget(fileName, destination, format);
    if (target.isEmpty())
        return false;
    // The text is gathered in memory, so the file is written by a single call once every item has
    // been visited.
    QByteArray bytes;
    QTextStream stream(&bytes, QIODevice::WriteOnly);
    stream.setCodec("UTF-8");
    // The mark goes out ahead of the first text, so it must be requested before anything is
    // streamed.
    stream.setGenerateByteOrderMark(true);
    stream << "Exported Date/Time: "
           << QDateTime::currentDateTime().toString(QStringLiteral("ddd MMMM d hh:mm:ss t yyyy")) << "\n\n";

    // An item without a model is left out; the file still holds the others.
    bool complete = true;
    // The items are visited without a change signal: the screen keeps the
    // item it shows, and a tree there keeps the rows the user opened.
    const int shown = m_selectedItem;
    // The loop has no early exit, so the restore after it is reached. Both title() and
    // exportModel() depend on the row stored here.
    for (int row = 0; row < m_items->rowCount(); ++row) {
        m_selectedItem = row;
        stream << title() << "\n";
        QAbstractItemModel *itemModel = exportModel();
        // qobject_cast gives null for a null model as well as for another type, so both cases end
        // in the last branch.
        if (auto *table = qobject_cast<QelModels::AbstractTableModel *>(itemModel))
            table->exportToFile(stream);
        else if (auto *tree = qobject_cast<TreeProxyModel *>(itemModel))
            tree->exportToFile(stream);
        else
            complete = false;
        stream << "\n";
    }
    // Moves what the stream still buffers into the byte array; without it the saved file could
    // lack its end.
    stream.flush();
    m_selectedItem = shown;
    const bool saved = saveExportFile(target, bytes);
    // The file is saved even when an item had to be left out, so false does not prove that no file
    // was written.
    return complete && saved;
}

QAbstractItemModel *IDiagnosticsPresenter::exportModel()
{
    return model();
}

} // namespace Pelmora
