#include "sortproxymodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using qel::SortProxyModel;

namespace {

// Three columns: name, tag, number.
void fill(QStandardItemModel &model, const QList<QStringList> &rows)
{
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &text : row)
            items.append(new QStandardItem(text));
        model.appendRow(items);
    }
}

QStringList columnTexts(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

} // namespace

class tst_SortProxyModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // sortModel accepts a model once; repeats, nulls and non-models are ignored silently.
    void setSortModel();
    // Sorting by a column orders rows; column -1 brings back the source order.
    void sortColumn_data();
    void sortColumn();
    // The filter matches one column, ignoring letter case; hidden rows map to -1.
    void filterColumn();
    // Row mapping and item() follow the sorted order, and survive source changes.
    void mappingFollowsSource();
    // A sort chosen while the source had no such column takes effect once the source has it.
    void sortChosenBeforeTheColumnExisted();

private:
    QStandardItemModel *m_source = nullptr;
    SortProxyModel *m_proxy = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void tst_SortProxyModel::init()
{
    m_source = new QStandardItemModel(this);
    m_proxy = new SortProxyModel(this);
    m_tester = new QAbstractItemModelTester(m_proxy, QAbstractItemModelTester::FailureReportingMode::QtTest, this);
    m_proxy->setSortModel(QVariant::fromValue<QObject *>(m_source));
    fill(*m_source, {{"pump", "xABCx", "3"}, {"fan", "none", "1"}, {"valve", "abc", "2"}});
}

void tst_SortProxyModel::cleanup()
{
    delete m_tester;
    delete m_proxy;
    delete m_source;
}

void tst_SortProxyModel::setSortModel()
{
    SortProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    QSignalSpy changed(&proxy, &SortProxyModel::sortModelChanged);
    QVERIFY(changed.isValid());

    proxy.setSortModel(QVariant::fromValue<QObject *>(m_source));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(proxy.sortModel().value<QAbstractItemModel *>(), m_source);
    QCOMPARE(proxy.rowCount(), 3);

    QObject notAModel;
    proxy.setSortModel(QVariant::fromValue(m_source));          // same model
    proxy.setSortModel(QVariant());                              // nothing
    proxy.setSortModel(QVariant::fromValue(&notAModel));         // not a model
    QCOMPARE(changed.count(), 1);
    QCOMPARE(proxy.sourceModel(), m_source);
}

void tst_SortProxyModel::sortColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("name ascending") << 0 << true << QStringList{"fan", "pump", "valve"};
    QTest::newRow("name descending") << 0 << false << QStringList{"valve", "pump", "fan"};
    QTest::newRow("number ascending") << 2 << true << QStringList{"fan", "valve", "pump"};
    QTest::newRow("source order") << -1 << true << QStringList{"pump", "fan", "valve"};
    QTest::newRow("source order, descending flag") << -1 << false << QStringList{"pump", "fan", "valve"};
}

void tst_SortProxyModel::sortColumn()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);
    m_proxy->sortColumn(0, false); // some other order first
    m_proxy->sortColumn(column, ascending);
    QCOMPARE(columnTexts(*m_proxy, 0), names);
}

void tst_SortProxyModel::filterColumn()
{
    m_proxy->filterColumn(1, QStringLiteral("abc"));
    QCOMPARE(columnTexts(*m_proxy, 0), QStringList({"pump", "valve"}));
    QCOMPARE(m_proxy->getProxyRowIndex(1), -1);   // "fan" is hidden
    QCOMPARE(m_proxy->getProxyRowIndex(2), 1);
    QCOMPARE(m_proxy->getProxyRowIndex(7), -1);   // no such row
    m_proxy->filterColumn(1, QString());
    QCOMPARE(m_proxy->rowCount(), 3);
}

void tst_SortProxyModel::mappingFollowsSource()
{
    m_proxy->sortColumn(0, true); // fan, pump, valve
    QCOMPARE(m_proxy->getSourceRowIndex(0), 1);
    QCOMPARE(m_proxy->getSourceRowIndex(3), -1);
    QCOMPARE(m_proxy->item(0, 2).toString(), QStringLiteral("1"));
    QVERIFY(!m_proxy->item(5, 0).isValid());
    QCOMPARE(m_proxy->columnCount(), 3);

    // Given a new source row that sorts first, when it is inserted,
    // then the mapping still points at the same records.
    fill(*m_source, {{"alarm", "abc", "9"}});
    QCOMPARE(columnTexts(*m_proxy, 0), QStringList({"alarm", "fan", "pump", "valve"}));
    QCOMPARE(m_proxy->getProxyRowIndex(3), 0);
    QCOMPARE(m_proxy->getSourceRowIndex(2), 0);

    // A renamed record moves to its new place.
    m_source->item(1, 0)->setText(QStringLiteral("zone"));
    QCOMPARE(columnTexts(*m_proxy, 0), QStringList({"alarm", "pump", "valve", "zone"}));
    QCOMPARE(m_proxy->getProxyRowIndex(1), 3);

    m_source->removeRow(0); // "pump"
    QCOMPARE(columnTexts(*m_proxy, 0), QStringList({"alarm", "valve", "zone"}));
    QCOMPARE(m_proxy->getSourceRowIndex(0), 2);
}

void tst_SortProxyModel::sortChosenBeforeTheColumnExisted()
{
    QStandardItemModel source;
    SortProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSortModel(QVariant::fromValue<QObject *>(&source));
    proxy.sortColumn(1, true);
    source.setColumnCount(2);
    fill(source, {{"1", "9"}, {"2", "3"}, {"3", "5"}});
    QCOMPARE(proxy.item(0, 1).toString(), QStringLiteral("3"));
    QCOMPARE(proxy.item(2, 1).toString(), QStringLiteral("9"));
    // Asking for the same sort again sorts afresh.
    proxy.sortColumn(1, true);
    QCOMPARE(proxy.item(1, 1).toString(), QStringLiteral("5"));
    proxy.sortColumn(1, false);
    QCOMPARE(proxy.item(0, 1).toString(), QStringLiteral("9"));
}

QTEST_GUILESS_MAIN(tst_SortProxyModel)
#include "tst_sortproxymodel.moc"
