// The welcome page's open rights over the real start-up, in seven starts
// of the program. A unit set up stays set up for the role rules: an
// administrator's full import of an export taken before the unit was set
// up brings back neither the welcome page nor the rights that anyone has
// on a unit never set up, now nor after a restart. An import from the
// welcome page that sets a fresh unit up ends its welcome page. On a unit
// set up whose welcome page a service user made due again, the wizard's
// Save below the service role saves nothing, says why and stays. The
// welcome page's Save without a model number saves nothing, says why, and
// the page leads back to the welcome page. A unit that a service user sets
// up through Configure Unit, after a welcome-page import that enabled no
// board, is set up at the next start, and stays so with every board
// switched off. The welcome page's full import of an export whose PINs were
// changed takes them. The import screen follows what its import set up: the
// kinds of import, and no Import for the observer of a unit set up. After a
// model number that builds no board, or an import that enables none, the
// shell is shown and its Status menu leads back to the welcome page, for
// the observer too, while the unit was never set up.
// The application object is the process's only QApplication at a time, so
// this test has its own main().

#include "programtestmain.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <igettingstartedwizardpresenter.h>
#include <importsettingspresenter.h>
#include <rolegate.h>
#include <settings.h>
#include <settingsfiles.h>
#include <settingsfixture.h>

#include <QQuickItem>
#include <QtTest>

using App::Program;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;
using Unit = App::ConfigureUnitPresenter;
using ProgramWindow::findItem;
namespace Warnings = ProgramWindow::Warnings;

namespace {

enum Start {
    SetUpThenImportOldExport, // a fresh unit set up, then the export of its fresh state imported
    RestartAfterTheImport,    // the same folder again
    WelcomePageImport,        // a fresh unit set up by the welcome page's import
    WelcomePageMadeDue,       // the same folder, the welcome page due again on a unit set up
    ServiceSetsUpAfterImport, // a fresh unit: the welcome page's import sets nothing up, a service user does
    SetUpAtTheNextStart,      // the same folder: every board switched off by the service user
    SetUpWithNoBoard,         // the same folder again
    WelcomePageImportsPins    // a fresh unit takes a file whose PINs were changed
};

const char adminPin[] = "7081";
const char servicePin[] = "9071";

// Files the starts hand on to each other.
struct Files
{
    QString beforeSetUp; // the export of a unit never set up
    QString setUp;       // the export of a unit set up, its welcome page still due in the file
    QString changedPins; // the same, its PINs changed
};

const char changedAdminPin[] = "2468";
const char changedServicePin[] = "3579";

} // namespace

class tst_WelcomePage : public QObject
{
    Q_OBJECT
public:
    tst_WelcomePage(Program &program, Start start, Files &files)
        : p(program)
        , m_start(start)
        , m_files(files)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void importOfAnExportBeforeSetUpKeepsTheUnitSetUp();
    void unitStaysSetUpAfterARestart();
    void welcomePageImportThatSetsTheUnitUpEndsIt();
    void refusedWizardSaveSaysWhyAndStays_data();
    void refusedWizardSaveSaysWhyAndStays();
    void saveWithoutModelNumberSaysWhyAndLeadsBack();
    void modelNumberThatBuildsNoBoardLeavesAWayBack();
    void serviceSetsUpAfterAnImportThatSetNothingUp();
    void setUpAtTheNextStartWhateverItsBoards();
    void setUpWithNoBoardAfterARestart();
    void welcomePageImportTakesTheFilesPins();

private:
    IShellPresenter *shell() const { return p.manager->shellPresenter(); }
    Unit *unit() const { return qobject_cast<Unit *>(p.manager->configureUnitPresenter()); }
    QQuickItem *item(const char *name) const { return findItem(p.view->rootObject(), QLatin1String(name)); }
    bool welcomePageDue() const { return p.settings->settingValue(ISettings::GettingStartedVisible).toBool(); }
    App::ImportSettingsPresenter *import() const
    {
        return qobject_cast<App::ImportSettingsPresenter *>(p.manager->importSettingsPresenter());
    }
    Unit::UnitBoards panelBoard() const;
    // The welcome page's wizard, as the observer fills it in: the model
    // numbers, saved, build the unit's configuration.
    void setUpThroughTheWizard();
    // The observer's writes of what only a set-up unit's roles may write
    // change nothing, and the import is refused.
    void observerMayNotSetUp();
    QQuickItem *lastPopup() const;
    // Configure Unit's Save of a board's Enabled switch.
    void saveEnabled(Unit::UnitBoards board, bool enabled);
    // On a unit set up with no board enabled, the observer's switch of a
    // board and import change nothing.
    void observerMayNotConfigure();
    // The message box of the getting-started wizard's frame, if open.
    QQuickItem *wizardBox() const;
    // The shell's message box, if open.
    QQuickItem *shellBox() const { return item("shell")->property("messageBox").value<QQuickItem *>(); }
    // Whether the Status menu offers the welcome page.
    bool welcomePageOffered() const;
    // An item of the import screen's panel, once it is shown.
    QQuickItem *onImportPanel(const char *name) const
    {
        QQuickItem *panel = findItem(item("shell"), QStringLiteral("mode0"));
        while (panel && !panel->property("importFile").isValid())
            panel = panel->parentItem();
        return findItem(panel, QLatin1String(name));
    }

