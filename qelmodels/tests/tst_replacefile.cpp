#include "replacefile.h"

#include <failingsync.h>
#include <filesizelimit.h>
#include <privatemount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets path's modification time that many seconds back.
bool age(const QString &path, int seconds)
{
    struct timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

int mode(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class tst_ReplaceFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever stands at the target, the new file takes its place; a link
    // there is replaced, and what it pointed to stays as it was. Nothing is
    // left beside the target.
    void replacesTarget_data();
    void replacesTarget();
    // A fill that fails leaves the target, link or file, as it was.
    void failedFillKeepsTarget_data();
    void failedFillKeepsTarget();
    // What killed writes left in the folder goes at the next write into
    // it, whatever its target: a partial file that no write holds once it
    // has not changed for a minute, and a link in a partial file's place
    // (never written through). A live write's file, a recent one and a
    // file of another name stay.
    void leftovers_data();
    void leftovers();
    // Two writers of one target (one nested in the other's write) each
    // write a file of their own: both succeed, and the target holds the one
    // that finished last.
    void twoWriters();
    // A write that runs out of room, in the writer's own write or in the
    // flush after it, fails with the system's reason and keeps the old file.
    void outOfRoom_data();
    void outOfRoom();
    // A fill that fails for a reason of its own (a store writing its own
    // file into the partial one's name) gets no reason from whatever its
    // last system call left behind: a full medium's, where it is full,
    // else none the system gave.
    void failedFillReason_data();
    void failedFillReason();
    // A folder sync that fails after the rename (an I/O error) leaves the
    // write done: true, the new file at the target, nothing beside it, and
    // the warning says the sync failed.
    void folderSyncFailsAfterRename();
};

void tst_ReplaceFile::replacesTarget_data()
{
    QTest::addColumn<QString>("existing"); // what stands at the target
    QTest::addColumn<int>("mode");         // of the new file

    QTest::newRow("nothing") << "nothing" << 0644;
    QTest::newRow("file") << "file" << 0640;
    // Its owner (root too) may write it, yet the read-only mark stays.
    QTest::newRow("read-only file") << "read-only file" << 0444;
    // The replacing file takes the permission bits, never a set-ID bit.
    QTest::newRow("file with set-group-id") << "setgid file" << 02750;
    QTest::newRow("file with set-user-id") << "setuid file" << 04755;
    QTest::newRow("link to a file elsewhere") << "link to file" << 0644;
    QTest::newRow("link to a folder elsewhere") << "link to folder" << 0644;
    QTest::newRow("dangling link") << "dangling link" << 0644;
}

void tst_ReplaceFile::replacesTarget()
{
    QFETCH(QString, existing);
    QFETCH(int, mode);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder/elsewhere")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("medium")));
    const QString elsewhere = dir.filePath(QStringLiteral("folder/elsewhere.txt"));
    QVERIFY(writeBytes(elsewhere, "elsewhere"));
    QVERIFY(QFile::setPermissions(elsewhere, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString target = dir.filePath(QStringLiteral("medium/x.csv"));
    if (existing.endsWith(QLatin1String("file")) && !existing.startsWith(QLatin1String("link"))) {
        QVERIFY(writeBytes(target, "old"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode) == 0);
    } else if (existing == QLatin1String("link to file")) {
        QVERIFY(QFile::link(elsewhere, target));
    } else if (existing == QLatin1String("link to folder")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder/elsewhere")), target));
    } else if (existing == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder/gone.txt")), target));
    }

    QString error;
    QVERIFY2(qel::replaceFile(target, QByteArray("new"), &error), qPrintable(error));
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(::mode(target), mode & 0777);
    QCOMPARE(readBytes(elsewhere), QByteArray("elsewhere"));
    QCOMPARE(::mode(elsewhere), 0600);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("folder/elsewhere"))).entryList(QDir::AllEntries | QDir::Hidden
                                                                                  | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("folder/gone.txt"))));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("medium"))).entryList(QDir::AllEntries | QDir::Hidden
                                                                         | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("x.csv")});
}

void tst_ReplaceFile::failedFillKeepsTarget_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("file") << false;
    QTest::newRow("link") << true;
}

