#include "measurementconverter.h"

#include <cmath>

namespace qel {

namespace {

bool usableResolution(double resolution)
{
    return std::isfinite(resolution) && resolution > 0.0;
}

} // namespace

MeasurementConverter::MeasurementConverter(QObject *parent)
    : QObject(parent)
{
}

MeasurementConverter::~MeasurementConverter() = default;

MeasurementConverter *MeasurementConverter::_init(double unitScale, double conversionScale,
                                                  int offset, double resolution, QString label)
{
    m_unitScale = unitScale;
    m_conversionScale = conversionScale;
    m_offset = offset;
    m_resolution = resolution;
    m_label = std::move(label);
    return this;
}

QString MeasurementConverter::toString(const QVariant &value) const
{
    const double x = value.toDouble();
    double y = x * m_unitScale * m_conversionScale + m_offset;

    // The decimal logarithm of a resolution of 0 or below is not finite:
    // such converters show the value with the decimals of the unit's own
    // resolution, or as a whole number when that is unusable too.
    double resolution = m_resolution;
    bool roundToStep = true;
    if (!usableResolution(resolution)) {
        resolution = usableResolution(m_fallbackResolution) ? m_fallbackResolution : 1.0;
        roundToStep = false;
    }

    const int p = int(std::log10(resolution)); // truncated toward zero
    if (p >= 0) {
        if (roundToStep)
            y = std::round(y / resolution) * resolution;
        return QString::number(y, 'f', 0);
    }
    return QString::number(y, 'f', -p);
}

double MeasurementConverter::fromValue(const QVariant &value) const
{
    const double x = value.toDouble();
    if (m_conversionScale == 0.0)
        return x / m_unitScale;
    return (x - m_offset) / m_conversionScale / m_unitScale;
}

} // namespace qel
