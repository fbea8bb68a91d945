#include <expandablelistproxymodel.h>
#include <filterproxymodel.h>
#include <treedataitem.h>
#include <treedatamodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using qel::ExpandableListProxyModel;
using qel::TreeDataModel;

namespace {

constexpr int Expanded = TreeDataModel::IsExpandedRole;

// Counts how often the expanded flag is read, to see the proxy's walks.
class CountingTree : public TreeDataModel
{
    Q_OBJECT
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Expanded)
            ++flagReads;
        return TreeDataModel::data(index, role);
    }
    mutable int flagReads = 0;
};

QVariant node(const QString &name, const QVariantList &items = {})
{
    QVariantMap map{{"name", name}, {"tag", name.toUpper()}};
    if (!items.isEmpty())
        map.insert("items", items);
    return map;
}

// r1, r2 [c1, c2 [g1]], r3 [c3]
void fillFixture(TreeDataModel &tree)
{
    tree.initModel(QVariantList{QVariantMap{{"name", "name"}, {"type", "text"}},
                                QVariantMap{{"name", "tag"}, {"type", "text"}}},
                   QVariantList{node("r1"), node("r2", {node("c1"), node("c2", {node("g1")})}),
                                node("r3", {node("c3")})});
}

QModelIndex find(const QAbstractItemModel &model, const QString &name)
{
    const QModelIndexList hits = model.match(model.index(0, 0), Qt::DisplayRole, name, 1,
                                             Qt::MatchExactly | Qt::MatchRecursive);
    return hits.value(0);
}

QStringList rows(const QAbstractItemModel &proxy)
{
    QStringList names;
    for (int r = 0; r < proxy.rowCount(); ++r)
        names << proxy.index(r, 0).data().toString();
    return names;
}

} // namespace

class tst_ExpandableListProxyModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }
    // A row is followed by its children only while it is expanded; a
    // collapsed row hides all its descendants whatever their flags.
    void rowOrder_data();
    void rowOrder();
    // A source without rows gives an empty list.
    void emptySource();
    // The walk ends after the last visible row.
    void nextEndsAfterLastRow();
    // A toggle through the proxy keeps the cached rows before the toggled
    // one and re-walks only from there.
    void toggleKeepsCachedPrefix();
    // Persistent indexes follow their rows across a toggle; a row that gets
    // hidden loses its index.
    void persistentIndexesFollowRows();
    // reset() drops the cache and the count.
    void resetRecounts();
    // Rows inserted into the source show up.
    void followsSourceInsertions();
    // Over a filter proxy, the list shows the filtered tree.
    void overFilterProxy();
    // The list is flat: no parent, the source's columns.
    void flatShape();
};

void tst_ExpandableListProxyModel::rowOrder_data()
{
    QTest::addColumn<QStringList>("expanded");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("all collapsed") << QStringList{} << QStringList{"r1", "r2", "r3"};
    QTest::newRow("second row expanded")
        << QStringList{"r2"} << QStringList{"r1", "r2", "c1", "c2", "r3"};
    QTest::newRow("expanded under a collapsed row")
        << QStringList{"c2"} << QStringList{"r1", "r2", "r3"};
    QTest::newRow("two levels expanded")
        << QStringList{"r2", "c2"} << QStringList{"r1", "r2", "c1", "c2", "g1", "r3"};
    QTest::newRow("expanded without children")
        << QStringList{"r1", "g1"} << QStringList{"r1", "r2", "r3"};
    QTest::newRow("last row expanded")
        << QStringList{"r3"} << QStringList{"r1", "r2", "r3", "c3"};
    QTest::newRow("everything expanded")
        << QStringList{"r1", "r2", "c1", "c2", "g1", "r3", "c3"}
        << QStringList{"r1", "r2", "c1", "c2", "g1", "r3", "c3"};
}

