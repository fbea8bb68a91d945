#pragma once

#include "simplecrypt.h"

#include <cstddef>
#include <cstdint>

// One round of the container code over arbitrary bytes, with a fixed key.
// Decrypting them must not crash, must give an empty result whenever it
// reports an error, and must report one of its five codes; and the bytes
// taken as a plaintext must come back unchanged through every compression
// and integrity mode. Returns an empty text when all of that holds.
inline QString fuzzSimpleCrypt(const uint8_t *data, size_t size)
{
    constexpr quint64 key = Q_UINT64_C(0x0c2ad4a4acb9f023);
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    SimpleCrypt reader(key);
    const QByteArray plain = reader.decryptToByteArray(bytes);
    const int error = reader.lastError();
    if (error < SimpleCrypt::ErrorNoError || error > SimpleCrypt::ErrorTooLarge)
        return QStringLiteral("unknown error code %1").arg(error);
    if (error != SimpleCrypt::ErrorNoError && !plain.isEmpty())
        return QStringLiteral("error %1 with a result of %2 bytes").arg(error).arg(plain.size());

    for (const auto compression : {SimpleCrypt::CompressionAuto, SimpleCrypt::CompressionAlways,
                                   SimpleCrypt::CompressionNever}) {
        for (const auto integrity : {SimpleCrypt::ProtectionNone, SimpleCrypt::ProtectionChecksum,
                                     SimpleCrypt::ProtectionHash}) {
            SimpleCrypt crypt(key);
            crypt.setCompressionMode(compression);
            crypt.setIntegrityMode(integrity);
            if (crypt.decryptToByteArray(crypt.encryptToByteArray(bytes)) != bytes
                || crypt.lastError() != SimpleCrypt::ErrorNoError)
                return QStringLiteral("no round trip with compression %1, integrity %2")
                    .arg(int(compression))
                    .arg(int(integrity));
        }
    }
    return QString();
}
