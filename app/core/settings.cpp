#include "settings.h"

#include "settingsfiles.h"
#include "settingsreadback.h"
#include "settingskey.h"
#include "settingslogging.h"

#include <replacefile.h>
#include <simplecrypt.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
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

// The keys of group "All" that the program writes by itself (the menu
// usage history, the format version): saved like the rest, but nothing a
// user set.
bool isBookkeeping(const QString &key)
{
    static const QStringList keys = [] {
        const QMetaEnum settings = QMetaEnum::fromType<Settings::Setting>();
        return QStringList{QLatin1String(settings.valueToKey(Settings::MenuUsageHistory)),
                           QLatin1String(settings.valueToKey(Settings::SettingsFormatVersion))};
    }();
    return keys.contains(key);
}

SimpleCrypt crypt()
{
    SimpleCrypt crypt(settingsKey());
    crypt.setCompressionMode(SimpleCrypt::CompressionAlways);
    crypt.setIntegrityMode(SimpleCrypt::ProtectionHash);
    return crypt;
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = *ok ? file.readAll() : QByteArray();
    *ok = *ok && file.error() == QFileDevice::NoError;
    return bytes;
}

// What an INI text holds, read from a scratch copy of a name of its own in
// this process's private folder (QSettings hands a new object on a name it
// knows what it last read there); false when that copy cannot be made.
bool snapshotOfText(const QByteArray &ini, SettingsSnapshot *snapshot)
{
    const QString scratch = SettingsFiles::createUniqueCopy(QStringLiteral("compare.ini"));
    QFile file(scratch);
    bool ok = !scratch.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size() && file.flush();
    file.close();
    if (ok)
        *snapshot = snapshotOf(QSettings(scratch, QSettings::IniFormat));
    SettingsFiles::removeWithEmptyParents(scratch);
    return ok;
}

bool snapshotOfPlainFile(const QString &path, SettingsSnapshot *snapshot)
{
    bool ok = false;
    const QByteArray text = readAll(path, &ok);
    return ok && snapshotOfText(text, snapshot);
}

const int shownKeys = 6;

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

    if (m_access == Access::ReadWrite) {
        // Taken before the file is read. A file that another store holds is
        // read as it is and never written; one that cannot be locked now
        // (a folder that cannot be written) is locked before each write.
        m_lock = std::make_unique<SettingsLock>(m_fileName);
        const SettingsLock::State lock = m_lock->tryLock();
        if (lock == SettingsLock::State::HeldElsewhere) {
            m_inUseElsewhere = true;
            m_holderPid = m_lock->holderPid();
            qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "is in use by process"
                                            << m_holderPid << "- it is opened read-only and nothing is saved to it";
        } else if (lock == SettingsLock::State::Unavailable) {
            qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "cannot be locked ("
                    + m_lock->errorString() + QLatin1String("); the lock is tried again before each write");
        }
    }

    if (SettingsFiles::preparePrivateRoot()) {
        if (m_access == Access::ReadWrite)
            SettingsFiles::removeStaleCopies(&Settings::holdsChangesOf);
        // A store that does not write its file never shares a copy with
        // another, the store that does in this program included.
        m_workingCopyPath = m_access == Access::ReadWrite && !m_inUseElsewhere
                ? SettingsFiles::privateCopyPath(m_fileName)
                : SettingsFiles::createUniqueCopy(m_fileName);
    }

    QString readError;
    const DecryptResult decrypted = m_workingCopyPath.isEmpty()
            ? DecryptResult::NoOutputFolder
            : decryptFile(m_fileName, m_workingCopyPath, m_access == Access::ReadWrite ? &m_loadedText : nullptr,
                          &readError);
    m_loaded = decrypted == DecryptResult::Ok;
    if (m_access == Access::ReadWrite) {
        if (m_workingCopyPath.isEmpty()) {
            m_persistentBlocked = true;
        } else if (decrypted == DecryptResult::Undecryptable) {
            // Another program's file is that program's to move.
            if (!m_inUseElsewhere)
                keepFileAside("unreadable", QStringLiteral("cannot be read"),
                              tr("is damaged or is no settings file of this program"));
        } else if (decrypted == DecryptResult::Unreadable) {
            // A file that could not be read may be whole (a passing I/O
            // error, its permissions): it is neither moved nor written over.
            m_persistentBlocked = true;
            qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "could not be read (" + readError
                            + QLatin1String("); it is left untouched and changes are not saved");
            m_fileProblem = tr("The settings file %1 could not be read (%2). The program shows default settings and "
                               "leaves the file as it is: nothing changed here is saved to it.")
                                    .arg(QFileInfo(m_fileName).absoluteFilePath(), readError);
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
    if (m_access == Access::ReadWrite && !m_workingCopyPath.isEmpty())
        findKeptCopies(decrypted == DecryptResult::Ok || decrypted == DecryptResult::NoInput);

    m_flushTimer.setInterval(delayMs);
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, &Settings::flushToDiskDelayed);

    migrateFormat(clearNewer);

    reapplyTimeZone();

    m_configSaveTimer.setInterval(delayMs);
    m_configSaveTimer.setSingleShot(true);
    connect(&m_configSaveTimer, &QTimer::timeout, this, &Settings::saveConfPresenterSettings);
}

