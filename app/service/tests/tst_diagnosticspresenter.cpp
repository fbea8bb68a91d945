/*
 * Runs the diagnostics presenter over a real data model, in-memory settings and a shell whose user
 * role the test picks. The status words of 64 bus nodes sit in a shared store outside the fixture,
 * so every test starts by writing them afresh, and only then creates the presenter. Bus events are
 * played by changing a node's word and emitting the data model's signal by hand; the effect is
 * read back from the presenter's node list, the health view or signal counts. The export tests
 * write into temporary folders and inspect the files that result.
 */
#include "diagnosticspresenter.h"

#include "fakepresenters.h"
#include "filesizelimit.h"
#include "memorysettings.h"

#include <canmessage.h>
#include <candiaghealthparametermodel.h>
#include <candiagmodel.h>
#include <datamodel.h>
#include <gbldata.h>
#include <presentationmanager.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using App::DiagnosticsPresenter;
using Pelmora::IShellPresenter;

namespace {

// A shell whose current user is whatever the test says.
class RoleShell : public FakeShellPresenter
{
public:
    using FakeShellPresenter::FakeShellPresenter;
    // Starts as the service role, the one that may reset the bus statistics, so a test sets this
    // only to try another role.
    UserRole role = ServiceRole;
    // Reads the field at each call, so a role assigned after the presenter was created still takes
    // effect.
    UserRole userRole() const override { return role; }
};

// Changes the status word alone: the record is read first and written back whole, which keeps its
// other fields. No signal is emitted here, so a test must emit one itself before it expects the
// presenter to notice. QCOMPARE leaves only this helper on failure; the calling test is marked
// failed but runs on.
void setNode(int address, quint16 status)
{
    NodeStatusRecord record{};
    GblDataReadNodeStatusRecord(&record, unsigned(address));
    record.communicationStatus = status;
    QCOMPARE(GblDataWriteNodeStatusRecord(&record, unsigned(address)), 0);
}

// Joins number and name, so the pair (24, "PBM 1") becomes "24 PBM 1", and a single list
// comparison covers numbers, names and order.
QStringList nodeNames(const QList<QPair<int, QString>> &nodes)
{
    QStringList names;
    for (const auto &node : nodes)
        names << QStringLiteral("%1 %2").arg(node.first).arg(node.second);
    return names;
}

// The order is part of the expectation and is not by address: node 3 stands between 37 and 48.
// These are 21 entries; node 54 is absent although init() marks it as communicating too.
const QStringList AllNodes{"4 XFM 1", "5 XFM 2", "24 PBM 1", "25 PBM 2", "26 PBM 3", "27 PBM 4", "28 PBM 5",
                           "29 PBM 6", "32 SFM 1", "33 SFM 2", "34 SFM 3", "35 SFM 4", "36 SFM 5", "37 SFM 6",
                           "3 EIB",     "48 BAM 1", "49 BAM 2", "50 BAM 3", "51 BAM 4", "52 BAM 5", "53 BAM 6"};

} // namespace

class tst_DiagnosticsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function and around every data row, so
    // no row sees the selection, role or node words of the one before.
    void init();
    void cleanup();

    // Every item's name, title, panel, column widths and model.
    void items_data();
    void items();
    // Outside the item range there is nothing to show.
    void unknownItem();
    // The library's first two items keep their mixed-case titles.
    void libraryTitles();
    // Selecting a tree item rebuilds that tree; the tables rebuild nothing,
    // yet every selection announces model, title and widths.
    void selectionRebuilds();
    // Start-up lists every present node but BAM 7, display board first in
    // the health view.
    void startupNodes();
    // A board that stops communicating is marked faulty unless the display
    // board itself is; a node whose word is 0 leaves the list.
    void boardStateChanged_data();
    void boardStateChanged();
    void droppedNode();
    // The statistics reset asks every node, and only for the service role.
    void resetStatistics_data();
    void resetStatistics();
    // "Export All" writes every item under its title; the shown selection
    // never moves.
    void exportAll();
    // The tree on the screen keeps the rows the user opened, and the
    // screen hears of no change, while the export writes a fresh tree.
    void exportKeepsTheShownTree();
    // A write that fails part way (a full disk) leaves an earlier export
    // byte for byte.
    void exportFailureKeepsEarlierFile();
    // A typed name stays in its destination; without one, the whole target
    // comes from the file dialog.
    void exportTarget_data();
    void exportTarget();

