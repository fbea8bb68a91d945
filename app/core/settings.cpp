#include "settings.h"

#include "settingsfiles.h"
#include "settingsreadback.h"
#include "settingskey.h"
#include "settingslogging.h"

#include <simplecrypt.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTimeZone>

#include <utility>

namespace App {

namespace {

const char defaultFileName[] = "qv6-ui.ini";
const QString allGroup = QStringLiteral("All");
const QString customLabelsKey = QStringLiteral("CustomLabels");
constexpr int delayMs = 500;
constexpr int retryDelayMs = 5000;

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
    m_additionEnum = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("AdditionSettings"));
    m_thresholdEnum = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("Threshold"));

    if (SettingsFiles::preparePrivateRoot()) {
        if (m_access == Access::ReadWrite) {
            SettingsFiles::removeStaleCopies();
            m_workingCopyPath = SettingsFiles::privateCopyPath(m_fileName);
        } else {
            // A store that only reads a file never shares a copy with another.
            m_workingCopyPath = SettingsFiles::createUniqueCopy(m_fileName);
        }
    }

    const DecryptResult decrypted = m_workingCopyPath.isEmpty() ? DecryptResult::NoOutputFolder
                                                                : decryptFile(m_fileName, m_workingCopyPath);
    m_loaded = decrypted == DecryptResult::Ok;
    if (m_access == Access::ReadWrite) {
        if (m_workingCopyPath.isEmpty()) {
            m_persistentBlocked = true;
        } else if (decrypted == DecryptResult::Undecryptable) {
            keepFileAside("unreadable", QStringLiteral("cannot be read"));
        } else if (!m_loaded && decrypted != DecryptResult::NoInput && decrypted != DecryptResult::Empty
                   && QFileInfo::exists(m_fileName)) {
            // Settings that were never read must not be replaced by defaults.
            m_persistentBlocked = true;
            qCWarning(lcSettings).noquote() << "Settings file" << m_fileName
                                            << "could not be copied for use; it is left untouched and changes"
                                            << "are not saved";
        }
    }

    // An empty path keeps the settings in memory: no folder is made for them.
    openWorkingCopy();
    m_fileHeldSettings = m_loaded && holdsKnownSettings();

    m_flushTimer.setInterval(delayMs);
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, &Settings::flushToDiskDelayed);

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
    bool saved = true;
    if (m_access == Access::ReadWrite && (m_unsaved || m_flushTimer.isActive()))
        saved = flush();
    m_flushTimer.stop();
    // What could not be saved is kept whole in the copy, also when the copy
    // changed behind the store.
    if (!saved && !m_workingCopyPath.isEmpty())
        syncWorkingCopy(nullptr);
    m_settings.reset();
    if (!saved && !m_workingCopyPath.isEmpty())
        keepUnsavedWorkingCopy();
    else
        SettingsFiles::removeWithEmptyParents(m_workingCopyPath);
}

void Settings::keepFileAside(const char *suffix, const QString &reason)
{
    const QString aside = SettingsFiles::unusedName(m_fileName + QLatin1Char('.') + QLatin1String(suffix)
                                                    + QLatin1Char('-') + SettingsFiles::timeStamp());
    if (QFile::rename(m_fileName, aside)) {
        qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << reason + QLatin1Char(';') << "kept as"
                                        << aside << "and starting with empty settings";
        return;
    }
    m_persistentBlocked = true;
    qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << reason << "and cannot be moved aside;"
                                    << "it is left untouched and changes are not saved";
}

// The working copy goes where no clean-up removes it, still owner-only.
void Settings::keepUnsavedWorkingCopy()
{
    QString kept = SettingsFiles::unusedName(SettingsFiles::privateRoot() + QLatin1String("/unsaved-")
                                             + SettingsFiles::timeStamp() + QLatin1Char('-')
                                             + QFileInfo(m_fileName).fileName());
    if (!QFile::rename(m_workingCopyPath, kept))
        kept = m_workingCopyPath;
    else
        SettingsFiles::removeWithEmptyParents(m_workingCopyPath);
    qCWarning(lcSettings).noquote() << "Settings not saved to" << m_fileName << "- the last changes are kept in"
                                    << kept;
}

