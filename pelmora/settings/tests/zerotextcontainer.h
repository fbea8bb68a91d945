#pragma once

// A container of the settings' form (compressed, with the SHA-1 digest)
// whose plain text is a long run of zero bytes, built without ever holding
// that text: deflate packs about a thousand zero bytes into one, so a
// gigabyte of text makes a container of about a megabyte.

#include "simplecrypt.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

#include <zlib.h>

inline QByteArray zeroTextContainer(quint64 key, qint64 plainBytes)
{
    QByteArray payload(4, '\0');
    qToBigEndian(quint32(plainBytes), payload.data());
    z_stream z = {};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        return {};
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out(1 << 16, Qt::Uninitialized);
    for (qint64 left = plainBytes;;) {
        const qint64 chunk = qMin<qint64>(left, zeros.size());
        left -= chunk;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = uInt(chunk);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            result = deflate(&z, flush);
            payload.append(out.constData(), out.size() - int(z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        if (left == 0)
            break;
    }
    deflateEnd(&z);

    QByteArray body = QByteArray(1, 'r') + QCryptographicHash::hash(payload, QCryptographicHash::Sha1) + payload;
    char last = 0;
    for (int i = 0; i < body.size(); ++i) {
        body[i] = char(body.at(i) ^ char((key >> (8 * (i % 8))) & 0xff) ^ last);
        last = body.at(i);
    }
    const char flags = SimpleCrypt::CryptoFlagCompression | SimpleCrypt::CryptoFlagHash;
    return QByteArray(1, SimpleCrypt::containerVersion) + QByteArray(1, flags) + body;
}
