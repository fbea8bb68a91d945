/*
 * Tests the tables that turn binary fixture records into rows of labels and values. Most
 * data-driven cases pair a Writer, which fills a record and sends it through the store, with a
 * Factory, which builds the table; the test body runs them in that order, because a table reads
 * the store while it is constructed. The store is the state the cases share, and init() releases
 * it before each one. The remaining tests drive a table or a tree directly and check what a
 * language change, a rebuild or a delayed update does to rows, names and timing.
 */
#include "configrecordtables.h"
#include "diagmodeltree.h"
#include "diagnosticparameterinformationmodel.h"
#include "statusrecordtables.h"

#include <gbldata.h>
#include <recordtext.h>

#include <QtTest>

#include <functional>
#include <memory>

using namespace App;

namespace {

// Writes fixture records into the store; answers the last word the store
// wrote into the table's record (its checksum or change counter).
using Writer = std::function<quint16()>;
using Factory = std::function<ParameterInformationModels *()>;

// Defers building a table for a whole record: nothing is read from the store until the returned
// function runs, so a test can write its fixture first. The caller owns the new table. The lambda
// captures the name pointer, not its characters, so the text has to outlive the Factory, as the
// string literals passed here do.
template<typename Table>
Factory single(const char *name, int recordIndex)
{
    return [=] { return new Table(nullptr, nullptr, nullptr, QString::fromLatin1(name), recordIndex); };
}

// Like single(), for a table that shows one array element of a record. Both indexes count from 0,
// so "CT 102" is built with entry 101.
template<typename Table>
Factory entry(const char *name, int recordIndex, int entryIndex)
{
    return [=] {
        return new Table(nullptr, nullptr, nullptr, QString::fromLatin1(name), recordIndex, entryIndex);
    };
}

QByteArray repeated(char c, int n)
{
    return QByteArray(n, c);
}

// Writes one record `times` times and answers the store's last word.
template<typename Record>
quint16 writeRecord(int (*write)(Record *, unsigned), Record record, unsigned index, int times = 1)
{
    // The record is a by-value copy, so the store writes into this copy and the caller's record
    // stays as it was. Repeating matters for records that end in a change counter: 16 writes are
    // expected to leave 0x10 there.
    for (int i = 0; i < times; ++i)
        write(&record, index);
    quint16 last;
    // Copying bytes avoids any demand on alignment. The offset counts back from the end of the
    // struct, which is right as long as Record ends in its 16-bit word with no padding after it.
    std::memcpy(&last, reinterpret_cast<const char *>(&record) + sizeof(Record) - 2, 2);
    return last;
}

// A translator that knows one text of one context.
class OneTextTranslator : public QTranslator
{
public:
    // Keeps the two pointers, not copies of the texts, so context and source must outlive the
    // translator.
    OneTextTranslator(const char *context, const char *source, QString translation)
        : m_context(context), m_source(source), m_translation(std::move(translation))
    {
    }
    // A QTranslator with no file loaded counts as empty, so the override has to say that there is
    // a text to offer.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Compares contents, since the pointers Qt passes in come from other literals. A null
        // QString for a miss lets QCoreApplication::translate() go on to the next translator and
        // finally to the source text, so labels other than the one known here stay untranslated.
        return qstrcmp(context, m_context) == 0 && qstrcmp(source, m_source) == 0 ? m_translation : QString();
    }

private:
    const char *m_context;
    const char *m_source;
    QString m_translation;
};

} // namespace

// addColumn() and QFETCH handle cells by meta type, so both function types must be declared. The
// macro has to stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Factory)

class tst_RecordTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Fixture records written through the store and decoded: each case
    // names rows (label -> value and variant type) of one table; bit
    // fields, little-endian words, signed and unsigned 32-bit fields,
    // floats, full-width texts and the last entries of a record.
    void decodedRows_data();
    void decodedRows();
    // Single-record tables are named after the word the store wrote last;
    // entry tables keep the name they were given.
    void modelName_data();
    void modelName();
    // Every table has its fixed number of rows, index-parallel labels and
    // values, and its labels in the record's order where that matters.
    void rowLayout_data();
    void rowLayout();
    // A record index outside its type's range, or an entry outside the
    // record, gives no rows and the given name.
    void outOfRange_data();
    void outOfRange();
    // A table is a snapshot: a later store write shows only after the next
    // language change, which re-reads values and re-translates labels
    // (in the table's own class context) together.
    void refillOnLanguageChange();
    // A rebuild names the rows of its many tables once, with the translator
    // of that rebuild, per table kind.
    void treeRebuildTranslatesAgain();
    // The header table: the given name, no rows.
    void headerTable();
    // Two update requests 300 ms apart give one handleChanges(), 1000 ms
    // after the first: the second request does not restart the timer.
    void requestUpdateCoalesces();
};

void tst_RecordTables::init()
{
    // Qt Test calls init() before each test function and again before each data row. Expectations
    // such as 0x10 after 16 writes, or 0x0 for a record never written, count on a store that no
    // earlier row has touched.
    release_share();
}