private:
    // Tests call this themselves instead of init() doing it, which leaves them room to prepare
    // state before the presenter starts.
    DiagnosticsPresenter *makePresenter(); // owned by the manager

    // The manager and the shell take these settings by reference and the presenter by pointer, so
    // they must outlive all three.
    std::unique_ptr<MemorySettings> m_settings;
    std::unique_ptr<Pelmora::PresentationManager> m_manager;
    // The presenter receives this as a raw pointer and does not own it.
    std::unique_ptr<Model::DataModel> m_data;
    RoleShell *m_shell = nullptr; // owned by the manager
};

void tst_DiagnosticsPresenter::init()
{
    // The store is released before the nodes are written; the other way round the words set below
    // would belong to the share being let go.
    release_share();
    // All 64 addresses are set, not just those with a board, so a node missing from a list is
    // missing by the presenter's choice and not for lack of communication.
    for (int address = 0; address < 64; ++address)
        setNode(address, NodeStatusRecord::Communicating);
    m_settings = std::make_unique<MemorySettings>();
    m_manager = std::make_unique<Pelmora::PresentationManager>(*m_settings);
    m_shell = new RoleShell(*m_settings);
    m_manager->registerShellPresenter(m_shell);
    // Comes last because it takes the manager, which by now has its shell registered.
    m_data = std::make_unique<Model::DataModel>(m_manager.get());
}

void tst_DiagnosticsPresenter::cleanup()
{
    // The manager goes first and takes the shell and the presenter with it, while the data model
    // and settings they were given still exist. From here until the next init() m_shell must not
    // be used.
    m_manager.reset();
    m_data.reset();
    m_settings.reset();
    release_share();
}

DiagnosticsPresenter *tst_DiagnosticsPresenter::makePresenter()
{
    // The manager becomes the owner on registration, so tests must not delete the returned
    // pointer. The presenter is registered before its init() runs, and the node words have to be
    // in place by then: startupNodes() reads the full list without any signal having been emitted.
    auto *presenter = new DiagnosticsPresenter(m_data.get(), m_settings.get());
    m_manager->registerDiagnosticsPresenter(presenter);
    presenter->init();
    return presenter;
}

