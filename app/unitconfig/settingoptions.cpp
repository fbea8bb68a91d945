// Option lists of switch and combo settings, the mapping between option
// indices, stored texts and CT numbers, and the default CT of a breaker pole.

#include "configureunitpresenter.h"
#include "settingindex_p.h"
#include "translation_p.h"

namespace App {

namespace {

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    result.reserve(int(list.size()));
    for (const char *text : list)
        result.append(QString::fromLatin1(text));
    return result;
}

QStringList numbered(const char *pattern, int first, int last)
{
    QStringList result;
    for (int n = first; n <= last; ++n)
        result.append(QString::fromLatin1(pattern).arg(n));
    return result;
}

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

// The option lists never change, so they are built once; callers get
// shared copies.
struct OptionLists
{
    const QStringList noYes = texts({"No", "Yes"});
    const QStringList sensingForm = texts({"NONE", "FORM A", "FORM B", "FORM C"});
    const QStringList mainsEventMaster = texts({"All Boards", "XFM 1"})
            + numbered("PBM %1", 1, 6) + numbered("SFM %1", 1, 6);
    const QStringList frequency = texts({"50 Hz", "60 Hz"});
    const QStringList voltage = texts({"208 V", "400 V", "415 V", "480 V"});
    const QStringList layout = texts({"IN-LINE LEFT", "IN-LINE RIGHT", "SIDE-BY-SIDE"});
    const QStringList mainsCtInterface = texts({"DMIB_A", "DMIB_B", "RETROFIT"});
    const QStringList branchCtInterface =
            texts({"MODULE 100A (NORM)", "MODULE 100A (INV)", "RETROFIT"});
    const QStringList pbmVoltageIndex =
            texts({"Phase X / Panel A", "Phase Y / Panel A", "Phase Z / Panel A",
                   "Phase X / Panel B", "Phase Y / Panel B", "Phase Z / Panel B", "NONE"});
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
    const QStringList neutralLocation = texts({"NONE", "Left", "Right"});
    const QStringList xfmCts = texts({"Mains - Ix", "Mains - Iy", "Mains - Iz", "Mains - Neutral",
                                      "Mains - Ground", "NONE"});
    const QStringList panelCtsA = panelCtBlock('A') + texts({"NONE"});
    const QStringList panelCtsB = panelCtBlock('B') + texts({"NONE"});
    const QStringList panelCtsAB = panelCtBlock('A') + panelCtBlock('B') + texts({"NONE"});
    const QStringList panelCtsNone = texts({"NONE"});
    const QStringList subfeedCts = subfeedCtList();
    const QStringList bamAddress = numbered("BAM %1", 1, 7);
    const QStringList miciPosition = numbered("%1", 0, 12);

    static const OptionLists &instance()
    {
        static const OptionLists lists;
        return lists;
    }

private:
    static QStringList subfeedCtList()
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
};

bool isSwitch(int s)
{
    switch (s) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 18:
    case 23:
    case 24:
    case 25:
    case 26:
    case 31:
    case 4621:
    case 4625:
    case 4626:
    case 4627:
    case 4628:
    case 4629:
    case 4630:
        return true;
    default:
        return false;
    }
}

bool isPbmBoard(int board)
{
    return BoardIndex::isPbm(board);
}

bool isBSide(int board)
{
    return BoardIndex::pbmSide(board) == 1;
}

} // namespace

bool ConfigureUnitPresenter::crossConfig(UnitBoards board) const
{
    return optionIndex(board, CTCrossConfig) != 0;
}

QStringList ConfigureUnitPresenter::optionList(UnitBoards board, int setting) const
{
    using namespace SettingIndex;
    const OptionLists &lists = OptionLists::instance();
    if (isSwitch(setting))
        return lists.noYes;
    switch (setting) {
    case BreakerSensingForm:
        return lists.sensingForm;
    case MainsEventMaster:
        return lists.mainsEventMaster;
    case Frequency:
        return lists.frequency;
    case MainsInputVoltageRating:
    case MainsVoltageRating:
        return lists.voltage;
    case PanelBoardLayout:
        return lists.layout;
    case MainsCtInterface:
        return lists.mainsCtInterface;
    case Branch1CtInterface:
    case Branch2CtInterface:
        return lists.branchCtInterface;
    default:
        break;
    }

    const CtRange ct = ctRange(setting);
    if (ct != CtRange::None) {
        const bool pbm = isPbmCtRange(ct);
        switch (baseCtSetting(setting)) {
        case VoltageIndex:
            return pbm ? lists.pbmVoltageIndex : lists.voltageIndex;
        case SignalPath:
            if (pbm)
                return lists.pbmSignalPath;
            return ct == CtRange::Xfm ? lists.xfmSignalPath : lists.sfmSignalPath;
        case AutoZeroHysteresis:
            return lists.autoZeroHysteresis;
        case PolarityInvert:
            return lists.noYes;
        default:
            return {};
        }
    }

    const BreakerRange breaker = breakerRange(setting);
    if (breaker == BreakerRange::None)
        return {};
    const bool panelRange = isPanelRangeBreaker(breaker);
    const int base = baseBreakerSetting(setting);
    switch (base) {
    case BreakerEnabled:
    case NeutralSwitched:
        return lists.noYes;
    case NeutralLocation:
        return panelRange ? lists.neutralLocation : QStringList();
    case BreakerCT1:
    case BreakerCT2:
    case BreakerCT3:
    case BreakerCT4:
    case NeutralCT:
    case Ground1CT:
    case Ground2CT: {
        if (!panelRange)
            return lists.subfeedCts;
        if (BoardIndex::isTransformer(board))
            return lists.xfmCts;
        const int d = board - START_PBM;
        const bool cross = crossConfig(board);
        const bool sideA = cross || d % 2 == 0;
        const bool sideB = cross || (d % 2 != 0 && d > 0);
        if (sideA && sideB)
            return lists.panelCtsAB;
        if (sideA)
            return lists.panelCtsA;
        return sideB ? lists.panelCtsB : lists.panelCtsNone;
    }
    case MICICanAddress:
        return lists.bamAddress;
    case MICIPosition:
        return lists.miciPosition;
    default:
        if (base >= OverCurrentFaultEnabled && base <= AccessoryFailAlarmEnabled)
            return lists.noYes;
        return {};
    }
}

