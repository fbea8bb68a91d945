#pragma once

#include "mains.h"

namespace model {

// An input board (board 1 or 2).
class Input : public Mains
{
    Q_OBJECT
public:
    Input(const QString &name, const QString &id, int board, QObject *parent);
    ~Input() override;

    // On a dual-input unit the name carries the input number and, for the
    // input feeding the unit, an "(Active)" mark.
    QString name() const override;

    const int inputIndex; // 0 or 1
    Pelmora::BooleanValue activeInput;
    Pelmora::BooleanValue dualInput;
};

} // namespace model
