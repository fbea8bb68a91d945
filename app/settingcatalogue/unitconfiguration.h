#pragma once

#include "unitindex.h"

#include <isettings.h>
#include <ishellpresenter.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace App {

// The unit configuration as the application core calls it: its board-level
// reads, names and writers. The program's configuration presenter is the
// one implementation; the core finds it behind the presentation manager's
// configuration presenter with qobject_cast and never names its class, so
// that the core builds below the unit configuration.
class UnitConfiguration
{
public:
    virtual ~UnitConfiguration() = default;

    // The object that implements it, or null.
    static UnitConfiguration *of(QObject *presenter);
    // The object that implements it, which a QPointer may watch.
    virtual QObject *unitObject() = 0;

    // --- Reading ------------------------------------------------------------
    // The stored value of a board's setting, else its factory default.
    virtual QVariant settingValue(UnitIndex::UnitBoards board, int setting) const = 0;
    virtual QVariant defaultValue(UnitIndex::UnitBoards board, int setting) const = 0;
    virtual bool isPanelBoard(UnitIndex::UnitBoards board) const = 0;
    // Starting slots of the board's enabled breakers, in breaker order.
    virtual QList<int> breakerList(UnitIndex::UnitBoards board) const = 0;
    // Divisor that turns a raw current reading of the breaker into amperes.
    virtual float currentScale(UnitIndex::UnitBoards board, int slot, bool peak) const = 0;
    virtual int optionForValueBoard(UnitIndex::UnitBoards board, int setting, const QVariant &value) const = 0;
    // The forms for the selected board; the changed values may be empty.
    virtual QStringList optionsForSelectedBoard(int setting) const = 0;
    virtual int optionForValue(int setting, const QVariant &value, const QVariantList &changedVals) = 0;
    virtual QVariant valueForOption(int setting, int optionIndex, const QVariantList &changedVals) = 0;
    virtual bool readOnly(int setting, const QVariantList &changedVals) = 0;
    // The setting numbers a board shows, in display order.
    virtual QVariantList boardSettingsList(UnitIndex::UnitBoards board, bool full) const = 0;

    // --- Names --------------------------------------------------------------
    virtual QString componentName(int event, int node, int side, int slot, bool logEntry) const = 0;
    virtual QString subComponentName(int event, int node, int side, int slot, int subUnit) const = 0;

    // --- Writing ------------------------------------------------------------
    // The settings store it reads and writes.
    virtual const Pelmora::ISettings &settingsStore() const = 0;
    // While one lives, the writers let the program's own writes through:
    // the start-up pass over the boards, a refresh from the device's
    // records, and the writes of an operation that passed its own gate
    // (its later writes are no longer the user's). The settings store
    // takes them as the program's own too (ISettings::OwnWrites).
    class WriteScope
    {
    public:
        explicit WriteScope(const UnitConfiguration &unit)
            : m_own(unit.settingsStore())
        {
        }

    private:
        const Pelmora::ISettings::OwnWrites m_own;
    };
    // Whether the user may run an operation of the unit configuration now;
    // a refusal is logged with `action`.
    virtual bool mayWrite(Pelmora::IShellPresenter::Operation operation, const char *action) const = 0;
    virtual void setSettingValue(UnitIndex::UnitBoards board, int setting, const QVariant &value) = 0;
    virtual bool validate(UnitIndex::UnitBoards board, const QVariantList &changedVals, bool import, bool forceAll) = 0;
    virtual void saveComplete(UnitIndex::UnitBoards board, bool import) = 0;
    virtual QString lastValidationResults(UnitIndex::UnitBoards board) = 0;
    virtual bool saveSystemSettings(const QVariantList &changedVals) = 0;
    virtual QList<UnitIndex::UnitBoards> validateImport(const QMap<int, QVariantList> &values, bool judgeOnly) = 0;
    virtual QStringList storeImport(const QMap<int, QVariantList> &values, const QMap<int, QVariantList> &held) = 0;
};

// A unit configuration watched as QPointer watches an object: null once the
// object that implements it is gone.
class UnitConfigurationPointer
{
public:
    UnitConfigurationPointer() = default;
    UnitConfigurationPointer(UnitConfiguration *unit)
        : m_unit(unit), m_object(unit ? unit->unitObject() : nullptr)
    {
    }
    UnitConfiguration *data() const { return m_object ? m_unit : nullptr; }
    UnitConfiguration *operator->() const { return data(); }
    explicit operator bool() const { return data() != nullptr; }

private:
    UnitConfiguration *m_unit = nullptr;
    QPointer<QObject> m_object;
};

} // namespace App

Q_DECLARE_INTERFACE(App::UnitConfiguration, "vce.app.UnitConfiguration/1.0")

inline App::UnitConfiguration *App::UnitConfiguration::of(QObject *presenter)
{
    return qobject_cast<UnitConfiguration *>(presenter);
}
