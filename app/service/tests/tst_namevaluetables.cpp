/*
 * Tests three name/value table models against records written to the shared store. A test writes a
 * record, calls the table's refresh slot and reads the value column back, with no need to wait for
 * the table's own timer. The last row, "Structure Version", shows how often the record has been
 * written since init() released the store, and the tests use it to tell a refill from a refresh
 * that changed nothing. Layout and refresh behaviour are checked by shared, data-driven tests,
 * while the text and number formats are checked per table.
 */
#include "namevaluetables.h"

#include <gbldata.h>
#include <recordtext.h>

#include <QAbstractItemModelTester>
#include <QtTest>

#include <functional>
#include <memory>

using namespace App;

namespace {

using Factory = std::function<QelModels::AbstractTableModel *()>;
using Writer = std::function<void()>;

// The table is created when the factory is called, inside the test and after init(), not while the
// data rows are being set up. The caller owns the result.
template<typename Table>
Factory make()
{
    return [] { return new Table; };
}

QVariant value(const QAbstractItemModel &model, int row)
{
    return model.data(model.index(row, 1), Qt::DisplayRole);
}

// Cells without a valid value appear as empty strings, so two columns can be compared as plain
// lists.
QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

// Calls the slot by name, so the tests need no access to it in C++. Table and caller share a
// thread, so the call runs at once and the new values can be read on the next line. If no such
// slot exists, invokeMethod() returns false and the test is marked as failed.
void refresh(QObject *table)
{
    QVERIFY(QMetaObject::invokeMethod(table, "refresh"));
}

} // namespace

// Needed for the two function types to serve as test data columns.
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Writer)

class tst_NameValueTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Each table: its labels, empty values before the first refresh, its
    // 5000 ms refresh timer, cells outside the two columns or the display
    // role, and the header.
    void layout_data();
    void layout();
    // The first refresh fills whatever the counter; later refreshes with
    // an unchanged counter signal nothing, except the input contact table,
    // which signals its value column every time; a moved counter refills.
    void refreshByCounter_data();
    void refreshByCounter();
    // Contact names: UTF-8, empty as "---", a full 30-byte name without NUL
    // shows exactly its 30 bytes; the counter in decimal.
    void inputContactValues();
    // Firmware update: a signed "Update In Process", texts as stored (UTF-8)
    // of full width, unsigned 16-bit fields.
    void firmwareUpdateValues();
    // System information: texts as stored, in characters of one to four
    // bytes (an empty one stays empty), the unsigned 16-bit words.
    void sysInfoValues();
};

// Runs before each test and each data row, which sets the write counter back to 0; the exact
// counts expected in the last row depend on it.
void tst_NameValueTables::init()
{
    release_share();
}

void tst_NameValueTables::layout_data()
{
    QTest::addColumn<Factory>("table");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVariant>("emptyValue");

    // Before its first refresh this table is expected to hold empty strings, while the other two
    // answer with an invalid QVariant.
    QTest::newRow("input contacts")
        << make<InputContactModel>()
        << QStringList{"Internal Contact 1", "Internal Contact 2", "Internal Contact 3", "Internal Contact 4",
                       "Internal Contact 5", "Internal Contact 6", "Internal Contact 7", "Internal Contact 8",
                       "External Contact 1", "External Contact 2", "Structure Version"}
        << QVariant(QString());
    QTest::newRow("firmware update")
        << make<FirmwareUpdateModel>()
        << QStringList{"Update In Process", "Version", "Image File", "State", "Core Number", "Type",
                       "Progress Percent", "FCS", "Structure Version"}
        << QVariant();
    QTest::newRow("system information")
        << make<SYSInfoModel>()
        << QStringList{"Model", "kVA Rating", "Model Number", "Serial Number", "Site ID", "Tag ID",
                       "System Status", "Mains Event Master", "Test Mode Active", "Structure Version"}
        << QVariant();
}

