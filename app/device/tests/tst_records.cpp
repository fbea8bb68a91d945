/*
 * Pins down the in-memory form of the device records: zeroed construction, text fields, packed
 * bits and the event test flags. Many checks read raw bytes at fixed offsets instead of going
 * through the fields, so moving a field or changing a width fails here even when the code using it
 * still compiles. Each test builds its own records and never opens the shared store, so the tests
 * need no set-up and can run in any order.
 */
#include "gbldata.h"
#include "recordtext.h"

#include <QtTest>

#include <memory>

namespace {

// Reads all sizeof(Record) bytes instead of the named fields, so padding and fields a test forgets
// to name count too.
template<typename Record>
bool allZero()
{
    auto record = std::make_unique<Record>(); // the event test record is large
    const auto *p = reinterpret_cast<const quint8 *>(record.get());
    return std::all_of(p, p + sizeof(Record), [](quint8 b) { return b == 0; });
}

// Works for nested members as well, as long as the field lies inside the record passed with it.
template<typename Record>
int byteOffset(const Record &record, const void *field)
{
    return int(static_cast<const char *>(field) - reinterpret_cast<const char *>(&record));
}

} // namespace

class tst_Records : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A default-constructed record is all zero bytes, its FCS or counter too.
    void zeroingConstructors();
    // Text fields keep at most their width less one, then 0.
    void textFields_data();
    void textFields();
    // Input contact messages may fill all 30 bytes; readers stop there.
    void unterminatedText();
    // Sub-byte fields land in the bits the layouts give them.
    void packedBits();
    // Event test flags are addressed by block and code, inside the record.
    void eventTestFlags();
};

void tst_Records::zeroingConstructors()
{
    // The check is made per type, so a new record type is covered only once it has its own line
    // here.
    QVERIFY(allZero<PbmUnitConfig>());
    QVERIFY(allZero<PbmCtConfig>());
    QVERIFY(allZero<PbmPanelConfig>());
    QVERIFY(allZero<SfmUnitConfig>());
    QVERIFY(allZero<SfmCtConfig>());
    QVERIFY(allZero<SfmPanelConfig>());
    QVERIFY(allZero<XfmUnitConfig>());
    QVERIFY(allZero<XfmCtConfig>());
    QVERIFY(allZero<CommCardRecord>());
    QVERIFY(allZero<SerialPortRecord>());
    QVERIFY(allZero<SystemInfoRecord>());
    QVERIFY(allZero<ComponentVersionRecord>());
    QVERIFY(allZero<FirmwareUpdateRecord>());
    QVERIFY(allZero<NodeStatusRecord>());
    QVERIFY(allZero<InputContactRecord>());
    QVERIFY(allZero<BoardEnableRecord>());
    QVERIFY(allZero<EventTestRecord>());
}

// QtTest pairs this with textFields by name and runs that test once per row. The three expected
// columns differ because the field widths do: 34, 26 and 30 bytes keep at most 33, 25 and 29
// characters.
void tst_Records::textFields_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("panelName");   // text[34]
    QTest::addColumn<QByteArray>("breakerName"); // text[26]
    QTest::addColumn<QByteArray>("systemText");  // text[30]

    // The letters are all different, so a text cut at the wrong place or shifted cannot compare
    // equal by chance.
    const QByteArray letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("short") << QByteArray("Main") << QByteArray("Main") << QByteArray("Main")
                           << QByteArray("Main");
    QTest::newRow("25 characters") << letters.left(25) << letters.left(25) << letters.left(25)
                                   << letters.left(25);
    // One more than the 26-byte breaker name can hold beside its 0, so only that column loses a
    // letter.
    QTest::newRow("26 characters") << letters.left(26) << letters.left(26) << letters.left(25)
                                   << letters.left(26);
    // Exactly as long as the 30-byte system text; the last letter gives way to the 0, leaving 29.
    QTest::newRow("30 characters") << letters.left(30) << letters.left(30) << letters.left(25)
                                   << letters.left(29);
    QTest::newRow("33 characters") << letters.left(33) << letters.left(33) << letters.left(25)
                                   << letters.left(29);
    // The same edge for the 34-byte panel name: 33 letters stay and byte 33 is the 0.
    QTest::newRow("34 characters") << letters.left(34) << letters.left(33) << letters.left(25)
                                   << letters.left(29);
    QTest::newRow("52 characters") << letters << letters.left(33) << letters.left(25)
                                   << letters.left(29);
}

void tst_Records::textFields()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, panelName);
    QFETCH(QByteArray, breakerName);
    QFETCH(QByteArray, systemText);

    PbmPanelConfig panel;
    setRecordText(panel.panelName, text);
    setRecordText(panel.breakers[83].name, text);
    QCOMPARE(recordText(panel.panelName), panelName);
    QCOMPARE(panel.panelName[33], '\0');
    QCOMPARE(recordText(panel.breakers[83].name), breakerName);
    QCOMPARE(panel.breakers[83].name[25], '\0');
    // The text stays inside its field.
    QCOMPARE(panel.panelIsInstalled, quint16(0));
    QCOMPARE(panel.breakers[83].breakerRating, quint16(0));

    SystemInfoRecord info;
    setRecordText(info.model, text);
    QCOMPARE(recordText(info.model), systemText);
    QCOMPARE(recordText(info.kvaRating), QByteArray());

    // Rewriting with a shorter text leaves no remains of the longer one.
    setRecordText(info.model, "x");
    // Compares all 30 bytes directly, since recordText stops at the first 0 and would hide remains
    // behind it. One letter and 29 zeros make up the 30.
    QCOMPARE(QByteArray(info.model, 30), QByteArray("x") + QByteArray(29, '\0'));
}

