#include "fakepresenters.h"
#include "fakesettings.h"

#include "boundedchild.h"
#include "imcplogpresenter.h"
#include "ishellpresenter.h"
#include "isyslogpresenter.h"
#include "logfiletail.h"
#include "presentationmanager.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

using namespace Pelmora;

namespace {

enum Kind { McpLog, SysLog };

// One log viewer of either kind over a file of a temporary folder, seen
// through the names QML uses; its screen is shown unless told otherwise.
struct Viewer
{
    Viewer(Kind kind, PresentationManager &manager, const QString &file, bool shown = true)
        : shell(manager.shellPresenter())
        , screen(kind == McpLog ? IShellPresenter::McpLog : IShellPresenter::SysLog)
    {
        if (kind == McpLog) {
            presenter = std::make_unique<IMcpLogPresenter>(manager, file);
            changed = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(mcpLogChanged()));
            property = "mcpLog";
        } else {
            presenter = std::make_unique<ISysLogPresenter>(manager, file);
            changed = std::make_unique<QSignalSpy>(presenter.get(), SIGNAL(sysLogChanged()));
            property = "sysLog";
        }
        if (shell) {
            shell->setScreenSupported(IShellPresenter::StatusLanding, true);
            shell->setScreenSupported(screen, true);
            show(shown);
        }
    }
    QString text() const { return presenter->property(property).toString(); }
    bool exportFile(const QString &name, const QString &destination, const QString &format)
    {
        bool ok = false;
        QMetaObject::invokeMethod(presenter.get(), "exportFile", Q_RETURN_ARG(bool, ok), Q_ARG(QString, name),
                                  Q_ARG(QString, destination), Q_ARG(QString, format));
        return ok;
    }
    // Shows the viewer's screen, or another one.
    void show(bool shown) { shell->setCurrentScreen(shown ? screen : IShellPresenter::StatusLanding); }
    // Waits for the next refresh.
    bool refreshed() { return changed->wait(3000); }

    IShellPresenter *shell;
    IShellPresenter::Screen screen;
    std::unique_ptr<IPresenter> presenter;
    std::unique_ptr<QSignalSpy> changed;
    const char *property = nullptr;
};

bool write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::Append)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | mode) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_LogViewers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The watched files default to the unit's controller and system logs.
    void defaultFiles();
    // Each refresh appends only what the file gained since the last one.
    void appendsAddedText_data();
    void appendsAddedText();
    // Changes within a second make one refresh, one second after the first.
    void burstOfChangesRefreshesOnce();
    // A file cut back is read again from its start, its text appended once.
    void cutFileReadFromStart_data();
    void cutFileReadFromStart();
    // After a rotation the system log follows the new file; the controller
    // log reads it once and then no more.
    void rotation_data();
    void rotation();
    // The export holds the versions, the time and the text, byte for byte.
    void exportBytes();
    // Names that leave the destination are refused; nothing is written.
    void exportRefused_data();
    void exportRefused();
    // A failed write leaves the old file whole.
    void exportFailureKeepsOldFile();
    // The log is followed only while its screen is shown; what it gained
    // meanwhile comes with the next showing.
    void followsOnlyWhileShown_data();
    void followsOnlyWhileShown();
    // A log that keeps growing, read again and again: the text keeps the
    // log's end and the viewer's memory stays bounded, in a child whose
    // memory may grow by a few hundred MB.
    void textStaysBounded_data();
    void textStaysBounded();

private:
    QString logPath() const { return m_dir->filePath(QStringLiteral("unit.log")); }

    FakeSettings m_settings;
    std::unique_ptr<PresentationManager> m_manager;
    std::unique_ptr<QTemporaryDir> m_dir;
    QStandardItemModel m_versions;
};

