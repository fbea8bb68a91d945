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

// The smallest number from 1 that is free below the largest one taken, else
// the one after the largest. Numbers below 1 are never handed out.
int nextFreeNumber(const QList<int> &taken)
{
    if (taken.isEmpty())
        return 1;
    const int largest = *std::max_element(taken.cbegin(), taken.cend());
    for (int k = 1; k < largest; ++k) {
        if (!taken.contains(k))
            return k;
    }
    return std::max(largest, 0) + 1;
}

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

void ConfigureUnitPresenter::setSettingValue(UnitBoards board, int setting, const QVariant &spelled)
{
    if (!BoardIndex::isValid(board)) {
        qCWarning(lcUnitConfig) << "not storing setting" << setting << "of board" << int(board)
                                << ": there is no such board";
        return;
    }
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    // Every number outside the space (and every marker without a key) would
    // share the board's one empty key.
    if (setting < 0 || setting >= NumSettings || index.key(setting).isEmpty()) {
        qCWarning(lcUnitConfig) << "not storing setting" << setting << "of board" << int(board)
                                << ": there is no such setting";
        return;
    }
    if (!mayWrite(writeOperation(board, setting), "changing the unit configuration"))
        return;
    // The row's rule, which the store holds too: refused here, the value
    // leaves the follow-ups alone as well. What it takes goes on in its one
    // form; a value the board holds, written back as it is, is no change.
    if (const QString refusal = m_catalogue.writeRefusal(board, setting, spelled); !refusal.isEmpty()) {
        qCWarning(lcUnitConfig).noquote() << "not storing setting" << setting << "of board" << int(board) << ":"
                                          << spelled.toString() << refusal;
        return;
    }
    const QVariant value = UnitCatalogue::canonical(setting, spelled);
    // A write of its own is judged as it lands; a save's values were judged
    // together by its validation.
    if (!m_saveValues) {
        const QString clash = isSlotSetting(board, setting) ? slotClashes(board, pendingValue(setting, value))
                                                            : QString();
        if (!clash.isEmpty()) {
            qCWarning(lcUnitConfig).noquote() << "not storing setting" << setting << "of board" << int(board)
                                              << ":" << clash.trimmed();
            return;
        }
    }
    const WriteScope scope(*this);
    m_settings.setValue(index.group(board, setting), index.key(setting), value);

    // The master is chosen once the follow-ups have run, so that the other
    // boards of the module are already off when it is.
    const bool masterDisabled = setting == Enabled && optionForValueBoard(board, Enabled, value) == 0
            && board == mainsEventMasterBoard(optionIndex(SYSTEM, MainsEventMaster));
    applyFollowUps(board, setting, value);
    if (masterDisabled)
        reassignMainsEventMaster();
}

void ConfigureUnitPresenter::setSettingValue(int setting, const QVariant &value)
{
    if (!m_selectedBoardName.isEmpty())
        setSettingValue(selectedBoard(), setting, value);
}

