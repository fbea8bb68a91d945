#pragma once

#include "fakepresenters.h"
#include "iauditlogpresenter.h"

#include <QAbstractListModel>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace QelModels {
class TableModel;
}

namespace PelmoraTest {

// Presenters of the stand-in presentation that QML tests drive: each adds
// setters for what the program's presenter would change by itself.

class TestShellPresenter : public FakeShellPresenter
{
    Q_OBJECT
public:
    explicit TestShellPresenter(Pelmora::ISettings &settings);

    bool displayIsShuttingDown() const override { return m_shuttingDown; }
    bool communicationsUnavailable() override { return m_communicationsUnavailable; }
    OrsanaServicesState orsanaServicesState() const override { return m_orsanaState; }
    OperationMode operationMode() const override { return m_operationMode; }
    bool footerVisible() const override { return m_footerVisible; }
    QVariantList screensToCacheAtStartup() const override { return m_cacheAtStartup; }
    QVariantList screensToCache() const override { return m_cache; }
    bool exportUseFileDialog() const override { return m_useFileDialog; }
    // Records the call and answers what setExportResult() chose.
    bool exportFile(const QString &fileName, const QString &destination, const QString &format) override;

    Q_INVOKABLE void setDisplayIsShuttingDown(bool shuttingDown);
    Q_INVOKABLE void setCommunicationsUnavailable(bool unavailable);
    Q_INVOKABLE void setUserRole(int role);
    Q_INVOKABLE void setOrsanaServicesState(int state);
    Q_INVOKABLE void setOperationMode(int mode);
    // Read by a frame when it is made: set it before.
    Q_INVOKABLE void setFooterVisible(bool visible) { m_footerVisible = visible; }
    Q_INVOKABLE void setScreensToCache(const QVariantList &screens) { m_cache = screens; }
    Q_INVOKABLE void setScreensToCacheAtStartup(const QVariantList &screens) { m_cacheAtStartup = screens; }
    Q_INVOKABLE void setExportUseFileDialog(bool use);
    // Replaces both supported sets at once and announces each.
    Q_INVOKABLE void setSupportedScreens(const QVariantList &screens);
    Q_INVOKABLE void setSupportedComponents(const QVariantList &components);
    // Makes these folders the only entries of a temporary media root (the
    // root is set through VCE_MEDIA_ROOT), where plain folders count as
    // media, and lists the destinations again.
    Q_INVOKABLE void setMediaFolders(const QStringList &names);
    Q_INVOKABLE void setExportResult(bool result) { m_exportResult = result; }
    // Every exportFile call so far as [fileName, destination, format].
    Q_INVOKABLE QVariantList exportCalls() const { return m_exportCalls; }
    Q_INVOKABLE void clearExportCalls() { m_exportCalls.clear(); }
    // A search table as the program's "globalSearchModel": the text, a
    // group and the screen to open; rows "Battery Log", "Battery Settings",
    // "Event Log" and "Network".
    Q_INVOKABLE QObject *searchModel();
    // A table of these rows (each a list of cell texts) for stand-in
    // presenters written in QML; it lives as long as the shell presenter.
    Q_INVOKABLE QObject *tableOf(const QVariantList &rows);

private:
    bool m_shuttingDown = false;
    bool m_communicationsUnavailable = false;
    OrsanaServicesState m_orsanaState = OrsanaServicesNotSupported;
    OperationMode m_operationMode = NoMode;
    bool m_footerVisible = false;
    bool m_useFileDialog = false;
    bool m_exportResult = true;
    QVariantList m_cache;
    QVariantList m_cacheAtStartup;
    QVariantList m_exportCalls;
    std::unique_ptr<QTemporaryDir> m_mediaRoot;
    QelModels::TableModel *m_searchModel = nullptr; // child
};

// The alarm counts come from a setter, not from a table.
class TestAlarmListPanelPresenter : public FakeAlarmListPanelPresenter
{
    Q_OBJECT
public:
    using FakeAlarmListPanelPresenter::FakeAlarmListPanelPresenter;
    int activeFaultCount() const override { return m_activeFaults; }
    // Announces alarmCountChanged() even when the count stays.
    Q_INVOKABLE void setActiveFaultCount(int count);

private:
    int m_activeFaults = 0;
};

// Keeps every login and logout besides writing the log.
class TestAuditLogPresenter : public Pelmora::IAuditLogPresenter
{
    Q_OBJECT
public:
    using IAuditLogPresenter::IAuditLogPresenter;
    void login(int user) override;
    void logout() override;
    // "login <role>" and "logout" in order.
    Q_INVOKABLE QStringList calls() const { return m_calls; }
    Q_INVOKABLE void clearCalls() { m_calls.clear(); }

private:
    QStringList m_calls;
};

class TestStatusScreenPresenter : public FakeStatusScreenPresenter
{
    Q_OBJECT
public:
    QVariantList supportedPanels() const override { return m_panels; }
    // Replaces the supported panels and announces them.
    Q_INVOKABLE void setSupportedPanels(const QVariantList &panels);

private:
    QVariantList m_panels;
};

// Its centre table has two readings, "Voltage" 480 V and "Current" 12 A.
class TestStatusControlPresenter : public FakeStatusControlPresenter
{
    Q_OBJECT
public:
    explicit TestStatusControlPresenter(Pelmora::ISettings &settings);
    ~TestStatusControlPresenter() override;

    bool dataNotAvailable() override { return m_dataNotAvailable; }
    QelModels::AbstractTableModel *statusControlTableModel() override;

    Q_INVOKABLE void setDataNotAvailable(bool notAvailable);
    // Empties the centre table, or fills it again.
    Q_INVOKABLE void setTableFilled(bool filled);

private:
    QelModels::TableModel *m_table; // owned
    bool m_dataNotAvailable = false;
};

// The rows of a symbol's details: level, isExpandable, isExpanded, itemType,
// name, status, uom and value, as the one-line presenter's tree proxy has them.
class DetailsListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit DetailsListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void onToggleTreeItem(int row);
    // Rows toggled so far, in order.
    Q_INVOKABLE QVariantList toggledRows() const { return m_toggled; }

private:
    QList<QVariantMap> m_rows;
    QVariantList m_toggled;
};

class TestOneLinePresenter : public FakeOneLinePresenter
{
    Q_OBJECT
public:
    TestOneLinePresenter();

    QVariant attachedUnitId() const override { return m_attachedUnitId; }
    // One details model for every symbol; the title names the symbol.
    QAbstractItemModel *getItemDetailsModel(const QString &id) override;
    QString getItemDetailsTitle(const QString &id) override;
    int powerLineAnimationRate() const override { return m_animationRate; }
    void setPowerLineAnimationRate(int rate) override;

    Q_INVOKABLE void setAttachedUnitId(const QVariant &id);
    bool isSystemView() const override { return m_systemView; }
    // Announced as a new diagram, as the presenter announces a change of view.
    Q_INVOKABLE void setSystemView(bool systemView)
    {
        m_systemView = systemView;
        Q_EMIT oneLineQmlChanged();
    }
    // The symbols whose details were asked for, in order.
    Q_INVOKABLE QStringList detailsRequests() const { return m_requests; }
    Q_INVOKABLE QObject *detailsModel() const { return m_details; }

private:
    QVariant m_attachedUnitId;
    bool m_systemView = true;
    int m_animationRate = 75;
    DetailsListModel *m_details; // child
    QStringList m_requests;
};

} // namespace PelmoraTest