    Program &p;
    const Start m_start;
    Files &m_files;
    QtMessageHandler m_outerHandler = nullptr;
};

Unit::UnitBoards tst_WelcomePage::panelBoard() const
{
    for (int b = Unit::START_PBM; b <= Unit::PBMLAST; ++b) {
        if (unit()->isBoardEnabled(Unit::UnitBoards(b)) && unit()->isPanelBoard(Unit::UnitBoards(b)))
            return Unit::UnitBoards(b);
    }
    return Unit::NumBoards;
}

QQuickItem *tst_WelcomePage::lastPopup() const
{
    const QList<QQuickItem *> shown = ProgramWindow::popups(p.view);
    return shown.isEmpty() ? nullptr : shown.last();
}

void tst_WelcomePage::saveEnabled(Unit::UnitBoards board, bool enabled)
{
    QVariantList changes;
    for (int setting = 0; setting <= Unit::Enabled; ++setting)
        changes.append(QVariant());
    changes[Unit::Enabled] = unit()->valueForOption(board, Unit::Enabled, enabled ? 1 : 0);
    QVERIFY2(unit()->validate(board, changes, false, false), qPrintable(unit()->lastValidationResults(board)));
    unit()->setSettingValue(board, Unit::Enabled, changes.at(Unit::Enabled));
    unit()->saveComplete(board, false);
    QCOMPARE(unit()->isBoardEnabled(board), enabled);
}

void tst_WelcomePage::observerMayNotConfigure()
{
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QVERIFY(!unit()->enablesBoards());
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(!welcomePageDue());
    unit()->setSettingValue(Unit::START_XFM, Unit::Enabled, unit()->valueForOption(Unit::START_XFM, Unit::Enabled, 1));
    QVERIFY(!unit()->enablesBoards());
    QVERIFY(!import()->importSettings(0, m_files.setUp));
    QCOMPARE(import()->importResults(), QStringLiteral("\n\nOnly an administrator or a service user may import settings"));
    QVERIFY(!unit()->enablesBoards());
    QVERIFY(!welcomePageDue());
    Warnings::list.clear();
}

QQuickItem *tst_WelcomePage::wizardBox() const
{
    QQuickItem *wizard = findItem(item("gswLoader"), QStringLiteral("wizardLoader"));
    QQuickItem *frame = wizard ? wizard->property("item").value<QQuickItem *>() : nullptr;
    return frame ? frame->property("messageBox").value<QQuickItem *>() : nullptr;
}

bool tst_WelcomePage::welcomePageOffered() const
{
    for (const QVariant &entry : item("shell")->property("statusMenu").toList()) {
        const QObject *action = entry.value<QObject *>();
        if (action && action->property("name").toString() == QLatin1String("Configure Wizard"))
            return action->property("visible").toBool();
    }
    return false;
}

void tst_WelcomePage::initTestCase()
{
    m_outerHandler = Warnings::install();
    ProgramWindow::showProgramWindow(p);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
}

void tst_WelcomePage::cleanupTestCase()
{
    Warnings::restore(m_outerHandler);
}

