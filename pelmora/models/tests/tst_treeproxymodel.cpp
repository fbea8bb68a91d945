/*
 * Checks that a proxy shows a tree as a flat list of rows and keeps that list right while rows
 * open and close, nodes change and sources are swapped or deleted. A small text parser builds the
 * trees, so a test can name nodes and compare the shown rows with a string. The usual order of
 * calls is setProxyModel(), initIndexes() to fill the rows, then onToggleTreeItem() by row number,
 * with signal spies counting what views would hear. A model tester attached to the proxy checks
 * Qt's model rules meanwhile. The gap buffer is tested on its own against a plain vector.
 */
#include <gapbuffer.h>
#include <treedataitem2.h>
#include <treedatamodel2.h>
#include <treeproxymodel.h>

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextStream>
#include <QtTest>

#include <memory>

using namespace Pelmora;

namespace {

// Carries its name as its one column of text, which is how the tests tell rows apart.
class NamedNode : public TreeDataItem2
{
public:
    NamedNode(TreeDataItem2 *parent, const QString &name)
        : TreeDataItem2(parent), m_name(name)
    {
    }
    int columnCount() const override { return 1; }
    QVariant data(int column, int role) const override
    {
        return column == 0 && role == Qt::DisplayRole ? QVariant(m_name) : QVariant();
    }
    int type() const override { return 1; }
    QString name() const { return m_name; }
    // Emits the signal by hand, so a test can report a change without altering any data.
    void touch() { Q_EMIT itemChanged(this); }

private:
    QString m_name;
};

// Builds a tree from text such as "a(a1(a11 a12) a2) b": names separated by
// spaces, children in parentheses. Top nodes get baseLevel, children one more.
class TextTree : public TreeDataModel2
{
public:
    explicit TextTree(const QString &text, int baseLevel = 0)
    {
        m_rootItem = new NamedNode(nullptr, QStringLiteral("root"));
        // The root sits one level above the top nodes because parse() gives a child its parent's
        // level plus one. With baseLevel 5 the root is 4, "a" is 5 and "a1" is 6.
        m_rootItem->setLevel(baseLevel - 1);
        int pos = 0;
        parse(text, pos, m_rootItem);
    }

    NamedNode *node(const QString &name) const { return find(m_rootItem, name); }

private:
    // Reads siblings under one parent and calls itself at each opening parenthesis. pos is shared
    // by reference, so the caller goes on right after the closing parenthesis. In "a(a1 a2) b" the
    // outer call makes "a", the inner one makes "a1" and "a2" and stops at the parenthesis, and
    // the outer one then reads " b".
    void parse(const QString &text, int &pos, TreeDataItem2 *parent)
    {
        // The latest node made at this depth, which becomes the parent when a parenthesis opens.
        // It is null until a name has been read, so text at any depth must not start with a
        // parenthesis.
        NamedNode *last = nullptr;
        QString name;
        auto flush = [&] {
            // A space after a closing parenthesis, or two spaces in a row, arrives here with no
            // name collected and must not make a node.
            if (name.isEmpty())
                return;
            last = new NamedNode(parent, name);
            last->setLevel(parent->level() + 1);
            parent->appendChild(last);
            // Names must be unique within one text: a second node of the same name would replace
            // the first in this lookup, though both stay in the tree.
            m_nodes.insert(name, last);
            name.clear();
        };
        while (pos < text.size()) {
            const QChar c = text.at(pos++);
            if (c == QLatin1Char('(')) {
                // The name before the parenthesis has to become a node first, since last is passed
                // on as the parent of what follows.
                flush();
                parse(text, pos, last);
            } else if (c == QLatin1Char(')')) {
                break;
            } else if (c == QLatin1Char(' ')) {
                flush();
            } else {
                name += c;
            }
        }
        // The last name in a group has no space after it, so it is still pending when the loop
        // ends at a parenthesis or at the end of the text.
        flush();
    }
    // Looks in the hash instead of walking the tree, so the first argument is unused. An unknown
    // name gives null, and so does "root", which is never entered.
    NamedNode *find(TreeDataItem2 *, const QString &name) const { return m_nodes.value(name); }

