// The one reader of whole files from outside: only a regular file within
// the bound is read; anything else is refused with what it is, and nothing
// placed at the path holds the reader.

#include "readfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

class tst_ReadFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What is at the path, and what reading it with a bound of 100 bytes
    // gives: the bytes, or the reason with nothing read.
    void readOrRefuse_data();
    void readOrRefuse();
};

void tst_ReadFile::readOrRefuse_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // empty: read whole
    QTest::addColumn<bool>("missing");
    QTest::newRow("a regular file") << "file" << QString() << false;
    QTest::newRow("a file of the bound") << "file of 100" << QString() << false;
    QTest::newRow("a link to a file") << "link" << QString() << false;
    QTest::newRow("one byte past the bound")
            << "file of 101" << "Holds 101 bytes, more than the 100 bytes such a file may hold" << false;
    QTest::newRow("a named pipe") << "pipe" << "Is a named pipe (FIFO), not a file" << false;
    QTest::newRow("a folder") << "folder" << "Is a directory" << false;
    QTest::newRow("a device") << "device" << "Is a device, not a file" << false;
    QTest::newRow("nothing") << "nothing" << "No such file or directory" << true;
    QTest::newRow("a link to nothing") << "dangling link" << "No such file or directory" << false;
    // Reading the start of a process's memory fails, as a failing disk does.
    QTest::newRow("an I/O error") << "unreadable" << "Input/output error" << false;
}

void tst_ReadFile::readOrRefuse()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(bool, missing);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("input"));
    const QString target = dir.filePath(QStringLiteral("target"));
    QByteArray bytes = "some text\n";
    if (kind.startsWith(QLatin1String("file of ")))
        bytes = QByteArray(kind.mid(8).toInt(), 'x');
    const auto write = [&bytes](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (kind.startsWith(QLatin1String("file")))
        QVERIFY(write(path));
    else if (kind == QLatin1String("link"))
        QVERIFY(write(target) && QFile::link(target, path));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(target, path));
    else if (kind == QLatin1String("unreadable"))
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));

    // A reader held by what is there would never return: it is let go by
    // a writer on the pipe, and the row fails.
    auto reading = std::async(std::launch::async, [&path] { return qel::readFile(path, 100); });
    if (reading.wait_for(60s) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        reading.wait();
        QFAIL("the reader was held by what is at the path");
    }
    const qel::FileContent content = reading.get();
    QCOMPARE(content.error, error);
    QCOMPARE(content.read(), error.isEmpty());
    QCOMPARE(content.missing, missing);
    QCOMPARE(content.bytes, error.isEmpty() ? bytes : QByteArray());
}

QTEST_GUILESS_MAIN(tst_ReadFile)
#include "tst_readfile.moc"
