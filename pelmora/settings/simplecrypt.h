#pragma once

#include "pelmora_export.h"

#include <QByteArray>
#include <QString>

// Scrambles a byte array into a self-describing container (version byte,
// flags, key-chained XOR body carrying a random byte, an optional checksum
// or SHA-1 digest and the optionally compressed payload) and back. The
// integrity data covers the stored (compressed) payload.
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
        ErrorIntegrityFailed = 3
    };
    enum CryptoFlag {
        CryptoFlagNone = 0,
        CryptoFlagCompression = 0x01,
        CryptoFlagChecksum = 0x02,
        CryptoFlagHash = 0x04
    };

    static constexpr char containerVersion = 3;

    SimpleCrypt();
    explicit SimpleCrypt(quint64 key);

    void setKey(quint64 key);
    void setCompressionMode(CompressionMode mode) { m_compressionMode = mode; }
    void setIntegrityMode(IntegrityProtectionMode mode) { m_protectionMode = mode; }
    Error lastError() const { return m_lastError; }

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
};
