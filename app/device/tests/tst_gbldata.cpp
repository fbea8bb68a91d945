/*
 * Exercises the data store: its record table, round trips through write and read, counters, range
 * checks, failed allocations and access from two threads. init() gives each data row a newly
 * created store, and cleanup() releases it again. Helpers fetch records as raw bytes, so that
 * comparisons cover the whole content and also show changes to neighbouring records. The typed
 * structs serve where single fields matter.
 */
#include "fcs16.h"
#include "gbldata.h"
#include "gbldata_p.h"
#include "stdoutcapture.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace {

// A failed read gives an empty array. Its length differs from that of a real record, so a
// comparison fails instead of passing on zeros.
QByteArray storedRecord(unsigned type, unsigned index)
{
    QByteArray bytes(int(GblDataRecordSize(type)), '\0');
    if (GblDataRead(type, index, bytes.data()) != 0)
        return {};
    return bytes;
}

// Every record of a type, concatenated: shows whether anything changed.
QByteArray storedType(unsigned type)
{
    QByteArray all;
    for (unsigned i = 0; i < GblDataRecordCount(type); ++i)
        all += storedRecord(type, i);
    return all;
}

// Neighbouring bytes differ by 7, modulo 256: seed 2 gives 2, 9, 16 and so on. A shifted or
// shortened copy therefore shows, and different small seeds give different records. The last two
// bytes are filled as well, so tests can see that the store replaces them.
QByteArray pattern(unsigned type, int seed)
{
    QByteArray bytes(int(GblDataRecordSize(type)), '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + seed);
    return bytes;
}

// Puts the last two bytes together low byte first, so 01 00 reads as 1. The casts to quint8 keep a
// char of 0x80 or more from being sign-extended into the high byte. The record must have at least
// two bytes.
quint16 lastWord(const QByteArray &record)
{
    const int n = record.size();
    return quint16(quint8(record.at(n - 2)) | (quint8(record.at(n - 1)) << 8));
}

} // namespace

class tst_GblData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The record table: counts and sizes of all 17 types.
    void recordTable_data();
    void recordTable();
    // A write stores the buffer with its last two bytes rewritten (FCS or
    // counter), leaves the buffer equal to the store, and a read returns
    // the same bytes; neighbouring records stay zero.
    void writeThenRead_data();
    void writeThenRead();
    // The counter advances on every write, also of identical content, for
    // that record only, and wraps from 65535 to 0.
    void counterAdvancesAndWraps();
    // Bad type or index: -1, buffer and store unchanged.
    void outOfRange_data();
    void outOfRange();
    // Single-record types ignore the index.
    void singleRecordIgnoresIndex();
    // The typed accessors address the same records as the generic pair.
    void typedAccessors();
    // A failed creation leaves a store on which every access fails.
    void failedCreation_data();
    void failedCreation();
    // A worker writing while another thread reads never yields a torn record.
    void concurrentWriterAndReader();
};

void tst_GblData::init()
{
    // -1 matches no type and so switches the simulated failure off. This has to come before
    // GblDataGet(), which creates the store.
    gblDataFailAllocationOf(-1);
    release_share();
    QVERIFY(GblDataGet());
}

void tst_GblData::cleanup()
{
    // Needed here too: a failing check in failedCreation() returns early and would leave the
    // failure switched on.
    gblDataFailAllocationOf(-1);
    release_share();
}

void tst_GblData::recordTable_data()
{
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<unsigned>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("checksummed");

    QTest::newRow("PbmUnitConfig") << 0u << 6u << 52 << true;
    QTest::newRow("CommCardRecord") << 1u << 2u << 924 << false;
    QTest::newRow("SerialPortRecord") << 2u << 1u << 20 << false;
    QTest::newRow("PbmCtConfig") << 3u << 6u << 1226 << true;
    QTest::newRow("PbmPanelConfig") << 4u << 12u << 4008 << true;
    QTest::newRow("SystemInfoRecord") << 5u << 1u << 188 << false;
    QTest::newRow("ComponentVersionRecord") << 6u << 24u << 162 << false;
    QTest::newRow("FirmwareUpdateRecord") << 7u << 1u << 168 << false;
    QTest::newRow("NodeStatusRecord") << 8u << 64u << 18 << false;
    QTest::newRow("SfmUnitConfig") << 9u << 6u << 52 << true;
    QTest::newRow("SfmCtConfig") << 10u << 6u << 794 << true;
    QTest::newRow("SfmPanelConfig") << 11u << 6u << 926 << true;
    QTest::newRow("InputContactRecord") << 12u << 1u << 302 << false;
    QTest::newRow("XfmUnitConfig") << 13u << 2u << 130 << true;
    QTest::newRow("XfmCtConfig") << 14u << 2u << 62 << true;
    QTest::newRow("BoardEnableRecord") << 15u << 23u << 24 << false;
    QTest::newRow("EventTestRecord") << 16u << 1u << 38514 << false;
    // The first number past the table: count and size must be 0 instead of values read from beyond
    // its end.
    QTest::newRow("type 17") << 17u << 0u << 0 << false;
}

