// Writing unit settings: the store write and the settings that follow it,
// the logical numbers handed out, the values dependent settings take while
// the user edits, and the clearing of breakers and panels.

#include "configureunitpresenter.h"

#include "logging.h"
#include "recordfields_p.h"
#include <unitregions.h>

#include <gbldata.h>
#include <isettings.h>
#include <settings.h>

#include <QSet>

#include <algorithm>
#include <set>
#include <utility>

namespace App {

namespace {

using namespace SettingIndex;

// Numbered settings of the program's store: the output contact sources.
constexpr int OutputContact1ContactSource = 150;
constexpr int OutputContact2ContactSource = 151;
constexpr int NoContactSource = 0;
constexpr int EpoContactSource = 5;

// Breaker slots of a board kind: 84 branch breakers on a panel-board side,
// 12 subfeeds on a subfeed module, none elsewhere.
int breakerSlots(int board)
{
    if (BoardIndex::isPbm(board))
        return ConfigureUnitPresenter::numBreakers(1);
    if (BoardIndex::isSfm(board))
        return ConfigureUnitPresenter::numBreakers(2);
    return 0;
}

} // namespace

bool ConfigureUnitPresenter::mayStore(UnitBoards board, int setting, const QVariant &spelled, QVariant *value,
                                      const QMap<int, QVariantList> *leaves) const
{
    if (!BoardIndex::isValid(board)) {
        qCWarning(lcUnitConfig) << "not storing setting" << setting << "of board" << int(board)
                                << ": there is no such board";
        return false;
    }
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    // Every number outside the space (and every marker without a key) would
    // share the board's one empty key.
    if (setting < 0 || setting >= NumSettings || index.key(setting).isEmpty()) {
        qCWarning(lcUnitConfig) << "not storing setting" << setting << "of board" << int(board)
                                << ": there is no such setting";
        return false;
    }
    if (!mayWrite(writeOperation(board, setting), "changing the unit configuration"))
        return false;
    // The row's rule, which the store holds too: refused here, the value
    // leaves the follow-ups alone as well. What it takes goes on in its one
    // form; a value the board holds, written back as it is, is no change.
    if (!leaves)
        leaves = m_saveValues;
    const QString refusal = m_catalogue.holds(board, setting, spelled) ? QString()
            : leaves                                                  ? m_catalogue.over(*leaves).valueRefusal(board, setting, spelled)
                                                                      : m_catalogue.valueRefusal(board, setting, spelled);
    if (!refusal.isEmpty()) {
        qCWarning(lcUnitConfig).noquote() << "not storing setting" << setting << "of board" << int(board) << ":"
                                          << spelled.toString() << refusal;
        return false;
    }
    *value = UnitCatalogue::canonical(setting, spelled);
    // A write of its own is judged as it lands; a save's values were judged
    // together by its validation.
    if (!m_saveValues) {
        const QString clash = isSlotSetting(board, setting) ? slotClashes(board, pendingValue(setting, *value))
                                                            : QString();
        if (!clash.isEmpty()) {
            qCWarning(lcUnitConfig).noquote() << "not storing setting" << setting << "of board" << int(board)
                                              << ":" << clash.trimmed();
            return false;
        }
    }
    return true;
}

void ConfigureUnitPresenter::setSettingValue(UnitBoards board, int setting, const QVariant &spelled)
{
    QVariant value;
    if (!mayStore(board, setting, spelled, &value))
        return;
    const WriteScope scope(*this);
    // A save worked out what follows from all of its values at once.
    if (m_saveValues) {
        storeValue(board, setting, value);
        return;
    }
    QVariantList values;
    for (int s = 0; s < setting; ++s)
        values.append(QVariant());
    values.append(value);
    const QMap<int, QVariantList> change{{int(board), values}};
    const QMap<int, QVariantList> followed = followUps(change, change);
    storeValue(board, setting, value);
    for (const Written &entry : writeOrder(followed))
        storeFollower(entry.first, entry.second.first, entry.second.second);
    chooseMasterIfDisabled();
}

void ConfigureUnitPresenter::setSettingValue(int setting, const QVariant &value)
{
    if (!m_selectedBoardName.isEmpty())
        setSettingValue(selectedBoard(), setting, value);
}

void ConfigureUnitPresenter::storeValue(UnitBoards board, int setting, const QVariant &value)
{
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    m_settings.setValue(index.group(board, setting), index.key(setting), value);
    // The master is chosen once the whole change is stored, so that the
    // other boards of the module are already off when it is.
    if (setting == Enabled && optionForValueBoard(board, Enabled, value) == 0
        && board == mainsEventMasterBoard(optionIndex(SYSTEM, MainsEventMaster)))
        m_masterDisabled = true;
    applyWriteEffects(board, setting, value);
}

void ConfigureUnitPresenter::storeFollower(UnitBoards board, int setting, const QVariant &value)
{
    // Held to its row's rule as the change's own values are.
    if (const QString refusal = m_catalogue.valueRefusal(board, setting, value); !refusal.isEmpty()) {
        qCWarning(lcUnitConfig).noquote() << "not storing setting" << setting << "of board" << int(board)
                                          << "that follows the change:" << value.toString() << refusal;
        return;
    }
    storeValue(board, setting, value);
}

void ConfigureUnitPresenter::chooseMasterIfDisabled()
{
    if (std::exchange(m_masterDisabled, false))
        reassignMainsEventMaster();
}

QList<ConfigureUnitPresenter::Written> ConfigureUnitPresenter::writeOrder(const QMap<int, QVariantList> &values) const
{
    QList<Written> order;
    const QList<int> boards = boardWriteOrder(values.keys());
    for (int b : boards) {
        const QVariantList &list = values.value(b);
        QList<int> settings;
        for (int setting = 0; setting < list.size(); ++setting) {
            if (list.at(setting).isValid())
                settings.append(setting);
        }
        const QList<int> ordered = inWriteOrder(UnitBoards(b), settings);
        for (int setting : ordered)
            order.append({UnitBoards(b), {setting, list.at(setting)}});
    }
    return order;
}

void ConfigureUnitPresenter::applyWriteEffects(UnitBoards board, int setting, const QVariant &value)
{
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        switch (setting) {
        case EPOInstalled:
            // No output contact signals an EPO the unit does not have.
            if (optionIndex(SYSTEM, EPOInstalled) == 0) {
                for (int contact : {OutputContact1ContactSource, OutputContact2ContactSource}) {
                    if (outputContactOption(contact) == EpoContactSource)
                        setOutputContactSource(contact, NoContactSource);
                }
            }
            break;
        case EPOOutputContact1:
        case EPOOutputContact2:
            if (optionIndex(SYSTEM, EPOInstalled) != 0 && optionForValueBoard(SYSTEM, setting, value) == 1)
                setOutputContactSource(setting == EPOOutputContact1 ? OutputContact1ContactSource
                                                                    : OutputContact2ContactSource,
                                       EpoContactSource);
            break;
        case MainsEventMaster: {
            SystemInfoRecord info;
            if (GblDataReadSystemInfoRecord(&info) == 0) {
                info.mainsEventMaster = quint16(optionForValueBoard(SYSTEM, MainsEventMaster, value));
                GblDataWriteSystemInfoRecord(&info);
            }
            break;
        }
        case MainsVoltageRating:
            // A current that the same save stores is the one it keeps.
            if (storedBySave(START_XFM, XfmrOutputCurrentRating))
                break;
            // The transformer's save rebuilds its record from the store:
            // inside a save it waits for the save's other values.
            if (m_savePending)
                m_transformerCurrentDue = true;
            else
                recomputeTransformerCurrent(value);
            break;
        default:
            break;
        }
        break;

    case BoardIndex::Kind::Transformer:
        if (setting == XfmrOutputCurrentRating) {
            // Both transformers' ratings are asked about as XFM 1's.
            m_ratingChanges.append(int(START_XFM));
            // A current stored after the voltage is the one the save keeps.
            if (board == START_XFM)
                m_transformerCurrentDue = false;
        }
        break;

    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
        if (setting == BreakerRating) // the panel's mains breaker only
            m_ratingChanges.append(int(board));
        break;

    case BoardIndex::Kind::Subfeed:
        if (setting >= StartSubfeedMainsConfig && setting < EndSubfeedConfig && isBreakerMember(setting)
            && baseBreakerSetting(setting) == BreakerRating) {
            const bool mainsBreaker = setting - StartSubfeedMainsConfig <= BreakerOffset;
            const int from = mainsBreaker ? StartSubfeedMainsConfig : StartSubfeedConfig;
            m_ratingChanges << int(board) << mainsBreaker << (setting - from - 1) / BreakerOffset;
        }
        break;

    case BoardIndex::Kind::Input:
    case BoardIndex::Kind::None:
        break;
    }
}

