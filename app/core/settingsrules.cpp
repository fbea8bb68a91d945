// The rules of what the store keeps: the program's own settings on top of
// the interface's catalogue, the thresholds and their order, and the gate
// that every value stored by key passes.
#include "settings.h"

#include "settingslogging.h"

#include <iconfigureunitpresenter.h>
#include <numberrule.h>
#include <unitcatalogue.h>
#include <unitregions.h>

#include <QMetaEnum>

#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace App {

namespace {

const QString allGroup = QStringLiteral("All");
const QString customLabelsKey = QStringLiteral("CustomLabels");
const QLatin1String thresholdsPrefix("Thresholds/");
const QLatin1String allPrefix("All/");

// Whether a normalised path stores a label map: "CustomLabels" alone or as
// its last segment.
bool isLabelsPath(const QString &path)
{
    if (!path.endsWith(customLabelsKey))
        return false;
    const int before = path.size() - customLabelsKey.size();
    return before == 0 || path.at(before - 1) == QLatin1Char('/');
}

// Names looked up by a part of a path without copying that part: every
// write asks, and most ask for a name that is none.
class NameTable
{
public:
    // The first value given a name stays.
    void insert(const QString &name, int value)
    {
        if (m_values.count(view(name)) != 0)
            return;
        m_names << name;
        m_values.emplace(view(m_names.constLast()), value);
    }
    // -1 for a name not in the table.
    int value(QStringView name) const
    {
        const auto found = m_values.find(view(name));
        return found == m_values.end() ? -1 : found->second;
    }

private:
    static std::u16string_view view(QStringView name)
    {
        return {reinterpret_cast<const char16_t *>(name.utf16()), size_t(name.size())};
    }
    // The views point into these, which are never changed.
    QStringList m_names;
    std::unordered_map<std::u16string_view, int> m_values;
};

bool isContactMessage(int setting)
{
    return setting >= Settings::InputContactSettingsStringStart && setting <= Settings::InputContactSettingsStringEnd;
}

bool isGaugeLevel(int threshold)
{
    return threshold >= Settings::TopCritical && threshold <= Settings::BottomWarning;
}

// The warning and critical levels of a gauge half.
struct LevelPair
{
    int warning;
    int critical;
};
const LevelPair levelPairs[] = {{Settings::TopWarning, Settings::TopCritical},
                                {Settings::BottomWarning, Settings::BottomCritical}};

QString percentText(double hundredths)
{
    return QString::number(hundredths / 100);
}

} // namespace

QString Settings::regExValidator(int setting) const
{
    // Not blank; the length is the room's (textBytes), in bytes.
    if (isContactMessage(setting) || setting == UnitName)
        return QStringLiteral(".*\\S.*");
    return ISettings::regExValidator(setting);
}

QString Settings::valueRefusal(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    if (!value.isValid())
        return {};
    // A value of the unit configuration meets its board row's rule as it
    // lands, not only when the configuration's save runs later.
    if (isSystemProxy(setting))
        return m_boardRows->valueRefusal(UnitIndex::UnitBoards(proxyBoard(setting)), proxyUnitSetting(setting), value);
    const QString text = value.toString();
    // The texts that must show something, blank by the one measure.
    if (isContactMessage(setting) || setting == UnitName) {
        const QString refusal = recordTextRefusal(text, textBytes(setting), false);
        if (!refusal.isEmpty())
            return setting == UnitName && isBlank(text) && !holdsControl(text)
                    ? tr("is empty: the unit needs a name")
                    : refusal;
    }
    return ISettings::valueRefusal(setting, value, changedVals);
}

QString Settings::refusalLine(int setting, const QVariant &value, const QString &reason) const
{
    const QString label = settingLabel(setting, false);
    return QStringLiteral("%1: \"%2\" %3")
            .arg(label.isEmpty() ? keyForSetting(setting) : label, shownText(value.toString()), reason);
}

int Settings::settingAt(const QString &key) const
{
    if (m_settingByKey.isEmpty()) {
        for (int setting = 0; setting < NumAdditionalSettings; ++setting)
            m_settingByKey.insert(keyForSetting(setting), setting);
    }
    return m_settingByKey.value(key, -1);
}

int Settings::thresholdAt(const QString &key) const
{
    if (!key.startsWith(thresholdsPrefix))
        return -1;
    bool known = false;
    const int threshold = m_thresholdEnum.keyToValue(key.mid(thresholdsPrefix.size()).toLatin1().constData(), &known);
    return known ? threshold : -1;
}

