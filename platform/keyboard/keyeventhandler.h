#pragma once

#include "maliitkeyboard_export.h"

#include <QObject>

namespace MaliitKeyboard {

class KeyboardEditor;
class KeyboardLayout;

// Turns presses on the keys of a layout into editor actions
// ("maliit_event_handler" and "maliit_extended_event_handler").
class MALIITKEYBOARD_EXPORT KeyEventHandler : public QObject
{
    Q_OBJECT
public:
    KeyEventHandler(KeyboardLayout *layout, KeyboardEditor *editor, QObject *parent = nullptr);
    ~KeyEventHandler() override;

    // For the main keyboard: where press-and-hold shows a key's extra keys.
    void setExtendedLayout(KeyboardLayout *extended);
    // For the extended keyboard: it hides after a key was chosen.
    void setHideAfterRelease(bool hide) { m_hideAfterRelease = hide; }

    Q_INVOKABLE void onPressed(int index);
    Q_INVOKABLE void onReleased(int index);
    Q_INVOKABLE void onPressAndHold(int index);
    Q_INVOKABLE void onExited(int index);

Q_SIGNALS:
    void keyPressed(int index);
    void keyReleased(int index);

private:
    void trigger(int index);

    KeyboardLayout *m_layout; // not owned
    KeyboardEditor *m_editor; // not owned
    KeyboardLayout *m_extended = nullptr; // not owned
    bool m_hideAfterRelease = false;
    int m_pressed = -1;
    bool m_held = false;
};

} // namespace MaliitKeyboard