void tst_RecordTables::decodedRows_data()
{
    // Qt Test runs this function once, before init() is called for the first row. The cells
    // therefore hold functions rather than results: a record written right here would come before
    // the release of the store.
    QTest::addColumn<Writer>("write");
    QTest::addColumn<Factory>("table");
    QTest::addColumn<QVariantMap>("rows");

    QTest::newRow("PBM unit: word 0x0041 at 36, full-width name") << Writer([] {
        PbmUnitConfig r;
        setRecordTextUnterminated(r.unitName, repeated('U', 34));
        // 0x4141 is "AA" in ASCII. The name fills its 34 bytes without a terminating zero, so a
        // decoder that ran on into the address would produce extra letters.
        r.unitAddress = 0x4141;
        // Sets bits 0 and 6. Bit 0 is expected as Cross Config Enable, the five flags after it as
        // 0, and the rest of the word as Enables Unused: 0x0041 >> 6 = 1.
        r.flags = 0x0041;
        return writeRecord(GblDataWritePbmUnitConfig, r, 5);
    }) << single<PbmUnitConfigParameterInformationModel>("PBM 6", 5)
        << QVariantMap{{"Unit Name", QString(34, 'U')},
                       {"Unit Address", 0x4141},
                       {"Cross Config Enable", 1},
                       {"Event Latching Enable", 0},
                       {"AutoZero Enable", 0},
                       {"Zero Phase Seq Enable", 0},
                       {"LEPO Enable", 0},
                       {"REPO Enable", 0},
                       {"Enables Unused", 1}};

    QTest::newRow("SFM unit: word 0x0041 at 36, UTF-8 name") << Writer([] {
        SfmUnitConfig r;
        // Three characters but four bytes in UTF-8, so a decoder that took each byte for a
        // character would give a longer name.
        setRecordText(r.unitName, QStringLiteral("Süd").toUtf8());
        // The same word as in the PBM row but divided differently: here the two set bits are
        // expected in Enables Unused and Enables Unused2.
        r.flags = 0x0041;
        // All bits set tells an unsigned word, 65535, from a signed one, which would read -1.
        r.reserved2[2] = 0xFFFF;
        return writeRecord(GblDataWriteSfmUnitConfig, r, 0);
    }) << single<SfmUnitConfigParameterInformationModel>("SFM 1", 0)
        << QVariantMap{{"Unit Name", QStringLiteral("Süd")},
                       {"Enables Unused", 1},
                       {"Event Latching Enable", 0},
                       {"REPO Enable", 0},
                       {"Enables Unused2", 1},
                       {"reserved2[2]", 0xFFFF}};

    QTest::newRow("XFM unit: byte 0xCC at 40, enables at 102-108") << Writer([] {
        XfmUnitConfig r;
        // 0xCC is 1100 1100 in binary. From the low end, each input has one Aux bit, one Bell bit
        // and a two-bit Form, which gives 0, 0, 3 for Input1 and the same again for Input2.
        r.breakerBits = 0xCC;
        r.breakerBitsUnused = 0x7F;
        r.eventEnables[3] = 0x01;     // byte 105: bit 24 only
        // The twelve set bits are expected as one number in Main Unused: 0xFFF0 >> 4 = 0x0FFF.
        r.inputEnables = 0xFFF0;      // bits 4-15 of the word at 106
        r.neutralFlags = 0x0001;
        r.reserved4[8] = 0x0102;
        return writeRecord(GblDataWriteXfmUnitConfig, r, 1);
    }) << single<XfmUnitConfigParameterInformationModel>("XFM 2", 1)
        << QVariantMap{{"Input1 Breaker Aux", 0},
                       {"Input1 Breaker Bell", 0},
                       {"Input1 Breaker Form", 3},
                       {"Input2 Breaker Aux", 0},
                       {"Input2 Breaker Bell", 0},
                       {"Input2 Breaker Form", 3},
                       {"Breaker Unused", 0x7F},
                       {"Neutral OC Warn Enable", 1},
                       {"Panel Enables Uunsed", 0},
                       {"Input2 Excessive vTHD Enable", 0},
                       {"Input1 Trip Enable", 0},
                       {"Main Unused", 0x0FFF},
                       {"Main Neutral Switched", 1},
                       {"reserved4[8]", 0x0102}};

    QTest::newRow("PBM CT: last entry 101, float 1.0, byte 7 = 0x03") << Writer([] {
        PbmCtConfig r;
        // A different level in the entry before: a table reading one element too early would show
        // 7.5 instead of 1.0.
        r.cts[100].autoZeroLevel = 7.5f;
        r.cts[101].primaryRatio = 0xFFFF;
        r.cts[101].secondaryRatio = 5;
        r.cts[101].signalPathId = 0xFE;
        // Bit 0 is the polarity and the upper seven bits form one number, 0x03 >> 1 = 1. Masking
        // without the shift would give 2.
        r.cts[101].flags = 0x03;
        r.cts[101].autoZeroLevel = 1.0f;
        return writeRecord(GblDataWritePbmCtConfig, r, 3);
    }) << entry<PbmCTConfigParameterInformationModel>("CT 102", 3, 101)
        << QVariantMap{{"Primary Ratio", 65535},
                       {"Secondary Ratio", 5},
                       {"Signal PathID", 254},
                       {"Polarity Invert", 1},
                       {"Unused", 1},
                       {"AutoZero Level", 1.0f}};

    QTest::newRow("XFM CT: last entry 4, byte 7 = 0x02") << Writer([] {
        XfmCtConfig r;
        r.cts[4].flags = 0x02;
        r.cts[4].autoZeroLevel = -0.25f;
        return writeRecord(GblDataWriteXfmCtConfig, r, 0);
    }) << entry<XfmCtConfigParameterInformationModel>("CT 5", 0, 4)
        << QVariantMap{{"Polarity Invert", 0},
                       {"Unused", 1},
                       {"AutoZero Level", -0.25f}};

    QTest::newRow("SFM CT: last entry 65") << Writer([] {
        SfmCtConfig r;
        r.cts[65].voltageIndex = 3;
        // Fills both parts of the byte: polarity 1, and 0xFF >> 1 = 127 for the other seven bits.
        r.cts[65].flags = 0xFF;
        return writeRecord(GblDataWriteSfmCtConfig, r, 5);
    }) << entry<SfmCTConfigParameterInformationModel>("CT 66", 5, 65)
        << QVariantMap{{"Voltage Index", 3}, {"Polarity Invert", 1}, {"Unused", 127}};

    QTest::newRow("PBM panel: full-width names, main breaker") << Writer([] {
        PbmPanelConfig r;
        setRecordTextUnterminated(r.panelName, repeated('P', 34));
        r.panelIsInstalled = 0x5050;
        // Bit 0 clear and bit 1 set: Branch Neutral Supported must be 0 and Selectable Pole
        // Phasing 1, so exchanged flags fail.
        r.flags = 0x0002;
        setRecordTextUnterminated(r.mainBreaker.name, repeated('M', 26));
        r.mainBreaker.breakerRatings = 0x4D4D;
        // One byte holds two rows: the low nibble is PoleCnt, 3, and the high nibble Placement, 5.
        // Unequal halves make a swap visible.
        r.mainBreaker.poles = 0x53;
        r.mainBreaker.bamLocation = 7;
        r.mainBreaker.bamPosition = 9;
        r.mainBreaker.neutralFlags = 0x01;
        r.mainBreaker.reserved8[2] = 0x0203;
        return writeRecord(GblDataWritePbmPanelConfig, r, 11);
    }) << single<PbmPanelConfigParameterInformationModel>("PBM 6 B", 11)
        << QVariantMap{{"Panel Name", QString(34, 'P')},
                       {"Panel Is Installed", 0x5050},
                       {"Branch Neutral Supported", 0},
                       {"Selectable Pole Phasing", 1},
                       {"Main Breaker Name", QString(26, 'M')},
                       {"Breaker Ratings", 0x4D4D},
                       {"PoleCnt", 3},
                       {"Placement", 5},
                       {"BAM Location", 7},
                       {"BAM Position", 9},
                       {"Main Neutral Switched", 1},
                       {"reserved8[2]", 0x0203}};

    QTest::newRow("PBM branch: last entry 83, ending at byte 4005") << Writer([] {
        PbmPanelConfig r;
        // Entry 82 differs from entry 83 in this field, so an index that is off by one fails on
        // Breaker Event Enables.
        r.breakers[82].breakerEventEnables = 1;
        setRecordTextUnterminated(r.breakers[83].name, repeated('B', 26));
        r.breakers[83].breakerRating = 0x4242;
        // The row is expected to be 2, so the set bits of the high nibble must not reach it.
        r.breakers[83].neutralPosition = 0xF2;
        r.breakers[83].breakerEventEnables = 0xBEEF;
        return writeRecord(GblDataWritePbmPanelConfig, r, 0);
    }) << entry<PbmBranchConfigParameterInformationModel>("Branch 84", 0, 83)
        << QVariantMap{{"Breaker Name", QString(26, 'B')},
                       {"Breaker Rating", 0x4242},
                       {"Neutral Position", 2},
                       {"Breaker Event Enables", 0xBEEF}};

    QTest::newRow("SFM panel: full-width name, main breaker") << Writer([] {
        SfmPanelConfig r;
        setRecordTextUnterminated(r.panelName, repeated('Q', 34));
        r.reserved1[0] = 0x5151;
        setRecordTextUnterminated(r.mainBreaker.name, repeated('N', 26));
        r.mainBreaker.position = 4;
        r.mainBreaker.bamLocation = 7;
        r.mainBreaker.bamPosition = 9;
        return writeRecord(GblDataWriteSfmPanelConfig, r, 2);
    }) << single<SfmPanelConfigParameterInformationModel>("SFM 3", 2)
        << QVariantMap{{"Panel Name", QString(34, 'Q')},
                       {"reserved1[0]", 0x5151},
                       {"Main Breaker Name", QString(26, 'N')},
                       {"Position", 4},
                       {"BAM Location", 7},
                       {"BAM Position", 9}};

    QTest::newRow("SFM subfeed: last entry 11, ending at byte 923") << Writer([] {
        SfmPanelConfig r;
        setRecordTextUnterminated(r.subfeeds[11].name, repeated('S', 26));
        r.subfeeds[11].breakerRating = 0x5353;
        r.subfeeds[11].poles = 0x24;
        r.subfeeds[11].bamLocation = 7;
        r.subfeeds[11].bamPosition = 9;
        // This field is checked under the row label "reserved2[2]", which is what the subfeed
        // table calls it. Entry 10 gets another value in the same field to expose a read of the
        // neighbouring entry.
        r.subfeeds[11].reserved5[2] = 0x1234;
        r.subfeeds[10].reserved5[2] = 0x0001;
        return writeRecord(GblDataWriteSfmPanelConfig, r, 5);
    }) << entry<SfmSubfeedConfigParameterInformationModel>("Subfeed 12", 5, 11)
        << QVariantMap{{"Breaker Name", QString(26, 'S')},
                       {"Breaker Rating", 0x5353},
                       {"PoleCnt", 4},
                       {"Placement", 2},
                       {"BAM Location", 7},
                       {"BAM Position", 9},
                       {"reserved2[2]", 0x1234}};

    QTest::newRow("node status: all bits at 4 and 8") << Writer([] {
        NodeStatusRecord r;
        r.communicationStatus = 2;
        // The same bits go into two fields with different results: the time row is unsigned and
        // expects 4294967295, the config error row is signed and expects -1.
        r.communicationFailureTime = -1;
        r.receiveConfigError = -1;
        r.firmwareIncompatible = 0x7FFFFFFF;
        return writeRecord(GblDataWriteNodeStatusRecord, r, 63);
    }) << single<BoardCommunicationParameterInformationModel>("Node 63", 63)
        << QVariantMap{{"Communication Status", 2},
                       {"Communication Failure Time", 4294967295u},
                       {"Receive Config Error", -1},
                       {"Firmware Incompatible", 0x7FFFFFFF},
                       {"Structure Version", 1}};

    QTest::newRow("board enable: logical id map") << Writer([] {
        BoardEnableRecord r;
        r.boardEnabled = -2;
        r.configInitd = 1;
        // Each slot gets its own value, so a shifted map shows: slot 12 must read 12 + 20 = 32.
        for (int i = 0; i < BoardEnableRecord::NumSlots; ++i)
            r.logicalIdMap[i] = quint8(i + 20);
        // rowLayout_data() expects no row between the last map slot and Structure Version. If 0x99
        // turned up in either of them, the offset would be wrong.
        r.reserved = 0x99;
        return writeRecord(GblDataWriteBoardEnableRecord, r, 22);
    }) << single<BoardEnabledParameterInformationModel>("SFM 6", 22)
        << QVariantMap{{"Board Enabled", -2},
                       {"Config Initd", 1},
                       {"Logical ID Map[0]", 20},
                       {"Logical ID Map[12]", 32},
                       {"Structure Version", 1}};

    QTest::newRow("comm card: full-width 65-byte name, unsigned time") << Writer([] {
        CommCardRecord r;
        setRecordTextUnterminated(r.systemName, repeated('Y', 65));
        setRecordText(r.modelIdentity, "next");
        setRecordTextUnterminated(r.orsanaNextCallTimeSet, repeated('T', 52));
        r.orsanaCallIntervalSet = 0x5454;
        r.lastHeartbeatTime = -2;
        r.orsanaResetOrsanaSet = 0xFFFF;
        return writeRecord(GblDataWriteCommCardRecord, r, 1);
    }) << single<MonAgentInfoParameterInformationModel>("Card 1", 1)
        << QVariantMap{{"System Name", QString(65, 'Y')},
                       {"Model Identity", QStringLiteral("next")},
                       {"Orsana Next Call Time Set", QString(52, 'T')},
                       {"Orsana Call Interval Set", 0x5454},
                       {"Last Heartbeat Time", 4294967294u},
                       {"Orsana Reset Orsana Set", 0xFFFF}};
}

