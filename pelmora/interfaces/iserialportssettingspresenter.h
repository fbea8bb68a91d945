#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QHash>
#include <QList>
#include <QSerialPort>
#include <QStringList>
#include <QVariant>

namespace QelModels {
class TableModel;
} // namespace QelModels

namespace Pelmora {

class ISettings;

// Serial-port settings: per port a type, communication address and line
// settings, kept in the settings group named after the port and on one
// QSerialPort object per port, which is never opened.
//
// Every option is handled as an index into the list that the (virtual) list
// getter answers, so a subclass's lists govern loading, setters, getters and
// the export alike. An index outside the list is never used to read it: the
// setters ignore it and the export writes an empty text.
class PELMORA_EXPORT ISerialPortsSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *serialPorts READ serialPorts CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QString name READ name NOTIFY currentIndexChanged)
    Q_PROPERTY(QStringList types READ types NOTIFY currentIndexChanged)
    Q_PROPERTY(bool commAddressAllowed READ commAddressAllowed NOTIFY currentIndexChanged)
    Q_PROPERTY(int currentType READ currentType WRITE setCurrentType NOTIFY currentTypeChanged)
    Q_PROPERTY(int currentCommAddress READ currentCommAddress WRITE setCurrentCommAddress NOTIFY currentCommAddressChanged)
    Q_PROPERTY(int minimumCommAddress READ minimumCommAddress NOTIFY currentIndexChanged)
    Q_PROPERTY(int maximumCommAddress READ maximumCommAddress CONSTANT)
    Q_PROPERTY(QStringList baudRates READ baudRates NOTIFY currentIndexChanged)
    Q_PROPERTY(int currentBaudRate READ currentBaudRate WRITE setCurrentBaudRate NOTIFY currentBaudRateChanged)
    Q_PROPERTY(QStringList dataBits READ dataBits NOTIFY currentIndexChanged)
    Q_PROPERTY(int currentDataBits READ currentDataBits WRITE setCurrentDataBits NOTIFY currentDataBitsChanged)
    Q_PROPERTY(QStringList flowControl READ flowControl NOTIFY currentIndexChanged)
    Q_PROPERTY(int currentFlowControl READ currentFlowControl WRITE setCurrentFlowControl NOTIFY currentFlowControlChanged)
    Q_PROPERTY(QStringList parity READ parity NOTIFY currentIndexChanged)
    Q_PROPERTY(int currentParity READ currentParity WRITE setCurrentParity NOTIFY currentParityChanged)
    Q_PROPERTY(QStringList stopBits READ stopBits NOTIFY currentIndexChanged)
    Q_PROPERTY(int currentStopBits READ currentStopBits WRITE setCurrentStopBits NOTIFY currentStopBitsChanged)
public:
    explicit ISerialPortsSettingsPresenter(ISettings &settings);
    ~ISerialPortsSettingsPresenter() override;

    void init() override;
    void handleLanguageChanged() override;
    QString customLabelGroup() const override;
    bool exportSettings(QSettings &settings) override;
    void restoreSettings(const ISettings &source, QStringList *notTaken, bool apply = true) override;

    // Option lists; an option's position is the value of its int property.
    virtual QStringList types() const;
    virtual int currentType() const;
    virtual bool commAddressAllowed() const;
    virtual QStringList baudRates() const;
    virtual QStringList dataBits() const;
    virtual QStringList flowControl() const;
    virtual QStringList parity() const;
    virtual QStringList stopBits() const;

public Q_SLOTS:
    virtual void setCurrentType(int type);
    virtual void setCurrentCommAddress(int address);
    virtual void setCurrentBaudRate(int baudRate);
    virtual void setCurrentDataBits(int dataBits);
    virtual void setCurrentFlowControl(int flowControl);
    virtual void setCurrentParity(int parity);
    virtual void setCurrentStopBits(int stopBits);

