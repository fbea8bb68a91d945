/*
 * Holds the readings of one breaker and derives its state code from event counts and the open
 * flag. The constructor lists and names the values and starts the neutral current without data.
 * Changing a count or the open flag does not move the state code by itself; refreshState() has to
 * run afterwards.
 */
#include "breaker.h"

#include "valueranges.h"

namespace model {

// Constructor arguments of a value with format and unit, empty names and the
// whole range; breaker triples carry no per-phase labels.
#define VCE_BREAKER_TRIPLE(format, unit)                                                        \
    this, QStringLiteral(format), QStringLiteral(unit), QString(), QString(), QString(),       \
            QString(), QString(), WholeDoubleRange
#define VCE_BREAKER_DOUBLE(format, unit)                                                        \
    this, QStringLiteral(format), QStringLiteral(unit), QString(), QString(), WholeDoubleRange

Breaker::Breaker(const QString &name, const QString &id, int number, QObject *parent)
    : ModelObject(name, id, parent),
      current(VCE_BREAKER_TRIPLE("%.1f", "A")),
      neutralCurrent(VCE_BREAKER_DOUBLE("%.1f", "A")),
      currentLoad(VCE_BREAKER_TRIPLE("%.1f", "% A")),
      realPower(VCE_BREAKER_DOUBLE("%.2f", "kW")),
      powerFactor(VCE_BREAKER_DOUBLE("%.2f", "Abs")),
      energy(VCE_BREAKER_DOUBLE("%.2f", "kWh")),
      peakCurrent(VCE_BREAKER_TRIPLE("%.1f", "A")),
      peakDemand(VCE_BREAKER_DOUBLE("%.2f", "kW")),
      breakerRating(this, QString(), QString(), WholeIntRange, QString()),
      number(number)
{
    values = {&current,    &neutralCurrent, &currentLoad, &realPower,    &powerFactor,
              &energy,     &peakCurrent,    &peakDemand,  &breakerRating};
    // Matches hasNeutral, which starts as false.
    neutralCurrent.setValue(Pelmora::DoubleValue::NoData);
    // Qualified because a virtual call from a constructor would not reach a further derived class
    // anyway.
    Breaker::handleLanguageChanged();
}

#undef VCE_BREAKER_TRIPLE
#undef VCE_BREAKER_DOUBLE

Breaker::~Breaker() = default;

void Breaker::setHasNeutral(bool hasNeutral)
{
    // Switching the flag on writes no reading, so NoData stays until a value is stored; switching
    // it off discards the last reading at once.
    this->hasNeutral = hasNeutral;
    if (!hasNeutral)
        neutralCurrent.setValue(Pelmora::DoubleValue::NoData);
}

void Breaker::refreshState()
{
    // The first match wins. With no faults, two alarms and an open breaker the code is AlarmState
    // (1); open shows only when both counts are zero.
    if (numberOfFaults.value() > 0)
        applyState(FaultState);
    else if (numberOfAlarms.value() > 0)
        applyState(AlarmState);
    else if (open)
        applyState(OpenOrUnknown);
    else
        applyState(NoEvent);
}

void Breaker::handleLanguageChanged()
{
    setNames(current, tr("Current"));
    setNames(neutralCurrent, tr("Neutral Current"));
    setNames(currentLoad, tr("Current Load"));
    setNames(realPower, tr("Real Power"));
    setNames(powerFactor, tr("Power Factor"));
    setNames(energy, tr("Energy"));
    setNames(peakCurrent, tr("Peak Current"));
    setNames(peakDemand, tr("Peak Demand"));
    setNames(breakerRating, tr("Breaker Rating"));
    ModelObject::handleLanguageChanged();
}

} // namespace model
