#include "abstracttablemodel.h"

#include <QTextStream>

namespace QelModels {

AbstractTableModel::AbstractTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

AbstractTableModel::~AbstractTableModel() = default;

void AbstractTableModel::handleLanguageChanged()
{
    const int rows = rowCount();
    const int columns = columnCount();
    // An empty range has no valid corner indexes, and a change signal with
    // invalid indexes breaks the item model contract.
    if (rows > 0 && columns > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, columns - 1), {});
    if (columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void AbstractTableModel::exportToFile(QTextStream &stream)
{
    for (int row = 0; row < rowCount(); ++row) {
        stream << '\t';
        for (int column = 0; column < columnCount(); ++column)
            stream << data(index(row, column), Qt::DisplayRole).toString() << ' ';
        stream << '\n';
    }
    stream << '\n';
}

} // namespace QelModels
