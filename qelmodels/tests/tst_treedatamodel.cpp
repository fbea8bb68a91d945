/*
 * Checks a tree model that is filled from variant maps: column descriptions decide which keys are
 * copied, nested "items" lists become child rows, and each node keeps its values in a separate
 * item data object. Small helpers build the maps, flatten the finished tree into text lines and
 * walk to a node by row numbers, so an expected tree can be written as a string list. ProbeData
 * takes the place of a node's item data to follow a change from there to dataChanged or, at the
 * root, to headerDataChanged. Indexes are fetched after initModel, because its reset makes older
 * ones invalid.
 */
#include <modelitemdata.h>
#include <rowmodelitemdata.h>
#include <treedataitem.h>
#include <treedatamodel.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using qel::TreeDataModel;

namespace {

// Item data that can announce a change on its own, as a live data point does.
class ProbeData : public qel::ModelItemData
{
    Q_OBJECT
public:
    // The worksheet role is computed from the column, so a test can tell that role and column both
    // reached this object. Other roles share the one stored value per column, and an unset column
    // gives an invalid QVariant.
    QVariant data(int column, int role) const override
    {
        if (role == TreeDataModel::WorksheetRole)
            return QStringLiteral("sheet %1").arg(column);
        return m_values.value(column);
    }
    // Stores without emitting, so that a test decides through fire() when a change is reported.
    bool setData(int column, const QVariant &value) override
    {
        m_values.insert(column, value);
        return true;
    }
    int columnCount() const override { return 2; }
    // Sends any column unchecked, even one outside columnCount(); a test uses this to see what the
    // model does with it.
    void fire(int column) { Q_EMIT dataChanged(column, Qt::DisplayRole); }

private:
    QHash<int, QVariant> m_values;
};

// One entry of the column description. The name is also the key under which a row map holds the
// cell's value.
QVariantMap column(const QString &name, const QString &type)
{
    return {{"name", name}, {"type", type}};
}

QVariantMap row(const QVariantMap &cells, const QVariantList &items = {})
{
    QVariantMap map = cells;
    // Leaves have no "items" key at all, rather than an empty list.
    if (!items.isEmpty())
        map.insert("items", items);
    return map;
}

// Depth first, one line per node: a dash per level, then the cells joined
// by "|" with "~" for an invalid value.
void dump(const QAbstractItemModel &model, const QModelIndex &parent, QStringList &lines)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex first = model.index(r, 0, parent);
        QStringList cells;
        // Uses the top-level column count for nested rows too, so each line has the same number of
        // cells.
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant value = model.index(r, c, parent).data();
            cells << (value.isValid() ? value.toString() : QStringLiteral("~"));
        }
        // The level comes from the model's own role and not from the recursion depth, so a wrong
        // level shows up as a wrong number of dashes. Top-level rows have level 0 and get none.
        const int level = first.data(TreeDataModel::LevelRole).toInt();
        lines << QString(level, '-') + cells.join('|');
        // Children hang below column 0, so the walk goes on from the first cell of the row.
        dump(model, first, lines);
    }
}

// Starts at the invalid index, which stands for the root; the root itself gets no line.
QStringList dump(const QAbstractItemModel &model)
{
    QStringList lines;
    dump(model, QModelIndex(), lines);
    return lines;
}

// Each number is a row below the node reached so far: {1, 0} is the first child of the second
// top-level row. A row that does not exist yields an invalid index, and a further step would then
// start again from the root, so callers must pass rows that exist.
QModelIndex path(const QAbstractItemModel &model, std::initializer_list<int> rows)
{
    QModelIndex index;
    for (int r : rows)
        index = model.index(r, 0, index);
    return index;
}

} // namespace

class tst_TreeDataModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Needed for the spies on headerDataChanged, which have to record its orientation argument.
    void initTestCase() { qRegisterMetaType<Qt::Orientation>(); }
    // initModel builds the tree from a column description and row maps;
    // only "text" columns are filled and "items" become child rows.
    void initModel_data();
    void initModel();
    // Header values land in the root's columns, one signal per stored section.
    void initModelHeaders_data();
    void initModelHeaders();
    // A new tree replaces the old one inside a model reset.
    void initModelResets();
    // The expanded flag and the level are answered by the model itself.
    void expandedFlagAndLevel();
    // Role 358 swaps a node's item data; the old one is deleted.
    void itemDataRole();
    // A change reported by a nested node's item data is announced for
    // exactly that node's cell.
    void nestedItemDataChangeIsAnnounced();
    // clear() leaves an empty model without columns.
    void clearEmptiesModel();
    // findItems follows Qt's match with the given flags.
    void findItems();
    // Plain setData stores the value and announces nothing.
    void setDataStoresQuietly();
    // Rows outside 0..rowCount are refused.
    void insertRowsOutOfRange();
};

