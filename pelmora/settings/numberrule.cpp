/*
 * Classifies a setting's number, brings it to one form and words the reason for turning a value
 * down. The kind chosen from the editor type steers both later stages, which parse through the
 * same reader and share the whole, int and step tests, so a stepped number that is not refused
 * also lands on its step. Limits are judged only in the refusal; the canonical form ignores them
 * and hands back an unfitting number as a plain double.
 */
#include "numberrule.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pelmora {

namespace {

QString ruleText(const char *text)
{
    return QCoreApplication::translate("Pelmora::NumberRule", text);
}

bool isWhole(double number)
{
    return std::floor(number) == number;
}

bool fitsInt(double number)
{
    return number >= double(std::numeric_limits<int>::min()) && number <= double(std::numeric_limits<int>::max());
}

// A number on a step of 10^-decimals, as that step's multiple; the spelling
// may carry a binary rounding of it (0.30000001).
bool onStep(double number, int decimals, double *stepped)
{
    const double scale = std::pow(10.0, decimals);
    const double steps = std::round(number * scale);
    // The tolerance grows with the count of steps. With two decimals 0.30000001 scales to
    // 30.000001, within 0.00003 of 30, and becomes 0.3; 0.305 scales to 30.5 and fails.
    if (std::fabs(number * scale - steps) > 1e-6 * std::max(1.0, std::fabs(steps)))
        return false;
    *stepped = steps / scale;
    return true;
}

} // namespace

NumberRule::Kind NumberRule::kindOf(const QString &type, int decimals, bool limited)
{
    if (type == QLatin1String("int"))
        return Kind::Whole;
    const bool slider = type == QLatin1String("slider");
    if (!slider && type != QLatin1String("double") && !(type.isEmpty() && limited))
        return Kind::None;
    // Zero decimals count as none, so a double with 0 takes any number.
    if (decimals > 0)
        return Kind::Stepped;
    return slider ? Kind::Whole : Kind::Real;
}

NumberRule NumberRule::of(const QString &type, double minimum, double maximum, int decimals)
{
    return {kindOf(type, decimals, minimum != -1 || maximum != -1), minimum, maximum, decimals};
}

bool NumberRule::read(const QVariant &value, double *number)
{
    switch (value.userType()) {
    case QMetaType::Int:
        *number = value.toInt();
        return true;
    case QMetaType::Double:
        *number = value.toDouble();
        return std::isfinite(*number);
    default:
        break;
    }
    if (!value.isValid())
        return false;
    // A bool arrives here as "true" and fails; "inf" can parse, hence the finite test below.
    bool ok = false;
    *number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(*number);
}

QVariant NumberRule::canonical(const QVariant &value) const
{
    double number = 0;
    if (kind == Kind::None || !read(value, &number))
        return value;
    switch (kind) {
    case Kind::Whole:
        if (value.userType() == QMetaType::Int)
            return value;
        // The range test must precede the cast, since converting a double beyond int is undefined;
        // 3e9 stays a double.
        if (isWhole(number) && fitsInt(number))
            return int(number);
        break;
    case Kind::Stepped: {
        double stepped = number;
        if (onStep(number, decimals, &stepped))
            return stepped;
        break;
    }
    case Kind::Real:
    case Kind::None:
        break;
    }
    return number;
}

QString NumberRule::refusal(const QVariant &value) const
{
    if (kind == Kind::None || !value.isValid())
        return {};
    double number = 0;
    if (!read(value, &number))
        return ruleText("is not a number");
    if (kind == Kind::Whole && !isWhole(number))
        return ruleText("is not a whole number");
    // Each limit works alone: with minimum -1 and maximum 10, 11 is refused and -50 passes.
    if ((minimum != -1 && number < minimum) || (maximum != -1 && number > maximum))
        return ruleText("is outside its range of %1 to %2").arg(minimum).arg(maximum);
    if (kind == Kind::Whole && !fitsInt(number))
        return ruleText("is too large a number");
    double stepped = number;
    if (kind == Kind::Stepped && !onStep(number, decimals, &stepped))
        return ruleText("is not on its step of %1").arg(std::pow(10.0, -decimals));
    return {};
}

} // namespace Pelmora
