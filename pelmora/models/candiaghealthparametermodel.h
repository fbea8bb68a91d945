#pragma once

#include "baseparametermodel.h"

#include <doublevalue.h>
#include <integervalue.h>
#include <stringvalue.h>

namespace Pelmora {

// Bus health of one board over the last minute. The program's bus-message
// handlers write the public values directly.
class PELMORA_EXPORT CanDiagHealthParameterModel : public BaseParameterModel
{
    Q_OBJECT
public:
    CanDiagHealthParameterModel(QObject *parent, int board, const QString &boardName);
    ~CanDiagHealthParameterModel() override;

    int board() const { return m_board; }
    bool lowAccuracy() const { return m_lowAccuracy; }
    // Marks the error rate as based on too few messages.
    void setLowAccuracy(bool lowAccuracy);

    // The status value: 0 normal, 1 warning, 2 fault, 3 unknown; -1 until set.
    int modelStatus() const override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    StringValue m_nameValue;
    IntegerValue m_status;
    IntegerValue m_txMsgCount;
    IntegerValue m_rxMsgCount;
    IntegerValue m_txErrors;
    IntegerValue m_rxErrors;
    DoubleValue m_errorRate;
    DoubleValue m_coarseErrorRate;

private:
    QString lowAccuracySuffix() const;

    const int m_board;
    bool m_lowAccuracy = true;
};

} // namespace Pelmora
