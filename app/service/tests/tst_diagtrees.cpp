/*
 * Qt Test cases that fill the shared store with records, build diagnostic trees over it and read
 * them back through the item-model interface. A tree copies the store's state when it is rebuilt,
 * so the tests write first, then rebuild, then look. The trees derived from DiagModelTree show
 * themselves as one flat list in which toggling a branch inserts or removes its descendants below
 * it, and the checks find their way by row number, name and level. The last two tests use the
 * static tree directly, with hand-made tables in place of store records, to pin down leaf texts
 * and leaf memory.
 */
#include "diagmodeltree.h"
#include "diagnosticparameterinformationmodel.h"
#include "parametermodeltreestatic.h"

#include <datamodel.h>
#include <gbldata.h>
#include <recordtext.h>

#include <QAbstractItemModelTester>
#include <QtTest>

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator, which stands in for the C library's.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using namespace App;

namespace {

// These numbers have to match the ones the trees answer to. Level is 356 and the rest count up by
// one to Value at 363, so an entry inserted or moved here shifts those after it. rolesAndLevels()
// also relies on the order when it subtracts Level from a role to index its list of role names.
enum Role { Level = 356, IsExpandable, IsExpanded, ItemType, Name, Status, Uom, Value };

// A tree kind: how to make one and how to rebuild it (rebuild() is each
// subclass's own).
struct TreeKind
{
    // Returns a tree the caller owns; the tests put it straight into a unique_ptr.
    std::function<DiagModelTree *(Model::DataModel *)> make;
    // Takes the base pointer but casts it back to the concrete class, so it may be given only a
    // tree that came from make of the same TreeKind.
    std::function<void(DiagModelTree *)> rebuild;
};

// Both lambdas are bound to the same Tree, which is what makes the unchecked static_cast valid.
// They capture nothing, so a TreeKind can be copied freely into the test data table.
template<typename Tree>
TreeKind kind()
{
    return {[](Model::DataModel *data) { return new Tree(data, nullptr, nullptr); },
            [](DiagModelTree *tree) { static_cast<Tree *>(tree)->rebuild(); }};
}

// The index has no parent: row counts through the flat list, where an opened branch's children sit
// directly after it. Depth shows only in the Level role.
QVariant cell(const QAbstractItemModel &tree, int row, int role)
{
    return tree.data(tree.index(row, 0), role);
}

// Position in the list equals row number, which rowNamed() depends on.
QStringList names(const QAbstractItemModel &tree)
{
    QStringList texts;
    for (int row = 0; row < tree.rowCount(); ++row)
        texts << cell(tree, row, Name).toString();
    return texts;
}

// Gives the first match, or -1 if there is none. Entry names such as "Branch 2" repeat from panel
// to panel, so a search for one is unambiguous only while a single panel is open.
int rowNamed(const QAbstractItemModel &tree, const QString &name)
{
    return names(tree).indexOf(name);
}

// QVERIFY2 returns from this helper alone. A missing name marks the test as failed and leaves the
// tree untouched, but the calling test carries on with its next line.
void toggle(DiagModelTree &tree, const QString &name)
{
    const int row = rowNamed(tree, name);
    QVERIFY2(row >= 0, qPrintable(name));
    tree.onToggleTreeItem(row);
}

// Bytes the process holds on the heap now.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    // Counts bytes in allocated blocks, not the size of the process, which need not shrink when
    // memory is freed. The fields of mallinfo2 are size_t, so a large heap does not wrap as it
    // would in the int fields of mallinfo.
    return qint64(mallinfo2().uordblks);
#endif
}

// A header table given rows by hand: the table kind does not matter to
// the static tree, only its names and values.
QSharedPointer<Pelmora::BaseParameterModel> handTable(Model::DataModel *data, const QStringList &names,
                                                      const QVector<QVariant> &values)
{
    // Names and values pair up by position, so both lists should have the same length. They are
    // set before the table is handed to a tree, because the tree takes its rows while it is being
    // built.
    auto table = QSharedPointer<DiagnosticParameterInformationModel>::create(data, nullptr, nullptr,
                                                                            QStringLiteral("Hand"));
    table->parameterNames = names;
    table->parameterValues = values;
    return table;
}

