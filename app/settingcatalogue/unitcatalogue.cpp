// The rows of the unit configuration's catalogue, and the reader of a
// board's values that the rows' computed facts read.

#include "unitcatalogue.h"

#include "unittext.h"

#include <isettings.h>
#include <numberrule.h>
#include <rolegate.h>

#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace App {

namespace {

using namespace SettingIndex;
using U = UnitIndex;
using Place = BoardPlace;
using Operation = UnitCatalogue::Operation;
using Limits = UnitCatalogue::Limits;

// These two operations are also the two answers of the role functions further down: role() picks
// one of them, pathRole() compares against serviceUsers directly, and highestRole() ranks them by
// the role that RoleGate names for each.
constexpr Operation administrators = Pelmora::IShellPresenter::ChangeUnitConfiguration;
constexpr Operation serviceUsers = Pelmora::IShellPresenter::ConfigureBoards;

// Numbered settings of the program's store that the EPO contacts name.
constexpr int OutputContact1ContactSource = 150;
constexpr int OutputContact2ContactSource = 151;

// 65535 is the largest unsigned 16-bit number. It bounds the ratings, ratios and delays in the
// rows, and transformerCurrent() clamps to it as well, so a computed current stays inside the
// limits its own row states.
constexpr double FieldTop = 65535; // the records' 16-bit numbers

// --- Option lists ---------------------------------------------------------------

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    result.reserve(int(list.size()));
    for (const char *text : list)
        result.append(QString::fromLatin1(text));
    return result;
}

// Both ends are included, so numbered("PBM %1", 1, 6) gives six entries. When the first number is
// 0, as for the BAM positions, an entry's index equals its number.
QStringList numbered(const char *pattern, int first, int last)
{
    QStringList result;
    for (int n = first; n <= last; ++n)
        result.append(QString::fromLatin1(pattern).arg(n));
    return result;
}

// The position in this list is the CT's number: 6 mains, then 42 modules, then 3 spares, 51
// entries per side. Module 1 stands at index 6 and module 22 at index 27, the bases
// defaultCtModule() adds. In the two-sided list side B starts at 51, so its modules 1 and 22 stand
// at 57 and 78. Changing the order or a count here breaks that arithmetic and the shift by
// U::PanelBCTStart.
QStringList panelCtBlock(char side)
{
    const QString s = QString(QLatin1Char(side));
    QStringList block;
    for (const char *mains : {"Ix", "Iy", "Iz", "Neutral", "Ground", "Iso Ground"})
        block.append(s + QLatin1String(" Mains - ") + QLatin1String(mains));
    for (int n = 1; n <= 42; ++n)
        block.append(s + QLatin1String(" Module - ") + QString::number(n));
    for (int n = 1; n <= 3; ++n)
        block.append(s + QLatin1String(" Spare - ") + QString::number(n));
    return block;
}

// Six mains entries, five for each of the 12 inputs and a closing NONE, 67 in all. Input k starts
// at index 6 + 5 * (k - 1), so input 2 starts at 11; defaultCtModule() computes the same offset
// for a subfeed module and relies on this order.
QStringList subfeedCtList()
{
    QStringList list;
    for (const char *mains : {"Ix", "Iy", "Iz", "Neutral", "Ground", "Iso Ground"})
        list.append(QLatin1String("Input Mains - ") + QLatin1String(mains));
    for (int k = 1; k <= 12; ++k) {
        for (const char *ct : {"Ix", "Iy", "Iz", "Neutral", "Ground"})
            list.append(QStringLiteral("Input %1 - ").arg(k) + QLatin1String(ct));
    }
    list.append(QStringLiteral("NONE"));
    return list;
}

// The option lists never change, so they are built once; callers get
// shared copies.
struct OptionLists
{
    // The index carries the meaning: 0 is off and 1 is on throughout the follow-ups and the
    // catalogue's queries. Swapping the two texts would invert each switch that is read through
    // option().
    const QStringList noYes = texts({"No", "Yes"});
    const QStringList sensingForm = texts({"NONE", "FORM A", "FORM B", "FORM C"});
    const QStringList mainsEventMaster = texts({"All Boards", "XFM 1"})
            + numbered("PBM %1", 1, 6) + numbered("SFM %1", 1, 6);
    const QStringList frequency = texts({"50 Hz", "60 Hz"});
    // The order must match the table in UnitCatalogue::voltage(), which turns an index of this
    // list into volts.
    const QStringList voltage = texts({"208 V", "400 V", "415 V", "480 V"});
    // The index of the chosen text is compared with U::PBInlineRight and U::PBSideBySide when pole
    // phases and default CTs are worked out, so entries can't be reordered on their own.
    const QStringList layout = texts({"IN-LINE LEFT", "IN-LINE RIGHT", "SIDE-BY-SIDE"});
    const QStringList mainsCtInterface = texts({"DMIB_A", "DMIB_B", "RETROFIT"});
    // Index 1 is the inverted interface. followBranchInterface(), defaultCtModule() and
    // defaultVoltageIndex() each test for that 1 and not for the text.
    const QStringList branchCtInterface =
            texts({"MODULE 100A (NORM)", "MODULE 100A (INV)", "RETROFIT"});
    // Panel B's phases start at index 3, which the default of a panel's mains CT uses as an
    // offset. defaultVoltageIndex() builds these same texts from two pieces, so the spelling,
    // including the blanks round the slash, has to agree in both places.
    const QStringList pbmVoltageIndex =
            texts({"Phase X / Panel A", "Phase Y / Panel A", "Phase Z / Panel A",
                   "Phase X / Panel B", "Phase Y / Panel B", "Phase Z / Panel B", "NONE"});
    // The UNUSED entries hold their positions, so that NONE stays at index 7.
    const QStringList voltageIndex =
            texts({"Phase X", "Phase Y", "Phase Z", "UNUSED (3)", "UNUSED (4)", "UNUSED (5)",
                   "UNUSED (6)", "NONE"});
    const QStringList pbmSignalPath =
            texts({"DMIB MAIN", "DMIB NEUTRAL", "DMIB GROUND", "RIB MAIN", "RIB NEUTRAL",
                   "RIB GROUND", "SPARE", "MODULE (100A)", "RIB MODULE", "UNUSED (9)",
                   "UNUSED (10)", "UNUSED (11)", "NOT CONNECTED"});
    const QStringList sfmSignalPath =
            texts({"SMIB MAIN", "SMIB NEUTRAL", "SMIB GROUND", "RIB MAIN", "RIB NEUTRAL",
                   "RIB GROUND", "SFI LINE", "SFI NEUTRAL", "SFI GROUND", "UNUSED (9)",
                   "UNUSED (10)", "UNUSED (11)", "NOT CONNECTED"});
    const QStringList xfmSignalPath =
            texts({"DMIB MAIN", "DMIB NEUTRAL", "DMIB GROUND", "RIB MAIN", "RIB NEUTRAL",
                   "RIB GROUND", "UNUSED (6)", "UNUSED (7)", "UNUSED (8)", "UNUSED (9)",
                   "UNUSED (10)", "UNUSED (11)", "NOT CONNECTED"});
    const QStringList autoZeroHysteresis = texts({"2 : 1", "3 : 2"});
    // The index is passed to branchPolePhase() as the neutral argument and compared there with
    // U::NeutralLeft.
    const QStringList neutralLocation = texts({"NONE", "Left", "Right"});
    const QStringList xfmCts = texts({"Mains - Ix", "Mains - Iy", "Mains - Iz", "Mains - Neutral",
                                      "Mains - Ground", "NONE"});
    const QStringList panelCtsA = panelCtBlock('A') + texts({"NONE"});
    const QStringList panelCtsB = panelCtBlock('B') + texts({"NONE"});
    // Used where a breaker may take CTs of both sides. Side B's entries follow side A's 51, so a
    // CT number is directly an index here, while in the list of side B alone it must first be
    // reduced by U::PanelBCTStart.
    const QStringList panelCtsAB = panelCtBlock('A') + panelCtBlock('B') + texts({"NONE"});
    const QStringList panelCtsNone = texts({"NONE"});
    const QStringList subfeedCts = subfeedCtList();
    const QStringList bamAddress = numbered("BAM %1", 1, 7);
    // 0 to 12, and 13 for the last subfeed of a subfeed panelboard, whose
    // mains breaker takes position 1.
    const QStringList miciPosition = numbered("%1", 0, 13);

    static const OptionLists &instance()
    {
        // Built on first use, which C++ makes thread-safe for a local static. The rows keep
        // pointers to these lists, so the object must stay in place and outlive them.
        static const OptionLists lists;
        return lists;
    }
};

const OptionLists &lists()
{
    return OptionLists::instance();
}

// Shared texts, so that a default costs no allocation.
const QString &yes()
{
    static const QString text = QStringLiteral("Yes");
    return text;
}

const QString &no()
{
    static const QString text = QStringLiteral("No");
    return text;
}

const QString &none()
{
    static const QString text = QStringLiteral("NONE");
    return text;
}

// Gives the option text, not a bool, because a switch's value is looked up in its No/Yes list as
// text.
QVariant yesNo(bool on)
{
    return on ? yes() : no();
}

// --- Rows -------------------------------------------------------------------------

using Compute = QVariant (*)(const UnitCatalogue &, const Place &);
using ComputeList = QStringList (*)(const UnitCatalogue &, const Place &);
using ComputeLimits = Limits (*)(const Place &);
using ComputeSettings = QList<int> (*)(const Place &);
using Target = UnitCatalogue::Target;
using ComputeTargets = QList<Target> (*)(const Place &);

// An invalid QVariant in the list means that the setting is not given. A missing board, a negative
// setting and one past the end of a short list all count as not given too.
bool givesValue(const QMap<int, QVariantList> &values, int board, int setting)
{
    const auto list = values.constFind(board);
    return list != values.cend() && setting >= 0 && setting < list->size() && list->at(setting).isValid();
}

// Grows the list with invalid values up to the setting, so the gaps still read as not given.
// Putting setting 5 into a list of two appends four entries and then fills the last. The setting
// must not be negative.
void put(QMap<int, QVariantList> &values, int board, int setting, const QVariant &value)
{
    QVariantList &list = values[board];
    while (list.size() <= setting)
        list.append(QVariant());
    list[setting] = value;
}

// What a follow-up reads: the state the change leaves (the unit's values
// under the change's and those that followed before), and which values
// followed so far.
struct FollowState
{
    // Both members are references to what followUps() is still building. Each follow rule
    // therefore sees the values that followed before it, and the order in which followers are
    // visited matters.
    const UnitCatalogue &unit;
    const QMap<int, QVariantList> &followed;

    // Tells a value that this run handed out from one that stood there before. The name rules use
    // it so that only a fresh number renames a board or breaker.
    bool followedHere(U::UnitBoards board, int setting) const { return givesValue(followed, board, setting); }
    int option(const Place &place) const { return unit.option(place.board, place.setting); }
    QVariant value(const Place &place) const { return unit.value(place.board, place.setting); }
    // The option text at `index` of the setting; none outside its list.
    QVariant optionAt(const Place &place, int index) const
    {
        // The invalid QVariant for an index outside the list means that the follower stays as it
        // is. An option() of -1 can therefore be passed in without a check.
        const QStringList list = unit.options(place.board, place.setting);
        return index >= 0 && index < list.size() ? QVariant(list.at(index)) : QVariant();
    }
};

// How a setting follows a change of another, its leader: the value it
// takes, or none where it stays as it stands.
using Follow = QVariant (*)(const FollowState &, const Place &follower, const Place &leader);

// A default: none, a constant, or a function of the board.
struct Value
{
    // Where both are set, compute wins. With neither set the default is an invalid QVariant, which
    // is how a place without a default reads.
    QVariant constant;
    Compute compute = nullptr;

    QVariant on(const UnitCatalogue &catalogue, const Place &place) const
    {
        return compute ? compute(catalogue, place) : constant;
    }
};

// Who besides the service user may change a setting: the administrator,
// where the administrator's screens offer it.
enum Admin : unsigned {
    // The values are bits that a row may combine. A bit only says which screen offers the setting;
    // role() decides whether it counts on the board asked about. On a transformer none of them
    // does, because role() answers the service user for every transformer setting.
    OnSystem = 1,     // the unit settings screen's system values
    OnInput = 2,      // the configuration tab's values of an input
    OnBoard = 4,      // a panel board's or subfeed module's own value
    OnBreaker = 8,    // a breaker's name, rating, thresholds and alarm enables
    WhenPlaced = 16,  // what the add-breaker wizard places of a branch breaker or subfeed
    WhenPlacedOnPanel = 32, // the same, on a panel board only
    OnBranchCt = 64,  // the voltage path of a panel board's branch CT
    // Not the administrator's to change, but a follow-up of what the
    // administrator changes: the primary rating and auto-zero level of a
    // panel board's or subfeed module's CT follow the rating of the breaker
    // it measures (the rating defaults), for whoever may change that rating.
    ByBreakerRating = 128
};

// The facts shared by all settings with the same base member. The text fields hold bare pointers,
// so they must be given string literals or other texts that live as long as the rows.
struct Row
{
    const char *type = "";
    const char *label = nullptr;
    // The numbered setting of the program's store whose value fills the
    // label's %1; -1 for none.
    int labelFrom = -1;
    const char *suffix = "";
    // A minimum and maximum that are both -1 stand for no limits, as settle() reads them.
    // limitsOn, where set, replaces this pair altogether.
    Limits limits;
    ComputeLimits limitsOn = nullptr;
    bool inRecord = true;
    int decimals = -1;
    int room = -1;
    const char *params = nullptr;
    bool readOnly = false;
    const QStringList *options = nullptr;
    ComputeList optionsOn = nullptr;
    // Indexed by Place::Where. Nowhere has no entry of its own, so UnitCatalogue::fallback()
    // returns before it gets here with that place.
    Value fallback[Place::NumPlaces];
    unsigned admin = 0;
    // The member of the same block (or the setting) whose value shows it.
    int visibleBy = -1;
    // The settings that follow it: on its board those the screens recompute,
    // and those written besides; on other boards.
    ComputeSettings followers = nullptr;
    // What a write changes besides the followers, without the screens recomputing it.
    // UnitCatalogue::derived() returns both lists, the followers first.
    ComputeSettings derived = nullptr;
    ComputeTargets followersElsewhere = nullptr;
    // How the setting follows each setting it follows.
    Follow follows = nullptr;
    // The board whose value serves the whole unit, where one board's does
    // (the transformer switch: XFM 1's); NumBoards where each board's is
    // its own.
    UnitIndex::UnitBoards holder = UnitIndex::NumBoards;
    // Set once every row is stated (Rows::settle).
    UnitCatalogue::Kind kind = UnitCatalogue::Kind::Open;
};

