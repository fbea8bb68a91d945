#include "fakepresenters.h"

#include "folderlook.h"
#include "iupdatewizardpresenter.h"
#include "mediaroot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <privatemount.h>

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>

#include <signal.h>

#include <unistd.h>

using namespace Pelmora;

namespace {

// The ways a fixture package departs from a good one.
enum class Twist {
    None,
    Corrupt,           // random bytes
    NotGzip,           // a plain tar archive
    OutsideTop,        // a second top folder beside the base name
    AbsoluteMember,    // a member with an absolute path
    DotDotMember,      // a member climbing out with ".."
    LinkMember,        // "software" is a link to the outside folder
    HardLinkMember,    // a hard link inside the package
    LineBreakName,     // a member name with a line break that looks like a listing line
    InnerDotDot,       // the inner archive climbs out with ".."
    InnerLink,         // the inner archive holds a link to the outside folder
    NoManifest,
    NoSoftwareArchive,
    LayerTarNames,     // both gzip layers carry the member name "layer.tar"
    InnerBomb,         // the inner archive holds a file of BombBytes zeros
    OuterBomb,         // the package holds a file of BombBytes zeros beside the inner archive
    OuterNoise,        // the package holds BombBytes random bytes beside the inner archive
    InnerManifest,     // the inner archive holds a Manifest.txt and a Software.tar.gz of its own
    OuterManyFiles,    // the package holds ManyFiles empty files beside the inner archive
    InnerManyFiles,    // the inner archive holds ManyFiles empty files
    ImpliedFolders,    // the package lists a few files whose paths imply many folders
    GzipNoise,         // a gzip header, then noise whose last bytes claim a small size
    InnerGzipNoise,    // Software.tar.gz is a gzip header and noise, its digest in the manifest
};

// Above the limit the tests set, small on disk.
constexpr qint64 TestUnpackLimit = 1024 * 1024;
constexpr int BombBytes = 2 * 1024 * 1024;
constexpr int ManyFiles = 10000;

const char goodManifest[] = "RV=V2.5\n"
                            "MD5=%MD5%\n"
                            "L1=L1.bc1\nLV1=1.0\n"
                            "A1=A1.bc1\nAV1=2.0\n"
                            "L2=L2.bc2\nLV2=1.1\n"
                            "A2=A2.bc2\nAV2=2.1\n";

bool writeFile(const QString &path, const QByteArray &data)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool tar(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("tar"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Compresses tarFile into target with gzip, which records the name of
// tarFile in the gzip header.
bool gzipAs(const QString &tarFile, const QString &target)
{
    QProcess process;
    process.start(QStringLiteral("gzip"), {QStringLiteral("-f"), tarFile});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0 && QFile::rename(tarFile + QLatin1String(".gz"), target);
}

QByteArray md5Hex(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// Everything below folder, hidden entries included, as relative paths.
QStringList contents(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    found.sort();
    return found;
}

// Makes count empty files in folder.
bool emptyFiles(const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int n = 0; n < count; ++n) {
        QFile file(QStringLiteral("%1/%2").arg(folder).arg(n));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// A gzip header and noise no reader gets through, ending in the size field
// of a gzip trailer that claims `claimed` unpacked bytes.
QByteArray gzipNoise(quint32 claimed)
{
    QByteArray data("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    QRandomGenerator noise(7);
    for (int i = 0; i < 4000; ++i)
        data.append(char(noise.bounded(256)));
    for (int shift = 0; shift < 32; shift += 8)
        data.append(char((claimed >> shift) & 0xff));
    return data;
}

// Writes a small executable stand-in for the archiver.
QString standIn(const QString &folder, const QString &name, const QByteArray &script)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (!writeFile(path, "#!/bin/sh\n" + script + '\n'))
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Twist)

class tst_UpdateWizardPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Packages on the media, in a medium's top folder and two levels of
    // folders below it, highest version first (V10 above V9, a name without
    // a version number below those with one) by their names wherever they
    // lie, in every locale; the custom list ends with
    // the entry for choosing files by hand. Nothing outside a medium (in
    // the media root, a folder that is no medium) and nothing deeper, in a
    // hidden folder or through a link is offered.
    void updateFileList_data();
    void updateFileList();
    // Without a media folder there are no packages.
    void updateFileListWithoutMedia();
    // A medium that comes is told of, and its packages found when the
    // screens ask; one that goes takes its packages with it, also when it
    // goes while a look reads it.
    void mediaComeAndGo();
    // A medium of tens of thousands of folders: the packages where they
    // are put are found in a thread of the presenter's own while the
    // calling thread's events run on, and no folder of it is watched.
    void manyFolders();
    // A look lists at most its bound of entries, whatever holds them (a
    // folder of many files, hidden ones and links among them), reads at
    // most its bound of folders (the first by name at each level, no more
    // waiting) and goes no deeper than its depth; it says when a bound cut
    // it short.
    void lookBounds_data();
    void lookBounds();
    // A look stops at the entry it is told to, also inside a folder.
    void lookStopsAtOnce();
    // The presenter going waits for no look: one held in its log line (its
    // stick holds more folders than it reads) keeps no destructor, and what
    // it finds afterwards goes nowhere.
    void destroyedWhileLooking();
    // A package unpacks off the calling thread, which learns of it by a
    // signal; the record is the one setUpgradeFile() makes.
    void checkUpgradeFile_data();
    void checkUpgradeFile();
    // An unpacking still going when the presenter goes is stopped: its
    // archiver ends, and nothing of the package is left.
    void checkStoppedWithThePresenter();

    // A good package fills the record: four paths below the extraction
    // folder, their versions and the release version.
    void goodPackage();
    // Manifest keys, digests, broken and hostile packages: each either
    // unpacks or leaves no folder, no record and nothing outside the
    // extraction root.
    void setUpgradeFile_data();
    void setUpgradeFile();
    // A package that unpacks to more than the limit is refused before it
    // is unpacked, with the reason logged and nothing left on disk; a good
    // one passes under the same limit.
    void sizeLimit_data();
    void sizeLimit();
    // A package that makes more files and folders than the limit is refused
    // from the listing that shows it, before that archive is unpacked.
    void entryLimit_data();
    void entryLimit();
    // Whatever the inner archive holds, the manifest and inner archive
    // that were checked stay the package's.
    void innerArchiveKeepsCheckedFiles();
    // A gzip layer the archiver cannot read through is refused as
    // unreadable, whatever size its last bytes claim.
    void damagedArchives_data();
    void damagedArchives();
    // A "*" in the package's name reaches no archiver run: the package
    // unpacks into its own folder only, which the wizard's end removes.
    void wildcardName();
    // A failed start, a crash, a bad status, a time-out, an unreadable
    // listing or more output than listed all fail, say why and clean up.
    void archiverFailures_data();
    void archiverFailures();
    // An archiver named without a folder is looked for in PATH only: one of
    // that name in the working folder is never run.
    void bareArchiverNameFromPathOnly();
    // An archiver run is over when the archiver ends, also when a process
    // it started holds its output open for longer.
    void archiverLeavesProcessBehind();
    // An empty path is the update without a package.
    void emptyPath();
    // The next package and the wizard's end remove the unpacked folder.
    void unpackedFolderRemoved();
    // By default packages go into a fresh folder that only this user may
    // enter, removed with the presenter.
    void defaultExtractionRoot();
    // Nothing of a package stays in the temporary folder once the package
    // goes: at the wizard's end, at a refusal, after an unpacking in a
    // thread of its own.
    void temporaryFolderLeftEmpty();
    void baseName_data();
    void baseName();

private:
    // The packages a look of the presenter finds, once it has ended.
    QStringList foundPackages(int type);
    // Builds a package for top in the work folder with the given twist.
    QString makePackage(const QString &fileName, const QString &top, const QByteArray &manifest, Twist twist);
    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeUpdateWizardPresenter> m_wizard;
    int m_packages = 0;
};

void tst_UpdateWizardPackage::initTestCase()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QProcess probe;
    probe.start(QStringLiteral("7z"), QStringList());
    if (!probe.waitForStarted())
        QSKIP("the 7z archiver is not installed");
    probe.waitForFinished();
}

void tst_UpdateWizardPackage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *folder : {"media", "extract", "outside", "work"})
        QVERIFY(QDir().mkpath(path(QLatin1String(folder))));
    QVERIFY(writeFile(path(QStringLiteral("outside/secret.bc1")), "not firmware"));
    qputenv("VCE_MEDIA_ROOT", path(QStringLiteral("media")).toLocal8Bit());
    // The media are the test's plain folders.
    setPlainFoldersAreMedia(true);
    m_wizard = std::make_unique<FakeUpdateWizardPresenter>();
    m_wizard->setExtractionRoot(path(QStringLiteral("extract")));
}

void tst_UpdateWizardPackage::cleanup()
{
    m_wizard.reset();
    qunsetenv("VCE_MEDIA_ROOT");
    setPlainFoldersAreMedia(false);
    m_dir.reset();
}

QStringList tst_UpdateWizardPackage::foundPackages(int type)
{
    m_wizard->updateFileList(type);
    if (!QTest::qWaitFor([this] { return !m_wizard->searchingPackages(); }, 60000))
        return {QStringLiteral("the look did not end")};
    return m_wizard->updateFileList(type);
}

QString tst_UpdateWizardPackage::makePackage(const QString &fileName, const QString &top, const QByteArray &manifest,
                                             Twist twist)
{
    const QString work = path(QStringLiteral("work/%1").arg(++m_packages));
    const QString stage = work + QLatin1String("/stage");
    const QString inner = work + QLatin1String("/inner");
    const QString package = path(QStringLiteral("media/") + fileName);
    const QString outside = path(QStringLiteral("outside"));

    if (twist == Twist::Corrupt) {
        static const char garbage[] = "\x1f\x8b\x08\x00 these bytes are no archive at all";
        writeFile(package, QByteArray(garbage, sizeof garbage - 1));
        return package;
    }
    if (twist == Twist::GzipNoise) {
        writeFile(package, gzipNoise(100));
        return package;
    }

    writeFile(inner + QLatin1String("/software/L1.bc1"), "boot loader 1");
    writeFile(inner + QLatin1String("/software/A1.bc1"), "application 1");
    writeFile(inner + QLatin1String("/software/L2.bc2"), "boot loader 2");
    writeFile(inner + QLatin1String("/software/A2.bc2"), "application 2");
    const QString software = stage + QLatin1Char('/') + top + QLatin1String("/Software.tar.gz");
    const QString layer = work + QLatin1String("/layer.tar");
    const bool layerNames = twist == Twist::LayerTarNames;
    QStringList innerArguments{layerNames ? QStringLiteral("cPf") : QStringLiteral("czPf"),
                               layerNames ? layer : software, QStringLiteral("-C"), inner};
    if (twist == Twist::InnerDotDot) {
        writeFile(inner + QLatin1String("/evil.bc1"), "climbs out");
        innerArguments << QStringLiteral("--transform=s,^evil.bc1$,../../outside/evil.bc1,");
        innerArguments << QStringLiteral("evil.bc1");
    } else if (twist == Twist::InnerLink) {
        QFile::link(outside, inner + QLatin1String("/escape"));
        innerArguments << QStringLiteral("escape");
    } else if (twist == Twist::InnerBomb) {
        writeFile(inner + QLatin1String("/software/pad.bin"), QByteArray(BombBytes, '\0'));
    } else if (twist == Twist::InnerManifest) {
        writeFile(inner + QLatin1String("/Manifest.txt"), "RV=V6.6\nMD5=0123456789abcdef0123456789abcdef\n");
        writeFile(inner + QLatin1String("/Software.tar.gz"), "not the checked archive");
        innerArguments << QStringLiteral("Manifest.txt") << QStringLiteral("Software.tar.gz");
    } else if (twist == Twist::InnerManyFiles) {
        emptyFiles(inner + QLatin1String("/software/many"), ManyFiles);
    }
    innerArguments << QStringLiteral("software");
    QDir().mkpath(stage + QLatin1Char('/') + top);
    if (twist != Twist::NoSoftwareArchive
        && (!tar(innerArguments) || (layerNames && !gzipAs(layer, software))))
        return {};
    if (twist == Twist::InnerGzipNoise)
        writeFile(software, gzipNoise(1314703330));

    QByteArray text = manifest;
    text.replace("%MD5U%", md5Hex(software).toUpper());
    text.replace("%MD5%", md5Hex(software));
    if (twist != Twist::NoManifest)
        writeFile(stage + QLatin1Char('/') + top + QLatin1String("/Manifest.txt"), text);

    QStringList arguments{twist == Twist::NotGzip || layerNames ? QStringLiteral("cPf") : QStringLiteral("czPf"),
                          layerNames ? layer : package, QStringLiteral("-C"), stage};
    switch (twist) {
    case Twist::OutsideTop:
        writeFile(stage + QLatin1String("/Other/readme.txt"), "beside the package");
        arguments << QStringLiteral("Other");
        break;
    case Twist::AbsoluteMember:
        writeFile(stage + QLatin1Char('/') + top + QLatin1String("/abs.txt"), "absolute");
        arguments << QStringLiteral("--transform=s,^%1/abs.txt$,%2/abs.txt,").arg(top, outside);
        break;
    case Twist::DotDotMember:
        writeFile(stage + QLatin1Char('/') + top + QLatin1String("/up.txt"), "climbs out");
        // Aimed at the outside folder from wherever the package is unpacked.
        arguments << QStringLiteral("--transform=s,^%1/up.txt$,%1/../../../../outside/up.txt,").arg(top);
        break;
    case Twist::LinkMember:
        QFile::link(outside, stage + QLatin1Char('/') + top + QLatin1String("/software"));
        break;
    case Twist::HardLinkMember:
        writeFile(stage + QLatin1Char('/') + top + QLatin1String("/one.txt"), "one");
        ::link(QFile::encodeName(stage + QLatin1Char('/') + top + QLatin1String("/one.txt")).constData(),
               QFile::encodeName(stage + QLatin1Char('/') + top + QLatin1String("/two.txt")).constData());
        break;
    case Twist::LineBreakName:
        writeFile(stage + QLatin1Char('/') + top + QLatin1String("/a\nSize = 1"), "line break");
        break;
    case Twist::OuterBomb:
        writeFile(stage + QLatin1Char('/') + top + QLatin1String("/pad.bin"), QByteArray(BombBytes, '\0'));
        break;
    case Twist::OuterManyFiles:
        emptyFiles(stage + QLatin1Char('/') + top + QLatin1String("/many"), ManyFiles);
        break;
    case Twist::ImpliedFolders: {
        // Files only: the folders above them are not members of their own.
        arguments << QStringLiteral("--no-recursion") << top + QLatin1String("/Manifest.txt")
                  << top + QLatin1String("/Software.tar.gz");
        for (int chain = 0; chain < 100; ++chain) {
            QString file = top + QStringLiteral("/c%1").arg(chain);
            for (int depth = 0; depth < 50; ++depth)
                file += QLatin1String("/d");
            file += QLatin1String("/f");
            writeFile(stage + QLatin1Char('/') + file, QByteArray());
            arguments << file;
        }
        if (!tar(arguments))
            return {};
        return package;
    }
    case Twist::OuterNoise: {
        QByteArray noise(BombBytes, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), BombBytes / 4);
        writeFile(stage + QLatin1Char('/') + top + QLatin1String("/noise.bin"), noise);
        break;
    }
    default:
        break;
    }
    arguments << top;
    if (!tar(arguments) || (layerNames && !gzipAs(layer, package)))
        return {};
    return package;
}

