#pragma once

#include <iconfigureunitpresenter.h>
#include <isettings.h>
#include <ishellpresenter.h>
#include <pbmconfigimage.h>
#include <sfmconfigimage.h>
#include <unitcatalogue.h>
#include <unitconfiguration.h>
#include <unitindex.h>
#include <xfmconfigimage.h>

#include <QList>
#include <QPair>
#include <QMap>
#include <QMetaEnum>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

namespace Model {
class DataModel;
}

namespace Pelmora {
class PresentationManager;
}

namespace QelModels {
class TableModel;
}

namespace App {

// The unit's configuration, board by board: every configurable value of a
// board is a flat setting number stored in the settings store under the
// board's group. Reads fall back to the factory defaults; the configuration
// screens ask here how to show and edit each number.
class ConfigureUnitPresenter : public Pelmora::IConfigureUnitPresenter, public UnitIndex, public UnitConfiguration
{
    Q_OBJECT
    Q_INTERFACES(App::UnitConfiguration)
    Q_PROPERTY(double propertyWidth READ propertyWidth CONSTANT)
    // The number of boards. Its type hands the catalogue's enumerations to
    // QML as this type's own (ConfigureUnitPresenter.BoardName).
    Q_PROPERTY(App::UnitIndex::UnitBoards boardCount READ boardCount CONSTANT)
public:
    ConfigureUnitPresenter(Model::DataModel *dataModel, Pelmora::ISettings &settings);
    ~ConfigureUnitPresenter() override;

    // The program's presenter behind a data model's presentation; null
    // without one.
    static ConfigureUnitPresenter *of(const Model::DataModel *model);

    // --- Who may write ------------------------------------------------------
    // Every writer of the unit configuration asks the role gate as it runs,
    // and writes nothing when refused: the configuration belongs to the
    // administrator and the service user (the configure unit screen, the
    // transformer and the rebuilds to the service user alone: the
    // ConfigureBoards operation, the rest ChangeUnitConfiguration). Anyone may
    // set up a unit that was never set up, as its welcome page is offered to
    // anyone. Without a presentation there is no user, and no writer runs
    // but under a WriteScope. `action` names the writer in the log.
    bool mayWrite(Pelmora::IShellPresenter::Operation operation, const char *action) const override;
    // The one declaration of who may change each board setting (beside the
    // other rules of the board settings, settingmetadata.cpp): the operation
    // whose role a change needs. Every writer reads it: the board and
    // selected-board forms of setSettingValue, validate and saveComplete,
    // the settings store at a path of a board's group, the System settings
    // of the store, the status presenter, the screens (through
    // writeOperationOf and IShellPresenter::roleFor) and the import.
    static Pelmora::IShellPresenter::Operation writeOperation(UnitBoards board, int setting);
    Q_INVOKABLE int writeOperationOf(int board, int setting) const;
    // The least operation that changes anything of the board: what a save
    // of the board's records needs.
    static Pelmora::IShellPresenter::Operation boardWriteOperation(UnitBoards board);
    // The operation a write at a store path of a board's group needs
    // ("PBM 1 - B Side/Breakers/3/BreakerRating"); for a group, the highest
    // of everything below it; the service user's for a key the unit does not
    // know.
    static Pelmora::IShellPresenter::Operation pathWriteOperation(const QString &path);
    // Whether the user may change the board to the values given (indexed by
    // setting): the board's least operation and each changed value's own;
    // a refusal is logged with `action`.
    bool mayChange(UnitBoards board, const QVariantList &changedVals, const char *action) const;
    // A board other than SYSTEM is enabled.
    bool enablesBoards() const override;
    // The store asks before a write at a path of a board's group: only
    // writes that passed a writer's gate, or that a WriteScope covers, get
    // there.
    bool writeAllowed(const QString &path) const override;
    // The program's own writes pass while a UnitConfiguration::WriteScope
    // lives.
    const Pelmora::ISettings &settingsStore() const override { return m_settings; }
    QObject *unitObject() override { return this; }

    // --- Setting index space ------------------------------------------------
    // UnitIndex::breakerSettingOffset, for QML.
    Q_INVOKABLE int getBreakerSettingOffset(App::UnitIndex::UnitBoards board, int slot) const;

