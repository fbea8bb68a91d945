#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QMetaObject>
#include <QString>

namespace Pelmora {

class ISettings;

// Presenter of the circular status gauge: an upper and a lower meter, each
// showing the load, the battery or nothing, and the rotating centre
// readings (gauge tables). The program supplies the raw load and battery
// readings, the thresholds and the centre table; the interface routes the
// readings to the two meters, makes their texts and keeps the user's
// choices in the settings.
class PELMORA_EXPORT IStatusControlPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(double batteryPercent READ batteryPercent NOTIFY batteryPercentChanged)
    Q_PROPERTY(double batteryTime READ batteryTime NOTIFY batteryTimeChanged)
    Q_PROPERTY(double loadPercent READ loadPercent NOTIFY loadPercentChanged)
    Q_PROPERTY(double loadPower READ loadPower NOTIFY loadPowerChanged)
    Q_PROPERTY(bool isLoadAvailable READ isLoadAvailable NOTIFY loadAvailableChanged)
    Q_PROPERTY(bool supportsLoadAsPercent READ supportsLoadAsPercent NOTIFY supportsLoadAsPercentChanged)
    Q_PROPERTY(bool isBatteryInfoAvailable READ isBatteryInfoAvailable NOTIFY batteryInfoAvailableChanged)
    Q_PROPERTY(bool supportsBatteryAsPercent READ supportsBatteryAsPercent NOTIFY supportsBatteryAsPercentChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *statusControlTableModel READ statusControlTableModel CONSTANT)
    Q_PROPERTY(bool dataNotAvailable READ dataNotAvailable NOTIFY dataNotAvailableChanged)
    Q_PROPERTY(GaugeMeter topMeter READ topMeter WRITE setTopMeter NOTIFY topMeterChanged)
    Q_PROPERTY(GaugeMeter bottomMeter READ bottomMeter WRITE setBottomMeter NOTIFY bottomMeterChanged)
    Q_PROPERTY(double topPercent READ topPercent NOTIFY topPercentChanged)
    Q_PROPERTY(double topValue READ topValue NOTIFY topValueChanged)
    Q_PROPERTY(double bottomPercent READ bottomPercent NOTIFY bottomPercentChanged)
    Q_PROPERTY(double bottomValue READ bottomValue NOTIFY bottomValueChanged)
    Q_PROPERTY(bool isTopAvailable READ isTopAvailable NOTIFY topAvailableChanged)
    Q_PROPERTY(bool supportsTopAsPercent READ supportsTopAsPercent NOTIFY supportsTopAsPercentChanged)
    Q_PROPERTY(bool isBottomAvailable READ isBottomAvailable NOTIFY bottomAvailableChanged)
    Q_PROPERTY(bool supportsBottomAsPercent READ supportsBottomAsPercent NOTIFY supportsBottomAsPercentChanged)
    Q_PROPERTY(double topCritical READ topCritical WRITE setTopCritical NOTIFY topCriticalChanged)
    Q_PROPERTY(double bottomCritical READ bottomCritical WRITE setBottomCritical NOTIFY bottomCriticalChanged)
    Q_PROPERTY(double topWarning READ topWarning WRITE setTopWarning NOTIFY topWarningChanged)
    Q_PROPERTY(double bottomWarning READ bottomWarning WRITE setBottomWarning NOTIFY bottomWarningChanged)
    Q_PROPERTY(QString topTitle READ topTitle NOTIFY topTitleChanged)
    Q_PROPERTY(QString bottomTitle READ bottomTitle NOTIFY bottomTitleChanged)
    Q_PROPERTY(QString topSubTitle READ topSubTitle NOTIFY topSubTitleChanged)
    Q_PROPERTY(QString bottomSubTitle READ bottomSubTitle NOTIFY bottomSubTitleChanged)
    Q_PROPERTY(MeterDirection topMeterDirection READ topMeterDirection NOTIFY topMeterDirectionChanged)
    Q_PROPERTY(MeterDirection bottomMeterDirection READ bottomMeterDirection NOTIFY bottomMeterDirectionChanged)
    Q_PROPERTY(int centerReadingsCount READ centerReadingsCount NOTIFY centerReadingsChanged)
    Q_PROPERTY(GaugeTable currentTable READ currentTable NOTIFY currentTableChanged)
    Q_PROPERTY(QList<int> supportedTopMeters READ supportedTopMeters NOTIFY supportedTopMetersChanged)
    Q_PROPERTY(QList<int> supportedBottomMeters READ supportedBottomMeters NOTIFY supportedBottomMetersChanged)
public:
    // A fixed underlying type: a stored name that is no meter name loads as
    // -1, a meter that is none of the three.
    enum GaugeMeter : int { LoadMeter = 0, BatteryMeter, None };
    Q_ENUM(GaugeMeter)
    // Bit values; a value's position in this list is its centre reading index.
    enum GaugeTable : int {
        GaugeVoltage = 1,
        GaugeCurrent = 2,
        GaugeKW = 4,
        GaugeVA = 8,
        GaugeLoadVA = 16,
        GaugeLoadCurrent = 32,
        GaugeLoadPercentVA = 64,
        GaugeLoadPercentCurrent = 128
    };
    Q_ENUM(GaugeTable)
    enum MeterDirection { FrowardDirection = 0, ReverseDirection };
    Q_ENUM(MeterDirection)

