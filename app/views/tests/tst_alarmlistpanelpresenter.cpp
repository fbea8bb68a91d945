// The program's alarm presenters on a data model wired as the program wires
// it: sort rules, component filters, latching, fault reset and silencing.

#include "datamodelfixture.h"

#include <activealarmfiltermodel.h>
#include <alarmentries.h>
#include <alarmlistpanelpresenter.h>
#include <buzzersilence.h>

#include <QSignalSpy>
#include <QtTest>

using Key = Pelmora::ColumnRoleOrder;
Q_DECLARE_METATYPE(QList<Pelmora::ColumnRoleOrder>)

namespace {

QString keysText(const QList<Key> &keys)
{
    QStringList parts;
    for (const Key &k : keys)
        parts << QStringLiteral("(%1,%2,%3)").arg(k.column).arg(k.role).arg(int(k.order));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_AlarmListPanelPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sortRulesReachTheView_data();
    void sortRulesReachTheView();
    void componentFiltersOncePerNameInNaturalOrder_data();
    void componentFiltersOncePerNameInNaturalOrder();
    void componentFilterOutOfRange();
    void latchingFollowsTheSystemBoard();
    void faultResetFollowsTheStatus();
    void silenceKeepsAMutedBuzzerMuted_data();
    void silenceKeepsAMutedBuzzerMuted();
    void detailsAnswersAndActions();

private:
    void addAlarm(int board, const QString &name, int code);

    std::unique_ptr<DataModelFixture> f;
    std::unique_ptr<App::AlarmListPanelPresenter> list;
};

void tst_AlarmListPanelPresenter::init()
{
    f = std::make_unique<DataModelFixture>();
    f->start();
    list = std::make_unique<App::AlarmListPanelPresenter>(f->model.get(), &f->store, f->formats);
    list->init();
}

void tst_AlarmListPanelPresenter::cleanup()
{
    list.reset();
    f.reset();
    QLocale::setDefault(QLocale::c());
}

void tst_AlarmListPanelPresenter::addAlarm(int board, const QString &name, int code)
{
    f->put(board, Unit::BoardName, name);
    const Model::DataModel::BoardAddress address = Model::DataModel::boardAddress(board);
    QVERIFY(f->model->alarmEntries().add(alarm(address.node, address.side, 0, code)));
}

void tst_AlarmListPanelPresenter::sortRulesReachTheView_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::newRow("date/time") << 0 << "(0,302,0) (3,0,1) (4,0,1) (1,300,1)";
    QTest::newRow("severity") << 1 << "(1,300,1) (3,0,1) (4,0,1) (0,302,1)";
    QTest::newRow("id") << 2 << "(2,0,0) (0,302,1)";
    QTest::newRow("component") << 3 << "(3,0,0) (4,0,1) (1,300,1) (0,302,1)";
    QTest::newRow("sub component") << 4 << "(4,0,0) (3,0,1) (1,300,1) (0,302,1)";
    QTest::newRow("description") << 5 << "(5,0,0) (0,302,1)";
}

void tst_AlarmListPanelPresenter::sortRulesReachTheView()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    const Pelmora::ColumnSortDescription description = list->activeAlarmFilterModel()->dynamicColumnSorting();
    QCOMPARE(description.size(), 6);
    QCOMPARE(keysText(description.value(column)), keys);
    QCOMPARE(list->alarmListSectionSizes(), (QList<int>{200, 35, 40, 120, 145, 240}));
    QVERIFY(!list->showActiveFaultCount());
}

void tst_AlarmListPanelPresenter::componentFiltersOncePerNameInNaturalOrder_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringList{"PBM 1", "sfm 2", "SFM 10"};
    // The C locale compares code points: no natural order.
    QTest::newRow("C") << QLocale::c() << QStringList{"PBM 1", "SFM 10", "sfm 2"};
}

