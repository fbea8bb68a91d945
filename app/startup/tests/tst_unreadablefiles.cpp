// The program's start over files it cannot take as they stand. A settings
// file holding changed PINs that the start cannot read, or cannot copy for
// use, grants nothing it might forbid: no factory PIN logs in and the unit
// is not offered as one never set up; the start says what happened. A
// named pipe in the place of any file the start opens does not hold it: the
// start ends in bounded time and names the file. Each row starts the whole
// program and ends it, so this test has its own main().

#include "runtimefolder.h"
#include "settingsfixture.h"
#include "startup.h"

#include <privatemount.h>

#include <apppresentationmanager.h>
#include <auditlogmodel.h>
#include <iauditlogpresenter.h>
#include <igettingstartedwizardpresenter.h>
#include <ishellpresenter.h>
#include <rolegate.h>

#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using App::Program;
using App::SettingsFiles::privateCopyPath;

namespace {

int programArgc = 0;
char **programArgv = nullptr;

// A start that blocks (in open() of a named pipe) ends the test here: far
// longer than any start takes in a sanitizer build.
constexpr unsigned startSeconds = 300;

void onStartTimeout(int)
{
    const char text[] = "FAIL!  : the start did not end in time: it blocks on a file\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(1);
}

// The messages of the start, warnings and information, in front of the
// handler in place.
QStringList startMessages;
QtMessageHandler nextHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg)
        startMessages << message;
    if (nextHandler)
        nextHandler(type, context, message);
}

// A settings file of a unit set up, whose PINs were changed.
const QByteArray unitSettings = "[All]\nSettingsFormatVersion=4\nUnitName=Site North\nGettingStartedVisible=false\n"
                                "PinAdmin=1357\nPinOperator=2460\nPinService=2468\n";

} // namespace

class tst_UnreadableFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // An intact settings file with changed PINs, with the private folder
    // full (the copy then goes to a folder of the temporary folder, and the
    // file's PINs hold), with the temporary folder full too, and a file
    // that cannot be read: no factory PIN logs in, the unit is not offered
    // as never set up, and the start says what happened and where.
    void settingsFileNotKnown_data();
    void settingsFileNotKnown();
    // A named pipe in the place of each file the start opens: the start
    // ends and names it, and leaves it where it is.
    void namedPipes_data();
    void namedPipes();
    // A settings file read and found damaged (it does not decrypt, or
    // nothing of its text reads as a setting) is moved aside, and one with
    // lines that are no settings (a garbled group header) is used without
    // them and kept aside as it was; the start says so. In a folder that
    // cannot be written either is left as it is, and every start says so.
    // No start announces changes nobody made or keeps a copy of defaults.
    void damagedFileToldAtEveryStart_data();
    void damagedFileToldAtEveryStart();
    // A named pipe, and a link to a file outside, at each name the program
    // writes in its working folder: the start, the picture of the unit's
    // one-line a second later, a login and a logout end, the GUI thread
    // is never held up by the name, and the linked file stays as it was.
    void writtenNames_data();
    void writtenNames();
    // A run that could not read its settings file ends with a change made
    // after its start. Once the file reads again, the next start offers a
    // kept copy, and importing it (Settings -> Import, as the notice
    // advises) takes back that change alone: the file's labels, PINs and
    // other settings stay as they are, none of the defaults and start-up
    // writes of the run that could not read them.
    void unreadRunGivesBackOnlyItsChange();

private:
    // Starts the program under the watchdog, gathering what it says.
    Program start();
    QString work(const QString &name) const { return m_scratch->path() + QStringLiteral("/work/") + name; }

    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_previousFolder;
    QString m_private;
    QString m_kept;
};

void tst_UnreadableFiles::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(work(QString())));
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(work(QString()));
    m_private = m_scratch->path() + QStringLiteral("/private");
    m_kept = m_scratch->path() + QStringLiteral("/kept");
    App::SettingsFiles::setPrivateRoot(m_private);
    App::SettingsFiles::setKeptRoot(m_kept);
    useRuntimeFolder(m_scratch->path());
    // What the program makes in the temporary folder goes with the test.
    QVERIFY(QDir().mkpath(m_scratch->path() + QStringLiteral("/tmp")));
    qputenv("TMPDIR", QFile::encodeName(m_scratch->path() + QStringLiteral("/tmp")));
    startMessages.clear();
}

