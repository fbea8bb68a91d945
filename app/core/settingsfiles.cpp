#include "settingsfiles.h"

#include "settingslogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <climits>
#include <sys/types.h>

namespace App {
namespace SettingsFiles {

namespace {

const char programFolder[] = "vandrel-configuration-editor";

QString &rootOverride()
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
    // The root is ours alone whatever created it.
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

bool restrictFileToOwner(const QString &file)
{
    return QFile::setPermissions(file, ownerFile);
}

void removeWithEmptyParents(const QString &file)
{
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