void tst_TreeDataModel::initModel_data()
{
    QTest::addColumn<QVariantList>("columns");
    QTest::addColumn<QVariantList>("rows");
    QTest::addColumn<QStringList>("expected");

    const QVariantList twoText{column("name", "text"), column("link", "text")};
    QTest::newRow("two text columns")
        << twoText
        << QVariantList{row({{"name", "a"}, {"link", "x.html"}}), row({{"name", "b"}, {"link", "y"}})}
        << QStringList{"a|x.html", "b|y"};
    QTest::newRow("missing key leaves the cell invalid")
        << twoText << QVariantList{row({{"name", "a"}})} << QStringList{"a|~"};
    // An empty text leaves the cell as invalid as a missing key does, hence "~" and not an empty
    // cell.
    QTest::newRow("empty text is not stored")
        << twoText << QVariantList{row({{"name", ""}, {"link", "x"}})} << QStringList{"~|x"};
    // The number 5 reads back as "5" and the boolean as "true".
    QTest::newRow("values are stored as text")
        << twoText << QVariantList{row({{"name", 5}, {"link", true}})} << QStringList{"5|true"};
    // The type is compared with case, so "Text" is not "text". Such columns still exist and count;
    // their cells just stay invalid even though the row map has a value for them.
    QTest::newRow("other types are never filled, whatever the case")
        << QVariantList{column("name", "text"), column("link", "Text"), column("size", "int")}
        << QVariantList{row({{"name", "a"}, {"link", "x"}, {"size", "3"}})}
        << QStringList{"a|~|~"};
    // Row a holds b and c, and c holds d. That makes d a level 2 node, printed with two dashes,
    // while e is back at the top level.
    QTest::newRow("nested items become children")
        << twoText
        << QVariantList{row({{"name", "a"}},
                            {row({{"name", "b"}}),
                             row({{"name", "c"}}, {row({{"name", "d"}, {"link", "l"}})})}),
                        row({{"name", "e"}})}
        << QStringList{"a|~", "-b|~", "-c|~", "--d|l", "e|~"};
    QTest::newRow("no rows") << twoText << QVariantList{} << QStringList{};
}

void tst_TreeDataModel::initModel()
{
    QFETCH(QVariantList, columns);
    QFETCH(QVariantList, rows);
    QFETCH(QStringList, expected);

    TreeDataModel model;
    // Attached before the model is filled, so the reset done by initModel is watched too.
    QAbstractItemModelTester tester(&model);
    model.initModel(columns, rows);
    // The width follows the column description alone, so it is also right when there are no rows.
    QCOMPARE(model.columnCount(), columns.size());
    QCOMPARE(dump(model), expected);
}

void tst_TreeDataModel::initModelHeaders_data()
{
    QTest::addColumn<QVariant>("headers");
    QTest::addColumn<QVariantList>("stored");
    // Lists the sections for which a header signal is expected, in the order of sending.
    QTest::addColumn<QList<int>>("announced");

    QTest::newRow("null header") << QVariant() << QVariantList{QVariant(), QVariant()}
                                 << QList<int>{};
    QTest::newRow("one value per column")
        << QVariant(QVariantList{"Name", "Link"}) << QVariantList{"Name", "Link"}
        << QList<int>{0, 1};
    // The second column gets neither a value nor a signal.
    QTest::newRow("fewer values") << QVariant(QVariantList{"Name"})
                                  << QVariantList{"Name", QVariant()} << QList<int>{0};
    // The third value would belong to section 2, which a two-column model does not have.
    QTest::newRow("a value past the columns is dropped")
        << QVariant(QVariantList{"Name", "Link", "Extra"}) << QVariantList{"Name", "Link"}
        << QList<int>{0, 1};
}

void tst_TreeDataModel::initModelHeaders()
{
    QFETCH(QVariant, headers);
    QFETCH(QVariantList, stored);
    QFETCH(QList<int>, announced);

    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    // Must exist before initModel, since the headers are stored and announced during that call.
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);
    model.initModel(QVariantList{column("name", "text"), column("link", "text")},
                    QVariantList{row({{"name", "a"}})}, headers);

    QVariantList values;
    for (int section = 0; section < model.columnCount(); ++section)
        values << model.headerData(section, Qt::Horizontal);
    QCOMPARE(values, stored);
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    // Vertical headers stay empty here: the orientation counts in this model.
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QList<int> sections;
    for (const QVariantList &args : qAsConst(headerChanged)) {
        // First and last section are equal, so a signal never spans several columns.
        QCOMPARE(args.at(1).toInt(), args.at(2).toInt());
        sections << args.at(1).toInt();
    }
    QCOMPARE(sections, announced);
}

