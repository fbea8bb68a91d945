#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace QelModels {
class TableModel;
} // namespace QelModels

namespace Pelmora {

class ISettings;

// Settings of the unit's network interfaces, kept in the settings group named
// after the interface and read from the store on every access.
//
// The per-interface operations act on the selected interface. A selection
// outside the interface list writes nothing, and an option index outside its
// list is never used to read it: the setters ignore it and the export writes
// an empty text.
class PELMORA_EXPORT INetworkSettingsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *networkInterfaceModel READ networkInterfaceModel CONSTANT)
    Q_PROPERTY(int selectedInterface READ selectedInterface WRITE setSelectedInterface NOTIFY selectedInterfaceChanged)
    Q_PROPERTY(QStringList statuses READ statuses NOTIFY selectedInterfaceChanged)
    Q_PROPERTY(int currentStatus READ currentStatus WRITE setStatus NOTIFY currentStatusChanged)
    Q_PROPERTY(QString mac READ mac NOTIFY selectedInterfaceChanged)
    Q_PROPERTY(int type READ type NOTIFY selectedInterfaceChanged)
    Q_PROPERTY(QStringList ipConfigs READ ipConfigs NOTIFY selectedInterfaceChanged)
    Q_PROPERTY(int currentIpConfig READ currentIpConfig WRITE setIpConfig NOTIFY currentIPConfigChanged)
    Q_PROPERTY(QString currentIpAddr READ currentIpAddr WRITE setIpAddr NOTIFY currentIPAddrChanged)
    Q_PROPERTY(QString currentNetMask READ currentNetMask WRITE setNetMask NOTIFY currentNetMaskChanged)
    Q_PROPERTY(QString currentGateway READ currentGateway WRITE setGateway NOTIFY currentGatewayChanged)
    Q_PROPERTY(int currentBitrate READ currentBitrate WRITE setBitrate NOTIFY currentBitrateChanged)
    // Fixed per class, so QML binds them without a change signal.
    Q_PROPERTY(bool canStatusReadOnly READ canStatusReadOnly CONSTANT)
    Q_PROPERTY(bool bitRateReadOnly READ bitRateReadOnly CONSTANT)
    // The limits isBitRateValid() holds a bit rate to, for the screens' rows.
    Q_PROPERTY(int minimumBitrate READ minimumBitrate CONSTANT)
    Q_PROPERTY(int maximumBitrate READ maximumBitrate CONSTANT)
public:
    enum InterfaceKind { EthernetInterface = 0, CanInterface = 1 };

    explicit INetworkSettingsPresenter(ISettings &settings);
    ~INetworkSettingsPresenter() override;

    void init() override;
    void handleLanguageChanged() override;
    QString customLabelGroup() const override;
    bool exportSettings(QSettings &settings) override;
    void restoreSettings(const ISettings &source, QStringList *notTaken, bool apply = true) override;

    virtual QelModels::AbstractTableModel *networkInterfaceModel() const;
    virtual bool canStatusReadOnly() const;
    virtual bool bitRateReadOnly() const;
    // True for 0 to 1000000 bit/s inclusive.
    Q_INVOKABLE virtual bool isBitRateValid(int bitrate) const;
    static constexpr int MinimumBitrate = 0;
    static constexpr int MaximumBitrate = 1000000;
    int minimumBitrate() const { return MinimumBitrate; }
    int maximumBitrate() const { return MaximumBitrate; }

public Q_SLOTS:
    virtual void setStatus(int index, bool force);
    // Static only with a stored address and mask.
    virtual void setIpConfig(int index);
    // A static interface keeps its address and mask: an empty text for
    // either is refused while the interface is static.
    virtual void setIpAddr(const QString &address);
    virtual void setNetMask(const QString &mask);
    virtual void setGateway(const QString &gateway);
    virtual void setBitrate(int bitrate, bool force);

public:
    // Kind and name of every interface, in table order.
    virtual QList<QPair<int, QString>> supportedInterfaces() const;
    // Defaults for an interface without stored values.
    virtual QVariant defaultStatus(const QString &interfaceName);
    virtual QVariant defaultIpConfig(const QString &interfaceName);
    virtual QVariant defaultBitrate(const QString &interfaceName);

    int selectedInterface() const;
    QStringList statuses() const;
    QStringList ipConfigs() const;
    // Option index of the stored text; -1 when it is not an option.
    int currentStatus() const;
    int currentIpConfig() const;
    // Address and mask read empty unless the configuration is Static.
    QString currentIpAddr() const;
    QString currentNetMask() const;
    QString currentGateway() const;
    int currentBitrate() const;
    // Kind of the selected interface; EthernetInterface outside the list.
    int type() const;
    QString mac() const;

    Q_INVOKABLE QString activeStatus() const;
    Q_INVOKABLE QString activeIP() const;
    Q_INVOKABLE QStringList optionsForValues(const QStringList &values) const;
    // The form rule of an address the screen edits ("IpAddr", "Netmask",
    // "Gateway"), the one the setters and the import apply: why `text` is
    // not of that form; empty when it is, or for an empty text (which the
    // setters judge by the interface's configuration).
    Q_INVOKABLE QString textRefusal(const QString &key, const QString &text) const;

    void initStatuses();
    void initIpConfigs();

public Q_SLOTS:
    void setSelectedInterface(int index);
    void setStatus(int index);
    void setBitrate(int bitrate);
    void handleNetworkSettingsChanged(const QString &group, const QString &key);
    void handleLabelChanged(const QString &group);

Q_SIGNALS:
    void selectedInterfaceChanged(int index);
    void currentStatusChanged(int status);
    void currentIPConfigChanged(int ipConfig);
    void currentIPAddrChanged(const QString &address);
    void currentNetMaskChanged(const QString &mask);
    void currentGatewayChanged(const QString &gateway);
    void currentBitrateChanged(int bitrate);

protected:
    // Name of the selected interface; empty when the selection is outside
    // the interface list, in which case nothing may be written.
    QString selectedInterfaceName() const;

private:
    // The selected entry's values as the unit shows them and its export
    // writes them, by key.
    QVariantMap shownValues() const;
    // The default hooks are not const; the const getters reach them here.
    INetworkSettingsPresenter *self() const { return const_cast<INetworkSettingsPresenter *>(this); }
    void setHeaders();
    QString readText(const QString &key, const QVariant &fallback = QString()) const;
    void writeText(const QString &key, const QString &text);
    // Whether the user may change the network settings; a refusal is logged.
    bool mayChange() const;
    // Whether a value may be stored; a refused one is logged as a warning.
    bool acceptsBitrate(int bitrate) const;
    bool acceptsAddress(const QString &key, const QString &text) const;
    // Whether the stored address and mask make a static interface.
    bool hasStaticAddress() const;

    ISettings &m_settings;
    int m_selectedInterface = -1;
    QelModels::TableModel *m_interfaces; // child of the presenter
    QStringList m_statuses;
    QStringList m_ipConfigs;
    bool m_writing = false;
};

} // namespace Pelmora
