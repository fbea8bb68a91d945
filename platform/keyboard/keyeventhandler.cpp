/*
 * Tracks one pressed key at a time and turns its release into a call or signal on the editor, or
 * into a change of the layout's shift state. A press stores the index, a matching release runs
 * trigger, and leaving the key first cancels it. Holding a key fills and shows the extended
 * layout, whose own handler then commits the choice.
 */
#include "keyeventhandler.h"

#include "keyboardeditor.h"
#include "keyboardlayout.h"

#include <QLocale>

namespace MaliitKeyboard {

KeyEventHandler::KeyEventHandler(KeyboardLayout *layout, KeyboardEditor *editor, QObject *parent)
    : QObject(parent)
    , m_layout(layout)
    , m_editor(editor)
{
}

KeyEventHandler::~KeyEventHandler() = default;

void KeyEventHandler::setExtendedLayout(KeyboardLayout *extended)
{
    m_extended = extended;
}

void KeyEventHandler::onPressed(int index)
{
    if (!m_layout->key(index))
        return;
    if (m_extended && m_extended->isVisible())
        m_extended->setVisible(false);
    m_pressed = index;
    m_held = false;
    Q_EMIT keyPressed(index);
}

void KeyEventHandler::onReleased(int index)
{
    // Only the key that took the last press may act: after onExited m_pressed is -1, so the
    // release does nothing.
    if (index != m_pressed || !m_layout->key(index))
        return;
    m_pressed = -1;
    Q_EMIT keyReleased(index);
    // A held key that opened its extra keys commits nothing itself.
    if (m_held && m_extended && m_extended->isVisible())
        return;
    trigger(index);
    if (m_hideAfterRelease)
        m_layout->setVisible(false);
}

void KeyEventHandler::onPressAndHold(int index)
{
    const Key *key = m_layout->key(index);
    if (!key || index != m_pressed || !m_extended || key->extended.isEmpty())
        return;
    m_held = true;
    QVector<Key> keys;
    for (const QString &text : key->extended) {
        Key extra;
        // Upper-cased here because the extra keys go into another layout, which has its own shift
        // state.
        extra.text = m_layout->isShifted() ? text.toUpper() : text;
        keys.append(extra);
    }
    // One row of cells as large as the held key: three extras over a 40 by 50 key need 120 by 50.
    m_extended->setSize(key->rect.width() * keys.size(), key->rect.height());
    m_extended->setKeys(keys, 1, m_layout->keyboardId() + QStringLiteral("_extended"));
    m_extended->setVisible(true);
}

void KeyEventHandler::onExited(int index)
{
    if (index == m_pressed)
        m_pressed = -1;
}

void KeyEventHandler::trigger(int index)
{
    const Key *key = m_layout->key(index);
    const QString &action = key->action;
    if (action == QLatin1String("insert")) {
        // The text is read before shift is dropped, or a shifted letter would lose its upper case.
        Q_EMIT m_editor->commitString(m_layout->keyText(index));
        m_layout->setShifted(false);
    } else if (action == QLatin1String("space")) {
        Q_EMIT m_editor->commitString(QStringLiteral(" "));
    } else if (action == QLatin1String("return")) {
        Q_EMIT m_editor->commitString(QStringLiteral("\n"));
    } else if (action == QLatin1String("backspace")) {
        m_editor->simulateKeyPressed(Qt::Key_Backspace);
    } else if (action == QLatin1String("shift")) {
        m_layout->setShifted(!m_layout->isShifted());
    } else if (action == QLatin1String("plusminus")) {
        Q_EMIT m_editor->plusMinusToggle();
    } else if (action == QLatin1String("decimal_separator")) {
        Q_EMIT m_editor->commitString(QString(QLocale().decimalPoint()));
    }
}

} // namespace MaliitKeyboard
