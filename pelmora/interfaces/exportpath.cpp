#include "exportpath.h"

#include "mediaroot.h"
#include "presentationlogging.h"

#include <replacefile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Pelmora {

namespace {

thread_local QString t_exportFailure;
// The medium the next export must write on (expectExportMedium).
thread_local QString t_expectedMedium;

// A folder held open by a descriptor (O_PATH), closed with the object.
class OpenFolder
{
public:
    OpenFolder() = default;
    explicit OpenFolder(int handle)
        : m_handle(handle)
    {
    }
    ~OpenFolder() { reset(); }
    OpenFolder(OpenFolder &&other) noexcept
        : m_handle(std::exchange(other.m_handle, -1))
    {
    }
    OpenFolder &operator=(OpenFolder &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, -1);
        }
        return *this;
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    int handle() const { return m_handle; }
    bool isOpen() const { return m_handle >= 0; }
    void reset()
    {
        if (m_handle >= 0)
            ::close(m_handle);
        m_handle = -1;
    }

private:
    int m_handle = -1;
};

// A folder an export may write into, as judgeFolder() found it.
struct JudgedFolder
{
    OpenFolder folder;
    QString path;     // where it really is
    QString place;    // the place of the medium it lies on (its real path); empty for none
    QString identity; // what that medium is (mediumIdentityOf)
};

// The folder that the export begun by exportTarget() writes into.
struct PinnedTarget
{
    QString path;
    JudgedFolder folder;
};
thread_local std::optional<PinnedTarget> t_pinned;

const char *const translationContext = "Pelmora::ExportPath";

QString translated(const char *text)
{
    return QCoreApplication::translate(translationContext, text);
}

bool isFileUrl(const QString &text)
{
    return text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) && QUrl(text).isLocalFile();
}

QString localPath(const QString &text)
{
    return isFileUrl(text) ? QUrl(text).toLocalFile() : text;
}

bool isPlainFileName(const QString &fileName)
{
    return !fileName.isEmpty() && !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))
           && !fileName.contains(QLatin1String(".."));
}

// An absolute path without a "." or ".." part.
bool isPlainPath(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QLatin1String(".")) && !parts.contains(QLatin1String(".."));
}

// An absolute path to a file, without a "." or ".." part.
bool isPlainFilePath(const QString &path)
{
    return isPlainPath(path) && !path.endsWith(QLatin1Char('/'));
}

enum class PathFault { None, FileName, Folder };

