#pragma once

#include "pelmora_export.h"

#include <QObject>
#include <QString>

#ifdef PELMORA_HAS_QELCOMPONENTS
#include "qelcomponents.h"
#endif

QT_BEGIN_NAMESPACE
class QQmlContext;
class QQmlEngine;
QT_END_NAMESPACE

// The presentation library's entry to the QML engine: its resources and QML
// types, and the hand-over to the component layer.
class PELMORA_EXPORT PelmoraInit : public QObject
{
    Q_OBJECT
public:
    PelmoraInit();
    ~PelmoraInit() override;

    void registerQmlTypes(QQmlEngine *engine);
    // Sets the component layer's context properties on the context.
    void registerTools(QQmlContext *context);

public Q_SLOTS:
    // Switches the language of the component layer's help content.
    void setLanguage(const QString &localeCode);

private:
#ifdef PELMORA_HAS_QELCOMPONENTS
    QelComponents m_components;
#endif
};
