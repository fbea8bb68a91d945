#pragma once

#include <QObject>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QWindow;
QT_END_NAMESPACE

namespace Pelmora {
class IShellPresenter;
}

namespace App {

class Settings;

// Stands between a close of the program's window and the program's end
// while the settings hold changes that are neither saved nor kept anywhere:
// the store tries once more, and when the changes would still be lost the
// close is held back and the shell asks whether to end without them.
class SettingsQuitGuard : public QObject
{
    Q_OBJECT
public:
    // Watches `window`, whose child it becomes; none is owned.
    SettingsQuitGuard(QWindow *window, Settings *settings, Pelmora::IShellPresenter *shell);

    // The window closes without asking from now on (the shut-down).
    void release() { m_released = true; }

public Q_SLOTS:
    // The user chose to end without the changes.
    void quitAnyway();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWindow *m_window;
    QPointer<Settings> m_settings;
    QPointer<Pelmora::IShellPresenter> m_shell;
    bool m_released = false;
};

} // namespace App
