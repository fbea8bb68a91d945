// Every export of the program, on the real start-up: to a target name that
// a prepared medium holds as a symbolic link to a file elsewhere, and
// through the real export panel in the program's window: the name it
// proposes, its question before a file is replaced, and the reason a
// failed export gives. With VCE_SCREENSHOTS naming a folder (run under
// xvfb-run -a) it saves the question and a failure's message as PNGs. The
// application object is the process's only QApplication, so this test has
// its own main().

#include "programtestmain.h"

#include <apppresentationmanager.h>
#include <customlabelsmodel.h>
#include <ishellpresenter.h>
#include <mediaroot.h>
#include <settings.h>
#include <settingsfixture.h>
#include <sqlhelper.h>

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QMessageBox>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include <privatemount.h>

using App::Program;

namespace {

// The folder the removable media appear in, three folders below the
// scratch folder, so that a name climbing out of a medium still lands
// where the test looks.
QString s_outer;      // <scratch>/m1
QString s_mediaRoot;  // <scratch>/m1/m2/media
bool s_mounted = false; // the media are mounts, in a mount namespace of the test's own

QString medium(const char *name)
{
    return s_mediaRoot + QLatin1Char('/') + QLatin1String(name);
}

// Every medium a tmpfs mounted where only this process sees it: sda1 as
// it is, sdb1 read-only, sdc1 full. False where it may not mount: the
// media are then plain folders.
bool mountMedia()
{
    return TestFiles::mountTmpfs(medium("sda1"), "4m")
           && TestFiles::mountTmpfs(medium("sdb1"), "64k", TestFiles::Access::ReadOnly)
           && TestFiles::mountTmpfs(medium("sdc1")) && TestFiles::fillUp(medium("sdc1"));
}

// Every file and folder below folder, as paths relative to it.
QStringList tree(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// The files of a medium.
QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The exporters of the panel's tests: the presentation manager's property,
// the format the panel offers first and the suffix it writes, and whether
// it picks the file in a dialog (else a name and a medium).
struct Exporter
{
    const char *name;
    const char *presenter;
    const char *format;
    const char *suffix;
    bool dialog;
};

const Exporter panelExporters[] = {
    {"settings", "shell", "INI", "INI", true},
    {"diagnostics", "diagnostics", "TXT", "TXT", true},
    {"menu history", "menuHistory", "CSV", "CSV", true},
    {"metering", "meterings", "CSV", "CSV", false},
    {"event log", "eventLog", "CSV", "csv", false},
    {"audit log", "auditLog", "XML", "xml", false},
    {"SYS log", "sysLog", "TXT", "txt", false},
};

} // namespace

namespace {
bool plug(const QString &folder);
bool pull(const QString &folder);
} // namespace

class tst_ExportLinks : public QObject
{
    Q_OBJECT
public:
    explicit tst_ExportLinks(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    // The export replaces the link with its file; the file the link
    // pointed to keeps every byte.
    void linkAtTarget_data();
    void linkAtTarget();
    // The name the panel proposes for a unit name of any text lies on the
    // medium, and the export writes that file and nothing outside it.
    void proposedName_data();
    void proposedName();
    // A file of the target's name is replaced only after a question: "No"
    // keeps it and writes nothing, "Yes" replaces the file the question
    // named, whatever the case of its suffix.
    void replaceQuestion_data();
    void replaceQuestion();
    // A file picked in the settings export's file dialog that is there
    // already is replaced after one question, the panel's.
    void fileDialogAsksOnce();
    // A file picked in the file dialog on a stick that is then swapped for
    // another in its folder: Save asks once to choose the file again and
    // waits; the same file chosen again is written on the stick there now.
    void fileDialogStickSwapped();
    // A failed export says why: no medium (its folder gone, or left behind
    // by an unmount, and then no longer listed), a read-only or full
    // medium, a name that leaves the medium. It leaves nothing on the
    // medium.
    void failureReason_data();
    void failureReason();
    // The medium chosen in the panel is kept by what it is: another
    // plugged in while the panel is open, or while its replace question is,
    // takes nothing of the export; the chosen one pulled (another in its
    // list place, or in its folder) leaves the panel saying "No medium",
    // and "Yes" then writes nothing anywhere.
    void twoMedia_data();
    void twoMedia();
    // A folder of a medium that is a link to a folder off the medium takes
    // no export, whatever exports into it: nothing lands in the folder it
    // leads to. A link to another folder of the same medium leads there.
    void folderLinkOffTheMedium_data();
    void folderLinkOffTheMedium();

private:
    // The real export panel over the presenter that the presentation
    // manager's property names, in the program's window as a screen shows
    // it (the pop-up layer is the program's).
    QQuickItem *openPanel(const char *presenter);
    // The message box of the pop-up layer with that object name, once shown.
    QQuickItem *waitForBox(const QString &name);
    // Presses a button of a message box (0 the first).
    static void press(QQuickItem *box, int button);
    // Saves through the panel, answers its question "Yes" and gives the
    // text of the result; empty when a box did not show.
    QString saveAndReplace(QQuickItem *panel);
    // With VCE_SCREENSHOTS naming a folder, the window as it stands, for a
    // person to look at.
    void shot(const QString &name);
    void closePanel();
    // Exports as the export panel does, through the presenter the
    // presentation manager's property names, the file "x" to folder.
    bool exportThrough(const QString &presenter, const QString &folder, const QString &format);
    // Saves one label to the program's data folder as "x.xml".
    static bool saveCustomLabels();
    // The export panel's file dialog, once shown.
    static QFileDialog *shownFileDialog();
    // Picks path in the panel's file dialog, as a user does; its own
    // questions are noted in *question and answered "No".
    static bool chooseInFileDialog(QQuickItem *panel, const QString &path, QString *question);

    Program &p;
    std::unique_ptr<QQuickItem> m_panel;
};

void tst_ExportLinks::initTestCase()
{
    // The role that reaches every export.
    QVERIFY(p.manager->shellPresenter()->login(QStringLiteral("9071")));
    QCOMPARE(p.manager->shellPresenter()->userRole(), Pelmora::IShellPresenter::ServiceRole);
    // The unit's event database, empty, in the working folder.
    QCOMPARE(SqlHelper().createDatabase(), 0);
}

void tst_ExportLinks::cleanup()
{
    closePanel();
}

void tst_ExportLinks::cleanupTestCase()
{
    // So that the scratch folder can go.
    if (s_mounted) {
        for (const char *name : {"sda1", "sdb1", "sdc1"})
            QVERIFY(TestFiles::unmount(medium(name)));
    }
}

void tst_ExportLinks::linkAtTarget_data()
{
    QTest::addColumn<QString>("presenter"); // empty: the custom labels' save
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("target"); // the file it writes

    QTest::newRow("metering") << "meterings" << "CSV" << "x.CSV";
    QTest::newRow("metering, export all") << "meterings" << "CSV" << "x.CSV";
    QTest::newRow("event log") << "eventLog" << "CSV" << "x.csv";
    QTest::newRow("audit log") << "auditLog" << "CSV" << "x.csv";
    QTest::newRow("menu history") << "menuHistory" << "CSV" << "x.CSV";
    QTest::newRow("diagnostics") << "diagnostics" << "TXT" << "x.TXT";
    QTest::newRow("MCP log") << "mcpLog" << "TXT" << "x.txt";
    QTest::newRow("SYS log") << "sysLog" << "TXT" << "x.txt";
    QTest::newRow("settings") << "shell" << "INI" << "x.INI";
    QTest::newRow("custom labels") << QString() << QString() << "x.xml";
}

void tst_ExportLinks::linkAtTarget()
{
    QFETCH(QString, presenter);
    QFETCH(QString, format);
    QFETCH(QString, target);

    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("precious.ini"));
    const QByteArray bytes = "[All]\nPinService=1234\n";
    QVERIFY(writeBytes(precious, bytes));