void tst_WelcomePage::cleanup()
{
    if (shell()->userRole() != IShellPresenter::ObserverRole)
        shell()->logout();
    Warnings::list.clear();
}

void tst_WelcomePage::setUpThroughTheWizard()
{
    Pelmora::IGettingStartedWizardPresenter *wizard = p.manager->gettingStartedWizardPresenter();
    QVERIFY(wizard->visible());
    p.settings->setUseSettingsCache(true);
    wizard->beginEditing();
    p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
    p.settings->setSettingValue(App::Settings::XfmrModelNumber, QStringLiteral("XXX23XXY41000000000"));
    QVERIFY(wizard->saveUnitSettings());
    p.settings->setUseSettingsCache(false);
    wizard->endEditing();
    const auto box = [this] { return item("shell")->property("messageBox").value<QQuickItem *>(); };
    QTRY_COMPARE(box() ? findItem(box(), QStringLiteral("text"))->property("text").toString() : QString(),
                 QStringLiteral("Default configuration has been created."));
    QVERIFY(ProgramWindow::click(p.view, findItem(box(), QStringLiteral("button0"))));
    QTRY_VERIFY(!box());
    QVERIFY(QMetaObject::invokeMethod(item("gswLoader"), "hide"));
    QVERIFY(!welcomePageDue());
    QVERIFY(panelBoard() != Unit::NumBoards);
}

void tst_WelcomePage::observerMayNotSetUp()
{
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(!welcomePageDue());

    // The boards: the transformer switched off, the panel board renamed.
    const Unit::UnitBoards board = panelBoard();
    QVERIFY(board != Unit::NumBoards);
    const QVariant name = unit()->settingValue(board, Unit::BoardName);
    const QVariant transformer = unit()->settingValue(Unit::START_XFM, Unit::Enabled);
    unit()->setSettingValue(Unit::START_XFM, Unit::Enabled, QStringLiteral("No"));
    unit()->setSettingValue(board, Unit::BoardName, QStringLiteral("Observer"));
    QCOMPARE(unit()->settingValue(Unit::START_XFM, Unit::Enabled), transformer);
    QCOMPARE(unit()->settingValue(board, Unit::BoardName), name);

    // A serial port's baud rate, by key and through its screen's presenter.
    const QVariant baudRate = p.settings->getValue(QStringLiteral("ttyO2"), QStringLiteral("baudRate"));
    p.settings->setValue(QStringLiteral("ttyO2"), QStringLiteral("baudRate"), QStringLiteral("2400"));
    QCOMPARE(p.settings->getValue(QStringLiteral("ttyO2"), QStringLiteral("baudRate")), baudRate);

    // The import.
    QVERIFY(!import()->importSettings(0, m_files.beforeSetUp));
    QCOMPARE(import()->importResults(), QStringLiteral("\n\nOnly an administrator or a service user may import settings"));
    QVERIFY(!welcomePageDue());
    Warnings::list.clear();
}

void tst_WelcomePage::importOfAnExportBeforeSetUpKeepsTheUnitSetUp()
{
    if (m_start != SetUpThenImportOldExport)
        QSKIP("another start's");
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(p.settings->exportAllSettings(QStringLiteral("INI"), m_files.beforeSetUp));
    setUpThroughTheWizard();
    if (QTest::currentTestFailed())
        return;
    // The export of the unit set up, with its welcome page due in the file,
    // for the welcome page's import of a later start.
    QVERIFY(p.settings->exportAllSettings(QStringLiteral("INI"), m_files.setUp));
    QVERIFY(editEncrypted(m_files.setUp, {{QStringLiteral("All/GettingStartedVisible"), true}}));
    QVERIFY(QFile::copy(m_files.setUp, m_files.changedPins));
    QVERIFY(editEncrypted(m_files.changedPins, {{QStringLiteral("All/PinAdmin"), QLatin1String(changedAdminPin)},
                                                {QStringLiteral("All/PinService"), QLatin1String(changedServicePin)}}));
    Warnings::list.clear();

    // An administrator's full import of the export taken before set-up,
    // which holds no unit configuration: refused, with the reason.
    QVERIFY(shell()->login(QString::fromLatin1(adminPin)));
    const QVariant modelNumber = p.settings->settingValue(ISettings::ModelNumber);
    QVERIFY(!import()->importSettings(0, m_files.beforeSetUp));
    const QString results = import()->importResults();
    QVERIFY2(results.contains(QLatin1String("The file holds no unit configuration")), qPrintable(results));
    QVERIFY(!welcomePageDue());
    QVERIFY(unit()->isBoardEnabled(Unit::START_XFM));
    QCOMPARE(p.settings->settingValue(ISettings::ModelNumber), modelNumber);
    shell()->logout();
    Warnings::list.clear();

    observerMayNotSetUp();
}

