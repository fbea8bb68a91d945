#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qel {
class MeasurementConverter;
}

// Helpers shared by the JSON fragments of the value types and definitions.
namespace qel::json {

// Fills %1 ... %99 in one pass: a placeholder-like sequence inside an
// inserted value stays as it is.
QString fill(const QString &pattern, const QStringList &args);

// A real in the general format with six significant digits; null for NaN
// and infinity, which JSON has no words for.
QString real(double value);

// A number text from a converter, or null when it is not finite.
QString numberText(const QString &text);

// A text for between JSON quotes.
QString text(const QString &value);

// Fills a numeric type's pattern: %1 the default as given, %2 and %3 the
// limits as the converter shows them, %4 its resolution, %5 its label.
QString fillConverted(const QString &pattern, const QString &defaultText, const QVariant &minimum,
                      const QVariant &maximum, const MeasurementConverter &converter);

} // namespace qel::json