void tst_DiagnosticsPresenter::items_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("modelClass");

    const QString tree = QStringLiteral("qrc:/App/Diagnostics/DiagTreePanel.qml");
    const QString single = QStringLiteral("qrc:/Pelmora/Panels/DiagSingleLevelPanel.qml");
    QTest::newRow("0") << 0 << "Board Versions" << "BOARD VERSIONS" << single << 64 << "App::ComponentVersionModel";
    // The one row whose title equals its name in mixed case, and the one with a panel of its own;
    // the others share the tree or the single-level panel.
    QTest::newRow("1") << 1 << "CAN Health" << "CAN Health" << "qrc:/Pelmora/Panels/DiagCanHealthPanel.qml" << 125
                       << "Pelmora::CanDiagModel";
    QTest::newRow("2") << 2 << "PBM Unit Configuration" << "PBM UNIT CONFIGURATION" << tree << 160
                       << "App::PbmUnitModelTree";
    QTest::newRow("3") << 3 << "PBM CT Configuration" << "PBM CT CONFIGURATION" << tree << 180
                       << "App::PbmCTModelTree";
    QTest::newRow("4") << 4 << "PBM Panel Configuration" << "PBM PANEL CONFIGURATION" << tree << 180
                       << "App::PbmPanelModelTree";
    QTest::newRow("5") << 5 << "SFM Unit Configuration" << "SFM UNIT CONFIGURATION" << tree << 220
                       << "App::SfmUnitModelTree";
    QTest::newRow("6") << 6 << "SFM CT Configuration" << "SFM CT CONFIGURATION" << tree << 170
                       << "App::SfmCTModelTree";
    QTest::newRow("7") << 7 << "SFM Panel Configuration" << "SFM PANEL CONFIGURATION" << tree << 220
                       << "App::SfmPanelModelTree";
    QTest::newRow("8") << 8 << "XFM Unit Configuration" << "XFM UNIT CONFIGURATION" << tree << 220
                       << "App::XfmUnitModelTree";
    QTest::newRow("9") << 9 << "XFM CT Configuration" << "XFM CT CONFIGURATION" << tree << 160
                       << "App::XfmCTModelTree";
    QTest::newRow("10") << 10 << "Board Enabled" << "BOARD ENABLED" << tree << 160 << "App::BoardEnabledModelTree";
    QTest::newRow("11") << 11 << "Firmware Update" << "FIRMWARE UPDATE" << single << 160
                        << "App::FirmwareUpdateModel";
    QTest::newRow("12") << 12 << "Board Communication Status" << "BOARD COMMUNICATION STATUS" << tree << 220
                        << "App::BoardCommunicationModelTree";
    QTest::newRow("13") << 13 << "Input Contact Configuration" << "INPUT CONTACT CONFIGURATION" << single << 160
                        << "App::InputContactModel";
    QTest::newRow("14") << 14 << "SYS Info" << "SYS INFO" << single << 160 << "App::SYSInfoModel";
    QTest::newRow("15") << 15 << "Monitor Agent Info" << "MONITOR AGENT INFO" << tree << 200
                        << "App::MonAgentInfoModel";
}

void tst_DiagnosticsPresenter::items()
{
    QFETCH(int, item);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(int, width);
    QFETCH(QString, modelClass);

    DiagnosticsPresenter *presenter = makePresenter();
    // Checks the size of the list in every row, so an item added to the presenter fails here until
    // the expectations are brought up to date.
    QCOMPARE(presenter->items()->rowCount(), DiagnosticsPresenter::NumItems);
    QCOMPARE(presenter->items()->data(presenter->items()->index(item, 0)).toString(), name);

    presenter->setSelectedItem(item);
    QCOMPARE(presenter->title(), title);
    QCOMPARE(presenter->item(), QUrl(url));
    // Only the first width differs between items; the second entry is -1 for all of them.
    QCOMPARE(presenter->columnWidths(), QList<int>({width, -1}));
    QVERIFY(presenter->model());
    // The class name comes from the meta object, so the concrete model types need no include here,
    // but a model class without Q_OBJECT would report its base class instead.
    QCOMPARE(QString::fromLatin1(presenter->model()->metaObject()->className()), modelClass);
    QVERIFY(presenter->exportUseFileDialog());
    // For item 0 the class is not enough: the view must get the very instance that
    // componentVersionModel() hands out.
    if (item == 0)
        QCOMPARE(presenter->model(), &presenter->componentVersionModel());
}

void tst_DiagnosticsPresenter::unknownItem()
{
    DiagnosticsPresenter *presenter = makePresenter();
    // The valid items run from 0 to 15, so these are the nearest numbers on either side.
    for (int item : {-1, 16}) {
        presenter->setSelectedItem(item);
        QVERIFY(presenter->item().isEmpty());
        QVERIFY(!presenter->model());
        QVERIFY(presenter->title().isEmpty());
        QVERIFY(presenter->columnWidths().isEmpty());
    }
}

void tst_DiagnosticsPresenter::libraryTitles()
{
    // Item 1 shows its name unchanged while item 0 is in capitals. Going from 1 to 0 also shows
    // that the title follows the selection.
    DiagnosticsPresenter *presenter = makePresenter();
    presenter->setSelectedItem(1);
    QCOMPARE(presenter->title(), QStringLiteral("CAN Health"));
    presenter->setSelectedItem(0);
    QCOMPARE(presenter->title(), QStringLiteral("BOARD VERSIONS"));
}