void tst_TreeDataModel::initModelResets()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QVariantList columns{column("name", "text")};

    model.initModel(columns, QVariantList{row({{"name", "a"}}), row({{"name", "b"}})});
    model.initModel(columns, QVariantList{row({{"name", "c"}})});
    QCOMPARE(dump(model), QStringList{"c"});
    // Each initModel call makes one reset, the first fill of an empty model included.
    QCOMPARE(aboutToReset.count(), 2);
    QCOMPARE(reset.count(), 2);
    // The names are taken from the "name" entries of the column description.
    QCOMPARE(model.columnNames(), QVector<QString>{"name"});
}

void tst_TreeDataModel::expandedFlagAndLevel()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    model.initModel(QVariantList{column("name", "text")},
                    QVariantList{row({{"name", "a"}}, {row({{"name", "b"}})})});
    const QModelIndex a = path(model, {0});
    const QModelIndex b = path(model, {0, 0});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QCOMPARE(a.data(TreeDataModel::LevelRole), QVariant(0));
    QCOMPARE(b.data(TreeDataModel::LevelRole), QVariant(1));
    // The flag reads as false, not as invalid, before anything has been stored.
    QCOMPARE(a.data(TreeDataModel::IsExpandedRole), QVariant(false));
    QVERIFY(model.setData(a, true, TreeDataModel::IsExpandedRole));
    QCOMPARE(a.data(TreeDataModel::IsExpandedRole), QVariant(true));
    // Unlike a plain write, setting the flag is announced, once and with the expanded role as the
    // sole entry in the role list.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), a);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{TreeDataModel::IsExpandedRole});

    // The casts bring the values of different enums to one type, as the list in a range-based for
    // needs. A row filled from maps has nothing to say for these roles and must return invalid
    // values.
    for (int role : {int(TreeDataModel::DPointObjectRole), int(TreeDataModel::DPointDefRole),
                     int(TreeDataModel::DescriptionRole), int(Qt::ToolTipRole)})
        QVERIFY2(!a.data(role).isValid(), qPrintable(QString::number(role)));
    // The invalid index stands for the root, which has no expanded state to set.
    QVERIFY(!model.setData(QModelIndex(), true, TreeDataModel::IsExpandedRole));
}

void tst_TreeDataModel::itemDataRole()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    model.initModel(QVariantList{column("name", "text"), column("link", "text")},
                    QVariantList{row({{"name", "a"}})});
    const QModelIndex a = path(model, {0});
    // A QPointer is used because the swap below deletes this object, and that is what the test
    // must notice.
    QPointer<qel::ModelItemData> old = a.data(TreeDataModel::ItemDataRole).value<qel::ModelItemData *>();
    QVERIFY(old);
    QVERIFY(qobject_cast<qel::RowModelItemData *>(old));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    auto *probe = new ProbeData;
    probe->setData(1, "probe");
    // The template argument is spelled out; without it the variant would hold a ProbeData pointer,
    // a different type from the one read back above.
    QVERIFY(model.setData(a, QVariant::fromValue<qel::ModelItemData *>(probe),
                          TreeDataModel::ItemDataRole));
    QVERIFY(old.isNull());
    // Column 1 is now answered by the probe, although the index was made before the swap.
    QCOMPARE(a.sibling(0, 1).data(), QVariant("probe"));
    QCOMPARE(a.sibling(0, 1).data(TreeDataModel::WorksheetRole), QVariant("sheet 1"));
    // The swap affects the whole node but sends a single signal that names just the item data
    // role.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{TreeDataModel::ItemDataRole});

    // The same object again keeps it.
    QVERIFY(model.setData(a, QVariant::fromValue<QObject *>(probe), TreeDataModel::ItemDataRole));
    QCOMPARE(a.data(TreeDataModel::ItemDataRole).value<qel::ModelItemData *>(), probe);

    // Anything else detaches and deletes it.
    QPointer<ProbeData> watched = probe;
    // The call succeeds although the value is no item data: it counts as setting none. The node
    // then has no values, so its display data is invalid.
    QVERIFY(model.setData(a, QVariant("not item data"), TreeDataModel::ItemDataRole));
    QVERIFY(watched.isNull());
    QVERIFY(!a.data().isValid());
    QCOMPARE(a.data(TreeDataModel::ItemDataRole).value<qel::ModelItemData *>(), nullptr);
}