    // --- Presenter core -----------------------------------------------------
    QelModels::AbstractTableModel *items() override;
    QString title() override;
    QVariantList detailsModel() override;
    void setSelectedItem(int row) override;
    void handleLanguageChanged() override;
    QString customLabelGroup() const override;
    // The board of the selected row; SYSTEM while no valid row is selected.
    UnitBoards selectedBoard() const;
    Q_INVOKABLE virtual QString lastValidationResults();
    Q_INVOKABLE virtual QString lastValidationResults(App::UnitIndex::UnitBoards board);
    double propertyWidth() const { return 0.53; }
    UnitBoards boardCount() const { return NumBoards; }

    // --- Reading ------------------------------------------------------------
    // The stored value of a board's setting, else its factory default.
    QVariant settingValue(UnitBoards board, int setting) const override;
    // The setting of the selected board (XfmrInstalled always of XFM 1).
    QVariant settingValue(int setting) override;
    bool isBoardEnabled(UnitBoards board) const;
    // Whether the module on the bus node of board is the unit's and there:
    // one of the boards on that node is enabled (a panel-board module serves
    // both its sides, XFM 1's node the inputs too) and the bus reports the
    // node communicating or not heard from yet, not failed.
    bool isModulePresent(UnitBoards board) const;
    Q_INVOKABLE bool isPanelBoard(App::UnitIndex::UnitBoards board) const override;
    Q_INVOKABLE bool is4Pole() const;
    bool hasTransformer() const;
    static bool isTransformerModel(const QString &modelNumber);
    // Starting slots of the board's enabled breakers, in breaker order.
    QList<int> breakerList(UnitBoards board) const override;
    // Divisor that turns a raw current reading of the breaker into amperes.
    float currentScale(UnitBoards board, int slot, bool peak) const override;
    static float ratingScale(int rating);

    // --- Options ------------------------------------------------------------
    // The untranslated option texts of a setting: the stored values.
    QStringList optionList(UnitBoards board, int setting) const;
    QStringList optionsForSelectedBoard(int setting) const override;
    // The forms with a changed-values list answer for the selected board and
    // ignore the list; QML may leave it out. They hide the interface's own
    // forms, which ask the settings store.
    Q_INVOKABLE virtual QStringList optionsForSetting(App::UnitIndex::UnitBoards board, int setting);
    Q_INVOKABLE virtual QStringList optionsForSetting(int setting,
                                                      const QVariantList &changedVals = QVariantList());
    Q_INVOKABLE virtual QVariant valueForOption(App::UnitIndex::UnitBoards board, int setting, int optionIndex);
    Q_INVOKABLE virtual QVariant valueForOption(int setting, int optionIndex,
                                                const QVariantList &changedVals = QVariantList());
    Q_INVOKABLE virtual int optionForValue(int setting, const QVariant &value,
                                           const QVariantList &changedVals = QVariantList());
    Q_INVOKABLE int optionForValueBoard(App::UnitIndex::UnitBoards board, int setting, const QVariant &value) const override;
    Q_INVOKABLE QString ctValueFromIndex(App::UnitIndex::UnitBoards board, int setting, int val) const;
    Q_INVOKABLE int ctIndexFromValue(App::UnitIndex::UnitBoards board, int setting, const QVariant &val) const;
    Q_INVOKABLE int getDefaultCTModuleForBreaker(App::UnitIndex::UnitBoards board, int breakerId, int pole,
                                                 int numPoles) const;

    // --- Factory defaults ---------------------------------------------------
    QVariant defaultValue(UnitBoards board, int setting) const override;
    QString defaultVoltageIndex(UnitBoards board, int setting) const;
    QVariant ctValueToOption(UnitBoards board, int setting, int ctValue) const;
    static int voltageFromIndex(int option);
    static int frequencyFromIndex(int option);