// One row per setting number a row is stated for: the board's own settings,
// the section headers, and the base member of each block.
class Rows
{
public:
    static const Rows &instance()
    {
        static const Rows rows;
        return rows;
    }

    // Settings without a row, and numbers outside the table, get the empty row: no type, label,
    // options or default. Callers can read any fact of the result without a check.
    const Row &of(int setting) const
    {
        const int member = memberOf(setting);
        const int at = member >= 0 && member < int(m_index.size()) ? m_index[size_t(member)] : -1;
        return at >= 0 ? m_rows[size_t(at)] : m_none;
    }

    // Folds a setting of any CT or breaker block onto the member of the first block, so that one
    // row serves, for example, the rating of every breaker. Other numbers map to themselves. Code
    // that needs the actual breaker must keep the unfolded setting as well.
    static int memberOf(int setting)
    {
        if (isCtMember(setting))
            return U::baseCtSetting(setting);
        if (isBreakerMember(setting))
            return U::baseBreakerSetting(setting);
        return setting;
    }

private:
    Rows();
    // Each row's value kind, from its type, decimals and options: stated
    // once, so that a write asks the row and derives nothing.
    void settle();

    // A small builder, so that each row reads as the list of its facts.
    class Builder
    {
    public:
        // Holds a reference into m_rows, which the next add() may reallocate. Each row's chain of
        // calls has to be finished before the next row is added; a stored Builder would dangle.
        explicit Builder(Row &row) : m_row(row) {}
        Builder &labelFrom(int storeSetting) { m_row.labelFrom = storeSetting; return *this; }
        Builder &suffix(const char *text) { m_row.suffix = text; return *this; }
        Builder &limits(double minimum, double maximum) { m_row.limits = {minimum, maximum}; return *this; }
        Builder &limits(ComputeLimits on) { m_row.limitsOn = on; return *this; }
        Builder &notInRecord() { m_row.inRecord = false; return *this; }
        Builder &decimals(int places) { m_row.decimals = places; return *this; }
        Builder &room(int bytes) { m_row.room = bytes; return *this; }
        Builder &params(const char *text) { m_row.params = text; return *this; }
        Builder &readOnly() { m_row.readOnly = true; return *this; }
        // Keeps the address of the list, not a copy. The lists passed in are members of the static
        // OptionLists, so they stay valid; a temporary list here would leave a dangling pointer in
        // the row.
        Builder &options(const QStringList &list) { m_row.options = &list; return *this; }
        Builder &options(ComputeList on) { m_row.optionsOn = on; return *this; }
        // May be called several times on one row, for different places. Calls for the same place
        // overwrite each other within one overload, but a function set for a place wins over a
        // constant whatever the order of the calls.
        Builder &fallback(std::initializer_list<Place::Where> places, const QVariant &value)
        {
            for (Place::Where where : places)
                m_row.fallback[where].constant = value;
            return *this;
        }
        Builder &fallback(std::initializer_list<Place::Where> places, Compute on)
        {
            for (Place::Where where : places)
                m_row.fallback[where].compute = on;
            return *this;
        }
        Builder &admin(unsigned where) { m_row.admin = where; return *this; }
        Builder &visibleBy(int member) { m_row.visibleBy = member; return *this; }
        Builder &followers(ComputeSettings on) { m_row.followers = on; return *this; }
        Builder &derived(ComputeSettings on) { m_row.derived = on; return *this; }
        Builder &followersElsewhere(ComputeTargets on) { m_row.followersElsewhere = on; return *this; }
        Builder &follows(Follow how) { m_row.follows = how; return *this; }
        Builder &heldBy(UnitIndex::UnitBoards board) { m_row.holder = board; return *this; }

    private:
        Row &m_row;
    };

    // Registers the row under its base member and returns a builder for it. The member must lie
    // within the index, which has NumSettings + 1 cells. Adding the same member twice would point
    // the index at the second row and leave the first unreachable.
    Builder add(int member, const char *type, const char *label)
    {
        m_index[size_t(member)] = int(m_rows.size());
        m_rows.emplace_back();
        Row &row = m_rows.back();
        row.type = type;
        row.label = label;
        return Builder(row);
    }

    std::vector<int> m_index; // by setting number: the row, -1 for none
    std::vector<Row> m_rows;
    Row m_none;
};

// The number is put in before the text goes to unitConfigText(), so that function gets the
// finished text. label() does it the other way round for the contact labels, where the inserted
// name comes from the store.
QString numberedText(const char *pattern, int number)
{
    return unitConfigText(QString::fromLatin1(pattern).arg(number));
}

// The CT pole options of a panel-range breaker: the CTs of its side, both
// sides' where the CTs are cross-configured.
QStringList panelBreakerCts(const UnitCatalogue &catalogue, const Place &place)
{
    if (place.breaker != BreakerRange::PanelMains && place.breaker != BreakerRange::Branch)
        return lists().subfeedCts;
    if (BoardIndex::isTransformer(place.board))
        return lists().xfmCts;
    // Panel boards alternate between sides from START_PBM on: an even distance is side A, an odd
    // one side B, so 3 is the B side of the second module. The test d > 0 keeps boards numbered
    // before the first panel board from counting as a B side.
    const int d = place.board - U::START_PBM;
    const bool cross = catalogue.crossConfig(place.board);
    const bool sideA = cross || d % 2 == 0;
    const bool sideB = cross || (d % 2 != 0 && d > 0);
    if (sideA && sideB)
        return lists().panelCtsAB;
    if (sideA)
        return lists().panelCtsA;
    return sideB ? lists().panelCtsB : lists().panelCtsNone;
}

// A mains breaker's CTs by default: the mains CTs of its side or module.
QVariant mainsBreakerCt(const UnitCatalogue &, const Place &place)
{
    // Indexed by the distance from the first CT pole, so the members must be numbered in this
    // order: four poles, neutral, ground 1, ground 2. The blank at 3 is the fourth pole, whose row
    // gives NONE and doesn't call this function. The finished texts must match the option lists
    // letter for letter, since options are found by text.
    static const char *const cts[] = {"Ix", "Iy", "Iz", "", "Neutral", "Ground", "Iso Ground"};
    const QLatin1String ct(cts[place.member - U::BreakerCT1]);
    if (!place.onPanelBoard())
        return QString(QLatin1String("Input Mains - ") + ct);
    return QString((place.sideB() ? QLatin1String("B Mains - ") : QLatin1String("A Mains - ")) + ct);
}

// A branch breaker's phase poles by default: the modules under its poles.
QVariant branchBreakerCt(const UnitCatalogue &catalogue, const Place &place)
{
    // The pole count is read from the breaker's own block, so the default CTs move when the number
    // of poles changes. Poles are counted from 1 here, whereas subfeedCt() counts from 0;
    // defaultCtModule() expects exactly that difference between panel boards and subfeed modules.
    const int numPoles = catalogue.value(place.board, place.sibling(U::BreakerNumPoles)).toInt();
    return catalogue.ctValueToOption(place.board, place.setting,
                                     catalogue.defaultCtModule(place.board, place.slot(),
                                                               place.member - U::BreakerCT1 + 1, numPoles));
}

// A subfeed's CTs by default: the five CTs of its subfeed input.
QVariant subfeedCt(const UnitCatalogue &catalogue, const Place &place)
{
    // Poles 0 to 2 are the phases. Neutral and ground take 3 and 4, which defaultCtModule() adds
    // unchanged to the start of the input, whatever the module's layout.
    int pole = place.member - U::BreakerCT1;
    if (place.member == U::NeutralCT)
        pole = 3;
    else if (place.member == U::Ground1CT)
        pole = 4;
    return catalogue.ctValueToOption(place.board, place.setting,
                                     catalogue.defaultCtModule(place.board, place.slot(), pole, 3));
}

QVariant polePhase(const UnitCatalogue &catalogue, const Place &place)
{
    // The last argument is the pole counted from 0. Layout, pole count and neutral location are
    // read as they stand, so this default tracks changes in any of the three.
    return UnitCatalogue::branchPolePhase(catalogue.option(place.board, U::PanelBoardLayout), place.slot(),
                                          catalogue.value(place.board, place.sibling(U::BreakerNumPoles)).toInt(),
                                          catalogue.option(place.board, place.sibling(U::NeutralLocation)),
                                          place.member - U::Pole1Phase);
}

// A neutral warning is on by default where the neutral is switched and the
// breakers have four poles.
QVariant neutralWarning(const UnitCatalogue &catalogue, const Place &place)
{
    return yesNo(catalogue.option(place.board, place.sibling(U::NeutralSwitched)) != 0 && catalogue.is4Pole());
}

// In percent of the rating, as the threshold rows that use it are.
QVariant neutralFault(const UnitCatalogue &catalogue, const Place &)
{
    return catalogue.is4Pole() ? 80 : 95;
}

// The polarity settings of all the branch CTs in one group, as setting numbers. Each of them is
// then asked through followBranchInterface() what value it takes.
QList<int> polarityOfGroup(int marker)
{
    QList<int> members;
    for (int n = 0; n < U::NumPanelBranchCts; ++n)
        members.append(U::ctOffset(marker, n) + U::PolarityInvert);
    return members;
}

// --- Follow-ups: how each setting follows the settings it follows ----------------

// The EPO's enables and contacts: off with the EPO, back to their defaults
// when it is installed.
QVariant followEpo(const FollowState &state, const Place &follower, const Place &leader)
{
    // EPOInstalled is the only leader that moves these settings, and only on the system board. An
    // invalid result leaves the follower as it stands.
    if (leader.member != U::EPOInstalled || leader.where != Place::System)
        return {};
    switch (state.option(leader)) {
    case 0:
        return state.optionAt(follower, 0);
    case 1:
        // The default is computed under the changed state, so installing the EPO does not switch
        // everything on: the local and remote EPO come back as Yes only on a unit whose model has
        // a transformer.
        return state.unit.fallback(follower.board, follower.setting);
    default:
        return {};
    }
}

// A board's switch: a panel-board B side follows its A side, and the A
// side's switch again when its own panel is installed; the inputs follow
// XFM 1, input 2 only off.
QVariant followEnabled(const FollowState &state, const Place &follower, const Place &leader)
{
    // Reached when side B's own panel is installed or removed. Side A is the board numbered one
    // lower, and its switch is taken over as it stands.
    if (leader.member == U::PanelInstalled && leader.board == follower.board && follower.sideB())
        return state.unit.value(U::UnitBoards(follower.board - 1), U::Enabled);
    if (leader.member != U::Enabled)
        return {};
    // Switching XFM 1 off takes input 2 down with it, but switching it on leaves input 2 alone.
    // Input 1 follows in both directions.
    if (follower.board == U::INPUT_2 && state.option(leader) != 0)
        return {};
    return state.value(leader);
}

// A logical panel number: handed out when a panel is installed that has
// none, and gone when it is not; a subfeed panelboard's is its mains
// breaker's.
QVariant followPanelNumber(const FollowState &state, const Place &follower, const Place &leader)
{
    // A valid 0 and an invalid result differ: 0 clears the number, while an invalid one leaves it.
    // An installed panel that already has a number keeps it, so repeating the switch does not
    // renumber the board.
    if (leader.where == Place::PanelBoard && leader.member == U::PanelInstalled) {
        const int installed = state.option(leader);
        if (installed == 0)
            return 0;
        if (installed < 0 || state.value(follower).toInt() != 0)
            return {};
        return state.unit.nextBranchPanelId();
    }
    if (leader.where != Place::SubfeedMainsBreaker)
        return {};
    const int mains = state.unit.option(follower.board, leader.sibling(U::BreakerEnabled));
    if (leader.member == U::BreakerEnabled && mains == 0)
        return 0;
    // The panel number of a subfeed panelboard is a copy of its mains breaker's number. It is
    // taken both when the breaker is switched on and when its number changes, so the two stay
    // equal whichever of them leads.
    if ((leader.member == U::BreakerEnabled || leader.member == U::LogicalBreakerID) && mains != 0)
        return state.unit.value(follower.board, leader.sibling(U::LogicalBreakerID));
    return {};
}

// A breaker's logical number: handed out when a subfeed panelboard's mains
// breaker or a plain module's subfeed is switched on without one, and gone
// when it is switched off; a panelboard's subfeeds have none.
QVariant followBreakerNumber(const FollowState &state, const Place &follower, const Place &leader)
{
    // Comparing with the follower's own sibling ties the rule to one breaker block: switching
    // subfeed 2 can't renumber subfeed 3.
    if (leader.member != U::BreakerEnabled || leader.setting != follower.sibling(U::BreakerEnabled))
        return {};
    const bool on = state.option(leader) != 0;
    const bool unnumbered = state.value(follower).toInt() == 0;
    if (follower.where == Place::SubfeedMainsBreaker) {
        if (!on)
            return 0;
        return unnumbered ? QVariant(state.unit.nextSubfeedPanelId()) : QVariant();
    }
    if (follower.where != Place::SubfeedBreaker)
        return {};
    // Slot 0 is the module's mains breaker. When that is on, the module is a subfeed panelboard
    // and its subfeeds are cleared to 0 even while they are being switched on.
    if (!on || state.unit.option(follower.board, U::breakerSettingOffset(follower.board, 0) + U::BreakerEnabled) != 0)
        return 0;
    return unnumbered ? QVariant(state.unit.nextSubfeedBreakerId()) : QVariant();
}

// A board's name: made from the number a panel or subfeed panelboard was
// just handed; a transformer's says whether one is installed.
QVariant followBoardName(const FollowState &state, const Place &follower, const Place &leader)
{
    // The transformer case gives a name in both directions. For panels, further down, switching
    // off leaves the old name in place.
    if (leader.where == Place::Transformer && leader.member == U::XfmrInstalled)
        return state.option(leader) == 1 ? QStringLiteral("Transformer") : QStringLiteral("System");
    int numbered = -1;
    const char *pattern = nullptr;
    if (leader.where == Place::PanelBoard && leader.member == U::PanelInstalled) {
        numbered = U::LogicalPanelID;
        pattern = "Branch PB %1";
    } else if (leader.where == Place::SubfeedMainsBreaker && leader.member == U::BreakerEnabled) {
        numbered = leader.sibling(U::LogicalBreakerID);
        pattern = "Subfeed PB %1";
    }
    // Requires that the number was handed out in this same run. A panel switched on with a number
    // it already had keeps its name, so a name typed by the user survives. This works only if the
    // number is visited before the name.
    if (!pattern || state.option(leader) == 0 || !state.followedHere(follower.board, numbered))
        return {};
    const int number = state.unit.value(follower.board, numbered).toInt();
    return number > 0 ? QVariant(QString::fromLatin1(pattern).arg(number)) : QVariant();
}

