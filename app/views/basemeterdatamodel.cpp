/*
 * Builds the cells of a meter table with a label, three phases and a single value per row. Row
 * descriptors point at the measured values, and cellText() turns them into text. watchValues()
 * ties the values' change signals to handleUpdate(), which resets the model if the number of rows
 * has changed and then has the readings redrawn. Before switching to other values,
 * disconnectValues() must be called, or the old ones keep triggering updates.
 */
#include "basemeterdatamodel.h"

#include <modelobject.h>

#include <doublevalue.h>
#include <tripledoublevalue.h>

#include <QSet>

namespace App {

namespace {
const QString NoReading = QStringLiteral("---");
}

BaseMeterDataModel::BaseMeterDataModel(QObject *parent, const QList<int> &quantityRows)
    : QelModels::AbstractTableModel(parent),
      quantityRows(quantityRows)
{
    // The assertion is compiled out of release builds, so the caller has to pass exactly one entry
    // per quantity.
    Q_ASSERT(quantityRows.size() == QuantityCount);
}

BaseMeterDataModel::~BaseMeterDataModel() = default;

int BaseMeterDataModel::columnCount(const QModelIndex &parent) const
{
    // Cells have no children.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BaseMeterDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case LabelColumn:
        return tr("Measurement");
    case 1:
        return tr("A");
    case 2:
        return tr("B");
    case 3:
        return tr("C");
    case ValueColumn:
        return tr("Value");
    default:
        return {};
    }
}

QString BaseMeterDataModel::componentName() const
{
    const auto *object = qobject_cast<const model::ModelObject *>(dataObject.data());
    return object ? object->name() : QString();
}

QString BaseMeterDataModel::subComponentName() const
{
    return {};
}

void BaseMeterDataModel::handleUpdate()
{
    // Must come before dataChanged, so that views know the current number of rows when they
    // receive the range.
    announceRowCount();
    const int rows = rowCount();
    // The range starts after the label column, as new readings leave the labels alone. An empty
    // table is skipped because it has no valid index for the range.
    if (rows > 0)
        Q_EMIT dataChanged(index(0, FirstPhaseColumn), index(rows - 1, ValueColumn), {});
}

void BaseMeterDataModel::handleLanguageChanged()
{
    announceRowCount();
    QelModels::AbstractTableModel::handleLanguageChanged();
}

void BaseMeterDataModel::announceRowCount()
{
    const int rows = rowCount();
    if (rows == m_announcedRows)
        return;
    if (m_announcedRows < 0) { // the constructor: nobody has asked yet
        m_announcedRows = rows;
        return;
    }
    // A reset makes views drop their selection and indexes, so it is kept for real changes: going
    // from 4 rows to 6 resets, staying at 4 does not.
    beginResetModel();
    m_announcedRows = rows;
    endResetModel();
}

BaseMeterDataModel::MeterRow BaseMeterDataModel::MeterRow::withoutUnit() const
{
    MeterRow row = *this;
    row.nameOnly = true;
    return row;
}

BaseMeterDataModel::MeterRow BaseMeterDataModel::MeterRow::withPhaseCount(int count) const
{
    MeterRow row = *this;
    row.phaseCount = count;
    return row;
}

// The row keeps only pointers, so the value passed in must outlive it.
BaseMeterDataModel::MeterRow BaseMeterDataModel::phaseRow(const Pelmora::TripleDoubleValue &phases)
{
    MeterRow row;
    row.label = &phases;
    row.phases = &phases;
    return row;
}

BaseMeterDataModel::MeterRow BaseMeterDataModel::valueRow(const Pelmora::DoubleValue &value)
{
    MeterRow row;
    row.label = &value;
    row.value = &value;
    return row;
}

BaseMeterDataModel::MeterRow
BaseMeterDataModel::phaseAndValueRow(const Pelmora::TripleDoubleValue &phases,
                                     const Pelmora::DoubleValue &value)
{
    // The label comes from the phases; the name and unit of the single value are not shown.
    MeterRow row = phaseRow(phases);
    row.value = &value;
    return row;
}

QVariant BaseMeterDataModel::cellText(const MeterRow &row, int column)
{
    if (!row.label)
        return {};
    switch (column) {
    case LabelColumn:
        if (row.nameOnly)
            return row.label->shortName();
        // A short name "I" with the unit "A" gives "I (A)".
        return QString(row.label->shortName() + QStringLiteral(" (") + row.label->unit()
                       + QLatin1Char(')'));
    case 1:
        // phaseCount limits the phases shown: with 2, columns A and B show readings and C shows
        // the dashes.
        return row.phases && row.phaseCount >= 1 ? row.phases->value1Str() : NoReading;
    case 2:
        return row.phases && row.phaseCount >= 2 ? row.phases->value2Str() : NoReading;
    case 3:
        return row.phases && row.phaseCount >= 3 ? row.phases->value3Str() : NoReading;
    case ValueColumn:
        if (row.value)
            return row.value->valueStr();
        // Used only when the row has no value of its own.
        if (row.firstPhaseAsValue)
            return row.firstPhaseAsValue->value1Str();
        return NoReading;
    default:
        return {};
    }
}

bool BaseMeterDataModel::isAnswered(const QModelIndex &index, int role) const
{
    // The row is checked against the current count, as an index taken before the table shrank can
    // still be valid in itself.
    return role == Qt::DisplayRole && index.isValid() && index.model() == this
            && index.row() < rowCount() && index.column() < ColumnCount;
}

void BaseMeterDataModel::disconnectValues()
{
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        disconnect(connection);
    connections.clear();
}

void BaseMeterDataModel::watchValues(const QList<Pelmora::Value *> &values)
{
    QSet<const Pelmora::Value *> watched;
    for (Pelmora::Value *value : values) {
        // A value used by several rows is connected once; otherwise each change would run
        // handleUpdate() several times.
        if (!value || watched.contains(value))
            continue;
        watched.insert(value);
        connections.append(
                connect(value, &Pelmora::Value::changed, this, &BaseMeterDataModel::handleUpdate));
    }
}

} // namespace App