QString Settings::labelsRefusal(const QString &group, const QVariant &labels) const
{
    if (labels.isValid() && labels.userType() != QMetaType::QVariantMap)
        return tr("is not a list of labels");
    // Only what changes is judged: a label kept as it is stays.
    const QVariantMap stored = getCustomLabelList(group);
    const QVariantMap map = labels.toMap();
    QStringList refused;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const auto before = stored.constFind(it.key());
        if (before != stored.cend() && before.value() == it.value())
            continue;
        const QString why = customLabelRefusal(it.value());
        if (!why.isEmpty())
            refused << QStringLiteral("%1 \"%2\" %3").arg(it.key(), shownText(it.value().toString()), why);
    }
    return refused.join(QLatin1String("; "));
}

QString Settings::judgeStore(const QString &group, const QString &key, const QVariant &value, QVariant *stored) const
{
    // Judged on the path QSettings stores it under, however it is spelled.
    return judgeStoreAt(normalizedKeyPath(group + QLatin1Char('/') + key), value, stored);
}

QString Settings::judgeStoreAt(const QString &path, const QVariant &value, QVariant *stored) const
{
    if (stored)
        *stored = value;
    if (isLabelsPath(path))
        return labelsRefusal(path.section(QLatin1Char('/'), 0, -2), value);
    if (!path.startsWith(allPrefix)) {
        // A board's setting passes its row's rule on every write, the
        // program's own too; its form is the row's.
        int board = -1;
        int setting = -1;
        if (!boardSettingAt(path, &board, &setting))
            return {};
        const QVariant canonical = UnitCatalogue::canonical(setting, value);
        if (stored)
            *stored = canonical;
        // What the board holds, written back as it is, changes nothing.
        if (m_boardRows->holds(UnitIndex::UnitBoards(board), setting, value))
            return {};
        const QString refusal = m_boardRows->valueRefusal(UnitIndex::UnitBoards(board), setting, value);
        if (!refusal.isEmpty())
            return refusal;
        // The slots of the breakers are judged together by the unit
        // configuration; its own writes are judged where it makes them.
        const Pelmora::IConfigureUnitPresenter *unit = configPresenter();
        if (!unit || ownWritesUnderWay())
            return {};
        return unit->valueRefusal(path, canonical);
    }
    const QString name = path.mid(allPrefix.size());
    const int threshold = thresholdAt(name);
    if (threshold >= 0) {
        bool number = false;
        const double level = value.toString().trimmed().toDouble(&number);
        const bool finite = number && std::isfinite(level);
        if (stored && finite)
            *stored = level;
        if (m_thresholdsJudged)
            return {};
        if (!finite)
            return tr("is not a number");
        return thresholdRefusals({{threshold, level}}).value(threshold);
    }
    const int setting = settingAt(name);
    if (setting < 0)
        return {};
    const QString refusal = writeRefusal(setting, value);
    if (refusal.isEmpty() && stored)
        *stored = canonicalValue(setting, value);
    return refusal;
}

QStringList Settings::valuesReadAsDefault()
{
    QStringList lines;
    const SettingsSnapshot &held = heldValues();
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const QString &path = it.key();
        const QVariant &value = it.value();
        QVariant read;
        int board = -1;
        int setting = -1;
        if (path.startsWith(allPrefix)) {
            const QString name = path.mid(allPrefix.size());
            const int threshold = thresholdAt(name);
            double level = 0;
            setting = threshold < 0 ? settingAt(name) : -1;
            if (threshold >= 0 && !Pelmora::NumberRule::read(value, &level))
                read = thresholdValue(Threshold(threshold));
            else if (setting >= 0 && !isSystemProxy(setting) && !readsClock(setting)
                     && !isOfItsKind(setting, canonicalValue(setting, value)))
                read = settingValue(setting);
        } else if (boardSettingAt(path, &board, &setting)
                   && !m_boardRows->isOfItsKind(UnitIndex::UnitBoards(board), setting, value)) {
            read = m_boardRows->value(UnitIndex::UnitBoards(board), setting);
        }
        if (read.isValid())
            lines << tr("%1: \"%2\" is no value of its kind; read as its default \"%3\"")
                             .arg(path, shownText(value.toString()), read.toString());
    }
    return lines;
}

