/*
 * Checks which source rows a FilterProxyModel lets through, in what order, and how it reacts when
 * its properties or its source change. The tests build a small source, put the proxy over it, set
 * filter properties and compare the rows left with an expected list. Flat cases use a TableModel
 * filled by one helper. Tree cases build the same tree in two kinds of model and compare an
 * indented listing. A QAbstractItemModelTester watches the proxy in each test, so a broken model
 * signal fails the test even where the final rows are right.
 */
#include <filterproxymodel.h>
#include <tableitem.h>
#include <tablemodel.h>
#include <treedatamodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using QelModels::FilterProxyModel;
using QelModels::TableItem;
using QelModels::TableModel;

namespace {

// A table whose rows hold the given texts in column 0 and the row number
// in column 1; Qt::UserRole holds the same values as numbers.
void fill(TableModel &model, const QVariantList &cells)
{
    for (int r = 0; r < cells.size(); ++r) {
        auto *item = new TableItem(2);
        // Only DisplayRole is written here. A test that filters by another role sets those values
        // itself after the fill.
        item->setData(0, cells.at(r), Qt::DisplayRole);
        item->setData(1, QString::number(r), Qt::DisplayRole);
        model.appendRow(item);
    }
}

// Keeps the model's row order, so a comparison with this list checks the order as well as the
// choice of rows.
QStringList texts(const QAbstractItemModel &model)
{
    QStringList result;
    for (int r = 0; r < model.rowCount(); ++r)
        result << model.index(r, 0).data().toString();
    return result;
}

// Lists parents before their children and marks the depth with dashes: "match" under b under a
// comes out as "--match". Children are looked up under column 0 only.
void dump(const QAbstractItemModel &model, const QModelIndex &parent, int depth, QStringList &out)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        out << QString(depth, '-') + index.data().toString();
        dump(model, index, depth + 1, out);
    }
}

QStringList dump(const QAbstractItemModel &model)
{
    QStringList out;
    dump(model, QModelIndex(), 0, out);
    return out;
}

// The tree a[b[match], c], d[match], e in either kind of model.
void buildTree(QAbstractItemModel *&source, std::unique_ptr<QObject> &owner, bool dataDriven)
{
    auto leaf = [](const QString &name, const QVariantList &items = {}) {
        QVariantMap map{{"name", name}};
        // A node without children gets no "items" key at all, rather than an empty list.
        if (!items.isEmpty())
            map.insert("items", items);
        return QVariant(map);
    };
    const QVariantList rows{leaf("a", {leaf("b", {leaf("match")}), leaf("c")}),
                            leaf("d", {leaf("match")}), leaf("e")};
    if (dataDriven) {
        auto *tree = new qel::TreeDataModel;
        tree->initModel(QVariantList{QVariantMap{{"name", "name"}, {"type", "text"}}}, rows);
        source = tree;
    } else {
        auto *standard = new QStandardItemModel;
        // A std::function, because a lambda held by auto cannot name itself to recurse. It is
        // captured by reference, which holds since it is only called while this block runs.
        std::function<void(QStandardItem *, const QVariantList &)> add =
            [&add](QStandardItem *parent, const QVariantList &list) {
                for (const QVariant &entry : list) {
                    const QVariantMap map = entry.toMap();
                    auto *item = new QStandardItem(map.value("name").toString());
                    parent->appendRow(item);
                    add(item, map.value("items").toList());
                }
            };
        add(standard->invisibleRootItem(), rows);
        source = standard;
    }
    // The caller's owner now deletes the model, and source stays a plain pointer that is valid
    // only as long as owner holds it.
    owner.reset(source);
}

} // namespace

class tst_FilterProxyModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariants, so the argument types of layoutChanged
        // must be registered before a test spies on that signal.
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }
    // Only ExactMatch compares whole texts with case; every other mode,
    // known or not, keeps rows containing the text in any case.
    void modes_data();
    void modes();
    // The filter reads its own role from the key column, through toString.
    void roleAndKeyColumn_data();
    void roleAndKeyColumn();
    // Over a data-driven tree a row stays when a descendant matches; over
    // any other tree a row is judged by its own cell.
    void treeParentRule_data();
    void treeParentRule();
    // Setting a property to its value emits nothing and does not filter again.
    void unchangedPropertiesAreQuiet();
    // Rows follow changes of the source.
    void followsSourceChanges();
    // The QML helpers read rows of the proxy.
    void qmlHelpers();
};