// destination/fileName, or the whole target; empty, with the fault, when
// it would leave its folder or the folder is not a plain absolute path.
QString checkedPath(const QString &fileName, const QString &destination, PathFault *fault = nullptr)
{
    PathFault found = PathFault::None;
    QString path;
    if (!destination.isEmpty()) {
        QString folder = localPath(destination);
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        if (!isPlainPath(folder))
            found = PathFault::Folder;
        else if (!isPlainFileName(fileName))
            found = PathFault::FileName;
        else
            path = (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + fileName;
    } else {
        path = localPath(fileName);
        if (!isPlainFilePath(path)) {
            found = PathFault::FileName;
            path.clear();
        }
    }
    if (fault)
        *fault = found;
    return path;
}

QString noMedium(const QString &place)
{
    return translated("No medium: %1 is not there.").arg(QDir::toNativeSeparators(place));
}

// "No medium" when target lies on the place of a medium that holds none
// (not there, or only the folder an unmounted medium left); else empty.
QString missingMedium(const QString &target)
{
    const QString medium = mediumFolderOf(target);
    if (medium.isEmpty() || isMedium(medium))
        return {};
    return noMedium(medium);
}

// The folder name in at, opened without following a link (or following
// them, for a path already resolved); not open for anything but a folder.
OpenFolder openFolderAt(int at, const QString &name, bool followLinks)
{
    const int handle = ::openat(at, QFile::encodeName(name).constData(),
                                O_PATH | O_DIRECTORY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    OpenFolder folder(handle);
    struct stat info;
    if (folder.isOpen() && (::fstat(handle, &info) != 0 || !S_ISDIR(info.st_mode))) {
        folder.reset();
        errno = ENOTDIR;
    }
    return folder;
}

bool deviceOf(int handle, dev_t *device)
{
    struct stat info;
    if (::fstat(handle, &info) != 0)
        return false;
    *device = info.st_dev;
    return true;
}

// The root that place (a real path) begins with, as mediaRoots() gives it
// once its links are resolved.
QString realRootOf(const QString &place)
{
    for (const QString &root : mediaRoots()) {
        const QString real = QFileInfo(root).canonicalFilePath();
        if (!real.isEmpty() && (place == real || place.startsWith(real + QLatin1Char('/'))))
            return real;
    }
    return {};
}

// Opens folder where it really is. On a medium's place (as spelled, or as
// its links resolve) it is opened from the medium's top without following
// a link, every part of it on the medium's own file system, and the medium
// must be there; off the media it is the user's choice, as it resolves.
JudgedFolder judgeFolder(const QString &spelledFolder, QString *reason)
{
    JudgedFolder judged;
    const QString spelled = QDir::cleanPath(spelledFolder);
    // The place a file in the folder lies on, as the folder is spelled.
    const QString spelledPlace = mediumPlaceOf(spelled + QLatin1String("/x"));
    if (!spelledPlace.isEmpty() && !isMedium(spelledPlace)) {
        *reason = noMedium(spelledPlace);
        return judged;
    }
    const QString real = QFileInfo(spelled).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isDir()) {
        *reason = noMedium(spelled);
        return judged;
    }
    const QString realPlace = mediumPlaceOf(real + QLatin1String("/x"));
    const QString leadsOff = translated("The folder %1 leads off the medium.").arg(QDir::toNativeSeparators(spelled));
    if (!spelledPlace.isEmpty() && (realPlace.isEmpty() || QFileInfo(spelledPlace).canonicalFilePath() != realPlace)) {
        *reason = leadsOff;
        return judged;
    }
    judged.path = real;
    if (realPlace.isEmpty()) {
        judged.folder = openFolderAt(AT_FDCWD, real, true);
        if (!judged.folder.isOpen())
            *reason = noMedium(spelled);
        return judged;
    }

    // From the root down to the medium's top, then to the folder: no part
    // of it a link.
    const QString root = realRootOf(realPlace);
    if (root.isEmpty()) {
        *reason = noMedium(spelledPlace.isEmpty() ? realPlace : spelledPlace);
        return judged;
    }
    OpenFolder parent = openFolderAt(AT_FDCWD, root + QLatin1String("/.."), true);
    OpenFolder current = openFolderAt(AT_FDCWD, root, true);
    const QStringList toPlace = realPlace.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : toPlace) {
        if (!current.isOpen())
            break;
        OpenFolder next = openFolderAt(current.handle(), part, false);
        parent = std::move(current);
        current = std::move(next);
    }
    dev_t mediumDevice = 0;
    dev_t parentDevice = 0;
    const bool there = current.isOpen() && deviceOf(current.handle(), &mediumDevice);
    const bool mounted = there && parent.isOpen() && deviceOf(parent.handle(), &parentDevice)
                         && mediumDevice != parentDevice;
    // Plain folders stand for media in tests (setPlainFoldersAreMedia).
    if (!there || (!mounted && !(isMedium(realPlace) && !isMediaFolder(realPlace)))) {
        *reason = noMedium(spelledPlace.isEmpty() ? realPlace : spelledPlace);
        return judged;
    }
    judged.place = realPlace;
    judged.identity = mediumIdentityOf(current.handle());
    const QStringList below = real.mid(realPlace.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : below) {
        OpenFolder next = openFolderAt(current.handle(), part, false);
        dev_t device = 0;
        if (!next.isOpen() || !deviceOf(next.handle(), &device) || device != mediumDevice) {
            *reason = leadsOff;
            return judged;
        }
        current = std::move(next);
    }
    judged.folder = std::move(current);
    return judged;
}

bool hasSuffix(const QString &path, const QString &format)
{
    return path.endsWith(QLatin1Char('.') + format, Qt::CaseInsensitive);
}

} // namespace

QString exportTarget(const QString &fileName, const QString &destination, const QString &format, ExportSuffix suffix)
{
    t_exportFailure.clear();
    t_pinned.reset();
    const QString expected = std::exchange(t_expectedMedium, QString());
    PathFault fault = PathFault::None;
    QString path = checkedPath(fileName, destination, &fault);
    if (path.isEmpty()) {
        qCWarning(lcPresentation) << "Refusing to export to" << fileName << "in" << destination;
        setExportFailure(fault == PathFault::Folder ? translated("The destination %1 is not a plain full path to a folder.")
                                                          .arg(destination)
                         : fileName.isEmpty()       ? translated("No file name was given.")
                                                    : translated("The file name leads out of the chosen folder."));
        return {};
    }
    if (!hasSuffix(path, format))
        path += QLatin1Char('.') + (suffix == ExportSuffix::LowerCaseFormat ? format.toLower() : format);
    const QString folder = QFileInfo(path).absolutePath();
    QString reason;
    JudgedFolder judged = judgeFolder(folder, &reason);
    if (judged.folder.isOpen() && !expected.isEmpty() && judged.identity != expected) {
        const QString place = mediumPlaceOf(path);
        reason = noMedium(place.isEmpty() ? folder : place);
        judged.folder.reset();
    }
    if (!judged.folder.isOpen()) {
        qCWarning(lcPresentation).noquote() << "Refusing to export to" << path << ":" << reason;
        setExportFailure(reason);
        return {};
    }
    t_pinned = PinnedTarget{path, std::move(judged)};
    return path;
}

void expectExportMedium(const QString &identity)
{
    t_expectedMedium = identity;
}

