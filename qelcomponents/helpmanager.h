#pragma once

#include "qelcomponents_export.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

QT_BEGIN_NAMESPACE
class QDomElement;
QT_END_NAMESPACE

namespace qel {

class TreeDataModel;

// On-line help of one language: the table of contents ("toc.xml") as a tree
// model, the panel-state -> page map ("help_contexts.xml"), page links and
// page texts. Files live in <application dir>/data/help/<language>/.
class QELCOMPONENTS_EXPORT HelpManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model NOTIFY modelChanged)
public:
    explicit HelpManager(QObject *parent = nullptr);
    ~HelpManager() override;

    QObject *model() const;
    TreeDataModel *contentsModel() const { return m_model; }
    QString language() const { return m_language; }
    QString helpFolder() const { return m_helpFolder; }

    // Loads the language, or English when it has no help folder.
    void setLanguage(const QString &lang);
    void updateLanguage(const QString &lang);
    void loadContentModel(const QString &path);
    void loadContextModel(const QString &path);
    void initParameterDefinitions();

    Q_INVOKABLE QUrl getPath(const QString &fileName) const;
    Q_INVOKABLE QString getText(const QString &url) const;
    Q_INVOKABLE QString getFileNameByState(const QString &panelState) const;
    Q_INVOKABLE QString getParameterDefinitions(const QString &filterText) const;

Q_SIGNALS:
    void languageChanged();
    void modelChanged();

private:
    QString folderFor(const QString &lang) const;
    QVariantMap readEntry(const QDomElement &li) const;

    QString m_helpFolder;
    QString m_language;
    TreeDataModel *m_model; // owned through QObject parent
    QHash<QString, QString> m_contexts;
    QStringList m_parameterDefinitions;
};

} // namespace qel
