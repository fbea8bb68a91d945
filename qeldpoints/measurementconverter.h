#pragma once

#include "qeldpoints_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace qel {

// Turns raw values of one unit into displayed values of the target
// measurement system and back.
class QELDPOINTS_EXPORT MeasurementConverter : public QObject
{
    Q_OBJECT
public:
    explicit MeasurementConverter(QObject *parent = nullptr);
    ~MeasurementConverter() override;

    virtual MeasurementConverter *_init(double unitScale, double conversionScale, int offset,
                                        double resolution, QString label);

    // Step used for the decimals when the resolution itself is 0 or below
    // (a conversion found only for the opposite direction has none); the
    // registry passes the unit's own resolution.
    void setFallbackResolution(double resolution) { m_fallbackResolution = resolution; }

    QString toString(const QVariant &value) const;
    double fromValue(const QVariant &value) const;

    double resolution() const { return m_resolution; }
    double unitScale() const { return m_unitScale; }
    double conversionScale() const { return m_conversionScale; }
    int offset() const { return m_offset; }
    const QString &label() const { return m_label; }

private:
    double m_resolution = 0.0;
    double m_unitScale = 0.0;
    double m_conversionScale = 0.0;
    int m_offset = 0;
    QString m_label;
    double m_fallbackResolution = 1.0;
};

} // namespace qel
