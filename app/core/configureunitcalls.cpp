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
    m_unit = qobject_cast<ConfigureUnitPresenter *>(presenter);
    if (presenter && !m_unit) {
        qCWarning(lcSettings) << presenter->metaObject()->className()
                              << "is no unit configuration presenter; the unit's boards stay out of reach";
    }
}

QVariant ConfigureUnitCalls::settingValue(int board, int setting) const
{
    return m_unit ? m_unit->settingValue(this->board(board), setting) : QVariant();
}

QVariant ConfigureUnitCalls::defaultValue(int board, int setting) const
{
    return m_unit ? m_unit->defaultValue(this->board(board), setting) : QVariant();
}

void ConfigureUnitCalls::setSettingValue(int board, int setting, const QVariant &value) const
{
    if (m_unit)
        m_unit->setSettingValue(this->board(board), setting, value);
}

bool ConfigureUnitCalls::validate(int board, const QVariantList &changedVals, bool import, bool forceAll) const
{
    return m_unit && m_unit->validate(this->board(board), changedVals, import, forceAll);
}

QList<int> ConfigureUnitCalls::validateImport(const QMap<int, QVariantList> &values, bool judgeOnly) const
{
    QList<int> refused;
    if (m_unit) {
        const QList<ConfigureUnitPresenter::UnitBoards> boards = m_unit->validateImport(values, judgeOnly);
        for (ConfigureUnitPresenter::UnitBoards board : boards)
            refused.append(int(board));
    }
    return refused;
}

QStringList ConfigureUnitCalls::storeImport(const QMap<int, QVariantList> &values) const
{
    return m_unit ? m_unit->storeImport(values) : QStringList();
}

bool ConfigureUnitCalls::saveSystemSettings(const QVariantList &changedVals) const
{
    return m_unit && m_unit->saveSystemSettings(changedVals);
}

QString ConfigureUnitCalls::lastValidationResults(int board) const
{
    return m_unit ? m_unit->lastValidationResults(this->board(board)) : QString();
}

void ConfigureUnitCalls::saveComplete(int board, bool import) const
{
    if (m_unit)
        m_unit->saveComplete(this->board(board), import);
}

bool ConfigureUnitCalls::isPanelBoard(int board) const
{
    return m_unit && m_unit->isPanelBoard(this->board(board));
}

int ConfigureUnitCalls::getBreakerSettingOffset(int board, int slot) const
{
    return m_unit ? m_unit->getBreakerSettingOffset(this->board(board), slot) : -1;
}

QStringList ConfigureUnitCalls::optionsForSelectedBoard(int setting) const
{
    return m_unit ? m_unit->optionsForSelectedBoard(setting) : QStringList();
}

int ConfigureUnitCalls::optionForValue(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    return m_unit ? m_unit->optionForValue(setting, value, changedVals) : -1;
}

QVariant ConfigureUnitCalls::valueForOption(int setting, int optionIndex, const QVariantList &changedVals) const
{
    return m_unit ? m_unit->valueForOption(setting, optionIndex, changedVals) : QVariant();
}

bool ConfigureUnitCalls::readOnly(int setting, const QVariantList &changedVals) const
{
    return m_unit && m_unit->readOnly(setting, changedVals);
}

bool ConfigureUnitCalls::isEnabledInConfiguration(int board) const
{
    if (!m_unit)
        return false;
    const auto b = this->board(board);
    return m_unit->optionForValueBoard(b, ConfigureUnitPresenter::Enabled,
                                       m_unit->settingValue(b, ConfigureUnitPresenter::Enabled))
            != 0;
}

} // namespace App
