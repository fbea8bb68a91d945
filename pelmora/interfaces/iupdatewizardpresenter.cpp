#include "iupdatewizardpresenter.h"

#include "archiver.h"
#include "folderlook.h"
#include "isettings.h"
#include "mediaroot.h"
#include "presentationlogging.h"
#include "presenterregistration.h"

#include <boundedfile.h>
#include <readfile.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace Pelmora {

namespace {

const QStringList &packageSuffixes()
{
    static const QStringList suffixes{QStringLiteral(".tar.gz"), QStringLiteral(".tgz")};
    return suffixes;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Orders texts as versions are read, whatever the locale (the C locale's
// collator ignores numeric mode): a run of digits by its value, so "V9"
// before "V10", and above any other character in its place, so that a name
// that carries no version there ("V<img src=x>") ranks below one that does;
// the rest by letter without regard to case. Texts equal so far keep a
// fixed order by their plain comparison.
int compareVersions(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a.at(i)) && isAsciiDigit(b.at(j))) {
            while (i < a.size() - 1 && a.at(i) == QLatin1Char('0') && isAsciiDigit(a.at(i + 1)))
                ++i;
            while (j < b.size() - 1 && b.at(j) == QLatin1Char('0') && isAsciiDigit(b.at(j + 1)))
                ++j;
            int endA = i;
            int endB = j;
            while (endA < a.size() && isAsciiDigit(a.at(endA)))
                ++endA;
            while (endB < b.size() && isAsciiDigit(b.at(endB)))
                ++endB;
            // Without leading zeros the longer number is the larger.
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            const int digits = a.midRef(i, endA - i).compare(b.midRef(j, endB - j));
            if (digits != 0)
                return digits;
            i = endA;
            j = endB;
            continue;
        }
        if (isAsciiDigit(a.at(i)) != isAsciiDigit(b.at(j)))
            return isAsciiDigit(a.at(i)) ? 1 : -1;
        const QChar x = a.at(i).toCaseFolded();
        const QChar y = b.at(j).toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b);
}

// Removes a file, a link (never what it points to) or a folder with all it
// holds; true when nothing is left.
bool removeTree(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return !info.exists();
}

bool isInside(const QString &canonicalPath, const QString &canonicalFolder)
{
    return !canonicalPath.isEmpty() && !canonicalFolder.isEmpty()
        && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

// Every entry below folder is a plain file or folder that stays inside it.
bool treeStaysInside(const QString &folder, QString *error)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || (!info.isFile() && !info.isDir())
            || !isInside(info.canonicalFilePath(), canonicalFolder)) {
            *error = QStringLiteral("unpacked entry %1 is no plain file inside the package").arg(info.filePath());
            return false;
        }
    }
    return true;
}

// The names along a member path, without empty ones and ".".
QStringList memberPathParts(const QString &path)
{
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

// A relative member path without "..", below top when top is given.
bool memberPathAllowed(const QString &path, const QString &top)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = memberPathParts(path);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return false;
    return top.isEmpty() || parts.first() == top;
}

// Plain files and folders only: no links, devices or pipes.
bool memberKindAllowed(const ArchiveMember &member)
{
    return member.symbolicLink.isEmpty() && member.hardLink.isEmpty()
        && (member.mode.startsWith(QLatin1Char('-')) || member.mode.startsWith(QLatin1Char('d')));
}