void tst_RecordTables::decodedRows()
{
    QFETCH(Writer, write);
    QFETCH(Factory, table);
    QFETCH(QVariantMap, rows);

    // The write has to come first, because the table takes its values from the store in its
    // constructor and does not follow later writes.
    write();
    const std::unique_ptr<ParameterInformationModels> model(table());
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const int row = model->parameterNames.indexOf(it.key());
        QVERIFY2(row >= 0, qPrintable(it.key()));
        // Equal first and last positions mean that the label occurs once, so the value compared
        // below cannot belong to a namesake.
        QCOMPARE(model->parameterNames.lastIndexOf(it.key()), row);
        const QVariant actual = model->parameterValues.at(row);
        // QVariant's == converts between number types, so an int 1 equals an unsigned 1. Comparing
        // the types first is what pins down the signed, unsigned and float rows.
        QVERIFY2(actual.userType() == it.value().userType(),
                 qPrintable(it.key() + QLatin1String(": ") + QLatin1String(actual.typeName())));
        QCOMPARE(actual, it.value());
    }
}

void tst_RecordTables::modelName_data()
{
    QTest::addColumn<Writer>("write");
    QTest::addColumn<Factory>("table");
    QTest::addColumn<QString>("name"); // %1: the hex digits of the word the store wrote

    // The count is spelled out, 16 = 0x10, so this case does not depend on the word that
    // writeRecord() reads back.
    QTest::newRow("comm card written 16 times") << Writer([] {
        return writeRecord(GblDataWriteCommCardRecord, CommCardRecord{}, 0, 16);
    }) << single<MonAgentInfoParameterInformationModel>("Card 0", 0) << QStringLiteral("Card 0 - 0x10");
    // 171 = 10 * 16 + 11 gives AB, which also checks that hex letters come out in upper case.
    QTest::newRow("node status written 171 times") << Writer([] {
        return writeRecord(GblDataWriteNodeStatusRecord, NodeStatusRecord{}, 4, 171);
    }) << single<BoardCommunicationParameterInformationModel>("XFM 1", 4) << QStringLiteral("XFM 1 - 0xAB");
    // A valid index whose record was never written still gets a suffix, a bare 0x0 without
    // padding. The Writer's result goes unused, as the expected name has no %1.
    QTest::newRow("board enable never written") << Writer([] { return quint16(0); })
                                                << single<BoardEnabledParameterInformationModel>("PBM 1", 5)
                                                << QStringLiteral("PBM 1 - 0x0");
    // The checksum is not worked out in the test: modelName() replaces %1 with the word the store
    // left in the record.
    QTest::newRow("PBM unit checksum") << Writer([] {
        PbmUnitConfig r;
        setRecordText(r.unitName, "Unit");
        return writeRecord(GblDataWritePbmUnitConfig, r, 0);
    }) << single<PbmUnitConfigParameterInformationModel>("PBM 1", 0) << QStringLiteral("PBM 1 - 0x%1");
    QTest::newRow("PBM panel checksum") << Writer([] {
        PbmPanelConfig r;
        r.breakers[83].breakerEventEnables = 0x4321;
        return writeRecord(GblDataWritePbmPanelConfig, r, 3);
    }) << single<PbmPanelConfigParameterInformationModel>("PBM 2 B", 3) << QStringLiteral("PBM 2 B - 0x%1");
    QTest::newRow("XFM unit checksum") << Writer([] {
        XfmUnitConfig r;
        r.mainPowerRating = 150;
        return writeRecord(GblDataWriteXfmUnitConfig, r, 0);
    }) << single<XfmUnitConfigParameterInformationModel>("XFM 1", 0) << QStringLiteral("XFM 1 - 0x%1");
    QTest::newRow("SFM unit checksum") << Writer([] {
        SfmUnitConfig r;
        r.unitAddress = 3;
        return writeRecord(GblDataWriteSfmUnitConfig, r, 4);
    }) << single<SfmUnitConfigParameterInformationModel>("SFM 5", 4) << QStringLiteral("SFM 5 - 0x%1");
    QTest::newRow("SFM panel checksum") << Writer([] {
        SfmPanelConfig r;
        r.subfeedCount = 12;
        return writeRecord(GblDataWriteSfmPanelConfig, r, 1);
    }) << single<SfmPanelConfigParameterInformationModel>("SFM 2", 1) << QStringLiteral("SFM 2 - 0x%1");
    // Without %1 the name is compared as it stands, so a suffix added to an entry table would
    // fail.
    QTest::newRow("CT entry keeps its name") << Writer([] {
        return writeRecord(GblDataWritePbmCtConfig, PbmCtConfig{}, 0);
    }) << entry<PbmCTConfigParameterInformationModel>("CT 1", 0, 0) << QStringLiteral("CT 1");
    QTest::newRow("subfeed entry keeps its name") << Writer([] {
        return writeRecord(GblDataWriteSfmPanelConfig, SfmPanelConfig{}, 0);
    }) << entry<SfmSubfeedConfigParameterInformationModel>("Subfeed 1", 0, 0) << QStringLiteral("Subfeed 1");
}