public:
    // Defaults for a port without stored values.
    virtual QVariant defaultType(const QString &portName);
    virtual QVariant defaultCommAddress(const QString &portName);
    virtual QVariant defaultBaudRate(const QString &portName);
    virtual QVariant defaultDataBits(const QString &portName);
    virtual QVariant defaultFlowControl(const QString &portName);
    virtual QVariant defaultParity(const QString &portName);
    virtual QVariant defaultStopBits(const QString &portName);

    // Lists the named ports at init instead of the ports the system
    // reports; each port's location is the device file of its name.
    void setAvailablePorts(const QStringList &portNames);

    // The communication addresses a port takes; the setter refuses others.
    static constexpr int MinCommAddress = 1;
    static constexpr int MaxCommAddress = 255;
    // The lowest address the current port takes: MinCommAddress, unless the
    // unit reserves more of them for a port.
    virtual int minimumCommAddress() const;
    int maximumCommAddress() const { return MaxCommAddress; }

    QelModels::AbstractTableModel *serialPorts() const;
    int currentIndex() const;
    // Display name of the current port: its custom label, else its name.
    QString name() const;
    // The current port's name; empty without a port.
    QString portName() const;
    // -1 without a current port, or when the port's value has no option.
    int currentCommAddress() const;
    int currentBaudRate() const;
    int currentDataBits() const;
    int currentFlowControl() const;
    int currentParity() const;
    int currentStopBits() const;

    Q_INVOKABLE QStringList optionsForValues(const QStringList &values) const;

    // Rebuild one text table (enumeration value to option text) and its
    // option list.
    void initBauds();
    void initDataBits();
    void initFlowControl();
    void initParity();
    void initStopBits();

public Q_SLOTS:
    void setCurrentIndex(int index);
    void handleSerialPortSettingChanged(const QString &group, const QString &key);
    void handleLabelChanged(const QString &group);

private Q_SLOTS:
    // What a port object announces, passed on for the shown port.
    void onBaudRateChanged(qint32 baudRate, QSerialPort::Directions directions);
    void onDataBitsChanged(QSerialPort::DataBits dataBits);
    void onFlowControlChanged(QSerialPort::FlowControl flowControl);
    void onParityChanged(QSerialPort::Parity parity);
    void onStopBitsChanged(QSerialPort::StopBits stopBits);

Q_SIGNALS:
    void currentIndexChanged(int index);
    void currentTypeChanged(int type);
    void currentCommAddressChanged(int address);
    // Each carries the position in the matching option list.
    void currentBaudRateChanged(int baudRate);
    void currentDataBitsChanged(int dataBits);
    void currentFlowControlChanged(int flowControl);
    void currentParityChanged(int parity);
    void currentStopBitsChanged(int stopBits);

private:
    // The selected entry's values as the unit shows them and its export
    // writes them, by key.
    QVariantMap shownValues() const;
    struct SerialPortEntry
    {
        QSerialPort *port = nullptr; // child of the presenter
        int type = 0;
        int commAddress = 0;
        QString name; // settings group and custom-label key
        int row = 0;
    };
    struct PortSource
    {
        QString name;
        QString location;
    };
    enum class LineSetting { BaudRate, DataBits, FlowControl, Parity, StopBits };

    void setHeaders();
    QList<PortSource> portsToList() const;
    // The row the per-port operations act on: the current index, or the
    // port being updated or exported.
    int activeRow() const;
    const SerialPortEntry *activeEntry() const;
    SerialPortEntry *activeEntry();
    bool isShownRow() const;
    // Whether the current port takes the address.
    bool acceptsCommAddress(int address) const;
    bool isShownPort(const QObject *port) const;
    void loadSetting(const QString &key);
    // Whether the user may change a serial port; a refusal is logged.
    bool mayChange() const;
    void setLineSetting(LineSetting setting, int index);
    int lineSettingIndex(LineSetting setting) const;
    QStringList options(LineSetting setting) const;
    const QHash<int, QString> &texts(LineSetting setting) const;

    ISettings &m_settings;
    QelModels::TableModel *m_ports; // child of the presenter
    int m_currentIndex = 0;
    int m_activeRow = -1; // -1: the current index
    QStringList m_types;
    QStringList m_baudRates;
    QStringList m_dataBits;
    QStringList m_flowControl;
    QStringList m_parity;
    QStringList m_stopBits;
    QHash<int, QString> m_baudTexts;
    QHash<int, QString> m_dataBitsTexts;
    QHash<int, QString> m_flowControlTexts;
    QHash<int, QString> m_parityTexts;
    QHash<int, QString> m_stopBitsTexts;
    QList<SerialPortEntry> m_entries;
    QStringList m_injectedPorts;
    bool m_portsInjected = false;
};

} // namespace Pelmora
