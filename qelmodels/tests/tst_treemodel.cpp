/*
 * Checks a tree model built from item objects: items are linked below a parent index, take their
 * level from that place and report changes that the model turns into dataChanged. Ownership is the
 * thread through several tests, since an accepted item belongs to the model while a refused or
 * removed one belongs to the caller. Spies are created once the tree is set up, so that just the
 * step under test is counted.
 */
#include <abstracttreemodel.h>
#include <treeitem.h>
#include <treemodel.h>

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using QelModels::AbstractTreeItem;
using QelModels::AbstractTreeModel;
using QelModels::TreeItem;
using QelModels::TreeModel;

namespace {

// Fills column 0 and leaves the others unset. Tests with a one-column model pass 1 so that item
// and model are equally wide.
TreeItem *item(const QString &text, int columns = 2)
{
    auto *node = new TreeItem(columns);
    node->setData(0, text, Qt::DisplayRole);
    return node;
}

} // namespace

class tst_TreeModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The tree role numbers are fixed.
    void roles_data();
    void roles();
    // Items get their level from where they are inserted; the model mirrors
    // the item tree.
    void buildsTree();
    // The expanded flag is the item's own; role 357 holds what was stored.
    void expandedAndExpandable();
    // A change of any item in the model, also deep in an inserted subtree,
    // becomes dataChanged for its cell.
    void itemChangesAreAnnounced();
    // removeRow unlinks the item and leaves it, with its children, to the caller.
    void removeRowKeepsItem();
    // Out-of-range inserts and removes are refused without any signal.
    void rejectsOutOfRange();
    // Headers: one value per section and role, orientation ignored.
    void headers();
};

void tst_TreeModel::roles_data()
{
    // The three numbers are consecutive, so a role inserted between them would shift the ones
    // behind it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::newRow("LevelRole") << "LevelRole" << 356;
    QTest::newRow("IsExpandableRole") << "IsExpandableRole" << 357;
    QTest::newRow("IsExpandedRole") << "IsExpandedRole" << 358;
}

void tst_TreeModel::roles()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    QCOMPARE(QMetaEnum::fromType<AbstractTreeModel::Roles>().keyToValue(name.toLatin1().constData()),
             value);
}

void tst_TreeModel::buildsTree()
{
    TreeModel model(2);
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 2);

    QVERIFY(model.appendChild(QModelIndex(), item("a")));
    QVERIFY(model.appendChild(QModelIndex(), item("c")));
    // Inserting at 1 between the two appended rows gives a, b, c. The index for b is fetched
    // afterwards, when its row is settled.
    QVERIFY(model.insertChild(QModelIndex(), 1, item("b")));
    const QModelIndex b = model.index(1, 0);
    QVERIFY(model.appendChild(b, item("b1")));
    const QModelIndex b1 = model.index(0, 0, b);
    QVERIFY(model.appendChild(b1, item("b11")));

    QCOMPARE(model.index(0, 0).data(), QVariant("a"));
    QCOMPARE(b.data(), QVariant("b"));
    QCOMPARE(model.index(2, 0).data(), QVariant("c"));
    QCOMPARE(model.parent(b1), b);
    // Starts from column 1 of the child, yet the parent must be the column 0 index of b1.
    QCOMPARE(model.parent(model.index(0, 1, b1)), b1);
    // The root sits at -1 so that its direct children come out as level 0.
    QCOMPARE(model.itemAt(QModelIndex())->level(), -1);
    QCOMPARE(b.data(AbstractTreeModel::LevelRole), QVariant(0));
    QCOMPARE(b1.data(AbstractTreeModel::LevelRole), QVariant(1));
    QCOMPARE(model.index(0, 0, b1).data(AbstractTreeModel::LevelRole), QVariant(2));
    QVERIFY(!model.index(0, 2).isValid());
    // Row b has a child, but it can be reached only through column 0; column 1 of the same row has
    // none.
    QVERIFY(!model.index(0, 0, model.index(1, 1)).isValid());
}

void tst_TreeModel::expandedAndExpandable()
{
    TreeModel model(1);
    QAbstractItemModelTester tester(&model);
    model.appendChild(QModelIndex(), item("a", 1));
    const QModelIndex a = model.index(0, 0);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QCOMPARE(a.data(AbstractTreeModel::IsExpandedRole), QVariant(false));
    // Expandable has no default: it is invalid until stored, whereas expanded starts as false.
    QVERIFY(!a.data(AbstractTreeModel::IsExpandableRole).isValid());
    QVERIFY(model.setData(a, true, AbstractTreeModel::IsExpandedRole));
    QCOMPARE(a.data(AbstractTreeModel::IsExpandedRole), QVariant(true));
    QVERIFY(model.setData(a, true, AbstractTreeModel::IsExpandableRole));
    QCOMPARE(a.data(AbstractTreeModel::IsExpandableRole), QVariant(true));
    // Two writes need at least one signal each; the exact number is left open.
    QVERIFY(changed.count() >= 2);
    QVERIFY(!model.setData(QModelIndex(), true, AbstractTreeModel::IsExpandedRole));

    // The base item takes only the expanded flag.
    struct Plain : AbstractTreeItem {};
    // Adds nothing to the base class, so what is seen here is the base item's own behaviour: the
    // display text is dropped.
    Plain plain;
    plain.setData(0, "x", Qt::DisplayRole);
    QVERIFY(!plain.data(0, Qt::DisplayRole).isValid());
    // Written with column 3 and read with column 7: the flag belongs to the whole item and the
    // column is ignored.
    plain.setData(3, true, AbstractTreeModel::IsExpandedRole);
    QCOMPARE(plain.data(7, AbstractTreeModel::IsExpandedRole), QVariant(true));
}

