/*
 * Builds the keyboard's objects for one QML engine and publishes them as properties of its root
 * context. Two handlers share a single editor: one serves the main layout and can open the
 * extended one, the other serves the extended layout.
 */
#include "maliitkeyboardplugin.h"

#include "keyboardcontroller.h"
#include "keyboardeditor.h"
#include "keyboardlayout.h"
#include "keyeventhandler.h"
#include "logging.h"

#include <QQmlContext>
#include <QQmlEngine>

using namespace MaliitKeyboard;

MaliitKeyboardPlugin::MaliitKeyboardPlugin(QObject *parent)
    : QObject(parent)
{
}

MaliitKeyboardPlugin::~MaliitKeyboardPlugin() = default;

void MaliitKeyboardPlugin::initializeEngine(QQmlEngine *engine, const char *uri)
{
    if (!engine) {
        qCWarning(lcKeyboard) << "no QML engine for the keyboard" << uri;
        return;
    }
    QQmlContext *context = engine->rootContext();
    // The property set first below marks an engine that is already served; building a second set
    // would swap the objects under QML that is bound to them.
    if (context->contextProperty(QStringLiteral("maliit_keyboard")).isValid())
        return; // this engine has them already

    auto *editor = new KeyboardEditor(engine);
    auto *layout = new KeyboardLayout(engine);
    auto *extended = new KeyboardLayout(engine);
    // A new layout starts out visible, so this one is hidden until a key is held.
    extended->setVisible(false);
    auto *controller = new KeyboardController(layout, extended, engine);
    auto *handler = new KeyEventHandler(layout, editor, engine);
    handler->setExtendedLayout(extended);
    auto *extendedHandler = new KeyEventHandler(extended, editor, engine);
    extendedHandler->setHideAfterRelease(true);

    context->setContextProperty(QStringLiteral("maliit_keyboard"), controller);
    context->setContextProperty(QStringLiteral("maliit_editor"), editor);
    context->setContextProperty(QStringLiteral("maliit_layout"), layout);
    context->setContextProperty(QStringLiteral("maliit_event_handler"), handler);
    context->setContextProperty(QStringLiteral("maliit_extended_layout"), extended);
    context->setContextProperty(QStringLiteral("maliit_extended_event_handler"), extendedHandler);
    qCDebug(lcKeyboard) << "keyboard objects ready for" << uri;
}