bool ConfigureUnitPresenter::storedBySave(UnitBoards board, int setting) const
{
    return m_saveValues && RecordFields::isPending(m_saveValues->value(int(board)), setting);
}

void ConfigureUnitPresenter::deriveSetting(UnitBoards board, int setting, const QVariant &value)
{
    if (storedBySave(board, setting))
        return;
    if (m_saveValues && !m_derived.value(int(board)).contains(setting))
        m_derived[int(board)].append(setting);
    setSettingValue(board, setting, value);
}

QList<int> ConfigureUnitPresenter::derivedSettings(UnitBoards board, int setting) const
{
    return UnitCatalogue::derived(board, setting);
}

QList<int> ConfigureUnitPresenter::inWriteOrder(UnitBoards board, const QList<int> &settings) const
{
    // Each setting waits for the settings it is derived from; among those
    // that wait for none the smallest number goes first.
    QSet<int> present(settings.cbegin(), settings.cend());
    QMap<int, QList<int>> derivedFrom;
    QMap<int, int> waitingFor;
    for (int setting : qAsConst(present)) {
        waitingFor[setting];
        const QList<int> derived = derivedSettings(board, setting);
        for (int target : derived) {
            if (target == setting || !present.contains(target) || derivedFrom[setting].contains(target))
                continue;
            derivedFrom[setting].append(target);
            ++waitingFor[target];
        }
    }
    std::set<int> ready;
    for (auto it = waitingFor.cbegin(); it != waitingFor.cend(); ++it) {
        if (it.value() == 0)
            ready.insert(it.key());
    }
    QList<int> order;
    order.reserve(present.size());
    while (!ready.empty()) {
        const int setting = *ready.begin();
        ready.erase(ready.begin());
        order.append(setting);
        for (int target : derivedFrom.value(setting)) {
            if (--waitingFor[target] == 0)
                ready.insert(target);
        }
    }
    // Settings that derive each other keep the order of their numbers.
    if (order.size() < present.size()) {
        for (auto it = waitingFor.cbegin(); it != waitingFor.cend(); ++it) {
            if (it.value() > 0)
                order.append(it.key());
        }
    }
    return order;
}