// A subfeed's name, made from the number it was just handed.
QVariant followSubfeedName(const FollowState &state, const Place &follower, const Place &leader)
{
    // Same rule as for a board name: only a subfeed that is switched on and just received a number
    // is renamed. BreakerEnabled lists the number ahead of the label for this reason.
    if (follower.where != Place::SubfeedBreaker || leader.setting != follower.sibling(U::BreakerEnabled)
        || state.option(leader) == 0 || !state.followedHere(follower.board, follower.sibling(U::LogicalBreakerID)))
        return {};
    const int number = state.unit.value(follower.board, follower.sibling(U::LogicalBreakerID)).toInt();
    return number > 0 ? QVariant(QStringLiteral("Subfeed %1").arg(number)) : QVariant();
}

// A subfeed panelboard's mains alarms go off with its mains breaker.
QVariant followMainsBreaker(const FollowState &state, const Place &follower, const Place &leader)
{
    if (leader.where != Place::SubfeedMainsBreaker || leader.setting != follower.sibling(U::BreakerEnabled))
        return {};
    // Works in one direction only. Switching the mains breaker on again leaves the alarms off
    // until someone enables them.
    return state.option(leader) == 0 ? state.optionAt(follower, 0) : QVariant();
}

// A neutral warning is on while the neutral is switched; a subfeed
// panelboard's goes off with its mains breaker too.
QVariant followNeutralWarning(const FollowState &state, const Place &follower, const Place &leader)
{
    // Moves both ways, unlike the mains breaker rule it falls back on: a switched neutral turns
    // the warning on and an unswitched one turns it off.
    if (leader.setting == follower.sibling(U::NeutralSwitched))
        return state.optionAt(follower, state.option(leader) != 0 ? 1 : 0);
    return followMainsBreaker(state, follower, leader);
}

// A transformer's temperature alarms are there while it is installed.
QVariant followTransformerInstalled(const FollowState &state, const Place &follower, const Place &leader)
{
    if (leader.member != U::XfmrInstalled || leader.board != follower.board)
        return {};
    // Both settings use the No/Yes list, so the leader's index is the follower's index. An index
    // of -1 yields no value and the alarm stays as it is.
    return state.optionAt(follower, state.option(leader));
}

// A transformer's output current, from its power at the mains voltage.
QVariant followTransformerPower(const FollowState &state, const Place &follower, const Place &leader)
{
    if (leader.member != U::XfmrOutputPowerRating || leader.board != follower.board)
        return {};
    // Uses the system voltage as it stands under the change, so a new power and a new voltage
    // written together give the right current. The result is negative when the voltage option is
    // unknown, and then the rating keeps its old value.
    const int current = UnitCatalogue::transformerCurrent(state.value(leader).toInt(),
                                                          state.unit.option(U::SYSTEM, U::MainsVoltageRating));
    return current < 0 ? QVariant() : QVariant(current);
}

// An inverted branch interface inverts every CT of its group.
QVariant followBranchInterface(const FollowState &state, const Place &follower, const Place &leader)
{
    if (leader.member != U::Branch1CtInterface && leader.member != U::Branch2CtInterface)
        return {};
    // Everything but index 1 yields No. Going back to a normal or a retrofit interface therefore
    // clears the inversion on the whole group, including CTs that were set by hand.
    return state.optionAt(follower, state.option(leader) == 1 ? 1 : 0);
}

