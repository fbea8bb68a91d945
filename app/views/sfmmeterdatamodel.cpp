/*
 * Fills the metering table of one subfeed breaker by joining two sources: the breaker's own
 * readings and the voltages and frequency of its board. setDataObject picks both and subscribes to
 * their values; data then reads them live through rowOf, so no reading is stored here. Without a
 * board or a living breaker the cells are empty. The row numbers in rowOf and in SfmQuantityRows
 * describe the same layout and have to be changed together.
 */
#include "sfmmeterdatamodel.h"

#include <mains.h>
#include <sfmbreaker.h>

namespace App {

namespace {
// As the main table: row per metering quantity, 24 where not shown.
const QList<int> SfmQuantityRows = {24, 4,  5,  0,  1,  2,  3,  6,  7,  8,  24, 9,  10, 11,
                                    12, 13, 24, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
} // namespace

// The language handler is run once here so that a new table starts out with its texts set.
SFMMeterDataModel::SFMMeterDataModel(QObject *parent)
    : BaseMeterDataModel(parent, SfmQuantityRows)
{
    handleLanguageChanged();
}

SFMMeterDataModel::~SFMMeterDataModel() = default;

int SFMMeterDataModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children.
    return parent.isValid() ? 0 : RowCount;
}

QList<int> SFMMeterDataModel::sectionSizes() const
{
    return {145, 48, 48, 48, 100};
}

const model::SFMBreaker *SFMMeterDataModel::shownBreaker() const
{
    // The guarded pointer turns null when the breaker object is destroyed, while the shared
    // pointer would still return the old address. Readers therefore go through this method instead
    // of using breaker directly.
    return m_breakerAlive ? breaker.data() : nullptr;
}

bool SFMMeterDataModel::onPanelBoard() const
{
    const auto *board = qobject_cast<const model::Mains *>(dataObject.data());
    return board && board->panelBoard;
}

QString SFMMeterDataModel::componentName() const
{
    if (onPanelBoard())
        return BaseMeterDataModel::componentName();
    const model::SFMBreaker *shown = shownBreaker();
    return shown ? shown->name() : QString();
}

// Filled on a panel board only, where componentName already gives the board; elsewhere the
// breaker's name stands there and would appear twice.
QString SFMMeterDataModel::subComponentName() const
{
    const model::SFMBreaker *shown = shownBreaker();
    return shown && onPanelBoard() ? shown->name() : QString();
}

QVariant SFMMeterDataModel::data(const QModelIndex &index, int role) const
{
    const auto *board = qobject_cast<const model::BoardBase *>(dataObject.data());
    const model::SFMBreaker *shown = shownBreaker();
    if (!board || !shown || !isAnswered(index, role))
        return {};
    return cellText(rowOf(*board, *shown, index.row()), index.column());
}

void SFMMeterDataModel::setDataObject(QObject *board, int breakerId)
{
    // The old values are disconnected before the breaker is released. If the new object is not a
    // Mains, breaker stays empty, nothing is watched and the update below blanks the table.
    disconnectValues();
    dataObject = board;
    breaker.reset();
    auto *mains = qobject_cast<model::Mains *>(board);
    if (mains)
        breaker = qSharedPointerObjectCast<model::SFMBreaker>(mains->breaker(breakerId));
    m_breakerAlive = breaker.data();
    // The breaker lists some of the board's values too; each is watched once.
    if (breaker)
        watchValues(mains->values + breaker->values);
    handleUpdate();
    Q_EMIT currentModelChanged();
}

BaseMeterDataModel::MeterRow SFMMeterDataModel::rowOf(const model::BoardBase &board,
                                                      const model::SFMBreaker &b, int row)
{
    switch (row) {
    case 0:
        return phaseRow(b.current);
    case 1:
        return valueRow(b.subfeedNeutralCurrent);
    case 2:
        return valueRow(b.groundCurrent);
    case 3:
        return phaseRow(b.currentLoad);
    case 4:
        return phaseRow(board.voltageLineToLine);
    case 5:
        return phaseRow(board.voltageLineToNeutral);
    case 6:
        return valueRow(board.frequency);
    case 7:
        return valueRow(b.realPower);
    case 8:
        return valueRow(b.apparentPower);
    case 9:
        return phaseAndValueRow(b.phasePowerFactor, b.powerFactor);
    case 10:
        return valueRow(b.energy);
    case 11:
        return phaseRow(b.peakCurrent);
    case 12:
        return valueRow(b.peakDemand);
    case 13:
        // A crest factor is a ratio of peak to effective value, so it is shown without a unit.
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
        return phaseRow(board.voltageThd);
    case 20:
        return phaseRow(board.voltageHarmonic3);
    case 21:
        return phaseRow(board.voltageHarmonic5);
    case 22:
        return phaseRow(board.voltageHarmonic7);
    case 23:
        return phaseRow(board.voltageHarmonic9);
    default:
        return {};
    }
}

} // namespace App
