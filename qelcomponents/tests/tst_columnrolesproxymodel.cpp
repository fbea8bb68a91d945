/*
 * Exercises the proxy over small generated tables whose cell texts name their row and column, so
 * an expected value can be read off the indices. Column roles start at 256: 256 reads column 0 of
 * the row and 275 reads column 19. A QAbstractItemModelTester watches a proxy in each test and
 * checks the model rules when it signals a change, so a wrong signal fails a test even where no
 * comparison looks at it.
 */
#include "columnrolesproxymodel.h"
#include "sortproxymodel.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

using qel::ColumnRolesProxyModel;

namespace {

QStandardItemModel *makeTable(int rows, int columns, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c) {
            auto *item = new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c));
            // The number encodes the cell as row * 100 + column: row 1, column 2 gives 102.
            item->setData(r * 100 + c, Qt::UserRole + 100);
            items.append(item);
        }
        model->appendRow(items);
    }
    // Gives the source a role name of its own, which roleNames() then expects not to find in the
    // proxy.
    model->setItemRoleNames({{Qt::UserRole + 100, "sourceOnly"}});
    return model;
}

} // namespace

class tst_ColumnRolesProxyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Role names are Qt's defaults plus c0..c19, whatever the source has.
    void roleNames_data();
    void roleNames();
    // Column roles read the display text of that column of the row.
    void columnRoles_data();
    void columnRoles();
    // Without a source everything is empty and nothing crashes.
    void noSource();
    // item() reaches the source's own item(), so rows count in sorted order.
    void itemThroughSortProxy();
    // Changing the source announces modelChanged and follows the new source.
    void sourceChange();
};

void tst_ColumnRolesProxyModel::roleNames_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("one column") << 1;
    QTest::newRow("25 columns") << 25;
}

void tst_ColumnRolesProxyModel::roleNames()
{
    QFETCH(int, columns);
    ColumnRolesProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(makeTable(2, columns, &proxy));
    const QHash<int, QByteArray> names = proxy.roleNames();
    // Qt has 6 default role names. Qt::UserRole is 256, so the 20 column roles fill 256 to 275.
    QCOMPARE(names.size(), 6 + 20);
    QCOMPARE(names.value(256), QByteArray("c0"));
    QCOMPARE(names.value(275), QByteArray("c19"));
    QCOMPARE(names.value(Qt::DisplayRole), QByteArray("display"));
    QVERIFY(!names.values().contains("sourceOnly"));
    QVERIFY(!names.contains(276));
}

void tst_ColumnRolesProxyModel::columnRoles_data()
{
    QTest::addColumn<int>("column");   // column of the index asked
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("c2 from column 0") << 0 << 258 << QVariant("r1c2");
    QTest::newRow("c0 from column 0") << 0 << 256 << QVariant("r1c0");
    QTest::newRow("c0 from column 2") << 2 << 256 << QVariant("r1c0");
    // Role 259 is 256 + 3, but the table ends at column 2, so the value is invalid.
    QTest::newRow("c3 past the columns") << 0 << 259 << QVariant();
    // Role 356 lies outside 256 to 275, so the source's own value comes through: 1 * 100 + 1.
    QTest::newRow("other role passes through") << 1 << int(Qt::UserRole + 100) << QVariant(101);
    QTest::newRow("display of the cell") << 1 << int(Qt::DisplayRole) << QVariant("r1c1");
}

void tst_ColumnRolesProxyModel::columnRoles()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    ColumnRolesProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(makeTable(3, 3, &proxy));
    QCOMPARE(proxy.index(1, column).data(role), value);
}

void tst_ColumnRolesProxyModel::noSource()
{
    ColumnRolesProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.columnCount(), 0);
    QVERIFY(!proxy.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!proxy.item(0, 0).isValid());
}

void tst_ColumnRolesProxyModel::itemThroughSortProxy()
{
    QStandardItemModel *table = makeTable(3, 2, this);
    qel::SortProxyModel sorter;
    sorter.setSortModel(QVariant::fromValue<QObject *>(table));
    ColumnRolesProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setSourceModel(&sorter);
    // Descending order puts source row 2 first, so proxy row 0 reads r2c1.
    sorter.sortColumn(0, false);
    QCOMPARE(proxy.item(0, 1).toString(), QStringLiteral("r2c1"));
    QCOMPARE(proxy.index(0, 0).data(257).toString(), QStringLiteral("r2c1"));
    table->setHorizontalHeaderLabels({"Name", "Value"});
    QCOMPARE(proxy.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));

    // A source without item() gives an invalid value.
    ColumnRolesProxyModel direct;
    direct.setSourceModel(table);
    // The call goes by method name, and QStandardItemModel::item() is not invokable.
    // ignoreMessage() also fails the test if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method QStandardItemModel::item"));
    QVERIFY(!direct.item(0, 0).isValid());
}

void tst_ColumnRolesProxyModel::sourceChange()
{
    ColumnRolesProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    QSignalSpy changed(&proxy, &ColumnRolesProxyModel::modelChanged);
    // Setting the property by name takes the route QML uses, and it must announce the change just
    // once.
    proxy.setProperty("sourceModel", QVariant::fromValue(makeTable(2, 2, &proxy)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(proxy.rowCount(), 2);
    QStandardItemModel *other = makeTable(5, 1, &proxy);
    proxy.setSourceModel(other);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(proxy.rowCount(), 5);
    QCOMPARE(proxy.index(4, 0).data(256).toString(), QStringLiteral("r4c0"));
    // Removing two of the five source rows must reach the proxy without another setSourceModel().
    other->removeRows(0, 2);
    QCOMPARE(proxy.rowCount(), 3);
}

QTEST_GUILESS_MAIN(tst_ColumnRolesProxyModel)
#include "tst_columnrolesproxymodel.moc"