void tst_FilterProxyModel::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    // Source rows: alpha, Alphabet, ALPHA, metal, phase
    QTest::newRow("empty text accepts all, even exact")
        << int(FilterProxyModel::ExactMatch) << ""
        << QStringList{"alpha", "Alphabet", "ALPHA", "metal", "phase"};
    QTest::newRow("contains ignores case")
        << int(FilterProxyModel::Contains) << "aLp" << QStringList{"alpha", "Alphabet", "ALPHA"};
    // "pha" also sits at the end of alpha and at the start of phase; only metal lacks it.
    QTest::newRow("contains in the middle")
        << int(FilterProxyModel::Contains) << "PHA"
        << QStringList{"alpha", "Alphabet", "ALPHA", "phase"};
    // No row begins with "ha", so a filter tied to the start of the text would give an empty list
    // here.
    QTest::newRow("begins-with filters as contains")
        << int(FilterProxyModel::BeginsWith) << "ha" << QStringList{"alpha", "Alphabet", "ALPHA", "phase"};
    // Only metal ends with "al". The other three expected rows have it at the start, which shows
    // that the position does not count.
    QTest::newRow("ends-with filters as contains")
        << int(FilterProxyModel::EndsWith) << "AL" << QStringList{"alpha", "Alphabet", "ALPHA", "metal"};
    QTest::newRow("case-sensitive still ignores case")
        << int(FilterProxyModel::CaseSensitive) << "alpha" << QStringList{"alpha", "Alphabet", "ALPHA"};
    // The mode is passed as a plain int, so a number without an enumerator can reach the proxy.
    // "et" is found in Alphabet and metal.
    QTest::newRow("unknown mode filters as contains")
        << 17 << "ET" << QStringList{"Alphabet", "metal"};
    QTest::newRow("exact match needs the whole text and case")
        << int(FilterProxyModel::ExactMatch) << "alpha" << QStringList{"alpha"};
    // "alpha" differs in case and "Alphabet" is longer than the filter, so neither near miss may
    // pass.
    QTest::newRow("exact match with other case")
        << int(FilterProxyModel::ExactMatch) << "Alpha" << QStringList{};
    QTest::newRow("nothing matches") << int(FilterProxyModel::Contains) << "zzz" << QStringList{};
}

void tst_FilterProxyModel::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);

    TableModel source(2);
    FilterProxyModel proxy;
    // The tester is attached before the source is set, so it also sees the model reset and the row
    // insertions that follow.
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&source);
    fill(source, {"alpha", "Alphabet", "ALPHA", "metal", "phase"});
    proxy.setFilterMode(mode);
    proxy.setFilterText(filter);
    QCOMPARE(texts(proxy), expected);
}

void tst_FilterProxyModel::roleAndKeyColumn_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    // The values 42 and 4 both contain "4" as text. None of the display texts does, so the hits
    // can only come from the chosen role.
    QTest::newRow("numbers compared as text")
        << int(Qt::UserRole) << 0 << "4" << QStringList{"forty-two", "four"};
    QTest::newRow("a bool as text") << int(Qt::UserRole + 1) << 0 << "true" << QStringList{"four"};
    // No row has a tool tip, and an invalid QVariant turns into an empty string, which does not
    // contain "x".
    QTest::newRow("invalid values never match a text")
        << int(Qt::ToolTipRole) << 0 << "x" << QStringList{};
    // Column 1 holds the row number counted from 0, so "2" finds the third row, "none".
    QTest::newRow("key column 1") << int(Qt::DisplayRole) << 1 << "2" << QStringList{"none"};
}

void tst_FilterProxyModel::roleAndKeyColumn()
{
    QFETCH(int, role);
    QFETCH(int, keyColumn);
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);

    TableModel source(2);
    FilterProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&source);
    fill(source, {"forty-two", "four", "none"});
    source.itemAt(0)->setData(0, 42, Qt::UserRole);
    source.itemAt(1)->setData(0, 4, Qt::UserRole);
    source.itemAt(1)->setData(0, true, Qt::UserRole + 1);
    proxy.setFilterRole(role);
    proxy.setFilterKeyColumn(keyColumn);
    proxy.setFilterText(filter);
    QCOMPARE(texts(proxy), expected);
}

void tst_FilterProxyModel::treeParentRule_data()
{
    QTest::addColumn<bool>("dataDriven");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    // "match" lies two levels below a, so both a and b stay to lead to it, while c and e go.
    QTest::newRow("tree: a grandchild keeps its path")
        << true << "match" << QStringList{"a", "-b", "--match", "d", "-match"};
    // A match works upwards only: the child of b does not contain "b" and is dropped, as is the
    // sibling c.
    QTest::newRow("tree: a matching child keeps its parent, not its siblings")
        << true << "b" << QStringList{"a", "-b"};
    QTest::newRow("tree: a matching row alone")
        << true << "e" << QStringList{"e"};
    // Neither a, d nor e contains "match", and a rejected row takes its children with it, so the
    // list is empty.
    QTest::newRow("other model: a row is judged by its own cell")
        << false << "match" << QStringList{};
    // The "match" under d contains "a" too, but d itself does not and hides it. Under a, neither b
    // nor c passes.
    QTest::newRow("other model: matching top rows only")
        << false << "a" << QStringList{"a"};
}

