/*
 * Holds a flag and renders it as one of two texts, which can be replaced while the flag stays as
 * it is.
 */
#include "booleanvalue.h"

namespace Pelmora {

BooleanValue::BooleanValue(QObject *parent, const QString &name, const QString &shortName)
    : BooleanValue(parent, name, shortName, tr("Enabled"), tr("Disabled"))
{
}

BooleanValue::BooleanValue(QObject *parent, const QString &name, const QString &shortName,
                           const QString &trueText, const QString &falseText)
    : Value(parent, Tp_Bool, name, shortName, QString()),
      m_trueText(trueText),
      m_falseText(falseText)
{
}

BooleanValue::~BooleanValue() = default;

void BooleanValue::setValue(bool value)
{
    store(m_value, value);
}

void BooleanValue::setTrueFalse(const QString &trueText, const QString &falseText)
{
    // The shown text is taken before the swap and compared after it: while the value is false, a
    // new true text is stored without a signal.
    const QString shown = valueStr();
    m_trueText = trueText;
    m_falseText = falseText;
    if (valueStr() != shown)
        Q_EMIT changed();
}

QString BooleanValue::valueStr() const
{
    return m_value ? m_trueText : m_falseText;
}

} // namespace Pelmora