    QTemporaryDir medium;
    const QString folder = presenter.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               : medium.path();
    QVERIFY(QDir().mkpath(folder));
    const QString link = folder + QLatin1Char('/') + target;
    QVERIFY(QFile::link(precious, link));

    QVERIFY(presenter.isEmpty() ? saveCustomLabels() : exportThrough(presenter, folder, format));
    QCOMPARE(readBytes(precious), bytes);
    const QFileInfo written(link);
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    QVERIFY(written.size() > 0);
    // Nothing half written is left beside it.
    QCOMPARE(QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    QFile::remove(link);
}

void tst_ExportLinks::proposedName_data()
{
    QTest::addColumn<int>("exporter"); // in panelExporters
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QString>("proposed"); // the name's start

    const struct
    {
        const char *unitName;
        const char *proposed;
    } names[] = {{"../../../x", "_._._x "}, {"a/b", "a_b "}, {"..", "VANDREL "}};
    for (int e = 0; e < int(std::size(panelExporters)); ++e) {
        for (const auto &n : names)
            QTest::addRow("%s, %s", panelExporters[e].name, n.unitName) << e << n.unitName << n.proposed;
    }
}

void tst_ExportLinks::proposedName()
{
    QFETCH(int, exporter);
    QFETCH(QString, unitName);
    QFETCH(QString, proposed);
    const Exporter &e = panelExporters[exporter];
    const QString before = p.settings->settingValue(Pelmora::ISettings::UnitName).toString();
    QVERIFY(p.settings->setSettingValue(Pelmora::ISettings::UnitName, unitName));
    const auto restore = qScopeGuard([&] { p.settings->setSettingValue(Pelmora::ISettings::UnitName, before); });
    const QString sda1 = medium("sda1");
    const QStringList around = tree(s_outer);

    QQuickItem *panel = openPanel(e.presenter);
    QVERIFY(panel);
    const QString field = panel->property("fileName").toString();
    const QString name = e.dialog ? field.mid(sda1.size() + 1) : field;
    if (e.dialog)
        QCOMPARE(field.left(sda1.size() + 1), sda1 + QLatin1Char('/'));
    QVERIFY2(name.startsWith(proposed), qPrintable(field));
    QVERIFY(QMetaObject::invokeMethod(panel, "save"));
    QQuickItem *result = waitForBox(QStringLiteral("exportResult"));
    QVERIFY(result);
    QCOMPARE(result->property("text").toString(), QStringLiteral("Exporting of data has finished successfully"));
    press(result, 0);

    // The one new file is the proposed one, on the medium.
    const QStringList written = files(sda1);
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first(), name + QLatin1Char('.') + QLatin1String(e.suffix));
    QVERIFY(QFile::remove(sda1 + QLatin1Char('/') + written.first()));
    QCOMPARE(tree(s_outer), around);
}

void tst_ExportLinks::replaceQuestion_data()
{
    QTest::addColumn<int>("exporter"); // in panelExporters
    QTest::addColumn<bool>("otherCase"); // the file there has the suffix the exporter does not write
    for (int e = 0; e < int(std::size(panelExporters)); ++e) {
        QTest::addRow("%s", panelExporters[e].name) << e << false;
        QTest::addRow("%s, suffix in the other case", panelExporters[e].name) << e << true;
    }
}

void tst_ExportLinks::replaceQuestion()
{
    QFETCH(int, exporter);
    QFETCH(bool, otherCase);
    const Exporter &e = panelExporters[exporter];
    const QString sda1 = medium("sda1");
    QQuickItem *panel = openPanel(e.presenter);
    QVERIFY(panel);
    const QString field = panel->property("fileName").toString();
    QString suffix = QLatin1String(e.suffix);
    if (otherCase)
        suffix = suffix == suffix.toUpper() ? suffix.toLower() : suffix.toUpper();
    const QString path = (e.dialog ? field : sda1 + QLatin1Char('/') + field) + QLatin1Char('.') + suffix;
    // What a failed row leaves goes with it.
    const auto clear = qScopeGuard([&sda1] {
        for (const QString &file : files(sda1))
            QFile::remove(sda1 + QLatin1Char('/') + file);
    });
    const QByteArray old = "an earlier export";
    QVERIFY(writeBytes(path, old));

    // "No": the file and the panel stay as they are.
    QVERIFY(QMetaObject::invokeMethod(panel, "save"));
    QQuickItem *question = waitForBox(QStringLiteral("replaceQuestion"));
    QVERIFY(question);
    QVERIFY2(question->property("text").toString().contains(QFileInfo(path).fileName()),
             qPrintable(question->property("text").toString()));
    shot(QStringLiteral("export-replace-") + QLatin1String(e.name));
    press(question, 1);
    QTest::qWait(50);
    QVERIFY(!ProgramWindow::findItem(p.view->rootObject(), QStringLiteral("exportResult")));
    QCOMPARE(readBytes(path), old);
    QCOMPARE(files(sda1), QStringList{QFileInfo(path).fileName()});

    // "Yes": replaced.
    QCOMPARE(saveAndReplace(panel), QStringLiteral("Exporting of data has finished successfully"));
    QCOMPARE(files(sda1), QStringList{QFileInfo(path).fileName()});
    QVERIFY(readBytes(path) != old);
    QVERIFY(QFile::remove(path));
}

void tst_ExportLinks::fileDialogAsksOnce()
{
    const QString sda1 = medium("sda1");
    const QString path = sda1 + QStringLiteral("/chosen.INI");
    const QByteArray old = "an earlier export";
    QVERIFY(writeBytes(path, old));
    QQuickItem *panel = openPanel("shell");
    QVERIFY(panel);
    QString dialogQuestion;
    QVERIFY(chooseInFileDialog(panel, path, &dialogQuestion));
    QVERIFY2(dialogQuestion.isEmpty(), qPrintable(dialogQuestion));

    QCOMPARE(saveAndReplace(panel), QStringLiteral("Exporting of data has finished successfully"));
    QCOMPARE(files(sda1), QStringList{QStringLiteral("chosen.INI")});
    QVERIFY(readBytes(path) != old);
    QVERIFY(QFile::remove(path));
}

bool tst_ExportLinks::chooseInFileDialog(QQuickItem *panel, const QString &path, QString *question)
{
    QQuickItem *button = ProgramWindow::findItem(panel, QStringLiteral("selectFileButton"));
    if (!button || !QMetaObject::invokeMethod(button, "clicked"))
        return false;
    QFileDialog *dialog = nullptr;
    if (!QTest::qWaitFor([&dialog] { return (dialog = shownFileDialog()) != nullptr; }, 5000))
        return false;
    // A question of the dialog's own would hold accept() until answered:
    // it is noted and answered "No".
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [question] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *question = box->text();
            box->reject();
        }
    });
    answer.start(20);
    dialog->selectFile(path);
    const bool accepted = QMetaObject::invokeMethod(dialog, "accept");
    answer.stop();
    return accepted && QTest::qWaitFor(
               [panel, &path] { return panel->property("fileName").toString() == path; }, 5000);
}

