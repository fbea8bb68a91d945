#include "settings.h"

#include "settingsfixture.h"

#include <failingsync.h>
#include <privatemount.h>
#include "standinpresenters.h"

#include <fakepresenters.h>
#include <presentationmanager.h>

#include <simplecrypt.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QProcess>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace App;

namespace {

// Stores a key in the working copy and waits for the flush it starts.
void changeAndFlush(Settings &store, const QString &group, const QString &key, const QVariant &value)
{
    QSignalSpy flushed(&store, &Settings::flushComplete);
    store.setValue(group, key, value);
    QVERIFY(flushed.wait(2000));
}

// Runs the program's store in a child, as a start does, lets act do there
// what the test needs and leaves the child waiting to be killed. The child's
// id, or -1 (the child gone) when act did not do it. Without `startTold`
// the child is killed during its start: before it told the start over.
pid_t startRun(const std::function<bool(Settings &)> &act, bool startTold = true)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        Settings store(QString(), true);
        if (startTold)
            store.markChangesReported();
        const char done = act(store) ? 1 : 0;
        if (::write(ready[1], &done, 1) == 1) {
            for (;;)
                ::pause();
        }
        ::_exit(1);
    }
    ::close(ready[1]);
    char done = 0;
    const bool told = child > 0 && ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
    if (child > 0 && (!told || done != 1)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

// The id of a process that ran and was killed: a run that ended without
// cleaning up. 0 when none could be run.
qint64 endedProcessId()
{
    QProcess killed;
    killed.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    if (!killed.waitForStarted())
        return 0;
    const qint64 pid = killed.processId();
    killed.kill();
    return killed.waitForFinished() ? pid : 0;
}

} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty path opens "qv6-ui.ini" in the working folder; the file
    // name the store reports is that name for any path.
    void fileNames();
    // First start: the missing file is reported, the store starts empty at
    // format 1, is raised to 4 and written encrypted 500 ms later.
    void firstStart();
    // The flush timer runs from the first change of a burst and is not
    // restarted: ten writes 100 ms apart give two flushes.
    void flushFollowsFirstChangeOfBurst();
    // valueChanged follows a write, except in group "All" and for
    // "CustomLabels" (both compared exactly).
    void valueChangedSignal_data();
    void valueChangedSignal();
    // With the write cache on, writes stay in the cache: the working copy
    // is not touched and nothing is flushed.
    void writeCacheKeepsWorkingCopy();
    // Clearing a board group removes its subgroups, not a board whose name
    // merely begins the same way; an empty group removes nothing. What is
    // cleared is gone from the file too, and a value it held is a change
    // when written again.
    void clearAllSettings();
    // The PIN rules hold however a write or a clearing names a PIN: with
    // slashes to spare, the key in the group or the group "All" cleared,
    // below the role that owns it, a PIN is refused, as is a PIN of another
    // role or not four digits; what the rules allow is written.
    void pinRulesHoldForEveryKeyPath_data();
    void pinRulesHoldForEveryKeyPath();
    // A setting, or a group a presenter keeps, is written only by a user of
    // the role its operation needs, however the write names it: by
    // identifier, in one Save, by group and key with slashes to spare or the
    // key in the group, through the write cache; a board's group only as the
    // unit configuration lets it, whichever part of the path names it.
    void roleRulesHoldForEveryWay_data();
    void roleRulesHoldForEveryWay();
    // A working copy removed or replaced behind the store (a cleaner of
    // temporary folders, a user; a named pipe, which must not hold the
    // flush): the next flush writes every setting the store holds, never
    // what the copy lost.
    void workingCopyChangedBehindTheStore_data();
    void workingCopyChangedBehindTheStore();
    // The working copy of a run that was killed may hold changes it never
    // saved: the next start keeps it aside and says where.
    void killedRunsCopyKeptAside();
    void runMarkNeverWrittenThroughALink();
    // A killed run's copy is kept only when it holds changes of its own:
    // settings that differ from what the run started with, or, where that
    // is not known, that its file lacks (the program's own bookkeeping,
    // such as the menu usage history, does not count), owner-only whatever
    // mode it had; a lock file never is. The first start that finds it
    // names it; later ones leave it be.
    void killedRunsCopyKeptOnlyWithChanges_data();
    void killedRunsCopyKeptOnlyWithChanges();
    // Three starts on one folder: the first killed having changed nothing,
    // or having saved a change (no change of its own to keep), the second,
    // read-only until then, saving a change: the third offers no kept copy
    // and holds the second's change.
    void killedRunUndoesNothing_data();
    void killedRunUndoesNothing();
    // A run killed during its start (a fresh unit's first start, its own
    // writes made) leaves nothing to offer: they are no change of a user's.
    void runKilledDuringItsStartOffersNothing_data();
    void runKilledDuringItsStartOffersNothing();
    // A start killed after it kept a dead run's copy, before that copy was
    // gone: the next start finds the copy kept and offers it once.
    void copyKeptByAKilledStartOfferedOnce();
    // A run killed while another program held the file, so that it had it
    // read-only: its own change is kept and offered at the next start, laid
    // over the file; a run that changed nothing leaves nothing to keep.
    void readOnlyRunsChangesKept_data();
    void readOnlyRunsChangesKept();
    // A run that could not read its file keeps only the change made after
    // its start, never the defaults and the start-up's own writes it held
    // besides: the next start that reads the file offers the file's
    // settings with that change, or nothing where the file holds it.
    void runOverAnUnreadFileKeepsOnlyItsChanges_data();
    void runOverAnUnreadFileKeepsOnlyItsChanges();
    // Destroying the store shortly after a change writes it and leaves no
    // plain copy behind.
    void destructionFlushesAndRemovesCopy();
    // One store writes a file: a second one on it, while the first holds
    // its lock, says so, writes nothing and reports every save as failed.
    void secondStoreOnAFileWritesNothing();
    // Once the store that held the file lets it go, the second one takes
    // the lock at its next save and writes the file, when the file still
    // holds what it read at its start; else it writes nothing and says that
    // the holder has ended, never that it still runs.
    void secondStoreAfterTheHolderEnded_data();
    void secondStoreAfterTheHolderEnded();
    // A write of the value a setting holds, however it is spelled, is no
    // change: nothing to save, to tell or to keep.
    void sameValueIsNoChange_data();
    void sameValueIsNoChange();
    // A lock file found at start: one left by a killed program holds
    // nothing, the store writes and removes it when it ends; one that a
    // running program holds stays, and the store writes nothing.
    void lockFileFoundAtStart_data();
    void lockFileFoundAtStart();
    // Whatever sits at the lock's name in place of a lock file, no store
    // on the file writes it, each says why at its start and at each save,
    // and what sits there stays as it was; once the name is free, the next
    // save takes the lock and the other store stays out.
    void lockNotToBeHad_data();
    void lockNotToBeHad();
    // Names linked to one settings file share its lock; a file of more
    // than one name (hard links) is opened read-only, and the start says
    // why.
    void linkedNamesShareTheLock();
    // A file that cannot be decrypted, or whose text is empty or holds more
    // lines than a settings file may, is moved aside unchanged, the store
    // starts empty and the start says why and where the file is kept; the
    // next flush writes a fresh file.
    void unreadableFileKeptAside_data();
    void unreadableFileKeptAside();
    // A flush that cannot bring the working copy to disk leaves the
    // encrypted file as it was.
    void failedFlushKeepsPreviousFile();
    // A flush into a folder that cannot be written keeps the old file.
    void readOnlyFolderKeepsPreviousFile();
    // A write that fails is reported, with what was not saved, why and
    // where it is kept, never as written; retries report again only after a
    // further change; a setting changed again is named once, as the latest.
    // The end keeps the changes, and the next store on the file names the
    // copy that holds them.
    void failedWriteReportedAndKept_data();
    void failedWriteReportedAndKept();
    // A full file system (a small one of its own): with the private folder
    // full, a write never says the changes are kept but where nothing could
    // be written and why, the end says they are lost, and the next start
    // names no copy; with the settings file's folder full, the write says
    // why, the changes are kept in the working copy and, at the end, aside,
    // where the next start names the copy that holds them.
    void fullFileSystem_data();
    void fullFileSystem();
    // The end says once what is lost and never that a copy keeps changes
    // when no copy is there: a working copy taken behind the store while
    // the private folder is full.
    void endTellsWhatIsLostOnce();
    // What the program writes by itself (the menu usage history, opened
    // screen by screen) is saved like the rest, but is no change of the
    // user's: a write of it alone that fails raises no message, holds no
    // end and, over a file that could not be read, keeps no copy; the
    // message of a user's change names that change only.
    void bookkeepingIsNoUserChange_data();
    void bookkeepingIsNoUserChange();
    // A file that is there but cannot be read (no regular file, an I/O
    // error, far larger than any settings file) is not taken for damaged:
    // it is left as it is and never written, grants nothing it might forbid,
    // and the start says so. A run that changed nothing after that keeps no
    // copy of its defaults; one with a change keeps it.
    void unreadableFileLeftAlone_data();
    void unreadableFileLeftAlone();
    // A changed key is named as the user knows it: the screen that shows it
    // and the setting's label.
    void changeNames_data();
    void changeNames();
    // A save keeps the file's permissions, a read-only mark too.
    void saveKeepsFileMode_data();
    void saveKeepsFileMode();
    // A file with a malformed line is loaded without it, kept aside as it
    // was and told at the start, and after each change saved.
    void malformedFileSavedAfterChange();
    // The file with a malformed line is written without it at the start
    // that keeps it aside: the next start keeps no further copy.
    void malformedFileKeptOnce();
    // A flush that could not write the working copy (a full disk) is judged
    // alone: the next flush writes the file, and so does the shut-down.
    void flushAfterFailedFlush();
    // A write whose new file took the file's place is done, though the
    // folder's sync failed after the rename (an I/O error): the log says so,
    // and nothing is told as not saved, kept aside or written again.
    void folderSyncFailureAfterTheRename();
    // A write that fails again for the same reason (the retries every few
    // seconds) is logged once, and once more when it is written at last; a
    // further change that fails is logged again.
    void retriesLoggedOnce();
    // A file that was not loaded is never overwritten: without a private
    // folder, when its copy cannot be made, or is written in part; the
    // start names every folder it tried.
    void unloadedFileNeverOverwritten_data();
    void unloadedFileNeverOverwritten();
    // A private root that is a link or another user's folder is left for a
    // new owner-only folder of this user, and the file is loaded; that
    // folder goes when the store does.
    void unsafePrivateRootAvoided_data();
    void unsafePrivateRootAvoided();
    // The plain working copy and its folders are owner-only, also after
    // the INI writer rewrote it.
    void workingCopyIsOwnerOnly();
    // A read-only store leaves its file and the unit configuration alone
    // whatever is written to it.
    void readOnlyStoreNeverWrites();
    // Script calls of the option lookup reach the interface's four-argument
    // form (translated flag, changed values), without a conversion warning.
    void scriptTakesTheInterfaceOptionLookup();
};

void tst_Settings::fileNames()
{
    SettingsFixture fixture;
    {
        Settings store(QString(), true);
        QCOMPARE(store.fileName(), QStringLiteral("qv6-ui.ini"));
        QCOMPARE(store.settingsFileName(), QStringLiteral("qv6-ui.ini"));
        QCOMPARE(store.workingCopyPath(), fixture.processFolder() + fixture.work("qv6-ui.ini"));
    }
    QVERIFY(QFileInfo::exists(fixture.work("qv6-ui.ini")));

    QVERIFY(QDir().mkpath(fixture.path("units")));
    Settings other(fixture.path("units/other.ini"), true);
    QCOMPARE(other.settingsFileName(), QStringLiteral("qv6-ui.ini"));
}

