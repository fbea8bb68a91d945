#pragma once

#include "maliitkeyboard_export.h"

#include <QObject>
#include <QVariant>

namespace MaliitKeyboard {

class KeyboardLayout;

// The keyboard object ("maliit_keyboard"): picks the active layout and the
// area it is laid out in.
class MALIITKEYBOARD_EXPORT KeyboardController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString activeKeyboardId READ activeKeyboardId NOTIFY activeKeyboardIdChanged)
    Q_PROPERTY(QVariant style READ style NOTIFY styleChanged)
public:
    static QString defaultLayoutDirectory();

    KeyboardController(KeyboardLayout *layout, KeyboardLayout *extended, QObject *parent = nullptr);
    ~KeyboardController() override;

    void setLayoutDirectory(const QString &directory);
    QString layoutDirectory() const { return m_directory; }

    QString activeKeyboardId() const;
    QVariant style() const { return m_style; }

    // Prepares the keyboard for a style and an area of width by height.
    Q_INVOKABLE void init(const QVariant &style, qreal width, qreal height);
    // Activates the layout of that id; an unknown or broken layout leaves the
    // keyboard empty and returns false.
    Q_INVOKABLE bool setActiveKeyboardId(const QString &id);
    // Layout id -> language name, for the layouts that name a language.
    Q_INVOKABLE QVariantMap languages() const;

Q_SIGNALS:
    void activeKeyboardIdChanged();
    void styleChanged();

private:
    KeyboardLayout *m_layout; // not owned
    KeyboardLayout *m_extended; // not owned
    QString m_directory;
    QVariant m_style;
};

} // namespace MaliitKeyboard
