/*
 * Turns patterns and values into JSON text. fill does the substitution; text, real and numberText
 * prepare its arguments, by escaping or by putting null where JSON has no number. fillConverted
 * combines them for numeric types whose limits come from a converter.
 */
#include "jsontemplate.h"

#include "jsonstringescape.h"
#include "measurementconverter.h"

#include <cmath>

namespace qel::json {

QString fill(const QString &pattern, const QStringList &args)
{
    QString result;
    result.reserve(pattern.size() + 16 * args.size());
    const int size = pattern.size();
    for (int i = 0; i < size; ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('%') && i + 1 < size && pattern.at(i + 1).isDigit()) {
            int number = pattern.at(i + 1).digitValue();
            int end = i + 2;
            // A second digit belongs to the number, so %12 is argument 12 and not argument 1
            // followed by a 2.
            if (end < size && pattern.at(end).isDigit()) {
                number = number * 10 + pattern.at(end).digitValue();
                ++end;
            }
            // A number with no argument, such as %0, or %3 with two arguments, is copied as plain
            // text.
            if (number >= 1 && number <= args.size()) {
                result += args.at(number - 1);
                // Stops on the placeholder's last character, since the loop adds 1.
                i = end - 1;
                continue;
            }
        }
        result += ch;
    }
    return result;
}

QString real(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("null");
    // For example, 1234567 becomes 1.23457e+06.
    return QString::number(value, 'g', 6);
}

QString numberText(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("null");
    // Returns the text and not the parsed value, so the converter's digits survive: "12.50" stays
    // "12.50".
    return text;
}

QString text(const QString &value)
{
    return jsonStringEscape(value);
}

QString fillConverted(const QString &pattern, const QString &defaultText, const QVariant &minimum,
                      const QVariant &maximum, const MeasurementConverter &converter)
{
    return fill(pattern, {defaultText, numberText(converter.toString(minimum)),
                          numberText(converter.toString(maximum)), real(converter.resolution()),
                          text(converter.label())});
}

} // namespace qel::json