void tst_RecordTables::modelName()
{
    QFETCH(Writer, write);
    QFETCH(Factory, table);
    QFETCH(QString, name);

    const quint16 word = write();
    const std::unique_ptr<ParameterInformationModels> model(table());
    // toUpper() is applied to the digits alone, which leaves the x of 0x in lower case. Testing
    // for %1 first keeps arg() from warning about a missing place marker.
    const QString expected = name.contains(QLatin1String("%1"))
            ? name.arg(QString::number(word, 16).toUpper())
            : name;
    QCOMPARE(model->modelName(), expected);
    QCOMPARE(model->modelStatus(), 0);
    QVERIFY(model->showStatus());
    // The rows live in parameterNames and parameterValues; these two lists must stay empty, for
    // entry tables as well.
    QVERIFY(model->valueList().isEmpty());
    QVERIFY(model->componentList().isEmpty());
}

void tst_RecordTables::rowLayout_data()
{
    // There is no Writer column: counts and labels must come out right even for a record that was
    // never written.
    QTest::addColumn<Factory>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("sequence"); // consecutive labels, in this order

    QTest::newRow("PBM unit") << single<PbmUnitConfigParameterInformationModel>("u", 0) << 16
                              << QStringList{"REPO Enable", "Enables Unused", "Metering Update %"};
    QTest::newRow("SFM unit") << single<SfmUnitConfigParameterInformationModel>("u", 0) << 16
                              << QStringList{"Unit Address", "Enables Unused", "Event Latching Enable"};
    QTest::newRow("XFM unit") << single<XfmUnitConfigParameterInformationModel>("u", 0) << 89
                              << QStringList{"Input1 Excessive vTHD Enable", "Neutral OC Warn Enable",
                                             "Input2 OV Enable"};
    QTest::newRow("PBM CT") << entry<PbmCTConfigParameterInformationModel>("c", 0, 0) << 8
                            << QStringList{"Polarity Invert", "Unused", "AutoZero Level"};
    // An empty list leaves the label order unchecked; rowLayout() then tests the counts and the
    // values alone.
    QTest::newRow("XFM CT") << entry<XfmCtConfigParameterInformationModel>("c", 0, 0) << 8 << QStringList();
    QTest::newRow("SFM CT") << entry<SfmCTConfigParameterInformationModel>("c", 0, 0) << 8 << QStringList();
    QTest::newRow("PBM panel") << single<PbmPanelConfigParameterInformationModel>("p", 0) << 50
                               << QStringList{"Main Event Enables", "BAM Location", "BAM Position"};
    QTest::newRow("PBM branch") << entry<PbmBranchConfigParameterInformationModel>("b", 0, 0) << 17
                                << QStringList{"Neut OC Warning Setpoint", "Neutral Position"};
    // The order depends on the kind of table: the PBM panel has BAM Location before BAM Position,
    // the SFM panel and subfeed have them the other way round.
    QTest::newRow("SFM panel") << single<SfmPanelConfigParameterInformationModel>("p", 0) << 43
                               << QStringList{"Main Event Enables", "BAM Position", "BAM Location"};
    QTest::newRow("SFM subfeed") << entry<SfmSubfeedConfigParameterInformationModel>("s", 0, 0) << 26
                                 << QStringList{"Breaker Event Enables", "BAM Position", "BAM Location"};
    QStringList map{"Config Initd"};
    // Config Initd, 13 slots and Structure Version make 15 consecutive labels; together with Board
    // Enabled these are the 16 rows expected.
    for (int i = 0; i < 13; ++i)
        map << QStringLiteral("Logical ID Map[%1]").arg(i);
    map << "Structure Version";
    QTest::newRow("board enable") << single<BoardEnabledParameterInformationModel>("e", 0) << 16 << map;
    QTest::newRow("node status") << single<BoardCommunicationParameterInformationModel>("n", 0) << 5
                                 << QStringList{"Communication Status", "Communication Failure Time"};
    QTest::newRow("comm card") << single<MonAgentInfoParameterInformationModel>("c", 0) << 61
                               << QStringList{"Orsana Manual Call Set", "Orsana Reset Delay Set",
                                              "Orsana Reset Orsana Set"};
}

