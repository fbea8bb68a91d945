#pragma once

#include "ishellpresenter.h"
#include "pelmora_export.h"

namespace Pelmora {

class PresentationManager;

// The one answer to "may the user do this": an operation that needs a role
// is open to that role and every role above it, judged on the shell's role
// at the moment the operation runs. Without a shell no user's role can be
// told, and nothing that needs a role runs.
//
// Each operation's role is declared once, in the table of rolegate.cpp:
// the menus and screens read it through IShellPresenter::roleFor, the
// operation and the settings store through the functions below. While the
// unit was never set up (unitNeverSetUp()), anyone may write what its
// welcome page's wizard sets it up with (the unit's information and
// configuration, the display, the date and time, the network and serial
// ports, an import), nothing else.
namespace RoleGate {

using Operation = IShellPresenter::Operation;

// Whether a user of `role` (an IShellPresenter::UserRole) may do what
// needs `required`.
PELMORA_EXPORT bool holds(int role, IShellPresenter::UserRole required);
// The shell's role; the observer's without a shell.
PELMORA_EXPORT IShellPresenter::UserRole currentRole(const IShellPresenter *shell);
PELMORA_EXPORT IShellPresenter::UserRole currentRole(const PresentationManager *manager);
// Whether the current user may do what needs `required`; silent, for what
// the screens offer.
PELMORA_EXPORT bool allows(const IShellPresenter *shell, IShellPresenter::UserRole required);
PELMORA_EXPORT bool allows(const PresentationManager *manager, IShellPresenter::UserRole required);
// As allows(), for an operation about to run: a refusal is logged as
// "<action> refused: it needs the <role> role".
PELMORA_EXPORT bool require(const IShellPresenter *shell, IShellPresenter::UserRole required, const char *action);
PELMORA_EXPORT bool require(const PresentationManager *manager, IShellPresenter::UserRole required,
                            const char *action);

// Whether the welcome page's open rights apply: the one answer to "was this
// unit never set up", which the gate and every writer that sets a unit up
// read. It is the fact the settings store keeps (ISettings::unitSetUp): set
// by whatever first leaves a board enabled or ends the welcome page, so that
// neither a welcome page due again nor every board switched off later opens
// the unit; and never while a settings file that is there could not be read
// (it may hold a unit set up). An import never shows the welcome page again
// on a unit set up (ImportSettingsPresenter), only a service user's own act
// does. False without a presentation manager, a settings store or a unit
// configuration.
PELMORA_EXPORT bool unitNeverSetUp(const PresentationManager *manager);

// A user's write judged when it was made and carried out later (the
// settings store's write cache at its flush) is judged as it was made:
// while one lives, the gate answers for a user of `role` (an
// IShellPresenter::UserRole, or -1 for none, as without a shell) and for
// whether the unit was never set up then, not for the shell's user now.
class PELMORA_EXPORT Replay
{
public:
    Replay(int role, bool neverSetUp);
    ~Replay();
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;

    // The innermost replay under way, or null.
    static const Replay *current();
    int role() const { return m_role; }
    bool neverSetUp() const { return m_neverSetUp; }

private:
    const Replay *m_outer;
    int m_role;
    bool m_neverSetUp;
};

// The role the table declares for an operation.
PELMORA_EXPORT IShellPresenter::UserRole roleFor(Operation operation);
// Whether the operation writes what the welcome page's wizard sets a unit
// up with, which anyone may do while the unit was never set up.
PELMORA_EXPORT bool setsUp(Operation operation);
// Whether the current user may run the operation now: the role holds, or
// it sets up a unit never set up. Silent.
PELMORA_EXPORT bool allows(const PresentationManager *manager, Operation operation);
PELMORA_EXPORT bool allows(const IShellPresenter *shell, Operation operation);
// As allows(), for the operation about to run; a refusal is logged, with
// the table's words for the operation or the caller's `action`.
PELMORA_EXPORT bool require(const PresentationManager *manager, Operation operation, const char *action = nullptr);
PELMORA_EXPORT bool require(const IShellPresenter *shell, Operation operation, const char *action = nullptr);

} // namespace RoleGate

} // namespace Pelmora
