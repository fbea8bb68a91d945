#pragma once

#include "pelmora_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QList>
#include <QMap>
#include <QMetaEnum>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>

namespace Pelmora {

class PresentationManager;
struct SettingRow;
class TranslationManager;

// The settings object of the user interface: a catalogue of numbered
// settings (type, label, options, limits, defaults), grouped key/value
// access with a write cache that can be rolled back or flushed, and the
// custom labels of the interface. Storage is the derived class's.
class PELMORA_EXPORT ISettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool useSettingsCache READ useSettingsCache WRITE setUseSettingsCache NOTIFY useSettingsCacheChanged)
public:
    enum Setting {
        AlarmWindowTimeout = 0,
        AudibleAlarm,
        AutoLogoutTimer,
        BacklightOff,
        BatteryManufacturer,
        BatteryModel,
        BatterySerialNumber,
        BatteryCellNumber,
        BatteryNominalCellVoltage,
        BatteryType,
        BatteryTestDayOfWeek, // 10
        BatteryTestTimeOfDay,
        BatteryTestDurationType,
        BatteryTestDurationTime,
        BatteryTestDurationCapacity,
        BatteryMinimumCellVoltage,
        BatteryTestCycle,
        LowBatteryWarningType,
        LowBatteryWarningRemainingTime,
        LowBatteryWarningMinCellVoltage,
        BatteryAutomaticDisconnect, // 20
        BatteryDisconnectTemperatureLimit,
        BatteryWarningTemperatureLimit,
        Bypass,
        BypassKvaRating,
        BottomMeter,
        CheckTSCalibration,
        Country,
        ContentConfigData,
        ContentConfigDefaultIndex,
        Date, // 30
        DateFormat,
        DisplayTouchBeep,
        DnsServer,
        EnergySavingsConfig,
        EqualizeChargeDuration,
        EqualizeChargeVoltage,
        FontName,
        FontSize,
        GaugeTable,
        GettingStartedVisible, // 40
        InactivityTimer,
        InputWiringType,
        KvaPerModule,
        KvaRating,
        KvaCapacity,
        Language,
        OrsanaServiceLocalContactInformation,
        OrsanaServiceLocalName,
        LocationId,
        ManualBatteryTestDurationType, // 50
        ManualBatteryTestDurationTime,
        ManualBatteryTestDurationCapacity,
        ManualBatteryMinimumCellVoltage,
        MeasurementSystem,
        MenuUsageHistory,
        ModelNumber,
        ModelType,
        ModuleNumber,
        NetworkTimeType,
        NetworkTimeDNS, // 60
        NetworkTimeIP,
        NextServiceDate,
        NominalFrequency,
        NominalVoltage,
        ParameterButtons,
        PinAdmin,
        PinOperator,
        PinService,
        ScreenBrightness,
        ScreenResolution, // 70
        Screensaver,
        SerialNumber,
        ServiceWebSiteContactInformation,
        ServiceMonitoringContactInformation,
        ServiceLocalContactInformation,
        ServiceLocalName,
        SettingsFormatVersion,
        SkinName,
        StatusControlVisible,
        StatusIndicatorBrightness, // 80
        SystemIdentification,
        TagNumber,
        Time,
        UTCTime,
        TimeFormat,
        TimeProtocol,
        TimeZone,
        TimeZoneCountry,
        TimeZoneRegion,
        TopMeter, // 90
        UnitName,
        UnitVersion,
        WarrantyExpiration,
        BackFeedBreaker,
        BackFeedDisconnect,
        RectifierInputBreakerCB1,
        InvertOutputBreaker,
        InternalBypassBreaker,
        StaticSwitchDisconnectSwitch,
        ModuleBatteryDisconnect, // 100
        BypassInputBreaker,
        RectifierInputBreaker,
        InverterOutputBreaker,
        RectifierFeedBreaker,
        UpsInputBreaker,
        MaintenanceBypassBreaker,
        MaintenanceIsolationBreaker,
        SystemBypassBreaker,
        UpsSystemOutputBreaker,
        ModuleOutputBreaker, // 110
        LoadBankBreaker,
        BatteryIsolationSwitch,
        RemoteBackFeedBreaker,
        InputIsolator,
        BypassIsolator,
        MaintenanceBypassIsolatorQ3,
        OutputIsolator,
        InputTransformerIsolator,
        BypassTransformerIsolator,
        BypassIsolatorQ22, // 120
        OutputIsolatorQEN,
        MaintenanceBypassIsolatorQBP,
        OutputIsolationSwitch,
        StaticSwitchDisconnectSwitchQ33,
        BatteryCircuitBreaker, // 125
        CUSTOM_SETTING // 126: first identifier free for a derived class
    };
    Q_ENUM(Setting)

    // Custom-label group of the settings themselves.
    static const QString CustomLabelsName; // "Settings"
    // Default of ContentConfigData: one view showing panels 1 and 2.
    static const QString DefaultContentConfig;

    ISettings();
    ~ISettings() override;

    virtual void init();
    virtual QString settingsFileName() const = 0;
    // The settings file is there but what it holds is not known (it could
    // not be read): nothing it might forbid is granted. No PIN logs in, the
    // unit counts as set up, and the store writes nothing to the file.
    virtual bool fileContentUnknown() const { return false; }

    // Whether the unit was ever set up: a fact the store keeps of its own
    // (UnitSetUpKey), whatever its boards and its welcome page are now. Set
    // by whatever first leaves a board enabled (boardLeftEnabled) or ends
    // the welcome page; cleared only when the welcome page is made due again
    // (a service user's act) on a unit that enables no board. Only the
    // program writes it. A file kept before the fact was: set up once its
    // welcome page was done or a board is enabled. RoleGate::unitNeverSetUp
    // reads it.
    bool unitSetUp() const;
    static const QString UnitSetUpKey; // "UnitSetUp", in the group "All"
    // A write left a board enabled: a unit not set up is set up now, and
    // its welcome page ends with that.
    void boardLeftEnabled();

