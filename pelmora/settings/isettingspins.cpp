// The PIN rules of the settings: one judgement for every path that writes a
// PIN (the PIN screen, a settings write by key, an import, a cleared group).
#include "isettings.h"

#include "ishellpresenter.h"
#include "presentationmanager.h"
#include "rolegate.h"
#include "settingrows.h"
#include "settingslogging.h"

namespace Pelmora {

namespace {

enum class Refusal { Role, EmptyService, Malformed, InUse, OperatorWithoutAdmin, AdminUnderOperator };

QString refusalText(int setting, Refusal refusal)
{
    const PinFacts &pin = SettingRow::at(setting)->pin;
    switch (refusal) {
    case Refusal::Role:
        return ISettings::tr(pin.roleRefusal);
    case Refusal::EmptyService:
        return ISettings::tr("Empty Service PIN is not allowed");
    case Refusal::Malformed:
        return ISettings::tr(pin.malformed);
    case Refusal::InUse:
        return ISettings::tr(pin.inUse);
    case Refusal::OperatorWithoutAdmin:
        return ISettings::tr("Invalid Operator PIN. Admin is empty.  Please use a different value.");
    case Refusal::AdminUnderOperator:
        return ISettings::tr("Invalid Admin PIN. Operator is not empty.  Please use a different value.");
    }
    return {};
}

// Four ASCII digits, or empty.
bool isWellFormed(const QString &pin)
{
    if (pin.isEmpty())
        return true;
    if (pin.size() != 4)
        return false;
    for (const QChar c : pin) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool roleMayChangePin(int setting, int role)
{
    return RoleGate::holds(role, IShellPresenter::UserRole(SettingRow::at(setting)->pin.role));
}

// A proposed PIN that changes what is stored (an empty service PIN always
// does: it is refused).
bool changesPin(int setting, const QString &pin, const QString &stored)
{
    return pin != stored || (!SettingRow::at(setting)->pin.mayBeEmpty && pin.isEmpty());
}

// Whether text holds "Pin": asked on every write by key, of paths most of
// which hold no "P" at all.
bool holdsPin(const QString &text)
{
    for (int at = text.indexOf(QLatin1Char('P')); at >= 0; at = text.indexOf(QLatin1Char('P'), at + 1)) {
        if (text.midRef(at, 3) == QLatin1String("Pin"))
            return true;
    }
    return false;
}

} // namespace

bool ISettings::isPinSetting(int setting)
{
    const SettingRow *row = SettingRow::at(setting);
    return row && row->pin.role >= 0;
}

int ISettings::userRole() const
{
    // A cached write carried out now is judged for the user who made it.
    if (const RoleGate::Replay *replay = RoleGate::Replay::current())
        return replay->role();
    const IShellPresenter *shell = m_pm ? m_pm->shellPresenter() : nullptr;
    return shell ? int(shell->userRole()) : NoUserRole;
}

int ISettings::publicPinRole(int operation) const
{
    // Set up, a unit's PINs are its users' own, whatever they are; and
    // only what sets a unit up may set its PINs while it is not.
    if (operation < 0 || !RoleGate::setsUp(IShellPresenter::Operation(operation)))
        return -1;
    const RoleGate::Replay *replay = RoleGate::Replay::current();
    if (!(replay ? replay->neverSetUp() : RoleGate::unitNeverSetUp(m_pm)))
        return -1;
    int role = -1;
    for (int setting : SettingRow::pinSettings()) {
        if (settingValue(setting).toString() == defaultValueForSetting(setting).toString())
            role = qMax(role, SettingRow::at(setting)->pin.opens);
    }
    return role;
}

int ISettings::roleForPinChanges(const QMap<int, QString> &proposed, int operation) const
{
    int needed = IShellPresenter::ObserverRole;
    for (auto it = proposed.cbegin(); it != proposed.cend(); ++it) {
        if (isPinSetting(it.key()) && changesPin(it.key(), it.value(), settingValue(it.key()).toString()))
            needed = qMax(needed, SettingRow::at(it.key())->pin.role);
    }
    return needed <= publicPinRole(operation) ? int(IShellPresenter::ObserverRole) : needed;
}

QMap<int, QString> ISettings::pinChangeRefusals(const QMap<int, QString> &proposed, int userRole, int operation) const
{
    QMap<int, QString> stored;
    for (int setting : SettingRow::pinSettings())
        stored.insert(setting, settingValue(setting).toString());
    const int role = userRole == NoUserRole ? userRole : qMax(userRole, publicPinRole(operation));

    QMap<int, QString> refused;
    QMap<int, QString> accepted;
    for (auto it = proposed.cbegin(); it != proposed.cend(); ++it) {
        const int setting = it.key();
        const QString &pin = it.value();
        if (!isPinSetting(setting))
            continue;
        const bool emptyService = !SettingRow::at(setting)->pin.mayBeEmpty && pin.isEmpty();
        if (!changesPin(setting, pin, stored.value(setting)))
            continue;
        if (role != NoUserRole && !roleMayChangePin(setting, role))
            refused.insert(setting, refusalText(setting, Refusal::Role));
        else if (emptyService)
            refused.insert(setting, refusalText(setting, Refusal::EmptyService));
        else if (!isWellFormed(pin))
            refused.insert(setting, refusalText(setting, Refusal::Malformed));
        else
            accepted.insert(setting, pin);
    }

    // The pairs that may not stand together, judged on the PINs as they would
    // stand: the changed PINs of the first pair broken are refused, then the
    // rest is judged again. A pair broken by stored PINs alone stays as it is.
    struct Pair
    {
        int first;
        int second;
        Refusal firstRefusal;
        Refusal secondRefusal;
        bool (*broken)(const QString &first, const QString &second);
    };
    const auto sharedPin = [](const QString &a, const QString &b) { return !a.isEmpty() && a == b; };
    const Pair pairs[] = {
        {PinOperator, PinService, Refusal::InUse, Refusal::InUse, sharedPin},
        {PinAdmin, PinService, Refusal::InUse, Refusal::InUse, sharedPin},
        {PinOperator, PinAdmin, Refusal::InUse, Refusal::InUse, sharedPin},
        {PinOperator, PinAdmin, Refusal::OperatorWithoutAdmin, Refusal::AdminUnderOperator,
         [](const QString &operatorPin, const QString &admin) { return !operatorPin.isEmpty() && admin.isEmpty(); }},
    };
    for (bool judgedAgain = true; judgedAgain;) {
        judgedAgain = false;
        QMap<int, QString> pins = stored;
        for (auto it = accepted.cbegin(); it != accepted.cend(); ++it)
            pins.insert(it.key(), it.value());
        for (const Pair &pair : pairs) {
            if (!pair.broken(pins.value(pair.first), pins.value(pair.second)))
                continue;
            if (accepted.remove(pair.first) > 0) {
                refused.insert(pair.first, refusalText(pair.first, pair.firstRefusal));
                judgedAgain = true;
            }
            if (accepted.remove(pair.second) > 0) {
                refused.insert(pair.second, refusalText(pair.second, pair.secondRefusal));
                judgedAgain = true;
            }
            if (judgedAgain)
                break;
        }
    }
    return refused;
}

QString ISettings::pinChangeRefusal(int setting, const QString &pin, int role) const
{
    return pinChangeRefusals({{setting, pin}}, role).value(setting);
}

QString ISettings::normalizedKeyPath(const QString &path)
{
    // Most paths are normal already: every write asks, so those are kept
    // without taking them apart.
    bool normal = !path.startsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('/'));
    for (int slash = path.indexOf(QLatin1Char('/')); normal && slash >= 0; slash = path.indexOf(QLatin1Char('/'), slash + 1))
        normal = path.at(slash + 1) != QLatin1Char('/');
    if (normal)
        return path;
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.join(QLatin1Char('/'));
}

int ISettings::pinSettingAt(const QString &group, const QString &key)
{
    // Every PIN key holds "Pin" whole in the group or in the key.
    if (!holdsPin(group) && !holdsPin(key))
        return -1;
    const QString path = normalizedKeyPath(group + QLatin1Char('/') + key);
    const QLatin1String prefix("All/");
    if (!path.startsWith(prefix))
        return -1;
    const QStringRef name = path.midRef(prefix.size());
    const QMetaEnum settings = QMetaEnum::fromType<Setting>();
    for (int setting : SettingRow::pinSettings()) {
        if (name == QLatin1String(settings.valueToKey(setting)))
            return setting;
    }
    return -1;
}

} // namespace Pelmora
