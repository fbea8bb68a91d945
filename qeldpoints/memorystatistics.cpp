#include "memorystatistics.h"

#include <QByteArray>
#include <QFile>

#include <limits>

namespace qel {

quint32 GetMemoryConsumed()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // /proc files report a size of 0, so read until the end instead of
    // testing atEnd().
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("VmRSS:"))
            continue;
        // "VmRSS:     12345 kB"
        const QList<QByteArray> fields = line.mid(6).simplified().split(' ');
        bool ok = false;
        const quint64 kib = fields.value(0).toULongLong(&ok);
        if (!ok)
            return 0;
        const quint64 bytes = kib * 1024;
        return bytes > std::numeric_limits<quint32>::max()
            ? std::numeric_limits<quint32>::max()
            : quint32(bytes);
    }
    return 0;
}

} // namespace qel
