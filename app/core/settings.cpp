#include "settings.h"

#include "settingsfiles.h"
#include "settingsreadback.h"
#include "settingskey.h"
#include "settingslogging.h"
#include <unitcatalogue.h>

#include <readfile.h>
#include <replacefile.h>
#include <rolegate.h>
#include <simplecrypt.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace App {

namespace {

const char defaultFileName[] = "qv6-ui.ini";
const QString allGroup = QStringLiteral("All");
const QString customLabelsKey = QStringLiteral("CustomLabels");
constexpr int delayMs = 500;
// The first line of what a run started with while its start is not told.
const QByteArray startNotTold = QByteArrayLiteral("; Start not told\n");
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
    crypt.setMaxPlainSize(Settings::MaxTextBytes);
    return crypt;
}

// A settings file, an export or a plain copy of one (`maxBytes`: its
// bound), read whole so that nothing placed at its name can block or
// exhaust the program.
QByteArray readAll(const QString &path, bool *ok, qint64 maxBytes = Settings::MaxTextBytes)
{
    const qel::FileContent content = qel::readFile(path, maxBytes);
    *ok = content.read();
    return content.bytes;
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

// The INI text of `snapshot`, as the store's writer makes it; false when the
// scratch copy it is made in cannot be.
bool textOfSnapshot(const SettingsSnapshot &snapshot, QByteArray *text)
{
    const QString scratch = SettingsFiles::createUniqueCopy(QStringLiteral("laid.ini"));
    bool ok = !scratch.isEmpty();
    if (ok) {
        QSettings ini(scratch, QSettings::IniFormat);
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        ok = ini.status() == QSettings::NoError;
    }
    if (ok)
        *text = readAll(scratch, &ok);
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

// What the start tells of a file it found damaged but may not move aside,
// as no lock of it can be had.
QString notMovedText(const QString &file, const QString &problem, const QString &lockFile, const QString &why)
{
    return Settings::tr("The settings file %1 %2, and it could not be moved aside: its lock %3 cannot be taken "
                        "(%4). The program starts with default settings and leaves the file as it is: nothing "
                        "changed here is saved to it.")
            .arg(file, problem, lockFile, why);
}

// The lines of an INI text that hold anything: each holds one setting or
// group at most.
qint64 textLines(const QByteArray &text)
{
    qint64 lines = 0;
    bool inLine = false;
    for (const char c : text) {
        const bool separator = c == '\n' || c == '\r';
        if (!separator && !inLine)
            ++lines;
        inLine = !separator;
    }
    return lines;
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
    // Judged before anything parses it: the INI reader takes memory and
    // time by the line.
    if (*error == 0 && textLines(plain) > MaxTextLines) {
        qCWarning(lcSettings) << "Settings text holds more than" << MaxTextLines << "lines";
        *error = ErrorTooManyLines;
        return {};
    }
    return plain;
}

Settings::Settings(const QString &path, bool clearNewer, Access access)
    : m_boardRows(std::make_unique<UnitCatalogue>(*this))
    , m_fileName(path.isEmpty() ? QString::fromLatin1(defaultFileName) : path)
    , m_access(access)
{
    m_additionEnum = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("AdditionSettings"));
    m_thresholdEnum = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("Threshold"));

    if (m_access == Access::ReadWrite) {
        // Taken before the file is read. A file whose lock another store
        // holds, or whose lock cannot be had (see SettingsLock), is read as
        // it is and never written while the store does not hold the lock;
        // each write tries to take it again.
        takeLock();
    }

    if (SettingsFiles::preparePrivateRoot()) {
        if (m_access == Access::ReadWrite)
            SettingsFiles::removeStaleCopies(&Settings::holdsChangesOf);
        m_workingCopyPath = newWorkingCopyPath();
    }

    QByteArray plain;
    QString reason;
    const DecryptResult decrypted = readSettingsFile(m_fileName, &plain, &reason);
    m_fileMissingAtStart = decrypted == DecryptResult::NoInput;
    QString copyProblem;
    if (decrypted == DecryptResult::Ok) {
        m_loaded = copyForUse(plain, &copyProblem);
        if (m_loaded && m_access == Access::ReadWrite)
            m_loadedText = plain;
    }
    if (m_access == Access::ReadWrite)
        writeAsStarted(m_loadedText);
    if (!m_loaded && decrypted != DecryptResult::NoInput)
        m_loadError = decrypted == DecryptResult::Ok ? copyProblem : reason;
    if (m_access == Access::ReadWrite) {
        const QString file = QFileInfo(m_fileName).absoluteFilePath();
        if (decrypted == DecryptResult::Undecryptable) {
            // Another program's file is that program's to move.
            if (!m_inUseElsewhere)
                keepFileAside("unreadable", QStringLiteral("cannot be read"), reason);
            else if (!m_lockProblem.isEmpty())
                m_fileProblem = notMovedText(file, reason, m_lock->fileName(), m_lockProblem);
            else
                m_fileProblem = tr("The settings file %1 %2. It is left for the program that holds it.")
                                        .arg(file, reason);
        } else if (decrypted == DecryptResult::Unreadable) {
            // A file that could not be read may be whole (a passing I/O
            // error, its permissions): it is neither moved nor written over,
            // and nothing it might forbid is granted.
            m_fileUnknown = true;
            qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "could not be read (" + reason
                            + QLatin1String("); it is left untouched, changes are not saved and no PIN logs in");
            m_fileProblem = tr("The settings file %1 is there but could not be read (%2). %3 Make the file "
                               "readable (check its permissions and the disk it is on) and start the program "
                               "again.")
                                    .arg(file, reason, unknownFileText());
        } else if (decrypted == DecryptResult::Ok && !m_loaded) {
            m_fileUnknown = true;
            qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "could not be copied for use ("
                            + copyProblem + QLatin1String("); it is left untouched, changes are not saved and no PIN logs in");
            m_fileProblem = tr("The settings file %1 could not be made ready for use: %2. %3 Make room there and "
                               "start the program again.")
                                    .arg(file, copyProblem, unknownFileText());
        }
        // Settings that were never read must not be replaced by defaults.
        if (m_fileUnknown)
            m_persistentBlocked = true;
    }

    // An empty path keeps the settings in memory: no folder is made for them.
    openWorkingCopy();
    if (m_loaded)
        judgeLoadedText();
    m_fileHeldSettings = m_loaded && holdsKnownSettings();
    if (m_access == Access::ReadWrite && !m_workingCopyPath.isEmpty())
        findKeptCopies(m_loaded || decrypted == DecryptResult::NoInput);

    m_flushTimer.setInterval(delayMs);
    m_flushTimer.setSingleShot(true);
    connect(&m_flushTimer, &QTimer::timeout, this, &Settings::flushToDiskDelayed);

    migrateFormat(clearNewer);

    reapplyTimeZone();

    m_configSaveTimer.setInterval(delayMs);
    m_configSaveTimer.setSingleShot(true);
    connect(&m_configSaveTimer, &QTimer::timeout, this, &Settings::saveConfPresenterSettings);
    if (m_unsaved && m_access == Access::ReadWrite && !m_flushTimer.isActive())
        m_flushTimer.start(delayMs);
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
        SettingsFiles::removeWorkingCopy(m_workingCopyPath);
    SettingsFiles::removeEmptyFallbackRoot();
}

