#pragma once

#include "numericrange.h"
#include "value.h"

namespace Pelmora {

// Three related real quantities (one per phase or per pair of phases)
// sharing one format, unit and range.
class PELMORA_EXPORT TripleDoubleValue : public Value
{
    Q_OBJECT
public:
    // Marks a missing reading; shown as "---".
    static constexpr double NoData = 65536.0;

    TripleDoubleValue(QObject *parent, const QString &format, const QString &unit,
                      const QString &name, const QString &shortName, const QString &label1,
                      const QString &label2, const QString &label3,
                      const NumericRange<double> &range);
    ~TripleDoubleValue() override;

    double value1() const { return m_value[0]; }
    double value2() const { return m_value[1]; }
    double value3() const { return m_value[2]; }
    QString label1() const { return m_label[0]; }
    QString label2() const { return m_label[1]; }
    QString label3() const { return m_label[2]; }
    const QString &format() const { return m_format; }
    const NumericRange<double> &range() const { return m_range; }
    // Of the three stored values, a missing reading included.
    double largest() const { return m_largest; }
    double smallest() const { return m_smallest; }

    // As DoubleValue's.
    void setFormatDigits(int digits);
    // Each value outside the range is logged and stored clamped; one
    // changed() when any of them differs.
    void setValue(double value1, double value2, double value3);
    void setValue1Dbl(double value);
    void setValue2Dbl(double value);
    void setValue3Dbl(double value);

    // A null format stands for the own one; an empty one prints nothing.
    QString value1Str(const QString &format = QString()) const;
    QString value2Str(const QString &format = QString()) const;
    QString value3Str(const QString &format = QString()) const;
    QString maxValueStr(const QString &format = QString()) const;
    QString minValueStr(const QString &format = QString()) const;
    QString value1StrWithUnit() const;
    QString value2StrWithUnit() const;
    QString value3StrWithUnit() const;
    // "a | b | c", without the unit.
    QString valueStr() const override;

    void checkMinMax();

private:
    double clamped(int position, double value) const;
    void setOne(int position, double value);
    QString realStr(double value, const QString &format) const;
    QString realStrWithUnit(double value) const;

    double m_value[3] = {0.0, 0.0, 0.0};
    const QString m_label[3];
    QString m_format;
    const NumericRange<double> m_range;
    double m_largest = 0.0;
    double m_smallest = 0.0;
};

} // namespace Pelmora