// States the rows one after another and derives their kinds at the end. Fetching the option lists
// in here also means that they are complete before the rows are, and so are destroyed after them,
// which keeps the rows' pointers valid.
Rows::Rows()
    : m_index(size_t(NumSettings + 1), -1)
{
    using W = Place::Where;
    const OptionLists &o = lists();
    const Compute inputFirst = [](const UnitCatalogue &, const Place &place) {
        // Input 1 starts with its alarms on and input 2 with them off. The same function serves
        // each of the input alarm enables.
        return yesNo(place.board == U::INPUT_1);
    };
    const Compute withTransformer = [](const UnitCatalogue &catalogue, const Place &) {
        return yesNo(catalogue.hasTransformer());
    };
    // A subfeed panelboard has up to 12 poles and a panel's B side 42. An A side may state up to
    // 84, because a panel of more than 42 poles runs on into the modules of the next board, as
    // defaultCtModule() works out. Boards of other kinds get 12, which still tells
    // isRecordNumber() that the setting is limited.
    const ComputeLimits panelRows = [](const Place &place) -> Limits {
        if (!place.onPanelBoard())
            return {0, 12};
        return {0, place.sideB() ? 42.0 : 84.0};
    };

    // --- Section headers --------------------------------------------------------------
    // A subfeed input's CTs and a breaker of a block are numbered (label()).
    add(U::StartPBMCtMainsConfig, "", "Panel Mains CTs");
    add(U::StartSFMCtMainsConfig, "", "Panel Mains CTs");
    add(U::StartBranchCt1Config, "", "Panel Branch 1 CTs");
    add(U::StartBranchCt2Config, "", "Panel Branch 2 CTs");
    add(U::StartSpareCtConfig, "", "Panel Spare CTs");
    add(U::StartXFMCtMainsConfig, "", "Transformer Mains CTs");
    add(U::StartBreakerConfig, "", "Panel Mains Breaker");
    add(U::StartSubfeedMainsConfig, "", "Panel Mains Breaker");
    add(U::StartBranchBreakerConfig, "", "Panel Branch Breakers");
    add(U::StartSubfeedConfig, "", "Subfeed Breakers");

    // --- A board's own settings ----------------------------------------------------
    add(U::Enabled, "switch", "Enabled").options(o.noYes)
            .fallback({W::System}, yes()).fallback({W::Input, W::Transformer, W::PanelBoard, W::Subfeed}, no())
            .followersElsewhere([](const Place &place) -> QList<Target> {
                // The inputs are part of the first transformer's module; a
                // panel-board module is switched by its A side.
                if (place.board == U::START_XFM)
                    return {{U::INPUT_2, U::Enabled}, {U::INPUT_1, U::Enabled}};
                // Side B is the board numbered one higher. Side B names no followers of its own,
                // so the switch isn't passed back or on to the next module.
                if (place.onPanelBoard() && !place.sideB())
                    return {{U::UnitBoards(place.board + 1), U::Enabled}};
                return {};
            })
            .follows(followEnabled);
    add(U::COVLevel, "slider", "COV Level").suffix(" %").limits(0.1, 2).decimals(1).fallback({W::System}, 0.3);
    add(U::BreakerSensingForm, "combo", "Breaker Status Sensing Form").options(o.sensingForm)
            .fallback({W::System}, QStringLiteral("FORM C"));
    add(U::EventLatchingEnabled, "switch", "Event Latching").options(o.noYes).fallback({W::System}, yes())
            .admin(OnSystem);
    add(U::AutoZeroEnabled, "switch", "Auto Zero Enabled").options(o.noYes).fallback({W::System}, yes());
    add(U::BreakerAuxSensing, "switch", "Aux Sensing Enabled").options(o.noYes)
            .fallback({W::Input, W::Transformer, W::PanelBoard, W::Subfeed}, no());
    add(U::BreakerBellSensing, "switch", "Bell Sensing Enabled").options(o.noYes)
            .fallback({W::Input, W::Transformer, W::PanelBoard, W::Subfeed}, no());
    add(U::ZeroPhaseGndCurrentEnabled, "switch", "Zero Seq Gnd Current Enabled").options(o.noYes)
            .fallback({W::System}, no());
    add(U::EPOInstalled, "switch", "EPO Installed").options(o.noYes).fallback({W::System}, withTransformer)
            .followers([](const Place &place) -> QList<int> {
                // The row is shared by all boards, so the place is checked here: on a board other
                // than the system board the setting has no followers.
                if (place.where != W::System)
                    return {};
                return {U::EPOOutputContact1, U::EPOOutputContact2, U::LEPOEnabled, U::REPOEnabled};
            });
    add(U::AssignEPOOutputContactHeader, "text", "Assign EPO Output Contact").readOnly().visibleBy(U::EPOInstalled);
    add(U::EPOOutputContact1, "switch", "1: %1").labelFrom(OutputContact1ContactSource).options(o.noYes)
            .fallback({W::System}, no()).visibleBy(U::EPOInstalled).follows(followEpo);
    // The default is the reverse of the transformer test: contact 2 starts assigned on a unit
    // without a transformer and free on one with it. Contact 1 starts free either way.
    add(U::EPOOutputContact2, "switch", "2: %1").labelFrom(OutputContact2ContactSource).options(o.noYes)
            .fallback({W::System}, [](const UnitCatalogue &catalogue, const Place &) {
                return yesNo(!catalogue.hasTransformer());
            })
            .visibleBy(U::EPOInstalled).follows(followEpo);
    add(U::LEPOEnabled, "switch", "Local EPO Enabled").options(o.noYes).fallback({W::System}, withTransformer)
            .admin(OnSystem).follows(followEpo);
    add(U::REPOEnabled, "switch", "Remote EPO Enabled").options(o.noYes).fallback({W::System}, withTransformer)
            .admin(OnSystem).follows(followEpo);
    add(U::MainsEventMaster, "combo", "Mains Event Master").options(o.mainsEventMaster)
            .fallback({W::System}, o.mainsEventMaster.value(0));
    add(U::FourPoleBreakers, "switch", "4-Pole Breakers").options(o.noYes).fallback({W::System}, no());
    add(U::Frequency, "combo", "Frequency").options(o.frequency).fallback({W::System}, o.frequency.value(1))
            .admin(OnSystem);
    add(U::FrequencyDeviationThreshold, "slider", "Frequency Deviation").suffix(" Hz").limits(0.1, 5).decimals(1)
            .fallback({W::System, W::Input}, 0.5).admin(OnSystem | OnInput)
            .visibleBy(U::FrequencyDeviationAlarmEnabled);
    add(U::FrequencyDeviationAlarmEnabled, "switch", "Frequency Deviation Enabled").options(o.noYes)
            .fallback({W::System}, yes()).fallback({W::Input}, inputFirst).admin(OnSystem | OnInput);
    // The controlling switch is not a setting of the system board: holder() places XfmrInstalled
    // on the first transformer, and its value there is the one to read.
    add(U::MainsInputVoltageRating, "combo", "Input Voltage Rating").options(o.voltage)
            .fallback({W::System}, o.voltage.value(3)).admin(OnSystem).visibleBy(U::XfmrInstalled);
    add(U::MainsVoltageRating, "combo", "System Voltage Rating").options(o.voltage)
            .fallback({W::System}, o.voltage.value(0)).admin(OnSystem);
    add(U::OverVoltageAlarmThreshold, "slider", "Overvoltage Fault").suffix(" %").limits(0, 100)
            .params("above nominal").fallback({W::System, W::Input}, 6.0).admin(OnSystem | OnInput)
            .visibleBy(U::OverVoltageAlarmEnabled);
    add(U::UnderVoltageAlarmThreshold, "slider", "Undervoltage Fault").suffix(" %").limits(0, 100)
            .params("below nominal").fallback({W::System, W::Input}, 13.0).admin(OnSystem | OnInput)
            .visibleBy(U::UnderVoltageAlarmEnabled);
    add(U::OverVoltageAlarmEnabled, "switch", "Overvoltage Fault Enabled").options(o.noYes)
            .fallback({W::System}, yes()).fallback({W::Input}, inputFirst).admin(OnSystem | OnInput);
    add(U::UnderVoltageAlarmEnabled, "switch", "Undervoltage Fault Enabled").options(o.noYes)
            .fallback({W::System}, yes()).fallback({W::Input}, inputFirst).admin(OnSystem | OnInput);
    add(U::CTCrossConfig, "switch", "CT Cross Config").options(o.noYes).fallback({W::PanelBoard}, no());
    add(U::PanelInstalled, "switch", "Panel Installed").options(o.noYes)
            .fallback({W::Transformer, W::Subfeed}, yes()).fallback({W::PanelBoard}, no())
            .followers([](const Place &place) -> QList<int> {
                if (place.where != W::PanelBoard)
                    return {};
                // The number has to come before the name. followBoardName() gives a name only when
                // the number has already followed in the same run.
                return {U::LogicalPanelID, U::BoardName};
            })
            .derived([](const Place &place) -> QList<int> {
                if (place.where != W::PanelBoard || !place.sideB())
                    return {};
                // Only side B lists its own switch here, to take over side A's state when its
                // panel is installed. On side A, Enabled is a leader and must not depend on its
                // panel.
                return {U::Enabled};
            });
    add(U::BoardName, "text", "Panel Name").room(32).admin(OnBoard)
            .fallback({W::Input}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return place.board == U::INPUT_1 ? QStringLiteral("Input 1") : QStringLiteral("Input 2");
            })
            .fallback({W::Transformer}, QStringLiteral("Transformer"))
            .fallback({W::PanelBoard}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                // The module number counts from 1 and both sides share it, so the first two panel
                // boards are Monitor 1 - PANEL A and Monitor 1 - PANEL B.
                return unitConfigText(QStringLiteral("Monitor %1 - %2")
                                              .arg(QString::number(BoardIndex::pbmModule(place.board) + 1),
                                                   place.sideB() ? QStringLiteral("PANEL B")
                                                                 : QStringLiteral("PANEL A")));
            })
            .fallback({W::Subfeed}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return numberedText("SFM %1", BoardIndex::sfmModule(place.board) + 1);
            })
            .follows(followBoardName);
    // The default is written QVariant(0) because a bare 0 is also a null pointer. It would select
    // the overload that takes a function and leave the row without a default. The other zero
    // defaults in this list are wrapped for the same reason.
    add(U::LogicalPanelID, "int", "Logical Panel ID").limits(0, 12).notInRecord()
            .fallback({W::PanelBoard, W::Subfeed}, QVariant(0)).follows(followPanelNumber);
    add(U::PanelBoardLayout, "combo", "Layout").options(o.layout)
            .fallback({W::PanelBoard}, QStringLiteral("SIDE-BY-SIDE"))
            .fallback({W::Subfeed}, QStringLiteral("IN-LINE LEFT"));
    add(U::NumPanelBoardPoles, "int", "Number of Poles").limits(panelRows)
            .fallback({W::PanelBoard}, 42).fallback({W::Subfeed}, 12);
    add(U::SelectablePolePhasing, "switch", "Selectable Pole Phasing").options(o.noYes)
            .fallback({W::PanelBoard, W::Subfeed}, no());
    add(U::MainsCtInterface, "combo", "Mains CT Interface").options(o.mainsCtInterface)
            .fallback({W::PanelBoard}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return place.sideB() ? QStringLiteral("DMIB_B") : QStringLiteral("DMIB_A");
            });
    // An inverted interface inverts every CT of its group.
    add(U::Branch1CtInterface, "combo", "Branch 1 CT Interface").options(o.branchCtInterface)
            .fallback({W::PanelBoard}, QStringLiteral("MODULE 100A (NORM)"))
            .derived([](const Place &place) -> QList<int> {
                // The list is of setting numbers on the same board. Writing the interface
                // therefore writes the polarity of each CT in its group, though the screens don't
                // recompute them as followers.
                return place.where == W::PanelBoard ? polarityOfGroup(U::StartBranchCt1Config) : QList<int>();
            });
    add(U::Branch2CtInterface, "combo", "Branch 2 CT Interface").options(o.branchCtInterface)
            .fallback({W::PanelBoard}, QStringLiteral("MODULE 100A (NORM)"))
            .derived([](const Place &place) -> QList<int> {
                return place.where == W::PanelBoard ? polarityOfGroup(U::StartBranchCt2Config) : QList<int>();
            });

    // --- A transformer's and an input's own settings ---------------------------------
    add(U::XfmrInstalled, "switch", "Transformer Installed").options(o.noYes).fallback({W::Transformer}, yes())
            .heldBy(U::START_XFM)
            .followers([](const Place &place) -> QList<int> {
                // Only a transformer's own switch leads. On other boards the setting has no place
                // of this kind and nothing follows.
                if (place.where != W::Transformer)
                    return {};
                return {U::BoardName, U::XfmrHighTempFaultEnabled, U::XfmrHighTempWarningEnabled,
                        U::XfmrTempSensorFailEnabled};
            });
    add(U::XfmrOutputPowerRating, "slider", "Output Power Rating").suffix(" kVA").limits(0, 1200)
            .fallback({W::Transformer}, 300)
            .followers([](const Place &place) -> QList<int> {
                if (place.where != W::Transformer)
                    return {};
                return {U::XfmrOutputCurrentRating};
            });
    // The default of 833 A agrees with the other defaults: 300 kVA at 208 V gives 832.7 A, which
    // transformerCurrent() rounds to 833. Change the default power or voltage and this number must
    // change with it.
    add(U::XfmrOutputCurrentRating, "int", "Output Current Rating").suffix(" A").limits(0, FieldTop)
            .fallback({W::Transformer}, 833).follows(followTransformerPower);
    // OnInput takes effect on the inputs only. The same row on a transformer stays the service
    // user's, because role() doesn't look at the bits there.
    add(U::XfmrVoltageOverTHDThreshhold, "slider", "Voltage Over THD").suffix(" %").limits(3, 99)
            .fallback({W::Input, W::Transformer}, 10).admin(OnInput).visibleBy(U::XfmrVoltageOverTHDEnabled);
    add(U::XfmrVoltageOverTHDEnabled, "switch", "Voltage Over THD Enabled").options(o.noYes)
            .fallback({W::Input}, inputFirst).fallback({W::Transformer}, yes()).admin(OnInput);
    // Read-only on the screens; the value comes from followTransformerInstalled() when the
    // transformer is installed or removed.
    add(U::XfmrHighTempFaultEnabled, "switch", "High Temp Fault Enabled").options(o.noYes).readOnly()
            .fallback({W::Transformer}, yes()).visibleBy(U::XfmrInstalled).follows(followTransformerInstalled);
    add(U::XfmrHighTempWarningEnabled, "switch", "High Temp Warning Enabled").options(o.noYes).readOnly()
            .fallback({W::Transformer}, yes()).visibleBy(U::XfmrInstalled).follows(followTransformerInstalled);
    add(U::XfmrTempSensorFailEnabled, "switch", "Temp Sensor Fail Enabled").options(o.noYes).readOnly()
            .fallback({W::Transformer}, yes()).follows(followTransformerInstalled);
    add(U::XfmrInvalidPhaseRotationEnabled, "switch", "Invalid Phase Rotation Enabled").options(o.noYes)
            .fallback({W::Input}, inputFirst).fallback({W::Transformer}, yes()).admin(OnInput);
    add(U::XfmrPhaseLossEnabled, "switch", "Phase Loss Enabled").options(o.noYes)
            .fallback({W::Input}, inputFirst).fallback({W::Transformer}, yes()).admin(OnInput);
    add(U::XfmrInputUVShutdownLevel, "slider", "Undervoltage Shutdown Level").suffix(" %").limits(50, 85)
            .fallback({W::Input}, 65);
    add(U::XfmrInputUVShutdownDelay, "slider", "Undervoltage Shutdown Delay").suffix(" cycles").limits(1, 10)
            .fallback({W::Input}, 3);

    // --- The members of a CT block ---------------------------------------------------------
    const std::initializer_list<W> branchCts = {W::PanelBranchCt, W::PanelSpareCt};
    add(U::CtLabel, "text", "CT Label").readOnly()
            .fallback({W::TransformerCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return unitConfigText(defaultCtLabels[place.ctPosition()]);
            })
            .fallback({W::PanelMainsCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                static const char *const labels[6] = {"Panel X", "Panel Y", "Panel Z",
                                                      "Panel N", "Panel G", "Isolated G"};
                return unitConfigText(labels[place.ctPosition()]);
            })
            .fallback({W::PanelBranchCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                const int n = place.ctPosition();
                // The position counts from 0 within its group. The first group gives modules from
                // 1 and the second from 22, so position 0 of the second group is module 22, the
                // same number panelCtBlock() lists.
                const int module = place.ct == CtRange::PbmBranch1 ? n + 1 : n + 22;
                return numberedText(place.sideB() ? "B Module - %1" : "A Module - %1", module);
            })
            .fallback({W::PanelSpareCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return numberedText(place.sideB() ? "B Spare - %1" : "A Spare - %1", place.ctPosition() + 1);
            })
            .fallback({W::SubfeedMainsCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return unitConfigText(defaultMainsCtLabels[place.ctPosition()]);
            })
            .fallback({W::SubfeedCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                // Each subfeed input takes 41 setting numbers, starting at 3644. Settings 3644 to
                // 3684 give input 1, and 3685 gives input 2. The CT within the input comes from
                // the position's remainder by 5.
                return unitConfigText(QStringLiteral("Input %1 - %2")
                                              .arg(QString::number((place.setting - 3644) / 41 + 1),
                                                   QLatin1String(defaultCtLabels[place.ctPosition() % 5])));
            });
    // ByBreakerRating doesn't let an administrator edit the ratio directly; role() ignores that
    // bit. It lets the ratio be written as a follow-up of a breaker rating, through
    // followUpRole().
    add(U::PrimaryCtRatio, "int", "Primary Ratio").limits(0, FieldTop).admin(ByBreakerRating).fallback(branchCts, 2000)
            .fallback({W::TransformerCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                const int n = place.ctPosition();
                // Positions 0 to 2 are the phase CTs and 3 is the neutral; the rest are grounds.
                // The other CT defaults by position use the same split.
                return n <= 2 ? 1000 : n == 3 ? 1500 : 100;
            })
            .fallback({W::PanelMainsCt, W::SubfeedMainsCt, W::SubfeedCt},
                      [](const UnitCatalogue &, const Place &place) -> QVariant {
                          const int n = place.ctPosition();
                          return n <= 2 ? 250 : n == 3 ? 400 : 100;
                      });
    add(U::SecondaryCtRatio, "int", "Secondary Ratio").limits(0, FieldTop)
            .fallback({W::PanelMainsCt, W::PanelBranchCt, W::PanelSpareCt, W::SubfeedMainsCt, W::SubfeedCt,
                       W::TransformerCt},
                      1);
    add(U::VoltageIndex, "combo", "Voltage Index").admin(OnBranchCt)
            .options([](const UnitCatalogue &, const Place &place) {
                // Panel-board CTs choose among the phases of two panels, the others among a single
                // set of phases. A default has to be a text of the list chosen here, or option()
                // can't find it.
                return isPbmCtRange(place.ct) ? lists().pbmVoltageIndex : lists().voltageIndex;
            })
            .fallback(branchCts, [](const UnitCatalogue &catalogue, const Place &place) -> QVariant {
                return catalogue.defaultVoltageIndex(place.board, place.setting);
            })
            .fallback({W::PanelMainsCt}, [](const UnitCatalogue &catalogue, const Place &place) -> QVariant {
                const int n = place.ctPosition();
                if (n > 2)
                    return none();
                // Picks the phase by position, with 3 added for side B. The second CT of a B side
                // takes index 4, Phase Y / Panel B.
                return catalogue.options(place.board, place.setting).value(n + (place.sideB() ? 3 : 0));
            })
            .fallback({W::SubfeedMainsCt, W::SubfeedCt, W::TransformerCt},
                      [](const UnitCatalogue &catalogue, const Place &place) -> QVariant {
                          const int n = place.ctPosition();
                          return n <= 2 ? catalogue.options(place.board, place.setting).value(n) : none();
                      });
    add(U::SignalPath, "combo", "Signal Path")
            .options([](const UnitCatalogue &, const Place &place) {
                // Three lists, chosen by the CT's range and not by the board, with the SMIB paths
                // as the answer for the two subfeed ranges.
                if (isPbmCtRange(place.ct))
                    return lists().pbmSignalPath;
                return place.ct == CtRange::Xfm ? lists().xfmSignalPath : lists().sfmSignalPath;
            })
            .fallback({W::PanelBranchCt}, QStringLiteral("MODULE (100A)"))
            .fallback({W::PanelSpareCt}, QStringLiteral("SPARE"))
            .fallback({W::SubfeedCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                // Indexed by the position's remainder by 5, so the pattern repeats for each input:
                // three lines, the neutral and the ground.
                static const char *const paths[5] = {"SFI LINE", "SFI LINE", "SFI LINE", "SFI NEUTRAL", "SFI GROUND"};
                return QString::fromLatin1(paths[place.ctPosition() % 5]);
            })
            .fallback({W::PanelMainsCt, W::TransformerCt, W::SubfeedMainsCt},
                      [](const UnitCatalogue &, const Place &place) -> QVariant {
                          // Mains CTs of a subfeed module hang on the SMIB, those of panels and
                          // transformers on the DMIB. The two sets of texts come from different
                          // option lists and can't be mixed.
                          const bool smib = place.where == W::SubfeedMainsCt;
                          const int n = place.ctPosition();
                          if (n <= 2)
                              return smib ? QStringLiteral("SMIB MAIN") : QStringLiteral("DMIB MAIN");
                          if (n == 3)
                              return smib ? QStringLiteral("SMIB NEUTRAL") : QStringLiteral("DMIB NEUTRAL");
                          return smib ? QStringLiteral("SMIB GROUND") : QStringLiteral("DMIB GROUND");
                      });
    add(U::AutoZeroHysteresis, "combo", "Auto-Zero Hyst").options(o.autoZeroHysteresis)
            .fallback(branchCts, QStringLiteral("3 : 2"))
            .fallback({W::PanelMainsCt, W::SubfeedMainsCt, W::SubfeedCt, W::TransformerCt}, QStringLiteral("2 : 1"));
    // Kept as a float: a level is no negative current, and none above the
    // largest rating the records hold.
    add(U::AutoZeroLevel, "double", "Auto-Zero Level").suffix(" A").limits(0, FieldTop).admin(ByBreakerRating)
            .fallback(branchCts, 0.1)
            .fallback({W::TransformerCt}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                const int n = place.ctPosition();
                return n <= 2 ? 0.833 : n == 3 ? 1.45775 : 0.1;
            })
            .fallback({W::PanelMainsCt, W::SubfeedMainsCt, W::SubfeedCt},
                      [](const UnitCatalogue &, const Place &place) -> QVariant {
                          const int n = place.ctPosition();
                          return n <= 2 ? 0.25 : n == 3 ? 0.4375 : 0.1;
                      });
    // The rule is attached to every CT, but only branch CTs are named as followers, by the two
    // branch interface rows. Mains, spare and subfeed CTs keep what is written to them.
    add(U::PolarityInvert, "switch", "Polarity Invert").options(o.noYes)
            .fallback({W::PanelMainsCt, W::PanelBranchCt, W::PanelSpareCt, W::SubfeedMainsCt, W::SubfeedCt,
                       W::TransformerCt},
                      no())
            .follows(followBranchInterface);

    // --- The members of a breaker block ------------------------------------------------------
    const std::initializer_list<W> mains = {W::PanelMainsBreaker, W::SubfeedMainsBreaker};
    // Leaves out the transformer and input breakers, so the undercurrent rows that use this list
    // give those two no default.
    const std::initializer_list<W> everyBreaker = {W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker,
                                                   W::SubfeedBreaker};
    // The headings of the individual breakers: label() answers for them itself and fills in the
    // number from breakerNumber().
    add(U::StartPerBreakerConfig, "", "Breaker %1").readOnly();
    add(U::BreakerEnabled, "switch", "Installed").options(o.noYes).admin(WhenPlaced)
            .fallback({W::PanelMainsBreaker}, yes())
            .fallback({W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker}, no())
            .followers([](const Place &place) -> QList<int> {
                // A subfeed panelboard's number and alarms follow its mains
                // breaker; a subfeed's number and name follow it.
                if (place.where == W::SubfeedMainsBreaker)
                    return {place.sibling(U::LogicalBreakerID), U::BoardName,
                            place.sibling(U::OverCurrentFaultEnabled), place.sibling(U::OverCurrentWarningEnabled),
                            place.sibling(U::NeutralOverCurrentFaultEnabled),
                            place.sibling(U::NeutralOverCurrentWarningEnabled),
                            place.sibling(U::GroundOverCurrentFaultEnabled), place.sibling(U::TripEnabled),
                            place.sibling(U::AccessoryFailAlarmEnabled)};
                // The number comes ahead of the label, since followSubfeedName() needs a number
                // that has already followed. sibling() keeps both within the block of the breaker
                // that was switched.
                if (place.where == W::SubfeedBreaker)
                    return {place.sibling(U::LogicalBreakerID), place.sibling(U::BreakerLabel)};
                return {};
            })
            .derived([](const Place &place) -> QList<int> {
                // The panel number is visited after the followers, so the breaker's new number is
                // already there to be copied. It is then visited once more when that number leads
                // in its turn, and finds nothing left to change.
                return place.where == W::SubfeedMainsBreaker ? QList<int>{U::LogicalPanelID} : QList<int>();
            });
    add(U::LogicalBreakerID, "int", "Logical Breaker ID").notInRecord()
            .limits([](const Place &place) -> Limits {
                // At most 2 for the mains breaker of a subfeed module and 36 for other breakers.
                return {0, place.breaker == BreakerRange::SfmMains ? 2.0 : 36.0};
            })
            .fallback({W::SubfeedMainsBreaker, W::SubfeedBreaker}, QVariant(0))
            .derived([](const Place &place) -> QList<int> {
                return place.where == W::SubfeedMainsBreaker ? QList<int>{U::LogicalPanelID} : QList<int>();
            })
            .follows(followBreakerNumber);
    add(U::BreakerLabel, "text", "Breaker Name").room(24).admin(OnBreaker)
            .fallback(mains, QStringLiteral("MAIN PANEL FEED"))
            .fallback({W::BranchBreaker}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return numberedText("Branch %1", place.slot());
            })
            .fallback({W::SubfeedBreaker}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return numberedText("Subfeed %1", place.slot());
            })
            .follows(followSubfeedName);
    add(U::BreakerRating, "int", "Rating").suffix(" A").limits(0, FieldTop).admin(OnBreaker)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::SubfeedBreaker}, 250)
            .fallback({W::BranchBreaker}, 20);
    // Fixed by the block the breaker stands in: the default is the slot itself and the row is
    // read-only.
    add(U::BreakerSlot, "int", "Starting Slot").readOnly()
            .limits([](const Place &place) -> Limits {
                // A starting slot of its panel; the mains breakers stand at 0.
                return {0, double(isPanelRangeBreaker(place.breaker) ? U::numBreakers(1) : U::numBreakers(2))};
            })
            .fallback(mains, QVariant(0))
            .fallback({W::BranchBreaker, W::SubfeedBreaker}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return place.slot();
            });
    add(U::BreakerNumPoles, "int", "Number of Poles").limits(1, 4).admin(WhenPlaced)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::SubfeedBreaker}, 3)
            .fallback({W::BranchBreaker}, 1);
    add(U::BreakerPlacement, "int", "Placement").limits(0, 15) // four bits of the pole byte
            .fallback(mains, 1).fallback({W::SubfeedBreaker}, 2);
    add(U::NeutralSwitched, "switch", "Breaker Neutral Pole").options(o.noYes)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker,
                       W::TransformerBreaker},
                      no())
            .followers([](const Place &place) -> QList<int> {
                // A branch breaker is left out on purpose of the switch's followers: its neutral
                // warning is independent of the neutral pole, and visibility() shows it whatever
                // the neutral is.
                switch (place.where) {
                case W::PanelMainsBreaker:
                case W::TransformerBreaker:
                case W::SubfeedMainsBreaker:
                case W::SubfeedBreaker:
                    return {place.sibling(U::NeutralOverCurrentWarningEnabled)};
                default:
                    return {};
                }
            });
    add(U::NeutralLocation, "combo", "Neutral Location").admin(WhenPlaced)
            .options([](const UnitCatalogue &, const Place &place) {
                // A subfeed breaker gets an empty list. option() then answers -1, and
                // valueRefusal() treats the value as plain text and does not look for it among
                // options.
                return isPanelRangeBreaker(place.breaker) ? lists().neutralLocation : QStringList();
            })
            .fallback({W::BranchBreaker}, none());
    const char *const poleLabels[] = {"CT Pole 1", "CT Pole 2", "CT Pole 3", "CT Pole 4"};
    for (int pole = 0; pole < 4; ++pole) {
        // Relies on the four CT poles having consecutive numbers. Poles 1 to 3 get a computed
        // default and the fourth is NONE. The cast to Compute is needed because a function and a
        // lambda have no common type for the conditional operator.
        add(U::BreakerCT1 + pole, "combo", poleLabels[pole]).options(panelBreakerCts).admin(WhenPlacedOnPanel)
                .fallback(mains, pole < 3 ? mainsBreakerCt : Compute([](const UnitCatalogue &, const Place &) {
                    return QVariant(none());
                }))
                .fallback({W::BranchBreaker}, branchBreakerCt)
                .fallback({W::SubfeedBreaker}, pole < 3 ? subfeedCt : Compute([](const UnitCatalogue &, const Place &) {
                    return QVariant(none());
                }));
    }
    add(U::NeutralCT, "combo", "CT Neutral").options(panelBreakerCts).fallback(mains, mainsBreakerCt)
            .fallback({W::BranchBreaker}, none()).fallback({W::SubfeedBreaker}, subfeedCt);
    add(U::Ground1CT, "combo", "CT Ground 1").options(panelBreakerCts).fallback(mains, mainsBreakerCt)
            .fallback({W::BranchBreaker}, none()).fallback({W::SubfeedBreaker}, subfeedCt);
    // A subfeed input has a single ground CT, already used by ground 1, so the second ground is
    // NONE there. A mains breaker takes the isolated ground.
    add(U::Ground2CT, "combo", "CT Ground 2").options(panelBreakerCts).fallback(mains, mainsBreakerCt)
            .fallback({W::BranchBreaker, W::SubfeedBreaker}, none());
    const char *const phaseLabels[] = {"Pole 1 Phase", "Pole 2 Phase", "Pole 3 Phase"};
    // Stated for branch breakers only, since the phase of a pole follows from its slot, layout and
    // neutral, which polePhase() gathers.
    for (int pole = 0; pole < 3; ++pole)
        add(U::Pole1Phase + pole, "int", phaseLabels[pole]).admin(WhenPlaced).fallback({W::BranchBreaker}, polePhase);
    // Panels default to address 7, subfeed modules to their module number counted from 1. The
    // texts must be ones that bamAddress holds, BAM 1 to BAM 7.
    add(U::MICICanAddress, "combo", "BAM CAN Address").readOnly().options(o.bamAddress)
            .fallback({W::PanelMainsBreaker}, QStringLiteral("BAM 7"))
            .fallback({W::SubfeedMainsBreaker, W::SubfeedBreaker}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return QStringLiteral("BAM %1").arg(BoardIndex::sfmModule(place.board) + 1);
            });
    add(U::MICIPosition, "combo", "BAM Position").options(o.miciPosition)
            .fallback({W::PanelMainsBreaker}, [](const UnitCatalogue &, const Place &place) -> QVariant {
                return QString::number(place.board - 4);
            })
            .fallback({W::SubfeedMainsBreaker}, [](const UnitCatalogue &catalogue, const Place &place) -> QVariant {
                return catalogue.isPanelBoard(place.board) ? QStringLiteral("1") : QStringLiteral("0");
            })
            .fallback({W::SubfeedBreaker}, [](const UnitCatalogue &catalogue, const Place &place) -> QVariant {
                // On a subfeed panelboard the mains breaker takes position 1 and the subfeeds move
                // up by one: slot 12 becomes 13, the last entry of the list. On a plain module the
                // position is the slot.
                return QString::number(catalogue.isPanelBoard(place.board) ? place.slot() + 1 : place.slot());
            });
    add(U::PhaseOverCurrentFaultThreshold, "slider", "Overcurrent Fault").suffix(" %").limits(0, 100)
            .params("of rated").admin(OnBreaker).visibleBy(U::OverCurrentFaultEnabled)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker,
                       W::TransformerBreaker},
                      80);
    add(U::PhaseOverCurrentWarningThreshold, "slider", "Overcurrent Warning").suffix(" %").limits(0, 100)
            .params("of rated").admin(OnBreaker).visibleBy(U::OverCurrentWarningEnabled)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker,
                       W::TransformerBreaker},
                      70);
    add(U::NeutralOverCurrentFaultThreshold, "slider", "Neutral Overcurrent Fault").suffix(" %").limits(0, 100)
            .params("of rated").admin(OnBreaker).visibleBy(U::NeutralOverCurrentFaultEnabled)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::SubfeedBreaker, W::TransformerBreaker},
                      neutralFault)
            .fallback({W::BranchBreaker}, 80);
    add(U::NeutralOverCurrentWarningThreshold, "slider", "Neutral Overcurrent Warning").suffix(" %").limits(0, 100)
            .params("of rated").admin(OnBreaker).visibleBy(U::NeutralOverCurrentWarningEnabled)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker,
                       W::TransformerBreaker},
                      70);
    // Given in amperes, while the neighbouring thresholds are percentages of the rating, though
    // the range is 0 to 100 for both.
    add(U::GroundOverCurrentThreshold, "slider", "Ground Overcurrent").suffix(" A").limits(0, 100)
            .admin(OnBreaker).visibleBy(U::GroundOverCurrentFaultEnabled)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::SubfeedBreaker}, 5)
            .fallback({W::TransformerBreaker}, 15);
    add(U::UnderCurrentFaultThreshold, "slider", "Undercurrent Fault").suffix(" %").limits(0, 100)
            .params("of rated").admin(OnBreaker).visibleBy(U::UnderCurrentFaultEnabled)
            .fallback(everyBreaker, QVariant(0));
    add(U::OverCurrentFaultEnabled, "switch", "Overcurrent Fault Enabled").options(o.noYes).admin(OnBreaker)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker,
                       W::TransformerBreaker},
                      yes())
            .follows(followMainsBreaker);
    add(U::OverCurrentWarningEnabled, "switch", "Overcurrent Warning Enabled").options(o.noYes).admin(OnBreaker)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker,
                       W::TransformerBreaker},
                      yes())
            .follows(followMainsBreaker);
    add(U::UnderCurrentFaultEnabled, "switch", "Undercurrent Fault Enabled").options(o.noYes).admin(OnBreaker)
            .fallback(everyBreaker, no());
    add(U::NeutralOverCurrentFaultEnabled, "switch", "Neut Overcurr Fault Enabled").options(o.noYes)
            .admin(OnBreaker)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::SubfeedBreaker, W::TransformerBreaker}, yes())
            .fallback({W::BranchBreaker}, no())
            .follows(followMainsBreaker);
    // Two settings lead it: the neutral pole of its breaker, and on a subfeed panelboard also the
    // mains breaker. The neutral pole decides as well whether it is shown.
    add(U::NeutralOverCurrentWarningEnabled, "switch", "Neut Overcurr Warning Enabled").options(o.noYes)
            .admin(OnBreaker).visibleBy(U::NeutralSwitched)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::SubfeedBreaker, W::TransformerBreaker},
                      neutralWarning)
            .fallback({W::BranchBreaker}, no())
            .follows(followNeutralWarning);
    add(U::GroundOverCurrentFaultEnabled, "switch", "Ground Overcurrent Enabled").options(o.noYes).admin(OnBreaker)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::SubfeedBreaker, W::TransformerBreaker}, yes())
            .fallback({W::BranchBreaker}, no())
            .follows(followMainsBreaker);
    // Carries both bits because the panel mains block is also used for the breaker of an input.
    // There role() applies OnInput, on a panel or subfeed board OnBreaker.
    add(U::TripEnabled, "switch", "Tripped Enabled").options(o.noYes).admin(OnBreaker | OnInput)
            .fallback({W::PanelMainsBreaker, W::SubfeedBreaker, W::TransformerBreaker, W::InputBreaker}, yes())
            .fallback({W::SubfeedMainsBreaker}, no())
            .follows(followMainsBreaker);
    add(U::AccessoryFailAlarmEnabled, "switch", "Accessory Fail Enabled").options(o.noYes).admin(OnBreaker | OnInput)
            .fallback({W::PanelMainsBreaker, W::SubfeedBreaker, W::TransformerBreaker, W::InputBreaker}, yes())
            .fallback({W::SubfeedMainsBreaker}, no())
            .follows(followMainsBreaker);
    add(U::BreakerHysteresis, "int", "Event Detect Delay").suffix(" s").limits(0, FieldTop).admin(OnBreaker)
            .fallback({W::PanelMainsBreaker, W::SubfeedMainsBreaker, W::BranchBreaker, W::SubfeedBreaker,
                       W::TransformerBreaker},
                      5);
    // Must stay the last step, because it reads the finished type, decimals, limits and options of
    // each row.
    settle();
}