// The braces pass the values by position, so the parameter order must follow CtConfig's. Typed
// parameters let callers write plain int literals, which the braces would otherwise have to accept
// without narrowing.
CtConfig ct(quint16 primary, quint16 secondary, quint8 voltage, quint8 path, quint8 hysteresis, quint8 flags,
            float level)
{
    return {primary, secondary, voltage, path, hysteresis, flags, level};
}

} // namespace

// QTest::addColumn() and QFETCH carry values by meta-type, so the types used as test columns are
// registered here, outside the anonymous namespace.
Q_DECLARE_METATYPE(TreeKind)
Q_DECLARE_METATYPE(std::function<quint16()>)

class tst_DiagTrees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Every tree: no rows before its first rebuild; then its top-level
    // tables in order, all collapsed; the first one opened shows its rows
    // and entry tables below it.
    void topLevelTables_data();
    void topLevelTables();
    // A CT header carries its record's checksum word in upper-case hex.
    void ctHeaderNames_data();
    void ctHeaderNames();
    // Branches, rows and entry sub-branches answer the tree roles at their
    // levels; the role names are the panel's.
    void rolesAndLevels();
    // Collapsing a panel closes its opened branches too: opened again, it
    // shows them closed.
    void collapseClosesSubBranches();
    // A tree keeps the records as they were at its build; a rebuild shows
    // them as they are now, in one model reset.
    void snapshotUntilRebuilt();
    // The text export of the transformer CT tree, byte for byte.
    void exportXfmCtTree();
    // A leaf shows its value in the variant's string form, whole numbers
    // to their extremes included.
    void valueTexts_data();
    void valueTexts();
    // Leaves share memory blocks: every row of a tree larger than a block
    // reads back, a leaf deleted ahead of its tree or made on its own goes
    // cleanly, and nothing stays behind once the trees are gone.
    void leafMemory();

private:
    // Trees receive this as a raw pointer. They are locals of the test functions, so they are gone
    // before cleanup() resets it.
    std::unique_ptr<Model::DataModel> m_data;
};

// Qt Test runs this before each test function and again for each data row, so records written for
// one row are not seen by the next.
void tst_DiagTrees::init()
{
    // The store is released first, so that the new DataModel starts on an empty one.
    release_share();
    m_data = std::make_unique<Model::DataModel>(nullptr);
}

void tst_DiagTrees::cleanup()
{
    // The reverse of init(): the DataModel goes while the store it was made on still exists.
    m_data.reset();
    release_share();
}

// Nothing is written for these rows, hence the checksum 0x0 in the expected names. firstChildren
// counts only the direct children of the first table, since its entry tables are still closed when
// it opens.
void tst_DiagTrees::topLevelTables_data()
{
    QTest::addColumn<TreeKind>("tree");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("firstChildren");
    QTest::addColumn<QString>("firstLastChild");

    QTest::newRow("monitor agent: cards 0 and 1")
        << kind<MonAgentInfoModel>() << 2 << "Card 0 - 0x0" << "Card 1 - 0x0" << 61 << "Orsana Reset Orsana Set";
    QTest::newRow("board enabled: boards 1 to 22")
        << kind<BoardEnabledModelTree>() << 22 << "Input 1 - 0x0" << "SFM 6 - 0x0" << 16 << "Structure Version";
    QTest::newRow("board communication: named nodes up to BAM 7")
        << kind<BoardCommunicationModelTree>() << 22 << "EIB - 0x0" << "BAM 7 - 0x0" << 5 << "Structure Version";
    QTest::newRow("PBM unit") << kind<PbmUnitModelTree>() << 6 << "PBM 1 - 0x0" << "PBM 6 - 0x0" << 16
                              << "Structure Version";
    QTest::newRow("PBM CT: 102 CTs per module")
        << kind<PbmCTModelTree>() << 6 << "PBM 1 - 0x0" << "PBM 6 - 0x0" << 102 << "CT Index 102";
    // The panel's own 50 rows come first and its 84 branch entries after them, 134 children in
    // all, so the last child is the closed entry "Branch 84".
    QTest::newRow("PBM panel: sides A and B, 84 branches each")
        << kind<PbmPanelModelTree>() << 12 << "PBM 1 - A Side - 0x0" << "PBM 6 - B Side - 0x0" << 50 + 84
        << "Branch 84";
    QTest::newRow("XFM unit") << kind<XfmUnitModelTree>() << 2 << "XFM 1 - 0x0" << "XFM 2 - 0x0" << 89
                              << "Structure Version";
    QTest::newRow("XFM CT: five CTs") << kind<XfmCTModelTree>() << 2 << "XFM 1 - 0x0" << "XFM 2 - 0x0" << 5
                                      << "CT Index 5";
    QTest::newRow("SFM unit") << kind<SfmUnitModelTree>() << 6 << "SFM 1 - 0x0" << "SFM 6 - 0x0" << 16
                              << "Structure Version";
    QTest::newRow("SFM panel: 12 subfeeds")
        << kind<SfmPanelModelTree>() << 6 << "SFM 1 - 0x0" << "SFM 6 - 0x0" << 43 + 12 << "Subfeed 12";
    QTest::newRow("SFM CT: 66 CTs") << kind<SfmCTModelTree>() << 6 << "SFM 1 - 0x0" << "SFM 6 - 0x0" << 66
                                    << "CT Index 66";
}

