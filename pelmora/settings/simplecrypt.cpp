#include "simplecrypt.h"

#include "settingslogging.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr int sha1Size = 20;
constexpr int checksumSize = 2;
constexpr int compressedHeaderSize = 4;
// zlib's deflate expands at most about 1032 to 1.
constexpr qint64 maxInflateRatio = 1032;

// A QByteArray holds less than 2 GB.
constexpr qint64 largestPlainSize = qint64(1) << 30;

quint16 payloadChecksum(const QByteArray &payload)
{
    return qChecksum(payload.constData(), uint(payload.size()), Qt::ChecksumIso3309);
}

// Unpacks a zlib stream into exactly `length` bytes: false when it holds
// more or less, or is no whole stream followed by nothing. Never takes
// more than `length` bytes of memory for the result.
bool inflateExactly(const QByteArray &stream, qint64 length, QByteArray *plain)
{
    z_stream z = {};
    if (inflateInit(&z) != Z_OK)
        return false;
    plain->resize(int(length));
    // One byte more than claimed tells a stream that holds more.
    char extra = 0;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef *>(plain->data());
    z.avail_out = uInt(length);
    int result = inflate(&z, Z_FINISH);
    if (result == Z_BUF_ERROR && z.avail_out == 0) {
        z.next_out = reinterpret_cast<Bytef *>(&extra);
        z.avail_out = 1;
        result = inflate(&z, Z_FINISH);
    }
    const bool whole = result == Z_STREAM_END && z.total_out == uLong(length) && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole)
        plain->clear();
    return whole;
}

} // namespace

SimpleCrypt::SimpleCrypt() = default;

SimpleCrypt::SimpleCrypt(quint64 key)
{
    setKey(key);
}

void SimpleCrypt::setKey(quint64 key)
{
    m_key = key;
    splitKey();
}

void SimpleCrypt::setMaxPlainSize(qint64 bytes)
{
    m_maxPlainSize = qBound<qint64>(0, bytes, largestPlainSize);
}

void SimpleCrypt::splitKey()
{
    m_keyParts.clear();
    m_keyParts.resize(8);
    for (int i = 0; i < 8; ++i)
        m_keyParts[i] = char((m_key >> (8 * i)) & 0xff);
}

QByteArray SimpleCrypt::encryptToByteArray(const QString &plaintext)
{
    return encryptToByteArray(plaintext.toUtf8());
}

QByteArray SimpleCrypt::encryptToByteArray(QByteArray plaintext)
{
    if (m_keyParts.isEmpty()) {
        qCWarning(lcPelmoraSettings) << "No key set.";
        m_lastError = ErrorNoKeySet;
        return {};
    }

    QByteArray payload = plaintext;
    char flags = CryptoFlagNone;
    if (m_compressionMode == CompressionAlways) {
        payload = qCompress(plaintext, 9);
        flags |= CryptoFlagCompression;
    } else if (m_compressionMode == CompressionAuto) {
        const QByteArray compressed = qCompress(plaintext, 9);
        if (compressed.size() < plaintext.size()) {
            payload = compressed;
            flags |= CryptoFlagCompression;
        }
    }

    QByteArray integrity;
    if (m_protectionMode == ProtectionChecksum) {
        flags |= CryptoFlagChecksum;
        QDataStream stream(&integrity, QIODevice::WriteOnly);
        stream << payloadChecksum(payload);
    } else if (m_protectionMode == ProtectionHash) {
        flags |= CryptoFlagHash;
        integrity = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    }

    // The random byte leads the body, so every later byte of the chain
    // differs between two encryptions of the same text.
    const char randomByte = char(QRandomGenerator::global()->generate() & 0xff);
    QByteArray body;
    body.reserve(1 + integrity.size() + payload.size());
    body.append(randomByte).append(integrity).append(payload);

    char last = 0;
    const char *key = m_keyParts.constData();
    char *data = body.data();
    for (int pos = 0, n = body.size(); pos < n; ++pos) {
        data[pos] = char(data[pos] ^ key[pos % 8] ^ last);
        last = data[pos];
    }

    QByteArray result;
    result.reserve(2 + body.size());
    result.append(containerVersion).append(flags).append(body);
    m_lastError = ErrorNoError;
    return result;
}

