/*
 * Declares a board's metering values as direct members, so they live exactly as long as the board.
 * Triple values hold one reading per phase or phase pair, double values a single one. Members are
 * built in declaration order, after the ModelObject base and before the constructor body lists and
 * names them.
 */
#pragma once

#include "modelobject.h"

#include <doublevalue.h>
#include <tripledoublevalue.h>

namespace model {

// A board of the unit with the metering values every board has.
class BoardBase : public ModelObject
{
    Q_OBJECT
public:
    BoardBase(const QString &name, const QString &id, int board, QObject *parent);
    ~BoardBase() override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    Pelmora::TripleDoubleValue voltageLineToLine;
    Pelmora::TripleDoubleValue voltageLineToNeutral;
    Pelmora::TripleDoubleValue current;
    Pelmora::DoubleValue neutralCurrent;
    Pelmora::DoubleValue groundCurrent;
    Pelmora::DoubleValue apparentPower;
    Pelmora::DoubleValue realPower;
    Pelmora::DoubleValue powerFactorTotal;
    Pelmora::DoubleValue frequency;
    // One figure for the board; currentLoad has the same unit with a figure per phase.
    Pelmora::DoubleValue load;
    Pelmora::TripleDoubleValue powerFactor;
    Pelmora::TripleDoubleValue currentLoad;
    Pelmora::TripleDoubleValue currentCrestFactor;
    Pelmora::TripleDoubleValue voltageThd;
    Pelmora::TripleDoubleValue voltageHarmonic3;
    Pelmora::TripleDoubleValue voltageHarmonic5;
    Pelmora::TripleDoubleValue voltageHarmonic7;
    Pelmora::TripleDoubleValue voltageHarmonic9;
    Pelmora::TripleDoubleValue currentThd;
    Pelmora::TripleDoubleValue currentHarmonic3;
    Pelmora::TripleDoubleValue currentHarmonic5;
    Pelmora::TripleDoubleValue currentHarmonic7;
    Pelmora::TripleDoubleValue currentHarmonic9;
    Pelmora::DoubleValue energy;
    Pelmora::TripleDoubleValue peakCurrent;
    Pelmora::DoubleValue peakDemand;
    // Fixed for life: Mains sends it with mainsConfigChanged() and Input derives inputIndex from
    // it.
    const int board;
};

} // namespace model
