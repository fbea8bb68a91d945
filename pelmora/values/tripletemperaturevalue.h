#pragma once

#include "value.h"

namespace Pelmora {

class IFormatsSettings;

// Three related temperatures in degrees Celsius, shown in the unit system of
// the formats settings. The plain valueStr() stays empty.
class PELMORA_EXPORT TripleTemperatureValue : public Value
{
    Q_OBJECT
public:
    // Marks a missing reading; shown as "---".
    static constexpr double NoData = -32768.0;

    TripleTemperatureValue(QObject *parent, const QString &name, const QString &shortName,
                           const QString &label1, const QString &label2, const QString &label3);
    ~TripleTemperatureValue() override;

    double value1() const { return m_value[0]; }
    double value2() const { return m_value[1]; }
    double value3() const { return m_value[2]; }
    QString label1() const { return m_label[0]; }
    QString label2() const { return m_label[1]; }
    QString label3() const { return m_label[2]; }

    // One changed() when any of the three differs.
    void setValue(double celsius1, double celsius2, double celsius3);

    // The number alone, converted where the formats settings choose imperial units.
    QString value1Str(const IFormatsSettings &formats) const;
    QString value2Str(const IFormatsSettings &formats) const;
    QString value3Str(const IFormatsSettings &formats) const;

    using Value::valueStr;
    // "20 | 21.5 | --- °C".
    virtual QString valueStr(const IFormatsSettings &formats) const;

private:
    QString numberStr(double celsius, const IFormatsSettings &formats) const;

    double m_value[3] = {NoData, NoData, NoData};
    const QString m_label[3];
};

} // namespace Pelmora
