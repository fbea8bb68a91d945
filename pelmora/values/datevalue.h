#pragma once

#include "value.h"

#include <QDateTime>

namespace Pelmora {

class PELMORA_EXPORT DateValue : public Value
{
    Q_OBJECT
public:
    DateValue(QObject *parent, const QString &name, const QString &shortName);
    ~DateValue() override;

    // "dd.MM.yy hh:mm:ss"; empty while the date-time is null.
    QString valueStr() const override;

    // Written by the owner directly; writing it emits nothing.
    QDateTime dateTime;
};

} // namespace Pelmora