void tst_TreeDataModel::nestedItemDataChangeIsAnnounced()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    model.initModel(QVariantList{column("name", "text"), column("value", "text")},
                    QVariantList{row({{"name", "a"}}, {row({{"name", "b"}}), row({{"name", "c"}})})});
    const QModelIndex c = path(model, {0, 1});
    auto *probe = new ProbeData;
    // The node owns the probe from here on. The spy follows after this line because the swap
    // itself is announced as well.
    model.setData(c, QVariant::fromValue<qel::ModelItemData *>(probe), TreeDataModel::ItemDataRole);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The probe knows its column but not its place in the tree. The model has to work out the
    // rest: row 1 below the first top-level row, column 1.
    probe->fire(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), c.sibling(1, 1));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), c.sibling(1, 1));
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});

    // A column the model does not have is not announced.
    probe->fire(5);
    QCOMPARE(changed.count(), 1);

    // The root's item data holds the headers: its changes are header changes.
    auto *headers = new ProbeData;
    headers->setData(1, "Value");
    // The object is set on the root item directly, not through the model's setData. The header
    // value was stored before, so it is readable as soon as the object is in place.
    model.dataItem(QModelIndex())->setItemData(headers);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);
    headers->fire(1);
    QCOMPARE(headerChanged.count(), 1);
    QCOMPARE(headerChanged.at(0).at(1).toInt(), 1);
    QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant("Value"));
    // The header change did not also go out as a cell change; the count is still the one from the
    // first fire().
    QCOMPARE(changed.count(), 1);
}

void tst_TreeDataModel::clearEmptiesModel()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    model.initModel(QVariantList{column("name", "text")}, QVariantList{row({{"name", "a"}})},
                    QVariantList{"Name"});
    // Created after the fill, so the one reset counted below comes from clear().
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!model.setHeaderData(0, Qt::Horizontal, "x"));

    // Rows without columns have no valid index until columns are set.
    QVERIFY(model.insertRows(0, 1));
    QVERIFY(!model.index(0, 0).isValid());
    // The row inserted earlier becomes reachable without being inserted again; 1 is the last valid
    // column now.
    model.setColumnCount(2);
    QVERIFY(model.index(0, 1).isValid());
}

void tst_TreeDataModel::findItems()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    // Searching an empty model has to give an empty list, even though there is no first cell to
    // start from.
    QVERIFY(model.findItems("alpha", Qt::MatchContains).isEmpty());
    model.initModel(QVariantList{column("name", "text")},
                    QVariantList{row({{"name", "alpha"}}),
                                 row({{"name", "beta"}}, {row({{"name", "Alphabet"}})})});

    // Without the recursive flag just the top level is searched, so the nested "Alphabet" is not
    // found.
    QCOMPARE(model.findItems("alpha", Qt::MatchContains).size(), 1);
    // Qt compares texts without regard to case unless MatchCaseSensitive is set, so "alpha" also
    // matches "Alphabet".
    const QVariantList hits = model.findItems("alpha", Qt::MatchContains | Qt::MatchRecursive);
    QCOMPARE(hits.size(), 2);
    // Hits are indexes wrapped in QVariant; the nested one comes second and lies below row 1.
    QCOMPARE(hits.at(1).value<QModelIndex>(), path(model, {1, 0}));
    QCOMPARE(model.findItems("beta", Qt::MatchExactly).size(), 1);
}

void tst_TreeDataModel::setDataStoresQuietly()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    model.initModel(QVariantList{column("name", "text"), column("link", "text")},
                    QVariantList{row({{"name", "a"}})});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex link = model.index(0, 1);
    // No role is given, so this is an edit-role write. The two reads below show that the display
    // and edit roles share one value.
    QVERIFY(model.setData(link, "x.html"));
    QCOMPARE(link.data(), QVariant("x.html"));
    QCOMPARE(link.data(Qt::EditRole), QVariant("x.html"));
    // The new value is there on the next read, but views are not told about it.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!model.index(0, 2).isValid());
    QVERIFY(!model.index(1, 0).isValid());
}

void tst_TreeDataModel::insertRowsOutOfRange()
{
    TreeDataModel model;
    QAbstractItemModelTester tester(&model);
    model.setColumnCount(1);
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    // In an empty model row 0 is the sole insert position, so -1 and 1 miss on either side. A
    // count of 0 is refused too, as it would announce a range that ends before it begins.
    QVERIFY(!model.insertRows(-1, 1));
    QVERIFY(!model.insertRows(1, 1));
    QVERIFY(!model.insertRows(0, 0));
    QCOMPARE(aboutToInsert.count(), 0);
    // A valid insert at the same position shows that the refusals above come from their arguments.
    QVERIFY(model.insertRows(0, 2));
    QCOMPARE(model.rowCount(), 2);
}

// Needs no display, just as in the table model test.
QTEST_GUILESS_MAIN(tst_TreeDataModel)
#include "tst_treedatamodel.moc"
