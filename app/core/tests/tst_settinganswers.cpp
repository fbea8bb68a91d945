// What the settings catalogue answers about every setting, written out and
// compared with the copy committed beside this test: every numbered setting
// of the store and every (board, setting) of the unit configuration, with
// its key, kind, label, options, limits, decimals, default, room, role,
// visibility and the settings that follow it. A change of any answer shows
// as the lines that differ; a change that is meant is written into the copy
// by running the test with VCE_WRITE_ANSWERS=1, and named in its commit.

#include "settings.h"
#include "settingsfixture.h"

#include <configureunitpresenter.h>
#include <ishellpresenter.h>
#include <datamodel.h>
#include <presentationmanager.h>

#include <QFile>
#include <QHash>
#include <QMetaEnum>
#include <QtTest>

#include <ctime>

using Unit = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

namespace {

const char answersFile[] = SRCDIR "/answers/settinganswers.txt";

QString text(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("-");
    return QLatin1String(value.typeName()) + QLatin1Char(':') + value.toString().replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString number(double value)
{
    return QString::number(value, 'g', 12);
}

template<typename List>
QString joined(const List &list)
{
    QStringList parts;
    for (const auto &item : list)
        parts << QVariant(item).toString();
    return parts.join(QLatin1Char(','));
}

// Option lists are long and repeat: each is written once, numbered in the
// order it first shows, and named by its number.
class OptionTable
{
public:
    QString id(const QStringList &options)
    {
        if (options.isEmpty())
            return QStringLiteral("-");
        const QString key = options.join(QLatin1Char('|'));
        auto it = m_ids.constFind(key);
        if (it == m_ids.cend()) {
            it = m_ids.insert(key, m_ids.size());
            m_lines << QStringLiteral("options %1\t%2").arg(it.value()).arg(key);
        }
        return QLatin1Char('#') + QString::number(it.value());
    }
    QStringList lines() const { return m_lines; }

private:
    QHash<QString, int> m_ids;
    QStringList m_lines;
};

} // namespace

class TestSettingAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every getter's answer for every setting is the committed one.
    void answersAreTheCommittedOnes();

private:
    QStringList answers();
};