void tst_DiagTrees::topLevelTables()
{
    QFETCH(TreeKind, tree);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, firstChildren);
    QFETCH(QString, firstLastChild);

    std::unique_ptr<DiagModelTree> model(tree.make(m_data.get()));
    // From here on the tester checks the model's indexes and signals at each change and reports an
    // inconsistency as a test failure. It is declared after the model so that it is destroyed
    // first.
    QAbstractItemModelTester tester(model.get());
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(model->topLevelTables().isEmpty());

    tree.rebuild(model.get());
    QCOMPARE(model->rowCount(), count);
    QCOMPARE(model->topLevelTables().size(), count);
    QCOMPARE(cell(*model, 0, Name).toString(), first);
    QCOMPARE(cell(*model, count - 1, Name).toString(), last);
    for (int row = 0; row < count; ++row) {
        QCOMPARE(cell(*model, row, Level).toInt(), 1);
        QCOMPARE(cell(*model, row, IsExpanded).toBool(), false);
    }

    // Read before the toggle, because opening row 0 pushes the second table down. With the five
    // CTs of "XFM 1", the list grows from 2 to 7 rows, "CT Index 5" is at row 5 and the second
    // table moves from row 1 to row 6.
    const QString second = cell(*model, 1, Name).toString();
    model->onToggleTreeItem(0);
    QCOMPARE(model->rowCount(), count + firstChildren);
    QCOMPARE(cell(*model, firstChildren, Name).toString(), firstLastChild);
    QCOMPARE(cell(*model, firstChildren + 1, Name).toString(), second);
}

// The record is written by a function stored in the row, not here: Qt Test calls this data
// function before init(), whose release_share() would drop a record written now. Each writer
// returns the fcs that the store's write call put into the record.
void tst_DiagTrees::ctHeaderNames_data()
{
    QTest::addColumn<TreeKind>("tree");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<std::function<quint16()>>("write");

    // Module numbers in names start at 1 and store indexes at 0: index 5 is "PBM 6" in row 5, and
    // cts[101] is the last of its 102 CTs.
    QTest::newRow("PBM 6") << kind<PbmCTModelTree>() << 5 << "PBM 6 - 0x" << std::function<quint16()>([] {
        PbmCtConfig record{};
        record.cts[101] = ct(1, 2, 3, 4, 5, 6, 7.0f);
        GblDataWritePbmCtConfig(&record, 5);
        return record.fcs;
    });
    QTest::newRow("SFM 1") << kind<SfmCTModelTree>() << 0 << "SFM 1 - 0x" << std::function<quint16()>([] {
        SfmCtConfig record{};
        record.cts[0] = ct(9, 0, 0, 0, 0, 0, 0.5f);
        GblDataWriteSfmCtConfig(&record, 0);
        return record.fcs;
    });
    QTest::newRow("XFM 2") << kind<XfmCTModelTree>() << 1 << "XFM 2 - 0x" << std::function<quint16()>([] {
        XfmCtConfig record{};
        record.cts[4] = ct(0, 0, 0, 0, 0, 1, 0.0f);
        GblDataWriteXfmCtConfig(&record, 1);
        return record.fcs;
    });
}

