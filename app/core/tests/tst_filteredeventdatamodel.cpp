/*
 * Active alarm entries are filtered by the selected board and item, and the resulting table is
 * checked for rows, order, cells and refresh behaviour. Entries go into the data model's list.
 * Choosing a board and item lists the matches at once, while an entry added or removed later only
 * marks the table dirty until its timer ticks. Tests of that marking use the table reached through
 * the fixture's status, with the fixture started with true; the others build their own table on
 * the data model. Event codes serve as row identities.
 */
#include "datamodelfixture.h"
#include "filteredeventdatamodel.h"

#include <mains.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using App::FilteredEventDataModel;

namespace {

// The active entries the selection tests start from, by name. Each has a
// code of its own (none the table knows), so the description column tells
// the rows apart.
struct Named
{
    // Points at a string literal, so it needs no owner. The expected lists in selection_data() use
    // the same spelling.
    const char *name;
    Model::AlarmEntry entry;
};

// Built once, on first use, and valid for the whole run. The arguments are address, side, slot and
// event code, with address -2 for system level. The order matters: entries are added from top to
// bottom and listed newest first, so sys-fd is expected above sys-epo.
const QList<Named> &fixtureEntries()
{
    static const QList<Named> entries{
        {"pbm2a-board", alarm(25, 0, 0, 9001)},
        {"pbm2a-b3", alarm(25, 0, 3, 9002)},
        {"pbm2b-b3", alarm(25, 1, 3, 9003)},
        {"sfm2-s3", alarm(33, 0, 3, 9004)},
        {"sfm2-board", alarm(33, 0, 0, 9005)},
        {"input1", alarm(4, 1, 1, 9006)},
        {"input2", alarm(4, 2, 2, 9007)},
        {"xfm1", alarm(4, 0, 0, 9008)},
        {"sys-epo", alarm(-2, 0, -1, 9009)},
        {"sys-fd", alarm(-2, 0, 0, 9010)},
        {"unknown", alarm(60, 0, -1, 9011)},
    };
    return entries;
}

// Names of the listed rows, top first.
QStringList rowNames(const FilteredEventDataModel &model, const Model::DataModel &data)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString description = model.index(row, 2).data().toString();
        // Stays in place for a row that matches no fixture entry, so an unexpected row shows up in
        // the comparison instead of vanishing.
        QString name = QStringLiteral("?");
        for (const Named &n : fixtureEntries()) {
            // The cell holds text, not a code, so each known code is turned into its description
            // by the same data model and compared. This works only while the descriptions differ.
            if (data.eventShortDescriptionWithContacts(n.entry.eventCode) == description)
                name = QLatin1String(n.name);
        }
        out << name;
    }
    return out;
}

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name. Every run has a
// fixture of its own, so neither entries nor selection carry over.
class tst_FilteredEventDataModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which active entries a selection lists, newest match first.
    void selection_data();
    void selection();
    // Only entries that concern the selection mark the table; a marked
    // table rebuilds on its next tick, with one reset.
    void markDirty_data();
    void markDirty();
    // Column widths by board.
    void sectionSizes_data();
    void sectionSizes();
    // Cells, roles and headers.
    void cells();
    // A removed entry is still read from the table's own copy until the
    // next tick.
    void rowsOutliveRemovedEntries();
    // A date format change announces column 0, without a reset.
    void formatChange();
};

void tst_FilteredEventDataModel::selection_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("subfeedPanel");
    QTest::addColumn<QStringList>("listed"); // top row first

    // Both listed entries have slot -1, like the item. sys-fd is at system level too, but its slot
    // is 0 and it stays out.
    QTest::newRow("nothing selected") << -1 << -1 << false << QStringList({"unknown", "sys-epo"});
    // Inputs and the transformer share address 4, and the side tells them apart: 1, 2 and 0. Input
    // 1 is listed with item 0 although its entry has slot 1, and no system entries join it.
    QTest::newRow("input 1") << 1 << 0 << false << QStringList({"input1"});
    QTest::newRow("input 2, item 2") << 2 << 2 << false << QStringList({"input2"});
    // Board 7 stands for address 25, side 0, and board 8 for side 1. Item 0 selects the board
    // itself and brings in the system entries; a single breaker lists only its own.
    QTest::newRow("PBM 2 side A, board") << 7 << 0 << false << QStringList({"sys-fd", "sys-epo", "pbm2a-board"});
    QTest::newRow("PBM 2 side A, breaker 3") << 7 << 3 << false << QStringList({"pbm2a-b3"});
    QTest::newRow("PBM 2 side B, breaker 3") << 8 << 3 << false << QStringList({"pbm2b-b3"});
    // Unlike a breaker, a stand-alone subfeed also shows the system entries. With the subfeed
    // panel flag set, the same selection drops them.
    QTest::newRow("stand-alone subfeeds, subfeed 3") << 18 << 3 << false
                                                     << QStringList({"sys-fd", "sys-epo", "sfm2-s3"});
    QTest::newRow("stand-alone subfeeds, board") << 18 << 0 << false
                                                 << QStringList({"sys-fd", "sys-epo", "sfm2-board"});
    QTest::newRow("subfeed panel, subfeed 3") << 18 << 3 << true << QStringList({"sfm2-s3"});
    QTest::newRow("XFM 1") << 3 << 0 << false << QStringList({"sys-fd", "sys-epo", "xfm1"});
}

