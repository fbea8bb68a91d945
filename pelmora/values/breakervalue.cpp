#include "breakervalue.h"

namespace Pelmora {

BreakerValue::BreakerValue(QObject *parent, unsigned int id, const QString &text)
    : Value(parent, Tp_Breaker, QString(), text, text), m_id(id)
{
}

BreakerValue::~BreakerValue() = default;

void BreakerValue::setValue(BreakerStatus status)
{
    clearStale();
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT changed();
}

void BreakerValue::setInstalled(BreakerOptionStatus installed)
{
    clearStale();
    if (m_installed == installed)
        return;
    m_installed = installed;
    Q_EMIT changed();
}

QString BreakerValue::valueStr() const
{
    switch (m_status) {
    case BreakerOpen:
        return QStringLiteral("OPEN");
    case BreakerClosed:
        return QStringLiteral("CLOSED");
    }
    return QStringLiteral("Unknown");
}

} // namespace Pelmora
