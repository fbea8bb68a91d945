#pragma once

// Stand-ins for the presenters the settings store and the import talk to:
// the unit configuration (its board-level operations are found by name,
// with the board as an enumeration parameter as the real presenter has it),
// the one-line diagram and presenters that own a custom-label group.

#include <iconfigureunitpresenter.h>
#include <ionelinepresenter.h>
#include <ipresenter.h>
#include <isettings.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QVariant>

class StandInConfigureUnitPresenter : public Pelmora::IConfigureUnitPresenter
{
    Q_OBJECT
public:
    enum UnitBoards {
        SYSTEM = 0,
        INPUT_1,
        INPUT_2,
        START_XFM,
        XFMLAST,
        START_PBM,
        PBMLAST = 16,
        START_SFM,
        SFMLAST = 22,
        NumBoards
    };
    Q_ENUM(UnitBoards)

    explicit StandInConfigureUnitPresenter(Pelmora::ISettings &settings)
        : IConfigureUnitPresenter(settings)
    {
    }

    // What the store and the import asked for, one line per call:
    // "validate 0 import", "set 5 449 Yes", "save 0 import" ...
    QStringList calls;
    // The changed values handed to each validate call, by board.
    QMap<int, QVariantList> validated;
    // Boards whose validation fails, with their messages.
    QMap<int, QString> failing;
    // Every (board, setting) written through setSettingValue; the export
    // hook writes these.
    QSet<QPair<int, int>> written;

    QelModels::AbstractTableModel *items() override { return nullptr; }
    QString title() override { return {}; }
    QVariantList detailsModel() override { return {}; }
    QString settingType(int setting) override { return setting == 16 ? QStringLiteral("combo") : QStringLiteral("int"); }
    QString settingLabel(int setting) override { return QStringLiteral("Unit setting %1").arg(setting); }

    static QString boardName(int board)
    {
        static const char *const names[] = {
            "SYSTEM", "INPUT 1", "INPUT 2", "XFM 1", "XFM 2",
            "PBM 1 - Unit and A Side", "PBM 1 - B Side", "PBM 2 - Unit and A Side", "PBM 2 - B Side",
            "PBM 3 - Unit and A Side", "PBM 3 - B Side", "PBM 4 - Unit and A Side", "PBM 4 - B Side",
            "PBM 5 - Unit and A Side", "PBM 5 - B Side", "PBM 6 - Unit and A Side", "PBM 6 - B Side",
            "SFM 1", "SFM 2", "SFM 3", "SFM 4", "SFM 5", "SFM 6"};
        return board >= 0 && board < NumBoards ? QString::fromLatin1(names[board]) : QString();
    }

    QString group(int board, int setting) { return boardName(board) + settingInstancePath(setting); }

    Q_INVOKABLE QVariant settingValue(UnitBoards board, int setting)
    {
        return m_settings.getValue(group(board, setting), settingKey(setting), defaultValue(board, setting));
    }

    Q_INVOKABLE QVariant defaultValue(UnitBoards board, int setting)
    {
        if (setting == 0)
            return board <= INPUT_2 ? QStringLiteral("Yes") : QStringLiteral("No");
        if (setting == 4622)
            return 225;
        if (yesNo(setting))
            return QStringLiteral("No");
        return {};
    }

    Q_INVOKABLE void setSettingValue(UnitBoards board, int setting, const QVariant &value)
    {
        calls << QStringLiteral("set %1 %2 %3").arg(board).arg(setting).arg(value.toString());
        written.insert(qMakePair(int(board), setting));
        m_settings.setValue(group(board, setting), settingKey(setting), value);
    }

    Q_INVOKABLE bool validate(UnitBoards board, const QVariantList &changedVals, bool import, bool forceAll)
    {
        calls << QStringLiteral("validate %1%2%3").arg(board).arg(import ? " import" : "").arg(forceAll ? " all" : "");
        validated.insert(board, changedVals);
        return !failing.contains(board);
    }

    Q_INVOKABLE QString lastValidationResults(UnitBoards board) { return failing.value(board); }

    Q_INVOKABLE void saveComplete(UnitBoards board, bool import)
    {
        calls << QStringLiteral("save %1%2").arg(board).arg(import ? " import" : "");
    }

    Q_INVOKABLE bool isPanelBoard(UnitBoards board)
    {
        if (board >= START_PBM && board <= PBMLAST)
            return true;
        if (board >= START_SFM && board <= SFMLAST)
            return optionForValue(449, settingValue(board, getBreakerSettingOffset(board, 0) + 449), {}) != 0;
        return false;
    }

    Q_INVOKABLE int getBreakerSettingOffset(UnitBoards board, int slot)
    {
        if (board >= START_PBM && board <= PBMLAST)
            return slot == 0 ? 0 : 37 * slot + 1;
        if (board >= START_SFM && board <= SFMLAST)
            return slot == 0 ? 3689 : 3727 + 37 * (slot - 1);
        return -1;
    }