void tst_WelcomePage::unitStaysSetUpAfterARestart()
{
    if (m_start != RestartAfterTheImport)
        QSKIP("another start's");
    // The welcome page is not shown: the frame is.
    QVERIFY(!item("gswLoader")->isVisible());
    QVERIFY(item("shell")->isVisible());
    observerMayNotSetUp();
}

void tst_WelcomePage::welcomePageImportThatSetsTheUnitUpEndsIt()
{
    if (m_start != WelcomePageImport)
        QSKIP("another start's");
    QVERIFY(welcomePageDue());
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));
    // The welcome page's import, as the observer: a custom import of the
    // inputs' configuration, which enables them.
    QQuickItem *loader = item("gswLoader");
    QVERIFY(loader->isVisible());
    QVERIFY(ProgramWindow::click(p.view, findItem(loader, QStringLiteral("importButton"))));
    QTRY_VERIFY(!loader->isVisible());
    QVariantList groups;
    for (int group = 0; group < App::ImportSettingsPresenter::NumImportSettings; ++group)
        groups.append(group == App::ImportSettingsPresenter::InputConfig);
    QVERIFY2(import()->importCustomSettings(m_files.setUp, groups, false), qPrintable(import()->importResults()));
    QVERIFY(unit()->isBoardEnabled(Unit::INPUT_1));
    QVERIFY(!welcomePageDue());
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    Warnings::list.clear();

    // A service user's own act makes the welcome page due at the next start.
    QVERIFY(shell()->login(QString::fromLatin1(servicePin)));
    p.manager->gettingStartedWizardPresenter()->setVisible(true);
    QVERIFY(welcomePageDue());
    shell()->logout();
}

void tst_WelcomePage::refusedWizardSaveSaysWhyAndStays_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("pin");
    QTest::newRow("observer") << int(IShellPresenter::ObserverRole) << QString();
    QTest::newRow("operator") << int(IShellPresenter::OperatorRole) << QStringLiteral("8072");
    QTest::newRow("administrator") << int(IShellPresenter::AdminRole) << QString::fromLatin1(adminPin);
}

void tst_WelcomePage::refusedWizardSaveSaysWhyAndStays()
{
    QFETCH(int, role);
    QFETCH(QString, pin);
    if (m_start != WelcomePageMadeDue)
        QSKIP("another start's");
    QVERIFY(welcomePageDue());
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    // Due again by a service user's act, it is not the observer's.
    QVERIFY(!welcomePageOffered());
    // The welcome page as the start shows it, to whoever is at the screen.
    QQuickItem *loader = item("gswLoader");
    if (!pin.isEmpty())
        QVERIFY(shell()->login(pin));
    QCOMPARE(int(shell()->userRole()), role);
    if (!loader->isVisible())
        QVERIFY(QMetaObject::invokeMethod(loader, "show"));
    QTRY_VERIFY(loader->isVisible());
    QVERIFY(ProgramWindow::click(p.view, findItem(loader, QStringLiteral("configureButton"))));
    QQuickItem *save = nullptr;
    QTRY_VERIFY((save = findItem(loader, QStringLiteral("nextButton"))) && save->isVisible());
    QCOMPARE(save->property("text").toString(), QStringLiteral("Save"));
    const QString model = p.settings->settingValue(ISettings::ModelNumber).toString();
    QVERIFY(ProgramWindow::click(p.view, save));

    // The wizard says why, and stays where it was.
    QQuickItem *wizard = findItem(loader, QStringLiteral("wizardLoader"));
    QVERIFY(wizard);
    const auto box = [wizard] {
        QQuickItem *frame = wizard->property("item").value<QQuickItem *>();
        return frame ? frame->property("messageBox").value<QQuickItem *>() : nullptr;
    };
    QTRY_VERIFY2(box(), qPrintable(Warnings::take()));
    QCOMPARE(findItem(box(), QStringLiteral("text"))->property("text").toString(),
             QStringLiteral("Nothing was saved: this unit is set up, and only a service user may configure it."));
    QTest::qWait(200);
    QVERIFY(loader->isVisible());
    QVERIFY(findItem(loader, QStringLiteral("nextButton")));
    QVERIFY(welcomePageDue());
    QCOMPARE(p.settings->settingValue(ISettings::ModelNumber).toString(), model);
    QVERIFY(ProgramWindow::click(p.view, findItem(box(), QStringLiteral("button0"))));
    QTRY_VERIFY(!box());
    QVERIFY(loader->isVisible());
    // Left as a role drop leaves it, for the next row.
    QVERIFY(QMetaObject::invokeMethod(loader, "close"));
    QTRY_VERIFY(!loader->isVisible());
    Warnings::list.clear();
}