void tst_ReplaceFile::failedFillKeepsTarget()
{
    QFETCH(bool, link);
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(writeBytes(elsewhere, "old"));
    const QString target = dir.filePath(QStringLiteral("x.csv"));
    if (link)
        QVERIFY(QFile::link(elsewhere, target));
    else
        QVERIFY(QFile::rename(elsewhere, target));

    QString error;
    QVERIFY(!qel::replaceFile(
        target, [](QFile &partial) { return partial.write("half") < 0; }, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QFileInfo(target).isSymLink(), link);
    QCOMPARE(readBytes(target), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), link ? 2 : 1);
}

void tst_ReplaceFile::leftovers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");  // "file", "link" (to a file elsewhere)
    QTest::addColumn<int>("age");       // seconds since its last change
    QTest::addColumn<bool>("held");     // a write holds it
    QTest::addColumn<bool>("removed");

    // A name this function made for a write that did not end: "made", or
    // "made bare" for a target without a suffix; any other name is taken
    // as it is.
    QTest::newRow("killed write") << "made" << "file" << 3600 << false << true;
    QTest::newRow("killed write of a name without suffix") << "made bare" << "file" << 120 << false << true;
    QTest::newRow("link in a partial file's place") << "made" << "link" << 0 << false << true;
    QTest::newRow("live write") << "made" << "file" << 3600 << true << false;
    QTest::newRow("recent write") << "made" << "file" << 0 << false << false;
    QTest::newRow("file of another name") << ".partial-notes.csv" << "file" << 3600 << false << false;
    // A user's own files that look like partial ones.
    QTest::newRow("user's file without check digits") << ".partial-0123456789ab.csv" << "file" << 3600 << false
                                                      << false;
    QTest::newRow("user's file with wrong check digits")
        << ".partial-0123456789ab-00000000.csv" << "file" << 3600 << false << false;
    QTest::newRow("user's link without check digits") << ".partial-0123456789ab.csv" << "link" << 0 << false << false;
}

void tst_ReplaceFile::leftovers()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, age);
    QFETCH(bool, held);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("medium")));
    const QString medium = dir.filePath(QStringLiteral("medium"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(writeBytes(elsewhere, "elsewhere"));
    if (name.startsWith(QLatin1String("made"))) {
        // The name of a write that failed, which removed its file.
        const QString target = medium + (name == QLatin1String("made") ? QStringLiteral("/x.csv") : QStringLiteral("/x"));
        QVERIFY(!qel::replaceFile(target, [&name](QFile &partial) {
            name = QFileInfo(partial.fileName()).fileName();
            return false;
        }));
        QCOMPARE(entries(medium), QStringList());
    }
    const QString leftover = medium + QLatin1Char('/') + name;
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, leftover));
    else
        QVERIFY(writeBytes(leftover, "half written"));
    if (age > 0)
        QVERIFY(::age(leftover, age));
    // A write of another process holds its file as long as it writes.
    const int holder = held ? ::open(QFile::encodeName(leftover).constData(), O_RDONLY) : -1;
    if (held)
        QVERIFY(holder >= 0 && ::flock(holder, LOCK_EX) == 0);
    const auto release = qScopeGuard([holder] {
        if (holder >= 0)
            ::close(holder);
    });

    QString error;
    const QString target = medium + QStringLiteral("/x 2026-03-03 1406.csv");
    QVERIFY2(qel::replaceFile(target, QByteArray("new"), &error), qPrintable(error));
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(readBytes(elsewhere), QByteArray("elsewhere"));
    QStringList expected{QFileInfo(target).fileName()};
    if (!removed)
        expected.prepend(name);
    QCOMPARE(entries(medium), expected);
}

void tst_ReplaceFile::twoWriters()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("audit.xml"));
    QVERIFY(writeBytes(target, "old"));

    bool inner = false;
    QString innerError;
    QString error;
    const bool outer = qel::replaceFile(
        target,
        [&](QFile &partial) {
            if (partial.write("first") != 5)
                return false;
            inner = qel::replaceFile(target, QByteArray("second"), &innerError);
            return true;
        },
        &error);
    QVERIFY2(inner, qPrintable(innerError));
    QVERIFY2(outer, qPrintable(error));
    QCOMPARE(readBytes(target), QByteArray("first"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("audit.xml")});
}

