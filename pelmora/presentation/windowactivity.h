#pragma once

#include "pelmora_export.h"

#include <QQuickItem>

namespace Pelmora {

// Tells of a user at work in any window of the program: a press, a touch,
// a key, typed text or a wheel turn in another window (a file dialog over
// the interface), and a key, typed text or a wheel turn in the item's own
// window, whose presses its activity monitor's touch area takes. Otherwise
// the display's timers would run out under a user typing or scrolling.
//
// While `asleep` (the idle screen shows), the first key, typed text or
// wheel turn in the item's own window wakes it instead and reaches nothing
// under it, as the first touch does: the key's release and its repeats
// while it is held are swallowed with it.
class PELMORA_EXPORT WindowActivity : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool asleep READ asleep WRITE setAsleep NOTIFY asleepChanged)
public:
    explicit WindowActivity(QQuickItem *parent = nullptr);
    ~WindowActivity() override;

    bool asleep() const;
    void setAsleep(bool asleep);

Q_SIGNALS:
    void activity();
    void woken();
    void asleepChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether an event sent to `watched` is input of the item's own window:
    // the window itself or an item in it (typed text goes to the item).
    bool inOwnWindow(QObject *watched) const;
    // Swallows the input that wakes the screen, and what follows of it.
    bool swallowWaking(QEvent *event);

    bool m_asleep = false;
    // The key that woke the screen, while it is held.
    bool m_holdingKey = false;
    int m_heldKey = 0;
};

} // namespace Pelmora