void tst_Settings::firstStart()
{
    SettingsFixture fixture;
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^No file to decrypt yet: qv6-ui.ini$"));
    Settings store(QString(), true);
    QSignalSpy flushed(&store, &Settings::flushComplete);

    QCOMPARE(store.getValue(QStringLiteral("All"), QStringLiteral("SettingsFormatVersion")), QVariant(4));
    QCOMPARE(store.settingValue(Settings::SettingsFormatVersion).toInt(), 4);
    QVERIFY(!QFileInfo::exists(fixture.work("qv6-ui.ini")));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(flushed.wait(2000));
    QVERIFY(clock.elapsed() >= 470);
    DecryptedIni written(fixture.work("qv6-ui.ini"));
    QCOMPARE(written->value(QStringLiteral("All/SettingsFormatVersion")).toInt(), 4);
}

void tst_Settings::flushFollowsFirstChangeOfBurst()
{
    SettingsFixture fixture;
    Settings store(fixture.path("burst.ini"), true);
    QSignalSpy flushed(&store, &Settings::flushComplete);
    QVERIFY(flushed.wait(2000)); // the start-up write
    flushed.clear();

    QElapsedTimer clock;
    QList<qint64> writes;
    QList<qint64> flushes;
    connect(&store, &Settings::flushComplete, this, [&] { flushes << clock.elapsed(); });
    clock.start();
    for (int i = 0; i < 12; ++i) {
        writes << clock.elapsed();
        store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Value%1").arg(i), i);
        QTest::qWait(100);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!flushes.isEmpty() && flushes.last() > writes.last(), 2000);

    // A steady stream of changes must not keep postponing the write: the
    // delay runs from the first change, not the latest one.
    QVERIFY2(flushes.first() < writes.last(), qPrintable(QString::number(flushes.first())));
    // Coarse timers may fire up to 5 % early, never sooner.
    QVERIFY2(flushes.first() - writes.first() >= 470, qPrintable(QString::number(flushes.first())));

    QTest::qWait(700);
    const int settled = flushes.size();
    QTest::qWait(700);
    QCOMPARE(flushes.size(), settled);

    DecryptedIni written(fixture.path("burst.ini"));
    QCOMPARE(written->value(QStringLiteral("SYSTEM/Value11")).toInt(), 11);
}

void tst_Settings::valueChangedSignal_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("signalled");

    QTest::newRow("group All") << "All" << "Frequency" << false;
    QTest::newRow("custom labels of a board") << "SYSTEM" << "CustomLabels" << false;
    QTest::newRow("board setting") << "SYSTEM" << "Frequency" << true;
    QTest::newRow("group all in lower case") << "all" << "Frequency" << true;
    QTest::newRow("labels key in lower case") << "SYSTEM" << "customlabels" << true;
}

void tst_Settings::valueChangedSignal()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(bool, signalled);

    SettingsFixture fixture;
    Settings store(fixture.path("signals.ini"), true);
    QSignalSpy changed(&store, &Settings::valueChanged);
    // A label map under the labels' key, a number elsewhere.
    const QVariant value = key == QLatin1String("CustomLabels") ? QVariant(QVariantMap{{"Frequency", "60"}})
                                                                : QVariant(QStringLiteral("60 Hz"));
    store.setValue(group, key, value);
    QCOMPARE(changed.count(), signalled ? 1 : 0);
    if (signalled)
        QCOMPARE(changed.first(), QVariantList({group, key}));
    QCOMPARE(store.getValue(group, key), value);
}

void tst_Settings::writeCacheKeepsWorkingCopy()
{
    SettingsFixture fixture;
    Settings store(fixture.path("cache.ini"), true);
    QSignalSpy flushed(&store, &Settings::flushComplete);
    QVERIFY(flushed.wait(2000));
    store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("50 Hz"));
    QVERIFY(flushed.wait(2000));
    flushed.clear();

    QSignalSpy changed(&store, &Settings::valueChanged);
    store.suspendCaching(true);
    store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("60 Hz"));
    QCOMPARE(store.getValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency")), QVariant(QStringLiteral("60 Hz")));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!flushed.wait(800));

    // Switching the cache off without a flush shows the working copy as it was.
    store.suspendCaching(false);
    QCOMPARE(store.getValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency")), QVariant(QStringLiteral("50 Hz")));
    // ... and the cached value is still held, not dropped.
    store.suspendCaching(true);
    QCOMPARE(store.getValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency")), QVariant(QStringLiteral("60 Hz")));
}

void tst_Settings::clearAllSettings()
{
    SettingsFixture fixture;
    Settings store(fixture.path("clear.ini"), true);
    const QString board = QStringLiteral("PBM 1 - Unit and A Side");
    const QString breaker = board + QLatin1String("/PanelBranchBreakers/4");
    const QString otherBoard = QStringLiteral("PBM 1 - B Side");
    store.setValue(board, QStringLiteral("BoardName"), QStringLiteral("A"));
    store.setValue(breaker, QStringLiteral("BreakerRating"), 20);
    store.setValue(otherBoard, QStringLiteral("BoardName"), QStringLiteral("B"));
    QSignalSpy flushed(&store, &Settings::flushComplete);
    QVERIFY(flushed.wait(2000));
    flushed.clear();

    QSignalSpy changed(&store, &Settings::valueChanged);
    store.clearAllSettings(board);
    QVERIFY(!store.getValue(board, QStringLiteral("BoardName")).isValid());
    QVERIFY(!store.getValue(breaker, QStringLiteral("BreakerRating")).isValid());
    QCOMPARE(store.getValue(otherBoard, QStringLiteral("BoardName")), QVariant(QStringLiteral("B")));
    QCOMPARE(changed.count(), 0);

    QTest::ignoreMessage(QtWarningMsg, "clearAllSettings called without a group; nothing removed");
    store.clearAllSettings(QString());
    QCOMPARE(store.getValue(otherBoard, QStringLiteral("BoardName")), QVariant(QStringLiteral("B")));
    QVERIFY(!flushed.wait(800));

    QVERIFY(store.saveNow());
    {
        DecryptedIni written(fixture.path("clear.ini"));
        QVERIFY(!written->contains(board + QLatin1String("/BoardName")));
        QVERIFY(!written->contains(breaker + QLatin1String("/BreakerRating")));
        QCOMPARE(written->value(otherBoard + QLatin1String("/BoardName")).toString(), QStringLiteral("B"));
    }
    store.setValue(breaker, QStringLiteral("BreakerRating"), 20);
    QCOMPARE(store.getValue(breaker, QStringLiteral("BreakerRating")), QVariant(20));
    QCOMPARE(changed.count(), 1);
    QVERIFY(store.saveNow());
    QCOMPARE(DecryptedIni(fixture.path("clear.ini"))->value(breaker + QLatin1String("/BreakerRating")).toString(),
             QStringLiteral("20"));
}

void tst_Settings::pinRulesHoldForEveryKeyPath_data()
{
    QTest::addColumn<QString>("login"); // the PIN the user logged in with; empty: the observer
    QTest::addColumn<QString>("group"); // a write of `pin`, or with `clear` a clearing of the group
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QStringList>("pins"); // administrator, operator, service afterwards
    QTest::addColumn<int>("refused");      // PINs refused, each with a warning

    // Stored before: administrator 1111, operator 2222, service 3333.
    const QStringList kept{"1111", "2222", "3333"};
    const QString observer;
    const QString admin = QStringLiteral("1111");
    const QString service = QStringLiteral("3333");
    QTest::newRow("observer: key in the group") << observer << "" << "All/PinAdmin" << "4242" << false << kept << 1;
    QTest::newRow("observer: key with a leading slash")
        << observer << "All" << "/PinAdmin" << "4242" << false << kept << 1;
    QTest::newRow("observer: group with a trailing slash")
        << observer << "All/" << "PinAdmin" << "4242" << false << kept << 1;
    QTest::newRow("observer: slashes everywhere") << observer << "/All//" << "PinService/" << "4242" << false << kept
                                                  << 1;
    QTest::newRow("observer: group naming the key")
        << observer << "All/PinOperator" << "" << "4242" << false << kept << 1;
    // A group that holds settings of roles above the user's is not cleared
    // at all.
    QTest::newRow("observer: group All cleared") << observer << "All" << "" << "" << true << kept << 0;
    QTest::newRow("observer: group /All/ cleared") << observer << "/All/" << "" << "" << true << kept << 0;
    QTest::newRow("observer: the service PIN cleared")
        << observer << "All/PinService" << "" << "" << true << kept << 1;
    QTest::newRow("admin: the service PIN") << admin << "All/" << "PinService" << "4242" << false << kept << 1;
    QTest::newRow("admin: the admin PIN as operator PIN")
        << admin << "" << "All/PinOperator" << "1111" << false << kept << 1;
    QTest::newRow("admin: the service PIN as admin PIN") << admin << "All" << "/PinAdmin" << "3333" << false << kept
                                                         << 1;
    QTest::newRow("admin: five digits") << admin << "All" << "/PinOperator" << "12345" << false << kept << 1;
    QTest::newRow("admin: letters") << admin << "All/" << "PinOperator" << "12a4" << false << kept << 1;
    QTest::newRow("admin: a new operator PIN")
        << admin << "All/" << "PinOperator" << "4242" << false << QStringList{"1111", "4242", "3333"} << 0;
    QTest::newRow("admin: group All cleared") << admin << "All" << "" << "" << true << kept << 0;
    QTest::newRow("service: group All cleared")
        << service << "All" << "" << "" << true << QStringList{"7081", "8072", "9071"} << 0;
}

void tst_Settings::pinRulesHoldForEveryKeyPath()
{
    QFETCH(QString, login);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, pin);
    QFETCH(bool, clear);
    QFETCH(QStringList, pins);
    QFETCH(int, refused);

    SettingsFixture fixture;
    Settings store(fixture.path("pins.ini"), true);
    QVERIFY(store.setSettingValue(Settings::PinAdmin, QStringLiteral("1111")));
    QVERIFY(store.setSettingValue(Settings::PinOperator, QStringLiteral("2222")));
    QVERIFY(store.setSettingValue(Settings::PinService, QStringLiteral("3333")));
    QVERIFY(store.setSettingValue(Settings::UnitName, QStringLiteral("Plant 4")));
    // The program's shell, at the user's role, from now on.
    Pelmora::PresentationManager pm(store);
    store.setPM(&pm);
    auto *shell = new FakeShellPresenter(store);
    pm.registerShellPresenter(shell);
    QVERIFY(login.isEmpty() || shell->login(login));

    const QRegularExpression warning(clear ? QStringLiteral("^Pin[A-Za-z]+ not cleared: ")
                                           : QStringLiteral("^Pin[A-Za-z]+ not changed: "));
    for (int n = 0; n < refused; ++n)
        QTest::ignoreMessage(QtWarningMsg, warning);
    // Only the service user holds every role the group "All" asks for.
    const bool wholeGroup = clear && !group.contains(QLatin1String("Pin"));
    const bool mayClear = !wholeGroup || login == QLatin1String("3333");
    if (!mayClear)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^writing All refused: it needs the ")));
    if (clear)
        store.clearAllSettings(group);
    else
        store.setValue(group, key, pin);
    const QStringList after{store.settingValue(Settings::PinAdmin).toString(),
                            store.settingValue(Settings::PinOperator).toString(),
                            store.settingValue(Settings::PinService).toString()};
    QCOMPARE(after, pins);
    // The PINs kept, the rest of a cleared group goes.
    QCOMPARE(store.settingValue(Settings::UnitName), wholeGroup && mayClear
                                                         ? store.defaultValueForSetting(Settings::UnitName)
                                                         : QVariant(QStringLiteral("Plant 4")));
}

void tst_Settings::roleRulesHoldForEveryWay_data()
{
    QTest::addColumn<QString>("login"); // the PIN; empty: the observer
    QTest::addColumn<QString>("way");   // "id", "save", "cached" or "path" (group and key)
    QTest::addColumn<int>("setting");   // for "id", "save" and "cached"
    QTest::addColumn<QString>("group"); // for "path"
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("written");
    // A value the setting's own rule takes, so that the role alone decides;
    // empty: one of its options, another than the one held where it has
    // more.
    QTest::addColumn<QString>("value");

    const QString observer;
    const QString operatorPin = QStringLiteral("8072");
    const QString admin = QStringLiteral("7081");
    const QString service = QStringLiteral("9071");
    const int monitoring = Settings::HIBNoMonitoring; // the service user's
    QTest::newRow("observer, service setting") << observer << "id" << monitoring << "" << "" << false << "Enabled";
    QTest::newRow("administrator, service setting") << admin << "id" << monitoring << "" << "" << false << "Enabled";
    QTest::newRow("service, service setting") << service << "id" << monitoring << "" << "" << true << "Enabled";
    QTest::newRow("administrator, service setting saved") << admin << "save" << monitoring << "" << "" << false << "Enabled";
    QTest::newRow("service, service setting saved") << service << "save" << monitoring << "" << "" << true << "Enabled";
    QTest::newRow("administrator, service setting cached") << admin << "cached" << monitoring << "" << "" << false << "Enabled";
    QTest::newRow("administrator, service setting by key in the group")
        << admin << "path" << 0 << "All/HIBNoMonitoring" << "" << false << "Enabled";
    QTest::newRow("administrator, service setting by key, slashes to spare")
        << admin << "path" << 0 << "/All//" << "HIBNoMonitoring/" << false << "Enabled";
    // The layout's default view: the only view of the default layout.
    QTest::newRow("observer, layout") << observer << "id" << int(Settings::ContentConfigDefaultIndex) << "" << ""
                                      << false << "0";
    QTest::newRow("operator, layout") << operatorPin << "id" << int(Settings::ContentConfigDefaultIndex) << "" << ""
                                      << true << "0";
    QTest::newRow("observer, language") << observer << "id" << int(Settings::Language) << "" << "" << true << "";
    QTest::newRow("observer, board in the key") << observer << "path" << 0 << "" << "XFM 1/BoardName" << false << "42";
    QTest::newRow("observer, board group and key") << observer << "path" << 0 << "/XFM 1" << "BoardName" << false << "42";
    // Each board setting by the operation the unit configuration declares
    // for it: a panel board's name is the administrator's, a transformer's
    // the service user's.
    QTest::newRow("administrator, panel board in the key")
        << admin << "path" << 0 << "" << "PBM 1 - Unit and A Side/BoardName" << true << "42";
    QTest::newRow("administrator, transformer in the key") << admin << "path" << 0 << "" << "XFM 1/BoardName" << false
                                                           << "42";
    QTest::newRow("service, transformer in the key") << service << "path" << 0 << "" << "XFM 1/BoardName" << true << "42";
    QTest::newRow("administrator, serial port") << admin << "path" << 0 << "ttyO1" << "baudRate" << false << "42";
    QTest::newRow("service, serial port in the key") << service << "path" << 0 << "" << "ttyO1/baudRate" << true << "42";
    QTest::newRow("operator, threshold") << operatorPin << "path" << 0 << "All" << "Thresholds/TopCritical" << false << "9000";
    QTest::newRow("administrator, threshold") << admin << "path" << 0 << "All" << "Thresholds/TopCritical" << true << "9000";
    QTest::newRow("observer, a key nothing reads") << observer << "path" << 0 << "Notes" << "Note" << true << "42";
}

void tst_Settings::roleRulesHoldForEveryWay()
{
    QFETCH(QString, login);
    QFETCH(QString, way);
    QFETCH(int, setting);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(bool, written);
    QFETCH(QString, value);

    SettingsFixture fixture;
    Settings store(fixture.path("roles.ini"), true);
    Pelmora::PresentationManager pm(store);
    store.setPM(&pm);
    auto *unit = new StandInConfigureUnitPresenter(store);
    pm.registerConfigureUnitPresenter(unit);
    store.setConfigPresenter(unit);
    // A unit set up, and a presenter that keeps a group of its own.
    QVERIFY(store.setSettingValue(Settings::GettingStartedVisible, false));
    store.setGroupOperation(QStringLiteral("ttyO1"), Pelmora::IShellPresenter::ChangeSerialPorts);
    auto *shell = new FakeShellPresenter(store);
    pm.registerShellPresenter(shell);
    QVERIFY(login.isEmpty() || shell->login(login));

    if (value.isEmpty()) {
        const QStringList options = store.valuesForSetting(setting);
        QVERIFY(!options.isEmpty());
        value = options.last() == store.settingValue(setting).toString() ? options.first() : options.last();
    }
    const QString path = way == QLatin1String("path") ? Settings::normalizedKeyPath(group + QLatin1Char('/') + key)
                                                       : QLatin1String("All/") + store.keyForSetting(setting);
    const QVariant before = store.getValue(QString(), path);
    if (!written)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(" refused: it needs the ")));
    if (way == QLatin1String("id")) {
        store.setSettingValue(setting, value);
    } else if (way == QLatin1String("save")) {
        QCOMPARE(store.saveSettings({{QString::number(setting), value}}), written);
    } else if (way == QLatin1String("cached")) {
        store.setUseSettingsCache(true);
        store.setSettingValue(setting, value);
        store.flushCache();
        store.setUseSettingsCache(false);
    } else {
        store.setValue(group, key, value);
    }
    QCOMPARE(store.getValue(QString(), path), written ? QVariant(value) : before);
}