void tst_DiagnosticsPresenter::selectionRebuilds()
{
    DiagnosticsPresenter *presenter = makePresenter();
    presenter->setSelectedItem(3);
    QAbstractItemModel *ctTree = presenter->model();
    // Collapsed, the tree has one row for each of the six PBM boards.
    QCOMPARE(ctTree->rowCount(), 6);
    // The slot is called by name because only the base class pointer is at hand. Opening the first
    // board adds its 102 rows below it, giving 108.
    ctTree->metaObject()->invokeMethod(ctTree, "onToggleTreeItem", Q_ARG(int, 0));
    QCOMPARE(ctTree->rowCount(), 6 + 102);

    // The spies are created after the first selection and the toggle, so they count only what the
    // later selections cause.
    QSignalSpy model(presenter, &DiagnosticsPresenter::modelChanged);
    QSignalSpy title(presenter, &DiagnosticsPresenter::titleChanged);
    QSignalSpy widths(presenter, &DiagnosticsPresenter::columnWidthsChanged);
    QSignalSpy resets(ctTree, &QAbstractItemModel::modelReset);

    // The same item again: nothing at all.
    presenter->setSelectedItem(3);
    // Counts cannot be negative, so a sum of 0 means that each of the four signals stayed silent.
    QCOMPARE(model.count() + title.count() + widths.count() + resets.count(), 0);

    // A table item: no tree is rebuilt, yet the announcements come (once
    // from the refresh, once from the selection).
    for (int table : {11, 13, 14}) {
        presenter->setSelectedItem(table);
        // The tree that is no longer shown keeps its opened branch: still 108 rows, and no reset.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(ctTree->rowCount(), 6 + 102);
    }
    // Three selections with two announcements each make 6.
    QCOMPARE(model.count(), 6);
    QCOMPARE(title.count(), 6);
    QCOMPARE(widths.count(), 6);

    // Back to the tree: rebuilt, all collapsed, with the checksum the store
    // holds now.
    PbmCtConfig record{};
    // The record is written back and read again, so the checksum compared below is the one in the
    // store after the write, not one left from an earlier read.
    GblDataReadPbmCtConfig(&record, 0);
    QCOMPARE(GblDataWritePbmCtConfig(&record, 0), 0);
    GblDataReadPbmCtConfig(&record, 0);
    presenter->setSelectedItem(3);
    // The count has stood at 0 through all the table selections, so this single reset belongs to
    // the return to item 3.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(ctTree->rowCount(), 6);
    // The checksum is shown in capital hex digits without leading zeros: a value of 255 would read
    // "PBM 1 - 0xFF".
    QCOMPARE(ctTree->data(ctTree->index(0, 0), 360).toString(),
             QStringLiteral("PBM 1 - 0x%1").arg(QString::number(record.fcs, 16).toUpper()));
}

void tst_DiagnosticsPresenter::startupNodes()
{
    DiagnosticsPresenter *presenter = makePresenter();
    QCOMPARE(nodeNames(presenter->nodes()), AllNodes);

    presenter->setSelectedItem(1);
    auto *health = qobject_cast<Pelmora::CanDiagModel *>(presenter->model());
    QVERIFY(health);
    // The 21 nodes of AllNodes and the display board, which has table 0 but no entry in nodes(),
    // make 22.
    QCOMPARE(health->tables().size(), 22); // the display board's first
    QVERIFY(health->table(0));
    // Address 54 communicates in the store, yet it gets no table, just as it is absent from the
    // node list.
    QVERIFY(!health->table(54));
    QCOMPARE(health->table(24)->modelName(), QStringLiteral("PBM 1"));
}

void tst_DiagnosticsPresenter::boardStateChanged_data()
{
    QTest::addColumn<int>("displayStatus");
    QTest::addColumn<int>("nodeWord");
    QTest::addColumn<int>("expected");

    // The row names tell the case: a node word of 2 is a board that has stopped, 1 one that
    // communicates. An expected status of -1 means the table carries no mark.
    QTest::newRow("stopped: fault") << 0 << 2 << 2;
    QTest::newRow("display board at fault: no mark") << 2 << 2 << -1;
    QTest::newRow("communicating: no mark") << 0 << 1 << -1;
}

