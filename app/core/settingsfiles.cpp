#include "settingsfiles.h"

#include "settings.h"
#include "settingslogging.h"

#include <readfile.h>
#include <replacefile.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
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
#include <dirent.h>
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

// The mark in each folder the program makes for a run (root/<pid>,
// root/<pid>-<unique>, a fallback root): the clean-up removes no folder
// without it, so a user's folder of such a name, or a link there, stays.
const char runMarkName[] = ".vandrel-run";
const QByteArray runMarkHeader = QByteArrayLiteral("vandrel-configuration-editor run");

// The first bytes of a small file of the system's (/proc); empty when it
// cannot be read.
QByteArray systemText(const char *path)
{
    const int handle = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0)
        return {};
    char buffer[1024];
    const ssize_t size = ::read(handle, buffer, sizeof buffer);
    ::close(handle);
    return size > 0 ? QByteArray(buffer, int(size)) : QByteArray();
}

// Which start of the computer this is.
QByteArray bootId()
{
    static const QByteArray id = systemText("/proc/sys/kernel/random/boot_id").trimmed();
    return id;
}

// When process `pid` started, in clock ticks since the boot; empty when it
// does not run or cannot be seen. With the boot it tells a process from a
// later one of the same id.
QByteArray processStart(qint64 pid)
{
    const QByteArray stat = systemText(QByteArray("/proc/" + QByteArray::number(pid) + "/stat").constData());
    // The command's name, in parentheses, may hold blanks: the fields
    // counted from the state, the third, on.
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    constexpr int startField = 22 - 3;
    return fields.size() > startField ? fields.at(startField) : QByteArray();
}

struct RunMark
{
    bool valid = false;
    qint64 pid = -1;
    QByteArray start;
    QByteArray boot;
};

QByteArray runMarkText(qint64 pid)
{
    return runMarkHeader + "\npid " + QByteArray::number(pid) + "\nstart " + processStart(pid) + "\nboot " + bootId()
        + '\n';
}

// The mark in the folder open at `folder`; invalid when there is none (a
// link or anything but a small regular file of this user's in its place).
RunMark readRunMark(int folder)
{
    RunMark mark;
    const int handle = ::openat(folder, runMarkName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (handle < 0)
        return mark;
    struct stat info;
    char buffer[512];
    ssize_t size = -1;
    if (::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && info.st_size < qint64(sizeof buffer))
        size = ::read(handle, buffer, sizeof buffer);
    ::close(handle);
    if (size <= 0)
        return mark;
    const QList<QByteArray> lines = QByteArray(buffer, int(size)).split('\n');
    if (lines.value(0) != runMarkHeader)
        return mark;
    for (const QByteArray &line : lines) {
        const QByteArray value = line.mid(line.indexOf(' ') + 1);
        if (line.startsWith("pid "))
            mark.pid = value.toLongLong(&mark.valid);
        else if (line.startsWith("start "))
            mark.start = value;
        else if (line.startsWith("boot "))
            mark.boot = value;
    }
    return mark;
}

// Whether the run that wrote the mark still runs: its process id alone is
// not enough, a later process may have it.
bool runGoing(const RunMark &mark)
{
    if (!processRunning(mark.pid))
        return false;
    if (!mark.boot.isEmpty() && !bootId().isEmpty() && mark.boot != bootId())
        return false;
    const QByteArray start = processStart(mark.pid);
    // What cannot be told apart counts as that run.
    return mark.start.isEmpty() || start.isEmpty() || start == mark.start;
}

// The folder `name` in `parent`, open without following a link, when it is
// a folder of this user's; -1 otherwise.
int openOwnFolder(int parent, const char *name)
{
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat info;
    if (folder >= 0 && (::fstat(folder, &info) != 0 || info.st_uid != ::geteuid())) {
        ::close(folder);
        return -1;
    }
    return folder;
}

// The names in the folder open at `folder`, "." and ".." left out.
QList<QByteArray> folderEntries(int folder)
{
    QList<QByteArray> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QByteArray(entry->d_name));
    }
    ::closedir(entries);
    return names;
}

