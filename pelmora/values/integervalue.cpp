/*
 * Clamps an integer to its range before storing it and gives it out as plain digits.
 */
#include "integervalue.h"

#include "valueutils.h"

namespace Pelmora {

IntegerValue::IntegerValue(QObject *parent, const QString &name, const QString &shortName,
                           const NumericRange<int> &range, const QString &unit)
    : Value(parent, Tp_Integer, name, shortName, unit), m_range(range)
{
}

IntegerValue::~IntegerValue() = default;

void IntegerValue::setValue(int value)
{
    if (value < m_range.minimum || value > m_range.maximum) {
        logOutOfRange(name(), QString::number(value), QString::number(m_range.minimum),
                      QString::number(m_range.maximum));
        // With a range of 0 to 100, 150 becomes 100 and -5 becomes 0. The message comes first
        // because it reports the value as given.
        value = value > m_range.maximum ? m_range.maximum : m_range.minimum;
    }
    store(m_value, value);
}

QString IntegerValue::valueStr() const
{
    return QString::number(m_value);
}

} // namespace Pelmora