void tst_GblData::recordTable()
{
    QFETCH(unsigned, type);
    QFETCH(unsigned, count);
    QFETCH(int, size);
    QFETCH(bool, checksummed);

    QCOMPARE(GblDataRecordCount(type), count);
    QCOMPARE(int(GblDataRecordSize(type)), size);
    QCOMPARE(GblDataIsChecksummed(type), checksummed);
}

void tst_GblData::writeThenRead_data()
{
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<unsigned>("index");

    for (unsigned type = 0; type < GblDataNumTypes; ++type) {
        // Relies on a count of at least 1, since 0 - 1 would wrap to the largest unsigned value.
        // Types with a single record get only the index 0 row.
        const unsigned last = GblDataRecordCount(type) - 1;
        QTest::addRow("type %u index 0", type) << type << 0u;
        if (last > 0)
            QTest::addRow("type %u index %u", type, last) << type << last;
    }
}

void tst_GblData::writeThenRead()
{
    QFETCH(unsigned, type);
    QFETCH(unsigned, index);

    // A fresh store is all zero.
    QCOMPARE(storedType(type), QByteArray(int(GblDataRecordSize(type) * GblDataRecordCount(type)), '\0'));

    // The seed is type plus index, so the last NodeStatusRecord, type 8 and index 63, starts with
    // byte 71.
    const QByteArray written = pattern(type, int(type + index));
    QByteArray buffer = written;
    QCOMPARE(GblDataWrite(type, index, buffer.data()), 0);

    // Only the last two bytes of the buffer were rewritten.
    QCOMPARE(buffer.chopped(2), written.chopped(2));
    // The store was all zero before, so the first write must bring a counter from 0 to 1, whatever
    // the pattern had in those two bytes.
    if (GblDataIsChecksummed(type))
        QVERIFY(Fcs16Check(buffer.constData(), std::size_t(buffer.size())));
    else
        QCOMPARE(lastWord(buffer), quint16(1));

    QCOMPARE(storedRecord(type, index), buffer);

    // The other records of the type are untouched.
    for (unsigned i = 0; i < GblDataRecordCount(type); ++i) {
        // Leaves out the record just written; a write that ran over its end or used a wrong index
        // would show in one of the others.
        if (i != index)
            QCOMPARE(storedRecord(type, i), QByteArray(int(GblDataRecordSize(type)), '\0'));
    }

    // A second write of changed content recomputes the checksum.
    if (GblDataIsChecksummed(type)) {
        QByteArray changed = buffer;
        // The buffer still carries the checksum of the old content, so the write has to compute a
        // new one. A 16-bit CRC detects any change confined to one byte, so the two checksums must
        // differ.
        changed[0] = char(~changed.at(0));
        QCOMPARE(GblDataWrite(type, index, changed.data()), 0);
        QVERIFY(Fcs16Check(changed.constData(), std::size_t(changed.size())));
        QVERIFY(lastWord(changed) != lastWord(buffer));
        QCOMPARE(storedRecord(type, index), changed);
    }
}

