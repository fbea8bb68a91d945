// The rules of the numbered settings and of the custom labels: what a value
// must be to be stored. The screens offer what these rules take, and the
// program's store refuses what they do not, whichever path writes.
#include "isettings.h"

#include "ipv4text.h"
#include "numberrule.h"
#include "istatusscreenpresenter.h"
#include "presentationmanager.h"
#include "settingrows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pelmora {

namespace {

// How a setting's value is judged: a derived store's own setting by its
// type, options, limits and room.
SettingRule ruleOf(int setting)
{
    const SettingRow *row = SettingRow::at(setting);
    return row ? row->rule : SettingRule::Catalogue;
}

bool readNumber(const QVariant &value, double *number)
{
    return NumberRule::read(value, number);
}

bool isWhole(double number)
{
    return std::floor(number) == number;
}

bool fitsInt(double number)
{
    return number >= double(std::numeric_limits<int>::min()) && number <= double(std::numeric_limits<int>::max());
}

// Digits alone: a whole number as every reader of it reads it (the status
// screen's parseInt reads "10e-1" as 10, "0.1e1" as 0).
bool plainDigits(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The numbers of a comma-separated list, none negative and, with `whole`,
// each spelled as digits alone; false when one is not.
bool numberList(const QString &text, bool whole, QList<double> *numbers = nullptr)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        double number = 0;
        if (!readNumber(part, &number) || number < 0 || (whole && !plainDigits(part)))
            return false;
        if (numbers)
            numbers->append(number);
    }
    return true;
}

// The view layouts as the content manager reads them: a JSON array of
// objects whose name, panels, widths and heights are texts, the last three
// comma-separated numbers (panel numbers whole). The views go to `views`.
bool isReadableLayout(const QString &text, QJsonArray *views = nullptr)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray list = document.array();
    for (const QJsonValue &view : list) {
        if (!view.isObject())
            return false;
        const QJsonObject object = view.toObject();
        for (const char *member : {"name", "panels", "wds", "hgs"}) {
            const QJsonValue field = object.value(QLatin1String(member));
            if (!field.isUndefined() && !field.isString())
                return false;
        }
        if (!numberList(object.value(QLatin1String("panels")).toString(), true)
            || !numberList(object.value(QLatin1String("wds")).toString(), false)
            || !numberList(object.value(QLatin1String("hgs")).toString(), false))
            return false;
    }
    if (views)
        *views = list;
    return true;
}

// The number of views of a layout text; -1 when it cannot be read.
int viewCount(const QString &text)
{
    QJsonArray views;
    return isReadableLayout(text, &views) ? int(views.size()) : -1;
}

// The number rule of a setting: its kind by its type, decimals and limits;
// a timeout, an option's position and a view of the layouts are whole
// numbers judged by rules of their own.
NumberRule numberRule(const ISettings &settings, int setting)
{
    switch (ruleOf(setting)) {
    case SettingRule::Timeout:
    case SettingRule::OptionPosition:
    case SettingRule::LayoutView:
        return {NumberRule::Kind::Whole, -1, -1, -1};
    case SettingRule::Catalogue:
    case SettingRule::Elsewhere:
    case SettingRule::Layout:
    case SettingRule::Zone:
        break;
    }
    return NumberRule::of(settings.settingType(setting), settings.minimumValue(setting),
                          settings.maximumValue(setting), settings.decimals(setting));
}

} // namespace

bool ISettings::matchesPattern(const QString &pattern, const QString &text)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.isValid() && expression.match(text).hasMatch();
}

