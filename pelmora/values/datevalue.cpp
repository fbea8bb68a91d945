/*
 * Renders the date-time with a two-digit year and a 24-hour clock, and a null one as empty text.
 */
#include "datevalue.h"

namespace Pelmora {

DateValue::DateValue(QObject *parent, const QString &name, const QString &shortName)
    : Value(parent, Tp_Date, name, shortName, QString())
{
}

DateValue::~DateValue() = default;

QString DateValue::valueStr() const
{
    if (dateTime.isNull())
        return {};
    return dateTime.toString(QStringLiteral("dd.MM.yy hh:mm:ss"));
}

} // namespace Pelmora
