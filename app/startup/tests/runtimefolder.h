#pragma once

// The user's runtime folder of a test that starts the whole program: a
// folder only the user may enter, below the test's scratch folder, as a
// desktop session has it; and the user's data folder (where copies of
// unsaved settings are kept) beside it.

#include <QDir>
#include <QFile>
#include <QString>

inline void useRuntimeFolder(const QString &scratch)
{
    const QString runtime = scratch + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch + QStringLiteral("/data")));
}
