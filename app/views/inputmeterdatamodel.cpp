/*
 * Shows an input board's voltages, frequency and harmonics by reading the board object at each
 * cell request. setDataObject stores the board and watches its values, and data() passes the
 * cell's row through rowOf to the base's formatting. InputQuantityRows and rowOf describe the same
 * row order and must change together: quantity 7 maps to row 1, the frequency.
 */
#include "inputmeterdatamodel.h"

#include <boardbase.h>

namespace App {

namespace {
// Row per metering quantity; 7 where the table does not show it.
const QList<int> InputQuantityRows = {7, 0, 7, 7, 7, 7, 7, 1, 7, 7, 7, 7, 7, 7,
                                      7, 7, 7, 7, 7, 7, 7, 7, 2, 3, 4, 5, 6};
} // namespace

InputMeterDataModel::InputMeterDataModel(QObject *parent)
    : BaseMeterDataModel(parent, InputQuantityRows)
{
    handleLanguageChanged();
}

InputMeterDataModel::~InputMeterDataModel() = default;

int InputMeterDataModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children.
    return parent.isValid() ? 0 : RowCount;
}

QList<int> InputMeterDataModel::sectionSizes() const
{
    return {195, 48, 48, 48, 100};
}

QVariant InputMeterDataModel::data(const QModelIndex &index, int role) const
{
    // A null object, or one that is not a BoardBase, leaves each cell empty.
    const auto *board = qobject_cast<const model::BoardBase *>(dataObject.data());
    if (!board || !isAnswered(index, role))
        return {};
    return cellText(rowOf(*board, index.row()), index.column());
}

void InputMeterDataModel::setDataObject(QObject *board)
{
    // The previous board's connections go first, or its changes would keep updating this table.
    disconnectValues();
    dataObject = board;
    // An input object lists exactly the values of the rows.
    if (const auto *object = qobject_cast<const model::ModelObject *>(board))
        watchValues(object->values);
    handleUpdate();
    Q_EMIT currentModelChanged();
}

BaseMeterDataModel::MeterRow InputMeterDataModel::rowOf(const model::BoardBase &b, int row)
{
    switch (row) {
    case 0:
        return phaseRow(b.voltageLineToLine);
    case 1:
        return valueRow(b.frequency);
    case 2:
        return phaseRow(b.voltageThd);
    case 3:
        return phaseRow(b.voltageHarmonic3);
    case 4:
        return phaseRow(b.voltageHarmonic5);
    case 5:
        return phaseRow(b.voltageHarmonic7);
    case 6:
        return phaseRow(b.voltageHarmonic9);
    default:
        return {};
    }
}

} // namespace App