void tst_FilteredEventDataModel::selection()
{
    QFETCH(int, board);
    QFETCH(int, item);
    QFETCH(bool, subfeedPanel);
    QFETCH(QStringList, listed);

    DataModelFixture f;
    // The configuration has to be in the store before the fixture starts and the board is built
    // from it.
    f.put(18, Unit::Enabled, QStringLiteral("Yes"));
    f.putBreaker(18, 0, Unit::BreakerEnabled, subfeedPanel ? QStringLiteral("Yes") : QStringLiteral("No"));
    f.start();
    f.model->board(18);
    f.model->processPendingBoards();
    // Guards the precondition: the panel flag must have its configured value before the filter
    // runs, or the subfeed rows would test the wrong case.
    QCOMPARE(f.model->board(18)->panelBoard, subfeedPanel);
    for (const Named &n : fixtureEntries())
        f.model->alarmEntries().add(n.entry);

    // Created after the entries were added, so it has seen none of the additions. The rows are
    // compared right after setItem(), without waiting for a tick, so the selection itself must
    // build the list.
    FilteredEventDataModel model(nullptr, f.model.get());
    QAbstractItemModelTester tester(&model);
    model.setBoard(board);
    model.setItem(item);
    QCOMPARE(rowNames(model, *f.model), listed);
}

void tst_FilteredEventDataModel::markDirty_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("entry"); // address, side, slot
    QTest::addColumn<bool>("dirty");

    // Address 25, side 0, slot 3 is exactly board 7, item 3. The next three rows each change one
    // of slot, side and address, and each change must leave the table unmarked.
    QTest::newRow("selected breaker") << 7 << 3 << QList<int>{25, 0, 3} << true;
    QTest::newRow("other breaker") << 7 << 3 << QList<int>{25, 0, 4} << false;
    QTest::newRow("other side") << 7 << 3 << QList<int>{25, 1, 3} << false;
    QTest::newRow("another board") << 7 << 3 << QList<int>{26, 0, 3} << false;
    // Marking is wider than listing: a system entry marks the table even with a breaker selected,
    // although selection() shows that such a selection does not list it.
    QTest::newRow("system level") << 7 << 3 << QList<int>{-2, 0, 0} << true;
    QTest::newRow("input 1") << 1 << 0 << QList<int>{4, 1, 1} << true;
    QTest::newRow("input 2") << 2 << 0 << QList<int>{4, 2, 2} << true;
    // Same address as the selected input, so only the side can rule it out.
    QTest::newRow("input 2 event, input 1 selected") << 1 << 0 << QList<int>{4, 2, 2} << false;
}

void tst_FilteredEventDataModel::markDirty()
{
    QFETCH(int, board);
    QFETCH(int, item);
    QFETCH(QList<int>, entry);
    QFETCH(bool, dirty);

    DataModelFixture f;
    f.start(true);
    FilteredEventDataModel *model = f.status->eventSource;
    QAbstractItemModelTester tester(model);
    model->setBoard(board);
    model->setItem(item);
    // Created after the selection is made, so a reset from setBoard() or setItem() is not counted.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);

    f.model->alarmEntries().add(alarm(entry[0], entry[1], entry[2], 102));
    // Adding the entry sets the mark immediately, but the rows stay as they were until the tick.
    QCOMPARE(model->isDirty(), dirty);
    QCOMPARE(model->rowCount(), 0);
    if (dirty) {
        QTRY_COMPARE(resets.count(), 1);
        QVERIFY(!model->isDirty());
    } else {
        // A tick passes without a reset.
        QSignalSpy ticks(model->findChild<QTimer *>(), &QTimer::timeout);
        // Waiting for a real timeout gives the zero below its meaning; checked at once, it would
        // hold for a dirty table as well.
        QTRY_COMPARE(ticks.count(), 1);
        QCOMPARE(resets.count(), 0);
    }
}

void tst_FilteredEventDataModel::sectionSizes_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("last");

    QTest::newRow("none") << -1 << 158;
    QTest::newRow("SYSTEM") << 0 << 158;
    // Boards 1, 2 and 3 get the wide last column. Board 4, also a transformer, keeps the narrow
    // one.
    QTest::newRow("INPUT 1") << 1 << 546;
    QTest::newRow("INPUT 2") << 2 << 546;
    QTest::newRow("XFM 1") << 3 << 546;
    QTest::newRow("XFM 2") << 4 << 158;
    QTest::newRow("PBM") << 7 << 158;
}

