// The unit's equipment from its model numbers: the transformer number names
// XFM 1, the inputs, up to three panel sides and SFM 1; four extension
// numbers name further panel boards and subfeed modules. The builders write
// default settings for the boards described and flag them.

#include "configureunitpresenter.h"

#include "logging.h"

#include <isettings.h>

#include <QHash>
#include <QPair>
#include <QSet>

namespace App {

namespace {

// Numbered settings of the program's store.
constexpr int XfmrModelNumber = 126;
constexpr int FirstExtensionModelNumber = 127; // TolvarLeft1 .. TolvarRight2: 127..130
constexpr int NumExtensionModelNumbers = 4;
constexpr int MinModelNumberLength = 19;

// Character `position` (0-based) upper-cased; 0 past the end or when the
// upper case is not an 8-bit character.
char codeAt(const QString &text, int position)
{
    if (position < 0 || position >= text.size())
        return 0;
    const ushort upper = text.at(position).toUpper().unicode();
    return upper > 255 ? 0 : char(upper);
}

bool isDistributionType(char type)
{
    return type == '2' || type == '3' || type == '4';
}

struct Group
{
    int count;
    int rating;
};

void setGroups(std::initializer_list<Group> groups, int tripPercent, QList<int> &counts, QList<int> &ratings,
               QList<int> &tripPercents)
{
    for (const Group &group : groups) {
        counts.append(group.count);
        ratings.append(group.rating);
        tripPercents.append(tripPercent);
    }
}

// Subfeed module codes: the groups of a pair of characters, ratings in
// amperes.
const QHash<QByteArray, QVector<Group>> &subfeedModuleCodes()
{
    static const QHash<QByteArray, QVector<Group>> codes = [] {
        QHash<QByteArray, QVector<Group>> table;
        for (int n = 1; n <= 10; ++n)
            table.insert(QByteArray::number(n).rightJustified(2, '0'), {{n, 250}});
        const char *fourHundreds[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "JJ", "KK"};
        for (int n = 1; n <= 10; ++n)
            table.insert(fourHundreds[n - 1], {{n, 400}});
        const char *sixHundreds[] = {"MM", "PP", "QQ", "RR", "SS", "TT", "UU", "VV"};
        for (int n = 1; n <= 8; ++n)
            table.insert(sixHundreds[n - 1], {{n, 600}});
        table.insert("BA", {{1, 250}, {1, 400}});
        table.insert("CA", {{1, 250}, {1, 600}});
        table.insert("DA", {{1, 400}, {1, 250}});
        table.insert("EA", {{1, 400}, {1, 600}});
        table.insert("FA", {{1, 600}, {1, 250}});
        table.insert("GA", {{1, 600}, {1, 400}});
        table.insert("CB", {{2, 250}, {1, 400}});
        table.insert("DB", {{2, 250}, {1, 600}});
        table.insert("EB", {{1, 250}, {1, 400}, {1, 250}});
        table.insert("FB", {{1, 250}, {2, 400}});
        table.insert("GB", {{1, 250}, {1, 400}, {1, 600}});
        table.insert("HB", {{1, 250}, {1, 600}, {1, 250}});
        table.insert("JB", {{1, 250}, {1, 600}, {1, 400}});
        table.insert("KB", {{1, 250}, {2, 600}});
        table.insert("BC", {{1, 400}, {2, 250}});
        table.insert("DC", {{1, 400}, {1, 250}, {1, 400}});
        table.insert("EC", {{1, 400}, {1, 250}, {1, 600}});
        table.insert("FC", {{2, 400}, {1, 250}});
        table.insert("GC", {{2, 400}, {1, 600}});
        table.insert("HC", {{1, 400}, {1, 600}, {1, 250}});
        table.insert("JC", {{1, 400}, {1, 600}, {1, 400}});
        table.insert("KC", {{1, 400}, {2, 600}});
        table.insert("LC", {{1, 400}, {1, 600}});
        table.insert("BD", {{1, 600}, {2, 250}});
        table.insert("CD", {{1, 600}, {1, 250}, {1, 400}});
        table.insert("ED", {{1, 600}, {1, 250}, {1, 600}});
        table.insert("FD", {{1, 600}, {1, 400}, {1, 250}});
        table.insert("GD", {{1, 600}, {2, 400}});
        table.insert("HD", {{1, 600}, {1, 400}, {1, 600}});
        table.insert("JD", {{2, 600}, {1, 250}});
        table.insert("KD", {{2, 600}, {1, 400}});
        return table;
    }();
    return codes;
}

void decodeSubfeedModuleCode(char first, char second, int tripPercent, QList<int> &counts, QList<int> &ratings,
                             QList<int> &tripPercents)
{
    counts.clear();
    ratings.clear();
    tripPercents.clear();
    if (first == 0 || second == 0)
        return;
    const char pair[] = {first, second, 0};
    const auto found = subfeedModuleCodes().constFind(QByteArray(pair));
    if (found == subfeedModuleCodes().cend())
        return;
    for (const Group &group : *found)
        setGroups({group}, tripPercent, counts, ratings, tripPercents);
}

// Panel module code of an extension number: sides and mains rating.
QPair<int, int> panelModule(char code)
{
    switch (code) {
    case '1':
    case '3':
        return {1, 250};
    case '2':
    case '4':
        return {1, 400};
    case 'A':
    case 'C':
        return {2, 250};
    case 'B':
    case 'D':
        return {2, 400};
    default:
        return {0, 0};
    }
}

int uniformMainsRating(char code)
{
    switch (code) {
    case 'A':
        return 800;
    case 'B':
        return 1000;
    case 'C':
        return 1200;
    default:
        return 0;
    }
}

int uniformSubfeedCount(char code)
{
    if (code >= '1' && code <= '9')
        return code - '0';
    return code == 'A' ? 10 : 0;
}

// A request for board r rewrites b: itself, every board, or a panel side's
// next board.
bool isSelected(int r, int b)
{
    return r == b || r == ConfigureUnitPresenter::NumBoards
            || (r >= ConfigureUnitPresenter::START_PBM && r <= ConfigureUnitPresenter::PBMLAST && b == r + 1);
}

} // namespace

void ConfigureUnitPresenter::decodeSensingCode(char code, bool &subfeedAux, bool &subfeedBell, bool &panelAux,
                                               bool &panelBell)
{
    // subfeed aux, subfeed bell, panel aux, panel bell
    struct Row
    {
        char code;
        bool flags[4];
    };
    static constexpr Row rows[] = {
        {'1', {false, true, true, false}}, {'2', {true, false, false, true}}, {'3', {false, true, true, true}},
        {'4', {true, true, false, true}},  {'5', {true, false, true, true}},  {'6', {true, true, true, false}},
        {'7', {true, true, true, true}},   {'8', {false, true, false, true}}, {'9', {true, false, true, false}},
        {'A', {true, false, false, false}}, {'B', {false, true, false, false}}, {'C', {true, true, false, false}},
        {'F', {false, false, true, false}}, {'G', {false, false, false, true}}, {'H', {false, false, true, true}}};
    subfeedAux = subfeedBell = panelAux = panelBell = false;
    for (const Row &row : rows) {
        if (row.code != code)
            continue;
        subfeedAux = row.flags[0];
        subfeedBell = row.flags[1];
        panelAux = row.flags[2];
        panelBell = row.flags[3];
        return;
    }
}

void ConfigureUnitPresenter::decodeSubfeedExtensionCode(char code, QList<int> &counts, QList<int> &ratings,
                                                        QList<int> &tripPercents)
{
    counts.clear();
    ratings.clear();
    tripPercents.clear();
    switch (code) {
    case 'A': setGroups({{1, 250}}, 80, counts, ratings, tripPercents); break;
    case 'B': setGroups({{2, 250}}, 80, counts, ratings, tripPercents); break;
    case 'C': setGroups({{1, 400}}, 80, counts, ratings, tripPercents); break;
    case 'D': setGroups({{2, 400}}, 80, counts, ratings, tripPercents); break;
    case 'E': setGroups({{1, 600}}, 80, counts, ratings, tripPercents); break;
    case 'F': setGroups({{2, 600}}, 80, counts, ratings, tripPercents); break;
    case 'R': setGroups({{1, 250}}, 100, counts, ratings, tripPercents); break;
    case 'S': setGroups({{2, 250}}, 100, counts, ratings, tripPercents); break;
    case 'W': setGroups({{1, 400}}, 100, counts, ratings, tripPercents); break;
    case 'X': setGroups({{2, 400}}, 100, counts, ratings, tripPercents); break;
    default: break;
    }
}

void ConfigureUnitPresenter::decodeDistributionCode(char code, QList<int> &counts, QList<int> &ratings,
                                                    QList<int> &tripPercents)
{
    counts.clear();
    ratings.clear();
    tripPercents.clear();
    // A digit is one panel side: a rating and a trip percent, no count.
    const auto side = [&](int rating, int tripPercent) {
        ratings.append(rating);
        tripPercents.append(tripPercent);
    };
    const auto groups = [&](std::initializer_list<Group> list, int tripPercent) {
        setGroups(list, tripPercent, counts, ratings, tripPercents);
    };
    switch (code) {
    case '1': case '3': side(250, 80); break;
    case '2': case '4': side(400, 80); break;
    case '5': case '7': side(250, 100); break;
    case '6': case '8': side(400, 100); break;
    case 'A': case 'B': case 'C': case 'D': case 'E': groups({{code - 'A' + 1, 250}}, 80); break;
    case 'F': case 'G': case 'H': case 'I': case 'J': groups({{code - 'F' + 1, 250}}, 100); break;
    case 'K': groups({{1, 400}}, 80); break;
    case 'L': groups({{1, 400}}, 100); break;
    case 'M': groups({{1, 600}}, 80); break;
    case 'P': groups({{1, 250}, {1, 400}}, 80); break;
    case 'Q': groups({{1, 250}, {1, 600}}, 80); break;
    case 'R': groups({{1, 400}, {1, 400}}, 80); break;
    case 'S': groups({{1, 400}, {1, 600}}, 80); break;
    case 'T': groups({{1, 600}, {1, 600}}, 80); break;
    case 'U': groups({{1, 250}, {1, 400}}, 100); break;
    case 'V': groups({{1, 400}, {1, 400}}, 100); break;
    case 'W': groups({{1, 400}, {1, 250}}, 80); break;
    case 'X': groups({{1, 600}, {1, 250}}, 80); break;
    case 'Y': groups({{1, 600}, {1, 400}}, 80); break;
    case 'Z': groups({{1, 400}, {1, 250}}, 100); break;
    default: break;
    }
}

void ConfigureUnitPresenter::createXfmDefaultConfig(QVector<bool> &configuredBoards)
{
    const auto operation = UnitCatalogue::highestRole(
            UnitCatalogue::rebuildRole(START_XFM),
            UnitCatalogue::highestRole(UnitCatalogue::rebuildRole(INPUT_1), UnitCatalogue::rebuildRole(INPUT_2)));
    if (!mayWrite(operation, "building the default configuration"))
        return;
    const WriteScope scope(*this);
    if (configuredBoards.size() < NumBoards)
        configuredBoards.resize(NumBoards);
    const QString model = m_settings.settingValue(XfmrModelNumber).toString();
    if (model.size() < MinModelNumberLength)
        return;
    const auto yesNo = [this](UnitBoards board, int setting, bool yes) {
        setSettingValue(board, setting, valueForOption(board, setting, yes ? 1 : 0));
    };

    int power = 0;
    const char power1 = codeAt(model, 3);
    const char power2 = codeAt(model, 4);
    if (power1 == '2' && power2 == '0')
        power = 200;
    else if (power1 == '2' && power2 == '3')
        power = 225;
    else if (power1 == '2' && power2 == '5')
        power = 250;
    else if (power1 == '3' && power2 == '0')
        power = 300;
    setSettingValue(START_XFM, XfmrOutputPowerRating, power);

    const int current = UnitCatalogue::transformerCurrent(power, optionIndex(SYSTEM, MainsVoltageRating));
    if (current < 0) {
        qCWarning(lcUnitConfig) << "the mains voltage" << settingValue(SYSTEM, MainsVoltageRating)
                                << "names no voltage; the transformer current is left as it is";
    } else {
        setSettingValue(START_XFM, XfmrOutputCurrentRating, current);
    }
    applyRatingDefaults(START_XFM, true, 0, true);

    // With the settings that follow it: the name and the temperature alarms.
    if (codeAt(model, 7) == 'N')
        setSettingValue(START_XFM, XfmrInstalled, valueForOption(START_XFM, XfmrInstalled, 0));

    const char inputs = codeAt(model, 8);
    if (inputs >= '1' && inputs <= '3') {
        configuredBoards[INPUT_1] = true;
        yesNo(INPUT_1, BreakerAuxSensing, false);
        yesNo(INPUT_1, BreakerBellSensing, false);
        yesNo(INPUT_1, TripEnabled, true);
        yesNo(INPUT_1, AccessoryFailAlarmEnabled, true);
        for (int s : {BreakerAuxSensing, BreakerBellSensing, TripEnabled, AccessoryFailAlarmEnabled})
            yesNo(INPUT_2, s, false);
    } else if (inputs >= '4' && inputs <= '9') {
        for (UnitBoards input : {INPUT_1, INPUT_2}) {
            configuredBoards[input] = true;
            yesNo(input, BreakerAuxSensing, true);
            yesNo(input, BreakerBellSensing, false);
            for (int s : {TripEnabled, AccessoryFailAlarmEnabled, OverVoltageAlarmEnabled, UnderVoltageAlarmEnabled,
                          FrequencyDeviationAlarmEnabled, XfmrInvalidPhaseRotationEnabled, XfmrPhaseLossEnabled,
                          XfmrVoltageOverTHDEnabled})
                yesNo(input, s, true);
        }
    } else {
        for (UnitBoards input : {INPUT_1, INPUT_2}) {
            yesNo(input, TripEnabled, false);
            yesNo(input, AccessoryFailAlarmEnabled, false);
        }
    }
}

void ConfigureUnitPresenter::createDefaultConfigFromModelNumbers(UnitBoards r, QVector<bool> &configuredBoards)
{
    if (r < SYSTEM || r > NumBoards) {
        qCWarning(lcUnitConfig) << "no board" << int(r) << "to build from the model numbers";
        return;
    }
    if (!mayWrite(UnitCatalogue::rebuildRole(r), "building the default configuration"))
        return;
    const WriteScope scope(*this);
    if (configuredBoards.size() < NumBoards)
        configuredBoards.resize(NumBoards);

    const char type = codeAt(m_settings.settingValue(Pelmora::ISettings::ModelNumber).toString(), 11);
    const QString transformer = m_settings.settingValue(XfmrModelNumber).toString();
    const bool sensingFromNumbers = type == '3';
    int nextSubfeedBreaker = 1;
    int nextPanel = 1;
    QList<int> counts;
    QList<int> ratings;
    QList<int> tripPercents;
    bool subfeedAux = false;
    bool subfeedBell = false;
    bool panelAux = false;
    bool panelBell = false;
    const auto sensing = [&](const QString &number) {
        subfeedAux = subfeedBell = panelAux = panelBell = false;
        if (sensingFromNumbers)
            decodeSensingCode(codeAt(number, 18), subfeedAux, subfeedBell, panelAux, panelBell);
    };
    // A board whose values were refused is not built, nor built further:
    // none of them were written.
    QSet<int> refused;
    const auto flag = [&](int board) {
        configuredBoards[board] = isSelected(r, board) && !refused.contains(board);
        return configuredBoards[board];
    };
    const auto built = [&](int board, bool written) {
        if (!written && configuredBoards[board]) {
            configuredBoards[board] = false;
            refused.insert(board);
        }
    };
    const auto panelSide = [&](int board, int rating, int tripPercent) {
        built(board, createPanelDefaultConfig(UnitBoards(board), nextPanel++, rating, tripPercent, 42, 42, panelAux,
                                              panelBell, false, false, flag(board), 80));
    };
    const auto subfeeds = [&](int board, int firstIndex) {
        built(board, createSubfeedDefaultConfig(UnitBoards(board), counts, ratings, tripPercents, firstIndex,
                                                nextSubfeedBreaker, subfeedAux, subfeedBell, flag(board)));
    };

    if (transformer.size() >= MinModelNumberLength) {
        if (r == START_XFM || r == NumBoards) {
            createXfmDefaultConfig(configuredBoards);
            configuredBoards[START_XFM] = true;
            if (r == NumBoards)
                setSettingValue(SYSTEM, LEPOEnabled,
                                valueForOption(SYSTEM, LEPOEnabled, codeAt(transformer, 15) == 'N' ? 0 : 1));
        }
        if (!isDistributionType(type))
            return;

        sensing(transformer);
        decodeSubfeedExtensionCode(codeAt(transformer, 16), counts, ratings, tripPercents);
        if (!counts.isEmpty())
            subfeeds(START_SFM, 10);

        int cursor = START_PBM;
        for (int position : {9, 10, 13}) {
            decodeDistributionCode(codeAt(transformer, position), counts, ratings, tripPercents);
            if (counts.isEmpty() && !ratings.isEmpty()) {
                panelSide(cursor++, ratings.first(), tripPercents.first());
            } else if (!counts.isEmpty() && position != 13) {
                subfeeds(START_SFM, position == 9 ? 0 : 5);
            }
        }
    } else if (!isDistributionType(type)) {
        return;
    }

    int cursor = START_PBM + 4; // panel 3, A side
    int nextUniformPanel = 1;
    for (int k = 0; k < NumExtensionModelNumbers; ++k) {
        const int sfm = START_SFM + 2 + k; // SFM 3 .. SFM 6
        const QString number = m_settings.settingValue(FirstExtensionModelNumber + k).toString();
        if (number.size() < MinModelNumberLength) {
            cursor += 2;
            continue;
        }
        sensing(number);
        const char position6 = codeAt(number, 6);
        switch (codeAt(number, 5)) {
        case 'B':
        case 'D': {
            const QPair<int, int> module = panelModule(codeAt(number, 14));
            const int tripPercent = position6 == '1' ? 100 : position6 == '8' ? 80 : 0;
            const int sides = tripPercent == 0 ? 0 : module.first;
            for (int side = 0; side < sides && cursor <= PBMLAST; ++side)
                panelSide(cursor++, module.second, tripPercent);
            // The next panel starts on an A side.
            if (sides > 0 && BoardIndex::pbmSide(cursor) == PanelB)
                ++cursor;
            break;
        }
        case 'A':
            cursor += 2;
            decodeSubfeedModuleCode(codeAt(number, 12), codeAt(number, 13), position6 == '1' ? 100 : 80, counts,
                                    ratings, tripPercents);
            if (!counts.isEmpty())
                subfeeds(sfm, 0);
            break;
        case 'E':
            cursor += 2;
            built(sfm, createPanelDefaultConfig(UnitBoards(sfm), nextUniformPanel++,
                                                uniformMainsRating(codeAt(number, 17)), 100, 12,
                                                uniformSubfeedCount(codeAt(number, 16)), panelAux, panelBell,
                                                subfeedAux, subfeedBell, flag(sfm), position6 == '1' ? 100 : 80));
            break;
        default:
            break;
        }
    }
}

} // namespace App
