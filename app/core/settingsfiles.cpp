#include "settingsfiles.h"

#include "settings.h"
#include "settingslogging.h"

#include <readfile.h>
#include <replacefile.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

namespace App {
namespace SettingsFiles {

namespace {

const char programFolder[] = "vandrel-configuration-editor";

QString &rootOverride()
{
    static QString root;
    return root;
}

// The owner-only folder that replaced an unusable root.
QString &fallbackRoot()
{
    static QString root;
    return root;
}

QString &keptRootOverride()
{
    static QString root;
    return root;
}

constexpr QFileDevice::Permissions ownerDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser;

// True when `path` is `root` itself (orEqual) or lies below it.
bool isBelow(const QString &path, const QString &root, bool orEqual)
{
    if (path == root)
        return orEqual;
    return path.startsWith(root + QLatin1Char('/'));
}

bool processRunning(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Removes `dir` and the folders below it that are empty, deepest first;
// whatever holds a file stays.
void removeEmptyFolders(const QString &dir)
{
    const QStringList children = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &child : children)
        removeEmptyFolders(dir + QLatin1Char('/') + child);
    QDir().rmdir(dir);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The first line of a kept copy: an INI comment naming its settings file.
QByteArray keptCopyHeader(const QString &settingsFile)
{
    QByteArray path = QFile::encodeName(QDir::cleanPath(QFileInfo(settingsFile).absoluteFilePath()));
    path.replace('\n', ' ');
    return "; Settings not saved to " + path + '\n';
}

// The second line of a kept copy whose run's changes are known: the keys,
// percent-encoded, each after a space.
const QByteArray changesMark = QByteArrayLiteral("; Changed by its run:");

// The process whose copies a folder of the root holds: "<pid>" the run's,
// "<pid>-<unique>" a store's of it that did not hold its file's lock; -1 for
// any other name.
qint64 folderProcess(const QString &name)
{
    const QString number = name.section(QLatin1Char('-'), 0, 0);
    bool ok = false;
    const qint64 pid = number.toLongLong(&ok);
    if (!ok || QString::number(pid) != number || name.size() == number.size() + 1)
        return -1;
    return pid;
}

// `path` below `folder`: a drive prefix ("D:") dropped when there is one,
// and "." and ".." segments resolved, so that it never leaves the folder.
QString copyPathBelow(const QString &folder, const QString &path)
{
    QString rest = path;
    if (rest.size() >= 2 && rest.at(1) == QLatin1Char(':') && rest.at(0).isLetter())
        rest.remove(0, 2);

    QStringList segments;
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments.append(part);
    }

    QString result = folder;
    if (!segments.isEmpty())
        result += QLatin1Char('/') + segments.join(QLatin1Char('/'));
    return result;
}

} // namespace

namespace {

// The root when no fallback replaced it.
QString defaultRoot()
{
    if (!rootOverride().isEmpty())
        return rootOverride();
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir::cleanPath(runtime + QLatin1Char('/') + QLatin1String(programFolder));
}

// Every folder that a run of this user may have left plain or kept copies
// in: the root, the default one when a fallback replaced it, and the
// fallback folders of other runs in the temporary folder (this user's own
// folders only, never a link).
QStringList privateRoots()
{
    QStringList roots{privateRoot()};
    if (!roots.contains(defaultRoot()))
        roots << defaultRoot();
    // A root set apart (tests) has none of other runs.
    if (!rootOverride().isEmpty())
        return roots;
    const QDir temp(QDir::tempPath());
    const QStringList fallbacks = temp.entryList({QLatin1String(programFolder) + QLatin1String("-??????")},
                                                 QDir::Dirs | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : fallbacks) {
        const QString folder = QDir::cleanPath(temp.filePath(name));
        if (!roots.contains(folder) && QFileInfo(folder).ownerId() == uint(::geteuid()))
            roots << folder;
    }
    return roots;
}

} // namespace

QString privateRoot()
{
    if (!fallbackRoot().isEmpty())
        return fallbackRoot();
    return defaultRoot();
}

void setPrivateRoot(const QString &root)
{
    rootOverride() = root.isEmpty() ? QString() : QDir::cleanPath(root);
    fallbackRoot().clear();
}

namespace {

// A new owner-only folder in the temporary folder, as the root for the rest
// of the process; false when none can be made. mkdtemp makes it owner-only
// under a name nobody could foresee.
bool makeFallbackRoot()
{
    // The temporary folder is empty when it does not exist.
    const QString temp = QDir::tempPath();
    QByteArray pattern = QFile::encodeName(temp + QLatin1Char('/') + QLatin1String(programFolder)
                                           + QLatin1String("-XXXXXX"));
    if (temp.isEmpty() || !::mkdtemp(pattern.data()))
        return false;
    fallbackRoot() = QDir::cleanPath(QFile::decodeName(pattern));
    return true;
}

} // namespace

bool preparePrivateRoot()
{
    const QString root = privateRoot();
    if (makePrivateDir(root))
        return true;
    if (!makeFallbackRoot()) {
        qCCritical(lcSettings).noquote() << "No private folder for the plain settings copies:" << root
                                         << "cannot be made this user's own, nor a folder in"
                                         << QDir::tempPath();
        return false;
    }
    qCWarning(lcSettings).noquote() << "Folder" << root << "cannot be made this user's own; the plain settings"
                                    << "copies go to" << fallbackRoot();
    return true;
}

bool moveToFallbackRoot()
{
    const QString root = privateRoot();
    const QString previous = fallbackRoot();
    if (!makeFallbackRoot()) {
        fallbackRoot() = previous;
        return false;
    }
    qCWarning(lcSettings).noquote() << "The plain settings copies go to" << fallbackRoot() << "in place of" << root;
    return true;
}

QString temporaryFolder()
{
    const QString temp = QDir::tempPath();
    return !temp.isEmpty() ? temp : QDir::cleanPath(qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp")));
}

void removeEmptyFallbackRoot()
{
    if (!fallbackRoot().isEmpty() && QDir().rmdir(fallbackRoot()))
        fallbackRoot().clear();
}

QString privateCopyPath(const QString &root, const QString &path, qint64 pid)
{
    return copyPathBelow(QDir::cleanPath(root) + QLatin1Char('/') + QString::number(pid), path);
}

QString privateCopyPath(const QString &path)
{
    return privateCopyPath(privateRoot(), QFileInfo(path).absoluteFilePath(), QCoreApplication::applicationPid());
}

QString createUnlockedCopyPath(const QString &path)
{
    const QString root = privateRoot();
    if (!makePrivateDir(root))
        return {};
    // mkdtemp makes it owner-only under a name no other store has.
    QByteArray pattern = QFile::encodeName(root + QLatin1Char('/')
                                           + QString::number(QCoreApplication::applicationPid())
                                           + QLatin1String("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return {};
    return copyPathBelow(QDir::cleanPath(QFile::decodeName(pattern)), QFileInfo(path).absoluteFilePath());
}

bool makePrivateDir(const QString &dir)
{
    const QString root = privateRoot();
    const QString target = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    if (!isBelow(target, root, true))
        return QDir().mkpath(target);

    if (!QDir().mkpath(root))
        return false;
    // The root is ours alone whatever created it; a folder of another user
    // stays open to that user whatever its mode, and a link may lead there.
    const QFileInfo rootInfo(root);
    if (rootInfo.isSymLink() || !rootInfo.isDir() || rootInfo.ownerId() != uint(::geteuid()))
        return false;
    if (!QFile::setPermissions(root, ownerDir))
        return false;

    QString current = root;
    const QStringList parts = target.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        if (QFileInfo(current).isDir())
            continue;
        if (!QDir().mkdir(current) || !QFile::setPermissions(current, ownerDir))
            return false;
    }
    return true;
}

QString createUniqueCopy(const QString &name)
{
    const QString folder = privateRoot() + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid());
    if (!makePrivateDir(folder))
        return {};
    QString hint = QFileInfo(name).fileName();
    if (hint.isEmpty())
        hint = QStringLiteral("copy");
    QTemporaryFile file(folder + QLatin1Char('/') + hint + QLatin1String(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

bool restrictFileToOwner(const QString &file)
{
    return QFile::setPermissions(file, ownerFile);
}

void removeWithEmptyParents(const QString &file)
{
    if (file.isEmpty())
        return;
    QFile::remove(file);
    const QString root = privateRoot();
    QString dir = QDir::cleanPath(QFileInfo(file).absolutePath());
    while (isBelow(dir, root, false)) {
        if (!QDir().rmdir(dir))
            break;
        dir = QFileInfo(dir).absolutePath();
    }
}

QString asStartedPath(const QString &copy)
{
    return copy + QLatin1String(".as-started");
}

void removeWorkingCopy(const QString &copy)
{
    if (copy.isEmpty())
        return;
    QFile::remove(asStartedPath(copy));
    removeWithEmptyParents(copy);
}

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

QString unusedName(const QString &base)
{
    QString name = base;
    for (int n = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

bool syncToDisk(const QString &path, QString *error)
{
    // Opened so that nothing in its place can hold the program, and no link
    // is followed: only a file or a folder is synced.
    const int handle = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    struct stat info;
    const bool kind = handle >= 0 && ::fstat(handle, &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
    if (handle >= 0 && !kind)
        errno = EINVAL;
    bool synced = kind && ::fsync(handle) == 0;
    // A file system without separate folder data refuses a folder's sync.
    if (!synced && kind && errno == EINVAL && S_ISDIR(info.st_mode))
        synced = true;
    if (!synced && error)
        *error = systemError();
    if (handle >= 0)
        ::close(handle);
    return synced;
}

QString writeProblem(const QString &path, qint64 size)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    int error = 0;
    struct stat info;
    struct statvfs space;
    if (::lstat(file.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
    } else if (::access(folder.constData(), W_OK | X_OK) != 0) {
        error = errno;
    } else if (::statvfs(folder.constData(), &space) == 0) {
        if (space.f_flag & ST_RDONLY)
            error = EROFS;
        else if (qint64(space.f_bavail) * qint64(space.f_frsize) < qMax<qint64>(size, 1)
                 || (space.f_files > 0 && space.f_favail == 0))
            error = ENOSPC;
    }
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

QString keptRoot()
{
    if (!keptRootOverride().isEmpty())
        return keptRootOverride();
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                           + QLatin1String("/unsaved-settings"));
}

void setKeptRoot(const QString &root)
{
    keptRootOverride() = root.isEmpty() ? QString() : QDir::cleanPath(root);
}

namespace {

// Writes the kept copy `text` encrypted into `folder`: its path, or empty
// with the reason.
QString writeKeptCopy(const QString &folder, const QByteArray &text, const QString &settingsFile, qint64 pid,
                      QString *error)
{
    const bool isPrivate = isBelow(folder, privateRoot(), true);
    if (!(isPrivate ? makePrivateDir(folder) : QDir().mkpath(folder))) {
        *error = QStringLiteral("the folder cannot be made");
        return {};
    }
    if (!isPrivate)
        QFile::setPermissions(folder, ownerDir);
    int cryptError = 0;
    const QByteArray cipher = Settings::encrypt(text, &cryptError);
    if (cryptError != 0) {
        *error = QStringLiteral("it could not be encrypted (error %1)").arg(cryptError);
        return {};
    }
    const QString kept = unusedName(folder + QStringLiteral("/unsaved-%1-%2-%3")
                                                     .arg(timeStamp(), QString::number(pid),
                                                          QFileInfo(settingsFile).fileName()));
    QFile out(kept);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = out.errorString();
        return {};
    }
    bool whole = restrictFileToOwner(kept) && qel::writeWhole(out, cipher);
    QString reason = whole ? QString() : out.errorString();
    out.close();
    // Kept only once the medium holds all of it, under its name.
    if (whole)
        whole = syncToDisk(kept, &reason) && syncToDisk(folder, &reason);
    if (whole) {
        const qel::FileContent back = qel::readFile(kept, Settings::MaxFileBytes);
        whole = back.read() && back.bytes == cipher;
        if (!whole)
            reason = QStringLiteral("it reads back otherwise than written");
    }
    if (!whole) {
        QFile::remove(kept);
        *error = reason;
        return {};
    }
    return kept;
}

// The text of a kept copy, decrypted; empty when it is none.
QByteArray keptCopyText(const QString &path)
{
    const qel::FileContent file = qel::readFile(path, Settings::MaxFileBytes);
    int error = 0;
    const QByteArray text = file.read() ? Settings::decrypt(file.bytes, &error) : QByteArray();
    return error == 0 ? text : QByteArray();
}

// A copy of process `pid`'s that holds `text` already, kept by a start that
// ended (was killed) before the plain copy it kept was gone.
QString keptAlready(const QByteArray &text, const QString &settingsFile, qint64 pid)
{
    const QString ofRun = QLatin1Char('-') + QString::number(pid) + QLatin1Char('-')
            + QFileInfo(settingsFile).fileName();
    QStringList patterns;
    for (const QString &prefix : {QStringLiteral("unsaved-*"), QStringLiteral("kept-*")})
        patterns << prefix + ofRun << prefix + ofRun + QLatin1String("-*");
    for (const QString &folder : {keptRoot(), privateRoot()}) {
        const QDir root(folder);
        const QStringList names = root.entryList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString &name : names) {
            if (keptCopyText(root.filePath(name)) == text)
                return root.filePath(name);
        }
    }
    return {};
}

} // namespace

QString keepUnsavedCopy(const QString &copy, const QString &settingsFile, qint64 pid, QString *error,
                        const QStringList &changedKeys)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QString();
    };
    const qel::FileContent in = qel::readFile(copy, Settings::MaxTextBytes);
    if (!in.read())
        return fail(in.error);
    QByteArray record;
    if (!changedKeys.isEmpty()) {
        record = changesMark;
        for (const QString &key : changedKeys)
            record += ' ' + key.toUtf8().toPercentEncoding();
        record += '\n';
    }
    const QByteArray text = keptCopyHeader(settingsFile) + record + in.bytes;
    // Kept once: the same changes are never offered twice.
    if (const QString kept = keptAlready(text, settingsFile, pid); !kept.isEmpty()) {
        QFile::remove(copy);
        return kept;
    }
    // Where it outlasts a restart; else in the private folder, which lasts
    // until the user logs out or the computer stops.
    QString reason;
    QString kept = writeKeptCopy(keptRoot(), text, settingsFile, pid, &reason);
    if (kept.isEmpty()) {
        QString privateReason;
        kept = writeKeptCopy(privateRoot(), text, settingsFile, pid, &privateReason);
        if (kept.isEmpty())
            return fail(reason);
        qCWarning(lcSettings).noquote() << "Unsaved settings cannot be kept in" << keptRoot() << "(" + reason + ");"
                                        << "they are kept in" << kept << "until the user logs out or the computer stops";
    }
    QFile::remove(copy);
    return kept;
}

bool keptCopyChanges(const QByteArray &keptText, QStringList *changedKeys)
{
    const int first = keptText.indexOf('\n');
    if (first < 0)
        return false;
    const int end = keptText.indexOf('\n', first + 1);
    const QByteArray line = keptText.mid(first + 1, end < 0 ? -1 : end - first - 1);
    if (!line.startsWith(changesMark))
        return false;
    changedKeys->clear();
    const QList<QByteArray> words = line.mid(changesMark.size()).split(' ');
    for (const QByteArray &word : words) {
        if (!word.isEmpty())
            changedKeys->append(QString::fromUtf8(QByteArray::fromPercentEncoding(word)));
    }
    return true;
}

bool lastsUntilLogout(const QString &kept)
{
    return isBelow(QFileInfo(kept).absolutePath(), privateRoot(), true);
}

void pruneNamedCopies(const QString &settingsFile)
{
    const QByteArray header = keptCopyHeader(settingsFile);
    const QString name = QFileInfo(settingsFile).fileName();
    for (const QString &folder : QStringList{keptRoot()} + privateRoots()) {
        const QDir root(folder);
        // kept-<time>-<pid>-<name>, perhaps with -<n> after it: by time.
        QStringList named = root.entryList({QStringLiteral("kept-*-") + name, QStringLiteral("kept-*-") + name + "-*"},
                                           QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        named = named.mid(0, qMax(0, named.size() - namedCopiesKept));
        for (const QString &old : qAsConst(named)) {
            if (keptCopyText(root.filePath(old)).startsWith(header) && QFile::remove(root.filePath(old)))
                qCInfo(lcSettings).noquote() << "Kept settings copy" << root.filePath(old) << "removed: newer ones of"
                                             << settingsFile << "are kept";
        }
    }
}

QStringList keptCopiesOf(const QString &settingsFile)
{
    const QByteArray header = keptCopyHeader(settingsFile);
    QStringList kept;
    for (const QString &folder : QStringList{keptRoot()} + privateRoots()) {
        const QDir root(folder);
        const QStringList names = root.entryList({QStringLiteral("unsaved-*")},
                                                 QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString &name : names) {
            if (keptCopyText(root.filePath(name)).startsWith(header))
                kept << root.filePath(name);
        }
    }
    return kept;
}

QByteArray keptCopySettings(const QString &kept)
{
    return keptCopyText(kept);
}

QString markKeptCopyNamed(const QString &copy)
{
    const QFileInfo info(copy);
    const QString prefix = QStringLiteral("unsaved-");
    if (!info.fileName().startsWith(prefix))
        return copy;
    const QString named = unusedName(info.absolutePath() + QStringLiteral("/kept-") + info.fileName().mid(prefix.size()));
    return QFile::rename(copy, named) ? named : copy;
}

namespace {

// The stale folders of one root; whether any was there.
bool removeStaleCopiesIn(const QString &rootFolder, const HoldsChanges &holdsChanges)
{
    const QDir root(rootFolder);
    bool found = false;
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : folders) {
        const qint64 pid = folderProcess(name);
        if (pid < 0 || processRunning(pid))
            continue;
        found = true;
        // A working copy of the ended run may hold changes that it never
        // saved. Its working copies lie below a folder of the file's path;
        // the files right in its folder are temporary copies of exports and
        // imports, the read-back's scratch files are no settings of their
        // own, and neither are the INI writer's lock files: removed.
        const QString folder = root.filePath(name);
        const QString folderPath = QFileInfo(folder).absoluteFilePath();
        // What a run started with goes once its copy is judged (or when it
        // has none).
        QStringList started;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString fileName = it.fileName();
            if (!it.fileInfo().isSymLink() && fileName.endsWith(QLatin1String(".as-started"))) {
                started << file;
                continue;
            }
            if (it.fileInfo().isSymLink() || it.fileInfo().absolutePath() == folderPath
                || fileName.endsWith(QLatin1String(".readback")) || fileName.endsWith(QLatin1String(".lock"))
                || fileName.endsWith(QLatin1String(".lock.rmlock"))
                || (fileName.startsWith(QLatin1String("readback-")) && fileName.endsWith(QLatin1String(".ini")))) {
                QFile::remove(file);
                continue;
            }
            const QString settingsFile = it.fileInfo().absoluteFilePath().mid(folderPath.size());
            QStringList changedKeys;
            if (holdsChanges && !holdsChanges(file, settingsFile, &changedKeys)) {
                qCInfo(lcSettings).noquote() << "Settings copy" << file << "of ended process" << pid
                                             << "holds nothing that" << settingsFile << "lacks; removed";
                QFile::remove(file);
                continue;
            }
            const QString kept = keepUnsavedCopy(file, settingsFile, pid, nullptr, changedKeys);
            if (!kept.isEmpty())
                qCWarning(lcSettings).noquote() << "Settings copy" << file << "of ended process" << pid
                                                << "holds changes that" << settingsFile << "lacks; kept as" << kept;
            else
                qCWarning(lcSettings).noquote() << "Settings copy" << file << "of ended process" << pid
                                                << "cannot be kept aside; it is left where it is";
        }
        // Beside a copy left where it is, it stays for the next start.
        for (const QString &file : qAsConst(started)) {
            if (!QFileInfo::exists(file.chopped(int(sizeof ".as-started") - 1)))
                QFile::remove(file);
        }
        qCInfo(lcSettings) << "removing settings copies of ended process" << pid;
        // A copy that could not be kept aside keeps its folder.
        removeEmptyFolders(folder);
    }
    return found;
}

} // namespace

void removeStaleCopies(const HoldsChanges &holdsChanges)
{
    for (const QString &folder : privateRoots()) {
        // Another run's fallback folder goes once nothing of a running one
        // is left in it.
        if (removeStaleCopiesIn(folder, holdsChanges) && folder != privateRoot() && folder != defaultRoot())
            QDir().rmdir(folder);
    }
}

Identity fileIdentity(const QString &path)
{
    Identity identity;
    struct stat info;
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return identity;
    identity.device = quint64(info.st_dev);
    identity.inode = quint64(info.st_ino);
    identity.size = qint64(info.st_size);
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    identity.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    identity.isLink = S_ISLNK(info.st_mode);
    return identity;
}

} // namespace SettingsFiles
} // namespace App
