/*
 * Checks CanMessage against expected identifiers and bytes written out by hand, so an error made
 * alike in packing and decoding still shows. Qt Test calls each _data function first and then runs
 * the matching test once per row, with QFETCH reading the row's columns by name and type. The two
 * packing tests build a frame from fields, compare the raw result and then decode it through the
 * receiving constructor. The others cover cut or missing bytes, comparison, copying and single
 * bits.
 */
#include "canmessage.h"

#include <QByteArray>
#include <QTest>

// Lets equality_data() use CanMessage as a column type. The meta-type system needs its public
// default and copy constructors for this.
Q_DECLARE_METATYPE(CanMessage)

class tst_CanMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fields pack into a 29-bit identifier at their places, masked to their
    // widths, and a received frame with that identifier decodes them back.
    void extendedPacking_data();
    void extendedPacking();
    // 11-bit frames carry class and source in the identifier, destination,
    // service code and flags in the first two data bytes, then <= 6 bytes.
    void standardPacking_data();
    void standardPacking();
    // Received frames keep at most 8 bytes, never decode from bytes that
    // were not received, and leave the rest of the data zeroed.
    void received_data();
    void received();
    // Frames compare by identifier, length and the valid bytes only.
    void equality_data();
    void equality();
    // Copies are independent and never carry a length above 8.
    void copy();
    // Bit numbering across bytes, and false for indices outside the data.
    void bit();
};

void tst_CanMessage::extendedPacking_data()
{
    // The column types must match the row values exactly, since operator<< takes its type from
    // each argument; hence the u suffixes on the literals below.
    QTest::addColumn<uint>("msgClass");
    QTest::addColumn<uint>("dst");
    QTest::addColumn<uint>("src");
    QTest::addColumn<uint>("srv");
    QTest::addColumn<bool>("frag");
    QTest::addColumn<bool>("resp");
    QTest::addColumn<uint>("id");

    QTest::newRow("request to all nodes")
        << 1u << 63u << 0u << 11u << false << true << (1u << 24) + (63u << 17) + (11u << 3) + 1u;
    // Each of the next rows fills a single field, so a wrong shift or width shows up in the row
    // named after it.
    QTest::newRow("class only") << 15u << 0u << 0u << 0u << false << false << 0x0F000000u;
    QTest::newRow("destination only") << 0u << 63u << 0u << 0u << false << false << 0x007E0000u;
    QTest::newRow("source only") << 0u << 0u << 63u << 0u << false << false << 0x0000FC00u;
    QTest::newRow("service only") << 0u << 0u << 0u << 127u << false << false << 0x000003F8u;
    QTest::newRow("fragment only") << 0u << 0u << 0u << 0u << true << false << 0x2u;
    QTest::newRow("response only") << 0u << 0u << 0u << 0u << false << true << 0x1u;
    // Bits 2, 16 and 23 belong to no field and stay 0 even here, which gives 0x0F7EFFFB and not
    // 0x0FFFFFFF.
    QTest::newRow("every field full") << 15u << 63u << 63u << 127u << true << true << 0x0F7EFFFBu;
    QTest::newRow("oversized fields masked")
        << 0x1Fu << 0x7Fu << 0x41u << 0x1FFu << false << false
        << (0xFu << 24 | 0x3Fu << 17 | 0x01u << 10 | 0x7Fu << 3);
}

void tst_CanMessage::extendedPacking()
{
    QFETCH(uint, msgClass);
    QFETCH(uint, dst);
    QFETCH(uint, src);
    QFETCH(uint, srv);
    QFETCH(bool, frag);
    QFETCH(bool, resp);
    QFETCH(uint, id);

    const char payload[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Nine bytes are offered so that the cut to eight is tested in every row.
    const CanMessage built(msgClass, dst, src, srv, frag, resp, payload, 9, true);
    QCOMPARE(built.id, id);
    QCOMPARE(built.length, 8u);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(built.data), 8), QByteArray(payload, 8));
    // The field members keep what was asked for.
    QCOMPARE(built.MsgClass, quint16(msgClass));
    QCOMPARE(built.SrvCode, quint16(srv));

    // Three bytes are enough here, because a 29-bit frame takes all its fields from the
    // identifier. The masks below are needed for the oversized row: class 0x1F comes back as 0xF.
    const CanMessage received(id, payload, 3, true);
    QCOMPARE(received.MsgClass, quint16(msgClass & 0xF));
    QCOMPARE(received.DstMAC, quint16(dst & 0x3F));
    QCOMPARE(received.SrcMAC, quint16(src & 0x3F));
    QCOMPARE(received.SrvCode, quint16(srv & 0x7F));
    QCOMPARE(received.FragMsg, frag);
    QCOMPARE(received.RespRequest, resp);
}

