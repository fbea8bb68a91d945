// Refresh from the device records: every configuration record that someone
// else wrote since the presenter last saw it goes back into the settings.
// A record's copy of a system setting that disagrees with the system's is
// put right by validating and saving the board with the system's value.

#include "configureunitpresenter.h"

#include "recordfields_p.h"
#include "recordreadback_p.h"

#include <isettings.h>

namespace App {

namespace {

// The system settings a record carries a copy of: 0..24.
constexpr int NumSystemSettings = ConfigureUnitPresenter::EndCommonUnitConfig;

} // namespace

// Fills the images only: the results of the refresh calls are dropped, so no record is applied to
// the settings here, unlike in refreshXfmBoards.
void ConfigureUnitPresenter::loadImages()
{
    // The images start as the store's records, so that a record the
    // presenter did not rebuild is never committed as zeros.
    for (int m = 0; m < PbmConfigImage::NumModules; ++m) {
        m_pbmImage.refreshUnit(m);
        m_pbmImage.refreshCtTable(m);
        // These modules have a panel record for each side, the SFM modules below have one each,
        // and the transformer modules have none to load.
        for (int side = 0; side < PbmConfigImage::NumSides; ++side)
            m_pbmImage.refreshPanel(m, side);
    }
    for (int m = 0; m < BoardIndex::NumSfmModules; ++m) {
        m_sfmImage.refreshUnit(m);
        m_sfmImage.refreshCtTable(m);
        m_sfmImage.refreshPanel(m);
    }
    for (int m = 0; m < XfmConfigImage::NumModules; ++m) {
        m_xfmImage.refreshUnit(m);
        m_xfmImage.refreshCtTable(m);
    }
}

// Runs the three board families in turn under one WriteScope, which lasts until the final one
// returns.
void ConfigureUnitPresenter::refreshFromDevice()
{
    // What the unit's boards hold is no user's write.
    const WriteScope scope(*this);
    refreshXfmBoards();
    refreshPanelBoards();
    refreshSfmBoards();
}

// Handles each transformer board's unit record and CT table separately. A changed unit record is
// applied to the settings and its copies of system settings are compared with the system's; a
// mismatch there, or a changed CT table, leads to a validation and save of that board.
void ConfigureUnitPresenter::refreshXfmBoards()
{
    for (int b = START_XFM; b <= XFMLAST; ++b) {
        const UnitBoards board = UnitBoards(b);
        // The image counts modules from 0, so START_XFM is module 0 and the next board module 1.
        const int x = b - START_XFM;
        // Indexed directly by system setting number, so a setting passed to compare must lie below
        // NumSystemSettings. The list is made anew for each board, which keeps one board's
        // differences out of the next one's save.
        QVariantList changes = RecordFields::noChanges(NumSystemSettings);
        bool refreshed = false;
        bool systemDiffers = false;
        // The system's own value goes into the list where the record's copy
        // is not what the system setting gives.
        const auto compare = [&](int setting, bool differs) {
            if (!differs)
                return;
            changes[setting] = settingValue(SYSTEM, setting);
            systemDiffers = true;
        };

        if (m_xfmImage.refreshUnit(x)) {
            const XfmUnitConfig record = m_xfmImage.unit(x);
            applyXfmUnitRecord(record, x);
            refreshed = true;

            const auto option = [this](int setting) { return optionIndex(SYSTEM, setting); };
            const auto bit = [&](int setting) { return option(setting) & 1; };
            // Reduces a masked flag to 0 or 1 so that it can be compared with bit(): a masked
            // result of 4, for example, counts as 1.
            const auto flagBit = [&](quint16 mask) { return (record.flags & mask) ? 1 : 0; };
            const auto inTenths = [this](int setting, bool singleSum) {
                return RecordFields::tenths(double(settingValue(SYSTEM, setting).toFloat()), decimalsRound(setting),
                                            singleSum);
            };
            // A float holds every quint16 exactly, so plain inequality is reliable here: a setting
            // of 480 matches a field of 480, while 480.5 does not.
            const auto exactly = [this](int setting, quint16 field) {
                return settingValue(SYSTEM, setting).toFloat() != float(field);
            };
            const UnitBoards master = mainsEventMasterBoard(option(MainsEventMaster));
            // A board is masked only when the master is a particular other board; SYSTEM as master
            // masks none.
            const bool masked = master != SYSTEM && master != board;
            const auto alarm = [&](int setting, int eventBit) {
                // On a masked board the alarm bit is expected to be 0 even if the system has the
                // alarm on. With the setting at 1 and another board as master, a record bit of 0
                // agrees and a 1 differs.
                const int expected = masked ? 0 : bit(setting);
                return expected != (record.eventEnabled(eventBit) ? 1 : 0);
            };
            const int form = option(BreakerSensingForm);

            compare(COVLevel, inTenths(COVLevel, true) != record.meteringUpdatePercent);
            compare(EventLatchingEnabled, bit(EventLatchingEnabled) != flagBit(XfmUnitConfig::EventLatchingEnable));
            compare(AutoZeroEnabled, bit(AutoZeroEnabled) != flagBit(XfmUnitConfig::AutoZeroEnable));
            compare(ZeroPhaseGndCurrentEnabled,
                    bit(ZeroPhaseGndCurrentEnabled) != flagBit(XfmUnitConfig::ZeroPhaseSeqEnable));
            // Compares the whole option number, since the record keeps this setting as a field and
            // not as a single flag.
            compare(EPOInstalled, option(EPOInstalled) != record.epoInstalled);
            // LEPO and REPO are compared directly, without the master's masking that alarm()
            // applies to the mains alarms.
            compare(LEPOEnabled, bit(LEPOEnabled) != (record.eventEnabled(XfmUnitConfig::LepoEnable) ? 1 : 0));
            compare(REPOEnabled, bit(REPOEnabled) != (record.eventEnabled(XfmUnitConfig::RepoEnable) ? 1 : 0));
            // The record holds ten times the frequency: an option that stands for 60 must match
            // 600.
            compare(Frequency, frequencyFromIndex(option(Frequency)) * 10 != record.nominalFrequency);
            compare(FrequencyDeviationThreshold,
                    inTenths(FrequencyDeviationThreshold, false) != record.outputFreqDeviationSetpoint);
            // The record holds the rating itself, so the option number is converted before the
            // comparison.
            compare(MainsInputVoltageRating,
                    voltageFromIndex(option(MainsInputVoltageRating)) != record.mainInputVoltageRating);
            compare(MainsVoltageRating, voltageFromIndex(option(MainsVoltageRating)) != record.mainOutputVoltageRating);
            compare(OverVoltageAlarmThreshold, exactly(OverVoltageAlarmThreshold, record.outputOvSetpoint));
            compare(UnderVoltageAlarmThreshold, exactly(UnderVoltageAlarmThreshold, record.outputUvSetpoint));
            compare(OverVoltageAlarmEnabled, alarm(OverVoltageAlarmEnabled, XfmUnitConfig::OutputOvEnable));
            compare(UnderVoltageAlarmEnabled, alarm(UnderVoltageAlarmEnabled, XfmUnitConfig::OutputUvEnable));
            compare(FrequencyDeviationAlarmEnabled,
                    alarm(FrequencyDeviationAlarmEnabled, XfmUnitConfig::OutputFreqDevEnable));
            // Both inputs' breaker forms must equal the one system setting: with form 1, fields of
            // 1 and 0 count as a difference.
            compare(BreakerSensingForm,
                    ((record.breakerBits & XfmUnitConfig::Input1BreakerFormMask) >> XfmUnitConfig::Input1BreakerFormShift)
                                    != form
                            || ((record.breakerBits & XfmUnitConfig::Input2BreakerFormMask)
                                >> XfmUnitConfig::Input2BreakerFormShift)
                                    != form);
        }

        // A unit record that changed but agrees with the system is applied without a save, whereas
        // a changed CT table always causes one.
        bool save = systemDiffers;
        if (m_xfmImage.refreshCtTable(x)) {
            applyXfmCtRecord(m_xfmImage.ctTable(x), x);
            refreshed = true;
            save = true;
        }
        if (save) {
            // The list carries the system's values into the validation, which has to come before
            // saveComplete. If only the CT table changed, no entry of the list has been set.
            validate(board, changes, false, false);
            saveComplete(board, false);
            Q_EMIT panelConfigUpdateComplete(board);
        }
        // Comes after any save and at most once per board, even when both records changed.
        if (refreshed && selectedBoard() == board)
            Q_EMIT selectedItemChanged();
    }
}

} // namespace App