void tst_UpdateWizardPackage::updateFileList_data()
{
    QTest::addColumn<QLocale>("locale");
    // The program's own locale on a machine set to C.UTF-8.
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US"));
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE"));
}

void tst_UpdateWizardPackage::updateFileList()
{
    QFETCH(QLocale, locale);
    const QLocale before;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });

    for (const char *name : {"sda1/V2.tgz", "sda1/V10.tar.gz", "sda1/v9.tgz", "sda1/V9.1.tgz", "sda1/b/V09.2.tgz",
                             "sda1/V<img src=x>.tgz", "sda1/Vx9.tgz",
                             "sda1/t3.tgz", "sdb1/S1.tgz", "sda1/X1.tgz", "sda1/V1.zip", "sda1/a/deeper/E7.tgz",
                             "sdb1/a/V9.1.tgz", "sda1/a/deeper/still/V99.tgz", "sda1/.hidden/V98.tgz", "V97.tgz",
                             "usb/V96.tgz"})
        QVERIFY(writeFile(path(QLatin1String("media/") + QLatin1String(name)), "package"));
    QVERIFY(QFile::link(path(QStringLiteral("media/usb")), path(QStringLiteral("media/sda1/link"))));
    const QString a = path(QStringLiteral("media/sda1"));
    const QString b = path(QStringLiteral("media/sdb1"));
    const QStringList typical = foundPackages(IUpdateWizardPresenter::UpgradeTypical);
    QCOMPARE(typical, QStringList({a + "/V10.tar.gz", a + "/b/V09.2.tgz", b + "/a/V9.1.tgz", a + "/V9.1.tgz",
                                   a + "/v9.tgz", a + "/V2.tgz", a + "/Vx9.tgz", a + "/V<img src=x>.tgz",
                                   a + "/t3.tgz", b + "/S1.tgz", a + "/a/deeper/E7.tgz"}));
    QCOMPARE(m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeCustom),
             typical + QStringList{QStringLiteral("None - Manually select files")});
}