void tst_Settings::workingCopyChangedBehindTheStore_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("removed") << "removed";
    QTest::newRow("replaced by a short file with a later time") << "replaced";
    QTest::newRow("its folder removed") << "folder removed";
    QTest::newRow("replaced by a named pipe") << "pipe";
}

void tst_Settings::workingCopyChangedBehindTheStore()
{
    QFETCH(QString, change);
    SettingsFixture fixture;
    const QString file = fixture.path("many.ini");
    QVERIFY(writeEncrypted(file, manySettings(300)));
    Settings store(file, true);
    store.flushToDiskDelayed();
    const QString copy = store.workingCopyPath();
    QVERIFY(QFileInfo::exists(copy));

    if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(copy));
    } else if (change == QLatin1String("replaced")) {
        const QString shorter = copy + QLatin1String(".new");
        QVERIFY(writeBytes(shorter, "[All]\nUnitName=Other\n"));
        QFile replacement(shorter);
        QVERIFY(replacement.open(QIODevice::ReadWrite));
        QVERIFY(replacement.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        replacement.close();
        QVERIFY(QFile::remove(copy));
        QVERIFY(QFile::rename(shorter, copy));
    } else if (change == QLatin1String("pipe")) {
        QVERIFY(QFile::remove(copy));
        QCOMPARE(::mkfifo(QFile::encodeName(copy).constData(), 0600), 0);
    } else {
        QVERIFY(QDir(fixture.processFolder()).removeRecursively());
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings working copy .* was changed or removed behind"));
    store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("60 Hz"));
    store.flushToDiskDelayed();

    DecryptedIni written(file);
    QCOMPARE(written->value(QStringLiteral("SYSTEM/Frequency")), QVariant(QStringLiteral("60 Hz")));
    QCOMPARE(written->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Kept Unit")));
    QCOMPARE(written->value(QStringLiteral("All/PinAdmin")), QVariant(QStringLiteral("4242")));
    for (int n = 0; n < 300; ++n)
        QVERIFY2(written->contains(QStringLiteral("All/Filler%1").arg(n)), qPrintable(QString::number(n)));
    // The store goes on with what it held, and so does its copy.
    QCOMPARE(store.getValue(QStringLiteral("All"), QStringLiteral("UnitName")), QVariant(QStringLiteral("Kept Unit")));
    QVERIFY(decryptedText(file).contains("Filler299="));
    QVERIFY(readBytes(copy).contains("Filler299="));
}

void tst_Settings::runMarkNeverWrittenThroughALink()
{
    SettingsFixture fixture;
    const QString folder = fixture.root() + QLatin1String("/4242");
    QVERIFY(SettingsFiles::makePrivateDir(folder));
    const QString userFile = fixture.path("notes.txt");
    QVERIFY(writeBytes(userFile, "the user's own notes\n"));
    const QString mark = folder + QLatin1String("/.vandrel-run");
    QCOMPARE(::link(QFile::encodeName(userFile).constData(), QFile::encodeName(mark).constData()), 0);

    QVERIFY(SettingsFiles::markRunFolder(folder, 4242));
    QCOMPARE(readBytes(userFile), QByteArray("the user's own notes\n"));
    QCOMPARE(QFileInfo(userFile).size(), qint64(21));
    // The mark is a file of its own now.
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(mark).constData(), &info), 0);
    QCOMPARE(info.st_nlink, nlink_t(1));
    QVERIFY(readBytes(mark) != readBytes(userFile));
}

void tst_Settings::killedRunsCopyKeptAside()
{
    SettingsFixture fixture;
    // A run killed while its working copy held a change.
    const QString pid = QString::number(endedProcessId());
    QVERIFY(pid != QLatin1String("0"));
    const QString copy = SettingsFiles::privateCopyPath(fixture.root(), fixture.work("qv6-ui.ini"), pid.toLongLong());
    QVERIFY(SettingsFiles::makePrivateDir(QFileInfo(copy).absolutePath()));
    QVERIFY(SettingsFiles::markRunFolder(fixture.root() + QLatin1Char('/') + pid, pid.toLongLong()));
    QVERIFY(writeBytes(copy, "[All]\nUnitName=Unsaved change\n"));
    // An export's temporary copy of that run is no one's settings.
    const QString temporary = fixture.root() + QLatin1Char('/') + pid + QLatin1String("/export.ini.AbCdEf");
    QVERIFY(writeBytes(temporary, "[All]\nUnitName=Exported\n"));

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Settings copy %1 of ended process %2 holds changes that "
                                                           "%4 lacks; kept as %3/unsaved-[0-9-]+-%2-qv6-ui.ini$")
                                                    .arg(QRegularExpression::escape(copy), pid,
                                                         QRegularExpression::escape(fixture.kept()),
                                                         QRegularExpression::escape(fixture.work("qv6-ui.ini")))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Changes that earlier runs could not save to qv6-ui.ini "));
    Settings store(QString(), true);
    QVERIFY(!QFileInfo::exists(fixture.root() + QLatin1Char('/') + pid));
    // Named at this start, as kept-*, where a restart leaves it.
    const QStringList kept = QDir(fixture.kept()).entryList({QStringLiteral("unsaved-*"), QStringLiteral("kept-*")},
                                                            QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString keptPath = fixture.kept() + QLatin1Char('/') + kept.first();
    QCOMPARE(store.keptCopies(), QStringList(keptPath));
    QVERIFY(kept.first().startsWith(QLatin1String("kept-")));
    // Encrypted as the settings file is, holding its PINs; its first line
    // names the file it belongs to.
    QVERIFY(!readBytes(keptPath).contains("Unsaved change"));
    QCOMPARE(keptText(keptPath), "; Settings not saved to " + QFile::encodeName(fixture.work("qv6-ui.ini"))
                                         + "\n[All]\nUnitName=Unsaved change\n");
    QCOMPARE(QFile::permissions(fixture.root()) & ~ownerOnlyDir(), QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(fixture.kept()) & ~ownerOnlyDir(), QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(keptPath), ownerOnlyFile());
    // The notice says how to get the changes back.
    QVERIFY2(store.startNotice().contains(QString::fromUtf8("import it (Settings → Import)")),
             qPrintable(store.startNotice()));
}

void tst_Settings::destructionFlushesAndRemovesCopy()
{
    SettingsFixture fixture;
    const QString file = fixture.path("units/destroy.ini");
    QVERIFY(QDir().mkpath(fixture.path("units")));
    QString workingCopy;
    {
        Settings store(file, true);
        workingCopy = store.workingCopyPath();
        store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("60 Hz"));
        QTest::qWait(100);
        QVERIFY(!QFileInfo::exists(file));
    }
    DecryptedIni written(file);
    QCOMPARE(written->value(QStringLiteral("SYSTEM/Frequency")), QVariant(QStringLiteral("60 Hz")));
    QVERIFY(!QFileInfo::exists(workingCopy));
    QVERIFY(!QFileInfo::exists(fixture.processFolder()));
    QVERIFY(QFileInfo(fixture.root()).isDir());
}

