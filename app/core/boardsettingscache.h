#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

namespace Pelmora {
class ISettings;
}

namespace App {
class ConfigureUnitPresenter;
}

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

    // The presenter's option index of the board's stored Enabled value: 0
    // not enabled, -1 a text that is no option.
    int enabledOption(App::ConfigureUnitPresenter &unit, int board);
    // The presenter's currentScale (1000, 100 or 10).
    double currentScale(App::ConfigureUnitPresenter &unit, int board, int slot, bool peak);

public Q_SLOTS:
    void clear();

private:
    bool usable(App::ConfigureUnitPresenter &unit);

    static constexpr int Unknown = -2;

    QPointer<Pelmora::ISettings> m_settings;
    QPointer<App::ConfigureUnitPresenter> m_unit; // compared only
    bool m_empty = true;
    std::array<int, NumBoards> m_enabled;
    std::vector<float> m_scales; // by board, slot and peak; 0 unknown
};

} // namespace Model
