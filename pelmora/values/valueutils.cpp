/*
 * Gives the value classes one shared rule for comparing, printing and logging readings, including
 * the special cases of NaN and the no-data marker.
 */
#include "valueutils.h"

#include <cmath>

Q_LOGGING_CATEGORY(lcValues, "pelmora.values", QtInfoMsg)

namespace Pelmora {

void logOutOfRange(const QString &who, const QString &value, const QString &minimum,
                   const QString &maximum)
{
    qCDebug(lcValues).noquote()
        << QStringLiteral("%1: %2 is outside [%3 %4].").arg(who, value, minimum, maximum);
}

bool sameReal(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

QString formatReal(const QString &format, double value, double noData)
{
    if (value == noData || std::isnan(value))
        return QStringLiteral("---");
    // The temporary UTF-8 array lives until the call returns, which keeps the pattern pointer
    // valid.
    return QString::asprintf(format.toUtf8().constData(), value);
}

} // namespace Pelmora