void tst_UpdateWizardPackage::updateFileListWithoutMedia()
{
    qputenv("VCE_MEDIA_ROOT", path(QStringLiteral("no-media")).toLocal8Bit());
    QVERIFY(foundPackages(IUpdateWizardPresenter::UpgradeTypical).isEmpty());
    QCOMPARE(m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeCustom),
             QStringList{QStringLiteral("None - Manually select files")});
}

void tst_UpdateWizardPackage::mediaComeAndGo()
{
    QSignalSpy changed(m_wizard.get(), &IUpdateWizardPresenter::updateFilesChanged);
    QVERIFY(writeFile(path(QStringLiteral("work/V3.tgz")), "package"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("work/sdc1"))));
    QVERIFY(QFile::rename(path(QStringLiteral("work/V3.tgz")), path(QStringLiteral("work/sdc1/V3.tgz"))));
    // A stick is put in with its package.
    QVERIFY(QFile::rename(path(QStringLiteral("work/sdc1")), path(QStringLiteral("media/sdc1"))));
    QVERIFY(changed.wait(5000));
    QCOMPARE(foundPackages(IUpdateWizardPresenter::UpgradeTypical), QStringList{path(QStringLiteral("media/sdc1/V3.tgz"))});
    // ... and pulled.
    changed.clear();
    QVERIFY(QFile::rename(path(QStringLiteral("media/sdc1")), path(QStringLiteral("work/sdc1"))));
    QVERIFY(changed.wait(5000));
    QCOMPARE(m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeTypical), QStringList());

    // It comes again, with another stick of many folders, and is pulled
    // while a look reads the other (after it, by the media's order): what
    // the look found on it is not offered.
    const QString stick = path(QStringLiteral("work/sdd1"));
    for (int i = 0; i < IUpdateWizardPresenter::MaxSearchedFolders; ++i)
        QVERIFY(QDir().mkpath(stick + QStringLiteral("/f%1/g").arg(i)));
    QVERIFY(writeFile(stick + QStringLiteral("/V4.tgz"), "package"));
    QVERIFY(QTest::qWaitFor([this] { return !m_wizard->searchingPackages(); }, 60000));
    changed.clear();
    QVERIFY(QFile::rename(stick, path(QStringLiteral("media/sdd1"))));
    QVERIFY(QFile::rename(path(QStringLiteral("work/sdc1")), path(QStringLiteral("media/sdc1"))));
    QVERIFY(changed.wait(5000));
    QCOMPARE(foundPackages(IUpdateWizardPresenter::UpgradeTypical),
             QStringList({path(QStringLiteral("media/sdd1/V4.tgz")), path(QStringLiteral("media/sdc1/V3.tgz"))}));
    m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeTypical);
    QVERIFY(m_wizard->searchingPackages());
    // Time for the look to pass the first stick (the answer is the same
    // if it has not).
    QThread::msleep(10);
    QVERIFY(QFile::rename(path(QStringLiteral("media/sdc1")), path(QStringLiteral("work/sdc1"))));
    QVERIFY(QTest::qWaitFor([this] { return !m_wizard->searchingPackages(); }, 60000));
    QCOMPARE(m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeTypical),
             QStringList{path(QStringLiteral("media/sdd1/V4.tgz"))});
}