void Settings::keepFileAside(const char *suffix, const QString &reason, const QString &userReason)
{
    const QString aside = SettingsFiles::unusedName(m_fileName + QLatin1Char('.') + QLatin1String(suffix)
                                                    + QLatin1Char('-') + SettingsFiles::timeStamp());
    const bool link = QFileInfo(m_fileName).isSymLink();
    QFile file(m_fileName);
    if (file.rename(aside)) {
        qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << reason + QLatin1Char(';') << "kept as"
                                        << aside << "and starting with empty settings";
        // The link went aside with the file it led to, which is not this
        // program's to write any more: the new file is at the name.
        if (link)
            takeLock();
        m_fileProblem = tr("The settings file %1 %2. It is kept as %3, and the program starts with default "
                           "settings.")
                                .arg(QFileInfo(m_fileName).absoluteFilePath(), userReason,
                                     QFileInfo(aside).absoluteFilePath());
        return;
    }
    m_persistentBlocked = true;
    qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << reason << "and cannot be moved aside ("
                    + file.errorString() + QLatin1String("); it is left untouched and changes are not saved");
    m_fileProblem = tr("The settings file %1 %2, and it could not be moved aside (%3). The program starts with "
                       "default settings and leaves the file as it is: nothing changed here is saved to it. Move "
                       "the file away to save settings here again.")
                            .arg(QFileInfo(m_fileName).absoluteFilePath(), userReason, file.errorString());
}

void Settings::takeLock()
{
    if (m_lock)
        m_lock->unlock();
    m_lock = std::make_unique<SettingsLock>(m_fileName);
    const SettingsLock::State lock = m_lock->tryLock();
    if (lock == SettingsLock::State::Locked)
        return;
    m_inUseElsewhere = true;
    if (lock == SettingsLock::State::HeldElsewhere) {
        m_holderPid = m_lock->holderPid();
        qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "is in use by process" << m_holderPid
                                        << "- it is opened read-only and nothing is saved to it";
        return;
    }
    m_lockProblem = m_lock->errorString();
    m_startLockProblem = m_lockProblem;
    qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "cannot be locked: its lock"
                                    << m_lock->fileName() << "cannot be taken (" + m_lockProblem
                    + QLatin1String(") - it is opened read-only and nothing is saved to it");
}

