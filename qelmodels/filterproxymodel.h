#pragma once

#include "qelmodels_export.h"

#include <QSortFilterProxyModel>

namespace QelModels {

// A text filter for QML lists. Over a qel::TreeDataModel a row also stays
// when any of its descendants matches, so a search keeps the path to each
// hit.
class QELMODELS_EXPORT FilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(int filterMode READ filterMode WRITE setFilterMode NOTIFY filterModeChanged)
    Q_PROPERTY(int filterRole READ filterRole WRITE setFilterRole NOTIFY filterRoleChanged)
public:
    // Only ExactMatch has a rule of its own; every other value filters as
    // Contains, which ignores case.
    enum FilterMode { Contains = 0, ExactMatch = 1, BeginsWith = 2, EndsWith = 3, CaseSensitive = 4 };
    Q_ENUM(FilterMode)

    explicit FilterProxyModel(QObject *parent = nullptr);
    ~FilterProxyModel() override;

    QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);
    int filterMode() const { return m_filterMode; }
    void setFilterMode(int mode);
    // The role the filter reads; the base class's filter role is not used.
    int filterRole() const { return m_filterRole; }
    void setFilterRole(int role);

    void setSourceModel(QAbstractItemModel *model) override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex index(int row, int column,
                                  const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QModelIndex parent(const QModelIndex &index) const override;
    Q_INVOKABLE QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value,
                             int role = Qt::EditRole) override;
    // The value of column 0 of a top-level row.
    Q_INVOKABLE virtual QVariant data(int row, int role = Qt::DisplayRole) const;

    Q_INVOKABLE int rowIndex(const QModelIndex &index) const { return index.row(); }
    Q_INVOKABLE int columnIndex(const QModelIndex &index) const { return index.column(); }
    Q_INVOKABLE bool isValid(const QModelIndex &index) const;
    Q_INVOKABLE bool itemIsValid(const QModelIndex &index) const { return isValid(index); }
    Q_INVOKABLE void printIndex(const QModelIndex &index) const;
    Q_INVOKABLE void reset();

public Q_SLOTS:
    void forceSort();

Q_SIGNALS:
    void filterTextChanged();
    void filterModeChanged();
    void filterRoleChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_filterText;
    int m_filterMode = Contains;
    int m_filterRole = Qt::DisplayRole;
    bool m_sourceIsTree = false;
};

} // namespace QelModels
