#pragma once

#include "unitindex.h"
#include "unitregions.h"

#include <ishellpresenter.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace Pelmora {
class ISettings;
}

namespace App {

// Where a setting number stands on a board: its row (the setting itself,
// or the base member of its CT or breaker block), and what the row's facts
// depend on, the kind of block and board it is found on.
struct BoardPlace
{
    // The places a row's facts are stated for: a board's own settings by
    // the board's kind, a breaker block by its board and region, a CT block
    // by its group. A number on a board that has no such block is Nowhere.
    enum Where {
        System,
        Input,
        Transformer,
        PanelBoard,
        Subfeed,
        PanelMainsBreaker,
        BranchBreaker,
        SubfeedMainsBreaker,
        SubfeedBreaker,
        InputBreaker,
        TransformerBreaker,
        PanelMainsCt,
        PanelBranchCt,
        PanelSpareCt,
        SubfeedMainsCt,
        SubfeedCt,
        TransformerCt,
        Nowhere,
        NumPlaces
    };

    UnitIndex::UnitBoards board;
    int setting;
    int member;
    SettingIndex::CtRange ct;
    SettingIndex::BreakerRange breaker;
    Where where;

    static BoardPlace of(UnitIndex::UnitBoards board, int setting);
    // The number of another member of the same block.
    int sibling(int otherMember) const { return setting - member + otherMember; }
    // The position of a CT in its group, from 0.
    int ctPosition() const { return UnitIndex::ctPosition(setting); }
    // The slot of a branch breaker or subfeed, from 1.
    int slot() const { return UnitIndex::breakerIndex(setting) + 1; }
    bool onPanelBoard() const { return BoardIndex::isPbm(board); }
    bool sideB() const { return BoardIndex::pbmSide(board) == 1; }
};

// The unit configuration's catalogue: one row for each setting of a board
// and one for each member of a repeated block (a CT's, a breaker's), which
// states every fact of the setting for every board it stands on: its kind,
// label, suffix, limits, decimals, options, default, room, role,
// visibility and the settings that follow it. A fact that depends on the
// board or on other settings is a function inside the row; the board
// values it reads come from the settings store, with their defaults.
class UnitCatalogue
{
public:
    using Operation = Pelmora::IShellPresenter::Operation;
    using UnitBoards = UnitIndex::UnitBoards;

    // -1 where a setting has no limit.
    struct Limits
    {
        double minimum = -1;
        double maximum = -1;
    };

    explicit UnitCatalogue(const Pelmora::ISettings &settings);

    const Pelmora::ISettings &settings() const { return m_settings; }

