#pragma once

#include "qeldpoints_export.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

namespace qel {

class MeasurementConversion;
class MeasurementConverter;
class MeasurementUnits;

// Units, measurement systems and conversions; hands out one cached converter
// per unit id into the target system "msys.us".
class QELDPOINTS_EXPORT MeasurementRegistry : public QObject
{
    Q_OBJECT
public:
    static const QString targetSystemId; // "msys.us"

    explicit MeasurementRegistry(QObject *parent = nullptr);
    ~MeasurementRegistry() override;

    void addSystem(const QString &id, const QString &label);
    // Both take a non-null object and become its parent; an older object of
    // the same id is deleted later from the event loop.
    void addUnits(MeasurementUnits *units);
    void addConversion(MeasurementConversion *conversion);

    MeasurementConversion *getConversionById(const QString &id) const;
    MeasurementConversion *getConversion(const QString &srcUnitId, const QString &dstUnitId) const;
    // Never null; the registry keeps the converter until it is destroyed.
    // Safe to call from several threads at once.
    MeasurementConverter *getConverter(const QString &unitId);

    QMap<QString, QString> systems() const;
    MeasurementUnits *getUnitsById(const QString &id) const;
    QList<MeasurementConversion *> conversions() const;

private:
    QMap<QString, QString> m_systems;
    QMap<QString, MeasurementUnits *> m_units;
    QMap<QString, MeasurementConversion *> m_conversions;
    QMap<QString, MeasurementConverter *> m_converters; // owned
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QMutex m_convertersMutex;
};

} // namespace qel
