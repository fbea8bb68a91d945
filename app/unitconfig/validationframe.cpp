// The two steps of a configuration change: validate builds a board's records
// into the images and flags what changed; saveComplete commits the flagged
// records once the pending values are stored, and applies the panel rules
// that need the stored values.

#include "configureunitpresenter.h"

#include "logging.h"
#include "recordfields_p.h"
#include <unitregions.h>
#include <unittext.h>

#include <isettings.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace App {

namespace {

// What a refused validation reports instead of the board's messages.
QString refusedText()
{
    return unitConfigText("\n\nThe current user may not change this configuration.");
}

} // namespace

bool ConfigureUnitPresenter::validate(const QVariantList &changedVals)
{
    return validate(selectedBoard(), changedVals, false, false);
}

bool ConfigureUnitPresenter::mayChange(UnitBoards board, const QVariantList &changedVals, const char *action) const
{
    if (!mayWrite(boardWriteOperation(board), action))
        return false;
    // Each value by its own operation; one the board holds already changes
    // nothing.
    for (int setting = 0; setting < changedVals.size(); ++setting) {
        const QVariant &value = changedVals.at(setting);
        if (!value.isValid() || value.toString() == settingValue(board, setting).toString())
            continue;
        if (!mayWrite(writeOperation(board, setting), action))
            return false;
    }
    return true;
}

bool ConfigureUnitPresenter::validate(UnitBoards board, const QVariantList &spelledVals, bool import, bool forceAll)
{
    // Judged and built into the records in their one form, as the store
    // keeps them: a slot spelled 1.0 is slot 1.
    QVariantList changedVals = spelledVals;
    for (int setting = 0; setting < changedVals.size(); ++setting)
        changedVals[setting] = UnitCatalogue::canonical(setting, changedVals.at(setting));
    if (!BoardIndex::isValid(board)) {
        qCWarning(lcUnitConfig) << "cannot validate board" << int(board) << ": there is no such board";
        return false;
    }
    // The user's values are judged once, for the board they were given for;
    // the boards that board's check takes in are part of the same change.
    if (m_validateDepth == 0 && !mayChange(board, changedVals, "validating the unit configuration")) {
        m_validationResults[board] = refusedText();
        return false;
    }
    // What a failed validation must put back: the records it built into
    // the images (a later save may copy them, as the large-panel save does
    // the unit record) and the pending-save flag an earlier board set.
    std::unique_ptr<ImagesBefore> before;
    if (m_validateDepth++ == 0) {
        m_rulesRun = 0;
        before.reset(new ImagesBefore{m_pbmImage, m_sfmImage, m_xfmImage, m_savePending});
    }
    // The numbers are checked once, for the board the values were given for.
    // A value refused there is left out of the board's rules, which judge
    // the rest all the same: each refusal is named, and once.
    QList<int> unfit;
    const bool fit = before == nullptr || valuesFitTheirFields(board, changedVals, &unfit);
    const QString unfitText = fit ? QString() : m_validationResults.at(board);
    QVariantList judged = changedVals;
    for (int setting : qAsConst(unfit))
        judged[setting] = QVariant();
    bool valid = validateBoard(board, judged, import, forceAll);
    if (!fit) {
        m_validationResults[board].prepend(unfitText);
        valid = false;
    }
    if (--m_validateDepth == 0 && !valid) {
        // A failed validation leaves nothing for a later save to commit.
        clearChangeFlags(m_rulesRun);
        m_pbmImage = before->pbm;
        m_sfmImage = before->sfm;
        m_xfmImage = before->xfm;
        m_savePending = before->savePending;
    }
    if (valid)
        m_savePending = true;
    return valid;
}

