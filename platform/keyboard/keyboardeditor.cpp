/*
 * Delivers a key to the focused object as a synchronous press and release.
 */
#include "keyboardeditor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace MaliitKeyboard {

KeyboardEditor::KeyboardEditor(QObject *parent)
    : QObject(parent)
{
}

KeyboardEditor::~KeyboardEditor() = default;

void KeyboardEditor::simulateKeyPressed(int key)
{
    Q_EMIT keyPressed(key);
    // Looked up after keyPressed(), so a slot that moves the focus also redirects the events;
    // without a focus object only the signal is sent.
    QObject *target = QGuiApplication::focusObject();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace MaliitKeyboard
