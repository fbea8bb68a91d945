#include "auditlogmodel.h"
#include "boundedchild.h"
#include "entityxml.h"
#include "fuzzcorpus.h"
#include "failingsync.h"

#include <abstracttableitem.h>
#include <filelock.h>
#include "iauditlogpresenter.h"
#include "iformatssettings.h"
#include "ishellpresenter.h"
#include "memorysettings.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Pelmora;

namespace {

// An audit log whose clock the test sets.
class ClockedAuditLog : public AuditLogModel
{
public:
    using AuditLogModel::AuditLogModel;
    QDateTime now = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);

protected:
    QDateTime currentDateTimeUtc() const override { return now; }
};

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList rowTexts(const QAbstractItemModel &model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

QList<QStringList> allTexts(const QAbstractItemModel &model)
{
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(rowTexts(model, row));
    return rows;
}

// Lets files grow to a few bytes only, as a full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

// Headers in another language that make poor XML names.
class HeaderTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "Pelmora::AuditLogModel") != 0)
            return {};
        if (qstrcmp(sourceText, "ID") == 0)
            return QStringLiteral("2 ID");
        if (qstrcmp(sourceText, "Date/Time") == 0)
            return QStringLiteral("Date (heure)");
        if (qstrcmp(sourceText, "User") == 0)
            return QStringLiteral("Benutzer:in");
        if (qstrcmp(sourceText, "Event Type") == 0)
            return QStringLiteral("Date (heure)");
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class tst_AuditLogModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Ids count the rows; new rows go on top; the file is one line, oldest
    // first; clearLog deletes the file and restarts the ids.
    void insertSavesAndNumbers();
    // Texts with markup characters, quotes and line breaks survive a save
    // and a reload unchanged, and so does every display text.
    void roundTripKeepsTexts();
    // Display texts: local time in the current formats, type text with
    // an optional parameter, empty for an unregistered type.
    void displayTexts();
    // Only "event" elements count, wherever they stand; a type that is no
    // number reads 0.
    void loadSkipsOtherElements();
    // A file broken midway keeps the events before the break and a copy of
    // the whole file.
    void loadBrokenFile();
    // A hostile file is not read, for its document type, and is kept aside
    // as a broken one, in a child whose memory may grow by a few hundred
    // MB.
    void loadHostileFile_data();
    void loadHostileFile();
    // Both exports byte for byte, with the byte-order mark.
    void exportMatchesFile_data();
    void exportMatchesFile();
    // Translated headers still give valid, distinct XML names and quoted
    // CSV headers.
    void exportTranslatedHeaders();
    // A failed write leaves the previous file whole, is logged, and loses
    // no event held in memory.
    void failedWriteKeepsPreviousFile();
    // A format change rewrites the file unchanged and shows the new format.
    void formatChangeReloads();
    // Two programs on one working folder (two processes, each with its own
    // audit log presenter), logging in and out in turn: afterwards the file
    // holds every login and logout of both, and each program shows them.
    void twoProgramsKeepEveryEvent();
    // A file that is there but cannot be read (a named pipe, a folder, one
    // larger than any log) is never written over: a login is told as not
    // saved, with the reason, held, and written once the file can be read.
    void unreadableFileNeverWritten_data();
    void unreadableFileNeverWritten();
    // A log at its bound of events or bytes, and one of a 64 MB file (of
    // ordinary events, and of bare elements): the start, a login and a
    // logout take bounded memory and time in a child; both events are
    // written and the oldest dropped, so the file stays within its bounds.
    void keepsRecordingAtItsBound_data();
    void keepsRecordingAtItsBound();
    // Whatever sits at the lock's name in place of a lock file, two
    // programs on the folder write no event: each holds its event and says
    // why; once the name is free, the next event writes both.
    void lockNotToBeHad_data();
    void lockNotToBeHad();
    // A write whose new file took the log's place is done, though the
    // folder's sync failed after the rename (an I/O error): three logins
    // and three logouts are six events in the file, each once, none held.
    void folderSyncFailureWritesEachEventOnce();
    // While another program holds the lock, an event never waits for it:
    // the events are held and shown, told as not saved only once the lock
    // stays held past its wait, and written once it is let go.
    void lockHeldElsewhereNeverWaits();
    // Events held on a full disk are written once room comes back, without
    // a further event, or by the end of the model before a restart; the
    // failure is logged once while it lasts, and the write once it is done.
    void heldEventsWrittenWithoutANewEvent_data();
    void heldEventsWrittenWithoutANewEvent();
    // A log of elements nested far deeper than any reader takes keeps the
    // events before the nesting, is kept aside as broken, and takes bounded
    // memory in a child.
    void deepNestingBounded();
    // An element of more attributes than a reader takes is passed over: the
    // events around it are read. Each damaged log is kept aside under a name
    // of its own, never over an earlier copy, and the same one only once.
    void crowdedElementPassedOver();