bool ConfigureUnitPresenter::valuesFitTheirFields(UnitBoards board, const QVariantList &changedVals,
                                                   QList<int> *unfit)
{
    m_validationResults[board].clear();
    // A value the store already holds (a refresh puts the system's values
    // back into a record, an import the unit's own export) is no new entry,
    // whatever its range: the read gives it as held, the records saturate it.
    // Held means in the store, not among the values an import judges beside
    // this board's.
    const UnitCatalogue stored(m_settings);
    const auto isHeld = [&stored, board](int setting, const QVariant &value) {
        return stored.holds(board, setting, value) || (setting < CTCrossConfig && stored.holds(SYSTEM, setting, value));
    };
    // The board as the change leaves it; during an import, every board as
    // the import leaves it.
    QMap<int, QVariantList> leaves = m_importValues ? *m_importValues : QMap<int, QVariantList>();
    leaves.insert(int(board), changedVals);
    UnitCatalogue changed(m_settings);
    changed.setOverlay(&leaves, NumBoards);
    bool fit = true;
    for (int setting = 0; setting < changedVals.size(); ++setting) {
        const QVariant &value = changedVals.at(setting);
        if (!value.isValid())
            continue;
        if (nameBytes(setting) >= 0) {
            // A name the one-line shows and the records carry whole: what
            // the screen's editor takes, or what the store already holds.
            const QString name = value.toString();
            const QString refusal = nameRefusal(setting, name);
            if (!refusal.isEmpty() && !isHeld(setting, value)) {
                appendValidationText(board, unitConfigText("\n\n%1: \"%2\" %3.")
                                                    .arg(settingName(board, setting),
                                                         Pelmora::ISettings::shownText(name), refusal));
                fit = false;
                unfit->append(setting);
            }
            continue;
        }
        if (UnitCatalogue::isRecordNumber(setting)) {
            const UnitCatalogue::Limits limits = UnitCatalogue::limits(board, setting);
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            // No number at all is said so by the row's rule below.
            if (isNumber && (number < limits.minimum || number > limits.maximum) && !isHeld(setting, value)) {
                appendValidationText(board, unitConfigText("\n\n%1: %2 is outside its range, %3 to %4.")
                                                    .arg(settingName(board, setting), value.toString(),
                                                         QString::number(limits.minimum),
                                                         QString::number(limits.maximum)));
                fit = false;
                unfit->append(setting);
                continue;
            }
        }
        // The rest of the row's rule, which the store holds every write to:
        // a whole number, a step, an option, a logical number's range. The
        // breaker CTs' options follow the CT cross configuration, which the
        // same change may switch: those are judged as the change leaves it.
        // An import's every value is: a file is judged by the options its
        // own configuration gives.
        const bool optionsFollowChange = m_importValues
                || (RecordFields::isPending(changedVals, CTCrossConfig)
                    && UnitCatalogue::kind(setting) == UnitCatalogue::Kind::Option
                    && SettingIndex::isBreakerMember(setting));
        const QString refusal = isHeld(setting, value) ? QString()
                : optionsFollowChange                 ? changed.valueRefusal(board, setting, value)
                                                      : m_catalogue.valueRefusal(board, setting, value);
        if (!refusal.isEmpty()) {
            appendValidationText(board, unitConfigText("\n\n%1: \"%2\" %3.")
                                                .arg(settingName(board, setting),
                                                     Pelmora::ISettings::shownText(value.toString()), refusal));
            fit = false;
            unfit->append(setting);
        }
    }
    return mainsLevelsInOrder(board, changedVals) && fit;
}