void tst_CanMessage::standardPacking_data()
{
    QTest::addColumn<uint>("msgClass");
    QTest::addColumn<uint>("dst");
    QTest::addColumn<uint>("src");
    QTest::addColumn<uint>("srv");
    QTest::addColumn<bool>("frag");
    QTest::addColumn<bool>("resp");
    QTest::addColumn<int>("len");
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("data0");
    QTest::addColumn<int>("data1");
    QTest::addColumn<uint>("length");

    // 8 << 6 is 0x200; service 19 is 0x13, and the response request adds 0x80 to make 0x93. Six
    // payload bytes and the two header bytes give length 8.
    QTest::newRow("input contact delays")
        << 8u << 63u << 0u << 19u << false << true << 6 << 0x200u << 0x3F << 0x93 << 8u;
    QTest::newRow("fragment flag in bit 7")
        << 8u << 5u << 0u << 19u << true << false << 2 << 0x200u << 0x85 << 0x13 << 4u;
    // 15 << 6 | 63 fills all eleven... bits in use: 0x3C0 | 0x3F = 0x3FF. With no payload, the
    // length is just the two header bytes.
    QTest::newRow("class and source in identifier")
        << 15u << 0u << 63u << 0u << false << false << 0 << 0x3FFu << 0x00 << 0x00 << 2u;
    QTest::newRow("payload cut to 6")
        << 1u << 1u << 1u << 1u << false << false << 8 << 0x41u << 0x01 << 0x01 << 8u;
    QTest::newRow("negative length counts as 0")
        << 1u << 1u << 1u << 1u << false << false << -5 << 0x41u << 0x01 << 0x01 << 2u;
    // Destination 0x7F is cut to 0x3F, so its bit 6 does not reach data[0], where only bits 0-5
    // and bit 7 are used.
    QTest::newRow("oversized fields masked, bit 6 stays clear")
        << 0x1Fu << 0x7Fu << 0x7Fu << 0xFFu << false << false << 1 << 0x3FFu << 0x3F << 0x7F << 3u;
}

void tst_CanMessage::standardPacking()
{
    QFETCH(uint, msgClass);
    QFETCH(uint, dst);
    QFETCH(uint, src);
    QFETCH(uint, srv);
    QFETCH(bool, frag);
    QFETCH(bool, resp);
    QFETCH(int, len);
    QFETCH(uint, id);
    QFETCH(int, data0);
    QFETCH(int, data1);
    QFETCH(uint, length);

    const char payload[] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    const CanMessage built(msgClass, dst, src, srv, frag, resp, payload, len, false);
    QCOMPARE(built.id, id);
    QCOMPARE(int(built.data[0]), data0);
    QCOMPARE(int(built.data[1]), data1);
    QCOMPARE(built.length, length);
    const QByteArray bytes(reinterpret_cast<const char *>(built.data), 8);
    // payload has no terminating zero, so its size must be passed. An 11-bit frame built from
    // fields has a length of at least 2, which keeps length - 2 from going negative.
    QCOMPARE(bytes.mid(2, int(length) - 2), QByteArray(payload, int(length) - 2));
    QCOMPARE(bytes.mid(int(length)), QByteArray(8 - int(length), '\0'));

    // Feeds the built bytes back as if they had been received; the header bytes are part of data
    // and length, so nothing has to be added.
    const CanMessage received(built.id, reinterpret_cast<const char *>(built.data),
                              int(built.length), false);
    QCOMPARE(received.MsgClass, quint16(msgClass & 0xF));
    QCOMPARE(received.DstMAC, quint16(dst & 0x3F));
    QCOMPARE(received.SrcMAC, quint16(src & 0x3F));
    QCOMPARE(received.SrvCode, quint16(srv & 0x7F));
    QCOMPARE(received.FragMsg, frag);
    QCOMPARE(received.RespRequest, resp);
    // Equality looks only at identifier, length and data, which is why the decoded fields are
    // checked one by one above.
    QVERIFY(received == built);
}

void tst_CanMessage::received_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("len");
    QTest::addColumn<uint>("length");
    QTest::addColumn<int>("dst");
    QTest::addColumn<int>("srv");
    QTest::addColumn<bool>("frag");
    QTest::addColumn<bool>("resp");

    // The source buffer always holds 12 bytes of 0xFF; only len of them
    // count as received.
    QTest::newRow("29-bit, 12 bytes keep 8") << 0u << true << 12 << 8u << 0 << 0 << false << false;
    // With identifier 0 all fields must be 0 in the 29-bit rows, although the source bytes are
    // 0xFF.
    QTest::newRow("29-bit, negative length") << 0u << true << -1 << 0u << 0 << 0 << false << false;
    QTest::newRow("11-bit, two bytes") << 0x200u << false << 2 << 2u << 63 << 127 << true << true;
    // data[0] = 0xFF gives destination 63 and the fragment flag; data[1] was not received, so
    // service code and response request stay clear.
    QTest::newRow("11-bit, one byte") << 0x200u << false << 1 << 1u << 63 << 0 << true << false;
    QTest::newRow("11-bit, no bytes") << 0x200u << false << 0 << 0u << 0 << 0 << false << false;
    QTest::newRow("11-bit, negative length") << 0x200u << false << -8 << 0u << 0 << 0 << false << false;
}

