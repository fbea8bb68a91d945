/*
 * Drives the remote-service operations presenter against a real data model and the shared comm
 * card records, with no screen involved. Input reaches it in two ways: the tests write card
 * records through setCard(), or set values on the model's orsana object. The results are read back
 * as model signals, as the text of the next-call field in a card, or as rows of the status table.
 * A card's counter serves as evidence of a write, so it is sampled after the setup writes and
 * before the action. The store is shared by the whole process, so it is released before each test
 * and each test then builds its own Fixture.
 */
#include "presenterfixture.h"

#include <orsana.h>
#include <orsanaservicesoperationspresenter.h>
#include <orsanaservicesstatusmodel.h>
#include <statusrecords.h>

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

using Status = Pelmora::OrsanaServicesStatusModel;

// Returns a copy of the record as it stands now. A later write doesn't show in it, so the tests
// call this again after each action.
CommCardRecord card(unsigned index)
{
    CommCardRecord record;
    GblDataReadCommCardRecord(&record, index);
    return record;
}

// Reads, changes and writes back, so the other fields of the card keep their contents, among them
// the requested next call that the tests inspect. An empty nextCall stands for a card that has
// reported nothing.
void setCard(unsigned index, quint16 enable, const char *nextCall, quint16 interval)
{
    CommCardRecord record = card(index);
    record.orsanaCfgEnable = enable;
    std::memset(record.orsanaNextCallDateTime, 0, sizeof record.orsanaNextCallDateTime);
    // Copies at most the field size less one and ends with a NUL, so a text that is too long is
    // cut instead of running into the next field.
    qstrncpy(record.orsanaNextCallDateTime, nextCall, sizeof record.orsanaNextCallDateTime);
    record.orsanaCallInterval = interval;
    GblDataWriteCommCardRecord(&record, index);
}

// Returns the whole field including its NUL bytes, since the length is given explicitly. That lets
// tests check what lies behind the text as well as the text.
QByteArray requested(unsigned index)
{
    const CommCardRecord record = card(index);
    return QByteArray(record.orsanaNextCallTimeSet, int(sizeof record.orsanaNextCallTimeSet));
}

// Adds the presenter under test to the common fixture, which supplies the model, the store, the
// presentation manager and setRole().
struct Fixture : PresenterFixture
{
    Fixture()
    {
        presenter = new App::OrsanaServicesOperationsPresenter(model.get(), *store, *pm->formatsSettingsPresenter());
        pm->registerOrsanaServicesOperations(presenter);
        // init() comes after registration, so the presenter is already known to the manager when
        // it starts.
        presenter->init();
    }
    // Gives the value column (1) of the row that shows this kind. A row that isn't in the view
    // gives a null string, so a comparison with an expected text fails cleanly instead of reading
    // an invalid index.
    QString row(Status::StatusRows kind) const
    {
        Status *table = presenter->orsanaServicesStatusModel();
        const int row = table->findRowFromView(kind);
        return row < 0 ? QString() : table->data(table->index(row, 1)).toString();
    }
    App::OrsanaServicesOperationsPresenter *presenter; // owned by pm
};

} // namespace

class tst_OrsanaServicesOperationsPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Drops the shared store before each test. Without it, card records and counters from one test
    // would reach the next, and checks such as card 1 having an empty request field would depend
    // on the order of tests.
    void init() { release_share(); }

    void operationRowsFollowTheRole();
    void cardSelection();
    void nextCallWrites_data();
    void nextCallWrites();
    void interval();
    void observerRefusals_data();
    void observerRefusals();
    void commands();
    void updaters();
};

// The operator gets one row more than the observer: 2 rows before a role is set, 3 as operator, 2
// again as observer. Going back down shows that the list also shrinks when the role changes in a
// running presenter.
void tst_OrsanaServicesOperationsPresenter::operationRowsFollowTheRole()
{
    Fixture fixture;
    QCOMPARE(fixture.presenter->operationListModel()->rowCount(), 2);
    fixture.setRole(Role::OperatorRole);
    QCOMPARE(fixture.presenter->operationListModel()->rowCount(), 3);
    fixture.setRole(Role::ObserverRole);
    QCOMPARE(fixture.presenter->operationListModel()->rowCount(), 2);
    // Selecting 3 while the observer's shorter list is in force has to give an empty panel, not a
    // leftover one.
    fixture.presenter->setSelectedOperation(3);
    QVERIFY(fixture.presenter->selectedOperationPanel().isEmpty());
    // Checked while the role is still observer: these flags say what the unit can do, not what the
    // user may do.
    QVERIFY(fixture.presenter->cleanBuffersSupported() && fixture.presenter->setFirstCallSupported()
            && fixture.presenter->setCallIntervalSupported());
}