bool ConfigureUnitPresenter::mainsLevelsInOrder(UnitBoards board, const QVariantList &changedVals)
{
    if (!BoardIndex::isPbm(board) && !BoardIndex::isSfm(board))
        return true;
    // The mains breaker's pair that the status bars show: judged when the
    // values change, as the bars' own levels are.
    const int mains = getBreakerSettingOffset(board, 0);
    const int warningSetting = mains + PhaseOverCurrentWarningThreshold;
    const int faultSetting = mains + PhaseOverCurrentFaultThreshold;
    if (!RecordFields::isPending(changedVals, warningSetting) && !RecordFields::isPending(changedVals, faultSetting))
        return true;
    // A level its row refuses is named by that rule alone.
    for (int setting : {warningSetting, faultSetting}) {
        if (RecordFields::isPending(changedVals, setting)
            && !m_catalogue.valueRefusal(board, setting, changedVals.at(setting)).isEmpty())
            return true;
    }
    const auto standing = [&](int setting) {
        return RecordFields::isPending(changedVals, setting) ? changedVals.at(setting) : settingValue(board, setting);
    };
    bool numbers[2] = {false, false};
    const double warning = standing(warningSetting).toDouble(&numbers[0]);
    const double fault = standing(faultSetting).toDouble(&numbers[1]);
    if (!numbers[0] || !numbers[1] || !std::isfinite(warning) || !std::isfinite(fault)
        || Pelmora::ISettings::levelsInOrder(warning, fault))
        return true;
    appendValidationText(board, unitConfigText("\n\n%1: %2 is not below the fault level of %3.")
                                        .arg(settingName(board, warningSetting), standing(warningSetting).toString(),
                                             standing(faultSetting).toString()));
    return false;
}

// A setting as a validation message names it: a CT's or a panel breaker's
// member with the name of its CT or breaker.
QString ConfigureUnitPresenter::settingName(UnitBoards board, int setting)
{
    const QString label = settingLabel(setting);
    int nameSetting = -1;
    if (SettingIndex::isCtMember(setting))
        nameSetting = setting - baseCtSetting(setting) + CtLabel;
    else if (SettingIndex::isBreakerMember(setting) && (BoardIndex::isPbm(board) || BoardIndex::isSfm(board)))
        nameSetting = setting - baseBreakerSetting(setting) + BreakerLabel;
    const QString owner = nameSetting < 0 ? QString() : settingValue(board, nameSetting).toString();
    return owner.isEmpty() ? label : owner + QStringLiteral(" - ") + label;
}

ConfigureUnitPresenter::SaveFlags ConfigureUnitPresenter::saveFlags() const
{
    return {m_savePending,     m_pbmUnitChanged, m_pbmCtChanged,  m_pbmPanelChanged,
            m_pbmLayoutChanged, m_pbmCtRemapPending, m_sfmUnitChanged, m_sfmCtChanged,
            m_sfmPanelChanged, m_xfmUnitChanged, m_xfmCtChanged};
}

void ConfigureUnitPresenter::restoreSaveFlags(const SaveFlags &flags)
{
    m_savePending = flags.savePending;
    m_pbmUnitChanged = flags.pbmUnit;
    m_pbmCtChanged = flags.pbmCt;
    m_pbmPanelChanged = flags.pbmPanel;
    m_pbmLayoutChanged = flags.pbmLayout;
    m_pbmCtRemapPending = flags.pbmCtRemapPending;
    m_sfmUnitChanged = flags.sfmUnit;
    m_sfmCtChanged = flags.sfmCt;
    m_sfmPanelChanged = flags.sfmPanel;
    m_xfmUnitChanged = flags.xfmUnit;
    m_xfmCtChanged = flags.xfmCt;
}

bool ConfigureUnitPresenter::validateBoard(UnitBoards board, const QVariantList &changedVals, bool import,
                                           bool forceAll)
{
    m_validationResults[board].clear();
    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        // Every enabled board; the first failure ends the check. Its messages
        // stay in its own text and go to the system's too, which is the text
        // a save of the system settings shows.
        for (int b = START_XFM; b < NumBoards; ++b) {
            const UnitBoards other = UnitBoards(b);
            if (optionIndex(other, Enabled) == 1 && !validate(other, changedVals, import, forceAll)) {
                appendValidationText(board, m_validationResults.at(other));
                return false;
            }
        }
        return true;
    case BoardIndex::Kind::Input:
    case BoardIndex::Kind::Transformer:
        m_rulesRun |= XfmRules;
        return validateXfmBoard(board, changedVals, forceAll);
    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB:
        m_rulesRun |= PbmRules;
        return validatePanelBoard(board, changedVals, import, forceAll);
    case BoardIndex::Kind::Subfeed:
        m_rulesRun |= SfmRules;
        return validateSfmBoard(board, changedVals, import, forceAll);
    case BoardIndex::Kind::None:
        break;
    }
    return true;
}

