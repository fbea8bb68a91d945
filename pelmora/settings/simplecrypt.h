#pragma once

#include "pelmora_export.h"

#include <QByteArray>
#include <QString>

// Scrambles a byte array into a self-describing container (version byte,
// flags, key-chained XOR body carrying a random byte, a checksum or SHA-1
// digest and the optionally compressed payload) and back. The integrity
// data covers the stored (compressed) payload. The flags stand unscrambled
// in the header, so a reader requires the integrity data its own mode
// names: with ProtectionHash the digest, with ProtectionChecksum either;
// only a reader set to ProtectionNone takes a container without any. A
// compressed payload is unpacked only up to the reader's largest plain
// text, and only when it unpacks to exactly the length it claims.
class PELMORA_EXPORT SimpleCrypt
{
public:
    enum CompressionMode {
        CompressionAuto = 0,
        CompressionAlways = 1,
        CompressionNever = 2
    };
    enum IntegrityProtectionMode {
        ProtectionNone = 0,
        ProtectionChecksum = 1,
        ProtectionHash = 2
    };
    enum Error {
        ErrorNoError = 0,
        ErrorNoKeySet = 1,
        ErrorUnknownVersion = 2,
        ErrorIntegrityFailed = 3,
        // The plain text would be larger than maxPlainSize().
        ErrorTooLarge = 4
    };
    enum CryptoFlag {
        CryptoFlagNone = 0,
        CryptoFlagCompression = 0x01,
        CryptoFlagChecksum = 0x02,
        CryptoFlagHash = 0x04
    };

    static constexpr char containerVersion = 3;
    // The largest plain text a reader gives unless set otherwise.
    static constexpr qint64 defaultMaxPlainSize = qint64(64) << 20;

    SimpleCrypt();
    explicit SimpleCrypt(quint64 key);

    void setKey(quint64 key);
    void setCompressionMode(CompressionMode mode) { m_compressionMode = mode; }
    void setIntegrityMode(IntegrityProtectionMode mode) { m_protectionMode = mode; }
    Error lastError() const { return m_lastError; }
    // A compressed container that claims a larger plain text is refused
    // (ErrorTooLarge) before anything is unpacked; at most about 1 GB.
    void setMaxPlainSize(qint64 bytes);
    qint64 maxPlainSize() const { return m_maxPlainSize; }

    QByteArray encryptToByteArray(QByteArray plaintext);
    QByteArray encryptToByteArray(const QString &plaintext);
    QString encryptToString(const QString &plaintext);
    QString encryptToString(QByteArray plaintext);

    QByteArray decryptToByteArray(QByteArray cypher);
    QByteArray decryptToByteArray(const QString &cypher);
    QString decryptToString(const QString &cypher);
    QString decryptToString(QByteArray cypher);

private:
    void splitKey();

    quint64 m_key = 0;
    QByteArray m_keyParts;
    CompressionMode m_compressionMode = CompressionAuto;
    IntegrityProtectionMode m_protectionMode = ProtectionChecksum;
    Error m_lastError = ErrorNoError;
    qint64 m_maxPlainSize = defaultMaxPlainSize;
};