namespace {

// The inotify watches this process holds, over all its watchers.
int inotifyWatches()
{
    int watches = 0;
    const QDir fds(QStringLiteral("/proc/self/fdinfo"));
    for (const QString &fd : fds.entryList(QDir::Files)) {
        QFile info(fds.filePath(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : info.readAll().split('\n'))
            watches += line.startsWith("inotify wd:") ? 1 : 0;
    }
    return watches;
}

} // namespace

void tst_UpdateWizardPackage::manyFolders()
{
    constexpr int Folders = 20000;
    m_wizard.reset();
    const QString stick = path(QStringLiteral("media/sda1"));
    // A stick of its own where the test may mount one: its folders are
    // made in memory, not on a busy disk.
    const TestFiles::SmallFileSystem medium(stick, 64 * 1024);
    QDir dir;
    for (int i = 0; i < Folders; ++i)
        QVERIFY(dir.mkpath(stick + QStringLiteral("/f%1/g").arg(i, 5, 10, QLatin1Char('0'))));
    QVERIFY(writeFile(stick + QStringLiteral("/V3.tgz"), "package"));
    QVERIFY(writeFile(stick + QStringLiteral("/f00000/V2.tgz"), "package"));
    const int watchesBefore = inotifyWatches();

    // The longest stretch without events in this thread, from the making
    // of the presenter to the end of its look.
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(10);
    connect(&ticks, &QTimer::timeout, [&] {
        longest = qMax(longest, sinceTick.restart());
    });
    ticks.start();
    QTest::qWait(20);
    sinceTick.start();
    m_wizard = std::make_unique<FakeUpdateWizardPresenter>();
    QSignalSpy changed(m_wizard.get(), &IUpdateWizardPresenter::updateFilesChanged);
    // Nothing is read in this thread: the first answer is the empty one
    // of no look, and the look goes on in its own thread.
    QCOMPARE(m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeTypical), QStringList());
    QVERIFY(m_wizard->searchingPackages());
    QVERIFY(changed.wait(60000));
    ticks.stop();
    QCOMPARE(m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeTypical),
             QStringList({stick + QStringLiteral("/V3.tgz"), stick + QStringLiteral("/f00000/V2.tgz")}));
    // A fraction of a second at most, with room for a busy machine.
    QVERIFY2(longest < 2000, qPrintable(QStringLiteral("%1 ms without events").arg(longest)));
    // The media root only, whatever the medium holds.
    QVERIFY2(inotifyWatches() - watchesBefore <= 2, qPrintable(QString::number(inotifyWatches() - watchesBefore)));
}

void tst_UpdateWizardPackage::lookBounds_data()
{
    QTest::addColumn<QStringList>("entries"); // below the top folder; a folder ends with "/"
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("maxFolders");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<bool>("cut");

    const auto many = [](const QString &pattern, int count) {
        QStringList names;
        for (int n = 0; n < count; ++n)
            names << pattern.arg(n, 3, 10, QLatin1Char('0'));
        return names;
    };
    QTest::newRow("within every bound") << QStringList{"V1.tgz", "a/V2.tgz", "a/b/V3.tgz", "a/b/x"} << 2 << 10 << 100
                                        << QStringList{"V1.tgz", "a/V2.tgz", "a/b/V3.tgz"} << false;
    QTest::newRow("deeper than the look goes") << QStringList{"a/b/c/V4.tgz", "a/b/V3.tgz"} << 2 << 10 << 100
                                               << QStringList{"a/b/V3.tgz"} << false;
    QTest::newRow("a folder of more files than entries")
        << many("a/x%1", 300) + QStringList{"b/V1.tgz"} << 2 << 10 << 100 << QStringList() << true;
    QTest::newRow("hidden files count") << many("a/.x%1", 300) + QStringList{"b/V1.tgz"} << 2 << 10 << 100
                                        << QStringList() << true;
    QTest::newRow("links count") << many("a/l%1@", 300) + QStringList{"b/V1.tgz"} << 2 << 10 << 100 << QStringList()
                                 << true;
    QTest::newRow("more folders than are read") << many("f%1/V.tgz", 50) << 2 << 10 << 1000
                                                << many("f%1/V.tgz", 9) << true;
}

void tst_UpdateWizardPackage::lookBounds()
{
    QFETCH(QStringList, entries);
    QFETCH(int, depth);
    QFETCH(int, maxFolders);
    QFETCH(int, maxEntries);
    QFETCH(QStringList, found);
    QFETCH(bool, cut);
    const QString top = path(QStringLiteral("media/sda1"));
    for (const QString &entry : entries) {
        const QString at = top + QLatin1Char('/') + entry;
        if (entry.endsWith(QLatin1Char('@')))
            QVERIFY(QDir().mkpath(QFileInfo(at).path()) && QFile::link(path(QStringLiteral("outside")), at.chopped(1)));
        else
            QVERIFY(writeFile(at, "x"));
    }
    const LookFinding finding = lookThrough(
        top, {depth, maxFolders, maxEntries}, [](const QString &name) { return name.endsWith(QLatin1String(".tgz")); },
        [] { return false; });
    QStringList relative;
    for (const QString &file : finding.found)
        relative << QDir(top).relativeFilePath(file);
    relative.sort();
    QCOMPARE(relative, found);
    QCOMPARE(finding.cut, cut);
}

void tst_UpdateWizardPackage::lookStopsAtOnce()
{
    for (int n = 0; n < 300; ++n)
        QVERIFY(writeFile(path(QStringLiteral("media/sda1/V%1.tgz").arg(n)), "package"));
    int asked = 0;
    const LookFinding finding = lookThrough(
        path(QStringLiteral("media/sda1")), {IUpdateWizardPresenter::PackageDepth, 10, 1000},
        [](const QString &) { return true; }, [&asked] { return ++asked > 10; });
    QCOMPARE(finding.found.size(), 10);
    QVERIFY(!finding.cut);
}

namespace {

// Holds the thread that logs a cut look until the test lets it go.
QSemaphore s_lookHeld;
QSemaphore s_lookLetGo;
QSemaphore s_lookGone;
QtMessageHandler s_previousHandler = nullptr;

void holdCutLook(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("Firmware packages were looked for in part of"))) {
        s_previousHandler(type, context, message);
        return;
    }
    s_lookHeld.release();
    s_lookLetGo.acquire();
    s_lookGone.release();
}

} // namespace