void tst_NameValueTables::layout()
{
    QFETCH(Factory, table);
    QFETCH(QStringList, labels);
    QFETCH(QVariant, emptyValue);

    const std::unique_ptr<QelModels::AbstractTableModel> model(table());
    QAbstractItemModelTester tester(model.get());

    QCOMPARE(model->rowCount(), labels.size());
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(column(*model, 0), labels);
    for (int row = 0; row < labels.size(); ++row)
        QCOMPARE(value(*model, row), emptyValue);

    // The timer is found as a child object of the table, so the table also takes it along when it
    // is destroyed.
    const QList<QTimer *> timers = model->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.first()->isActive());
    QVERIFY(!timers.first()->isSingleShot());
    QCOMPARE(timers.first()->interval(), 5000);

    // Filled first, so that the invalid answers below come from the position or the role asked for
    // and not from a cell that is still empty.
    refresh(model.get());
    QVERIFY(!model->data(model->index(0, 2)).isValid());
    QVERIFY(!model->data(model->index(0, 1), Qt::EditRole).isValid());
    QVERIFY(!model->data(model->index(0, 0), Qt::UserRole).isValid());
    // Rows count from 0, so labels.size() is one past the last row.
    QVERIFY(!model->data(model->index(labels.size(), 0)).isValid());
    QVERIFY(!model->data(QModelIndex()).isValid());
    QCOMPARE(model->headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Name")));
    QCOMPARE(model->headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Value")));
    QVERIFY(!model->headerData(2, Qt::Horizontal).isValid());
    QVERIFY(!model->headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
}

// The writers are only stored here and run in the middle of the test, after the first fill. Each
// sets one field, so that the refill has something to show besides the counter.
void tst_NameValueTables::refreshByCounter_data()
{
    QTest::addColumn<Factory>("table");
    QTest::addColumn<Writer>("write");
    QTest::addColumn<bool>("signalsUnchanged");

    QTest::newRow("input contacts") << make<InputContactModel>() << Writer([] {
        InputContactRecord r;
        setRecordText(r.messages[0], "Door");
        GblDataWriteInputContactRecord(&r);
    }) << true;
    QTest::newRow("firmware update") << make<FirmwareUpdateModel>() << Writer([] {
        FirmwareUpdateRecord r;
        r.state = 4;
        GblDataWriteFirmwareUpdateRecord(&r);
    }) << false;
    QTest::newRow("system information") << make<SYSInfoModel>() << Writer([] {
        SystemInfoRecord r;
        r.systemStatus = 16;
        GblDataWriteSystemInfoRecord(&r);
    }) << false;
}

void tst_NameValueTables::refreshByCounter()
{
    QFETCH(Factory, table);
    QFETCH(Writer, write);
    QFETCH(bool, signalsUnchanged);

    const std::unique_ptr<QelModels::AbstractTableModel> model(table());
    QAbstractItemModelTester tester(model.get());
    const int last = model->rowCount() - 1;
    // Created before the first refresh so that the first fill is counted too.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    // A fresh store: counter 0, still the first fill.
    refresh(model.get());
    QCOMPARE(changed.count(), 1);
    // One signal covers the whole value column, from row 0 to the last. Its empty role list means,
    // by Qt's convention, that any role may have changed.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model->index(0, 1));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model->index(last, 1));
    QVERIFY(changed.at(0).at(2).value<QVector<int>>().isEmpty());
    QCOMPARE(value(*model, last).toString(), QStringLiteral("0"));
    const QStringList filled = column(*model, 1);

    changed.clear();
    refresh(model.get());
    // The values must stay the same in either case; the tables differ only in whether they signal.
    QCOMPARE(changed.count(), signalsUnchanged ? 1 : 0);
    QCOMPARE(column(*model, 1), filled);

    // Moves the counter from 0 to 1, which is what makes the next refresh read the record again.
    write();
    changed.clear();
    refresh(model.get());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(value(*model, last).toString(), QStringLiteral("1"));
    QVERIFY(column(*model, 1) != filled);
}

void tst_NameValueTables::inputContactValues()
{
    InputContactRecord r;
    setRecordText(r.messages[0], QStringLiteral("Tür offen").toUtf8());
    // Fills the field to its last byte, leaving no terminator. Reading on beyond the 30 bytes
    // would run into the next name in the array, "Customer A".
    setRecordTextUnterminated(r.messages[7], QByteArray(30, 'I'));
    setRecordText(r.messages[8], "Customer A");
    setRecordTextUnterminated(r.messages[9], QByteArray(30, 'E'));
    // 299 does not fit in one byte: a counter cut to 8 bits would show 43.
    for (int i = 0; i < 299; ++i)
        GblDataWriteInputContactRecord(&r);

    InputContactModel model;
    refresh(&model);
    QCOMPARE(column(model, 1),
             QStringList({QStringLiteral("Tür offen"), "---", "---", "---", "---", "---", "---", QString(30, 'I'),
                          "Customer A", QString(30, 'E'), "299"}));
    QCOMPARE(value(model, 0).userType(), int(QMetaType::QString));
}

void tst_NameValueTables::firmwareUpdateValues()
{
    FirmwareUpdateRecord r;
    r.updateInProcess = -5;
    setRecordTextUnterminated(r.version, QByteArray(32, 'V'));
    // The unit's side writes and reads this record's texts as Latin-1.
    QByteArray image(120, 'f');
    // 0xE9 is é in Latin-1. Row 2 is expected to show that one character followed by 119 times f,
    // so 120 stored bytes give 120 characters.
    image[0] = char(0xE9);
    setRecordTextUnterminated(r.imageFile, image);
    r.state = 0xFFFF;
    r.coreNumber = 2;
    r.type = 0x8000;
    r.progressPercent = 100;
    // Shown as it was set, 43981 in decimal: writing this record does not replace the field.
    r.fcs = 0xABCD;
    GblDataWriteFirmwareUpdateRecord(&r);

    FirmwareUpdateModel model;
    refresh(&model);
    QCOMPARE(value(model, 0), QVariant(-5));
    QCOMPARE(value(model, 0).userType(), int(QMetaType::Int));
    QCOMPARE(value(model, 1).toString(), QString(32, 'V'));
    QCOMPARE(value(model, 2).toString(), QStringLiteral("\u00e9") + QString(119, 'f'));
    // Rows 3 to 8 in order, ending with the counter after one write. 0xFFFF and 0x8000 must read
    // 65535 and 32768; taken as signed 16-bit numbers they would be -1 and -32768.
    const QList<int> words{0xFFFF, 2, 0x8000, 100, 0xABCD, 1};
    for (int i = 0; i < words.size(); ++i) {
        const QVariant cell = value(model, 3 + i);
        QCOMPARE(cell.userType(), int(QMetaType::UShort));
        QCOMPARE(cell.toString(), QString::number(words.at(i)));
    }
}

void tst_NameValueTables::sysInfoValues()
{
    SystemInfoRecord r;
    // Mixes characters of one, two (é), three (€) and four bytes in UTF-8. The last one lies
    // outside the 16-bit range and takes two QChars, so a conversion working character by
    // character would break it.
    const QString name = QStringLiteral("Usin\u00e9 \u20ac") + QString::fromUtf8("\xf0\x9f\x98\x80");
    setRecordUtf8(r.model, name);
    setRecordTextUnterminated(r.kvaRating, QByteArray(30, 'K'));
    setRecordText(r.tagId, "T-7");
    r.systemStatus = 32;
    r.mainsEventMaster = 3;
    r.testModeActive = 1;
    GblDataWriteSystemInfoRecord(&r);
    GblDataWriteSystemInfoRecord(&r);

    SYSInfoModel model;
    refresh(&model);
    // The three texts left unset stay empty, without the "---" that the contact table shows. The
    // final "2" is the counter after the two writes.
    QCOMPARE(column(model, 1),
             QStringList({name, QString(30, 'K'), "", "", "", "T-7", "32", "3", "1", "2"}));
    // An unset text is still a QString and not an invalid variant once the table has been
    // refreshed.
    QCOMPARE(value(model, 2).userType(), int(QMetaType::QString));
    QCOMPARE(value(model, 9).userType(), int(QMetaType::UShort));
}

// The QCoreApplication made here is also what lets the tables' timers start, which layout()
// checks.
QTEST_GUILESS_MAIN(tst_NameValueTables)
#include "tst_namevaluetables.moc"
