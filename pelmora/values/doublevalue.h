#pragma once

#include "numericrange.h"
#include "value.h"

namespace Pelmora {

// One real quantity, printed with a printf pattern such as "%.1f".
class PELMORA_EXPORT DoubleValue : public Value
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY doubleChanged)
    Q_PROPERTY(double min READ min CONSTANT)
    Q_PROPERTY(double max READ max CONSTANT)
public:
    // Marks a missing reading; shown as "---".
    static constexpr double NoData = 65536.0;

    DoubleValue(QObject *parent, const QString &format, const QString &unit, const QString &name,
                const QString &shortName, const NumericRange<double> &range);
    ~DoubleValue() override;

    double value() const { return m_value; }
    double min() const { return m_range.minimum; }
    double max() const { return m_range.maximum; }
    const QString &format() const { return m_format; }

    // The format becomes "%.<digits>f"; a new one is announced, and like
    // the unit it leaves the value stale.
    void setFormatDigits(int digits);
    // A value outside the range is logged and stored clamped.
    void setValue(double value);

    QString valueStr() const override;

Q_SIGNALS:
    // Follows every changed().
    void doubleChanged();

private:
    double m_value = 0.0;
    QString m_format;
    const NumericRange<double> m_range;
};

} // namespace Pelmora