void ConfigureUnitPresenter::applyFollowUps(UnitBoards board, int setting, const QVariant &value)
{
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        switch (setting) {
        case EPOInstalled:
            if (optionIndex(SYSTEM, EPOInstalled) == 0)
                applyEpoNotInstalled();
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
        } else if (board == START_XFM && setting == Enabled) {
            // The inputs are part of the first transformer's module.
            if (optionForValueBoard(board, Enabled, value) == 0)
                deriveSetting(INPUT_2, Enabled, value);
            deriveSetting(INPUT_1, Enabled, value);
        }
        break;

    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB: {
        const bool sideB = BoardIndex::pbmSide(board) == 1;
        switch (setting) {
        case Enabled:
            if (!sideB)
                deriveSetting(UnitBoards(board + 1), Enabled, value);
            break;
        case PanelInstalled:
            if (sideB)
                deriveSetting(board, Enabled, savedOrStored(UnitBoards(board - 1), Enabled));
            if (optionForValueBoard(board, PanelInstalled, value) == 0) {
                deriveSetting(board, LogicalPanelID, 0);
            } else if (numberToHandOut(board, LogicalPanelID)) {
                const int id = nextBranchPanelId();
                deriveSetting(board, LogicalPanelID, id);
                deriveSetting(board, BoardName, QStringLiteral("Branch PB %1").arg(id));
            }
            break;
        case BreakerRating: // the panel's mains breaker only
            m_ratingChanges.append(int(board));
            break;
        case Branch1CtInterface:
        case Branch2CtInterface: {
            // An inverted interface inverts every CT of its group.
            const int inverted = optionForValueBoard(board, Branch1CtInterface, value) == 1 ? 1 : 0;
            const QVariant polarity = valueForOption(board, PolarityInvert, inverted);
            const int marker = setting == Branch1CtInterface ? StartBranchCt1Config : StartBranchCt2Config;
            for (int n = 0; n < NumPanelBranchCts; ++n)
                deriveSetting(board, ctOffset(marker, n) + PolarityInvert, polarity);
            break;
        }
        default:
            break;
        }
        break;
    }

    case BoardIndex::Kind::Subfeed: {
        if (setting < StartSubfeedMainsConfig || setting >= EndSubfeedConfig || !isBreakerMember(setting))
            break;
        const int mains = getBreakerSettingOffset(board, 0);
        const int base = baseBreakerSetting(setting);
        if (setting == mains + BreakerEnabled) {
            // A subfeed panelboard's panel number is its mains breaker's.
            if (optionForValueBoard(board, setting, value) == 0) {
                deriveSetting(board, mains + LogicalBreakerID, 0);
                deriveSetting(board, LogicalPanelID, 0);
                break;
            }
            int id = savedOrStored(board, mains + LogicalBreakerID).toInt();
            if (numberToHandOut(board, mains + LogicalBreakerID)) {
                id = nextSubfeedPanelId();
                deriveSetting(board, mains + LogicalBreakerID, id);
                deriveSetting(board, BoardName, QStringLiteral("Subfeed PB %1").arg(id));
            }
            deriveSetting(board, LogicalPanelID, id);
        } else if (setting == mains + LogicalBreakerID) {
            if (savedOrStoredOption(board, mains + BreakerEnabled) != 0)
                deriveSetting(board, LogicalPanelID, value);
        } else if (base == BreakerEnabled) {
            const int subfeed = getBreakerSettingOffset(board, (setting - StartSubfeedConfig - 1) / BreakerOffset + 1);
            if (optionForValueBoard(board, setting, value) == 0
                || savedOrStoredOption(board, mains + BreakerEnabled) != 0) {
                // Subfeeds of a subfeed panelboard carry no logical number.
                deriveSetting(board, subfeed + LogicalBreakerID, 0);
            } else if (numberToHandOut(board, subfeed + LogicalBreakerID)) {
                const int id = nextSubfeedBreakerId({});
                deriveSetting(board, subfeed + LogicalBreakerID, id);
                deriveSetting(board, subfeed + BreakerLabel, QStringLiteral("Subfeed %1").arg(id));
            }
        } else if (base == BreakerRating) {
            const bool mainsBreaker = setting - StartSubfeedMainsConfig <= BreakerOffset;
            const int from = mainsBreaker ? StartSubfeedMainsConfig : StartSubfeedConfig;
            m_ratingChanges << int(board) << mainsBreaker << (setting - from - 1) / BreakerOffset;
        }
        break;
    }

    case BoardIndex::Kind::Input:
    case BoardIndex::Kind::None:
        break;
    }
}

bool ConfigureUnitPresenter::storedBySave(UnitBoards board, int setting) const
{
    return m_saveValues && RecordFields::isPending(m_saveValues->value(int(board)), setting);
}

QVariant ConfigureUnitPresenter::savedOrStored(UnitBoards board, int setting) const
{
    return storedBySave(board, setting) ? m_saveValues->value(int(board)).at(setting) : settingValue(board, setting);
}

bool ConfigureUnitPresenter::numberToHandOut(UnitBoards board, int setting) const
{
    // A number the save holds is the board's, 0 included: none is handed
    // out beside it, and no name is made from one it does not keep.
    return !storedBySave(board, setting) && settingValue(board, setting).toInt() == 0;
}