private:
    QString fixture(const QString &name) const { return QStringLiteral(SRCDIR "/data/") + name; }
    std::unique_ptr<ClockedAuditLog> makeModel(const QString &fileBase);
    void registerTypes(AuditLogModel &model);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MemorySettings> m_settings;
    std::unique_ptr<IFormatsSettings> m_formats;
    QString m_base;
};

void tst_AuditLogModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_base = m_dir->filePath(QStringLiteral("AuditLog"));
    m_settings = std::make_unique<MemorySettings>();
    m_settings->stored.insert(QStringLiteral("All/DateFormat"), QStringLiteral("yyyy-MM-dd"));
    m_settings->stored.insert(QStringLiteral("All/TimeFormat"), QStringLiteral("hh:mm:ss"));
    m_formats = std::make_unique<IFormatsSettings>(*m_settings);
    m_formats->init();
}

void tst_AuditLogModel::cleanup()
{
    m_formats.reset();
    m_settings.reset();
    m_dir.reset();
}

std::unique_ptr<ClockedAuditLog> tst_AuditLogModel::makeModel(const QString &fileBase)
{
    return std::make_unique<ClockedAuditLog>(*m_formats, fileBase);
}

void tst_AuditLogModel::registerTypes(AuditLogModel &model)
{
    model.addEventTypeString(0, QStringLiteral("Logged In"));
    model.addEventTypeString(1, QStringLiteral("Logged Out"));
    model.addEventTypeString(102, QStringLiteral("Sequential Event Test Started"));
}

void tst_AuditLogModel::insertSavesAndNumbers()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->fileName(), m_base + QStringLiteral(".xml"));

    model->insert(QStringLiteral("Admin"), 0, QString());
    model->now = model->now.addSecs(61);
    model->insert(QStringLiteral("Admin"), 1, QString());
    QCOMPARE(model->index(0, 0).data(), QVariant(1));
    QCOMPARE(model->index(1, 0).data(), QVariant(0));
    const QByteArray expected =
        "<events><event id=\"0\" date=\"2024-05-06\" time=\"07:08:09\" user=\"Admin\" type=\"0\" para=\"\"/>"
        "<event id=\"1\" date=\"2024-05-06\" time=\"07:09:10\" user=\"Admin\" type=\"1\" para=\"\"/></events>";
    QCOMPARE(readAll(model->fileName()), expected);
    QCOMPARE(model->toString().toUtf8(), expected);

    // Loaded ids are texts; the next id is the row count.
    model->load();
    QCOMPARE(model->rowCount(), 2);
    model->insert(QStringLiteral("Service"), 1, QString());
    QCOMPARE(model->index(0, 0).data(), QVariant(2));

    model->clearLog();
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(!QFile::exists(model->fileName()));
    model->insert(QStringLiteral("Operator"), 0, QString());
    QCOMPARE(model->index(0, 0).data(), QVariant(0));
    QVERIFY(QFile::exists(model->fileName()));

    // An empty log writes the bare root.
    model->clearLog();
    QCOMPARE(model->toString(), QStringLiteral("<events></events>"));
}

