#pragma once

#include "dptypebase.h"
#include "qeldpoints_export.h"

#include <QtNumeric>

namespace qel {

class MeasurementRegistry;

// Real values. The default is kept as the dictionary gives it and converted
// when read; the outcome of the last conversion is the result state.
class QELDPOINTS_EXPORT DPTypeReal : public DPTypeBase
{
    Q_OBJECT
public:
    explicit DPTypeReal(QObject *parent = nullptr);
    ~DPTypeReal() override;

    QVariant getDefaultValue() const override;
    QString toJson() const override;
    QString toJson(MeasurementRegistry *registry) const;
    virtual DPTypeReal *_init(const QVariant &defaultValue, double minimum, double maximum,
                              const QString &units, const QString &unitsLabel);

    // NaN when the default is no number.
    double getDefaultNumber() const;
    bool getResultState() const { return m_resultState; }
    double getMinNumber() const { return m_minimum; }
    double getMaxNumber() const { return m_maximum; }
    QString getUnits() const { return m_units; }
    QString getUnitsLabel() const { return m_unitsLabel; }
    void setUnits(QString &units) { m_units = units; }
    void setUnitsLabel(QString &unitsLabel) { m_unitsLabel = unitsLabel; }

private:
    QVariant m_defaultValue;
    double m_minimum = qSNaN();
    double m_maximum = qSNaN();
    QString m_units;
    QString m_unitsLabel;
    mutable bool m_resultState = false;
};

} // namespace qel
