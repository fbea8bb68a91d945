#pragma once

// What a test of the whole program needs around its window: a collector of
// every warning, and touches, look-ups and waits on the program's QML as a
// user meets it. Header only; each test executable has one program.

#include <isettings.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <functional>

namespace ProgramWindow {

// Every warning or error, QML or C++, collected in front of the handler
// that was in place. QTest::qExec() puts its own handler in place: a test
// installs again in initTestCase() and restores in cleanupTestCase().
namespace Warnings {

inline QStringList list;
inline QtMessageHandler next = nullptr;

inline void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        list << message;
    if (next)
        next(type, context, message);
}

// Returns what the collector passed on to before, for restore().
inline QtMessageHandler install()
{
    const QtMessageHandler outer = next;
    next = qInstallMessageHandler(&collect);
    return outer;
}

// Undoes the last install(): the handler it found is in place again.
inline void restore(QtMessageHandler outer)
{
    qInstallMessageHandler(next);
    next = outer;
}

// The warnings so far, one a line, and forgets them.
inline QString take()
{
    const QString text = list.join(QLatin1Char('\n'));
    list.clear();
    return text;
}

} // namespace Warnings

// Searches the visual tree too: a repeater's items are no QObject children.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    if (auto *found = root->findChild<QQuickItem *>(name))
        return found;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Until the message box that `box` gives shows its button `name` ("button0",
// "button1" ...) laid out: the button, or null when it does not come.
inline QQuickItem *waitForMessageButton(const std::function<QQuickItem *()> &box, const QString &name)
{
    QQuickItem *button = nullptr;
    const bool shown = QTest::qWaitFor(
            [&] {
                button = findItem(box(), name);
                return button && button->isVisible() && button->width() > 0;
            },
            3000);
    return shown ? button : nullptr;
}

// Lets the window draw a frame; false if it draws none. A positioner lays
// out its children as the frame is prepared: a page just shown may still
// hold its items where they stood before a text appeared.
inline bool drawFrame(QQuickWindow *window)
{
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    return drawn.wait(3000);
}

// A touch in the middle of a shown item, where the window draws it; false
// for none, a hidden one, or one whose middle lies off the window (the
// window would still hand such a touch to the item, though no finger can
// make it).
inline bool click(QQuickView *view, QQuickItem *item)
{
    const QPointer<QQuickItem> target(item);
    if (!target || !target->isVisible() || !drawFrame(view) || !target || !target->isVisible())
        return false;
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    if (!QRect(QPoint(0, 0), view->size()).contains(centre))
        return false;
    QTest::mouseMove(view, centre);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

// The screen the frame's screen manager shows.
inline QQuickItem *currentScreen(QQuickView *view)
{
    QQuickItem *manager = findItem(view->rootObject(), QStringLiteral("screenManager"));
    return manager ? manager->property("currentScreen").value<QQuickItem *>() : nullptr;
}

// Until the screen manager shows the screen (an IShellPresenter::Screen).
inline bool waitForScreen(QQuickView *view, int screen)
{
    QQuickItem *manager = findItem(view->rootObject(), QStringLiteral("screenManager"));
    return manager && QTest::qWaitFor(
                   [=] {
                       QQuickItem *shown = currentScreen(view);
                       return manager->property("currentScreenEnum").toInt() == screen && shown && shown->isVisible();
                   },
                   5000);
}

// Lets the auto-logout run out `seconds` after the last touch, whoever is
// logged in: the setting takes only its options (a minute at least), so the
// activity monitor is given the interval itself, over a setting of five
// minutes.
inline bool setAutoLogout(QQuickView *view, Pelmora::ISettings *settings, int seconds)
{
    QQuickItem *monitor = findItem(view->rootObject(), QStringLiteral("activityMonitor"));
    // The test's own timer, whoever the user is.
    const Pelmora::ISettings::OwnWrites own(*settings);
    return monitor && settings->setSettingValue(Pelmora::ISettings::AutoLogoutTimer, 300)
           && monitor->setProperty("autoLogoutSeconds", seconds);
}

// The pop-ups the frame's pop-up layer holds, oldest first.
inline QList<QQuickItem *> popups(QQuickView *view)
{
    QQuickItem *fog = findItem(view->rootObject(), QStringLiteral("flyoutFog"));
    return fog ? fog->childItems().mid(fog->property("ownChildCount").toInt()) : QList<QQuickItem *>();
}

} // namespace ProgramWindow