void tst_AuditLogModel::roundTripKeepsTexts()
{
    auto writer = makeModel(m_base);
    QAbstractItemModelTester writerTester(writer.get());
    registerTypes(*writer);
    const QString user = QStringLiteral("R&D <lab> \"one\"");
    const QString para = QStringLiteral("a & b < c > d \"quoted\" 'single'\nsecond line\ttab");
    writer->insert(QStringLiteral("Admin"), 0, QString());
    writer->insert(user, 102, para);
    writer->insert(QStringLiteral("Service"), 55, QStringLiteral("&amp; stays literal"));

    const QByteArray file = readAll(writer->fileName());
    QVERIFY(!file.startsWith("\xef\xbb\xbf"));
    QVERIFY(!file.contains('\n'));
    QVERIFY(file.contains("user=\"R&amp;D &lt;lab&gt; &quot;one&quot;\""));

    auto reader = makeModel(m_dir->filePath(QStringLiteral("other")));
    QAbstractItemModelTester readerTester(reader.get());
    registerTypes(*reader);
    QVERIFY(QFile::copy(writer->fileName(), reader->fileName()));
    reader->load();

    QCOMPARE(reader->rowCount(), 3);
    QCOMPARE(allTexts(*reader), allTexts(*writer));
    const auto *item = reader->itemAt(1);
    QCOMPARE(item->data(AuditLogModel::UserColumn, Qt::DisplayRole).toString(), user);
    QCOMPARE(item->data(AuditLogModel::ParameterColumn, Qt::DisplayRole).toString(), para);
    QCOMPARE(reader->itemAt(0)->data(AuditLogModel::ParameterColumn, Qt::DisplayRole).toString(),
             QStringLiteral("&amp; stays literal"));
    // Saving the loaded log writes the same file again.
    QCOMPARE(reader->toString().toUtf8(), file);
}

void tst_AuditLogModel::displayTexts()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    registerTypes(*model);
    QVERIFY(QFile::copy(fixture(QStringLiteral("auditlog.xml")), model->fileName()));
    model->load();

    // The zone is one hour ahead of UTC: 23:30 UTC is half past midnight.
    QCOMPARE(allTexts(*model),
             QList<QStringList>({
                 {"3", "2024-03-08 11:00:00", "Service", "Logged Out"},
                 {"2", "2024-03-08 10:00:00", "Operator", ": say \"hi\" <now>"},
                 {"1", "2024-03-08 09:15:42", "Service", "Sequential Event Test Started: PBM 1, side A & B"},
                 {"0", "2024-03-08 00:30:00", "Admin", "Logged In"},
             }));
    QVERIFY(!model->index(0, 1).data(Qt::EditRole).isValid());
    QCOMPARE(model->getEventTypeString(102, false), QStringLiteral("Sequential Event Test Started"));
    QCOMPARE(model->getEventTypeString(7, true), QString());
    QCOMPARE(model->headerData(3, Qt::Horizontal), QVariant(QStringLiteral("Event Type")));
}

void tst_AuditLogModel::loadSkipsOtherElements()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    QVERIFY(QFile::copy(fixture(QStringLiteral("auditlog_mixed.xml")), model->fileName()));
    model->load();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(model->itemAt(0)->data(AuditLogModel::TypeColumn, Qt::DisplayRole), QVariant(0));
    QCOMPARE(model->itemAt(0)->data(AuditLogModel::ParameterColumn, Qt::DisplayRole).toString(), QString());
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("0"));
}

void tst_AuditLogModel::loadBrokenFile()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    const QString broken = fixture(QStringLiteral("auditlog_broken.xml"));
    QVERIFY(QFile::copy(broken, model->fileName()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is broken at line 1"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kept as"));
    model->load();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(readAll(model->fileName() + QStringLiteral(".broken")), readAll(broken));

    // The next event rewrites a whole file from what was read.
    model->insert(QStringLiteral("Admin"), 0, QString());
    model->load();
    QCOMPARE(model->rowCount(), 3);
}

void tst_AuditLogModel::loadHostileFile_data()
{
    addCorpusRows(TestFiles::hostileXmlFolder());
}

void tst_AuditLogModel::loadHostileFile()
{
    QFETCH(QByteArray, input);
    auto model = makeModel(m_base);
    QFile file(model->fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(input);
    file.close();
    const TestFiles::BoundedRun run = TestFiles::runBounded([&model] {
        model->load();
        return QString::number(model->rowCount());
    });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QCOMPARE(run.result, QStringLiteral("0"));
    QCOMPARE(run.messages,
             QStringList({"\"" + model->fileName() + "\" is broken at line 1 : \"" + TestFiles::documentTypeRefusal()
                              + "\" - read 0 events",
                          "the broken file is kept as \"" + model->fileName() + ".broken\""}));
    QCOMPARE(readAll(model->fileName() + QStringLiteral(".broken")), input);
}

void tst_AuditLogModel::exportMatchesFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CSV") << "CSV" << "auditlog_export.csv";
    QTest::newRow("any other format") << "TXT" << "auditlog_export.csv";
    QTest::newRow("XML") << "XML" << "auditlog_export.xml";
    QTest::newRow("xml lower case") << "xml" << "auditlog_export.xml";
}