void tst_RecordTables::rowLayout()
{
    QFETCH(Factory, table);
    QFETCH(int, rows);
    QFETCH(QStringList, sequence);

    const std::unique_ptr<ParameterInformationModels> model(table());
    QCOMPARE(model->parameterNames.size(), rows);
    QCOMPARE(model->parameterValues.size(), rows);
    for (const QVariant &value : qAsConst(model->parameterValues))
        QVERIFY(value.isValid());
    if (!sequence.isEmpty()) {
        const int first = model->parameterNames.indexOf(sequence.first());
        QVERIFY(first >= 0);
        // mid() returns fewer labels when the sequence would run past the end, so a table that
        // stops too early fails here too.
        QCOMPARE(model->parameterNames.mid(first, sequence.size()), sequence);
    }
}

void tst_RecordTables::outOfRange_data()
{
    QTest::addColumn<Factory>("table");
    QTest::addColumn<QString>("name");

    // Indexes count from 0, so the first one refused equals the number of records:
    // decodedRows_data() reads PBM unit 5, while 6 is out. The -1 rows cover the lower end.
    QTest::newRow("PBM unit 6") << single<PbmUnitConfigParameterInformationModel>("x", 6) << "x";
    QTest::newRow("PBM unit -1") << single<PbmUnitConfigParameterInformationModel>("x", -1) << "x";
    QTest::newRow("PBM panel 12") << single<PbmPanelConfigParameterInformationModel>("x", 12) << "x";
    QTest::newRow("XFM unit 2") << single<XfmUnitConfigParameterInformationModel>("x", 2) << "x";
    QTest::newRow("SFM unit 6") << single<SfmUnitConfigParameterInformationModel>("x", 6) << "x";
    QTest::newRow("SFM panel 6") << single<SfmPanelConfigParameterInformationModel>("x", 6) << "x";
    QTest::newRow("PBM CT record 6") << entry<PbmCTConfigParameterInformationModel>("x", 6, 0) << "x";
    QTest::newRow("PBM CT 102") << entry<PbmCTConfigParameterInformationModel>("x", 0, 102) << "x";
    QTest::newRow("PBM CT -1") << entry<PbmCTConfigParameterInformationModel>("x", 0, -1) << "x";
    QTest::newRow("PBM branch 84") << entry<PbmBranchConfigParameterInformationModel>("x", 0, 84) << "x";
    // Multiplying this index by an entry size would overflow an int, so a bounds check made on the
    // resulting offset could be fooled; the index itself has to be compared.
    QTest::newRow("PBM branch huge") << entry<PbmBranchConfigParameterInformationModel>("x", 0, INT_MAX) << "x";
    QTest::newRow("PBM branch record 12") << entry<PbmBranchConfigParameterInformationModel>("x", 12, 0) << "x";
    QTest::newRow("XFM CT 5") << entry<XfmCtConfigParameterInformationModel>("x", 0, 5) << "x";
    QTest::newRow("XFM CT record 2") << entry<XfmCtConfigParameterInformationModel>("x", 2, 0) << "x";
    QTest::newRow("SFM subfeed 12") << entry<SfmSubfeedConfigParameterInformationModel>("x", 0, 12) << "x";
    QTest::newRow("SFM subfeed -1") << entry<SfmSubfeedConfigParameterInformationModel>("x", 0, -1) << "x";
    QTest::newRow("SFM CT 66") << entry<SfmCTConfigParameterInformationModel>("x", 0, 66) << "x";
    QTest::newRow("board enable 23") << single<BoardEnabledParameterInformationModel>("x", 23) << "x";
    QTest::newRow("node status 64") << single<BoardCommunicationParameterInformationModel>("x", 64) << "x";
    QTest::newRow("comm card 2") << single<MonAgentInfoParameterInformationModel>("x", 2) << "x";
    QTest::newRow("comm card -1") << single<MonAgentInfoParameterInformationModel>("x", -1) << "x";
}

