#pragma once

#include <dummyitemmodel.h>
#include <ionelinepresenter.h>

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include <initializer_list>

namespace Model {
class DataModel;
}

namespace Pelmora {
class ISettings;
}

namespace App {

class ConfigureUnitPresenter;

// The unit's one-line diagram: which scene shows the unit, its inputs,
// transformers, panel boards and subfeeds in display order with their names
// and states, the power-line states between them, and the board the user
// selected. Nothing of the configuration is copied: every list and state is
// computed when read, from the unit configuration, the data model's board
// objects and the active alarms. List refreshes are coalesced by timers so
// that a save of many settings rebuilds a scene once.
class OneLinePresenter : public Pelmora::IOneLinePresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedBoardId READ selectedBoardId WRITE setSelectedBoardId NOTIFY selectedBoardIdChanged)
    Q_PROPERTY(QVariantMap selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(bool input1Enabled READ input1Enabled NOTIFY input1EnabledChanged)
    Q_PROPERTY(Pelmora::IOneLinePresenter::ItemState input1State READ input1State NOTIFY input1StateChanged)
    Q_PROPERTY(Pelmora::IOneLinePresenter::PowerLineState input1PowerLineState READ input1PowerLineState NOTIFY input1PowerLineStateChanged)
    Q_PROPERTY(bool input1BreakerInstalled READ input1BreakerInstalled NOTIFY input1BreakerInstalledChanged)
    Q_PROPERTY(bool input1BreakerOpen READ input1BreakerOpen NOTIFY input1BreakerOpenChanged)
    Q_PROPERTY(bool input2Enabled READ input2Enabled NOTIFY input2EnabledChanged)
    Q_PROPERTY(Pelmora::IOneLinePresenter::ItemState input2State READ input2State NOTIFY input2StateChanged)
    Q_PROPERTY(bool input2BreakerInstalled READ input2BreakerInstalled NOTIFY input2BreakerInstalledChanged)
    Q_PROPERTY(bool input2BreakerOpen READ input2BreakerOpen NOTIFY input2BreakerOpenChanged)
    Q_PROPERTY(Pelmora::IOneLinePresenter::PowerLineState input2PowerLineState READ input2PowerLineState NOTIFY input2PowerLineStateChanged)
    Q_PROPERTY(Pelmora::IOneLinePresenter::PowerLineState xfmrVoltageState READ xfmrVoltageState NOTIFY xfmrVoltageStateChanged)
    Q_PROPERTY(QString unitImageFileName READ unitImageFileName NOTIFY unitImageFileNameChanged)
    Q_PROPERTY(QVariantList xfmrList READ xfmrList NOTIFY xfmrListChanged)
    Q_PROPERTY(QVariantList panelList READ panelList NOTIFY panelListChanged)
    Q_PROPERTY(QVariantList subfeedList READ subfeedList NOTIFY subfeedListChanged)
public:
    static constexpr int ListDelayMs = 1000;

    OneLinePresenter(Model::DataModel *dataModel, Pelmora::ISettings *settings);
    ~OneLinePresenter() override;

    void init() override;
    void handleLanguageChanged() override;

    QVariant attachedUnitId() const override;
    QUrl oneLineQml() const override;
    QAbstractItemModel *itemDetailsModel() const override;
    bool isSystemView() const override { return false; }
    QString unitName() const override;
    QString itemName() const override { return QString(); }
    int powerLineAnimationRate() const override { return 0; }
    bool isSystemDisplayed() const override { return false; }

    // The scene of a unit; moves the selection to fit it.
    Q_INVOKABLE QUrl getOneLineQml(const QString &unitName) override;
    Q_INVOKABLE QList<QString> cachedOneLineUnits() override;
    Q_INVOKABLE QAbstractItemModel *getItemDetailsModel(const QString &id) override;
    Q_INVOKABLE QString getItemDetailsTitle(const QString &id) override;

    Q_INVOKABLE QString getXfmrName(int xfmrId) const;
    Q_INVOKABLE QString getPanelName(int panelId) const;
    Q_INVOKABLE Pelmora::IOneLinePresenter::ItemState getXfmrState(int xfmrId) const;
    Q_INVOKABLE Pelmora::IOneLinePresenter::ItemState getPanelState(int panelId) const;
    // A subfeed is {"board": subfeed board, "breaker": breaker id}.
    Q_INVOKABLE QString getSubfeedName(const QVariantMap &subfeedId) const;
    Q_INVOKABLE Pelmora::IOneLinePresenter::ItemState getSubfeedState(const QVariantMap &subfeedId) const;
    Q_INVOKABLE bool isPanelBoard(int board) const;
    Q_INVOKABLE bool isXFMRBoard(int board) const;
    Q_INVOKABLE bool isInputBoard(int board) const;

    // -1 (or NumBoards, as QML writes it) when no board is selected.
    int selectedBoardId() const { return m_selectedBoardId; }
    void setSelectedBoardId(int board);
    QVariantMap selectedItem() const { return m_selectedItem; }
    void setSelectedItem(const QVariantMap &item);

    bool input1Enabled() const;
    ItemState input1State() const;
    PowerLineState input1PowerLineState() const;
    bool input1BreakerInstalled() const;
    bool input1BreakerOpen() const;
    bool input2Enabled() const;
    ItemState input2State() const;
    PowerLineState input2PowerLineState() const;
    bool input2BreakerInstalled() const;
    bool input2BreakerOpen() const;
    PowerLineState xfmrVoltageState() const;

    QString unitImageFileName() const { return m_unitImageFileName; }

    // Board indexes of the enabled transformers.
    QVariantList xfmrList() const;
    // Enabled panel boards by logical panel id, then the subfeed modules
    // used as panels by the logical id of their mains breaker.
    QVariantList panelList() const;
    // The subfeeds of the stand-alone subfeed modules by logical breaker id.
    QVariantList subfeedList() const;

Q_SIGNALS:
    void selectedBoardIdChanged();
    void unitImageFileNameChanged();
    void xfmrListChanged();
    void xfmrStatusChanged(int xfmrId);
    void panelListChanged();
    void panelStatusChanged(int panelId);
    void subfeedListChanged();
    // The argument is a position in subfeedList.
    void subfeedStatusChanged(int subfeedId);
    void subfeedNameChanged(int subfeedId);
    void selectedItemChanged();
    void input1EnabledChanged();
    void input1StateChanged();
    void input1BreakerInstalledChanged();
    void input1BreakerOpenChanged();
    void input1PowerLineStateChanged();
    void input2EnabledChanged();
    void input2StateChanged();
    void input2BreakerInstalledChanged();
    void input2BreakerOpenChanged();
    void input2PowerLineStateChanged();
    void xfmrVoltageStateChanged();

public Q_SLOTS:
    void handleSettingsChanged(int setting);
    void unitImageToChange();
    // A unit setting was stored (group and key of the settings store).
    void valueChanged(const QString &group, const QString &key);
    // Connects to a board object, replacing earlier connections to it.
    void handleNewMainsCreated(int board);
    void handleTimerPanel();
    void handleTimerSubfeed();
    void startInputVoltageCheck();

private:
    ConfigureUnitPresenter *unit() const;
    QString unitNameSetting() const;
    ItemState boardState(int board) const;
    bool breakerOpen(int board) const;
    bool breakerInstalled(int board) const;
    bool alarmActive(int event) const;
    bool anyAlarmActive(std::initializer_list<int> events) const;
    void clearSelection();
    void connectSubfeedBreakers();
    static void startOnce(QTimer &timer);

    Model::DataModel *m_dataModel; // not owned
    QelModels::DummyItemModel m_detailsModel;
    int m_selectedBoardId = -1;
    Pelmora::ISettings *m_settings; // not owned
    QString m_unitImageFileName;
    QMap<QString, int> m_groupBoardMap;
    QVariantMap m_selectedItem;
    QList<QMetaObject::Connection> m_subfeedConnections;
    // The State connection of each board index; the other connections of
    // a board are kept beside it so that a reconnection replaces them all.
    QVector<QMetaObject::Connection> m_boardConnections;
    QVector<QList<QMetaObject::Connection>> m_boardExtraConnections;
    QTimer m_subfeedTimer;
    QTimer m_panelTimer;
    QTimer m_voltageCheckTimer;
};

} // namespace App