void Rows::settle()
{
    using Kind = UnitCatalogue::Kind;
    using Number = Pelmora::NumberRule::Kind;
    for (Row &row : m_rows) {
        const QString type = QString::fromLatin1(row.type);
        // Limits given as a function count as limited without being called, since no board is
        // known here.
        const bool limited = row.limitsOn || row.limits.minimum != -1 || row.limits.maximum != -1;
        // The numbers' kinds by the one number rule: the records take a
        // number without decimals whole, but for the CTs' auto-zero levels,
        // which they keep as floats.
        switch (Pelmora::NumberRule::kindOf(type, row.decimals, limited)) {
        case Number::Whole:
            row.kind = Kind::Whole;
            continue;
        case Number::Stepped:
            row.kind = Kind::Stepped;
            continue;
        case Number::Real:
            row.kind = Kind::Real;
            continue;
        case Number::None:
            // Not a number: the type alone now decides between option, text and open.
            break;
        }
        // A combo or switch without any option source stays open, so its values are not checked
        // against a list. So does a row with an empty type, such as the section headers.
        if (type == QLatin1String("combo") || type == QLatin1String("switch"))
            row.kind = row.options || row.optionsOn ? Kind::Option : Kind::Open;
        else if (type == QLatin1String("text"))
            row.kind = Kind::Text;
    }
}

// --- Section headers ----------------------------------------------------------------

bool isSectionHeader(int setting)
{
    return isCtMarker(setting) || isBreakerMarker(setting);
}

// The 1-based number of a breaker within its region.
int breakerNumber(int setting)
{
    // Picks the marker of the region the setting lies in. Each region starts one past its marker
    // and gives 37 numbers to a breaker, so the marker and the block size have to fit the
    // numbering used elsewhere.
    int marker = 4174;
    if (setting < 485)
        marker = 447;
    else if (setting < 4136)
        marker = 485;
    else if (setting < 4174)
        marker = 4136;
    // Takes the marker and the one step after it off before dividing. With marker 485, settings
    // 486 to 522 give breaker 1 and 523 gives breaker 2.
    return ((setting - marker) - 1) / 37 + 1;
}

} // namespace