// A size as a user reads it: megabytes with one decimal, none when it is
// whole ("256 MB", "255.3 MB").
QString megabytes(qint64 bytes)
{
    const double mb = double(bytes) / (1024.0 * 1024.0);
    if (bytes > 0 && mb < 0.05)
        return QStringLiteral("less than 0.1 MB");
    QString text = QString::number(mb, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + QLatin1String(" MB");
}

// What unpacking one package may still write: bytes, and files and folders.
struct UnpackBudget
{
    qint64 left;
    qint64 limit;
    int entriesLeft;
    int entryLimit;
};

// The files and folders unpacking listing makes: its members and the
// folders their paths imply, counted up to limit + 1.
int entriesMade(const ArchiveListing &listing, int limit)
{
    QSet<QString> entries;
    for (const ArchiveMember &member : listing.members) {
        const QStringList parts = memberPathParts(member.path);
        // From the member up to its first folder already counted, whose
        // own folders are counted with it.
        for (int depth = parts.size(); depth > 0; --depth) {
            const QString path = QStringList(parts.mid(0, depth)).join(QLatin1Char('/'));
            if (entries.contains(path))
                break;
            entries.insert(path);
            if (entries.size() > limit)
                return entries.size();
        }
    }
    return entries.size();
}

// Takes what listing says archive unpacks to from the budget, and checks
// that the disk holding folder has room for it; *entries tells how many
// files and folders it makes.
bool charge(const ArchiveListing &listing, const QString &what, const QString &folder, UnpackBudget *budget,
            int *entries, QString *error)
{
    *entries = entriesMade(listing, budget->entriesLeft);
    if (*entries > budget->entriesLeft) {
        *error = QStringLiteral("the package is too large: unpacked, it makes more than the %1 files and folders "
                                "a package may make")
                     .arg(budget->entryLimit);
        return false;
    }
    budget->entriesLeft -= *entries;
    const qint64 size = listing.unpackedSize();
    if (size > budget->left) {
        *error = QStringLiteral("the package is too large: unpacked, it takes more than the %1 a package may take "
                                "(%2 alone unpacks to %3)")
                     .arg(megabytes(budget->limit), what, megabytes(size));
        return false;
    }
    budget->left -= size;
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < size) {
        *error = QStringLiteral("there is no room to unpack the package: %1 unpacks to %2, but only %3 are free "
                                "in %4")
                     .arg(what, megabytes(size), megabytes(storage.bytesAvailable()), folder);
        return false;
    }
    return true;
}

// A layer the archiver could not read is refused as such; what the
// archiver said goes to the log only.
bool refuseLayer(const QString &what, bool unreadable, QString *error)
{
    if (unreadable) {
        qCInfo(lcPresentation).noquote() << what << "cannot be read:" << *error;
        *error = QStringLiteral("%1 cannot be read; it is damaged or no archive of its kind").arg(what);
    }
    return false;
}

// Unpacks the gzip layer of archive into the new folder; the one file it
// yields is tarPath.
bool unpackGzipLayer(const Archiver &archiver, const QString &archive, const QString &what, const QString &folder,
                     UnpackBudget *budget, QString *tarPath, QString *error)
{
    ArchiveListing listing;
    bool unreadable = false;
    if (!archiver.list(archive, &listing, error, budget->entriesLeft, &unreadable))
        return refuseLayer(what, unreadable, error);
    if (listing.type != QLatin1String("gzip") || listing.members.size() != 1
        || listing.members.first().path.contains(QLatin1Char('/'))
        || !memberPathAllowed(listing.members.first().path, QString())) {
        *error = QStringLiteral("%1 is no gzip-compressed archive of one file").arg(what);
        return false;
    }
    // The size a gzip listing gives is what the stream's last bytes claim,
    // noise in a damaged stream: the stream is read through once, writing
    // nothing, for what it holds.
    qint64 size = 0;
    if (!archiver.measure(archive, budget->left, &size, error, &unreadable))
        return refuseLayer(what, unreadable, error);
    if (size > budget->left) {
        *error = QStringLiteral("the package is too large: unpacked, it takes more than the %1 a package may take")
                     .arg(megabytes(budget->limit));
        return false;
    }
    listing.members.first().size = size;
    int made = 0;
    if (!QDir().mkpath(folder) || !charge(listing, what, folder, budget, &made, error)
        || !archiver.extract(archive, folder, listing.unpackedSize(), made, error))
        return false;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.size() != 1 || entries.first().isSymLink() || !entries.first().isFile()) {
        *error = QStringLiteral("%1 did not unpack to one file").arg(what);
        return false;
    }
    // A name of our own: the name the archive carries is never used.
    *tarPath = folder + QLatin1String("/layer.tar");
    if (entries.first().filePath() != *tarPath && !QFile::rename(entries.first().filePath(), *tarPath)) {
        *error = QStringLiteral("cannot rename %1").arg(entries.first().filePath());
        return false;
    }
    return true;
}