QStringList ConfigureUnitPresenter::optionsForSelectedBoard(int setting) const
{
    return optionList(selectedBoard(), setting);
}

QStringList ConfigureUnitPresenter::optionsForSetting(UnitBoards board, int setting)
{
    QStringList options = optionList(board, setting);
    for (QString &option : options)
        option = unitConfigText(option);
    return options;
}

QStringList ConfigureUnitPresenter::optionsForSetting(int setting, const QVariantList &)
{
    return optionsForSetting(selectedBoard(), setting);
}

QVariant ConfigureUnitPresenter::valueForOption(UnitBoards board, int setting, int optionIndex)
{
    const QStringList options = optionList(board, setting);
    if (options.isEmpty())
        return {};
    return options.value(optionIndex);
}

QVariant ConfigureUnitPresenter::valueForOption(int setting, int optionIndex, const QVariantList &)
{
    return valueForOption(selectedBoard(), setting, optionIndex);
}

int ConfigureUnitPresenter::optionForValue(int setting, const QVariant &value, const QVariantList &)
{
    return optionForValueBoard(selectedBoard(), setting, value);
}

int ConfigureUnitPresenter::optionForValueBoard(UnitBoards board, int setting, const QVariant &value) const
{
    const QStringList options = optionList(board, setting);
    if (options.isEmpty())
        return -1;
    return options.indexOf(value.toString());
}

QString ConfigureUnitPresenter::ctValueFromIndex(UnitBoards board, int setting, int val) const
{
    if (val == UnusedCT || !isPbmBoard(board))
        return QStringLiteral("NONE");
    const QStringList options = optionList(board, setting);
    if (!crossConfig(board) && isBSide(board))
        val -= PanelBCTStart;
    return options.value(val);
}

int ConfigureUnitPresenter::ctIndexFromValue(UnitBoards board, int setting, const QVariant &val) const
{
    if (val.toString() == QLatin1String("NONE"))
        return UnusedCT;
    int index = optionForValueBoard(board, setting, val);
    if (index != -1 && isPbmBoard(board) && isBSide(board) && !crossConfig(board))
        index += PanelBCTStart;
    return index;
}

int ConfigureUnitPresenter::getDefaultCTModuleForBreaker(UnitBoards board, int breakerId, int pole,
                                                        int numPoles) const
{
    if (isPbmBoard(board)) {
        const int layout = optionIndex(board, PanelBoardLayout);
        const int side = BoardIndex::pbmSide(board);
        UnitBoards ctBoard = board;
        int iface = 1;
        int idx = 0;
        int base = 0;
        if (layout == PBSideBySide) {
            // Odd slots sit on the left column (interface 1), even slots on
            // the right one (interface 2).
            int p = 0;
            if (breakerId % 2 != 0) {
                p = breakerId + 2 * (numPoles - pole);
                idx = p / 2;
            } else {
                iface = 2;
                p = breakerId + 2 * pole - 2;
                idx = p / 2 - 1;
            }
            if (settingValue(board, NumPanelBoardPoles).toInt() > 42 && p > 42) {
                ctBoard = UnitBoards(board + 1);
                idx -= 21;
                base = PanelBCTStart;
            } else {
                base = side == 1 ? PanelBCTStart : 0;
            }
            base += iface == 1 ? 6 : 27;
        } else {
            idx = layout == PBInlineRight ? breakerId + pole - 2 : breakerId + numPoles - pole - 1;
            if (idx <= 20) {
                base = side == 1 ? 57 : 6;
            } else if (idx <= 41) {
                iface = 2;
                idx -= 21;
                base = side == 1 ? 78 : 27;
            } else {
                // Past the second interface: the next board's modules.
                ctBoard = UnitBoards(board + 1);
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
        const int ifaceOption = optionIndex(ctBoard, iface == 1 ? Branch1CtInterface : Branch2CtInterface);
        // An inverted interface counts its modules backwards.
        return ifaceOption == 1 ? base + 20 - idx : base + idx;
    }

    if (BoardIndex::isSfm(board)) {
        const int start = breakerId == 0 ? 0 : 6 + 5 * (breakerId - 1);
        if (pole == 3 || pole == 4)
            return start + pole;
        if (optionIndex(board, PanelBoardLayout) == PBInlineRight)
            return start + pole;
        return start + numPoles - pole - 1;
    }
    return -1;
}

} // namespace App
