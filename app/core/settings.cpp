#include "settings.h"

#include "settingsfiles.h"
#include "settingskey.h"
#include "settingslogging.h"

#include <simplecrypt.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTimeZone>

namespace App {

namespace {

const char defaultFileName[] = "qv6-ui.ini";
const QString allGroup = QStringLiteral("All");
const QString customLabelsKey = QStringLiteral("CustomLabels");
constexpr int delayMs = 500;

SimpleCrypt crypt()
{
    SimpleCrypt crypt(settingsKey());
    crypt.setCompressionMode(SimpleCrypt::CompressionAlways);
    crypt.setIntegrityMode(SimpleCrypt::ProtectionHash);
    return crypt;
}

} // namespace

QByteArray Settings::encrypt(const QByteArray &plain, int *error)
{
    SimpleCrypt c = crypt();
    const QByteArray cipher = c.encryptToByteArray(plain);
    *error = c.lastError();
    return cipher;
}

QByteArray Settings::decrypt(const QByteArray &cipher, int *error)
{
    SimpleCrypt c = crypt();
    const QByteArray plain = c.decryptToByteArray(cipher);
    *error = c.lastError();
    return plain;
}

Settings::Settings(const QString &path, bool clearNewer, Access access)
    : m_fileName(path.isEmpty() ? QString::fromLatin1(defaultFileName) : path)
    , m_access(access)
{
    m_workingCopyPath = SettingsFiles::privateCopyPath(m_fileName);
    if (m_access == Access::ReadWrite)
        SettingsFiles::removeStaleCopies();

    const DecryptResult decrypted = decryptFile(m_fileName, m_workingCopyPath);
    if (decrypted == DecryptResult::Undecryptable && m_access == Access::ReadWrite)
        keepUnreadableFileAside();

    m_settings = std::make_unique<QSettings>(m_workingCopyPath, QSettings::IniFormat);

    m_flushTimer.setInterval(delayMs);
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, &Settings::flushToDiskDelayed);

    m_additionEnum = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("AdditionSettings"));
    m_thresholdEnum = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("Threshold"));

    migrateFormat(clearNewer);

    if (m_access == Access::ReadWrite) {
        const QString lock = QString::fromLatin1(defaultFileName) + QLatin1String(".lock");
        if (QFile::exists(lock))
            QFile::remove(lock);
    }

    reapplyTimeZone();

    m_configSaveTimer.setInterval(delayMs);
    m_configSaveTimer.setSingleShot(true);
    connect(&m_configSaveTimer, &QTimer::timeout, this, &Settings::saveConfPresenterSettings);
}

Settings::~Settings()
{
    savePendingConfiguration();
    if (m_flushTimer.isActive())
        flushToDiskDelayed();
    m_flushTimer.stop();
    m_settings.reset();
    SettingsFiles::removeWithEmptyParents(m_workingCopyPath);
}

void Settings::keepUnreadableFileAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = m_fileName + QLatin1String(".unreadable-") + stamp;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = m_fileName + QLatin1String(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(m_fileName, aside)) {
        qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "cannot be read; kept as" << aside
                                        << "and starting with empty settings";
        return;
    }
    m_persistentBlocked = true;
    qCWarning(lcSettings).noquote() << "Settings file" << m_fileName
                                    << "cannot be read nor moved aside; it is left untouched and changes are not saved";
}

void Settings::reapplyTimeZone()
{
    const QVariant stored = settingValue(TimeZone);
    const QByteArray zone = stored.toString().replace(QLatin1Char(' '), QLatin1Char('_')).toUtf8();
    if (zone != QTimeZone::systemTimeZoneId())
        setSettingValue(TimeZone, stored);
}