void tst_GblData::counterAdvancesAndWraps()
{
    NodeStatusRecord node;
    node.communicationStatus = NodeStatusRecord::Communicating;
    QCOMPARE(GblDataWriteNodeStatusRecord(&node, 5), 0);
    QCOMPARE(node.counter, quint16(1));
    // An exact copy, counter included: the store must count this write too and not skip it as
    // unchanged.
    NodeStatusRecord same = node;
    QCOMPARE(GblDataWriteNodeStatusRecord(&same, 5), 0);
    QCOMPARE(same.counter, quint16(2));

    // The other 63 addresses keep their counters.
    for (unsigned address = 0; address < 64; ++address) {
        NodeStatusRecord other;
        QCOMPARE(GblDataReadNodeStatusRecord(&other, address), 0);
        QCOMPARE(other.counter, quint16(address == 5 ? 2 : 0));
    }

    // The caller's counter is ignored: the store's own value counts.
    for (int write = 3; write <= 65535; ++write) {
        // Set again in every round, because each write puts the store's own counter back into
        // node. Two writes came before the loop, so the counter equals the loop variable after
        // each pass and ends at 65535.
        node.counter = 0x4242;
        GblDataWriteNodeStatusRecord(&node, 5);
    }
    QCOMPARE(node.counter, quint16(65535));
    QCOMPARE(GblDataWriteNodeStatusRecord(&node, 5), 0); // write 65536
    QCOMPARE(node.counter, quint16(0));
    NodeStatusRecord stored;
    GblDataReadNodeStatusRecord(&stored, 5);
    // After the wrap the counter is 0 as in a record never written, although the payload is there.
    // A counter of 0 alone does not mean an empty record.
    QCOMPARE(stored.counter, quint16(0));
    QCOMPARE(stored.communicationStatus, quint16(NodeStatusRecord::Communicating));
}

void tst_GblData::outOfRange_data()
{
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<unsigned>("index");

    QTest::newRow("type 17") << 17u << 0u;
    QTest::newRow("type max") << ~0u << 0u;
    // The index rows use the record count itself, the first invalid index, or the largest unsigned
    // value. They name only types with several records, as single-record types ignore the index.
    QTest::newRow("PbmUnitConfig index 6") << 0u << 6u;
    QTest::newRow("CommCardRecord index 2") << 1u << 2u;
    QTest::newRow("PbmPanelConfig index 12") << 4u << 12u;
    QTest::newRow("ComponentVersionRecord index 24") << 6u << 24u;
    QTest::newRow("NodeStatusRecord index 64") << 8u << 64u;
    QTest::newRow("SfmPanelConfig index 6") << 11u << 6u;
    QTest::newRow("XfmCtConfig index 2") << 14u << 2u;
    QTest::newRow("BoardEnableRecord index 23") << 15u << 23u;
    QTest::newRow("BoardEnableRecord index max") << 15u << ~0u;
}

void tst_GblData::outOfRange()
{
    QFETCH(unsigned, type);
    QFETCH(unsigned, index);

    // Give the valid records content, so that a stray write would show.
    const unsigned shownType = type < GblDataNumTypes ? type : 0;
    for (unsigned i = 0; i < GblDataRecordCount(shownType); ++i) {
        QByteArray content = pattern(shownType, int(i));
        QCOMPARE(GblDataWrite(shownType, i, content.data()), 0);
    }
    const QByteArray before = storedType(shownType);

    // The 64 extra bytes behind the record's length would reveal a call that writes past the end.
    // Both calls can share the buffer, since neither may change it.
    const QByteArray sentinel = pattern(shownType, 99) + QByteArray(64, '\x5C');
    QByteArray buffer = sentinel;
    QCOMPARE(GblDataRead(type, index, buffer.data()), -1);
    QCOMPARE(buffer, sentinel);
    QCOMPARE(GblDataWrite(type, index, buffer.data()), -1);
    QCOMPARE(buffer, sentinel);
    QCOMPARE(storedType(shownType), before);
}

void tst_GblData::singleRecordIgnoresIndex()
{
    SystemInfoRecord info;
    info.systemStatus = SystemInfoRecord::StatusWarning;
    // Indexes 7 and 12345 are far past the only record, yet both must reach it. The counter stays
    // 1 through both reads: reading does not advance it.
    QCOMPARE(GblDataWrite(GblTypeSystemInfoRecord, 7, &info), 0);
    SystemInfoRecord read;
    QCOMPARE(GblDataRead(GblTypeSystemInfoRecord, 12345, &read), 0);
    QCOMPARE(read.systemStatus, quint16(SystemInfoRecord::StatusWarning));
    QCOMPARE(read.counter, quint16(1));
    QCOMPARE(GblDataReadSystemInfoRecord(&read), 0);
    QCOMPARE(read.counter, quint16(1));
}

