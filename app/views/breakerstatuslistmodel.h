#pragma once

#include <abstracttablemodel.h>

#include <QList>
#include <QMetaObject>
#include <QVariantList>

namespace Model {
class DataModel;
}

namespace App {

class ConfigureUnitPresenter;

// The mains and breakers of the board selected on the status screen, each
// row with its state and name, beside the one-line view. A row is a map
// {"board": board index, "breaker": breaker id (0 the mains)}; rows follow
// the live board and breaker objects.
class BreakerStatusListModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    enum Roles {
        LevelRole = 299,
        IsExpandableRole,
        IsExpandedRole,
        ItemTypeRole,
        NameRole,
        StatusRole,
        UomRole,
        ValueRole
    };
    static constexpr int ColumnCount = 3;

    BreakerStatusListModel(QObject *parent, Model::DataModel *model);
    ~BreakerStatusListModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<int> sectionSizes() const;
    QList<int> headerSectionSizes() const;

    // The rows last given to buildModel().
    const QVariantList &items() const { return m_items; }
    // Replaces the rows and renews every value connection.
    void buildModel(const QVariantList &items);

public Q_SLOTS:
    // The state or name of one row's object changed.
    void handleUpdate(int row);

Q_SIGNALS:
    void currentModelChanged();

private:
    ConfigureUnitPresenter *configureUnit() const;
    bool isPanelBoard(int board) const;
    void disconnectItems();

    QVariantList m_items;
    Model::DataModel *m_dataModel; // not owned
    QList<QMetaObject::Connection> m_itemConnections;
};

} // namespace App