void tst_ExportLinks::fileDialogStickSwapped()
{
    const QString stick = medium("sdm1");
    const auto unplug = qScopeGuard([&] {
        closePanel();
        if (s_mounted)
            TestFiles::unmount(stick);
        QDir(stick).removeRecursively();
    });
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    QVERIFY(plug(stick));
    QTRY_VERIFY(shell->exportDestinations().contains(stick));
    const QString path = stick + QStringLiteral("/swapped.INI");
    QQuickItem *panel = openPanel("shell");
    QVERIFY(panel);
    QQuickItem *saveButton = ProgramWindow::findItem(panel, QStringLiteral("saveButton"));
    QVERIFY(saveButton);
    QString dialogQuestion;
    QVERIFY(chooseInFileDialog(panel, path, &dialogQuestion));

    // Another stick in its folder.
    QVERIFY(pull(stick));
    QTRY_VERIFY(!shell->exportDestinations().contains(stick));
    QVERIFY(plug(stick));
    QTRY_VERIFY(shell->exportDestinations().contains(stick));
    const QStringList around = tree(s_outer);

    QVERIFY(QMetaObject::invokeMethod(panel, "save"));
    QQuickItem *ask = waitForBox(QStringLiteral("chooseAgain"));
    QVERIFY(ask);
    QCOMPARE(ask->property("text").toString(),
             QStringLiteral("The medium the file was chosen on is no longer there. Please select the file again."));
    shot(QStringLiteral("export-choose-again"));
    press(ask, 0);
    QVERIFY(!saveButton->property("enabled").toBool());
    QCOMPARE(tree(s_outer), around);

    // The same file chosen again: it goes on the stick there now.
    QVERIFY(chooseInFileDialog(panel, path, &dialogQuestion));
    QVERIFY2(dialogQuestion.isEmpty(), qPrintable(dialogQuestion));
    QVERIFY(saveButton->property("enabled").toBool());
    QVERIFY(QMetaObject::invokeMethod(panel, "save"));
    QQuickItem *result = waitForBox(QStringLiteral("exportResult"));
    QVERIFY(result);
    QCOMPARE(result->property("text").toString(), QStringLiteral("Exporting of data has finished successfully"));
    press(result, 0);
    QCOMPARE(files(stick), QStringList{QStringLiteral("swapped.INI")});
}

