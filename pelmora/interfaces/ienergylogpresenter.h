#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the energy log screen.
class PELMORA_EXPORT IEnergyLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(Range range READ range WRITE setRange NOTIFY energyLogGraphChanged)
public:
    enum Range { LastHour = 0, LastDay, LastWeek, LastYear, All };
    Q_ENUM(Range)

    IEnergyLogPresenter();
    ~IEnergyLogPresenter() override;

    Range range() const { return m_range; }
    void setRange(Range range);

Q_SIGNALS:
    void energyLogGraphChanged();

private:
    Range m_range = LastHour;
};

} // namespace Pelmora
