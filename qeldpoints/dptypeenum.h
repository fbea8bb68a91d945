/*
 * Describes a value picked from numbered names: _init replaces the table and the default together,
 * and it is up to the caller that the default is one of the ids.
 */
#pragma once

#include "dptypebase.h"
#include "qeldpoints_export.h"

#include <QHash>

namespace qel {

class QELDPOINTS_EXPORT DPTypeEnum : public DPTypeBase
{
    Q_OBJECT
public:
    explicit DPTypeEnum(QObject *parent = nullptr);
    ~DPTypeEnum() override;

    QVariant getDefaultValue() const override;
    QString toJson() const override;
    virtual DPTypeEnum *_init(int defaultValue, const QHash<int, QString> &values);

    const QHash<int, QString> &values() const { return m_values; }
    int defaultValue() const { return m_defaultValue; }

private:
    QHash<int, QString> m_values;
    int m_defaultValue = 0;
};

} // namespace qel