// Unpacks the tar archive into folder when it holds plain files and
// folders only, all below top when given.
bool unpackTarLayer(const Archiver &archiver, const QString &tar, const QString &what, const QString &top,
                    const QString &folder, UnpackBudget *budget, QString *error)
{
    ArchiveListing listing;
    bool unreadable = false;
    if (!archiver.list(tar, &listing, error, budget->entriesLeft, &unreadable))
        return refuseLayer(what, unreadable, error);
    if (listing.type != QLatin1String("tar")) {
        *error = QStringLiteral("%1 is a %2 archive, not tar").arg(what, listing.type);
        return false;
    }
    for (const ArchiveMember &member : qAsConst(listing.members)) {
        if (memberPathAllowed(member.path, QString()) && !memberPathAllowed(member.path, top)) {
            // A package renamed after it was made ("V4.0 (1).tgz"): what
            // the user can mend is the name.
            const QString folder = ISettings::shownText(memberPathParts(member.path).first());
            *error = QStringLiteral("the package's folder \"%1\" does not match its name \"%2\": rename the "
                                    "package file to \"%1.tgz\" and choose it again")
                         .arg(folder, ISettings::shownText(top));
            return false;
        }
        if (!memberPathAllowed(member.path, top) || !memberKindAllowed(member)) {
            *error = QStringLiteral("refused archive member %1").arg(member.path);
            return false;
        }
    }
    int made = 0;
    return QDir().mkpath(folder) && charge(listing, what, folder, budget, &made, error)
        && archiver.extract(tar, folder, listing.unpackedSize(), made, error);
}

// The manifest's digest is the MD5 of the inner archive, in hexadecimal of
// either letter case. The archive is opened as a file from outside is
// (qel::openBoundedFile): a named pipe put in its place would hold the
// program, and it holds at most maxBytes.
bool digestMatches(const QString &file, const QString &digest, qint64 maxBytes)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    const QString expected = digest.trimmed();
    if (!hex.match(expected).hasMatch())
        return false;
    QFile input;
    QString error;
    if (!qel::openBoundedFile(file, maxBytes, input, &error)) {
        qCWarning(lcPresentation).noquote() << "Cannot read" << file << ":" << error;
        return false;
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&input))
        return false;
    return QString::fromLatin1(hash.result().toHex()).compare(expected, Qt::CaseInsensitive) == 0;
}

