/*
 * Drives a flat table model through its public calls and checks what it stores, what it refuses
 * and what it announces. Each test slot builds its own model and attaches a
 * QAbstractItemModelTester, which checks the model's structure and signals while the slot changes
 * it. Columns and rows are sized before cells are written, since a write needs a valid index. The
 * rows built by columnRoles_data run one at a time through columnRoles.
 */
#include <listdatamodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using qel::ListDataModel;

class tst_ListDataModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The column roles are always c0 to c19, whatever the column count.
    void roleNames();
    // Column roles read the cell of that column in the same row; an empty
    // cell reads as an empty text.
    void columnRoles_data();
    void columnRoles();
    // Only the edit role of this model's own cells is stored.
    void setData();
    // Header values per section, horizontal display role only.
    void headers();
};

void tst_ListDataModel::roleNames()
{
    ListDataModel model;
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));
    // No column role is named until a column count is set; afterwards 256 to 275 are all named,
    // even with 3 columns.
    QVERIFY(!model.roleNames().contains(256));
    model.setColumnCount(3);
    const QHash<int, QByteArray> names = model.roleNames();
    for (int i = 0; i < 20; ++i)
        QCOMPARE(names.value(256 + i), "c" + QByteArray::number(i));
    QVERIFY(!names.contains(276));
    QCOMPARE(model.columnCount(), 3);
}

void tst_ListDataModel::columnRoles_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("display of the cell") << 1 << int(Qt::DisplayRole) << QVariant("b");
    QTest::newRow("edit of the cell") << 1 << int(Qt::EditRole) << QVariant("b");
    // Role 256 + n reads column n of the index's row, so 256 asked at column 1 gives the "a" of
    // column 0.
    QTest::newRow("c0 from column 1") << 1 << 256 << QVariant("a");
    QTest::newRow("c1") << 0 << 257 << QVariant("b");
    QTest::newRow("empty cell") << 0 << 258 << QVariant(QString());
    // 270 means column 14 of a 3-column model, which reads as empty text just like the unwritten
    // column 2 behind 258.
    QTest::newRow("past the columns") << 0 << 270 << QVariant(QString());
    QTest::newRow("own role 276 reads the cell") << 1 << 276 << QVariant("b");
    QTest::newRow("other roles are invalid") << 0 << int(Qt::ToolTipRole) << QVariant();
}

void tst_ListDataModel::columnRoles()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    ListDataModel model;
    QAbstractItemModelTester tester(&model);
    model.setColumnCount(3);
    model.setRowCount(2);
    QVERIFY(model.setData(model.index(1, 0), "a"));
    QVERIFY(model.setData(model.index(1, 1), "b"));
    QCOMPARE(model.data(model.index(1, column), role), expected);
    QCOMPARE(model.item(1, column, role), expected);
}

void tst_ListDataModel::setData()
{
    ListDataModel model;
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.data(QModelIndex()), QVariant(QString()));
    QVERIFY(!model.data(QModelIndex(), Qt::EditRole).isValid());
    QVERIFY(!model.setData(QModelIndex(), "x"));

    model.setColumnCount(2);
    model.setRowCount(3);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(!model.setData(model.index(0, 0), "x", Qt::DisplayRole));
    QVERIFY(model.setData(model.index(2, 1), "x"));
    // The spy was in place for both writes, so the refused display write announced nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.indexRow(model.index(2, 1)), 2);

    ListDataModel other;
    other.setColumnCount(2);
    other.setRowCount(3);
    // Both models have the same shape, so row and column would fit here too; only the index's
    // owner can cause the refusal.
    QVERIFY(!model.setData(other.index(1, 0), "foreign"));
    QVERIFY(!model.data(model.index(1, 0)).isValid());

    // Shrinking drops row 2 with its "x"; growing again must bring an empty cell, not the old
    // text.
    model.setRowCount(2);
    model.setRowCount(3);
    QVERIFY(!model.data(model.index(2, 1)).isValid());
}

void tst_ListDataModel::headers()
{
    ListDataModel model;
    QAbstractItemModelTester tester(&model);
    model.setColumnCount(2);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);
    QVERIFY(model.setHeaderData(1, Qt::Horizontal, "Name"));
    QVERIFY(!model.setHeaderData(1, Qt::Horizontal, "Name", Qt::DisplayRole));
    QVERIFY(!model.setHeaderData(1, Qt::Vertical, "Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant("Name"));
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::EditRole).isValid());
    // One signal for three writes: the two refused ones stay silent.
    QCOMPARE(headerChanged.count(), 1);
}

QTEST_GUILESS_MAIN(tst_ListDataModel)
#include "tst_listdatamodel.moc"
