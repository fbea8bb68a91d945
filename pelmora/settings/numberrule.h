#pragma once

#include "pelmora_export.h"

#include <QString>
#include <QVariant>

namespace Pelmora {

// The one rule of a number a setting holds, which the numbered settings and
// the unit configuration's board settings both read: its kind, the one form
// it is kept in, and why a value written may not be kept.
struct PELMORA_EXPORT NumberRule
{
    // A whole number; a number on its step of 10^-decimals; any number.
    enum class Kind { None, Whole, Stepped, Real };

    Kind kind = Kind::None;
    double minimum = -1; // -1: no limit
    double maximum = -1;
    int decimals = -1; // the places of a Stepped number

    // The kind of a setting from its editor type and decimals: "int" is a
    // whole number; "slider" and "double", and a setting without an editor
    // of its own that has limits, are numbers on the step of their
    // decimals when they have some, else a slider steps by whole numbers
    // and a double takes any number. Any other holds no number.
    static Kind kindOf(const QString &type, int decimals, bool limited);
    static NumberRule of(const QString &type, double minimum, double maximum, int decimals);

    // The finite number a value reads as (an int, a double, or a text that
    // spells one); false for a value that is no number.
    static bool read(const QVariant &value, double *number);

    bool holdsNumbers() const { return kind != Kind::None; }
    // The value in its one form, the number its frames and records take: a
    // whole number as an int, a stepped one on its step, any other number
    // as a double. A value that reads as no number comes back as it is.
    QVariant canonical(const QVariant &value) const;
    // Why `value` may not be written, in the order a user mends it: no
    // number, not whole, outside the limits, too large for an int, off its
    // step. Empty when it may, and for a rule that holds no number.
    QString refusal(const QVariant &value) const;
};

} // namespace Pelmora