public Q_SLOTS:
    virtual QVariant settingValue(int setting) const;
    virtual bool setSettingValue(int setting, const QVariant &value);
    virtual QVariant defaultValueForSetting(int setting) const;
    virtual QString settingType(int setting) const;
    virtual QString settingLabel(int setting, bool useCustom = true) const;
    virtual QString settingLabelFromName(const QString &name) const;
    virtual QStringList optionsForSetting(int setting, const QVariantList &changedVals = QVariantList()) const;
    virtual QString suffixForSetting(int setting) const;
    virtual int visibilitySetting(int setting) const;
    virtual QVariant visibilityValue(int setting) const;
    virtual double minimumValue(int setting) const;
    virtual double maximumValue(int setting) const;
    virtual QVariant valueForOption(int setting, int optionIndex, const QVariantList &changedVals = QVariantList()) const;
    virtual int optionForValue(int setting, const QVariant &value, bool translated = false,
                               const QVariantList &changedVals = QVariantList()) const;
    virtual int decimals(int setting) const;
    virtual bool readOnly(int setting, const QVariantList &changedVals = QVariantList()) const;
    virtual QString regExValidator(int setting) const;
    virtual QVariant params(int setting) const;
    virtual bool isSupported(int setting) const;
    virtual QVariant getValue(const QString &group, const QString &key, const QVariant &defValue = QVariant()) const = 0;
    virtual void setValue(const QString &group, const QString &key, const QVariant &value) = 0;
    virtual QList<int> settingsToUpdate(int setting) const;
    virtual QVariant settingValueUpdated(int settingToUpdate, int settingUpdated, const QVariant &settingValue,
                                         const QVariantList &changedVals = QVariantList()) const;
    // The order in which one save writes `settings`: the time zone first
    // (dates and times are taken in it), then each setting before the
    // settings that follow it (settingsToUpdate), so that what the save
    // holds for a dependent is what stands; otherwise as given.
    QList<int> inWriteOrder(const QList<int> &settings) const;
    virtual bool exportAllSettings(const QString &format, const QString &outFileName) = 0;
    // The file exportAllSettings() writes, as bytes, for a writer that
    // writes them itself (the export panel's, into the folder it holds on
    // the medium chosen); empty for a format the store does not write and
    // when the export fails.
    virtual QByteArray exportedSettings(const QString &format) = 0;
    // The rule of a setting, the one that every path storing a value obeys
    // (a screen, an import, the write cache's flush) and that the screens
    // offer values by: why `value` may not be stored for `setting`, empty
    // when it may. It reads the catalogue: the options of a combo or switch,
    // the range and the kind of a number, an address, the pattern of
    // regExValidator, and the view layouts' form. No value (an invalid one)
    // passes: it is what a setting without a value holds. The clock, the
    // zone and the skin have rules of their own, the PINs the PIN rules.
    // `changedVals`: other settings as they would stand, by identifier.
    virtual QString valueRefusal(int setting, const QVariant &value,
                                 const QVariantList &changedVals = QVariantList()) const;
    // The room of a text setting where it lands: the bytes of UTF-8 that the
    // record carrying it keeps for it, its one measure; -1 for a setting no
    // record carries. A text that takes more is refused, so that every text
    // stored reaches its record whole.
    virtual int textBytes(int setting) const;
    // The one measure of a blank text, for every text stored: nothing in it
    // shows, only spaces of any kind (no-break, figure, ideographic ...),
    // control and format characters (U+0000, U+200B ...).
    static bool isBlank(const QString &text);
    // Whether a text holds a character no text stored may hold: a control
    // character (U+0000 ...: a record's text field ends at the first zero,
    // and a screen shows none of them), a line or paragraph separator
    // (U+2028, U+2029: a record's or a log's line breaks there) or half of a
    // surrogate pair (no character at all).
    static bool holdsControl(const QString &text);
    // Why a text holds such a character; empty when it holds none. The one
    // character rule of every text stored.
    static QString characterRefusal(const QString &text);
    // A text as a message quotes it: each such character spelled as \uXXXX,
    // so that a log line or a screen shows all of it (a zero would end the
    // line there).
    static QString shownText(const QString &text);
    // The rule of every text stored (a record's, a custom label, a view's
    // name), in a record field's room of `room` bytes of UTF-8 (-1 for no
    // measure): the character rule, not blank (isBlank), not empty unless
    // `mayBeEmpty` (a text not set), and within the room. Empty when it
    // passes.
    static QString recordTextRefusal(const QString &text, int room, bool mayBeEmpty);
    // Whether `text` fits the room of `setting`: what a keyboard lets the
    // user type. Any text fits a setting without a room.
    bool textFits(int setting, const QString &text) const;
    // valueRefusal of a text, as a screen's text rule asks it.
    QString textRefusal(int setting, const QString &text) const { return valueRefusal(setting, text); }
    // Whether a view name fits the view name rule's length.
    bool viewNameFits(const QString &name) const { return characterCount(name) <= MaxViewNameLength; }
    // The one form a number setting's value is stored in, the number its
    // frames and records take (NumberRule): a whole number setting's as an
    // integer, another's as a double. Any other setting's value, and a value
    // that reads as no number, come back as they are.
    QVariant canonicalValue(int setting, const QVariant &value) const;
    // Whether a value held for the setting is a value of its kind at all: a
    // number where a number is held, one of the options where there are
    // options (a timeout's seconds of one of its options, an option's
    // position one of the positions). A held value that is not reads as
    // the setting's default for every reader; any other is read as it is
    // held, whatever its range or step (valueRefusal judges writes).
    bool isOfItsKind(int setting, const QVariant &value) const;
    // Whether the setting reads as `value` already (in its one form): a
    // write of it changes nothing.
    bool holds(int setting, const QVariant &value) const;
    // The rule as a write meets it: a value the setting holds, written back
    // as it is (an unchanged row of a screen, the unit's own export
    // imported), changes nothing and is not refused for what it is; only
    // the settings written beside it (`changedVals`) may break it. Any
    // other value is judged by valueRefusal.
    QString writeRefusal(int setting, const QVariant &value, const QVariantList &changedVals = QVariantList()) const;
    // A number as the unit takes it, the one conversion the frames send and
    // the screens show: in steps of the setting's last decimal (tenths of a
    // hold time), half a step added and the rest cut; 0 for no number.
    qint64 takenSteps(int setting, const QVariant &value) const;
    // takenSteps in the setting's unit: 4.96 s of a hold time is 5.0 s.
    double takenNumber(int setting, const QVariant &value) const;
    // The rule of a view name of the status screen's layouts, which the
    // layout editor offers and the store obeys: 1 to MaxViewNameLength
    // characters, not blank, none of `otherNames`. Empty when it passes.
    QString viewNameRefusal(const QString &name, const QStringList &otherNames = QStringList()) const;
    // The rule of the view layouts (ContentConfigData) alone: a JSON list of
    // views the layout manager reads, one at least, each named by the view
    // name rule and showing at most MaxViewPanels positions, with a panel
    // the status screen shows in one of them at least and no other panel
    // (0 is an empty position). Empty when it passes; else every fault.
    QString layoutRefusal(const QString &text) const;
    // The rule of a custom label, the one the custom labels screen offers
    // and the store obeys: no text or an empty one (the built-in label), or
    // a text by the text rule (recordTextRefusal) of at most
    // MaxCustomLabelLength characters.
    // The pattern is for the screen's editor, which lets an empty text by.
    QString customLabelRegEx() const;
    QString customLabelRefusal(const QVariant &label) const;

