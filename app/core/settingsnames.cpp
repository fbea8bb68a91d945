// How a changed key of the store is named to the user: the screen that
// shows it, as its menu names it, and the setting's label.
#include "settings.h"

#include "settingplaces_p.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QRegularExpression>

namespace App {

namespace {

QString title(const SettingScreen &screen)
{
    const QString entry = QCoreApplication::translate("Shell", screen.entry);
    if (!screen.menu)
        return entry;
    return QCoreApplication::translate("App::Settings", "%1 \u2192 %2")
            .arg(QCoreApplication::translate("Shell", screen.menu), entry);
}

// "FrequencyDeviationThreshold" as "Frequency Deviation Threshold",
// "baudRate" as "Baud Rate".
QString words(const QString &key)
{
    QString text;
    for (int i = 0; i < key.size(); ++i) {
        const QChar c = i == 0 ? key.at(i).toUpper() : key.at(i);
        const bool startsWord = i > 0 && c.isUpper()
                && (key.at(i - 1).isLower() || (i + 1 < key.size() && key.at(i + 1).isLower()
                                                && key.at(i - 1).isUpper()));
        if (startsWord)
            text += QLatin1Char(' ');
        text += c;
    }
    return text;
}

} // namespace

QString Settings::changeName(const QString &key) const
{
    const QString thresholds = QStringLiteral("Thresholds/");
    const QString labels = QStringLiteral("/CustomLabels");
    if (key.startsWith(thresholds))
        return tr("%1: %2 threshold").arg(title(SettingScreens::statusGauge), words(key.mid(thresholds.size())));
    if (key.endsWith(labels))
        return tr("%1: the labels of %2")
                .arg(title(SettingScreens::customLabels), key.left(key.size() - labels.size()));

    if (!key.contains(QLatin1Char('/'))) {
        // A numbered setting, or one of the program's own, in group "All".
        bool known = false;
        int setting = QMetaEnum::fromType<Setting>().keyToValue(key.toLatin1().constData(), &known);
        if (!known)
            setting = m_additionEnum.keyToValue(key.toLatin1().constData(), &known);
        QString label = known ? settingLabel(setting) : QString();
        if (label.isEmpty())
            label = words(key);
        const SettingScreen *screen = known ? settingPlace(setting).screen : nullptr;
        return screen ? tr("%1: %2").arg(title(*screen), label) : label;
    }
    // A serial port, or a board of the unit configuration: its name, then
    // the breaker or input the setting belongs to.
    static const QRegularExpression port(QStringLiteral("^(ttyO|COM)[0-9]+$"));
    const QStringList parts = key.split(QLatin1Char('/'));
    QStringList named{parts.first()};
    for (int n = 1; n < parts.size(); ++n)
        named << words(parts.at(n));
    const SettingScreen &screen = port.match(parts.first()).hasMatch() ? SettingScreens::serialPorts
                                                                       : SettingScreens::configureUnit;
    return tr("%1: %2").arg(title(screen), named.join(QLatin1String(", ")));
}

} // namespace App
