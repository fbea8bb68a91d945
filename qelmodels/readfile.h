#pragma once

#include "qelmodels_export.h"

#include <QByteArray>
#include <QString>

namespace qel {

// What reading a whole file gave: its bytes, or why it was not read.
struct FileContent
{
    QByteArray bytes;
    // Why the file was not read, in the system's words where it gives them
    // ("Permission denied", "Input/output error"); empty when it was read.
    QString error;
    // Nothing is at the path, not even a link.
    bool missing = false;

    bool read() const { return error.isEmpty(); }
};

// Reads the whole file at `path` (a link is followed) into memory, so that
// nothing placed there can stop or exhaust the reader: only a regular file
// is opened at all, and it is opened so that it cannot block; a folder, a
// named pipe (FIFO), a socket or a device is refused with what it is, and
// a file of more than `maxBytes` with its size and the bound, before any
// of it is read. A file that grows while it is read past the bound is
// refused too.
QELMODELS_EXPORT FileContent readFile(const QString &path, qint64 maxBytes);

// Why the thing at `path` is no regular file to read ("Is a named pipe
// (FIFO), not a file"); empty for a regular file and for nothing at all.
// A link is followed.
QELMODELS_EXPORT QString notRegularFile(const QString &path);

// The text readFile() refuses a file with that holds `size` bytes, more
// than `maxBytes`.
QELMODELS_EXPORT QString tooLargeText(qint64 size, qint64 maxBytes);

} // namespace qel
