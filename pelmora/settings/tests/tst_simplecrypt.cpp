/*
 * Exercises SimpleCrypt containers from both sides: what the writer puts into them, and what the
 * reader takes or refuses. A container is a version byte, a flags byte and a body chained with the
 * key, which holds a random byte, optional integrity data and the payload. The helpers redo that
 * chain without using SimpleCrypt, so tests can look inside a written container or forge one with
 * a chosen defect. The slots ending in _data supply the rows that the slot of the same name
 * fetches by column name. A refusal shows as an empty result plus an error code, so tests check
 * both.
 */
#include "boundedchild.h"
#include "cryptfuzzer.h"
#include "simplecrypt.h"
#include "fuzzcorpus.h"
#include "zerotextcontainer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

namespace {

// Shared by makeCrypt's default and by checksummed(), so forged containers open in a reader made
// without naming a key.
constexpr quint64 testKey = Q_UINT64_C(0x0c2ad4a4acb9f023);

SimpleCrypt makeCrypt(SimpleCrypt::CompressionMode compression, SimpleCrypt::IntegrityProtectionMode integrity,
                      quint64 key = testKey)
{
    // The modes steer both directions: the writer sets its flags by them, and the reader decides
    // by its integrity mode which containers it takes.
    SimpleCrypt crypt(key);
    crypt.setCompressionMode(compression);
    crypt.setIntegrityMode(integrity);
    return crypt;
}

// Undoes the key chain of a container body: random byte, integrity data,
// payload.
QByteArray unscramble(const QByteArray &container, quint64 key)
{
    // Drops the version and flags bytes, which are not chained. Index 0 of the result is the
    // random byte.
    QByteArray body = container.mid(2);
    char last = 0;
    for (int i = 0; i < body.size(); ++i) {
        // The chain runs over the scrambled bytes, so the scrambled value is saved before body[i]
        // is overwritten in place and becomes last for the next step.
        const char current = body.at(i);
        // Key bytes are used lowest first and repeat after eight: at i = 9 the shift is 8 * (9 %
        // 8) = 8, which picks the second byte.
        body[i] = char(current ^ last ^ char((key >> (8 * (i % 8))) & 0xff));
        last = current;
    }
    return body;
}

// Builds a container by hand from an unscrambled body.
QByteArray scramble(char flags, const QByteArray &plainBody, quint64 key)
{
    QByteArray body = plainBody;
    char last = 0;
    for (int i = 0; i < body.size(); ++i) {
        body[i] = char(body.at(i) ^ char((key >> (8 * (i % 8))) & 0xff) ^ last);
        // Reads back the byte just written. Chaining on the scrambled value is what makes this the
        // inverse of unscramble().
        last = body.at(i);
    }
    // 3 is the version byte the reader expects; the flags follow as given, so a test can claim
    // integrity data or compression that the body does not hold.
    return QByteArray(1, 3) + QByteArray(1, flags) + body;
}

// Gives the four-byte length that qCompress puts before its stream: 4096 becomes 00 00 10 00.
QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A container of a compressed payload as given, with its checksum.
QByteArray checksummed(const QByteArray &payload)
{
    QByteArray checksum(2, '\0');
    // qChecksum returns 16 bits, so exactly the two bytes of the buffer are written. It covers the
    // payload as stored, not the random byte.
    qToBigEndian(qChecksum(payload.constData(), uint(payload.size()), Qt::ChecksumIso3309), checksum.data());
    // 0x03 joins the compressed flag 0x01 and the checksum flag 0x02. The 'r' takes the place of
    // the random byte, whose value the reader does not check.
    return scramble(0x03, 'r' + checksum + payload, testKey);
}

// The zeros are spelled as a backslash and a digit, so the literal has no NUL byte that would cut
// the QByteArray short.
const QByteArray iniText = "[All]\nUnitName=Unit1\nLanguage=English\nSkinName=Dark_Gray_9\n"
                           "[Serial%20Ports]\nCustomLabels=@Variant(\\0\\0\\0\\b\\0\\0\\0\\0)\n";

} // namespace

