#include "jsonstringescape.h"

namespace qel {

namespace {

void appendUnicodeEscape(QString &out, ushort unit)
{
    out += QStringLiteral("\\u");
    // JSON wants exactly four hex digits, so 0x1f is padded to 001f.
    out += QString::number(unit, 16).rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString jsonStringEscape(QString text)
{
    QString result;
    result.reserve(int(text.size() * 1.1) + 1);
    for (const QChar ch : qAsConst(text)) {
        const ushort unit = ch.unicode();
        if (unit == 0)
            break;
        switch (unit) {
        case '\\': result += QStringLiteral("\\\\"); break;
        case '"': result += QStringLiteral("\\\""); break;
        case '\b': result += QStringLiteral("\\b"); break;
        case '\f': result += QStringLiteral("\\f"); break;
        case '\n': result += QStringLiteral("\\n"); break;
        case '\r': result += QStringLiteral("\\r"); break;
        case '\t': result += QStringLiteral("\\t"); break;
        default:
            // Other control characters are not allowed bare in JSON strings.
            if (unit < 0x20 || unit >= 0x80)
                appendUnicodeEscape(result, unit);
            else
                result += ch;
        }
    }
    return result;
}

} // namespace qel