QList<int> ConfigureUnitPresenter::boardWriteOrder(const QList<int> &boards)
{
    return UnitCatalogue::boardWriteOrder(boards);
}

QMap<int, QList<int>> ConfigureUnitPresenter::storeValues(const QMap<int, QVariantList> &values,
                                                          const QMap<int, QVariantList> *held)
{
    // One save at a time: a nested one (a follow-up's own save) writes as
    // single writes do.
    if (m_saveValues) {
        qCWarning(lcUnitConfig) << "a save was stored inside another; its follow-ups see the outer save";
        return {};
    }
    // Each value by its own setting's operation and rule, on the state the
    // save leaves; one refused leads nothing.
    QMap<int, QVariantList> accepted;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        for (int setting = 0; setting < it.value().size(); ++setting) {
            QVariant value;
            if (it.value().at(setting).isValid()
                && mayStore(UnitBoards(it.key()), setting, it.value().at(setting), &value, held ? held : &values))
                RecordFields::setPending(accepted[it.key()], setting, value);
        }
    }
    // What follows is worked out on the state before anything is written,
    // by the one engine the screens ask too; then each board's values and
    // those that follow are written, each before those it derives.
    // What the save leaves open is what its records are built from again.
    QMap<int, QList<int>> derived;
    const QMap<int, QVariantList> followed = followUps(accepted, held ? *held : values, &derived);
    QMap<int, QVariantList> all = accepted;
    for (auto it = followed.cbegin(); it != followed.cend(); ++it) {
        for (int setting = 0; setting < it.value().size(); ++setting) {
            if (it.value().at(setting).isValid())
                RecordFields::setPending(all[it.key()], setting, it.value().at(setting));
        }
    }

    m_saveValues = held ? held : &values;
    m_derived.clear();
    {
        const WriteScope scope(*this);
        const QList<Written> order = writeOrder(all);
        for (int i = 0; i < order.size();) {
            const int board = order.at(i).first;
            const int ratingChanges = m_ratingChanges.size();
            for (; i < order.size() && order.at(i).first == board; ++i)
                setSettingValue(order.at(i).first, order.at(i).second.first, order.at(i).second.second);
            // The rating question's update leaves what this save stored.
            if (m_ratingChanges.size() > ratingChanges) {
                const QVariantList &own = accepted.value(board);
                for (int setting = 0; setting < own.size(); ++setting) {
                    if (own.at(setting).isValid())
                        m_ratingSaved[board].insert(setting);
                }
            }
        }
        chooseMasterIfDisabled();
    }
    m_saveValues = nullptr;
    for (auto it = m_derived.cbegin(); it != m_derived.cend(); ++it) {
        for (int setting : it.value()) {
            if (!derived.value(it.key()).contains(setting))
                derived[it.key()].append(setting);
        }
    }
    m_derived.clear();
    return derived;
}

