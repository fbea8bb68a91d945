/*
 * Checks a status table with a label column and a value column, whose visible rows depend on its
 * first row. Setters store a value by kind; findRowFromView() turns a kind into its present row,
 * and the value is read back from column 1. A value set while its row is hidden is kept and shows
 * up once the rows appear, without a dataChanged. Tests of the other rows therefore set the first
 * row to something other than 0 before they read. Dates and times run through formats read from a
 * settings store in memory.
 */
#include "iformatssettings.h"
#include "memorysettings.h"
#include "orsanaservicesstatusmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Pelmora;
using Model = OrsanaServicesStatusModel;

namespace {

QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// Looks the row up on each call, because positions depend on what is shown. A kind that isn't
// shown has row -1, so callers enable the model first.
QString valueOf(const Model &model, Model::StatusRows kind)
{
    return model.index(model.findRowFromView(kind), 1).data().toString();
}

// Listed in row order; the tests compare it with column 0 as a whole, so a moved row fails.
const QStringList allLabels = {"Status", "Operating Mode", "Current Date/Time", "Last Call",
                               "Next Scheduled Call", "Delay Counter", "Call Interval",
                               "Connection Status", "Call Type"};

} // namespace

class tst_OrsanaServicesStatusModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    // Disabled shows the status row alone; any other status shows all nine
    // rows, each change of that kind through a reset.
    void operatingStatusRows_data();
    void operatingStatusRows();
    // Every value of every enumerated row, and "---" outside the lists.
    void valueTexts_data();
    void valueTexts();
    // Dates in the current formats; counters as numbers; a value equal to
    // the stored one is not announced; hidden rows are not announced.
    void settersAnnounce();
    // update() and a format change make views read the clock row again.
    void clockRow();
    // A custom row list starts at the initial values and hides behind its
    // first row while that reads 0.
    void supportedStatuses();

private:
    std::unique_ptr<MemorySettings> m_settings;
    std::unique_ptr<IFormatsSettings> m_formats;
};

void tst_OrsanaServicesStatusModel::init()
{
    m_settings = std::make_unique<MemorySettings>();
    // Fixed numeric formats keep the expected texts independent of the machine's locale.
    m_settings->stored.insert(QStringLiteral("All/DateFormat"), QStringLiteral("yyyy-MM-dd"));
    m_settings->stored.insert(QStringLiteral("All/TimeFormat"), QStringLiteral("hh:mm"));
    m_formats = std::make_unique<IFormatsSettings>(*m_settings);
    m_formats->init();
}

void tst_OrsanaServicesStatusModel::operatingStatusRows_data()
{
    // The status travels as a plain int, so that a number outside the enumeration, such as 7, can
    // be cast and tried too.
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("text");
    QTest::newRow("disabled") << 0 << QStringList{"Status"} << "Disabled";
    QTest::newRow("enabled") << 1 << allLabels << "Enabled";
    QTest::newRow("orsana failure") << 2 << allLabels << "Orsana Communication Failure";
    QTest::newRow("device failure") << 3 << allLabels << "Device Communication Failure";
    // An unknown status has no text of its own, but it is not 0, so the nine rows are shown.
    QTest::newRow("unknown") << 7 << allLabels << "---";
}

void tst_OrsanaServicesStatusModel::operatingStatusRows()
{
    QFETCH(int, status);
    QFETCH(QStringList, labels);
    QFETCH(QString, text);
    Model model(*m_formats);
    QAbstractItemModelTester tester(&model);
    // A new model starts disabled, with its status row alone.
    QCOMPARE(column(model, 0), QStringList({"Status"}));
    QCOMPARE(column(model, 1), QStringList({"Disabled"}));
    QCOMPARE(model.columnCount(), 2);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setOperatingStatus(Model::OperatingStatus(status));
    // Status 0 equals the initial one, so nothing is announced. The others take the table from one
    // row to nine, in a single reset.
    QCOMPARE(reset.count(), status == 0 ? 0 : 1);
    QCOMPARE(column(model, 0), labels);
    QCOMPARE(column(model, 1).first(), text);

    model.setOperatingStatus(Model::Disabled);
    QCOMPARE(model.rowCount(), 1);
}

