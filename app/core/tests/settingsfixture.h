#pragma once

// A scratch folder for every settings test: the private root of the plain
// copies and the folder of the kept copies live in it and it is the working
// folder, so that the default "qv6-ui.ini" lands there too.

#include "settings.h"
#include "settingsfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

class SettingsFixture
{
public:
    SettingsFixture()
        : m_previousCwd(QDir::currentPath())
    {
        QDir().mkpath(m_dir.path() + QLatin1String("/work"));
        QDir::setCurrent(m_dir.path() + QLatin1String("/work"));
        App::SettingsFiles::setPrivateRoot(root());
        App::SettingsFiles::setKeptRoot(kept());
    }
    ~SettingsFixture()
    {
        App::SettingsFiles::setKeptRoot(QString());
        App::SettingsFiles::setPrivateRoot(QString());
        QDir::setCurrent(m_previousCwd);
    }

    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QString work(const QString &name) const { return path(QLatin1String("work/") + name); }
    QString root() const { return path(QStringLiteral("root")); }
    // The folder of the copies kept of what could not be saved.
    QString kept() const { return path(QStringLiteral("kept")); }
    // The folder of this process's plain copies.
    QString processFolder() const
    {
        return root() + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid());
    }

private:
    QTemporaryDir m_dir;
    QString m_previousCwd;
};

// A process id that no process has now.
inline qint64 endedProcess()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    // Taken while it runs: once it has ended, QProcess answers 0.
    const qint64 id = ended.waitForStarted() ? ended.processId() : 0;
    ended.waitForFinished();
    return id;
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The plain INI text of an encrypted settings or export file; empty when it
// does not decrypt.
inline QByteArray decryptedText(const QString &path)
{
    int error = 0;
    const QByteArray plain = App::Settings::decrypt(readBytes(path), &error);
    return error == 0 ? plain : QByteArray();
}

// The settings of a kept copy (encrypted, its first line naming the
// settings file), as plain INI text; empty when it is none.
inline QByteArray keptText(const QString &path)
{
    return decryptedText(path);
}

// Writes `ini` as an encrypted settings file.
inline bool writeEncrypted(const QString &path, const QByteArray &ini)
{
    int error = 0;
    const QByteArray cipher = App::Settings::encrypt(ini, &error);
    return error == 0 && writeBytes(path, cipher);
}

// Sets the value of a key in a section of an INI text; false when the
// section holds no such key.
inline bool setIniValue(QByteArray &ini, const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const int start = ini.indexOf("[" + section + "]\n");
    if (start < 0)
        return false;
    const int end = ini.indexOf("\n[", start + 1);
    const int line = ini.indexOf("\n" + key + "=", start);
    if (line < 0 || (end >= 0 && line > end))
        return false;
    const int from = line + key.size() + 2;
    ini.replace(from, ini.indexOf('\n', from) - from, value);
    return true;
}

// Writes values into an encrypted file as an editor of its plain text
// would, past every rule of the store: `values` by QSettings key
// ("All/UnitName", "Network Interfaces/CustomLabels").
inline bool editEncrypted(const QString &path, const QVariantMap &values)
{
    QTemporaryDir dir;
    const QString plain = dir.path() + QLatin1String("/plain.ini");
    if (!writeBytes(plain, decryptedText(path)))
        return false;
    {
        QSettings ini(plain, QSettings::IniFormat);
        // An invalid value takes the key out.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().isValid())
                ini.setValue(it.key(), it.value());
            else
                ini.remove(it.key());
        }
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    return writeEncrypted(path, readBytes(plain));
}

// The values of an encrypted file, read through a plain INI copy.
class DecryptedIni
{
public:
    explicit DecryptedIni(const QString &encryptedPath)
        : m_plain(m_dir.path() + QLatin1String("/plain.ini"))
    {
        writeBytes(m_plain, decryptedText(encryptedPath));
        m_settings = std::make_unique<QSettings>(m_plain, QSettings::IniFormat);
    }
    QSettings &operator*() { return *m_settings; }
    QSettings *operator->() { return m_settings.get(); }

private:
    QTemporaryDir m_dir;
    QString m_plain;
    std::unique_ptr<QSettings> m_settings;
};

inline QFileDevice::Permissions ownerOnlyFile()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

inline QFileDevice::Permissions ownerOnlyDir()
{
    return ownerOnlyFile() | QFileDevice::ExeOwner | QFileDevice::ExeUser;
}

// Lets files of this process grow to `bytes` only, as a full disk would: a
// write past it fails (SIGXFSZ ignored) instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return m_active; }
    void lift()
    {
        if (!m_active)
            return;
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
        m_active = false;
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_active = false;
};

// An INI text of `count` settings in group "All" besides the format version,
// large enough to pass a small file-size limit.
inline QByteArray manySettings(int count)
{
    QByteArray ini = "[All]\nSettingsFormatVersion=4\nUnitName=Kept Unit\nPinAdmin=4242\n";
    for (int n = 0; n < count; ++n)
        ini += "Filler" + QByteArray::number(n) + "=" + QByteArray(40, 'x') + "\n";
    return ini;
}

