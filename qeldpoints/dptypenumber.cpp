/*
 * Describes an integer value and renders it as JSON, either with its own limits and label or with
 * those that the converter for its units gives. The plain toJson() is the registry overload called
 * with null. In both forms the default is printed without conversion.
 */
#include "dptypenumber.h"

#include "jsontemplate.h"
#include "measurementregistry.h"

namespace qel {

DPTypeNumber::DPTypeNumber(QObject *parent)
    : DPTypeBase(parent)
{
}

DPTypeNumber::~DPTypeNumber() = default;

DPTypeNumber *DPTypeNumber::_init(QVariant defaultValue, int minimum, int maximum,
                                  const QString &units, const QString &unitsLabel)
{
    m_defaultValue = std::move(defaultValue);
    m_minimum = minimum;
    m_maximum = maximum;
    m_units = units;
    m_unitsLabel = unitsLabel;
    return this;
}

QVariant DPTypeNumber::getDefaultValue() const
{
    return m_defaultValue;
}

QString DPTypeNumber::toJson() const
{
    return toJson(nullptr);
}

QString DPTypeNumber::toJson(MeasurementRegistry *registry) const
{
    static const QString pattern = QStringLiteral(
        R"("type":"int", "default":%1, "min":%2, "max":%3, "resolution":%4, "unitsLabel":"%5")");

    // toInt gives 0 for a default that is unset or no number, so a number is written here in
    // either case.
    const QString defaultText = QString::number(m_defaultValue.toInt());
    if (!registry) {
        return json::fill(pattern, {defaultText, QString::number(m_minimum),
                                    QString::number(m_maximum), QStringLiteral("1"),
                                    json::text(m_unitsLabel)});
    }
    // m_unitsLabel plays no part on this path; the label comes from the converter.
    return json::fillConverted(pattern, defaultText, m_minimum, m_maximum,
                               *registry->getConverter(m_units));
}

} // namespace qel
