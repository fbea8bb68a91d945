#pragma once

#include "maliitkeyboard_export.h"

#include <QObject>

QT_BEGIN_NAMESPACE
class QQmlEngine;
QT_END_NAMESPACE

// The keyboard's plug-in object. It is linked, not loaded by the QML engine:
// its owner calls initializeEngine once per engine.
class MALIITKEYBOARD_EXPORT MaliitKeyboardPlugin : public QObject
{
    Q_OBJECT
public:
    explicit MaliitKeyboardPlugin(QObject *parent = nullptr);
    ~MaliitKeyboardPlugin() override;

    // Gives the engine's root context the keyboard objects maliit_keyboard,
    // maliit_editor, maliit_layout, maliit_event_handler,
    // maliit_extended_layout and maliit_extended_event_handler. They are
    // children of the engine and go with it.
    void initializeEngine(QQmlEngine *engine, const char *uri);
};
