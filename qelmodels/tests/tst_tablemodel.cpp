/*
 * Exercises a flat table model from the outside: row items are built on the heap, handed to a
 * model on the stack, then read back through indexes, signal spies or the text export. A write to
 * an item reaches the model as an item signal and leaves it as dataChanged, so the tests write
 * both through the model and straight on items. QAbstractItemModelTester is attached before rows
 * go in, so that inserts and removes are also checked against Qt's model contract. Where a spy is
 * created matters: signals sent before that point are not counted.
 */
#include <abstracttablemodel.h>
#include <tableitem.h>
#include <tablemodel.h>

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextStream>
#include <QtTest>

using QelModels::AbstractTableModel;
using QelModels::TableItem;
using QelModels::TableModel;

namespace {

// A row whose cells hold the given display texts.
TableItem *row(const QStringList &cells)
{
    // The width comes from the list, so each write below is in range. The caller owns the item
    // until a model accepts it.
    auto *item = new TableItem(cells.size());
    for (int column = 0; column < cells.size(); ++column)
        item->setData(column, cells.at(column), Qt::DisplayRole);
    return item;
}

// Reads through index() and data() as a view would, not from the items. An invalid value and an
// empty text both come out as an empty string here.
QStringList columnTexts(const QAbstractItemModel &model, int column = 0)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

// Runs the export into a string instead of a file, so the layout can be compared directly. The
// flush stands before the return because the stream is destroyed only after the return value has
// been formed.
QString exported(AbstractTableModel &model)
{
    QString text;
    QTextStream stream(&text);
    model.exportToFile(stream);
    stream.flush();
    return text;
}

} // namespace

class tst_TableModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // headerDataChanged carries a Qt::Orientation, and QSignalSpy can record only argument types
    // known to the meta-type system. languageChangeRefreshes compares that recorded value.
    void initTestCase() { qRegisterMetaType<Qt::Orientation>(); }
    // The shared role numbers are fixed: QML and derived models use them by value.
    void commonRoles_data();
    void commonRoles();
    // A cell stores one value per role and announces every write.
    void tableItemStoresPerRole();
    // The export layout, byte for byte.
    void exportText_data();
    void exportText();
    // Every write through the model becomes dataChanged for exactly that
    // cell, also when the value does not change.
    void setDataAnnouncesCell();
    // Reads and writes outside the table give nothing and change nothing.
    void outOfRangeAccess();
    // Out-of-range inserts and removes are refused without any signal.
    void rejectsRowOutOfRange_data();
    void rejectsRowOutOfRange();
    // Rows inserted in the middle and removed keep change notifications on
    // the right row.
    void insertAndRemoveKeepRowsInStep();
    // Headers are per section and role; the orientation is ignored and
    // storing announces nothing until a language change.
    void headers();
    // A language change refreshes every cell and header.
    void languageChangeRefreshes();
    // clear() deletes all rows; on an empty table it emits nothing.
    void clearDeletesRows();
    // The model owns its rows and deletes them with itself.
    void destructorDeletesRows();
};

void tst_TableModel::commonRoles_data()
{
    // The values follow on without a gap at the joints: 276 then 277, 297 then 298, 298 then 299.
    // A role added in between that shifts the later ones fails here.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::newRow("ColumnRoleStart") << "ColumnRoleStart" << 256;
    QTest::newRow("ColumnRoleEnd") << "ColumnRoleEnd" << 276;
    QTest::newRow("DoubleRowStartRole") << "DoubleRowStartRole" << 277;
    QTest::newRow("DoubleRowEndRole") << "DoubleRowEndRole" << 297;
    QTest::newRow("FirstRowHeaderRole") << "FirstRowHeaderRole" << 298;
    QTest::newRow("EndCommonRoles") << "EndCommonRoles" << 299;
}

void tst_TableModel::commonRoles()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    // Looks the roles up by name at run time, which needs the enum to be registered with the
    // meta-object system. keyToValue gives -1 for an unknown key, so a renamed or removed role
    // fails as well.
    const QMetaEnum roles = QMetaEnum::fromType<AbstractTableModel::CommonRoles>();
    QCOMPARE(roles.keyToValue(name.toLatin1().constData()), value);
}

