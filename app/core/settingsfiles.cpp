#include "settingsfiles.h"

#include "settingslogging.h"

#include <QCoreApplication>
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

} // namespace

QString privateRoot()
{
    if (!fallbackRoot().isEmpty())
        return fallbackRoot();
    if (!rootOverride().isEmpty())
        return rootOverride();
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir::cleanPath(runtime + QLatin1Char('/') + QLatin1String(programFolder));
}

void setPrivateRoot(const QString &root)
{
    rootOverride() = root.isEmpty() ? QString() : QDir::cleanPath(root);
    fallbackRoot().clear();
}

bool preparePrivateRoot()
{
    const QString root = privateRoot();
    if (makePrivateDir(root))
        return true;
    // mkdtemp makes the folder owner-only under a name nobody could foresee.
    // The temporary folder is empty when it does not exist.
    const QString temp = QDir::tempPath();
    QByteArray pattern = QFile::encodeName(temp + QLatin1Char('/') + QLatin1String(programFolder)
                                           + QLatin1String("-XXXXXX"));
    if (temp.isEmpty() || !::mkdtemp(pattern.data())) {
        qCCritical(lcSettings).noquote() << "No private folder for the plain settings copies:" << root
                                         << "cannot be made this user's own, nor a folder in"
                                         << QDir::tempPath();
        return false;
    }
    fallbackRoot() = QDir::cleanPath(QFile::decodeName(pattern));
    qCWarning(lcSettings).noquote() << "Folder" << root << "cannot be made this user's own; the plain settings"
                                    << "copies go to" << fallbackRoot();
    return true;
}

QString privateCopyPath(const QString &root, const QString &path, qint64 pid)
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

    QString result = QDir::cleanPath(root) + QLatin1Char('/') + QString::number(pid);
    if (!segments.isEmpty())
        result += QLatin1Char('/') + segments.join(QLatin1Char('/'));
    return result;
}

QString privateCopyPath(const QString &path)
{
    return privateCopyPath(privateRoot(), QFileInfo(path).absoluteFilePath(), QCoreApplication::applicationPid());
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

void removeStaleCopies()
{
    const QDir root(privateRoot());
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : folders) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok || QString::number(pid) != name || processRunning(pid))
            continue;
        qCInfo(lcSettings) << "removing settings copies of ended process" << pid;
        QDir(root.filePath(name)).removeRecursively();
    }
}

} // namespace SettingsFiles
} // namespace App