void ConfigureUnitPresenter::storeSavedValues(UnitBoards board, const QVariantList &changedVals)
{
    // Each value by its own setting's operation.
    if (!BoardIndex::isValid(board) || !mayChange(board, changedVals, "changing the unit configuration"))
        return;
    rebuildDerived(board, changedVals, storeValues({{int(board), changedVals}}));
}

void ConfigureUnitPresenter::setSettingValues(const QVariantList &changedVals)
{
    if (!m_selectedBoardName.isEmpty())
        storeSavedValues(selectedBoard(), changedVals);
}

QVariantList ConfigureUnitPresenter::storedNow(UnitBoards board, const QVariantList &saved,
                                               const QList<int> &derived) const
{
    QVariantList now = saved;
    for (int setting = 0; setting < now.size(); ++setting) {
        if (now.at(setting).isValid())
            now[setting] = settingValue(board, setting);
    }
    for (int setting : derived) {
        while (now.size() <= setting)
            now.append(QVariant());
        now[setting] = settingValue(board, setting);
    }
    return now;
}

int ConfigureUnitPresenter::outputContactOption(int setting) const
{
    const QVariant source = m_settings.settingValue(setting);
    if (const auto *store = qobject_cast<const Settings *>(&m_settings))
        return store->optionForValue(setting, source, QVariantList());
    return m_settings.optionForValue(setting, source);
}

void ConfigureUnitPresenter::setOutputContactSource(int setting, int option)
{
    m_settings.setSettingValue(setting, m_settings.valueForOption(setting, option));
}

void ConfigureUnitPresenter::recomputeTransformerCurrent(const QVariant &mainsVoltage)
{
    const int current = UnitCatalogue::transformerCurrent(settingValue(START_XFM, XfmrOutputPowerRating).toInt(),
                                                          optionForValueBoard(SYSTEM, MainsVoltageRating, mainsVoltage));
    if (current < 0) {
        qCWarning(lcUnitConfig) << "the mains voltage" << mainsVoltage
                                << "names no voltage; the transformer current stays as it is";
        return;
    }
    QVariantList changedVals;
    changedVals.reserve(NumSettings);
    for (int s = 0; s < NumSettings; ++s)
        changedVals.append(QVariant());
    changedVals[XfmrOutputCurrentRating] = current;
    // Inside a system save this save is nested: the outer one still has to
    // commit what its own validation built (XFM 2's unit record), so its
    // flags outlive this cycle.
    const SaveFlags outer = saveFlags();
    if (validate(START_XFM, changedVals, false, false)) {
        setSettingValue(START_XFM, XfmrOutputCurrentRating, current);
        saveComplete(START_XFM, false);
        Q_EMIT panelConfigUpdateComplete(START_XFM);
    }
    restoreSaveFlags(outer);
}