QString tst_ExportLinks::saveAndReplace(QQuickItem *panel)
{
    QQuickItem *question = nullptr;
    if (QMetaObject::invokeMethod(panel, "save"))
        question = waitForBox(QStringLiteral("replaceQuestion"));
    if (!question)
        return {};
    press(question, 0);
    QQuickItem *result = waitForBox(QStringLiteral("exportResult"));
    if (!result)
        return {};
    const QString text = result->property("text").toString();
    press(result, 0);
    return text;
}

QFileDialog *tst_ExportLinks::shownFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void tst_ExportLinks::failureReason_data()
{
    QTest::addColumn<int>("exporter"); // in panelExporters
    QTest::addColumn<QString>("state"); // of the medium
    QTest::addColumn<QString>("reason");

    for (int e = 0; e < int(std::size(panelExporters)); ++e) {
        const char *name = panelExporters[e].name;
        QTest::addRow("%s, no medium", name) << e << "gone" << "No medium: " + medium("sdd1") + " is not there.";
        QTest::addRow("%s, medium unmounted", name)
            << e << "unmounted" << "No medium: " + medium("sde1") + " is not there.";
        QTest::addRow("%s, read-only", name) << e << "read-only" << "The medium is read-only.";
        QTest::addRow("%s, full", name) << e << "full" << "The medium is full.";
        QTest::addRow("%s, name leaves the medium", name)
            << e << "parent" << "The file name leads out of the chosen folder.";
    }
}

