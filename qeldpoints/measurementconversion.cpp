/*
 * Stores one conversion and the unit pairs it serves: _init sets its values, addApplicableDefs
 * collects the pairs and isApplicable searches them.
 */
#include "measurementconversion.h"

namespace qel {

MeasurementConversion::MeasurementConversion(QObject *parent)
    : QObject(parent)
{
}

MeasurementConversion::~MeasurementConversion() = default;

// Leaves the unit pairs alone, so those added earlier stay in force.
MeasurementConversion *MeasurementConversion::_init(const QString &id, const QString &label,
                                                    const double &scale, int offset)
{
    m_id = id;
    m_label = label;
    m_scale = scale;
    m_offset = offset;
    return this;
}

void MeasurementConversion::addApplicableDefs(const QString &srcUnitId, const QString &dstUnitId,
                                              double resolution)
{
    m_applicableDefs.append({srcUnitId, dstUnitId, resolution});
}

bool MeasurementConversion::isApplicable(const QString &srcUnitId, const QString &dstUnitId) const
{
    for (const ApplicableDef &def : m_applicableDefs) {
        // Direction and letter case count: a pair from C to F covers neither F to C nor c to F.
        if (def.srcUnitId == srcUnitId && def.dstUnitId == dstUnitId)
            return true;
    }
    return false;
}

} // namespace qel