void ConfigureUnitPresenter::saveBoardsFromStore(const QList<UnitBoards> &boards)
{
    if (m_savePending) {
        m_boardsToSave += boards;
        return;
    }
    for (UnitBoards board : boards)
        commitFromStore(board);
}

void ConfigureUnitPresenter::runFollowUpSaves()
{
    if (std::exchange(m_transformerCurrentDue, false))
        recomputeTransformerCurrent(settingValue(SYSTEM, MainsVoltageRating));
    const QList<UnitBoards> boards = std::exchange(m_boardsToSave, {});
    QList<UnitBoards> saved;
    for (UnitBoards board : boards) {
        if (saved.contains(board))
            continue;
        saved.append(board);
        commitFromStore(board);
    }
}

void ConfigureUnitPresenter::commitFromStore(UnitBoards board)
{
    if (!isBoardEnabled(board))
        return;
    // Nested in whatever save runs: its flags outlive this one.
    const SaveFlags outer = saveFlags();
    if (validate(board, {}, false, true)) {
        bool written = false;
        switch (BoardIndex::kind(board)) {
        case BoardIndex::Kind::Transformer:
            written = m_xfmImage.commitUnit(BoardIndex::xfmModule(board));
            break;
        case BoardIndex::Kind::PanelBoardA:
        case BoardIndex::Kind::PanelBoardB: {
            const int module = BoardIndex::pbmModule(board);
            written = m_pbmImage.commitUnit(module) && m_pbmImage.commitPanel(module, BoardIndex::pbmSide(board));
            break;
        }
        case BoardIndex::Kind::Subfeed: {
            const int module = BoardIndex::sfmModule(board);
            written = m_sfmImage.commitUnit(module) && m_sfmImage.commitPanel(module);
            break;
        }
        case BoardIndex::Kind::System:
        case BoardIndex::Kind::Input:
        case BoardIndex::Kind::None:
            break;
        }
        if (written)
            Q_EMIT panelConfigUpdateComplete(board);
        else
            qCWarning(lcUnitConfig) << "the records of board" << int(board) << "were not written";
    }
    restoreSaveFlags(outer);
}

int ConfigureUnitPresenter::nextBranchPanelId() const
{
    return m_catalogue.nextBranchPanelId();
}

int ConfigureUnitPresenter::nextSubfeedPanelId() const
{
    return m_catalogue.nextSubfeedPanelId();
}

int ConfigureUnitPresenter::nextSubfeedBreakerId(const QVariantList &changedVals) const
{
    // The board being edited counts with its pending values.
    const QMap<int, QVariantList> pending{{int(selectedBoard()), changedVals}};
    return m_catalogue.over(pending).nextSubfeedBreakerId();
}

QMap<int, QVariantList> ConfigureUnitPresenter::followUps(const QMap<int, QVariantList> &change,
                                                          const QMap<int, QVariantList> &kept,
                                                          QMap<int, QList<int>> *open) const
{
    return m_catalogue.followUps(change, kept, open);
}

QVariant ConfigureUnitPresenter::settingValueUpdatedBoard(UnitBoards board, int settingToUpdate,
                                                          int settingUpdated, const QVariant &value,
                                                          const QVariantList &changedVals)
{
    const QList<int> followers = UnitCatalogue::followers(board, settingUpdated);
    if (!BoardIndex::isValid(board) || !followers.contains(settingToUpdate))
        return {};
    // The edit leads; the screen's other pending values stand as the
    // change's own, but those the edit recomputes.
    QVariantList pending = changedVals;
    for (int follower : followers) {
        if (follower < pending.size())
            pending[follower] = QVariant();
    }
    QVariantList edit;
    for (int s = 0; s <= settingUpdated; ++s)
        edit.append(s == settingUpdated ? value : QVariant());
    while (pending.size() <= settingUpdated)
        pending.append(QVariant());
    pending[settingUpdated] = value;
    const QVariantList followed =
            followUps({{int(board), edit}}, {{int(board), pending}}).value(int(board));
    // What the writers will leave: the value that follows, else the one the
    // board holds.
    const QVariant proposed = followed.value(settingToUpdate);
    return proposed.isValid() ? proposed : settingValue(board, settingToUpdate);
}

