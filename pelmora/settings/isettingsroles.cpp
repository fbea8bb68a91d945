// Who may write what the settings store holds: one judgement for every path
// that writes (a screen, a presenter, a write by key, the cache's replay, an
// import, a removed group), on the path QSettings makes of group and key.
#include "isettings.h"

#include "iconfigureunitpresenter.h"
#include "ishellpresenter.h"
#include "presentationmanager.h"
#include "rolegate.h"
#include "settingrows.h"
#include "settingslogging.h"

namespace Pelmora {

namespace {

using S = IShellPresenter;

static_assert(ISettings::ProgramOnly >= S::NumOperations, "an operation the role gate grants nobody");

const QLatin1String allGroup("All");

// A value that a write would not change: of the same type and equal. A
// loose comparison would take "true1" for true, or a time text with more
// digits for the time it starts with.
bool same(const QVariant &stored, const QVariant &written)
{
    return written.isValid() && stored.userType() == written.userType() && stored == written;
}

} // namespace

ISettings::OwnWrites::OwnWrites(const ISettings &settings)
    : m_settings(settings)
{
    ++m_settings.m_ownWrites;
}

ISettings::OwnWrites::~OwnWrites()
{
    --m_settings.m_ownWrites;
}

int ISettings::writeOperation(int setting) const
{
    const SettingRow *row = SettingRow::at(setting);
    return row ? row->operation : -1;
}

int ISettings::keyOperation(const QString &) const
{
    return -1;
}

int ISettings::settingCount() const
{
    return CUSTOM_SETTING;
}

void ISettings::setGroupOperation(const QString &group, int operation)
{
    m_groupOperations.insert(normalizedKeyPath(group), operation);
}

int ISettings::settingAtKey(const QString &key) const
{
    if (m_settingKeys.isEmpty()) {
        for (int setting = 0; setting < settingCount(); ++setting) {
            const QString name = keyForSetting(setting);
            if (!name.isEmpty())
                m_settingKeys.insert(name, setting);
        }
    }
    return m_settingKeys.value(key, -1);
}

bool ISettings::mayRun(int operation) const
{
    return userRole() == NoUserRole || m_ownWrites > 0 || RoleGate::allows(m_pm, S::Operation(operation));
}

bool ISettings::operationAllowed(int operation, const QString &what) const
{
    return operationAllowed(operation, what, [] { return false; });
}

bool ISettings::operationAllowed(int operation, const QString &what, const std::function<bool()> &changesNothing) const
{
    // Without a shell no user writes (a store on its own, the start-up
    // before the shell); the program's own writes are not the user's; and
    // a write that changes nothing needs no role (an import of the unit's
    // own values).
    if (mayRun(operation) || changesNothing())
        return true;
    RoleGate::require(m_pm, S::Operation(operation), qPrintable(QLatin1String("writing ") + what));
    return false;
}

bool ISettings::writeAllowed(int setting, const QVariant &value) const
{
    if (isPinSetting(setting)) {
        const QString refusal = pinChangeRefusal(setting, value.toString(), userRole());
        if (refusal.isEmpty())
            return true;
        qCWarning(lcPelmoraSettings).noquote() << keyForSetting(setting) + QLatin1String(" not changed: ") + refusal;
        return false;
    }
    const int operation = writeOperation(setting);
    return operation < 0
            || operationAllowed(operation, keyForSetting(setting), [&] { return same(settingValue(setting), value); });
}

bool ISettings::writeAllowed(const QString &group, const QString &key, const QVariant &value) const
{
    // A store on its own knows no unit configuration and no user: the PIN
    // rules alone, by value.
    if (!m_pm) {
        const int pin = pinSettingAt(group, key);
        return pin < 0 || writeAllowed(pin, value);
    }
    return pathWriteAllowed(normalizedKeyPath(group + QLatin1Char('/') + key), &value);
}

bool ISettings::removalAllowed(const QString &path) const
{
    return pathWriteAllowed(normalizedKeyPath(path), nullptr);
}

bool ISettings::pathWriteAllowed(const QString &path, const QVariant *value) const
{
    const int slash = path.indexOf(QLatin1Char('/'));
    const QString group = slash < 0 ? path : path.left(slash);

    // The unit configuration's boards judge their own groups.
    const IConfigureUnitPresenter *unit = m_pm ? m_pm->configureUnitPresenter() : nullptr;
    if (unit && !unit->writeAllowed(path))
        return false;

    const auto unchanged = [&] { return value && same(getValue(QString(), path), *value); };
    const auto owned = m_groupOperations.constFind(group);
    if (owned != m_groupOperations.cend())
        return operationAllowed(owned.value(), path, unchanged);
    if (group != allGroup)
        return true;

    if (slash < 0) {
        // The whole group: every setting in it.
        for (int setting = 0; setting < settingCount(); ++setting) {
            // A setting the program alone writes goes back to its default,
            // which no user is kept from: the program's own confirmation
            // writes it too.
            const int operation = writeOperation(setting);
            if (operation >= 0 && operation != ProgramOnly && !operationAllowed(operation, path))
                return false;
        }
        const int below = keyOperation(QString());
        return below < 0 || operationAllowed(below, path);
    }
    const QString key = path.mid(slash + 1);
    const int setting = settingAtKey(key);
    if (setting < 0) {
        // Whether the unit was set up is the program's record, not a user's.
        const int operation = key == UnitSetUpKey ? ProgramOnly : keyOperation(key);
        return operation < 0 || operationAllowed(operation, path, unchanged);
    }
    if (isPinSetting(setting))
        return !value || writeAllowed(setting, *value);
    return writeAllowed(setting, value ? *value : QVariant());
}

} // namespace Pelmora
