#include "settingsfiles.h"

#include "settingsfixture.h"

#include <privatemount.h>

#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <sys/stat.h>

using namespace App;

namespace {

// The default root, as a program has it, with the runtime and temporary
// folders in the fixture, for as long as it lives.
class DefaultRoot
{
public:
    explicit DefaultRoot(const SettingsFixture &fixture)
        : m_fixture(fixture)
        , m_runtime(qgetenv("XDG_RUNTIME_DIR"))
        , m_temp(qgetenv("TMPDIR"))
    {
        for (const char *folder : {"runtime", "tmp"}) {
            QDir().mkpath(fixture.path(folder));
            QFile::setPermissions(fixture.path(folder), ownerOnlyDir());
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(fixture.path("runtime")));
        qputenv("TMPDIR", QFile::encodeName(fixture.path("tmp")));
        SettingsFiles::setPrivateRoot(QString());
    }
    ~DefaultRoot()
    {
        for (const auto &[name, value] : {std::make_pair("XDG_RUNTIME_DIR", m_runtime), std::make_pair("TMPDIR", m_temp)}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        SettingsFiles::setPrivateRoot(m_fixture.root());
    }
    DefaultRoot(const DefaultRoot &) = delete;
    DefaultRoot &operator=(const DefaultRoot &) = delete;

private:
    const SettingsFixture &m_fixture;
    QByteArray m_runtime;
    QByteArray m_temp;
};

} // namespace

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
    // At start, the folders of ended processes go, those of a store of
    // theirs that did not hold its file's lock too, and that of a run whose
    // process id a later process has; running ones stay, and so does a
    // folder of any other name.
    void staleCopiesOfEndedProcesses();
    // What the program did not make stays whole at the clean-up, whatever
    // its name: a folder named like an ended process without the program's
    // mark, or with the mark of another process, a link named like one to a
    // user's folder (a settings-like file in it too) or to a folder that
    // holds a run's mark, one named like a fallback folder, and a user's
    // folder in the temporary folder named like a fallback folder, with
    // folders named by years.
    void userFoldersLeftWhole();
    // A kept copy names the keys its run changed, whatever they hold, and
    // gives them back; one kept without them names none.
    void changedKeysRecorded();
    // A copy is kept aside only whole, with its first line naming its
    // settings file; on a full file system (a small one of its own) it stays
    // where it was, and nothing lands in the root.
    void copyKeptOnlyWhole();
    // A kept copy goes, encrypted, to a folder that outlasts a restart; where
    // that folder cannot be had, to the private folder, which lasts until
    // the user logs out. Both are found for the file.
    void keptWhereARestartLeavesIt();
    // A file or a folder is brought to the medium; a named pipe in its
    // place holds nothing, and a link is not followed.
    void syncToDisk_data();
    void syncToDisk();
    // Of the copies named at a start, a folder keeps the newest few of a
    // settings file; older ones of that file go, those of another file of
    // the same name stay, and count for that file alone: a file's only
    // copy stays beside the newest few of another.
    void namedCopiesPruned();
    // The folders that other runs fell back to in the temporary folder are
    // looked into as the private folder is: a killed run's working copy
    // there is kept aside and its folder goes, and a copy kept there is
    // found for its file.
    void fallbackFoldersOfOtherRuns();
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
    const qint64 endedPid = endedProcess();
    QVERIFY(endedPid > 0);