class tst_SimpleCrypt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty plaintext (always compressed, SHA-1) makes a 27-byte
    // container that decrypts to empty with no error.
    void emptyContainer();
    // Every mode combination round-trips, and the flags byte says what the
    // container carries.
    void roundTrip_data();
    void roundTrip();
    // The random byte leads the chain, so two containers of one text differ
    // after it yet decrypt alike.
    void randomByteChainsTheBody();
    // A flipped bit anywhere in a protected body is caught; in the version
    // byte it is an unknown version.
    void bitFlips_data();
    void bitFlips();
    // Without integrity data and compression, damage goes unnoticed.
    void unprotectedDamage();
    // A key that is wrong in a single bit is reported as an integrity failure, with a checksum as
    // well as with a hash.
    void wrongKey_data();
    void wrongKey();
    // Failures that must not read as an empty plaintext.
    void failures_data();
    void failures();
    // The flags stand unscrambled in the header: a reader takes a container
    // only with the integrity data its own mode names (the hash for hash,
    // either for checksum); only a reader without protection takes one
    // without any.
    void integrityRequired_data();
    void integrityRequired();
    // A megabyte container whose text unpacks to a gigabyte is refused for
    // its size before anything is unpacked, in a child whose memory may
    // grow by a few hundred MB.
    void hugeTextRefusedInBoundedMemory();
    // The most compressible plaintext still decrypts.
    void longRun();
    // The fuzzer's check over every file of its corpus (the reproducer of a
    // huge allocation among them), valid containers and random bytes.
    void fuzzerCheck_data();
    void fuzzerCheck();
    // Without a key both directions fail with their own error code; setting one later makes the
    // same object usable.
    void noKey();
    // Text passes through the string functions as UTF-8, and the container in between is plain
    // ASCII.
    void unicodeStrings_data();
    void unicodeStrings();
    // Mode 0 compresses only when that is shorter.
    void autoCompression();
};

void tst_SimpleCrypt::emptyContainer()
{
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionHash);
    const QByteArray container = crypt.encryptToByteArray(QByteArray());
    // 2 header bytes, 1 random byte, 20 bytes of SHA-1 and 4 of payload: qCompress turns empty
    // input into a bare length of zero.
    QCOMPARE(container.size(), 27);
    QCOMPARE(container.at(0), char(3));
    QCOMPARE(container.at(1), char(0x01 | 0x04));
    const QByteArray body = unscramble(container, testKey);
    // The payload starts at 1 + 20 = 21. The digest before it is taken over the compressed
    // payload, not over the plaintext.
    QCOMPARE(body.mid(21), QByteArray(4, '\0'));
    QCOMPARE(body.mid(1, 20), QCryptographicHash::hash(QByteArray(4, '\0'), QCryptographicHash::Sha1));

    const QByteArray plain = crypt.decryptToByteArray(container);
    QVERIFY(plain.isEmpty());
    // An empty result alone could also be a failure; the error code tells the two apart.
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
}

void tst_SimpleCrypt::roundTrip_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("integrity");
    QTest::addColumn<int>("flags");
    // The numbers are enum values: compression 1 is always and 2 is never; integrity 0 is none, 1
    // checksum, 2 hash. The flags add up 0x01 for compressed, 0x02 for checksum and 0x04 for hash,
    // so always with hash gives 0x01 + 0x04 = 0x05.
    QTest::newRow("always, hash") << 1 << 2 << 0x05;
    QTest::newRow("always, checksum") << 1 << 1 << 0x03;
    QTest::newRow("always, none") << 1 << 0 << 0x01;
    QTest::newRow("never, hash") << 2 << 2 << 0x04;
    QTest::newRow("never, checksum") << 2 << 1 << 0x02;
    QTest::newRow("never, none") << 2 << 0 << 0x00;
}

