#include "linevalue.h"

namespace Pelmora {

LineValue::LineValue(QObject *parent, unsigned int id, const QString &text)
    : Value(parent, Tp_Line, QString(), text, text), m_id(id)
{
}

LineValue::~LineValue() = default;

void LineValue::setStatus(LineStatus status)
{
    clearStale();
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT changed();
}

void LineValue::setFlow(PowerFlow flow)
{
    clearStale();
    if (m_flow == flow)
        return;
    m_flow = flow;
    Q_EMIT changed();
}

void LineValue::setVisible(bool visible)
{
    clearStale();
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT changed();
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
    return QStringLiteral("?");
}

} // namespace Pelmora