    // For lookup only: the hash holds plain pointers and deletes no nodes.
    QHash<QString, NamedNode *> m_nodes;
};

// "name:level" of every row, in order.
QString rowsText(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows << index.data().toString() + QLatin1Char(':')
                    + index.data(TreeDataModel2::LevelRole).toString();
    }
    return rows.join(QLatin1Char(' '));
}

// Reads the flags from the nodes and not from the rows, so a node hidden under a closed parent is
// listed too. The names come out in the order of the text, which must be the one the tree was
// built from.
QString expandedNames(const TextTree &tree, const QString &text)
{
    QStringList names;
    // Works on a copy because replace() changes the string in place. The parentheses become spaces
    // and the empty parts are dropped, which leaves the bare names.
    const QStringList all = QString(text).replace(QLatin1Char('('), QLatin1Char(' '))
                                .replace(QLatin1Char(')'), QLatin1Char(' '))
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : all) {
        if (tree.node(name)->isExpanded())
            names << name;
    }
    return names.join(QLatin1Char(' '));
}

// Row numbers in the tests depend on this shape. At first a, b and c are rows 0, 1 and 2; with "a"
// open, a1 and a2 take rows 1 and 2 and push b to 3 and c to 4.
const QString sampleTree = QStringLiteral("a(a1(a11 a12) a2) b c(c1)");

} // namespace

// Qt Test runs each private slot as a test, except that flattening_data() supplies the table for
// flattening(). The slots share no members, so each one builds its own trees and proxy.
class tst_TreeProxyModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Toggling, closing all and the level shift give the listed rows, flags
    // and change notifications.
    void flattening_data();
    void flattening();
    // A node's itemChanged reaches exactly its row, and only while shown.
    void itemChangedReachesItsRowOnly();
    // Through any sequence of toggles, changes and source mappings find the
    // row that shows a node, as a scan of the rows does.
    void rowsFoundAfterToggles();
    // The row store holds what a plain vector holds after the same inserts
    // and removals, wherever they fall.
    void gapBufferMatchesVector();
    // Mapping outside the shown rows or column 0 gives invalid results.
    void mappingOutsideRows();
    // Rows can start below any parent; a parent without children shows none.
    void initIndexesFromAParent();
    // Without a source the proxy is empty and stays usable.
    void withoutSource();
    // Swapping trees inside an owner's reset gives views one reset.
    void swapInsideOneReset();
    // A source deleted while shown empties the proxy instead of leaving
    // rows that point into freed nodes.
    void sourceDestroyedWhileShown();
    // A language change refreshes every row and the header.
    void languageChange();
    // An index is its own descendant; the parent chain decides the rest.
    void descendants();
    // The tree model's own index arithmetic, with and without a root.
    void treeModelIndexes();
    // A plain tree writes no text; the proxy hands the stream to its tree.
    void plainTreeExportsNothing();
};