void ConfigureUnitPresenter::clearChangeFlags(unsigned ruleSets)
{
    if (ruleSets & XfmRules) {
        m_xfmUnitChanged = false;
        m_xfmCtChanged = false;
    }
    if (ruleSets & PbmRules) {
        m_pbmUnitChanged = false;
        m_pbmCtChanged = false;
        m_pbmPanelChanged = false;
        m_pbmLayoutChanged = false;
        m_pbmCtRemapPending = false;
    }
    if (ruleSets & SfmRules) {
        m_sfmUnitChanged = false;
        m_sfmCtChanged = false;
        m_sfmPanelChanged = false;
    }
}

void ConfigureUnitPresenter::appendValidationText(UnitBoards board, const QString &text)
{
    if (BoardIndex::isValid(board))
        m_validationResults[board] += text;
}

bool ConfigureUnitPresenter::saveSystemSettings(const QVariantList &changedVals)
{
    // One save of the settings store's: each value judged by its own
    // board's operation as the store judges its writes, then the save is
    // the program's.
    for (int setting = 0; setting < changedVals.size(); ++setting) {
        const UnitBoards board = UnitCatalogue::holder(setting, SYSTEM);
        const QVariant &value = changedVals.at(setting);
        if (value.isValid() && value.toString() != settingValue(board, setting).toString()
            && !m_settings.operationAllowed(writeOperation(board, setting),
                                            settingGroup(board, setting) + QLatin1Char('/') + settingKey(setting))) {
            m_validationResults[SYSTEM] = refusedText();
            return false;
        }
    }
    const WriteScope scope(*this);
    const ImagesBefore before{m_pbmImage, m_sfmImage, m_xfmImage, m_savePending};
    // XFM 1 is judged whatever SYSTEM's verdict, as its own save would.
    const bool systemValid = validate(SYSTEM, changedVals, false, false);
    const QString systemMessages = lastValidationResults(SYSTEM);
    const bool xfmValid = validate(START_XFM, changedVals, false, false);
    if (!systemValid || !xfmValid) {
        m_validationResults[SYSTEM] = systemMessages;
        if (!xfmValid && !systemMessages.contains(m_validationResults.at(START_XFM)))
            m_validationResults[SYSTEM] += m_validationResults.at(START_XFM);
        // What the validation that passed built must not reach a later save.
        clearChangeFlags(XfmRules | PbmRules | SfmRules);
        m_pbmImage = before.pbm;
        m_sfmImage = before.sfm;
        m_xfmImage = before.xfm;
        m_savePending = before.savePending;
        return false;
    }

    // A value that another board holds for the whole unit is saved there.
    QVariantList system = changedVals;
    QMap<int, QVariantList> values;
    for (int setting = 0; setting < system.size(); ++setting) {
        const UnitBoards holder = UnitCatalogue::holder(setting, SYSTEM);
        if (holder == SYSTEM || !RecordFields::isPending(system, setting))
            continue;
        QVariantList &held = values[holder];
        while (held.size() <= setting)
            held.append(QVariant());
        held[setting] = system.at(setting);
        system[setting] = QVariant();
    }
    if (std::any_of(system.cbegin(), system.cend(), [](const QVariant &value) { return value.isValid(); }))
        values.insert(SYSTEM, system);
    const QMap<int, QList<int>> derived = storeValues(values);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const UnitBoards board = UnitBoards(it.key());
        rebuildDerived(board, it.value(), derived);
        saveComplete(board, false);
    }
    return true;
}

bool ConfigureUnitPresenter::saveBoardSettings(UnitBoards board, const QVariantList &changedVals)
{
    // A refused validation, the role's too, puts back what it built.
    if (!validate(board, changedVals, false, false))
        return false;
    storeSavedValues(board, changedVals);
    saveComplete(board, false);
    return true;
}