// Classifies a setting on a board in a fixed order: CT blocks, breaker blocks, section headers,
// then the board's own settings. Where the board's kind has no such block the place stays Nowhere,
// and that is what stops fallback() from giving, say, a subfeed CT on a panel board a default.
BoardPlace BoardPlace::of(UnitIndex::UnitBoards board, int setting)
{
    BoardPlace place{board, setting, Rows::memberOf(setting), ctRange(setting), breakerRange(setting), Nowhere};
    const BoardIndex::Kind kind = BoardIndex::kind(board);
    const bool pbm = kind == BoardIndex::Kind::PanelBoardA || kind == BoardIndex::Kind::PanelBoardB;
    const bool sfm = kind == BoardIndex::Kind::Subfeed;
    if (place.ct != CtRange::None) {
        switch (place.ct) {
        case CtRange::PbmMains:
            // The setting's range alone isn't enough: the same number exists on each board, and
            // only a panel board really has these CTs.
            place.where = pbm ? PanelMainsCt : Nowhere;
            break;
        case CtRange::PbmBranch1:
        case CtRange::PbmBranch2:
            place.where = pbm ? PanelBranchCt : Nowhere;
            break;
        case CtRange::PbmSpare:
            place.where = pbm ? PanelSpareCt : Nowhere;
            break;
        case CtRange::SfmMains:
            place.where = sfm ? SubfeedMainsCt : Nowhere;
            break;
        case CtRange::Subfeed:
            place.where = sfm ? SubfeedCt : Nowhere;
            break;
        case CtRange::Xfm:
            place.where = kind == BoardIndex::Kind::Transformer ? TransformerCt : Nowhere;
            break;
        case CtRange::None:
            break;
        }
        return place;
    }
    if (place.breaker != BreakerRange::None) {
        switch (place.breaker) {
        // This block is shared by three kinds of board. The same settings are the mains breaker of
        // a panel, the breaker of an input or that of a transformer, each with its own defaults.
        case BreakerRange::PanelMains:
            if (pbm)
                place.where = PanelMainsBreaker;
            else if (kind == BoardIndex::Kind::Input)
                place.where = InputBreaker;
            else if (kind == BoardIndex::Kind::Transformer)
                place.where = TransformerBreaker;
            break;
        case BreakerRange::Branch:
            place.where = pbm ? BranchBreaker : Nowhere;
            break;
        case BreakerRange::SfmMains:
            place.where = sfm ? SubfeedMainsBreaker : Nowhere;
            break;
        case BreakerRange::Subfeed:
            place.where = sfm ? SubfeedBreaker : Nowhere;
            break;
        case BreakerRange::None:
            break;
        }
        return place;
    }
    // A header has no value on any board, so it stays Nowhere and is kept out of the switch on
    // board kinds below.
    if (isSectionHeader(setting))
        return place;
    switch (kind) {
    case BoardIndex::Kind::System:
        place.where = System;
        break;
    case BoardIndex::Kind::Input:
        place.where = Input;
        break;
    case BoardIndex::Kind::Transformer:
        place.where = Transformer;
        break;
    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
        place.where = PanelBoard;
        break;
    case BoardIndex::Kind::Subfeed:
        place.where = Subfeed;
        break;
    case BoardIndex::Kind::None:
        break;
    }
    return place;
}

UnitCatalogue::UnitCatalogue(const Pelmora::ISettings &settings)
    : m_settings(settings)
{
}

QString UnitCatalogue::type(int setting)
{
    // Headers show as text although their rows state an empty type; kind() keeps them open all the
    // same.
    if (isSectionHeader(setting))
        return QStringLiteral("text");
    return QString::fromLatin1(Rows::instance().of(setting).type);
}

QString UnitCatalogue::label(int setting) const
{
    // The numbered headings are handled before the row is asked, because a single row can't hold a
    // different number for each block. The first subfeed marker gives Input 1 CTs, and one group
    // size further gives Input 2 CTs.
    if (isSubfeedCtMarker(setting))
        return unitConfigText(QStringLiteral("Input %1 CTs").arg((setting - FirstSubfeedCtMarker) / SubfeedCtGroupSize + 1));
    if (isBreakerMember(setting) && U::baseBreakerSetting(setting) == U::StartPerBreakerConfig)
        return unitConfigText(QStringLiteral("Breaker %1").arg(breakerNumber(setting)));
    const Row &row = Rows::instance().of(setting);
    if (!row.label)
        return QString();
    // The pattern goes to unitConfigText() with its %1 still in place, and the name from the store
    // is put in afterwards as it is.
    if (row.labelFrom >= 0)
        return unitConfigText(row.label).arg(m_settings.settingValue(row.labelFrom).toString());
    return unitConfigText(row.label);
}

QString UnitCatalogue::suffix(int setting)
{
    return QString::fromLatin1(Rows::instance().of(setting).suffix);
}

int UnitCatalogue::decimals(int setting)
{
    return Rows::instance().of(setting).decimals;
}

UnitCatalogue::Limits UnitCatalogue::limits(UnitBoards board, int setting)
{
    const Row &row = Rows::instance().of(setting);
    // A limit may depend on the side of the panel or the kind of breaker, so always ask for the
    // board in question and do not reuse the limits of another.
    return row.limitsOn ? row.limitsOn(BoardPlace::of(board, setting)) : row.limits;
}

bool UnitCatalogue::isRecordNumber(int setting)
{
    // Only the presence of limits matters, so the system board stands in for whichever board. The
    // limit functions in the rows give a maximum of 0 or more there too.
    return Rows::instance().of(setting).inRecord && limits(U::SYSTEM, setting).maximum >= 0;
}

int UnitCatalogue::textBytes(int setting)
{
    return Rows::instance().of(setting).room;
}

QString UnitCatalogue::pattern(int setting)
{
    // Not blank; the length is the room's, in bytes.
    return textBytes(setting) < 0 ? QString() : QStringLiteral("^.*\\S.*$");
}

QVariant UnitCatalogue::params(int setting)
{
    // A row without such a text gives an invalid QVariant, not an empty text.
    const char *text = Rows::instance().of(setting).params;
    return text ? QVariant(unitConfigText(text)) : QVariant();
}

bool UnitCatalogue::readOnly(int setting)
{
    return isSectionHeader(setting) || Rows::instance().of(setting).readOnly;
}

int UnitCatalogue::indent(UnitBoards board, int setting)
{
    if (isBreakerMember(setting)) {
        // An input or a transformer has just the one breaker, so its values are listed flat. On
        // other boards the heading of each breaker is set in by one and its values by two.
        if (board >= U::INPUT_1 && board <= U::XFMLAST)
            return 0;
        return U::baseBreakerSetting(setting) == U::StartPerBreakerConfig ? 1 : 2;
    }
    if (isCtMember(setting))
        return U::baseCtSetting(setting) == U::CtLabel ? 1 : 2;
    if (setting == U::EPOOutputContact1 || setting == U::EPOOutputContact2)
        return 1;
    // This range of identity and interface settings is set in on panel boards only. The EPO
    // contacts are tested first and keep their own indent.
    if (inRange(setting, U::BoardName, U::Branch2CtInterface))
        return BoardIndex::isPbm(board) ? 1 : 0;
    return 0;
}

// Returns the number of the setting that controls whether this one shows, or -1 when it always
// shows. visibilityValue() gives the value that the controller must then have.
int UnitCatalogue::visibility(UnitBoards board, int setting)
{
    // A panel board's or subfeed module's identity shows while its panel is
    // installed.
    if (inRange(setting, U::BoardName, U::MainsCtInterface))
        return BoardIndex::isPbm(board) || BoardIndex::isSfm(board) ? int(U::PanelInstalled) : -1;
    const BoardPlace place = BoardPlace::of(board, setting);
    const int controller = Rows::instance().of(setting).visibleBy;
    if (controller < 0)
        return -1;
    // Outside the breaker blocks the row's controller is already a complete setting number.
    if (place.breaker == BreakerRange::None)
        return controller;
    // A mains breaker has no undercurrent alarm to switch, and a branch
    // breaker's neutral warning shows whatever its neutral.
    if ((place.member == U::UnderCurrentFaultThreshold && isMainsBreaker(place.breaker))
        || (place.member == U::NeutralOverCurrentWarningEnabled && place.breaker == BreakerRange::Branch))
        return -1;
    // The row names its controller as a member of the first block; sibling() moves it into the
    // block of this breaker, so that each breaker's threshold depends on its own enable.
    return place.sibling(controller);
}

QVariant UnitCatalogue::visibilityValue(int setting) const
{
    if (setting >= U::AssignEPOOutputContactHeader && setting <= U::EPOOutputContact2 && hasTransformer())
        return QString(QLatin1String(""));
    if (inRange(setting, 0, 34))
        return QStringLiteral("Yes");
    // Must agree with visibility(): a setting without a controller gets no value to compare with.
    return Rows::instance().of(setting).visibleBy >= 0 ? QVariant(QStringLiteral("Yes")) : QVariant();
}

UnitCatalogue::Operation UnitCatalogue::role(UnitBoards board, int setting)
{
    // The administrator changes what the administrator's screens offer: the
    // unit settings screen's system values, the configuration tab's values
    // of the inputs, panel boards and subfeed modules, and what the
    // add-breaker wizard places. The boards themselves, their CTs and
    // interfaces, the transformers and the EPO are the service user's.
    const Row &row = Rows::instance().of(setting);
    // Compared with the setting further on to tell a board's own setting from one in a later
    // block. Rows are shared between blocks, so without this a bit meant for one setting would
    // open all its copies.
    const int member = Rows::memberOf(setting);
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        return (row.admin & OnSystem) && member == setting ? administrators : serviceUsers;
    case BoardIndex::Kind::Input:
        return (row.admin & OnInput) && member == setting ? administrators : serviceUsers;
    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
    case BoardIndex::Kind::Subfeed: {
        const bool panelBoard = BoardIndex::isPbm(board);
        if (row.admin & OnBoard)
            return member == setting ? administrators : serviceUsers;
        const BreakerRange breakers = breakerRange(setting);
        if (breakers != BreakerRange::None) {
            // Names, ratings, thresholds and alarm enables are the administrator's on every
            // breaker of the board, the mains included.
            if (row.admin & OnBreaker)
                return administrators;
            const bool placed = (row.admin & WhenPlaced) || ((row.admin & WhenPlacedOnPanel) && panelBoard);
            // What the wizard places never includes a mains breaker. Two of its bits differ in
            // reach: WhenPlaced holds on panel boards and subfeed modules, WhenPlacedOnPanel on
            // panel boards only, as for the CT poles.
            return !isMainsBreaker(breakers) && placed ? administrators : serviceUsers;
        }
        // The voltage paths of the branch CTs a placed breaker's poles use.
        const CtRange cts = ctRange(setting);
        // Spare and mains CTs are not in these two ranges, so their voltage paths stay the service
        // user's even though they share the row.
        if (panelBoard && (cts == CtRange::PbmBranch1 || cts == CtRange::PbmBranch2))
            return (row.admin & OnBranchCt) ? administrators : serviceUsers;
        return serviceUsers;
    }
    case BoardIndex::Kind::Transformer:
    case BoardIndex::Kind::None:
        break;
    }
    return serviceUsers;
}

// The role for a value written because another one changed. A CT's primary ratio and auto-zero
// level, closed to the administrator by role(), ask for the role of the breaker rating here, so
// that a rating change can be completed by whoever may make it.
UnitCatalogue::Operation UnitCatalogue::followUpRole(UnitBoards board, int setting)
{
    const Row &row = Rows::instance().of(setting);
    const bool moduleCt = (BoardIndex::isPbm(board) || BoardIndex::isSfm(board)) && ctRange(setting) != CtRange::None;
    if ((row.admin & ByBreakerRating) && moduleCt)
        return role(board, U::BreakerRating);
    return role(board, setting);
}

UnitCatalogue::Operation UnitCatalogue::breakerRole(UnitBoards board, int slot)
{
    // Whether a breaker may be placed is decided by its Installed switch. Slot 0, the mains
    // breaker, therefore asks for the service user, other slots for the administrator on panel and
    // subfeed boards.
    return role(board, U::breakerSettingOffset(board, slot) + U::BreakerEnabled);
}

UnitCatalogue::Operation UnitCatalogue::rebuildRole(UnitBoards board)
{
    // A fact of the rows alone: stated once for each board.
    static const std::array<Operation, U::NumBoards> boards = [] {
        std::array<Operation, U::NumBoards> roles{};
        // The group of Enabled stands for the whole board, so each entry covers everything on it.
        // pathRole() walks the whole settings table for that, which is why the answers are kept in
        // the static array.
        for (int b = 0; b < U::NumBoards; ++b)
            roles[size_t(b)] = pathRole(U::settingGroup(UnitBoards(b), U::Enabled));
        return roles;
    }();
    // A board outside the range means that no single one is named, and then the strictest role of
    // all the boards applies.
    if (BoardIndex::isValid(board))
        return boards[size_t(board)];
    Operation highest = boards[0];
    for (Operation operation : boards)
        highest = highestRole(highest, operation);
    return highest;
}

UnitCatalogue::Operation UnitCatalogue::highestRole(Operation first, Operation second)
{
    // Relies on RoleGate's roles being ordered from lower to higher. On equal roles the first
    // operation is kept.
    return Pelmora::RoleGate::roleFor(second) > Pelmora::RoleGate::roleFor(first) ? second : first;
}

UnitCatalogue::Operation UnitCatalogue::boardRole(UnitBoards board)
{
    // Every board but a transformer has a value the administrator changes.
    return BoardIndex::kind(board) == BoardIndex::Kind::Transformer || !BoardIndex::isValid(board) ? serviceUsers
                                                                                                      : administrators;
}