void tst_UnreadableFiles::cleanup()
{
    qunsetenv("TMPDIR");
    App::SettingsFiles::setKeptRoot(QString());
    App::SettingsFiles::setPrivateRoot(QString());
    QDir::setCurrent(m_previousFolder);
    m_scratch.reset();
}

Program tst_UnreadableFiles::start()
{
    std::signal(SIGALRM, onStartTimeout);
    ::alarm(startSeconds);
    nextHandler = qInstallMessageHandler(collect);
    Program program = App::startUp(programArgc, programArgv);
    qInstallMessageHandler(nextHandler);
    ::alarm(0);
    return program;
}

void tst_UnreadableFiles::settingsFileNotKnown_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("private folder full")
            << "private" << true << QStringList{QStringLiteral("No space left on device")};
    QTest::newRow("private and temporary folders full")
            << "private and temporary" << false
            << QStringList{QStringLiteral("could not be made ready for use"), QStringLiteral("No space left on device"),
                           QStringLiteral("no PIN logs in"), QStringLiteral("Make room there")};
    QTest::newRow("an I/O error on reading")
            << "unreadable" << false
            << QStringList{QStringLiteral("could not be read"), QStringLiteral("Input/output error"),
                           QStringLiteral("no PIN logs in"), QStringLiteral("Make the file readable")};
}

void tst_UnreadableFiles::settingsFileNotKnown()
{
    QFETCH(QString, fault);
    QFETCH(bool, known);
    QFETCH(QStringList, told);

    const QString file = work(QStringLiteral("qv6-ui.ini"));
    std::unique_ptr<TestFiles::SmallFileSystem> small;
    if (fault == QLatin1String("unreadable")) {
        // Reading the start of the process's own memory fails, as a
        // failing disk does.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), file));
    } else {
        QVERIFY(writeEncrypted(file, unitSettings));
        small = std::make_unique<TestFiles::SmallFileSystem>(m_private, 256);
        if (!small->mounted())
            QSKIP("this process may not mount a file system of its own");
        QVERIFY(small->fill());
        if (fault == QLatin1String("private and temporary"))
            qputenv("TMPDIR", QFile::encodeName(m_private));
    }
    const QByteArray before = readBytes(file);

    Program p = start();
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    // The factory PINs of every role.
    for (const char *pin : {"8072", "7081", "9071"})
        QVERIFY2(!shell->login(QString::fromLatin1(pin)), pin);
    QCOMPARE(shell->userRole(), Pelmora::IShellPresenter::ObserverRole);
    // The file's own, where it could be read.
    QCOMPARE(shell->login(QStringLiteral("2468")), known);
    if (known)
        shell->logout();
    // Not offered as a unit never set up: its welcome page's rights are not
    // the observer's.
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(!Pelmora::RoleGate::allows(p.manager, Pelmora::IShellPresenter::ConfigureBoards));
    QVERIFY(!Pelmora::RoleGate::allows(p.manager, Pelmora::IShellPresenter::ImportSettings));
    QVERIFY(!p.manager->gettingStartedWizardPresenter()->visible());
    // The start says what happened, and where.
    const QString notice = p.settings->startNotice();
    for (const QString &part : told + QStringList{known ? App::SettingsFiles::privateRoot() : file})
        QVERIFY2(notice.contains(part), qPrintable(part + QLatin1String(" not in: ") + notice));
    QCOMPARE(p.settings->fileContentUnknown(), !known);
    App::shutDown(p, 0);

    if (!known) {
        // Never written over.
        QCOMPARE(readBytes(file), before);
        QCOMPARE(QFileInfo(file).isSymLink(), fault == QLatin1String("unreadable"));
    } else {
        QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/PinService")), QVariant(QStringLiteral("2468")));
    }
}

void tst_UnreadableFiles::namedPipes_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("the settings file") << "settings";
    QTest::newRow("the settings file's lock") << "lock";
    QTest::newRow("the audit log") << "audit log";
    QTest::newRow("a kept copy") << "kept";
    QTest::newRow("an ended run's working copy") << "working copy";
    QTest::newRow("the settings file of an ended run") << "ended run's file";
    QTest::newRow("the event log database") << "event log";
}

