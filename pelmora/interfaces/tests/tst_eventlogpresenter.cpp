#include "fakepresenters.h"

#include "eventfiltermodel.h"
#include "tableitem.h"
#include "tablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Pelmora;

namespace {

// Columns of the program's event table that matter here.
enum EventColumn { IdColumn = 2, StatusColumn = 3, ComponentColumn = 4, Columns = 7 };

struct Event
{
    int id;
    const char *status;
    const char *component;
};

const Event events[] = {
    {10, "ON", "PBM 1"}, {11, "OFF", "PBM 1"}, {12, "ON", "SFM 2"},
    {13, "ACK", "SFM 2"}, {14, "OFF", "XFM 1"}, {15, "on", "XFM 1"},
};

std::unique_ptr<QelModels::TableModel> eventTable()
{
    auto table = std::make_unique<QelModels::TableModel>(Columns);
    for (const Event &event : events) {
        auto *item = new QelModels::TableItem(Columns);
        item->setData(IdColumn, event.id, Qt::DisplayRole);
        item->setData(StatusColumn, QString::fromLatin1(event.status), Qt::DisplayRole);
        item->setData(ComponentColumn, QString::fromLatin1(event.component), Qt::DisplayRole);
        table->appendRow(item);
    }
    return table;
}

QList<int> shownIds(const QAbstractItemModel &view)
{
    QList<int> ids;
    for (int row = 0; row < view.rowCount(); ++row)
        ids << view.index(row, IdColumn).data().toInt();
    return ids;
}

} // namespace

class tst_EventLogPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Offered values set as excluded hide exactly the rows showing them,
    // case counting; clearing them shows the rows again.
    void filterCases_data();
    void filterCases();
    // A text is excluded once however often it is added; one removal shows
    // its rows again.
    void excludedTextsAddAndRemove();
    // Filter types are looked up by key; missing types and indexes give
    // nothing.
    void filterTexts_data();
    void filterTexts();
    void typesInKeyOrder();
    // A rebuild takes the offered values again and shows every event.
    void rebuildShowsEverything();
    // Without an event table the view stays empty; the types still answer.
    void initWithoutTable();
    void sectionSizesSignalOnChange();
    void languageChangeReachesTable();

private:
    std::unique_ptr<QelModels::TableModel> m_table;
    std::unique_ptr<FakeUpsEventLogPresenter> m_log;
};

void tst_EventLogPresenter::init()
{
    m_table = eventTable();
    m_log = std::make_unique<FakeUpsEventLogPresenter>();
    m_log->events = m_table.get();
    m_log->types = {{StatusColumn, QByteArray("Status")}, {ComponentColumn, QByteArray("Component")}};
    m_log->names = {{StatusColumn, {"OFF", "ON"}}, {ComponentColumn, {"PBM 1", "SFM 2", "XFM 1"}}};
}

void tst_EventLogPresenter::cleanup()
{
    m_log.reset();
    m_table.reset();
}

void tst_EventLogPresenter::filterCases_data()
{
    // "type index" of every value excluded, then of every value included again.
    QTest::addColumn<QStringList>("excluded");
    QTest::addColumn<QStringList>("included");
    QTest::addColumn<QList<int>>("shown");

    QTest::newRow("nothing excluded") << QStringList{} << QStringList{} << QList<int>{10, 11, 12, 13, 14, 15};
    // "on" differs from "ON" and stays.
    QTest::newRow("ON") << QStringList{"3 1"} << QStringList{} << QList<int>{11, 13, 14, 15};
    QTest::newRow("ON and OFF") << QStringList{"3 1", "3 0"} << QStringList{} << QList<int>{13, 15};
    QTest::newRow("ON twice") << QStringList{"3 1", "3 1"} << QStringList{} << QList<int>{11, 13, 14, 15};
    QTest::newRow("two columns") << QStringList{"3 1", "4 2"} << QStringList{} << QList<int>{11, 13};
    QTest::newRow("ON included again") << QStringList{"3 1", "3 0"} << QStringList{"3 1"}
                                       << QList<int>{10, 12, 13, 15};
    QTest::newRow("index not offered") << QStringList{"3 2", "4 -1", "7 0"} << QStringList{}
                                       << QList<int>{10, 11, 12, 13, 14, 15};
}

void tst_EventLogPresenter::filterCases()
{
    QFETCH(QStringList, excluded);
    QFETCH(QStringList, included);
    QFETCH(QList<int>, shown);

    QAbstractItemModel *view = m_log->eventFilterListModel();
    QAbstractItemModelTester tester(view);
    m_log->init();
    auto apply = [&](const QStringList &calls, bool enabled) {
        for (const QString &call : calls)
            m_log->setFilter(call.section(QLatin1Char(' '), 0, 0).toInt(), call.section(QLatin1Char(' '), 1).toInt(),
                             enabled);
    };
    apply(excluded, true);
    apply(included, false);
    m_log->completeFilterChange();

    QCOMPARE(shownIds(*view), shown);
    for (const QString &call : excluded) {
        const int type = call.section(QLatin1Char(' '), 0, 0).toInt();
        const int index = call.section(QLatin1Char(' '), 1).toInt();
        const bool offered = index >= 0 && index < m_log->filtersCount(type);
        QCOMPARE(m_log->isFilterSet(type, index), offered && !included.contains(call));
    }
}

