/*
 * Gives QML the list of panels as enum values, which a derived class supplies. The derived class
 * must emit panelsChanged when its list changes, since bindings read it again only then.
 */
#pragma once

#include "ipresenter.h"

#include <QVariantList>

namespace Pelmora {

// Which panels the status screen may show.
class PELMORA_EXPORT IStatusScreenPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QVariantList supportedPanels READ supportedPanels NOTIFY panelsChanged)
public:
    // Numbered in order from NoPanel, 0, through StatusPanel, 2, to CUSTOM_STATUS_PANEL, 11;
    // supportedPanels hands these out as plain ints, so reordering changes what a stored or
    // literal number means.
    enum Panel {
        NoPanel = 0,
        OneLinePanel,
        StatusPanel,
        AlarmsPanel,
        RunHoursPanel,
        ServiceHistoryPanel,
        EventLogPanel,
        BatteryCycleMonitorSummaryPanel,
        EnergyLogPanel,
        BatteryLogPanel,
        BatteryTimeRemainingPanel,
        CUSTOM_STATUS_PANEL
    };
    Q_ENUM(Panel)

    IStatusScreenPresenter();
    ~IStatusScreenPresenter() override;

    void handleLanguageChanged() override;

    // Panel values, as ints.
    virtual QVariantList supportedPanels() const = 0;

Q_SIGNALS:
    void panelsChanged();
};

} // namespace Pelmora