QVariant ConfigureUnitPresenter::settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &value,
                                                     const QVariantList &changedVals)
{
    return settingValueUpdatedBoard(selectedBoard(), settingToUpdate, settingUpdated, value, changedVals);
}

void ConfigureUnitPresenter::clearStoreGroup(const QString &group)
{
    if (auto *store = qobject_cast<Settings *>(&m_settings)) {
        store->clearAllSettings(group);
        return;
    }
    // The settings interface has no such operation; another store may have
    // it as a slot.
    if (!QMetaObject::invokeMethod(&m_settings, "clearAllSettings", Qt::DirectConnection, Q_ARG(QString, group)))
        qCWarning(lcUnitConfig) << "the settings store" << m_settings.metaObject()->className()
                                << "cannot clear the group" << group;
}

bool ConfigureUnitPresenter::mayClearBreakers(UnitBoards board, const QList<int> &slots, const char *action) const
{
    QList<int> cleared = slots;
    if (cleared.isEmpty()) {
        for (int slot = 1; slot <= breakerSlots(board); ++slot)
            cleared.append(slot);
    }
    if (cleared.isEmpty())
        return mayWrite(UnitCatalogue::boardRole(board), action);
    Pelmora::IShellPresenter::Operation operation = UnitCatalogue::breakerRole(board, cleared.first());
    for (int slot : qAsConst(cleared))
        operation = UnitCatalogue::highestRole(operation, UnitCatalogue::breakerRole(board, slot));
    return mayWrite(operation, action);
}

void ConfigureUnitPresenter::clearBreaker(UnitBoards board, int slot)
{
    // Outside its board's slots a breaker's group would be another one's,
    // or the board's own.
    const int slots = breakerSlots(board);
    if (slots == 0 || slot < 0 || slot > slots) {
        qCWarning(lcUnitConfig) << "board" << int(board) << "has no breaker slot" << slot;
        return;
    }
    if (!mayClearBreakers(board, {slot}, "clearing a breaker"))
        return;
    const int enabled = getBreakerSettingOffset(board, slot) + BreakerEnabled;
    const QString group = settingGroup(board, enabled);
    m_settings.setValue(group, settingKey(enabled), valueForOption(board, enabled, 0));
    clearStoreGroup(group);
}

// Every slot, beyond the pole count too: a breaker left there would stay
// enabled on a panel that no longer shows it.
void ConfigureUnitPresenter::clearBreakers(UnitBoards board)
{
    for (int slot = 1; slot <= breakerSlots(board); ++slot)
        clearBreaker(board, slot);
}

void ConfigureUnitPresenter::clearPanel(UnitBoards board)
{
    if (!BoardIndex::isValid(board) || !isPanelBoard(board) || !mayClearBreakers(board, {}, "clearing a panel"))
        return;
    const WriteScope scope(*this);
    clearBreakers(board);
    validate(board, {}, false, true);
    m_pbmUnitChanged = false;
    m_pbmCtChanged = false;
    m_sfmUnitChanged = false;
    m_sfmCtChanged = false;
    saveComplete(board, false);
}

void ConfigureUnitPresenter::deleteBreaker(UnitBoards board, int breakerStartSlot)
{
    if (!BoardIndex::isValid(board) || !isPanelBoard(board))
        return;
    const int poles = std::min(settingValue(board, NumPanelBoardPoles).toInt(), breakerSlots(board));
    if (breakerStartSlot <= 0 || breakerStartSlot > poles
        || !mayClearBreakers(board, {breakerStartSlot}, "deleting a breaker"))
        return;
    const WriteScope scope(*this);
    clearBreaker(board, breakerStartSlot);
    validate(board, {}, false, true);
    m_pbmUnitChanged = false;
    m_pbmCtChanged = false;
    m_sfmUnitChanged = false;
    m_sfmCtChanged = false;
    saveComplete(board, false);
}

} // namespace App
