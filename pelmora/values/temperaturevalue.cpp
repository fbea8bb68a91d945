/*
 * Keeps a reading in Celsius and converts it only when the text is made.
 */
#include "temperaturevalue.h"

#include "iformatssettings.h"
#include "valueutils.h"

namespace Pelmora {

TemperatureValue::TemperatureValue(QObject *parent, const QString &name, const QString &shortName)
    : Value(parent, Tp_Temperature, name, shortName, QString())
{
}

TemperatureValue::~TemperatureValue() = default;

void TemperatureValue::setValue(double celsius)
{
    // Comes before changed(), so a slot run by that signal finds the stale mark already cleared;
    // an equal reading clears it too.
    clearStale();
    if (!sameReal(celsius, m_value)) {
        m_value = celsius;
        Q_EMIT changed();
    }
}

QString TemperatureValue::valueStr(const IFormatsSettings &formats) const
{
    // Tested before any conversion, or the marker would be shown as a temperature.
    if (m_value == NoData)
        return QStringLiteral("---");
    if (formats.measurement() == IFormatsSettings::Imperial)
        return QStringLiteral("%1\u00B0F").arg(formats.toFahrenheit(m_value));
    return QStringLiteral("%1\u00B0C").arg(m_value);
}

} // namespace Pelmora
