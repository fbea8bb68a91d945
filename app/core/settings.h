#pragma once

#include "configureunitcalls.h"
#include "settingsfiles.h"
#include "settingslock.h"
#include "settingsreadback.h"

#include <isettings.h>

#include <QHash>
#include <QMap>
#include <QMetaEnum>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <memory>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

namespace Pelmora {
class IConfigureUnitPresenter;
}

namespace App {

class UnitCatalogue;

// The program's settings: every numbered setting, the program's own
// additions and thresholds, the custom labels and the unit configuration's
// board groups, kept in one INI text that lies on disk encrypted as a whole.
// While the store lives, reads and writes go to a plain working copy in the
// private folder; the encrypted file is rewritten 500 ms after the first
// change of a burst and when the store is destroyed. A store that may write
// holds the file's lock for its life: a second one on the same file, in
// this program or another, opens it but writes nothing. A write that fails
// is reported (saveFailed) and tried again; what it could not save is kept
// in the private folder when the store ends, once it is there whole, and
// named by the next store.
class Settings : public Pelmora::ISettings
{
    Q_OBJECT
public:
    // The program's own settings, continuing the interface's numbering.
    enum AdditionSettings {
        XfmrModelNumber = CUSTOM_SETTING, // 126
        TolvarLeft1ModelNumber,
        TolvarLeft2ModelNumber,
        TolvarRight1ModelNumber,
        TolvarRight2ModelNumber, // 130
        HIBRestartProcedure,
        HIBOverTemperatureShutdown,
        HIBVoltageMeasurementModule,
        HIBDualInputSynchronizationModule,
        HIBNoMonitoring, // 135
        // Proxies of the unit's own settings, each on the board that holds it.
        SystemEventLatching, // 136
        StartSystemSettings = SystemEventLatching,
        SystemInputVoltage,
        SystemVoltage,
        SystemOverVoltageSetpoint,
        SystemUnderVoltageSetpoint, // 140
        SystemOverVoltageEnable,
        SystemUnderVoltageEnable,
        SystemFrequency,
        SystemFrequencyDeviationSetpoint,
        SystemFrequencyDeviationEnable, // 145
        SystemEPOInstalled,
        SystemLEPOEnabled,
        SystemREPOEnabled,
        XfmrInstalled, // 149
        EndSystemSettings = XfmrInstalled,
        OutputContact1ContactSource, // 150
        OutputContactContactSourceStart = OutputContact1ContactSource,
        OutputContact2ContactSource,
        OutputContactContactSourceLast = OutputContact2ContactSource,
        OutputContact1HoldDuration,
        OutputContactHoldDurationStart = OutputContact1HoldDuration,
        OutputContact2HoldDuration,
        OutputContactHoldDurationLast = OutputContact2HoldDuration,
        InputContactCustomer1String, // 154
        InputContactSettingsStringStart = InputContactCustomer1String,
        InputContactCustomer2String,
        InputContactCustomerStringEnd = InputContactCustomer2String,
        InputContactInternal1String, // 156
        InputContactInternalStringStart = InputContactInternal1String,
        InputContactInternal2String,
        InputContactInternal3String,
        InputContactInternal4String,
        InputContactInternal5String, // 160
        InputContactInternal6String,
        InputContactInternal7String,
        InputContactInternal8String,
        InputContactSettingsStringEnd = InputContactInternal8String,
        InputContactCustomer1Type, // 164
        InputContactTypeStart = InputContactCustomer1Type,
        InputContactCustomer2Type,
        InputContactCustomerTypeEnd = InputContactCustomer2Type,
        InputContactInternal1Type, // 166
        InputContactInternalTypeStart = InputContactInternal1Type,
        InputContactInternal2Type,
        InputContactInternal3Type,
        InputContactInternal4Type,
        InputContactInternal5Type, // 170
        InputContactInternal6Type,
        InputContactInternal7Type,
        InputContactInternal8Type,
        InputContactSettingsTypeEnd = InputContactInternal8Type,
        InputContactCustomer1Delay, // 174
        InputContactDelayStart = InputContactCustomer1Delay,
        InputContactCustomer2Delay,
        InputContactInternal1Delay,
        InputContactInternal2Delay,
        InputContactInternal3Delay,
        InputContactInternal4Delay,
        InputContactInternal5Delay, // 180
        InputContactInternal6Delay,
        InputContactInternal7Delay,
        InputContactInternal8Delay,
        InputContactDelayEnd = InputContactInternal8Delay,
        NumAdditionalSettings // 184
    };
    Q_ENUM(AdditionSettings)

