/*
 * Holds three Celsius readings and turns them into text on request. Storage stays in Celsius; the
 * conversion and the unit sign are chosen from the formats settings passed to each call, so
 * switching the unit system needs no new reading, but it emits no changed() here either.
 */
#include "tripletemperaturevalue.h"

#include "iformatssettings.h"
#include "valueutils.h"

namespace Pelmora {

// The base gets an empty unit because the sign is known only when the text is built.
TripleTemperatureValue::TripleTemperatureValue(QObject *parent, const QString &name,
                                               const QString &shortName, const QString &label1,
                                               const QString &label2, const QString &label3)
    : Value(parent, Tp_TripleTemperature, name, shortName, QString()),
      m_label{label1, label2, label3}
{
}

TripleTemperatureValue::~TripleTemperatureValue() = default;

void TripleTemperatureValue::setValue(double celsius1, double celsius2, double celsius3)
{
    const double next[3] = {celsius1, celsius2, celsius3};
    bool anyChanged = false;
    for (int i = 0; i < 3; ++i) {
        if (!sameReal(next[i], m_value[i])) {
            m_value[i] = next[i];
            anyChanged = true;
        }
    }
    // Comes after the loop and before the signal, so a slot sees all three new readings and a
    // fresh value.
    clearStale();
    if (anyChanged)
        Q_EMIT changed();
}

QString TripleTemperatureValue::numberStr(double celsius, const IFormatsSettings &formats) const
{
    // The marker is a Celsius number, so it must be recognised before conversion would alter it.
    if (celsius == NoData)
        return QStringLiteral("---");
    if (formats.measurement() == IFormatsSettings::Imperial)
        return QString::number(formats.toFahrenheit(celsius));
    // The default number format drops trailing zeros: 20.0 prints as "20" and 21.5 as "21.5".
    return QString::number(celsius);
}

QString TripleTemperatureValue::value1Str(const IFormatsSettings &formats) const
{
    return numberStr(m_value[0], formats);
}

QString TripleTemperatureValue::value2Str(const IFormatsSettings &formats) const
{
    return numberStr(m_value[1], formats);
}

QString TripleTemperatureValue::value3Str(const IFormatsSettings &formats) const
{
    return numberStr(m_value[2], formats);
}

QString TripleTemperatureValue::valueStr(const IFormatsSettings &formats) const
{
    const QString unit = formats.measurement() == IFormatsSettings::Imperial
        ? QStringLiteral(" \u00B0F")
        : QStringLiteral(" \u00B0C");
    return value1Str(formats) + QLatin1String(" | ") + value2Str(formats) + QLatin1String(" | ")
        + value3Str(formats) + unit;
}

} // namespace Pelmora