    // settings must outlive the presenter.
    explicit IStatusControlPresenter(ISettings &settings);
    ~IStatusControlPresenter() override;

    // Loads the meter choice and the selected centre readings, and relays
    // the readings of the chosen meters.
    void init() override;
    void handleLanguageChanged() override;

    // Percentages are fractions (1.0 = 100 %), the battery time is in hours,
    // the load power in kW.
    virtual double loadPercent() const = 0;
    virtual double loadPower() const = 0;
    virtual double batteryPercent() const = 0;
    virtual double batteryTime() const = 0;
    virtual bool isLoadAvailable() const = 0;
    virtual bool supportsLoadAsPercent() const = 0;
    virtual bool isBatteryInfoAvailable() const = 0;
    virtual bool supportsBatteryAsPercent() const = 0;
    // Fractions.
    Q_INVOKABLE virtual double criticalThreshold(Pelmora::IStatusControlPresenter::GaugeMeter meter) const = 0;
    Q_INVOKABLE virtual double warningThreshold(Pelmora::IStatusControlPresenter::GaugeMeter meter) const = 0;
    virtual double topCritical() const = 0;
    virtual double bottomCritical() const = 0;
    virtual double topWarning() const = 0;
    virtual double bottomWarning() const = 0;
    virtual void setTopCritical(double critical) = 0;
    virtual void setBottomCritical(double critical) = 0;
    virtual void setTopWarning(double warning) = 0;
    virtual void setBottomWarning(double warning) = 0;
    // True when the centre has nothing to show.
    virtual bool dataNotAvailable() = 0;
    // The centre reading shown now, with its header.
    virtual QelModels::AbstractTableModel *statusControlTableModel() = 0;

    // Ranges of the threshold sliders in percent.
    Q_INVOKABLE virtual int criticalThresholdMin(Pelmora::IStatusControlPresenter::GaugeMeter meter) const;
    Q_INVOKABLE virtual int criticalThresholdMax(Pelmora::IStatusControlPresenter::GaugeMeter meter) const;
    Q_INVOKABLE virtual int warningThresholdMin(Pelmora::IStatusControlPresenter::GaugeMeter meter) const;
    Q_INVOKABLE virtual int warningThresholdMax(Pelmora::IStatusControlPresenter::GaugeMeter meter) const;
    // The rule of the thresholds, the one the setup's Save obeys: why the
    // levels of the two halves (fractions, each half for the meter given)
    // may not be stored together; empty when they may. The library's: a
    // load meter warns below its critical level, a battery meter above it.
    Q_INVOKABLE virtual QString thresholdsRefusal(int topMeter, double topWarning, double topCritical, int bottomMeter,
                                                  double bottomWarning, double bottomCritical) const;
    // Stores the four levels together when thresholdsRefusal lets them by;
    // false, with nothing stored, otherwise.
    Q_INVOKABLE virtual bool saveThresholds(int topMeter, double topWarning, double topCritical, int bottomMeter,
                                            double bottomWarning, double bottomCritical);
    // The setup's refusals of a warning level on the wrong side of its
    // critical level.
    static QString warningBelowCriticalText();
    static QString warningAboveCriticalText();
    // The meters offered in the setup panel, in the order offered.
    virtual QList<int> supportedTopMeters() const;
    virtual QList<int> supportedBottomMeters() const;

    GaugeMeter topMeter() const { return m_topMeter; }
    // Stores and relays another meter; writes the setting.
    void setTopMeter(Pelmora::IStatusControlPresenter::GaugeMeter meter);
    GaugeMeter bottomMeter() const { return m_bottomMeter; }
    void setBottomMeter(Pelmora::IStatusControlPresenter::GaugeMeter meter);

    double topPercent() const { return routedPercent(m_topMeter); }
    double topValue() const { return routedValue(m_topMeter); }
    bool isTopAvailable() const { return routedAvailable(m_topMeter); }
    bool supportsTopAsPercent() const { return routedSupportsPercent(m_topMeter); }
    double bottomPercent() const { return routedPercent(m_bottomMeter); }
    double bottomValue() const { return routedValue(m_bottomMeter); }
    bool isBottomAvailable() const { return routedAvailable(m_bottomMeter); }
    bool supportsBottomAsPercent() const { return routedSupportsPercent(m_bottomMeter); }