void tst_Settings::killedRunsCopyKeptOnlyWithChanges_data()
{
    QTest::addColumn<QByteArray>("copy");
    // What the run started with, none when empty.
    QTest::addColumn<QByteArray>("started");
    QTest::addColumn<bool>("kept");

    // The file holds "[All]\nSettingsFormatVersion=4\nUnitName=Saved\n[SYSTEM]\nFrequency=60\n".
    const QByteArray before("[All]\nSettingsFormatVersion=4\nUnitName=Before\n\n[SYSTEM]\nFrequency=60\n");
    QTest::newRow("as its run started, the file saved since by another") << before << before << false;
    QTest::newRow("a change of its own, the file saved since by another")
            << QByteArray("[All]\nSettingsFormatVersion=4\nUnitName=Before\n\n[SYSTEM]\nFrequency=50\n") << before
            << true;
    QTest::newRow("as the file") << QByteArray("[All]\nSettingsFormatVersion=4\nUnitName=Saved\n\n[SYSTEM]\nFrequency=60\n")
                                 << QByteArray() << false;
    QTest::newRow("the same settings written otherwise")
            << QByteArray("[SYSTEM]\nFrequency=60\n[All]\nUnitName=Saved\nSettingsFormatVersion=4\n") << QByteArray()
            << false;
    QTest::newRow("a changed value") << QByteArray("[All]\nSettingsFormatVersion=4\nUnitName=Changed\n\n[SYSTEM]\n"
                                                   "Frequency=60\n")
                                     << QByteArray() << true;
    QTest::newRow("a setting the file lacks")
            << QByteArray("[All]\nSettingsFormatVersion=4\nUnitName=Saved\n\n[SYSTEM]\nFrequency=60\nVoltage=480\n")
            << QByteArray() << true;
    QTest::newRow("only the menu usage history and the format version")
            << QByteArray("[All]\nMenuUsageHistory=Operator|About|3|Status\nSettingsFormatVersion=3\nUnitName=Saved\n\n"
                          "[SYSTEM]\nFrequency=60\n")
            << QByteArray() << false;
    // What a run leaves that ended before it had read its file.
    QTest::newRow("empty") << QByteArray() << QByteArray() << false;
}

void tst_Settings::killedRunsCopyKeptOnlyWithChanges()
{
    QFETCH(QByteArray, copy);
    QFETCH(QByteArray, started);
    QFETCH(bool, kept);

    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Saved\n\n[SYSTEM]\nFrequency=60\n"));
    const qint64 pid = endedProcessId();
    QVERIFY(pid > 0);
    // Its copy, readable by all as a writer may have left it, and the INI
    // writer's lock file beside it.
    const QString stale = SettingsFiles::privateCopyPath(fixture.root(), file, pid);
    QVERIFY(SettingsFiles::makePrivateDir(QFileInfo(stale).absolutePath()));
    QVERIFY(SettingsFiles::markRunFolder(fixture.root() + QLatin1Char('/') + QString::number(pid), pid));
    QVERIFY(writeBytes(stale, copy));
    QVERIFY(QFile::setPermissions(stale, ownerOnlyFile() | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(writeBytes(stale + QLatin1String(".lock"), QByteArray::number(pid)));
    if (!started.isEmpty())
        QVERIFY(writeBytes(SettingsFiles::asStartedPath(stale), started));

    if (kept) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings copy .* holds changes that .* lacks; kept as "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Changes that earlier runs could not save to "));
    }
    for (int start = 0; start < 3; ++start) {
        Settings store(QString(), true);
        const QStringList found = QDir(fixture.kept()).entryList({QStringLiteral("unsaved-*"), QStringLiteral("kept-*")},
                                                                 QDir::Files);
        QCOMPARE(found.size(), kept ? 1 : 0);
        QCOMPARE(store.keptCopies().size(), start == 0 ? found.size() : 0);
        QCOMPARE(store.startNotice().isEmpty(), !kept || start > 0);
        if (kept) {
            const QString path = fixture.kept() + QLatin1Char('/') + found.first();
            if (start == 0) {
                QCOMPARE(store.keptCopies().first(), path);
                QVERIFY(store.startNotice().contains(path));
            }
            QCOMPARE(QFileInfo(path).permissions(), ownerOnlyFile());
            // The run's text, and where what the run started with is known
            // the record of what it changed: all that an import of it gives
            // back.
            QVERIFY(keptText(path).endsWith(copy));
            QStringList changed;
            QCOMPARE(SettingsFiles::keptCopyChanges(keptText(path), &changed), !started.isEmpty());
            if (!started.isEmpty())
                QCOMPARE(changed, QStringList{QStringLiteral("SYSTEM/Frequency")});
        }
        QVERIFY(!QFileInfo::exists(fixture.root() + QLatin1Char('/') + QString::number(pid)));
    }
}

void tst_Settings::killedRunUndoesNothing_data()
{
    QTest::addColumn<QString>("firstSaves"); // empty: the first run changes nothing
    QTest::newRow("first changed nothing") << QString();
    QTest::newRow("first saved a change") << QStringLiteral("First");
}

void tst_Settings::killedRunUndoesNothing()
{
    QFETCH(QString, firstSaves);
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    // Started as the program starts, then killed.
    const pid_t first = startRun([firstSaves](Settings &store) {
        return !store.inUseElsewhere()
            && (firstSaves.isEmpty() || (store.setSettingValue(Settings::UnitName, firstSaves) && store.saveNow()));
    });
    QVERIFY(first > 0);
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file qv6-ui.ini is in use by process "));
        Settings second(QString(), true);
        QVERIFY(second.inUseElsewhere());
        QCOMPARE(second.settingValue(Settings::UnitName),
                 QVariant(firstSaves.isEmpty() ? QStringLiteral("Before") : firstSaves));
        QCOMPARE(::kill(first, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(first, &status, 0), first);
        QVERIFY(second.setSettingValue(Settings::UnitName, QStringLiteral("Second")));
        QVERIFY(second.saveNow());
    }
    Settings third(QString(), true);
    QCOMPARE(third.keptCopies(), QStringList());
    QCOMPARE(third.startNotice(), QString());
    QVERIFY(QDir(fixture.kept()).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(fixture.root() + QLatin1Char('/') + QString::number(first)));
    QCOMPARE(third.settingValue(Settings::UnitName), QVariant(QStringLiteral("Second")));
}

void tst_Settings::runKilledDuringItsStartOffersNothing_data()
{
    QTest::addColumn<bool>("fileThere"); // else a fresh unit's first start
    QTest::newRow("a fresh unit's first start") << false;
    QTest::newRow("a start over a file") << true;
}

void tst_Settings::runKilledDuringItsStartOffersNothing()
{
    QFETCH(bool, fileThere);
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    if (fileThere)
        QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    // The start-up's own writes, on disk in the working copy, then killed
    // before the start is over.
    const pid_t killed = startRun(
            [](Settings &store) {
                const Settings::OwnWrites startUp(store);
                store.init();
                return store.setSettingValue(Settings::UnitName, QStringLiteral("Start-up's own"))
                    && QFileInfo(store.workingCopyPath()).isFile();
            },
            false);
    QVERIFY(killed > 0);
    QCOMPARE(::kill(killed, SIGKILL), 0);
    int status = 0;
    QCOMPARE(::waitpid(killed, &status, 0), killed);

    Settings next(QString(), true);
    QCOMPARE(next.keptCopies(), QStringList());
    QCOMPARE(next.startNotice(), QString());
    QVERIFY(QDir(fixture.kept()).entryList(QDir::Files).isEmpty());
    QCOMPARE(QDir(fixture.root()).entryList({QString::number(killed) + QLatin1Char('*')}, QDir::AllEntries),
             QStringList());
}

void tst_Settings::copyKeptByAKilledStartOfferedOnce()
{
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Saved\n"));
    const qint64 pid = endedProcessId();
    QVERIFY(pid > 0);
    const QString stale = SettingsFiles::privateCopyPath(fixture.root(), file, pid);
    QVERIFY(SettingsFiles::makePrivateDir(QFileInfo(stale).absolutePath()));
    QVERIFY(SettingsFiles::markRunFolder(fixture.root() + QLatin1Char('/') + QString::number(pid), pid));
    const QByteArray copy("[All]\nSettingsFormatVersion=4\nUnitName=Unsaved change\n");
    QVERIFY(writeBytes(stale, copy));
    // What a start killed midway left: the dead run's copy kept, and the
    // copy itself still there.
    const QString spare = stale + QStringLiteral(".spare");
    QVERIFY(writeBytes(spare, copy));
    QVERIFY(!SettingsFiles::keepUnsavedCopy(spare, file, pid).isEmpty());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings copy .* holds changes that .* lacks; kept as "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Changes that earlier runs could not save to "));
    Settings next(QString(), true);
    QCOMPARE(next.keptCopies().size(), 1);
    QCOMPARE(QDir(fixture.kept()).entryList(QDir::Files).size(), 1);
    QVERIFY(keptText(next.keptCopies().first()).endsWith(copy));
    QVERIFY(!QFileInfo::exists(fixture.root() + QLatin1Char('/') + QString::number(pid)));
}

void tst_Settings::readOnlyRunsChangesKept_data()
{
    QTest::addColumn<QString>("change"); // none when empty
    QTest::newRow("a change of its own") << "Read-only change";
    QTest::newRow("no change of its own") << QString();
}

void tst_Settings::readOnlyRunsChangesKept()
{
    QFETCH(QString, change);

    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=First\nLanguage=English\n"));
    auto holder = std::make_unique<Settings>(QString(), true);
    QVERIFY(!holder->inUseElsewhere());
    // Started as the program starts while the holder runs, then killed with
    // its change in its working copy.
    const pid_t readOnly = startRun([&change](Settings &store) {
        return store.inUseElsewhere()
            && (change.isEmpty() || (store.setSettingValue(Settings::UnitName, change) && !store.saveNow()));
    });
    QVERIFY(readOnly > 0);
    QCOMPARE(::kill(readOnly, SIGKILL), 0);
    int status = 0;
    QCOMPARE(::waitpid(readOnly, &status, 0), readOnly);
    holder.reset();

    if (!change.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings copy .* of ended process .* kept as "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Changes that earlier runs could not save to "));
    }
    Settings next(QString(), true);
    // Nothing of the killed run is left in the private folder.
    QCOMPARE(QDir(fixture.root()).entryList({QString::number(readOnly) + QLatin1Char('*')}, QDir::AllEntries),
             QStringList());
    if (change.isEmpty()) {
        QCOMPARE(next.keptCopies(), QStringList());
        QCOMPARE(next.startNotice(), QString());
        QVERIFY(QDir(fixture.kept()).entryList(QDir::Files).isEmpty());
        return;
    }
    QCOMPARE(next.keptCopies().size(), 1);
    const QString kept = next.keptCopies().first();
    QVERIFY2(next.startNotice().contains(kept), qPrintable(next.startNotice()));
    DecryptedIni held(kept);
    QCOMPARE(held->value(QStringLiteral("All/UnitName")), QVariant(change));
    QCOMPARE(held->value(QStringLiteral("All/Language")), QVariant(QStringLiteral("English")));
}

void tst_Settings::runOverAnUnreadFileKeepsOnlyItsChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("offered");
    QTest::newRow("a value the file lacks") << "Changed" << true;
    QTest::newRow("the value the file holds") << "Saved" << false;
}