void tst_TreeProxyModel::flattening_data()
{
    QTest::addColumn<int>("baseLevel");
    // An op is a letter and an argument: "t0" toggles row 0, "s" shrinks all, "fa" sets the
    // expanded flag of node "a" and "ua" clears it. Row numbers refer to the rows shown at that
    // moment, after the ops before it.
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<int>("inserts");
    QTest::addColumn<int>("removes");
    QTest::addColumn<int>("changes");

    const QString top = QStringLiteral("a:1 b:1 c:1");
    QTest::newRow("top nodes only at first") << 0 << QStringList() << top << "" << 0 << 0 << 0;
    QTest::newRow("open a row") << 0 << QStringList{"t0"} << "a:1 a1:2 a2:2 b:1 c:1" << "a" << 1
                                << 0 << 1;
    QTest::newRow("close it again") << 0 << QStringList{"t0", "t0"} << top << "" << 1 << 1 << 2;
    QTest::newRow("open two levels")
        << 0 << QStringList{"t0", "t1"} << "a:1 a1:2 a11:3 a12:3 a2:2 b:1 c:1" << "a a1" << 2 << 0
        << 2;
    // Closing "a" takes a1, a11, a12 and a2 away in one removal. The flag of a1 is left set
    // although its row is gone.
    QTest::newRow("closing removes grandchildren in one range")
        << 0 << QStringList{"t0", "t1", "t0"} << top << "a1" << 2 << 1 << 3;
    // The flag of a1 is still set here, yet a11 and a12 stay hidden: the flag alone does not bring
    // rows back.
    QTest::newRow("reopening shows direct children only")
        << 0 << QStringList{"t0", "t1", "t0", "t0"} << "a:1 a1:2 a2:2 b:1 c:1" << "a a1" << 3 << 1
        << 4;
    QTest::newRow("last row opens") << 0 << QStringList{"t2"} << "a:1 b:1 c:1 c1:2" << "c" << 1
                                    << 0 << 1;
    QTest::newRow("leaf row still signals its row")
        << 0 << QStringList{"t1"} << top << "" << 0 << 0 << 1;
    QTest::newRow("row past the end") << 0 << QStringList{"t3"} << top << "" << 0 << 0 << 0;
    QTest::newRow("negative row") << 0 << QStringList{"t-1"} << top << "" << 0 << 0 << 0;
    // After t0 and t1 the rows are a a1 a11 a12 a2 b c, so t6 opens c. Shrinking then makes two
    // removals, for c and for a; a1 goes along with the rows of "a" and keeps its flag. The
    // changes are three from opening and two from closing.
    QTest::newRow("shrink all closes every open row")
        << 0 << QStringList{"t0", "t1", "t6", "s"} << top << "a1" << 3 << 2 << 5;
    // With the flag of "a" cleared by hand, shrinking passes over "a" and its children stay shown.
    // Only a1 still counts as open, so a11 and a12 are the rows removed.
    QTest::newRow("shrink all closes a second-level row alone")
        << 0 << QStringList{"t0", "t1", "ua", "s"} << "a:1 a1:2 a2:2 b:1 c:1" << "" << 2 << 1
        << 3;
    // The flag is set without a toggle, so no child rows exist. Shrinking still clears it and
    // signals one change, but must not announce a removal.
    QTest::newRow("shrink all clears a flag with no rows shown")
        << 0 << QStringList{"fa", "s"} << top << "" << 0 << 0 << 1;
    // Levels are shown relative to the parent the rows start from: the offset is 5 - 1 = 4, so "a"
    // at level 5 reads 1 and a11 at level 7 reads 3.
    QTest::newRow("deep top nodes still report level 1")
        << 5 << QStringList{"t0", "t1"} << "a:1 a1:2 a11:3 a12:3 a2:2 b:1 c:1" << "a a1" << 2 << 0
        << 2;
}

void tst_TreeProxyModel::flattening()
{
    QFETCH(int, baseLevel);
    QFETCH(QStringList, ops);
    QFETCH(QString, rows);
    QFETCH(QString, expanded);
    QFETCH(int, inserts);
    QFETCH(int, removes);
    QFETCH(int, changes);

    // The tree is declared before the proxy, so it is destroyed after it and outlives the rows
    // that refer to its nodes.
    TextTree tree(sampleTree, baseLevel);
    QAbstractItemModelTester treeTester(&tree);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    QCOMPARE(proxy.levelOffset(), baseLevel - 1);

    // The spies start after the first fill, so the counts cover the ops alone.
    QSignalSpy inserted(&proxy, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&proxy, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    for (const QString &op : qAsConst(ops)) {
        const QString arg = op.mid(1);
        switch (op.at(0).toLatin1()) {
        case 't':
            proxy.onToggleTreeItem(arg.toInt());
            break;
        case 's':
            proxy.shrinkAllItems();
            break;
        case 'f':
            tree.node(arg)->setExpanded(true);
            break;
        case 'u':
            tree.node(arg)->setExpanded(false);
            break;
        default:
            QFAIL(qPrintable(op));
        }
    }
    QCOMPARE(rowsText(proxy), rows);
    QCOMPARE(expandedNames(tree, sampleTree), expanded);
    QCOMPARE(inserted.count(), inserts);
    QCOMPARE(removed.count(), removes);
    QCOMPARE(changed.count(), changes);
    // Each change must cover a single row, so its first and last index are the same.
    for (const QList<QVariant> &signal : qAsConst(changed))
        QCOMPARE(signal.at(0).toModelIndex(), signal.at(1).toModelIndex());
}

void tst_TreeProxyModel::itemChangedReachesItsRowOnly()
{
    TextTree tree(sampleTree);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    // Opening "a" gives the rows a a1 a2 b c, which puts a2 at row 2.
    proxy.onToggleTreeItem(0);

    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    tree.node(QStringLiteral("a2"))->touch();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), proxy.index(2, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), proxy.index(2, 0));

    proxy.onToggleTreeItem(0);
    // Drops the signal from the toggle itself. From here on a2 is hidden again, and a11 has not
    // been shown at all.
    changed.clear();
    tree.node(QStringLiteral("a2"))->touch();
    tree.node(QStringLiteral("a11"))->touch();
    QCOMPARE(changed.count(), 0);

    tree.node(QStringLiteral("c"))->touch();
    QCOMPARE(changed.count(), 1);
    // Row 2 now belongs to c, the same row a2 had before, so a stale row lookup would show up
    // here.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), proxy.index(2, 0));
}

