#pragma once

#include "pelmora_export.h"

#include <QQuickItem>

namespace Pelmora {

// Tells of a user at work in another window of the program than the one
// the item lies in (a file dialog over the interface): a press, a touch, a
// key or a wheel turn there. The interface's own touches reach its
// activity monitor directly; these would otherwise go unseen, and the
// display's timers would run out under a user busy in the dialog.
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