void tst_OrsanaServicesStatusModel::valueTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    const QStringList modes = {"Normal", "Service"};
    // A text's position in the list is the enumeration value it belongs to: in the second list,
    // value 2 must read "Connected". Reordering a list breaks the match.
    for (int v = 0; v < modes.size(); ++v)
        QTest::addRow("mode %d", v) << int(Model::OperatingModeRow) << v << modes.at(v);
    const QStringList connections = {"Not Connected", "Waiting for Connection", "Connected",
                                     "Sending Data - Stage 1", "Sending Data - Stage 2", "Receiving Data",
                                     "UPS Online Session", "Closing Connection", "Call Delayed",
                                     "Sending Measures"};
    for (int v = 0; v < connections.size(); ++v)
        QTest::addRow("connection %d", v) << int(Model::ConnectionStatusRow) << v << connections.at(v);
    const QStringList types = {"Undefined", "Emergency Call", "Routine Call", "Manual Call", "Buffer Full Call"};
    for (int v = 0; v < types.size(); ++v)
        QTest::addRow("call type %d", v) << int(Model::CallTypeRow) << v << types.at(v);
    // The first value past the end of each list (2 modes, 10 connection states, 5 call types),
    // then one below zero.
    QTest::newRow("mode 2") << int(Model::OperatingModeRow) << 2 << "---";
    QTest::newRow("connection 10") << int(Model::ConnectionStatusRow) << 10 << "---";
    QTest::newRow("call type 5") << int(Model::CallTypeRow) << 5 << "---";
    QTest::newRow("call type -1") << int(Model::CallTypeRow) << -1 << "---";
}

void tst_OrsanaServicesStatusModel::valueTexts()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, text);
    Model model(*m_formats);
    QAbstractItemModelTester tester(&model);
    // Needed first: while the model is disabled, the row under test is not shown and can't be
    // read.
    model.setOperatingStatus(Model::Enabled);
    switch (kind) {
    case Model::OperatingModeRow:
        model.setOperatingMode(Model::OperatingMode(value));
        break;
    case Model::ConnectionStatusRow:
        model.setConnectionStatus(Model::ConnectionStatus(value));
        break;
    // The data holds three kinds, so what is left here is the call type.
    default:
        model.setCallType(Model::CallType(value));
        break;
    }
    QCOMPARE(valueOf(model, Model::StatusRows(kind)), text);
}

void tst_OrsanaServicesStatusModel::settersAnnounce()
{
    Model model(*m_formats);
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Hidden while disabled: stored, not announced.
    model.setCallDelay(4);
    QCOMPARE(changed.count(), 0);
    // Rows appear through a reset, which the dataChanged spy doesn't count, so the count starts
    // from 0 for the setters below.
    model.setOperatingStatus(Model::Enabled);
    QCOMPARE(valueOf(model, Model::DelayCounterRow), QStringLiteral("4"));
    // The cell holds the number itself; valueOf() would hide a change to text.
    QCOMPARE(model.index(model.findRowFromView(Model::DelayCounterRow), 1).data(), QVariant(4));

    // A null date-time shows as the formats show it: nothing but the blank.
    QCOMPARE(valueOf(model, Model::LastCallRow), QStringLiteral(" "));
    // A leap day, so that one day later must read 2024-03-01.
    const QDateTime call(QDate(2024, 2, 29), QTime(13, 45), Qt::LocalTime);
    model.setLastCall(call);
    model.setNextCall(call.addDays(1));
    model.setCallInterval(90);
    model.setConnectionStatus(Model::Connected);
    // One signal from each of the four setters above: last call, next call, interval and
    // connection status.
    QCOMPARE(changed.count(), 4);
    // The signal points at the value cell in column 1, not at the label.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(model.findRowFromView(Model::LastCallRow), 1));
    QCOMPARE(valueOf(model, Model::LastCallRow), QStringLiteral("2024-02-29 13:45"));
    QCOMPARE(valueOf(model, Model::NextScheduledCallRow), QStringLiteral("2024-03-01 13:45"));
    QCOMPARE(valueOf(model, Model::CallIntervalRow), QStringLiteral("90"));

    // Equal values are not announced.
    model.setLastCall(call);
    model.setCallInterval(90);
    model.setConnectionStatus(Model::Connected);
    // This mode and the call type below were never set in this test; they equal the model's
    // initial values, so they must stay silent as well.
    model.setOperatingMode(Model::NormalMode);
    model.setCallType(Model::UndefinedCall);
    model.setCallDelay(4);
    QCOMPARE(changed.count(), 4);

    // Hidden again when disabled, values kept.
    model.setOperatingStatus(Model::Disabled);
    model.setCallDelay(5);
    QCOMPARE(changed.count(), 4);
    model.setOperatingStatus(Model::Enabled);
    QCOMPARE(valueOf(model, Model::DelayCounterRow), QStringLiteral("5"));
    // The connection status was set before the model was disabled and has come through both
    // resets.
    QCOMPARE(valueOf(model, Model::ConnectionStatusRow), QStringLiteral("Connected"));
}