void tst_ReplaceFile::outOfRoom_data()
{
    QTest::addColumn<bool>("fullMedium"); // else a file size limit
    QTest::addColumn<int>("bytes");       // written, beyond the room
    QTest::addColumn<int>("reason");      // errno

    // More than a write buffer goes straight to the file, less waits for
    // the flush.
    QTest::newRow("file size limit, writer's write") << false << 100000 << EFBIG;
    QTest::newRow("file size limit, flush") << false << 10000 << EFBIG;
    QTest::newRow("full medium, writer's write") << true << 100000 << ENOSPC;
    QTest::newRow("full medium, flush") << true << 10000 << ENOSPC;
}

void tst_ReplaceFile::outOfRoom()
{
    QFETCH(bool, fullMedium);
    QFETCH(int, bytes);
    QFETCH(int, reason);
    QTemporaryDir dir;
    const QString medium = dir.filePath(QStringLiteral("medium"));
    QVERIFY(QDir().mkpath(medium));
    const auto unmount = qScopeGuard([&] {
        if (fullMedium)
            TestFiles::unmount(medium);
    });
    if (fullMedium) {
        if (!TestFiles::mountTmpfs(medium))
            QSKIP("this process may not mount a medium of its own");
        // With the old file, 4 KiB of the 64 KiB left: the write starts,
        // then meets the end.
        QVERIFY(writeBytes(medium + QStringLiteral("/filler"), QByteArray(56 * 1024, 'x')));
    }
    const QString target = medium + QStringLiteral("/x.csv");
    QVERIFY(writeBytes(target, "old"));
    const QStringList before = entries(medium);

    QString error;
    const auto write = [&] { return qel::replaceFile(target, QByteArray(bytes, 'n'), &error); };
    const bool written = fullMedium ? write() : PelmoraTest::withFileSizeLimit(1000, write);
    QVERIFY(!written);
    QCOMPARE(error, systemText(reason));
    QCOMPARE(readBytes(target), QByteArray("old"));
    QCOMPARE(entries(medium), before);
}

void tst_ReplaceFile::failedFillReason_data()
{
    QTest::addColumn<bool>("fullMedium");
    QTest::addColumn<QString>("reason");
    QTest::newRow("room on the medium") << false << "not written";
    QTest::newRow("full medium") << true << systemText(ENOSPC);
}

void tst_ReplaceFile::failedFillReason()
{
    QFETCH(bool, fullMedium);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString medium = dir.filePath(QStringLiteral("medium"));
    std::unique_ptr<TestFiles::SmallFileSystem> small;
    if (fullMedium) {
        small = std::make_unique<TestFiles::SmallFileSystem>(medium, 64);
        if (!small->mounted())
            QSKIP("this process may not mount a medium of its own");
    }
    QVERIFY(QDir().mkpath(medium + QStringLiteral("/folder/inside")));
    if (small)
        QVERIFY(small->fill());
    const QString target = medium + QStringLiteral("/x.ini");

    QString innerError;
    QString error;
    QVERIFY(!qel::replaceFile(
        target,
        [&](QFile &partial) {
            // The store's own write into the partial file's name, then its
            // clean-up, which fails for a reason of no concern here, and
            // the store's own failure (a full medium, or a check of its own).
            qel::replaceFile(partial.fileName(), QByteArray(8192, 's'), &innerError);
            ::rmdir(QFile::encodeName(medium + QStringLiteral("/folder")).constData());
            return false;
        },
        &error));
    QCOMPARE(innerError, fullMedium ? systemText(ENOSPC) : QString());
    QCOMPARE(error, reason);
}

void tst_ReplaceFile::folderSyncFailsAfterRename()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("x.xml"));
    QVERIFY(writeBytes(target, "old"));
    TestFiles::FailingFolderSync failing;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^" + QRegularExpression::escape(target)
                                            + " is written, but its folder could not be brought to the medium \\("
                                            + QRegularExpression::escape(systemText(EIO)) + "\\)"));
    QString error;
    QVERIFY2(qel::replaceFile(target, QByteArray("new"), &error), qPrintable(error));
    QCOMPARE(failing.failed(), 1);
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("x.xml")});
}

QTEST_GUILESS_MAIN(tst_ReplaceFile)
#include "tst_replacefile.moc"