void tst_ExportLinks::failureReason()
{
    QFETCH(int, exporter);
    QFETCH(QString, state);
    QFETCH(QString, reason);
    const Exporter &e = panelExporters[exporter];
    const bool unmounted = state == QLatin1String("unmounted");
    const bool gone = state == QLatin1String("gone") || unmounted;
    if ((state == QLatin1String("read-only") || state == QLatin1String("full") || unmounted) && !s_mounted)
        QSKIP("this process may not mount a medium of its own");
    const char *folder = state == QLatin1String("read-only") ? "sdb1"
                         : state == QLatin1String("full")    ? "sdc1"
                         : unmounted                         ? "sde1"
                         : gone                              ? "sdd1"
                                                             : "sda1";
    const QString target = medium(folder);
    const QString name = state == QLatin1String("parent") ? QStringLiteral("../report") : QStringLiteral("report");
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    if (unmounted) {
        // A stick, listed while it is mounted; its folder stays after.
        QVERIFY(QDir().mkpath(target));
        QVERIFY(TestFiles::mountTmpfs(target));
        QTRY_VERIFY(shell->exportDestinations().contains(target));
        QVERIFY(TestFiles::unmount(target));
        QTRY_VERIFY(!shell->exportDestinations().contains(target));
    }
    const QStringList before = files(target);
    const QStringList around = tree(s_outer);

    QString text;
    if (gone && !e.dialog) {
        // The panel offers only the media listed: a medium goes between
        // its listing and the export.
        QObject *presenter = p.manager->property(e.presenter).value<QObject *>();
        QVERIFY(presenter);
        bool exported = true;
        QVERIFY(QMetaObject::invokeMethod(presenter, "exportFile", Q_RETURN_ARG(bool, exported), Q_ARG(QString, name),
                                          Q_ARG(QString, target), Q_ARG(QString, QString::fromLatin1(e.format))));
        QVERIFY(!exported);
        text = QStringLiteral("Exporting of data was unsuccessful: ") + shell->takeExportFailure();
    } else {
        QQuickItem *panel = openPanel(e.presenter);
        QVERIFY(panel);
        QQuickItem *field = ProgramWindow::findItem(panel, QStringLiteral("fileNameField"));
        QVERIFY(field);
        if (e.dialog) {
            // As the file dialog gives a name typed into it.
            field->setProperty("text", QUrl::fromLocalFile(target + QLatin1Char('/') + name).toString());
        } else {
            field->setProperty("text", name);
            QQuickItem *box = ProgramWindow::findItem(panel, QStringLiteral("destinationBox"));
            QVERIFY(box);
            const int index = shell->exportDestinations().indexOf(target);
            QVERIFY(index >= 0);
            box->setProperty("currentIndex", index);
        }
        QVERIFY(QMetaObject::invokeMethod(panel, "save"));
        QQuickItem *result = waitForBox(QStringLiteral("exportResult"));
        QVERIFY(result);
        text = result->property("text").toString();
        shot(QStringLiteral("export-failed-") + QString::fromLatin1(QTest::currentDataTag()));
        press(result, 0);
    }
    QCOMPARE(text, QStringLiteral("Exporting of data was unsuccessful: ") + reason);
    QCOMPARE(files(target), before);
    QCOMPARE(tree(s_outer), around);
}