Settings::~Settings()
{
    savePendingConfiguration();
    bool saved = true;
    // The write brings the working copy to disk first, also when the file
    // cannot take it: what could not be saved is then kept whole there.
    if (m_access == Access::ReadWrite && (m_unsaved || m_flushTimer.isActive()))
        saved = flush();
    m_flushTimer.stop();
    m_settings.reset();
    if (!saved)
        keepUnsavedWorkingCopy();
    else
        SettingsFiles::removeWithEmptyParents(m_workingCopyPath);
}

void Settings::keepFileAside(const char *suffix, const QString &reason, const QString &userReason)
{
    const QString aside = SettingsFiles::unusedName(m_fileName + QLatin1Char('.') + QLatin1String(suffix)
                                                    + QLatin1Char('-') + SettingsFiles::timeStamp());
    if (QFile::rename(m_fileName, aside)) {
        qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << reason + QLatin1Char(';') << "kept as"
                                        << aside << "and starting with empty settings";
        m_fileProblem = tr("The settings file %1 %2. It is kept as %3, and the program starts with default "
                           "settings.")
                                .arg(QFileInfo(m_fileName).absoluteFilePath(), userReason,
                                     QFileInfo(aside).absoluteFilePath());
        return;
    }
    m_persistentBlocked = true;
    qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << reason << "and cannot be moved aside;"
                                    << "it is left untouched and changes are not saved";
}

// The working copy goes where no clean-up removes it, still owner-only.
void Settings::keepUnsavedWorkingCopy()
{
    // Over a file it could not read, the run holds what it wrote by itself
    // at the start (defaults), unless the user changed something after.
    if (m_persistentBlocked && !m_loaded && !m_changedSinceTold) {
        SettingsFiles::removeWithEmptyParents(m_workingCopyPath);
        return;
    }
    if (!m_changesKept && !m_unsavedKeys.isEmpty())
        qCCritical(lcSettings).noquote()
                << "Settings not saved to" << m_fileName << "and not kept:"
                << (m_workingCopyPath.isEmpty() ? QStringLiteral("there is no private folder for them")
                                                : QLatin1String("nothing could be written in ")
                                + QFileInfo(m_workingCopyPath).absolutePath() + QLatin1String(" (") + m_keepProblem
                                + QLatin1Char(')'))
                << "- the changes made since it was last written are lost";
    // A copy that lags behind the store may still hold earlier changes.
    if (m_workingCopyPath.isEmpty() || !copyHoldsChanges()) {
        SettingsFiles::removeWithEmptyParents(m_workingCopyPath);
        return;
    }
    const char *what = m_changesKept ? "the last changes are kept in" : "earlier changes are kept in";
    QString reason;
    const QString kept = SettingsFiles::keepUnsavedCopy(m_workingCopyPath, m_fileName,
                                                        QCoreApplication::applicationPid(), &reason);
    if (kept.isEmpty()) {
        // Whole on disk, it is taken aside by the next start.
        qCWarning(lcSettings).noquote() << "Settings not saved to" << m_fileName << "-" << what << m_workingCopyPath
                                        << "(it cannot be kept in" << SettingsFiles::privateRoot() + QLatin1String(": ")
                                                   + reason + QLatin1Char(')');
        return;
    }
    SettingsFiles::removeWithEmptyParents(m_workingCopyPath);
    qCWarning(lcSettings).noquote() << "Settings not saved to" << m_fileName << "-" << what << kept;
}