void tst_TableModel::tableItemStoresPerRole()
{
    // The item stands alone without a model, so the spy sees just what the item itself sends.
    TableItem item(2);
    QSignalSpy changed(&item, &TableItem::itemChanged);
    QVERIFY(changed.isValid());

    QVERIFY(item.setData(1, "shown", Qt::DisplayRole));
    QVERIFY(item.setData(1, 42, Qt::UserRole));
    // The second display write replaces "shown" but leaves the 42 under the user role alone.
    QVERIFY(item.setData(1, "again", Qt::DisplayRole));
    QCOMPARE(item.data(1, Qt::DisplayRole), QVariant("again"));
    QCOMPARE(item.data(1, Qt::UserRole), QVariant(42));
    QVERIFY(!item.data(0, Qt::DisplayRole).isValid());
    // The item does not answer an edit-role read with the display text; each role has to be
    // written to be readable.
    QVERIFY(!item.data(1, Qt::EditRole).isValid());
    // Three accepted writes give three signals, the overwrite included. Argument 1 of the signal
    // is the column that was written.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(0).at(1).toInt(), 1);

    // With two columns the valid numbers are 0 and 1, so 2 and -1 are the nearest misses on both
    // sides. The count staying at 3 shows that a refused write is silent.
    QVERIFY(!item.setData(2, "x", Qt::DisplayRole));
    QVERIFY(!item.setData(-1, "x", Qt::DisplayRole));
    QVERIFY(!item.data(2, Qt::DisplayRole).isValid());
    QCOMPARE(changed.count(), 3);
}

// Each row is written as a tab, then each cell's text followed by one space, then a newline; one
// more newline closes the export. For the cells "a" and "b" that makes a tab, "a ", "b " and the
// line end, so the space after the last cell belongs to the format.
void tst_TableModel::exportText_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("expected");

    // Without rows just the closing newline is left.
    QTest::newRow("empty table") << 2 << QList<QStringList>() << "\n";
    // Two rows of no cells still write their tab and line end, so the row count stays visible.
    QTest::newRow("rows without columns")
        << 0 << QList<QStringList>{{}, {}} << "\t\n\t\n\n";
    QTest::newRow("two by two")
        << 2 << QList<QStringList>{{"a", "b"}, {"c", "d"}} << "\ta b \n\tc d \n\n";
    // Traced for "", "x", "": tab, then " ", "x " and " ". That puts one space before the x and
    // two after it.
    QTest::newRow("empty cells keep their space")
        << 3 << QList<QStringList>{{"", "x", ""}} << "\t x  \n\n";
    // Nothing is quoted or escaped, so a tab or newline inside a cell looks the same as the
    // layout's own separators.
    QTest::newRow("texts are written as they are")
        << 2 << QList<QStringList>{{"tab\there", "line\nfeed"}, {"\xc3\xa9t\xc3\xa9", "\"q\""}}
        << QString::fromUtf8("\ttab\there line\nfeed \n\t\xc3\xa9t\xc3\xa9 \"q\" \n\n");
}

void tst_TableModel::exportText()
{
    QFETCH(int, columns);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, expected);

    TableModel model(columns);
    QAbstractItemModelTester tester(&model);
    for (const QStringList &cells : rows) {
        // The item is made as wide as the model, and cells beyond the given texts would simply
        // stay unset.
        auto *item = new TableItem(columns);
        for (int c = 0; c < cells.size(); ++c)
            item->setData(c, cells.at(c), Qt::DisplayRole);
        QVERIFY(model.appendRow(item));
    }
    QCOMPARE(exported(model), expected);
}

void tst_TableModel::setDataAnnouncesCell()
{
    TableModel model(3);
    QAbstractItemModelTester tester(&model);
    for (int r = 0; r < 4; ++r)
        model.appendRow(row({"a", "b", "c"}));
    // Created after the rows are in place, so the counts below cover the three writes alone.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(changed.isValid());

    // The three writes take different ways in: the default edit role, an explicit display role,
    // and the item behind the model's back. All of them must end in the same kind of signal.
    QVERIFY(model.setData(model.index(2, 1), "b"));           // same value, edit role
    QVERIFY(model.setData(model.index(3, 2), "z", Qt::DisplayRole));
    model.itemAt(0)->setData(0, 7, Qt::UserRole);             // straight on the item

    QCOMPARE(changed.count(), 3);
    const QList<QPair<int, int>> cells{{2, 1}, {3, 2}, {0, 0}};
    for (int i = 0; i < cells.size(); ++i) {
        // Arguments 0 and 1 are the corners of the changed area; equal corners mean a single cell.
        // The third is the role list, and by Qt's convention an empty one means that any role may
        // have changed.
        const QModelIndex topLeft = changed.at(i).at(0).value<QModelIndex>();
        QCOMPARE(topLeft, changed.at(i).at(1).value<QModelIndex>());
        QCOMPARE(qMakePair(topLeft.row(), topLeft.column()), cells.at(i));
        QVERIFY(changed.at(i).at(2).value<QVector<int>>().isEmpty());
    }
    QCOMPARE(model.data(model.index(2, 1), Qt::EditRole), QVariant("b"));
    QCOMPARE(model.index(3, 2).data(), QVariant("z"));

    // An item that is not a row of this model is ignored.
    TableItem stranger(3);
    // Connected by hand so that the handler really receives a signal from an item it cannot find
    // among its rows. Without a lookup check it would announce some wrong cell.
    connect(&stranger, &TableItem::itemChanged, &model, &TableModel::handleItemChanged);
    stranger.setData(0, "x", Qt::DisplayRole);
    QCOMPARE(changed.count(), 3);
}