namespace {

// A stick put in at folder: a small tmpfs where the test mounts, else the
// folder made.
bool plug(const QString &folder)
{
    return QDir().mkpath(folder) && (!s_mounted || TestFiles::mountTmpfs(folder, "1m"));
}

// The stick at folder pulled: unmounted, its folder left behind, where the
// test mounts; else the folder gone.
bool pull(const QString &folder)
{
    return s_mounted ? TestFiles::unmount(folder) : QDir(folder).removeRecursively();
}

} // namespace

void tst_ExportLinks::twoMedia_data()
{
    QTest::addColumn<int>("exporter"); // in panelExporters
    QTest::addColumn<QString>("change");
    for (int e = 0; e < int(std::size(panelExporters)); ++e) {
        if (panelExporters[e].dialog)
            continue;
        const char *name = panelExporters[e].name;
        QTest::addRow("%s, another plugged in before it", name) << e << "plugged";
        QTest::addRow("%s, pulled with the question open, another plugged in before it", name) << e << "pulled";
        QTest::addRow("%s, another in its folder with the question open", name) << e << "replaced";
    }
}

void tst_ExportLinks::twoMedia()
{
    QFETCH(int, exporter);
    QFETCH(QString, change);
    const Exporter &e = panelExporters[exporter];
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    // The other sorts before the chosen one, so that it takes the chosen
    // one's place in the list.
    const QString chosen = medium("sdm1");
    const QString other = medium("sdl1");
    const auto unplug = qScopeGuard([&] {
        closePanel();
        for (const QString &folder : {chosen, other}) {
            if (s_mounted)
                TestFiles::unmount(folder);
            QDir(folder).removeRecursively();
        }
    });
    QVERIFY(plug(chosen));
    QTRY_VERIFY(shell->exportDestinations().contains(chosen));
    const bool question = change != QLatin1String("plugged");
    const QString file = QStringLiteral("report.") + QLatin1String(e.suffix);
    if (question)
        QVERIFY(writeBytes(chosen + QLatin1Char('/') + file, "an earlier export"));

    QQuickItem *panel = openPanel(e.presenter);
    QVERIFY(panel);
    QQuickItem *field = ProgramWindow::findItem(panel, QStringLiteral("fileNameField"));
    QQuickItem *box = ProgramWindow::findItem(panel, QStringLiteral("destinationBox"));
    QQuickItem *saveButton = ProgramWindow::findItem(panel, QStringLiteral("saveButton"));
    QVERIFY(field && box && saveButton);
    field->setProperty("text", QStringLiteral("report"));
    box->setProperty("currentIndex", shell->exportDestinations().indexOf(chosen));
    QCOMPARE(box->property("title").toString(), chosen);
    QQuickItem *replace = nullptr;
    if (question) {
        QVERIFY(QMetaObject::invokeMethod(panel, "save"));
        QVERIFY((replace = waitForBox(QStringLiteral("replaceQuestion"))));
    }

    if (change == QLatin1String("replaced")) {
        QVERIFY(pull(chosen));
        QTRY_VERIFY(!shell->exportDestinations().contains(chosen));
        QVERIFY(plug(chosen));
        QVERIFY(writeBytes(chosen + QLatin1Char('/') + file, "on the medium in its folder"));
        QTRY_VERIFY(shell->exportDestinations().contains(chosen));
    } else {
        QVERIFY(plug(other));
        QVERIFY(writeBytes(other + QLatin1Char('/') + file, "on the other medium"));
        QTRY_VERIFY(shell->exportDestinations().contains(other));
        if (change == QLatin1String("pulled")) {
            QVERIFY(pull(chosen));
            QTRY_VERIFY(!shell->exportDestinations().contains(chosen));
        }
    }
    const QStringList around = tree(s_outer);

    if (!question) {
        // The box shows the medium chosen, and the export goes there.
        QCOMPARE(box->property("title").toString(), chosen);
        QVERIFY(QMetaObject::invokeMethod(panel, "save"));
        QQuickItem *result = waitForBox(QStringLiteral("exportResult"));
        QVERIFY(result);
        QCOMPARE(result->property("text").toString(), QStringLiteral("Exporting of data has finished successfully"));
        press(result, 0);
        QCOMPARE(files(chosen), QStringList{file});
        QCOMPARE(readBytes(other + QLatin1Char('/') + file), QByteArray("on the other medium"));
        QCOMPARE(files(other), QStringList{file});
        return;
    }
    QCOMPARE(box->property("title").toString(), QStringLiteral("No medium"));
    QVERIFY(!saveButton->property("enabled").toBool());
    shot(QStringLiteral("export-medium-gone-") + change);
    press(replace, 0);
    QQuickItem *result = waitForBox(QStringLiteral("exportResult"));
    QVERIFY(result);
    QCOMPARE(result->property("text").toString(),
             QStringLiteral("Exporting of data was unsuccessful: No medium: %1 is not there.").arg(chosen));
    press(result, 0);
    QCOMPARE(tree(s_outer), around);
}