void tst_UpdateWizardPackage::destroyedWhileLooking()
{
    const QString stick = path(QStringLiteral("media/sda1"));
    // In memory where the test may mount, not on a busy disk.
    const TestFiles::SmallFileSystem medium(stick, 1024);
    for (int i = 0; i <= IUpdateWizardPresenter::MaxSearchedFolders; ++i)
        QVERIFY(QDir().mkpath(stick + QStringLiteral("/f%1").arg(i)));
    s_previousHandler = qInstallMessageHandler(holdCutLook);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(s_previousHandler); });
    m_wizard->updateFileList(IUpdateWizardPresenter::UpgradeTypical);
    QVERIFY(s_lookHeld.tryAcquire(1, 60000));

    // Lets the look go after a while if the destructor waits for it.
    std::atomic<bool> destroyed{false};
    std::atomic<bool> waitedFor{false};
    std::thread watchdog([&] {
        QDeadlineTimer patience(10000);
        while (!destroyed && !patience.hasExpired())
            QThread::msleep(5);
        waitedFor = !destroyed;
        s_lookLetGo.release();
    });
    m_wizard.reset();
    destroyed = true;
    watchdog.join();
    QVERIFY(s_lookGone.tryAcquire(1, 10000));
    QVERIFY2(!waitedFor, "the presenter waited for its look to end");
    // What the look finds now has no presenter to go to.
    QTest::qWait(50);
}

void tst_UpdateWizardPackage::checkUpgradeFile_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<bool>("ok");
    QTest::newRow("good package") << QByteArray(goodManifest) << true;
    QTest::newRow("digest does not match") << QByteArray(goodManifest).replace("%MD5%", "0123456789abcdef0123456789abcdef")
                                           << false;
}

void tst_UpdateWizardPackage::checkUpgradeFile()
{
    QFETCH(QByteArray, manifest);
    QFETCH(bool, ok);
    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), manifest, Twist::None);
    QVERIFY(!package.isEmpty());
    // An archiver that takes a moment before it starts its work.
    m_wizard->setArchiverProgram(
        standIn(path(QStringLiteral("work")), QStringLiteral("slow"), "sleep 0.5\nexec 7z \"$@\""));
    if (!ok)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: the manifest's MD5")));
    QSignalSpy checked(m_wizard.get(), &IUpdateWizardPresenter::upgradeFileChecked);

    m_wizard->checkUpgradeFile(package);
    // Back at once, the package still being unpacked.
    QVERIFY(m_wizard->checkingUpgradeFile());
    QCOMPARE(checked.count(), 0);
    QVERIFY(m_wizard->packageFiles().isEmpty());
    QVERIFY(checked.wait(60000));
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.first().first().toBool(), ok);
    QVERIFY(!m_wizard->checkingUpgradeFile());
    if (ok) {
        QCOMPARE(m_wizard->extractionFolder(), path(QStringLiteral("extract/V2")));
        QCOMPARE(m_wizard->getReleasePackageVersion(), QStringLiteral("V2.5"));
        QCOMPARE(m_wizard->packageFiles().size(), 4);
        QVERIFY(QFileInfo(m_wizard->packageFiles().at(IUpdateWizardPresenter::CpuTwoApplication).file).isFile());
    } else {
        QCOMPARE(m_wizard->upgradeFileError(), QStringLiteral("the manifest's MD5 does not match Software.tar.gz"));
        QVERIFY(m_wizard->packageFiles().isEmpty());
        QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
    }
}

void tst_UpdateWizardPackage::checkStoppedWithThePresenter()
{
    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    QVERIFY(!package.isEmpty());
    const QString pidFile = path(QStringLiteral("work/archiver.pid"));
    m_wizard->setArchiverProgram(standIn(path(QStringLiteral("work")), QStringLiteral("hang"),
                                         "echo $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 300"));
    m_wizard->checkUpgradeFile(package);
    QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t archiver = pid_t(file.readAll().trimmed().toInt());
    QVERIFY(archiver > 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: .*was stopped")));
    m_wizard.reset();
    QVERIFY(::kill(archiver, 0) != 0);
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
}

void tst_UpdateWizardPackage::goodPackage()
{
    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    QVERIFY(!package.isEmpty());
    QVERIFY(m_wizard->setUpgradeFile(package));

    const QString folder = path(QStringLiteral("extract/V2"));
    QCOMPARE(m_wizard->extractionFolder(), folder);
    QCOMPARE(m_wizard->getReleasePackageVersion(), QStringLiteral("V2.5"));
    const QList<PackageFile> &files = m_wizard->packageFiles();
    QCOMPARE(files.size(), 4);
    const QString software = folder + QLatin1String("/Software/software/");
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuOneBootLoader).file, software + "L1.bc1");
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuOneApplication).file, software + "A1.bc1");
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuTwoBootLoader).file, software + "L2.bc2");
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuTwoApplication).file, software + "A2.bc2");
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuOneBootLoader).version, QStringLiteral("1.0"));
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuOneApplication).version, QStringLiteral("2.0"));
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuTwoBootLoader).version, QStringLiteral("1.1"));
    QCOMPARE(files.at(IUpdateWizardPresenter::CpuTwoApplication).version, QStringLiteral("2.1"));
    QFile image(files.at(IUpdateWizardPresenter::CpuTwoApplication).file);
    QVERIFY(image.open(QIODevice::ReadOnly));
    QCOMPARE(image.readAll(), QByteArray("application 2"));
    // Only the package's folder is left: no intermediate archives.
    QCOMPARE(contents(path(QStringLiteral("extract"))),
             QStringList({"V2", "V2/Manifest.txt", "V2/Software", "V2/Software.tar.gz", "V2/Software/software",
                          "V2/Software/software/A1.bc1", "V2/Software/software/A2.bc2",
                          "V2/Software/software/L1.bc1", "V2/Software/software/L2.bc2"}));
}

