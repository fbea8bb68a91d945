#pragma once

#include "integervalue.h"

#include <QStringList>

namespace Pelmora {

// An integer shown as one text per value.
class PELMORA_EXPORT IntegerValueMsg : public IntegerValue
{
    Q_OBJECT
public:
    IntegerValueMsg(QObject *parent, const QString &name, const QString &shortName,
                    const NumericRange<int> &range);
    ~IntegerValueMsg() override;

    QString valueStr() const override;

    // Filled by the owner: texts[v] is the text of the value v (the value
    // itself is the position, not its distance from the minimum).
    QStringList texts;
};

} // namespace Pelmora