// The working copy goes where no clean-up removes it, encrypted.
void Settings::keepUnsavedWorkingCopy()
{
    // Without a change of the user's after the start, the run holds only
    // what it wrote by itself (defaults over a file it could not read, the
    // start-up's own writes): no change to keep or to name at a later start.
    if (!m_changedSinceTold) {
        SettingsFiles::removeWorkingCopy(m_workingCopyPath);
        return;
    }
    // Changes that never reached the working copy on disk end with the run.
    QString lost;
    if (!m_changesKept && !m_unsavedKeys.isEmpty())
        lost = m_workingCopyPath.isEmpty()
                ? QStringLiteral("there is no private folder for them")
                : QLatin1String("nothing could be written in ") + QFileInfo(m_workingCopyPath).absolutePath()
                        + QLatin1String(" (") + m_keepProblem + QLatin1Char(')');
    // A copy that lags behind the store may still hold earlier changes. It
    // is kept with the keys the run changed, so that its start-up's own
    // writes (defaults over a file it could not read) count as none.
    QStringList changed;
    if (m_workingCopyPath.isEmpty() || !copyHoldsChanges()
        || (runChanges(m_workingCopyPath, &changed) && changed.isEmpty())) {
        SettingsFiles::removeWorkingCopy(m_workingCopyPath);
        if (!lost.isEmpty())
            qCCritical(lcSettings).noquote() << "Settings not saved to" << m_fileName << "and not kept:" << lost
                                             << "- the changes made since it was last written are lost";
        return;
    }
    QString reason;
    const QString kept = SettingsFiles::keepUnsavedCopy(m_workingCopyPath, m_fileName,
                                                        QCoreApplication::applicationPid(), &reason, changed);
    // Whole on disk, a copy that cannot be kept aside is taken aside by
    // the next start.
    const QString where = !kept.isEmpty() ? kept
                                          : m_workingCopyPath + QLatin1String(" (it cannot be kept in ")
                    + SettingsFiles::keptRoot() + QLatin1String(": ") + reason
                    + QLatin1String("; the next start keeps it aside)");
    if (!kept.isEmpty())
        SettingsFiles::removeWorkingCopy(m_workingCopyPath);
    if (lost.isEmpty())
        qCWarning(lcSettings).noquote() << "Settings not saved to" << m_fileName << "- the last changes are kept in"
                                        << where;
    else
        qCCritical(lcSettings).noquote() << "Settings not saved to" << m_fileName << "- the changes made since"
                                         << m_workingCopyPath << "was last written are lost (" + lost
                        + QLatin1String("); the earlier ones are kept in") << where;
}

bool Settings::copyHoldsChanges()
{
    // No copy on disk holds nothing to keep.
    if (!QFileInfo::exists(m_workingCopyPath))
        return false;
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

void Settings::markChangesReported()
{
    m_unreportedChanges = false;
    m_changedSinceTold = false;
    m_startTold = true;
    QByteArray plain;
    if (m_access != Access::ReadWrite || m_workingCopyPath.isEmpty())
        return;
    if (syncWorkingCopy(&plain))
        writeAsStarted(plain);
    else
        QFile::remove(SettingsFiles::asStartedPath(m_workingCopyPath));
}

void Settings::writeAsStarted(const QByteArray &plain)
{
    if (m_workingCopyPath.isEmpty())
        return;
    // Without it a killed run's copy is judged against the file as it is
    // then, as before. Until the start is told, a run killed changed
    // nothing of a user's: no one could reach it yet.
    QString reason;
    if (!writePlainCopy(SettingsFiles::asStartedPath(m_workingCopyPath), m_startTold ? plain : startNotTold + plain,
                        &reason))
        qCInfo(lcSettings).noquote() << "What the run started with is not kept beside its working copy (" + reason
                        + QLatin1Char(')');
}

bool Settings::startWasTold(const QString &copy)
{
    const qel::FileContent started = qel::readFile(SettingsFiles::asStartedPath(copy), MaxTextBytes);
    return !started.read() || !started.bytes.startsWith(startNotTold);
}

bool Settings::holdsChangesOf(const QString &copy, const QString &file, QStringList *changed)
{
    // A run killed before its start was told holds the start-up's own
    // writes alone.
    if (!startWasTold(copy))
        return false;
    SettingsSnapshot inCopy;
    if (!snapshotOfPlainFile(copy, &inCopy))
        return true;
    // A copy that holds no settings (the empty one a run left that ended
    // before it read its file) holds no change either.
    if (inCopy.isEmpty())
        return false;
    // The run's changes are what it holds beyond what it started with,
    // never what others saved to the file since.
    QStringList keys;
    if (runChanges(copy, &keys)) {
        if (changed)
            *changed = keys;
        return !keys.isEmpty();
    }
    SettingsSnapshot inFile;
    return !snapshotOfSettingsFile(file, &inFile) || !sameUserSettings(inCopy, inFile);
}

bool Settings::runChanges(const QString &copy, QStringList *changed)
{
    const QString started = SettingsFiles::asStartedPath(copy);
    SettingsSnapshot atStart;
    SettingsSnapshot inCopy;
    if (!QFileInfo::exists(started) || !snapshotOfPlainFile(started, &atStart)
        || !snapshotOfPlainFile(copy, &inCopy))
        return false;
    *changed = changedKeys(atStart, inCopy);
    return true;
}

bool Settings::sameUserSettings(const SettingsSnapshot &a, const SettingsSnapshot &b)
{
    return changedKeys(a, b).isEmpty();
}

QStringList Settings::changedKeys(const SettingsSnapshot &from, const SettingsSnapshot &to)
{
    const QString prefix = allGroup + QLatin1Char('/');
    const auto counts = [&prefix](const QString &key) {
        return !(key.startsWith(prefix) && isBookkeeping(key.mid(prefix.size())));
    };
    QStringList keys;
    for (auto it = to.cbegin(); it != to.cend(); ++it) {
        const auto before = from.constFind(it.key());
        if (counts(it.key()) && (before == from.cend() || before.value() != it.value()))
            keys << it.key();
    }
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        if (counts(it.key()) && !to.contains(it.key()))
            keys << it.key();
    }
    keys.sort();
    return keys;
}