    // --- Metadata, answered for the selected board --------------------------
    QString settingType(int setting) override;
    QString settingLabel(int setting) override;
    QString suffixForSetting(int setting) override;
    int visibilitySetting(int setting) override;
    double minimumValue(int setting) override;
    double maximumValue(int setting) override;
    // A setting's limits on a board; -1 where it has none.
    double minimumValue(UnitBoards board, int setting) const;
    double maximumValue(UnitBoards board, int setting) const;
    QVariant visibilityValue(int setting) override;
    int decimals(int setting) override;
    QString regExValidator(int setting) override;
    // The rule of a board's or breaker's name, measured in the bytes of
    // UTF-8 its record keeps (nameBytes); no other text has one.
    QString textRefusal(int setting, const QString &text) override;
    bool textFits(int setting, const QString &text) override;
    // The value rule of a board's setting, the catalogue's that the store
    // holds every write of the board to: for the selected board, or for
    // `board`. A subfeed panelboard's number past the last says that the
    // unit holds no more subfeed panelboards.
    QString valueRefusal(int setting, const QVariant &value) override;
    QString valueRefusal(UnitBoards board, int setting, const QVariant &value) const;
    QVariant params(int setting) override;
    Q_INVOKABLE virtual double decimalsRound(int setting);
    Q_INVOKABLE virtual int indentLevel(int setting);
    Q_INVOKABLE virtual bool readOnly(int setting, const QVariantList &changedVals = QVariantList());

    // --- Writing ------------------------------------------------------------
    // Stores a board's setting and the settings that follow it (the
    // follow-ups of the catalogue's rows: board enables, logical numbers and
    // names, the EPO's and the transformer's alarms, the transformer
    // current), then what storing them sets off: the mains event master and
    // its record, the output contacts of the EPO, the transformer current
    // of a mains voltage. Rating writes are queued for the rating question.
    Q_INVOKABLE virtual void setSettingValue(App::UnitIndex::UnitBoards board, int setting, const QVariant &value);
    // Nothing until a row was selected.
    Q_INVOKABLE void setSettingValue(int setting, const QVariant &value) override;
    // One save's values of a board, indexed by setting (an invalid entry is
    // no part of the save), stored in the write order, each with its
    // follow-ups. A follow-up derives from the save's values and leaves
    // every value the save stores as the save has it, so that the store
    // holds what the validation built the records from. Judges nothing: the
    // caller validated the values. Returns the settings of each board that
    // follow the save's values and that it leaves open (followUps), changed
    // or not, and those its effects wrote. `held`, when given, is what the
    // save holds besides (values it leaves unwritten as already stored): no
    // follow-up changes them either.
    QMap<int, QList<int>> storeValues(const QMap<int, QVariantList> &values,
                                      const QMap<int, QVariantList> *held = nullptr);
    // Stores one save of a board that validate() passed, as storeValues
    // does; where the save leaves a setting of the board open that follows
    // its values, the board's records are built again from the store.
    void storeSavedValues(UnitBoards board, const QVariantList &changedVals);
    // The same for the selected board: the screens' store of a save.
    Q_INVOKABLE void setSettingValues(const QVariantList &changedVals) override;
    // The order one save writes `settings` of `board` in: each setting
    // before the settings it derives (derivedSettings), otherwise by number.
    QList<int> inWriteOrder(UnitBoards board, const QList<int> &settings) const;
    // The settings of the same board that storing `setting` derives: those
    // its follow-ups write and those the screens recompute with it.
    QList<int> derivedSettings(UnitBoards board, int setting) const;
    // Boards in the order a write of several stores them: the system, the
    // transformers before the inputs they switch, then the rest by number.
    static QList<int> boardWriteOrder(const QList<int> &boards);
    // The values that follow a change, by board and setting, without
    // writing: the catalogue's one engine (UnitCatalogue::followUps) over
    // the store, which every writer and the screens' recompute run.
    QMap<int, QVariantList> followUps(const QMap<int, QVariantList> &change, const QMap<int, QVariantList> &kept,
                                      QMap<int, QList<int>> *open = nullptr) const;
    // The value `settingToUpdate` should take now that `settingUpdated` is
    // about to become `value`, the others of the board standing at
    // `changedVals` (indexed by setting): what the follow-ups give it, else
    // the value it holds, for every follower of `settingUpdated` (what each
    // writer will leave); invalid for a setting that does not follow it.
    // Stores nothing.
    // The board form has a name of its own: under one name QML would take a
    // call of the selected-board form whose value is a number for the board
    // form, the setting numbers shifted by one.
    Q_INVOKABLE virtual QVariant settingValueUpdatedBoard(App::UnitIndex::UnitBoards board, int settingToUpdate, int settingUpdated,
                                                          const QVariant &value,
                                                          const QVariantList &changedVals = QVariantList());
    Q_INVOKABLE QVariant settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &value,
                                             const QVariantList &changedVals = QVariantList()) override;
    // The smallest free number of each logical numbering.
    int nextBranchPanelId() const;
    int nextSubfeedPanelId() const;
    int nextSubfeedBreakerId(const QVariantList &changedVals) const;
    // A breaker's settings go back to their factory defaults. Each of
    // these asks the role of the breakers' Installed entries
    // (UnitCatalogue::breakerRole).
    void clearBreaker(UnitBoards board, int slot);
    // Clears every breaker of a panel board and saves its records.
    void clearPanel(UnitBoards board);
    void deleteBreaker(UnitBoards board, int breakerStartSlot);
    // Whether the user may clear the breakers in these slots of the board
    // (every branch slot for none given); a refusal is logged with
    // `action`. The status screen asks it before it acts.
    bool mayClearBreakers(UnitBoards board, const QList<int> &slots, const char *action) const;

