// Whether the unit was ever set up: a fact of its own, so that neither a
// welcome page made due again nor every board switched off gives anyone the
// rights of a unit never set up.
#include "isettings.h"

#include "iconfigureunitpresenter.h"
#include "presentationmanager.h"

namespace Pelmora {

namespace {

const QString allGroup = QStringLiteral("All");

} // namespace

const QString ISettings::UnitSetUpKey = QStringLiteral("UnitSetUp");

bool ISettings::unitSetUp() const
{
    const QVariant kept = getValue(allGroup, UnitSetUpKey);
    if (kept.isValid())
        return kept.toBool();
    const IConfigureUnitPresenter *unit = m_pm ? m_pm->configureUnitPresenter() : nullptr;
    return !settingValue(GettingStartedVisible).toBool() || (unit && unit->enablesBoards());
}

void ISettings::boardLeftEnabled()
{
    if (getValue(allGroup, UnitSetUpKey).toBool())
        return;
    const OwnWrites own(*this);
    const bool cached = m_useSettingsCache;
    setUseSettingsCacheFlag(false);
    // Ends the welcome page, which stores the fact on the way.
    if (settingValue(GettingStartedVisible).toBool())
        setSettingValue(GettingStartedVisible, false);
    storeUnitSetUp(true);
    setUseSettingsCacheFlag(cached);
}

void ISettings::welcomePageWritten()
{
    if (!settingValue(GettingStartedVisible).toBool()) {
        storeUnitSetUp(true);
        return;
    }
    // Due again: a unit with a board enabled stays set up, for the service
    // user who showed the page to set it up anew.
    const IConfigureUnitPresenter *unit = m_pm ? m_pm->configureUnitPresenter() : nullptr;
    if (!unit || !unit->enablesBoards())
        storeUnitSetUp(false);
}

void ISettings::storeUnitSetUp(bool setUp)
{
    const QVariant kept = getValue(allGroup, UnitSetUpKey);
    if (kept.isValid() && kept.toBool() == setUp)
        return;
    const OwnWrites own(*this);
    const bool cached = m_useSettingsCache;
    setUseSettingsCacheFlag(false);
    setValue(allGroup, UnitSetUpKey, setUp);
    setUseSettingsCacheFlag(cached);
    Q_EMIT unitSetUpChanged();
}

} // namespace Pelmora