// Removes the folder `name` of `parent` when it holds its mark and nothing
// else; true when it went.
bool removeMarkedWhenEmpty(int parent, const QByteArray &name)
{
    const int folder = openOwnFolder(parent, name.constData());
    if (folder < 0)
        return false;
    const bool onlyMark = folderEntries(folder) == QList<QByteArray>{QByteArray(runMarkName)};
    const bool removed = onlyMark && ::unlinkat(folder, runMarkName, 0) == 0;
    ::close(folder);
    return removed && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
}

// The same for the folder at `path`.
bool removeMarkedWhenEmpty(const QString &path)
{
    const QFileInfo info(path);
    const int parent = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return false;
    const bool removed = removeMarkedWhenEmpty(parent, QFile::encodeName(info.fileName()));
    ::close(parent);
    return removed;
}

// Marks the run folder `folder` of this process as its own, unless it holds
// this run's mark already.
bool markOwnRunFolder(const QString &folder)
{
    const qint64 pid = QCoreApplication::applicationPid();
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return false;
    const RunMark mark = readRunMark(handle);
    ::close(handle);
    return (mark.valid && mark.pid == pid && mark.start == processStart(pid) && mark.boot == bootId())
        || markRunFolder(folder, pid);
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

// Whether `path` is a folder of this user's, not a link.
bool isOwnFolder(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid();
}

// The fallback roots of runs in the temporary folder: folders of this
// user's (never a link) named as makeFallbackRoot() names them that hold
// the mark it writes; a folder of a like name without it is a user's.
QStringList fallbackRootsOfRuns()
{
    QStringList roots;
    const QString temp = QDir::tempPath();
    const int folder = temp.isEmpty() ? -1 : ::open(QFile::encodeName(temp).constData(),
                                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return roots;
    const QString prefix = QLatin1String(programFolder) + QLatin1Char('-');
    for (const QByteArray &entry : folderEntries(folder)) {
        const QString name = QFile::decodeName(entry);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const int root = openOwnFolder(folder, entry.constData());
        if (root < 0)
            continue;
        if (readRunMark(root).valid)
            roots << QDir::cleanPath(temp + QLatin1Char('/') + name);
        ::close(root);
    }
    ::close(folder);
    roots.sort();
    return roots;
}

// Every folder that a run of this user may have left plain or kept copies
// in: the root, the default one when a fallback replaced it, and the
// fallback folders of other runs in the temporary folder (this user's own
// folders only, never a link, and of the fallback folders only those that
// hold a run's mark).
QStringList privateRoots()
{
    QStringList roots{privateRoot()};
    if (!roots.contains(defaultRoot()) && isOwnFolder(defaultRoot()))
        roots << defaultRoot();
    // A root set apart (tests) has none of other runs.
    if (!rootOverride().isEmpty())
        return roots;
    for (const QString &folder : fallbackRootsOfRuns()) {
        if (!roots.contains(folder))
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
    // Without its mark no later run's clean-up takes it for one; a full
    // medium may refuse it now, and makePrivateDir() tries again.
    markOwnRunFolder(fallbackRoot());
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
    if (!fallbackRoot().isEmpty() && removeMarkedWhenEmpty(fallbackRoot()))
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
    const QString made = QDir::cleanPath(QFile::decodeName(pattern));
    markOwnRunFolder(made);
    return copyPathBelow(made, QFileInfo(path).absoluteFilePath());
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
    if (root == fallbackRoot())
        markOwnRunFolder(root);

    QString current = root;
    const QStringList parts = target.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        // A link is never followed: what it leads to is no folder of ours.
        const QFileInfo info(current);
        if (info.isSymLink())
            return false;
        if (!info.isDir() && (!QDir().mkdir(current) || !QFile::setPermissions(current, ownerDir)))
            return false;
        // This run's folder holds its mark, so that the clean-up of a later
        // start knows it for the program's once this run has ended. A full
        // medium may refuse it now: each call tries again.
        if (current.size() == root.size() + 1 + part.size()
            && folderProcess(part) == QCoreApplication::applicationPid())
            markOwnRunFolder(current);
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
        // A run's folder goes with its mark.
        if (!QDir().rmdir(dir) && !removeMarkedWhenEmpty(dir))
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
        const QStringList named = root.entryList({QStringLiteral("kept-*-") + name,
                                                  QStringLiteral("kept-*-") + name + "-*"},
                                                 QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        // Counted by the file each belongs to: another file of the same
        // name keeps its own.
        QStringList ofFile;
        for (const QString &copy : named) {
            if (keptCopyText(root.filePath(copy)).startsWith(header))
                ofFile << copy;
        }
        ofFile = ofFile.mid(0, qMax(0, ofFile.size() - namedCopiesKept));
        for (const QString &old : qAsConst(ofFile)) {
            if (QFile::remove(root.filePath(old)))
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

// A name below a folder held open, for what takes a path (a read, the
// store's judgement of a copy): it leads to that folder whatever its path
// leads to by now, never through a link put in its way.
QString pathThrough(int folder, const QByteArray &name)
{
    return QStringLiteral("/proc/self/fd/%1/").arg(folder) + QFile::decodeName(name);
}

// Clears the folder open at `folder` of an ended run of process `pid`,
// `shown` its path for the log and `below` its path below the run's folder
// ("" for the run's folder itself, "/home/u" below it). Nothing is followed
// through a link: every entry is judged, opened and removed relative to the
// folder held open, and a link goes as itself.
void clearRunFolder(int folder, qint64 pid, const QString &shown, const QByteArray &below,
                    const HoldsChanges &holdsChanges)
{
    QList<QByteArray> started;
    for (const QByteArray &name : folderEntries(folder)) {
        struct stat info;
        if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            const int inner = openOwnFolder(folder, name.constData());
            if (inner < 0)
                continue;
            clearRunFolder(inner, pid, shown + QLatin1Char('/') + QFile::decodeName(name), below + '/' + name,
                           holdsChanges);
            ::close(inner);
            ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
            continue;
        }
        // The mark goes last, with the folder.
        if (below.isEmpty() && name == runMarkName)
            continue;
        const QString fileName = QFile::decodeName(name);
        if (S_ISREG(info.st_mode) && fileName.endsWith(QLatin1String(".as-started"))) {
            started << name;
            continue;
        }
        // A run's working copies lie below a folder of their file's path;
        // the files right in its folder are temporary copies of exports and
        // imports, the read-back's scratch files are no settings of their
        // own, and neither are the INI writer's lock files: removed, as is a
        // link, itself.
        if (S_ISLNK(info.st_mode) || below.isEmpty() || fileName.endsWith(QLatin1String(".readback"))
            || fileName.endsWith(QLatin1String(".lock")) || fileName.endsWith(QLatin1String(".lock.rmlock"))
            || (fileName.startsWith(QLatin1String("readback-")) && fileName.endsWith(QLatin1String(".ini")))) {
            ::unlinkat(folder, name.constData(), 0);
            continue;
        }
        // The copy may hold changes the run never saved.
        const QString file = shown + QLatin1Char('/') + fileName;
        const QString copy = pathThrough(folder, name);
        const QString settingsFile = QFile::decodeName(below + '/' + name);
        QStringList changedKeys;
        if (holdsChanges && !holdsChanges(copy, settingsFile, &changedKeys)) {
            qCInfo(lcSettings).noquote() << "Settings copy" << file << "of ended process" << pid
                                         << "holds nothing that" << settingsFile << "lacks; removed";
            ::unlinkat(folder, name.constData(), 0);
            continue;
        }
        const QString kept = keepUnsavedCopy(copy, settingsFile, pid, nullptr, changedKeys);
        if (!kept.isEmpty())
            qCWarning(lcSettings).noquote() << "Settings copy" << file << "of ended process" << pid
                                            << "holds changes that" << settingsFile << "lacks; kept as" << kept;
        else
            qCWarning(lcSettings).noquote() << "Settings copy" << file << "of ended process" << pid
                                            << "cannot be kept aside; it is left where it is";
    }
    // What a run started with goes once its copy is judged; beside a copy
    // left where it is, it stays for the next start.
    for (const QByteArray &name : qAsConst(started)) {
        struct stat info;
        const QByteArray copy = name.chopped(int(sizeof ".as-started") - 1);
        if (::fstatat(folder, copy.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            ::unlinkat(folder, name.constData(), 0);
    }
}

// Removes the stale folders of one root. Only a folder that
// holds the program's mark of a run that has ended is one: a folder of
// another name or without the mark, and a link of any name, stay as they
// are.
void removeStaleCopiesIn(const QString &rootFolder, const HoldsChanges &holdsChanges)
{
    const int root = ::open(QFile::encodeName(rootFolder).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (root < 0)
        return;
    for (const QByteArray &entry : folderEntries(root)) {
        const QString name = QFile::decodeName(entry);
        const qint64 pid = folderProcess(name);
        if (pid < 0)
            continue;
        const int folder = openOwnFolder(root, entry.constData());
        if (folder < 0)
            continue;
        const RunMark mark = readRunMark(folder);
        const QString shown = QDir::cleanPath(rootFolder) + QLatin1Char('/') + name;
        if (!mark.valid || mark.pid != pid) {
            qCInfo(lcSettings).noquote() << "Folder" << shown << "holds no mark of a run of this program; left as it is";
            ::close(folder);
            continue;
        }
        if (runGoing(mark)) {
            ::close(folder);
            continue;
        }
        qCInfo(lcSettings) << "removing settings copies of ended process" << pid;
        clearRunFolder(folder, pid, shown, QByteArray(), holdsChanges);
        ::close(folder);
        // A copy that could not be kept aside keeps its folder, and the
        // mark with it.
        removeMarkedWhenEmpty(root, entry);
    }
    ::close(root);
}

} // namespace

bool markRunFolder(const QString &folder, qint64 pid)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return false;
    // A name of another file (a hard link) is dropped, never written
    // through: the mark is always a file of its own.
    ::unlinkat(handle, runMarkName, 0);
    const int mark = ::openat(handle, runMarkName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                              0600);
    const QByteArray text = runMarkText(pid);
    const bool written = mark >= 0 && ::write(mark, text.constData(), size_t(text.size())) == text.size();
    const bool closed = mark >= 0 && ::close(mark) == 0;
    // A part of one (a full medium) is none.
    if (mark >= 0 && !(written && closed))
        ::unlinkat(handle, runMarkName, 0);
    ::close(handle);
    return written && closed;
}

void removeStaleCopies(const HoldsChanges &holdsChanges)
{
    for (const QString &folder : privateRoots())
        removeStaleCopiesIn(folder, holdsChanges);
    // Another run's fallback folder goes once that run has ended and
    // nothing of it is left in it.
    if (!rootOverride().isEmpty())
        return;
    const QString temp = QDir::tempPath();
    const int tempFolder = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tempFolder < 0)
        return;
    for (const QString &folder : fallbackRootsOfRuns()) {
        if (folder == privateRoot())
            continue;
        const QByteArray name = QFile::encodeName(QFileInfo(folder).fileName());
        const int root = openOwnFolder(tempFolder, name.constData());
        const bool ended = root >= 0 && !runGoing(readRunMark(root));
        if (root >= 0)
            ::close(root);
        if (ended)
            removeMarkedWhenEmpty(tempFolder, name);
    }
    ::close(tempFolder);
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
