#include "windowactivity.h"

#include <QCoreApplication>
#include <QEvent>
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

bool WindowActivity::eventFilter(QObject *watched, QEvent *event)
{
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