    Q_INVOKABLE QString settingKey(int setting)
    {
        int reduced = setting;
        if ((setting >= 35 && setting <= 446) || (setting >= 3595 && setting <= 4135)
            || (setting >= 4633 && setting <= 4673))
            reduced = setting - 8 * ctPosition(setting) + 35 - ctMarkerBase(setting);
        else if ((setting >= 447 && setting <= 3593) || (setting >= 4136 && setting <= 4618))
            reduced = baseBreakerSetting(setting);
        return keys().value(reduced);
    }

    Q_INVOKABLE QString settingInstancePath(int setting)
    {
        auto numbered = [](const char *key, int n) { return QStringLiteral("/%1/%2").arg(QLatin1String(key)).arg(n); };
        if (setting >= 35 && setting <= 83)
            return numbered("PanelMainsCt", ctPosition(setting));
        if (setting >= 84 && setting <= 252)
            return numbered("PanelBranch1", ctPosition(setting));
        if (setting >= 253 && setting <= 421)
            return numbered("PanelBranch2", ctPosition(setting));
        if (setting >= 422 && setting <= 446)
            return numbered("PanelSpare", ctPosition(setting));
        if ((setting >= 447 && setting <= 484) || (setting >= 4136 && setting <= 4173))
            return QStringLiteral("/PanelMainsBreaker");
        if (setting >= 485 && setting <= 3593)
            return numbered("PanelBranchBreakers", (setting - 486) / 37);
        if ((setting >= 3595 && setting <= 3643) || (setting >= 4633 && setting <= 4673))
            return numbered("SubfeedMainsCt", ctPosition(setting));
        if (setting >= 3644 && setting <= 4135)
            return QStringLiteral("/Subfeed %1/%2").arg((setting - 3644) / 41 + 1).arg(ctPosition(setting));
        if (setting >= 4174 && setting <= 4618)
            return numbered("SubfeedBreakers", (setting - 4175) / 37);
        return {};
    }

    Q_INVOKABLE QStringList optionsForSelectedBoard(int setting) { return options(setting); }

    Q_INVOKABLE virtual int optionForValue(int setting, const QVariant &value, const QVariantList &)
    {
        const QStringList list = options(setting);
        return list.isEmpty() ? -1 : list.indexOf(value.toString());
    }

    Q_INVOKABLE QVariant valueForOption(int setting, int optionIndex, const QVariantList &)
    {
        return options(setting).value(optionIndex);
    }

    Q_INVOKABLE bool readOnly(int setting, const QVariantList &) { return setting == 20; }

    bool exportSettings(QSettings &settings) override
    {
        for (const auto &entry : qAsConst(written)) {
            settings.setValue(group(entry.first, entry.second) + QLatin1Char('/') + settingKey(entry.second),
                              settingValue(UnitBoards(entry.first), entry.second));
        }
        return true;
    }

private:
    static bool yesNo(int setting)
    {
        const int base = setting >= 447 ? baseBreakerSetting(setting) : setting;
        return setting == 0 || setting == 3 || setting == 8 || setting == 10 || setting == 11 || setting == 12
                || setting == 13 || setting == 4621 || (setting >= 447 && setting <= 4618 && base == 449);
    }

    static QStringList options(int setting)
    {
        if (yesNo(setting))
            return {QStringLiteral("No"), QStringLiteral("Yes")};
        if (setting == 16)
            return {QStringLiteral("50 Hz"), QStringLiteral("60 Hz")};
        return {};
    }

    static int ctMarkerBase(int setting)
    {
        static const int markers[] = {4633, 4095, 4054, 4013, 3972, 3931, 3890, 3849, 3808, 3767, 3726, 3685,
                                      3644, 3595, 422, 253, 84};
        for (int marker : markers) {
            if (setting > marker)
                return marker;
        }
        return 35;
    }

    static int ctPosition(int setting)
    {
        const int x = setting - ctMarkerBase(setting);
        return x <= 0 ? 0 : (x - 1) / 8;
    }

    static int baseBreakerSetting(int setting)
    {
        if (setting > 4173)
            return (setting - 3727) - 37 * ((setting - 4175) / 37);
        if (setting >= 4136)
            return setting - 3689;
        if (setting >= 485)
            return (setting - 38) - 37 * ((setting - 486) / 37);
        return setting;
    }

