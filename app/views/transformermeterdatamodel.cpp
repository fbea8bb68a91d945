/*
 * Gives the cell texts of a meter table for one transformer board. setDataObject picks the board
 * and has the base class watch its values; data then asks rowOf for the reading behind a row and
 * cellText for the text of one column. No text is kept here, so a call reads the board object as
 * it is at that moment.
 */
#include "transformermeterdatamodel.h"

#include <xfm.h>

namespace App {

namespace {
// Entry i holds i, since this table's row order is itself the numbering of the quantities.
QList<int> identityRows()
{
    QList<int> rows;
    for (int q = 0; q < BaseMeterDataModel::QuantityCount; ++q)
        rows.append(q);
    return rows;
}
} // namespace

TransformerMeterDataModel::TransformerMeterDataModel(QObject *parent)
    : BaseMeterDataModel(parent, identityRows())
{
    handleLanguageChanged();
}

TransformerMeterDataModel::~TransformerMeterDataModel() = default;

int TransformerMeterDataModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children.
    return parent.isValid() ? 0 : RowCount;
}

QList<int> TransformerMeterDataModel::sectionSizes() const
{
    return {160, 48, 48, 48, 85};
}

QVariant TransformerMeterDataModel::data(const QModelIndex &index, int role) const
{
    // transformer is a QPointer and turns null when the board object is deleted, so a table that
    // outlives its board answers with empty values.
    if (!transformer || !isAnswered(index, role))
        return {};
    return cellText(rowOf(*transformer, index.row()), index.column());
}

void TransformerMeterDataModel::setDataObject(QObject *board)
{
    // Comes first, also for null or another kind of board, so that the board left behind no longer
    // drives this table.
    disconnectValues();
    dataObject = board;
    transformer = qobject_cast<model::XFM *>(board);
    if (!transformer)
        return;
    watchValues(transformer->values);
    handleUpdate();
    Q_EMIT currentModelChanged();
}

BaseMeterDataModel::MeterRow TransformerMeterDataModel::rowOf(const model::XFM &x, int row)
{
    // The case numbers are the quantity numbers handed to the base class by identityRows, so
    // moving one here changes what that row stands for.
    switch (row) {
    case 0:
        return phaseRow(x.inputVoltageLineToLine);
    case 1:
        return phaseRow(x.voltageLineToLine);
    case 2:
        return phaseRow(x.voltageLineToNeutral);
    case 3:
        return phaseRow(x.current);
    case 4:
        return valueRow(x.neutralCurrent);
    case 5:
        return valueRow(x.groundCurrent);
    case 6:
        return phaseRow(x.currentLoad);
    case 7:
        return valueRow(x.frequency);
    case 8:
        return valueRow(x.realPower);
    case 9:
        return valueRow(x.apparentPower);
    case 10:
        return valueRow(x.load);
    case 11:
        return phaseAndValueRow(x.powerFactor, x.powerFactorTotal);
    case 12:
        return valueRow(x.energy);
    case 13:
        return phaseRow(x.peakCurrent);
    case 14:
        return valueRow(x.peakDemand);
    case 15:
        return phaseRow(x.currentCrestFactor).withoutUnit();
    case 16:
        return phaseAndValueRow(x.kFactor, x.kFactorTotal).withoutUnit();
    case 17:
        return phaseRow(x.currentThd);
    case 18:
        return phaseRow(x.currentHarmonic3);
    case 19:
        return phaseRow(x.currentHarmonic5);
    case 20:
        return phaseRow(x.currentHarmonic7);
    case 21:
        return phaseRow(x.currentHarmonic9);
    case 22:
        return phaseRow(x.voltageThd);
    case 23:
        return phaseRow(x.voltageHarmonic3);
    case 24:
        return phaseRow(x.voltageHarmonic5);
    case 25:
        return phaseRow(x.voltageHarmonic7);
    case 26:
        return phaseRow(x.voltageHarmonic9);
    default:
        return {};
    }
}

} // namespace App