bool Settings::holdsKnownSettings() const
{
    const QString prefix = allGroup + QLatin1Char('/');
    QStringList keys;
    for (const QString &key : m_settings->allKeys()) {
        if (key.startsWith(prefix))
            keys.append(key.mid(prefix.size()));
    }
    if (keys.contains(QStringLiteral("SettingsFormatVersion")))
        return true;
    for (int setting = 0; setting < NumAdditionalSettings; ++setting) {
        if (keys.contains(keyForSetting(setting)))
            return true;
    }
    for (int threshold = NoThreashold; threshold < NumThresholds; ++threshold) {
        if (keys.contains(thresholdKey(Threshold(threshold))))
            return true;
    }
    return false;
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
    syncWorkingCopy(nullptr);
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
    if (!m_pinsJudged && !writeAllowed(group, key, value))
        return;
    if (useSettingsCache()) {
        setCachedValue(group, key, value);
        return;
    }
    m_settings->setValue(group + QLatin1Char('/') + key, value);
    m_unsaved = true;
    if (m_access == Access::ReadWrite && !m_flushTimer.isActive())
        m_flushTimer.start(delayMs);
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
    // QSettings reads "/", "//All/" and the like as the path without its
    // empty segments; an empty one would name the whole file.
    const QString path = normalizedKeyPath(group);
    if (path.isEmpty()) {
        qCWarning(lcSettings) << "clearAllSettings called without a group; nothing removed";
        return;
    }
    if (!groupWriteAllowed(path))
        return;
    // A PIN below the group goes back to its default only as the PIN rules
    // allow that change; the others are kept.
    QMap<int, QString> resets;
    for (int pin : {PinAdmin, PinOperator, PinService}) {
        const QString key = allGroup + QLatin1Char('/') + keyForSetting(pin);
        if ((key == path || key.startsWith(path + QLatin1Char('/'))) && m_settings->contains(key))
            resets.insert(pin, defaultValueForSetting(pin).toString());
    }
    QMap<QString, QVariant> kept;
    const QMap<int, QString> refused = pinChangeRefusals(resets, userRole());
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        const QString key = allGroup + QLatin1Char('/') + keyForSetting(it.key());
        kept.insert(key, m_settings->value(key));
        qCWarning(lcSettings).noquote() << keyForSetting(it.key()) + QLatin1String(" not cleared: ") + it.value();
    }
    m_settings->remove(path);
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
    m_unsaved = true;
    Q_EMIT groupCleared(group);
}

QMap<int, QString> Settings::setPins(const QMap<int, QString> &pins)
{
    const QMap<int, QString> refused = pinChangeRefusals(pins, userRole());
    const bool wasJudged = std::exchange(m_pinsJudged, true);
    for (auto it = pins.cbegin(); it != pins.cend(); ++it) {
        if (isPinSetting(it.key()) && !refused.contains(it.key()) && it.value() != settingValue(it.key()).toString())
            setSettingValue(it.key(), it.value());
    }
    m_pinsJudged = wasJudged;
    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        qCWarning(lcSettings).noquote() << keyForSetting(it.key()) + QLatin1String(" not changed: ") + it.value();
    return refused;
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
        } else if (plain.isEmpty()) {
            result = DecryptResult::Empty;
        } else if (out.write(plain) != plain.size() || !out.flush()) {
            // A part of the settings would read as all of them.
            qCWarning(lcSettings).noquote() << "Failed to write settings working copy: " + outFileName + " ("
                            + out.errorString() + QLatin1Char(')');
            result = DecryptResult::WriteFailed;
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
    flush();
    Q_EMIT flushComplete();
}

bool Settings::flush()
{
    m_flushTimer.stop();
    if (m_access == Access::ReadOnly)
        return true;
    if (m_persistentBlocked) {
        qCWarning(lcSettings).noquote() << "Settings not written: " + m_fileName + " is kept as it was found";
        return false;
    }

    bool written = false;
    QByteArray plain;
    if (!workingCopyComplete(&plain)) {
        // Encrypting what is on disk would lose the changes that it misses.
        qCWarning(lcSettings).noquote() << "Failed to write settings working copy: " + m_workingCopyPath;
    } else {
        QSaveFile out(m_fileName);
        if (!out.open(QIODevice::WriteOnly)) {
            qCWarning(lcSettings).noquote() << "Failed to open setting persistant output file: " + m_fileName;
        } else {
            int error = 0;
            const QByteArray cipher = encrypt(plain, &error);
            if (error != 0) {
                qCWarning(lcSettings).noquote() << "Failed to encrypt settings error: " + QString::number(error);
            } else if (out.write(cipher) != cipher.size() || !out.flush() || !out.commit()) {
                // The save file's commit misses a failure of its last buffered
                // write (a full disk), so the buffer is flushed first.
                qCWarning(lcSettings).noquote() << "Failed to write setting persistant output file: " + m_fileName
                                + " (" + out.errorString() + QLatin1Char(')');
            } else {
                written = true;
            }
            // An uncommitted save file leaves the previous file as it was.
            if (!written)
                out.cancelWriting();
        }
    }

    if (written) {
        if (m_failedFlushes > 0)
            qCInfo(lcSettings).noquote() << "Settings written to" << m_fileName << "after" << m_failedFlushes
                                         << "failed attempts";
        m_failedFlushes = 0;
        m_unsaved = false;
    } else {
        // Tried again later: a full disk or a passing I/O error may clear.
        ++m_failedFlushes;
        m_flushTimer.start(retryDelayMs);
    }
    return written;
}