void tst_ExportLinks::folderLinkOffTheMedium_data()
{
    QTest::addColumn<QString>("presenter");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("form"); // how the folder is named
    QTest::addColumn<bool>("onTheMedium"); // the link leads to a folder of the medium

    const struct
    {
        const char *name;
        const char *presenter;
        const char *format;
    } exporters[] = {{"metering", "meterings", "CSV"},       {"metering, export all", "meterings", "CSV"},
                     {"event log", "eventLog", "CSV"},       {"audit log", "auditLog", "CSV"},
                     {"menu history", "menuHistory", "CSV"}, {"diagnostics", "diagnostics", "TXT"},
                     {"MCP log", "mcpLog", "TXT"},           {"SYS log", "sysLog", "TXT"},
                     {"settings", "shell", "INI"}};
    for (const auto &x : exporters) {
        QTest::addRow("%s, the link", x.name) << x.presenter << x.format << "link" << false;
        QTest::addRow("%s, a folder below the link", x.name) << x.presenter << x.format << "below" << false;
        QTest::addRow("%s, the link as the file dialog gives it", x.name) << x.presenter << x.format << "dialog" << false;
    }
    QTest::addRow("settings, a link to a folder of the medium") << "shell" << "INI" << "link" << true;
}

void tst_ExportLinks::folderLinkOffTheMedium()
{
    QFETCH(QString, presenter);
    QFETCH(QString, format);
    QFETCH(QString, form);
    QFETCH(bool, onTheMedium);
    const QString sda1 = medium("sda1");
    QTemporaryDir elsewhere; // on the unit's own disk
    const QString away = onTheMedium ? sda1 + QStringLiteral("/away") : elsewhere.path();
    QVERIFY(QDir().mkpath(away + QStringLiteral("/sub")));
    const QString link = sda1 + QStringLiteral("/linked");
    QVERIFY(QFile::link(away, link));
    const auto clear = qScopeGuard([&] {
        QFile::remove(link);
        if (onTheMedium)
            QDir(away).removeRecursively();
    });
    const QString folder = form == QLatin1String("below") ? link + QStringLiteral("/sub") : link;

    QObject *exporter = p.manager->property(qPrintable(presenter)).value<QObject *>();
    QVERIFY(exporter);
    const bool all = QByteArray(QTest::currentDataTag()).contains("export all");
    if (all)
        QMetaObject::invokeMethod(exporter, "setExportAll", Q_ARG(bool, true));
    bool exported = false;
    const bool dialog = form == QLatin1String("dialog");
    QVERIFY(QMetaObject::invokeMethod(exporter, "exportFile", Q_RETURN_ARG(bool, exported),
                                      Q_ARG(QString, dialog ? folder + QStringLiteral("/x") : QStringLiteral("x")),
                                      Q_ARG(QString, dialog ? QString() : folder), Q_ARG(QString, format)));
    if (all)
        QMetaObject::invokeMethod(exporter, "setExportAll", Q_ARG(bool, false));
    const QString reason = p.manager->shellPresenter()->takeExportFailure();
    if (onTheMedium) {
        QVERIFY2(exported, qPrintable(reason));
        QCOMPARE(files(away), QStringList{QStringLiteral("x.") + format});
        return;
    }
    QVERIFY(!exported);
    QCOMPARE(reason, QStringLiteral("The folder %1 leads off the medium.").arg(folder));
    QCOMPARE(tree(elsewhere.path()), QStringList{QStringLiteral("sub")});
    QCOMPARE(files(sda1), QStringList());
}

