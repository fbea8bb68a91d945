// One Save of Setup -> Settings -> Unit reaches the settings file whole: a
// child process (this program in its child mode) starts the editor, logs in
// as administrator and saves the unit name and system values through the
// screen's own panel; it is killed at several moments after the Save, and
// the file it leaves holds the whole Save or none of it.

#include "runtimefolder.h"
#include "startup.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <ishellpresenter.h>
#include <settings.h>
#include <settingsfixture.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

#include <cstdio>
#include <cstring>

using App::Settings;
using Unit = App::ConfigureUnitPresenter;

namespace {

const char childArgument[] = "--save-child";
const char savedLine[] = "saved";

QString unitKey(int unitSetting)
{
    return Unit::settingGroup(Unit::SYSTEM, unitSetting) + QLatin1Char('/') + Unit::settingKey(unitSetting);
}

// A value of the Save as the file keeps it: the fresh unit's, the Save's.
struct Expected
{
    QString key;
    QString before;
    QString after;
};

QList<Expected> savedValues()
{
    return {
        {QStringLiteral("All/UnitName"), QStringLiteral("Telsaro VANDREL"), QStringLiteral("MIXD")},
        {unitKey(Unit::EventLatchingEnabled), QStringLiteral("Yes"), QStringLiteral("No")},
        {unitKey(Unit::FrequencyDeviationThreshold), QStringLiteral("0.5"), QStringLiteral("0.7")},
        {unitKey(Unit::OverVoltageAlarmThreshold), QStringLiteral("6"), QStringLiteral("10")},
    };
}

QVariantMap screenEdits()
{
    return {{QString::number(Settings::UnitName), QStringLiteral("MIXD")},
            {QString::number(Settings::SystemEventLatching), QStringLiteral("No")},
            {QString::number(Settings::SystemFrequencyDeviationSetpoint), QStringLiteral("0.7")},
            {QString::number(Settings::SystemOverVoltageSetpoint), QStringLiteral("10")}};
}

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: the editor on the working folder it was started in, one Save
// on the Settings -> Unit panel once the start-up's writes are on disk, then
// the event loop until it is killed.
int runSaveChild(int argc, char *argv[])
{
    App::Program program = App::startUp(argc, argv);
    Settings *store = program.settings;
    if (!program.manager->shellPresenter()->login(QStringLiteral("7081"))) {
        say("no administrator login");
        return 1;
    }
    // Quiet: the file written and no write for a second.
    QSignalSpy flushes(store, &Pelmora::ISettings::flushComplete);
    int seen = -1;
    for (int round = 0; round < 60 && (seen != flushes.count() || !QFileInfo::exists(store->fileName())); ++round) {
        seen = flushes.count();
        QTest::qWait(1000);
    }

    QQmlComponent component(program.view->engine());
    component.setData("import Pelmora 1.0\nUpsSettingsPanel { width: 600; height: 500 }", QUrl());
    QObject *panel = component.create(program.view->rootContext());
    if (!panel) {
        say(qPrintable(component.errorString()));
        return 1;
    }
    auto *browser = panel->property("browser").value<QObject *>();
    const QVariantMap edits = screenEdits();
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        QMetaObject::invokeMethod(browser, "injectPropertyChange", Q_ARG(QVariant, it.key().toInt()),
                                  Q_ARG(QVariant, it.value()));
    }
    if (browser->property("changeList").toMap().size() != edits.size()) {
        say("the panel did not take every edit");
        return 1;
    }
    // Save, as a tap on the panel's button gives it.
    QObject *saveButton = panel->findChild<QObject *>(QStringLiteral("saveButton"));
    if (!saveButton || !saveButton->property("enabled").toBool()) {
        say("no Save to tap");
        return 1;
    }
    QMetaObject::invokeMethod(saveButton, "clicked");
    if (panel->property("messageBox").value<QObject *>()) {
        say("the Save was refused");
        return 1;
    }
    say(savedLine);
    return QCoreApplication::exec();
}

} // namespace

class tst_UnitSettingsSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Killed at any moment after a Save of the unit name and system values,
    // the editor leaves the file with all of them old or all new; the last
    // moment, well after the store's write, finds them new.
    void killedAfterSave_data();
    void killedAfterSave();
};

void tst_UnitSettingsSave::killedAfterSave_data()
{
    QTest::addColumn<int>("delay");
    for (int delay : {0, 250, 450, 600, 750, 1000, 3000})
        QTest::newRow(qPrintable(QStringLiteral("%1 ms").arg(delay))) << delay;
}

void tst_UnitSettingsSave::killedAfterSave()
{
    QFETCH(int, delay);
    QTemporaryDir scratch;
    const QString work = scratch.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    useRuntimeFolder(scratch.path());

    QProcess child;
    child.setWorkingDirectory(work);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childArgument)});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));

    // The editor writes lines of its own on its output too.
    QByteArray output;
    bool saved = false;
    QElapsedTimer waited;
    waited.start();
    while (!saved && waited.elapsed() < 180000) {
        if (!child.canReadLine() && !child.waitForReadyRead(1000)) {
            if (child.state() != QProcess::Running)
                break;
            continue;
        }
        const QByteArray line = child.readLine();
        output += line;
        saved = line.trimmed() == savedLine;
    }
    QElapsedTimer sinceSave;
    sinceSave.start();
    QVERIFY2(saved, qPrintable(QString::fromLocal8Bit(output + child.readAllStandardError())));
    while (sinceSave.elapsed() < delay)
        QTest::qSleep(int(std::min<qint64>(10, delay - sinceSave.elapsed())));
    child.kill();
    QVERIFY(child.waitForFinished(30000));

    DecryptedIni file(work + QStringLiteral("/qv6-ui.ini"));
    QStringList state;
    int changed = 0;
    const QList<Expected> values = savedValues();
    for (const Expected &value : values) {
        const QString stored = file->value(value.key, value.before).toString();
        QVERIFY2(stored == value.before || stored == value.after, qPrintable(value.key + QLatin1String(": ") + stored));
        changed += stored == value.after ? 1 : 0;
        state << value.key + QLatin1Char('=') + stored;
    }
    QVERIFY2(changed == 0 || changed == values.size(), qPrintable(state.join(QLatin1String(", "))));
    if (delay >= 3000)
        QVERIFY2(changed == values.size(), qPrintable(state.join(QLatin1String(", "))));
}

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], childArgument) == 0)
        return runSaveChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_UnitSettingsSave tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_unitsettingssave.moc"