// Copies the package to copy, through a file opened as one from outside
// is (qel::openBoundedFile): it never waits on what is no regular file,
// and copies at most limit bytes. *size: the package's bytes, also when
// they are more than limit.
bool copyPackage(const QString &package, const QString &copy, qint64 limit, qint64 *size, QString *error)
{
    QFile in;
    if (!qel::openBoundedFile(package, limit, in, error)) {
        *size = QFileInfo(package).size();
        return false;
    }
    *size = in.size();
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = out.errorString();
        return false;
    }
    char buffer[65536];
    for (qint64 left = *size; left > 0;) {
        const qint64 read = in.read(buffer, qMin<qint64>(left, sizeof buffer));
        if (read <= 0 || out.write(buffer, read) != read) {
            *error = read <= 0 ? in.errorString() : out.errorString();
            return false;
        }
        left -= read;
    }
    if (!out.flush()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

bool isPackageName(const QString &name)
{
    if (name.isEmpty() || !QStringLiteral("VETSvets").contains(name.at(0)))
        return false;
    for (const QString &suffix : packageSuffixes()) {
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString packageVersion(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    for (const QString &suffix : packageSuffixes()) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return name.left(name.size() - suffix.size());
    }
    return name;
}

// The packages on the removable media, highest version first, by the
// package's name wherever it lies: V10 before V9, V9.1 before V9. The same
// name twice: by folder.
QStringList findPackages(const std::function<bool()> &stopped)
{
    using P = IUpdateWizardPresenter;
    QStringList packages;
    for (const QString &medium : removableMedia(mediaRoots())) {
        const LookFinding finding =
            lookThrough(medium, {P::PackageDepth, P::MaxSearchedFolders, P::MaxSearchedEntries}, isPackageName, stopped);
        if (finding.cut)
            qCInfo(lcPresentation).noquote() << "Firmware packages were looked for in part of" << medium
                                             << "only: it holds more than" << P::MaxSearchedFolders << "folders or"
                                             << P::MaxSearchedEntries << "entries";
        packages += finding.found;
    }
    std::sort(packages.begin(), packages.end(), [](const QString &a, const QString &b) {
        const int order = compareVersions(packageVersion(a), packageVersion(b));
        return order != 0 ? order > 0 : compareVersions(a, b) > 0;
    });
    return packages;
}

} // namespace

// One unpacking of a package: what it needs, and the record it makes.
struct IUpdateWizardPresenter::Unpacking
{
    QString package;
    QString root; // the extraction root
    QString archiver;
    int timeout = 0;
    qint64 limit = 0;
    std::shared_ptr<std::atomic<bool>> stop;

    QString folder; // the package's folder, once made
    QString releaseVersion;
    QList<PackageFile> files;
    QString error;
};

namespace {

// Reads the manifest into the record; the firmware paths are built below
// folder, where the inner archive unpacks.
bool readManifest(const QString &manifest, const QString &folder, QString *releaseVersion, QList<PackageFile> *files,
                  QString *digest)
{
    // A manifest holds a dozen short lines.
    constexpr qint64 maxManifestBytes = qint64(1) << 20;
    const qel::FileContent file = qel::readFile(manifest, maxManifestBytes);
    if (!file.read()) {
        qCWarning(lcPresentation).noquote() << "Update manifest" << manifest << "not read:" << file.error;
        return false;
    }
    enum Field { ReleaseVersion, Digest, FilePath, FileVersion };
    struct Key
    {
        QLatin1String text;
        Field field;
        int entry;
    };
    using P = IUpdateWizardPresenter;
    // Tried in this order; the first key a line begins with decides, and
    // only that beginning is cut off.
    static const Key keys[] = {
        {QLatin1String("RV="), ReleaseVersion, -1},
        {QLatin1String("MD5="), Digest, -1},
        {QLatin1String("L1="), FilePath, P::CpuOneBootLoader},
        {QLatin1String("LV1="), FileVersion, P::CpuOneBootLoader},
        {QLatin1String("L2="), FilePath, P::CpuTwoBootLoader},
        {QLatin1String("LV2="), FileVersion, P::CpuTwoBootLoader},
        {QLatin1String("A1="), FilePath, P::CpuOneApplication},
        {QLatin1String("AV1="), FileVersion, P::CpuOneApplication},
        {QLatin1String("A2="), FilePath, P::CpuTwoApplication},
        {QLatin1String("AV2="), FileVersion, P::CpuTwoApplication},
    };
    const QString software = folder + QLatin1String("/software/");
    QTextStream in(file.bytes);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        for (const Key &key : keys) {
            if (!line.startsWith(key.text))
                continue;
            const QString value = line.mid(key.text.size());
            switch (key.field) {
            case ReleaseVersion:
                *releaseVersion = value;
                break;
            case Digest:
                *digest = value;
                break;
            case FilePath:
                (*files)[key.entry].file = software + value;
                break;
            case FileVersion:
                (*files)[key.entry].version = value;
                break;
            }
            break;
        }
    }
    return true;
}

} // namespace

IUpdateWizardPresenter::IUpdateWizardPresenter()
{
    // A medium comes or goes in a root or a user folder of one, or in the
    // mount table; what lies on a medium is looked at only when asked.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &IUpdateWizardPresenter::mediaChanged);
    watchMediaFolders(m_watcher, mediaRoots());
    watchMounts(this, [this] { mediaChanged(); });
    registerPresenterType<IUpdateWizardPresenter>("IUpdateWizardPresenter");
}

IUpdateWizardPresenter::~IUpdateWizardPresenter()
{
    // A look is not waited for: it stops at its next entry.
    m_packageLook.stop();
    *m_stop = true;
    if (m_unpack.joinable())
        m_unpack.join();
    removeUnpackedPackage();
    clearBoardSelectionList();
}