    // Levels of the status views, kept under "All/Thresholds/<name>".
    enum Threshold {
        NoThreashold = 0,
        Temperature,
        BatteryTemperature,
        LoadPercent,
        LoadKw,
        BatteryCharge,
        BatteryTimeRemaining,
        LoadCriticalPercent,
        BatteryCriticalPercent,
        TopCritical,
        TopWarning,
        BottomCritical,
        BottomWarning,
        NumThresholds
    };
    Q_ENUM(Threshold)

    // A read-only store never writes, renames or removes the file it was
    // opened on; its working copy still takes the migration and any writes.
    enum class Access { ReadWrite, ReadOnly };

    static constexpr int FormatVersion = 4;
    // The largest settings file (or export) read, and the largest text it
    // may hold and its most lines, judged before the text is parsed: an
    // export of every setting of every board, each value 40 characters
    // that the INI text escapes (6 bytes each), is 13 MB of text in 47 536
    // lines; a unit set up on every screen exports about 2 MB of text.
    static constexpr qint64 MaxFileBytes = qint64(16) << 20;
    static constexpr qint64 MaxTextBytes = qint64(32) << 20;
    static constexpr qint64 MaxTextLines = 200000;
    // decrypt()'s error for a text of more than MaxTextLines lines.
    static constexpr int ErrorTooManyLines = 100;

    // Opens the settings file at `path` ("qv6-ui.ini" in the working folder
    // when empty). A file of a newer format is emptied when `clearNewer` is
    // set, kept as it is otherwise.
    Settings(const QString &path, bool clearNewer, Access access = Access::ReadWrite);
    ~Settings() override;

    void init() override;
    QString settingsFileName() const override;

    // The persistent file and its plain working copy. The path is empty
    // when no private folder could be had: the settings then live in memory
    // only and the file is not written.
    QString fileName() const { return m_fileName; }
    QString workingCopyPath() const { return m_workingCopyPath; }
    // Every key the store holds, in every group, with its value, changes not
    // yet on disk too: what a check of the whole store compares.
    QMap<QString, QVariant> storedValues() const;
    Access access() const { return m_access; }
    // The file was decrypted into the working copy.
    bool loaded() const { return m_loaded; }
    // Why a file that is there was not loaded (it could not be read, is
    // damaged, holds no settings, or could not be copied for use); empty
    // when it was, or when there is none.
    QString loadError() const { return m_loadError; }
    // The file is there but what it holds is not known: it could not be
    // read, or not copied for use. Nothing it might forbid is granted (no
    // PIN logs in, the unit counts as set up) and nothing is written to it.
    bool fileContentUnknown() const override { return m_fileUnknown; }
    // The file held settings of this program: its group "All" held the
    // format version or a known setting before anything was migrated.
    bool fileHeldSettings() const { return m_fileHeldSettings; }

