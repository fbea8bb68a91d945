/*
 * Keeps a breaker's status and its installed option; the status alone decides the text, which is
 * not translated.
 */
#include "breakervalue.h"

namespace Pelmora {

BreakerValue::BreakerValue(QObject *parent, unsigned int id, const QString &text)
    : Value(parent, Tp_Breaker, QString(), text, text), m_id(id)
{
}

BreakerValue::~BreakerValue() = default;

void BreakerValue::setValue(BreakerStatus status)
{
    store(m_status, status);
}

void BreakerValue::setInstalled(BreakerOptionStatus installed)
{
    store(m_installed, installed);
}

QString BreakerValue::valueStr() const
{
    switch (m_status) {
    case BreakerOpen:
        return QStringLiteral("OPEN");
    case BreakerClosed:
        return QStringLiteral("CLOSED");
    }
    // Reached for a code without a name, such as 3, which the enum's fixed underlying type can
    // hold.
    return QStringLiteral("Unknown");
}

} // namespace Pelmora
