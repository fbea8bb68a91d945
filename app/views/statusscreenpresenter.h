#pragma once

#include <istatusscreenpresenter.h>

namespace App {

// The status screen of this unit shows the one-line diagram, the status
// panel, the alarms and the event log.
class StatusScreenPresenter : public Pelmora::IStatusScreenPresenter
{
    Q_OBJECT
public:
    StatusScreenPresenter();
    ~StatusScreenPresenter() override;

    QVariantList supportedPanels() const override;

private:
    const QVariantList m_panels;
};

} // namespace App
