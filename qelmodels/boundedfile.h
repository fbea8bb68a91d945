#pragma once

#include "qelmodels_export.h"

#include <QString>

class QFile;

namespace qel {

// Opens a file that comes from outside (a medium, a user's choice) for
// reading, in a way that cannot hold the program: the open does not wait
// (a pipe or a device would), and only a regular file of at most maxBytes
// is taken, judged on the file opened before anything is read. file is then
// open, blocking, and its size() is what may be read. False, with the
// reason in *error, otherwise.
QELMODELS_EXPORT bool openBoundedFile(const QString &path, qint64 maxBytes, QFile &file, QString *error = nullptr);

} // namespace qel