void tst_Settings::runOverAnUnreadFileKeepsOnlyItsChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, offered);

    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    // A folder in its place: the file cannot be read.
    QVERIFY(QDir().mkpath(file));
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to (open|read) input file for decryption: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file qv6-ui.ini could not be read \\("));
        Settings store(QString(), true);
        QVERIFY(store.fileContentUnknown());
        // The start-up's own writes (a label of each setting, the time
        // protocol), then the start told.
        store.init();
        store.markChangesReported();
        QVERIFY(store.setSettingValue(Settings::UnitName, change));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to .* - the last changes are kept"));
    }
    QCOMPARE(QDir(fixture.kept()).entryList(QDir::Files).size(), 1);

    // Readable again, with settings of its own where that run wrote its
    // defaults.
    QVERIFY(QDir().rmdir(file));
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Saved\nPinAdmin=1357\n"));
    QVERIFY(editEncrypted(file, {{QStringLiteral("Settings/CustomLabels"),
                                  QVariantMap{{QStringLiteral("UnitName"), QStringLiteral("Site")}}}}));
    DecryptedIni inFile(file);
    if (offered)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Changes that earlier runs could not save to "));
    Settings next(QString(), true);
    if (!offered) {
        QCOMPARE(next.keptCopies(), QStringList());
        QCOMPARE(next.startNotice(), QString());
        QVERIFY(QDir(fixture.kept()).entryList(QDir::Files).isEmpty());
        return;
    }
    QCOMPARE(next.keptCopies().size(), 1);
    // The file's settings, the run's change laid over them: what an import
    // of it gives back.
    QByteArray laid;
    QString reason;
    QVERIFY(next.runChangesOverStore(keptText(next.keptCopies().first()), &laid, &reason));
    QVERIFY2(!laid.isEmpty(), qPrintable(reason));
    QTemporaryDir scratch;
    QVERIFY(writeBytes(scratch.filePath(QStringLiteral("laid.ini")), laid));
    const QSettings held(scratch.filePath(QStringLiteral("laid.ini")), QSettings::IniFormat);
    for (const QString &key : inFile->allKeys()) {
        const QVariant expected = key == QLatin1String("All/UnitName") ? QVariant(change) : inFile->value(key);
        QCOMPARE(held.value(key), expected);
    }
}

void tst_Settings::secondStoreOnAFileWritesNothing()
{
    SettingsFixture fixture;
    const QString file = fixture.path("shared.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    {
        auto first = std::make_unique<Settings>(file, true);
        QVERIFY(!first->inUseElsewhere());
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Settings file %1 is in use by process %2 - it is opened "
                                                       "read-only and nothing is saved to it")
                                                .arg(file, pid)));
        Settings second(file, true);
        QVERIFY(second.inUseElsewhere());
        QCOMPARE(second.holderPid(), QCoreApplication::applicationPid());
        QVERIFY2(second.startNotice().contains(QStringLiteral("in use by another program (process %1)").arg(pid)),
                 qPrintable(second.startNotice()));

        QSignalSpy failed(&second, &Settings::saveFailed);
        QSignalSpy flushed(&second, &Settings::flushComplete);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: .* is in use by another program$"));
        second.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Second"));
        QVERIFY(failed.wait(2000));
        QCOMPARE(flushed.count(), 0);
        QVERIFY2(second.saveFailureText().contains(QStringLiteral("in use by another program (process %1)").arg(pid)),
                 qPrintable(second.saveFailureText()));

        first->setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("First"));
        QVERIFY(first->saveNow());
        // The first one's end lets the lock go; the second one still
        // writes nothing, its settings being as old as its start.
        first.reset();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: .* is in use by another program$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to .*shared.ini - the last changes"));
    }
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("First")));
    QVERIFY(!QFileInfo::exists(file + QLatin1String(".lock")));
}

void tst_Settings::secondStoreAfterTheHolderEnded_data()
{
    QTest::addColumn<bool>("holderSaved");
    QTest::newRow("the file as the second store found it") << false;
    QTest::newRow("the file changed by the holder") << true;
}

void tst_Settings::secondStoreAfterTheHolderEnded()
{
    QFETCH(bool, holderSaved);
    SettingsFixture fixture;
    const QString file = fixture.path("shared.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    auto first = std::make_unique<Settings>(file, true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .* is in use by process "));
    Settings second(file, true);
    QVERIFY(second.inUseElsewhere());
    if (holderSaved) {
        first->setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("First"));
        QVERIFY(first->saveNow());
    }
    first.reset();

    if (holderSaved)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: .* is in use by another program$"));
    second.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Second"));
    QCOMPARE(second.saveNow(), !holderSaved);
    QCOMPARE(second.inUseElsewhere(), holderSaved);
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")),
             QVariant(holderSaved ? QStringLiteral("First") : QStringLiteral("Second")));
    if (holderSaved) {
        const QString text = second.saveFailureText();
        QVERIFY2(text.contains(QStringLiteral("has ended since and changed the file")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("it is in use")), qPrintable(text));
        // Nor does the lock stay with it: a program started now writes.
        SettingsLock third(file);
        QCOMPARE(third.tryLock(), SettingsLock::State::Locked);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: .* is in use by another program$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to .*shared.ini - the last changes"));
    } else {
        // Its lock from now on.
        SettingsLock third(file);
        QCOMPARE(third.tryLock(), SettingsLock::State::HeldElsewhere);
    }
}

void tst_Settings::sameValueIsNoChange_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("change");
    QTest::newRow("the same text") << QVariant(QStringLiteral("60")) << false;
    QTest::newRow("the same number") << QVariant(60) << false;
    QTest::newRow("the same number, as a double") << QVariant(60.0) << false;
    QTest::newRow("another value") << QVariant(50) << true;
}

void tst_Settings::sameValueIsNoChange()
{
    QFETCH(QVariant, value);
    QFETCH(bool, change);
    SettingsFixture fixture;
    const QString file = fixture.path("same.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n[SYSTEM]\nOverVoltageAlarmThreshold=60\n"));
    Settings store(file, true);
    QVERIFY(store.saveNow());
    const SettingsFiles::Identity before = SettingsFiles::fileIdentity(file);
    QSignalSpy changed(&store, &Settings::valueChanged);
    store.setValue(QStringLiteral("SYSTEM"), QStringLiteral("OverVoltageAlarmThreshold"), value);
    QCOMPARE(changed.count(), change ? 1 : 0);
    QVERIFY(store.saveNow());
    // Every write replaces the file.
    QCOMPARE(SettingsFiles::fileIdentity(file) != before, change);
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("SYSTEM/OverVoltageAlarmThreshold")).toString(), value.toString());
}

void tst_Settings::lockFileFoundAtStart_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("left by a killed program") << false;
    QTest::newRow("held by a running program") << true;
}

void tst_Settings::lockFileFoundAtStart()
{
    QFETCH(bool, held);
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    const QString lockFile = file + QLatin1String(".lock");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    QVERIFY(writeBytes(lockFile, "123\n"));
    SettingsLock holder(file);
    if (held) {
        QCOMPARE(holder.tryLock(), SettingsLock::State::Locked);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file qv6-ui.ini is in use by process "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: qv6-ui.ini is in use"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to qv6-ui.ini - the last changes"));
    }
    {
        Settings store(QString(), true);
        QCOMPARE(store.inUseElsewhere(), held);
        QCOMPARE(QFileInfo::exists(lockFile), true);
        store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("After"));
        QCOMPARE(store.saveNow(), !held);
    }
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")),
             QVariant(held ? QStringLiteral("Before") : QStringLiteral("After")));
    QCOMPARE(QFileInfo::exists(lockFile), held);
}

void tst_Settings::lockNotToBeHad_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << "folder" << "Is a directory";
    QTest::newRow("a link that leads nowhere") << "dangling link" << "Is a symbolic link, not a file";
    QTest::newRow("a link to a file") << "link" << "Is a symbolic link, not a file";
    QTest::newRow("a named pipe") << "pipe" << "Is a named pipe (FIFO), not a file";
    QTest::newRow("a hard link to a user's file") << "hard link"
                                                  << "Has 2 names (hard links), so it is another file too, not a lock file";
}

void tst_Settings::lockNotToBeHad()
{
    QFETCH(QString, thing);
    QFETCH(QString, reason);
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    const QString lockName = file + QLatin1String(".lock");
    const QString target = fixture.path("target");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    QVERIFY(writeBytes(target, "not a lock file\n"));
    if (thing == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(lockName));
    else if (thing == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(lockName).constData(), 0600), 0);
    else if (thing == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(lockName).constData()), 0);
    else
        QVERIFY(QFile::link(thing == QLatin1String("link") ? target : fixture.path("nowhere"), lockName));
    const QByteArray before = readBytes(file);
    const SettingsFiles::Identity placed = SettingsFiles::fileIdentity(lockName);

    const QString why = QRegularExpression::escape(QStringLiteral("cannot be taken (%1)").arg(reason));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file qv6-ui.ini cannot be locked: .*" + why));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file qv6-ui.ini cannot be locked: .*" + why));
    auto first = std::make_unique<Settings>(QString(), true);
    Settings second(QString(), true);
    for (Settings *store : {first.get(), &second}) {
        QCOMPARE(store->lockProblem(), reason);
        QVERIFY(!store->inUseElsewhere());
        const QString notice = store->startNotice();
        for (const QString &part : {lockName, reason, QStringLiteral("read-only")})
            QVERIFY2(notice.contains(part), qPrintable(part + QLatin1String(" not in: ") + notice));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: qv6-ui.ini cannot be locked"));
        store->setValue(QStringLiteral("All"), QStringLiteral("UnitName"),
                        QString::fromLatin1(store == &second ? "Second" : "First"));
        QVERIFY(!store->saveNow());
        const QString text = store->saveFailureText();
        for (const QString &part : {lockName, reason, QStringLiteral("Not saved: Settings → Unit: Unit Name.")})
            QVERIFY2(text.contains(part), qPrintable(part + QLatin1String(" not in: ") + text));
    }
    QCOMPARE(readBytes(file), before);
    QVERIFY(SettingsFiles::fileIdentity(lockName) == placed);
    QCOMPARE(readBytes(target), QByteArray("not a lock file\n"));

    // The name free, the first save takes the lock; the other store is
    // then one of a file in use by another.
    if (thing == QLatin1String("folder"))
        QVERIFY(QDir().rmdir(lockName));
    else
        QVERIFY(QFile::remove(lockName));
    QVERIFY(first->saveNow());
    QVERIFY(first->lockProblem().isEmpty());
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("First")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: qv6-ui.ini is in use by another"));
    second.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Second again"));
    QVERIFY(!second.saveNow());
    QVERIFY(second.inUseElsewhere());
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("First")));
    first.reset();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to qv6-ui.ini - the last changes"));
}