    // Another store holds the file's lock, in another program (named by
    // its process id, 0 when unknown) or in this one: this store writes
    // nothing to the file.
    bool inUseElsewhere() const { return m_inUseElsewhere && m_lockProblem.isEmpty(); }
    qint64 holderPid() const { return m_holderPid; }
    // Why the file's lock cannot be taken, so that this store writes
    // nothing to the file; empty when it is not so.
    QString lockProblem() const { return m_inUseElsewhere ? m_lockProblem : QString(); }
    // Copies kept by earlier runs that hold changes the file lacks, found
    // when the store was opened and named there for the first time, oldest
    // first. A later store names them no more.
    QStringList keptCopies() const { return m_keptCopies; }
    // Whether two states of the settings differ in what a user set: the
    // bookkeeping the program writes by itself (the menu usage history, the
    // format version) does not count.
    static bool sameUserSettings(const SettingsSnapshot &a, const SettingsSnapshot &b);
    // The keys whose values differ between two states of the settings, set
    // in one and not in the other among them, the bookkeeping not counted.
    static QStringList changedKeys(const SettingsSnapshot &from, const SettingsSnapshot &to);
    // A changed key as the user knows it: the screen and the setting.
    QString changeName(const QString &key) const;
    // What a kept copy gives back, whenever it is imported: its run's
    // changes alone, as its record names them, each key with a value in its
    // text (a key its run removed is none). `base` with those laid over it.
    static SettingsSnapshot withRunChanges(SettingsSnapshot base, const SettingsSnapshot &inCopy,
                                           const QStringList &changed);
    // For the kept copy's text `keptText` that records its run's changes:
    // true, and in `text` what this store holds with them laid over it (the
    // settings an import of the copy takes); empty, with the reason, when
    // that text could not be made. False for a text without that record.
    bool runChangesOverStore(const QByteArray &keptText, QByteArray *text, QString *reason) const;

    // Writes the file now, with the waiting configuration save: true when
    // it holds every change. A failure is reported as the timer's are.
    bool saveNow();
    // What the last write could not save, why, and where it is kept, or
    // that it is kept nowhere and where nothing could be written; empty
    // after a write that succeeded.
    QString saveFailureText() const;
    // True when ending now would lose changes: they are neither in the file
    // nor kept whole in the working copy. Ask after saveNow().
    bool wouldLoseChanges() const;
    // What ending now would lose and why; empty when nothing would be.
    QString loseChangesText() const;
    // What the user must know from the start: the file is in use
    // elsewhere, could not be read (and is left as it is) or was damaged
    // (and is kept aside), or earlier runs kept changes it lacks. Empty
    // otherwise.
    QString startNotice() const;
    // The changes made so far count as told (by the start notice): a write
    // that fails reports only the changes made after. What the store holds
    // now is what the run started with: a copy that a killed run leaves
    // holds changes only where it differs from that.
    void markChangesReported();

    // Writes the PINs that the PIN rules allow for the current role and
    // `operation` (see pinChangeRefusals), judged together, so that PINs
    // that are consistent as a set are taken in one go; returns the refused
    // ones with the reason.
    QMap<int, QString> setPins(const QMap<int, QString> &pins, int operation = -1);

    // --- The rules of what is stored (settingsrules.cpp) -------------------
    // Messages of the input contacts: not blank, and no longer than the
    // bytes the unit's contact names hold (textBytes).
    // One line naming a value refused and why, as an import's result and a
    // refused Save list them.
    QString refusalLine(int setting, const QVariant &value, const QString &reason) const;
    // Whether a value may be stored under a group and key: the rule of the
    // numbered setting stored there, of the threshold, or of each label
    // that a label map changes; empty when it may. Every value stored by
    // key passes here.
    QString storeRefusal(const QString &group, const QString &key, const QVariant &value) const
    {
        return judgeStore(group, key, value, nullptr);
    }
    // The same, and where there is no refusal the form the value is kept in,
    // in `stored`: a board setting in its row's form, a numbered setting or
    // a threshold as the number it reads as, anything else as it is.
    QString judgeStore(const QString &group, const QString &key, const QVariant &value, QVariant *stored) const;
    // The room of the texts the unit's records carry: the input contacts'
    // messages and the unit's identity texts.
    int textBytes(int setting) const override;
    // The range of a threshold, in the stored unit; -1 for none. The levels
    // of the gauge and the bars (TopCritical, TopWarning, BottomCritical,
    // BottomWarning) are hundredths of a percent, 10 % to 110 %.
    static double thresholdMinimum(Threshold threshold);
    static double thresholdMaximum(Threshold threshold);
    // The thresholds proposed (by Threshold), judged together as they would
    // stand once all are written: each out of its range, and the changed
    // ones of a warning and critical pair out of order, are named with the
    // reason.
    QMap<int, QString> thresholdRefusals(const QMap<int, double> &proposed) const;
    // Writes the thresholds that thresholdRefusals lets by, judged
    // together; returns the refused ones with the reason.
    QMap<int, QString> setThresholds(const QMap<int, double> &levels);