    static const QHash<int, QString> &keys()
    {
        static const QHash<int, QString> names = [] {
            const char *const list[] = {
                "Enabled", "COVLevel", "BreakerSensingForm", "EventLatchingEnabled", "AutoZeroEnabled",
                "BreakerAuxSensing", "BreakerBellSensing", "ZeroPhaseGndCurrentEnabled", "EPOInstalled",
                "AssignEPOOutputContactHeader", "EPOOutputContact1", "EPOOutputContact2", "LEPOEnabled",
                "REPOEnabled", "MainsEventMaster", "FourPoleBreakers", "Frequency", "FrequencyDeviationThreshold",
                "FrequencyDeviationAlarmEnabled", "MainsInputVoltageRating", "MainsVoltageRating",
                "OverVoltageAlarmThreshold", "UnderVoltageAlarmThreshold", "OverVoltageAlarmEnabled",
                "UnderVoltageAlarmEnabled", "CTCrossConfig", "PanelInstalled", "BoardName", "LogicalPanelID",
                "PanelBoardLayout", "NumPanelBoardPoles", "SelectablePolePhasing", "MainsCtInterface",
                "Branch1CtInterface", "Branch2CtInterface", "EndPanelBoardConfigs", "CtLabel", "PrimaryCtRatio",
                "SecondaryCtRatio", "VoltageIndex", "SignalPath", "AutoZeroHysteresis", "AutoZeroLevel",
                "PolarityInvert"};
            const char *const breaker[] = {
                "StartPerBreakerConfig", "BreakerEnabled", "LogicalBreakerID", "BreakerLabel", "BreakerRating",
                "BreakerSlot", "BreakerNumPoles", "BreakerPlacement", "NeutralSwitched", "NeutralLocation",
                "BreakerCT1", "BreakerCT2", "BreakerCT3", "BreakerCT4", "NeutralCT", "Ground1CT", "Ground2CT",
                "Pole1Phase", "Pole2Phase", "Pole3Phase", "MICICanAddress", "MICIPosition",
                "PhaseOverCurrentFaultThreshold", "PhaseOverCurrentWarningThreshold",
                "NeutralOverCurrentFaultThreshold", "NeutralOverCurrentWarningThreshold",
                "GroundOverCurrentThreshold", "UnderCurrentFaultThreshold", "OverCurrentFaultEnabled",
                "OverCurrentWarningEnabled", "UnderCurrentFaultEnabled", "NeutralOverCurrentFaultEnabled",
                "NeutralOverCurrentWarningEnabled", "GroundOverCurrentFaultEnabled", "TripEnabled",
                "AccessoryFailAlarmEnabled", "BreakerHysteresis"};
            const char *const transformer[] = {
                "StartXFMUnitConfig", "XfmrInstalled", "XfmrOutputPowerRating", "XfmrOutputCurrentRating",
                "XfmrVoltageOverTHDThreshhold", "XfmrVoltageOverTHDEnabled", "XfmrHighTempFaultEnabled",
                "XfmrHighTempWarningEnabled", "XfmrTempSensorFailEnabled", "XfmrInvalidPhaseRotationEnabled",
                "XfmrPhaseLossEnabled", "XfmrInputUVShutdownLevel", "XfmrInputUVShutdownDelay"};
            QHash<int, QString> names;
            int n = 0;
            for (const char *name : list)
                names.insert(n++, QString::fromLatin1(name));
            n = 448;
            for (const char *name : breaker)
                names.insert(n++, QString::fromLatin1(name));
            n = 4620;
            for (const char *name : transformer)
                names.insert(n++, QString::fromLatin1(name));
            return names;
        }();
        return names;
    }
};

// The one-line diagram's lists that the import's custom kinds read.
class StandInOneLinePresenter : public Pelmora::IOneLinePresenter
{
    Q_OBJECT
    Q_PROPERTY(QVariantList panelList MEMBER panelList CONSTANT)
    Q_PROPERTY(bool input1Enabled MEMBER input1Enabled CONSTANT)
    Q_PROPERTY(bool input2Enabled MEMBER input2Enabled CONSTANT)
    Q_PROPERTY(QVariantList xfmrList MEMBER xfmrList CONSTANT)
public:
    QVariantList panelList;
    bool input1Enabled = false;
    bool input2Enabled = false;
    QVariantList xfmrList;

    QVariant attachedUnitId() const override { return {}; }
    QUrl oneLineQml() const override { return {}; }
    QAbstractItemModel *itemDetailsModel() const override { return nullptr; }
    bool isSystemView() const override { return false; }
    QString unitName() const override { return {}; }
    QString itemName() const override { return {}; }
    QAbstractItemModel *getItemDetailsModel(const QString &) override { return nullptr; }
    QString getItemDetailsTitle(const QString &) override { return {}; }
};

// A presenter with a custom-label group and an export hook of its own.
class LabelOwnerPresenter : public Pelmora::IPresenter
{
    Q_OBJECT
public:
    explicit LabelOwnerPresenter(const QString &group, bool exportResult = true)
        : m_group(group)
        , m_exportResult(exportResult)
    {
    }

    QString customLabelGroup() const override { return m_group; }
    bool exportSettings(QSettings &settings) override
    {
        settings.setValue(m_group + QLatin1String(" Port/Speed"), 9600);
        return m_exportResult;
    }

private:
    QString m_group;
    bool m_exportResult;
};