void tst_DiagnosticsPresenter::boardStateChanged()
{
    QFETCH(int, displayStatus);
    QFETCH(int, nodeWord);
    QFETCH(int, expected);

    DiagnosticsPresenter *presenter = makePresenter();
    presenter->setSelectedItem(1);
    auto *health = qobject_cast<Pelmora::CanDiagModel *>(presenter->model());
    // Sets the display board's status straight in its table, before the signal, because the
    // presenter has to find it there when it decides whether to mark node 26.
    health->table(0)->m_status.setValue(displayStatus);
    QCOMPARE(health->table(26)->modelStatus(), -1);

    setNode(26, quint16(nodeWord));
    // The signal carries only the address; the new word must already be in the store when it is
    // emitted.
    Q_EMIT m_data->commStateChanged(26);
    QCOMPARE(health->table(26)->modelStatus(), expected);
    QCOMPARE(nodeNames(presenter->nodes()), AllNodes); // still present

    // A communicating word later never clears the mark.
    setNode(26, NodeStatusRecord::Communicating);
    // Uses the other communication signal this time. In the first row the status must stay 2
    // although the node's word is good again.
    Q_EMIT m_data->peripheralCommStateChanged(26);
    QCOMPARE(health->table(26)->modelStatus(), expected);
}

void tst_DiagnosticsPresenter::droppedNode()
{
    DiagnosticsPresenter *presenter = makePresenter();
    presenter->setSelectedItem(1);
    QAbstractItemModel *health = presenter->model();

    setNode(35, NodeStatusRecord::NotCommunicating);
    QSignalSpy resets(health, &QAbstractItemModel::modelReset);
    // The signal names node 4 while node 35 is the one that changed, so the whole list must be
    // read again on any node's signal.
    Q_EMIT m_data->commStateChanged(4); // any node
    QStringList expected = AllNodes;
    // Only the one entry goes; the rest must keep their order.
    expected.removeOne(QStringLiteral("35 SFM 4"));
    QCOMPARE(nodeNames(presenter->nodes()), expected);
    QVERIFY(resets.count() > 0); // the shorter list went to the health view

    // Unchanged list: the health view is not rebuilt again.
    resets.clear();
    Q_EMIT m_data->commStateChanged(4);
    QCOMPARE(resets.count(), 0);
}

void tst_DiagnosticsPresenter::resetStatistics_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("sent");

    QTest::newRow("service") << int(IShellPresenter::ServiceRole) << true;
    QTest::newRow("admin") << int(IShellPresenter::AdminRole) << false;
    QTest::newRow("observer") << int(IShellPresenter::ObserverRole) << false;
}

void tst_DiagnosticsPresenter::resetStatistics()
{
    QFETCH(int, role);
    QFETCH(bool, sent);

    DiagnosticsPresenter *presenter = makePresenter();
    // Set after the presenter exists, so the role has to be asked for when the reset is requested
    // and not remembered from start-up.
    m_shell->role = IShellPresenter::UserRole(role);
    QList<CanMessage> frames;
    m_data->setFrameObserver([&frames](const CanMessage &frame) { frames.append(frame); });
    presenter->setSelectedItem(1);
    auto *health = qobject_cast<Pelmora::CanDiagModel *>(presenter->model());
    // A nonzero count makes both outcomes visible: it drops to 0 when the reset is carried out and
    // stays 5 when it is refused.
    health->table(24)->m_txErrors.setValue(5);

    // Qt Test fails the test if an announced message never arrives, so this also demands the
    // warning, besides keeping it out of the log.
    if (!sent)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^resetting the bus statistics refused")));
    // The result tells only that the method exists and was called, also for a refused role;
    // whether anything was sent shows in the frames.
    QVERIFY(QMetaObject::invokeMethod(presenter, "resetCANStatistics"));

    if (!sent) {
        QVERIFY(frames.isEmpty());
        QCOMPARE(health->table(24)->m_txErrors.value(), 5);
        return;
    }
    // A single frame with identifier 0 serves all nodes; there is not one frame for each.
    QCOMPARE(frames.size(), 1);
    const CanMessage &frame = frames.first();
    QCOMPARE(frame.extendedID, false);
    QCOMPARE(frame.id, 0x000u);
    // The expected hex text stands for four bytes, so this comparison fixes the frame's length as
    // well as its content.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame.data), int(frame.length)),
             QByteArray::fromHex("3FB00100"));
    QCOMPARE(health->table(24)->m_txErrors.value(), 0);
}