    Pelmora::IConfigureUnitPresenter *configPresenter() const { return m_unit.presenter(); }
    // The proxies' values waiting for the configuration save.
    bool hasPendingSystemValues() const;

public Q_SLOTS:
    QVariant settingValue(int setting) const override;
    // The value as the file holds it, in its one form, even one that is no
    // value of its kind (which settingValue reads as the default): what an
    // import judges. A System* proxy reads its board's value.
    QVariant fileValue(int setting) const;
    bool setSettingValue(int setting, const QVariant &value) override;
    QVariant defaultValueForSetting(int setting) const override;
    QString settingType(int setting) const override;
    QString settingLabel(int setting, bool useCustom = true) const override;
    QString suffixForSetting(int setting) const override;
    int visibilitySetting(int setting) const override;
    QVariant visibilityValue(int setting) const override;
    QString regExValidator(int setting) const override;
    QString valueRefusal(int setting, const QVariant &value,
                         const QVariantList &changedVals = QVariantList()) const override;
    double minimumValue(int setting) const override;
    double maximumValue(int setting) const override;
    QVariant valueForOption(int setting, int optionIndex, const QVariantList &changedVals = QVariantList()) const override;
    int decimals(int setting) const override;
    bool readOnly(int setting, const QVariantList &changedVals = QVariantList()) const override;
    QVariant params(int setting) const override;
    bool isSupported(int setting) const override;
    QVariant getValue(const QString &group, const QString &key, const QVariant &defValue = QVariant()) const override;
    void setValue(const QString &group, const QString &key, const QVariant &value) override;
    QList<int> settingsToUpdate(int setting) const override;
    QVariant settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &settingValue,
                                 const QVariantList &changedVals = QVariantList()) const override;
    bool exportAllSettings(const QString &format, const QString &outFileName) override;
    QByteArray exportedSettings(const QString &format) override;

    // Group "All".
    QVariant getValue(const QString &key, const QVariant &defValue) const;
    QVariant getValue(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);

    // Removes the group and every group below it from the working copy; a
    // PIN below it stays unless the PIN rules let it go back to its default.
    void clearAllSettings(const QString &group);
    // Switches the write cache on or off without touching what it holds.
    void suspendCaching(bool suspend);
    void flushToDiskDelayed();

    double decimalsRound(int setting) const;
    double thresholdValue(Threshold threshold) const;
    // False, with a warning, when the threshold's rule refuses the value.
    bool setThresholdValue(Threshold threshold, double value);
    void saveConfPresenterSettings();
    // One Save of a settings screen: the values by setting identifier (keys
    // as text, as a script's object has them). The System* values among
    // them are validated together by the unit configuration first; when it
    // refuses them nothing is stored, the result is false and
    // lastSaveResults() says why. Otherwise every value is stored at once,
    // the time zone first, so that the file takes the whole Save in one
    // write.
    bool saveSettings(const QVariantMap &values);
    QString lastSaveResults() const { return m_lastSaveResults; }
    // Runs a waiting configuration save at once (shut-down calls it before
    // the presenters go).
    void savePendingConfiguration();

public:
    // Not slots: the unit configuration the store hands the System* settings
    // to is the start-up's choice, and a decrypted copy holds the PINs in
    // plain text.
    void setConfigPresenter(Pelmora::IConfigureUnitPresenter *presenter);
    bool decryptSettingsFile(const QString &inFileName, const QString &outFileName);

    using ISettings::optionForValue;
    // The store's own option lookup: the translated options of a setting.
    // Not a slot: QML would take it for the interface's lookup, whose third
    // argument is the translated flag.
    virtual int optionForValue(int setting, const QVariant &value, const QVariantList &changedVals) const;
    QStringList valuesForSetting(int setting, const QVariantList &changedVals = QVariantList()) const override;
    QString keyForSetting(int setting) const override;
    int writeOperation(int setting) const override;
    int keyOperation(const QString &key) const override;
    int settingCount() const override;