void tst_TreeProxyModel::rowsFoundAfterToggles()
{
    const QString text = QStringLiteral("a(a1(a11 a12(a121 a122)) a2 a3(a31)) b(b1 b2(b21)) c d(d1(d11(d111)))");
    TextTree tree(text);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    QStringList names = QString(text).replace(QLatin1Char('('), QLatin1Char(' '))
                            .replace(QLatin1Char(')'), QLatin1Char(' '))
                            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    // The fixed seed repeats the same sequence in every run, so a failing step can be reproduced.
    QRandomGenerator random(20250117);
    for (int step = 0; step < 300; ++step) {
        // Steps 49, 99 and so on up to 299 close everything, six times in all; the other steps
        // toggle a random shown row. The four top nodes stay shown, so the row count given to
        // bounded() is never zero.
        if (step % 50 == 49)
            proxy.shrinkAllItems();
        else
            proxy.onToggleTreeItem(random.bounded(proxy.rowCount()));

        // The rows are the tree in display order: each node right below its
        // parent's row or the rows shown under it, and an open node, whose
        // flag is set, with all its children. (A hidden node keeps its flag,
        // so a closed one may still have it.)
        QVector<const TreeDataItem2 *> open;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const auto *item = static_cast<const TreeDataItem2 *>(proxy.mapToSource(proxy.index(row, 0)).internalPointer());
            // The stack holds the chain of rows above this one. Rows that are not the parent are
            // dropped: at a2 after a, a1, a11 the stack loses a11 and a1 and keeps a. If the
            // parent was not shown above, the stack runs empty, which is right for top nodes
            // alone.
            while (!open.isEmpty() && open.last() != item->parentItem())
                open.removeLast();
            QVERIFY2(!open.isEmpty() || item->parentItem() == tree.node(QStringLiteral("a"))->parentItem(),
                     qPrintable(rowsText(proxy)));
            // Below the last row this is an invalid index, and the row then counts as closed.
            const QModelIndex next = proxy.mapToSource(proxy.index(row + 1, 0));
            const bool shownOpen = next.isValid()
                && static_cast<const TreeDataItem2 *>(next.internalPointer())->parentItem() == item;
            if (shownOpen) {
                QVERIFY(item->isExpanded());
                int children = 0;
                const QModelIndex source = proxy.mapToSource(proxy.index(row, 0));
                for (int below = row + 1; below < proxy.rowCount(); ++below) {
                    const QModelIndex shown = proxy.mapToSource(proxy.index(below, 0));
                    // The rows under an open node are contiguous, so the first one that is not a
                    // descendant ends its block.
                    if (!TreeProxyModel::isDescendant(source, shown))
                        break;
                    // Adds 1 for a direct child and 0 for a deeper descendant, so grandchildren
                    // shown in between do not disturb the count.
                    children += static_cast<const TreeDataItem2 *>(shown.internalPointer())->parentItem() == item;
                }
                QCOMPARE(children, item->childCount());
            }
            open.append(item);
        }
        // Picks from all names, so hidden nodes are tried as well as shown ones.
        NamedNode *node = tree.node(names.at(random.bounded(names.size())));
        // A plain scan finds the expected row, independent of how the proxy looks it up; -1 means
        // the node is hidden.
        int shownAt = -1;
        for (int row = 0; row < proxy.rowCount() && shownAt < 0; ++row) {
            if (proxy.mapToSource(proxy.index(row, 0)).internalPointer() == node)
                shownAt = row;
        }
        const QModelIndex source = tree.getModelIndex(node);
        QCOMPARE(proxy.mapFromSource(source), shownAt < 0 ? QModelIndex() : proxy.index(shownAt, 0));
        // Removes what the toggle above signalled, so the count belongs to touch() alone.
        changed.clear();
        node->touch();
        QCOMPARE(changed.count(), shownAt < 0 ? 0 : 1);
        if (shownAt >= 0)
            QCOMPARE(changed.first().first().toModelIndex(), proxy.index(shownAt, 0));
    }
}