void tst_LogViewers::initTestCase()
{
    // The export time is written in local time with its zone's abbreviation.
    qputenv("TZ", "UTC");
    tzset();
    m_versions.setColumnCount(2);
    m_versions.setHorizontalHeaderLabels({QStringLiteral("Comp."), QStringLiteral("Version")});
    m_versions.appendRow({new QStandardItem(QStringLiteral("Display")), new QStandardItem(QStringLiteral("1.2"))});
    m_versions.appendRow(
        {new QStandardItem(QStringLiteral("Board, A")), new QStandardItem(QStringLiteral("3\"4"))});
}

void tst_LogViewers::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_manager = std::make_unique<PresentationManager>(m_settings);
    auto *about = new FakeAboutPresenter;
    about->versions = &m_versions;
    m_manager->registerAboutPresenter(about);
    m_manager->registerShellPresenter(new FakeShellPresenter(m_settings));
}

void tst_LogViewers::cleanup()
{
    m_manager.reset();
    m_dir.reset();
}

void tst_LogViewers::defaultFiles()
{
    QCOMPARE(IMcpLogPresenter(*m_manager).logFile(), QStringLiteral("/var/log/mcp.log"));
    QCOMPARE(ISysLogPresenter(*m_manager).logFile(), QStringLiteral("/var/log/messages"));
    QCOMPARE(IMcpLogPresenter(*m_manager).exportFormats(), QStringList{QStringLiteral("TXT")});
}

void tst_LogViewers::appendsAddedText_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("controller log") << int(McpLog);
    QTest::newRow("system log") << int(SysLog);
}

void tst_LogViewers::appendsAddedText()
{
    QFETCH(int, kind);
    QVERIFY(write(logPath(), "a\n"));
    Viewer viewer(Kind(kind), *m_manager, logPath());
    viewer.presenter->init();
    QVERIFY(viewer.refreshed());
    QCOMPARE(viewer.text(), QStringLiteral("a\n"));

    QVERIFY(write(logPath(), "b\n"));
    QVERIFY(viewer.refreshed());
    QCOMPARE(viewer.text(), QStringLiteral("a\nb\n"));
    // A character split between two refreshes arrives whole.
    QVERIFY(write(logPath(), "\xc3"));
    QVERIFY(viewer.refreshed());
    QVERIFY(write(logPath(), "\xa9\n"));
    QVERIFY(viewer.refreshed());
    QCOMPARE(viewer.text(), QStringLiteral("a\nb\n\u00e9\n"));
    QCOMPARE(viewer.changed->count(), 4);
}

void tst_LogViewers::burstOfChangesRefreshesOnce()
{
    QVERIFY(write(logPath(), "a\n"));
    Viewer viewer(McpLog, *m_manager, logPath());
    QElapsedTimer clock;
    clock.start();
    viewer.presenter->init();
    QVERIFY(viewer.refreshed());
    QVERIFY2(clock.elapsed() >= 990, qPrintable(QString::number(clock.elapsed())));

    // Three changes 150 ms apart: a refresh timed from the last change would
    // come at least 1300 ms after the first.
    clock.restart();
    QVERIFY(write(logPath(), "1\n"));
    QTest::qWait(150);
    QVERIFY(write(logPath(), "2\n"));
    QTest::qWait(150);
    QVERIFY(write(logPath(), "3\n"));
    QVERIFY(viewer.refreshed());
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 990 && elapsed < 1280, qPrintable(QString::number(elapsed)));
    QCOMPARE(viewer.text(), QStringLiteral("a\n1\n2\n3\n"));
    QVERIFY(!viewer.changed->wait(1500));
    QCOMPARE(viewer.changed->count(), 2);
}

void tst_LogViewers::cutFileReadFromStart_data()
{
    QTest::addColumn<QByteArray>("rewritten");
    QTest::newRow("shorter") << QByteArray("c\n");
    QTest::newRow("longer than before") << QByteArray("cccccc\n");
    QTest::newRow("emptied") << QByteArray();
}

