#pragma once

#include "pelmora_export.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

namespace Pelmora {

class ISettings;

// The labels of one custom-label group for the label editor: one row per
// item with its built-in name and custom text, ordered by name. Rows are
// built on a group's first selection and kept until the language changes;
// edited texts are merged back into the settings.
class PELMORA_EXPORT CustomLabelsDetailsProxy : public QObject
{
    Q_OBJECT
public:
    // settings must outlive the proxy.
    explicit CustomLabelsDetailsProxy(ISettings &settings, QObject *parent = nullptr);
    ~CustomLabelsDetailsProxy() override;

    QString selectedGroup() const { return m_selectedGroup; }

    // The rows of the selected group: maps with "name", "fieldId" (the
    // custom text, invalid when there is none), "type" ("text") and
    // "default" (as "fieldId").
    Q_INVOKABLE QVariantList model() const { return m_rows; }
    Q_INVOKABLE void setSelectedGroup(const QString &group);
    // Stores the new texts of the named rows of the selected group; names
    // that are no row are ignored.
    Q_INVOKABLE void setCustomLabels(const QVariantMap &changes);
    // The labels' rule, the store's, which each row's editor and keyboard
    // ask (a text rule: the key is not read).
    Q_INVOKABLE QString textRefusal(const QVariant &key, const QString &text) const;
    Q_INVOKABLE bool textFits(const QVariant &key, const QString &text) const;

public Q_SLOTS:
    // Drops the built rows; the next selection builds them in the new
    // language.
    void handleLanguageChanged();

Q_SIGNALS:
    void modelChanged();

private:
    // Row name -> (item key, row number).
    using NameIndex = QMap<QString, QPair<QString, int>>;

    ISettings &m_settings; // not owned
    QString m_selectedGroup;
    NameIndex m_nameIndex;
    QVariantList m_rows;
    QMap<QString, QMap<QString, QVariant>> m_textsCache;
    QMap<QString, NameIndex> m_nameIndexCache;
    QMap<QString, QVariantList> m_rowsCache;
};

} // namespace Pelmora