void Settings::init()
{
    ISettings::init();
    const QVariantMap labels = getCustomLabelList(CustomLabelsName);
    for (int setting = CUSTOM_SETTING; setting < NumAdditionalSettings; ++setting) {
        const QString key = keyForSetting(setting);
        const bool known = labels.contains(key);
        if (isSupported(setting) && !known)
            setCustomLabel(CustomLabelsName, qMakePair(key, QVariant()));
        else if (!isSupported(setting) && known)
            removeCustomLabel(CustomLabelsName, key);
    }
    m_settings->sync();
}

QString Settings::settingsFileName() const
{
    return QString::fromLatin1(defaultFileName);
}

QVariant Settings::getValue(const QString &group, const QString &key, const QVariant &defValue) const
{
    if (useSettingsCache()) {
        // An invalid default tells "not cached" apart from a cached value.
        const QVariant cached = getCachedValue(group, key, QVariant());
        if (cached.isValid())
            return cached;
    }
    const QVariant stored = m_settings->value(group + QLatin1Char('/') + key);
    return stored.isValid() ? stored : defValue;
}

void Settings::setValue(const QString &group, const QString &key, const QVariant &value)
{
    if (!roleAllowsWrite(group, key, value))
        return;
    if (useSettingsCache()) {
        setCachedValue(group, key, value);
        return;
    }
    m_settings->setValue(group + QLatin1Char('/') + key, value);
    if (m_access == Access::ReadWrite && !m_flushTimer.isActive())
        m_flushTimer.start();
    if (group != allGroup && key != customLabelsKey)
        Q_EMIT valueChanged(group, key);
}

QVariant Settings::getValue(const QString &key, const QVariant &defValue) const
{
    return getValue(allGroup, key, defValue);
}

QVariant Settings::getValue(const QString &key) const
{
    return getValue(allGroup, key, QVariant());
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    setValue(allGroup, key, value);
}

void Settings::clearAllSettings(const QString &group)
{
    // An empty group would name the whole file.
    if (group.isEmpty()) {
        qCWarning(lcSettings) << "clearAllSettings called without a group; nothing removed";
        return;
    }
    m_settings->remove(group);
    Q_EMIT groupCleared(group);
}

void Settings::suspendCaching(bool suspend)
{
    setUseSettingsCacheFlag(suspend);
}

void Settings::setConfigPresenter(Pelmora::IConfigureUnitPresenter *presenter)
{
    m_unit.setPresenter(presenter);
}

bool Settings::decryptSettingsFile(const QString &inFileName, const QString &outFileName)
{
    return decryptFile(inFileName, outFileName) == DecryptResult::Ok;
}

Settings::DecryptResult Settings::decryptFile(const QString &inFileName, const QString &outFileName)
{
    DecryptResult result = DecryptResult::Ok;
    if (!SettingsFiles::makePrivateDir(QFileInfo(outFileName).absolutePath())) {
        qCWarning(lcSettings).noquote() << "Failed to open output directory for decryption: " + outFileName;
        result = DecryptResult::NoOutputFolder;
    }

    QFile out(outFileName);
    if (result == DecryptResult::Ok) {
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qCWarning(lcSettings).noquote() << "Failed to open output file for decryption: " + outFileName;
            result = DecryptResult::NoOutputFile;
        } else {
            SettingsFiles::restrictFileToOwner(outFileName);
        }
    }

    QFile in(inFileName);
    if (!in.open(QIODevice::ReadOnly)) {
        // No file yet is what a first start finds: no fault to warn of.
        if (QFileInfo::exists(inFileName))
            qCWarning(lcSettings).noquote() << "Failed to open input file for decryption: " + inFileName;
        else
            qCInfo(lcSettings).noquote() << "No file to decrypt yet: " + inFileName;
        if (result == DecryptResult::Ok)
            result = QFileInfo::exists(inFileName) ? DecryptResult::Undecryptable : DecryptResult::NoInput;
    }

    if (result == DecryptResult::Ok) {
        int error = 0;
        const QByteArray plain = decrypt(in.readAll(), &error);
        if (error != 0) {
            qCWarning(lcSettings).noquote() << "Failed to decrypt settings error: " + QString::number(error);
            result = DecryptResult::Undecryptable;
        } else if (plain.isEmpty() || out.write(plain) <= 0) {
            result = DecryptResult::Empty;
        }
    }

    in.close();
    out.close();
    if (result != DecryptResult::Ok)
        SettingsFiles::removeWithEmptyParents(outFileName);
    return result;
}

