/*
 * Declares a value that holds one text.
 */
#pragma once

#include "value.h"

namespace Pelmora {

class PELMORA_EXPORT StringValue : public Value
{
    Q_OBJECT
public:
    StringValue(QObject *parent, const QString &name, const QString &shortName);
    ~StringValue() override;

    QString value() const { return m_text; }
    void setValue(const QString &text);

    QString valueStr() const override;

private:
    // Shown until the first setValue() replaces it, as valueStr() returns it directly.
    QString m_text = QStringLiteral("?");
};

} // namespace Pelmora
