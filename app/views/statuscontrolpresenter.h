#pragma once

#include <dummyitemmodel.h>
#include <istatuscontrolpresenter.h>

#include <QMap>

#include <functional>

namespace App {

class Settings;

// The status gauge of this unit, which has neither battery nor load gauge
// readings: the readings are constants, and only the gauge thresholds are
// kept, in the settings store's thresholds, which hold hundredths of a
// percent and which the status bars share. The levels are fractions here,
// as the interface has them (0.8 is stored as 8000), and obey the store's
// rule of the levels; with no battery, the meters offered are the load and
// none.
class StatusControlPresenter : public Pelmora::IStatusControlPresenter
{
    Q_OBJECT
public:
    // The settings store is an App::Settings.
    explicit StatusControlPresenter(Pelmora::ISettings &settings);
    ~StatusControlPresenter() override;

    double loadPercent() const override;
    double loadPower() const override;
    double batteryPercent() const override;
    double batteryTime() const override;
    bool isLoadAvailable() const override;
    bool supportsLoadAsPercent() const override;
    bool isBatteryInfoAvailable() const override;
    bool supportsBatteryAsPercent() const override;
    double criticalThreshold(Pelmora::IStatusControlPresenter::GaugeMeter meter) const override;
    double warningThreshold(Pelmora::IStatusControlPresenter::GaugeMeter meter) const override;
    double topCritical() const override;
    double bottomCritical() const override;
    double topWarning() const override;
    double bottomWarning() const override;
    // Stored; the store's change is announced, from here as from any
    // other writer of the thresholds (the bars share them, an import).
    void setTopCritical(double critical) override;
    void setBottomCritical(double critical) override;
    void setTopWarning(double warning) override;
    void setBottomWarning(double warning) override;
    int criticalThresholdMin(Pelmora::IStatusControlPresenter::GaugeMeter meter) const override;
    int criticalThresholdMax(Pelmora::IStatusControlPresenter::GaugeMeter meter) const override;
    int warningThresholdMin(Pelmora::IStatusControlPresenter::GaugeMeter meter) const override;
    int warningThresholdMax(Pelmora::IStatusControlPresenter::GaugeMeter meter) const override;
    QList<int> supportedTopMeters() const override;
    QList<int> supportedBottomMeters() const override;
    QString thresholdsRefusal(int topMeter, double topWarning, double topCritical, int bottomMeter,
                              double bottomWarning, double bottomCritical) const override;
    bool saveThresholds(int topMeter, double topWarning, double topCritical, int bottomMeter, double bottomWarning,
                        double bottomCritical) override;
    bool dataNotAvailable() override;
    QelModels::AbstractTableModel *statusControlTableModel() override;

    // Calls announce with each threshold the store changes, whoever
    // writes it (this gauge, the bars that share the levels, an import)
    // and when a cached write is rolled back; for as long as context lives.
    static void followThresholds(Settings &store, QObject *context, const std::function<void(int)> &announce);
    // The setups' answer to gauge levels the store refuses (by Threshold, in
    // hundredths of a percent): empty when it takes them all.
    static QString levelsRefusal(const Settings &store, const QMap<int, double> &levels);
    // The setups' answer to a level outside its range (percent).
    static QString levelRangeText(double minimum, double maximum);

private:
    void announceThreshold(int which);
    double threshold(int which) const;
    void storeThreshold(int which, double value);
    QMap<int, double> levels(double topWarning, double topCritical, double bottomWarning, double bottomCritical) const;

    QelModels::DummyItemModel m_tableModel;
    Settings *m_store; // not owned; null for another store
};

} // namespace App