void tst_UpdateWizardPackage::setUpgradeFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<Twist>("twist");
    QTest::addColumn<QString>("releaseVersion"); // empty: the package fails

    const QByteArray good(goodManifest);
    QByteArray keys = good;
    keys.replace("RV=V2.5\n", "RV=V1\n  RV=V2.6  \nrv=V9\n");
    QTest::newRow("later RV wins, blanks trimmed, lower case ignored")
        << "V2.tgz" << "V2" << keys << Twist::None << "V2.6";
    // Only the key at the start of a line is cut off.
    QTest::newRow("key repeated in the value")
        << "V2.tgz" << "V2" << QByteArray(good).replace("RV=V2.5", "RV=RV=V2.5") << Twist::None << "RV=V2.5";
    QTest::newRow("digest behind a repeated key")
        << "V2.tgz" << "V2" << QByteArray(good).replace("MD5=%MD5%", "MD5=MD5=%MD5%") << Twist::None << "";
    QTest::newRow("MD5 in capitals") << "V2.tgz" << "V2" << QByteArray(good).replace("%MD5%", "%MD5U%")
                                     << Twist::None << "V2.5";
    QTest::newRow("both suffixes removed from the base name")
        << "V1.tgz.tar.gz" << "V1" << good << Twist::None << "V2.5";
    QTest::newRow("L1 and A1 only")
        << "V2.tgz" << "V2" << QByteArray("RV=V2\nMD5=%MD5%\nL1=L1.bc1\nA1=A1.bc1\n") << Twist::None << "";
    QTest::newRow("firmware file missing")
        << "V2.tgz" << "V2" << QByteArray(good).replace("A2=A2.bc2", "A2=A9.bc2") << Twist::None << "";
    QTest::newRow("firmware file named by a folder")
        << "V2.tgz" << "V2" << QByteArray(good).replace("A2=A2.bc2", "A2=") << Twist::None << "";
    QTest::newRow("MD5 wrong")
        << "V2.tgz" << "V2" << QByteArray(good).replace("MD5=%MD5%", "MD5=0123456789abcdef0123456789abcdef")
        << Twist::None << "";
    QTest::newRow("MD5 missing") << "V2.tgz" << "V2" << QByteArray(good).replace("MD5=%MD5%\n", "") << Twist::None
                                 << "";
    QTest::newRow("MD5 malformed") << "V2.tgz" << "V2" << QByteArray(good).replace("MD5=%MD5%", "MD5=%MD5%0")
                                   << Twist::None << "";
    QTest::newRow("manifest missing") << "V2.tgz" << "V2" << good << Twist::NoManifest << "";
    QTest::newRow("inner archive missing") << "V2.tgz" << "V2" << good << Twist::NoSoftwareArchive << "";
    QTest::newRow("corrupt") << "V2.tgz" << "V2" << good << Twist::Corrupt << "";
    QTest::newRow("not gzip-compressed") << "V2.tgz" << "V2" << good << Twist::NotGzip << "";
    QTest::newRow("top folder not the base name") << "V3.tgz" << "V2" << good << Twist::None << "";
    QTest::newRow("second top folder") << "V2.tgz" << "V2" << good << Twist::OutsideTop << "";
    QTest::newRow("absolute member") << "V2.tgz" << "V2" << good << Twist::AbsoluteMember << "";
    QTest::newRow("member climbing out") << "V2.tgz" << "V2" << good << Twist::DotDotMember << "";
    QTest::newRow("link to the outside") << "V2.tgz" << "V2" << good << Twist::LinkMember << "";
    QTest::newRow("hard link") << "V2.tgz" << "V2" << good << Twist::HardLinkMember << "";
    // The archiver shows the line break as "_": the member stays one member.
    QTest::newRow("line break in a member name") << "V2.tgz" << "V2" << good << Twist::LineBreakName << "V2.5";
    QTest::newRow("inner member climbing out") << "V2.tgz" << "V2" << good << Twist::InnerDotDot << "";
    QTest::newRow("inner link to the outside") << "V2.tgz" << "V2" << good << Twist::InnerLink << "";
    QTest::newRow("manifest value aimed outside")
        << "V2.tgz" << "V2" << QByteArray(good).replace("A2=A2.bc2", "A2=../../../outside/secret.bc1")
        << Twist::None << "";
    QTest::newRow("manifest value naming the manifest")
        << "V2.tgz" << "V2" << QByteArray(good).replace("A2=A2.bc2", "A2=../Manifest.txt") << Twist::None << "";
    QTest::newRow("gzip members named layer.tar") << "V2.tgz" << "V2" << good << Twist::LayerTarNames << "V2.5";
    QTest::newRow("base name \"..\"") << "...tgz" << "V2" << good << Twist::None << "";
    QTest::newRow("empty base name") << ".tar.gz" << "V2" << good << Twist::None << "";
}

void tst_UpdateWizardPackage::setUpgradeFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, top);
    QFETCH(QByteArray, manifest);
    QFETCH(Twist, twist);
    QFETCH(QString, releaseVersion);

    const QString package = makePackage(fileName, top, manifest, twist);
    QVERIFY(!package.isEmpty());
    // Everything but the media and the packages' making.
    auto landed = [this] {
        QStringList entries = contents(m_dir->path());
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QString &entry) {
                                         return entry.startsWith(QLatin1String("work"))
                                             || entry.startsWith(QLatin1String("media"));
                                     }),
                      entries.end());
        return entries;
    };
    const QStringList before = landed();

    const bool ok = m_wizard->setUpgradeFile(package);
    QCOMPARE(ok, !releaseVersion.isEmpty());
    QCOMPARE(m_wizard->getReleasePackageVersion(), releaseVersion);
    if (ok) {
        QCOMPARE(m_wizard->extractionFolder(), path(QStringLiteral("extract/")) + top);
        QCOMPARE(m_wizard->packageFiles().size(), 4);
    } else {
        QVERIFY(m_wizard->extractionFolder().isEmpty());
        QVERIFY(m_wizard->packageFiles().isEmpty());
        QCOMPARE(landed(), before);
    }
    QCOMPARE(contents(path(QStringLiteral("outside"))), QStringList{QStringLiteral("secret.bc1")});
}

void tst_UpdateWizardPackage::sizeLimit_data()
{
    QTest::addColumn<Twist>("twist");
    QTest::addColumn<QString>("reason"); // the logged reason, a pattern; empty: the package passes

    // In words and megabytes: the limit, and what is known to pass it.
    const QString tooLarge = QStringLiteral("^the package is too large: unpacked, it takes more than the 1 MB a "
                                            "package may take$");
    QTest::newRow("file in the inner archive") << Twist::InnerBomb << tooLarge;
    QTest::newRow("file beside the inner archive") << Twist::OuterBomb << tooLarge;
    // Not even copied.
    QTest::newRow("package file above the limit")
        << Twist::OuterNoise
        << "^the package is too large: its file holds 2(\\.\\d)? MB, more than the 1 MB a package may take "
           "unpacked$";
    QTest::newRow("good package") << Twist::None << "";
}

void tst_UpdateWizardPackage::sizeLimit()
{
    QFETCH(Twist, twist);
    QFETCH(QString, reason);

    m_wizard->setUnpackLimit(TestUnpackLimit);
    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, twist);
    QVERIFY(!package.isEmpty());
    if (twist != Twist::OuterNoise)
        QVERIFY(QFileInfo(package).size() < TestUnpackLimit / 16);

    if (reason.isEmpty()) {
        QVERIFY(m_wizard->setUpgradeFile(package));
        return;
    }
    QString logged = reason;
    logged.remove(0, 1); // from "^"
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: ") + logged));
    QVERIFY(!m_wizard->setUpgradeFile(package));
    // The screen's reason is the log's.
    QVERIFY2(QRegularExpression(reason).match(m_wizard->upgradeFileError()).hasMatch(),
             qPrintable(m_wizard->upgradeFileError()));
    QVERIFY(m_wizard->extractionFolder().isEmpty());
    QVERIFY(m_wizard->getReleasePackageVersion().isEmpty());
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
    QCOMPARE(contents(path(QStringLiteral("outside"))), QStringList{QStringLiteral("secret.bc1")});
}