public:
    static constexpr int MaxCustomLabelLength = 40;
    static constexpr int MaxViewNameLength = 15;
    // The rule between a warning level and its critical level, whichever
    // levels they are (the status bars', a mains breaker's over-current
    // pair): the warning comes first.
    static bool levelsInOrder(double warning, double critical) { return warning < critical; }
    // The positions of one view of the status screen.
    static constexpr int MaxViewPanels = 4;
    // The number of characters of a text as a reader counts them: code
    // points, so that a character beyond the first plane counts once.
    static int characterCount(const QString &text);
    // The panels the status screen can show, numbered from 1 in the order
    // its presenter offers them; -1 while no status screen is known.
    int shownPanelCount() const;
    // Whether `text` matches `pattern` whole.
    static bool matchesPattern(const QString &pattern, const QString &text);

    virtual QStringList valuesForSetting(int setting, const QVariantList &changedVals = QVariantList()) const;
    virtual QString keyForSetting(int setting) const;

    void setPM(PresentationManager *pm);

    // The PIN rules, for every path that writes a PIN: a PIN is four
    // digits, the service PIN is never empty, no two roles share a PIN, and
    // the operator has a PIN only while the administrator has one. Only an
    // administrator or a service user changes the operator's and the
    // administrator's PIN, only a service user the service PIN; `role` is
    // the user's (an IShellPresenter::UserRole), or NoUserRole to judge the
    // values alone. The PINs proposed are judged together, as they would
    // stand once all are written; the result names each one refused, with
    // a warning for the user that gives away no PIN. A PIN equal to the
    // stored one changes nothing and passes, but for an empty service PIN.
    // `operation` (an IShellPresenter::Operation, -1 for none) is what
    // writes the PINs: on a unit never set up, one that sets it up (the
    // welcome page's import, RoleGate::setsUp) finds its PINs public where
    // they are still the factory ones, which anyone may log in with, so
    // whoever runs it counts as the highest role such a PIN logs in (with
    // the factory PINs, any PIN changes).
    static constexpr int NoUserRole = -1;
    QMap<int, QString> pinChangeRefusals(const QMap<int, QString> &proposed, int role, int operation = -1) const;
    // The same for one PIN; empty when it may be written.
    QString pinChangeRefusal(int setting, const QString &pin, int role) const;
    // The lowest role (an IShellPresenter::UserRole) that may make every
    // change of `proposed` by `operation`, as the rules above judge roles:
    // ObserverRole when they change no PIN, or only PINs a public PIN's
    // role may change.
    int roleForPinChanges(const QMap<int, QString> &proposed, int operation = -1) const;
    static bool isPinSetting(int setting);
    // The settings that read the clock's moment (the date, the local and
    // the UTC time) rather than a value held.
    static bool readsClock(int setting);
    // The settings whose value, while none is held, is the clock's moment
    // (those that read the clock, and the battery test's time of day): an
    // export carries them only where held, an import takes them only from a
    // file that holds them, and never one that reads the clock.
    static bool defaultReadsClock(int setting);
    // The shell's current role; NoUserRole without a shell (before
    // start-up registers it, or a store on its own). While the write
    // cache's flush carries out a user's write, that user's role then.
    int userRole() const;
    // The PIN setting that a group and key address once the store joins and
    // normalises them as QSettings does ("All/PinAdmin", "/All//PinAdmin/"
    // ...); -1 for any other key.
    static int pinSettingAt(const QString &group, const QString &key);
    // A key path as QSettings reads it: no empty segments, no slash at
    // either end.
    static QString normalizedKeyPath(const QString &path);

    // --- Who may write --------------------------------------------------
    // Whether a derived store may write the value, by identifier or by the
    // group and key it stores under, judged on the path QSettings makes of
    // them ("", "XFM 1/BoardName" is XFM 1's group): a PIN only as the PIN
    // rules above allow for the current role; a group of the unit
    // configuration only as its presenter allows; a setting, or a group a
    // presenter keeps (setGroupOperation), only as the role gate lets its
    // operation run (RoleGate: the role, or a unit never set up). Every
    // other setting and group is open, and so is a write that changes
    // nothing. Without a shell no user writes (a store on its own, the
    // start-up before the shell): the PINs are judged by their values
    // alone; the program's own writes (OwnWrites) pass the role rules. A
    // refusal is logged.
    bool writeAllowed(int setting, const QVariant &value) const;
    bool writeAllowed(const QString &group, const QString &key, const QVariant &value) const;
    // Whether the group or key at `path` and everything below it may be
    // removed: as writeAllowed() for each, but for the PINs, which their
    // remover judges.
    bool removalAllowed(const QString &path) const;
    // The operation (an IShellPresenter::Operation) whose role a write of
    // the setting needs; -1 for a setting open to every role and for the
    // PINs, which the PIN rules judge; ProgramOnly for one that no user
    // writes, only the program (OwnWrites).
    Q_INVOKABLE virtual int writeOperation(int setting) const;
    static constexpr int ProgramOnly = 1000; // beyond the role gate's table: nobody's
    // The operation for a key of the group "All" that names no setting (a
    // subgroup of the derived store's); -1 for none.
    virtual int keyOperation(const QString &key) const;
    // The number of setting identifiers, the derived store's own included.
    virtual int settingCount() const;
    // Names a group that a presenter keeps its settings in: every write of
    // it, or below it, needs `operation`.
    void setGroupOperation(const QString &group, int operation);
    // While one lives, the store's writes are the program's own (its
    // start-up, an operation past its gate): they pass the role rules. The
    // PIN rules still hold.
    class PELMORA_EXPORT OwnWrites
    {
    public:
        explicit OwnWrites(const ISettings &settings);
        ~OwnWrites();
        OwnWrites(const OwnWrites &) = delete;
        OwnWrites &operator=(const OwnWrites &) = delete;

    private:
        const ISettings &m_settings;
    };
    bool ownWritesUnderWay() const { return m_ownWrites > 0; }
    // Whether a write that needs `operation` may go on now, as the store
    // judges its own (no user, the program's own writes, or the role gate's
    // answer); a refusal is logged with `what`. For a presenter that writes
    // only through the store. mayRun() is the same answer, silent.
    bool operationAllowed(int operation, const QString &what) const;
    bool mayRun(int operation) const;
    PresentationManager *presentationManager() const { return m_pm; }
    QString skinPath() const;
    QStringList skinNames() const { return m_skinNames; }

    // The translation manager is shared with the presentation manager.
    void setTranslationManager(const QSharedPointer<TranslationManager> &translations);
    QSharedPointer<TranslationManager> translationManager() const { return m_translations; }

    QVariant getCachedValue(const QString &group, const QString &key, const QVariant &defaultValue) const;
    void setCachedValue(const QString &group, const QString &key, const QVariant &value);

    bool useSettingsCache() const { return m_useSettingsCache; }
    void setUseSettingsCache(bool on);
    // Sets the flag alone: no rollback, caches kept; a change is announced.
    void setUseSettingsCacheFlag(bool on);
    Q_INVOKABLE void flushCache();
    // The write cache's value of a setting; invalid when none is cached.
    QVariant cachedSettingValue(int setting) const { return m_settingCache.value(setting); }

    int timeoutMinuteOptionToSeconds(int option, int setting) const;
    int timeoutMinuteSecondsToOption(int seconds, int setting) const;
    QDateTime convertDuration(const QString &text) const;
    // The default of TimeFormat under a locale: its short time format when
    // that is one of the options, else the first option that shows every
    // time as that format does (a 24-hour "HH:mm" as "hh:mm"), else "hh:mm".
    QString timeFormatDefault(const QLocale &locale) const;
    // The default of DateFormat under a locale: its short date format when
    // that is one of the options, else the first option that shows every
    // date as that format does, else the first option ("d MMM yyyy" of the
    // C locale shows month names, which no option does).
    QString dateFormatDefault(const QLocale &locale) const;

    // The clock and zone steps compose what they would apply; the host is
    // left alone. The last composed texts stay readable.
    static QByteArray composeClockCommand(const QDate &date, const QTime &time);
    QByteArray lastClockCommand() const { return m_lastClockCommand; }
    QString lastZoneFile() const { return m_lastZoneFile; }
    QString lastZoneLink() const { return m_lastZoneLink; }
    QString lastZoneEnvironment() const { return m_lastZoneEnvironment; }