void tst_AuditLogModel::exportMatchesFile()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    registerTypes(*model);
    QVERIFY(QFile::copy(fixture(QStringLiteral("auditlog.xml")), model->fileName()));
    model->load();

    const QString out = m_dir->filePath(QStringLiteral("export.") + format.toLower());
    QVERIFY(model->exportData(out, format));
    QCOMPARE(readAll(out), readAll(fixture(expected)));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*missing"));
    QVERIFY(!model->exportData(m_dir->filePath(QStringLiteral("missing/export.csv")), format));
}

void tst_AuditLogModel::exportTranslatedHeaders()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    registerTypes(*model);
    QVERIFY(QFile::copy(fixture(QStringLiteral("auditlog.xml")), model->fileName()));
    model->load();

    HeaderTranslator translator;
    QCoreApplication::installTranslator(&translator);
    model->handleLanguageChanged();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Benutzer:in"));

    const QString xml = m_dir->filePath(QStringLiteral("export.xml"));
    QVERIFY(model->exportData(xml, QStringLiteral("XML")));
    QFile file(xml);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList names;
    QString type;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("event")
            && names.isEmpty()) {
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                names.append(attribute.name().toString());
            type = reader.attributes().value(names.value(3)).toString();
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(names, QStringList({"_2_ID", "Date__heure_", "Benutzer_in", "Date__heure__3"}));
    QCOMPARE(type, QStringLiteral("Logged Out"));

    const QString csv = m_dir->filePath(QStringLiteral("export.csv"));
    QVERIFY(model->exportData(csv, QStringLiteral("CSV")));
    QVERIFY(readAll(csv).startsWith("\xef\xbb\xbf" "2 ID,Date (heure),Benutzer:in,Date (heure),\n"));
}

void tst_AuditLogModel::failedWriteKeepsPreviousFile()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    model->insert(QStringLiteral("Admin"), 0, QString());
    const QByteArray previous = readAll(model->fileName());
    QVERIFY(!previous.isEmpty());

    {
        FileSizeLimit limit(previous.size() + 10);
        if (!limit.active())
            QSKIP("cannot limit the file size");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*AuditLog.xml"));
        model->insert(QStringLiteral("Admin"), 1, QStringLiteral("this event makes the file too long"));
        QCOMPARE(readAll(model->fileName()), previous);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({"AuditLog.xml", "AuditLog.xml.lock"}));

        // A format change must not reload the older file over the rows held;
        // its retry that fails alike is not logged again.
        model->onFormatsChanged();
        QCOMPARE(model->rowCount(), 2);
    }

    model->insert(QStringLiteral("Admin"), 0, QString());
    model->load();
    QCOMPARE(model->rowCount(), 3);
}