    // --- Dependent settings -------------------------------------------------
    // The settings recomputed (by settingValueUpdated) when `setting` changes.
    Q_INVOKABLE virtual QList<int> settingsToUpdate(App::UnitIndex::UnitBoards board, int setting);
    Q_INVOKABLE QList<int> settingsToUpdate(int setting) override;
    // Moves the mains event master off a board that was just disabled.
    void reassignMainsEventMaster();
    // Lookups over breakerList(): -1 when there is none.
    int breakerSlotAt(UnitBoards board, int index) const;
    int breakerIndexForSlot(UnitBoards board, int slot) const;

    // --- Breaker slots ------------------------------------------------------
    // The enabled branch breakers of a panel board that take a slot another
    // enabled breaker holds, with the pending values over the stored ones,
    // where the place of either is pending: one message each, naming both;
    // empty when none. Every writer refuses such a change: the validation
    // of a save or an import, a single write, the settings store's.
    QString slotClashes(UnitBoards board, const QVariantList &changedVals) const;
    // A change list that holds one value.
    static QVariantList pendingValue(int setting, const QVariant &value);
    QString valueRefusal(const QString &path, const QVariant &value) const override;

    // --- CT blocks ----------------------------------------------------------
    // One CT's settings (pending values first) into a record entry, and a
    // record entry back into the settings it differs from. `ctOffset` is the
    // CT's CtLabel number minus CtLabel.
    void ctConfigFromSettings(UnitBoards board, int ctOffset, const QVariantList &changedVals,
                              CtConfig &entry);
    void ctConfigToSettings(const CtConfig &entry, int ctOffset, UnitBoards board);

    // --- Inputs and transformers --------------------------------------------
    // Builds the transformer records of an input or transformer board into
    // the image; false only when input 2 is enabled without input 1, an
    // import's too (validateImport judges it on the imported inputs).
    bool validateXfmBoard(UnitBoards board, const QVariantList &changedVals, bool forceAll);
    // Writes a transformer record's fields into the settings they differ from.
    void applyXfmUnitRecord(const XfmUnitConfig &record, int xfmIndex);
    void applyXfmCtRecord(const XfmCtConfig &record, int xfmIndex);