QString SimpleCrypt::encryptToString(const QString &plaintext)
{
    return encryptToString(plaintext.toUtf8());
}

QString SimpleCrypt::encryptToString(QByteArray plaintext)
{
    return QString::fromLatin1(encryptToByteArray(plaintext).toBase64());
}

QByteArray SimpleCrypt::decryptToByteArray(const QString &cypher)
{
    return decryptToByteArray(QByteArray::fromBase64(cypher.toLatin1()));
}

QString SimpleCrypt::decryptToString(const QString &cypher)
{
    return QString::fromUtf8(decryptToByteArray(cypher));
}

QString SimpleCrypt::decryptToString(QByteArray cypher)
{
    return QString::fromUtf8(decryptToByteArray(cypher));
}

QByteArray SimpleCrypt::decryptToByteArray(QByteArray cypher)
{
    if (m_keyParts.isEmpty()) {
        qCWarning(lcPelmoraSettings) << "No key set.";
        m_lastError = ErrorNoKeySet;
        return {};
    }

    // Too short to hold a header and the random byte: not a container, and
    // never to be mistaken for an empty plaintext.
    if (cypher.size() < 3) {
        m_lastError = ErrorUnknownVersion;
        return {};
    }

    if (cypher.at(0) != containerVersion) {
        qCWarning(lcPelmoraSettings) << "Invalid version or not a cyphertext.";
        m_lastError = ErrorUnknownVersion;
        return {};
    }

    const char flags = cypher.at(1);
    // The header is not scrambled: a container without the integrity data
    // the reader expects may have had it taken away.
    const bool integrityMissing = m_protectionMode == ProtectionHash ? !(flags & CryptoFlagHash)
            : m_protectionMode == ProtectionChecksum      ? !(flags & (CryptoFlagHash | CryptoFlagChecksum))
                                                          : false;
    if (integrityMissing) {
        qCWarning(lcPelmoraSettings) << "Container without the integrity data it needs.";
        m_lastError = ErrorIntegrityFailed;
        return {};
    }
    QByteArray body = cypher.mid(2);
    char last = 0;
    const char *key = m_keyParts.constData();
    char *data = body.data();
    for (int pos = 0, n = body.size(); pos < n; ++pos) {
        const char current = data[pos];
        data[pos] = char(current ^ last ^ key[pos % 8]);
        last = current;
    }
    body.remove(0, 1);

    if (flags & CryptoFlagChecksum) {
        if (body.size() < checksumSize) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        const quint16 stored = qFromBigEndian<quint16>(body.constData());
        body.remove(0, checksumSize);
        if (payloadChecksum(body) != stored) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
    } else if (flags & CryptoFlagHash) {
        if (body.size() < sha1Size) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        const QByteArray stored = body.left(sha1Size);
        body.remove(0, sha1Size);
        if (QCryptographicHash::hash(body, QCryptographicHash::Sha1) != stored) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
    }

    if (flags & CryptoFlagCompression) {
        // The length the stream claims, then the stream (qCompress's form).
        if (body.size() < compressedHeaderSize) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        const qint64 claimed = qFromBigEndian<quint32>(body.constData());
        // Judged before anything is unpacked or taken for it.
        if (claimed > m_maxPlainSize) {
            qCWarning(lcPelmoraSettings) << "Container claims a plain text of" << claimed << "bytes, more than"
                                         << m_maxPlainSize;
            m_lastError = ErrorTooLarge;
            return {};
        }
        const QByteArray stream = body.mid(compressedHeaderSize);
        // An empty text is the length alone; a claim the stream cannot fill
        // is no stream of this writer.
        QByteArray plain;
        const bool empty = claimed == 0 && stream.isEmpty();
        if (!empty && (claimed > stream.size() * maxInflateRatio || !inflateExactly(stream, claimed, &plain))) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        body = plain;
    } else if (body.size() > m_maxPlainSize) {
        m_lastError = ErrorTooLarge;
        return {};
    }

    m_lastError = ErrorNoError;
    return body;
}
