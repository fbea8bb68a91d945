/*
 * Shows the metering of a board's mains, read from the board object at each cell request.
 * setDataObject replaces the board and its value connections, and data() sends the cell's row
 * through rowOf to the base's formatting. MainQuantityRows is the way in for the export, which
 * asks by quantity instead of by row. It must agree with the cases of rowOf: quantity 7 maps to
 * row 6, the frequency, while quantities 0, 10 and 16 map to 24, one past the last row.
 */
#include "mainmeterdatamodel.h"

#include <boardbase.h>

namespace App {

namespace {
// Row per metering quantity; 24 where the table does not show it.
const QList<int> MainQuantityRows = {24, 4,  5,  0,  1,  2,  3,  6,  7,  8,  24, 9,  10, 11,
                                     12, 13, 24, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
} // namespace

MainMeterDataModel::MainMeterDataModel(QObject *parent)
    : BaseMeterDataModel(parent, MainQuantityRows)
{
    handleLanguageChanged();
}

MainMeterDataModel::~MainMeterDataModel() = default;

int MainMeterDataModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children.
    return parent.isValid() ? 0 : RowCount;
}

QList<int> MainMeterDataModel::sectionSizes() const
{
    return {145, 48, 48, 48, 99};
}

QVariant MainMeterDataModel::data(const QModelIndex &index, int role) const
{
    // The base keeps a guarded QObject pointer, so a deleted board reads as null here and the
    // cells turn empty.
    const auto *board = qobject_cast<const model::BoardBase *>(dataObject.data());
    if (!board || !isAnswered(index, role))
        return {};
    return cellText(rowOf(*board, index.row()), index.column());
}

void MainMeterDataModel::setDataObject(QObject *board)
{
    // Cuts the previous board's values before the new ones are watched, or both boards would
    // update the table.
    disconnectValues();
    dataObject = board;
    if (const auto *object = qobject_cast<const model::ModelObject *>(board))
        watchValues(object->values);
    handleUpdate();
    Q_EMIT currentModelChanged();
}

BaseMeterDataModel::MeterRow MainMeterDataModel::rowOf(const model::BoardBase &b, int row)
{
    switch (row) {
    case 0:
        return phaseRow(b.current);
    case 1:
        return valueRow(b.neutralCurrent);
    case 2:
        return valueRow(b.groundCurrent);
    case 3:
        // Fills all four value cells: the phase loads in the phase columns and the board's load in
        // the value column.
        return phaseAndValueRow(b.currentLoad, b.load);
    case 4:
        return phaseRow(b.voltageLineToLine);
    case 5:
        return phaseRow(b.voltageLineToNeutral);
    case 6:
        return valueRow(b.frequency);
    case 7:
        return valueRow(b.realPower);
    case 8:
        return valueRow(b.apparentPower);
    case 9:
        return phaseAndValueRow(b.powerFactor, b.powerFactorTotal);
    case 10:
        return valueRow(b.energy);
    case 11:
        return phaseRow(b.peakCurrent);
    case 12:
        return valueRow(b.peakDemand);
    case 13:
        // The crest factor row is labelled with its name alone.
        return phaseRow(b.currentCrestFactor).withoutUnit();
    case 14:
        return phaseRow(b.currentThd);
    case 15:
        return phaseRow(b.currentHarmonic3);
    case 16:
        return phaseRow(b.currentHarmonic5);
    case 17:
        return phaseRow(b.currentHarmonic7);
    case 18:
        return phaseRow(b.currentHarmonic9);
    case 19:
        return phaseRow(b.voltageThd);
    case 20:
        return phaseRow(b.voltageHarmonic3);
    case 21:
        return phaseRow(b.voltageHarmonic5);
    case 22:
        return phaseRow(b.voltageHarmonic7);
    case 23:
        return phaseRow(b.voltageHarmonic9);
    default:
        return {};
    }
}

} // namespace App
