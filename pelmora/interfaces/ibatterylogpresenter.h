#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the battery log screen.
class PELMORA_EXPORT IBatteryLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(Range range READ range WRITE setRange NOTIFY batteryLogGraphChanged)
public:
    enum Range { LastHour = 0, LastDay, LastWeek, LastYear, All };
    Q_ENUM(Range)

    IBatteryLogPresenter();
    ~IBatteryLogPresenter() override;

    Range range() const { return m_range; }
    void setRange(Range range);

Q_SIGNALS:
    void batteryLogGraphChanged();

private:
    Range m_range = LastHour;
};

} // namespace Pelmora