UnitCatalogue::Operation UnitCatalogue::pathRole(const QString &path)
{
    const UnitBoards board = UnitIndex::boardFromGroup(path);
    // The first part of the path names the board and the rest names a setting or a group on it. A
    // path with the board alone leaves nothing here, and the search below then covers every
    // setting.
    const QString below = path.section(QLatin1Char('/'), 1);
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    // An exact setting is answered directly, without the walk over the table.
    const int setting = index.settingAt(below);
    if (setting >= 0)
        return role(board, setting);
    // The labels of the board's settings, which the administrator's
    // screens name.
    const QLatin1String labels("CustomLabels");
    if (below == labels || below.startsWith(labels + QLatin1Char('/')))
        return administrators;
    // A group: the operation of everything below it. A key the unit does not
    // know is the service user's.
    const QString prefix = below.isEmpty() ? QString() : below + QLatin1Char('/');
    // Tells a group the administrator may write in full from one that matched nothing; only the
    // former is opened to the administrator.
    bool any = false;
    for (int s = 0; s < SettingIndex::NumSettings; ++s) {
        const QString &key = index.key(s);
        if (key.isEmpty())
            continue;
        // Builds the path of the setting below its board in the form of the argument. The first
        // character of the instance path is dropped, and a slash goes in only if something is left
        // before the key.
        QString at = index.instancePath(s).mid(1);
        at += (at.isEmpty() ? QString() : QStringLiteral("/")) + key;
        // The prefix ends in a slash, so a group matches only what lies below it and not a sibling
        // whose name merely starts the same way.
        if (!prefix.isEmpty() && !at.startsWith(prefix))
            continue;
        any = true;
        // One service value is enough to close the whole group, so the loop can stop at the first.
        if (role(board, s) == serviceUsers)
            return serviceUsers;
    }
    return any ? administrators : serviceUsers;
}

QList<int> UnitCatalogue::followers(UnitBoards board, int setting)
{
    const Row &row = Rows::instance().of(setting);
    return row.followers ? row.followers(BoardPlace::of(board, setting)) : QList<int>();
}

QList<int> UnitCatalogue::derived(UnitBoards board, int setting)
{
    // The followers come first and the settings written besides after them. followUps() visits
    // them in this order, and some rules read what an earlier one has set.
    QList<int> list = followers(board, setting);
    const Row &row = Rows::instance().of(setting);
    if (row.derived)
        list += row.derived(BoardPlace::of(board, setting));
    return list;
}

QList<UnitCatalogue::Target> UnitCatalogue::followersElsewhere(UnitBoards board, int setting)
{
    const Row &row = Rows::instance().of(setting);
    // Kept apart from derived() because these targets lie on other boards and so carry their board
    // with them.
    return row.followersElsewhere ? row.followersElsewhere(BoardPlace::of(board, setting)) : QList<Target>();
}