void tst_OrsanaServicesOperationsPresenter::cardSelection()
{
    Fixture fixture;
    fixture.setRole(Role::OperatorRole);
    // Card 0 serves while card 1's remote service is off, enabled or not.
    setCard(0, 0, "2026-03-04 05:06:07", 60);
    // Card 1 carries different values, so reading the wrong card shows at once: 90 instead of 60,
    // or a date in 2027.
    setCard(1, 0, "2027-01-01 00:00:00", 90);
    QCOMPARE(fixture.presenter->scheduledCallInterval(), 60);
    QCOMPARE(fixture.presenter->firstCallDate(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    QCOMPARE(fixture.presenter->dateEndTime(), fixture.presenter->firstCallDate());
    // Just the time of day counts here. The date 2000-01-01 is dropped and the reported 2026-03-04
    // is kept, giving 2026-03-04 08:09:10.
    fixture.presenter->setDateEndTime(QDateTime(QDate(2000, 1, 1), QTime(8, 9, 10)));
    QVERIFY(requested(0).startsWith("2026-03-04 08:09:10\0"));
    // The number of NULs equals the field size, so card 1 received nothing.
    QCOMPARE(requested(1).count('\0'), requested(1).size());

    // Enabling card 1 moves the presenter over to it without a call to the presenter, so the
    // choice of card has to be made when a value is read or written, not once at init().
    setCard(1, 1, "2027-01-01 00:00:00", 90);
    QCOMPARE(fixture.presenter->scheduledCallInterval(), 90);
    // The reverse case: the date is taken and 23:00 is dropped, so the reported 00:00:00 remains.
    fixture.presenter->setFirstCallDate(QDateTime(QDate(2028, 2, 3), QTime(23, 0)));
    // The length 20 is 19 characters of text and the closing NUL. Without it the literal would be
    // cut at the NUL and the terminator wouldn't be compared.
    QCOMPARE(requested(1).left(20), QByteArray("2028-02-03 00:00:00\0", 20));
}

// A write replaces one half of the reported date and time and keeps the other. The rows cover a
// usable report, a write that changes nothing, and reports that can't supply the other half.
void tst_OrsanaServicesOperationsPresenter::nextCallWrites_data()
{
    QTest::addColumn<QByteArray>("reported");
    QTest::addColumn<bool>("dateWrite");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected"); // empty: nothing written; "TODAY"/"NOW" from the clock

    const QDateTime value(QDate(2030, 6, 7), QTime(12, 34, 56));
    QTest::newRow("date, reported time kept") << QByteArray("2026-03-04 05:06:07") << true << value
                                              << QStringLiteral("2030-06-07 05:06:07");
    // The times differ (01:01 against 05:06:07) but a date write compares dates alone, so nothing
    // may be written.
    QTest::newRow("same as reported, date") << QByteArray("2026-03-04 05:06:07") << true
                                            << QDateTime(QDate(2026, 3, 4), QTime(1, 1)) << QString();
    QTest::newRow("same as reported, time") << QByteArray("2026-03-04 05:06:07") << false
                                            << QDateTime(QDate(1999, 1, 1), QTime(5, 6, 7)) << QString();
    // With no report to take the other half from, the clock supplies it: today's date for a time
    // write, the current time for a date write.
    QTest::newRow("none reported, time") << QByteArray() << false << value << QStringLiteral("TODAY 12:34:56");
    QTest::newRow("none reported, date") << QByteArray() << true << value << QStringLiteral("2030-06-07 NOW");
    // Text that doesn't parse is treated like no report at all, so it expects the same results as
    // the two rows above.
    QTest::newRow("unparsable, time") << QByteArray("garbage") << false << value
                                      << QStringLiteral("TODAY 12:34:56");
    QTest::newRow("unparsable, date") << QByteArray("garbage") << true << value
                                      << QStringLiteral("2030-06-07 NOW");
}

void tst_OrsanaServicesOperationsPresenter::nextCallWrites()
{
    QFETCH(QByteArray, reported);
    QFETCH(bool, dateWrite);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);

    Fixture fixture;
    fixture.setRole(Role::OperatorRole);
    setCard(0, 1, reported.constData(), 60);
    // Leftovers past the new text must not survive its NUL.
    CommCardRecord record = card(0);
    // The last byte is left as it was read, zero in a fresh store, so the field stays terminated
    // while it is full of X.
    std::memset(record.orsanaNextCallTimeSet, 'X', sizeof record.orsanaNextCallTimeSet - 1);
    GblDataWriteCommCardRecord(&record, 0);
    // Taken after both setup writes, so a difference later comes from the presenter.
    const quint16 counter = card(0).counter;

    // Clock readings on both sides of the call bracket the moment the presenter read the clock
    // itself.
    const QDateTime before = QDateTime::currentDateTime();
    if (dateWrite)
        fixture.presenter->setFirstCallDate(value);
    else
        fixture.presenter->setDateEndTime(value);
    const QDateTime after = QDateTime::currentDateTime();

    // An unchanged counter proves that no write took place, which comparing the field alone
    // couldn't show if the same text were written again.
    if (expected.isEmpty()) {
        QCOMPARE(card(0).counter, counter);
        return;
    }
    QVERIFY(card(0).counter != counter);
    const QByteArray field = requested(0);
    const QByteArray text = field.left(field.indexOf('\0'));
    QCOMPARE(text.size(), 19);
    // Every byte behind the 19 characters has to be NUL, so the X filling is gone completely and
    // not just cut off by one terminator.
    QVERIFY(field.mid(19).count('\0') == field.size() - 19);
    const QDateTime written = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(written.isValid());
    if (expected.startsWith(QLatin1String("TODAY"))) {
        // Either date is accepted because midnight may pass between the two clock readings.
        QVERIFY(written.date() == before.date() || written.date() == after.date());
        QCOMPARE(written.time(), value.time());
    } else if (expected.endsWith(QLatin1String("NOW"))) {
        QCOMPARE(written.date(), value.date());
        const QTime t = written.time();
        // The text holds whole seconds, so the milliseconds are taken off the lower bound. With
        // before at 10:00:00.700, a written 10:00:00 would otherwise look too early.
        QVERIFY(t >= before.time().addMSecs(-before.time().msec()) && t <= after.time());
    } else {
        QCOMPARE(QString::fromLatin1(text), expected);
    }
}

// A repeated interval raises no second request: 120, 120, 15 gives two signals, carrying 120 and
// 15.
void tst_OrsanaServicesOperationsPresenter::interval()
{
    Fixture fixture;
    fixture.setRole(Role::OperatorRole);
    QSignalSpy requests(fixture.model.get(), &Model::DataModel::orsanaIntervalValueChanged);
    fixture.presenter->setScheduledCallInterval(120);
    fixture.presenter->setScheduledCallInterval(120);
    fixture.presenter->setScheduledCallInterval(15);
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests.at(0).at(0).toInt(), 120);
    QCOMPARE(requests.at(1).at(0).toInt(), 15);
}