void tst_TreeProxyModel::gapBufferMatchesVector()
{
    GapBuffer<int> buffer;
    QVector<int> expected;
    QRandomGenerator random(20250117);
    int next = 0;
    for (int step = 0; step < 2000; ++step) {
        // The upper bound is exclusive, so the extra one allows inserting at the very end.
        const int position = random.bounded(expected.size() + 1);
        // About two steps in three insert, 1 to 39 items at a time, and an empty buffer always
        // gets an insert because there is nothing to erase.
        if (random.bounded(3) != 0 || expected.isEmpty()) {
            QVector<int> items(random.bounded(1, 40));
            // Every item gets a new number, so a lost, doubled or misplaced one cannot pass for
            // another.
            for (int &item : items)
                item = next++;
            buffer.insert(position, items.cbegin(), items.cend());
            for (int i = 0; i < items.size(); ++i)
                expected.insert(position + i, items.at(i));
        } else {
            // position may equal the size, which is no valid element to erase. With 10 items and
            // position 10, from becomes 9 and count is cut to 1.
            const int from = qMin(position, expected.size() - 1);
            const int count = qMin(expected.size() - from, 1 + random.bounded(20));
            buffer.erase(from, count);
            expected.remove(from, count);
        }
        QCOMPARE(buffer.size(), expected.size());
        // An empty buffer has no element to read, so -1 skips the probe.
        const int probe = expected.isEmpty() ? -1 : random.bounded(expected.size());
        if (probe >= 0)
            QCOMPARE(buffer.at(probe), expected.at(probe));
    }
    QVector<int> all;
    // forEach() must visit the items in index order; the loop below then checks at() for every
    // index.
    buffer.forEach([&all](int item) { all.append(item); });
    QCOMPARE(all, expected);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(buffer.at(i), expected.at(i));
    buffer.clear();
    QVERIFY(buffer.isEmpty());
}

void tst_TreeProxyModel::mappingOutsideRows()
{
    TextTree tree(sampleTree);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());

    // The node has a valid index in the tree, but its parent is closed, so the proxy has no row
    // for it.
    const QModelIndex hidden = tree.getModelIndex(tree.node(QStringLiteral("a1")));
    QVERIFY(hidden.isValid());
    QVERIFY(!proxy.mapFromSource(hidden).isValid());
    QVERIFY(!proxy.mapFromSource(QModelIndex()).isValid());
    QCOMPARE(proxy.mapFromSource(tree.getModelIndex(tree.node(QStringLiteral("c")))),
             proxy.index(2, 0));
    QVERIFY(!proxy.index(3, 0).isValid());
    QVERIFY(!proxy.index(0, 1).isValid());
    QVERIFY(!proxy.mapToSource(proxy.index(0, 1)).isValid());
    QVERIFY(!proxy.data(proxy.index(3, 0), Qt::DisplayRole).isValid());
    QCOMPARE(proxy.columnCount(), 1);
    QVERIFY(!proxy.parent(proxy.index(0, 0)).isValid());
    // The proxy is flat: even "a", which has children in the tree, reports none here. That it can
    // be opened is told by IsExpandableRole instead.
    QVERIFY(!proxy.hasChildren(proxy.index(0, 0)));
    QCOMPARE(proxy.data(proxy.index(0, 0), TreeDataModel2::IsExpandableRole).toBool(), true);
    QCOMPARE(proxy.data(proxy.index(1, 0), TreeDataModel2::IsExpandableRole).toBool(), false);
    QCOMPARE(proxy.roleNames().value(TreeDataModel2::IsExpandedRole), QByteArray("isExpanded"));
}