void tst_DiagTrees::ctHeaderNames()
{
    QFETCH(TreeKind, tree);
    QFETCH(int, row);
    QFETCH(QString, prefix);
    QFETCH(std::function<quint16()>, write);

    // Must come before the rebuild, which is when the header name is formed.
    const quint16 checksum = write();
    QVERIFY(checksum > 0x0fff); // four digits: no leading zero to drop
    std::unique_ptr<DiagModelTree> model(tree.make(m_data.get()));
    tree.rebuild(model.get());
    // Only the digits are put in upper case; the "0x" in the prefix stays lower. A checksum of
    // 0xa1b2 would give a name ending in "0xA1B2".
    QCOMPARE(cell(*model, row, Name).toString(), prefix + QString::number(checksum, 16).toUpper());
    // A module whose record was not written keeps its zero checksum, which shows that the write
    // reached one module only. For row 0 the neighbour in row 1 is looked at, otherwise row 0.
    QCOMPARE(cell(*model, row == 0 ? 1 : 0, Name).toString().right(4), QStringLiteral(" 0x0"));
}

void tst_DiagTrees::rolesAndLevels()
{
    PbmPanelConfig panel{};
    setRecordText(panel.panelName, "North");
    setRecordText(panel.breakers[0].name, "Lights");
    QCOMPARE(GblDataWritePbmPanelConfig(&panel, 0), 0);

    PbmPanelModelTree tree(m_data.get(), nullptr, nullptr);
    QAbstractItemModelTester tester(&tree);
    const QHash<int, QByteArray> roles = tree.roleNames();
    QCOMPARE(roles.size(), 8);
    const QList<QByteArray> expected{"level", "isExpandable", "isExpanded", "itemType",
                                     "name", "status", "uom", "value"};
    for (int role = Level; role <= Value; ++role)
        QCOMPARE(roles.value(role), expected.at(role - Level));

    tree.rebuild();
    // Branch: a table with status, expandable, no value.
    QCOMPARE(cell(tree, 0, ItemType).toInt(), 1);
    QCOMPARE(cell(tree, 0, Status).toInt(), 0);
    QCOMPARE(cell(tree, 0, IsExpandable).toBool(), true);
    // Branches and leaves differ in the roles they answer: a branch returns an invalid QVariant
    // for Value, a leaf returns one for Status.
    QVERIFY(!cell(tree, 0, Value).isValid());

    tree.onToggleTreeItem(0);
    QCOMPARE(cell(tree, 0, IsExpanded).toBool(), true);
    // A row of the panel table.
    QCOMPARE(cell(tree, 1, Name).toString(), QStringLiteral("Panel Name"));
    QCOMPARE(cell(tree, 1, Value).toString(), QStringLiteral("North"));
    QCOMPARE(cell(tree, 1, Level).toInt(), 2);
    QCOMPARE(cell(tree, 1, ItemType).toInt(), 2);
    // Passes for an invalid variant as well as for an empty text, since both turn into an empty
    // QString.
    QCOMPARE(cell(tree, 1, Uom).toString(), QString());
    QCOMPARE(cell(tree, 1, IsExpandable).toBool(), false);
    QVERIFY(!cell(tree, 1, Status).isValid());
    // A branch entry: a sub-branch one level down, its rows one further.
    const int branch = rowNamed(tree, QStringLiteral("Branch 1"));
    // Row 0 is the panel itself and rows 1 to 50 are its own rows, so the first branch entry lands
    // on row 51.
    QCOMPARE(branch, 51);
    QCOMPARE(cell(tree, branch, Level).toInt(), 2);
    QCOMPARE(cell(tree, branch, ItemType).toInt(), 1);
    QCOMPARE(cell(tree, branch, IsExpandable).toBool(), true);
    tree.onToggleTreeItem(branch);
    QCOMPARE(cell(tree, branch + 1, Name).toString(), QStringLiteral("Breaker Name"));
    QCOMPARE(cell(tree, branch + 1, Value).toString(), QStringLiteral("Lights"));
    QCOMPARE(cell(tree, branch + 1, Level).toInt(), 3);
}