bool Settings::copyHoldsChanges()
{
    bool read = false;
    const QByteArray text = readAll(m_workingCopyPath, &read);
    if (!read)
        return true;
    // The run changed nothing: all of it is in the file as it was loaded.
    if (m_loaded && text == m_loadedText)
        return false;
    SettingsSnapshot inCopy;
    if (!snapshotOfText(text, &inCopy))
        return true;
    SettingsSnapshot loaded;
    if (m_loaded && snapshotOfText(m_loadedText, &loaded) && sameUserSettings(loaded, inCopy))
        return false;
    SettingsSnapshot inFile;
    return !snapshotOfSettingsFile(m_fileName, &inFile) || !sameUserSettings(inFile, inCopy);
}

bool Settings::holdsChangesOf(const QString &copy, const QString &file)
{
    SettingsSnapshot inCopy;
    SettingsSnapshot inFile;
    return !snapshotOfPlainFile(copy, &inCopy) || !snapshotOfSettingsFile(file, &inFile)
        || !sameUserSettings(inCopy, inFile);
}

bool Settings::sameUserSettings(const SettingsSnapshot &a, const SettingsSnapshot &b)
{
    const QString prefix = allGroup + QLatin1Char('/');
    const auto userPart = [&prefix](SettingsSnapshot snapshot) {
        for (auto it = snapshot.begin(); it != snapshot.end();) {
            if (it.key().startsWith(prefix) && isBookkeeping(it.key().mid(prefix.size())))
                it = snapshot.erase(it);
            else
                ++it;
        }
        return snapshot;
    };
    return userPart(a) == userPart(b);
}

bool Settings::snapshotOfSettingsFile(const QString &file, SettingsSnapshot *snapshot)
{
    if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) {
        snapshot->clear();
        return true;
    }
    bool read = false;
    const QByteArray cipher = readAll(file, &read);
    int error = 0;
    const QByteArray plain = read ? decrypt(cipher, &error) : QByteArray();
    return read && error == 0 && snapshotOfText(plain, snapshot);
}

