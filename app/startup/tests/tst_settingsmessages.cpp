// What the program tells of its settings file on the screen, over the real
// start-up: a save that cannot reach the file is told on the shell's message
// panel (what, why, where it is kept), the next start names the copy that
// holds it, a start on a file that another program holds says it opens it
// read-only, and with its private folder full a save is told as kept
// nowhere and closing the window asks first. The program starts four times
// in one process, one at a time, so this test has its own main(). With
// VCE_SCREENSHOTS naming a folder (under xvfb-run -a) each message is saved
// as settings-<message>.png.

#include "programwindow.h"
#include "runtimefolder.h"
#include "settingsfixture.h"

#include <privatemount.h>
#include "startup.h"

#include <apppresentationmanager.h>
#include <iauditlogpresenter.h>
#include <iimportsettingspresenter.h>
#include <ishellpresenter.h>
#include <settings.h>
#include <settingsfiles.h>
#include <settingslock.h>

#include <QQuickView>
#include <QtTest>

#include <functional>

using App::Program;

namespace {

enum class Run { SaveFails, Restarted, FileHeld, PrivateFolderFull };

// The private folder on a file system of its own, while the last run lasts.
TestFiles::SmallFileSystem *privateFolder = nullptr;

} // namespace

class tst_SettingsMessages : public QObject
{
    Q_OBJECT
public:
    tst_SettingsMessages(Program &program, Run run, const QString &work)
        : p(program)
        , run(run)
        , work(work)
    {
    }

private Q_SLOTS:
    // With the settings file replaced by a folder, a change is told on the
    // message panel: the file, why, the setting and where it is kept. A
    // change of Settings -> Unit is named as that screen names it, and an
    // audit log that cannot be written is told too.
    void failedSaveShown();
    // The next start names the copy that holds the change the file lacks,
    // and the way to import it that is there: the welcome page's.
    void keptCopyNamedAtStart();
    // An import taken while the file cannot be written says so: taken, in
    // use, where it is held and that it is written at the next try. Once
    // the file takes it, the message says so too.
    void importNotYetSavedToldAsItIs();
    // A start on a file that another program holds says so, and a change
    // then is told as not saved.
    void fileHeldShown();
    // With the private folder full, a change is told as kept nowhere, with
    // where nothing could be written and why; closing the window then asks
    // first, and only the answer to end without the changes closes it.
    void unkeptChangesHoldTheClose();

private:
    // The title and the text of the message box on the screen, if one is.
    QStringList messageBox() const
    {
        QObject *shell = ProgramWindow::findItem(p.view->rootObject(), QStringLiteral("shell"));
        auto *box = shell ? shell->property("messageBox").value<QObject *>() : nullptr;
        if (!box)
            return {};
        return {box->property("title").toString(), box->property("text").toString()};
    }
    // Answers the message box on the screen with its first button.
    bool closeMessage() const
    {
        QObject *shell = ProgramWindow::findItem(p.view->rootObject(), QStringLiteral("shell"));
        auto *box = shell ? shell->property("messageBox").value<QQuickItem *>() : nullptr;
        return box && ProgramWindow::click(p.view, ProgramWindow::findItem(box, QStringLiteral("button0")))
            && QTest::qWaitFor([shell] { return !shell->property("messageBox").value<QQuickItem *>(); }, 5000);
    }
    // Waits until the message box shows `title` and holds every part.
    bool shows(const QString &title, const QStringList &parts) const
    {
        return QTest::qWaitFor(
                [&] {
                    const QStringList box = messageBox();
                    return box.size() == 2 && box.first() == title
                        && std::all_of(parts.cbegin(), parts.cend(),
                                       [&box](const QString &part) { return box.last().contains(part); });
                },
                5000);
    }
    QString settingsFile() const { return work + QStringLiteral("/qv6-ui.ini"); }
    void shot(const char *name) const
    {
        const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder) && ProgramWindow::drawFrame(p.view))
            p.view->grabWindow().save(folder + QStringLiteral("/settings-") + QLatin1String(name)
                                      + QStringLiteral(".png"));
    }

    Program &p;
    const Run run;
    const QString work;
};