void IUpdateWizardPresenter::init() {}

void IUpdateWizardPresenter::handleLanguageChanged() {}

QString IUpdateWizardPresenter::boardSelectTextOne() const
{
    return tr("Select which boards to update.");
}

QString IUpdateWizardPresenter::boardSelectTextTwo() const
{
    return {};
}

QString IUpdateWizardPresenter::coreSelectTextOne() const
{
    return tr("Each monitoring board contains two CPUs. Typically, the procedure is to update both CPUs.");
}

QString IUpdateWizardPresenter::coreSelectTextTwo() const
{
    return QStringLiteral("If required, there is an option to select a single CPU.");
}

QString IUpdateWizardPresenter::coreSelectTypeTextOne() const
{
    return tr("Typically, the procedure is to update the Application only.");
}

QString IUpdateWizardPresenter::coreSelectTypeTextTwo() const
{
    return tr("If required, there is an option to update the Boot Loader.");
}

QString IUpdateWizardPresenter::coreSelectTypeText() const
{
    return QStringLiteral("Select TYPE");
}

QString IUpdateWizardPresenter::fileSelectTextOne() const
{
    return {};
}

QString IUpdateWizardPresenter::fileSelectTextTwo() const
{
    return {};
}

QString IUpdateWizardPresenter::summaryTextOne() const
{
    return tr("Review the summary of selections before proceeding with the update.");
}

QString IUpdateWizardPresenter::summaryTextTwo() const
{
    return tr("If changes are necessary, navigate to the appropriate selection page using the previous button.");
}

double IUpdateWizardPresenter::totalProgress() const
{
    return 0.0;
}

QString IUpdateWizardPresenter::overallProgressState() const
{
    return {};
}

QStringList IUpdateWizardPresenter::getCoreSelectionList()
{
    static const QStringList cores{QStringLiteral("CPU 1 and CPU 2"), QStringLiteral("CPU 1 Only"),
                                   QStringLiteral("CPU 2 Only")};
    return cores;
}

QStringList IUpdateWizardPresenter::updateFileList(int type) const
{
    // A finding not yet read answers this call; else the media are looked
    // at again.
    if (!m_searching && !m_packagesUnread)
        startPackageSearch();
    m_packagesUnread = false;
    QStringList packages = m_packages;
    if (type == UpgradeCustom)
        packages.append(tr("None - Manually select files"));
    return packages;
}

void IUpdateWizardPresenter::startPackageSearch() const
{
    m_searching = true;
    auto *self = const_cast<IUpdateWizardPresenter *>(this);
    Q_EMIT self->searchingPackagesChanged();
    m_packageLook.start([](const std::function<bool()> &stopped) { return findPackages(stopped); },
                        [self](const QStringList &packages) { self->packagesFound(packages); });
}

void IUpdateWizardPresenter::packagesFound(const QStringList &packages)
{
    m_searching = false;
    // A medium came or went while the look ran: what it found may be gone.
    if (std::exchange(m_searchAgain, false)) {
        startPackageSearch();
        return;
    }
    Q_EMIT searchingPackagesChanged();
    if (packages == m_packages)
        return;
    m_packages = packages;
    m_packagesUnread = true;
    Q_EMIT updateFilesChanged();
}

void IUpdateWizardPresenter::mediaChanged()
{
    watchMediaFolders(m_watcher, mediaRoots());
    if (m_searching)
        m_searchAgain = true;
    // Packages of a medium that went are offered no longer; the screens
    // ask again, and a look finds what came.
    const QStringList media = removableMedia(mediaRoots());
    QStringList kept;
    for (const QString &package : qAsConst(m_packages)) {
        for (const QString &medium : media) {
            if (package.startsWith(medium + QLatin1Char('/'))) {
                kept.append(package);
                break;
            }
        }
    }
    m_packages = kept;
    m_packagesUnread = false;
    Q_EMIT updateFilesChanged();
}

void IUpdateWizardPresenter::setFileType(int index)
{
    m_fileType = index;
}

int IUpdateWizardPresenter::getFileType()
{
    return m_fileType;
}