void tst_AlarmListPanelPresenter::componentFiltersOncePerNameInNaturalOrder()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, order);
    QLocale::setDefault(locale);
    QSignalSpy changed(list.get(), &Pelmora::IAlarmListPanelPresenter::componentFiltersCountChanged);

    addAlarm(5, QStringLiteral("SFM 10"), 101);
    addAlarm(7, QStringLiteral("sfm 2"), 101);
    addAlarm(9, QStringLiteral("PBM 1"), 101);
    // Three alarms of one component name it once.
    addAlarm(9, QStringLiteral("PBM 1"), 102);
    addAlarm(9, QStringLiteral("PBM 1"), 103);

    QCOMPARE(changed.count(), 5);
    QStringList names;
    for (int i = 0; i < list->componentFiltersCount(); ++i)
        names << list->componentFilterToString(i);
    QCOMPARE(names, order);
    // Every name is shown again under its filter.
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(list->isComponentFilterSet(i));

    // Removing the last alarm of a component drops its name.
    const Model::DataModel::BoardAddress address = Model::DataModel::boardAddress(5);
    QVERIFY(f->model->alarmEntries().remove(alarm(address.node, address.side, 0, 101)));
    QCOMPARE(list->componentFiltersCount(), 2);
    QVERIFY(!names.isEmpty());
}

void tst_AlarmListPanelPresenter::componentFilterOutOfRange()
{
    addAlarm(5, QStringLiteral("PBM 1"), 101);
    QCOMPARE(list->componentFiltersCount(), 1);
    QCOMPARE(list->componentFilterToString(-1), QString());
    QCOMPARE(list->componentFilterToString(1), QString());
}

void tst_AlarmListPanelPresenter::latchingFollowsTheSystemBoard()
{
    QSignalSpy changed(list.get(), &Pelmora::IAlarmListPanelPresenter::latchingSupportedChanged);
    f->put(Unit::SYSTEM, Unit::EventLatchingEnabled, QStringLiteral("Yes"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(list->latchingSupported());
    f->put(Unit::SYSTEM, Unit::EventLatchingEnabled, QStringLiteral("No"));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!list->latchingSupported());

    // The same key in another board's group is not the unit's latching.
    list->valueChanged(Unit::settingGroup(Board(5), Unit::EventLatchingEnabled),
                       Unit::settingKey(Unit::EventLatchingEnabled));
    QCOMPARE(changed.count(), 2);
}

void tst_AlarmListPanelPresenter::faultResetFollowsTheStatus()
{
    QSignalSpy counts(list.get(), &Pelmora::IAlarmListPanelPresenter::alarmCountChanged);
    QVERIFY(!list->resetFaultActive());
    Q_EMIT f->shell->statusStateChanged();
    QCOMPARE(counts.count(), 1);
}

void tst_AlarmListPanelPresenter::silenceKeepsAMutedBuzzerMuted_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("off") << 0 << 0 << false;
    QTest::newRow("muted") << 1 << 1 << false;
    QTest::newRow("pulsing") << 2 << 0 << true;
    QTest::newRow("continuous") << 3 << 0 << true;
}

void tst_AlarmListPanelPresenter::silenceKeepsAMutedBuzzerMuted()
{
    QFETCH(int, mode);
    QFETCH(int, after);
    QFETCH(bool, changed);
    std::atomic<int> buzzer{mode};
    QCOMPARE(App::silenceBuzzerMode(buzzer), changed);
    QCOMPARE(buzzer.load(), after);
}

void tst_AlarmListPanelPresenter::detailsAnswersAndActions()
{
    App::AlarmDetailsPanelPresenter details;
    QVERIFY(details.alarmDetailsModel());
    QCOMPARE(details.alarmDetailsModel(), details.componentDetailsModel());
    QCOMPARE(details.alarmDetailsModel()->rowCount(), 0);
    QVERIFY(details.commentsVisible() && details.thresholdButtonVisible() && details.clearAlarmButtonVisible()
            && details.acknowledgeAlarmButtonVisible());
    details.setComments(QStringLiteral("kept nowhere"));
    QCOMPARE(details.comments(), QString());

    QSignalSpy cleared(&details, &Pelmora::IAlarmDetailsPanelPresenter::alarmsCleared);
    QSignalSpy acknowledged(&details, &Pelmora::IAlarmDetailsPanelPresenter::alarmsAcknowledged);
    details.clearAlarm(); // nothing selected
    details.acknowledgeAlarm();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(acknowledged.count(), 1);
}

QTEST_GUILESS_MAIN(tst_AlarmListPanelPresenter)
#include "tst_alarmlistpanelpresenter.moc"