void tst_Settings::linkedNamesShareTheLock()
{
    SettingsFixture fixture;
    const QString file = fixture.path("shared.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    QVERIFY(QDir().mkpath(fixture.path("one")) && QDir().mkpath(fixture.path("other")));
    const QString one = fixture.path("one/qv6-ui.ini");
    const QString other = fixture.path("other/qv6-ui.ini");
    QVERIFY(QFile::link(file, one));
    QVERIFY(QFile::link(file, other));
    {
        Settings first(one, true);
        QVERIFY(!first.inUseElsewhere());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .*other/qv6-ui.ini is in use by process "));
        Settings second(other, true);
        QVERIFY(second.inUseElsewhere());
        first.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("First"));
        QVERIFY(first.saveNow());
        // Written through the link, which stays one.
        QVERIFY(QFileInfo(one).isSymLink());
        QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("First")));
    }

    // A hard link: a lock on one name keeps nobody on the other out.
    const QString hard = fixture.path("other/hard.ini");
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    const QByteArray before = readBytes(file);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .*hard.ini cannot be locked: .*has 2 names"));
    Settings store(hard, true);
    QVERIFY2(store.startNotice().contains(QStringLiteral("has 2 names (hard links)")), qPrintable(store.startNotice()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: .*hard.ini cannot be locked"));
    store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Hard"));
    QVERIFY(!store.saveNow());
    QCOMPARE(readBytes(file), before);
    QCOMPARE(QFileInfo(hard).size(), QFileInfo(file).size());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to "));
}

void tst_Settings::unreadableFileKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("told");

    SimpleCrypt otherKey(Q_UINT64_C(0x0123456789abcdef));
    otherKey.setCompressionMode(SimpleCrypt::CompressionAlways);
    otherKey.setIntegrityMode(SimpleCrypt::ProtectionHash);
    const QString damaged = QStringLiteral("is damaged");
    int error = 0;
    QByteArray lines;
    for (int line = 0; line <= Settings::MaxTextLines; ++line)
        lines += "[G" + QByteArray::number(line) + "]\n";

    QTest::newRow("first byte not 3") << QByteArray("[All]\nUnitName=Plain\n")
                                      << "Failed to decrypt settings error: 2" << damaged;
    QTest::newRow("another key") << otherKey.encryptToByteArray(QByteArray("[All]\nUnitName=Other\n"))
                                 << "Failed to decrypt settings error: 3" << damaged;
    QTest::newRow("empty file") << QByteArray() << "Failed to decrypt settings error: 2" << damaged;
    QTest::newRow("a whole container of no text") << Settings::encrypt(QByteArray(), &error)
                                                  << "Settings file holds no text: " << "holds no settings this program";
    QTest::newRow("more lines than a settings file holds")
            << Settings::encrypt(lines, &error)
            << QStringLiteral("Failed to decrypt settings error: %1").arg(Settings::ErrorTooManyLines)
            << QStringLiteral("holds more than the %1 lines").arg(Settings::MaxTextLines);
}

void tst_Settings::unreadableFileKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, logged);
    QFETCH(QString, told);

    SettingsFixture fixture;
    const QString file = fixture.path("corrupt.ini");
    QVERIFY(writeBytes(file, content));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(logged)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .*corrupt.ini cannot be read; kept as "));
    QString notice;
    {
        Settings store(file, true);
        QVERIFY(!store.getValue(QStringLiteral("All"), QStringLiteral("UnitName")).isValid());
        QCOMPARE(store.settingValue(Settings::SettingsFormatVersion).toInt(), 4);
        notice = store.startNotice();
    }

    const QStringList aside = QDir(fixture.path(QString())).entryList({QStringLiteral("corrupt.ini.unreadable-*")});
    QCOMPARE(aside.size(), 1);
    for (const QString &part : {told, fixture.path(aside.first())})
        QVERIFY2(notice.contains(part), qPrintable(part + QLatin1String(" not in: ") + notice));
    QCOMPARE(readBytes(fixture.path(aside.first())), content);
    DecryptedIni fresh(file);
    QCOMPARE(fresh->value(QStringLiteral("All/SettingsFormatVersion")).toInt(), 4);
}

void tst_Settings::failedFlushKeepsPreviousFile()
{
    SettingsFixture fixture;
    const QString file = fixture.path("kept.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    const QByteArray before = readBytes(file);

    Settings store(file, true);
    // The working copy can no longer be written: a folder takes its place.
    QVERIFY(QFile::remove(store.workingCopyPath()));
    QVERIFY(QDir().mkdir(store.workingCopyPath()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write settings working copy: "));
    QSignalSpy failed(&store, &Settings::saveFailed);
    store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("After"));
    QVERIFY(failed.wait(2000));
    QCOMPARE(readBytes(file), before);

    QVERIFY(QDir().rmdir(store.workingCopyPath()));
}

void tst_Settings::readOnlyFolderKeepsPreviousFile()
{
    SettingsFixture fixture;
    const QString folder = fixture.path("locked");
    const QString file = folder + QLatin1String("/qv6-ui.ini");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));

    Settings store(file, true);
    QSignalSpy flushed(&store, &Settings::flushComplete);
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool stillWritable = writeBytes(folder + QLatin1String("/probe"), "x");
    if (stillWritable) {
        QFile::setPermissions(folder, ownerOnlyDir());
        QSKIP("this user writes into read-only folders (root)");
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write setting persistant output file: "));
    QSignalSpy failed(&store, &Settings::saveFailed);
    store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("After"));
    QVERIFY(failed.wait(2000));
    QCOMPARE(flushed.count(), 0);
    QFile::setPermissions(folder, ownerOnlyDir());

    DecryptedIni kept(file);
    QCOMPARE(kept->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Before")));
}

void tst_Settings::failedWriteReportedAndKept_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // Faults that hold for root too, as a read-only folder does not.
    QTest::newRow("file replaced by a folder") << "file is a folder" << "Is a directory";
    QTest::newRow("folder replaced by a file") << "folder is a file" << "Not a directory";
}

void tst_Settings::failedWriteReportedAndKept()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);

    SettingsFixture fixture;
    const QString folder = fixture.path("units");
    const QString file = folder + QLatin1String("/qv6-ui.ini");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray saved = "[All]\nSettingsFormatVersion=4\nUnitName=Before\n";
    QVERIFY(writeEncrypted(file, saved));
    const QByteArray before = readBytes(file);

    auto store = std::make_unique<Settings>(file, true);
    const QString workingCopy = store->workingCopyPath();
    if (fault == QLatin1String("file is a folder")) {
        QVERIFY(QDir().rename(file, fixture.path("aside")));
        QVERIFY(QDir().mkpath(file + QLatin1String("/inside")));
    } else {
        QVERIFY(QDir().rename(folder, fixture.path("aside")));
        QVERIFY(writeBytes(folder, "not a folder"));
    }
    const QRegularExpression failedWrite("^Failed to write setting persistant output file: ");

    QSignalSpy failed(store.get(), &Settings::saveFailed);
    QSignalSpy flushed(store.get(), &Settings::flushComplete);
    QTest::ignoreMessage(QtWarningMsg, failedWrite);
    QVERIFY(store->setSettingValue(Settings::UnitName, QStringLiteral("After")));
    QVERIFY(failed.wait(2000));
    QCOMPARE(flushed.count(), 0);
    const QString text = store->saveFailureText();
    for (const QString &part : {file, reason, QString::fromUtf8("Not saved: Settings → Unit: Unit Name."), workingCopy,
                                fixture.kept(), QString::fromUtf8("import it (Settings → Import)")})
        QVERIFY2(text.contains(part), qPrintable(part + QLatin1String(" not in: ") + text));

    // A retry of the same changes tells nothing new; a further change, and
    // a save asked for at once, are reported.
    store->flushToDiskDelayed();
    QCOMPARE(failed.count(), 1);
    store->setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("50 Hz"));
    QTest::ignoreMessage(QtWarningMsg, failedWrite);
    QVERIFY(!store->saveNow());
    QCOMPARE(failed.count(), 2);
    QCOMPARE(flushed.count(), 0);
    QVERIFY2(store->saveFailureText().contains(QString::fromUtf8(
                     "Not saved: Settings → Unit: Unit Name; Configure Unit → Settings: SYSTEM, Frequency.")),
             qPrintable(store->saveFailureText()));
    // A setting changed again is named once, as the latest change.
    QVERIFY(store->setSettingValue(Settings::UnitName, QStringLiteral("Again")));
    QVERIFY(store->setSettingValue(Settings::UnitName, QStringLiteral("After")));
    QTest::ignoreMessage(QtWarningMsg, failedWrite);
    QVERIFY(!store->saveNow());
    QVERIFY2(store->saveFailureText().contains(QString::fromUtf8(
                     "Not saved: Configure Unit → Settings: SYSTEM, Frequency; Settings → Unit: Unit Name.")),
             qPrintable(store->saveFailureText()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to .*qv6-ui.ini - the last changes are kept"));
    store.reset();
    const QStringList kept = QDir(fixture.kept()).entryList({QStringLiteral("unsaved-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString keptPath = fixture.kept() + QLatin1Char('/') + kept.first();
    QVERIFY(keptText(keptPath).contains("UnitName=After"));
    QCOMPARE(QFileInfo(keptPath).permissions(), ownerOnlyFile());

    // The folder as it was: the next store on the file names the copy.
    if (fault == QLatin1String("file is a folder")) {
        QVERIFY(QDir(file).removeRecursively());
        QVERIFY(QDir().rename(fixture.path("aside"), file));
    } else {
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(fixture.path("aside"), folder));
    }
    QCOMPARE(readBytes(file), before);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Changes that earlier runs could not save to "));
    Settings next(file, true);
    // Named as kept-* from now on.
    QCOMPARE(next.keptCopies().size(), 1);
    const QString named = next.keptCopies().first();
    QVERIFY(!QFileInfo::exists(keptPath));
    QCOMPARE(QFileInfo(named).fileName(), QFileInfo(keptPath).fileName().replace(QLatin1String("unsaved-"), QLatin1String("kept-")));
    QVERIFY(keptText(named).contains("UnitName=After"));
    QVERIFY2(next.startNotice().contains(named), qPrintable(next.startNotice()));
    QCOMPARE(next.settingValue(Settings::UnitName), QVariant(QStringLiteral("Before")));
}

void tst_Settings::fullFileSystem_data()
{
    QTest::addColumn<bool>("privateFolderFull");
    QTest::newRow("private folder full") << true;
    QTest::newRow("settings folder full") << false;
}

void tst_Settings::fullFileSystem()
{
    QFETCH(bool, privateFolderFull);

    SettingsFixture fixture;
    const QString folder = fixture.path("units");
    const QString file = folder + QLatin1String("/qv6-ui.ini");
    QVERIFY(QDir().mkpath(folder));
    TestFiles::SmallFileSystem small(privateFolderFull ? fixture.root() : folder, 256);
    if (!small.mounted())
        QSKIP("this process may not mount a file system of its own");
    // Settings that even compressed take more room than is left below.
    QByteArray ini = "[All]\nSettingsFormatVersion=4\nUnitName=Before\n";
    for (int n = 0; n < 600; ++n)
        ini += "Filler" + QByteArray::number(n) + '='
                + QCryptographicHash::hash(QByteArray::number(n), QCryptographicHash::Sha1).toHex() + '\n';
    QVERIFY(writeEncrypted(file, ini));
    QVERIFY(readBytes(file).size() > 3 * 4096);

    auto store = std::make_unique<Settings>(file, true);
    const QString workingCopy = store->workingCopyPath();
    QVERIFY(store->saveNow());
    QVERIFY(small.fill(4096));

    const QRegularExpression failedWrite(privateFolderFull ? "^Failed to write settings working copy: .*No space left"
                                                           : "^Failed to write setting persistant output file: ");
    QSignalSpy failed(store.get(), &Settings::saveFailed);
    QTest::ignoreMessage(QtWarningMsg, failedWrite);
    QVERIFY(store->setSettingValue(Settings::UnitName, QStringLiteral("After")));
    QVERIFY(failed.wait(2000));
    const QString text = store->saveFailureText();
    QVERIFY2(text.contains(QLatin1String("No space left on device")), qPrintable(text));
    if (privateFolderFull) {
        // Nothing holds the change but the program's memory.
        QVERIFY2(!readBytes(workingCopy).contains("UnitName=After"), readBytes(workingCopy).constData());
        for (const char *claim : {"keeps the changes", "kept in"})
            QVERIFY2(!text.contains(QLatin1String(claim)), qPrintable(text));
        for (const QString &part : {QStringLiteral("The changes are not kept"), fixture.processFolder()})
            QVERIFY2(text.contains(part), qPrintable(part + QLatin1String(" not in: ") + text));
        QVERIFY(store->wouldLoseChanges());
        QVERIFY(store->loseChangesText().contains(QLatin1String("If the program ends now")));
    } else {
        QVERIFY2(text.contains(QLatin1String("The program keeps the changes in ") + workingCopy), qPrintable(text));
        QVERIFY(readBytes(workingCopy).contains("UnitName=After"));
        QVERIFY(!store->wouldLoseChanges());
        QVERIFY(store->loseChangesText().isEmpty());
    }

    // The end, the disk still full: the failure was told already.
    if (privateFolderFull)
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^Settings not saved to .*qv6-ui.ini and not kept: nothing could be "
                                                "written in .*No space left on device.* are lost$"));
    else
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Settings not saved to .*qv6-ui.ini - the last changes are kept in "));
    store.reset();
    QVERIFY(small.makeRoom());
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Before")));

    if (!privateFolderFull)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Changes that earlier runs could not save to "));
    Settings next(file, true);
    const QStringList kept = next.keptCopies();
    if (privateFolderFull) {
        QCOMPARE(kept, QStringList());
        QVERIFY(QDir(fixture.root()).entryList({QStringLiteral("unsaved-*"), QStringLiteral("kept-*")}).isEmpty());
        QVERIFY(QDir(fixture.kept()).entryList({QStringLiteral("unsaved-*"), QStringLiteral("kept-*")}).isEmpty());
        QVERIFY(next.startNotice().isEmpty());
    } else {
        QCOMPARE(kept.size(), 1);
        QVERIFY(keptText(kept.first()).contains("UnitName=After"));
        QVERIFY2(next.startNotice().contains(kept.first()), qPrintable(next.startNotice()));
    }
}

namespace {
QStringList endMessages;
}

void tst_Settings::endTellsWhatIsLostOnce()
{
    SettingsFixture fixture;
    TestFiles::SmallFileSystem small(fixture.root(), 256);
    if (!small.mounted())
        QSKIP("this process may not mount a file system of its own");
    const QString file = fixture.path("units/qv6-ui.ini");
    QVERIFY(QDir().mkpath(fixture.path("units")));
    QVERIFY(writeEncrypted(file, manySettings(100)));
    auto store = std::make_unique<Settings>(file, true);
    QVERIFY(store->saveNow());
    // A cleaner takes the working copy, and the private folder fills up.
    QVERIFY(QFile::remove(store->workingCopyPath()));
    QVERIFY(small.fill());

    endMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &,
                                                                const QString &text) {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            endMessages << text;
    });
    store->setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Lost"));
    store->flushToDiskDelayed();
    QVERIFY(store->wouldLoseChanges());
    store.reset();
    qInstallMessageHandler(previous);

    const QStringList told = endMessages.filter(QStringLiteral("Settings not saved to"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QLatin1String("are lost")), qPrintable(told.first()));
    QVERIFY2(!told.first().contains(QLatin1String("kept in")), qPrintable(told.first()));
    QVERIFY(QDir(fixture.kept()).entryList(QDir::Files).isEmpty());
}

