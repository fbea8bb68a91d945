#include "settingsfiles.h"

#include "settingsfixture.h"

#include <privatemount.h>

#include <QProcess>
#include <QtTest>

using namespace App;

class tst_SettingsFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The plain copy of a file lies in the process's folder under the root,
    // the file's path below it without a drive prefix; it cannot escape.
    void privateCopyPath_data();
    void privateCopyPath();
    // Folders from the root down are owner-only.
    void foldersAreOwnerOnly();
    // Removing a copy removes the folders it leaves empty, never the root
    // nor anything outside it.
    void removalStopsAtRoot();
    // At start, the folders of ended processes go; running ones stay.
    void staleCopiesOfEndedProcesses();
    // A copy is kept aside only whole, with its first line naming its
    // settings file; on a full file system (a small one of its own) it stays
    // where it was, and nothing lands in the root.
    void copyKeptOnlyWhole();
    // A kept copy goes, encrypted, to a folder that outlasts a restart; where
    // that folder cannot be had, to the private folder, which lasts until
    // the user logs out. Both are found for the file.
    void keptWhereARestartLeavesIt();
};

void tst_SettingsFiles::privateCopyPath_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("drive letter dropped") << "/run/user/1/vce" << "D:/Units/qv6-ui.ini"
                                          << "/run/user/1/vce/4711/Units/qv6-ui.ini";
    QTest::newRow("unix path kept whole") << "/run/user/1/vce" << "/home/u/qv6-ui.ini"
                                          << "/run/user/1/vce/4711/home/u/qv6-ui.ini";
    QTest::newRow("lower-case drive") << "/r" << "c:/a.ini" << "/r/4711/a.ini";
    QTest::newRow("colon past the drive place") << "/r" << "/ab:c/a.ini" << "/r/4711/ab:c/a.ini";
    QTest::newRow("dot-dot stays inside") << "/r" << "/../../etc/passwd" << "/r/4711/etc/passwd";
    QTest::newRow("dots and doubled slashes") << "/r" << "/a/./b//../c.ini" << "/r/4711/a/c.ini";
    QTest::newRow("bare file name") << "/r" << "export.ini" << "/r/4711/export.ini";
    QTest::newRow("root with trailing slash") << "/r/" << "/x.ini" << "/r/4711/x.ini";
}

void tst_SettingsFiles::privateCopyPath()
{
    QFETCH(QString, root);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(SettingsFiles::privateCopyPath(root, path, 4711), expected);
}

void tst_SettingsFiles::foldersAreOwnerOnly()
{
    SettingsFixture fixture;
    const QString deep = fixture.processFolder() + QLatin1String("/a/b");
    QVERIFY(SettingsFiles::makePrivateDir(deep));
    for (const QString &dir : {fixture.root(), fixture.processFolder(), fixture.processFolder() + "/a", deep})
        QCOMPARE(QFileInfo(dir).permissions(), ownerOnlyDir());
}

void tst_SettingsFiles::removalStopsAtRoot()
{
    SettingsFixture fixture;
    const QString inner = fixture.processFolder() + QLatin1String("/a/b");
    const QString sibling = fixture.processFolder() + QLatin1String("/keep");
    QVERIFY(SettingsFiles::makePrivateDir(inner));
    QVERIFY(SettingsFiles::makePrivateDir(sibling));
    QVERIFY(writeBytes(inner + "/copy.ini", "x"));
    QVERIFY(writeBytes(sibling + "/other.ini", "y"));

    SettingsFiles::removeWithEmptyParents(inner + "/copy.ini");
    QVERIFY(!QFileInfo::exists(fixture.processFolder() + "/a"));
    QVERIFY(QFileInfo::exists(sibling + "/other.ini"));

    SettingsFiles::removeWithEmptyParents(sibling + "/other.ini");
    QVERIFY(!QFileInfo::exists(fixture.processFolder()));
    QVERIFY(QFileInfo(fixture.root()).isDir());

    // Outside the root only the file goes.
    const QString outside = fixture.path("outside/deeper");
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeBytes(outside + "/f.ini", "z"));
    SettingsFiles::removeWithEmptyParents(outside + "/f.ini");
    QVERIFY(!QFileInfo::exists(outside + "/f.ini"));
    QVERIFY(QFileInfo(outside).isDir());
}