void IUpdateWizardPresenter::updateFinished()
{
    removeUnpackedPackage();
    clearBoardSelectionList();
}

void IUpdateWizardPresenter::initSelectedList(bool)
{
    const QList<int> boards = getBoardList();
    for (int i = 0; i < boards.size(); ++i) {
        if (i < m_boardSelectionList.size()) {
            m_boardSelectionList.at(i)->selected = false;
        } else {
            auto *entry = new BoardSelection;
            entry->board = boards.at(i);
            m_boardSelectionList.append(entry);
        }
    }
}

int IUpdateWizardPresenter::upgradeSelectionTypes() const
{
    return NumUpgradeTypes;
}

QString IUpdateWizardPresenter::upgradeSelectionType(unsigned int upgradeType) const
{
    switch (upgradeType) {
    case UpgradeTypical:
        return QStringLiteral("Typical Update - Install selected firmware version to all system components");
    case UpgradeCustom:
        return QStringLiteral(
            "Custom Update - Choose which system components to update with the selected firmware version");
    default:
        return {};
    }
}

QUrl IUpdateWizardPresenter::controlUpgradeSubPanel(unsigned int) const
{
    return {};
}

bool IUpdateWizardPresenter::mayUpdate() const
{
    return true;
}

bool IUpdateWizardPresenter::setUpgradeFile(const QString &upgradeFile)
{
    // Unpacking a package is the firmware update's first step.
    if (!upgradeFile.isEmpty() && !mayUpdate()) {
        m_upgradeFileError = tr("Only a service user may update the firmware.");
        return false;
    }
    m_upgradeFileError.clear();
    removeUnpackedPackage();
    if (upgradeFile.isEmpty())
        return true;
    Unpacking unpacking = unpackingOf(upgradeFile);
    const bool ok = unpackPackage(unpacking);
    return takeUnpacked(unpacking, ok);
}

void IUpdateWizardPresenter::checkUpgradeFile(const QString &upgradeFile)
{
    if (m_checking) {
        qCWarning(lcPresentation) << "Firmware package" << upgradeFile << "not checked: another one is unpacked";
        QMetaObject::invokeMethod(this, [this] { Q_EMIT upgradeFileChecked(false); }, Qt::QueuedConnection);
        return;
    }
    if (!upgradeFile.isEmpty() && !mayUpdate()) {
        m_upgradeFileError = tr("Only a service user may update the firmware.");
        QMetaObject::invokeMethod(this, [this] { Q_EMIT upgradeFileChecked(false); }, Qt::QueuedConnection);
        return;
    }
    m_upgradeFileError.clear();
    removeUnpackedPackage();
    m_checking = true;
    Q_EMIT checkingUpgradeFileChanged();
    if (m_unpack.joinable())
        m_unpack.join();
    Unpacking unpacking = unpackingOf(upgradeFile);
    m_unpack = std::thread([this, unpacking]() mutable {
        const bool ok = unpacking.package.isEmpty() || unpackPackage(unpacking);
        if (*unpacking.stop)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, unpacking, ok]() mutable {
                if (m_unpack.joinable())
                    m_unpack.join();
                const bool taken = unpacking.package.isEmpty() || takeUnpacked(unpacking, ok);
                m_checking = false;
                Q_EMIT checkingUpgradeFileChanged();
                Q_EMIT upgradeFileChecked(taken);
            },
            Qt::QueuedConnection);
    });
}

IUpdateWizardPresenter::Unpacking IUpdateWizardPresenter::unpackingOf(const QString &upgradeFile) const
{
    Unpacking unpacking;
    unpacking.package = upgradeFile;
    if (!upgradeFile.isEmpty())
        unpacking.root = extractionRoot();
    unpacking.archiver = m_archiverProgram;
    unpacking.timeout = m_archiverTimeout;
    unpacking.limit = m_unpackLimit;
    unpacking.stop = m_stop;
    return unpacking;
}

bool IUpdateWizardPresenter::takeUnpacked(Unpacking &unpacking, bool ok)
{
    if (!ok) {
        // On one line for the screen: an archiver's output has blank lines.
        m_upgradeFileError = unpacking.error.simplified();
        releaseDefaultExtractionRoot();
        return false;
    }
    m_extractionFolder = unpacking.folder;
    m_releaseVersion = unpacking.releaseVersion;
    m_packageFiles = unpacking.files;
    return true;
}