void tst_FilteredEventDataModel::sectionSizes()
{
    QFETCH(int, board);
    QFETCH(int, last);
    DataModelFixture f;
    f.start();
    FilteredEventDataModel model(nullptr, f.model.get());
    model.setBoard(board);
    // Only the last width depends on the board; 195 and 35 are the same in every row.
    QCOMPARE(model.sectionSizes(), QList<int>({195, 35, last}));
}

void tst_FilteredEventDataModel::cells()
{
    DataModelFixture f;
    // This stored name comes back as the description of event 604 below. It is set before the
    // start, like the other configuration.
    f.store.preset(160, QStringLiteral("Leak"));
    f.start();
    Model::AlarmEntry contact = alarm(-2, 0, 0, 604);
    // A fixed time lets the date cell be worked out exactly. This entry is added first, so it ends
    // up in row 1.
    contact.time = QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0));
    f.model->alarmEntries().add(contact);
    f.model->alarmEntries().add(alarm(25, 0, 0, 22));

    FilteredEventDataModel model(nullptr, f.model.get());
    QAbstractItemModelTester tester(&model);
    // Board 7, item 0 lists both entries: the one at address 25, slot 0 as its own, and the
    // contact as a system entry.
    model.setBoard(7);
    model.setItem(0);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);

    // Newest match first.
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("Comm Bus Error"));
    // Role 300 is the severity: 1 for event 22, and 2 for the contact further down.
    QCOMPARE(model.index(0, 0).data(300).toInt(), 1);
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("Leak"));
    QCOMPARE(model.index(1, 0).data().toString(),
             QStringLiteral("%1 %2").arg(contact.time.toString(f.formats->dateFormatString()),
                                         contact.time.toString(f.formats->timeFormatString())));
    QCOMPARE(model.index(1, 2).data(300).toInt(), 2);
    // The custom roles answer in column 1 as well, which has no display text. 302 is one past the
    // last role and gives an invalid value.
    QCOMPARE(model.index(1, 1).data(299), QVariant(0));
    QCOMPARE(model.index(1, 1).data(301), QVariant(0));
    QVERIFY(!model.index(1, 1).data().isValid());
    QVERIFY(!model.index(1, 1).data(302).isValid());
    QCOMPARE(model.roleNames(),
             (QHash<int, QByteArray>{{299, "acknowledged"}, {300, "severity"}, {301, "alarmState"}}));

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date/Time"));
    // The middle column has an empty string as its header, whereas a section past the end gives an
    // invalid value.
    QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant(QString()));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
}

void tst_FilteredEventDataModel::rowsOutliveRemovedEntries()
{
    DataModelFixture f;
    f.start(true);
    FilteredEventDataModel *model = f.status->eventSource;
    model->setBoard(7);
    model->setItem(3);
    // Codes 100 to 119 on one breaker. With the newest on top, row r holds code 119 - r: row 0 is
    // 119 and row 19 is 100.
    for (int i = 0; i < 20; ++i)
        f.model->alarmEntries().add(alarm(25, 0, 3, 100 + i));
    // Builds the rows now, without waiting for the tick, so that they are in the table before the
    // entries go.
    model->refreshAlarmList();
    QCOMPARE(model->rowCount(), 20);

    // Every active entry goes; the table still reads its rows.
    f.model->alarmEntries().removeForNode(25, 0);
    QCOMPARE(f.model->alarmEntries().activeCount(), 0);
    // Removal marks the table just as adding does, and the 20 rows stay until the rebuild.
    QVERIFY(model->isDirty());
    QCOMPARE(model->rowCount(), 20);
    for (int row = 0; row < 20; ++row) {
        // The entries are already gone from the list, so text and severity must come from what the
        // table kept.
        QCOMPARE(model->index(row, 2).data().toString(), f.model->eventShortDescription(119 - row));
        QCOMPARE(model->index(row, 0).data(300).toInt(), f.model->eventCategory(119 - row));
    }
    // The next tick rebuilds from the empty list.
    QTRY_COMPARE(model->rowCount(), 0);
}

void tst_FilteredEventDataModel::formatChange()
{
    DataModelFixture f;
    f.start();
    // Both entries are at system level, so board 5 lists them with item 0 although it has no entry
    // of its own.
    f.model->alarmEntries().add(alarm(-2, 0, 0, 2));
    f.model->alarmEntries().add(alarm(-2, 0, 0, 106));
    FilteredEventDataModel model(nullptr, f.model.get());
    QAbstractItemModelTester tester(&model);
    model.setBoard(5);
    model.setItem(0);
    QCOMPARE(model.rowCount(), 2);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Picks the format not in force, so there is a real change to announce. One signal must then
    // span rows 0 to 1 of column 0.
    f.formats->setDateFormat(f.formats->dateFormat() == 0 ? 1 : 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1, 0));
    QCOMPARE(resets.count(), 0);
}

// The timers need an event loop but no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_FilteredEventDataModel)
#include "tst_filteredeventdatamodel.moc"