void tst_TreeModel::itemChangesAreAnnounced()
{
    TreeModel model(2);
    QAbstractItemModelTester tester(&model);
    auto *a = item("a");
    auto *deep = item("deep");
    // The subtree is complete before a model sees it, so inserting a has to hook up its
    // descendants as well.
    a->appendChild(item("a1"));
    a->childItem(0)->appendChild(deep);
    model.appendChild(QModelIndex(), item("first"));
    model.appendChild(QModelIndex(), a);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    deep->setData(1, "x", Qt::DisplayRole);
    QCOMPARE(changed.count(), 1);
    // Read from the inside out: a is row 1 at the top, a1 is its row 0, and deep is row 0 below
    // that. The write went to column 1.
    const QModelIndex expected = model.index(0, 1, model.index(0, 0, model.index(1, 0)));
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), expected);
    QCOMPARE(expected.data(), QVariant("x"));

    // The item has two columns, so it refuses column 5 and sends nothing.
    a->setData(5, "out of range", Qt::DisplayRole);
    QCOMPARE(changed.count(), 1);
}

void tst_TreeModel::removeRowKeepsItem()
{
    TreeModel model(1);
    QAbstractItemModelTester tester(&model);
    model.appendChild(QModelIndex(), item("a", 1));
    auto *b = item("b", 1);
    model.appendChild(QModelIndex(), b);
    model.appendChild(model.index(1, 0), item("b1", 1));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(model.removeRow(model.index(1, 0)));
    QCOMPARE(model.rowCount(), 1);
    // Ownership is taken only after the removal; while the model still held the item, a second
    // owner would delete it twice.
    std::unique_ptr<AbstractTreeItem> owned(b);
    QCOMPARE(b->childCount(), 1);
    QCOMPARE(b->parentItem(), nullptr);
    // A removed item no longer reaches the model.
    b->setData(0, "changed", Qt::DisplayRole);
    // The child is tried as well, because the model has to let go of the whole removed subtree and
    // not just its top item.
    b->childItem(0)->setData(0, "changed", Qt::DisplayRole);
    QCOMPARE(changed.count(), 0);
}

void tst_TreeModel::rejectsOutOfRange()
{
    TreeModel model(1);
    QAbstractItemModelTester tester(&model);
    model.appendChild(QModelIndex(), item("a", 1));
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);

    // Lent with get() in each call, so the same item can be offered again and is deleted at the
    // end of the test.
    std::unique_ptr<TreeItem> refused(item("x", 1));
    // One row allows the positions 0 and 1, so 2 is the first one too far. Below the childless row
    // only 0 would do.
    QVERIFY(!model.insertChild(QModelIndex(), 2, refused.get()));
    QVERIFY(!model.insertChild(QModelIndex(), -1, refused.get()));
    QVERIFY(!model.insertChild(model.index(0, 0), 1, refused.get()));
    QVERIFY(!model.appendChild(QModelIndex(), nullptr));
    // The invalid index means the root, which cannot be removed.
    QVERIFY(!model.removeRow(QModelIndex()));
    QCOMPARE(aboutToInsert.count(), 0);
    QCOMPARE(aboutToRemove.count(), 0);
    QCOMPARE(model.rowCount(), 1);
}

void tst_TreeModel::headers()
{
    TreeModel model(2);
    QAbstractItemModelTester tester(&model);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);
    QVERIFY(model.setHeaderData(1, Qt::Horizontal, "Value", Qt::DisplayRole));
    QVERIFY(!model.setHeaderData(2, Qt::Horizontal, "none", Qt::DisplayRole));
    // Stored as horizontal, read as vertical.
    QCOMPARE(model.headerData(1, Qt::Vertical), QVariant("Value"));
    // The edit role does not fall back to the stored display text.
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::EditRole).isValid());
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    // Storing a header sends no signal, whether the write was accepted or refused.
    QCOMPARE(headerChanged.count(), 0);
}

// Runs without a GUI application, which models and items do not need.
QTEST_GUILESS_MAIN(tst_TreeModel)
#include "tst_treemodel.moc"
