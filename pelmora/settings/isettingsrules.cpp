// The rules of the numbered settings and of the custom labels: what a value
// must be to be stored. The screens offer what these rules take, and the
// program's store refuses what they do not, whichever path writes.
#include "isettings.h"

#include "ipv4text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace Pelmora {

namespace {

// Settings whose values are judged elsewhere: the clock and zone by their
// own handling (the host's zone need not be among the options), the PINs by
// the PIN rules, and the skin, whose unknown names keep the built-in look.
bool judgedElsewhere(int setting)
{
    switch (setting) {
    case ISettings::Date:
    case ISettings::Time:
    case ISettings::UTCTime:
    case ISettings::TimeZone:
    case ISettings::TimeZoneCountry:
    case ISettings::TimeZoneRegion:
    case ISettings::SkinName:
        return true;
    default:
        return ISettings::isPinSetting(setting);
    }
}

bool isTimeout(int setting)
{
    return setting == ISettings::AutoLogoutTimer || setting == ISettings::BacklightOff
            || setting == ISettings::InactivityTimer;
}

bool readNumber(const QVariant &value, double *number)
{
    bool ok = false;
    *number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(*number);
}

bool isWhole(double number)
{
    return std::floor(number) == number;
}

bool isNumberList(const QString &text, bool whole)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        double number = 0;
        if (!readNumber(part, &number) || number < 0 || (whole && !isWhole(number)))
            return false;
    }
    return true;
}

// The view layouts as the content manager reads them: a JSON array of
// objects whose name, panels, widths and heights are texts, the last three
// comma-separated numbers (panel numbers whole). The number of views goes
// to `count`; -1 when the text cannot be read.
bool isReadableLayout(const QString &text, int *count = nullptr)
{
    if (count)
        *count = -1;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray views = document.array();
    for (const QJsonValue &view : views) {
        if (!view.isObject())
            return false;
        const QJsonObject object = view.toObject();
        for (const char *member : {"name", "panels", "wds", "hgs"}) {
            const QJsonValue field = object.value(QLatin1String(member));
            if (!field.isUndefined() && !field.isString())
                return false;
        }
        if (!isNumberList(object.value(QLatin1String("panels")).toString(), true)
            || !isNumberList(object.value(QLatin1String("wds")).toString(), false)
            || !isNumberList(object.value(QLatin1String("hgs")).toString(), false))
            return false;
    }
    if (count)
        *count = int(views.size());
    return true;
}

} // namespace

bool ISettings::matchesPattern(const QString &pattern, const QString &text)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.isValid() && expression.match(text).hasMatch();
}

QString ISettings::valueRefusal(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    // No value is what a setting without one holds: nothing to judge.
    if (!value.isValid() || judgedElsewhere(setting))
        return {};
    const QString text = value.toString();
    int views = -1;
    double number = 0;
    // The status screen shows one of the views, the default view: the
    // layout editor keeps one view at least and saves the two together.
    const auto isViewOf = [&number](const QVariant &index, int count) {
        return readNumber(index, &number) && isWhole(number) && number >= 0 && number < count;
    };
    if (setting == ContentConfigData) {
        if (!isReadableLayout(text, &views))
            return tr("is not a list of views that can be read");
        if (views == 0)
            return tr("holds no view");
        // Written with its default view (an import): the pair stands or goes.
        const QVariant index = changedVals.value(ContentConfigDefaultIndex);
        if (index.isValid() && !isViewOf(index, views))
            return tr("has no view %1, the default view written with it").arg(index.toString());
        return {};
    }
    if (setting == ContentConfigDefaultIndex) {
        // A view of the list written with it when that list may stand on its
        // own, else of the stored list.
        const QVariant list = changedVals.value(ContentConfigData);
        if (!list.isValid() || !isReadableLayout(list.toString(), &views) || views <= 0)
            isReadableLayout(settingValue(ContentConfigData).toString(), &views);
        if (views <= 0)
            return tr("names a view of a list that holds none");
        return isViewOf(value, views) ? QString() : tr("is outside its range of %1 to %2").arg(0).arg(views - 1);
    }
    if (isTimeout(setting)) {
        // Stored as seconds, one of the option's.
        const bool offered = readNumber(value, &number) && isWhole(number)
                && timeoutMinuteOptionToSeconds(timeoutMinuteSecondsToOption(int(number), setting), setting)
                        == number;
        return offered ? QString() : tr("is not one of its options");
    }
    if (setting == AlarmWindowTimeout) {
        // Stored as its option's position: a number of days.
        const bool offered = readNumber(value, &number) && isWhole(number) && number >= 0
                && number < valuesForSetting(setting).size();
        return offered ? QString() : tr("is not one of its options");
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

    const double minimum = minimumValue(setting);
    const double maximum = maximumValue(setting);
    const bool numeric = type == QLatin1String("int") || type == QLatin1String("double")
            || type == QLatin1String("slider") || minimum != -1 || maximum != -1;
    if (numeric) {
        if (!readNumber(value, &number))
            return tr("is not a number");
        if (type == QLatin1String("int") && !isWhole(number))
            return tr("is not a whole number");
        if ((minimum != -1 && number < minimum) || (maximum != -1 && number > maximum))
            return tr("is outside its range of %1 to %2").arg(minimum).arg(maximum);
    }
    if (type == QLatin1String("ipv4") && !text.isEmpty() && !isDottedIpv4(text))
        return tr("is not an IPv4 address");

    const QString pattern = regExValidator(setting);
    if (!pattern.isEmpty() && !matchesPattern(pattern, text))
        return tr("is not in the form this setting takes");
    return {};
}

QString ISettings::customLabelRegEx() const
{
    return QStringLiteral("(?=.*\\S).{1,%1}").arg(MaxCustomLabelLength);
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
    if (text.trimmed().isEmpty())
        return tr("is blank");
    if (text.size() > MaxCustomLabelLength)
        return tr("is longer than %1 characters").arg(MaxCustomLabelLength);
    return {};
}

} // namespace Pelmora
