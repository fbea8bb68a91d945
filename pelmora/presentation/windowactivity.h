#pragma once

#include "pelmora_export.h"

#include <QQuickItem>

namespace Pelmora {

// Tells of a user at work in any window of the program: a press, a touch,
// a key, typed text or a wheel turn in another window (a file dialog over
// the interface), and a key, typed text or a wheel turn in the item's own
// window, whose presses its activity monitor's touch area takes. Otherwise
// the display's timers would run out under a user typing or scrolling.
class PELMORA_EXPORT WindowActivity : public QQuickItem
{
    Q_OBJECT
public:
    explicit WindowActivity(QQuickItem *parent = nullptr);
    ~WindowActivity() override;

Q_SIGNALS:
    void activity();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace Pelmora
