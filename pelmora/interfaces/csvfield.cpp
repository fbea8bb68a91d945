#include "csvfield.h"

#include <QRegularExpression>

namespace Pelmora {

namespace {

// A number as the program writes it ("12", "-3.5", "1e-3", "40%") or its
// placeholder for no reading ("---"): a spreadsheet reads either as what it
// is, and the export keeps them as they were.
bool isNumberOrPlaceholder(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^(?:[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?%?|-+)$"));
    return number.match(text).hasMatch();
}

bool startsFormula(char32_t c)
{
    return c == U'=' || c == U'+' || c == U'-' || c == U'@' || c == U'\t' || c == U'\r' || c == 0xFF1D
           || c == 0xFF0B || c == 0xFF0D || c == 0xFF20;
}

// What a spreadsheet passes over before it looks at a cell: white space of
// every kind (line feed, no-break and ideographic spaces, VT, FF), format
// characters that show nothing (a byte-order mark, a zero-width space, a
// direction mark) and control characters.
bool passedOver(char32_t c)
{
    if (QChar::isSpace(c))
        return true;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Format || category == QChar::Other_Control;
}

// Whether a spreadsheet would take the cell for a formula: the first
// character it sees is "=", "+", "-" or "@" (or their full-width forms),
// or a tab or a carriage return (which some readers drop before they
// look).
bool readAsFormula(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (startsFormula(c))
            return true;
        if (!passedOver(c))
            return false;
    }
    return false;
}

} // namespace

QString csvField(const QString &text)
{
    QString field = text;
    bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
                 || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (readAsFormula(field) && !isNumberOrPlaceholder(field)) {
        // A leading apostrophe makes the cell text, and a quoted field
        // keeps a reader from splitting or trimming before it looks.
        field.prepend(QLatin1Char('\''));
        quote = true;
    }
    if (!quote)
        return field;
    field.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

} // namespace Pelmora