    // --- Validation and save ------------------------------------------------
    // Checks a board's pending values and builds its records into the
    // images; SYSTEM checks every enabled board. Messages go to
    // lastValidationResults(board).
    Q_INVOKABLE bool validate(const QVariantList &changedVals) override;
    Q_INVOKABLE virtual bool validate(App::UnitIndex::UnitBoards board, const QVariantList &changedVals, bool import = false,
                                      bool forceAll = false);
    // Commits what the last validation built and applies the rules that
    // need the stored values.
    Q_INVOKABLE void saveComplete() override;
    Q_INVOKABLE virtual void saveComplete(App::UnitIndex::UnitBoards board, bool import = false);
    // One save of the system settings that the settings store shows (every
    // value SYSTEM's, XfmrInstalled XFM 1's), indexed by setting: validated
    // together as SYSTEM and as XFM 1, then stored and committed. When a
    // validation refuses them nothing is stored and every message is in
    // lastValidationResults(SYSTEM).
    bool saveSystemSettings(const QVariantList &changedVals) override;
    // One save of a board's values, indexed by setting, as a screen's save
    // of that board: validated, then stored and committed. When the role
    // or the validation refuses them nothing is stored; the validation's
    // messages are in lastValidationResults(board).
    bool saveBoardSettings(UnitBoards board, const QVariantList &changedVals);
    // An import's values, indexed by setting, of every board it writes,
    // validated as the state the import leaves (as an import): while one
    // board is judged the others read their imported values, so the rules
    // across boards hold whatever the order of the boards. The boards
    // refused, each with its messages in lastValidationResults; when any
    // is, or when the values are only judged (`judgeOnly`: an import that
    // refuses other values), the records and the save flags are as they
    // were before.
    QList<UnitBoards> validateImport(const QMap<int, QVariantList> &values, bool judgeOnly = false) override;
    // Stores an import's values that validateImport passed, as storeValues
    // does, where no follow-up of one value overwrites another the import
    // holds (`held`: every value of the file, `values` among them, changed
    // or not), then judges each board of `values` again on what is now
    // stored and commits its records from there. Each board that fails that
    // judgement, with its messages; its records are committed as it stands
    // all the same.
    QStringList storeImport(const QMap<int, QVariantList> &values, const QMap<int, QVariantList> &held) override;
    // Before a save of the selected board: a question naming the breakers
    // the save would clear (a layout, pole-count or CT-interface change, or
    // a large A side over an installed B side) and the boards it would
    // switch off; empty when none would go.
    Q_INVOKABLE QString saveQuestion(const QVariantList &changedVals) override;
    QString saveQuestion(UnitBoards board, const QVariantList &changedVals) const;

    // State of the save cycle, for inspection.
    bool savePending() const { return m_savePending; }
    QVariantList ratingChanges() const { return m_ratingChanges; }
    bool isRatingUpdateScheduled() const { return m_ratingUpdateTimer.isActive(); }
    const PbmConfigImage &pbmImage() const { return m_pbmImage; }
    const SfmConfigImage &sfmImage() const { return m_sfmImage; }
    const XfmConfigImage &xfmImage() const { return m_xfmImage; }

    // --- Defaults from ratings ----------------------------------------------
    // The primary ratings and auto-zero levels of a breaker's CTs from its
    // rating (for XFM 1: of its phase and neutral CTs from its output
    // current, and its ground threshold from its power). Written at once, or
    // validated and saved board by board, the breaker's own board first.
    // Each writes what its entries let the user's rating change derive
    // (UnitCatalogue::followUpRole), or everything within a run of the
    // program's own.
    void applyRatingDefaults(UnitBoards board, bool mainsBreaker, int breakerIndex, bool writeDirectly);
    // A panel board's (or a subfeed module's with equal subfeeds) identity,
    // sensing and breakers; nothing unless enabled. The values are judged
    // together and written all or none (storeBuiltValues). Whether the
    // board was built.
    bool createPanelDefaultConfig(UnitBoards board, int panelNumber, int mainsRating, int mainsTripPercent,
                                  int numPoles, int numBranchBreakers, bool mainsAux, bool mainsBell,
                                  bool branchAux, bool branchBell, bool enabled, int branchTripPercent);
    // Groups of equal subfeeds from `firstIndex` on, written as
    // createPanelDefaultConfig writes; consumes the three lists and advances
    // `nextBreakerNumber` even when it writes nothing. Whether the module
    // was built.
    bool createSubfeedDefaultConfig(UnitBoards board, QList<int> &counts, QList<int> &ratings,
                                    QList<int> &tripPercents, int firstIndex, int &nextBreakerNumber, bool aux,
                                    bool bell, bool enabled);

    // --- Default configuration from model numbers ---------------------------
    // Writes the boards the model numbers describe: `board`, or every board
    // for NumBoards. Flags the boards built; validates and saves nothing.
    void createDefaultConfigFromModelNumbers(UnitBoards board, QVector<bool> &configuredBoards);
    // XFM 1 and the input boards from the transformer model number.
    void createXfmDefaultConfig(QVector<bool> &configuredBoards);
    static void decodeSensingCode(char code, bool &subfeedAux, bool &subfeedBell, bool &panelAux, bool &panelBell);
    static void decodeSubfeedExtensionCode(char code, QList<int> &counts, QList<int> &ratings,
                                           QList<int> &tripPercents);
    static void decodeDistributionCode(char code, QList<int> &counts, QList<int> &ratings,
                                       QList<int> &tripPercents);