void ConfigureUnitPresenter::rebuildDerived(UnitBoards board, const QVariantList &saved,
                                            const QMap<int, QList<int>> &derived)
{
    const bool followed = std::any_of(derived.cbegin(), derived.cend(),
                                      [](const QList<int> &settings) { return !settings.isEmpty(); });
    if (!followed)
        return;
    // The records were built from the save's values: those that follow-ups
    // derived beside them are built in from the store.
    const SaveFlags built = saveFlags();
    if (!validate(board, storedNow(board, saved, derived.value(int(board))), false, false)) {
        qCWarning(lcUnitConfig).noquote() << "board" << int(board) << "fails its check with the values its save derived:"
                                          << lastValidationResults(board).trimmed();
        restoreSaveFlags(built);
    }
}

QStringList ConfigureUnitPresenter::storeImport(const QMap<int, QVariantList> &values,
                                                const QMap<int, QVariantList> &held)
{
    // Every value the import holds, written or not, of a board it changes
    // or not, is one no follow-up of another overwrites: the boards end as
    // the file has them.
    QMap<int, QVariantList> kept = held;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        for (int setting = 0; setting < it.value().size(); ++setting) {
            if (it.value().at(setting).isValid())
                RecordFields::setPending(kept[it.key()], setting, it.value().at(setting));
        }
    }
    // A value the board holds already is not written: it changes nothing.
    // Nor is one the board holds none of and reads as its default once the
    // import stands (a neutral level the file's 4-pole breakers give): held,
    // it would no longer follow what its default follows.
    const UnitCatalogue leaves = m_catalogue.over(kept);
    const SettingIndex::Table &index = SettingIndex::Table::instance();
    QMap<int, QVariantList> changed = values;
    for (auto it = changed.begin(); it != changed.end(); ++it) {
        const UnitBoards board = UnitBoards(it.key());
        for (int setting = 0; setting < it.value().size(); ++setting) {
            const QString value = it.value().at(setting).toString();
            if (value == settingValue(board, setting).toString()
                || (value == UnitCatalogue::canonical(setting, leaves.fallback(board, setting)).toString()
                    && !m_settings.getValue(index.group(board, setting), index.key(setting), QVariant()).isValid()))
                it.value()[setting] = QVariant();
        }
    }
    const QMap<int, QList<int>> derived = storeValues(changed, &kept);
    // Each board judged again on what is now stored, its records built
    // from there: one that fails is saved as it stands, and named.
    QStringList failing;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const UnitBoards board = UnitBoards(it.key());
        if (!validate(board, storedNow(board, it.value(), derived.value(it.key())), true, false)) {
            failing << QStringLiteral("%1: %2").arg(QString::fromLatin1(unitBoardNameLatin1(board)),
                                                    lastValidationResults(board).trimmed());
        }
        saveComplete(board, true);
    }
    // The records the import leaves are those a start builds from the same
    // store: every board's, in the start's order, of the modules it leaves
    // disabled too (they carry the system's values, and a module's record
    // is built from each of its sides in turn), which the boards' own saves
    // leave as they were.
    const bool changes = std::any_of(changed.cbegin(), changed.cend(), [](const QVariantList &board) {
        return std::any_of(board.cbegin(), board.cend(), [](const QVariant &value) { return value.isValid(); });
    });
    for (int b = INPUT_1; changes && b < NumBoards; ++b) {
        const UnitBoards board = UnitBoards(b);
        if (!validate(board, QVariantList(), false, true) && !values.contains(b))
            qCWarning(lcUnitConfig).noquote() << "board" << b << "fails its check as stored:"
                                              << lastValidationResults(board).trimmed();
        saveComplete(board, true);
    }
    return failing;
}