void tst_GblData::typedAccessors()
{
    PbmPanelConfig panel;
    panel.panelSize = 42;
    QCOMPARE(GblDataWritePbmPanelConfig(&panel, 11), 0);
    // 11 is the last valid index and 12 the first invalid one. The refused write must not disturb
    // record 11, which is read next.
    QCOMPARE(GblDataWritePbmPanelConfig(&panel, 12), -1);
    PbmPanelConfig generic;
    QCOMPARE(GblDataRead(GblTypePbmPanelConfig, 11, &generic), 0);
    QCOMPARE(generic.panelSize, quint16(42));
    QVERIFY(Fcs16Check(&generic, sizeof generic));

    BoardEnableRecord enable;
    enable.boardEnabled = 1;
    enable.logicalIdMap[12] = 35;
    QCOMPARE(GblDataWriteBoardEnableRecord(&enable, 22), 0);
    QCOMPARE(GblDataWriteBoardEnableRecord(&enable, 23), -1);
    BoardEnableRecord readBack;
    QCOMPARE(GblDataRead(GblTypeBoardEnableRecord, 22, &readBack), 0);
    QCOMPARE(readBack.logicalIdMap[12], quint8(35));
    QCOMPARE(readBack.counter, quint16(1));

    // On the heap because the struct is 38514 bytes long.
    auto test = std::make_unique<EventTestRecord>();
    test->event = 20;
    QCOMPARE(GblDataWriteEventTestRecord(test.get()), 0);
    auto testBack = std::make_unique<EventTestRecord>();
    QCOMPARE(GblDataRead(GblTypeEventTestRecord, 0, testBack.get()), 0);
    QCOMPARE(testBack->event, 20);
    QCOMPARE(testBack->counter, quint16(1));

    XfmCtConfig ct;
    ct.cts[4].autoZeroLevel = 1.5f;
    QCOMPARE(GblDataWriteXfmCtConfig(&ct, 1), 0);
    XfmCtConfig ctBack;
    QCOMPARE(GblDataReadXfmCtConfig(&ctBack, 1), 0);
    QCOMPARE(ctBack.cts[4].autoZeroLevel, 1.5f);
    // The write has put the checksum into the caller's struct as well, so ct already holds the
    // stored value.
    QCOMPARE(ctBack.fcs, ct.fcs);

    // Type and index are valid here, so the -1 comes from the null buffer alone.
    QCOMPARE(GblDataRead(GblTypePbmUnitConfig, 0, nullptr), -1);
    QCOMPARE(GblDataWrite(GblTypePbmUnitConfig, 0, nullptr), -1);
}

void tst_GblData::failedCreation_data()
{
    QTest::addColumn<int>("failingType");
    QTest::addColumn<QByteArray>("printed");

    // For types 6 and 7 a failure prints one line more than for the first and last type. The
    // expected text contains both lines in the order they are printed.
    QTest::newRow("first type") << 0 << QByteArray("GblDataGet: init_share!!\n");
    QTest::newRow("component versions")
            << 6 << QByteArray("Failed create share\nGblDataGet: init_share!!\n");
    QTest::newRow("firmware update")
            << 7 << QByteArray("Failed create share\nGblDataGet: init_share!!\n");
    QTest::newRow("last type") << 16 << QByteArray("GblDataGet: init_share!!\n");
}

void tst_GblData::failedCreation()
{
    QFETCH(int, failingType);
    QFETCH(QByteArray, printed);

    // init() has already created a store, which must go first; otherwise GblDataGet() would have
    // nothing to allocate and the simulated failure would not show.
    release_share();
    gblDataFailAllocationOf(failingType);
    QByteArray output;
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QStringLiteral("cannot allocate records of type %1").arg(failingType)));
    {
        // If a check inside the block fails, it returns from the test at once, and the destructor
        // of capture then gives standard output back.
        StdoutCapture capture;
        QVERIFY(GblDataGet()); // the handle is still returned
        // The second call must not print again: the expected text holds the GblDataGet line once
        // for both calls.
        QVERIFY(GblDataGet());
        output = capture.text();
    }
    QCOMPARE(output, printed);

    // Every access fails and leaves the buffer alone, also for types whose
    // allocation had succeeded.
    for (unsigned type = 0; type < GblDataNumTypes; ++type) {
        const QByteArray sentinel = pattern(type, 3);
        QByteArray buffer = sentinel;
        // Index 0 exists for every type, so the -1 comes from the failed creation and not from the
        // range check.
        QCOMPARE(GblDataWrite(type, 0, buffer.data()), -1);
        QCOMPARE(buffer, sentinel);
        QCOMPARE(GblDataRead(type, 0, buffer.data()), -1);
        QCOMPARE(buffer, sentinel);
    }
    // An explicit creation fails the same way while memory is short.
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QStringLiteral("cannot allocate records of type %1").arg(failingType)));
    {
        StdoutCapture capture;
        QCOMPARE(init_share(), -1);
        output = capture.text();
    }
    // init_share() is called directly here, so the line printed by GblDataGet() drops out. For
    // types 0 and 16 nothing is left, and the output must be empty.
    QCOMPARE(output, printed.replace("GblDataGet: init_share!!\n", ""));

    // Once memory is available again, an explicit creation recovers.
    gblDataFailAllocationOf(-1);
    QCOMPARE(init_share(), 0);
    SerialPortRecord serial;
    QCOMPARE(GblDataWriteSerialPortRecord(&serial), 0);
    // A counter of 1 after the first write shows that the recovered store starts from zeroed
    // records.
    QCOMPARE(serial.counter, quint16(1));
}