void tst_Settings::bookkeepingIsNoUserChange_data()
{
    QTest::addColumn<bool>("privateFolderFull"); // else the file cannot be read
    QTest::newRow("private folder full") << true;
    QTest::newRow("settings file unreadable") << false;
}

void tst_Settings::bookkeepingIsNoUserChange()
{
    QFETCH(bool, privateFolderFull);

    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    std::unique_ptr<TestFiles::SmallFileSystem> small;
    if (privateFolderFull) {
        small = std::make_unique<TestFiles::SmallFileSystem>(fixture.root(), 256);
        if (!small->mounted())
            QSKIP("this process may not mount a file system of its own");
        QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    } else {
        QVERIFY(QDir().mkpath(file + QLatin1String("/inside")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to read input file for decryption: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .*qv6-ui.ini could not be read \\("));
    }
    auto store = std::make_unique<Settings>(file, true);
    // Told, as the start-up does.
    store->markChangesReported();
    if (privateFolderFull) {
        QVERIFY(store->saveNow());
        QVERIFY(small->fill(0));
    }
    const QRegularExpression failedWrite(privateFolderFull ? "^Failed to write settings working copy: "
                                                           : "^Settings not written: ");

    QSignalSpy failed(store.get(), &Settings::saveFailed);
    QVERIFY(store->setSettingValue(Settings::MenuUsageHistory, QStringLiteral("Observer|About|1|Status")));
    QTest::ignoreMessage(QtWarningMsg, failedWrite);
    QVERIFY(!store->saveNow());
    QCOMPARE(failed.count(), 0);
    QVERIFY(!store->wouldLoseChanges());

    if (privateFolderFull) {
        QVERIFY(store->setSettingValue(Settings::UnitName, QStringLiteral("After")));
        QTest::ignoreMessage(QtWarningMsg, failedWrite);
        QVERIFY(!store->saveNow());
        QCOMPARE(failed.count(), 1);
        const QString text = store->saveFailureText();
        QVERIFY2(text.contains(QString::fromUtf8("Not saved: Settings → Unit: Unit Name.")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("Menu Usage History")), qPrintable(text));
        QVERIFY(store->wouldLoseChanges());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Settings not saved to .* are lost$"));
    } else {
        QTest::ignoreMessage(QtWarningMsg, failedWrite);
    }
    store.reset();
    // Nothing of the user's to keep: no copy of the defaults or of the
    // file with its history.
    QCOMPARE(QDir(fixture.root()).entryList({QStringLiteral("unsaved-*"), QStringLiteral("kept-*")}, QDir::Files),
             QStringList());
    QCOMPARE(QDir(fixture.kept()).entryList({QStringLiteral("unsaved-*"), QStringLiteral("kept-*")}, QDir::Files),
             QStringList());
}

void tst_Settings::unreadableFileLeftAlone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // Faults that hold for root too, as a file without read permission
    // does not.
    QTest::newRow("a folder in its place") << "folder" << "directory";
    QTest::newRow("an I/O error on reading") << "I/O error" << "Input/output error";
    QTest::newRow("a named pipe in its place") << "pipe" << "Is a named pipe (FIFO), not a file";
    QTest::newRow("larger than any settings file") << "huge" << "Holds 17 MB, more than the 16 MB";
}

void tst_Settings::unreadableFileLeftAlone()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);

    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    if (fault == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file + QLatin1String("/inside")));
    } else if (fault == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (fault == QLatin1String("huge")) {
        QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nPinService=2468\n"));
        QVERIFY(QFile::resize(file, qint64(17) << 20));
    } else {
        // Reading the start of the process's own memory fails, as a
        // failing disk does.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), file));
    }
    const QFileInfo before(file);

    const QRegularExpression notWritten("^Settings not written: ");
    for (bool change : {false, true}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to (open|read) input file for decryption: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file qv6-ui.ini could not be read \\("));
        Settings store(QString(), true);
        const QString notice = store.startNotice();
        for (const QString &part : {QStringLiteral("could not be read"), reason, QStringLiteral("left as it is"),
                                    QStringLiteral("no PIN logs in")})
            QVERIFY2(notice.contains(part, Qt::CaseInsensitive), qPrintable(part + QLatin1String(" not in: ") + notice));
        // Nothing the file might forbid: its PINs are not known.
        QVERIFY(store.fileContentUnknown());
        // Told, as the start-up does.
        store.markChangesReported();
        QTest::ignoreMessage(QtWarningMsg, notWritten);
        if (!change)
            continue;

        QSignalSpy failed(&store, &Settings::saveFailed);
        QVERIFY(store.setSettingValue(Settings::UnitName, QStringLiteral("Changed")));
        QVERIFY(failed.wait(2000));
        QTest::ignoreMessage(QtWarningMsg, notWritten);
        QVERIFY(!store.saveNow());
        QTest::ignoreMessage(QtWarningMsg, notWritten);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to .* - the last changes are kept"));
    }
    const QStringList kept = QDir(fixture.kept()).entryList({QStringLiteral("unsaved-*"), QStringLiteral("kept-*")},
                                                            QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY(keptText(fixture.kept() + QLatin1Char('/') + kept.first()).contains("UnitName=Changed"));
    // Neither moved aside nor written over.
    const QFileInfo after(file);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(QDir(fixture.work(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                      | QDir::System),
             QStringList(QStringLiteral("qv6-ui.ini")));
}

void tst_Settings::changeNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("a setting of the display screen") << "Language" << QString::fromUtf8("Display Options → Display Properties: Language");
    QTest::newRow("a PIN") << "PinAdmin" << "Manage Permissions: Admin PIN";
    QTest::newRow("the unit name") << "UnitName" << QString::fromUtf8("Settings → Unit: Unit Name");
    QTest::newRow("a setting of the program's own") << "OutputContact1HoldDuration"
                                                    << "Output Contact: Output Contact Hold Duration 1";
    QTest::newRow("a setting no screen shows") << "GaugeTable" << "Gauge Table";
    QTest::newRow("a threshold") << "Thresholds/LoadPercent" << "Configure Status Gauge: Load Percent threshold";
    QTest::newRow("custom labels") << "Settings/CustomLabels"
                                   << QString::fromUtf8("Display Options → Custom Labels: the labels of Settings");
    QTest::newRow("a board setting") << "SYSTEM/FrequencyDeviationThreshold"
                                     << QString::fromUtf8("Configure Unit → Settings: SYSTEM, Frequency Deviation Threshold");
    QTest::newRow("a breaker's setting") << "PBM 1 - Unit and A Side/PanelBranchBreakers/5/BreakerRating"
                                         << QString::fromUtf8("Configure Unit → Settings: PBM 1 - Unit and A Side, "
                                                              "Panel Branch Breakers, 5, Breaker Rating");
    QTest::newRow("a serial port") << "ttyO4/baudRate" << QString::fromUtf8("Configure Unit → Serial Ports: ttyO4, Baud Rate");
}

void tst_Settings::changeNames()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    SettingsFixture fixture;
    Settings store(QString(), true);
    QCOMPARE(store.changeName(key), name);
}

void tst_Settings::saveKeepsFileMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("read-only for all (0444)") << 0444;
    QTest::newRow("owner and group (0640)") << 0640;
}

void tst_Settings::saveKeepsFileMode()
{
    QFETCH(int, mode);
    SettingsFixture fixture;
    const QString file = fixture.path("marked.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    {
        Settings store(file, true);
        store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("After"));
        QVERIFY(store.saveNow());
    }
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("After")));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), mode);
}

void tst_Settings::malformedFileSavedAfterChange()
{
    SettingsFixture fixture;
    const QString file = fixture.path("malformed.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n[broken\nx=1\n"
                                 "[SYSTEM]\nFrequency=60\n"));
    const QByteArray original = readBytes(file);
    Settings store(file, true);
    QCOMPARE(store.getValue(QStringLiteral("All"), QStringLiteral("UnitName")), QVariant(QStringLiteral("Before")));
    // The start says so, and keeps the file as it was before a save leaves
    // the line out.
    const QStringList aside = QDir(fixture.path(QString())).entryList({QStringLiteral("malformed.ini.malformed-*")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readBytes(fixture.path(aside.first())), original);
    QVERIFY2(store.startNotice().contains(QStringLiteral("holds lines that are no settings")),
             qPrintable(store.startNotice()));
    QVERIFY2(store.startNotice().contains(fixture.path(aside.first())), qPrintable(store.startNotice()));

    changeAndFlush(store, QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("After"));
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("After")));
    changeAndFlush(store, QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("50 Hz"));
    DecryptedIni written(file);
    QCOMPARE(written->value(QStringLiteral("SYSTEM/Frequency")), QVariant(QStringLiteral("50 Hz")));
    QCOMPARE(written->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("After")));
}

