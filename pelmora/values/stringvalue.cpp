/*
 * Holds a text that is its own display form: what setValue() stores, valueStr() returns unchanged.
 */
#include "stringvalue.h"

namespace Pelmora {

StringValue::StringValue(QObject *parent, const QString &name, const QString &shortName)
    : Value(parent, Tp_String, name, shortName, QString())
{
}

StringValue::~StringValue() = default;

void StringValue::setValue(const QString &text)
{
    store(m_text, text);
}

QString StringValue::valueStr() const
{
    return m_text;
}

} // namespace Pelmora
