#pragma once

#include "maliitkeyboard_export.h"

#include <QObject>

namespace MaliitKeyboard {

// The keyboard's editor object ("maliit_editor"): what the keys produce.
class MALIITKEYBOARD_EXPORT KeyboardEditor : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardEditor(QObject *parent = nullptr);
    ~KeyboardEditor() override;

    // Sends a press and release of key to the item that has the focus.
    Q_INVOKABLE void simulateKeyPressed(int key);

Q_SIGNALS:
    void commitString(const QString &commit);
    void plusMinusToggle();
    void keyPressed(int key);
};

} // namespace MaliitKeyboard
