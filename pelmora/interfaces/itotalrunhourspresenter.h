#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the total run hours screen.
class PELMORA_EXPORT ITotalRunHoursPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedComponent READ selectedComponent WRITE setSelectedComponent
                   NOTIFY selectedComponentChanged)
public:
    ITotalRunHoursPresenter();
    ~ITotalRunHoursPresenter() override;

    virtual void setSelectedComponent(int index);
    virtual int selectedComponent() const;

Q_SIGNALS:
    void selectedComponentChanged(int index);

private:
    int m_selectedComponent = 0;
};

} // namespace Pelmora