void tst_UnreadableFiles::namedPipes()
{
    QFETCH(QString, place);

    QVERIFY(writeEncrypted(work(QStringLiteral("qv6-ui.ini")), unitSettings));
    QString pipe;
    if (place == QLatin1String("settings")) {
        pipe = work(QStringLiteral("qv6-ui.ini"));
        QVERIFY(QFile::remove(pipe));
    } else if (place == QLatin1String("lock")) {
        pipe = work(QStringLiteral("qv6-ui.ini.lock"));
    } else if (place == QLatin1String("audit log")) {
        pipe = work(QStringLiteral("AuditLog.xml"));
    } else if (place == QLatin1String("kept")) {
        QVERIFY(QDir().mkpath(m_kept));
        pipe = m_kept + QStringLiteral("/unsaved-20240101-000000-1-qv6-ui.ini");
    } else if (place == QLatin1String("event log")) {
        pipe = work(QStringLiteral("events.sqlite"));
    } else if (place == QLatin1String("working copy")) {
        const qint64 ended = endedProcess();
        pipe = privateCopyPath(m_private, work(QStringLiteral("qv6-ui.ini")), ended);
        QVERIFY(QDir().mkpath(QFileInfo(pipe).absolutePath()));
        QVERIFY(App::SettingsFiles::markRunFolder(m_private + QLatin1Char('/') + QString::number(ended), ended));
    } else {
        // The empty copy a run leaves that was killed while it opened its
        // file, a named pipe, in another folder.
        const QString other = m_scratch->path() + QStringLiteral("/other/qv6-ui.ini");
        QVERIFY(QDir().mkpath(QFileInfo(other).absolutePath()));
        const qint64 ended = endedProcess();
        const QString copy = privateCopyPath(m_private, other, ended);
        QVERIFY(App::SettingsFiles::makePrivateDir(QFileInfo(copy).absolutePath()));
        QVERIFY(App::SettingsFiles::markRunFolder(m_private + QLatin1Char('/') + QString::number(ended), ended));
        QVERIFY(writeBytes(copy, QByteArray()));
        pipe = other;
    }
    QVERIFY(QDir().mkpath(QFileInfo(pipe).absolutePath()));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    Program p = start();
    // A named pipe among the kept copies is never opened at all; the event
    // log's database tells its console.
    if (place != QLatin1String("kept") && place != QLatin1String("event log"))
        QVERIFY2(startMessages.filter(pipe).size() > 0 || startMessages.filter(QFileInfo(pipe).fileName()).size() > 0,
                 qPrintable(startMessages.join(QLatin1Char('\n'))));
    if (place == QLatin1String("settings")) {
        QVERIFY2(p.settings->startNotice().contains(QStringLiteral("Is a named pipe (FIFO), not a file")),
                 qPrintable(p.settings->startNotice()));
    } else if (place == QLatin1String("audit log")) {
        // Never written over: a login that cannot be written says so.
        Pelmora::AuditLogModel *log = p.manager->auditLogPresenter()->auditLogModel();
        QSignalSpy failed(log, &Pelmora::AuditLogModel::saveFailed);
        p.manager->auditLogPresenter()->login(Pelmora::IShellPresenter::AdminRole);
        QCOMPARE(failed.count(), 1);
        QVERIFY2(log->saveFailureText().contains(QStringLiteral("Is a named pipe (FIFO), not a file")),
                 qPrintable(log->saveFailureText()));
    } else if (place == QLatin1String("ended run's file")) {
        // The empty copy held nothing: it is neither kept nor named.
        QCOMPARE(p.settings->keptCopies(), QStringList());
        QVERIFY(QDir(m_kept).entryList(QDir::Files).isEmpty());
    }
    App::shutDown(p, 0);
    struct stat info;
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

void tst_UnreadableFiles::damagedFileToldAtEveryStart_data()
{
    QTest::addColumn<QByteArray>("text"); // empty: bytes that do not decrypt
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("aside"); // the suffix of the copy kept
    const QString damaged = QStringLiteral("is damaged or is no settings file of this program");
    const QString noSettings = QStringLiteral("holds no settings this program can read");
    const QString lines = QStringLiteral("holds lines that are no settings");
    const QByteArray garbled = QByteArray(unitSettings).replace("[All]", "[All");
    for (bool readOnly : {false, true}) {
        const char *folder = readOnly ? ", read-only folder" : "";
        const QString left = readOnly ? QStringLiteral("could not be moved aside") : QStringLiteral("It is kept as");
        QTest::addRow("does not decrypt%s", folder) << QByteArray() << readOnly << QStringList{damaged, left}
                                                    << "unreadable";
        QTest::addRow("nothing readable%s", folder)
                << QByteArray("Dear unit, a letter.\n") << readOnly << QStringList{noSettings, left} << "unreadable";
        QTest::addRow("a garbled group header%s", folder)
                << garbled << readOnly
                << QStringList{lines, readOnly ? QStringLiteral("left as it is") : QStringLiteral("is kept as")}
                << "malformed";
    }
}

void tst_UnreadableFiles::damagedFileToldAtEveryStart()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readOnly);
    QFETCH(QStringList, told);
    QFETCH(QString, aside);

    const QString file = work(QStringLiteral("qv6-ui.ini"));
    if (text.isEmpty())
        QVERIFY(writeBytes(file, QByteArray("\x03\x05") + QByteArray(200, 'x')));
    else
        QVERIFY(writeEncrypted(file, text));
    const QByteArray before = readBytes(file);
    const QString folder = work(QString());
    if (readOnly) {
        const QByteArray path = QFile::encodeName(folder);
        if (!TestFiles::enterMountNamespace() || ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("this process may not mount a file system of its own");
        QCOMPARE(::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
        // The working folder as the mount shows it, not the one below.
        QVERIFY(QDir::setCurrent(folder));
    }
    const auto unmount = qScopeGuard([&] {
        if (readOnly) {
            TestFiles::unmount(folder);
            QDir::setCurrent(folder);
        }
    });

    for (int run = 0; run < 2; ++run) {
        Program p = start();
        const QString notice = p.settings->startNotice();
        if (readOnly || run == 0) {
            for (const QString &part : told + QStringList{file})
                QVERIFY2(notice.contains(part), qPrintable(QStringLiteral("start %1: %2 not in: %3").arg(run).arg(part, notice)));
        } else {
            // The file the first start wrote is used as it stands.
            QVERIFY2(notice.isEmpty(), qPrintable(notice));
        }
        QVERIFY2(!notice.contains(QStringLiteral("earlier run")), qPrintable(notice));
        QCOMPARE(p.settings->keptCopies(), QStringList());
        App::shutDown(p, 0);
        QVERIFY(QDir(m_kept).entryList(QDir::Files).isEmpty());
    }
    const QStringList kept = QDir(folder).entryList({QStringLiteral("qv6-ui.ini.") + aside + QStringLiteral("-*")},
                                                    QDir::Files);
    if (readOnly) {
        QCOMPARE(readBytes(file), before);
        QCOMPARE(kept, QStringList());
    } else {
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readBytes(folder + kept.first()), before);
    }
}