void tst_SimpleCrypt::roundTrip()
{
    QFETCH(int, compression);
    QFETCH(int, integrity);
    QFETCH(int, flags);
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionMode(compression),
                                  SimpleCrypt::IntegrityProtectionMode(integrity));
    const QByteArray container = crypt.encryptToByteArray(iniText);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
    QCOMPARE(int(container.at(1)), flags);

    const QByteArray body = unscramble(container, testKey);
    const int integritySize = integrity == 2 ? 20 : integrity == 1 ? 2 : 0;
    // Skips the random byte and the integrity data: with a hash the payload starts at 1 + 20 = 21,
    // with a checksum at 1 + 2 = 3.
    const QByteArray payload = body.mid(1 + integritySize);
    // Compares the stored bytes, so the writer has to compress at level 9; another level could
    // fail here although the text still round-trips.
    QCOMPARE(payload, compression == 1 ? qCompress(iniText, 9) : iniText);
    if (integrity == 1)
        QCOMPARE(qFromBigEndian<quint16>(body.constData() + 1), qChecksum(payload.constData(), uint(payload.size()), Qt::ChecksumIso3309));

    QCOMPARE(crypt.decryptToByteArray(container), iniText);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
}

void tst_SimpleCrypt::randomByteChainsTheBody()
{
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionHash);
    QByteArray first = crypt.encryptToByteArray(iniText);
    QByteArray second = crypt.encryptToByteArray(iniText);
    // Two random bytes may be equal by chance, so the second container is made again, up to 20
    // times, until they differ.
    for (int i = 0; i < 20 && first.at(2) == second.at(2); ++i)
        second = crypt.encryptToByteArray(iniText);
    QVERIFY(first.at(2) != second.at(2));
    // Key and plain bytes are the same in both, so the difference of the first bytes is handed on
    // unchanged: if these differ by 0x03, each later pair differs by 0x03 too.
    for (int i = 2; i < first.size(); ++i)
        QVERIFY2(first.at(i) != second.at(i), qPrintable(QString::number(i)));
    QCOMPARE(crypt.decryptToByteArray(first), crypt.decryptToByteArray(second));
}

void tst_SimpleCrypt::bitFlips_data()
{
    QTest::addColumn<int>("integrity");
    QTest::newRow("checksum") << 1;
    QTest::newRow("hash") << 2;
}

void tst_SimpleCrypt::bitFlips()
{
    QFETCH(int, integrity);
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::IntegrityProtectionMode(integrity));
    const QByteArray container = crypt.encryptToByteArray(iniText);

    // Starts behind the header, whose two bytes are outside the chain; the version byte is tried
    // on its own below.
    for (int pos = 2; pos < container.size(); ++pos) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray damaged = container;
            // Inside the payload the two changed bits lie 8 apart, a burst of 9 bits. A 16-bit CRC
            // finds every burst of up to 16, so the checksum row does not depend on luck.
            damaged[pos] = char(damaged.at(pos) ^ (1 << bit));
            const QByteArray plain = crypt.decryptToByteArray(damaged);
            // Each flip changes two neighbouring plain bytes; even a flip in
            // the unprotected random byte reaches the integrity data.
            QVERIFY2(plain.isEmpty(), qPrintable(QStringLiteral("byte %1 bit %2").arg(pos).arg(bit)));
            QVERIFY2(crypt.lastError() == SimpleCrypt::ErrorIntegrityFailed,
                     qPrintable(QStringLiteral("byte %1 bit %2").arg(pos).arg(bit)));
        }
    }

    QByteArray badVersion = container;
    badVersion[0] = char(badVersion.at(0) ^ 0x01);
    // Has to come before the call that warns; the test also fails if this exact message never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
    QVERIFY(crypt.decryptToByteArray(badVersion).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorUnknownVersion);
}

void tst_SimpleCrypt::unprotectedDamage()
{
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionNever, SimpleCrypt::ProtectionNone);
    QByteArray container = crypt.encryptToByteArray(iniText);
    // Container index 10 is body index 8. With only the random byte ahead of the text, the flip
    // changes text bytes 7 and 8 and leaves the length alone.
    container[10] = char(container.at(10) ^ 0x10);
    const QByteArray plain = crypt.decryptToByteArray(container);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
    QCOMPARE(plain.size(), iniText.size());
    QVERIFY(plain != iniText);
}

void tst_SimpleCrypt::wrongKey_data()
{
    QTest::addColumn<int>("integrity");
    QTest::newRow("checksum") << 1;
    QTest::newRow("hash") << 2;
}