bool Settings::snapshotOfSettingsFile(const QString &file, SettingsSnapshot *snapshot)
{
    if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) {
        snapshot->clear();
        return true;
    }
    bool read = false;
    const QByteArray cipher = readAll(file, &read, MaxFileBytes);
    int error = 0;
    const QByteArray plain = read ? decrypt(cipher, &error) : QByteArray();
    return read && error == 0 && snapshotOfText(plain, snapshot);
}

SettingsSnapshot Settings::withRunChanges(SettingsSnapshot base, const SettingsSnapshot &inCopy,
                                          const QStringList &changed)
{
    // A key the run removed is no value to give back: the base keeps its
    // own (a removed PIN would be the factory one, unasked).
    for (const QString &key : changed) {
        const auto value = inCopy.constFind(key);
        if (value != inCopy.cend())
            base.insert(key, value.value());
    }
    return base;
}

bool Settings::runChangesOverStore(const QByteArray &keptText, QByteArray *text, QString *reason) const
{
    QStringList changed;
    if (!SettingsFiles::keptCopyChanges(keptText, &changed))
        return false;
    SettingsSnapshot held;
    const QMap<QString, QVariant> stored = storedValues();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        held.insert(it.key(), it.value());
    SettingsSnapshot inCopy;
    if (!snapshotOfText(keptText, &inCopy) || !textOfSnapshot(withRunChanges(held, inCopy, changed), text)) {
        *reason = tr("no scratch copy could be made in %1").arg(SettingsFiles::privateRoot());
        text->clear();
    }
    return true;
}