QQuickItem *tst_ExportLinks::openPanel(const char *presenter)
{
    closePanel();
    QObject *exporter = p.manager->property(presenter).value<QObject *>();
    QQuickItem *root = p.view->rootObject();
    QQuickItem *content = ProgramWindow::findItem(root, QStringLiteral("content"));
    if (!exporter || !content)
        return nullptr;
    QQmlComponent component(p.view->engine(), QUrl(QStringLiteral("qrc:/Pelmora/Panels/ExportFilePanel.qml")));
    QObject *object = component.beginCreate(qmlContext(root));
    auto *panel = qobject_cast<QQuickItem *>(object);
    if (!panel) {
        qWarning() << component.errorString();
        delete object;
        return nullptr;
    }
    m_panel.reset(panel);
    panel->setProperty("presenter", QVariant::fromValue(exporter));
    panel->setSize(QSizeF(600, 400));
    panel->setParentItem(content);
    component.completeCreate();
    return panel;
}

QQuickItem *tst_ExportLinks::waitForBox(const QString &name)
{
    QQuickItem *box = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            box = ProgramWindow::findItem(p.view->rootObject(), name);
            return box != nullptr;
        },
        5000);
    return shown ? box : nullptr;
}

void tst_ExportLinks::press(QQuickItem *box, int button)
{
    QQuickItem *item = ProgramWindow::findItem(box, QStringLiteral("button") + QString::number(button));
    QVERIFY(item);
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
}

void tst_ExportLinks::shot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VCE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    if (!p.view->isExposed()) {
        p.view->resize(int(p.view->rootObject()->width()), int(p.view->rootObject()->height()));
        p.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.view));
    }
    QTest::qWait(300);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("_"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(p.view->grabWindow().save(folder + QLatin1Char('/') + file + QStringLiteral(".png")));
}

void tst_ExportLinks::closePanel()
{
    m_panel.reset();
    for (const QString &name :
         {QStringLiteral("replaceQuestion"), QStringLiteral("exportResult"), QStringLiteral("chooseAgain")}) {
        while (QQuickItem *box = ProgramWindow::findItem(p.view->rootObject(), name)) {
            box->setObjectName(QString());
            QMetaObject::invokeMethod(box, "hide");
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_ExportLinks::exportThrough(const QString &presenter, const QString &folder, const QString &format)
{
    QObject *exporter = p.manager->property(qPrintable(presenter)).value<QObject *>();
    if (!exporter)
        return false;
    const bool all = QByteArray(QTest::currentDataTag()).endsWith("export all");
    if (all)
        QMetaObject::invokeMethod(exporter, "setExportAll", Q_ARG(bool, true));
    bool exported = false;
    const bool called = QMetaObject::invokeMethod(exporter, "exportFile", Q_RETURN_ARG(bool, exported),
                                                  Q_ARG(QString, QStringLiteral("x")), Q_ARG(QString, folder),
                                                  Q_ARG(QString, format));
    if (all)
        QMetaObject::invokeMethod(exporter, "setExportAll", Q_ARG(bool, false));
    return called && exported;
}

bool tst_ExportLinks::saveCustomLabels()
{
    const auto column = [](const char *name) {
        return QVariantMap{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("type"), QStringLiteral("text")}};
    };
    CustomLabelsModel labels;
    labels.initModel(QVariantList{column("id"), column("label")},
                     QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("pump")}}}, QVariant(),
                     QStringLiteral("id"), QStringLiteral("label"));
    labels.setData(labels.index(0, 1), QStringLiteral("Main pump"));
    return labels.saveModelData(QStringLiteral("x.xml"));
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_ExportLinks>(argc, argv, [](const QString &scratch) {
        // The user's data folder, as a desktop session has it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch + QStringLiteral("/data")));
        s_outer = scratch + QStringLiteral("/m1");
        s_mediaRoot = s_outer + QStringLiteral("/m2/media");
        for (const char *name : {"sda1", "sdb1", "sdc1"})
            QDir().mkpath(medium(name));
        qputenv("VCE_MEDIA_ROOT", QFile::encodeName(s_mediaRoot));
        s_mounted = mountMedia();
        // Where the test may not mount, its plain folders stand for media.
        Pelmora::setPlainFoldersAreMedia(!s_mounted);
    });
}

#include "tst_exportlinks.moc"