    const QString stale = fixture.root() + QLatin1Char('/') + QString::number(endedPid);
    const QString live = fixture.root() + QLatin1String("/1"); // init never ends
    const QString unknown = fixture.root() + QLatin1String("/notes");
    // Of stores that did not hold their file's lock.
    const QString staleUnlocked = stale + QLatin1String("-Ab12Cd");
    const QString liveUnlocked = live + QLatin1String("-Ab12Cd");
    const QString ownUnlocked = fixture.processFolder() + QLatin1String("-Ab12Cd");
    const QStringList otherNames{fixture.root() + QLatin1String("/12-"), fixture.root() + QLatin1String("/-12"),
                                 fixture.root() + QLatin1String("/x-12")};
    // A process that runs on, and a folder of its id made by an earlier
    // process of that id.
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(running.waitForStarted());
    const auto stop = qScopeGuard([&running] {
        running.kill();
        running.waitForFinished();
    });
    const QString reused = fixture.root() + QLatin1Char('/') + QString::number(running.processId());
    for (const QString &dir : QStringList{stale + "/home/u", live + "/x", unknown, fixture.processFolder(),
                                          staleUnlocked + "/home/u", liveUnlocked + "/x", ownUnlocked + "/x",
                                          reused + "/home/u"}
                 + otherNames)
        QVERIFY(SettingsFiles::makePrivateDir(dir));
    // Each as the run of its process marked it.
    for (const auto &[dir, pid] : {std::make_pair(stale, endedPid), std::make_pair(staleUnlocked, endedPid),
                                   std::make_pair(live, qint64(1)), std::make_pair(liveUnlocked, qint64(1)),
                                   std::make_pair(reused, running.processId())})
        QVERIFY(SettingsFiles::markRunFolder(dir, pid));
    QVERIFY(SettingsFiles::markRunFolder(ownUnlocked, QCoreApplication::applicationPid()));
    // The earlier process of the reused id started at another moment.
    QByteArray mark = readBytes(reused + "/.vandrel-run");
    const int start = mark.indexOf("\nstart ") + 7;
    QVERIFY(start > 7);
    mark.insert(start, "1");
    QVERIFY(writeBytes(reused + "/.vandrel-run", mark));
    QVERIFY(writeBytes(stale + "/home/u/qv6-ui.ini", "[All]\nUnitName=plain\n"));
    QVERIFY(writeBytes(staleUnlocked + "/home/u/qv6-ui.ini", "[All]\nUnitName=unlocked\n"));
    QVERIFY(writeBytes(reused + "/home/u/qv6-ui.ini", "[All]\nUnitName=reused\n"));

    for (int n = 0; n < 3; ++n)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings copy .* of ended process .* kept as "));
    SettingsFiles::removeStaleCopies();
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(staleUnlocked));
    QVERIFY(!QFileInfo::exists(reused));
    for (const QString &dir : QStringList{live + "/x", unknown, fixture.processFolder(), liveUnlocked + "/x",
                                          ownUnlocked + "/x"}
                 + otherNames)
        QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
    // The ended stores' copies are kept for their file, by its path.
    QStringList texts;
    for (const QString &kept : SettingsFiles::keptCopiesOf(QStringLiteral("/home/u/qv6-ui.ini")))
        texts << QString::fromUtf8(keptText(kept).split('\n').value(2));
    texts.sort();
    QCOMPARE(texts, QStringList({QStringLiteral("UnitName=plain"), QStringLiteral("UnitName=reused"),
                                 QStringLiteral("UnitName=unlocked")}));
}

namespace {

// Every file below `folder` with its bytes, links as where they lead.
QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        tree.insert(path.mid(folder.size()), info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget())
                                             : info.isDir()   ? QByteArray("folder")
                                                              : readBytes(path));
    }
    return tree;
}

} // namespace