void tst_TableModel::outOfRangeAccess()
{
    TableModel model(2);
    QAbstractItemModelTester tester(&model);
    model.appendRow(row({"a", "b"}));

    // The table is flat: a cell has no rows below it.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QVERIFY(!model.index(1, 0).isValid());
    QVERIFY(!model.data(model.index(1, 0), Qt::DisplayRole).isValid());
    QVERIFY(!model.setData(QModelIndex(), "x"));

    // An index of a longer model must not reach past this model's rows.
    QStandardItemModel other(5, 2);
    // This index is valid in its own model, so a test of isValid() alone would let row 4 through
    // to a model that has one row.
    QVERIFY(!model.setData(other.index(4, 0), "x"));
    QVERIFY(!model.data(other.index(4, 0), Qt::DisplayRole).isValid());
    QCOMPARE(model.itemAt(1), nullptr);
    QCOMPARE(model.itemAt(-1), nullptr);
}

// The model under test has two rows. Insert positions run from 0 to 2, so 3 is the first bad one;
// removable rows run from 0 to 1, so 2 is already refused.
void tst_TableModel::rejectsRowOutOfRange_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("nullItem");
    QTest::newRow("insert before the first row") << true << -1 << false;
    QTest::newRow("insert past the end") << true << 3 << false;
    QTest::newRow("insert a null item") << true << 0 << true;
    QTest::newRow("remove before the first row") << false << -1 << false;
    QTest::newRow("remove at the row count") << false << 2 << false;
}

void tst_TableModel::rejectsRowOutOfRange()
{
    QFETCH(bool, insert);
    QFETCH(int, row);
    QFETCH(bool, nullItem);

    TableModel model(1);
    QAbstractItemModelTester tester(&model);
    // The leading :: is needed because the fetched local variable named row hides the helper
    // function.
    model.appendRow(::row({"a"}));
    model.appendRow(::row({"b"}));
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    if (insert) {
        // The pointer is lent with get(), not released, since the insert has to fail and the item
        // must still be deleted here.
        std::unique_ptr<TableItem> item(nullItem ? nullptr : ::row({"x"}));
        QVERIFY(!model.insertRow(row, item.get()));
        // A refused item stays with the caller and is not connected.
        if (item)
            item->setData(0, "y", Qt::DisplayRole);
        QCOMPARE(changed.count(), 0);
    } else {
        QVERIFY(!model.removeRow(row));
    }
    QCOMPARE(columnTexts(model), QStringList({"a", "b"}));
    QCOMPARE(aboutToInsert.count(), 0);
    QCOMPARE(aboutToRemove.count(), 0);
}

void tst_TableModel::insertAndRemoveKeepRowsInStep()
{
    TableModel model(1);
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Takes the newest signal off the spy and returns its row, so each call must follow a write
    // that announced something. Writes made inside row() do not count, as those items are not in
    // the model yet.
    auto changedRow = [&changed] {
        return changed.takeLast().at(0).value<QModelIndex>().row();
    };

    model.appendRow(row({"a"}));
    auto *c = row({"c"});
    model.appendRow(c);
    // The text stays the same; the write is there just to make the item report its position.
    c->setData(0, "c", Qt::DisplayRole);
    QCOMPARE(changedRow(), 1);

    // The rows go from a, c to a, b, c and then to first, a, b, c, which moves item c from row 1
    // to row 3.
    QVERIFY(model.insertRow(1, row({"b"})));
    QVERIFY(model.insertRow(0, row({"first"})));
    c->setData(0, "c", Qt::DisplayRole);
    QCOMPARE(changedRow(), 3);
    QCOMPARE(columnTexts(model), QStringList({"first", "a", "b", "c"}));

    // QPointer turns null when its object is deleted, so it has to be set before the removal.
    QPointer<QelModels::AbstractTableItem> removed = model.itemAt(1);
    QVERIFY(model.removeRow(1));
    QVERIFY(removed.isNull());
    // Removing "a" at row 1 pulls c up from row 3 to row 2.
    c->setData(0, "c", Qt::DisplayRole);
    QCOMPARE(changedRow(), 2);
    QCOMPARE(columnTexts(model), QStringList({"first", "b", "c"}));

    // An append after a removal must get the next free row, 3, and not a number left over from the
    // time with four rows.
    model.appendRow(row({"d"}));
    model.itemAt(3)->setData(0, "D", Qt::DisplayRole);
    QCOMPARE(changedRow(), 3);
    QCOMPARE(columnTexts(model), QStringList({"first", "b", "c", "D"}));
}