void tst_SimpleCrypt::wrongKey()
{
    QFETCH(int, integrity);
    SimpleCrypt writer = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::IntegrityProtectionMode(integrity));
    // Bit 40 lies in key byte 5, so only body bytes 5, 13, 21 and so on come out wrong. With a
    // hash the first two fall into the digest and the rest into the payload; every other byte is
    // still right.
    SimpleCrypt reader = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::IntegrityProtectionMode(integrity),
                                   testKey ^ Q_UINT64_C(0x0000010000000000));
    QVERIFY(reader.decryptToByteArray(writer.encryptToByteArray(iniText)).isEmpty());
    QCOMPARE(reader.lastError(), SimpleCrypt::ErrorIntegrityFailed);
}

void tst_SimpleCrypt::failures_data()
{
    QTest::addColumn<QByteArray>("container");
    // Holds the error enum's number, which failures() compares as an int; renumbering the enum
    // means changing these rows.
    QTest::addColumn<int>("error");

    QTest::newRow("empty") << QByteArray() << 2;
    // A header with no body gets the same code as no data at all.
    QTest::newRow("header only") << QByteArray("\x03\x05", 2) << 2;
    // After the random byte only 9 of the 20 digest bytes are left; the next row leaves 1 of 2
    // checksum bytes.
    QTest::newRow("hash flag, digest cut short") << scramble(0x04, QByteArray(10, 'x'), testKey) << 3;
    QTest::newRow("checksum flag, one byte") << scramble(0x02, QByteArray(2, 'x'), testKey) << 3;

    // Integrity holds, yet the payload is no compressed stream.
    const QByteArray garbage = QByteArray("\x00\x00\x10\x00", 4) + QByteArray("not a zlib stream");
    // The garbage claims 0x1000 = 4096 bytes for 17 bytes of data. That is below 17 * 1032 =
    // 17544, so the claim itself is plausible and the data is what fails.
    QTest::newRow("hash ok, does not uncompress")
            << scramble(0x05, 'r' + QCryptographicHash::hash(garbage, QCryptographicHash::Sha1) + garbage, testKey) << 3;
    // Two bytes cannot even hold the four-byte length.
    QTest::newRow("checksum ok, compressed payload too short") << checksummed("\x01\x02") << 3;

    // A length header that claims more than the reader gives is refused
    // before anything is unpacked or allocated for it.
    QFile hugeClaim(QStringLiteral(SRCDIR "/data/container-huge-claim.bin"));
    // A failed check returns from this function, so the rows below would be missing as well.
    QVERIFY(hugeClaim.open(QIODevice::ReadOnly));
    QTest::newRow("no integrity, 2 GB claimed by one byte") << hugeClaim.readAll() << 3;
    // The claim breaks both the reader's size bound and the 1032 to 1 limit. Code 4 instead of 3
    // means the size bound has to be judged first.
    QTest::newRow("checksum ok, 2 GB claimed by one byte") << checksummed(bigEndian(0x80000000u) + 'x') << 4;
    // Cuts off the length written by qCompress, so that the same good stream can be put behind
    // different claims. Its true size is 4096.
    const QByteArray stream = qCompress(QByteArray(4096, 'z')).mid(4);
    // For a stream of 20 bytes the claim would be 20 * 1032 + 1 = 20641, one more than deflate can
    // reach.
    QTest::newRow("claim one byte more than 1032 to 1")
            << checksummed(bigEndian(quint32(stream.size() * 1032 + 1)) + stream) << 3;
    // The stream must give exactly what it claims.
    QTest::newRow("stream holds more than it claims") << checksummed(bigEndian(4095) + stream) << 3;
    QTest::newRow("stream holds less than it claims") << checksummed(bigEndian(4097) + stream) << 3;
    // Claim and checksum are both right here, so only a check for leftover input can refuse it.
    QTest::newRow("bytes after the stream") << checksummed(bigEndian(4096) + stream + "tail") << 3;
}

void tst_SimpleCrypt::failures()
{
    QFETCH(QByteArray, container);
    QFETCH(int, error);
    SimpleCrypt crypt(testKey);
    // Start from a success so that a stale error code cannot pass the test.
    crypt.decryptToByteArray(crypt.encryptToByteArray(iniText));
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
    // The rows do not share one warning text, so warnings are muted instead of expected with
    // ignoreMessage.
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    const QByteArray plain = crypt.decryptToByteArray(container);
    // The filter holds for the whole process, and a failed check returns at once, so it is reset
    // before the checks.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(plain.isEmpty());
    QCOMPARE(int(crypt.lastError()), error);
}

