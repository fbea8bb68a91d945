#pragma once

#include "modelobject.h"

#include <doublevalue.h>
#include <integervalue.h>
#include <tripledoublevalue.h>

namespace model {

// A branch breaker of a panel board. Created only by its board object,
// which is its parent.
class Breaker : public ModelObject
{
    Q_OBJECT
public:
    Breaker(const QString &name, const QString &id, int number, QObject *parent);
    ~Breaker() override;

    // Without a neutral conductor there is no neutral reading ("---").
    void setHasNeutral(bool hasNeutral);

    // Like the base rule, but an open breaker without events shows 3.
    void refreshState() override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    Pelmora::TripleDoubleValue current;
    Pelmora::DoubleValue neutralCurrent;
    Pelmora::TripleDoubleValue currentLoad;
    Pelmora::DoubleValue realPower;
    Pelmora::DoubleValue powerFactor;
    Pelmora::DoubleValue energy;
    Pelmora::TripleDoubleValue peakCurrent;
    Pelmora::DoubleValue peakDemand;
    Pelmora::IntegerValue breakerRating;
    const int number; // breaker id within its board
    bool open = false;
    bool hasNeutral = false;
};

} // namespace model