void tst_AuditLogModel::formatChangeReloads()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    QVERIFY(QFile::copy(fixture(QStringLiteral("auditlog.xml")), model->fileName()));
    model->load();
    QFile(model->fileName()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    m_settings->setSettingValue(ISettings::DateFormat, QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(m_formats->dateFormatString(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("08.03.2024 11:00:00"));
    QCOMPARE(readAll(model->fileName()), readAll(fixture(QStringLiteral("auditlog.xml"))));
}

void tst_AuditLogModel::twoProgramsKeepEveryEvent()
{
    // Each side waits for the other's turn: a byte through a pipe.
    int toChild[2];
    int toParent[2];
    QVERIFY(::pipe(toChild) == 0 && ::pipe(toParent) == 0);
    const auto wait = [](int fd) {
        char byte = 0;
        return ::read(fd, &byte, 1) == 1;
    };
    const auto go = [](int fd) {
        const char byte = 1;
        return ::write(fd, &byte, 1) == 1;
    };
    const QString folder = m_dir->path() + QLatin1Char('/');
    constexpr int rounds = 3;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        IAuditLogPresenter other(*m_formats, folder);
        other.init();
        bool ok = true;
        for (int round = 0; round < rounds && ok; ++round) {
            ok = wait(toChild[0]);
            other.login(IShellPresenter::ServiceRole);
            ok = ok && go(toParent[1]) && wait(toChild[0]);
            other.logout();
            ok = ok && go(toParent[1]);
        }
        ::_exit(ok && other.auditLogModel()->saveError().isEmpty() ? 0 : 1);
    }
    QVERIFY(child > 0);
    IAuditLogPresenter own(*m_formats, folder);
    own.init();
    for (int round = 0; round < rounds; ++round) {
        own.login(IShellPresenter::AdminRole);
        QVERIFY(go(toChild[1]) && wait(toParent[0]));
        own.logout();
        QVERIFY(go(toChild[1]) && wait(toParent[0]));
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        ::close(fd);
    QVERIFY(own.auditLogModel()->saveError().isEmpty());

    auto reader = makeModel(m_base);
    QStringList events;
    for (int row = reader->rowCount() - 1; row >= 0; --row) {
        const auto *item = reader->itemAt(row);
        events << item->data(AuditLogModel::UserColumn, Qt::DisplayRole).toString() + QLatin1Char(' ')
                        + item->data(AuditLogModel::TypeColumn, Qt::DisplayRole).toString();
    }
    QStringList expected;
    for (int round = 0; round < rounds; ++round)
        expected << "Admin 0" << "Service 0" << "Admin 1" << "Service 1";
    QCOMPARE(events, expected);
    // The program that wrote last shows both programs' events too.
    QCOMPARE(own.auditLogModel()->rowCount(), 4 * rounds - 1);
}

void tst_AuditLogModel::unreadableFileNeverWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a named pipe") << "pipe" << "Is a named pipe (FIFO), not a file";
    QTest::newRow("a folder") << "folder" << "Is a directory";
    QTest::newRow("larger than any log") << "huge" << "Holds 65 MB, more than the 64 MB such a file may hold";
}

void tst_AuditLogModel::unreadableFileNeverWritten()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QString file = m_base + QStringLiteral(".xml");
    if (fault == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else {
        QVERIFY(QFile::copy(fixture(QStringLiteral("auditlog.xml")), file));
        QVERIFY(QFile::resize(file, qint64(65) << 20));
    }
    const QFileInfo before(file);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read .*AuditLog.xml.*" + QRegularExpression::escape(reason)));
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    QSignalSpy failed(model.get(), &AuditLogModel::saveFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*AuditLog.xml"));
    model->insert(QStringLiteral("Admin"), 0, QString());
    QCOMPARE(failed.count(), 1);
    const QString text = model->saveFailureText();
    for (const QString &part : {file, reason, QStringLiteral("Not saved: 1 event")})
        QVERIFY2(text.contains(part), qPrintable(part + QLatin1String(" not in: ") + text));
    QCOMPARE(model->rowCount(), 1);
    const QFileInfo after(file);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), before.lastModified());

    // Once it can be read, the next event writes both.
    if (after.isDir())
        QVERIFY(QDir(file).removeRecursively());
    else
        QVERIFY(QFile::remove(file));
    model->insert(QStringLiteral("Admin"), 1, QString());
    QVERIFY(model->saveError().isEmpty());
    QCOMPARE(makeModel(m_base)->rowCount(), 2);
}

namespace {

// A log file of events with ids from 0, each with a parameter of paraSize
// characters: count of them, or as many as fill exactly `bytes`.
QByteArray logOf(int count, int paraSize, qint64 bytes = 0)
{
    const QByteArray para(paraSize, 'p');
    const QByteArray close = "</events>";
    QByteArray file("<events>");
    for (int id = 0; id < count || bytes > 0; ++id) {
        const QByteArray event = "<event id=\"" + QByteArray::number(id)
                                 + "\" date=\"2024-03-08\" time=\"10:00:00\" user=\"Operator\" type=\"102\" para=\""
                                 + para + "\"/>";
        if (bytes > 0 && file.size() + event.size() + close.size() > bytes) {
            // The newest event's parameter takes the rest.
            file.insert(file.size() - 3, QByteArray(int(bytes - file.size() - close.size()), 'p'));
            break;
        }
        file += event;
    }
    return file + close;
}

} // namespace

void tst_AuditLogModel::keepsRecordingAtItsBound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("at its count of events") << "count";
    QTest::newRow("at its bytes") << "bytes";
    QTest::newRow("64 MB of events") << "huge";
    QTest::newRow("64 MB of bare elements") << "bare";
}

