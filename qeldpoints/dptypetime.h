/*
 * Describes a time value by a default and the epoch it counts from, both set by _init.
 */
#pragma once

#include "dptypebase.h"
#include "qeldpoints_export.h"

namespace qel {

class QELDPOINTS_EXPORT DPTypeTime : public DPTypeBase
{
    Q_OBJECT
public:
    // toJson writes these numbers, so readers of the JSON depend on them: Midnight appears as
    // "epoch":5.
    enum Epoch {
        InvalidEpoch = 0,
        SysUpTime = 1,
        Jan_01_1970_local_time = 2,
        January_1 = 3,
        First_Of_Month = 4,
        Midnight = 5,
        Jan_01_1970_GMT = 6
    };
    Q_ENUM(Epoch)

    explicit DPTypeTime(QObject *parent = nullptr);
    ~DPTypeTime() override;

    QVariant getDefaultValue() const override;
    QString toJson() const override;
    // 64 bits: seconds since 1970 outgrow 32 bits in 2038.
    virtual DPTypeTime *_init(qint64 defaultValue, Epoch epoch);

    qint64 defaultValue() const { return m_defaultValue; }
    Epoch epoch() const { return m_epoch; }

private:
    qint64 m_defaultValue = 0;
    // Gives "epoch":0 as long as _init has not run.
    Epoch m_epoch = InvalidEpoch;
};

} // namespace qel
