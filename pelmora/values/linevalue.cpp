/*
 * Passes each new status, flow or visibility to store(), and turns the status into a translated
 * word.
 */
#include "linevalue.h"

namespace Pelmora {

LineValue::LineValue(QObject *parent, unsigned int id, const QString &text)
    : Value(parent, Tp_Line, QString(), text, text), m_id(id)
{
}

LineValue::~LineValue() = default;

void LineValue::setStatus(LineStatus status)
{
    store(m_status, status);
}

void LineValue::setFlow(PowerFlow flow)
{
    store(m_flow, flow);
}

void LineValue::setVisible(bool visible)
{
    store(m_visible, visible);
}

QString LineValue::statusStr() const
{
    switch (m_status) {
    case LineOff:
        return tr("OFF");
    case LineOutOfRange:
        return tr("OUT OF RANGE");
    case LineNormal:
        return tr("NORMAL");
    case LineUnknown:
        return tr("UNKNOWN");
    }
    // Reached by a status code without an enumerator, such as 7, which the fixed underlying type
    // can hold.
    return QStringLiteral("?");
}

} // namespace Pelmora