void tst_WelcomePage::saveWithoutModelNumberSaysWhyAndLeadsBack()
{
    if (m_start != ServiceSetsUpAfterImport)
        QSKIP("another start's");
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(p.settings->settingValue(ISettings::ModelNumber).toString().isEmpty());
    QQuickItem *loader = item("gswLoader");
    QVERIFY(loader->isVisible());
    QVERIFY(ProgramWindow::click(p.view, findItem(loader, QStringLiteral("configureButton"))));
    QQuickItem *save = nullptr;
    QTRY_VERIFY((save = findItem(loader, QStringLiteral("nextButton"))) && save->isVisible());
    QCOMPARE(save->property("text").toString(), QStringLiteral("Save"));
    QVERIFY(ProgramWindow::click(p.view, save));

    // Nothing saved, and the reason.
    QTRY_VERIFY2(wizardBox(), qPrintable(Warnings::take()));
    QCOMPARE(findItem(wizardBox(), QStringLiteral("text"))->property("text").toString(),
             QStringLiteral("Nothing was saved: enter the unit's model number, from which its configuration is "
                            "built."));
    QVERIFY(welcomePageDue());
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(ProgramWindow::click(p.view, findItem(wizardBox(), QStringLiteral("button0"))));
    QTRY_VERIFY(!wizardBox());

    // Back to the welcome page, its import offered again.
    QQuickItem *back = findItem(loader, QStringLiteral("backButton"));
    QVERIFY(back && back->isVisible());
    QVERIFY(ProgramWindow::click(p.view, back));
    QTRY_VERIFY(!findItem(loader, QStringLiteral("nextButton")));
    QVERIFY(loader->isVisible());
    QTRY_VERIFY(findItem(loader, QStringLiteral("welcome"))->isVisible());
    QVERIFY(findItem(loader, QStringLiteral("importButton"))->isVisible());
    QVERIFY(!p.settings->useSettingsCache());
    QVERIFY(welcomePageDue());
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_WelcomePage::modelNumberThatBuildsNoBoardLeavesAWayBack()
{
    if (m_start != ServiceSetsUpAfterImport)
        QSKIP("another start's");
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    QQuickItem *loader = item("gswLoader");
    QVERIFY(loader->isVisible());
    QVERIFY(ProgramWindow::click(p.view, findItem(loader, QStringLiteral("configureButton"))));
    QQuickItem *save = nullptr;
    QTRY_VERIFY((save = findItem(loader, QStringLiteral("nextButton"))) && save->isVisible());
    // A model number of a unit without a transformer: it describes no board.
    QVERIFY(p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("PD15")));
    QVERIFY(ProgramWindow::click(p.view, save));
    // The wizard's question before a new model number builds the unit.
    QTRY_VERIFY(wizardBox());
    QVERIFY(ProgramWindow::click(p.view, findItem(wizardBox(), QStringLiteral("button1"))));
    const auto shellText = [this] {
        return shellBox() ? findItem(shellBox(), QStringLiteral("text"))->property("text").toString() : QString();
    };
    QTRY_VERIFY2(shellText().contains(QLatin1String("The model numbers describe no board")),
                 qPrintable(shellText() + Warnings::take()));
    QVERIFY(ProgramWindow::click(p.view, findItem(shellBox(), QStringLiteral("button0"))));
    QTRY_VERIFY(!shellBox());

    // The shell, not the welcome page again: its status screens are the
    // observer's whatever the unit enables. The unit is still to be set up.
    QVERIFY(!loader->isVisible());
    QVERIFY(item("shell")->isVisible());
    QVERIFY(welcomePageDue());
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));

    // The Status menu leads back to the welcome page, as a user touches it.
    QCOMPARE(shell()->currentTab(), IShellPresenter::Status);
    QVERIFY(welcomePageOffered());
    QQuickItem *mainMenu = item("mainMenu");
    QVERIFY(ProgramWindow::click(p.view, item("menuButtonArea")));
    QQuickItem *menu = mainMenu->property("menu").value<QQuickItem *>();
    QTRY_VERIFY(mainMenu->isVisible() && qFuzzyIsNull(menu->x()));
    QVERIFY(ProgramWindow::click(p.view, findItem(menu, QStringLiteral("item_Configure Wizard"))));
    QTRY_VERIFY(loader->isVisible());
    QTRY_VERIFY(!mainMenu->isVisible());
    QVERIFY(!item("shell")->isVisible());
    QTRY_VERIFY(findItem(loader, QStringLiteral("welcome")) && findItem(loader, QStringLiteral("welcome"))->isVisible());
    QVERIFY(findItem(loader, QStringLiteral("importButton"))->isVisible());
    QVERIFY(findItem(loader, QStringLiteral("configureButton"))->isEnabled());
    QCOMPARE(p.settings->settingValue(ISettings::ModelNumber).toString(), QStringLiteral("PD15"));
    QVERIFY(!p.settings->useSettingsCache());
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_WelcomePage::serviceSetsUpAfterAnImportThatSetNothingUp()
{
    if (m_start != ServiceSetsUpAfterImport)
        QSKIP("another start's");
    // The welcome page's import, as the observer, of groups that enable no
    // board: the unit is not set up by it.
    QQuickItem *loader = item("gswLoader");
    QVERIFY(ProgramWindow::click(p.view, findItem(loader, QStringLiteral("importButton"))));
    QTRY_VERIFY(!loader->isVisible());
    QVariantList groups;
    for (int group = 0; group < App::ImportSettingsPresenter::NumImportSettings; ++group)
        groups.append(group == App::ImportSettingsPresenter::DisplayFormats);
    QVERIFY2(import()->importCustomSettings(m_files.setUp, groups, false), qPrintable(import()->importResults()));
    QVERIFY(!unit()->enablesBoards());
    QVERIFY(welcomePageDue());
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(welcomePageOffered());

    // A service user sets it up through Service -> Configure Unit.
    QVERIFY(shell()->login(QString::fromLatin1(servicePin)));
    saveEnabled(Unit::START_XFM, true);
    shell()->logout();
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QVERIFY(!welcomePageDue());
    QVERIFY(!welcomePageOffered());
    Warnings::list.clear();
}