void tst_SettingsFiles::userFoldersLeftWhole()
{
    SettingsFixture fixture;
    const qint64 endedPid = endedProcess();
    QVERIFY(endedPid > 0);

    // A user's folder, with what a run's folder would hold.
    const QString users = fixture.path("users");
    QVERIFY(QDir().mkpath(users + "/home/u"));
    QVERIFY(writeBytes(users + "/home/u/qv6-ui.ini", "[All]\nUnitName=User's\n"));
    QVERIFY(writeBytes(users + "/notes.txt", "the user's notes\n"));
    QVERIFY(writeBytes(users + "/home/u/qv6-ui.ini.as-started", "[All]\nUnitName=Earlier\n"));
    QVERIFY(SettingsFiles::makePrivateDir(fixture.root()));
    QVERIFY(QFile::link(users, fixture.root() + QStringLiteral("/99999999")));
    QVERIFY(QFile::link(users, fixture.root() + QLatin1Char('/') + QString::number(endedPid)));
    // Folders named like ended runs that the program did not make.
    const QString unmarked = fixture.root() + QLatin1Char('/') + QString::number(endedPid) + QStringLiteral("-Ab12Cd");
    const QString othersMark = fixture.root() + QStringLiteral("/99999998");
    for (const QString &dir : {unmarked + "/home/u", othersMark + "/home/u"}) {
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(writeBytes(dir + "/qv6-ui.ini", "[All]\nUnitName=Kept where it is\n"));
    }
    QVERIFY(SettingsFiles::markRunFolder(othersMark, endedPid));
    // A link named like an ended run to a folder that holds that run's mark
    // (a run's folder copied elsewhere), and one like a fallback folder.
    const qint64 otherEnded = endedProcess();
    QVERIFY(otherEnded > 0);
    const QString elsewhere = fixture.path("elsewhere");
    const QString copiedRun = elsewhere + QLatin1Char('/') + QString::number(otherEnded);
    QVERIFY(QDir().mkpath(copiedRun + "/home/u"));
    QVERIFY(writeBytes(copiedRun + "/home/u/qv6-ui.ini", "[All]\nUnitName=Copied\n"));
    QVERIFY(SettingsFiles::markRunFolder(copiedRun, otherEnded));
    QVERIFY(SettingsFiles::markRunFolder(elsewhere, otherEnded));
    QVERIFY(QFile::link(copiedRun, fixture.root() + QLatin1Char('/') + QString::number(otherEnded)));
    QVERIFY(QDir().mkpath(fixture.path("tmp")));
    QVERIFY(QFile::link(elsewhere, fixture.path("tmp/vandrel-configuration-editor-Zz99Yy")));

    // A user's folder in the temporary folder.
    const QString photos = fixture.path("tmp/vandrel-configuration-editor-photos");
    for (const char *year : {"2019", "2020"}) {
        QVERIFY(QDir().mkpath(photos + QLatin1Char('/') + QLatin1String(year) + QStringLiteral("/home/u")));
        QVERIFY(writeBytes(photos + QLatin1Char('/') + QLatin1String(year) + QStringLiteral("/beach.jpg"), year));
        QVERIFY(writeBytes(photos + QLatin1Char('/') + QLatin1String(year) + QStringLiteral("/home/u/qv6-ui.ini"),
                           "[All]\nUnitName=Photos\n"));
    }
    const QMap<QString, QByteArray> usersBefore = treeOf(users);
    const QMap<QString, QByteArray> rootBefore = treeOf(fixture.root());
    const QMap<QString, QByteArray> photosBefore = treeOf(photos);
    const QMap<QString, QByteArray> elsewhereBefore = treeOf(elsewhere);
    QVERIFY(usersBefore.size() >= 4);
    QVERIFY(photosBefore.size() >= 8);

    SettingsFiles::removeStaleCopies();
    QCOMPARE(treeOf(users), usersBefore);
    QCOMPARE(treeOf(fixture.root()), rootBefore);

    QStringList found;
    {
        const DefaultRoot defaultRoot(fixture);
        SettingsFiles::removeStaleCopies();
        found = SettingsFiles::keptCopiesOf(QStringLiteral("/home/u/qv6-ui.ini"));
    }
    QCOMPARE(treeOf(photos), photosBefore);
    QCOMPARE(treeOf(elsewhere), elsewhereBefore);
    QCOMPARE(found, QStringList());
    QCOMPARE(QDir(fixture.kept()).entryList(QDir::Files), QStringList());
}

void tst_SettingsFiles::changedKeysRecorded()
{
    SettingsFixture fixture;
    const QString settingsFile = fixture.path("units/qv6-ui.ini");
    const QString copy = fixture.processFolder() + QLatin1String("/units/qv6-ui.ini");
    const QByteArray text = "[All]\nUnitName=Changed\n";
    const QStringList keys{QStringLiteral("All/UnitName"), QStringLiteral("Network Interfaces/CustomLabels"),
                           QStringLiteral("All/100% sure; yes=no"), QString::fromUtf8("Gr\u00fc\u00dfe/\u5f00")};
    for (const QStringList &changed : {keys, QStringList()}) {
        QVERIFY(SettingsFiles::makePrivateDir(QFileInfo(copy).absolutePath()));
        QVERIFY(writeBytes(copy, text));
        const QString kept = SettingsFiles::keepUnsavedCopy(copy, settingsFile, 4711, nullptr, changed);
        QVERIFY(!kept.isEmpty());
        // Still a settings text of the file, its settings whole.
        QVERIFY(keptText(kept).startsWith("; Settings not saved to " + QFile::encodeName(settingsFile) + '\n'));
        QVERIFY(keptText(kept).endsWith(text));
        QCOMPARE(DecryptedIni(kept)->allKeys(), QStringList(QStringLiteral("All/UnitName")));
        QStringList read{QStringLiteral("left as it was")};
        QCOMPARE(SettingsFiles::keptCopyChanges(keptText(kept), &read), !changed.isEmpty());
        QCOMPARE(read, changed.isEmpty() ? QStringList(QStringLiteral("left as it was")) : changed);
        QVERIFY(QFile::remove(kept));
    }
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

void tst_SettingsFiles::syncToDisk_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<bool>("synced");
    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a folder") << "folder" << true;
    QTest::newRow("a named pipe") << "pipe" << false;
    QTest::newRow("a link to a file") << "link" << false;
}