void tst_SettingsFiles::staleCopiesOfEndedProcesses()
{
    SettingsFixture fixture;
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());

    const QString stale = fixture.root() + QLatin1Char('/') + QString::number(endedPid);
    const QString live = fixture.root() + QLatin1String("/1"); // init never ends
    const QString unknown = fixture.root() + QLatin1String("/notes");
    for (const QString &dir : {stale + "/home/u", live + "/x", unknown, fixture.processFolder()})
        QVERIFY(SettingsFiles::makePrivateDir(dir));
    QVERIFY(writeBytes(stale + "/home/u/qv6-ui.ini", "plain"));

    SettingsFiles::removeStaleCopies();
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(QFileInfo(live + "/x").isDir());
    QVERIFY(QFileInfo(unknown).isDir());
    QVERIFY(QFileInfo(fixture.processFolder()).isDir());
}

void tst_SettingsFiles::copyKeptOnlyWhole()
{
    SettingsFixture fixture;
    TestFiles::SmallFileSystem small(fixture.root(), 64);
    if (!small.mounted())
        QSKIP("this process may not mount a file system of its own");
    // Both places a copy may be kept on the full file system.
    const QString keptFolder = fixture.root() + QLatin1String("/kept");
    SettingsFiles::setKeptRoot(keptFolder);
    const QString copy = fixture.processFolder() + QLatin1String("/units/qv6-ui.ini");
    QVERIFY(SettingsFiles::makePrivateDir(QFileInfo(copy).absolutePath()));
    const QByteArray text = "[All]\nUnitName=Changed\n";
    QVERIFY(writeBytes(copy, text));
    const QString settingsFile = fixture.path("units/qv6-ui.ini");

    QVERIFY(small.fill());
    QString error;
    QCOMPARE(SettingsFiles::keepUnsavedCopy(copy, settingsFile, 4711, &error), QString());
    QCOMPARE(error, QStringLiteral("No space left on device"));
    QCOMPARE(readBytes(copy), text);
    for (const QString &folder : {fixture.root(), keptFolder})
        QCOMPARE(QDir(folder).entryList({QStringLiteral("unsaved-*")}, QDir::Files | QDir::Hidden), QStringList());

    QVERIFY(small.makeRoom());
    const QString kept = SettingsFiles::keepUnsavedCopy(copy, settingsFile, 4711, &error);
    QVERIFY2(!kept.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(kept).absolutePath(), keptFolder);
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(keptText(kept), "; Settings not saved to " + QFile::encodeName(settingsFile) + '\n' + text);
    QCOMPARE(SettingsFiles::keptCopiesOf(settingsFile), QStringList(kept));
}

void tst_SettingsFiles::keptWhereARestartLeavesIt()
{
    SettingsFixture fixture;
    const QString settingsFile = fixture.path("units/qv6-ui.ini");
    const QByteArray text = "[All]\nPinAdmin=2468\n";
    // Its own folder, and the private folder when that cannot be made.
    for (bool keptFolderBlocked : {false, true}) {
        QStringList kept;
        if (keptFolderBlocked) {
            const QString blocked = fixture.path(QStringLiteral("blocked"));
            QVERIFY(writeBytes(blocked, "a file in the folder's place"));
            SettingsFiles::setKeptRoot(blocked);
        }
        const QString copy = fixture.processFolder() + QLatin1String("/units/qv6-ui.ini");
        QVERIFY(SettingsFiles::makePrivateDir(QFileInfo(copy).absolutePath()));
        QVERIFY(writeBytes(copy, text));
        if (keptFolderBlocked)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Unsaved settings cannot be kept in "));
        QString error;
        kept << SettingsFiles::keepUnsavedCopy(copy, settingsFile, 4711, &error);
        QVERIFY2(!kept.last().isEmpty(), qPrintable(error));
        QCOMPARE(QFileInfo(kept.last()).absolutePath(), keptFolderBlocked ? fixture.root() : fixture.kept());
        QCOMPARE(SettingsFiles::lastsUntilLogout(kept.last()), keptFolderBlocked);
        // Encrypted: the PIN is not in the clear.
        QVERIFY(!readBytes(kept.last()).contains("2468"));
        QVERIFY(keptText(kept.last()).endsWith(text));
        QCOMPARE(SettingsFiles::keptCopiesOf(settingsFile), kept);
    }
}

QTEST_GUILESS_MAIN(tst_SettingsFiles)
#include "tst_settingsfiles.moc"
