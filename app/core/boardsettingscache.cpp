/*
 * Fills and empties the cache behind the per-frame board look-ups. The inline readers in the
 * header answer hits and come here on a miss, where the value is read from the unit and kept if
 * the cache is usable. Store signals, a different unit or an active write cache lead to clear(),
 * which resets both tables.
 */
#include "boardsettingscache.h"

#include "settings.h"

#include <isettings.h>

#include <algorithm>

namespace Model {

using Unit = App::UnitIndex;

BoardSettingsCache::BoardSettingsCache(Pelmora::ISettings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_scales(size_t(NumBoards) * NumSlots * 2, 0.0f)
{
    // Filled directly because clear() returns at once while m_empty is still true.
    m_enabled.fill(Unknown);
    if (!settings)
        return;
    connect(settings, &Pelmora::ISettings::valueChanged, this, &BoardSettingsCache::clear);
    connect(settings, &Pelmora::ISettings::settingChanged, this, &BoardSettingsCache::clear);
    connect(settings, &Pelmora::ISettings::valueRolledBack, this, &BoardSettingsCache::clear);
    connect(settings, &Pelmora::ISettings::settingRolledBack, this, &BoardSettingsCache::clear);
    connect(settings, &Pelmora::ISettings::flushComplete, this, &BoardSettingsCache::clear);
    if (auto *store = qobject_cast<App::Settings *>(settings))
        connect(store, &App::Settings::groupCleared, this, &BoardSettingsCache::clear);
}

BoardSettingsCache::~BoardSettingsCache() = default;

void BoardSettingsCache::clear()
{
    // Frequent signals, and each look-up made during write caching, cost almost nothing once the
    // tables are empty.
    if (m_empty)
        return;
    m_enabled.fill(Unknown);
    std::fill(m_scales.begin(), m_scales.end(), 0.0f);
    m_empty = true;
}

bool BoardSettingsCache::checkUsable(App::UnitConfiguration &unit)
{
    if (!m_settings || m_settings->useSettingsCache()) {
        clear();
        return false;
    }
    // The guarded pointer turns null when the unit's object dies, so a new unit at the same
    // address is not served the old one's values.
    if (!m_unitObject || m_unit != &unit) {
        clear();
        m_unit = &unit;
        m_unitObject = unit.unitObject();
    }
    return true;
}

App::UnitConfiguration *BoardSettingsCache::castUnit(Pelmora::IConfigureUnitPresenter *presenter)
{
    m_unitSource = presenter;
    m_unitCast = App::UnitConfiguration::of(presenter);
    // A failed cast leaves this null, so unitOf() tries again on the next call.
    m_unitCastSource = m_unitCast ? presenter : nullptr;
    return m_unitCast;
}

int BoardSettingsCache::Reader::readEnabledOption(int board) const
{
    const auto read = [&] {
        return m_unit.optionForValue(Unit::Enabled, m_unit.settingValue(Unit::UnitBoards(board), Unit::Enabled),
                                     QVariantList());
    };
    if (board < 0 || board >= NumBoards || !m_usable)
        return read();
    int &option = m_cache.m_enabled[size_t(board)];
    if (option == Unknown) {
        option = read();
        // Must be set with every stored value, or the next clear() would skip it and leave it
        // stale.
        m_cache.m_empty = false;
    }
    return option;
}

double BoardSettingsCache::Reader::readCurrentScale(int board, int slot, bool peak) const
{
    if (board < 0 || board >= NumBoards || slot < 0 || slot >= NumSlots || !m_usable)
        return m_unit.currentScale(Unit::UnitBoards(board), slot, peak);
    // Board 2, slot 5, peak lands on (2 * 128 + 5) * 2 + 1 = 523 of 5888 entries.
    float &scale = m_cache.m_scales[scaleIndex(board, slot, peak)];
    if (scale == 0.0f) {
        scale = m_unit.currentScale(Unit::UnitBoards(board), slot, peak);
        m_cache.m_empty = false;
    }
    return scale;
}

} // namespace Model