void tst_SettingsFiles::syncToDisk()
{
    QFETCH(QString, thing);
    QFETCH(bool, synced);
    SettingsFixture fixture;
    const QString path = fixture.path("thing");
    QVERIFY(writeBytes(fixture.path("file"), "text"));
    if (thing == QLatin1String("file"))
        QVERIFY(writeBytes(path, "text"));
    else if (thing == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (thing == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(fixture.path("file"), path));
    QString error;
    QCOMPARE(SettingsFiles::syncToDisk(path, &error), synced);
    QCOMPARE(error.isEmpty(), synced);
}

void tst_SettingsFiles::namedCopiesPruned()
{
    SettingsFixture fixture;
    const auto keepNamed = [&fixture](const QString &settingsFile, qint64 pid) {
        const QString copy = fixture.processFolder() + QLatin1String("/copy.ini");
        if (!SettingsFiles::makePrivateDir(fixture.processFolder())
            || !writeBytes(copy, "[All]\nUnitName=" + QByteArray::number(pid) + '\n'))
            return QString();
        const QString kept = SettingsFiles::keepUnsavedCopy(copy, settingsFile, pid);
        return kept.isEmpty() ? kept : SettingsFiles::markKeptCopyNamed(kept);
    };
    const QString settingsFile = fixture.path("units/qv6-ui.ini");
    const QString otherFile = fixture.path("others/qv6-ui.ini");
    const auto left = [&fixture] {
        QStringList names = QDir(fixture.kept()).entryList(QDir::Files, QDir::Name);
        for (QString &name : names)
            name = fixture.kept() + QLatin1Char('/') + name;
        return names;
    };
    // Of another file of the same name, and older than all.
    const QString other = keepNamed(otherFile, 1999);
    QVERIFY(!other.isEmpty());
    QStringList named;
    for (int n = 0; n < SettingsFiles::namedCopiesKept + 3; ++n) {
        named << keepNamed(settingsFile, 2000 + n);
        QVERIFY(QFileInfo(named.last()).fileName().startsWith(QLatin1String("kept-")));
    }
    SettingsFiles::pruneNamedCopies(settingsFile);
    QCOMPARE(left(), QStringList(other) + named.mid(3));

    // As many newer ones of the other file as are kept: its oldest goes
    // when the other file prunes, and none of this file's.
    QStringList others;
    for (int n = 0; n < SettingsFiles::namedCopiesKept; ++n)
        others << keepNamed(otherFile, 3000 + n);
    for (const QString &file : {settingsFile, otherFile})
        SettingsFiles::pruneNamedCopies(file);
    QCOMPARE(left(), named.mid(3) + others);
}

void tst_SettingsFiles::fallbackFoldersOfOtherRuns()
{
    SettingsFixture fixture;
    auto defaultRoot = std::make_unique<DefaultRoot>(fixture);
    const qint64 pid = endedProcess();
    QVERIFY(pid > 0);
    const QString settingsFile = fixture.path("units/qv6-ui.ini");
    const QString dead = fixture.path("tmp/vandrel-configuration-editor-Ab12Cd");
    const QString copy = SettingsFiles::privateCopyPath(dead, settingsFile, pid);
    QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
    QVERIFY(writeBytes(copy, "[All]\nUnitName=Unsaved\n"));
    QVERIFY(SettingsFiles::markRunFolder(dead, pid));
    QVERIFY(SettingsFiles::markRunFolder(dead + QLatin1Char('/') + QString::number(pid), pid));
    // A copy kept in another one.
    const QString other = fixture.path("tmp/vandrel-configuration-editor-Ef34Gh");
    QVERIFY(QDir().mkpath(other));
    QVERIFY(SettingsFiles::markRunFolder(other, pid));
    QVERIFY(writeBytes(other + QLatin1String("/copy.ini"), "[All]\nUnitName=Kept there\n"));
    const QString keptThere = SettingsFiles::keepUnsavedCopy(other + QLatin1String("/copy.ini"), settingsFile, 4711);
    QVERIFY(QFile::rename(keptThere, other + QLatin1Char('/') + QFileInfo(keptThere).fileName()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings copy .* of ended process .* kept as "));
    SettingsFiles::removeStaleCopies();
    const QStringList found = SettingsFiles::keptCopiesOf(settingsFile);
    defaultRoot.reset();

    QVERIFY(!QFileInfo::exists(dead));
    QCOMPARE(found.size(), 2);
    QStringList texts;
    for (const QString &kept : found)
        texts << QString::fromUtf8(keptText(kept).split('\n').value(2));
    texts.sort();
    QCOMPARE(texts, QStringList({QStringLiteral("UnitName=Kept there"), QStringLiteral("UnitName=Unsaved")}));
}

QTEST_GUILESS_MAIN(tst_SettingsFiles)
#include "tst_settingsfiles.moc"
