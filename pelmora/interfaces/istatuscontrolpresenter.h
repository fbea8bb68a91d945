#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

namespace Pelmora {

class ISettings;

// Presenter of the circular status gauge: the upper and lower meters and the
// rotating centre readings (gauge tables), kept in the settings.
class PELMORA_EXPORT IStatusControlPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *statusControlTableModel READ statusControlTableModel CONSTANT)
    Q_PROPERTY(bool dataNotAvailable READ dataNotAvailable NOTIFY dataNotAvailableChanged)
    Q_PROPERTY(GaugeMeter topMeter READ topMeter NOTIFY topMeterChanged)
    Q_PROPERTY(GaugeMeter bottomMeter READ bottomMeter NOTIFY bottomMeterChanged)
    Q_PROPERTY(GaugeTable currentTable READ currentTable NOTIFY currentTableChanged)
public:
    enum GaugeMeter { LoadMeter = 0, BatteryMeter, None };
    Q_ENUM(GaugeMeter)
    // Bit values; a value's position in this list is its centre reading index.
    enum GaugeTable {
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

    explicit IStatusControlPresenter(ISettings &settings);
    ~IStatusControlPresenter() override;

    // Loads the meter choice and the selected centre readings.
    void init() override;
    void handleLanguageChanged() override;

    // True when the centre of the gauge has nothing to show.
    virtual bool dataNotAvailable() = 0;
    virtual QelModels::AbstractTableModel *statusControlTableModel() = 0;

    GaugeMeter topMeter() const { return m_topMeter; }
    GaugeMeter bottomMeter() const { return m_bottomMeter; }
    GaugeTable currentTable() const { return m_currentTable; }
    int selectedTables() const { return m_selectedTables; }

    // Switches the centre to the next selected reading, wrapping around.
    Q_INVOKABLE void nextTable();

Q_SIGNALS:
    void dataNotAvailableChanged();
    void topMeterChanged();
    void bottomMeterChanged();
    void currentTableChanged(Pelmora::IStatusControlPresenter::GaugeTable arg);
    void gaugeTableChanged();

protected:
    ISettings &m_settings;

private:
    GaugeMeter m_topMeter = LoadMeter;
    GaugeMeter m_bottomMeter = BatteryMeter;
    GaugeTable m_currentTable = GaugeVoltage;
    int m_selectedTables = 0xff;
};

} // namespace Pelmora