void tst_SimpleCrypt::integrityRequired_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("reader");
    QTest::addColumn<bool>("taken");
    QTest::newRow("hash, read for the hash") << 2 << 2 << true;
    QTest::newRow("checksum, read for the hash") << 1 << 2 << false;
    QTest::newRow("none, read for the hash") << 0 << 2 << false;
    QTest::newRow("hash, read for a checksum") << 2 << 1 << true;
    QTest::newRow("checksum, read for a checksum") << 1 << 1 << true;
    QTest::newRow("none, read for a checksum") << 0 << 1 << false;
    QTest::newRow("none, read without protection") << 0 << 0 << true;
}

void tst_SimpleCrypt::integrityRequired()
{
    QFETCH(int, written);
    QFETCH(int, reader);
    QFETCH(bool, taken);
    // Runs each row with and without compression, since the compressed flag must not affect
    // whether the integrity data is accepted.
    for (const auto compression : {SimpleCrypt::CompressionAlways, SimpleCrypt::CompressionNever}) {
        SimpleCrypt writer = makeCrypt(compression, SimpleCrypt::IntegrityProtectionMode(written));
        SimpleCrypt read = makeCrypt(compression, SimpleCrypt::IntegrityProtectionMode(reader));
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
        const QByteArray plain = read.decryptToByteArray(writer.encryptToByteArray(iniText));
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(plain, taken ? iniText : QByteArray());
        QCOMPARE(read.lastError(), taken ? SimpleCrypt::ErrorNoError : SimpleCrypt::ErrorIntegrityFailed);
    }
}

void tst_SimpleCrypt::hugeTextRefusedInBoundedMemory()
{
    constexpr qint64 gigabyte = qint64(1) << 30;
    const QByteArray container = zeroTextContainer(testKey, gigabyte);
    // Deflate's bound: within a little more than 1 to 1032.
    QVERIFY2(container.size() < (2 << 20), qPrintable(QString::number(container.size())));
    const TestFiles::BoundedRun run = TestFiles::runBounded([&container] {
        SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionHash);
        const QByteArray plain = crypt.decryptToByteArray(container);
        // The outcome comes back as one string, the error code and then the plaintext size; "4 0"
        // below is code 4 with nothing unpacked.
        return QStringLiteral("%1 %2").arg(int(crypt.lastError())).arg(plain.size());
    });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QCOMPARE(run.result, QStringLiteral("4 0"));
    // 64 MiB is a sixteenth of the text, so a reader that unpacked it whole before refusing would
    // go over.
    QVERIFY2(run.grownKiB < 64 * 1024, qPrintable(run.usage()));

    // The same text within the reader's bound is given whole.
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionHash);
    crypt.setMaxPlainSize(gigabyte);
    const QByteArray small = zeroTextContainer(testKey, 3 << 20);
    QCOMPARE(crypt.decryptToByteArray(small), QByteArray(3 << 20, '\0'));
    // One byte less than the text, 3145727 against 3145728, is enough to refuse what was just
    // accepted.
    crypt.setMaxPlainSize((3 << 20) - 1);
    QVERIFY(crypt.decryptToByteArray(small).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorTooLarge);
}

void tst_SimpleCrypt::longRun()
{
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::ProtectionNone);
    // 8 MiB of zeros packs close to 1032 to 1, so a ratio check that is too strict shows up here.
    // No bound is set, so the initial one has to allow 8 MiB.
    const QByteArray zeros(8 << 20, '\0');
    QCOMPARE(crypt.decryptToByteArray(crypt.encryptToByteArray(zeros)), zeros);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
}

