#pragma once

#include "numericrange.h"
#include "value.h"

namespace Pelmora {

class PELMORA_EXPORT IntegerValue : public Value
{
    Q_OBJECT
public:
    IntegerValue(QObject *parent, const QString &name, const QString &shortName,
                 const NumericRange<int> &range, const QString &unit);
    ~IntegerValue() override;

    int value() const { return m_value; }
    const NumericRange<int> &range() const { return m_range; }
    // A value outside the range is logged and stored clamped.
    void setValue(int value);

    QString valueStr() const override;

private:
    // -1 until the first set, even where the range excludes it.
    int m_value = -1;
    const NumericRange<int> m_range;
};

} // namespace Pelmora
