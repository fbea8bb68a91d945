#include "ipv4text.h"

#include <QVector>

namespace Pelmora {

namespace {

// The address as a number; false for any text that is not dotted IPv4.
bool parseDottedIpv4(const QString &text, quint32 &address)
{
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    address = 0;
    for (const QStringRef &part : parts) {
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.at(0) == QLatin1Char('0')))
            return false;
        uint value = 0;
        for (const QChar c : part) {
            // Only ASCII digits: QChar::isDigit would take other scripts' digits.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            value = value * 10 + uint(c.unicode() - '0');
        }
        if (value > 255)
            return false;
        address = (address << 8) | value;
    }
    return true;
}

} // namespace

bool isDottedIpv4(const QString &text)
{
    quint32 address = 0;
    return parseDottedIpv4(text, address);
}

bool isContiguousNetmask(const QString &text)
{
    quint32 mask = 0;
    if (!parseDottedIpv4(text, mask))
        return false;
    // Ones then zeros: the inverted mask plus one is a power of two (or 0).
    const quint32 hostBits = ~mask;
    return (hostBits & (hostBits + 1)) == 0;
}

bool isInterfaceNetmask(const QString &text)
{
    return isContiguousNetmask(text) && text != QLatin1String("0.0.0.0") && text != QLatin1String("255.255.255.255");
}

} // namespace Pelmora
