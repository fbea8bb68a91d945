#pragma once

#include "value.h"

namespace Pelmora {

// A breaker's state; the text given at construction is both short name and unit.
class PELMORA_EXPORT BreakerValue : public Value
{
    Q_OBJECT
public:
    // Fixed underlying type: owners may store codes beyond the named ones.
    enum BreakerStatus : int {
        BreakerOpen = 1,
        BreakerClosed = 2,
    };
    Q_ENUM(BreakerStatus)
    enum BreakerOptionStatus : int {
        OptionUnknown = 1,
        OptionInstalled,
        OptionNotInstalled,
    };
    Q_ENUM(BreakerOptionStatus)

    BreakerValue(QObject *parent, unsigned int id, const QString &text);
    ~BreakerValue() override;

    unsigned int id() const { return m_id; }
    BreakerStatus value() const { return m_status; }
    BreakerOptionStatus installed() const { return m_installed; }
    void setValue(BreakerStatus status);
    void setInstalled(BreakerOptionStatus installed);

    QString valueStr() const override;

private:
    const unsigned int m_id;
    BreakerStatus m_status = BreakerOpen;
    BreakerOptionStatus m_installed = OptionUnknown;
};

} // namespace Pelmora