void tst_AuditLogModel::keepsRecordingAtItsBound()
{
    QFETCH(QString, kind);
    constexpr int max = AuditLogModel::MaxEvents;
    QByteArray file;
    QString oldestKept = QStringLiteral("2");
    if (kind == QLatin1String("count")) {
        file = logOf(max, 0);
    } else if (kind == QLatin1String("bytes")) {
        // Two new events take the room of the oldest one.
        file = logOf(0, 1000, AuditLogModel::MaxWrittenBytes);
        oldestKept = QStringLiteral("1");
    } else if (kind == QLatin1String("huge")) {
        file = logOf(0, 0, AuditLogModel::MaxFileBytes);
        oldestKept = QString::number(file.count("<event ") - max + 2);
    } else {
        file = "<events>" + QByteArray("<event/>").repeated(int((AuditLogModel::MaxFileBytes - 17) / 8)) + "</events>";
        oldestKept.clear();
    }
    QVERIFY(file.size() <= AuditLogModel::MaxFileBytes);
    const QString fileName = m_base + QStringLiteral(".xml");
    {
        QFile out(fileName);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    }
    const QString folder = m_dir->path() + QLatin1Char('/');
    const TestFiles::BoundedRun run = TestFiles::runBounded([this, folder] {
        IAuditLogPresenter presenter(*m_formats, folder);
        presenter.init();
        presenter.login(IShellPresenter::AdminRole);
        presenter.logout();
        const AuditLogModel *log = presenter.auditLogModel();
        return QStringLiteral("%1 rows, %2 not saved%3").arg(log->rowCount()).arg(log->unsavedEvents()).arg(log->saveError());
    });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("start, login and logout in %s", qPrintable(run.usage()));

    const QByteArray written = readAll(fileName);
    QVERIFY2(written.size() <= AuditLogModel::MaxWrittenBytes, qPrintable(QString::number(written.size())));
    const int events = written.count("<event ");
    QVERIFY(events <= AuditLogModel::MaxEvents);
    QCOMPARE(run.result, QStringLiteral("%1 rows, 0 not saved").arg(events));
    // The oldest went; the newest two are the login and the logout.
    auto reader = makeModel(m_base);
    QCOMPARE(reader->rowCount(), events);
    const auto cell = [&reader](int row, int column) {
        return reader->itemAt(row)->data(column, Qt::DisplayRole).toString();
    };
    QCOMPARE(cell(events - 1, AuditLogModel::IdColumn), oldestKept);
    QCOMPARE(cell(0, AuditLogModel::UserColumn) + cell(0, AuditLogModel::TypeColumn), QStringLiteral("Admin1"));
    QCOMPARE(cell(1, AuditLogModel::UserColumn) + cell(1, AuditLogModel::TypeColumn), QStringLiteral("Admin0"));
    QCOMPARE(cell(2, AuditLogModel::UserColumn), oldestKept.isEmpty() ? QString() : QStringLiteral("Operator"));
    // Numbered on from the newest kept.
    QCOMPARE(cell(0, AuditLogModel::IdColumn).toInt(), cell(1, AuditLogModel::IdColumn).toInt() + 1);
    QVERIFY(cell(1, AuditLogModel::IdColumn).toInt() >= events - 2);
}

void tst_AuditLogModel::lockNotToBeHad_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder" << "Is a directory";
    QTest::newRow("a link that leads nowhere") << "link" << "Is a symbolic link, not a file";
    QTest::newRow("a named pipe") << "pipe" << "Is a named pipe (FIFO), not a file";
    QTest::newRow("a hard link to a user's file") << "hard link"
                                                  << "Has 2 names (hard links), so it is another file too, not a lock file";
}

void tst_AuditLogModel::lockNotToBeHad()
{
    QFETCH(QString, thing);
    QFETCH(QString, reason);
    const QString file = m_base + QStringLiteral(".xml");
    const QString lock = file + QStringLiteral(".lock");
    const QString notes = m_dir->filePath(QStringLiteral("notes.txt"));
    const QByteArray usersText = "a user's notes\n";
    {
        QFile user(notes);
        QVERIFY(user.open(QIODevice::WriteOnly) && user.write(usersText) == usersText.size());
    }
    if (thing == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(lock));
    else if (thing == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    else if (thing == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(lock).constData()), 0);
    else
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere")), lock));
    const QString why = QStringLiteral("its lock file %1 cannot be taken (%2)").arg(lock, reason);

    // The other program: its event held, told why, and nothing written.
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        auto other = makeModel(m_base);
        other->insert(QStringLiteral("Service"), 0, QString());
        const bool told = other->saveFailureText().contains(why) && other->rowCount() == 1;
        ::_exit(told && !QFileInfo::exists(file) ? 0 : 1);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    auto model = makeModel(m_base);
    QSignalSpy failed(model.get(), &AuditLogModel::saveFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*AuditLog.xml"));
    model->insert(QStringLiteral("Admin"), 0, QString());
    QCOMPARE(failed.count(), 1);
    const QString text = model->saveFailureText();
    for (const QString &part : {why, QStringLiteral("Not saved: 1 event")})
        QVERIFY2(text.contains(part), qPrintable(part + QLatin1String(" not in: ") + text));
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(QFileInfo(lock).isDir(), thing == QLatin1String("folder"));
    QCOMPARE(QFileInfo(lock).isSymLink(), thing == QLatin1String("link"));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("nowhere"))));
    QCOMPARE(readAll(notes), usersText);

    if (thing == QLatin1String("folder"))
        QVERIFY(QDir().rmdir(lock));
    else
        QVERIFY(QFile::remove(lock));
    model->insert(QStringLiteral("Admin"), 1, QString());
    QVERIFY(model->saveError().isEmpty());
    QCOMPARE(makeModel(m_base)->rowCount(), 2);
}