void tst_OrsanaServicesOperationsPresenter::observerRefusals_data()
{
    QTest::addColumn<int>("action");
    // The number indexes the actions array in observerRefusals(), so this bound and that array
    // have to change together.
    for (int i = 0; i < 7; ++i)
        QTest::newRow(qPrintable(QStringLiteral("action %1").arg(i))) << i;
}

void tst_OrsanaServicesOperationsPresenter::observerRefusals()
{
    QFETCH(int, action);
    Fixture fixture;
    // The reported value differs from the dates and times used below, so the last two actions
    // would really write if they were let through. With equal values they'd be skipped for that
    // reason and the refusal wouldn't be tested.
    setCard(0, 1, "2026-03-04 05:06:07", 60);
    const quint16 counter = card(0).counter;
    Model::DataModel *model = fixture.model.get();
    QSignalSpy mode(model, &Model::DataModel::orsanaServiceModeResetStart);
    QSignalSpy reset(model, &Model::DataModel::orsanaResetDataStart);
    QSignalSpy manual(model, &Model::DataModel::orsanaManualCallStart);
    QSignalSpy delayed(model, &Model::DataModel::orsanaResetDelayedCallStart);
    QSignalSpy interval(model, &Model::DataModel::orsanaIntervalValueChanged);
    App::OrsanaServicesOperationsPresenter *p = fixture.presenter;
    // The first five actions show up as one of the five model signals, the last two as a write to
    // card 0. That's why both the spies and the counter are checked.
    const std::function<void()> actions[] = {
        [p] { p->setServiceMaintenanceMode(); },
        [p] { p->cleanOrsanaDataBuffer(); },
        [p] { p->initiateManualCall(); },
        [p] { p->resetDelayedCall(); },
        [p] { p->setScheduledCallInterval(30); },
        [p] { p->setFirstCallDate(QDateTime(QDate(2031, 1, 1), QTime(1, 1))); },
        [p] { p->setDateEndTime(QDateTime(QDate(2031, 1, 1), QTime(1, 1))); },
    };
    actions[action]();
    QCOMPARE(mode.count() + reset.count() + manual.count() + delayed.count() + interval.count(), 0);
    QCOMPARE(card(0).counter, counter);

    // The same action from a logged-in user does something.
    fixture.setRole(Role::OperatorRole);
    // Repeats the identical call. For the interval this also shows that the refused 30 wasn't
    // remembered, since a repeat of a remembered value would raise no signal.
    actions[action]();
    // The sum has to be exactly 1, so an action that raised two signals, or a signal and a card
    // write, would fail too.
    QCOMPARE(mode.count() + reset.count() + manual.count() + delayed.count() + interval.count()
                     + (card(0).counter != counter ? 1 : 0),
             1);
}