    // --- Default configuration run ------------------------------------------
    // Clears and rebuilds one board (0..22) from the model numbers, or asks
    // it over the bus to reset itself. Runs on the presenter's thread: a
    // call from another thread waits there until it is done.
    void resetBoardToDefaults(UnitBoards board);
    // The validation messages collected by the last default-configuration
    // run, a line saying so among them where it left no board enabled.
    QString defaultConfigErrors() const { return m_defaultConfigErrors; }

    // --- Refresh from device records ----------------------------------------
    // Takes every configuration record that someone else wrote since the
    // presenter last saw it back into the settings; the system settings win
    // over a record's copy of them.
    void refreshFromDevice();

    // --- Settings lists and export ------------------------------------------
    // The setting numbers a board shows, in display order; `full` adds the
    // breaker blocks of a panel board and the leading settings of a B side.
    QVariantList boardSettingsList(UnitBoards board, bool full) const override;
    bool exportSettings(QSettings &out) override;

    // --- Names --------------------------------------------------------------
    QString boardName(UnitBoards board) const;
    QString boardNameForNode(int node, int side) const;
    QString breakerName(UnitBoards board, int slot) const;
    QString breakerNameForNode(int node, int side, int slot) const;
    QString componentName(int event, int node, int side, int slot, bool logEntry) const override;
    QString subComponentName(int event, int node, int side, int slot, int subUnit) const override;

public Q_SLOTS:
    // Rebuilds the board list and selects its first row.
    void init() override;
    void executeCreateDefaultConfig();
    void completeCreateDefaultConfig();
    void handleLabelChanged(const QString &group);
    void valueChanged(const QString &group, const QString &key);
    void startUpdateDefaultRatingConfig();
    // Shows the wait panel, then builds the default configuration of every
    // board from the model numbers and shows the result.
    void createDefaultConfiguration();
    // The Yes of the rating question: the CT defaults again of the breakers
    // the question was put for, as the presenter queued them; nothing when
    // no question is open.
    void updateDefaultConfigFromRating();

private:
    // The rule sets whose change flags a validation touched.
    enum RuleSet : unsigned { XfmRules = 1, PbmRules = 2, SfmRules = 4 };

    // The images and the pending-save flag as an outermost validation found
    // them.
    struct ImagesBefore
    {
        PbmConfigImage pbm;
        SfmConfigImage sfm;
        XfmConfigImage xfm;
        bool savePending;
    };
    // Every flag of the save cycle, kept across a save nested in another.
    struct SaveFlags
    {
        bool savePending;
        bool pbmUnit, pbmCt, pbmPanel, pbmLayout, pbmCtRemapPending;
        bool sfmUnit, sfmCt, sfmPanel;
        bool xfmUnit, xfmCt;
    };
    SaveFlags saveFlags() const;
    void restoreSaveFlags(const SaveFlags &flags);