    // --- Facts of the row ---------------------------------------------------
    static QString type(int setting);
    // The label as translated; the EPO contacts name the output contact
    // source they switch.
    QString label(int setting) const;
    static QString suffix(int setting);
    static int decimals(int setting);
    // A setting's limits on a board: some depend on the board's kind.
    static Limits limits(UnitBoards board, int setting);
    // Whether a setting's number lands in a field of the unit's records; its
    // limits are ones the field holds.
    static bool isRecordNumber(int setting);
    // The room of a name (a board's, a breaker's) in its record: bytes of
    // UTF-8, which the records' fields hold whole with their terminating
    // zero; -1 for a setting that is no name.
    static int textBytes(int setting);
    static QString pattern(int setting);
    static QVariant params(int setting);
    static bool readOnly(int setting);
    static int indent(UnitBoards board, int setting);
    // The setting whose value shows this one on the board, and that value.
    static int visibility(UnitBoards board, int setting);
    QVariant visibilityValue(int setting) const;
    // The operation whose role a change of the setting needs on the board.
    static Operation role(UnitBoards board, int setting);
    // The operation a follow-up's write of the setting needs: where the row
    // says the setting follows a change the user makes (a CT's ratio and
    // auto-zero level follow the rating of the breaker it measures), the
    // role of that change; else the setting's own.
    static Operation followUpRole(UnitBoards board, int setting);
    // The operation that places or removes the breaker in a slot of a board
    // (0 its mains breaker): its Installed entry's. The rest of its block
    // follows it back to the defaults.
    static Operation breakerRole(UnitBoards board, int slot);
    // The operation a rebuild of the board from its defaults needs (of every
    // board for NumBoards): the highest role of every entry it writes.
    static Operation rebuildRole(UnitBoards board);
    // Of two operations, the one that needs the higher role.
    static Operation highestRole(Operation first, Operation second);
    // The least operation that changes anything of the board: what a save
    // of the board's records needs.
    static Operation boardRole(UnitBoards board);
    // The operation a write at a store path of a board's group needs
    // ("PBM 1 - B Side/Breakers/3/BreakerRating"); for a group, the highest
    // of everything below it; the service user's for a key the unit does not
    // know.
    static Operation pathRole(const QString &path);
    // The settings of the same board the screens recompute when the setting
    // changes, and those its follow-ups write besides.
    static QList<int> followers(UnitBoards board, int setting);
    static QList<int> derived(UnitBoards board, int setting);
    // A board's setting.
    using Target = QPair<UnitBoards, int>;
    // The settings of other boards that follow it (a B side's switch its A
    // side's, the inputs' XFM 1's).
    static QList<Target> followersElsewhere(UnitBoards board, int setting);
    // The board whose value of the setting serves the whole unit (the
    // transformer switch: XFM 1's); `board` where each board holds its own.
    static UnitBoards holder(int setting, UnitBoards board);

    // --- The value rule --------------------------------------------------------
    // How a row's value is kept: a whole number; a number on its step of
    // 10^-decimals; any number; one of its options; a text. Open: no value
    // rule (a section header, a number outside the space).
    enum class Kind { Open, Whole, Stepped, Real, Option, Text };
    static Kind kind(int setting);
    // The value in its row's one form: a whole number as an int, a stepped
    // one on its step, another number as a double; a value that reads as no
    // number of the row's kind comes back as it is, and so does any value
    // of another kind.
    static QVariant canonical(int setting, const QVariant &value);
    // The rule of a text the records carry (a name, a label): no control
    // character, and for a name not blank and within its room. Empty when
    // the text passes.
    static QString textRefusal(int setting, const QString &text);
    // Why `value` may not be stored for the board's setting, empty when it
    // may: its kind, limits, step and options on the board as it stands
    // (the numbers by the one number rule, Pelmora::NumberRule), and the
    // text rule. No value (an invalid one) passes: it is what a setting
    // without a value holds.
    QString valueRefusal(UnitBoards board, int setting, const QVariant &value) const;
    // Whether the board's setting reads as `value` already (in its one
    // form): a write of it changes nothing.
    bool holds(UnitBoards board, int setting, const QVariant &value) const;
    // The rule as a write meets it: the value the board holds, written back
    // as it is, changes nothing and is never refused; any other value is
    // judged by valueRefusal.
    QString writeRefusal(UnitBoards board, int setting, const QVariant &value) const;
    // Whether a held value is a value of its row's kind at all: a number
    // where a number is held, one of the options where the row has some.
    // One that is not reads as the default; any other is read as held.
    bool isOfItsKind(UnitBoards board, int setting, const QVariant &value) const;

    // --- Facts that read the board -------------------------------------------
    // The untranslated option texts of a setting: the stored values.
    QStringList options(UnitBoards board, int setting) const;
    // What a board's setting reads as while nothing is stored.
    QVariant fallback(UnitBoards board, int setting) const;