    // A model number of the transformer product line: at least two
    // characters, the first two "QS", "QK" or "QW" in any case.
    static bool isTransformerModel(const QString &modelNumber);
    // The unit name that a transformer model number gives, after XFM 1's
    // output power rating.
    static QString transformerUnitName(int rating);
    // A unit name that XFM 1's rating gave (transformerUnitName(previous))
    // follows the rating to `rating`; a name the user chose, or an import
    // brought, stays. It follows whoever changed the rating, the unit's
    // records included: the program's own write.
    static void followTransformerRating(Pelmora::ISettings &settings, int previous, int rating);

    // The encryption of the settings and export files.
    static QByteArray encrypt(const QByteArray &plain, int *error);
    static QByteArray decrypt(const QByteArray &cipher, int *error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void thresholdChanged(App::Settings::Threshold threshold);
    // A whole group went at once (clearAllSettings); valueChanged is not
    // sent for its keys.
    void groupCleared(const QString &group);
    // A write of the file failed while it had changes not yet reported;
    // saveFailureText() says what, why and where it is kept. The retries
    // that follow report again only after a further change.
    void saveFailed();
    // A write reached the file after a failure that saveFailed() told:
    // it holds every change now.
    void saveRecovered();

private:
    // Each held value that is no value of its kind (every reader reads the
    // default in its place), as a line for the log: its path, the value and
    // the default read.
    QStringList valuesReadAsDefault();
    // Unreadable: the file is there but could not be read (its content is
    // unknown); Undecryptable: it was read and is no settings file of this
    // key, claims more text or holds more lines than a settings file
    // holds, or holds no text at all.
    enum class DecryptResult { Ok, NoInput, Unreadable, Undecryptable };

    // Reads and decrypts the file into `plain`; `reason` says why one that
    // is there is Unreadable or Undecryptable.
    static DecryptResult readSettingsFile(const QString &fileName, QByteArray *plain, QString *reason);
    // Writes `plain` whole as an owner-only copy; false with the reason.
    static bool writePlainCopy(const QString &outFileName, const QByteArray &plain, QString *reason);
    // Writes the text read as the working copy, in the private folder or,
    // when that cannot take it, in a new one (moveToFallbackRoot); false
    // with where and why it could not be written.
    bool copyForUse(const QByteArray &plain, QString *problem);
    // Judges the text loaded: one of which nothing reads as a setting is
    // taken for a damaged file, one with lines that are no settings is
    // used without them and kept aside as it was; the start says so.
    void judgeLoadedText();
    // Copies the file to <file>.<suffix>-<time>; the copy's path, or empty
    // with the reason.
    QString keepFileCopy(const char *suffix, QString *reason);
    // What a file whose content is not known withholds, for the notices.
    static QString unknownFileText();
    // How the user gets the changes of a kept copy back.
    QString keptCopiesText() const;
    // Renames the file to <file>.<suffix>-<time> and says so in the log
    // (`reason`) and at the start (`userReason`); when that fails, the file
    // is blocked from being written, and the start says so too.
    void keepFileAside(const char *suffix, const QString &reason, const QString &userReason);
    // Takes the lock of what the settings file's name leads to now, letting
    // go of one held before; when another process holds it, or it cannot be
    // had, the store is in use elsewhere and says why in the log.
    void takeLock();
    // Brings the working copy to disk and reads it back: true when it holds
    // every setting of the store, `plain` its text; otherwise where and why
    // it could not be written goes to m_keepProblem.
    bool keepInWorkingCopy(QByteArray *plain);
    bool holdsKnownSettings() const;
    // True when the file now holds the working copy.
    bool flush();
    // For a store that found the file in use elsewhere, or its lock not to
    // be had: takes the lock once it can, and from then on writes the file,
    // as long as the file still holds what this store loaded.
    void takeOverReleasedFile();
    // Encrypts `plain` into the file; false with the reason in `error`
    // and, when the file itself could not be written, in `logged` too.
    bool writeFile(const QByteArray &plain, QString *error, QString *logged);
    // Whether the working copy, at the store's end, holds changes that
    // neither the file as loaded nor the file now holds.
    bool copyHoldsChanges();
    // The plain copy at `copy` holds changes of its run's: where what the
    // run started with is kept beside it, the keys that differ from that go
    // to `changed`; else it holds what the encrypted `file` lacks, or either
    // cannot be read.
    static bool holdsChangesOf(const QString &copy, const QString &file, QStringList *changed);
    // The keys in which the plain `copy` differs from what its run started
    // with, kept beside it; false when that is not there to compare.
    static bool runChanges(const QString &copy, QStringList *changed);
    // False when the run of the plain `copy` ended before its start was told
    // (markChangesReported()).
    static bool startWasTold(const QString &copy);
    // A new working copy's path: one of its own for a store that does not
    // hold the file's lock, or reads the file only.
    QString newWorkingCopyPath() const;
    // The settings of the encrypted `file`, none when there is no file;
    // false when it cannot be read.
    static bool snapshotOfSettingsFile(const QString &file, SettingsSnapshot *snapshot);
    // Takes the copies kept for the file that hold what it lacks, removes
    // the others; `fileKnown`: the file was loaded, or there is none. A copy
    // that names the keys its run changed is judged by those alone
    // (withRunChanges), laid over the file as loaded, and kept as it is; it
    // waits for a start that knows the file.
    void findKeptCopies(bool fileKnown);
    // True when the working copy on disk holds everything of the store;
    // `plain` is then its text.
    bool workingCopyComplete(QByteArray *plain);
    // Opens the working copy, for the store's own syncs only.
    void openWorkingCopy();
    // Syncs the working copy and, with `plain`, reads it back against what
    // the store held before: true when it holds that, `plain` its text. A
    // copy that changed or went behind the store is written again from what
    // the store holds, never taken for it.
    bool syncWorkingCopy(QByteArray *plain);
    // Writes every key of `held` into the working copy's object again and
    // removes any other, for the next sync to write the whole copy.
    void holdAgain(const SettingsSnapshot &held);
    // Every key of the working copy's object with the value it answers,
    // taken from the object once and kept with each change the store makes
    // there: a write's question whether it changes anything and a flush's
    // read-back then take no lookup in the object, which compares whole
    // paths down a tree and lists its keys by sorting them.
    SettingsSnapshot &heldValues();
    // After a change of the object that heldValues() was not given: taken
    // from the object again when next asked.
    void forgetHeldValues();
    // Writes `plain` as what the run started with, beside the working copy
    // (SettingsFiles::asStartedPath()): the file as loaded, the start-up's
    // own writes once told, and what the file holds after each write.
    void writeAsStarted(const QByteArray &plain);
    // At the store's end: keeps the working copy aside when it holds
    // changes that the file lacks, and says what is kept and what is lost.
    void keepUnsavedWorkingCopy();
    // The changed settings as the user knows them, in the order of their
    // last change.
    QString unsavedChanges() const;
    // That the changes are kept nowhere, where nothing could be written
    // and why.
    QString notKeptText() const;
    void noteUnsaved(const QString &key);
    void migrateFormat(bool clearNewer);
    void migrationStep(int step);
    void reapplyTimeZone();
    static bool isSystemProxy(int setting);
    static int proxyBoard(int setting);
    static int proxyUnitSetting(int setting);
    // The System* proxy whose unit setting is stored at a key path; -1 for
    // none.
    static int proxyAt(const QString &path);
    QString productName(const QString &modelNumber) const;
    // The one statement of how the model number's followers
    // (settingsToUpdate) follow it, for the screens' recompute and the
    // write alike: the value `setting` takes for the model number, invalid
    // where it stays.
    QVariant followModelNumber(int setting, const QVariant &modelNumber) const;
    // The settings that follow `setting`, now at `value`, as the screens
    // propose them (settingValueUpdated).
    void applyFollowers(int setting, const QVariant &value);
    QString thresholdKey(Threshold threshold) const;
    // The threshold stored under a key of group "All"; -1 for none.
    int thresholdAt(const QString &key) const;
    // The numbered setting stored under a key of group "All"; -1 for none.
    int settingAt(const QString &key) const;
    // judgeStore for a path joined and normalised as QSettings does
    // ("", "All/UnitName" is "All/UnitName").
    QString judgeStoreAt(const QString &path, const QVariant &value, QVariant *stored) const;
    QString labelsRefusal(const QString &group, const QVariant &labels) const;
    // The board and setting a path of the unit configuration's groups stores
    // (normalised); false for a path that is none.
    static bool boardSettingAt(const QString &path, int *board, int *setting);

    ConfigureUnitCalls m_unit; // the presenter is not owned
    // The rows of the board settings over this store: the rule of every
    // value stored under a board's group, with or without a presenter.
    std::unique_ptr<UnitCatalogue> m_boardRows;
    // Taken before the file is read, by a store that may write it.
    std::unique_ptr<SettingsLock> m_lock;
    QVector<QVariant> m_pendingSystemValues;
    QString m_lastSaveResults;
    std::unique_ptr<QSettings> m_settings;
    SettingsSnapshot m_held; // see heldValues()
    bool m_heldKnown = false;
    QString m_fileName;
    QString m_workingCopyPath;
    QTimer m_flushTimer;
    QMetaEnum m_additionEnum;
    QMetaEnum m_thresholdEnum;
    QTimer m_configSaveTimer;
    Access m_access;
    bool m_loaded = false;
    QString m_loadError;
    // The file is there, but what it holds is not known.
    bool m_fileUnknown = false;
    bool m_fileHeldSettings = false;
    // Set when the file was not loaded and could not be moved aside: it
    // must not be overwritten, so the store keeps its changes in the working
    // copy only.
    bool m_persistentBlocked = false;
    // The working copy holds changes that the file lacks.
    bool m_unsaved = false;
    int m_failedFlushes = 0;
    // The store does not hold the file's lock: another store holds it, or
    // it cannot be had (m_lockProblem says why). Nothing is written then.
    bool m_inUseElsewhere = false;
    qint64 m_holderPid = 0;
    QString m_lockProblem;
    // Why the lock could not be had at the start.
    QString m_startLockProblem;
    // The program that held the file at the start has let go of it, after
    // it changed the file.
    bool m_holderEnded = false;
    bool m_fileMissingAtStart = false;
    // The keys changed since the file was last written, and the latest of
    // them in the order of their last change.
    QSet<QString> m_unsavedKeys;
    QStringList m_lastUnsavedKeys;
    // The unsaved keys of the unit configuration last changed through the
    // System* proxies (Settings -> Unit), named as that screen names them.
    QHash<QString, int> m_proxyChanges;
    bool m_savingProxies = false;
    // A change came after the last failure reported.
    bool m_unreportedChanges = false;
    // What the log last said of a write that failed, and whether a change
    // came since: a retry of the same changes that fails for the same
    // reason is said once, not every few seconds.
    QString m_loggedFailure;
    bool m_changedSinceLogged = false;
    // A change came after markChangesReported(): the run keeps a copy only
    // then, never of the start's own writes alone.
    bool m_changedSinceTold = true;
    // markChangesReported() was called: the start is over.
    bool m_startTold = false;
    // Why the last write failed; empty after one that succeeded.
    QString m_saveError;
    // saveFailed() was emitted since the last write that succeeded.
    bool m_failureTold = false;
    // The working copy on disk holds every change the file lacks, as the
    // last write read it back; else m_keepProblem says where nothing could
    // be written and why.
    bool m_changesKept = false;
    QString m_keepProblem;
    // What the start found wrong with the file, for the start notice.
    QString m_fileProblem;
    // Where the working copy went when the private folder could not take
    // it, for the start notice.
    QString m_copyMoved;
    // The file's text as the store loaded it.
    QByteArray m_loadedText;
    QStringList m_keptCopies;
    // The working copy as the store's last sync left it.
    SettingsFiles::Identity m_copyIdentity;
    // setPins() has judged the PINs it writes.
    bool m_pinsJudged = false;
    // setThresholds() has judged the thresholds it writes.
    bool m_thresholdsJudged = false;
    // The numbered settings by their keys, built at the first lookup.
    mutable QHash<QString, int> m_settingByKey;
};

} // namespace App