void tst_TableModel::headers()
{
    TableModel model(2);
    QAbstractItemModelTester tester(&model);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);

    QVERIFY(model.setHeaderData(0, Qt::Horizontal, "Name", Qt::DisplayRole));
    QVERIFY(model.setHeaderData(1, Qt::Vertical, "Group", AbstractTableModel::FirstRowHeaderRole));
    QVERIFY(!model.setHeaderData(2, Qt::Horizontal, "none", Qt::DisplayRole));
    QVERIFY(!model.setHeaderData(-1, Qt::Horizontal, "none", Qt::DisplayRole));

    QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant("Name"));
    // Stored as horizontal and read as vertical; the next check goes the other way round.
    QCOMPARE(model.headerData(0, Qt::Vertical), QVariant("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, AbstractTableModel::FirstRowHeaderRole),
             QVariant("Group"));
    // Section 1 holds a value for the other role only. The display role stays invalid instead of
    // falling back to the section number that QAbstractItemModel gives by default.
    QVERIFY(!model.headerData(1, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    QCOMPARE(headerChanged.count(), 0);
}

void tst_TableModel::languageChangeRefreshes()
{
    TableModel model(3);
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);

    // Empty: headers still refresh; there is no cell to announce.
    model.handleLanguageChanged();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(headerChanged.count(), 1);
    // The arguments are orientation, first and last section, so three columns give 0 to 2.
    // takeFirst() also empties the spy, which makes the later count of 1 belong to the second
    // call.
    QCOMPARE(headerChanged.takeFirst(),
             QVariantList({QVariant::fromValue(Qt::Horizontal), 0, 2}));

    model.appendRow(row({"a", "b", "c"}));
    model.appendRow(row({"d", "e", "f"}));
    model.handleLanguageChanged();
    // One signal covers the whole table, from (0, 0) to (1, 2) for two rows of three columns.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), model.index(1, 2));
    QCOMPARE(headerChanged.count(), 1);

    // No columns: no header signal.
    TableModel noColumns(0);
    QAbstractItemModelTester noColumnsTester(&noColumns);
    noColumns.appendRow(new TableItem(0));
    QSignalSpy noColumnsHeader(&noColumns, &QAbstractItemModel::headerDataChanged);
    noColumns.handleLanguageChanged();
    QCOMPARE(noColumnsHeader.count(), 0);
}

void tst_TableModel::clearDeletesRows()
{
    TableModel model(1);
    QAbstractItemModelTester tester(&model);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);

    model.clear();
    // An empty table has no row range to announce: first 0 and last -1 would break Qt's rules for
    // row removal.
    QCOMPARE(aboutToRemove.count(), 0);
    QCOMPARE(removed.count(), 0);

    // Watches the first item without owning it, so its deletion by the model can be seen.
    QPointer<TableItem> first = row({"a"});
    model.appendRow(first);
    model.appendRow(row({"b"}));
    model.appendRow(row({"c"}));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(first.isNull());
    // The three rows go in one step, as a single signal with first row 0 and last row 2.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(removed.at(0).at(2).toInt(), 2);
}

void tst_TableModel::destructorDeletesRows()
{
    QPointer<TableItem> item = row({"a"});
    {
        // The inner block ends the model's life while the watching pointer lives on. The check
        // inside it shows that the item was still alive before the destructor ran.
        TableModel model(1);
        model.appendRow(item);
        QVERIFY(!item.isNull());
    }
    QVERIFY(item.isNull());
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_TableModel)
#include "tst_tablemodel.moc"
