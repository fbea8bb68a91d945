#include "windowactivity.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QQuickWindow>

namespace Pelmora {

namespace {

bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::TouchBegin || type == QEvent::TabletPress;
}

bool isUserInput(QEvent::Type type)
{
    return isPress(type) || type == QEvent::KeyPress || type == QEvent::Wheel || type == QEvent::InputMethod;
}

} // namespace

WindowActivity::WindowActivity(QQuickItem *parent)
    : QQuickItem(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WindowActivity::~WindowActivity()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowActivity::asleep() const
{
    return m_asleep;
}

void WindowActivity::setAsleep(bool asleep)
{
    if (asleep == m_asleep)
        return;
    m_asleep = asleep;
    Q_EMIT asleepChanged();
}

bool WindowActivity::inOwnWindow(QObject *watched) const
{
    if (!window())
        return false;
    if (watched == window())
        return true;
    const auto *item = qobject_cast<QQuickItem *>(watched);
    return item && item->window() == window();
}

bool WindowActivity::swallowWaking(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Taken here, so that no shortcut runs for the waking key.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!m_asleep && !(m_holdingKey && key->key() == m_heldKey))
            return false;
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_holdingKey && key->key() == m_heldKey)
            return true; // held down: its repeats
        if (!m_asleep)
            return false;
        m_holdingKey = true;
        m_heldKey = key->key();
        Q_EMIT woken();
        return true;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!m_holdingKey || key->key() != m_heldKey)
            return false;
        if (!key->isAutoRepeat())
            m_holdingKey = false;
        return true;
    }
    case QEvent::Wheel:
    case QEvent::InputMethod:
        if (!m_asleep)
            return false;
        Q_EMIT woken();
        return true;
    default:
        return false;
    }
}

bool WindowActivity::eventFilter(QObject *watched, QEvent *event)
{
    if ((m_asleep || m_holdingKey) && inOwnWindow(watched) && swallowWaking(event))
        return true;
    // Input reaches a window first, a widget of a widget dialog after it;
    // either counts. In the item's own window its touch area takes the
    // presses (a press may wake the idle screen): keys and the wheel count
    // here.
    const QEvent::Type type = event->type();
    if (isUserInput(type) && !(watched == window() && isPress(type))
        && (watched->isWidgetType() || qobject_cast<QWindow *>(watched))) {
        Q_EMIT activity();
    }
    return false;
}

} // namespace Pelmora