void tst_UpdateWizardPackage::entryLimit_data()
{
    QTest::addColumn<Twist>("twist");
    QTest::addColumn<QStringList>("runs");   // the archiver's runs: "l" or "x", and the archive
    QTest::addColumn<QString>("reason");     // the logged reason, a pattern

    const QStringList outer{"l package.tgz", "e package.tgz", "x package.tgz", "l package/layer.tar"};
    const QStringList inner = outer
        + QStringList{"x package/layer.tar", "l staged/Software.tar.gz", "e staged/Software.tar.gz",
                      "x staged/Software.tar.gz", "l software/layer.tar"};
    const QString lists = QStringLiteral("lists more than \\d+ members");
    QTest::newRow("empty files beside the inner archive") << Twist::OuterManyFiles << outer << lists;
    QTest::newRow("empty files in the inner archive") << Twist::InnerManyFiles << inner << lists;
    QTest::newRow("folders the member paths imply")
        << Twist::ImpliedFolders << outer
        << "the package is too large: unpacked, it makes more than the 4096 files and folders a package may make$";
}

void tst_UpdateWizardPackage::entryLimit()
{
    QFETCH(Twist, twist);
    QFETCH(QStringList, runs);
    QFETCH(QString, reason);

    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, twist);
    QVERIFY(!package.isEmpty());
    // Well below the byte limit: only the count of files tells.
    QVERIFY(QFileInfo(package).size() < IUpdateWizardPresenter::MaxUnpackedBytes / 256);
    const QString log = path(QStringLiteral("work/runs.log"));
    m_wizard->setArchiverProgram(standIn(path(QStringLiteral("work")), QStringLiteral("logger"),
                                         "for last; do :; done\n"
                                         "echo \"$1 $(basename \"$(dirname \"$last\")\")/$(basename \"$last\")\" >> "
                                             + QFile::encodeName(log)
                                             + "\nexec 7z \"$@\""));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: .*") + reason));
    QVERIFY(!m_wizard->setUpgradeFile(package));
    QVERIFY(m_wizard->extractionFolder().isEmpty());
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList logged = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The staging folder's name is made afresh for each package.
    for (QString &run : logged)
        run.replace(QRegularExpression(QStringLiteral(" \\.unpack-\\w+/")), QStringLiteral(" "));
    QCOMPARE(logged, runs);
}

void tst_UpdateWizardPackage::innerArchiveKeepsCheckedFiles()
{
    const QString package =
        makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::InnerManifest);
    QVERIFY(!package.isEmpty());
    const QString stage = path(QStringLiteral("work/%1/stage/V2/").arg(m_packages));
    QVERIFY(m_wizard->setUpgradeFile(package));
    QCOMPARE(m_wizard->getReleasePackageVersion(), QStringLiteral("V2.5"));
    const QString folder = m_wizard->extractionFolder();
    for (const char *name : {"Manifest.txt", "Software.tar.gz"}) {
        QFile checked(stage + QLatin1String(name));
        QFile kept(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(checked.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), checked.readAll());
    }
    for (const PackageFile &file : m_wizard->packageFiles())
        QVERIFY2(file.file.startsWith(folder + QLatin1String("/Software/software/")), qPrintable(file.file));
}

void tst_UpdateWizardPackage::damagedArchives_data()
{
    QTest::addColumn<Twist>("twist");
    QTest::addColumn<QString>("reason"); // what the screen shows

    const QString damaged = QStringLiteral("%1 cannot be read; it is damaged or no archive of its kind");
    QTest::newRow("package claiming 1.8 GB") << Twist::Corrupt << damaged.arg("the package");
    QTest::newRow("package claiming 100 bytes") << Twist::GzipNoise << damaged.arg("the package");
    QTest::newRow("inner archive claiming 1.3 GB") << Twist::InnerGzipNoise << damaged.arg("Software.tar.gz");
}

void tst_UpdateWizardPackage::damagedArchives()
{
    QFETCH(Twist, twist);
    QFETCH(QString, reason);

    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, twist);
    QVERIFY(!package.isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: ")
                                                          + QRegularExpression::escape(reason) + QLatin1Char('$')));
    QVERIFY(!m_wizard->setUpgradeFile(package));
    QCOMPARE(m_wizard->upgradeFileError(), reason);
    QVERIFY(m_wizard->extractionFolder().isEmpty());
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
}

void tst_UpdateWizardPackage::wildcardName()
{
    const QString package = makePackage(QStringLiteral("V1*.tgz"), QStringLiteral("V1*"), goodManifest, Twist::None);
    QVERIFY(!package.isEmpty());
    QVERIFY(m_wizard->setUpgradeFile(package));
    QCOMPARE(m_wizard->extractionFolder(), path(QStringLiteral("extract/V1*")));
    QCOMPARE(m_wizard->packageFiles().value(IUpdateWizardPresenter::CpuOneApplication).file,
             path(QStringLiteral("extract/V1*/Software/software/A1.bc1")));
    const QStringList unpacked = contents(path(QStringLiteral("extract")));
    QVERIFY2(std::all_of(unpacked.cbegin(), unpacked.cend(),
                         [](const QString &entry) { return entry.startsWith(QLatin1String("V1*")); }),
             qPrintable(unpacked.join(QLatin1Char(' '))));

    m_wizard->updateFinished();
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
    QCOMPARE(contents(path(QStringLiteral("outside"))), QStringList{QStringLiteral("secret.bc1")});
}

void tst_UpdateWizardPackage::archiverFailures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("script"); // empty: program is used as it is
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("reason"); // the logged reason, a pattern

    QTest::newRow("not installed") << "/nonexistent/7z" << QByteArray() << 60000 << "did not start";
    QTest::newRow("bad status") << "status" << QByteArray("exit 7") << 60000 << "ended with status 7";
    QTest::newRow("crash") << "crash" << QByteArray("kill -SEGV $$") << 60000 << "crashed";
    QTest::newRow("time-out") << "hang" << QByteArray("exec sleep 30") << 300 << "took longer than 300 ms";
    // Each run well within the time, all of them together not.
    QTest::newRow("time-out of the whole package")
        << "slow" << QByteArray("sleep 0.4\nexec 7z \"$@\"") << 1500 << "took longer than 1500 ms in all";
    QTest::newRow("says nothing") << "silent" << QByteArray("exit 0") << 60000 << "unreadable listing";
    // Lists whatever it is asked, extracts nothing.
    QTest::newRow("extracts nothing") << "lister" << QByteArray("[ \"$1\" = l ] && exec 7z \"$@\"\nexit 0")
                                      << 60000 << "did not unpack to one file";
    // Lists and reads truly, then writes without end: stopped long before
    // its time.
    QTest::newRow("writes more than it lists")
        << "grower"
        << QByteArray("[ \"$1\" != x ] && exec 7z \"$@\"\n"
                      "while :; do head -c 65536 /dev/zero >> \"${3#-o}/grow\"; sleep 0.01; done")
        << 20000 << "unpacks to more than \\d+ bytes";
    // Lists and reads truly, then makes empty files without end.
    QTest::newRow("makes more files than it lists")
        << "multiplier"
        << QByteArray("[ \"$1\" != x ] && exec 7z \"$@\"\n"
                      "n=0; while :; do : > \"${3#-o}/f$n\"; n=$((n + 1)); done")
        << 20000 << "unpacks to more than 1 files and folders";
}