    QString topTitle() const { return title(m_topMeter); }
    QString bottomTitle() const { return title(m_bottomMeter); }
    QString topSubTitle() const { return subTitle(m_topMeter); }
    QString bottomSubTitle() const { return subTitle(m_bottomMeter); }
    // The battery fills the gauge the other way round.
    MeterDirection topMeterDirection() const;
    MeterDirection bottomMeterDirection() const;

    int centerReadingsCount() const;
    GaugeTable currentTable() const { return m_currentTable; }
    // The selected centre readings as a set of GaugeTable bits.
    int selectedTables() const { return m_selectedTables; }

    GaugeTable gaugeTable() const { return m_gaugeTable; }
    void setGaugeTable(Pelmora::IStatusControlPresenter::GaugeTable table);

    Q_INVOKABLE QString gaugeMeterToString(Pelmora::IStatusControlPresenter::GaugeMeter meter) const;
    // Empty for a value that is no GaugeTable value.
    Q_INVOKABLE QString gaugeTableToString(Pelmora::IStatusControlPresenter::GaugeTable table) const;
    // The text of the index-th centre reading; empty outside 0 to 7.
    Q_INVOKABLE QString gaugeTableToString(int index) const;
    // Moves the centre to the next selected reading, wrapping around.
    Q_INVOKABLE void nextTable();
    Q_INVOKABLE bool isCenterReadingSelected(int index) const;
    // One reading always stays selected; deselecting the one shown moves
    // the centre on first.
    Q_INVOKABLE void selectCenterReading(int index, bool selected);

    // "Battery: hh:mm:ss" for a time in hours.
    QString getRemainingTime(double hours) const;

Q_SIGNALS:
    void batteryPercentChanged();
    void batteryTimeChanged();
    void loadPercentChanged();
    void loadPowerChanged();
    void loadAvailableChanged();
    void supportsLoadAsPercentChanged();
    void batteryInfoAvailableChanged();
    void supportsBatteryAsPercentChanged();
    void dataNotAvailableChanged();
    void topMeterChanged();
    void bottomMeterChanged();
    void topPercentChanged();
    void topValueChanged();
    void bottomPercentChanged();
    void bottomValueChanged();
    void topAvailableChanged();
    void supportsTopAsPercentChanged();
    void bottomAvailableChanged();
    void supportsBottomAsPercentChanged();
    void topCriticalChanged();
    void bottomCriticalChanged();
    void topWarningChanged();
    void bottomWarningChanged();
    void topTitleChanged();
    void bottomTitleChanged();
    void topSubTitleChanged();
    void bottomSubTitleChanged();
    void topMeterDirectionChanged();
    void bottomMeterDirectionChanged();
    void centerReadingsChanged();
    void currentTableChanged(Pelmora::IStatusControlPresenter::GaugeTable arg);
    void supportedTopMetersChanged();
    void supportedBottomMetersChanged();
    // The selection of centre readings changed.
    void gaugeTableChanged();

protected:
    ISettings &m_settings; // not owned

private:
    // Whether the user may set up the gauge; a refusal is logged.
    bool mayChange() const;
    // The signals of one gauge, so that one routine relays either gauge.
    struct GaugeSignals
    {
        void (IStatusControlPresenter::*meterChanged)();
        void (IStatusControlPresenter::*percentChanged)();
        void (IStatusControlPresenter::*valueChanged)();
        void (IStatusControlPresenter::*availableChanged)();
        void (IStatusControlPresenter::*supportsPercentChanged)();
        void (IStatusControlPresenter::*criticalChanged)();
        void (IStatusControlPresenter::*warningChanged)();
        void (IStatusControlPresenter::*titleChanged)();
        void (IStatusControlPresenter::*subTitleChanged)();
        void (IStatusControlPresenter::*directionChanged)();
    };
    static const GaugeSignals topGauge;
    static const GaugeSignals bottomGauge;

    void relay(const GaugeSignals &gauge, GaugeMeter meter, QList<QMetaObject::Connection> &connections);
    void storeSelectedTables();

    double routedPercent(GaugeMeter meter) const;
    double routedValue(GaugeMeter meter) const;
    bool routedAvailable(GaugeMeter meter) const;
    bool routedSupportsPercent(GaugeMeter meter) const;
    QString title(GaugeMeter meter) const;
    QString subTitle(GaugeMeter meter) const;

    GaugeMeter m_topMeter = LoadMeter;
    GaugeMeter m_bottomMeter = BatteryMeter;
    GaugeTable m_currentTable = GaugeVoltage;
    GaugeTable m_gaugeTable = GaugeVoltage;
    int m_selectedTables = 0xff;
    QList<QMetaObject::Connection> m_topRelays;
    QList<QMetaObject::Connection> m_bottomRelays;
};

} // namespace Pelmora