void tst_FilterProxyModel::treeParentRule()
{
    QFETCH(bool, dataDriven);
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);

    QAbstractItemModel *source = nullptr;
    // Declared before the proxy, so it is destroyed after it and the source outlives the proxy and
    // its tester.
    std::unique_ptr<QObject> owner;
    buildTree(source, owner, dataDriven);
    FilterProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(source);
    proxy.setFilterText(filter);
    QCOMPARE(dump(proxy), expected);
}

void tst_FilterProxyModel::unchangedPropertiesAreQuiet()
{
    TableModel source(2);
    FilterProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&source);
    fill(source, {"a", "b"});
    QSignalSpy textChanged(&proxy, &FilterProxyModel::filterTextChanged);
    QSignalSpy modeChanged(&proxy, &FilterProxyModel::filterModeChanged);
    QSignalSpy roleChanged(&proxy, &FilterProxyModel::filterRoleChanged);
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);

    proxy.setFilterText("a");
    proxy.setFilterMode(FilterProxyModel::ExactMatch);
    proxy.setFilterRole(Qt::EditRole);
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(modeChanged.count(), 1);
    QCOMPARE(roleChanged.count(), 1);
    // The first round may emit any number of layout changes. Only the count after it matters,
    // which the second round must leave as it is.
    const int layouts = layout.count();

    proxy.setFilterText("a");
    proxy.setFilterMode(FilterProxyModel::ExactMatch);
    proxy.setFilterRole(Qt::EditRole);
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(modeChanged.count(), 1);
    QCOMPARE(roleChanged.count(), 1);
    QCOMPARE(layout.count(), layouts);
    QCOMPARE(proxy.property("filterText"), QVariant("a"));
    // Reading by name goes through the meta-object, as QML does, and the 1 pins the number behind
    // ExactMatch.
    QCOMPARE(proxy.property("filterMode"), QVariant(1));
    QCOMPARE(proxy.property("filterRole"), QVariant(int(Qt::EditRole)));
}

void tst_FilterProxyModel::followsSourceChanges()
{
    TableModel source(2);
    FilterProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&source);
    // The filter is set while the source is still empty, so each row is judged as it arrives.
    proxy.setFilterText("keep");
    fill(source, {"keep 1", "drop", "keep 2"});
    QCOMPARE(texts(proxy), QStringList({"keep 1", "keep 2"}));

    // "drop" now passes and shows up between the other two, because the unsorted proxy keeps the
    // order of the source.
    source.setData(source.index(1, 0), "keep 3", Qt::DisplayRole);
    QCOMPARE(texts(proxy), QStringList({"keep 1", "keep 3", "keep 2"}));
    source.removeRow(0);
    QCOMPARE(texts(proxy), QStringList({"keep 3", "keep 2"}));
    source.clear();
    QCOMPARE(proxy.rowCount(), 0);
}

void tst_FilterProxyModel::qmlHelpers()
{
    TableModel source(2);
    FilterProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&source);
    fill(source, {"x", "y", "z"});
    proxy.setFilterText("y");

    QCOMPARE(proxy.data(0), QVariant("y"));
    // The cell has only a DisplayRole value, and the table does not offer it under EditRole.
    QCOMPARE(proxy.data(0, Qt::EditRole), QVariant());
    // Only "y" passes the filter, so the proxy has a row 0 and no row 1, although the source has
    // three rows.
    QVERIFY(!proxy.data(1).isValid());
    const QModelIndex cell = proxy.index(0, 1);
    QCOMPARE(proxy.rowIndex(cell), 0);
    QCOMPARE(proxy.columnIndex(cell), 1);
    QVERIFY(proxy.isValid(cell));
    QVERIFY(proxy.itemIsValid(cell));
    QVERIFY(!proxy.isValid(QModelIndex()));
    // Source row 1 is proxy row 0 here, so the two numberings cannot be mixed up unnoticed.
    QCOMPARE(proxy.mapFromSource(source.index(1, 1)), cell);

    source.setHeaderData(0, Qt::Horizontal, "Name", Qt::DisplayRole);
    QCOMPARE(proxy.headerData(0, Qt::Horizontal), QVariant("Name"));

    // Sorting again re-applies the current column and order.
    proxy.setFilterText(QString());
    proxy.sort(0, Qt::DescendingOrder);
    // This is source row 0, "x", which stands last in the descending order z, y, x. As "zz" it has
    // to come first after the new sort.
    source.itemAt(0)->setData(0, "zz", Qt::DisplayRole);
    proxy.forceSort();
    QCOMPARE(texts(proxy), QStringList({"zz", "z", "y"}));
}

// Runs on a QCoreApplication, so the test needs no display. The moc include has to follow because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_FilterProxyModel)
#include "tst_filterproxymodel.moc"
