/*
 * Checks a table model's starting values, header texts, quiet setters and change signals. QtTest
 * runs the private slots one after another, and each builds its own table on the stack, so no
 * state passes between them. Signal spies count emissions: the quiet and immediate cases read the
 * count straight after the call, while the coalescing case has to run the event loop for the
 * deferred signal to arrive. Most cases also attach a QAbstractItemModelTester, which checks the
 * model's structure when attached and again on its signals.
 */
#include <baseparametermodel.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace Pelmora;

class tst_BaseParameterModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new table is one placeholder cell with an empty title.
    void placeholders();
    // Only the horizontal display header has a text.
    void headers_data();
    void headers();
    // Title, status flag and component list change without any signal.
    void quietSetters();
    // A burst of update requests yields one headerChanged() about a second
    // after the first request; the next burst yields the next one.
    void requestsCoalesce();
    // handleChanges() and a language change notify at once.
    void immediateNotifications();
};

void tst_BaseParameterModel::placeholders()
{
    BaseParameterModel table(nullptr, QStringLiteral("pbm1"));
    QAbstractItemModelTester tester(&table);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.columnCount(), 1);
    QCOMPARE(table.data(table.index(0, 0), Qt::DisplayRole).toString(),
             QStringLiteral("Default model data"));
    // An unsupported role and the invalid root index must both give an invalid QVariant, not the
    // placeholder text.
    QVERIFY(!table.data(table.index(0, 0), Qt::EditRole).isValid());
    QVERIFY(!table.data(QModelIndex(), Qt::DisplayRole).isValid());
    QCOMPARE(table.modelName(), QString());
    QCOMPARE(table.modelLookupName(), QStringLiteral("pbm1"));
    QVERIFY(table.showStatus());
    QCOMPARE(table.modelStatus(), 0);
    QVERIFY(table.valueList().isEmpty());
    QVERIFY(table.componentList().isEmpty());
}

// Each row here becomes one run of headers(), which fetches the columns by these same names.
void tst_BaseParameterModel::headers_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    const QVariant text(QStringLiteral("Default model header"));
    QTest::newRow("horizontal display") << 0 << Qt::Horizontal << int(Qt::DisplayRole) << text;
    // Section 7 lies beyond the single column, so the text must not depend on the section number.
    QTest::newRow("any horizontal section") << 7 << Qt::Horizontal << int(Qt::DisplayRole) << text;
    QTest::newRow("vertical display") << 0 << Qt::Vertical << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("horizontal edit") << 0 << Qt::Horizontal << int(Qt::EditRole) << QVariant();
}

void tst_BaseParameterModel::headers()
{
    QFETCH(int, section);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    BaseParameterModel table(nullptr, QString());
    QCOMPARE(table.headerData(section, orientation, role), expected);
}

void tst_BaseParameterModel::quietSetters()
{
    BaseParameterModel table(nullptr, QStringLiteral("lookup"));
    QAbstractItemModelTester tester(&table);
    QSignalSpy header(&table, &BaseParameterModel::headerChanged);
    QSignalSpy values(&table, &BaseParameterModel::valueListChanged);

    table.setModelName(QStringLiteral("Input 1"));
    // Setting the same value again must stay as quiet as the first call; the counts below cover
    // both calls.
    table.setModelName(QStringLiteral("Input 1"));
    table.setShowStatus(false);
    QList<QSharedPointer<BaseParameterModel>> components{
        QSharedPointer<BaseParameterModel>::create(nullptr, QStringLiteral("a"))};
    table.setComponentList(components);
    // Passing the list a second time must replace the first one: appending would make the count
    // below 2.
    table.setComponentList(components);

    QCOMPARE(table.modelName(), QStringLiteral("Input 1"));
    QVERIFY(!table.showStatus());
    QCOMPARE(table.componentList().count(), 1);
    QCOMPARE(table.componentList().first()->modelLookupName(), QStringLiteral("a"));
    QCOMPARE(header.count(), 0);
    QCOMPARE(values.count(), 0);
}

void tst_BaseParameterModel::requestsCoalesce()
{
    BaseParameterModel table(nullptr, QString());
    QAbstractItemModelTester tester(&table);
    QSignalSpy header(&table, &BaseParameterModel::headerChanged);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        table.requestUpdate();
        // Running pending events after each request would deliver an update posted with no delay,
        // so the zero count below shows that the signal really is held back.
        QCoreApplication::processEvents();
    }
    QCOMPARE(header.count(), 0);
    // Returns as soon as the signal arrives; the five seconds only limit how long a failing run
    // takes.
    QVERIFY(header.wait(5000));
    // Coarse timers may fire up to 5% early; the bound only shows the update
    // was deferred, not how fast it came.
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(header.count(), 1);
    // Waits longer than one delay period. If each of the ten requests had its own timer, the extra
    // signals would arrive in this window.
    QVERIFY(!header.wait(1500));
    QCOMPARE(header.count(), 1);

    // After firing, the model must accept new requests; a pending mark left set would block this
    // second burst for good.
    table.requestUpdate();
    table.requestUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(header.count(), 2, 5000);
}

void tst_BaseParameterModel::immediateNotifications()
{
    BaseParameterModel table(nullptr, QString());
    QAbstractItemModelTester tester(&table);
    QSignalSpy header(&table, &BaseParameterModel::headerChanged);
    table.handleChanges();
    // No events are processed between call and check, so the signal has to be emitted inside
    // handleChanges() itself.
    QCOMPARE(header.count(), 1);
    table.handleLanguageChanged();
    QCOMPARE(header.count(), 2);
}

// Creates a QCoreApplication without a GUI, which supplies the event loop that timers and waiting
// spies need.
QTEST_GUILESS_MAIN(tst_BaseParameterModel)
#include "tst_baseparametermodel.moc"