void tst_RecordTables::outOfRange()
{
    QFETCH(Factory, table);
    QFETCH(QString, name);

    // Matches both kinds of refusal, a bad record index and a bad entry, and -? admits the
    // negative ones.
    const QRegularExpression warning(QStringLiteral("^record type \\d+ has no (record|entry) -?\\d+$"));
    // Has to be set up before the message is sent, covers one message per call, and makes the test
    // fail if none arrives. It therefore also proves that construction warns.
    QTest::ignoreMessage(QtWarningMsg, warning);
    const std::unique_ptr<ParameterInformationModels> model(table());
    QVERIFY(model->parameterNames.isEmpty());
    QVERIFY(model->parameterValues.isEmpty());
    QCOMPARE(model->modelName(), name);
    // Set up a second time because the refill looks the record up again and must warn again.
    QTest::ignoreMessage(QtWarningMsg, warning);
    model->handleLanguageChanged();
    QVERIFY(model->parameterNames.isEmpty());
}

void tst_RecordTables::treeRebuildTranslatesAgain()
{
    PbmPanelModelTree tree(nullptr, nullptr, nullptr);
    // Collects the first label of the panel table and of each component below it, in list order.
    // It is called after the translator has been removed, so it sees the labels stored by the
    // rebuild, not a translation made on reading.
    const auto firstRows = [&tree] {
        QStringList rows;
        const auto *panel = qobject_cast<ParameterInformationModels *>(tree.topLevelTables().first().data());
        rows << panel->parameterNames.first();
        for (const auto &branch : panel->componentList())
            rows << qobject_cast<ParameterInformationModels *>(branch.data())->parameterNames.first();
        return rows;
    };
    // The panel's first row, then each branch's.
    const auto expected = [](const QString &branch) {
        QStringList rows(QStringLiteral("Panel Name"));
        // With the panel row this makes 85 strings, so a missing or surplus branch fails the
        // comparison by its length.
        for (int i = 0; i < 84; ++i)
            rows << branch;
        return rows;
    };

    // The context is the class name with its namespace. It belongs to the branch tables, so the
    // panel's own row must stay "Panel Name".
    OneTextTranslator translator("App::PbmBranchConfigParameterInformationModel", "Breaker Name",
                                 QStringLiteral("Abgangsname"));
    QCoreApplication::installTranslator(&translator);
    tree.rebuild();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(firstRows(), expected(QStringLiteral("Abgangsname")));

    // With the translator gone the source text must return. Labels kept from the first rebuild
    // would still read "Abgangsname".
    tree.rebuild();
    QCOMPARE(firstRows(), expected(QStringLiteral("Breaker Name")));
}

