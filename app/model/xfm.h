#pragma once

#include "mains.h"

namespace model {

// A transformer board (board 3 or 4): output-side metering of the board
// base plus input voltage and K-factor.
class XFM : public Mains
{
    Q_OBJECT
public:
    XFM(const QString &name, const QString &id, int board, QObject *parent);
    ~XFM() override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    Pelmora::TripleDoubleValue inputVoltageLineToLine;
    Pelmora::TripleDoubleValue kFactor;
    Pelmora::DoubleValue kFactorTotal;
};

} // namespace model
