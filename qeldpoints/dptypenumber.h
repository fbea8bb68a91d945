/*
 * Describes an integer value by a default, limits and units, which _init sets together.
 */
#pragma once

#include "dptypebase.h"
#include "qeldpoints_export.h"

namespace qel {

class MeasurementRegistry;

// Integer values.
class QELDPOINTS_EXPORT DPTypeNumber : public DPTypeBase
{
    Q_OBJECT
public:
    explicit DPTypeNumber(QObject *parent = nullptr);
    ~DPTypeNumber() override;

    QVariant getDefaultValue() const override;
    QString toJson() const override;
    // Limits, resolution and label through the units' converter when a
    // registry is given.
    QString toJson(MeasurementRegistry *registry) const;
    // Takes the values as given: the limits are not compared with each other or with the default.
    virtual DPTypeNumber *_init(QVariant defaultValue, int minimum, int maximum,
                                const QString &units, const QString &unitsLabel);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    const QString &units() const { return m_units; }
    const QString &unitsLabel() const { return m_unitsLabel; }

private:
    // Keeps its original type for getDefaultValue; toJson reads it as an int.
    QVariant m_defaultValue;
    int m_minimum = 0;
    int m_maximum = 0;
    // Selects the converter in the registry.
    QString m_units;
    // Used in the JSON when no registry is given.
    QString m_unitsLabel;
};

} // namespace qel
