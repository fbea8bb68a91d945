/*
 * Decides whether the current user may run an operation, from a constant table that gives each
 * operation a minimum role and a flag for the set-up wizard's writes. Permission checks end in one
 * of the two allows() overloads that take a shell; those that take a presentation manager first
 * look up its shell, and require() adds a log line to a refusal. While a Replay lives, its
 * recorded role and set-up state answer instead of the shell, through one pointer shared by all
 * replays. No answer is cached, so each call judges the state of that moment.
 */
#include "rolegate.h"

#include "iconfigureunitpresenter.h"
#include "isettings.h"
#include "presentationlogging.h"
#include "presentationmanager.h"

namespace Pelmora {

namespace RoleGate {

namespace {

using S = IShellPresenter;

// Rows are looked up by position, so `operation` serves only the compile-time check of their
// order.
struct Entry
{
    Operation operation;
    S::UserRole role;
    bool setsUp; // writes what the welcome page's wizard sets up a unit with
    const char *action; // for the log
};

// Who may do what: the one declaration of each operation's role.
constexpr Entry table[] = {
    {S::ResetFaults, S::OperatorRole, false, "resetting the faults"},
    {S::ChangeLayout, S::OperatorRole, false, "changing the status screen's layout"},
    {S::ChangeDisplayTimeouts, S::OperatorRole, true, "changing the display's time-outs"},
    {S::SteerRemoteService, S::OperatorRole, false, "steering the remote service"},
    {S::ChangeDisplayProperties, S::AdminRole, true, "changing the display properties"},
    {S::CalibrateTouchScreen, S::AdminRole, false, "calibrating the touch screen"},
    {S::SetDateAndTime, S::AdminRole, true, "setting the date and time"},
    {S::EditUnitSettings, S::AdminRole, true, "changing the unit settings"},
    {S::ChangeUnitConfiguration, S::AdminRole, true, "changing the unit configuration"},
    {S::ImportSettings, S::AdminRole, true, "importing settings"},
    {S::ExportSettings, S::AdminRole, false, "exporting the settings"},
    {S::ResetMeters, S::AdminRole, false, "resetting meters"},
    {S::SetUpGauge, S::AdminRole, false, "setting up the status gauge"},
    {S::ChangeNetworkSettings, S::AdminRole, true, "changing the network settings"},
    {S::ChangeInputContacts, S::AdminRole, false, "changing an input contact"},
    {S::ChangeOutputContacts, S::AdminRole, false, "changing an output contact"},
    {S::ChangeCommunicationCards, S::AdminRole, false, "changing a communication card"},
    {S::ChangeBatterySettings, S::AdminRole, false, "changing the battery settings"},
    {S::ChangeUnitInformation, S::AdminRole, true, "changing the unit's information"},
    {S::ConfigureBoards, S::ServiceRole, true, "configuring the unit"},
    {S::ChangeServiceUnitSettings, S::ServiceRole, false, "changing the service user's unit settings"},
    {S::ChangeSerialPorts, S::ServiceRole, true, "changing a serial port"},
    {S::ChangeInternalInputContacts, S::ServiceRole, false, "changing an internal input contact"},
    {S::InitializeBoards, S::ServiceRole, false, "initializing boards"},
    {S::RunEventTests, S::ServiceRole, false, "running an event test"},
    {S::ResetBusStatistics, S::ServiceRole, false, "resetting the bus statistics"},
    {S::UpdateFirmware, S::ServiceRole, false, "updating firmware"},
    {S::ClearEventLog, S::ServiceRole, false, "clearing the event log"},
    {S::ClearAuditLog, S::ServiceRole, false, "clearing the audit log"},
};

// Row i must hold the operation numbered i, because entryOf() indexes the table instead of
// searching it.
constexpr bool inOrder()
{
    for (int i = 0; i < int(sizeof table / sizeof *table); ++i) {
        if (int(table[i].operation) != i)
            return false;
    }
    return true;
}
// The count catches an operation added without a row; the order catches two swapped rows, which
// would give each operation the other's role.
static_assert(sizeof table / sizeof *table == S::NumOperations && inOrder(),
              "one entry per operation, in the enumeration's order");

const Entry *entryOf(Operation operation)
{
    // An enum can carry a number outside its names, so both ends are checked before indexing.
    // NumOperations itself has no row and yields null.
    return operation >= 0 && operation < S::NumOperations ? &table[operation] : nullptr;
}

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

void logRefusal(const char *action, IShellPresenter::UserRole required)
{
    // roleFor() answers ServiceRole + 1 for an operation without a row. No user holds that role,
    // so the message names none.
    if (required > IShellPresenter::ServiceRole) {
        qCWarning(lcPresentation).nospace().noquote() << action << " refused: only the program writes it";
        return;
    }
    qCWarning(lcPresentation).nospace().noquote()
            << action << " refused: it needs the " << roleWord(required) << " role";
}

// The innermost live replay, with the outer ones linked behind it through m_outer; null while the
// shell's own user is judged.
const Replay *replaying = nullptr; // GUI thread only

} // namespace

// The outer replay is saved in the initializer list, before the body replaces it, so nested
// replays form a stack.
Replay::Replay(int role, bool neverSetUp)
    : m_outer(replaying), m_role(role), m_neverSetUp(neverSetUp)
{
    replaying = this;
}

// Replays must end in the reverse order of their start, as scoped locals do. Otherwise this would
// put back a pointer to a replay already gone.
Replay::~Replay()
{
    replaying = m_outer;
}

const Replay *Replay::current()
{
    return replaying;
}

bool unitNeverSetUp(const PresentationManager *manager)
{
    // Only the presenter's existence counts here; the fact itself comes from the settings store.
    const IConfigureUnitPresenter *unit = manager ? manager->configureUnitPresenter() : nullptr;
    const ISettings *settings = manager ? manager->settings() : nullptr;
    // A settings file that could not be read may hold a unit set up.
    return unit && settings && !settings->fileContentUnknown() && !settings->unitSetUp();
}

bool holds(int role, IShellPresenter::UserRole required)
{
    // Rests on the roles being numbered from the least to the most powerful. A required role of
    // ServiceRole + 1 is therefore refused even to the service user.
    return role >= int(required);
}

IShellPresenter::UserRole currentRole(const IShellPresenter *shell)
{
    // A replay without a user still has to name some role here, so it names the observer. allows()
    // does not follow this: it refuses such a replay outright.
    if (replaying)
        return replaying->role() < 0 ? IShellPresenter::ObserverRole : IShellPresenter::UserRole(replaying->role());
    return shell ? shell->userRole() : IShellPresenter::ObserverRole;
}

IShellPresenter::UserRole currentRole(const PresentationManager *manager)
{
    return currentRole(shellOf(manager));
}

bool allows(const IShellPresenter *shell, IShellPresenter::UserRole required)
{
    // Asked before the shell, so a null shell or a user who changed since does not alter the
    // answer.
    if (replaying)
        return replaying->role() >= 0 && holds(replaying->role(), required);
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
    logRefusal(action, required);
    return false;
}

bool require(const PresentationManager *manager, IShellPresenter::UserRole required, const char *action)
{
    return require(shellOf(manager), required, action);
}

IShellPresenter::UserRole roleFor(Operation operation)
{
    const Entry *entry = entryOf(operation);
    // An operation the table lacks is nobody's.
    return entry ? entry->role : IShellPresenter::UserRole(IShellPresenter::ServiceRole + 1);
}

bool setsUp(Operation operation)
{
    const Entry *entry = entryOf(operation);
    return entry && entry->setsUp;
}

bool allows(const PresentationManager *manager, Operation operation)
{
    return allows(shellOf(manager), operation);
}

// Passes by role or, failing that, by the set-up flag. On a unit never set up an observer may run
// SetDateAndTime, which needs AdminRole but carries the flag, and is refused ExportSettings, which
// does not.
bool allows(const IShellPresenter *shell, Operation operation)
{
    if (!entryOf(operation))
        return false;
    // Both facts come from the replay: asking unitNeverSetUp() now could refuse a write made just
    // before the unit counted as set up.
    if (replaying) {
        return replaying->role() >= 0
                && (holds(replaying->role(), roleFor(operation)) || (setsUp(operation) && replaying->neverSetUp()));
    }
    if (!shell)
        return false;
    // The unit's state is read only when the role falls short and the operation carries the flag.
    return holds(shell->userRole(), roleFor(operation))
            || (setsUp(operation) && unitNeverSetUp(shell->presentationManager()));
}

bool require(const IShellPresenter *shell, Operation operation, const char *action)
{
    if (allows(shell, operation))
        return true;
    const Entry *entry = entryOf(operation);
    // The caller's words come first, then the table's. The fixed words cover an operation without
    // a row, whose entry is null.
    logRefusal(action ? action : entry ? entry->action : "an unknown operation", roleFor(operation));
    return false;
}

bool require(const PresentationManager *manager, Operation operation, const char *action)
{
    return require(shellOf(manager), operation, action);
}

} // namespace RoleGate

} // namespace Pelmora
