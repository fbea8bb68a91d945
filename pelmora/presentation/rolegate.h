#pragma once

#include "ishellpresenter.h"
#include "pelmora_export.h"

namespace Pelmora {

class PresentationManager;

// The one answer to "may the user do this": an operation that needs a role
// is open to that role and every role above it, judged on the shell's role
// at the moment the operation runs. Without a shell no user's role can be
// told, and nothing that needs a role runs.
namespace RoleGate {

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

} // namespace RoleGate

} // namespace Pelmora
