#pragma once

#include "breaker.h"

namespace model {

// A subfeed breaker of a subfeed board. Its `values` also list some of the
// board's voltage values, so its parent must be the board object.
class SFMBreaker : public Breaker
{
    Q_OBJECT
public:
    SFMBreaker(const QString &name, const QString &id, int number, QObject *parent);
    ~SFMBreaker() override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    Pelmora::DoubleValue subfeedNeutralCurrent;
    Pelmora::DoubleValue groundCurrent;
    Pelmora::DoubleValue apparentPower;
    Pelmora::TripleDoubleValue phasePowerFactor;
    Pelmora::TripleDoubleValue currentThd;
    Pelmora::TripleDoubleValue currentHarmonic3;
    Pelmora::TripleDoubleValue currentHarmonic5;
    Pelmora::TripleDoubleValue currentHarmonic7;
    Pelmora::TripleDoubleValue currentHarmonic9;
    Pelmora::TripleDoubleValue currentCrestFactor;
};

} // namespace model
