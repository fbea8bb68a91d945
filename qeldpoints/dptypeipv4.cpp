/*
 * Keeps a default IPv4 address as text and offers a strict parser for dotted addresses, which
 * _init does not apply to the default.
 */
#include "dptypeipv4.h"

#include "jsontemplate.h"

#include <QStringList>

namespace qel {

DPTypeIPv4::DPTypeIPv4(QObject *parent)
    : DPTypeBase(parent)
{
}

DPTypeIPv4::~DPTypeIPv4() = default;

DPTypeIPv4 *DPTypeIPv4::_init(const QString &defaultValue)
{
    m_defaultValue = defaultValue;
    return this;
}

QVariant DPTypeIPv4::getDefaultValue() const
{
    return m_defaultValue;
}

QString DPTypeIPv4::toJson() const
{
    static const QString pattern = QStringLiteral(R"("type":"ipv4", "default":"%1")");
    return json::fill(pattern, {json::text(m_defaultValue)});
}

QString DPTypeIPv4::normalizedAddress(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QString();
    QStringList plain;
    for (const QString &part : parts) {
        // Three digits at most keep toInt below from overflowing; an empty part, as in "1.2..4",
        // is refused.
        if (part.isEmpty() || part.size() > 3)
            return QString();
        // toInt alone would accept a sign, as in "+1".
        for (const QChar ch : part) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return QString();
        }
        const int value = part.toInt();
        if (value > 255)
            return QString();
        plain.append(QString::number(value));
    }
    return plain.join(QLatin1Char('.'));
}

} // namespace qel