void tst_UnreadableFiles::writtenNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("link"); // else a named pipe
    for (const char *name : {"unitImage.png", "AuditLog.xml", "AuditLog.xml.lock", "AuditLog.xml.broken", "qv6-ui.ini",
                             "qv6-ui.ini.lock", "events.sqlite"}) {
        for (bool link : {false, true})
            QTest::addRow("%s at %s", link ? "a link" : "a named pipe", name) << QString::fromLatin1(name) << link;
    }
}

void tst_UnreadableFiles::writtenNames()
{
    QFETCH(QString, name);
    QFETCH(bool, link);

    const QString settings = work(QStringLiteral("qv6-ui.ini"));
    if (name != QLatin1String("qv6-ui.ini"))
        QVERIFY(writeEncrypted(settings, unitSettings));
    // A log broken midway is kept whole beside it.
    if (name == QLatin1String("AuditLog.xml.broken"))
        QVERIFY(writeBytes(work(QStringLiteral("AuditLog.xml")), "<events><event id=\"0\" user="));
    const QString outside = m_scratch->path() + QStringLiteral("/outside.txt");
    const QByteArray kept = "a file of someone else's\n";
    QVERIFY(writeBytes(outside, kept));
    const QString at = work(name);
    if (link)
        QVERIFY(QFile::link(outside, at));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);

    Program p = start();
    std::signal(SIGALRM, onStartTimeout);
    ::alarm(startSeconds);
    // The longest the GUI thread kept a timer of 50 ms waiting.
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(50);
    connect(&ticker, &QTimer::timeout, &ticker, [&] { longest = qMax(longest, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();
    // The unit's one-line saves its picture a second after it is shown.
    const QString picture = work(QStringLiteral("unitImage.png"));
    const auto pictureSaved = [picture] {
        QFileInfo file(picture);
        return !file.isSymLink() && file.isFile() && readBytes(picture).startsWith("\x89PNG");
    };
    if (name != QLatin1String("qv6-ui.ini"))
        QTRY_VERIFY_WITH_TIMEOUT(pictureSaved(), 20000);
    else
        QTest::qWait(2000);
    Pelmora::IAuditLogPresenter *audit = p.manager->auditLogPresenter();
    audit->login(Pelmora::IShellPresenter::AdminRole);
    audit->logout();
    QTest::qWait(200);
    ticker.stop();
    ::alarm(0);
    App::shutDown(p, 0);

    // A blocked open waits for a peer that never comes (40 s and more);
    // three seconds leave room for a sanitizer build on a busy machine.
    QVERIFY2(longest < 3000, qPrintable(QStringLiteral("the GUI thread waited %1 ms").arg(longest)));
    QCOMPARE(readBytes(outside), kept);
}

void tst_UnreadableFiles::unreadRunGivesBackOnlyItsChange()
{
    const QString file = work(QStringLiteral("qv6-ui.ini"));
    // Reading the start of the process's own memory fails, as a failing
    // disk does.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), file));
    {
        Program p = start();
        QVERIFY(p.settings->fileContentUnknown());
        {
            // A change as a user's, past the roles that no PIN can reach here.
            const Pelmora::ISettings::OwnWrites user(*p.settings);
            QVERIFY(p.settings->setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("Site South")));
        }
        App::shutDown(p, 0);
    }
    QCOMPARE(QDir(m_kept).entryList(QDir::Files).size(), 1);

    // Readable again: a unit set up, with a label of its own for a setting.
    QVERIFY(QFile::remove(file));
    QVERIFY(writeEncrypted(file, unitSettings));
    const QVariantMap labels{{QStringLiteral("UnitName"), QStringLiteral("Site label")}};
    QVERIFY(editEncrypted(file, {{QStringLiteral("Settings/CustomLabels"), labels}}));
    DecryptedIni inFile(file);

    Program p = start();
    QCOMPARE(p.settings->keptCopies().size(), 1);
    const QString kept = p.settings->keptCopies().first();
    QVERIFY2(p.settings->startNotice().contains(kept), qPrintable(p.settings->startNotice()));
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    QVERIFY(shell->login(QStringLiteral("1357")));
    QVERIFY2(p.manager->importSettingsPresenter()->importSettings(0, kept),
             qPrintable(p.manager->importSettingsPresenter()->importResults()));
    QCOMPARE(p.settings->settingValue(Pelmora::ISettings::UnitName), QVariant(QStringLiteral("Site South")));
    QCOMPARE(p.settings->getCustomLabelList(Pelmora::ISettings::CustomLabelsName).value(QStringLiteral("UnitName")),
             QVariant(QStringLiteral("Site label")));
    // Every other setting of the file as the file holds it: its PINs too,
    // which that run held at their factory values.
    const QMap<QString, QVariant> stored = p.settings->storedValues();
    for (const QString &key : inFile->allKeys()) {
        if (key != QLatin1String("All/UnitName") && key.startsWith(QLatin1String("All/")))
            QCOMPARE(stored.value(key).toString(), inFile->value(key).toString());
    }
    shell->logout();
    QVERIFY(shell->login(QStringLiteral("2468")));
    App::shutDown(p, 0);
}

int main(int argc, char *argv[])
{
    programArgc = argc;
    programArgv = argv;
    tst_UnreadableFiles tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_unreadablefiles.moc"