QStringList TestSettingAnswers::answers()
{
    SettingsFixture files;
    App::Settings store(files.path(QStringLiteral("answers.ini")), true);
    Pelmora::PresentationManager pm(store);
    store.setPM(&pm);
    const Pelmora::ISettings::OwnWrites own(store);
    Model::DataModel model(nullptr);
    auto *unit = new Unit(&model, store);
    pm.registerConfigureUnitPresenter(unit);
    store.setConfigPresenter(unit);
    store.init();
    unit->init();

    OptionTable options;
    QStringList lines;
    // The clock's own settings answer the moment: only their kind is kept.
    const QList<int> clockSettings = {Pelmora::ISettings::BatteryTestTimeOfDay, Pelmora::ISettings::Date,
                                      Pelmora::ISettings::Time, Pelmora::ISettings::UTCTime};
    for (int s = 0; s < App::Settings::NumAdditionalSettings; ++s) {
        QVariant fallback = store.defaultValueForSetting(s);
        if (clockSettings.contains(s))
            fallback = QVariant(fallback.type(), nullptr);
        QStringList fields;
        fields << QStringLiteral("setting %1").arg(s) << store.keyForSetting(s) << store.settingType(s)
               << store.settingLabel(s, false) << store.suffixForSetting(s)
               << QString::number(store.visibilitySetting(s)) << text(store.visibilityValue(s))
               << number(store.minimumValue(s)) << number(store.maximumValue(s)) << QString::number(store.decimals(s))
               << QString::number(store.readOnly(s)) << store.regExValidator(s)
               << (clockSettings.contains(s) ? QStringLiteral("<clock>") : text(store.params(s)))
               << QString::number(store.isSupported(s)) << options.id(store.valuesForSetting(s))
               << options.id(store.optionsForSetting(s)) << text(fallback) << QString::number(store.textBytes(s))
               << QString::number(store.writeOperation(s)) << joined(store.settingsToUpdate(s))
               << text(store.canonicalValue(s, QStringLiteral("2.0")));
        lines << fields.join(QLatin1Char('\t'));
    }

    // Board-independent answers per setting number, then per setting the
    // answers that depend on the board, boards with the same answers
    // together.
    for (int s = 0; s < Unit::EndXFMCtConfig; ++s) {
        unit->setSelectedItem(Unit::SYSTEM);
        QStringList fields;
        fields << QStringLiteral("unit %1").arg(s) << Unit::settingKey(s) << Unit::settingInstancePath(s)
               << unit->settingType(s) << unit->settingLabel(s) << unit->suffixForSetting(s)
               << text(unit->visibilityValue(s)) << QString::number(unit->decimals(s))
               << QString::number(unit->readOnly(s)) << unit->regExValidator(s) << text(unit->params(s))
               << QString::number(Unit::nameBytes(s));
        lines << fields.join(QLatin1Char('\t'));

        QMap<QString, QStringList> byAnswer;
        QStringList order;
        for (int b = Unit::SYSTEM; b < Unit::NumBoards; ++b) {
            const Board board = Board(b);
            unit->setSelectedItem(b);
            if (unit->selectedBoard() != board)
                qFatal("board %d has no row of its own", b);
            QStringList perBoard;
            perBoard << text(unit->defaultValue(board, s)) << options.id(unit->optionList(board, s))
                     << number(unit->minimumValue(board, s)) << number(unit->maximumValue(board, s))
                     << QString::number(int(Unit::writeOperation(board, s)))
                     << QString::number(unit->visibilitySetting(s)) << QString::number(unit->indentLevel(s))
                     << joined(unit->settingsToUpdate(board, s)) << joined(unit->derivedSettings(board, s));
            const QString answer = perBoard.join(QLatin1Char('\t'));
            if (!byAnswer.contains(answer))
                order << answer;
            byAnswer[answer] << QString::number(b);
        }
        for (const QString &answer : qAsConst(order))
            lines << QStringLiteral("  boards %1\t%2").arg(byAnswer.value(answer).join(QLatin1Char(',')), answer);
    }

    // The library's own answers for its numbered settings, where the
    // program's store answers otherwise: its options, defaults and
    // followers; then the rules each value below meets, the options and the
    // read-only rule once a save sets the time protocol to Network, the
    // option mapping, and the PIN rules for each role.
    using IS = Pelmora::ISettings;
    using Shell = Pelmora::IShellPresenter;
    QVariantList network;
    for (int s = 0; s <= IS::TimeProtocol; ++s)
        network << (s == IS::TimeProtocol ? QVariant(QStringLiteral("Network")) : QVariant());
    const QStringList probes = {QString(), QStringLiteral("x"), QStringLiteral("2.0"), QStringLiteral("1.5"),
                                QStringLiteral("-1"), QStringLiteral("1e9"), QStringLiteral("300"),
                                QStringLiteral("Yes"), QStringLiteral("1.801")};
    const QList<int> roles = {IS::NoUserRole, Shell::OperatorRole, Shell::AdminRole, Shell::ServiceRole};
    QList<int> all;
    for (int s = 0; s < IS::CUSTOM_SETTING; ++s) {
        all << s;
        QVariant fallback = store.IS::defaultValueForSetting(s);
        if (clockSettings.contains(s))
            fallback = QVariant(fallback.type(), nullptr);
        QStringList fields;
        fields << QStringLiteral("rules %1").arg(s) << store.keyForSetting(s)
               << options.id(store.IS::valuesForSetting(s)) << text(fallback) << joined(store.IS::settingsToUpdate(s));
        for (const QString &probe : probes)
            fields << store.valueRefusal(s, probe);
        fields << QString::number(store.readOnly(s, network)) << options.id(store.valuesForSetting(s, network))
               << store.valueRefusal(s, QStringLiteral("None"), network) << text(store.valueForOption(s, 0))
               << text(store.valueForOption(s, 1000)) << QString::number(store.optionForValue(s, fallback))
               << QString::number(store.timeoutMinuteOptionToSeconds(-1, s))
               << QString::number(store.timeoutMinuteSecondsToOption(600, s)) << QString::number(IS::isPinSetting(s))
               << QString::number(IS::pinSettingAt(QStringLiteral("All"), store.keyForSetting(s)));
        for (int role : roles) {
            for (const QString &pin : {QStringLiteral("12"), QString(), QStringLiteral("8072"), QStringLiteral("1234")})
                fields << store.pinChangeRefusal(s, pin, role);
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    lines << QStringLiteral("write order\t") + joined(store.inWriteOrder(all));
    lines << QStringLiteral("protocol follows\t")
                    + text(store.IS::settingValueUpdated(IS::NetworkTimeType, IS::TimeProtocol, QStringLiteral("Network")))
                    + QLatin1Char('\t')
                    + text(store.IS::settingValueUpdated(IS::NetworkTimeType, IS::TimeProtocol, QStringLiteral("Manual")));
    return options.lines() + lines;
}

void TestSettingAnswers::answersAreTheCommittedOnes()
{
    const QStringList now = answers();
    if (qEnvironmentVariableIsSet("VCE_WRITE_ANSWERS")) {
        QFile out(QString::fromLatin1(answersFile));
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(out.errorString()));
        out.write((now.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        QSKIP("the answers were written into the committed copy");
    }
    QFile in(QString::fromLatin1(answersFile));
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.errorString()));
    QStringList committed = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    if (!committed.isEmpty() && committed.constLast().isEmpty())
        committed.removeLast();

    // The first lines that differ, each with its committed form.
    QStringList differences;
    for (int i = 0; i < qMax(now.size(), committed.size()) && differences.size() < 40; ++i) {
        const QString was = committed.value(i, QStringLiteral("<none>"));
        const QString is = now.value(i, QStringLiteral("<none>"));
        if (was != is)
            differences << QStringLiteral("line %1\n  was: %2\n  now: %3").arg(i + 1).arg(was, is);
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    QCOMPARE(now.size(), committed.size());
}

int main(int argc, char **argv)
{
    // The zone and the locale the defaults are taken in.
    qputenv("TZ", "UTC");
    tzset();
    QCoreApplication app(argc, argv);
    TestSettingAnswers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settinganswers.moc"