void tst_SettingsMessages::failedSaveShown()
{
    if (run != Run::SaveFails)
        QSKIP("the run that saves into a folder");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(settingsFile()).isFile(), 5000);
    QVERIFY(QFile::rename(settingsFile(), settingsFile() + QStringLiteral(".aside")));
    QVERIFY(QDir().mkpath(settingsFile() + QStringLiteral("/inside")));

    QVERIFY(p.settings->setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("Kept Unit")));
    // The unit is not set up: the way to import is the welcome page's.
    QVERIFY2(shows(QStringLiteral("Settings Not Saved"),
                   {settingsFile(), QStringLiteral("Is a directory"), QStringLiteral("Unit Name"),
                    App::SettingsFiles::keptRoot(), QStringLiteral("import it (Import Configuration, on the welcome page)")}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
    shot("not-saved");
    QVERIFY(closeMessage());

    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    QVERIFY(shell->login(QStringLiteral("7081")));
    QVERIFY(p.settings->saveSettings({{QString::number(App::Settings::SystemEventLatching), QStringLiteral("No")}}));
    QVERIFY(!p.settings->saveNow());
    const QString screenName = QString::fromUtf8("Settings → Unit: ")
            + p.settings->settingLabel(App::Settings::SystemEventLatching);
    QVERIFY2(shows(QStringLiteral("Settings Not Saved"), {screenName}), qPrintable(messageBox().join(QLatin1Char('\n'))));
    QVERIFY2(!messageBox().last().contains(QLatin1String("Configure Unit")), qPrintable(messageBox().last()));
    QVERIFY(closeMessage());

    const QString auditLog = work + QStringLiteral("/AuditLog.xml");
    QVERIFY(QDir().mkpath(auditLog + QStringLiteral("/inside")));
    p.manager->auditLogPresenter()->login(Pelmora::IShellPresenter::AdminRole);
    QVERIFY2(shows(QStringLiteral("Audit Log Not Saved"),
                   {auditLog, QStringLiteral("Is a directory"), QStringLiteral("Not saved: 1 event")}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
    shot("audit-log-not-saved");
    QVERIFY(closeMessage());
    QVERIFY(QDir(auditLog).removeRecursively());
    shell->logout();
}

void tst_SettingsMessages::keptCopyNamedAtStart()
{
    if (run != Run::Restarted)
        QSKIP("the run after the failed save");
    const QStringList kept = p.settings->keptCopies();
    QCOMPARE(kept.size(), 1);
    QVERIFY2(shows(QStringLiteral("Settings File"),
                   {settingsFile(), kept.first(), QStringLiteral("import it (Import Configuration, on the welcome page)")}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
    QVERIFY(!messageBox().last().contains(QLatin1String("Settings \u2192 Import")));
    shot("kept-copy");
    QVERIFY(closeMessage());
}

void tst_SettingsMessages::importNotYetSavedToldAsItIs()
{
    if (run != Run::Restarted)
        QSKIP("the run after the failed save");
    // An export of the unit with another name, imported from the welcome
    // page while a folder stands where the settings file is.
    const QString exported = work + QStringLiteral("/../unit-export.ini");
    QVERIFY(p.settings->exportAllSettings(QStringLiteral("INI"), exported));
    QVERIFY(editEncrypted(exported, {{QStringLiteral("All/UnitName"), QStringLiteral("Imported Unit")}}));
    QVERIFY(QFile::rename(settingsFile(), settingsFile() + QStringLiteral(".aside")));
    QVERIFY(QDir().mkpath(settingsFile() + QStringLiteral("/inside")));
    // The file back in its place, also when a check below fails.
    const auto restore = [this] {
        if (QFileInfo(settingsFile()).isDir())
            QDir(settingsFile()).removeRecursively();
        return QFile::rename(settingsFile() + QStringLiteral(".aside"), settingsFile());
    };
    struct AtEnd
    {
        std::function<bool()> run;
        ~AtEnd() { run(); }
    } const restored{restore};

    Pelmora::IImportSettingsPresenter *importer = p.manager->importSettingsPresenter();
    QVERIFY2(importer->importSettings(0, exported), qPrintable(importer->importResults()));
    const QString results = importer->importResults();
    for (const QString &part : {QStringLiteral("The settings are taken and in use, but the settings file does not hold "
                                               "them yet"),
                                settingsFile(), QStringLiteral("Is a directory"),
                                QStringLiteral("tries again every 5 seconds")})
        QVERIFY2(results.contains(part), qPrintable(part + QLatin1String(" not in: ") + results));
    QCOMPARE(p.settings->settingValue(Pelmora::ISettings::UnitName), QVariant(QStringLiteral("Imported Unit")));
    QVERIFY2(shows(QStringLiteral("Settings Not Saved"), {QStringLiteral("Unit Name")}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));

    // Room again: the next try writes the file, and the message says so.
    QVERIFY(restore());
    QVERIFY2(QTest::qWaitFor([this] { return messageBox().value(0) == QLatin1String("Settings Saved"); }, 8000),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
    QVERIFY2(messageBox().last().contains(settingsFile()), qPrintable(messageBox().last()));
    DecryptedIni written(settingsFile());
    QCOMPARE(written->value(QStringLiteral("All/UnitName")), QVariant(QStringLiteral("Imported Unit")));
    QVERIFY(closeMessage());
}

void tst_SettingsMessages::fileHeldShown()
{
    if (run != Run::FileHeld)
        QSKIP("the run on a file another program holds");
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QVERIFY(p.settings->inUseElsewhere());
    QVERIFY2(shows(QStringLiteral("Settings File"),
                   {settingsFile(), QStringLiteral("in use by another program (process %1)").arg(pid),
                    QStringLiteral("read-only")}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
    shot("in-use");

    QVERIFY(p.settings->setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("Not Saved")));
    QVERIFY2(shows(QStringLiteral("Settings Not Saved"),
                   {QStringLiteral("in use by another program (process %1)").arg(pid), QStringLiteral("Unit Name")}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
}

void tst_SettingsMessages::unkeptChangesHoldTheClose()
{
    if (run != Run::PrivateFolderFull)
        QSKIP("the run with the private folder full");
    if (!privateFolder)
        QSKIP("this process may not mount a file system of its own");
    QVERIFY(p.settings->saveNow());
    QVERIFY(privateFolder->fill());

    QVERIFY(p.settings->setSettingValue(Pelmora::ISettings::UnitName, QStringLiteral("Lost Unit")));
    QVERIFY2(shows(QStringLiteral("Settings Not Saved"),
                   {QStringLiteral("Unit Name"), QStringLiteral("The changes are not kept"),
                    QStringLiteral("No space left on device"), App::SettingsFiles::privateRoot()}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
    QVERIFY(!messageBox().last().contains(QLatin1String("keeps the changes")));
    shot("not-kept");

    p.view->close();
    QVERIFY(p.view->isVisible());
    QVERIFY2(shows(QStringLiteral("Settings Not Saved"),
                   {QStringLiteral("If the program ends now, these changes are lost"), QStringLiteral("Unit Name")}),
             qPrintable(messageBox().join(QLatin1Char('\n'))));
    shot("quit-question");
    QObject *shell = ProgramWindow::findItem(p.view->rootObject(), QStringLiteral("shell"));
    auto *box = shell->property("messageBox").value<QQuickItem *>();
    // Cancel, which keeps the changes, is the button offered.
    const QVariantList buttons = box->property("buttonModel").toList();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0).toMap().value(QStringLiteral("ActivePath")).toBool(), true);
    QCOMPARE(buttons.at(1).toMap().value(QStringLiteral("ActivePath")).toBool(), false);
    // Cancel keeps the window; the other answer ends it.
    QVERIFY(ProgramWindow::click(p.view, ProgramWindow::findItem(box, QStringLiteral("button0"))));
    QVERIFY(p.view->isVisible());
    p.view->close();
    QVERIFY(p.view->isVisible());
    QTRY_VERIFY(shell->property("messageBox").value<QQuickItem *>());
    box = shell->property("messageBox").value<QQuickItem *>();
    QVERIFY(ProgramWindow::click(p.view, ProgramWindow::findItem(box, QStringLiteral("button1"))));
    QTRY_VERIFY(!p.view->isVisible());
}

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    const QString work = scratch.path() + QStringLiteral("/work");
    QDir().mkpath(work);
    QDir::setCurrent(work);
    App::SettingsFiles::setPrivateRoot(scratch.path() + QStringLiteral("/private"));
    useRuntimeFolder(scratch.path());

    int failures = 0;
    const auto runProgram = [&](Run run) {
        Program program = App::startUp(argc, argv);
        tst_SettingsMessages tests(program, run, work);
        failures += QTest::qExec(&tests, argc, argv);
        App::shutDown(program, 0);
    };
    runProgram(Run::SaveFails);
    // The file as the first start wrote it, in place of the folder.
    QDir(work + QStringLiteral("/qv6-ui.ini")).removeRecursively();
    QFile::rename(work + QStringLiteral("/qv6-ui.ini.aside"), work + QStringLiteral("/qv6-ui.ini"));
    runProgram(Run::Restarted);
    {
        App::SettingsLock held(work + QStringLiteral("/qv6-ui.ini"));
        if (held.tryLock() != App::SettingsLock::State::Locked) {
            std::fprintf(stderr, "FAIL!  : the test could not take the settings file's lock\n");
            ++failures;
        }
        runProgram(Run::FileHeld);
    }
    {
        TestFiles::SmallFileSystem small(App::SettingsFiles::privateRoot(), 256);
        if (small.mounted())
            privateFolder = &small;
        runProgram(Run::PrivateFolderFull);
        privateFolder = nullptr;
    }

    App::SettingsFiles::setPrivateRoot(QString());
    QDir::setCurrent(previous);
    return failures;
}

#include "tst_settingsmessages.moc"