QList<ConfigureUnitPresenter::UnitBoards> ConfigureUnitPresenter::validateImport(const QMap<int, QVariantList> &values,
                                                                                bool judgeOnly)
{
    // Every board is judged, so that each refusal is named; one refused
    // puts back what those judged before it built.
    const ImagesBefore before{m_pbmImage, m_sfmImage, m_xfmImage, m_savePending};
    const SaveFlags flags = saveFlags();
    QList<UnitBoards> refused;
    m_importValues = &values;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const UnitBoards judged = UnitBoards(it.key());
        m_catalogue.setOverlay(&values, judged);
        if (!validate(judged, it.value(), true, false))
            refused.append(judged);
    }
    m_catalogue.setOverlay(nullptr, NumBoards);
    m_importValues = nullptr;
    if (!refused.isEmpty() || judgeOnly) {
        m_pbmImage = before.pbm;
        m_sfmImage = before.sfm;
        m_xfmImage = before.xfm;
        restoreSaveFlags(flags);
    }
    return refused;
}

void ConfigureUnitPresenter::saveComplete()
{
    saveComplete(selectedBoard(), false);
}

void ConfigureUnitPresenter::saveComplete(UnitBoards board, bool import)
{
    if (!BoardIndex::isValid(board)) {
        qCWarning(lcUnitConfig) << "cannot save board" << int(board) << ": there is no such board";
        return;
    }
    if (!mayWrite(boardWriteOperation(board), "saving the unit configuration"))
        return;
    const WriteScope scope(*this);

    const auto committed = [board](bool written, const char *record, int module) {
        if (!written)
            qCWarning(lcUnitConfig).nospace() << "saving board " << int(board) << ": the " << record
                                              << " record of module " << module << " was not written";
        return written;
    };

    bool clearLargeSideA = false;
    bool clearSideB = false;

    switch (BoardIndex::kind(board)) {
    case BoardIndex::Kind::System:
        for (int b = START_PBM; b <= PBMLAST; ++b) {
            if (optionIndex(UnitBoards(b), Enabled) != 1)
                continue;
            const int module = BoardIndex::pbmModule(b);
            if (m_pbmUnitChanged)
                committed(m_pbmImage.commitUnit(module), "PBM unit", module);
            if (m_pbmPanelChanged)
                committed(m_pbmImage.commitPanel(module, BoardIndex::pbmSide(b)), "PBM panel", module);
        }
        m_pbmUnitChanged = false;
        m_pbmPanelChanged = false;
        for (int b = START_SFM; b <= SFMLAST; ++b) {
            if (optionIndex(UnitBoards(b), Enabled) != 1)
                continue;
            const int module = BoardIndex::sfmModule(b);
            if (m_sfmUnitChanged)
                committed(m_sfmImage.commitUnit(module), "SFM unit", module);
            if (m_sfmPanelChanged)
                committed(m_sfmImage.commitPanel(module), "SFM panel", module);
        }
        m_sfmUnitChanged = false;
        m_sfmPanelChanged = false;
        for (int b = START_XFM; b <= XFMLAST; ++b) {
            if (m_xfmUnitChanged && optionIndex(UnitBoards(b), Enabled) == 1)
                committed(m_xfmImage.commitUnit(b - START_XFM), "XFM unit", b - START_XFM);
        }
        m_xfmUnitChanged = false;
        break;

    case BoardIndex::Kind::Input:
    case BoardIndex::Kind::Transformer: {
        const int module = BoardIndex::isInput(board) ? 0 : BoardIndex::xfmModule(board);
        bool written = false;
        if (m_xfmUnitChanged)
            written |= committed(m_xfmImage.commitUnit(module), "XFM unit", module);
        if (m_xfmCtChanged)
            written |= committed(m_xfmImage.commitCtTable(module), "XFM CT", module);
        m_xfmUnitChanged = false;
        m_xfmCtChanged = false;
        if (written)
            Q_EMIT panelConfigUpdateComplete(board);
        break;
    }

    case BoardIndex::Kind::PanelBoardA:
    case BoardIndex::Kind::PanelBoardB: {
        const int module = BoardIndex::pbmModule(board);
        const int side = BoardIndex::pbmSide(board);
        const int poles = settingValue(board, NumPanelBoardPoles).toInt();

        if (side == PanelA && poles > PbmPanelConfig::LargePanelPoles) {
            // A large A side takes the B side's CTs, so the module must be
            // cross-configured and its B side cannot stay installed.
            const UnitBoards sideB = UnitBoards(board + 1);
            clearSideB = optionIndex(sideB, PanelInstalled) != 0;
            if (optionIndex(board, CTCrossConfig) == 0) {
                m_settings.setValue(settingGroup(board, CTCrossConfig), settingKey(CTCrossConfig),
                                    valueForOption(board, CTCrossConfig, 1));
                PbmUnitConfig unit = m_pbmImage.unit(module);
                unit.flags |= PbmUnitConfig::CrossConfigEnable;
                m_pbmImage.setUnit(unit, module);
                m_pbmUnitChanged = true;
            }
        }
        if (m_pbmUnitChanged)
            committed(m_pbmImage.commitUnit(module), "PBM unit", module);
        if (m_pbmCtChanged)
            committed(m_pbmImage.commitCtTable(module), "PBM CT", module);
        if (m_pbmPanelChanged) {
            if (m_pbmLayoutChanged) {
                clearBreakers(board);
                if (side == PanelB)
                    clearLargeSideA = settingValue(UnitBoards(board - 1), NumPanelBoardPoles).toInt()
                            > PbmPanelConfig::LargePanelPoles;
            }
            if (committed(m_pbmImage.commitPanel(module, side), "PBM panel", module))
                Q_EMIT panelConfigUpdateComplete(board);
        }
        m_pbmUnitChanged = false;
        m_pbmCtChanged = false;
        m_pbmPanelChanged = false;

        if (m_pbmCtRemapPending) {
            // The CT table of both sides follows the new pole count or
            // interface; its own records are not saved here.
            m_pbmCtRemapPending = false;
            m_pbmCtRemapping = true;
            validatePanelBoard(side == PanelA ? board : UnitBoards(board - 1), {}, false, false);
            m_pbmCtRemapping = false;
            committed(m_pbmImage.commitCtTable(module), "PBM CT", module);
            m_pbmCtChanged = false;
        }
        break;
    }

    case BoardIndex::Kind::Subfeed: {
        const int module = BoardIndex::sfmModule(board);
        if (m_sfmUnitChanged)
            committed(m_sfmImage.commitUnit(module), "SFM unit", module);
        if (m_sfmCtChanged)
            committed(m_sfmImage.commitCtTable(module), "SFM CT", module);
        if (m_sfmPanelChanged && committed(m_sfmImage.commitPanel(module), "SFM panel", module))
            Q_EMIT panelConfigUpdateComplete(board);
        m_sfmUnitChanged = false;
        m_sfmCtChanged = false;
        m_sfmPanelChanged = false;
        break;
    }

    case BoardIndex::Kind::None:
        break;
    }

    runFollowUpSaves();
    endSave();
    if (import)
        clearRatingChanges();
    else if (!m_ratingChanges.isEmpty())
        m_ratingUpdateTimer.start();

    if (clearLargeSideA)
        clearPanel(UnitBoards(board - 1));
    if (clearSideB) {
        const UnitBoards sideB = UnitBoards(board + 1);
        m_settings.setValue(settingGroup(sideB, PanelInstalled), settingKey(PanelInstalled),
                            valueForOption(sideB, PanelInstalled, 0));
        clearPanel(sideB);
    }
}

