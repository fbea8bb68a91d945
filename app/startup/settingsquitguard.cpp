/*
 * Holds back the closing of a window while settings would be lost. The filter first tries to save;
 * if that is not enough, it cancels the close and has the shell ask. Choosing to end calls
 * quitAnyway(), whose second close passes the filter.
 */
#include "settingsquitguard.h"

#include <ishellpresenter.h>
#include <settings.h>

#include <QEvent>
#include <QVariantMap>
#include <QWindow>

namespace App {

SettingsQuitGuard::SettingsQuitGuard(QWindow *window, Settings *settings, Pelmora::IShellPresenter *shell)
    : QObject(window)
    , m_window(window)
    , m_settings(settings)
    , m_shell(shell)
{
    window->installEventFilter(this);
}

void SettingsQuitGuard::quitAnyway()
{
    // Must be set before close(), which sends a new close event through eventFilter().
    m_released = true;
    m_window->close();
}

bool SettingsQuitGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_released || !m_settings || !m_shell)
        return QObject::eventFilter(watched, event);
    // The last chance to save them, or to keep them.
    m_settings->saveNow();
    if (!m_settings->wouldLoseChanges())
        return QObject::eventFilter(watched, event);

    // A close event starts out accepted, so it must be refused explicitly.
    event->ignore();
    // Keeping the program, and the changes, is the answer offered first.
    const QVariantMap cancel{{QStringLiteral("name"), Settings::tr("Cancel")}, {QStringLiteral("ActivePath"), true}};
    // The slot is given by name as text, so renaming quitAnyway() means changing it here too.
    const QVariantMap quit{{QStringLiteral("name"), Settings::tr("End Without Them")},
                           {QStringLiteral("callbackObject"), QVariant::fromValue<QObject *>(this)},
                           {QStringLiteral("handleSlot"), QStringLiteral("quitAnyway")}};
    Q_EMIT m_shell->showMessagePanel(Settings::tr("Settings Not Saved"), m_settings->loseChangesText(),
                                     QVariantList{cancel, quit}, true);
    return true;
}

} // namespace App
