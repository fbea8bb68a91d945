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

// Whether a spreadsheet would take the cell for a formula: it begins, after
// any blanks, with "=", "+", "-" or "@", or with a tab or a carriage return
// (which some readers drop before they look).
bool readAsFormula(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
               || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QChar(0xFF1D) || c == QChar(0xFF0B)
               || c == QChar(0xFF0D) || c == QChar(0xFF20);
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
