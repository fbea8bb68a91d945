#pragma once

#include "qeldpoints_export.h"

#include <QObject>
#include <QString>

namespace qel {

// A unit in which data points store raw numbers.
class QELDPOINTS_EXPORT MeasurementUnits : public QObject
{
    Q_OBJECT
public:
    explicit MeasurementUnits(QObject *parent = nullptr);
    ~MeasurementUnits() override;

    virtual MeasurementUnits *_init(const QString &id, const QString &label, double scale,
                                    double resolution);

    const QString &id() const { return m_id; }
    const QString &label() const { return m_label; }
    double scale() const { return m_scale; }
    double resolution() const { return m_resolution; }

private:
    QString m_id;
    QString m_label;
    double m_scale = 1.0;      // raw value to the unit's value
    double m_resolution = 1.0; // step of the unit's value
};

} // namespace qel