int ISettings::characterCount(const QString &text)
{
    int count = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

int ISettings::shownPanelCount() const
{
    const IStatusScreenPresenter *screen = m_pm ? m_pm->statusScreenPresenter() : nullptr;
    return screen ? int(screen->supportedPanels().size()) : -1;
}

QString ISettings::viewNameRefusal(const QString &name, const QStringList &otherNames) const
{
    if (const QString refusal = recordTextRefusal(name, -1, false); !refusal.isEmpty())
        return refusal;
    if (characterCount(name) > MaxViewNameLength)
        return tr("is longer than %1 characters").arg(MaxViewNameLength);
    if (otherNames.contains(name))
        return tr("is the name of another view");
    return {};
}

QString ISettings::layoutRefusal(const QString &text) const
{
    QJsonArray views;
    if (!isReadableLayout(text, &views))
        return tr("is not a list of views that can be read");
    if (views.isEmpty())
        return tr("holds no view");
    // What the status screen can show: each view's name by the layout
    // editor's rule, and panels it offers, one at least.
    const int shown = shownPanelCount();
    QStringList names;
    QStringList problems;
    for (int i = 0; i < views.size(); ++i) {
        const QJsonObject view = views.at(i).toObject();
        const QString name = view.value(QLatin1String("name")).toString();
        const QString which = tr("view %1").arg(i + 1);
        const QString nameProblem = viewNameRefusal(name, names);
        if (!nameProblem.isEmpty())
            problems << tr("the name \"%1\" of %2 %3").arg(name, which, nameProblem);
        names << name;
        QList<double> panels;
        numberList(view.value(QLatin1String("panels")).toString(), true, &panels);
        if (panels.size() > MaxViewPanels)
            problems << tr("%1 has more than %2 positions").arg(which).arg(MaxViewPanels);
        bool showsOne = false;
        for (double panel : qAsConst(panels)) {
            // 0 is an empty position.
            if (panel != 0 && shown >= 0 && panel > shown)
                problems << tr("%1 names panel %2, which the status screen does not show").arg(which).arg(panel);
            showsOne = showsOne || (panel != 0 && (shown < 0 || panel <= shown));
        }
        if (!showsOne)
            problems << tr("%1 shows no panel").arg(which);
    }
    return problems.isEmpty() ? QString() : tr("cannot be shown: %1").arg(problems.join(QLatin1String("; ")));
}

int ISettings::textBytes(int) const
{
    return -1;
}

bool ISettings::isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        return false;
    }
    return true;
}

namespace {

// The characters no text of the unit holds: a control character (a record's
// text field ends at the first zero, and a screen shows none of them), a
// line or paragraph separator (a line of a record, a log or a list breaks
// there) and half of a surrogate pair (no character at all; UTF-8 has no
// form for it).
enum class Forbidden { None, Control, Separator, Surrogate };

Forbidden forbiddenAt(const QString &text, int i)
{
    const QChar c = text.at(i);
    switch (c.category()) {
    case QChar::Other_Control:
        return Forbidden::Control;
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return Forbidden::Separator;
    default:
        break;
    }
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? Forbidden::None : Forbidden::Surrogate;
    if (c.isLowSurrogate())
        return i > 0 && text.at(i - 1).isHighSurrogate() ? Forbidden::None : Forbidden::Surrogate;
    return Forbidden::None;
}

Forbidden firstForbidden(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (const Forbidden found = forbiddenAt(text, i); found != Forbidden::None)
            return found;
    }
    return Forbidden::None;
}

} // namespace

bool ISettings::holdsControl(const QString &text)
{
    return firstForbidden(text) != Forbidden::None;
}