bool Settings::boardSettingAt(const QString &path, int *board, int *setting)
{
    const int slash = path.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return false;
    static const NameTable boards = [] {
        NameTable names;
        for (int b = UnitIndex::SYSTEM; b < UnitIndex::NumBoards; ++b)
            names.insert(UnitIndex::settingGroup(UnitIndex::UnitBoards(b), UnitIndex::Enabled), b);
        return names;
    }();
    const int found = boards.value(QStringView(path).left(slash));
    if (found < 0)
        return false;
    // The number a path stands for on a board of each kind: the mains
    // breaker's members share their paths on every kind, not their rows.
    static const std::array<NameTable, 5> byKind = [] {
        std::array<NameTable, 5> kinds;
        const UnitIndex::UnitBoards examples[5] = {UnitIndex::SYSTEM, UnitIndex::INPUT_1, UnitIndex::START_XFM,
                                                   UnitIndex::START_PBM, UnitIndex::START_SFM};
        const SettingIndex::Table &table = SettingIndex::Table::instance();
        for (int k = 0; k < 5; ++k) {
            for (int s = 0; s < SettingIndex::NumSettings; ++s) {
                const QString &key = table.key(s);
                if (key.isEmpty() || BoardPlace::of(examples[k], s).where == BoardPlace::Nowhere)
                    continue;
                const QString &instance = table.instancePath(s);
                kinds[size_t(k)].insert(instance.isEmpty() ? key : instance.mid(1) + QLatin1Char('/') + key, s);
            }
        }
        return kinds;
    }();
    const BoardIndex::Kind kind = BoardIndex::kind(found);
    const int k = kind == BoardIndex::Kind::System      ? 0
            : kind == BoardIndex::Kind::Input           ? 1
            : kind == BoardIndex::Kind::Transformer     ? 2
            : kind == BoardIndex::Kind::Subfeed         ? 4
                                                        : 3;
    const int number = byKind[size_t(k)].value(QStringView(path).mid(slash + 1));
    if (number < 0)
        return false;
    *board = found;
    *setting = number;
    return true;
}

double Settings::thresholdMinimum(Threshold threshold)
{
    return isGaugeLevel(threshold) ? 1000 : -1;
}

double Settings::thresholdMaximum(Threshold threshold)
{
    return isGaugeLevel(threshold) ? 11000 : -1;
}

QMap<int, QString> Settings::thresholdRefusals(const QMap<int, double> &proposed) const
{
    QMap<int, QString> refused;
    QMap<int, double> accepted;
    for (auto it = proposed.cbegin(); it != proposed.cend(); ++it) {
        const auto threshold = Threshold(it.key());
        const double level = it.value();
        const double minimum = thresholdMinimum(threshold);
        const double maximum = thresholdMaximum(threshold);
        if (threshold < NoThreashold || threshold >= NumThresholds)
            refused.insert(threshold, tr("is not a threshold of this unit"));
        else if (!std::isfinite(level))
            refused.insert(threshold, tr("is not a number"));
        // A level held, written back as it is, changes nothing.
        else if (level == thresholdValue(threshold))
            accepted.insert(threshold, level);
        else if ((minimum != -1 && level < minimum) || (maximum != -1 && level > maximum))
            refused.insert(threshold,
                           tr("is outside %1 % to %2 %").arg(percentText(minimum), percentText(maximum)));
        else
            accepted.insert(threshold, level);
    }
    // The changed levels of a pair that would stand out of order go; a pair
    // that the stored levels alone break stays as it is.
    for (const LevelPair &pair : levelPairs) {
        const auto standing = [&](int threshold) {
            return accepted.contains(threshold) ? accepted.value(threshold) : thresholdValue(Threshold(threshold));
        };
        const double warning = standing(pair.warning);
        const double critical = standing(pair.critical);
        if (levelsInOrder(warning, critical))
            continue;
        const auto changed = [&](int threshold) {
            return accepted.contains(threshold) && accepted.value(threshold) != thresholdValue(Threshold(threshold));
        };
        if (changed(pair.warning))
            refused.insert(pair.warning, tr("is not below the critical level of %1 %").arg(percentText(critical)));
        if (changed(pair.critical))
            refused.insert(pair.critical, tr("is not above the warning level of %1 %").arg(percentText(warning)));
    }
    return refused;
}

QMap<int, QString> Settings::setThresholds(const QMap<int, double> &levels)
{
    QMap<int, QString> refused = thresholdRefusals(levels);
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        qCWarning(lcSettings).noquote() << thresholdKey(Threshold(it.key())) << "not changed:"
                                        << levels.value(it.key()) << it.value();
    }
    const bool wasJudged = std::exchange(m_thresholdsJudged, true);
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        if (refused.contains(it.key()))
            continue;
        const QString key = thresholdKey(Threshold(it.key()));
        // The role's refusal is logged where it is judged.
        if (!m_pinsJudged && !writeAllowed(allGroup, key, it.value())) {
            refused.insert(it.key(), tr("may not be changed by the user logged in"));
            continue;
        }
        setValue(allGroup, key, it.value());
        Q_EMIT thresholdChanged(Threshold(it.key()));
    }
    m_thresholdsJudged = wasJudged;
    return refused;
}

} // namespace App