// Only one panel is opened at a time here, so the branch names looked up by toggle() occur once in
// the list.
void tst_DiagTrees::collapseClosesSubBranches()
{
    PbmPanelModelTree tree(m_data.get(), nullptr, nullptr);
    QAbstractItemModelTester tester(&tree);
    tree.rebuild();
    const QString panel = QStringLiteral("PBM 1 - B Side - 0x0");
    toggle(tree, panel);
    toggle(tree, QStringLiteral("Branch 2"));
    toggle(tree, QStringLiteral("Branch 84"));
    // 12 panels, the 134 children of the opened one and 17 rows for each of the two opened
    // branches make 180. Collapsing the panel has to take away all 168 added rows in one step.
    QCOMPARE(tree.rowCount(), 12 + 134 + 2 * 17);

    toggle(tree, panel);
    QCOMPARE(tree.rowCount(), 12);
    toggle(tree, panel);
    QCOMPARE(tree.rowCount(), 12 + 134);
    // The row after each entry is the next entry (or, after the last, the next panel), not a row
    // of its own.
    const QList<QPair<const char *, int>> next{{"Branch 2", 2}, {"Branch 84", 1}};
    // After "Branch 2" comes "Branch 3" at level 2, and after "Branch 84" the next panel at level
    // 1. Had a branch stayed open, its first row at level 3 would follow instead.
    for (const auto &[name, level] : next) {
        const int row = rowNamed(tree, QLatin1String(name));
        QCOMPARE(cell(tree, row, IsExpanded).toBool(), false);
        QCOMPARE(cell(tree, row + 1, Level).toInt(), level);
    }
}

void tst_DiagTrees::snapshotUntilRebuilt()
{
    SfmPanelConfig panel{};
    setRecordText(panel.subfeeds[11].name, "Old");
    QCOMPARE(GblDataWriteSfmPanelConfig(&panel, 5), 0);

    SfmPanelModelTree tree(m_data.get(), nullptr, nullptr);
    QAbstractItemModelTester tester(&tree);
    tree.rebuild();
    // The header name contains the checksum the write put into panel.fcs, so the name has to be
    // composed after each write; the one used before the second write no longer fits after the
    // rebuild.
    toggle(tree, QStringLiteral("SFM 6 - 0x%1").arg(QString::number(panel.fcs, 16).toUpper()));
    toggle(tree, QStringLiteral("Subfeed 12"));
    // The entry's first row holds its name. "SFM 6" is row 5, its 43 own rows and 12 subfeeds fill
    // rows 6 to 60, so the value is in row 61. The same number serves after the rebuild, once the
    // same two branches are open again.
    const int value = rowNamed(tree, QStringLiteral("Subfeed 12")) + 1;
    QCOMPARE(cell(tree, value, Value).toString(), QStringLiteral("Old"));

    setRecordText(panel.subfeeds[11].name, "New");
    QCOMPARE(GblDataWriteSfmPanelConfig(&panel, 5), 0);
    QCOMPARE(cell(tree, value, Value).toString(), QStringLiteral("Old"));

    // The spies start only now, and are read before the next toggles, because opening a branch
    // inserts rows and would spoil the count of zero.
    QSignalSpy reset(&tree, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&tree, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&tree, &QAbstractItemModel::rowsRemoved);
    tree.rebuild();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count() + removed.count(), 0);
    // The rebuild also closes the branches, leaving the six panels; they must be toggled again to
    // reach the value.
    QCOMPARE(tree.rowCount(), 6);
    toggle(tree, QStringLiteral("SFM 6 - 0x%1").arg(QString::number(panel.fcs, 16).toUpper()));
    toggle(tree, QStringLiteral("Subfeed 12"));
    QCOMPARE(cell(tree, value, Value).toString(), QStringLiteral("New"));
}