void tst_LogViewers::cutFileReadFromStart()
{
    QFETCH(QByteArray, rewritten);
    QVERIFY(write(logPath(), "a\nb\n"));
    Viewer viewer(McpLog, *m_manager, logPath());
    viewer.presenter->init();
    QVERIFY(viewer.refreshed());

    // Cut back in place, as a rotation by copying and truncating does.
    QVERIFY(write(logPath(), rewritten, QIODevice::Truncate));
    if (rewritten.isEmpty())
        QVERIFY(write(logPath(), "d\n"));
    QVERIFY(viewer.refreshed());
    const QString added = QString::fromLatin1(rewritten.isEmpty() ? QByteArray("d\n") : rewritten);
    QCOMPARE(viewer.text(), QStringLiteral("a\nb\n") + added);
    QVERIFY(write(logPath(), "e\n"));
    QVERIFY(viewer.refreshed());
    QCOMPARE(viewer.text(), QStringLiteral("a\nb\n") + added + QStringLiteral("e\n"));
}

void tst_LogViewers::rotation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("followsNewFile");
    QTest::newRow("controller log") << int(McpLog) << false;
    QTest::newRow("system log") << int(SysLog) << true;
}

void tst_LogViewers::rotation()
{
    QFETCH(int, kind);
    QFETCH(bool, followsNewFile);
    QVERIFY(write(logPath(), "a\n"));
    Viewer viewer(Kind(kind), *m_manager, logPath());
    viewer.presenter->init();
    QVERIFY(viewer.refreshed());

    // Moved away and created anew before the change is handled.
    QVERIFY(QFile::rename(logPath(), logPath() + QStringLiteral(".1")));
    QVERIFY(write(logPath(), "b\n"));
    QVERIFY(viewer.refreshed());
    QCOMPARE(viewer.text(), QStringLiteral("a\nb\n"));

    QVERIFY(write(logPath(), "c\n"));
    QCOMPARE(viewer.changed->wait(2000), followsNewFile);
    QCOMPARE(viewer.text(), followsNewFile ? QStringLiteral("a\nb\nc\n") : QStringLiteral("a\nb\n"));
}

void tst_LogViewers::exportBytes()
{
    QVERIFY(write(logPath(), "a\nb\n"));
    Viewer viewer(SysLog, *m_manager, logPath());
    viewer.presenter->init();
    QVERIFY(viewer.refreshed());

    const QString format = QStringLiteral("ddd MMMM d hh:mm:ss t yyyy");
    const QString before = QDateTime::currentDateTime().toString(format);
    QVERIFY(viewer.exportFile(QStringLiteral("log"), m_dir->path(), QStringLiteral("TXT")));
    const QString after = QDateTime::currentDateTime().toString(format);
    QVERIFY(before.endsWith(QLatin1String(" UTC ") + QString::number(QDate::currentDate().year())));

    const QByteArray head = "\xef\xbb\xbf"
                            "Comp.,Version,\n"
                            "Display,1.2,\n"
                            "\"Board, A\",\"3\"\"4\",\n"
                            "\n\nExported Date/Time: ";
    const QByteArray tail = "\n\na\nb\n\n";
    const QByteArray written = contents(m_dir->filePath(QStringLiteral("log.txt")));
    QVERIFY2(written == head + before.toUtf8() + tail || written == head + after.toUtf8() + tail, written.constData());

    // Without an About presenter the versions are left out.
    PresentationManager bare(m_settings);
    Viewer plain(McpLog, bare, logPath());
    QVERIFY(plain.exportFile(QStringLiteral("empty"), m_dir->path(), QStringLiteral("TXT")));
    QVERIFY(contents(m_dir->filePath(QStringLiteral("empty.txt"))).startsWith("\xef\xbb\xbf\n\nExported Date/Time: "));
    QVERIFY(contents(m_dir->filePath(QStringLiteral("empty.txt"))).endsWith(" UTC "
                                                                              + QByteArray::number(QDate::currentDate().year())
                                                                              + "\n\n\n"));
}

