#include "boardsettingscache.h"

#include "settings.h"

#include <configureunitpresenter.h>
#include <isettings.h>

#include <algorithm>

namespace Model {

namespace {

using Unit = App::ConfigureUnitPresenter;

inline size_t scaleIndex(int board, int slot, bool peak)
{
    return (size_t(board) * BoardSettingsCache::NumSlots + size_t(slot)) * 2 + (peak ? 1 : 0);
}

} // namespace

BoardSettingsCache::BoardSettingsCache(Pelmora::ISettings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_scales(size_t(NumBoards) * NumSlots * 2, 0.0f)
{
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
    if (m_empty)
        return;
    m_enabled.fill(Unknown);
    std::fill(m_scales.begin(), m_scales.end(), 0.0f);
    m_empty = true;
}

bool BoardSettingsCache::usable(Unit &unit)
{
    if (!m_settings || m_settings->useSettingsCache()) {
        clear();
        return false;
    }
    if (m_unit.data() != &unit) {
        clear();
        m_unit = &unit;
    }
    return true;
}

int BoardSettingsCache::enabledOption(Unit &unit, int board)
{
    const auto read = [&] {
        return unit.optionForValue(Unit::Enabled, unit.settingValue(Unit::UnitBoards(board), Unit::Enabled),
                                   QVariantList());
    };
    if (board < 0 || board >= NumBoards || !usable(unit))
        return read();
    int &option = m_enabled[size_t(board)];
    if (option == Unknown) {
        option = read();
        m_empty = false;
    }
    return option;
}

double BoardSettingsCache::currentScale(Unit &unit, int board, int slot, bool peak)
{
    if (board < 0 || board >= NumBoards || slot < 0 || slot >= NumSlots || !usable(unit))
        return unit.currentScale(Unit::UnitBoards(board), slot, peak);
    float &scale = m_scales[scaleIndex(board, slot, peak)];
    if (scale == 0.0f) {
        scale = unit.currentScale(Unit::UnitBoards(board), slot, peak);
        m_empty = false;
    }
    return scale;
}

} // namespace Model