void tst_DiagTrees::exportXfmCtTree()
{
    XfmCtConfig record{};
    record.cts[0] = ct(400, 5, 2, 7, 3, 0x03, 1.0f);
    record.cts[4] = ct(65535, 1, 0, 0, 0, 0x80, 0.25f);
    QCOMPARE(GblDataWriteXfmCtConfig(&record, 0), 0);

    XfmCTModelTree tree(m_data.get(), nullptr, nullptr);
    // No branch is opened before the export, so the expected file describes the output of a fully
    // collapsed tree.
    tree.rebuild();
    QString text;
    QTextStream stream(&text);
    tree.exportToFile(stream);
    stream.flush();

    QFile file(QStringLiteral(SRCDIR "/data/xfmcttree.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds a placeholder where the checksum belongs, since that number comes from
    // writing the record. The bytes are compared as read, line ends included.
    const QByteArray expected =
        file.readAll().replace("@CHECKSUM@", QString::number(record.fcs, 16).toUpper().toLatin1());
    QCOMPARE(text.toUtf8(), expected);
}

// Covers both ends of the signed and unsigned ranges, where a hand-made number conversion goes
// wrong first: the int minimum has no positive counterpart, and the unsigned maximum would read as
// -1 if taken as signed.
void tst_DiagTrees::valueTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << QVariant(0) << "0";
    QTest::newRow("one digit") << QVariant(7) << "7";
    QTest::newRow("minus one") << QVariant(-1) << "-1";
    QTest::newRow("int minimum") << QVariant(std::numeric_limits<int>::min()) << "-2147483648";
    QTest::newRow("int maximum") << QVariant(std::numeric_limits<int>::max()) << "2147483647";
    QTest::newRow("unsigned zero") << QVariant(0u) << "0";
    QTest::newRow("unsigned maximum") << QVariant(std::numeric_limits<uint>::max()) << "4294967295";
    QTest::newRow("float") << QVariant(0.25f) << "0.25";
    QTest::newRow("text") << QVariant(QStringLiteral("North")) << "North";
    QTest::newRow("no value") << QVariant() << "";
}

void tst_DiagTrees::valueTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // Checks the expected text against QVariant itself first, so that a mismatch further down can
    // only come from the leaf.
    QCOMPARE(value.toString(), text);

    // The static tree is filled by its constructor and needs no rebuild. Its leaves are reached
    // through their parent's index, unlike the flat rows that cell() reads.
    ParameterModelTreeStatic tree(nullptr, m_data.get(), {handTable(m_data.get(), {QStringLiteral("Row")}, {value})});
    const QModelIndex branch = tree.index(0, 0);
    QCOMPARE(tree.rowCount(branch), 1);
    QCOMPARE(tree.index(0, 0, branch).data(Name).toString(), QStringLiteral("Row"));
    QCOMPARE(tree.index(0, 0, branch).data(Value).toString(), text);
}

void tst_DiagTrees::leafMemory()
{
    constexpr int Rows = 600; // a few blocks' worth
    QStringList names;
    QVector<QVariant> values;
    for (int row = 0; row < Rows; ++row) {
        names << QStringLiteral("Row %1").arg(row);
        values << row;
    }
    // Builds, checks and destroys one whole tree. A failing QCOMPARE returns from the lambda only,
    // which is why the code after it asks currentTestFailed().
    const auto cycle = [&] {
        auto tree = std::make_unique<ParameterModelTreeStatic>(nullptr, m_data.get(),
                                                               DiagModelTree::TableList{
                                                                       handTable(m_data.get(), names, values)});
        Pelmora::TreeDataItem2 *branch = tree->getRootItem()->child(0);
        QCOMPARE(branch->childCount(), Rows);
        for (int row = 0; row < Rows; ++row) {
            QCOMPARE(branch->child(row)->data(0, Name).toString(), names.at(row));
            QCOMPARE(branch->child(row)->data(0, Value).toString(), QString::number(row));
        }
        // takeAt() removes the leaf from the branch's list before it is deleted; left in the list,
        // it would be deleted a second time with the tree.
        delete branch->getListChildren().takeAt(Rows / 2);
        // This leaf is allocated on its own and handed to the branch, which has to free it
        // together with the leaves the tree made itself.
        branch->appendChild(
                new ParameterModelTreeItemPropertyStatic(branch, QStringLiteral("Own"), QStringLiteral("1")));
        // One leaf out and one in keeps the count at 600: the new leaf is at index 599, and index
        // 300 now shows "Row 301" because the later rows moved up by one.
        QCOMPARE(branch->child(Rows - 1)->data(0, Name).toString(), QStringLiteral("Own"));
        QCOMPARE(branch->child(Rows / 2)->data(0, Name).toString(), names.at(Rows / 2 + 1));
    };
    cycle(); // the first use may leave lasting caches behind
    const qint64 before = heapInUse();
    for (int round = 0; round < 3 && !QTest::currentTestFailed(); ++round)
        cycle();
    // The heap has to return to exactly the earlier figure, so even one leaf left behind by the
    // three rounds shows. After a failure the comparison is skipped, as the cycle may have stopped
    // halfway.
    if (!QTest::currentTestFailed())
        QCOMPARE(heapInUse(), before);
}

// Supplies a main() with a QCoreApplication and no GUI. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_DiagTrees)
#include "tst_diagtrees.moc"