void tst_RecordTables::refillOnLanguageChange()
{
    XfmUnitConfig r;
    setRecordText(r.unitName, "Before");
    // Passes r itself instead of using writeRecord(), so the checksum set by the store ends up in
    // r.fcs, where the test can read it later.
    GblDataWriteXfmUnitConfig(&r, 0);
    XfmUnitConfigParameterInformationModel table(nullptr, nullptr, nullptr, QStringLiteral("XFM 1"), 0);
    const QString builtName = table.modelName();

    setRecordText(r.unitName, "After");
    GblDataWriteXfmUnitConfig(&r, 0);
    // The store already holds "After" at this point; the table must still show the value and the
    // name from its construction.
    QCOMPARE(table.parameterValues.first(), QVariant(QStringLiteral("Before")));
    QCOMPARE(table.modelName(), builtName);

    OneTextTranslator translator("App::XfmUnitConfigParameterInformationModel", "Unit Name",
                                 QStringLiteral("Gerätename"));
    QCoreApplication::installTranslator(&translator);
    // Called while the translator is installed, because labels are translated during this call and
    // then kept after its removal.
    table.handleLanguageChanged();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(table.parameterNames.first(), QStringLiteral("Gerätename"));
    QCOMPARE(table.parameterValues.first(), QVariant(QStringLiteral("After")));
    // r.fcs comes from the second write, so the name must be rebuilt from the re-read record
    // together with the values.
    QCOMPARE(table.modelName(), QStringLiteral("XFM 1 - 0x%1").arg(QString::number(r.fcs, 16).toUpper()));
    QVERIFY(table.modelName() != builtName);
    // A refill that appended rows instead of replacing them would give 2 * 89 = 178.
    QCOMPARE(table.parameterNames.size(), 89);

    // Another class's context does not apply.
    OneTextTranslator other("App::PbmUnitConfigParameterInformationModel", "Unit Name", QStringLiteral("x"));
    QCoreApplication::installTranslator(&other);
    table.handleLanguageChanged();
    QCoreApplication::removeTranslator(&other);
    // The earlier "Gerätename" must be gone as well: each refill starts again from the source
    // text.
    QCOMPARE(table.parameterNames.first(), QStringLiteral("Unit Name"));
}