QString ConfigureUnitPresenter::saveQuestion(const QVariantList &changedVals)
{
    return saveQuestion(selectedBoard(), changedVals);
}

QString ConfigureUnitPresenter::saveQuestion(UnitBoards board, const QVariantList &changedVals) const
{
    const QString leaving = disablingText(board, changedVals);
    const QString clearing = clearingText(board, changedVals);
    if (leaving.isEmpty() && clearing.isEmpty())
        return {};
    QStringList question;
    for (const QString &part : {clearing, leaving}) {
        if (!part.isEmpty())
            question << part;
    }
    return question.join(QLatin1Char(' ')) + QLatin1Char(' ') + unitConfigText("Continue?");
}

// A board switched off leaves every list of the unit's boards but this
// screen's, and takes the boards that follow its switch with it.
QString ConfigureUnitPresenter::disablingText(UnitBoards board, const QVariantList &changedVals) const
{
    if (board == SYSTEM || !RecordFields::isPending(changedVals, Enabled)
        || optionForValueBoard(board, Enabled, changedVals.at(Enabled)) != 0)
        return {};
    QList<UnitBoards> boards{board};
    if (BoardIndex::isPbm(board) && BoardIndex::pbmSide(board) == PanelA)
        boards << UnitBoards(board + 1);
    if (board == START_XFM)
        boards << INPUT_1 << INPUT_2;
    QStringList names;
    for (UnitBoards b : qAsConst(boards)) {
        if (optionIndex(b, Enabled) != 0)
            names << translatedBoardName(b);
    }
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return unitConfigText("%1 will no longer be enabled: it leaves Initialize Boards, the update wizard and "
                              "the one-line, and stays here as \"Not enabled\".")
                .arg(names.first());
    return unitConfigText("%1 will no longer be enabled: they leave Initialize Boards, the update wizard and "
                          "the one-line, and stay here as \"Not enabled\".")
            .arg(names.join(unitConfigText(" and ")));
}