void tst_LogViewers::exportRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("destination");
    QTest::newRow("slash") << "sub/log" << "";
    QTest::newRow("backslash") << "sub\\log" << "";
    QTest::newRow("parent") << ".." << "";
    QTest::newRow("dots inside") << "log..old" << "";
    QTest::newRow("missing destination") << "log" << "missing";
}

void tst_LogViewers::exportRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QString, destination);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    Viewer viewer(McpLog, *m_manager, logPath());
    QVERIFY(!viewer.exportFile(fileName, m_dir->filePath(QStringLiteral("sub/") + destination), QStringLiteral("TXT")));
    QVERIFY(!viewer.exportFile(fileName, m_dir->filePath(destination), QStringLiteral("TXT")));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("sub")});
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("sub"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_LogViewers::exportFailureKeepsOldFile()
{
    QVERIFY(write(logPath(), QByteArray(64 * 1024, 'x') + '\n'));
    Viewer viewer(McpLog, *m_manager, logPath());
    viewer.presenter->init();
    QVERIFY(viewer.refreshed());
    const QString target = m_dir->filePath(QStringLiteral("old.txt"));
    QVERIFY(write(target, "old export\n"));

    // Files may not grow past 4 KiB while the export runs.
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool exported = viewer.exportFile(QStringLiteral("old"), m_dir->path(), QStringLiteral("TXT"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!exported);
    QCOMPARE(contents(target), QByteArray("old export\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("old.txt"), QStringLiteral("unit.log")}));
}

void tst_LogViewers::followsOnlyWhileShown_data()
{
    appendsAddedText_data();
}

void tst_LogViewers::followsOnlyWhileShown()
{
    QFETCH(int, kind);
    QVERIFY(write(logPath(), "a\n"));
    Viewer viewer(Kind(kind), *m_manager, logPath(), false);
    viewer.presenter->init();
    QVERIFY(!viewer.changed->wait(1500));
    QCOMPARE(viewer.text(), QString());

    viewer.show(true);
    QVERIFY(viewer.refreshed());
    QCOMPARE(viewer.text(), QStringLiteral("a\n"));
    viewer.show(false);
    QVERIFY(write(logPath(), "b\n"));
    QVERIFY(!viewer.changed->wait(1500));
    QCOMPARE(viewer.text(), QStringLiteral("a\n"));

    viewer.show(true);
    QVERIFY(viewer.refreshed());
    QCOMPARE(viewer.text(), QStringLiteral("a\nb\n"));
    QCOMPARE(viewer.changed->count(), 2);
}

void tst_LogViewers::textStaysBounded_data()
{
    appendsAddedText_data();
}

void tst_LogViewers::textStaysBounded()
{
    QFETCH(int, kind);
    QVERIFY(write(logPath(), "first\n"));
    Viewer viewer(Kind(kind), *m_manager, logPath());
    const QString path = logPath();
    // 60 times 4 MB more, with no room taken on the disk: a hole, then a
    // line.
    const TestFiles::BoundedRun run = TestFiles::runBounded([&viewer, path] {
        for (int step = 0; step < 60; ++step) {
            QFile log(path);
            if (!log.open(QIODevice::ReadWrite) || !log.resize(log.size() + (qint64(4) << 20)) || !log.seek(log.size())
                || log.write(QByteArray("line ") + QByteArray::number(step) + '\n') <= 0)
                return QStringLiteral("cannot grow the log");
            log.close();
            QMetaObject::invokeMethod(viewer.presenter.get(), "getLog");
        }
        const QString text = viewer.text();
        return QStringLiteral("%1 characters, ending %2").arg(text.size()).arg(text.right(8));
    });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("read 240 MB in %s", qPrintable(run.usage()));
    const QStringList result = run.result.split(QStringLiteral(" characters, ending "));
    QVERIFY2(result.value(1) == QStringLiteral("line 59\n"), qPrintable(run.result));
    QVERIFY2(result.value(0).toInt() <= LogFollower::MaxTextChars, qPrintable(run.result));
}

QTEST_GUILESS_MAIN(tst_LogViewers)
#include "tst_logviewers.moc"