void tst_EventLogPresenter::excludedTextsAddAndRemove()
{
    EventFilterModel filter;
    QAbstractItemModelTester tester(&filter);
    filter.setSourceModel(m_table.get());
    filter.addExcluded(StatusColumn, QStringLiteral("ON"));
    filter.addExcluded(StatusColumn, QStringLiteral("ON"));
    filter.refilter();
    QCOMPARE(shownIds(filter), QList<int>({11, 13, 14, 15}));

    // The text was added once, so one removal clears the column.
    filter.removeExcluded(StatusColumn, QStringLiteral("ON"));
    QVERIFY(!filter.isExcluded(StatusColumn, QStringLiteral("ON")));
    filter.removeExcluded(ComponentColumn, QStringLiteral("PBM 1")); // never excluded
    filter.refilter();
    QCOMPARE(filter.rowCount(), 6);
}

void tst_EventLogPresenter::filterTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("value");
    QTest::newRow("status") << 3 << 1 << "Status" << 2 << "ON";
    QTest::newRow("component") << 4 << 2 << "Component" << 3 << "XFM 1";
    QTest::newRow("index past the end") << 4 << 3 << "Component" << 3 << "";
    QTest::newRow("negative index") << 3 << -1 << "Status" << 2 << "";
    // Types are keys, not positions in the list of types.
    QTest::newRow("position, not a type") << 0 << 0 << "" << 0 << "";
    QTest::newRow("type without entry") << 7 << 0 << "" << 0 << "";
}

void tst_EventLogPresenter::filterTexts()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(int, count);
    QFETCH(QString, value);
    m_log->init();
    QCOMPARE(m_log->typeToString(type), title);
    QCOMPARE(m_log->filtersCount(type), count);
    QCOMPARE(m_log->filterToString(type, index), value);

    QCOMPARE(m_log->typeList(), QList<int>({3, 4}));
    QCOMPARE(m_log->typeCount(), 2);
}

void tst_EventLogPresenter::typesInKeyOrder()
{
    // The filter panel builds its sections in this order: the same in every
    // run, whatever order a hash of the types keeps (its seed changes per
    // process; here per hash).
    for (int run = 0; run < 20; ++run) {
        qSetGlobalQHashSeed(-1);
        QHash<int, QByteArray> types;
        for (int type : {9, 3, 12, 4, 7, 1, 30, 16})
            types.insert(type, QByteArray::number(type));
        m_log->types = types;
        QCOMPARE(m_log->typeList(), (QList<int>{1, 3, 4, 7, 9, 12, 16, 30}));
    }
}

void tst_EventLogPresenter::rebuildShowsEverything()
{
    QAbstractItemModel *view = m_log->eventFilterListModel();
    QAbstractItemModelTester tester(view);
    // A title is read as Latin-1 up to its first zero byte.
    m_log->types.insert(StatusColumn, QByteArray("Status\0junk", 11));
    m_log->init();
    QCOMPARE(m_log->typeToString(StatusColumn), QStringLiteral("Status"));
    m_log->setFilter(StatusColumn, 1, true);
    m_log->setFilter(ComponentColumn, 0, true);
    m_log->completeFilterChange();
    QCOMPARE(shownIds(*view), QList<int>({13, 14, 15}));

    m_log->names.insert(ComponentColumn, {QStringLiteral("SFM 2")});
    m_log->rebuildFilter();
    QCOMPARE(view->rowCount(), 6);
    QVERIFY(!m_log->isFilterSet(StatusColumn, 1));
    QCOMPARE(m_log->filtersCount(ComponentColumn), 1);
    QCOMPARE(m_log->filterToString(ComponentColumn, 0), QStringLiteral("SFM 2"));
}

void tst_EventLogPresenter::initWithoutTable()
{
    m_log->events = nullptr;
    m_log->init();
    QAbstractItemModel *view = m_log->eventFilterListModel();
    QCOMPARE(view->rowCount(), 0);
    QCOMPARE(m_log->typeCount(), 2);
    // The filter was never rebuilt, so no values are offered yet.
    QCOMPARE(m_log->filtersCount(StatusColumn), 0);

    // A filter without a source rejects every row rather than failing.
    EventFilterModel filter;
    filter.refilter();
    QCOMPARE(filter.rowCount(), 0);
}

void tst_EventLogPresenter::sectionSizesSignalOnChange()
{
    QSignalSpy sizes(m_log.get(), &IUpsEventLogPresenter::doubleRowSectionSizesChanged);
    m_log->setDoubleRowSectionSizes({50, 60});
    m_log->setDoubleRowSectionSizes({50, 60});
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(m_log->doubleRowSectionSizes(), QList<int>({50, 60}));
}

void tst_EventLogPresenter::languageChangeReachesTable()
{
    QSignalSpy headers(m_table.get(), &QAbstractItemModel::headerDataChanged);
    m_log->handleLanguageChanged();
    QCOMPARE(headers.count(), 1);
}

QTEST_MAIN(tst_EventLogPresenter)
#include "tst_eventlogpresenter.moc"