void IUpdateWizardPresenter::setBoardSelected(int board, bool checked)
{
    if (board < 0 || board >= m_boardSelectionList.size()) {
        qCDebug(lcPresentation) << "board out of bounds";
        return;
    }
    m_boardSelectionList.at(board)->selected = checked;
}

bool IUpdateWizardPresenter::isBoardSelected(int board)
{
    if (board < 0 || board >= m_boardSelectionList.size())
        return false;
    return m_boardSelectionList.at(board)->selected;
}

void IUpdateWizardPresenter::clearSelected()
{
    for (BoardSelection *entry : qAsConst(m_boardSelectionList))
        entry->selected = false;
}

QString IUpdateWizardPresenter::extractionRoot() const
{
    if (!m_extractionRoot.isEmpty())
        return m_extractionRoot;
    if (!m_defaultExtractionRoot) {
        // A fresh name made by the system, readable by this user only.
        m_defaultExtractionRoot =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1String("/vce-update-XXXXXX"));
        if (!m_defaultExtractionRoot->isValid())
            qCWarning(lcPresentation) << "Cannot make a folder to unpack packages in:"
                                      << m_defaultExtractionRoot->errorString();
    }
    return m_defaultExtractionRoot->isValid() ? m_defaultExtractionRoot->path() : QString();
}

void IUpdateWizardPresenter::setExtractionRoot(const QString &root)
{
    m_extractionRoot = root.isEmpty() ? QString() : QDir::cleanPath(root);
}

QString IUpdateWizardPresenter::packageBaseName(const QString &packagePath)
{
    // A stick's file system or a copy tool may give the name in capitals:
    // the suffixes count in any case, as the package list takes them.
    QString name = QFileInfo(packagePath).fileName();
    for (const QString &suffix : packageSuffixes())
        name.remove(suffix, Qt::CaseInsensitive);
    return name;
}

void IUpdateWizardPresenter::clearBoardSelectionList()
{
    qDeleteAll(m_boardSelectionList);
    m_boardSelectionList.clear();
}