void tst_RecordTables::headerTable()
{
    DiagnosticParameterInformationModel header(nullptr, nullptr, nullptr, QStringLiteral("PBM 1 - 0x1F"));
    // Attached after construction, so the one signal expected below comes from
    // handleLanguageChanged().
    QSignalSpy changed(&header, &Pelmora::BaseParameterModel::headerChanged);
    QCOMPARE(header.modelName(), QStringLiteral("PBM 1 - 0x1F"));
    QCOMPARE(header.modelLookupName(), QStringLiteral("PBM 1 - 0x1F"));
    QVERIFY(header.parameterNames.isEmpty());
    QVERIFY(header.parameterValues.isEmpty());
    header.handleLanguageChanged();
    QCOMPARE(changed.count(), 1);
    // The hex suffix is just part of the given text here and must come back unchanged, unlike in
    // the record tables, which rebuild theirs from the store.
    QCOMPARE(header.modelName(), QStringLiteral("PBM 1 - 0x1F"));
}

void tst_RecordTables::requestUpdateCoalesces()
{
    // Counts the updates, then runs the inherited handling. A local class cannot have Q_OBJECT, so
    // requestUpdate is found through the base class's meta object, while handleChanges() reaches
    // this override by virtual dispatch.
    class Probe : public DiagnosticParameterInformationModel
    {
    public:
        Probe() : DiagnosticParameterInformationModel(nullptr, nullptr, nullptr, QStringLiteral("probe")) {}
        void handleChanges() override
        {
            ++calls;
            DiagnosticParameterInformationModel::handleChanges();
        }
        const QTimer &timer() const { return *updateTimer(); }
        int calls = 0;
    } probe;

    // Invoking by name on an object of the same thread is a direct call, so the request has been
    // handled completely when the count is checked.
    QMetaObject::invokeMethod(&probe, "requestUpdate");
    // Nothing ran at the request itself: the update waits for the timer.
    QCOMPARE(probe.calls, 0);
    QVERIFY(probe.timer().isActive());
    QCOMPARE(probe.timer().interval(), 1000);
    QVERIFY(probe.timer().isSingleShot());

    // The bound checked after this wait is 1000 - 300 + 100 = 800 ms, with 100 ms of slack for
    // timer precision. A restarted timer would have close to 1000 ms left and exceed it.
    QTest::qWait(300);
    QMetaObject::invokeMethod(&probe, "requestUpdate");
    // Not restarted: what is left is what remained of the first second.
    QVERIFY2(probe.timer().remainingTime() <= 1000 - 300 + 100,
             qPrintable(QString::number(probe.timer().remainingTime())));

    // Keeps the event loop running until the timer has fired; the 5000 ms are an upper limit for
    // slow machines, not a fixed delay.
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, 5000);
    QVERIFY(!probe.timer().isActive());
    // Longer than the 1000 ms interval, so an extra update scheduled by the second request would
    // have arrived before the final count.
    QTest::qWait(1200);
    QCOMPARE(probe.calls, 1);
}

// Supplies a main() with a QCoreApplication and no GUI. The timer test needs its event loop, and
// the language tests install their translators on it.
QTEST_GUILESS_MAIN(tst_RecordTables)
#include "tst_recordtables.moc"