void tst_UpdateWizardPackage::archiverFailures()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, script);
    QFETCH(int, timeout);
    QFETCH(QString, reason);

    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    QVERIFY(!package.isEmpty());
    if (!script.isEmpty())
        program = standIn(path(QStringLiteral("work")), program, script);
    m_wizard->setArchiverProgram(program);
    m_wizard->setArchiverTimeout(timeout);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: .*") + reason));
    QVERIFY(!m_wizard->setUpgradeFile(package));
    QVERIFY(m_wizard->extractionFolder().isEmpty());
    QVERIFY(m_wizard->getReleasePackageVersion().isEmpty());
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());

    // The real archiver afterwards unpacks the same package.
    m_wizard->setArchiverProgram(QStringLiteral("7z"));
    m_wizard->setArchiverTimeout(60000);
    QVERIFY(m_wizard->setUpgradeFile(package));
}

void tst_UpdateWizardPackage::bareArchiverNameFromPathOnly()
{
    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    QVERIFY(!package.isEmpty());
    const QString work = path(QStringLiteral("work"));
    const QString marker = path(QStringLiteral("outside/ran"));
    QVERIFY(!standIn(work, QStringLiteral("vce-archiver-here"), "touch '" + QFile::encodeName(marker) + "'\nexec 7z \"$@\"")
                 .isEmpty());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    m_wizard->setArchiverProgram(QStringLiteral("vce-archiver-here"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: .*did not start")));
    QVERIFY(!m_wizard->setUpgradeFile(package));
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
}

void tst_UpdateWizardPackage::archiverLeavesProcessBehind()
{
    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    QVERIFY(!package.isEmpty());
    // Each of the package's runs leaves a process holding the output for
    // longer than the package's time: waiting for it fails the package.
    m_wizard->setArchiverProgram(
            standIn(path(QStringLiteral("work")), QStringLiteral("starter"), "sleep 6 &\nexec 7z \"$@\""));
    m_wizard->setArchiverTimeout(5000);
    QVERIFY2(m_wizard->setUpgradeFile(package), qPrintable(m_wizard->upgradeFileError()));
    QCOMPARE(m_wizard->packageFiles().size(), 4);
}

void tst_UpdateWizardPackage::emptyPath()
{
    QVERIFY(m_wizard->setUpgradeFile(QString()));
    QVERIFY(m_wizard->getReleasePackageVersion().isEmpty());
    QVERIFY(m_wizard->packageFiles().isEmpty());
    QVERIFY(m_wizard->extractionFolder().isEmpty());
}

void tst_UpdateWizardPackage::unpackedFolderRemoved()
{
    const QString first = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    const QString second = makePackage(QStringLiteral("V3.tgz"), QStringLiteral("V3"), goodManifest, Twist::None);
    QVERIFY(m_wizard->setUpgradeFile(first));
    QVERIFY(QFileInfo(path(QStringLiteral("extract/V2"))).isDir());

    QVERIFY(m_wizard->setUpgradeFile(second));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("extract/V2"))));
    QVERIFY(QFileInfo(path(QStringLiteral("extract/V3"))).isDir());

    m_wizard->initSelectedList(false);
    m_wizard->updateFinished();
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
    QVERIFY(m_wizard->getReleasePackageVersion().isEmpty());
    QVERIFY(m_wizard->packageFiles().isEmpty());
    QVERIFY(m_wizard->boardSelectionList().isEmpty());

    // A package that fails after a good one leaves nothing of either.
    QVERIFY(m_wizard->setUpgradeFile(first));
    QVERIFY(!m_wizard->setUpgradeFile(path(QStringLiteral("media/missing.tgz"))));
    QCOMPARE(contents(path(QStringLiteral("extract"))), QStringList());
}

void tst_UpdateWizardPackage::defaultExtractionRoot()
{
    const QString package = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    auto wizard = std::make_unique<FakeUpdateWizardPresenter>();
    QVERIFY(wizard->setUpgradeFile(package));
    const QString root = QFileInfo(wizard->extractionFolder()).absolutePath();
    QCOMPARE(root, wizard->extractionRoot());
    QVERIFY(root.startsWith(QDir::tempPath() + QLatin1Char('/')));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(root).permissions() & others, QFile::Permissions());

    wizard.reset();
    QVERIFY(!QFileInfo::exists(root));
}

void tst_UpdateWizardPackage::temporaryFolderLeftEmpty()
{
    const QString good = makePackage(QStringLiteral("V2.tgz"), QStringLiteral("V2"), goodManifest, Twist::None);
    const QString bad = makePackage(QStringLiteral("V3.tgz"), QStringLiteral("V3"), goodManifest, Twist::Corrupt);
    const QString temporary = path(QStringLiteral("temporary"));
    QVERIFY(QDir().mkpath(temporary));
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const auto restore = qScopeGuard([&before] {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    });
    QCOMPARE(QDir::tempPath(), temporary);
    FakeUpdateWizardPresenter wizard;

    QVERIFY2(wizard.setUpgradeFile(good), qPrintable(wizard.upgradeFileError()));
    QCOMPARE(contents(temporary).filter(QRegularExpression(QStringLiteral("^vce-update-\\w+$"))).size(), 1);
    wizard.updateFinished();
    QCOMPARE(contents(temporary), QStringList());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: ")));
    QVERIFY(!wizard.setUpgradeFile(bad));
    QCOMPARE(contents(temporary), QStringList());

    QSignalSpy checked(&wizard, &IUpdateWizardPresenter::upgradeFileChecked);
    wizard.checkUpgradeFile(good);
    QVERIFY(checked.wait(60000));
    QCOMPARE(checked.first().first().toBool(), true);
    QVERIFY(!contents(temporary).isEmpty());
    wizard.updateFinished();
    QCOMPARE(contents(temporary), QStringList());
}

void tst_UpdateWizardPackage::baseName_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("base");
    QTest::newRow("tgz") << "/media/usb/V2.1.tgz" << "V2.1";
    QTest::newRow("tar.gz") << "V10.tar.gz" << "V10";
    QTest::newRow("every occurrence") << "V1.tgz.tar.gz" << "V1";
    // A stick's file system or a copy tool may give names in capitals.
    QTest::newRow("suffix in capitals") << "V4.TGZ" << "V4";
    QTest::newRow("long suffix in capitals") << "/media/usb/V1.2.TAR.GZ" << "V1.2";
    QTest::newRow("suffix in mixed case") << "v1.1.Tar.Gz" << "v1.1";
}

void tst_UpdateWizardPackage::baseName()
{
    QFETCH(QString, package);
    QFETCH(QString, base);
    QCOMPARE(IUpdateWizardPresenter::packageBaseName(package), base);
}

QTEST_GUILESS_MAIN(tst_UpdateWizardPackage)
#include "tst_updatewizardpackage.moc"