bool IUpdateWizardPresenter::unpackPackage(Unpacking &u)
{
    const QString &package = u.package;
    QString error;
    auto fail = [&u, &package, &error](const QString &reason = QString()) {
        const QString why = !reason.isEmpty() ? reason
            : !error.isEmpty()                  ? error
                                                : QStringLiteral("the package could not be unpacked");
        qCWarning(lcPresentation).noquote() << "Firmware package" << package << "refused:" << why;
        u.error = why;
        // Nothing of a refused package stays.
        if (!u.folder.isEmpty() && !removeTree(u.folder))
            qCWarning(lcPresentation) << "Could not remove unpacked package" << u.folder;
        u.folder.clear();
        u.releaseVersion.clear();
        u.files.clear();
        return false;
    };

    const QString base = packageBaseName(package);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return fail(QStringLiteral("no usable base name"));
    const QString root = u.root;
    if (root.isEmpty() || !QDir().mkpath(root))
        return fail(QStringLiteral("no folder to unpack in"));
    const QString folder = root + QLatin1Char('/') + base;
    if (!removeTree(folder))
        return fail(QStringLiteral("cannot remove the earlier %1").arg(folder));
    // Everything is unpacked below here under names of our own, never the
    // package's (the archiver expands "*" in a target folder), and only
    // the finished tree is moved to folder. It goes, with whatever it
    // holds, on every return.
    QTemporaryDir staging(root + QLatin1String("/.unpack-XXXXXX"));
    if (!staging.isValid())
        return fail(staging.errorString());
    // One time limit for every archiver run of the package.
    const Archiver archiver(u.archiver, u.timeout, u.stop.get());
    UnpackBudget budget{u.limit, u.limit, MaxUnpackedEntries, MaxUnpackedEntries};

    // Unpacked from a copy of our own: the medium may change meanwhile.
    // The copy counts like everything else unpacking writes.
    const QString copy = staging.filePath(QStringLiteral("package.tgz"));
    qint64 packageSize = 0;
    if (!copyPackage(package, copy, budget.left, &packageSize, &error)) {
        if (packageSize > budget.left)
            return fail(QStringLiteral("the package is too large: its file holds %1, more than the %2 a package "
                                       "may take unpacked")
                            .arg(megabytes(packageSize), megabytes(budget.limit)));
        return fail(QStringLiteral("cannot copy the package: %1").arg(error));
    }
    budget.left -= packageSize;
    const QString outer = QStringLiteral("the package");
    QString tar;
    if (!unpackGzipLayer(archiver, copy, outer, staging.filePath(QStringLiteral("package")), &budget, &tar, &error))
        return fail();
    QFile::remove(copy);
    const QString tree = staging.filePath(QStringLiteral("tree"));
    if (!unpackTarLayer(archiver, tar, outer, base, tree, &budget, &error))
        return fail();
    QFile::remove(tar);
    if (!treeStaysInside(tree, &error))
        return fail();
    const QString staged = staging.filePath(QStringLiteral("staged"));
    if (!QFileInfo(tree + QLatin1Char('/') + base).isDir())
        return fail(QStringLiteral("no folder %1 in the package").arg(base));
    if (!QDir().rename(tree + QLatin1Char('/') + base, staged))
        return fail(QStringLiteral("cannot move the package to %1").arg(staged));

    // The inner archive unpacks into a folder of its own, named after it,
    // so that none of its members can take the place of the manifest or
    // the archive checked here.
    const QString innerFolder = QStringLiteral("/Software");
    for (int i = 0; i < 4; ++i)
        u.files.append(PackageFile());
    QString digest;
    if (!readManifest(staged + QLatin1String("/Manifest.txt"), folder + innerFolder, &u.releaseVersion, &u.files,
                      &digest))
        return fail(QStringLiteral("no readable manifest"));
    const QString software = staged + QLatin1String("/Software.tar.gz");
    if (!digestMatches(software, digest, u.limit))
        return fail(QStringLiteral("the manifest's MD5 does not match Software.tar.gz"));

    const QString innerName = QStringLiteral("Software.tar.gz");
    QString inner;
    if (!unpackGzipLayer(archiver, software, innerName, staging.filePath(QStringLiteral("software")), &budget,
                         &inner, &error)
        || !unpackTarLayer(archiver, inner, innerName, QString(), staged + innerFolder, &budget, &error))
        return fail();
    QFile::remove(inner);
    if (!treeStaysInside(staged, &error))
        return fail();
    if (!QDir().rename(staged, folder))
        return fail(QStringLiteral("cannot move the package to %1").arg(folder));
    u.folder = folder;

    // Every firmware file lies below the inner archive's "software" folder:
    // a manifest value may not name the manifest or any other file.
    const QString canonicalSoftware =
        QFileInfo(folder + innerFolder + QLatin1String("/software")).canonicalFilePath();
    for (const PackageFile &entry : qAsConst(u.files)) {
        if (entry.file.isEmpty())
            return fail(QStringLiteral("the manifest names fewer than four firmware files"));
        const QFileInfo info(entry.file);
        if (!info.isFile() || !isInside(info.canonicalFilePath(), canonicalSoftware))
            return fail(QStringLiteral("no firmware file %1 in the package's software folder").arg(entry.file));
    }
    return true;
}

void IUpdateWizardPresenter::removeUnpackedPackage()
{
    if (!m_extractionFolder.isEmpty() && !removeTree(m_extractionFolder))
        qCWarning(lcPresentation) << "Could not remove unpacked package" << m_extractionFolder;
    m_extractionFolder.clear();
    m_releaseVersion.clear();
    m_packageFiles.clear();
    // An unpacking that runs works in the folder.
    if (!m_checking)
        releaseDefaultExtractionRoot();
}

void IUpdateWizardPresenter::releaseDefaultExtractionRoot()
{
    // The next package gets a fresh folder of its own again.
    if (m_extractionFolder.isEmpty())
        m_defaultExtractionRoot.reset();
}

} // namespace Pelmora
