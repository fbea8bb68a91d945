#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcValues)

// Helpers shared by the value classes; not exported.
namespace Pelmora {

// Debug note for a value given outside its range; who is the value's name,
// with a "/n" position for the multi-valued kinds.
void logOutOfRange(const QString &who, const QString &value, const QString &minimum,
                   const QString &maximum);

// Equality that also takes two NaNs as equal, so that setting a value that
// is not a number twice is no change.
bool sameReal(double a, double b);

// A real reading printed with a printf pattern of one floating-point
// conversion; "---" for the no-data marker and for a value that is not a
// number.
QString formatReal(const QString &format, double value, double noData);

} // namespace Pelmora
