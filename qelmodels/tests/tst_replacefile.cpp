#include "replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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
    // What a crash mid-write left beside the target neither stops the next
    // write to it nor stays behind, and is never written through.
    void leftoverOfCrash_data();
    void leftoverOfCrash();
};

void tst_ReplaceFile::replacesTarget_data()
{
    QTest::addColumn<QString>("existing"); // what stands at the target
    QTest::addColumn<int>("mode");         // of the new file

    QTest::newRow("nothing") << "nothing" << 0644;
    QTest::newRow("file") << "file" << 0640;
    // Its owner (root too) may write it, yet the read-only mark stays.
    QTest::newRow("read-only file") << "read-only file" << 0444;
    QTest::newRow("file with set-group-id") << "setgid file" << 02750;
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
    QCOMPARE(::mode(target), mode);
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

void tst_ReplaceFile::leftoverOfCrash_data()
{
    QTest::addColumn<bool>("link"); // the leftover is a link to a file elsewhere
    QTest::newRow("file") << false;
    QTest::newRow("link") << true;
}

void tst_ReplaceFile::leftoverOfCrash()
{
    QFETCH(bool, link);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("medium")));
    const QString medium = dir.filePath(QStringLiteral("medium"));
    const QString target = medium + QStringLiteral("/x.csv");
    QVERIFY(writeBytes(target, "old"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(writeBytes(elsewhere, "elsewhere"));

    // The file a write to the target starts, as a crash would leave it.
    QString partialName;
    QVERIFY(!qel::replaceFile(target, [&partialName](QFile &partial) {
        partialName = partial.fileName();
        return false;
    }));
    QVERIFY(!partialName.isEmpty());
    QVERIFY(!QFileInfo::exists(partialName));
    if (link)
        QVERIFY(QFile::link(elsewhere, partialName));
    else
        QVERIFY(writeBytes(partialName, "half written"));

    QString error;
    QVERIFY2(qel::replaceFile(target, QByteArray("new"), &error), qPrintable(error));
    QCOMPARE(readBytes(target), QByteArray("new"));
    QCOMPARE(readBytes(elsewhere), QByteArray("elsewhere"));
    QCOMPARE(QDir(medium).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("x.csv")});
}

QTEST_GUILESS_MAIN(tst_ReplaceFile)
#include "tst_replacefile.moc"