void Settings::findKeptCopies(bool fileKnown)
{
    const QStringList fresh = SettingsFiles::keptCopiesOf(m_fileName);
    const QStringList named = SettingsFiles::keptCopiesOf(m_fileName, true);
    if (fresh.isEmpty() && named.isEmpty())
        return;
    // A copy that holds no more than the file is of no use: removed. One
    // that does is named once, by the first start that finds it.
    SettingsSnapshot inFile;
    const bool comparable = fileKnown && snapshotOfText(m_loadedText, &inFile);
    for (const QString &copy : fresh + named) {
        SettingsSnapshot inCopy;
        if (comparable && snapshotOfPlainFile(copy, &inCopy) && sameUserSettings(inCopy, inFile)) {
            qCInfo(lcSettings).noquote() << "Kept settings copy" << copy << "holds nothing that" << m_fileName
                                         << "lacks; removed";
            QFile::remove(copy);
        } else if (fresh.contains(copy)) {
            m_keptCopies << SettingsFiles::markKeptCopyNamed(copy);
        }
    }
    if (!m_keptCopies.isEmpty())
        qCWarning(lcSettings).noquote() << "Changes that earlier runs could not save to" << m_fileName
                                        << "are kept in" << m_keptCopies.join(QLatin1String(", "));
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
    const OwnWrites own(*this);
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

void Settings::setValue(const QString &group, const QString &key, const QVariant &written)
{
    if (!m_pinsJudged && !writeAllowed(group, key, written))
        return;
    if (const QString refusal = storeRefusal(group, key, written); !refusal.isEmpty()) {
        qCWarning(lcSettings).noquote() << group + QLatin1Char('/') + key << "not changed:" << written.toString() << refusal;
        return;
    }
    const QVariant value = storedForm(group, key, written);
    if (useSettingsCache()) {
        setCachedValue(group, key, value);
        return;
    }
    const QString path = group + QLatin1Char('/') + key;
    m_settings->setValue(path, value);
    noteUnsaved(group == allGroup ? key : path);
    if (m_access == Access::ReadWrite && !m_flushTimer.isActive())
        m_flushTimer.start(delayMs);
    if (group != allGroup && key != customLabelsKey)
        Q_EMIT valueChanged(group, key);
}

QMap<QString, QVariant> Settings::storedValues() const
{
    QMap<QString, QVariant> values;
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys)
        values.insert(key, m_settings->value(key));
    return values;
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
    if (!removalAllowed(path))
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
    noteUnsaved(path);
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

Settings::DecryptResult Settings::decryptFile(const QString &inFileName, const QString &outFileName, QByteArray *plainOut,
                                              QString *readError)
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
    const auto unreadable = [&in, readError](const char *what) {
        qCWarning(lcSettings).noquote() << QLatin1String(what) + in.fileName() + QLatin1String(" (")
                        + in.errorString() + QLatin1Char(')');
        if (readError)
            *readError = in.errorString();
        return DecryptResult::Unreadable;
    };
    if (!in.open(QIODevice::ReadOnly)) {
        // No file yet is what a first start finds: no fault to warn of.
        if (!QFileInfo::exists(inFileName)) {
            qCInfo(lcSettings).noquote() << "No file to decrypt yet: " + inFileName;
            if (result == DecryptResult::Ok)
                result = DecryptResult::NoInput;
        } else {
            const DecryptResult failed = unreadable("Failed to open input file for decryption: ");
            if (result == DecryptResult::Ok)
                result = failed;
        }
    }

    QByteArray cipher;
    if (result == DecryptResult::Ok) {
        cipher = in.readAll();
        if (in.error() != QFileDevice::NoError)
            result = unreadable("Failed to read input file for decryption: ");
    }
    if (result == DecryptResult::Ok) {
        int error = 0;
        const QByteArray plain = decrypt(cipher, &error);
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
        } else if (plainOut) {
            *plainOut = plain;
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
    if (flush())
        Q_EMIT flushComplete();
}

bool Settings::saveNow()
{
    savePendingConfiguration();
    if (m_access == Access::ReadOnly || !m_unsaved)
        return true;
    const bool written = flush();
    if (written)
        Q_EMIT flushComplete();
    return written;
}

void Settings::noteUnsaved(const QString &key)
{
    m_unsaved = true;
    // Kept only once the working copy is on disk with it.
    m_changesKept = false;
    // Saved with the rest, but no change of the user's: none to tell of,
    // to name or to ask about before the end.
    if (isBookkeeping(key))
        return;
    m_changedSinceTold = true;
    m_unreportedChanges = true;
    m_unsavedKeys.insert(key);
    // The latest changes are the ones the user has just confirmed.
    if (!m_lastUnsavedKeys.isEmpty() && m_lastUnsavedKeys.constLast() == key)
        return;
    m_lastUnsavedKeys.removeOne(key);
    m_lastUnsavedKeys << key;
    if (m_lastUnsavedKeys.size() > shownKeys)
        m_lastUnsavedKeys.removeFirst();
}

bool Settings::flush()
{
    m_flushTimer.stop();
    if (m_access == Access::ReadOnly)
        return true;

    // Only the lock's holder writes; a lock not had at start is taken now.
    if (!m_inUseElsewhere && m_lock->state() != SettingsLock::State::Locked
        && m_lock->tryLock() == SettingsLock::State::HeldElsewhere) {
        m_inUseElsewhere = true;
        m_holderPid = m_lock->holderPid();
    }

    QString error;
    bool retry = true;
    bool written = false;
    QByteArray plain;
    m_changesKept = keepInWorkingCopy(&plain);
    if (m_inUseElsewhere || m_persistentBlocked) {
        // Neither clears while the store lives.
        retry = false;
        error = m_inUseElsewhere
                ? tr("it is in use by another program (process %1), so this one opened it read-only")
                          .arg(m_holderPid)
                : tr("it could not be read when the program started and is kept as it was found");
        qCWarning(lcSettings).noquote() << "Settings not written: " + m_fileName
                        + (m_inUseElsewhere ? QLatin1String(" is in use by another program")
                                            : QLatin1String(" is kept as it was found"));
    } else if (!m_changesKept) {
        // Encrypting what is on disk would lose the changes that it misses.
        qCWarning(lcSettings).noquote() << "Failed to write settings working copy: " + m_workingCopyPath + " ("
                        + m_keepProblem + QLatin1Char(')');
        error = tr("its plain working copy could not be written whole");
    } else {
        written = writeFile(plain, &error);
    }

    if (written) {
        if (m_failedFlushes > 0)
            qCInfo(lcSettings).noquote() << "Settings written to" << m_fileName << "after" << m_failedFlushes
                                         << "failed attempts";
        m_failedFlushes = 0;
        m_unsaved = false;
        m_unreportedChanges = false;
        m_unsavedKeys.clear();
        m_lastUnsavedKeys.clear();
        m_saveError.clear();
        return true;
    }

    m_saveError = error;
    if (retry) {
        // A full disk or a passing I/O error may clear.
        ++m_failedFlushes;
        m_flushTimer.start(retryDelayMs);
    }
    if (m_unreportedChanges) {
        m_unreportedChanges = false;
        Q_EMIT saveFailed();
    }
    return false;
}

bool Settings::writeFile(const QByteArray &plain, QString *error)
{
    int cryptError = 0;
    const QByteArray cipher = encrypt(plain, &cryptError);
    if (cryptError != 0) {
        qCWarning(lcSettings).noquote() << "Failed to encrypt settings error: " + QString::number(cryptError);
        *error = tr("the settings could not be encrypted (error %1)").arg(cryptError);
        return false;
    }
    // A link keeps leading to the file it names, and the old file stays
    // whole, its mode too, until the new one has taken its place.
    const QString canonical = QFileInfo(m_fileName).canonicalFilePath();
    const QString target = canonical.isEmpty() ? m_fileName : canonical;
    // A write cut short by a full disk gives the system's reason.
    if (!qel::replaceFile(
                target, [&cipher](QFile &partial) { return qel::writeWhole(partial, cipher); }, error)) {
        qCWarning(lcSettings).noquote() << "Failed to write setting persistant output file: " + m_fileName + " ("
                        + *error + QLatin1Char(')');
        return false;
    }
    return true;
}

QString Settings::unsavedChanges() const
{
    QStringList names;
    for (const QString &key : m_lastUnsavedKeys)
        names << changeName(key);
    QString what = names.join(QLatin1String("; "));
    if (m_unsavedKeys.size() > m_lastUnsavedKeys.size())
        what += tr(" and %n more", nullptr, m_unsavedKeys.size() - m_lastUnsavedKeys.size());
    if (what.isEmpty())
        what = tr("the settings as they stand");
    return what;
}

QString Settings::notKeptText() const
{
    if (m_workingCopyPath.isEmpty())
        return tr("The changes are held in the program's memory only and are lost when it ends.");
    const QFileInfo copy(m_workingCopyPath);
    return tr("The changes are not kept: nothing could be written in the folder %1 (%2). They are held in the "
              "program's memory only and are lost if it ends before they are saved.")
            .arg(copy.absolutePath(), m_keepProblem);
}

bool Settings::wouldLoseChanges() const
{
    return m_access == Access::ReadWrite && !m_unsavedKeys.isEmpty() && !m_changesKept;
}

QString Settings::loseChangesText() const
{
    if (!wouldLoseChanges())
        return {};
    return tr("The settings file %1 could not be written, and the changes could not be kept either.\n\n"
              "Not saved: %2.\n\n%3\n\nIf the program ends now, these changes are lost.")
            .arg(QFileInfo(m_fileName).absoluteFilePath(), unsavedChanges(), notKeptText());
}

QString Settings::saveFailureText() const
{
    if (m_saveError.isEmpty())
        return {};
    const QString what = unsavedChanges();
    QString kept;
    if (!m_changesKept) {
        kept = notKeptText();
        if (!m_inUseElsewhere && !m_persistentBlocked)
            kept += QLatin1Char(' ') + tr("The program tries again every %1 seconds.").arg(retryDelayMs / 1000);
    } else if (m_inUseElsewhere || m_persistentBlocked) {
        kept = tr("The changes are kept in %1 while the program runs, and in the folder %2 when it ends.")
                       .arg(m_workingCopyPath, SettingsFiles::privateRoot());
    } else {
        kept = tr("The program keeps the changes in %1 and tries again every %2 seconds; if it ends first, "
                  "they are kept in the folder %3.")
                       .arg(m_workingCopyPath)
                       .arg(retryDelayMs / 1000)
                       .arg(SettingsFiles::privateRoot());
    }
    return tr("The settings file %1 could not be written: %2.\n\nNot saved: %3.\n\n%4")
            .arg(QFileInfo(m_fileName).absoluteFilePath(), m_saveError, what, kept);
}

QString Settings::startNotice() const
{
    QStringList parts;
    if (!m_fileProblem.isEmpty())
        parts << m_fileProblem;
    if (m_inUseElsewhere)
        parts << tr("The settings file %1 is in use by another program (process %2). This program shows its "
                    "settings read-only: nothing changed here is saved.")
                         .arg(QFileInfo(m_fileName).absoluteFilePath())
                         .arg(m_holderPid);
    if (!m_keptCopies.isEmpty())
        parts << tr("Changes that an earlier run could not save to %1 are kept in:\n%2")
                         .arg(QFileInfo(m_fileName).absoluteFilePath(), m_keptCopies.join(QLatin1Char('\n')));
    return parts.join(QLatin1String("\n\n"));
}

bool Settings::keepInWorkingCopy(QByteArray *plain)
{
    if (m_workingCopyPath.isEmpty())
        return false;
    QString reason;
    // No file is what the writer leaves of settings that hold nothing.
    if (workingCopyComplete(plain)
        && (!QFileInfo::exists(m_workingCopyPath) || SettingsFiles::syncToDisk(m_workingCopyPath, &reason))) {
        m_keepProblem.clear();
        return true;
    }
    if (reason.isEmpty())
        reason = SettingsFiles::writeProblem(m_workingCopyPath,
                                             qMax(qint64(plain->size()), QFileInfo(m_workingCopyPath).size()));
    if (reason.isEmpty())
        reason = tr("it reads back otherwise than written");
    m_keepProblem = reason;
    return false;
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
            keepFileAside("newer", QStringLiteral("has the newer format %1").arg(version),
                          tr("has the newer format %1, which this program does not read").arg(version));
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