void Settings::flushToDiskDelayed()
{
    m_flushTimer.stop();
    if (m_access == Access::ReadOnly || m_persistentBlocked) {
        if (m_persistentBlocked)
            qCWarning(lcSettings).noquote() << "Settings not written: " + m_fileName + " is kept as it was found";
        Q_EMIT flushComplete();
        return;
    }

    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        // The working copy on disk is behind; encrypting it would lose the
        // changes that it misses.
        qCWarning(lcSettings).noquote() << "Failed to write settings working copy: " + m_workingCopyPath;
        Q_EMIT flushComplete();
        return;
    }

    QSaveFile out(m_fileName);
    const bool outOpen = out.open(QIODevice::WriteOnly);
    if (!outOpen)
        qCWarning(lcSettings).noquote() << "Failed to open setting persistant output file: " + m_fileName;

    QFile in(m_workingCopyPath);
    const bool inOpen = in.open(QIODevice::ReadOnly);
    if (!inOpen)
        qCWarning(lcSettings).noquote() << "Failed to open settings input file: " + m_workingCopyPath;

    if (outOpen && inOpen) {
        int error = 0;
        const QByteArray cipher = encrypt(in.readAll(), &error);
        if (error != 0) {
            qCWarning(lcSettings).noquote() << "Failed to encrypt settings error: " + QString::number(error);
        } else if (out.write(cipher) != cipher.size() || !out.commit()) {
            qCWarning(lcSettings).noquote() << "Failed to write setting persistant output file: " + m_fileName + " ("
                            + out.errorString() + QLatin1Char(')');
        }
    }
    // An uncommitted save file leaves the previous file as it was.
    if (outOpen)
        out.cancelWriting();
    in.close();
    Q_EMIT flushComplete();
}

void Settings::migrateFormat(bool clearNewer)
{
    const int version = settingValue(SettingsFormatVersion).toInt();
    if (version < FormatVersion) {
        for (int step = qMax(version, 1); step <= 3; ++step)
            migrationStep(step);
        setSettingValue(SettingsFormatVersion, FormatVersion);
    } else if (version > FormatVersion && clearNewer) {
        m_settings->clear();
        setSettingValue(SettingsFormatVersion, FormatVersion);
    }
}

void Settings::migrationStep(int step)
{
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys) {
        const QString value = m_settings->value(key).toString();
        switch (step) {
        case 1:
            for (int n = 1; n <= 7; ++n) {
                if (value == QLatin1String("MICI ") + QString::number(n)) {
                    m_settings->setValue(key, QString(QLatin1String("BAM ") + QString::number(n)));
                    break;
                }
            }
            break;
        case 2:
            if (key.contains(QLatin1String("MainsEventMaster")) && value.startsWith(QLatin1String("PBM ")))
                m_settings->setValue(key, value.left(5));
            break;
        case 3:
            if (key.contains(QLatin1String("NeutralOverCurrentThreshold"))) {
                QString renamed = key;
                renamed.replace(QLatin1String("NeutralOverCurrentThreshold"),
                                QLatin1String("NeutralOverCurrentFaultThreshold"));
                m_settings->setValue(renamed, m_settings->value(key));
            } else if (key.contains(QLatin1String("PanelBoardLayout")) && value.startsWith(QLatin1String("IN-LINE"))) {
                m_settings->setValue(key, QStringLiteral("IN-LINE LEFT"));
            }
            break;
        default:
            break;
        }
    }
}

} // namespace App