QList<int> UnitCatalogue::boardWriteOrder(const QList<int> &boards)
{
    QList<int> order = boards;
    // System first, since its values feed the others, then transformers, inputs and the rest.
    // Input switches follow XFM 1, so the transformer comes ahead of them.
    const auto rank = [](int board) {
        if (board == U::SYSTEM)
            return 0;
        if (BoardIndex::isTransformer(board))
            return 1;
        if (BoardIndex::isInput(board))
            return 2;
        return 3;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Within a rank the lower board number goes first, which puts side A of a panel module
        // ahead of its side B.
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    return order;
}

QMap<int, QVariantList> UnitCatalogue::followUps(const QMap<int, QVariantList> &change,
                                                 const QMap<int, QVariantList> &kept,
                                                 QMap<int, QList<int>> *open) const
{
    // The state the follow-ups read: what the change keeps, then what
    // follows, over the values read here.
    QMap<int, QVariantList> state = kept;
    // The change is laid over the kept values, so where both give a setting the rules read the
    // change's.
    for (auto it = change.cbegin(); it != change.cend(); ++it) {
        for (int setting = 0; setting < it.value().size(); ++setting) {
            if (it.value().at(setting).isValid())
                put(state, it.key(), setting, it.value().at(setting));
        }
    }
    QMap<int, QVariantList> followed;
    // The reader points at state and does not copy it. Each value put into state below is visible
    // to the next rule at once, and state has to outlive the reader.
    const UnitCatalogue reader = over(state);
    const FollowState follow{reader, followed};

    // The change's values lead, board by board in the write order; a value
    // that follows leads in turn. Each leads once, so a chain ends.
    QList<Target> leaders;
    // Remembers each board and setting that has been put in line. As the pairs are finite and each
    // enters once, two settings that follow each other can't loop for ever.
    QSet<QPair<int, int>> queued;
    const QList<int> boards = boardWriteOrder(change.keys());
    for (int board : boards) {
        const QVariantList &values = change.value(board);
        for (int setting = 0; setting < values.size(); ++setting) {
            // Boards outside the valid range are skipped as leaders, although their values do lie
            // in the state.
            if (values.at(setting).isValid() && BoardIndex::isValid(board)) {
                leaders.append({UnitBoards(board), setting});
                queued.insert({board, setting});
            }
        }
    }
    // Runs by index because the list grows during the loop. Example: switching on the mains
    // breaker of a subfeed module without a number. The breaker gets, say, 1, the board is named
    // Subfeed PB 1, and the panel number copies the 1. These three then lead in turn, and the
    // breaker's number finds the panel number already right.
    for (int next = 0; next < leaders.size(); ++next) {
        // A copy, not a reference: appending to the list further down may move its elements.
        const Target leader = leaders.at(next);
        const Place leaderPlace = BoardPlace::of(leader.first, leader.second);
        QList<Target> targets;
        const QList<int> sameBoard = derived(leader.first, leader.second);
        for (int setting : sameBoard)
            targets.append({leader.first, setting});
        targets += followersElsewhere(leader.first, leader.second);
        for (const Target &target : qAsConst(targets)) {
            // What the change keeps stays as it has it.
            if (givesValue(kept, target.first, target.second) || givesValue(change, target.first, target.second))
                continue;
            // Notes each setting the change could reach, before it is known whether it takes a new
            // value. The caller thus learns of followers that stay as they are too.
            if (open && !(*open)[target.first].contains(target.second))
                (*open)[target.first].append(target.second);
            const Follow how = Rows::instance().of(target.second).follows;
            const QVariant value = how ? how(follow, BoardPlace::of(target.first, target.second), leaderPlace)
                                       : QVariant();
            if (!value.isValid())
                continue;
            // A follower already at its value changes nothing, and leads
            // nothing.
            const QVariant taken = canonical(target.second, value);
            // Compared in canonical form and as text, so that 80 stored as a number and as a text
            // count as equal.
            if (taken.toString() == reader.value(target.first, target.second).toString())
                continue;
            // Goes into both maps: state makes later rules read it, followed is the result. A
            // later leader may still replace the value, but the setting does not lead a second
            // time.
            put(state, target.first, target.second, taken);
            put(followed, target.first, target.second, taken);
            if (!queued.contains({target.first, target.second})) {
                queued.insert({target.first, target.second});
                leaders.append(target);
            }
        }
    }
    return followed;
}

UnitCatalogue::UnitBoards UnitCatalogue::holder(int setting, UnitBoards board)
{
    // NumBoards marks a setting that each board holds for itself. For the others the board asked
    // about is ignored and the holder's is returned.
    const UnitBoards held = Rows::instance().of(setting).holder;
    return held == U::NumBoards ? board : held;
}

namespace {

// The number rule of a row: its kind, without limits.
Pelmora::NumberRule numberKind(int setting)
{
    using Kind = UnitCatalogue::Kind;
    using Number = Pelmora::NumberRule::Kind;
    // For open, option and text settings the rule keeps its default kind. The limits are left out
    // because canonical() has no board to take them from.
    Pelmora::NumberRule rule;
    switch (UnitCatalogue::kind(setting)) {
    case Kind::Whole:
        rule.kind = Number::Whole;
        break;
    case Kind::Stepped:
        rule.kind = Number::Stepped;
        rule.decimals = UnitCatalogue::decimals(setting);
        break;
    case Kind::Real:
        rule.kind = Number::Real;
        break;
    case Kind::Open:
    case Kind::Option:
    case Kind::Text:
        break;
    }
    return rule;
}

// The number rule of a row on a board: its kind and its limits there.
Pelmora::NumberRule numberRule(UnitCatalogue::UnitBoards board, int setting)
{
    // Adds the board's limits to the kind. This is the full rule for judging a value that is
    // written; reading a value uses the kind only.
    Pelmora::NumberRule rule = numberKind(setting);
    const UnitCatalogue::Limits range = UnitCatalogue::limits(board, setting);
    rule.minimum = range.minimum;
    rule.maximum = range.maximum;
    return rule;
}

} // namespace

UnitCatalogue::Kind UnitCatalogue::kind(int setting)
{
    // Tested ahead of the row because type() reports headers as text, and they must not be checked
    // as names.
    if (isSectionHeader(setting))
        return Kind::Open;
    return Rows::instance().of(setting).kind;
}

QVariant UnitCatalogue::canonical(int setting, const QVariant &value)
{
    // Changes the form of a value, not its range. A stored number beyond its limits therefore
    // still reads as it was stored.
    return numberKind(setting).canonical(value);
}

int UnitCatalogue::slotPhase(int layout, int slot)
{
    // Side by side, two slots share a row: 1 and 2 are row 0, 3 and 4 row 1. In line each slot is
    // a row of its own, so slot 3 is row 2.
    const int row = layout == U::PBSideBySide ? (slot - 1) / 2 : slot - 1;
    // The second addition and remainder keep the result from going negative, since % in C++ takes
    // the sign of the row. branchPolePhase() can ask for slots before the first when a pole lies
    // beyond the breaker's count; with three phases row -1 gives phase 2.
    return ((row % U::NumPhases) + U::NumPhases) % U::NumPhases;
}

// The poles of a breaker stand on its slot and every slot (in line) or
// every other slot (side by side) after it; a left-hand breaker counts its
// poles upwards from its last one, and a left neutral takes its first pole.
int UnitCatalogue::branchPolePhase(int layout, int slot, int numPoles, int neutral, int q)
{
    // A pole count of 0 or less is taken as 1, so that a record without a count still gets a
    // phase.
    const int n = std::max(1, numPoles);
    // With a left neutral the phases start one pole later, so phase pole 0 is the breaker's second
    // pole.
    const int pole = q + (neutral == U::NeutralLeft ? 1 : 0);
    const bool sideBySide = layout == U::PBSideBySide;
    const bool right = layout == U::PBInlineRight || (sideBySide && slot % 2 == 0);
    // Side by side with three phases and three poles, a breaker on slot 1 is left-hand: pole 0
    // lands on slot 5 and phase 2, pole 2 on slot 1 and phase 0. On slot 2 it is right-hand, and
    // pole 0 stays on slot 2 with phase 0.
    return slotPhase(layout, slot + (sideBySide ? 2 : 1) * (right ? pole : n - 1 - pole));
}

QString UnitCatalogue::textRefusal(int setting, const QString &text)
{
    // An empty answer means no objection. Settings that are not texts are left to valueRefusal().
    if (kind(setting) != Kind::Text)
        return {};
    // A name shows on the one-line and lands whole in its record; the text
    // rule is the store's, for every text.
    const int room = textBytes(setting);
    return Pelmora::ISettings::recordTextRefusal(text, room, room < 0);
}

QString UnitCatalogue::valueRefusal(UnitBoards board, int setting, const QVariant &value) const
{
    // No value given is nothing to refuse; an invalid QVariant stands for a setting that is not
    // written.
    if (!value.isValid())
        return {};
    switch (kind(setting)) {
    case Kind::Open:
        return {};
    case Kind::Text:
        return textRefusal(setting, value.toString());
    case Kind::Option: {
        const QStringList list = options(board, setting);
        // Where the row offers no option (a subfeed's neutral location) its
        // value is a text like any other.
        if (list.isEmpty())
            return Pelmora::ISettings::recordTextRefusal(value.toString(), -1, true);
        // The answer is the end of a sentence, to be put after the name of the setting.
        return list.contains(value.toString()) ? QString() : unitConfigText("is not one of its options");
    }
    case Kind::Whole:
    case Kind::Stepped:
    case Kind::Real:
        break;
    }
    // Only the numeric kinds get this far, and they are judged by the limits on this very board.
    return numberRule(board, setting).refusal(value);
}

bool UnitCatalogue::holds(UnitBoards board, int setting, const QVariant &value) const
{
    // Both sides are brought to text, the given one through canonical() first, so that differences
    // in type alone don't count as a change.
    return value.isValid() && canonical(setting, value).toString() == this->value(board, setting).toString();
}

QString UnitCatalogue::writeRefusal(UnitBoards board, int setting, const QVariant &value) const
{
    // A value the board holds, written back as it is, changes nothing.
    return holds(board, setting, value) ? QString() : valueRefusal(board, setting, value);
}

bool UnitCatalogue::isOfItsKind(UnitBoards board, int setting, const QVariant &value) const
{
    double number = 0;
    switch (kind(setting)) {
    case Kind::Whole:
    case Kind::Stepped:
    case Kind::Real:
        // Asks only whether the value can be read as a number. The number itself is not used, and
        // limits are deliberately not looked at, so that a stored value out of range still reads
        // as it is.
        return Pelmora::NumberRule::read(value, &number);
    case Kind::Option: {
        const QStringList list = options(board, setting);
        // Where the row offers no options any text counts as valid, in line with valueRefusal().
        return list.isEmpty() || list.contains(value.toString());
    }
    case Kind::Open:
    case Kind::Text:
        break;
    }
    return true;
}

QStringList UnitCatalogue::options(UnitBoards board, int setting) const
{
    if (isSectionHeader(setting))
        return {};
    const Row &row = Rows::instance().of(setting);
    // A function wins over a fixed list. It may read other settings through the catalogue, as the
    // CT poles read the cross configuration; that stays free of endless recursion only while the
    // settings read do not depend on this one.
    if (row.optionsOn)
        return row.optionsOn(*this, BoardPlace::of(board, setting));
    return row.options ? *row.options : QStringList();
}

QVariant UnitCatalogue::fallback(UnitBoards board, int setting) const
{
    const BoardPlace place = BoardPlace::of(board, setting);
    // Guards the array access below, as Nowhere is not a place with a default. The invalid result
    // also tells callers that the board has no such setting.
    if (place.where == BoardPlace::Nowhere)
        return {};
    return Rows::instance().of(setting).fallback[place.where].on(*this, place);
}

QVariant UnitCatalogue::value(UnitBoards board, int setting) const
{
    // The overlay is passed over for the judged board, which is read from the store. A reader made
    // by over() names no real board as judged, so its overlay applies to all of them.
    if (m_overlay && board != m_judged) {
        // Overlay values are returned in canonical form without the kind check that stored values
        // get. Whoever fills the overlay is responsible for them.
        const auto overlaid = m_overlay->constFind(board);
        if (overlaid != m_overlay->constEnd() && setting >= 0 && setting < overlaid->size()
            && overlaid->at(setting).isValid())
            return canonical(setting, overlaid->at(setting));
    }
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    // No store holds an invalid value: an invalid one is nothing stored.
    const QVariant stored = m_settings.getValue(index.group(board, setting), index.key(setting), QVariant());
    // Read as held, in its one form, whatever its range or step: the rules
    // judge what is written. Only a value that is no value of its kind (no
    // number, an option not in its list) reads as the default, as nothing
    // stored does; the program's start names it.
    if (!stored.isValid() || !isOfItsKind(board, setting, stored))
        return canonical(setting, fallback(board, setting));
    // Out-of-range numbers pass through here unchanged.
    return canonical(setting, stored);
}

int UnitCatalogue::option(UnitBoards board, int setting) const
{
    // The index in the option list, or -1 when there is no list or the value isn't in it. Note
    // that -1 is not 0: a test for != 0 counts it as on, a test for >= 1 as off.
    return optionOf(board, setting, value(board, setting));
}

int UnitCatalogue::optionOf(UnitBoards board, int setting, const QVariant &value) const
{
    const QStringList list = options(board, setting);
    if (list.isEmpty())
        return -1;
    return list.indexOf(value.toString());
}

bool UnitCatalogue::is4Pole() const
{
    // The whole unit has one switch for this, on the system board; the neutral defaults of each
    // breaker depend on it.
    return option(U::SYSTEM, U::FourPoleBreakers) != 0;
}

bool UnitCatalogue::hasTransformer() const
{
    // Judged by the model number in the program's store and not by the XfmrInstalled switch, so an
    // overlay of board values doesn't alter the answer.
    return isTransformerModel(m_settings.settingValue(Pelmora::ISettings::ModelNumber).toString());
}

bool UnitCatalogue::isPanelBoard(UnitBoards board) const
{
    if (board == -1 || board == U::NumBoards)
        return false;
    if (BoardIndex::isPbm(board))
        return true;
    // System, inputs and transformers are sorted out first, so the breaker test below is asked of
    // the subfeed modules only.
    if (board >= U::SYSTEM && board <= U::XFMLAST)
        return false;
    // A subfeed module with its own mains breaker is a subfeed panelboard.
    return option(board, U::breakerSettingOffset(board, 0) + U::BreakerEnabled) != 0;
}

bool UnitCatalogue::crossConfig(UnitBoards board) const
{
    return option(board, U::CTCrossConfig) != 0;
}

bool UnitCatalogue::isTransformerModel(const QString &modelNumber)
{
    if (modelNumber.size() < 2)
        return false;
    // Only the first two letters count, in upper or lower case: a number starting with qk is taken
    // like one starting with QK.
    const QString prefix = modelNumber.left(2).toUpper();
    return prefix == QLatin1String("QS") || prefix == QLatin1String("QK") || prefix == QLatin1String("QW");
}

UnitCatalogue UnitCatalogue::over(const QMap<int, QVariantList> &values) const
{
    UnitCatalogue reader(m_settings);
    // The reader keeps the address of the caller's map. The map must outlive the reader, so a
    // temporary must not be passed. Later changes to the map show in the reader, which followUps()
    // depends on.
    reader.setOverlay(&values, U::NumBoards);
    return reader;
}

bool UnitCatalogue::isBoardEnabled(UnitBoards board) const
{
    if (option(board, U::Enabled) < 1)
        return false;
    // A panel board needs its panel installed as well as its module switched on. For the other
    // boards the switch alone decides.
    return !BoardIndex::isPbm(board) || option(board, U::PanelInstalled) >= 1;
}

namespace {

// The smallest number from 1 that is free below the largest one taken, else
// the one after the largest. Numbers below 1 are never handed out.
int nextFreeNumber(const QList<int> &taken)
{
    if (taken.isEmpty())
        return 1;
    // Numbers 1 and 3 taken give 2; 1 and 2 give 3. A list of only 0, as from a board that has
    // just been switched on without a number, gives 1, since the loop finds nothing below 0.
    const int largest = *std::max_element(taken.cbegin(), taken.cend());
    for (int k = 1; k < largest; ++k) {
        if (!taken.contains(k))
            return k;
    }
    // Reached when no number below the largest is free. The lower bound of 0 keeps negative
    // entries from yielding a number below 1.
    return std::max(largest, 0) + 1;
}

} // namespace

int UnitCatalogue::nextBranchPanelId() const
{
    QList<int> taken;
    for (int b = U::START_PBM; b <= U::PBMLAST; ++b) {
        // Only enabled boards with an installed panel hold their number; that of a disabled board
        // can be handed out again. The board asking may be counted itself, but its 0 does not
        // block a number.
        if (isBoardEnabled(UnitBoards(b)))
            taken.append(value(UnitBoards(b), U::LogicalPanelID).toInt());
    }
    return nextFreeNumber(taken);
}

int UnitCatalogue::nextSubfeedPanelId() const
{
    QList<int> taken;
    for (int b = U::START_SFM; b <= U::SFMLAST; ++b) {
        const UnitBoards board = UnitBoards(b);
        // Reads the number at the mains breaker and not the panel number, because the panel number
        // is only its copy and may not have followed yet.
        if (isBoardEnabled(board) && isPanelBoard(board))
            taken.append(value(board, U::breakerSettingOffset(board, 0) + U::LogicalBreakerID).toInt());
    }
    return nextFreeNumber(taken);
}

int UnitCatalogue::nextSubfeedBreakerId() const
{
    QList<int> taken;
    for (int b = U::START_SFM; b <= U::SFMLAST; ++b) {
        const UnitBoards board = UnitBoards(b);
        // The subfeeds of a panelboard carry no numbers of their own, so only plain modules are
        // searched.
        if (!isBoardEnabled(board) || isPanelBoard(board))
            continue;
        // Slot 0 is the mains breaker and is left out. Subfeeds that are switched off are read as
        // well; their number normally is 0, as followBreakerNumber() clears it.
        for (int slot = 1; slot <= U::numBreakers(2); ++slot)
            taken.append(value(board, U::breakerSettingOffset(board, slot) + U::LogicalBreakerID).toInt());
    }
    return nextFreeNumber(taken);
}

int UnitCatalogue::voltage(int option)
{
    static const int volts[4] = {208, 400, 415, 480};
    // Returns 0 for an option out of range, including the -1 of option(); transformerCurrent()
    // takes that as unknown.
    return option >= 0 && option < 4 ? volts[option] : 0;
}

int UnitCatalogue::transformerCurrent(int powerKva, int voltageOption)
{
    const int volts = voltage(voltageOption);
    // Also prevents a division by zero. Callers must test for a negative result before they store
    // it.
    if (volts == 0)
        return -1;
    // Clamped to the record's 16-bit current field before the conversion:
    // an absurd power has no int current.
    const double amperes = powerKva * 1000.0 / (volts * 1.7320508075688772) + 0.5;
    // The half added before makes the cut to int a rounding: 300 kVA at 480 V is 360.8 A, plus 0.5
    // is 361.3, giving 361. A negative power ends at 0.
    return int(qBound(0.0, amperes, FieldTop));
}

void UnitCatalogue::setOverlay(const QMap<int, QVariantList> *values, UnitBoards judged)
{
    // Only the pointer is kept, so the caller owns the map and must keep it alive while this
    // catalogue reads from it.
    m_overlay = values;
    m_judged = judged;
}

QVariant UnitCatalogue::ctValueToOption(UnitBoards board, int setting, int ctValue) const
{
    if (ctValue == U::UnusedCT)
        return none();
    // CT numbers run across both sides, but without cross configuration a B side lists only its
    // own CTs. The shift turns number 57, B module 1, into index 6 of that list.
    if (BoardIndex::pbmSide(board) == 1 && !crossConfig(board))
        ctValue -= U::PanelBCTStart;
    const QStringList list = options(board, setting);
    if (list.isEmpty())
        return {};
    // value() gives an empty text for an index outside the list, where at() would be out of
    // bounds.
    return list.value(ctValue);
}

QString UnitCatalogue::ctValueFromIndex(UnitBoards board, int setting, int ctValue) const
{
    // Unlike ctValueToOption(), this one answers NONE for every board that is not a panel board,
    // so it isn't the way to name a subfeed's CT.
    if (ctValue == U::UnusedCT || !BoardIndex::isPbm(board))
        return QStringLiteral("NONE");
    const QStringList list = options(board, setting);
    if (!crossConfig(board) && BoardIndex::pbmSide(board) == 1)
        ctValue -= U::PanelBCTStart;
    return list.value(ctValue);
}

int UnitCatalogue::ctIndexFromValue(UnitBoards board, int setting, const QVariant &value) const
{
    // Tested before the lookup, because NONE is itself an entry of the lists and would otherwise
    // come back as an ordinary CT number.
    if (value.toString() == QLatin1String("NONE"))
        return U::UnusedCT;
    int index = optionOf(board, setting, value);
    // The reverse of the shift in ctValueToOption(). A text that was not found must stay -1;
    // shifted, it would look like a real CT.
    if (index != -1 && BoardIndex::isPbm(board) && BoardIndex::pbmSide(board) == 1 && !crossConfig(board))
        index += U::PanelBCTStart;
    return index;
}

// Returns the CT's number across both sides, an index into the two-sided panel list or into the
// subfeed list. For panel boards pole counts from 1, for subfeed modules from 0 with 3 and 4 as
// neutral and ground. Other boards give -1.
int UnitCatalogue::defaultCtModule(UnitBoards board, int breakerId, int pole, int numPoles) const
{
    if (BoardIndex::isPbm(board)) {
        const int layout = option(board, U::PanelBoardLayout);
        const int side = BoardIndex::pbmSide(board);
        // The board whose interface setting decides on the inversion at the end. It differs from
        // the breaker's own board when the panel runs on into the next one.
        UnitBoards ctBoard = board;
        int iface = 1;
        int idx = 0;
        int base = 0;
        if (layout == U::PBSideBySide) {
            // Odd slots sit on the left column (interface 1), even slots on
            // the right one (interface 2).
            int p = 0;
            // The left column counts its poles from the bottom up. Slot 1 with three poles: pole 1
            // gives p = 5 and idx 2, so CT 8 on side A, module 3; pole 3 gives p = 1, idx 0 and
            // module 1.
            if (breakerId % 2 != 0) {
                p = breakerId + 2 * (numPoles - pole);
                idx = p / 2;
            } else {
                iface = 2;
                // The right column counts downwards from the breaker's slot. Slot 2, pole 1 gives
                // p = 2 and idx 0, which with base 27 is module 22.
                p = breakerId + 2 * pole - 2;
                idx = p / 2 - 1;
            }
            // Slots past 42 of a large panel are wired to the next board. Slots 43 and 44 both
            // have idx 21, which becomes 0, the first module of their column there.
            if (value(board, U::NumPanelBoardPoles).toInt() > 42 && p > 42) {
                ctBoard = UnitBoards(board + 1);
                idx -= 21;
                base = U::PanelBCTStart;
            } else {
                base = side == 1 ? U::PanelBCTStart : 0;
            }
            // Adds the place of the interface's first module within a side's list: 6 for module 1,
            // 27 for module 22.
            base += iface == 1 ? 6 : 27;
        } else {
            // Distance from the first module, counted from 0. Slot 1 with three poles: on a
            // right-hand panel pole 1 gives 0, on a left-hand one it gives 2, because the order of
            // the poles is reversed.
            idx = layout == U::PBInlineRight ? breakerId + pole - 2 : breakerId + numPoles - pole - 1;
            // Each interface carries 21 modules, so 0 to 20 is the first and 21 to 41 the second.
            // The bases 57 and 78 are 6 and 27 moved on by the 51 entries of side A.
            if (idx <= 20) {
                base = side == 1 ? 57 : 6;
            } else if (idx <= 41) {
                iface = 2;
                idx -= 21;
                base = side == 1 ? 78 : 27;
            } else {
                // Past the second interface: the next board's modules.
                ctBoard = UnitBoards(board + 1);
                // From 42 on the modules belong to the next board, whose entries have side B's
                // bases. 42 to 62 fall on its first interface and larger ones on its second.
                if (idx - 42 <= 20) {
                    idx -= 42;
                    base = 57;
                } else {
                    iface = 2;
                    idx -= 63;
                    base = 78;
                }
            }
        }
        const int ifaceOption = option(ctBoard, iface == 1 ? U::Branch1CtInterface : U::Branch2CtInterface);
        // An inverted interface counts its modules backwards.
        return ifaceOption == 1 ? base + 20 - idx : base + idx;
    }

    if (BoardIndex::isSfm(board)) {
        // The six mains CTs come first, then five for each input: breaker 0 starts at 0, breaker 1
        // at 6 and breaker 2 at 11, as subfeedCtList() lays them out.
        const int start = breakerId == 0 ? 0 : 6 + 5 * (breakerId - 1);
        if (pole == 3 || pole == 4)
            return start + pole;
        if (option(board, U::PanelBoardLayout) == U::PBInlineRight)
            return start + pole;
        // On layouts other than in-line right the phase poles run backwards. With three poles,
        // pole 0 of breaker 1 is 6 + 2 = 8, Iz of input 1, and pole 2 is 6, its Ix.
        return start + numPoles - pole - 1;
    }
    return -1;
}

QString UnitCatalogue::defaultVoltageIndex(UnitBoards board, int setting) const
{
    // Settings past 421 get no voltage path by default. The test precedes the rest, which assumes
    // a branch CT.
    if (setting > 421)
        return none();
    // If side A has more than 42 poles, its panel extends over side B's modules, and these then
    // take panel A's voltage. The side is tested first, so the board before is read only for a B
    // side.
    const bool sideB = BoardIndex::pbmSide(board) == 1
            && value(UnitBoards(board - 1), U::NumPanelBoardPoles).toInt() <= 42;
    // Setting 252 is the last to be judged by the first branch interface; those above it go by the
    // second.
    const bool inverted = option(board, setting <= 252 ? U::Branch1CtInterface : U::Branch2CtInterface) == 1;
    QString phase;
    // The phases repeat every three CTs. Inverting reverses the order, so X and Z trade places and
    // the middle one stays Y.
    switch (U::ctPosition(setting) % 3) {
    case 1:
        phase = QStringLiteral("Phase Y");
        break;
    case 0:
        phase = inverted ? QStringLiteral("Phase Z") : QStringLiteral("Phase X");
        break;
    default:
        phase = inverted ? QStringLiteral("Phase X") : QStringLiteral("Phase Z");
        break;
    }
    // Must spell an entry of the panel voltage list exactly, since the default is later found
    // there by its text.
    return phase + (sideB ? QLatin1String(" / Panel B") : QLatin1String(" / Panel A"));
}

} // namespace App