void tst_TreeProxyModel::initIndexesFromAParent()
{
    TextTree tree(sampleTree);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);

    proxy.initIndexes(tree.getModelIndex(tree.node(QStringLiteral("a"))));
    QCOMPARE(rowsText(proxy), QStringLiteral("a1:1 a2:1"));
    // The offset is the level of the starting parent. "a" has level 0, so a1 at level 1 reads 1.
    QCOMPARE(proxy.levelOffset(), 0);
    proxy.onToggleTreeItem(0);
    QCOMPARE(rowsText(proxy), QStringLiteral("a1:1 a11:2 a12:2 a2:1"));

    // A node whose flag is still set shows closed after a refill.
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    proxy.initIndexes(tree.getModelIndex(tree.node(QStringLiteral("a"))));
    QCOMPARE(rowsText(proxy), QStringLiteral("a1:1 a2:1"));
    QVERIFY(tree.node(QStringLiteral("a1"))->isExpanded());

    proxy.initIndexes(tree.getModelIndex(tree.node(QStringLiteral("b"))));
    // "b" has no children, so the proxy ends up empty, but the refill still counts as a reset.
    // That makes two since the spy started: one for "a" and one for "b".
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.levelOffset(), 0);
    QCOMPARE(reset.count(), 2);
}

void tst_TreeProxyModel::withoutSource()
{
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    QSignalSpy modelChanged(&proxy, &TreeProxyModel::proxyModelChanged);
    proxy.setProxyModel(nullptr);
    proxy.initIndexes(QModelIndex());
    // The two calls above signal the model change once, although there was no source before or
    // after.
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!proxy.proxyModel());
    proxy.onToggleTreeItem(0);
    proxy.shrinkAllItems();
    QString text;
    QTextStream stream(&text);
    proxy.exportToFile(stream);
    QVERIFY(text.isEmpty());
}

namespace {

// Swaps trees the way a list owner does, inside one reset of its own.
class SwappingProxy : public TreeProxyModel
{
public:
    // Detaches the old tree and fills from nothing before the new one is attached. On its own
    // initIndexes() resets the views; between beginRebuild() and endRebuild() these calls must add
    // no reset of their own.
    void swapTo(TreeDataModel2 *model)
    {
        beginRebuild();
        clearModel();
        setProxyModel(nullptr);
        initIndexes(QModelIndex());
        setProxyModel(model);
        initIndexes(QModelIndex());
        endRebuild();
    }
};

} // namespace

void tst_TreeProxyModel::swapInsideOneReset()
{
    TextTree first(sampleTree);
    TextTree second(QStringLiteral("x y(y1)"));
    SwappingProxy proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.swapTo(&first);
    // Leaves "a" open, so the swap has to drop child rows as well as top rows.
    proxy.onToggleTreeItem(0);
    QSignalSpy aboutToReset(&proxy, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);

    proxy.swapTo(&second);
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rowsText(proxy), QStringLiteral("x:1 y:1"));

    // The old tree's nodes no longer reach the proxy.
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    // The first tree is still alive and its nodes still emit, so silence shows that the proxy has
    // stopped listening to them.
    first.node(QStringLiteral("a"))->touch();
    first.node(QStringLiteral("a1"))->touch();
    QCOMPARE(changed.count(), 0);
}

void tst_TreeProxyModel::sourceDestroyedWhileShown()
{
    // Held by pointer so that the tree can be destroyed while the proxy still shows it.
    auto tree = std::make_unique<TextTree>(sampleTree);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(tree.get());
    proxy.initIndexes(QModelIndex());
    proxy.onToggleTreeItem(0);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);

    tree.reset();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!proxy.proxyModel());
}