void tst_AuditLogModel::folderSyncFailureWritesEachEventOnce()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    QSignalSpy failed(model.get(), &AuditLogModel::saveFailed);
    TestFiles::FailingFolderSync failing;
    const QRegularExpression unsynced("AuditLog.xml is written, but its folder could not be brought to the medium");
    for (int round = 0; round < 3; ++round) {
        for (int type : {0, 1}) {
            QTest::ignoreMessage(QtWarningMsg, unsynced);
            model->insert(QStringLiteral("Admin"), type, QString());
        }
    }
    QCOMPARE(failing.failed(), 6);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(model->unsavedEvents(), 0);
    QCOMPARE(model->saveError(), QString());
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(readAll(model->fileName()).count("<event "), 6);
    auto reader = makeModel(m_base);
    QCOMPARE(reader->rowCount(), 6);
    for (int row = 0; row < 6; ++row)
        QCOMPARE(reader->index(row, 0).data().toString(), QString::number(5 - row));
}

void tst_AuditLogModel::lockHeldElsewhereNeverWaits()
{
    auto model = makeModel(m_base);
    QAbstractItemModelTester tester(model.get());
    QSignalSpy failed(model.get(), &AuditLogModel::saveFailed);
    auto holder = std::make_unique<qel::FileLock>(model->fileName() + QStringLiteral(".lock"));
    QCOMPARE(holder->tryLock(), qel::FileLock::State::Locked);

    QElapsedTimer held;
    held.start();
    for (int type : {0, 1, 0}) {
        QElapsedTimer event;
        event.start();
        model->insert(QStringLiteral("Admin"), type, QString());
        // A guard against a wait, never a measure.
        QVERIFY2(event.elapsed() < 1000, qPrintable(QString::number(event.elapsed())));
    }
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->unsavedEvents(), 3);
    QVERIFY(!QFileInfo::exists(model->fileName()));
    QCOMPARE(failed.count(), 0);

    // Held past the wait: told once, with the reason.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write .*AuditLog.xml.*another program kept it locked"));
    QVERIFY(failed.wait(AuditLogModel::LockWaitMs + 2000));
    QVERIFY(held.elapsed() >= AuditLogModel::LockWaitMs);
    QCOMPARE(failed.count(), 1);
    QVERIFY2(model->saveFailureText().contains(QStringLiteral("Not saved: 3 event")), qPrintable(model->saveFailureText()));

    holder.reset();
    QTRY_COMPARE_WITH_TIMEOUT(model->unsavedEvents(), 0, AuditLogModel::RetryMs + 2000);
    QCOMPARE(model->saveError(), QString());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(makeModel(m_base)->rowCount(), 3);
}

namespace {
QStringList logMessages;
}

void tst_AuditLogModel::heldEventsWrittenWithoutANewEvent_data()
{
    QTest::addColumn<bool>("restart"); // else the program runs on
    QTest::newRow("room comes back") << false;
    QTest::newRow("restart before the next event") << true;
}