public Q_SLOTS:
    QVariantMap getCustomLabelList(const QString &group) const;
    QString getCustomLabel(const QString &group, const QString &key) const;
    void setCustomLabel(const QString &group, const QPair<QString, QVariant> &label);
    void removeCustomLabel(const QString &group, const QString &key);
    void setCustomLabels(const QString &group, const QVariantMap &labels);

public:
    // Hands a network time server to the platform; there is none to
    // configure here, so it does nothing.
    void setNetworkTime(const QString &server) const;

Q_SIGNALS:
    void settingChanged(int setting);
    void valueChanged(const QString &group, const QString &key);
    void settingRolledBack(int setting);
    void valueRolledBack(const QString &group, const QString &key);
    void useSettingsCacheChanged();
    void flushComplete();
    void customLabelChanged(const QString &group);
    // The fact unitSetUp() keeps was stored anew: whether the welcome
    // page's open rights hold may have changed (RoleGate::unitNeverSetUp).
    void unitSetUpChanged();

protected:
    // The current moment; the date and time settings read the clock only
    // through here.
    virtual QDateTime currentDateTimeUtc() const;
    // The welcome page's flag (GettingStartedVisible) was stored: done, the
    // unit is set up; due again, a unit that enables no board is not.
    void welcomePageWritten();

