#pragma once

#include "qelcomponents_export.h"

#include <treedatamodel.h>

#include <QHash>
#include <QPersistentModelIndex>

// A tree of variables whose label column holds labels that users typed in
// place of the standard texts. Remembers the labels by variable id path
// ("a/b/c") and keeps them in a small XML file.
class QELCOMPONENTS_EXPORT CustomLabelsModel : public qel::TreeDataModel
{
    Q_OBJECT
public:
    explicit CustomLabelsModel(QObject *parent = nullptr);
    ~CustomLabelsModel() override;

    // Fills the tree and finds the id column and the label column by name.
    Q_INVOKABLE void initModel(const QVariant &model, const QVariant &data, const QVariant &header_data,
                               const QString &id, const QString &field);
    // The tree model's own forms: fill again with the id and label fields
    // of the last five-argument call.
    Q_INVOKABLE void initModel(const QVariant &model, const QVariant &data, const QVariant &header_data);
    Q_INVOKABLE void initModel(const QVariant &model, const QVariant &data);
    // The custom label of id, else its standard text, else empty.
    Q_INVOKABLE QString label(const QString &id) const;
    // Reads labels from the file in the application data folder (else
    // ./data/); a missing or broken file changes nothing.
    Q_INVOKABLE bool loadModelData(const QString &file);
    // Writes every custom label to the file in the application data folder,
    // all or nothing.
    Q_INVOKABLE bool saveModelData(const QString &file) const;

    // Edits of cells are announced, so that typed labels get recorded.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    QString getParentId(const QModelIndex &index) const;
    void fillIndexHash(const QModelIndex &parent, const QString &prefix);

    int idColumn() const { return m_idColumn; }
    int labelColumn() const { return m_labelColumn; }
    QHash<QString, QString> customLabels() const { return m_labels; }

public Q_SLOTS:
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

private:
    QString cellText(int row, int column, const QModelIndex &parent) const;
    QString columnName(int column) const;
    static bool isPlainFileName(const QString &file);

    // Rebuilt on every fill; persistent, so that rows removed later leave
    // invalid entries rather than dangling ones.
    QHash<QString, QPersistentModelIndex> m_idIndex;
    QHash<QString, QString> m_labels;
    QStringList m_columnNames;
    QString m_idField;
    QString m_labelField;
    int m_idColumn = -1;
    int m_labelColumn = -1;
};
