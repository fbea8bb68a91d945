#pragma once

#include "fakepresenters.h"

#include <QAbstractListModel>
#include <QVariantList>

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

    Q_INVOKABLE void setDisplayIsShuttingDown(bool shuttingDown);
    Q_INVOKABLE void setCommunicationsUnavailable(bool unavailable);
    Q_INVOKABLE void setUserRole(int role);

private:
    bool m_shuttingDown = false;
    bool m_communicationsUnavailable = false;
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
    // The symbols whose details were asked for, in order.
    Q_INVOKABLE QStringList detailsRequests() const { return m_requests; }
    Q_INVOKABLE QObject *detailsModel() const { return m_details; }

private:
    QVariant m_attachedUnitId;
    int m_animationRate = 75;
    DetailsListModel *m_details; // child
    QStringList m_requests;
};

} // namespace PelmoraTest
