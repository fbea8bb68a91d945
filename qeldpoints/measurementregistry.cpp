/*
 * Keeps systems, units and conversions in maps by id and builds display converters from them on
 * request. getConverter() joins a unit's scale with a conversion between that unit and the target
 * system, then caches the result under the unit id. A cached converter holds copies of the
 * numbers, so units or conversions added later do not change it. A read-write lock guards the
 * three input maps and a mutex guards the cache; both cover the lookup only, not later use of a
 * returned pointer.
 */
#include "measurementregistry.h"

#include "measurementconversion.h"
#include "measurementconverter.h"
#include "measurementunits.h"

namespace qel {

const QString MeasurementRegistry::targetSystemId = QStringLiteral("msys.us");

MeasurementRegistry::MeasurementRegistry(QObject *parent)
    : QObject(parent)
{
}

MeasurementRegistry::~MeasurementRegistry()
{
    // Converters are created without a parent, so QObject's own cleanup would miss them; units and
    // conversions are children and go with the registry.
    qDeleteAll(m_converters);
}

void MeasurementRegistry::addSystem(const QString &id, const QString &label)
{
    QWriteLocker locker(&m_lock);
    m_systems.insert(id, label);
}

namespace {

// Files object under its id as a child of owner; another object filed under
// that id before is deleted later.
template<typename T>
void adopt(QObject *owner, QMap<QString, T *> &byId, T *object)
{
    T *old = byId.value(object->id());
    // Adding the same object twice must not schedule it for deletion while it stays in the map.
    if (old == object)
        return;
    if (old)
        old->deleteLater();
    // Qt requires object and owner to live in the same thread here.
    object->setParent(owner);
    byId.insert(object->id(), object);
}

} // namespace

void MeasurementRegistry::addUnits(MeasurementUnits *units)
{
    Q_ASSERT(units);
    QWriteLocker locker(&m_lock);
    adopt(this, m_units, units);
}

void MeasurementRegistry::addConversion(MeasurementConversion *conversion)
{
    Q_ASSERT(conversion);
    QWriteLocker locker(&m_lock);
    adopt(this, m_conversions, conversion);
}

MeasurementConversion *MeasurementRegistry::getConversionById(const QString &id) const
{
    QReadLocker locker(&m_lock);
    return m_conversions.value(id);
}

// Tries all conversions in the requested direction before any in the opposite one, so a reverse
// match cannot win over a forward match. Within a pass the lowest id wins, because QMap iterates
// in key order.
MeasurementConversion *MeasurementRegistry::getConversion(const QString &srcUnitId,
                                                          const QString &dstUnitId) const
{
    QReadLocker locker(&m_lock);
    for (MeasurementConversion *conversion : m_conversions) {
        if (conversion->isApplicable(srcUnitId, dstUnitId))
            return conversion;
    }
    for (MeasurementConversion *conversion : m_conversions) {
        if (conversion->isApplicable(dstUnitId, srcUnitId))
            return conversion;
    }
    return nullptr;
}

MeasurementConverter *MeasurementRegistry::getConverter(const QString &unitId)
{
    // One mutex over lookup and creation, so two threads asking for the same
    // unit get the same converter. Lock order: cache mutex, then registry lock.
    QMutexLocker cacheLocker(&m_convertersMutex);
    if (MeasurementConverter *cached = m_converters.value(unitId))
        return cached;

    MeasurementConversion *conversion = getConversion(unitId, targetSystemId);

    // These values stay in use for an unknown unit id.
    double unitScale = 1.0;
    double unitResolution = 1.0;
    {
        QReadLocker locker(&m_lock);
        if (const MeasurementUnits *units = m_units.value(unitId)) {
            unitScale = units->scale();
            unitResolution = units->resolution();
        }
    }

    auto *converter = new MeasurementConverter;
    if (!conversion) {
        converter->_init(unitScale, 1.0, 0, unitResolution, QString());
    } else {
        // Stays 0 if the conversion matched only in the opposite direction; toString() then takes
        // its decimals from the fallback set below.
        double resolution = 0.0;
        for (const auto &def : conversion->applicableDefs()) {
            if (def.srcUnitId == unitId && def.dstUnitId == targetSystemId) {
                resolution = def.resolution;
                break;
            }
        }
        // With unit scale 0.1, conversion scale 1.8, offset 32 and resolution 1, raw 215 becomes
        // 21.5 * 1.8 + 32 = 70.7 and is shown as "71".
        converter->_init(unitScale, conversion->scale(), conversion->offset(), resolution,
                         conversion->label());
    }
    converter->setFallbackResolution(unitResolution);
    m_converters.insert(unitId, converter);
    return converter;
}

QMap<QString, QString> MeasurementRegistry::systems() const
{
    QReadLocker locker(&m_lock);
    return m_systems;
}

MeasurementUnits *MeasurementRegistry::getUnitsById(const QString &id) const
{
    QReadLocker locker(&m_lock);
    return m_units.value(id);
}

QList<MeasurementConversion *> MeasurementRegistry::conversions() const
{
    QReadLocker locker(&m_lock);
    return m_conversions.values();
}

} // namespace qel
