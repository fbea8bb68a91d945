#include "windowactivity.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

namespace Pelmora {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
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
    // either counts, the item's own window never.
    if (isUserInput(event->type()) && watched != window()
        && (watched->isWidgetType() || qobject_cast<QWindow *>(watched))) {
        Q_EMIT activity();
    }
    return false;
}

} // namespace Pelmora
