/*
 * Shows one breaker as a table by reading its values afresh on each cell request. setDataObject
 * swaps the breaker and renews the value connections; after that data() turns a visible row into a
 * layout row, layoutRow picks the values, and phaseCount limits the phase cells. Reads of the
 * breaker go through shownBreaker, so a breaker deleted by its board leaves empty cells.
 * BreakerQuantityRows, NeutralRow and the cases of layoutRow all use layout row numbers and must
 * change together.
 */
#include "breakermeterdatamodel.h"

#include <breaker.h>
#include <mains.h>

namespace App {

namespace {
// Layout row per metering quantity; 8 where the table does not show it.
const QList<int> BreakerQuantityRows = {8, 8, 8, 0, 1, 8, 2, 8, 3, 8, 8, 4, 5, 6,
                                        7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
constexpr int NeutralRow = 1;
} // namespace

BreakerMeterDataModel::BreakerMeterDataModel(QObject *parent)
    : BaseMeterDataModel(parent, BreakerQuantityRows)
{
    handleLanguageChanged();
}

BreakerMeterDataModel::~BreakerMeterDataModel() = default;

const model::Breaker *BreakerMeterDataModel::shownBreaker() const
{
    // A breaker is also its board's child: the board may delete it while we
    // still share it.
    return m_breakerAlive ? breaker.data() : nullptr;
}

int BreakerMeterDataModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) // cells have no children
        return 0;
    const model::Breaker *shown = shownBreaker();
    // Eight rows with the neutral row, seven without it; having no breaker also counts as seven,
    // though data() then answers nothing.
    return shown && (shown->hasNeutral || showAllPhases) ? LayoutRowCount : LayoutRowCount - 1;
}

QVariant BreakerMeterDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case LabelColumn:
        return tr("Measurement");
    case 1:
        return tr("P1");
    case 2:
        return tr("P2");
    case 3:
        return tr("P3");
    case ValueColumn:
        return tr("Value");
    default:
        return {};
    }
}

QList<int> BreakerMeterDataModel::sectionSizes() const
{
    return {145, 48, 48, 48, 99};
}

QString BreakerMeterDataModel::subComponentName() const
{
    const model::Breaker *shown = shownBreaker();
    return shown ? shown->name() : QString();
}

// A neutral takes one of the counted poles: three poles with neutral leave two phases. One pole,
// or a count outside 2 to 4, gives a single phase.
int BreakerMeterDataModel::phaseCount(const model::Breaker &shown) const
{
    if (showAllPhases)
        return 3;
    // A neutral pole carries no phase.
    switch (poleCount) {
    case 2:
        return shown.hasNeutral ? 1 : 2;
    case 3:
        return shown.hasNeutral ? 2 : 3;
    case 4:
        return 3;
    default:
        return 1;
    }
}

QVariant BreakerMeterDataModel::data(const QModelIndex &index, int role) const
{
    const model::Breaker *shown = shownBreaker();
    if (!shown || !isAnswered(index, role))
        return {};
    int row = index.row();
    // Skips the hidden neutral row: without neutral, visible row 1 reads layout row 2 and visible
    // row 6 reads layout row 7.
    if (!shown->hasNeutral && !showAllPhases && row >= NeutralRow)
        ++row;
    if (row >= LayoutRowCount)
        return {};
    return cellText(layoutRow(*shown, row).withPhaseCount(phaseCount(*shown)), index.column());
}

void BreakerMeterDataModel::setDataObject(int poleCount, QSharedPointer<model::Breaker> breaker)
{
    disconnectValues();
    this->breaker = std::move(breaker);
    // The shared pointer does not notice a deletion by the board; this guarded pointer turns null
    // then.
    m_breakerAlive = this->breaker.data();
    dataObject = nullptr;
    this->poleCount = poleCount;
    if (!this->breaker) {
        // Nothing to show, but views must still learn a changed row count.
        announceRowCount();
        return;
    }
    dataObject = qobject_cast<model::Mains *>(this->breaker->parent());
    watchValues(this->breaker->values);
    handleUpdate();
    Q_EMIT currentModelChanged();
}

BaseMeterDataModel::MeterRow BreakerMeterDataModel::layoutRow(const model::Breaker &b, int row)
{
    switch (row) {
    case 0:
        return phaseRow(b.current);
    case 1:
        return valueRow(b.neutralCurrent);
    case 2: {
        // The load of the first phase stands in the value column.
        MeterRow load;
        // phases stays null here, so the three phase cells show "---".
        load.label = &b.currentLoad;
        load.firstPhaseAsValue = &b.currentLoad;
        return load;
    }
    case 3:
        return valueRow(b.realPower);
    case 4:
        return valueRow(b.powerFactor);
    case 5:
        return valueRow(b.energy);
    case 6:
        return phaseRow(b.peakCurrent);
    case 7:
        return valueRow(b.peakDemand);
    default:
        return {};
    }
}

} // namespace App