void tst_AuditLogModel::heldEventsWrittenWithoutANewEvent()
{
    QFETCH(bool, restart);
    auto model = makeModel(m_base);
    model->insert(QStringLiteral("Admin"), 0, QString());
    const QByteArray previous = readAll(model->fileName());
    QSignalSpy failed(model.get(), &AuditLogModel::saveFailed);

    logMessages.clear();
    const QtMessageHandler handler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &,
                                                               const QString &text) {
        if (type != QtDebugMsg)
            logMessages << text;
    });
    auto limit = std::make_unique<FileSizeLimit>(previous.size() + 10);
    if (!limit->active()) {
        qInstallMessageHandler(handler);
        QSKIP("cannot limit the file size");
    }
    model->insert(QStringLiteral("Admin"), 1, QStringLiteral("this event makes the file too long"));
    // Retries of the same events that fail alike.
    for (int retry = 0; retry < 3; ++retry)
        model->onFormatsChanged();
    QCOMPARE(readAll(model->fileName()), previous);
    QCOMPARE(model->unsavedEvents(), 1);
    QCOMPARE(failed.count(), 1);
    const QStringList whileFull = logMessages;
    limit.reset();

    if (restart)
        model.reset();
    else
        QTRY_COMPARE_WITH_TIMEOUT(model->unsavedEvents(), 0, AuditLogModel::RetryMs + 2000);
    qInstallMessageHandler(handler);

    QCOMPARE(whileFull.filter(QRegularExpression("^cannot write .*AuditLog.xml")).size(), 1);
    const QStringList written = logMessages.filter(restart ? QRegularExpression("1 events held are written to")
                                                           : QRegularExpression("AuditLog.xml.* written after 4 failed attempts"));
    QCOMPARE(written.size(), 1);
    auto reader = makeModel(m_base);
    QCOMPARE(reader->rowCount(), 2);
    QCOMPARE(reader->itemAt(0)->data(AuditLogModel::TypeColumn, Qt::DisplayRole), QVariant(1));
}

void tst_AuditLogModel::deepNestingBounded()
{
    const QString fileName = m_base + QStringLiteral(".xml");
    QByteArray file = logOf(2, 0);
    file.chop(int(qstrlen("</events>")));
    const QByteArray open = "<a>";
    file += open.repeated(int((AuditLogModel::MaxWrittenBytes - file.size()) / open.size()));
    {
        QFile out(fileName);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    }
    const TestFiles::BoundedRun run = TestFiles::runBounded([this] {
        auto model = makeModel(m_base);
        return QString::number(model->rowCount());
    });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("read in %s", qPrintable(run.usage()));
    QCOMPARE(run.result, QStringLiteral("2"));
    QCOMPARE(run.messages.size(), 2);
    QVERIFY2(run.messages.first().contains(QStringLiteral("elements nest deeper than 256 levels\" - read 2 events")),
             qPrintable(run.messages.first()));
    QVERIFY(run.grownKiB < 100 * 1024);
    QCOMPARE(readAll(fileName + QStringLiteral(".broken")), file);
}

void tst_AuditLogModel::crowdedElementPassedOver()
{
    const QString fileName = m_base + QStringLiteral(".xml");
    const QByteArray events = logOf(4, 0);
    // Between the second and the third event.
    const int third = events.indexOf("<event id=\"2\"");
    QByteArray crowded = "<event";
    for (int n = 0; n <= 64; ++n)
        crowded += " a" + QByteArray::number(n) + "=\"x\"";
    crowded += "/>";
    const QByteArray file = events.left(third) + crowded + events.mid(third);
    const QString broken = fileName + QStringLiteral(".broken");
    QVERIFY(QFile::copy(fixture(QStringLiteral("auditlog_broken.xml")), broken));
    const QByteArray earlier = readAll(broken);
    {
        QFile out(fileName);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    }

    // Two starts on it: one copy.
    std::unique_ptr<ClockedAuditLog> model;
    for (int start = 0; start < 2; ++start) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("AuditLog.xml.* holds 1 elements of more than 64 "
                                                              "attributes, the first at line 1 : they are passed "
                                                              "over - read 4 events"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("the broken file is kept as .*AuditLog.xml.broken-1\"$"));
        model = makeModel(m_base);
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row, 0).data().toString();
        QCOMPARE(ids, QStringList({"3", "2", "1", "0"}));
    }
    QCOMPARE(readAll(broken), earlier);
    QCOMPARE(readAll(broken + QStringLiteral("-1")), file);
    QVERIFY(!QFileInfo::exists(broken + QStringLiteral("-2")));

    // The next event writes the events read, and the new one.
    model->insert(QStringLiteral("Admin"), 0, QString());
    QCOMPARE(makeModel(m_base)->rowCount(), 5);
}

QTEST_GUILESS_MAIN(tst_AuditLogModel)
#include "tst_auditlogmodel.moc"