void tst_TreeProxyModel::languageChange()
{
    // A signal spy can record only argument types known to Qt's meta-type system, and the
    // orientation is read back from the recorded signal below.
    qRegisterMetaType<Qt::Orientation>();
    TextTree tree(sampleTree);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&proxy, &QAbstractItemModel::headerDataChanged);

    proxy.handleLanguageChanged();
    // Without rows there is no range to report, but the header is still refreshed.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(header.count(), 1);
    QCOMPARE(header.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);

    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    proxy.handleLanguageChanged();
    // One signal spans rows 0 to 2. Attaching and filling the model in between added no data
    // change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), proxy.index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), proxy.index(2, 0));
    QCOMPARE(header.count(), 2);

    QSignalSpy treeChanged(&tree, &QAbstractItemModel::dataChanged);
    tree.handleLanguageChanged();
    QCOMPARE(treeChanged.count(), 1);
    // The tree model's range ends at its last top node, row 2, and no separate signals follow for
    // the child rows.
    QCOMPARE(treeChanged.at(0).at(1).toModelIndex(), tree.index(2, 0));
}

void tst_TreeProxyModel::descendants()
{
    TextTree tree(sampleTree);
    const auto at = [&](const char *name) { return tree.getModelIndex(tree.node(QLatin1String(name))); };
    QVERIFY(TreeProxyModel::isDescendant(at("a"), at("a")));
    QVERIFY(TreeProxyModel::isDescendant(at("a"), at("a1")));
    // The chain runs through two parents, a12 to a1 to a, so looking at the direct parent alone
    // would not do.
    QVERIFY(TreeProxyModel::isDescendant(at("a"), at("a12")));
    QVERIFY(!TreeProxyModel::isDescendant(at("a"), at("b")));
    QVERIFY(!TreeProxyModel::isDescendant(at("a1"), at("a2")));
    QVERIFY(!TreeProxyModel::isDescendant(at("a"), QModelIndex()));
}

void tst_TreeProxyModel::treeModelIndexes()
{
    TextTree tree(sampleTree);
    QAbstractItemModelTester tester(&tree);
    const QModelIndex a = tree.index(0, 0);
    const QModelIndex a1 = tree.index(0, 0, a);
    QCOMPARE(tree.rowCount(), 3);
    QCOMPARE(tree.rowCount(a), 2);
    QCOMPARE(tree.parent(a1), a);
    QVERIFY(!tree.parent(a).isValid());
    QCOMPARE(tree.getModelIndex(tree.node(QStringLiteral("a2"))), tree.index(1, 0, a));
    QVERIFY(!tree.index(2, 0, a).isValid());
    QVERIFY(!tree.index(0, 1, a).isValid());
    // The tree gives its own level, 0 for "a" and 1 for a1; a proxy filled from the top would show
    // 2 for the same node.
    QCOMPARE(tree.data(a1, TreeDataModel2::LevelRole).toInt(), 1);
    QCOMPARE(tree.roleNames().value(TreeDataModel2::LevelRole), QByteArray("level"));

    // Starts with a leftover entry to show that the call replaces the list instead of adding to
    // it.
    QList<QModelIndex> children{QModelIndex()};
    tree.getChildrenIndexes(a, children);
    QCOMPARE(children, (QList<QModelIndex>{a1, tree.index(1, 0, a)}));
    // "b" has no children, so the two entries from the call before must be cleared.
    tree.getChildrenIndexes(tree.index(1, 0), children);
    QVERIFY(children.isEmpty());

    // A model that has been given no root must answer as an empty one.
    TreeDataModel2 rootless;
    QAbstractItemModelTester rootlessTester(&rootless);
    QCOMPARE(rootless.rowCount(), 0);
    QCOMPARE(rootless.columnCount(), 0);
    QVERIFY(!rootless.hasChildren());
    rootless.getChildrenIndexes(QModelIndex(), children);
    QVERIFY(children.isEmpty());
}

void tst_TreeProxyModel::plainTreeExportsNothing()
{
    TextTree tree(sampleTree);
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    proxy.onToggleTreeItem(0);
    QByteArray bytes;
    {
        // The stream buffers its text and writes it out when destroyed, so it needs its own scope:
        // the comparison below must come after that.
        QTextStream stream(&bytes);
        proxy.exportToFile(stream);
        tree.exportToFile(stream);
    }
    QCOMPARE(bytes, QByteArray());
}

// The tests use models without views, so a main function without a GUI application is enough. The
// moc file has to be included after it because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_GUILESS_MAIN(tst_TreeProxyModel)
#include "tst_treeproxymodel.moc"