void tst_OrsanaServicesOperationsPresenter::commands()
{
    Fixture fixture;
    fixture.setRole(Role::OperatorRole);
    model::Orsana *orsana = fixture.model->orsana();
    QSignalSpy mode(fixture.model.get(), &Model::DataModel::orsanaServiceModeResetStart);
    QSignalSpy modeChanged(fixture.presenter, &App::OrsanaServicesOperationsPresenter::serviceMaintenanceModeChanged);
    orsana->operationMode.setValue(true);
    QCOMPARE(modeChanged.count(), 1);
    QCOMPARE(fixture.presenter->serviceMaintenanceMode(), 1);
    // The call takes no argument and asks for the opposite of the current mode: 0 while the mode
    // reads 1, then 1 once the model has gone back to false.
    fixture.presenter->setServiceMaintenanceMode();
    orsana->operationMode.setValue(false);
    fixture.presenter->setServiceMaintenanceMode();
    QCOMPARE(mode.count(), 2);
    QCOMPARE(mode.at(0).at(0).toInt(), 0);
    QCOMPARE(mode.at(1).at(0).toInt(), 1);

    // Call type 3 counts as a manual call being initiated, 2 doesn't.
    orsana->callType.setValue(3);
    QVERIFY(fixture.presenter->isManualCallInitating());
    orsana->callType.setValue(2);
    QVERIFY(!fixture.presenter->isManualCallInitating());
    // A countdown of 0 reads as a reset in progress; a remaining 30 doesn't.
    orsana->callRescheduledCountdown.setValue(0);
    QVERIFY(fixture.presenter->isDelayedCallResetting());
    orsana->callRescheduledCountdown.setValue(30);
    QVERIFY(!fixture.presenter->isDelayedCallResetting());
}

// Follows model changes into the status table and the presenter's signals. The shared list records
// who announced first, which separate spies couldn't tell.
void tst_OrsanaServicesOperationsPresenter::updaters()
{
    Fixture fixture;
    model::Orsana *orsana = fixture.model->orsana();
    Status *table = fixture.presenter->orsanaServicesStatusModel();
    QStringList order;
    connect(table, &QAbstractItemModel::dataChanged, this, [&] { order.append(QStringLiteral("table")); });
    connect(fixture.presenter, &Pelmora::IOrsanaServicesOperationsPresenter::isDelayedCallResettingChanged, this,
            [&] { order.append(QStringLiteral("delay")); });
    connect(fixture.presenter, &Pelmora::IOrsanaServicesOperationsPresenter::isManualCallInitatingChanged, this,
            [&] { order.append(QStringLiteral("manual")); });

    orsana->optionEnabled.setValue(true);
    orsana->optionPresent.setValue(true);
    QCOMPARE(fixture.row(Status::StatusRow), QStringLiteral("Enabled"));
    // The option is still enabled here, so its absence is shown as a communication failure and not
    // as disabled.
    orsana->optionPresent.setValue(false);
    QCOMPARE(fixture.row(Status::StatusRow), QStringLiteral("Device Communication Failure"));

    order.clear();
    orsana->callRescheduledCountdown.setValue(12);
    // The presenter's own signal has to come before the table's. value(0) gives an empty string if
    // nothing was recorded, so the check fails instead of reading past the end.
    QCOMPARE(order.value(0), QStringLiteral("delay"));
    QVERIFY(order.contains(QStringLiteral("table")));
    order.clear();
    orsana->callType.setValue(1);
    QCOMPARE(order.value(0), QStringLiteral("manual"));
    QCOMPARE(fixture.row(Status::CallTypeRow), QStringLiteral("Emergency Call"));

    orsana->connectionStatus.setValue(2);
    QCOMPARE(fixture.row(Status::ConnectionStatusRow), QStringLiteral("Connected"));
    // True reads as "Normal" in the table, and it is also the value for which
    // serviceMaintenanceMode() returns 1.
    orsana->operationMode.setValue(true);
    QCOMPARE(fixture.row(Status::OperatingModeRow), QStringLiteral("Normal"));
    orsana->operationMode.setValue(false);
    QCOMPARE(fixture.row(Status::OperatingModeRow), QStringLiteral("Service"));

    // The option is still marked absent from above, so this shows that disabled wins over the
    // communication failure.
    orsana->optionEnabled.setValue(false);
    QCOMPARE(fixture.row(Status::StatusRow), QStringLiteral("Disabled"));
}

QTEST_MAIN(tst_OrsanaServicesOperationsPresenter)
#include "tst_remoteserviceoperations.moc"