int ConfigureUnitPresenter::savedOrStoredOption(UnitBoards board, int setting) const
{
    return optionForValueBoard(board, setting, savedOrStored(board, setting));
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
    QList<int> order = boards;
    const auto rank = [](int board) {
        if (board == SYSTEM)
            return 0;
        if (BoardIndex::isTransformer(board))
            return 1;
        if (BoardIndex::isInput(board))
            return 2;
        return 3;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    return order;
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
    m_saveValues = held ? held : &values;
    m_derived.clear();
    const QList<int> boards = boardWriteOrder(values.keys());
    for (int b : boards) {
        const UnitBoards board = UnitBoards(b);
        const QVariantList &list = values.value(b);
        QList<int> settings;
        for (int setting = 0; setting < list.size(); ++setting) {
            if (list.at(setting).isValid())
                settings.append(setting);
        }
        const QList<int> order = inWriteOrder(board, settings);
        const int ratingChanges = m_ratingChanges.size();
        for (int setting : order)
            setSettingValue(board, setting, list.at(setting));
        // The rating question's update leaves what this save stored.
        if (m_ratingChanges.size() > ratingChanges)
            m_ratingSaved[b].unite(QSet<int>(settings.cbegin(), settings.cend()));
    }
    m_saveValues = nullptr;
    return std::exchange(m_derived, {});
}

void ConfigureUnitPresenter::storeSavedValues(UnitBoards board, const QVariantList &changedVals)
{
    // Each value by its own setting's operation.
    if (!BoardIndex::isValid(board) || !mayChange(board, changedVals, "changing the unit configuration"))
        return;
    rebuildDerived(board, changedVals, storeValues({{int(board), changedVals}}).value(int(board)));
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

void ConfigureUnitPresenter::applyEpoNotInstalled()
{
    for (int setting : {LEPOEnabled, REPOEnabled, EPOOutputContact1, EPOOutputContact2})
        deriveSetting(SYSTEM, setting, valueForOption(SYSTEM, setting, 0));
    for (int contact : {OutputContact1ContactSource, OutputContact2ContactSource}) {
        if (outputContactOption(contact) == EpoContactSource)
            setOutputContactSource(contact, NoContactSource);
    }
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

int ConfigureUnitPresenter::transformerCurrent(int powerKva, int voltageOption)
{
    const int volts = voltageFromIndex(voltageOption);
    if (volts == 0)
        return -1;
    // Clamped to the record's 16-bit current field before the conversion:
    // an absurd stored power has no int current.
    const double amperes = powerKva * 1000.0 / (volts * 1.7320508075688772) + 0.5;
    return int(qBound(0.0, amperes, 65535.0));
}

void ConfigureUnitPresenter::recomputeTransformerCurrent(const QVariant &mainsVoltage)
{
    const int current = transformerCurrent(settingValue(START_XFM, XfmrOutputPowerRating).toInt(),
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
    QList<int> taken;
    for (int b = START_PBM; b <= PBMLAST; ++b) {
        if (isBoardEnabled(UnitBoards(b)))
            taken.append(settingValue(UnitBoards(b), LogicalPanelID).toInt());
    }
    return nextFreeNumber(taken);
}

int ConfigureUnitPresenter::nextSubfeedPanelId() const
{
    QList<int> taken;
    for (int b = START_SFM; b <= SFMLAST; ++b) {
        const UnitBoards board = UnitBoards(b);
        if (isBoardEnabled(board) && isPanelBoard(board))
            taken.append(settingValue(board, getBreakerSettingOffset(board, 0) + LogicalBreakerID).toInt());
    }
    return nextFreeNumber(taken);
}

int ConfigureUnitPresenter::nextSubfeedBreakerId(const QVariantList &changedVals) const
{
    const UnitBoards selected = selectedBoard();
    const QVariantList stored;
    QList<int> taken;
    for (int b = START_SFM; b <= SFMLAST; ++b) {
        const UnitBoards board = UnitBoards(b);
        // The board being edited counts with its pending values.
        const RecordFields::Effective effective(*this, board, board == selected ? changedVals : stored);
        if (board == selected) {
            if (effective.option(Enabled) == 0
                || effective.option(getBreakerSettingOffset(board, 0) + BreakerEnabled) != 0)
                continue;
        } else if (!isBoardEnabled(board) || isPanelBoard(board)) {
            continue;
        }
        for (int slot = 1; slot <= numBreakers(2); ++slot)
            taken.append(effective.integer(getBreakerSettingOffset(board, slot) + LogicalBreakerID));
    }
    return nextFreeNumber(taken);
}

QVariant ConfigureUnitPresenter::settingValueUpdatedBoard(UnitBoards board, int settingToUpdate,
                                                          int settingUpdated, const QVariant &spelled,
                                                          const QVariantList &changedVals)
{
    using RecordFields::isPending;
    // Derived from the value as the store would keep it (225.0 kVA is 225).
    const QVariant value = UnitCatalogue::canonical(settingUpdated, spelled);
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        if (settingUpdated != EPOInstalled)
            return {};
        return optionForValueBoard(SYSTEM, EPOInstalled, value) == 1
                ? defaultValue(SYSTEM, settingToUpdate)
                : valueForOption(SYSTEM, settingToUpdate, 0);

    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
        if (settingUpdated == PanelInstalled && settingToUpdate == BoardName) {
            const int id = isPending(changedVals, LogicalPanelID) ? changedVals.at(LogicalPanelID).toInt()
                                                                  : nextBranchPanelId();
            return QStringLiteral("Branch PB %1").arg(id);
        }
        if (settingUpdated == PanelInstalled && settingToUpdate == LogicalPanelID)
            return value == valueForOption(board, PanelInstalled, 0) ? 0 : nextBranchPanelId();
        if (settingUpdated == NeutralSwitched && settingToUpdate == NeutralOverCurrentWarningEnabled)
            return optionForValueBoard(board, NeutralSwitched, value) != 0
                    ? valueForOption(board, NeutralOverCurrentWarningEnabled, 1)
                    : value;
        return {};

    case BoardIndex::Kind::Transformer:
        if (settingUpdated == NeutralSwitched && settingToUpdate == NeutralOverCurrentWarningEnabled)
            return optionForValueBoard(board, NeutralSwitched, value) != 0
                    ? valueForOption(board, NeutralOverCurrentWarningEnabled, 1)
                    : value;
        if (settingUpdated == XfmrOutputPowerRating) {
            const int current = transformerCurrent(value.toInt(), optionIndex(SYSTEM, MainsVoltageRating));
            return current < 0 ? QVariant() : QVariant(current);
        }
        if (settingUpdated == XfmrInstalled) {
            if (settingToUpdate >= XfmrHighTempFaultEnabled && settingToUpdate <= XfmrTempSensorFailEnabled)
                return value;
            if (settingToUpdate == BoardName)
                return optionForValueBoard(board, XfmrInstalled, value) == 1 ? QStringLiteral("Transformer")
                                                                             : QStringLiteral("System");
        }
        return {};

    case BoardIndex::Kind::Subfeed: {
        if (!isBreakerMember(settingUpdated))
            return {};
        const int updatedBase = baseBreakerSetting(settingUpdated);
        const int toUpdateBase = isBreakerMember(settingToUpdate) ? baseBreakerSetting(settingToUpdate) : -1;
        if (updatedBase == BreakerEnabled && settingUpdated < StartSubfeedConfig) {
            const int mains = getBreakerSettingOffset(board, 0);
            const int mainsId = mains + LogicalBreakerID;
            if (settingToUpdate == BoardName) {
                const int id = isPending(changedVals, mainsId) ? changedVals.at(mainsId).toInt()
                                                               : nextSubfeedPanelId();
                return QStringLiteral("Subfeed PB %1").arg(id);
            }
            const bool off = optionForValueBoard(board, settingUpdated, value) == 0;
            if (settingToUpdate == mainsId)
                return off ? 0 : nextSubfeedPanelId();
            // Its other followers, the panelboard's alarms, switch off with it.
            if (!UnitCatalogue::followers(board, settingUpdated).contains(settingToUpdate))
                return {};
            return off ? value : settingValue(board, settingToUpdate);
        }
        if (updatedBase == BreakerEnabled) {
            const int subfeed = getBreakerSettingOffset(board, (settingUpdated - StartSubfeedConfig - 1) / BreakerOffset + 1);
            const int id = subfeed + LogicalBreakerID;
            if (toUpdateBase == BreakerLabel) {
                return QStringLiteral("Subfeed %1")
                        .arg(isPending(changedVals, id) ? changedVals.at(id).toInt()
                                                        : nextSubfeedBreakerId(changedVals));
            }
            if (toUpdateBase == LogicalBreakerID)
                return value == valueForOption(board, subfeed + BreakerEnabled, 0)
                        ? 0
                        : nextSubfeedBreakerId(changedVals);
            return {};
        }
        if (updatedBase == NeutralSwitched && toUpdateBase == NeutralOverCurrentWarningEnabled)
            return optionForValueBoard(board, NeutralSwitched, value) != 0
                    ? valueForOption(board, settingToUpdate, 1)
                    : value;
        return {};
    }

    case BoardIndex::Kind::Input:
    case BoardIndex::Kind::None:
        break;
    }
    return {};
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
