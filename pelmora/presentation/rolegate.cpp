#include "rolegate.h"

#include "presentationlogging.h"
#include "presentationmanager.h"

namespace Pelmora {

namespace RoleGate {

namespace {

const char *roleWord(IShellPresenter::UserRole role)
{
    switch (role) {
    case IShellPresenter::ObserverRole:
        return "observer";
    case IShellPresenter::OperatorRole:
        return "operator";
    case IShellPresenter::AdminRole:
        return "administrator";
    case IShellPresenter::ServiceRole:
        return "service";
    }
    return "unknown";
}

const IShellPresenter *shellOf(const PresentationManager *manager)
{
    return manager ? manager->shellPresenter() : nullptr;
}

} // namespace

bool holds(int role, IShellPresenter::UserRole required)
{
    return role >= int(required);
}

IShellPresenter::UserRole currentRole(const IShellPresenter *shell)
{
    return shell ? shell->userRole() : IShellPresenter::ObserverRole;
}

IShellPresenter::UserRole currentRole(const PresentationManager *manager)
{
    return currentRole(shellOf(manager));
}

bool allows(const IShellPresenter *shell, IShellPresenter::UserRole required)
{
    return shell && holds(shell->userRole(), required);
}

bool allows(const PresentationManager *manager, IShellPresenter::UserRole required)
{
    return allows(shellOf(manager), required);
}

bool require(const IShellPresenter *shell, IShellPresenter::UserRole required, const char *action)
{
    if (allows(shell, required))
        return true;
    qCWarning(lcPresentation).nospace().noquote()
            << action << " refused: it needs the " << roleWord(required) << " role";
    return false;
}

bool require(const PresentationManager *manager, IShellPresenter::UserRole required, const char *action)
{
    return require(shellOf(manager), required, action);
}

} // namespace RoleGate

} // namespace Pelmora
