/*
 * Describes a real value and renders it as JSON, with its own limits or with those of the
 * converter for its units. The default stays a QVariant and is parsed anew by getDefaultNumber and
 * by toJson. Both record in the result state whether that worked, although they are const.
 */
#include "dptypereal.h"

#include "jsontemplate.h"
#include "measurementregistry.h"

namespace qel {

DPTypeReal::DPTypeReal(QObject *parent)
    : DPTypeBase(parent)
{
}

DPTypeReal::~DPTypeReal() = default;

DPTypeReal *DPTypeReal::_init(const QVariant &defaultValue, double minimum, double maximum,
                              const QString &units, const QString &unitsLabel)
{
    m_defaultValue = defaultValue;
    m_minimum = minimum;
    m_maximum = maximum;
    m_units = units;
    m_unitsLabel = unitsLabel;
    return this;
}

QVariant DPTypeReal::getDefaultValue() const
{
    return m_defaultValue;
}

double DPTypeReal::getDefaultNumber() const
{
    bool ok = false;
    const double value = m_defaultValue.toDouble(&ok);
    // Written on failure too, so getResultState() tells about the latest conversion, which a later
    // toJson replaces.
    m_resultState = ok;
    return ok ? value : qSNaN();
}

QString DPTypeReal::toJson() const
{
    return toJson(nullptr);
}

QString DPTypeReal::toJson(MeasurementRegistry *registry) const
{
    static const QString pattern = QStringLiteral(
        R"("type":"qreal", "default":%1, "min":%2, "max":%3, "resolution":%4, "unitsLabel":"%5")");

    bool ok = false;
    const double defaultNumber = m_defaultValue.toDouble(&ok);
    m_resultState = ok;
    // A default that cannot be converted is written as 0 here, while getDefaultNumber returns NaN
    // for it.
    const QString defaultText = json::real(ok ? defaultNumber : 0.0);
    if (!registry) {
        // Limits that were not set are NaN and come out as null.
        return json::fill(pattern, {defaultText, json::real(m_minimum), json::real(m_maximum),
                                    QStringLiteral("1"), json::text(m_unitsLabel)});
    }
    return json::fillConverted(pattern, defaultText, m_minimum, m_maximum,
                               *registry->getConverter(m_units));
}

} // namespace qel
