// The program itself started twice on one working folder, as a user may
// start it twice: one program per settings file. The one that comes second
// opens the file read-only and says so, whether it starts while the first
// runs or at the same moment, and writes nothing to the file.

#include "settingsfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// A run of the program in `work`, with its private folder in `runtime`;
// what it writes to its console is gathered as it comes.
class Run
{
public:
    Run(const QString &work, const QString &runtime)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(work);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += m_process.readAll(); });
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool start()
    {
        m_process.start(QStringLiteral(VCE_PROGRAM), QStringList());
        return m_process.waitForStarted();
    }
    QString pid() const { return QString::number(m_process.processId()); }
    // True once the console shows `text`; false when the program ended or
    // a minute went by first.
    bool waitFor(const QString &text)
    {
        return QTest::qWaitFor(
                       [&] { return output().contains(text) || m_process.state() == QProcess::NotRunning; }, 60000)
            && output().contains(text);
    }
    // SIGTERM, as a desktop ends the program; true when it shut down well.
    bool stop()
    {
        m_process.terminate();
        const bool ended = m_process.waitForFinished(120000);
        m_output += m_process.readAll();
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    QString output() const { return QString::fromLocal8Bit(m_output); }

private:
    QProcess m_process;
    QByteArray m_output;
};

QString inUseBy(const Run &holder)
{
    return QStringLiteral("Settings file qv6-ui.ini is in use by process %1 - it is opened read-only").arg(holder.pid());
}

} // namespace

class tst_TwoPrograms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // A second start while the first program runs: read-only, said on its
    // console (its screen says it too, see tst_settingsmessages), and the
    // file keeps what the first one wrote.
    void secondStart();
    // Two starts at the same moment: exactly one of them is read-only, and
    // it names the other.
    void simultaneousStarts();
    // Something at the lock's name that is no lock file: neither program
    // writes the settings file, and each says why.
    void lockNotToBeHad_data();
    void lockNotToBeHad();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_work;
    QString m_runtime;
};

void tst_TwoPrograms::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    m_work = m_scratch->filePath(QStringLiteral("work"));
    m_runtime = m_scratch->filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_work));
    QVERIFY(QDir().mkpath(m_runtime));
    QVERIFY(QFile::setPermissions(m_runtime, ownerOnlyDir()));
}

void tst_TwoPrograms::secondStart()
{
    const QString file = m_work + QStringLiteral("/qv6-ui.ini");
    Run first(m_work, m_runtime);
    QVERIFY(first.start());
    // The first program's start-up writes done: its file the same for 3 s.
    using App::SettingsFiles::fileIdentity;
    App::SettingsFiles::Identity written = fileIdentity(file);
    QElapsedTimer unchanged;
    unchanged.start();
    QVERIFY(QTest::qWaitFor(
            [&] {
                const App::SettingsFiles::Identity now = fileIdentity(file);
                if (now != written || now.size < 0) {
                    written = now;
                    unchanged.restart();
                }
                return unchanged.elapsed() >= 3000;
            },
            60000));

    Run second(m_work, m_runtime);
    QVERIFY(second.start());
    QVERIFY2(second.waitFor(inUseBy(first)), qPrintable(second.output()));
    QVERIFY2(second.stop(), qPrintable(second.output()));
    // Its start-up wrote what the file holds already: no change to save, to
    // keep or to tell of.
    for (const char *told : {"Settings not written", "Settings not saved"})
        QVERIFY2(!second.output().contains(QLatin1String(told)), qPrintable(second.output()));
    // Every write replaces the file: the same file is one nobody wrote.
    QVERIFY(fileIdentity(file) == written);
    QVERIFY2(!first.output().contains(QLatin1String("in use")), qPrintable(first.output()));
    QVERIFY2(first.stop(), qPrintable(first.output()));
}

void tst_TwoPrograms::simultaneousStarts()
{
    Run one(m_work, m_runtime);
    Run other(m_work, m_runtime);
    QVERIFY(one.start());
    QVERIFY(other.start());
    QVERIFY(QTest::qWaitFor(
            [&] { return one.output().contains(inUseBy(other)) || other.output().contains(inUseBy(one)); }, 60000));
    QVERIFY2(one.stop(), qPrintable(one.output()));
    QVERIFY2(other.stop(), qPrintable(other.output()));
    const int readOnly = int(one.output().contains(QLatin1String("is in use by process")))
            + int(other.output().contains(QLatin1String("is in use by process")));
    QCOMPARE(readOnly, 1);
}

void tst_TwoPrograms::lockNotToBeHad_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << true << "Is a directory";
    QTest::newRow("a link that leads nowhere") << false << "Is a symbolic link, not a file";
}

void tst_TwoPrograms::lockNotToBeHad()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    const QString file = m_work + QStringLiteral("/qv6-ui.ini");
    const QString lock = file + QStringLiteral(".lock");
    if (folder)
        QVERIFY(QDir().mkdir(lock));
    else
        QVERIFY(QFile::link(m_scratch->filePath(QStringLiteral("nowhere")), lock));

    const QString told = QStringLiteral("Settings file qv6-ui.ini cannot be locked: its lock %1 cannot be taken (%2)")
                                 .arg(QFileInfo(lock).absoluteFilePath(), reason);
    const QString notWritten = QStringLiteral("Settings not written: qv6-ui.ini cannot be locked (%1)").arg(reason);
    Run first(m_work, m_runtime);
    QVERIFY(first.start());
    QVERIFY2(first.waitFor(told), qPrintable(first.output()));
    Run second(m_work, m_runtime);
    QVERIFY(second.start());
    QVERIFY2(second.waitFor(told), qPrintable(second.output()));
    // Each start's own writes are refused, and said to be.
    QVERIFY2(first.waitFor(notWritten), qPrintable(first.output()));
    QVERIFY2(second.waitFor(notWritten), qPrintable(second.output()));
    QVERIFY2(second.stop(), qPrintable(second.output()));
    QVERIFY2(first.stop(), qPrintable(first.output()));
    QVERIFY(!QFileInfo::exists(file) && !QFileInfo(file).isSymLink());
    QCOMPARE(QFileInfo(lock).isDir(), folder);
    QCOMPARE(QFileInfo(lock).isSymLink(), !folder);
    QVERIFY(!QFileInfo::exists(m_scratch->filePath(QStringLiteral("nowhere"))));
}

QTEST_GUILESS_MAIN(tst_TwoPrograms)
#include "tst_twoprograms.moc"