void tst_GblData::concurrentWriterAndReader()
{
    // Must stay below 65536, so that the counter does not wrap and its final value equals the
    // number of writes.
    constexpr int writes = 4000;
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    // The threads only count; the checks follow after both joins. A QCOMPARE inside a thread would
    // return from its lambda alone and not from the test.
    std::atomic<int> tornPanels{0};
    std::atomic<int> tornCards{0};

    // Each write fills the whole payload with one byte value, so a record
    // read half-way through a write holds two different values.
    std::thread writer([&] {
        auto panel = std::make_unique<PbmPanelConfig>();
        CommCardRecord card;
        for (int k = 1; k <= writes; ++k) {
            // The fill value repeats after 256 writes and is 0 at k = 256. The last two bytes are
            // filled too, but the store replaces them with the checksum.
            std::memset(static_cast<void *>(panel.get()), k & 0xFF, sizeof(PbmPanelConfig));
            GblDataWritePbmPanelConfig(panel.get(), 3);
            std::memset(static_cast<void *>(&card), k & 0xFF, sizeof card);
            GblDataWriteCommCardRecord(&card, 1);
        }
        // Set after the last write, so the reader goes on for as long as there are writes to
        // collide with.
        done = true;
    });
    std::thread reader([&] {
        auto panel = std::make_unique<PbmPanelConfig>();
        CommCardRecord card;
        quint16 lastCounter = 0;
        while (!done.load()) {
            GblDataReadPbmPanelConfig(panel.get(), 3);
            const auto *p = reinterpret_cast<const quint8 *>(panel.get());
            // Before the first write the record is all zero and carries no computed checksum. That
            // state is legitimate and must not count as torn.
            const bool zero = panel->fcs == 0 && std::all_of(p, p + sizeof(PbmPanelConfig), [](quint8 b) { return b == 0; });
            // A record is torn if its checksum is wrong or its payload mixes two byte values. The
            // last two bytes are left out of the comparison because they hold the checksum.
            if (!zero && (!Fcs16Check(p, sizeof(PbmPanelConfig))
                          || std::any_of(p, p + sizeof(PbmPanelConfig) - 2, [&](quint8 b) { return b != p[0]; })))
                ++tornPanels;

            GblDataReadCommCardRecord(&card, 1);
            const auto *c = reinterpret_cast<const quint8 *>(&card);
            // This record has no checksum, so mixed bytes or a counter that ran backwards give a
            // tear away. The difference is taken modulo 65536: going from 10 back to 9 gives
            // 65535, far above the 4000 writes possible.
            if (std::any_of(c, c + sizeof card - 2, [&](quint8 b) { return b != c[0]; })
                || quint16(card.counter - lastCounter) > quint16(writes))
                ++tornCards;
            lastCounter = card.counter;
            ++reads;
        }
    });
    // Both threads use local variables of this function by reference, so they must have ended
    // before it returns.
    writer.join();
    reader.join();

    // If the writer finished before the reader started, nothing would have been compared and the
    // zero counts below would mean nothing.
    QVERIFY(reads.load() > 0);
    QCOMPARE(tornPanels.load(), 0);
    QCOMPARE(tornCards.load(), 0);
    CommCardRecord last;
    GblDataReadCommCardRecord(&last, 1);
    // One step per write shows that none was lost while the other thread was reading.
    QCOMPARE(last.counter, quint16(writes));
}

QTEST_GUILESS_MAIN(tst_GblData)
#include "tst_gbldata.moc"