bool Settings::workingCopyComplete(QByteArray *plain)
{
    if (!syncWorkingCopy(plain))
        return false;
    if (m_settings->status() != QSettings::NoError) {
        // A new object has a clean status for the flushes that follow; it
        // holds what the old one held.
        openWorkingCopy();
    }
    return true;
}

void Settings::openWorkingCopy()
{
    m_settings.reset();
    m_settings = std::make_unique<QSettings>(m_workingCopyPath, QSettings::IniFormat);
    // QSettings syncs by itself, on an event it posts after a change, and a
    // sync reads the file again when it changed on disk: only the store's
    // own syncs run, each after the store has taken what it holds.
    m_settings->installEventFilter(this);
    m_copyIdentity = SettingsFiles::fileIdentity(m_workingCopyPath);
}

bool Settings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_settings.get() && event->type() == QEvent::UpdateRequest)
        return true;
    return ISettings::eventFilter(watched, event);
}

bool Settings::syncWorkingCopy(QByteArray *plain)
{
    if (m_workingCopyPath.isEmpty())
        return false;
    if (SettingsFiles::fileIdentity(m_workingCopyPath) == m_copyIdentity) {
        // The copy is as the store's last sync left it: the sync reads
        // nothing from it, and what the object holds afterwards is what the
        // store holds.
        m_settings->sync();
        m_copyIdentity = SettingsFiles::fileIdentity(m_workingCopyPath);
        if (!plain || readsBackWhole(*m_settings, plain))
            return true;
        // The writer takes a write cut short (a full disk) for done.
        holdAgain(snapshotOf(*m_settings));
        return false;
    }

    qCWarning(lcSettings).noquote() << "Settings working copy" << m_workingCopyPath
                                    << "was changed or removed behind the program; it is written again"
                                    << "from the settings the program holds";
    // A cleaner may have taken its folder too.
    SettingsFiles::makePrivateDir(QFileInfo(m_workingCopyPath).absolutePath());
    // What the store holds, taken before the sync: a sync reads a copy that
    // changed behind it again and would take what little it holds for all.
    const SettingsSnapshot held = snapshotOf(*m_settings);
    QByteArray text;
    m_settings->sync();
    bool whole = readsBackWhole(m_workingCopyPath, held, &text);
    if (!whole) {
        holdAgain(held);
        m_settings->sync();
        whole = readsBackWhole(m_workingCopyPath, held, &text);
        if (!whole)
            holdAgain(held);
    }
    m_copyIdentity = SettingsFiles::fileIdentity(m_workingCopyPath);
    if (plain)
        *plain = text;
    return whole;
}

void Settings::holdAgain(const SettingsSnapshot &held)
{
    // Every key again, and none other: the next sync writes the whole copy.
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys) {
        if (!held.contains(key))
            m_settings->remove(key);
    }
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        m_settings->setValue(it.key(), it.value());
}

void Settings::migrateFormat(bool clearNewer)
{
    const int version = settingValue(SettingsFormatVersion).toInt();
    if (version < FormatVersion) {
        for (int step = qMax(version, 1); step <= 3; ++step)
            migrationStep(step);
        setSettingValue(SettingsFormatVersion, FormatVersion);
    } else if (version > FormatVersion && clearNewer) {
        // Another program's settings: kept for it before starting afresh.
        if (m_access == Access::ReadWrite && m_loaded)
            keepFileAside("newer", QStringLiteral("has the newer format %1").arg(version));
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