void tst_OrsanaServicesStatusModel::clockRow()
{
    Model model(*m_formats);
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.update(); // the clock row is hidden
    QCOMPARE(changed.count(), 0);

    model.setOperatingStatus(Model::Enabled);
    const int row = model.findRowFromView(Model::CurrentDateTimeRow);
    const QString shown = valueOf(model, Model::CurrentDateTimeRow);
    // Read after the shown text, so the minute may have turned in between: 10:59 shown and 11:00
    // now. The second comparison goes back 60 seconds to accept that.
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY2(shown == now.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                 || shown == now.addSecs(-60).toString(QStringLiteral("yyyy-MM-dd hh:mm")),
             qPrintable(shown));

    model.update();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(row, 1));

    // The change travels from the settings through the formats to the model, which announces the
    // clock row once more.
    m_settings->setSettingValue(ISettings::TimeFormat, QStringLiteral("hh:mm:ss"));
    QCOMPARE(changed.count(), 2);
    // Compares lengths alone, since the time moves on: 19 characters with seconds against 16
    // without.
    QCOMPARE(valueOf(model, Model::CurrentDateTimeRow).size(), QStringLiteral("yyyy-MM-dd hh:mm:ss").size());
}

void tst_OrsanaServicesStatusModel::supportedStatuses()
{
    Model model(*m_formats);
    QAbstractItemModelTester tester(&model);
    model.setOperatingStatus(Model::Enabled);
    // Set before the row list is replaced, to show that the new list doesn't take this value over.
    model.setCallType(Model::RoutineCall);

    model.setSupportedStatuses({Model::ConnectionStatusRow, Model::CallTypeRow});
    QCOMPARE(model.findRowFromView(Model::ConnectionStatusRow), 0);
    // The operating status is not in the new list, so it has no row.
    QCOMPARE(model.findRowFromView(Model::StatusRow), -1);
    // The first row is now the connection status. It starts at "Not Connected", value 0, and so
    // hides the call type.
    QCOMPARE(column(model, 0), QStringList({"Connection Status"}));
    QCOMPARE(column(model, 1), QStringList({"Not Connected"}));

    // Kinds not shown are ignored.
    model.setOperatingStatus(Model::Disabled);
    model.setCallDelay(3);
    model.setCallType(Model::ManualCall); // hidden behind the first row

    // Connected has value 2, not 0, so the second row appears. It shows the manual call stored
    // while it was hidden.
    model.setConnectionStatus(Model::Connected);
    QCOMPARE(column(model, 0), QStringList({"Connection Status", "Call Type"}));
    QCOMPARE(column(model, 1), QStringList({"Connected", "Manual Call"}));

    // Has to come before the call that warns; the test also fails if the warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, "remote-service status table needs at least one row");
    model.setSupportedStatuses({});
    // An empty list is turned down and the two rows stay as they were.
    QCOMPARE(model.rowCount(), 2);
}

QTEST_GUILESS_MAIN(tst_OrsanaServicesStatusModel)
#include "tst_orsanaservicesstatusmodel.moc"
