#pragma once

#include "qelcomponents_export.h"

#include "customlabelsmodel.h"

#include <QObject>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QQmlContext;
class QQmlEngine;
QT_END_NAMESPACE

class MaliitKeyboardPlugin;

namespace qel {
class HelpManager;
}

// Entry object of the component library: registers the QML module
// "QelComponents" 1.0, the skin module and the keyboard with an engine, and
// publishes the component layer's context properties.
class QELCOMPONENTS_EXPORT QelComponents : public QObject
{
    Q_OBJECT
public:
    QelComponents();
    ~QelComponents() override;

    // The outside resource file, the compiled-in resources, the skin, the
    // keyboard objects and the module's types, in that order.
    void registerQmlTypes(QQmlEngine *engine);
    // "controller", "customLabelsModel", "helpManager" and the version texts.
    void registerTools(QQmlContext *context);

    CustomLabelsModel *customLabelsModel() { return &m_customLabelsModel; }
    qel::HelpManager *helpManager() const { return m_helpManager; }

    // True unless the validator rejects the text outright (Intermediate
    // counts as valid); false for anything that is not a QValidator.
    Q_INVOKABLE bool validate(QObject *validator, const QString &str) const;
    // The user-perceived characters (grapheme clusters) around a part of a
    // text: the start of the one that holds `from` and the end of the one
    // that holds the character before `to`, so that a base letter and its
    // combining marks are taken or refused together. Positions are clamped
    // to the text.
    Q_INVOKABLE int characterStart(const QString &text, int from) const;
    Q_INVOKABLE int characterEnd(const QString &text, int to) const;
    // New proxies over _model, owned by the caller (QML collects them).
    Q_INVOKABLE QObject *filterModel(QAbstractItemModel *_model) const;
    Q_INVOKABLE QObject *expandableListModel(QAbstractItemModel *_model) const;

    static QString outsideResourceFile();

public Q_SLOTS:
    void setLanguage(const QString &localeCode);

private:
    CustomLabelsModel m_customLabelsModel;
    qel::HelpManager *m_helpManager; // owned, deleted in the destructor
    QString m_outsideResource; // registered path, unregistered in the destructor
    static MaliitKeyboardPlugin m_maliit;
};