    bool validateBoard(UnitBoards board, const QVariantList &changedVals, bool import, bool forceAll);
    // Refuses pending numbers beyond what their record fields hold, naming
    // the range, and pending names of a length the screen's editor does not
    // take; each value refused goes to `unfit`.
    bool valuesFitTheirFields(UnitBoards board, const QVariantList &changedVals, QList<int> *unfit);
    // The mains breaker's phase over-current warning level below its fault
    // level (ISettings::levelsInOrder), when a value of the pair changes.
    bool mainsLevelsInOrder(UnitBoards board, const QVariantList &changedVals);
public:
    // The room of a name (a board's, a breaker's) in its record: bytes of
    // UTF-8, 32 for a board, 24 for a breaker, which the records' fields
    // hold whole with their terminating zero; -1 for a setting that is no
    // name.
    static int nameBytes(int setting);
    // The one rule of a name, for every path that stores one (a screen, the
    // import): not empty, not blank, within its room. Empty when it passes.
    static QString nameRefusal(int setting, const QString &name);

private:
    QString settingName(UnitBoards board, int setting);
    bool validatePanelBoard(UnitBoards board, const QVariantList &changedVals, bool import, bool forceAll);
    bool validateSfmBoard(UnitBoards board, const QVariantList &changedVals, bool import, bool forceAll);
    void clearChangeFlags(unsigned ruleSets);
    void clearBreakers(UnitBoards board);
    // Whether the user's value of a board's setting may be stored: its
    // board and setting, the role, the row's rule and, outside a save, the
    // breakers' slots; each refusal is logged. The value in its one form.
    // The rule reads the state the save leaves (`leaves` over the store, by
    // default the save's values while one is stored): an option another of
    // its values gives is one of the setting's options.
    bool mayStore(UnitBoards board, int setting, const QVariant &spelled, QVariant *value,
                  const QMap<int, QVariantList> *leaves = nullptr) const;
    // Stores one value judged by mayStore, with what storing it sets off
    // besides the settings that follow it (applyWriteEffects); notes a
    // master board switched off for chooseMasterIfDisabled.
    void storeValue(UnitBoards board, int setting, const QVariant &value);
    // The same for a value that follows a change, held to its row's rule.
    void storeFollower(UnitBoards board, int setting, const QVariant &value);
    void applyWriteEffects(UnitBoards board, int setting, const QVariant &value);
    // Once a change is stored: a new mains event master where it switched
    // the master's board off.
    void chooseMasterIfDisabled();
    // A board's value to write: its board, its setting and the value.
    using Written = QPair<UnitBoards, QPair<int, QVariant>>;
    // Values by board in the order a change writes them.
    QList<Written> writeOrder(const QMap<int, QVariantList> &values) const;
    // While a save stores its values: whether it stores this setting itself.
    bool storedBySave(UnitBoards board, int setting) const;
    // A write that an effect makes (the new mains event master): nothing
    // where the save under way stores the setting itself.
    void deriveSetting(UnitBoards board, int setting, const QVariant &value);
    // The values a board's records are built from after a save stored
    // them: the stored value of each setting the save held or its
    // follow-ups derived.
    QVariantList storedNow(UnitBoards board, const QVariantList &saved, const QList<int> &derived) const;
    // Builds a board's records again from the store when follow-ups of its
    // save derived values the save did not hold, on the board or on another
    // whose values its records carry too (XFM 1's the inputs' switches, a
    // panel board's its B side's); `derived` by board, as storeValues gives
    // it. A failure keeps what the save's validation built, with a warning.
    void rebuildDerived(UnitBoards board, const QVariantList &saved, const QMap<int, QList<int>> &derived);
    // The values the rating defaults of a breaker derive, each with the
    // board whose CT it belongs to: without the settings `kept` holds by
    // board (those the save that changed the rating stored itself), and
    // without those the user may not have follow the rating.
    using RatingDefault = QPair<UnitBoards, QPair<int, QVariant>>;
    QList<RatingDefault> ratingDefaults(UnitBoards board, bool mainsBreaker, int breakerIndex,
                                        const QMap<int, QSet<int>> *kept) const;
    bool mayDerive(UnitBoards board, int setting) const;
    // Whether any queued rating change derives a value the user may have.
    bool ratingChangesDeriveAnything() const;
    // No rating question to put: the queued changes and what their saves
    // stored go.
    void clearRatingChanges();
    void setOutputContactSource(int setting, int option);
    int outputContactOption(int setting) const;
    void recomputeTransformerCurrent(const QVariant &mainsVoltage);
    // The saves of other boards that a stored setting calls for. Inside a
    // save cycle they wait until the save has stored all of its values, so
    // that the records they commit are built from the finished store.
    void saveBoardsFromStore(const QList<UnitBoards> &boards);
    void runFollowUpSaves();
    // Commits the unit and panel records of a board as the store has them.
    void commitFromStore(UnitBoards board);
    void clearStoreGroup(const QString &group);
    // Straight into the store: no follow-ups, no rating queue.
    void storeSetting(UnitBoards board, int setting, const QVariant &value);
    // A board's values that a build from the model numbers gives, indexed
    // by setting: each judged by its row's rule on the board as the values
    // leave it, then all written as one save (with what follows them), or
    // none. A refusal is logged and joins the default configuration's
    // result, naming the board and why. Whether they were written.
    bool storeBuiltValues(UnitBoards board, const QVariantList &values);
    // The data model's presentation, else the store's; none for a presenter
    // without one.
    Pelmora::PresentationManager *presentationManager() const;
    Pelmora::IShellPresenter *shellPresenter() const;
    void sendBoardReset(UnitBoards board);
    void loadImages();
    void refreshXfmBoards();
    void refreshPanelBoards();
    void refreshSfmBoards();
    void applyPanelUnitRecord(const PbmUnitConfig &record, int module);
    void applyPanelCtRecord(const PbmCtConfig &record, int module);
    void applyPanelRecord(const PbmPanelConfig &record, int module, int panel);
    void applySfmUnitRecord(const SfmUnitConfig &record, int x);
    void applySfmCtRecord(const SfmCtConfig &record, int x);
    void applySfmPanelRecord(const SfmPanelConfig &record, int x);
    void appendValidationText(UnitBoards board, const QString &text);
    // The parts of saveQuestion: the boards a save switches off, and the
    // breakers it clears; each empty when there are none.
    QString disablingText(UnitBoards board, const QVariantList &changedVals) const;
    QString clearingText(UnitBoards board, const QVariantList &changedVals) const;