void tst_Settings::malformedFileKeptOnce()
{
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n[broken\nx=1\n"));
    const QByteArray original = readBytes(file);
    const QStringList pattern{QStringLiteral("qv6-ui.ini.malformed-*")};
    {
        Settings store(QString(), true);
        QVERIFY(store.startNotice().contains(QStringLiteral("holds lines that are no settings")));
        QTRY_VERIFY(readBytes(file) != original);
    }
    QCOMPARE(QDir(fixture.work(QString())).entryList(pattern).size(), 1);
    Settings next(QString(), true);
    QCOMPARE(next.startNotice(), QString());
    QCOMPARE(QDir(fixture.work(QString())).entryList(pattern).size(), 1);
    QCOMPARE(next.settingValue(Settings::UnitName), QVariant(QStringLiteral("Before")));
}

void tst_Settings::flushAfterFailedFlush()
{
    SettingsFixture fixture;
    const QString file = fixture.path("retry.ini");
    QVERIFY(writeEncrypted(file, manySettings(100)));
    const QByteArray before = readBytes(file);
    QString workingCopy;
    {
        Settings store(file, true);
        workingCopy = store.workingCopyPath();
        store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("During"));
        {
            FileSizeLimit full(1024);
            QVERIFY(full.active());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write settings working copy: "));
            store.flushToDiskDelayed();
        }
        QCOMPARE(readBytes(file), before);

        store.flushToDiskDelayed();
        QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("During")));
        store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Last"));
    }
    DecryptedIni written(file);
    QCOMPARE(written->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Last")));
    QCOMPARE(written->value(QStringLiteral("All/PinAdmin")), QVariant(QStringLiteral("4242")));
    QVERIFY(!QFileInfo::exists(workingCopy));
}

void tst_Settings::folderSyncFailureAfterTheRename()
{
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    Settings store(QString(), true);
    QVERIFY(store.saveNow());
    QSignalSpy failed(&store, &Settings::saveFailed);
    QSignalSpy flushed(&store, &Settings::flushComplete);
    {
        TestFiles::FailingFolderSync failing;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^" + QRegularExpression::escape(file)
                                                + " is written, but its folder could not be brought to the medium"));
        store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("After"));
        QVERIFY(store.saveNow());
        QCOMPARE(failing.failed(), 1);
    }
    QCOMPARE(failed.count(), 0);
    QCOMPARE(flushed.count(), 1);
    QCOMPARE(store.saveFailureText(), QString());
    QVERIFY(!store.wouldLoseChanges());
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("After")));
    // Nothing is left to write again.
    QVERIFY(!flushed.wait(800));
}

namespace {
QStringList retryMessages;
}

void tst_Settings::retriesLoggedOnce()
{
    SettingsFixture fixture;
    const QString file = fixture.work("qv6-ui.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Before\n"));
    Settings store(QString(), true);
    // A folder in the file's place, for root too.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file + QLatin1String("/inside")));

    retryMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &,
                                                                const QString &text) {
        if (type != QtDebugMsg)
            retryMessages << text;
    });
    store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("After"));
    for (int attempt = 0; attempt < 4; ++attempt)
        store.flushToDiskDelayed();
    const QStringList whileFailing = retryMessages;
    store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Again"));
    store.flushToDiskDelayed();
    store.flushToDiskDelayed();
    const QStringList afterChange = retryMessages.mid(whileFailing.size());
    QVERIFY(QDir(file).removeRecursively());
    QVERIFY(store.saveNow());
    const QStringList resolved = retryMessages.mid(whileFailing.size() + afterChange.size());
    qInstallMessageHandler(previous);

    const auto failures = [](const QStringList &messages) {
        return messages.filter(QRegularExpression("^Failed to write setting persistant output file: qv6-ui.ini "
                                                  "\\(Is a directory\\)$"));
    };
    QCOMPARE(failures(whileFailing).size(), 1);
    QCOMPARE(failures(afterChange).size(), 1);
    QCOMPARE(failures(resolved).size(), 0);
    QCOMPARE(resolved.filter(QRegularExpression("^Settings written to qv6-ui.ini after 6 failed attempts$")).size(), 1);
    QCOMPARE(DecryptedIni(file)->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Again")));
}

void tst_Settings::unloadedFileNeverOverwritten_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("no private folder") << "no private folder";
    QTest::newRow("working copy cannot be made") << "copy cannot be made";
    QTest::newRow("working copy written in part") << "copy written in part";
}

void tst_Settings::unloadedFileNeverOverwritten()
{
    QFETCH(QString, failure);
    SettingsFixture fixture;
    const QString file = fixture.path("kept.ini");
    QVERIFY(writeEncrypted(file, manySettings(100)));
    const QByteArray before = readBytes(file);
    const QByteArray previousTemp = qgetenv("TMPDIR");
    std::unique_ptr<FileSizeLimit> limit;

    if (failure == QLatin1String("no private folder")) {
        // A file where the root belongs, and no temporary folder either.
        QVERIFY(writeBytes(fixture.root(), "not a folder"));
        qputenv("TMPDIR", QFile::encodeName(fixture.root() + QLatin1String("/tmp")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^No private folder for the plain settings copies"));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Settings not saved to .* and not kept: there is no "
                                                               "private folder for them"));
    } else {
        // Nor can it be written in a folder of the temporary folder.
        qputenv("TMPDIR", QFile::encodeName(fixture.path("no-temporary-folder")));
        if (failure == QLatin1String("copy cannot be made")) {
            // The copy's name leads into a folder that does not exist.
            const QString copy = SettingsFiles::privateCopyPath(file);
            QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
            QVERIFY(QFile::link(fixture.path("nowhere/copy.ini"), copy));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write settings working copy: "));
        } else {
            limit = std::make_unique<FileSizeLimit>(1024);
            QVERIFY(limit->active());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to write settings working copy: "));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .*kept.ini could not be copied for use"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not saved to .*kept.ini - the last changes"));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings not written: "));
    {
        Settings store(file, true);
        if (limit)
            limit->lift();
        QCOMPARE(store.workingCopyPath().isEmpty(), failure == QLatin1String("no private folder"));
        // Both folders tried are named.
        if (failure != QLatin1String("no private folder")) {
            for (const QString &folder : {fixture.root(), fixture.path("no-temporary-folder")})
                QVERIFY2(store.startNotice().contains(folder), qPrintable(folder + " not in: " + store.startNotice()));
        }
        store.setValue(QStringLiteral("All"), QStringLiteral("UnitName"), QStringLiteral("Changed"));
        store.flushToDiskDelayed();
    }
    if (previousTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemp);
    QCOMPARE(readBytes(file), before);
}

void tst_Settings::unsafePrivateRootAvoided_data()
{
    QTest::addColumn<bool>("otherUser");
    QTest::newRow("a link to a folder") << false;
    QTest::newRow("another user's folder") << true;
}

void tst_Settings::unsafePrivateRootAvoided()
{
    QFETCH(bool, otherUser);
    if (otherUser && ::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");

    SettingsFixture fixture;
    if (otherUser) {
        QVERIFY(QDir().mkpath(fixture.root()));
        QCOMPARE(::chown(QFile::encodeName(fixture.root()).constData(), 65534, 65534), 0);
    } else {
        QVERIFY(QDir().mkpath(fixture.path("elsewhere")));
        QVERIFY(QFile::link(fixture.path("elsewhere"), fixture.root()));
    }
    const QString file = fixture.path("kept.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\nUnitName=Kept Unit\n"));
    const QByteArray previousTemp = qgetenv("TMPDIR");
    QVERIFY(QDir().mkpath(fixture.path("tmp")));
    qputenv("TMPDIR", QFile::encodeName(fixture.path("tmp")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be made this user's own; the plain settings"));
    {
        Settings store(file, true);
        const QString fallback = SettingsFiles::privateRoot();
        QVERIFY2(fallback.startsWith(fixture.path("tmp/vandrel-configuration-editor-")), qPrintable(fallback));
        QVERIFY2(store.workingCopyPath().startsWith(fallback + QLatin1Char('/')), qPrintable(store.workingCopyPath()));
        QCOMPARE(QFileInfo(fallback).permissions(), ownerOnlyDir());
        QCOMPARE(QFileInfo(fallback).ownerId(), uint(::geteuid()));
        QCOMPARE(store.getValue(QStringLiteral("All"), QStringLiteral("UnitName")),
                 QVariant(QStringLiteral("Kept Unit")));
        store.setValue(QStringLiteral("All"), QStringLiteral("PinAdmin"), QStringLiteral("1234"));
    }
    // The folder of that start goes with it.
    QCOMPARE(QDir(fixture.path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    if (previousTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemp);
    DecryptedIni written(file);
    QCOMPARE(written->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Kept Unit")));
    QCOMPARE(written->value(QStringLiteral("All/PinAdmin")), QVariant(QStringLiteral("1234")));
    QVERIFY(QDir(fixture.path("elsewhere")).isEmpty());
}

void tst_Settings::workingCopyIsOwnerOnly()
{
    SettingsFixture fixture;
    const QString file = fixture.path("modes.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=4\n"));
    Settings store(file, true);
    QCOMPARE(QFileInfo(store.workingCopyPath()).permissions(), ownerOnlyFile());

    changeAndFlush(store, QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), QStringLiteral("60 Hz"));
    QCOMPARE(QFileInfo(store.workingCopyPath()).permissions(), ownerOnlyFile());
    QCOMPARE(QFileInfo(fixture.root()).permissions(), ownerOnlyDir());
    for (QString dir = QFileInfo(store.workingCopyPath()).absolutePath(); dir != fixture.root();
         dir = QFileInfo(dir).absolutePath()) {
        QCOMPARE(QFileInfo(dir).permissions(), ownerOnlyDir());
    }
}

void tst_Settings::readOnlyStoreNeverWrites()
{
    SettingsFixture fixture;
    const QString file = fixture.path("source.ini");
    QVERIFY(writeEncrypted(file, "[All]\nSettingsFormatVersion=3\n\n[PBM%201%20-%20Unit%20and%20A%20Side]\n"
                                 "PanelBoardLayout=IN-LINE\n"));
    const QByteArray before = readBytes(file);
    std::unique_ptr<StandInConfigureUnitPresenter> unit;
    {
        Settings source(file, false, Settings::Access::ReadOnly);
        unit = std::make_unique<StandInConfigureUnitPresenter>(source);
        source.setConfigPresenter(unit.get());
        QSignalSpy flushed(&source, &Settings::flushComplete);
        QCOMPARE(source.settingValue(Settings::SettingsFormatVersion).toInt(), 4);
        QCOMPARE(source.getValue(QStringLiteral("PBM 1 - Unit and A Side"), QStringLiteral("PanelBoardLayout")),
                 QVariant(QStringLiteral("IN-LINE LEFT")));
        source.init();
        source.setValue(QStringLiteral("SYSTEM"), QStringLiteral("Frequency"), 60);
        source.setSettingValue(Settings::SystemEPOInstalled, QStringLiteral("Yes"));
        QVERIFY(!flushed.wait(800));
    }
    QCOMPARE(readBytes(file), before);
    QCOMPARE(unit->calls, QStringList());
    QVERIFY(!QFileInfo::exists(fixture.processFolder()));
}

QTEST_GUILESS_MAIN(tst_Settings)
namespace {
QStringList g_scriptWarnings;
void collectScriptWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_scriptWarnings << message;
}
} // namespace

void tst_Settings::scriptTakesTheInterfaceOptionLookup()
{
    SettingsFixture fixture;
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^No file to decrypt yet: qv6-ui.ini$"));
    Settings store(QString(), true);
    QQmlEngine::setObjectOwnership(&store, QQmlEngine::CppOwnership);
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("settings"), engine.newQObject(&store));

    g_scriptWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectScriptWarnings);
    const QJSValue withList = engine.evaluate(
            QStringLiteral("settings.optionForValue(%1, 'MM-dd-yyyy', false, [])").arg(int(Settings::DateFormat)));
    const QJSValue translated = engine.evaluate(
            QStringLiteral("settings.optionForValue(%1, 'MM-dd-yyyy', true)").arg(int(Settings::DateFormat)));
    qInstallMessageHandler(previous);

    QVERIFY2(g_scriptWarnings.isEmpty(), qPrintable(g_scriptWarnings.join(QLatin1Char('\n'))));
    QCOMPARE(withList.toInt(), 3);
    QCOMPARE(translated.toInt(), 3);
}

#include "tst_settings.moc"
