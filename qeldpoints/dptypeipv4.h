#pragma once

#include "dptypebase.h"
#include "qeldpoints_export.h"

namespace qel {

class QELDPOINTS_EXPORT DPTypeIPv4 : public DPTypeBase
{
    Q_OBJECT
public:
    explicit DPTypeIPv4(QObject *parent = nullptr);
    ~DPTypeIPv4() override;

    QVariant getDefaultValue() const override;
    QString toJson() const override;
    DPTypeIPv4 *_init(const QString &defaultValue);

    const QString &defaultValue() const { return m_defaultValue; }

    // The dotted address a.b.c.d (each part 0 to 255) in its plain form, or
    // a null text when the text is no such address.
    static QString normalizedAddress(const QString &text);

private:
    QString m_defaultValue;
};

} // namespace qel