QString exportMediumIdentity(const QString &path)
{
    // A folder, or a file in one: the place of what lies in the folder.
    const QString local = localPath(path);
    const QString place = mediumFolderOf(QFileInfo(local).isDir() ? local + QLatin1String("/x") : local);
    return place.isEmpty() ? QString() : mediumIdentity(place);
}

QString existingExportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString path = checkedPath(fileName, destination);
    if (path.isEmpty())
        return {};
    QString reason;
    const JudgedFolder judged = judgeFolder(QFileInfo(path).absolutePath(), &reason);
    if (!judged.folder.isOpen())
        return {};
    const auto isThere = [&judged](const QString &target) {
        struct stat info;
        return ::fstatat(judged.folder.handle(), QFile::encodeName(QFileInfo(target).fileName()).constData(), &info,
                         AT_SYMLINK_NOFOLLOW)
               == 0;
    };
    if (hasSuffix(path, format))
        return isThere(path) ? path : QString();
    for (const QString &suffix : {format, format.toLower()}) {
        const QString target = path + QLatin1Char('.') + suffix;
        if (isThere(target))
            return target;
    }
    return {};
}

QString fileNameFromText(const QString &text)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        name += c.category() == QChar::Other_Control || forbidden.contains(c) ? QLatin1Char('_') : c;
    // A typed name holding ".." is refused: one dot stands for a run.
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    name.replace(dots, QStringLiteral("."));
    int start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    return name.mid(start);
}

QString exportStartFolder(const QStringList &media)
{
    if (!media.isEmpty())
        return media.first();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    const QString home = QDir::cleanPath(QDir::homePath());
    return QDir(home).isRoot() ? QString() : home;
}

namespace {

// Writes path through fill into the folder judged for it: the one the
// export's exportTarget() holds, else its folder judged now. The medium is
// asked again right before the write, as it may have gone meanwhile, or
// another taken its place. Sets the reason unless the write itself failed
// (*error then).
bool writeJudged(const QString &path, const std::function<bool(QFile &)> &fill, QString *error, bool *judgedWrite)
{
    *judgedWrite = false;
    const QString folder = QFileInfo(path).absolutePath();
    JudgedFolder judged;
    if (t_pinned && t_pinned->path == path) {
        judged = std::move(t_pinned->folder);
        t_pinned.reset();
    } else {
        QString reason;
        judged = judgeFolder(folder, &reason);
        if (!judged.folder.isOpen()) {
            qCWarning(lcPresentation).noquote() << "Refusing to export to" << path << ":" << reason;
            setExportFailure(reason);
            return false;
        }
    }
    if (!judged.place.isEmpty() && mediumIdentity(judged.place) != judged.identity) {
        qCWarning(lcPresentation) << "Refusing to export to" << path << ": the medium went";
        const QString place = mediumPlaceOf(path);
        setExportFailure(noMedium(place.isEmpty() ? judged.place : place));
        return false;
    }
    *judgedWrite = true;
    return qel::replaceFileAt(judged.folder.handle(), judged.path, QFileInfo(path).fileName(), fill, error);
}

} // namespace

bool saveExportFile(const QString &path, const QByteArray &bytes)
{
    QString error;
    bool judgedWrite = false;
    if (writeJudged(path, [&bytes](QFile &partial) { return qel::writeWhole(partial, bytes); }, &error, &judgedWrite))
        return true;
    if (judgedWrite) {
        qCWarning(lcPresentation) << "Cannot export to" << path << ":" << error;
        setExportFailure(writeFailureReason(path, error, bytes.size()));
    }
    return false;
}

QString takeExportFailure()
{
    // An export that ended without writing holds its folder no longer: a
    // medium with a folder held open cannot be unmounted.
    t_pinned.reset();
    t_expectedMedium.clear();
    QString reason;
    reason.swap(t_exportFailure);
    return reason;
}

void setExportFailure(const QString &reason)
{
    if (t_exportFailure.isEmpty())
        t_exportFailure = reason;
}

QString writeFailureReason(const QString &target, const QString &systemError, qint64 size)
{
    const QString missing = missingMedium(target);
    if (!missing.isEmpty())
        return missing;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return translated("No medium: %1 is not there.").arg(QDir::toNativeSeparators(folder));
    const QByteArray encoded = QFile::encodeName(folder);
    struct statvfs medium;
    if (::statvfs(encoded.constData(), &medium) == 0) {
        if (medium.f_flag & ST_RDONLY)
            return translated("The medium is read-only.");
        const qint64 free = qint64(medium.f_bavail) * qint64(medium.f_frsize);
        if (free == 0 || (size >= 0 && free < size))
            return translated("The medium is full.");
    }
    if (::access(encoded.constData(), W_OK | X_OK) != 0)
        return translated("%1 may not be written.").arg(QDir::toNativeSeparators(folder));
    return systemError;
}

} // namespace Pelmora