void tst_WelcomePage::setUpAtTheNextStartWhateverItsBoards()
{
    if (m_start != SetUpAtTheNextStart)
        QSKIP("another start's");
    // No welcome page: the frame.
    QVERIFY(!item("gswLoader")->isVisible());
    QVERIFY(item("shell")->isVisible());
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    // Every board switched off by the service user.
    QVERIFY(shell()->login(QString::fromLatin1(servicePin)));
    for (int b = Unit::INPUT_1; b < Unit::NumBoards; ++b) {
        const auto board = Unit::UnitBoards(b);
        if (unit()->optionForValueBoard(board, Unit::Enabled, unit()->settingValue(board, Unit::Enabled)) >= 1)
            saveEnabled(board, false);
    }
    shell()->logout();
    Warnings::list.clear();
    observerMayNotConfigure();
}

void tst_WelcomePage::setUpWithNoBoardAfterARestart()
{
    if (m_start != SetUpWithNoBoard)
        QSKIP("another start's");
    QVERIFY(!item("gswLoader")->isVisible());
    QVERIFY(item("shell")->isVisible());
    observerMayNotConfigure();
}

void tst_WelcomePage::welcomePageImportTakesTheFilesPins()
{
    if (m_start != WelcomePageImportsPins)
        QSKIP("another start's");
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(p.manager));
    QQuickItem *loader = item("gswLoader");
    QVERIFY(ProgramWindow::click(p.view, findItem(loader, QStringLiteral("importButton"))));
    QTRY_VERIFY(!loader->isVisible());
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    // The import screen, as the welcome page opens it: the full import
    // alone, and Import with a file chosen.
    QTRY_VERIFY(onImportPanel("mode0") && onImportPanel("mode0")->isVisible());
    QVERIFY(!onImportPanel("mode1"));
    QQuickItem *panel = onImportPanel("mode0");
    while (panel && !panel->property("importFile").isValid())
        panel = panel->parentItem();
    QVERIFY(panel && panel->setProperty("importFile", m_files.changedPins));
    QVERIFY(onImportPanel("importButton")->isEnabled());
    QVERIFY(!onImportPanel("notAllowedText")->isVisible());

    QVERIFY2(import()->importSettings(0, m_files.changedPins), qPrintable(import()->importResults()));
    QCOMPARE(import()->importResults(), QString());
    QCOMPARE(p.settings->settingValue(ISettings::PinAdmin).toString(), QLatin1String(changedAdminPin));
    QCOMPARE(p.settings->settingValue(ISettings::PinService).toString(), QLatin1String(changedServicePin));
    QVERIFY(!Pelmora::RoleGate::unitNeverSetUp(p.manager));
    // The open import screen follows what the import set up: every kind of
    // import the unit's boards offer, and no Import for the observer.
    QTRY_VERIFY(onImportPanel("mode2") && onImportPanel("mode2")->isVisible());
    QVERIFY(onImportPanel("notAllowedText")->isVisible());
    QVERIFY(!onImportPanel("importButton")->isEnabled());
    // The file's PINs log in, the factory ones no more.
    QVERIFY(!shell()->login(QString::fromLatin1(adminPin)));
    QVERIFY(shell()->login(QString::fromLatin1(changedServicePin)));
    QCOMPARE(shell()->userRole(), IShellPresenter::ServiceRole);
    QTRY_VERIFY(onImportPanel("importButton")->isEnabled());
    QVERIFY(!onImportPanel("notAllowedText")->isVisible());
    shell()->logout();
    Warnings::list.clear();
}

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    App::SettingsFiles::setPrivateRoot(scratch.path() + QStringLiteral("/private"));
    qputenv("LC_ALL", "en_US.UTF-8");
    useRuntimeFolder(scratch.path());
    Files files{scratch.filePath(QStringLiteral("before-set-up.ini")), scratch.filePath(QStringLiteral("set-up.ini")),
                scratch.filePath(QStringLiteral("changed-pins.ini"))};

    int failures = 0;
    const auto run = [&](Start start, const QString &folder) {
        QDir().mkpath(folder);
        QDir::setCurrent(folder);
        const QtMessageHandler outer = Warnings::install();
        Program program = App::startUp(argc, argv);
        {
            tst_WelcomePage tests(program, start, files);
            failures += QTest::qExec(&tests, argc, argv);
        }
        App::shutDown(program, 0);
        if (!Warnings::list.isEmpty()) {
            std::fprintf(stderr, "FAIL!  : warnings during shut-down:\n%s\n", qPrintable(Warnings::take()));
            ++failures;
        }
        Warnings::restore(outer);
    };
    run(SetUpThenImportOldExport, scratch.filePath(QStringLiteral("first")));
    run(RestartAfterTheImport, scratch.filePath(QStringLiteral("first")));
    run(WelcomePageImport, scratch.filePath(QStringLiteral("second")));
    run(WelcomePageMadeDue, scratch.filePath(QStringLiteral("second")));
    run(ServiceSetsUpAfterImport, scratch.filePath(QStringLiteral("third")));
    run(SetUpAtTheNextStart, scratch.filePath(QStringLiteral("third")));
    run(SetUpWithNoBoard, scratch.filePath(QStringLiteral("third")));
    run(WelcomePageImportsPins, scratch.filePath(QStringLiteral("fourth")));

    App::SettingsFiles::setPrivateRoot(QString());
    QDir::setCurrent(previous);
    return failures;
}

#include "tst_welcomepage.moc"
