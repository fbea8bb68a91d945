#pragma once

#include <iconfigureunitpresenter.h>
#include <isettings.h>
#include <unitconfiguration.h>

#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

namespace Model {

// The unit settings every value frame of the bus needs, kept between
// frames: whether a board is enabled and the current scale of a board or
// breaker slot. Without it each frame would go through the settings store
// for them.
//
// It follows the store: every change the store announces (valueChanged,
// settingChanged, a flush, the roll-backs of the write cache and a group
// the program's store clears at once) empties it. Writes
// into the store's write cache are not announced, so while the write cache
// is in use it neither answers from nor fills itself but reads the store,
// as it does for any other configuration presenter than the one it was
// filled from. GUI thread only.
class BoardSettingsCache : public QObject
{
    Q_OBJECT
public:
    static constexpr int NumBoards = 23;
    // Breaker ids 0..127 are kept; any other slot is read each time.
    static constexpr int NumSlots = 128;

    // settings may be null: then every answer is read.
    explicit BoardSettingsCache(Pelmora::ISettings *settings, QObject *parent = nullptr);
    ~BoardSettingsCache() override;

    // The program's unit configuration behind `presenter`, or null; cast
    // once for each presenter registered, not for each frame.
    App::UnitConfiguration *unitOf(Pelmora::IConfigureUnitPresenter *presenter)
    {
        return presenter == m_unitSource && m_unitCastSource ? m_unitCast : castUnit(presenter);
    }

    // The look-ups of one frame: whether the cache may answer is settled
    // once, when it is made.
    class Reader
    {
    public:
        Reader(BoardSettingsCache &cache, App::UnitConfiguration &unit)
            : m_cache(cache), m_unit(unit), m_usable(cache.usable(unit))
        {
        }
        // The presenter's option index of the board's stored Enabled
        // value: 0 not enabled, -1 a text that is no option.
        int enabledOption(int board) const
        {
            if (m_usable && board >= 0 && board < NumBoards) {
                const int option = m_cache.m_enabled[size_t(board)];
                if (option != Unknown)
                    return option;
            }
            return readEnabledOption(board);
        }
        // The presenter's currentScale (1000, 100 or 10).
        double currentScale(int board, int slot, bool peak) const
        {
            if (m_usable && board >= 0 && board < NumBoards && slot >= 0 && slot < NumSlots) {
                const float scale = m_cache.m_scales[scaleIndex(board, slot, peak)];
                if (scale != 0.0f)
                    return scale;
            }
            return readCurrentScale(board, slot, peak);
        }

    private:
        int readEnabledOption(int board) const;
        double readCurrentScale(int board, int slot, bool peak) const;

        BoardSettingsCache &m_cache;
        App::UnitConfiguration &m_unit;
        const bool m_usable;
    };

    // One look-up outside a frame.
    int enabledOption(App::UnitConfiguration &unit, int board)
    {
        return Reader(*this, unit).enabledOption(board);
    }

public Q_SLOTS:
    void clear();

private:
    // Whether answers may come from the cache for that presenter.
    bool usable(App::UnitConfiguration &unit)
    {
        return (m_settings && !m_settings->useSettingsCache() && m_unitObject && m_unit == &unit) || checkUsable(unit);
    }
    bool checkUsable(App::UnitConfiguration &unit);
    App::UnitConfiguration *castUnit(Pelmora::IConfigureUnitPresenter *presenter);
    static size_t scaleIndex(int board, int slot, bool peak)
    {
        return (size_t(board) * NumSlots + size_t(slot)) * 2 + (peak ? 1 : 0);
    }

    static constexpr int Unknown = -2;

    QPointer<Pelmora::ISettings> m_settings;
    // The unit the cache was filled from (compared only), valid while its
    // object lives.
    App::UnitConfiguration *m_unit = nullptr;
    QPointer<QObject> m_unitObject;
    // unitOf(): the last presenter asked about and its cast, valid while the
    // presenter lives.
    Pelmora::IConfigureUnitPresenter *m_unitSource = nullptr;
    App::UnitConfiguration *m_unitCast = nullptr;
    QPointer<QObject> m_unitCastSource;
    bool m_empty = true;
    std::array<int, NumBoards> m_enabled;
    std::vector<float> m_scales; // by board, slot and peak; 0 unknown
};

} // namespace Model