void tst_ExpandableListProxyModel::rowOrder()
{
    QFETCH(QStringList, expanded);
    QFETCH(QStringList, expected);

    TreeDataModel tree;
    ExpandableListProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&tree);
    fillFixture(tree);
    for (const QString &name : expanded)
        QVERIFY(tree.setData(find(tree, name), true, Expanded));

    QCOMPARE(proxy.rowCount(), expected.size());
    QCOMPARE(qel::calculateRowCount(&tree, QModelIndex()), expected.size());
    QCOMPARE(rows(proxy), expected);
    // Column 1 maps to the same source row.
    QCOMPARE(proxy.index(expected.size() - 1, 1).data().toString(), expected.last().toUpper());

    // Every source row maps back to its place, or nowhere when hidden.
    for (const QString &name : QStringList{"r1", "r2", "c1", "c2", "g1", "r3", "c3"}) {
        const QModelIndex source = find(tree, name).sibling(find(tree, name).row(), 1);
        const QModelIndex mapped = proxy.mapFromSource(source);
        QCOMPARE(mapped.row(), expected.indexOf(name));
        if (mapped.isValid()) {
            QCOMPARE(mapped.column(), 1);
            QCOMPARE(proxy.mapToSource(mapped), source);
        }
    }
    QVERIFY(!proxy.mapToSource(proxy.index(expected.size(), 0)).isValid());
    QVERIFY(!proxy.data(proxy.index(expected.size(), 0)).isValid());
}

void tst_ExpandableListProxyModel::emptySource()
{
    TreeDataModel tree;
    ExpandableListProxyModel proxy(&tree);
    QAbstractItemModelTester tester(&proxy);
    QCOMPARE(static_cast<QObject &>(proxy).parent(), &tree);
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!proxy.mapToSource(proxy.index(0, 0)).isValid());
    QVERIFY(!proxy.next(QModelIndex()).isValid());
    QVERIFY(!proxy.setData(proxy.index(0, 0), true, Expanded));
}

void tst_ExpandableListProxyModel::nextEndsAfterLastRow()
{
    TreeDataModel tree;
    fillFixture(tree);
    ExpandableListProxyModel proxy(&tree);
    QAbstractItemModelTester tester(&proxy);
    tree.setData(find(tree, "r3"), true, Expanded);
    tree.setData(find(tree, "r1"), true, Expanded);

    QCOMPARE(proxy.next(find(tree, "r1")), find(tree, "r2"));
    QCOMPARE(proxy.next(find(tree, "r3")), find(tree, "c3"));
    QVERIFY(!proxy.next(find(tree, "c3")).isValid());
    // From a hidden row the walk climbs to the next sibling of an ancestor.
    QCOMPARE(proxy.next(find(tree, "g1")), find(tree, "r3"));
}

void tst_ExpandableListProxyModel::toggleKeepsCachedPrefix()
{
    CountingTree tree;
    ExpandableListProxyModel proxy(&tree);
    QAbstractItemModelTester tester(&proxy);
    fillFixture(tree);
    tree.setData(find(tree, "r2"), true, Expanded);
    tree.setData(find(tree, "c2"), true, Expanded);
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "c1", "c2", "g1", "r3"}));

    // Reading the list again costs no walk at all.
    tree.flagReads = 0;
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "c1", "c2", "g1", "r3"}));
    QCOMPARE(tree.flagReads, 0);

    // Collapse c2, shown at row 3, through the proxy as the QML list does:
    // rows from 3 on are walked again, the hidden g1 goes.
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
    QVERIFY(proxy.setData(proxy.index(3, 0), false, Expanded));
    QCOMPARE(layout.count(), 1);
    QCOMPARE(tree.data(find(tree, "c2"), Expanded), QVariant(false));
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "c1", "c2", "r3"}));

    // Rows before the toggled one come from the cache: a flag changed
    // behind the model's back above row 3 is not seen by the walk, which
    // goes on from the cached c1, until reset() drops the whole cache.
    tree.dataItem(find(tree, "r2"))->setExpanded(false);
    tree.dataItem(find(tree, "r3"))->setExpanded(true);
    QVERIFY(proxy.setData(proxy.index(3, 0), false, Expanded));
    QCOMPARE(proxy.rowCount(), 4);
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "c1", "c2"}));
    proxy.reset();
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "r3", "c3"}));
}

void tst_ExpandableListProxyModel::persistentIndexesFollowRows()
{
    TreeDataModel tree;
    ExpandableListProxyModel proxy(&tree);
    QAbstractItemModelTester tester(&proxy);
    fillFixture(tree);
    tree.setData(find(tree, "r2"), true, Expanded);
    tree.setData(find(tree, "c2"), true, Expanded);

    const QPersistentModelIndex r3 = proxy.index(5, 1);
    const QPersistentModelIndex g1 = proxy.index(4, 0);
    const QPersistentModelIndex r1 = proxy.index(0, 0);
    QCOMPARE(r3.data(), QVariant("R3"));

    proxy.setData(proxy.index(1, 0), false, Expanded); // collapse r2
    QCOMPARE(r3.row(), 2);
    QCOMPARE(r3.column(), 1);
    QCOMPARE(r3.data(), QVariant("R3"));
    QVERIFY(!g1.isValid());
    QCOMPARE(r1.row(), 0);
}