void tst_DiagnosticsPresenter::exportAll()
{
    DiagnosticsPresenter *presenter = makePresenter();
    // Item 5 lies in the middle of the list, so an export that moved the selection and left it at
    // the first or last item would show.
    presenter->setSelectedItem(5);
    QSignalSpy selections(presenter, &DiagnosticsPresenter::selectedItemChanged);

    QTemporaryDir dir;
    // The suffix is passed separately and joined with a dot, giving diag.TXT.
    QVERIFY(presenter->exportFile(QStringLiteral("diag"), dir.path(), QStringLiteral("TXT")));
    QCOMPARE(presenter->selectedItem(), 5);
    QCOMPARE(selections.count(), 0);

    QFile file(dir.filePath(QStringLiteral("diag.TXT")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList titles{"BOARD VERSIONS",          "CAN Health",
                             "PBM UNIT CONFIGURATION",  "PBM CT CONFIGURATION",
                             "PBM PANEL CONFIGURATION", "SFM UNIT CONFIGURATION",
                             "SFM CT CONFIGURATION",    "SFM PANEL CONFIGURATION",
                             "XFM UNIT CONFIGURATION",  "XFM CT CONFIGURATION",
                             "BOARD ENABLED",           "FIRMWARE UPDATE",
                             "BOARD COMMUNICATION STATUS", "INPUT CONTACT CONFIGURATION",
                             "SYS INFO",                "MONITOR AGENT INFO"};
    // Searching on from the previous match demands the titles in item order and not merely
    // somewhere in the file.
    int from = 0;
    for (const QString &title : titles) {
        // The title must fill a line of its own. A missing one gives -1, which is below any start
        // position, and the failure message names it.
        const int at = text.indexOf(QLatin1Char('\n') + title + QLatin1Char('\n'), from);
        QVERIFY2(at >= from, qPrintable(title));
        // This is the position of the title's last character, since the match begins at the line
        // break before it. For "CAN Health" found at 40 the search goes on from 50, and the
        // closing line break at 51 can still open the next match.
        from = at + title.size();
    }
    // The trees were built for the export: the last panel's last branch is there.
    QVERIFY(text.contains(QStringLiteral("0 PBM 6 - B Side - 0x0\n")));
}

void tst_DiagnosticsPresenter::exportKeepsTheShownTree()
{
    DiagnosticsPresenter *presenter = makePresenter();
    presenter->setSelectedItem(2); // the PBM unit tree
    QAbstractItemModel *tree = presenter->model();
    // Role numbers are looked up by the names that the panels use, so the test does not depend on
    // their values.
    const int isExpanded = tree->roleNames().key("isExpanded");
    const int closedRows = tree->rowCount();
    QVERIFY(closedRows > 1);
    QVERIFY(tree->data(tree->index(1, 0), tree->roleNames().key("isExpandable")).toBool());
    QMetaObject::invokeMethod(tree, "onToggleTreeItem", Q_ARG(int, 1));
    const int openRows = tree->rowCount();
    QVERIFY(openRows > closedRows);
    // Watched only from here on, because opening the row above is allowed to signal.
    QSignalSpy models(presenter, &DiagnosticsPresenter::modelChanged);
    QSignalSpy selections(presenter, &DiagnosticsPresenter::selectedItemChanged);
    QSignalSpy resets(tree, &QAbstractItemModel::modelReset);

    QTemporaryDir dir;
    QVERIFY(presenter->exportFile(QStringLiteral("diag"), dir.path(), QStringLiteral("TXT")));
    QCOMPARE(models.count(), 0);
    QCOMPARE(selections.count(), 0);
    QCOMPARE(resets.count(), 0);
    // The same object with the same rows: a fresh tree put in its place would lose the opened
    // branch even without a reset.
    QCOMPARE(presenter->model(), tree);
    QCOMPARE(tree->rowCount(), openRows);
    QVERIFY(tree->data(tree->index(1, 0), isExpanded).toBool());
    // The file holds the tree's rows, opened or not.
    QFile file(dir.filePath(QStringLiteral("diag.TXT")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("PBM UNIT CONFIGURATION\n"));
}

void tst_DiagnosticsPresenter::exportFailureKeepsEarlierFile()
{
    DiagnosticsPresenter *presenter = makePresenter();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("diag.TXT"));
    // At 5000 bytes the earlier export is longer than the 3000 allowed below, so a file that was
    // cut short or overwritten in part cannot compare equal.
    const QByteArray earlier = QByteArray(5000, 'e');
    {
        // The inner block closes the file, so all its bytes are on disk before the export starts.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
    }
    const bool written = PelmoraTest::withFileSizeLimit(
            3000, [&] { return presenter->exportFile(QStringLiteral("diag"), dir.path(), QStringLiteral("TXT")); });
    QVERIFY(!written);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    // Hidden files are listed too, so a temporary file left behind by the failed export would be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("diag.TXT")});
}

void tst_DiagnosticsPresenter::exportTarget_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("fromDialog"); // a file URL, no destination
    QTest::addColumn<QString>("written"); // below the scratch folder; empty: refused
    QTest::newRow("plain name") << "x" << false << "medium/x.TXT";
    QTest::newRow("parent") << "../x" << false << "";
    // This path would end up inside the destination after all, but is refused for its form, as is
    // "sub/x" although exportTarget() creates that folder.
    QTest::newRow("parent inside") << "sub/../x" << false << "";
    QTest::newRow("slash") << "sub/x" << false << "";
    QTest::newRow("backslash") << "sub\\x" << false << "";
    QTest::newRow("file chosen in a dialog") << "picked" << true << "medium/picked.TXT";
    QTest::newRow("parent typed in a dialog") << "../picked" << true << "";
    // The suffix is recognised regardless of case and kept as typed; the result is not
    // picked.txt.TXT.
    QTest::newRow("suffix in small letters") << "picked.txt" << false << "medium/picked.txt";
}

void tst_DiagnosticsPresenter::exportTarget()
{
    QFETCH(QString, fileName);
    QFETCH(bool, fromDialog);
    QFETCH(QString, written);
    DiagnosticsPresenter *presenter = makePresenter();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("medium/sub")));
    const QString medium = dir.filePath(QStringLiteral("medium"));

    if (written.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refusing to export to "));
    // From a dialog the whole target arrives as a file URL in the first argument and the
    // destination is empty; the suffix is still added, so "picked" becomes picked.TXT.
    const bool exported =
        fromDialog ? presenter->exportFile(QUrl::fromLocalFile(medium + QLatin1Char('/') + fileName).toString(),
                                           QString(), QStringLiteral("TXT"))
                   : presenter->exportFile(fileName, medium, QStringLiteral("TXT"));
    QCOMPARE(exported, !written.isEmpty());
    QStringList files;
    // The search covers the whole scratch folder and not just "medium", because "../x" would land
    // one level above it.
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir.path()).relativeFilePath(it.next());
    // An accepted export leaves exactly its one file, a refused one none at all.
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
}

// Unlike QTEST_GUILESS_MAIN this creates a GUI application object when Qt GUI is linked, so the
// test then needs a usable platform plugin.
QTEST_MAIN(tst_DiagnosticsPresenter)
#include "tst_diagnosticspresenter.moc"
