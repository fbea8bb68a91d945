#pragma once

#include <boardindex.h>
#include <iconfigureunitpresenter.h>

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace App {

// Boards of a unit as the unit configuration numbers them.
namespace UnitBoard {
enum : int {
    System = 0,
    Input1 = 1,
    Input2 = 2,
    Xfm1 = 3,
    Xfm2 = 4,
    FirstPbm = 5,
    LastPbm = 16,
    FirstSfm = 17,
    LastSfm = 22,
    Count = 23
};
}

// The unit settings that the settings store and the import name. The
// numbers are the unit configuration's flat setting numbers; per-breaker
// members are shifted by the breaker's offset, CT members by their CT block.
namespace UnitSetting {
enum : int {
    Enabled = 0,
    COVLevel = 1,
    BreakerSensingForm = 2,
    EventLatchingEnabled = 3,
    AutoZeroEnabled = 4,
    BreakerAuxSensing = 5,
    BreakerBellSensing = 6,
    ZeroPhaseGndCurrentEnabled = 7,
    EPOInstalled = 8,
    EPOOutputContact1 = 10,
    EPOOutputContact2 = 11,
    LEPOEnabled = 12,
    REPOEnabled = 13,
    FourPoleBreakers = 15,
    Frequency = 16,
    FrequencyDeviationThreshold = 17,
    FrequencyDeviationAlarmEnabled = 18,
    MainsInputVoltageRating = 19,
    MainsVoltageRating = 20,
    OverVoltageAlarmThreshold = 21,
    UnderVoltageAlarmThreshold = 22,
    OverVoltageAlarmEnabled = 23,
    UnderVoltageAlarmEnabled = 24,
    CTCrossConfig = 25,
    PanelInstalled = 26,
    BoardName = 27,
    PanelBoardLayout = 29,
    NumPanelBoardPoles = 30,
    SelectablePolePhasing = 31,
    MainsCtInterface = 32,
    Branch1CtInterface = 33,
    Branch2CtInterface = 34,
    // CT blocks: marker m, CT n, member b (36..43) is b + (m - 35) + 8n.
    PbmMainsCtMarker = 35,
    CtLabel = 36,
    PrimaryCtRatio = 37,
    PolarityInvert = 43,
    PbmBranch1CtMarker = 84,
    PbmBranch2CtMarker = 253,
    PbmSpareCtMarker = 422,
    SfmMainsCtMarker = 3595,
    SubfeedCtMarker = 3644, // subfeed k: 3644 + 41 (k - 1)
    SubfeedCtStride = 41,
    XfmCtMarker = 4633,
    // Breaker blocks: base members, shifted by getBreakerSettingOffset.
    BreakerEnabled = 449,
    BreakerLabel = 451,
    NeutralSwitched = 456,
    MICIPosition = 469,
    PhaseOverCurrentFaultThreshold = 470,
    PhaseOverCurrentWarningThreshold = 471,
    NeutralOverCurrentFaultThreshold = 472,
    NeutralOverCurrentWarningThreshold = 473,
    GroundOverCurrentThreshold = 474,
    UnderCurrentFaultThreshold = 475,
    OverCurrentFaultEnabled = 476,
    OverCurrentWarningEnabled = 477,
    NeutralOverCurrentFaultEnabled = 479,
    NeutralOverCurrentWarningEnabled = 480,
    GroundOverCurrentFaultEnabled = 481,
    TripEnabled = 482,
    AccessoryFailAlarmEnabled = 483,
    BreakerHysteresis = 484,
    XfmrInstalled = 4621,
    XfmrOutputPowerRating = 4622,
    XfmrVoltageOverTHDThreshhold = 4624,
    XfmrVoltageOverTHDEnabled = 4625,
    XfmrHighTempFaultEnabled = 4626,
    XfmrHighTempWarningEnabled = 4627,
    XfmrTempSensorFailEnabled = 4628,
    XfmrInvalidPhaseRotationEnabled = 4629,
    XfmrPhaseLossEnabled = 4630,
    XfmrInputUVShutdownLevel = 4631,
    XfmrInputUVShutdownDelay = 4632
};
}

// The unit configuration presenter's board-level operations, which its
// presenter interface does not declare. They are called by name through the
// meta-object system, so the presenter must declare them Q_INVOKABLE (or as
// slots); a board parameter may be an int or the presenter's board
// enumeration. Operations the presenter lacks are logged once and answer an
// empty value. The presenter is watched: once it is deleted every call
// answers empty.
class ConfigureUnitCalls
{
public:
    explicit ConfigureUnitCalls(Pelmora::IConfigureUnitPresenter *presenter = nullptr);

    void setPresenter(Pelmora::IConfigureUnitPresenter *presenter);
    Pelmora::IConfigureUnitPresenter *presenter() const { return m_presenter; }
    bool isValid() const { return !m_presenter.isNull(); }

    QVariant settingValue(int board, int setting) const;
    QVariant defaultValue(int board, int setting) const;
    void setSettingValue(int board, int setting, const QVariant &value) const;
    bool validate(int board, const QVariantList &changedVals, bool import, bool forceAll) const;
    QString lastValidationResults(int board) const;
    void saveComplete(int board, bool import) const;
    bool isPanelBoard(int board) const;
    int getBreakerSettingOffset(int board, int slot) const;
    QString settingKey(int setting) const;
    QString settingInstancePath(int setting) const;
    QStringList optionsForSelectedBoard(int setting) const;
    // These three fall back to the interface's shorter forms, which take no
    // changed values, when the presenter has no such invokable.
    int optionForValue(int setting, const QVariant &value, const QVariantList &changedVals = {}) const;
    QVariant valueForOption(int setting, int optionIndex, const QVariantList &changedVals = {}) const;
    bool readOnly(int setting, const QVariantList &changedVals = {}) const;

    // The settings group of a board's setting: board name + instance path.
    QString group(int board, int setting) const;
    // True when the option of the board's stored Enabled is not the first.
    bool isEnabledInConfiguration(int board) const;

private:
    // Runs the named invokable with the given arguments; false when the
    // presenter is gone or has no matching invokable (logged once when
    // `warn` is set).
    template<typename R, typename... Args>
    bool call(bool warn, const char *name, R *result, const Args &...args) const;
    template<typename... Args>
    bool callVoid(const char *name, const Args &...args) const;

    int methodIndex(const char *name, int argumentCount, const int *argumentTypes, int returnType,
                    bool warn) const;
    bool invoke(const char *name, void *result, int returnType, int argumentCount, const int *argumentTypes,
                const void *const *arguments, bool warn) const;

    QPointer<Pelmora::IConfigureUnitPresenter> m_presenter;
    mutable QHash<QByteArray, int> m_methods; // "name/argc" -> method index, -1 when none
    mutable QSet<QByteArray> m_warned;
};

template<typename R, typename... Args>
bool ConfigureUnitCalls::call(bool warn, const char *name, R *result, const Args &...args) const
{
    const int types[] = {qMetaTypeId<Args>()..., 0};
    const void *values[] = {static_cast<const void *>(&args)..., nullptr};
    return invoke(name, result, qMetaTypeId<R>(), int(sizeof...(Args)), types, values, warn);
}

template<typename... Args>
bool ConfigureUnitCalls::callVoid(const char *name, const Args &...args) const
{
    const int types[] = {qMetaTypeId<Args>()..., 0};
    const void *values[] = {static_cast<const void *>(&args)..., nullptr};
    return invoke(name, nullptr, QMetaType::Void, int(sizeof...(Args)), types, values, true);
}

} // namespace App
