#pragma once

#include <abstracttablemodel.h>
#include <treeproxymodel.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QVector>

namespace Model {
class DataModel;
}

namespace model {
class Input;
}

namespace Pelmora {
class BaseParameterModel;
class ISettings;
class ParameterModelTree;
}

namespace App {

class ConfigureUnitPresenter;

// The expandable text list of the whole unit's status: one parameter table
// per board in service and one per subfeed of the modules that have no
// mains breaker, in the unit's order, shown as a flat list of the visible
// tree rows. Configuration changes replace tables; the list is rebuilt at
// most once a second.
class StatusListModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Roles {
        LevelRole = 356,
        IsExpandableRole,
        IsExpandedRole,
        ItemTypeRole,
        NameRole,
        StatusRole,
        UomRole,
        ValueRole
    };
    static constexpr int BuildDelay = 1000;

    // The data model is the program's (Model::currentDataModel()).
    StatusListModel(Pelmora::ISettings &settings, QObject *parent);
    ~StatusListModel() override;

    // Once, from the status panel presenter's init(): the first build
    // follows a second later.
    void initialize();

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isBuildPending() const { return m_buildTimer.isActive(); }

public Q_SLOTS:
    // Expands or collapses the node shown at a row.
    void onToggleTreeItem(int row);
    void handleLanguageChanged() override;
    void valueChanged(const QString &group, const QString &key);
    // The board's configuration reached its board object: its table is
    // replaced (or dropped) and a rebuild is started.
    void boardConfigChanged(int board);
    void handleValueChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                            const QVector<int> &roles);
    void buildModel();

private:
    using Table = QSharedPointer<Pelmora::BaseParameterModel>;

    ConfigureUnitPresenter *configureUnit() const;
    void watchInputNames();

    Model::DataModel *m_dataModel; // not owned
    Pelmora::ISettings &m_settings; // not owned
    QSharedPointer<Pelmora::ParameterModelTree> m_tree;
    Pelmora::TreeProxyModel m_treeProxy;
    QHash<int, Table> m_boardTables;
    QHash<int, QHash<int, Table>> m_subfeedTables;
    QMap<QString, int> m_boardByName;
    QTimer m_buildTimer;
    QPointer<model::Input> m_input1; // not owned
    QPointer<model::Input> m_input2; // not owned
    QList<QMetaObject::Connection> m_inputConnections;
};

} // namespace App