void tst_SimpleCrypt::fuzzerCheck_data()
{
    // Goes first because newRow needs a column to exist, and this function adds none itself.
    addCorpusRows(QStringLiteral(SRCDIR "/data"));
    QTest::newRow("empty") << QByteArray();
    for (const int integrity : {0, 1, 2}) {
        SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAlways, SimpleCrypt::IntegrityProtectionMode(integrity));
        QTest::addRow("valid container, integrity %d", integrity) << crypt.encryptToByteArray(iniText);
    }
    // The fixed seed gives the same 30 inputs on each run, so a failing row can be run again by
    // name.
    QRandomGenerator random(20250117);
    for (int i = 0; i < 30; ++i) {
        // bounded(64) gives 0 to 63, so the length is 1 to 64 and bytes[0] below exists.
        QByteArray bytes(1 + random.bounded(64), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        // A valid version byte, so that most of them get past the header.
        bytes[0] = SimpleCrypt::containerVersion;
        QTest::addRow("random %d", i) << bytes;
    }
}

void tst_SimpleCrypt::fuzzerCheck()
{
    QFETCH(QByteArray, input);
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    // Returns the reason for a failure as text, or an empty string if the input passed.
    const QString failure = runFuzzCheck(fuzzSimpleCrypt, input);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_SimpleCrypt::noKey()
{
    SimpleCrypt crypt;
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    QVERIFY(crypt.encryptToByteArray(iniText).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoKeySet);
    // Each ignoreMessage covers one message, so the second call needs its own.
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    // Version 3, no flags and one body byte: the header is in order, which leaves the missing key
    // as the reason to refuse.
    QVERIFY(crypt.decryptToByteArray(QByteArray("\x03\x00\x01", 3)).isEmpty());
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoKeySet);

    crypt.setKey(testKey);
    QCOMPARE(crypt.decryptToByteArray(crypt.encryptToByteArray(iniText)), iniText);
}

void tst_SimpleCrypt::unicodeStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QStringLiteral("UnitName=Unit1");
    QTest::newRow("latin accents") << QStringLiteral("Français - Canada, Português, Español");
    QTest::newRow("cjk") << QStringLiteral("简体中文 繁體中文 日本語");
    QTest::newRow("mixed latin cyrillic") << (QStringLiteral("P") + QStringLiteral("усский"));
    // Characters beyond U+FFFF take two QChars each in a QString but four bytes in UTF-8.
    QTest::newRow("astral plane") << QString::fromUtf8("\xF0\x9F\x94\x8C plug \xF0\x9D\x84\x9E");
}

void tst_SimpleCrypt::unicodeStrings()
{
    QFETCH(QString, text);
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAuto, SimpleCrypt::ProtectionHash);
    const QString base64 = crypt.encryptToString(text);
    // Holds for the empty text too, since its container still has a header, a random byte and a
    // digest.
    QVERIFY(!base64.isEmpty());
    for (const QChar c : base64)
        QVERIFY(c.unicode() < 0x80);
    QCOMPARE(crypt.decryptToString(base64), text);
    QCOMPARE(crypt.lastError(), SimpleCrypt::ErrorNoError);
    // Crosses the two forms: a binary container read as text, then a Base64 one read as bytes,
    // which must be the UTF-8 of the text.
    QCOMPARE(crypt.decryptToString(crypt.encryptToByteArray(text)), text);
    QCOMPARE(crypt.decryptToByteArray(base64), text.toUtf8());
}

void tst_SimpleCrypt::autoCompression()
{
    SimpleCrypt crypt = makeCrypt(SimpleCrypt::CompressionAuto, SimpleCrypt::ProtectionChecksum);
    const QByteArray shortText("Unit1");
    const QByteArray shortContainer = crypt.encryptToByteArray(shortText);
    QCOMPARE(int(shortContainer.at(1)), 0x02);
    // 2 + 1 + 2 + 5 = 10 bytes. Compressed, the payload alone would need a 4-byte length and 6
    // bytes of zlib framing, more than the 5 bytes of text.
    QCOMPARE(shortContainer.size(), 2 + 1 + 2 + shortText.size());
    QCOMPARE(crypt.decryptToByteArray(shortContainer), shortText);

    const QByteArray repetitive = iniText.repeated(50);
    const QByteArray longContainer = crypt.encryptToByteArray(repetitive);
    QCOMPARE(int(longContainer.at(1)), 0x03);
    QVERIFY(longContainer.size() < repetitive.size());
    QCOMPARE(crypt.decryptToByteArray(longContainer), repetitive);
}

QTEST_GUILESS_MAIN(tst_SimpleCrypt)
#include "tst_simplecrypt.moc"
