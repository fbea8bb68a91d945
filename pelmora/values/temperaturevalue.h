#pragma once

#include "value.h"

namespace Pelmora {

class IFormatsSettings;

// A temperature held in degrees Celsius and shown in the unit system of the
// formats settings. The plain valueStr() stays empty: the text needs the
// formats settings.
class PELMORA_EXPORT TemperatureValue : public Value
{
    Q_OBJECT
public:
    // Marks a missing reading; shown as "---".
    static constexpr double NoData = -32768.0;

    TemperatureValue(QObject *parent, const QString &name, const QString &shortName);
    ~TemperatureValue() override;

    double value() const { return m_value; }
    void setValue(double celsius);

    using Value::valueStr;
    // "21.5°C", or "70.7°F" where the formats settings choose imperial units.
    virtual QString valueStr(const IFormatsSettings &formats) const;

private:
    double m_value = NoData;
};

} // namespace Pelmora