QString ISettings::shownText(const QString &text)
{
    if (!holdsControl(text))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (forbiddenAt(text, i) != Forbidden::None)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString ISettings::characterRefusal(const QString &text)
{
    switch (firstForbidden(text)) {
    case Forbidden::None:
        break;
    case Forbidden::Control:
        return tr("holds a control character");
    case Forbidden::Separator:
        return tr("holds a line or paragraph separator");
    case Forbidden::Surrogate:
        return tr("holds half of a character (a lone surrogate)");
    }
    return {};
}

QString ISettings::recordTextRefusal(const QString &text, int room, bool mayBeEmpty)
{
    if (text.isEmpty())
        return mayBeEmpty ? QString() : tr("is empty");
    if (const QString refusal = characterRefusal(text); !refusal.isEmpty())
        return refusal;
    if (isBlank(text))
        return tr("is blank");
    const int bytes = room < 0 ? 0 : int(text.toUtf8().size());
    if (room >= 0 && bytes > room)
        return tr("takes %1 bytes, more than the %2 the unit holds").arg(bytes).arg(room);
    return {};
}

bool ISettings::textFits(int setting, const QString &text) const
{
    const int room = textBytes(setting);
    return room < 0 || text.toUtf8().size() <= room;
}

QVariant ISettings::canonicalValue(int setting, const QVariant &value) const
{
    return numberRule(*this, setting).canonical(value);
}

bool ISettings::isOfItsKind(int setting, const QVariant &value) const
{
    if (!value.isValid())
        return true;
    double number = 0;
    switch (ruleOf(setting)) {
    case SettingRule::Timeout:
        // Seconds, those of one of its options.
        return readNumber(value, &number) && isWhole(number) && fitsInt(number)
                && timeoutMinuteOptionToSeconds(timeoutMinuteSecondsToOption(int(number), setting), setting) == number;
    case SettingRule::OptionPosition:
        return readNumber(value, &number) && isWhole(number) && number >= 0
                && number < valuesForSetting(setting).size();
    case SettingRule::Catalogue:
        break;
    case SettingRule::Elsewhere:
    case SettingRule::Layout:
    case SettingRule::LayoutView:
    case SettingRule::Zone:
        return true;
    }
    const QString type = settingType(setting);
    if (type == QLatin1String("combo") || type == QLatin1String("switch")) {
        const QStringList values = valuesForSetting(setting);
        const QString text = value.toString();
        return values.isEmpty() || values.contains(text) || optionsForSetting(setting).contains(text);
    }
    return !numberRule(*this, setting).holdsNumbers() || readNumber(value, &number);
}

bool ISettings::holds(int setting, const QVariant &value) const
{
    const QVariant held = settingValue(setting);
    return value.isValid() && held.isValid() && canonicalValue(setting, value).toString() == held.toString();
}

QString ISettings::writeRefusal(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    const QString refusal = valueRefusal(setting, value, changedVals);
    if (refusal.isEmpty() || !holds(setting, value))
        return refusal;
    // A value the setting holds, written back as it is, changes nothing;
    // one that the settings written beside it break (a default view past
    // the views of the same import) is judged with them.
    return changedVals.isEmpty() || !valueRefusal(setting, value).isEmpty() ? QString() : refusal;
}

qint64 ISettings::takenSteps(int setting, const QVariant &value) const
{
    const int places = std::max(decimals(setting), 0);
    const double scale = std::pow(10.0, places);
    double number = 0;
    if (!readNumber(value, &number))
        return 0;
    // Half a step added, the rest cut; beyond what an int of steps holds,
    // its ends.
    const double steps = std::trunc((number + (places > 0 ? 0.5 / scale : 0.0)) * scale);
    const double top = double(std::numeric_limits<qint32>::max());
    return qint64(std::max(-top, std::min(top, steps)));
}

double ISettings::takenNumber(int setting, const QVariant &value) const
{
    return double(takenSteps(setting, value)) / std::pow(10.0, std::max(decimals(setting), 0));
}

QString ISettings::valueRefusal(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    // No value is what a setting without one holds: nothing to judge.
    if (!value.isValid())
        return {};
    const QString text = value.toString();
    double number = 0;
    // The status screen shows one of the views, the default view: the
    // layout editor keeps one view at least and saves the two together.
    const auto isViewOf = [&number](const QVariant &index, int count) {
        return readNumber(index, &number) && isWhole(number) && number >= 0 && number < count;
    };
    switch (ruleOf(setting)) {
    case SettingRule::Elsewhere:
        return {};
    case SettingRule::Layout: {
        if (const QString refusal = layoutRefusal(text); !refusal.isEmpty())
            return refusal;
        // Written with its default view (an import): the pair stands or goes.
        const QVariant index = changedVals.value(ContentConfigDefaultIndex);
        if (index.isValid() && !isViewOf(index, viewCount(text)))
            return tr("has no view %1, the default view written with it").arg(index.toString());
        return {};
    }
    case SettingRule::LayoutView: {
        // A view of the list written with it when that list may stand on its
        // own, else of the stored list.
        const QVariant list = changedVals.value(ContentConfigData);
        int views = list.isValid() ? viewCount(list.toString()) : -1;
        if (views <= 0)
            views = viewCount(settingValue(ContentConfigData).toString());
        if (views <= 0)
            return tr("names a view of a list that holds none");
        return isViewOf(value, views) ? QString() : tr("is outside its range of %1 to %2").arg(0).arg(views - 1);
    }
    case SettingRule::Zone:
        // One of the zones offered, or the host's own; before the zone
        // tables are built nothing is known to judge by.
        if (m_zoneNames.isEmpty() || text == zoneDefault()
            || std::find(m_zoneNames.cbegin(), m_zoneNames.cend(), text) != m_zoneNames.cend())
            return {};
        return tr("is not a time zone");
    case SettingRule::Timeout: {
        // Stored as seconds, one of the option's.
        const bool offered = readNumber(value, &number) && isWhole(number) && fitsInt(number)
                && timeoutMinuteOptionToSeconds(timeoutMinuteSecondsToOption(int(number), setting), setting)
                        == number;
        return offered ? QString() : tr("is not one of its options");
    }
    case SettingRule::OptionPosition: {
        // Stored as its option's position (the alarm window's: a number of days).
        const bool offered = readNumber(value, &number) && isWhole(number) && number >= 0
                && number < valuesForSetting(setting).size();
        return offered ? QString() : tr("is not one of its options");
    }
    case SettingRule::Catalogue:
        break;
    }

    const QString type = settingType(setting);
    if (type == QLatin1String("combo") || type == QLatin1String("switch")) {
        // Options that follow another setting (the network time's follow
        // the protocol) are those of that setting as it stands after the
        // same save: changedVals, else stored.
        const QStringList values = valuesForSetting(setting, changedVals);
        if (!values.isEmpty() && !values.contains(text) && !optionsForSetting(setting, changedVals).contains(text))
            return tr("is not one of its options");
    }

    if (const QString refusal = numberRule(*this, setting).refusal(value); !refusal.isEmpty())
        return refusal;
    if (type == QLatin1String("ipv4") && !text.isEmpty() && !isDottedIpv4(text))
        return tr("is not an IPv4 address");

    // A text a record carries: whole, of characters a text may hold, and
    // empty (not set) or showing something.
    if (const int room = textBytes(setting); room >= 0) {
        if (const QString refusal = recordTextRefusal(text, room, true); !refusal.isEmpty())
            return refusal;
    }

    const QString pattern = regExValidator(setting);
    if (!pattern.isEmpty() && !matchesPattern(pattern, text))
        return tr("is not in the form this setting takes");
    return {};
}

namespace {

// The characters of the first plane, surrogates aside, that `member` takes,
// as the ranges of a regular expression's class, spelled \uXXXX.
QString planeClass(bool (*member)(const QString &))
{
    QString ranges;
    const auto add = [&ranges](int from, int to) {
        const auto spelled = [](int c) { return QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0')); };
        ranges += spelled(from);
        if (to > from)
            ranges += QLatin1Char('-') + spelled(to);
    };
    int start = -1;
    for (int c = 0; c <= 0x10000; ++c) {
        const bool in = c < 0x10000 && !QChar::isSurrogate(uint(c)) && member(QString(QChar(c)));
        if (in && start < 0)
            start = c;
        if (!in && start >= 0) {
            add(start, c - 1);
            start = -1;
        }
    }
    return ranges;
}

} // namespace

QString ISettings::customLabelRegEx() const
{
    // customLabelRefusal's rule for an editor that judges by a pattern
    // alone, of the script engine's regular expressions: no character the
    // character rule refuses (nor half of a pair), not blank by isBlank,
    // and at most MaxCustomLabelLength characters, a pair counted once.
    static const QString pattern = [] {
        const QString pair = QStringLiteral("[\\ud800-\\udbff][\\udc00-\\udfff]");
        const QString character = QStringLiteral("(?:[^%1\\ud800-\\udfff]|%2)").arg(planeClass(holdsControl), pair);
        return QStringLiteral("(?![%1]*$)%2{1,%3}").arg(planeClass(isBlank), character).arg(MaxCustomLabelLength);
    }();
    return pattern;
}

QString ISettings::customLabelRefusal(const QVariant &label) const
{
    // No text, or an empty one, leaves the built-in label.
    if (!label.isValid() || label.toString().isEmpty())
        return {};
    const int type = label.userType();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantList || type == QMetaType::QStringList)
        return tr("is not a text");
    const QString text = label.toString();
    if (const QString refusal = recordTextRefusal(text, -1, true); !refusal.isEmpty())
        return refusal;
    if (characterCount(text) > MaxCustomLabelLength)
        return tr("is longer than %1 characters").arg(MaxCustomLabelLength);
    return {};
}

} // namespace Pelmora
