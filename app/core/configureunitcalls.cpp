/*
 * Passes the board-level calls of the settings store and the import on to the unit configuration,
 * turning plain board numbers into its enum and refused boards back into numbers. Each call goes
 * through unit(), which is null without a presenter, after its deletion, or when it is of another
 * kind. The answer is then an empty value, false or -1, and writes are dropped.
 */
#include "configureunitcalls.h"

#include "settingslogging.h"

#include <iconfigureunitpresenter.h>

namespace App {

ConfigureUnitCalls::ConfigureUnitCalls(Pelmora::IConfigureUnitPresenter *presenter)
{
    setPresenter(presenter);
}

void ConfigureUnitCalls::setPresenter(Pelmora::IConfigureUnitPresenter *presenter)
{
    m_presenter = presenter;
    // The cast is made once per presenter and kept. A presenter of another kind stays available
    // through presenter(), while the board operations answer empty.
    m_unit = UnitConfiguration::of(presenter);
    // Having no presenter at all is a normal state and is not logged.
    if (presenter && !m_unit) {
        qCWarning(lcSettings) << presenter->metaObject()->className()
                              << "is no unit configuration presenter; the unit's boards stay out of reach";
    }
}

QVariant ConfigureUnitCalls::settingValue(int board, int setting) const
{
    return unit() ? unit()->settingValue(this->board(board), setting) : QVariant();
}

QVariant ConfigureUnitCalls::defaultValue(int board, int setting) const
{
    return unit() ? unit()->defaultValue(this->board(board), setting) : QVariant();
}

void ConfigureUnitCalls::setSettingValue(int board, int setting, const QVariant &value) const
{
    if (UnitConfiguration *u = unit())
        u->setSettingValue(this->board(board), setting, value);
}

bool ConfigureUnitCalls::validate(int board, const QVariantList &changedVals, bool import, bool forceAll) const
{
    return unit() && unit()->validate(this->board(board), changedVals, import, forceAll);
}

QList<int> ConfigureUnitCalls::validateImport(const QMap<int, QVariantList> &values, bool judgeOnly) const
{
    // The list is also empty without a unit, so it means that no board was refused only while
    // isValid() holds.
    QList<int> refused;
    if (UnitConfiguration *u = unit()) {
        const QList<UnitIndex::UnitBoards> boards = u->validateImport(values, judgeOnly);
        for (UnitIndex::UnitBoards board : boards)
            refused.append(int(board));
    }
    return refused;
}

QStringList ConfigureUnitCalls::storeImport(const QMap<int, QVariantList> &values,
                                            const QMap<int, QVariantList> &held) const
{
    return unit() ? unit()->storeImport(values, held) : QStringList();
}

bool ConfigureUnitCalls::saveSystemSettings(const QVariantList &changedVals) const
{
    return unit() && unit()->saveSystemSettings(changedVals);
}

QString ConfigureUnitCalls::lastValidationResults(int board) const
{
    return unit() ? unit()->lastValidationResults(this->board(board)) : QString();
}

void ConfigureUnitCalls::saveComplete(int board, bool import) const
{
    if (UnitConfiguration *u = unit())
        u->saveComplete(this->board(board), import);
}

bool ConfigureUnitCalls::isPanelBoard(int board) const
{
    return unit() && unit()->isPanelBoard(this->board(board));
}

int ConfigureUnitCalls::getBreakerSettingOffset(int board, int slot) const
{
    // The offset itself needs no unit, yet without one the answer is -1 like that of the other
    // lookups.
    return unit() ? UnitIndex::breakerSettingOffset(this->board(board), slot) : -1;
}

QStringList ConfigureUnitCalls::optionsForSelectedBoard(int setting) const
{
    return unit() ? unit()->optionsForSelectedBoard(setting) : QStringList();
}

int ConfigureUnitCalls::optionForValue(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    // No option has index -1, so a missing unit is not mistaken for option 0.
    return unit() ? unit()->optionForValue(setting, value, changedVals) : -1;
}

QVariant ConfigureUnitCalls::valueForOption(int setting, int optionIndex, const QVariantList &changedVals) const
{
    return unit() ? unit()->valueForOption(setting, optionIndex, changedVals) : QVariant();
}

bool ConfigureUnitCalls::readOnly(int setting, const QVariantList &changedVals) const
{
    return unit() && unit()->readOnly(setting, changedVals);
}

bool ConfigureUnitCalls::isEnabledInConfiguration(int board) const
{
    UnitConfiguration *u = unit();
    // This needs its own check: the -1 given for a missing unit is not 0 and would read as
    // enabled.
    if (!u)
        return false;
    const auto b = this->board(board);
    return u->optionForValueBoard(b, UnitIndex::Enabled, u->settingValue(b, UnitIndex::Enabled))
            != 0;
}

} // namespace App