    // --- The board value reader ------------------------------------------------
    // The stored value of a board's setting as it is held, in its one form;
    // its default while nothing is stored or what is stored is no value of
    // its kind.
    QVariant value(UnitBoards board, int setting) const;
    // The position of the value among the options; -1 when absent.
    int option(UnitBoards board, int setting) const;
    int optionOf(UnitBoards board, int setting, const QVariant &value) const;
    bool is4Pole() const;
    bool hasTransformer() const;
    // A model number of the transformer product line: at least two
    // characters, the first two "QS", "QK" or "QW" in any case.
    static bool isTransformerModel(const QString &modelNumber);
    // A panel-board side, or a subfeed module with its own mains breaker.
    bool isPanelBoard(UnitBoards board) const;
    bool crossConfig(UnitBoards board) const;
    // While set, every board but `judged` reads these values, indexed by
    // setting, over the stored ones: a change of several boards judged as
    // the state it leaves.
    void setOverlay(const QMap<int, QVariantList> *values, UnitBoards judged);

    // The reader over other values: every board reads `values` (by board,
    // indexed by setting; invalid where the board's own stands) over what
    // this reader reads. `values` must outlive it.
    UnitCatalogue over(const QMap<int, QVariantList> &values) const;
    // Enabled, and a panel-board side's panel installed.
    bool isBoardEnabled(UnitBoards board) const;
    // The smallest free number of each logical numbering: the panel numbers
    // of the enabled panel-board sides, of the enabled subfeed panelboards,
    // and the subfeeds' numbers of the enabled plain subfeed modules.
    int nextBranchPanelId() const;
    int nextSubfeedPanelId() const;
    int nextSubfeedBreakerId() const;
    // The volts of an option of the mains voltages; 0 for none.
    static int voltage(int option);
    // Amperes of a transformer of `powerKva` at the voltage of an option of
    // MainsVoltageRating, within the record's 16-bit field; -1 when the
    // option names no voltage.
    static int transformerCurrent(int powerKva, int voltageOption);

    // --- The follow-ups ------------------------------------------------------------
    // The values the settings that follow a change take, each by the
    // follow-up its own row states, read on the state the change leaves:
    // the values read here under the change's and under those that followed
    // before. Every value of `change` leads its followers, and so does each
    // that follows in turn. No follow-up changes a value `kept` holds: what
    // the change keeps as it has it (its own values, and those it holds
    // besides). By board, indexed by setting; invalid where nothing follows
    // or where a follower already stands at what follows. `open`, when
    // given, gets by board the followers the change left open, whether they
    // changed or not. Writes nothing: the screens ask it what an edit
    // proposes, and every writer what to store beside its values.
    QMap<int, QVariantList> followUps(const QMap<int, QVariantList> &change, const QMap<int, QVariantList> &kept,
                                      QMap<int, QList<int>> *open = nullptr) const;
    // Boards in the order a change of several is written and followed: the
    // system, the transformers before the inputs they switch, then the rest
    // by number.
    static QList<int> boardWriteOrder(const QList<int> &boards);

    // --- Pole phases --------------------------------------------------------------
    // The phase (PolePhases) of the row a slot of a panel board stands on
    // in a layout (PanelBoardLayouts): what a free slot shows on the
    // one-line.
    static int slotPhase(int layout, int slot);
    // The phase of phase pole q (from 0) of a branch breaker of numPoles
    // poles, its neutral at `neutral` (NeutralLocations), whose first pole
    // is slot: the phase of the row that pole stands on. A breaker's pole
    // phases by default, and those the add-breaker wizard proposes.
    static int branchPolePhase(int layout, int slot, int numPoles, int neutral, int q);

    // --- CT numbers --------------------------------------------------------------
    QVariant ctValueToOption(UnitBoards board, int setting, int ctValue) const;
    QString ctValueFromIndex(UnitBoards board, int setting, int ctValue) const;
    int ctIndexFromValue(UnitBoards board, int setting, const QVariant &value) const;
    // The CT a breaker's pole takes by default, by its place on the board.
    int defaultCtModule(UnitBoards board, int breakerId, int pole, int numPoles) const;
    // The voltage path of a branch CT by default.
    QString defaultVoltageIndex(UnitBoards board, int setting) const;

private:
    const Pelmora::ISettings &m_settings;
    const QMap<int, QVariantList> *m_overlay = nullptr;
    UnitBoards m_judged = UnitIndex::NumBoards;
};

} // namespace App