void tst_CanMessage::received()
{
    QFETCH(uint, id);
    QFETCH(bool, extended);
    QFETCH(int, len);
    QFETCH(uint, length);
    QFETCH(int, dst);
    QFETCH(int, srv);
    QFETCH(bool, frag);
    QFETCH(bool, resp);

    const QByteArray source(12, '\xFF');
    const CanMessage frame(id, source.constData(), len, extended);
    QCOMPARE(frame.length, length);
    const QByteArray bytes(reinterpret_cast<const char *>(frame.data), 8);
    // The expected bytes are the received part followed by zeros up to eight, so a copy that ran
    // past len would show as 0xFF.
    QCOMPARE(bytes, source.left(int(length)) + QByteArray(8 - int(length), '\0'));
    QCOMPARE(int(frame.DstMAC), dst);
    QCOMPARE(int(frame.SrvCode), srv);
    QCOMPARE(frame.FragMsg, frag);
    QCOMPARE(frame.RespRequest, resp);
    QCOMPARE(frame.flags, quint8(0));
    QCOMPARE(frame.reserved, quint8(0));
}

void tst_CanMessage::equality_data()
{
    QTest::addColumn<CanMessage>("a");
    QTest::addColumn<CanMessage>("b");
    QTest::addColumn<bool>("equal");

    const char one[] = {1, 2, 3, 4};
    const char other[] = {1, 2, 9, 4};
    // Only two bytes count, and byte 5 is changed behind them. Copying a CanMessage takes over all
    // eight data bytes, so the 0x55 survives into the test row.
    CanMessage garbage(0x100, one, 2, true);
    garbage.data[5] = 0x55;

    // The decoded fields differ too: 0x100 gives class 0 as a 29-bit identifier but class 4 as an
    // 11-bit one.
    QTest::newRow("identifier kind ignored")
        << CanMessage(0x100, one, 4, true) << CanMessage(0x100, one, 4, false) << true;
    QTest::newRow("different identifier")
        << CanMessage(0x100, one, 4, true) << CanMessage(0x101, one, 4, true) << false;
    QTest::newRow("different length")
        << CanMessage(0x100, one, 4, true) << CanMessage(0x100, one, 3, true) << false;
    QTest::newRow("different valid byte")
        << CanMessage(0x100, one, 4, true) << CanMessage(0x100, other, 4, true) << false;
    QTest::newRow("bytes past length ignored")
        << CanMessage(0x100, one, 2, true) << garbage << true;
    QTest::newRow("differing byte past length ignored")
        << CanMessage(0x100, one, 2, true) << CanMessage(0x100, other, 2, true) << true;
}

void tst_CanMessage::equality()
{
    QFETCH(CanMessage, a);
    QFETCH(CanMessage, b);
    QFETCH(bool, equal);
    // Compares the results of == and not the frames, since some rows expect them to differ; the
    // swapped check below covers symmetry.
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
}

void tst_CanMessage::copy()
{
    const char bytes[] = {1, 2, 3};
    CanMessage original(1, 63, 5, 11, false, true, bytes, 3, true);
    CanMessage copy(original);
    copy.data[0] = 42;
    QCOMPARE(original.data[0], quint8(1));
    QCOMPARE(copy.SrcMAC, quint16(5));
    QCOMPARE(copy.RespRequest, true);
    QVERIFY(copy.extendedID);

    // length is public and can be set to a value no constructor would produce; copying has to
    // bring it back to 8.
    original.length = 200;
    const CanMessage clamped(original);
    QCOMPARE(clamped.length, 8u);
    // Declared first and assigned on its own line, so that operator= runs and not the copy
    // constructor.
    CanMessage assigned;
    assigned = original;
    QCOMPARE(assigned.length, 8u);
    QCOMPARE(assigned.id, original.id);
}

void tst_CanMessage::bit()
{
    // The casts are needed where char is signed: 0x80 does not fit, and narrowing inside braces is
    // an error. The set bits are 0, 15 (byte 1, bit 7) and 63 (byte 7, bit 7).
    const char bytes[] = {0x01, char(0x80), 0, 0, 0, 0, 0, char(0x80)};
    const CanMessage frame(0, bytes, 8, true);
    QVERIFY(frame.bit(0));
    QVERIFY(!frame.bit(1));
    QVERIFY(frame.bit(15));
    QVERIFY(!frame.bit(8));
    QVERIFY(frame.bit(63));
    QVERIFY(!frame.bit(64));
    QVERIFY(!frame.bit(-1));
}

// Runs the tests with a QCoreApplication, as nothing here needs a GUI. The moc include that
// follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_CanMessage)
#include "tst_canmessage.moc"
