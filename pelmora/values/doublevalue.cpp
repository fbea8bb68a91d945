/*
 * Stores one real number, clamped to a range fixed at construction, and prints it through a
 * pattern that can be replaced later. The base class's changed() is relayed as doubleChanged(),
 * which the QML properties name as their notifier.
 */
#include "doublevalue.h"

#include "valueqmltypes.h"
#include "valueutils.h"

namespace Pelmora {

DoubleValue::DoubleValue(QObject *parent, const QString &format, const QString &unit,
                         const QString &name, const QString &shortName,
                         const NumericRange<double> &range)
    : Value(parent, Tp_Double, name, shortName, unit), m_format(format), m_range(range)
{
    registerDoubleValueQmlType();
    connect(this, &Value::changed, this, &DoubleValue::doubleChanged);
}

DoubleValue::~DoubleValue() = default;

void DoubleValue::setFormatDigits(int digits)
{
    // arg() replaces just the %1 and leaves the leading percent sign: 2 digits give "%.2f".
    const QString format = QStringLiteral("%.%1f").arg(digits);
    if (format == m_format)
        return;
    m_format = format;
    Q_EMIT changed();
}

void DoubleValue::setValue(double value)
{
    // Written so that a NaN is logged and then let through.
    if (!(value >= m_range.minimum && value <= m_range.maximum)) {
        logOutOfRange(name(), QString::number(value), QString::number(m_range.minimum),
                      QString::number(m_range.maximum));
        // With a range of 0 to 100, 120 becomes 100 and -5 becomes 0; a NaN fails both
        // comparisons.
        if (value > m_range.maximum)
            value = m_range.maximum;
        else if (value < m_range.minimum)
            value = m_range.minimum;
    }
    // Observers re-render on changed(): the value must no longer look stale then.
    clearStale();
    if (!sameReal(value, m_value)) {
        m_value = value;
        Q_EMIT changed();
    }
}

QString DoubleValue::valueStr() const
{
    return formatReal(m_format, m_value, NoData);
}

} // namespace Pelmora