// Foretells the clearing of saveComplete: the same conditions, judged on the
// values the save will have stored.
QString ConfigureUnitPresenter::clearingText(UnitBoards board, const QVariantList &changedVals) const
{
    if (!BoardIndex::isPbm(board))
        return {};
    const RecordFields::Effective effective(*this, board, changedVals);
    const bool sideA = BoardIndex::pbmSide(board) == PanelA;
    const auto storedPoles = [this](UnitBoards b) { return settingValue(b, NumPanelBoardPoles).toInt(); };

    QStringList cleared;
    // A cleared panel loses every enabled breaker, beyond its pole count too.
    const auto clears = [&](UnitBoards b) {
        int enabled = 0;
        for (int slot = 1; slot <= numBreakers(1); ++slot) {
            if (optionIndex(b, getBreakerSettingOffset(b, slot) + BreakerEnabled) != 0)
                ++enabled;
        }
        if (enabled == 0)
            return;
        const QString name = translatedBoardName(b);
        if (enabled == 1)
            cleared << unitConfigText("the breaker of %1").arg(name);
        else
            cleared << unitConfigText("all %1 breakers of %2").arg(enabled).arg(name);
    };

    bool layout = false;
    for (int setting : {PanelBoardLayout, NumPanelBoardPoles, MainsCtInterface, Branch1CtInterface,
                        Branch2CtInterface})
        layout = layout || effective.pending(setting);
    const int poles = effective.integer(NumPanelBoardPoles);
    if (layout) {
        clears(board);
        if (!sideA && storedPoles(UnitBoards(board - 1)) > PbmPanelConfig::LargePanelPoles)
            clears(UnitBoards(board - 1));
    }
    bool uninstallsSideB = false;
    if (sideA && poles > PbmPanelConfig::LargePanelPoles && optionIndex(UnitBoards(board + 1), PanelInstalled) != 0) {
        uninstallsSideB = true;
        clears(UnitBoards(board + 1));
    }
    if (cleared.isEmpty() && !uninstallsSideB)
        return {};

    QString question;
    if (!cleared.isEmpty())
        question = unitConfigText("Changing this clears %1.").arg(cleared.join(unitConfigText(" and ")));
    if (uninstallsSideB) {
        if (!question.isEmpty())
            question += QLatin1Char(' ');
        question += unitConfigText("%1 will no longer be installed.").arg(translatedBoardName(UnitBoards(board + 1)));
    }
    return question;
}

} // namespace App