    // Rebuilds the board list, keeping the selected row while it exists.
    void rebuildBoardList();
    // Ends a save: the board list follows the Enabled values it stored.
    void endSave();
    QString translatedBoardName(int board) const;
    // The items table's second column: whether the board is enabled in the
    // configuration (empty for the system row).
    QString enabledMark(UnitBoards board) const;
    QString rowText(int board, const QVariantMap &labels);
    bool crossConfig(UnitBoards board) const;
    int optionIndex(UnitBoards board, int setting) const;

    Model::DataModel *m_dataModel; // not owned
    // The rows of every board's settings over the store; while validateImport
    // runs, every board but the one judged reads the import's values there.
    UnitCatalogue m_catalogue;
    bool m_savePending = false;
    bool m_boardListStale = false; // an Enabled value was stored inside a save
    bool m_pbmUnitChanged = false;
    bool m_pbmCtChanged = false;
    bool m_pbmPanelChanged = false;
    bool m_pbmLayoutChanged = false;
    bool m_pbmCtRemapPending = false;
    bool m_pbmCtRemapping = false;
    bool m_sfmUnitChanged = false;
    bool m_sfmCtChanged = false;
    bool m_sfmPanelChanged = false;
    bool m_xfmUnitChanged = false;
    bool m_xfmCtChanged = false;
    QMetaEnum m_settingEnum;
    QString m_selectedBoardName;
    QVector<QString> m_validationResults;
    QStringList m_boardNames;
    QList<UnitBoards> m_rowBoards;
    QelModels::TableModel *m_items; // child
    PbmConfigImage m_pbmImage;
    SfmConfigImage m_sfmImage;
    XfmConfigImage m_xfmImage;
    QTimer m_createDefaultTimer;
    QTimer m_completeDefaultTimer;
    QTimer m_ratingUpdateTimer;
    QVariantList m_ratingChanges;
    // The changes the open rating question was put for; its Yes runs them.
    QVariantList m_ratingQuestion;
    // The settings that the saves which changed ratings stored themselves,
    // by board: until the rating question is put, then while its answer
    // runs (m_ratingKept), the derived defaults leave them as stored.
    QMap<int, QSet<int>> m_ratingSaved;
    QMap<int, QSet<int>> m_ratingAsked;
    const QMap<int, QSet<int>> *m_ratingKept = nullptr;
    QString m_defaultConfigErrors;
    int m_validateDepth = 0;
    unsigned m_rulesRun = 0;
    bool m_transformerCurrentDue = false;
    bool m_masterDisabled = false; // a stored change switched the master's board off
    QList<UnitBoards> m_boardsToSave;
    // While storeValues runs: the save's values by board, and the settings
    // of each board its follow-ups derived.
    const QMap<int, QVariantList> *m_saveValues = nullptr;
    // While validateImport runs: the import's values by board, the state
    // each of them is judged in.
    const QMap<int, QVariantList> *m_importValues = nullptr;
    QMap<int, QList<int>> m_derived;
    // The role that asked for the default configuration run; -1 for none.
    int m_defaultRunRole = -1;
};


} // namespace App
