#pragma once

#include "value.h"

namespace Pelmora {

class PELMORA_EXPORT BooleanValue : public Value
{
    Q_OBJECT
public:
    // Shows "Enabled" and "Disabled".
    BooleanValue(QObject *parent, const QString &name, const QString &shortName);
    BooleanValue(QObject *parent, const QString &name, const QString &shortName,
                 const QString &trueText, const QString &falseText);
    ~BooleanValue() override;

    bool value() const { return m_value; }
    void setValue(bool value);
    // Set again with each language; a text shown that changes is announced.
    void setTrueFalse(const QString &trueText, const QString &falseText);

    QString valueStr() const override;

private:
    bool m_value = false;
    QString m_trueText;
    QString m_falseText;
};

} // namespace Pelmora