private:
    // The catalogue's rows compute what depends on the store.
    friend struct SettingRow;
    // The highest role a public PIN logs in for what `operation` writes
    // (see pinChangeRefusals); -1 for none.
    int publicPinRole(int operation) const;
    // Stores the fact, as the program's own write past the write cache.
    void storeUnitSetUp(bool setUp);
    void buildZoneTables();
    void syncSettingsCustomLabels();
    bool setDateTimeSetting(int setting, const QVariant &value);
    bool setDate(const QVariant &value);
    bool setTime(const QVariant &value);
    static QTime timeOf(const QVariant &value, const QString &text, const QString &format);
    bool setTimeProtocol(const QVariant &value);
    bool setNetworkTimeSetting(int setting, const QVariant &value);
    bool setTimeZone(const QVariant &value);
    void cacheSetting(int setting, const QVariant &value);
    int timeProtocolOption(const QVariantList &changedVals) const;
    QString zoneDefault() const;
    // The zone a country and region name: "country/region", or the country
    // alone for a zone that has no region.
    QString zoneOf(const QString &country, const QString &region) const;
    void runClockStep(const QDate &date, const QTime &time);
    void runZoneStep(const QString &zoneName);

    // The judgement of a normalised path; value is null for a removal.
    bool pathWriteAllowed(const QString &path, const QVariant *value) const;
    // As the public one; a write for which `changesNothing` answers true
    // passes too.
    bool operationAllowed(int operation, const QString &what, const std::function<bool()> &changesNothing) const;
    // The setting stored as "All/<key>"; -1 for none.
    int settingAtKey(const QString &key) const;

    PresentationManager *m_pm = nullptr; // not owned
    mutable int m_ownWrites = 0;
    QHash<QString, int> m_groupOperations;
    mutable QHash<QString, int> m_settingKeys; // filled at the first look-up
    QList<QByteArray> m_zoneIds;
    QMap<QByteArray, QString> m_zoneNames;
    QHash<QString, QStringList> m_countryRegions;
    QString m_skinPath;
    QStringList m_skinNames;
    bool m_useSettingsCache = false;
    // Who made a cached write: the program (OwnWrites), or a user of a role
    // (NoUserRole without a shell) while the unit was never set up or not.
    // The flush judges each write by it, not by whoever flushes.
    struct Standing
    {
        bool own = false;
        int role = NoUserRole;
        bool neverSetUp = false;
    };
    Standing standingNow() const;
    // Runs a cached write as the one who made it.
    void writeAs(const Standing &standing, const std::function<void()> &write);
    QMap<int, QVariant> m_settingCache;
    QMap<int, Standing> m_settingStanding;
    QMap<QString, QMap<QString, QVariant>> m_valueCache;
    QMap<QString, QMap<QString, Standing>> m_valueStanding;
    QSharedPointer<TranslationManager> m_translations;
    QMetaEnum m_settingEnum;
    QTime m_timeCachingMoment;
    QDateTime m_cachedDateTime;
    QString m_timeFormatAtCaching;
    QByteArray m_lastClockCommand;
    QString m_lastZoneFile;
    QString m_lastZoneLink;
    QString m_lastZoneEnvironment;
};

} // namespace Pelmora