void tst_Records::unterminatedText()
{
    InputContactRecord contacts;
    const QByteArray full(30, 'M');
    // 38 characters go in, and the last 8 must be dropped. The first message then has no 0 at all,
    // so only the field width can stop the reader.
    setRecordTextUnterminated(contacts.messages[0], full + "overflow");
    setRecordTextUnterminated(contacts.messages[1], "Door open");
    QCOMPARE(recordText(contacts.messages[0]), full);
    QCOMPARE(recordText(contacts.messages[1]), QByteArray("Door open"));
}

void tst_Records::packedBits()
{
    XfmUnitConfig xfm;
    // The expected 0x0C is 3 shifted left by 2, so this form takes bits 2-3. The second takes bits
    // 6-7, giving 0xC0. Each assignment replaces the whole byte, so the first form's bits are gone
    // by the second check.
    xfm.breakerBits = quint8((3 << XfmUnitConfig::Input1BreakerFormShift)
                             & XfmUnitConfig::Input1BreakerFormMask);
    QCOMPARE(reinterpret_cast<const quint8 *>(&xfm)[40], quint8(0x0C));
    xfm.breakerBits = quint8((3 << XfmUnitConfig::Input2BreakerFormShift)
                             & XfmUnitConfig::Input2BreakerFormMask);
    QCOMPARE(reinterpret_cast<const quint8 *>(&xfm)[40], quint8(0xC0));

    xfm.setEventEnabled(XfmUnitConfig::NeutralOcWarnEnable, true);
    xfm.setEventEnabled(XfmUnitConfig::Input1ExcessiveVthdEnable, true);
    // Points into xfm itself, so the checks further down see later changes without taking the
    // address again.
    const auto *bytes = reinterpret_cast<const quint8 *>(&xfm);
    // The event bits start at byte 102, lowest first: 24 / 8 = 3 gives byte 105, bit 0, and 17 / 8
    // = 2 gives byte 104, bit 1.
    QCOMPARE(bytes[105], quint8(0x01)); // bit 24
    QCOMPARE(bytes[104], quint8(0x02)); // bit 17
    QVERIFY(xfm.eventEnabled(24));
    QVERIFY(!xfm.eventEnabled(23));
    xfm.setEventEnabled(XfmUnitConfig::NeutralOcWarnEnable, false);
    QCOMPARE(bytes[105], quint8(0x00));
    xfm.setEventEnabled(32, true); // no such bit
    // Bit 32 would land here, in the first byte after the four that hold the event bits.
    QCOMPARE(bytes[106], quint8(0x00));

    SfmPanelConfig sfm;
    sfm.mainBreaker.position = 1;
    // Pole count in the low half, placement in the high half: 3 | (2 << 4) is 0x23, found two
    // bytes after the position.
    sfm.mainBreaker.poles = quint8(3 | (2 << BreakerPoles::PlacementShift));
    QCOMPARE(byteOffset(sfm, &sfm.mainBreaker.position), 94);
    QCOMPARE(reinterpret_cast<const quint8 *>(&sfm)[94], quint8(1));
    QCOMPARE(reinterpret_cast<const quint8 *>(&sfm)[96], quint8(0x23));
}

void tst_Records::eventTestFlags()
{
    auto record = std::make_unique<EventTestRecord>();
    QVERIFY(record->setFlag(5, 20, true));
    // Flags lie block after block, 700 codes each: 5 * 700 + 20 = 3520. The last one is 54 * 700 +
    // 699 = 38499.
    QCOMPARE(record->eventFlags[3520], quint8(1));
    QVERIFY(record->flag(5, 20));
    QVERIFY(record->setFlag(54, 699, true));
    QCOMPARE(record->eventFlags[38499], quint8(1));

    // Nothing outside the 55 blocks of 700 codes is touched.
    QVERIFY(!record->setFlag(55, 0, true));
    // Index 700 is still inside the array, as block 1 code 0, so block and code must each be
    // checked, not just the combined index.
    QVERIFY(!record->setFlag(0, 700, true));
    QVERIFY(!record->setFlag(-1, 0, true));
    QVERIFY(!record->setFlag(0, -1, true));
    QCOMPARE(record->component, 0);
    QVERIFY(!record->flag(55, 0));
    // 4 * 700 + 720 is 3520, the flag set above, so without a check on the code this would return
    // true.
    QVERIFY(!record->flag(4, 720)); // would be block 5 code 20

    QCOMPARE(EventTestRecord::subfeedBlock(0), 19);
    // Subfeeds 0-35 map to block 19 + index, so 35 reaches the last block, 54. Anything else gives
    // -1, which flag and setFlag refuse.
    QCOMPARE(EventTestRecord::subfeedBlock(35), 54);
    QCOMPARE(EventTestRecord::subfeedBlock(36), -1);
    QCOMPARE(EventTestRecord::subfeedBlock(255), -1);
    QCOMPARE(EventTestRecord::subfeedBlock(-1), -1);
}

QTEST_GUILESS_MAIN(tst_Records)
#include "tst_records.moc"