void Settings::findKeptCopies(bool fileKnown)
{
    // The copies named at earlier starts are not read again; the oldest go
    // once there are more than a few.
    SettingsFiles::pruneNamedCopies(m_fileName);
    const QStringList fresh = SettingsFiles::keptCopiesOf(m_fileName);
    if (fresh.isEmpty())
        return;
    // A copy that holds no more than the file is of no use: removed. One
    // that does is named once, by the first start that finds it.
    SettingsSnapshot inFile;
    const bool comparable = fileKnown && snapshotOfText(m_loadedText, &inFile);
    for (const QString &copy : fresh) {
        SettingsSnapshot inCopy;
        const QByteArray kept = SettingsFiles::keptCopySettings(copy);
        QStringList changed;
        if (SettingsFiles::keptCopyChanges(kept, &changed)) {
            // Only what its run changed is a change: the rest is what that
            // run started with, defaults too where it could not read the
            // file. Laid over the file as loaded, it is what an import of
            // the copy gives back.
            if (!comparable) {
                qCInfo(lcSettings).noquote() << "Kept settings copy" << copy << "is judged at a start that reads"
                                             << m_fileName;
                continue;
            }
            if (!snapshotOfText(kept, &inCopy)) {
                qCWarning(lcSettings).noquote() << "Kept settings copy" << copy << "cannot be laid over" << m_fileName
                                                << "- it is judged again at the next start";
                continue;
            }
            if (sameUserSettings(withRunChanges(inFile, inCopy, changed), inFile)) {
                qCInfo(lcSettings).noquote() << "Kept settings copy" << copy << "holds nothing that" << m_fileName
                                             << "lacks; removed";
                QFile::remove(copy);
            } else {
                m_keptCopies << SettingsFiles::markKeptCopyNamed(copy);
            }
            continue;
        }
        if (comparable && !kept.isEmpty() && snapshotOfText(kept, &inCopy) && sameUserSettings(inCopy, inFile)) {
            qCInfo(lcSettings).noquote() << "Kept settings copy" << copy << "holds nothing that" << m_fileName
                                         << "lacks; removed";
            QFile::remove(copy);
        } else {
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
    // Named once, as the program's own store starts: the file keeps such a
    // value until it is written, while every reader reads the default.
    if (m_access == Access::ReadWrite) {
        const QStringList lines = valuesReadAsDefault();
        for (const QString &line : lines)
            qCWarning(lcSettings).noquote() << line;
    }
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
    const QString path = group + QLatin1Char('/') + key;
    const QString at = normalizedKeyPath(path);
    QVariant value;
    if (const QString refusal = judgeStoreAt(at, written, &value); !refusal.isEmpty()) {
        qCWarning(lcSettings).noquote() << path << "not changed:" << shownText(written.toString()) << refusal;
        return;
    }
    if (useSettingsCache()) {
        setCachedValue(group, key, value);
        return;
    }
    // The value the store holds already is no change, to save or to tell.
    SettingsSnapshot &held = heldValues();
    const auto found = held.find(at);
    if (found != held.end() && (found->isValid() ? sameAsStored(value, *found) : !value.isValid()))
        return;
    m_settings->setValue(at, value);
    if (found != held.end())
        *found = value;
    else
        held.insert(at, value);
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
    if (m_heldKnown) {
        // Gone as QSettings removes: the key itself and every key below it.
        const QString below = path + QLatin1Char('/');
        for (auto it = m_held.begin(); it != m_held.end();) {
            if (it.key() == path || it.key().startsWith(below))
                it = m_held.erase(it);
            else
                ++it;
        }
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            m_held.insert(it.key(), it.value());
    }
    noteUnsaved(path);
    Q_EMIT groupCleared(group);
}

QMap<int, QString> Settings::setPins(const QMap<int, QString> &pins, int operation)
{
    const QMap<int, QString> refused = pinChangeRefusals(pins, userRole(), operation);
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
    QByteArray plain;
    QString reason;
    return readSettingsFile(inFileName, &plain, &reason) == DecryptResult::Ok
        && writePlainCopy(outFileName, plain, &reason);
}

Settings::DecryptResult Settings::readSettingsFile(const QString &fileName, QByteArray *plain, QString *reason)
{
    const qel::FileContent file = qel::readFile(fileName, MaxFileBytes);
    if (file.missing) {
        // No file yet is what a first start finds: no fault to warn of.
        qCInfo(lcSettings).noquote() << "No file to decrypt yet: " + fileName;
        return DecryptResult::NoInput;
    }
    if (!file.read()) {
        qCWarning(lcSettings).noquote() << "Failed to read input file for decryption: " + fileName + " ("
                        + file.error + QLatin1Char(')');
        *reason = file.error;
        return DecryptResult::Unreadable;
    }
    int error = 0;
    *plain = decrypt(file.bytes, &error);
    if (error != 0) {
        qCWarning(lcSettings).noquote() << "Failed to decrypt settings error: " + QString::number(error);
        *reason = error == SimpleCrypt::ErrorTooLarge
                ? tr("claims to hold more than the %1 MB of text a settings file may hold").arg(MaxTextBytes >> 20)
                : error == ErrorTooManyLines
                ? tr("holds more than the %1 lines of settings a settings file may hold").arg(MaxTextLines)
                : tr("is damaged or is no settings file of this program");
        plain->clear();
        return DecryptResult::Undecryptable;
    }
    // Whole, yet without a line: no settings file, as one of garbage is not.
    if (plain->isEmpty()) {
        qCWarning(lcSettings).noquote() << "Settings file holds no text: " + fileName;
        *reason = tr("holds no settings this program can read");
        return DecryptResult::Undecryptable;
    }
    return DecryptResult::Ok;
}

bool Settings::writePlainCopy(const QString &outFileName, const QByteArray &plain, QString *reason)
{
    if (!SettingsFiles::makePrivateDir(QFileInfo(outFileName).absolutePath())) {
        *reason = tr("its folder %1 could not be made").arg(QFileInfo(outFileName).absolutePath());
        qCWarning(lcSettings).noquote() << "Failed to open output directory for decryption: " + outFileName;
        return false;
    }
    // Opened so that nothing in its place (a named pipe, a link) can hold
    // the program or take the text elsewhere.
    QFile out;
    const int handle = ::open(QFile::encodeName(outFileName).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat info;
    const bool regular = handle >= 0 && ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
    *reason = handle < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("it is no regular file");
    if (handle >= 0 && !out.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        ::close(handle);
    // A part of the settings would read as all of them: it must be on the
    // medium whole.
    const bool written = regular && out.isOpen() && SettingsFiles::restrictFileToOwner(outFileName)
            && qel::writeWhole(out, plain);
    if (!written) {
        if (regular && out.isOpen())
            *reason = out.errorString();
        if (const QString problem = SettingsFiles::writeProblem(outFileName, plain.size()); !problem.isEmpty())
            *reason = problem;
        qCWarning(lcSettings).noquote() << "Failed to write settings working copy: " + outFileName + " ("
                        + *reason + QLatin1Char(')');
        out.close();
        SettingsFiles::removeWithEmptyParents(outFileName);
        return false;
    }
    out.close();
    return true;
}

bool Settings::copyForUse(const QByteArray &plain, QString *problem)
{
    if (m_workingCopyPath.isEmpty()) {
        *problem = tr("there is no folder of this user's own for its plain copy");
        return false;
    }
    QString reason;
    if (writePlainCopy(m_workingCopyPath, plain, &reason))
        return true;
    // The private folder cannot take the copy (it is full): a folder of the
    // temporary folder may.
    const QString folder = SettingsFiles::privateRoot();
    QString fallbackReason = tr("no folder can be made there");
    if (SettingsFiles::moveToFallbackRoot()) {
        const QString copy = newWorkingCopyPath();
        if (!copy.isEmpty() && writePlainCopy(copy, plain, &fallbackReason)) {
            SettingsFiles::removeWorkingCopy(m_workingCopyPath);
            m_workingCopyPath = copy;
            m_copyMoved = tr("The program's own folder %1 could not take the plain copy of the settings (%2), so "
                             "the copy is kept in %3 while the program runs.")
                                  .arg(folder, reason, SettingsFiles::privateRoot());
            return true;
        }
        if (!copy.isEmpty())
            SettingsFiles::removeWithEmptyParents(copy);
        SettingsFiles::removeEmptyFallbackRoot();
    }
    *problem = tr("its plain copy could not be written in the folder %1 (%2), nor in the temporary folder %3 (%4)")
                       .arg(folder, reason, SettingsFiles::temporaryFolder(), fallbackReason);
    return false;
}

void Settings::judgeLoadedText()
{
    if (m_settings->allKeys().isEmpty()) {
        // Text of which nothing reads as a setting is no settings file:
        // taken for damaged, never for empty settings.
        m_loaded = false;
        m_loadedText.clear();
        m_loadError = tr("holds no settings this program can read");
        m_settings->clear();
        forgetHeldValues();
        if (m_access == Access::ReadWrite && !m_inUseElsewhere)
            keepFileAside("unreadable", QStringLiteral("holds no settings of this program"), m_loadError);
        else if (m_access == Access::ReadWrite && !m_lockProblem.isEmpty())
            m_fileProblem = notMovedText(QFileInfo(m_fileName).absoluteFilePath(), m_loadError, m_lock->fileName(),
                                         m_lockProblem);
        return;
    }
    if (m_access != Access::ReadWrite || m_settings->status() != QSettings::FormatError)
        return;
    // What could be read is used; the file as it was is kept before the
    // next write leaves the rest out.
    const QString file = QFileInfo(m_fileName).absoluteFilePath();
    QString reason;
    const QString kept = m_inUseElsewhere ? QString() : keepFileCopy("malformed", &reason);
    if (!kept.isEmpty()) {
        qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "holds lines that are no settings; they"
                                        << "are left out, and the file as it was is kept as" << kept;
        m_fileProblem = tr("The settings file %1 holds lines that are no settings: the program uses the rest, and "
                           "the file is written without them. The file as it was is kept as %2.")
                                .arg(file, QFileInfo(kept).absoluteFilePath());
        // Written without them at once, so that a later start finds
        // nothing to keep again; no change of the user's. Every key held
        // again makes the next sync write the copy without them.
        holdAgain(snapshotOf(*m_settings));
        m_unsaved = true;
        m_changesKept = false;
        return;
    }
    if (!m_inUseElsewhere)
        m_persistentBlocked = true;
    qCWarning(lcSettings).noquote() << "Settings file" << m_fileName << "holds lines that are no settings; they are"
                                    << "left out, and the file is left untouched";
    m_fileProblem = tr("The settings file %1 holds lines that are no settings: the program uses the rest. The file "
                       "is left as it is, and nothing changed here is saved to it.")
                            .arg(file);
}

QString Settings::newWorkingCopyPath() const
{
    // A store that does not write its file never shares a copy with
    // another, the store that does in this program included. One that may
    // write it once the lock is free keeps what it changes where a later
    // start finds it, should the run end without saving.
    if (m_access == Access::ReadOnly)
        return SettingsFiles::createUniqueCopy(m_fileName);
    return m_inUseElsewhere ? SettingsFiles::createUnlockedCopyPath(m_fileName)
                            : SettingsFiles::privateCopyPath(m_fileName);
}

QString Settings::keepFileCopy(const char *suffix, QString *reason)
{
    const QString aside = SettingsFiles::unusedName(m_fileName + QLatin1Char('.') + QLatin1String(suffix)
                                                    + QLatin1Char('-') + SettingsFiles::timeStamp());
    const qel::FileContent file = qel::readFile(m_fileName, MaxFileBytes);
    if (!file.read()) {
        *reason = file.error;
        return {};
    }
    QFile out(aside);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !qel::writeWhole(out, file.bytes)) {
        *reason = out.errorString();
        out.close();
        QFile::remove(aside);
        return {};
    }
    return aside;
}

QString Settings::unknownFileText()
{
    return tr("Until it can be read, nothing it might forbid is allowed: no PIN logs in, the unit is not offered "
              "for setting up, and the file is left as it is: nothing changed here is saved to it. The program "
              "shows default settings.");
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
    m_changedSinceLogged = true;
    // Kept only once the working copy is on disk with it.
    m_changesKept = false;
    // Saved with the rest, but no change of the user's: none to tell of,
    // to name or to ask about before the end.
    if (isBookkeeping(key))
        return;
    m_changedSinceTold = true;
    m_unreportedChanges = true;
    const int unsavedBefore = m_unsavedKeys.size();
    m_unsavedKeys.insert(key);
    const int proxy = m_savingProxies ? proxyAt(key) : -1;
    if (proxy >= 0)
        m_proxyChanges.insert(key, proxy);
    else
        m_proxyChanges.remove(key);
    // The latest changes are the ones the user has just confirmed. They
    // are among the unsaved ones: a key new there is not among them.
    if (m_unsavedKeys.size() == unsavedBefore) {
        if (!m_lastUnsavedKeys.isEmpty() && m_lastUnsavedKeys.constLast() == key)
            return;
        m_lastUnsavedKeys.removeOne(key);
    }
    m_lastUnsavedKeys << key;
    if (m_lastUnsavedKeys.size() > shownKeys)
        m_lastUnsavedKeys.removeFirst();
}

bool Settings::flush()
{
    m_flushTimer.stop();
    if (m_access == Access::ReadOnly)
        return true;

    // Only the lock's holder writes; a store without it tries to take it
    // before each write.
    if (m_inUseElsewhere)
        takeOverReleasedFile();

    QString error;
    QString logged;
    bool retry = true;
    bool written = false;
    QByteArray plain;
    m_changesKept = keepInWorkingCopy(&plain);
    if (m_inUseElsewhere || m_persistentBlocked) {
        // Neither clears while the store lives.
        retry = false;
        error = !m_inUseElsewhere ? tr("it could not be read when the program started and is kept as it was found")
                : m_holderEnded && m_startLockProblem.isEmpty()
                ? tr("it was in use by another program (process %1) when this program started, so this one opened "
                     "it read-only; that program has ended since and changed the file, so start this program "
                     "again to save to it")
                          .arg(m_holderPid)
                : m_holderEnded
                ? tr("its lock could not be taken when this program started (%1), so this one opened it "
                     "read-only; the file has changed since, so start this program again to save to it")
                          .arg(m_startLockProblem)
                : !m_lockProblem.isEmpty()
                ? tr("its lock %1 cannot be taken (%2), so this program opened it read-only")
                          .arg(m_lock->fileName(), m_lockProblem)
                : tr("it is in use by another program (process %1), so this one opened it read-only")
                          .arg(m_holderPid);
        const QString why = !m_inUseElsewhere ? QStringLiteral("is kept as it was found")
                : m_lockProblem.isEmpty()      ? QStringLiteral("is in use by another program")
                                               : QStringLiteral("cannot be locked (%1)").arg(m_lockProblem);
        qCWarning(lcSettings).noquote() << "Settings not written: " + m_fileName + QLatin1Char(' ') + why;
    } else if (!m_changesKept) {
        // Encrypting what is on disk would lose the changes that it misses.
        logged = "Failed to write settings working copy: " + m_workingCopyPath + " (" + m_keepProblem + QLatin1Char(')');
        error = tr("its plain working copy could not be written whole");
    } else {
        written = writeFile(plain, &error, &logged);
    }
    // A retry that fails as the last one did says nothing new.
    if (!logged.isEmpty() && (m_changedSinceLogged || logged != m_loggedFailure))
        qCWarning(lcSettings).noquote() << logged;
    m_loggedFailure = logged;
    m_changedSinceLogged = false;

    if (written) {
        // A run killed from now on changed only what the file lacks.
        writeAsStarted(plain);
        if (m_failedFlushes > 0)
            qCInfo(lcSettings).noquote() << "Settings written to" << m_fileName << "after" << m_failedFlushes
                                         << "failed attempts";
        m_failedFlushes = 0;
        m_unsaved = false;
        m_unreportedChanges = false;
        m_unsavedKeys.clear();
        m_lastUnsavedKeys.clear();
        m_proxyChanges.clear();
        m_saveError.clear();
        // What was told as not saved is saved now: told too.
        if (std::exchange(m_failureTold, false))
            Q_EMIT saveRecovered();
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
        m_failureTold = true;
        Q_EMIT saveFailed();
    }
    return false;
}

void Settings::takeOverReleasedFile()
{
    const SettingsLock::State lock = m_lock->tryLock();
    if (lock == SettingsLock::State::HeldElsewhere) {
        // Perhaps another program by now.
        m_holderPid = m_lock->holderPid();
        m_holderEnded = false;
        m_lockProblem.clear();
        return;
    }
    if (lock != SettingsLock::State::Locked) {
        m_lockProblem = m_lock->errorString();
        return;
    }
    // The holder let go, or the lock can be had now. The file is this
    // store's to write only while it holds what the store loaded: the
    // saves made meanwhile would be lost.
    QByteArray plain;
    QString reason;
    const DecryptResult now = readSettingsFile(m_fileName, &plain, &reason);
    const bool unchanged = (m_loaded && now == DecryptResult::Ok && plain == m_loadedText)
            || (m_fileMissingAtStart && now == DecryptResult::NoInput);
    if (unchanged && !m_persistentBlocked) {
        qCInfo(lcSettings).noquote() << "Settings file" << m_fileName << "is locked by this program now"
                                     << "- it saves to it from now on";
        m_inUseElsewhere = false;
        m_lockProblem.clear();
        m_holderEnded = false;
        m_holderPid = 0;
        return;
    }
    m_lock->unlock();
    m_holderEnded = true;
    m_lockProblem.clear();
}

bool Settings::writeFile(const QByteArray &plain, QString *error, QString *logged)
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
    const QString target = m_lock->guardedFile();
    // A write cut short by a full disk gives the system's reason.
    if (!qel::replaceFile(
                target, [&cipher](QFile &partial) { return qel::writeWhole(partial, cipher); }, error)) {
        *logged = "Failed to write setting persistant output file: " + m_fileName + " (" + *error + QLatin1Char(')');
        return false;
    }
    return true;
}

QString Settings::unsavedChanges() const
{
    QStringList names;
    for (const QString &key : m_lastUnsavedKeys) {
        const auto proxy = m_proxyChanges.constFind(key);
        names << changeName(proxy == m_proxyChanges.constEnd() ? key : keyForSetting(*proxy));
    }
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
        kept = tr("The changes are kept in %1 while the program runs, and in the folder %2 when it ends. %3")
                       .arg(m_workingCopyPath, SettingsFiles::keptRoot(), keptCopiesText());
    } else {
        kept = tr("The program keeps the changes in %1 and tries again every %2 seconds; if it ends first, "
                  "they are kept in the folder %3. %4")
                       .arg(m_workingCopyPath)
                       .arg(retryDelayMs / 1000)
                       .arg(SettingsFiles::keptRoot(), keptCopiesText());
    }
    return tr("The settings file %1 could not be written: %2.\n\nNot saved: %3.\n\n%4")
            .arg(QFileInfo(m_fileName).absoluteFilePath(), m_saveError, what, kept);
}

QString Settings::startNotice() const
{
    QStringList parts;
    if (!m_fileProblem.isEmpty())
        parts << m_fileProblem;
    if (!m_copyMoved.isEmpty())
        parts << m_copyMoved;
    if (m_inUseElsewhere && !m_lockProblem.isEmpty())
        parts << tr("The settings file %1 cannot be locked: its lock %2 cannot be taken (%3). This program shows "
                    "its settings read-only: nothing changed here is saved while the lock cannot be taken.")
                         .arg(QFileInfo(m_fileName).absoluteFilePath(), m_lock->fileName(), m_lockProblem);
    else if (m_inUseElsewhere)
        parts << tr("The settings file %1 is in use by another program (process %2). This program shows its "
                    "settings read-only: nothing changed here is saved.")
                         .arg(QFileInfo(m_fileName).absoluteFilePath())
                         .arg(m_holderPid);
    if (!m_keptCopies.isEmpty()) {
        QString until;
        if (std::any_of(m_keptCopies.cbegin(), m_keptCopies.cend(), &SettingsFiles::lastsUntilLogout))
            until = QLatin1Char(' ')
                    + tr("A copy in %1 lasts only until the user logs out or the computer stops.")
                              .arg(SettingsFiles::privateRoot());
        parts << tr("Changes that an earlier run could not save to %1 are kept in:\n%2\n\n%3%4")
                         .arg(QFileInfo(m_fileName).absoluteFilePath(), m_keptCopies.join(QLatin1Char('\n')),
                              keptCopiesText(), until);
    }
    return parts.join(QLatin1String("\n\n"));
}

QString Settings::keptCopiesText() const
{
    // The way there is for whoever reads it: the welcome page's import on a
    // unit never set up, else the Settings menu's, an administrator's or a
    // service user's.
    if (Pelmora::RoleGate::unitNeverSetUp(presentationManager()))
        return tr("A kept copy is encrypted like the settings file: import it (Import Configuration, on the welcome "
                  "page) to get the changes of its run back.");
    return tr("A kept copy is encrypted like the settings file: an administrator or a service user can import it "
              "(Settings \u2192 Import) to get the changes of its run back.");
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
    forgetHeldValues();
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
        if (!plain || readsBackWhole(m_workingCopyPath, heldValues(), plain))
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
    // The sync reads a copy that changed: one that is no regular file (a
    // named pipe) would hold it, so it goes and the sync writes a new one.
    if (!qel::notRegularFile(m_workingCopyPath).isEmpty())
        QFile::remove(m_workingCopyPath);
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
    // The syncs read the copy that changed.
    forgetHeldValues();
    m_copyIdentity = SettingsFiles::fileIdentity(m_workingCopyPath);
    if (plain)
        *plain = text;
    return whole;
}

SettingsSnapshot &Settings::heldValues()
{
    if (!m_heldKnown) {
        m_held = snapshotOf(*m_settings);
        m_heldKnown = true;
    }
    return m_held;
}

void Settings::forgetHeldValues()
{
    m_heldKnown = false;
    m_held.clear();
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
    // Now it holds just these.
    m_held = held;
    m_heldKnown = true;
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
        forgetHeldValues();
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
    forgetHeldValues();
}

} // namespace App
