/*
 * Declares a battery settings presenter that keeps no settings of its own. The settings object
 * goes to the base class, which also tracks the selected setting that decides the panel. The only
 * data member is an empty table handed out as the settings list.
 */
#pragma once

#include <dummyitemmodel.h>
#include "ibatterysettingspresenter.h"

namespace App {

// The unit has no battery. The settings screen still offers the battery
// identification settings on its basic panel; every other answer is empty
// and the discharge curve has no points.
class BatterySettingsPresenter : public Pelmora::IBatterySettingsPresenter
{
    Q_OBJECT
public:
    // The settings are passed on by reference to the base.
    explicit BatterySettingsPresenter(Pelmora::ISettings &settings);
    ~BatterySettingsPresenter() override;

    void init() override;

    QelModels::AbstractTableModel *settingsListModel() override;
    // Depends on the base's selected setting, and falls back on an empty panel for a setting
    // without one.
    QUrl selectedSettingsPanel() override;
    QString serial() override;
    QString model() override;
    QString manufacturer() override;
    void setSerial(const QString &serial) override;
    void setModel(const QString &model) override;
    void setManufacturer(const QString &manufacturer) override;
    // Setting ids as integers, not the values behind them; the five lists after this one are
    // empty.
    QVariantList basicSettingsFields() override;
    QVariantList autoBatteryTestSettingsFields() override;
    QVariantList manualBatteryTestSettingsFields() override;
    QVariantList equalizeChargeSettingsFields() override;
    QVariantList lowBatteryWarningSettingsFields() override;
    QVariantList batteryTempDisconnectSettingsFields() override;

    // Always 0, so there is no valid index for the point accessors that follow.
    int breakerPointsCount() override;
    void setVoltageForBreakerPoint(int index, int voltage) override;
    void setRunTimeForBreakerPoint(int index, int runTime) override;
    int getVoltageForBreakerPoint(int index) override;
    int getRunTimeForBreakerPoint(int index) override;
    bool autoScalePreffered() override;
    void setAutoScalePreffered(bool preferred) override;
    // All bounds and limits of the graph are 0.0, and setting a bound has no effect.
    double topYBound() override;
    double bottomYBound() override;
    double leftXBound() override;
    double rightXBound() override;
    void setTopYBound(double bound) override;
    void setBottomYBound(double bound) override;
    void setLeftXBound(double bound) override;
    void setRightXBound(double bound) override;
    double maxYBound() override;
    double minYBound() override;
    double maxXBound() override;
    double minXBound() override;

private:
    // Owned here and handed out by pointer, so it must not be deleted by a caller.
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
