// Settings derived from ratings: the CT primary ratings and auto-zero levels
// of a breaker's CTs, the transformer's ground threshold, and the default
// identity and breakers of a panel board or subfeed module.

#include "configureunitpresenter.h"

#include "logging.h"
#include "recordfields_p.h"
#include <unitregions.h>
#include <unittext.h>

#include <isettings.h>
#include <rolegate.h>

#include <QPair>

#include <algorithm>

namespace App {

namespace {

// Standard CT primary ratings; the first row whose limit the compared value
// does not exceed is picked, the last one above every limit. A neutral CT
// may run somewhat over its rating.
constexpr int CtRatings[] = {250, 400, 650, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000};
constexpr int NeutralLimits[] = {275, 440, 715, 1100, 1575, 2100, 2625, 3300, 4200, 5250};
constexpr int NumCtRatings = sizeof(CtRatings) / sizeof(CtRatings[0]);
static_assert(sizeof(NeutralLimits) / sizeof(NeutralLimits[0]) == NumCtRatings - 1);

constexpr double PhaseAutoZeroFactor = 0.001;
constexpr double NeutralFactor = 1.75;
constexpr double NeutralAutoZeroFactor = 0.00175;

int phaseCtRating(int rating)
{
    for (int row = 0; row < NumCtRatings - 1; ++row) {
        if (rating <= CtRatings[row])
            return CtRatings[row];
    }
    return CtRatings[NumCtRatings - 1];
}

// A neutral carries up to 1.75 times the breaker's rating (exact in
// binary for any whole rating).
int neutralCtRating(int rating)
{
    const double peak = NeutralFactor * rating;
    for (int row = 0; row < NumCtRatings - 1; ++row) {
        if (peak <= NeutralLimits[row])
            return CtRatings[row];
    }
    return CtRatings[NumCtRatings - 1];
}

// Ground over-current threshold of a transformer of that many kVA.
int groundThreshold(int kva)
{
    if (kva > 600)
        return 25;
    if (kva > 300)
        return 20;
    if (kva > 225)
        return 15;
    if (kva > 125)
        return 10;
    return 5;
}

int boardSlots(int board)
{
    if (BoardIndex::isPbm(board))
        return ConfigureUnitPresenter::numBreakers(1);
    if (BoardIndex::isSfm(board))
        return ConfigureUnitPresenter::numBreakers(2);
    return 0;
}

using Change = QPair<int, QVariant>;

// The values of a breaker that a build places at offset `o` of a board:
// switched on and rated, its trip and accessory alarms as its sensing has
// them, its over-current levels at `tripPercent` and its logical number
// where it sets them (neither below 0). `option` gives a setting's No or Yes.
template<typename Option>
void placeBreaker(QVariantList &values, const Option &option, int o, int rating, bool trip, bool accessory,
                  int tripPercent, int number)
{
    using Unit = ConfigureUnitPresenter;
    const auto set = [&values](int setting, const QVariant &value) { RecordFields::setPending(values, setting, value); };
    set(o + Unit::BreakerEnabled, option(o + Unit::BreakerEnabled, true));
    if (number >= 0)
        set(o + Unit::LogicalBreakerID, number);
    set(o + Unit::BreakerRating, rating);
    set(o + Unit::TripEnabled, option(o + Unit::TripEnabled, trip));
    set(o + Unit::AccessoryFailAlarmEnabled, option(o + Unit::AccessoryFailAlarmEnabled, accessory));
    if (tripPercent >= 0) {
        set(o + Unit::PhaseOverCurrentWarningThreshold, tripPercent - 10);
        set(o + Unit::PhaseOverCurrentFaultThreshold, tripPercent);
    }
}

} // namespace

void ConfigureUnitPresenter::storeSetting(UnitBoards board, int setting, const QVariant &value)
{
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    m_settings.setValue(index.group(board, setting), index.key(setting), value);
}

QList<ConfigureUnitPresenter::RatingDefault>
ConfigureUnitPresenter::ratingDefaults(UnitBoards board, bool mainsBreaker, int breakerIndex,
                                       const QMap<int, QSet<int>> *kept) const
{
    // Each derived value with the board whose CT it belongs to.
    QList<RatingDefault> derived;

    if (board == START_XFM) {
        const int r = settingValue(board, XfmrOutputCurrentRating).toInt();
        const int phase = phaseCtRating(r);
        for (int ct = 0; ct < 3; ++ct) {
            const int offset = ctOffset(StartXFMCtMainsConfig, ct);
            derived.append({board, {offset + PrimaryCtRatio, phase}});
            derived.append({board, {offset + AutoZeroLevel, r * PhaseAutoZeroFactor}});
        }
        const int neutral = ctOffset(StartXFMCtMainsConfig, MainsN);
        derived.append({board, {neutral + PrimaryCtRatio, neutralCtRating(r)}});
        derived.append({board, {neutral + AutoZeroLevel, r * NeutralAutoZeroFactor}});
        const int kva = settingValue(board, XfmrOutputPowerRating).toInt();
        derived.append({board, {GroundOverCurrentThreshold, groundThreshold(kva)}});
    } else if (BoardIndex::isPbm(board) || BoardIndex::isSfm(board)) {
        const int slot = mainsBreaker ? 0 : breakerIndex + 1;
        if (slot < 0 || slot > boardSlots(board)) {
            qCWarning(lcUnitConfig) << "board" << int(board) << "has no breaker" << breakerIndex;
            return {};
        }
        const int o = getBreakerSettingOffset(board, slot);
        const int r = settingValue(board, o + BreakerRating).toInt();
        const int phase = phaseCtRating(r);
        const int neutral = neutralCtRating(r);
        const bool pbm = BoardIndex::isPbm(board);
        const int ctsOnBoard = pbm ? 2 * PbmCtConfig::CtsPerSide : SfmCtConfig::NumCts;
        for (int s : {BreakerCT1, BreakerCT2, BreakerCT3, NeutralCT}) {
            const int g = ctIndexFromValue(board, o + s, settingValue(board, o + s));
            // A CT setting that names no CT of the board (NONE, or a text
            // that is none of its options) has nothing to derive.
            if (g == UnusedCT || g < 0 || g >= ctsOnBoard)
                continue;
            UnitBoards t = board;
            int ctBase = 0;
            if (pbm) {
                const UnitBoards sideA = BoardIndex::pbmSide(board) == PanelA ? board : UnitBoards(board - 1);
                t = g >= PanelBCTStart ? UnitBoards(sideA + 1) : sideA;
                ctBase = RecordFields::panelCtOffset(g >= PanelBCTStart ? g - PanelBCTStart : g);
            } else {
                ctBase = RecordFields::subfeedCtOffset(g);
            }
            const bool isNeutral = s == NeutralCT;
            derived.append({t, {ctBase + PrimaryCtRatio, isNeutral ? neutral : phase}});
            derived.append({t, {ctBase + AutoZeroLevel,
                                r * (isNeutral ? NeutralAutoZeroFactor : PhaseAutoZeroFactor)}});
        }
    } else {
        qCWarning(lcUnitConfig) << "board" << int(board) << "has no ratings to derive CT defaults from";
        return {};
    }

    // A value that the save which changed the rating stored itself stays;
    // one the user may not have follow the rating stays too.
    derived.erase(std::remove_if(derived.begin(), derived.end(),
                                 [this, kept](const RatingDefault &entry) {
                                     return (kept && kept->value(int(entry.first)).contains(entry.second.first))
                                             || !mayDerive(entry.first, entry.second.first);
                                 }),
                  derived.end());
    return derived;
}

bool ConfigureUnitPresenter::mayDerive(UnitBoards board, int setting) const
{
    return m_settings.ownWritesUnderWay()
            || Pelmora::RoleGate::allows(presentationManager(), UnitCatalogue::followUpRole(board, setting));
}

void ConfigureUnitPresenter::applyRatingDefaults(UnitBoards board, bool mainsBreaker, int breakerIndex,
                                                 bool writeDirectly)
{
    const QList<RatingDefault> derived = ratingDefaults(board, mainsBreaker, breakerIndex, m_ratingKept);
    // Nothing the user's change may derive: nothing to save either. A run of
    // the program's own still saves the board as it stands.
    if (derived.isEmpty() && !m_settings.ownWritesUnderWay())
        return;
    // What the entries let this user's rating change derive, written as the
    // program's own.
    const WriteScope scope(*this);

    if (writeDirectly) {
        for (const auto &entry : qAsConst(derived))
            setSettingValue(entry.first, entry.second.first, entry.second.second);
        return;
    }

    // Validated: the own board first, then the partner board when one of
    // the CTs lies there; each is written and saved only when it validates.
    const UnitBoards partner = BoardIndex::isPbm(board)
            ? UnitBoards(BoardIndex::pbmSide(board) == PanelA ? board + 1 : board - 1)
            : board;
    QVariantList own;
    QVariantList other;
    own.reserve(SettingIndex::NumSettings);
    for (int s = 0; s < SettingIndex::NumSettings; ++s)
        own.append(QVariant());
    other = own;
    bool partnerUsed = false;
    for (const auto &entry : qAsConst(derived)) {
        if (entry.first == board) {
            own[entry.second.first] = entry.second.second;
        } else {
            other[entry.second.first] = entry.second.second;
            partnerUsed = true;
        }
    }

    const auto validateAndSave = [this](UnitBoards target, const QVariantList &changes) {
        if (!validate(target, changes, false, false))
            return;
        storeSavedValues(target, changes);
        saveComplete(target, false);
    };
    validateAndSave(board, own);
    if (partnerUsed)
        validateAndSave(partner, other);
}

bool ConfigureUnitPresenter::storeBuiltValues(UnitBoards board, const QVariantList &values)
{
    // Judged together, on the board as the values leave it.
    const QMap<int, QVariantList> change{{int(board), values}};
    const UnitCatalogue built = m_catalogue.over(change);
    QStringList refusals;
    for (int setting = 0; setting < values.size(); ++setting) {
        const QVariant &value = values.at(setting);
        if (const QString refusal = built.valueRefusal(board, setting, value); !refusal.isEmpty()) {
            refusals << unitConfigText("%1: \"%2\" %3")
                                .arg(settingName(board, setting), Pelmora::ISettings::shownText(value.toString()),
                                     refusal);
        }
    }
    if (!refusals.isEmpty()) {
        const QString text = unitConfigText("\n\n%1 was not built from the model numbers: %2.")
                                     .arg(translatedBoardName(board), refusals.join(QStringLiteral("; ")));
        qCWarning(lcUnitConfig).noquote() << text.trimmed();
        m_defaultConfigErrors += text;
        return false;
    }
    storeValues(change);
    return true;
}

bool ConfigureUnitPresenter::createPanelDefaultConfig(UnitBoards board, int panelNumber, int mainsRating,
                                                      int mainsTripPercent, int numPoles, int numBranchBreakers,
                                                      bool mainsAux, bool mainsBell, bool branchAux,
                                                      bool branchBell, bool enabled, int branchTripPercent)
{
    if (!enabled || !mayWrite(UnitCatalogue::rebuildRole(board), "building the default configuration"))
        return false;
    const WriteScope scope(*this);
    const bool pbm = BoardIndex::isPbm(board);
    if (!pbm && !BoardIndex::isSfm(board)) {
        qCWarning(lcUnitConfig) << "board" << int(board) << "is neither a panel board nor a subfeed module";
        return false;
    }
    const auto option = [this, board](int setting, bool on) { return valueForOption(board, setting, on ? 1 : 0); };
    QVariantList values;
    const auto set = [&values](int setting, const QVariant &value) { RecordFields::setPending(values, setting, value); };

    set(BoardName, pbm ? QStringLiteral("Branch PB %1").arg(panelNumber) : QStringLiteral("Subfeed PB %1").arg(panelNumber));
    set(LogicalPanelID, panelNumber);
    set(PanelInstalled, option(PanelInstalled, true));
    set(NumPanelBoardPoles, numPoles);
    set(BreakerAuxSensing, option(BreakerAuxSensing, branchAux || mainsAux));
    set(BreakerBellSensing, option(BreakerBellSensing, branchBell || mainsBell));

    const int m = getBreakerSettingOffset(board, 0);
    placeBreaker(values, option, m, mainsRating, mainsBell, mainsAux, mainsTripPercent, panelNumber);
    if (!mainsAux && !mainsBell)
        set(m + MICIPosition, valueForOption(board, m + MICIPosition, 0));

    const int breakers = std::min(numBranchBreakers, boardSlots(board));
    for (int k = 0; k < breakers; ++k) {
        const int o = getBreakerSettingOffset(board, k + 1);
        placeBreaker(values, option, o, pbm ? 15 : 250, branchBell, branchAux, pbm ? -1 : branchTripPercent, -1);
        set(o + BreakerLabel, pbm ? QStringLiteral("Branch %1").arg(k + 1) : QStringLiteral("Subfeed %1").arg(k + 1));
        if (!branchAux && !branchBell)
            set(o + MICIPosition, valueForOption(board, o + MICIPosition, 0));
    }
    if (!storeBuiltValues(board, values))
        return false;

    // The CTs follow the ratings the board now holds.
    applyRatingDefaults(board, true, 0, true);
    for (int k = 0; !pbm && k < breakers; ++k)
        applyRatingDefaults(board, false, k, true);
    return true;
}

bool ConfigureUnitPresenter::createSubfeedDefaultConfig(UnitBoards board, QList<int> &counts, QList<int> &ratings,
                                                        QList<int> &tripPercents, int firstIndex,
                                                        int &nextBreakerNumber, bool aux, bool bell, bool enabled)
{
    // Refused, the lists are still consumed and the numbering advanced.
    if (enabled && !mayWrite(UnitCatalogue::rebuildRole(board), "building the default configuration"))
        enabled = false;
    const WriteScope scope(*this);
    if (!BoardIndex::isSfm(board)) {
        qCWarning(lcUnitConfig) << "board" << int(board) << "is not a subfeed module";
        enabled = false;
    }
    const auto option = [this, board](int setting, bool on) { return valueForOption(board, setting, on ? 1 : 0); };
    QVariantList values;
    const auto set = [&values](int setting, const QVariant &value) { RecordFields::setPending(values, setting, value); };

    if (enabled) {
        set(BreakerAuxSensing, option(BreakerAuxSensing, aux));
        set(BreakerBellSensing, option(BreakerBellSensing, bell));
    }

    QList<int> subfeeds;
    const auto takeFirst = [](QList<int> &list) { return list.isEmpty() ? 0 : list.takeFirst(); };
    while (!counts.isEmpty()) {
        const int n = counts.takeFirst();
        const int rating = takeFirst(ratings);
        const int tripPercent = takeFirst(tripPercents);
        if (enabled) {
            for (int j = 0; j < n; ++j) {
                const int idx = firstIndex + j;
                if (idx < 0 || idx >= boardSlots(board)) {
                    qCWarning(lcUnitConfig) << "subfeed module" << int(board) << "has no subfeed" << idx + 1;
                    continue;
                }
                const int o = getBreakerSettingOffset(board, idx + 1);
                const int number = nextBreakerNumber + j;
                placeBreaker(values, option, o, rating, bell, aux, tripPercent, number);
                set(o + BreakerLabel, QStringLiteral("Subfeed %1").arg(number));
                subfeeds.append(idx);
            }
            firstIndex += n;
        }
        nextBreakerNumber += n;
    }
    ratings.clear();
    tripPercents.clear();
    if (!enabled || !storeBuiltValues(board, values))
        return false;

    // The CTs follow the ratings the module now holds.
    applyRatingDefaults(board, true, 0, true);
    for (int idx : qAsConst(subfeeds))
        applyRatingDefaults(board, false, idx, true);
    return true;
}

} // namespace App
