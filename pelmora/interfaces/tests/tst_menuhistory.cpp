/*
 * Checks the menu history presenter, which counts presses by tab, user role and menu item and
 * keeps them in one settings text, four fields to a row, joined by "|". A test presets that text,
 * builds and loads the presenter through make(), then sends presses, selects sections or exports,
 * and compares the visible rows, the stored text or the written file. A model tester is attached
 * to the usage model before the load and stays on it through the changes that follow. Each test,
 * and each data row, starts with its own settings, manager and presenter.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "imenuhistorypresenter.h"
#include "ishellpresenter.h"
#include "presentationmanager.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Pelmora;

namespace {

using Tab = IShellPresenter::Tab;
using Role = IShellPresenter::UserRole;

// Translates the menu and role names the way the shell's translation does.
class ShellTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Only this one name is translated. For the rest a null string is returned, and Qt then
        // falls back to the source text.
        if (qstrcmp(context, "Shell") == 0 && qstrcmp(sourceText, "Admin") == 0)
            return QStringLiteral("Administrateur");
        return {};
    }
    // A translator that has loaded no file counts as empty, and installTranslator() would then
    // return false and send no language change event.
    bool isEmpty() const override { return false; }
};

// Every row of a model as "cell|cell|...".
QStringList rows(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        // Reads only what the model shows. The usage model has three columns, so the tab, the
        // fourth stored field, never appears here.
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

// A file that cannot be opened gives an empty array, so a missing export fails the comparison with
// the expected bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_MenuHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The stored text loads when it splits into whole rows of four fields.
    void load_data();
    void load();
    // A press adds one to its row and stores the whole history again.
    void pressCountsAndStores();
    // The sections list translated names; the title is the selected one in
    // capitals.
    void sectionsAndTitle();
    // A shell's unit lists the sections of the tabs it offers, none for a
    // tab it lacks, and each row shows the presses of its own section.
    void sectionsOfOfferedTabs();
    // Presses on tabs without a section are kept but shown nowhere.
    void searchTabPressHidden();
    // A name holding the field separator is not counted, so the stored
    // history stays readable.
    void separatorInNameNotStored();
    // The export path gains ".format" unless the name ends with it exactly.
    void exportPath_data();
    void exportPath();
    // Every row of every section, headers first, fields quoted as needed.
    void exportContent();

private:
    // Builds the presenter over the stored text and runs its init().
    IMenuHistoryPresenter &make(const QString &stored);
    QString stored() const { return m_settings->settingValue(ISettings::MenuUsageHistory).toString(); }

    // These four are declared in the order they depend on each other, so they are also destroyed
    // safely in reverse when a test object ends.
    std::unique_ptr<FakeSettings> m_settings;
    std::unique_ptr<PresentationManager> m_manager;
    std::unique_ptr<IMenuHistoryPresenter> m_presenter;
    std::unique_ptr<QAbstractItemModelTester> m_usageTester;
};

void tst_MenuHistory::init()
{
    m_settings = std::make_unique<FakeSettings>();
    m_manager = std::make_unique<PresentationManager>(*m_settings);
}

void tst_MenuHistory::cleanup()
{
    // The tester watches a model of the presenter, and the presenter was built on the manager and
    // the settings, so the order runs from the last built to the first.
    m_usageTester.reset();
    m_presenter.reset();
    m_manager.reset();
    m_settings.reset();
}

IMenuHistoryPresenter &tst_MenuHistory::make(const QString &stored)
{
    // Unlike a write by the presenter, this does not show up in the list of written settings,
    // which load() relies on when it expects that list to be empty.
    m_settings->preset(ISettings::MenuUsageHistory, stored);
    m_presenter = std::make_unique<IMenuHistoryPresenter>(*m_manager, *m_settings);
    // Attached before init(), so the rows that come in with the load are checked too.
    m_usageTester = std::make_unique<QAbstractItemModelTester>(m_presenter->menuUsage());
    m_presenter->init();
    return *m_presenter;
}

void tst_MenuHistory::load_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("statusRows");
    QTest::newRow("one row") << "Admin|Item|3|Status" << QStringList{"Admin|Item|3"};
    // Eight fields make two rows. The second belongs to Operations and is missing from the
    // expected list because a new presenter shows the Status section.
    QTest::newRow("two sections") << "Admin|Item|3|Status|Service|Test|1|Operations" << QStringList{"Admin|Item|3"};
    // Five is no multiple of four, so the whole text is dropped, including the first four fields
    // that would make a good row.
    QTest::newRow("five fields") << "Admin|Item|3|Status|x" << QStringList();
    QTest::newRow("three fields") << "Admin|Item|3" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
}

void tst_MenuHistory::load()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, statusRows);
    IMenuHistoryPresenter &history = make(stored);
    QCOMPARE(rows(*history.menuUsage()), statusRows);
    // Loading writes nothing back.
    QVERIFY(m_settings->written.isEmpty());
}

void tst_MenuHistory::pressCountsAndStores()
{
    ShellTranslator translator;
    QCoreApplication::installTranslator(&translator);
    IMenuHistoryPresenter &history = make(QStringLiteral("Admin|Item|3|Status"));
    // Only the display is translated. The stored text keeps the source name, so a history stays
    // valid when the language changes.
    QCOMPARE(rows(*history.menuUsage()), QStringList{"Administrateur|Item|3"});

    history.update(Tab::Status, Role::AdminRole, QStringLiteral("Item"));
    QCOMPARE(rows(*history.menuUsage()), QStringList{"Administrateur|Item|4"});
    QCOMPARE(stored(), QStringLiteral("Admin|Item|4|Status"));

    // Tab, role and item together identify a row. The same item pressed by another role, or on
    // another tab, starts a row of its own at 1, added at the end.
    history.update(Tab::Status, Role::OperatorRole, QStringLiteral("Item"));
    history.update(Tab::Operations, Role::AdminRole, QStringLiteral("Item"));
    QCOMPARE(stored(), QStringLiteral("Admin|Item|4|Status|Operator|Item|1|Status|Admin|Item|1|Operations"));
    // One write for each of the three presses.
    QCOMPARE(m_settings->written.size(), 3);
    // Keeps the translation out of whatever runs next. If a check above fails and returns early,
    // the translator's destructor removes it instead.
    QCoreApplication::removeTranslator(&translator);

    // A presses field that is no number counts from 0 again and is stored
    // as a number.
    cleanup();
    // Replaces the settings as well, so the second half starts without the rows and writes of the
    // first.
    init();
    IMenuHistoryPresenter &damaged = make(QStringLiteral("Admin|Item|x|Status|Admin|Other|y|Status"));
    damaged.update(Tab::Status, Role::AdminRole, QStringLiteral("Item"));
    // The pressed row goes from x, read as 0, to 1. The other row was not pressed, but the whole
    // history is written again, so its y becomes 0.
    QCOMPARE(stored(), QStringLiteral("Admin|Item|1|Status|Admin|Other|0|Status"));
}

void tst_MenuHistory::sectionsAndTitle()
{
    IMenuHistoryPresenter &history = make(QString());
    // No shell is registered here, and all four sections are listed.
    QCOMPARE(rows(*history.items()),
             (QStringList{"Status Menu", "Operations Menu", "Settings Menu", "Service Menu"}));
    QCOMPARE(history.title(), QStringLiteral("STATUS MENU"));
    QSignalSpy selected(&history, &IMenuHistoryPresenter::selectedItemChanged);
    // Goes through the meta-object as QML would, so it also shows that the property is declared
    // and can be written. Setting the same value again sends no second signal.
    QVERIFY(history.setProperty("selectedItem", 3));
    QVERIFY(history.setProperty("selectedItem", 3));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(history.title(), QStringLiteral("SERVICE MENU"));
    // The rows run from 0 to 3, so 4 is accepted as a selection but has no title.
    history.setSelectedItem(4);
    QCOMPARE(history.title(), QString());
    QCOMPARE(history.name(IMenuHistoryPresenter::Operations), QStringLiteral("Operations"));
    QCOMPARE(history.menuUsage()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Menu Item"));
    QCOMPARE(history.menuUsage()->columnCount(), 3);
}

void tst_MenuHistory::sectionsOfOfferedTabs()
{
    auto *shell = new FakeShellPresenter(*m_settings);
    m_manager->registerShellPresenter(shell);
    // The operator tab is not offered, so Operations is missing from the list. Status is there
    // without having been switched on.
    shell->setComponentSupported(IShellPresenter::SetupTabComponent, true);
    shell->setComponentSupported(IShellPresenter::ServiceTabComponent, true);
    IMenuHistoryPresenter &history = make(QStringLiteral("Admin|Item|3|Settings|Service|Diag|2|Service"));
    QCOMPARE(rows(*history.items()), (QStringList{"Status Menu", "Settings Menu", "Service Menu"}));
    // The number is a position in the offered list and not a fixed section: row 1 means Settings
    // here, but Operations when all four are listed.
    history.setSelectedItem(1);
    QCOMPARE(history.title(), QStringLiteral("SETTINGS MENU"));
    QCOMPARE(rows(*history.menuUsage()), QStringList{"Admin|Item|3"});
    history.setSelectedItem(2);
    QCOMPARE(history.title(), QStringLiteral("SERVICE MENU"));
    QCOMPARE(rows(*history.menuUsage()), QStringList{"Service|Diag|2"});
    // A tab offered later brings its section; the row shown keeps showing
    // the presses of its row.
    QSignalSpy selected(&history, &IMenuHistoryPresenter::selectedItemChanged);
    // Row 2 is selected and means Service up to now. Operations comes in at row 1 and pushes the
    // later sections down, so row 2 then means Settings.
    shell->setComponentSupported(IShellPresenter::OperatorTabComponent, true);
    QCOMPARE(rows(*history.items()),
             (QStringList{"Status Menu", "Operations Menu", "Settings Menu", "Service Menu"}));
    // The selected number is still 2, yet the signal is sent once, because the title and the
    // presses behind that number have changed.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(history.title(), QStringLiteral("SETTINGS MENU"));
    QCOMPARE(rows(*history.menuUsage()), QStringList{"Admin|Item|3"});
}

void tst_MenuHistory::searchTabPressHidden()
{
    IMenuHistoryPresenter &history = make(QStringLiteral("Admin|Item|3|Status"));
    // The role is Service and the tab is Search, so the press would turn up under the Service
    // section if the wrong field were used for filtering.
    history.update(Tab::Search, Role::ServiceRole, QStringLiteral("Find"));
    QCOMPARE(stored(), QStringLiteral("Admin|Item|3|Status|Service|Find|1|Search"));
    for (int section = IMenuHistoryPresenter::Status; section <= IMenuHistoryPresenter::Service; ++section) {
        // The section values can serve as row numbers because without a shell the list holds all
        // four in this order.
        history.setSelectedItem(section);
        QVERIFY(!rows(*history.menuUsage()).join(QLatin1Char(' ')).contains(QLatin1String("Find")));
    }
    // The filter follows the section.
    history.setSelectedItem(IMenuHistoryPresenter::Status);
    // Two rows are stored by now, but just the one from the Status tab counts here, and none in
    // Operations.
    QCOMPARE(history.menuUsage()->rowCount(), 1);
    history.setSelectedItem(IMenuHistoryPresenter::Operations);
    QCOMPARE(history.menuUsage()->rowCount(), 0);
}

void tst_MenuHistory::separatorInNameNotStored()
{
    IMenuHistoryPresenter &history = make(QStringLiteral("Admin|Item|3|Status"));
    // Stored as it is, this name would give the new row five fields. With the four already there
    // that makes nine, no whole number of rows, and the next load would drop the entire history.
    history.update(Tab::Status, Role::AdminRole, QStringLiteral("Odd|Name"));
    QCOMPARE(stored(), QStringLiteral("Admin|Item|3|Status"));
    QCOMPARE(rows(*history.menuUsage()), QStringList{"Admin|Item|3"});
    QVERIFY(m_settings->written.isEmpty());
}

void tst_MenuHistory::exportPath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("asUrl");
    QTest::addColumn<QString>("written"); // empty: refused
    QTest::newRow("no extension") << "x" << false << "x.CSV";
    QTest::newRow("extension present") << "x.CSV" << false << "x.CSV";
    // Small letters are taken as the extension as well: the name is kept as typed and does not
    // become x.csv.CSV.
    QTest::newRow("extension in small letters") << "x.csv" << false << "x.csv";
    QTest::newRow("file chosen in a dialog") << "picked" << true << "picked.CSV";
    // Slashes are part of a chosen path and are allowed there, but a ".." in it is still refused.
    QTest::newRow("parent typed in a dialog") << "sub/../../x" << true << "";
    QTest::newRow("slash") << "sub/x" << false << "";
    QTest::newRow("backslash") << "sub\\x" << false << "";
    // The path would lead back into the destination itself, and is refused all the same.
    QTest::newRow("parent") << "sub/../x" << false << "";
}

void tst_MenuHistory::exportPath()
{
    QFETCH(QString, fileName);
    QFETCH(bool, asUrl);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // With this folder in place, the names that point through it are refused for their form and
    // not because a folder is missing.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    IMenuHistoryPresenter &history = make(QString());
    QCOMPARE(history.exportFormats(), QStringList{QStringLiteral("CSV")});
    // A dialog hands over one complete file URL and the destination stays empty. Otherwise name
    // and folder are passed apart.
    const bool exported = asUrl ? history.exportFile(QUrl::fromLocalFile(dir.filePath(fileName)).toString(), QString(),
                                                     QStringLiteral("CSV"))
                                : history.exportFile(fileName, dir.path(), QStringLiteral("CSV"));
    QCOMPARE(exported, !written.isEmpty());
    // Lists hidden files too, so a leftover temporary file would be noticed after a success or a
    // refusal.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             written.isEmpty() ? QStringList() : QStringList{written});
    QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_MenuHistory::exportContent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    IMenuHistoryPresenter &history = make(QStringLiteral("Admin|Item|3|Status"));
    // This tab has no section on the screen, but its row must still be in the export. The comma in
    // the name forces quotes around that field.
    history.update(Tab::Search, Role::ObserverRole, QStringLiteral("Save, all"));
    history.update(Tab::Settings, Role::ServiceRole, QStringLiteral("Say \"hi\""));
    QVERIFY(history.exportFile(QStringLiteral("usage"), dir.path(), QStringLiteral("CSV")));
    // The file starts with the UTF-8 byte order mark, and each line ends with a comma after its
    // last field. The Tab column is added to the three the model shows, rows keep the order in
    // which they were first pressed, and a quote inside a field is doubled.
    QCOMPARE(contents(dir.filePath(QStringLiteral("usage.CSV"))),
             QByteArray("\xef\xbb\xbf"
                        "User,Menu Item,Presses,Tab,\n"
                        "Admin,Item,3,Status,\n"
                        "Observer,\"Save, all\",1,Search,\n"
                        "Service,\"Say \"\"hi\"\"\",1,Settings,\n"));
}

QTEST_GUILESS_MAIN(tst_MenuHistory)
#include "tst_menuhistory.moc"