void tst_ExpandableListProxyModel::resetRecounts()
{
    TreeDataModel tree;
    ExpandableListProxyModel proxy(&tree);
    QAbstractItemModelTester tester(&proxy);
    fillFixture(tree);
    QCOMPARE(proxy.rowCount(), 3);

    // A flag changed behind the model's back is seen only after reset().
    tree.dataItem(find(tree, "r3"))->setExpanded(true);
    QCOMPARE(proxy.rowCount(), 3);
    QSignalSpy modelReset(&proxy, &QAbstractItemModel::modelReset);
    proxy.reset();
    QCOMPARE(modelReset.count(), 1);
    QCOMPARE(proxy.rowCount(), 4);
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "r3", "c3"}));
}

void tst_ExpandableListProxyModel::followsSourceInsertions()
{
    TreeDataModel tree;
    ExpandableListProxyModel proxy(&tree);
    QAbstractItemModelTester tester(&proxy);
    fillFixture(tree);
    tree.setData(find(tree, "r3"), true, Expanded);
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "r3", "c3"}));

    const QModelIndex r3 = find(tree, "r3");
    QVERIFY(tree.insertRows(0, 1, r3));
    tree.setData(tree.index(0, 0, r3), "new");
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "r3", "new", "c3"}));

    tree.initModel(QVariantList{QVariantMap{{"name", "name"}, {"type", "text"}}},
                   QVariantList{node("only")});
    QCOMPARE(rows(proxy), QStringList({"only"}));
}

void tst_ExpandableListProxyModel::overFilterProxy()
{
    TreeDataModel tree;
    fillFixture(tree);
    tree.setData(find(tree, "r2"), true, Expanded);
    tree.setData(find(tree, "c2"), true, Expanded);
    QelModels::FilterProxyModel filter;
    filter.setSourceModel(&tree);
    ExpandableListProxyModel proxy(&filter);
    QAbstractItemModelTester tester(&proxy);
    QCOMPARE(proxy.filterModel(), &filter);

    filter.setFilterText("g1");
    QCOMPARE(rows(proxy), QStringList({"r2", "c2", "g1"}));
    filter.setFilterText("3");
    QCOMPARE(rows(proxy), QStringList({"r3"}));
    filter.setFilterText(QString());
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "c1", "c2", "g1", "r3"}));

    // A toggle through both proxies reaches the tree and shows at once.
    QVERIFY(proxy.setData(proxy.index(1, 0), false, Expanded));
    QCOMPARE(tree.data(find(tree, "r2"), Expanded), QVariant(false));
    QCOMPARE(rows(proxy), QStringList({"r1", "r2", "r3"}));
}

void tst_ExpandableListProxyModel::flatShape()
{
    TreeDataModel tree;
    ExpandableListProxyModel proxy(&tree);
    QAbstractItemModelTester tester(&proxy);
    QSignalSpy modelChanged(&proxy, &ExpandableListProxyModel::modelChanged);
    fillFixture(tree);
    tree.setData(find(tree, "r2"), true, Expanded);
    tree.setHeaderData(1, Qt::Horizontal, "Tag");

    QCOMPARE(proxy.columnCount(), tree.columnCount());
    QVERIFY(!proxy.parent(proxy.index(2, 0)).isValid());
    QCOMPARE(proxy.rowCount(proxy.index(1, 0)), 0);
    QCOMPARE(proxy.headerData(1, Qt::Horizontal), QVariant("Tag"));
    QCOMPARE(proxy.rowIndex(proxy.index(2, 1)), 2);

    TreeDataModel other;
    proxy.setSourceModel(&other);
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
    // The old source no longer reaches the proxy.
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
    tree.setData(find(tree, "r1"), true, Expanded);
    QCOMPARE(layout.count(), 0);
}

QTEST_GUILESS_MAIN(tst_ExpandableListProxyModel)
#include "tst_expandablelistproxymodel.moc"
