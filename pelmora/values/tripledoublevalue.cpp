/*
 * Keeps three readings within one shared range and renders them with one shared printf pattern.
 * The setters pass each input through clamped(), clear the stale mark and compare with what is
 * stored; only a real difference is written, followed by checkMinMax() and then changed(). That
 * order lets a slot on changed() read extremes that match the new readings. The text functions end
 * in realStr(), which chooses between the caller's pattern and m_format.
 */
#include "tripledoublevalue.h"

#include "valueutils.h"

#include <algorithm>
#include <cmath>

namespace Pelmora {

TripleDoubleValue::TripleDoubleValue(QObject *parent, const QString &format, const QString &unit,
                                     const QString &name, const QString &shortName,
                                     const QString &label1, const QString &label2,
                                     const QString &label3, const NumericRange<double> &range)
    : Value(parent, Tp_TripleDouble, name, shortName, unit),
      m_label{label1, label2, label3},
      m_format(format),
      m_range(range)
{
}

TripleDoubleValue::~TripleDoubleValue() = default;

void TripleDoubleValue::setFormatDigits(int digits)
{
    // Only %1 is replaced, so 2 digits give "%.2f". The stale mark is left alone, as no reading
    // arrives here.
    const QString format = QStringLiteral("%.%1f").arg(digits);
    if (format == m_format)
        return;
    m_format = format;
    Q_EMIT changed();
}

// position counts from 1, as in the log message.
double TripleDoubleValue::clamped(int position, double value) const
{
    // The negated test also catches NaN, which fails every comparison. With a range of 0 to 100,
    // 120 is logged and becomes 100, while NaN is logged, matches neither branch below and is
    // returned unchanged.
    if (!(value >= m_range.minimum && value <= m_range.maximum)) {
        logOutOfRange(name() + QLatin1Char('/') + QString::number(position),
                      QString::number(value), QString::number(m_range.minimum),
                      QString::number(m_range.maximum));
        if (value > m_range.maximum)
            return m_range.maximum;
        if (value < m_range.minimum)
            return m_range.minimum;
    }
    return value;
}

void TripleDoubleValue::setValue(double value1, double value2, double value3)
{
    // All three are clamped before any is stored, so the comparison is between storable values:
    // with a range of 0 to 100, repeating 120 after 100 was stored is no change.
    const double next[3] = {clamped(1, value1), clamped(2, value2), clamped(3, value3)};
    clearStale();
    if (sameReal(next[0], m_value[0]) && sameReal(next[1], m_value[1])
        && sameReal(next[2], m_value[2]))
        return;
    std::copy(next, next + 3, m_value);
    checkMinMax();
    Q_EMIT changed();
}

// position must be 1 to 3, since it indexes m_value without a check.
void TripleDoubleValue::setOne(int position, double value)
{
    value = clamped(position, value);
    clearStale();
    double &stored = m_value[position - 1];
    if (sameReal(value, stored))
        return;
    stored = value;
    checkMinMax();
    Q_EMIT changed();
}

void TripleDoubleValue::setValue1Dbl(double value)
{
    setOne(1, value);
}

void TripleDoubleValue::setValue2Dbl(double value)
{
    setOne(2, value);
}

void TripleDoubleValue::setValue3Dbl(double value)
{
    setOne(3, value);
}

void TripleDoubleValue::checkMinMax()
{
    m_largest = std::max({m_value[0], m_value[1], m_value[2]});
    m_smallest = std::min({m_value[0], m_value[1], m_value[2]});
}

QString TripleDoubleValue::realStr(double value, const QString &format) const
{
    // Tests for null rather than empty, because an empty pattern is a valid request for no text.
    return formatReal(format.isNull() ? m_format : format, value, NoData);
}

QString TripleDoubleValue::realStrWithUnit(double value) const
{
    // Caught before the unit is added, so a missing reading shows as a bare "---" while 12.5 with
    // "%.1f" and unit V gives "12.5 V".
    if (value == NoData || std::isnan(value))
        return QStringLiteral("---");
    return realStr(value, QString()) + QLatin1Char(' ') + unit();
}

QString TripleDoubleValue::value1Str(const QString &format) const
{
    return realStr(m_value[0], format);
}

QString TripleDoubleValue::value2Str(const QString &format) const
{
    return realStr(m_value[1], format);
}

QString TripleDoubleValue::value3Str(const QString &format) const
{
    return realStr(m_value[2], format);
}

QString TripleDoubleValue::maxValueStr(const QString &format) const
{
    // If the range admits the NoData marker, readings of 10, 65536 and 5 make the marker the
    // largest, and this prints "---".
    return realStr(m_largest, format);
}

QString TripleDoubleValue::minValueStr(const QString &format) const
{
    return realStr(m_smallest, format);
}

QString TripleDoubleValue::value1StrWithUnit() const
{
    return realStrWithUnit(m_value[0]);
}

QString TripleDoubleValue::value2StrWithUnit() const
{
    return realStrWithUnit(m_value[1]);
}

QString TripleDoubleValue::value3StrWithUnit() const
{
    return realStrWithUnit(m_value[2]);
}

QString TripleDoubleValue::valueStr() const
{
    return value1Str() + QLatin1String(" | ") + value2Str() + QLatin1String(" | ") + value3Str();
}

} // namespace Pelmora
