#pragma once

#include "memorysettings.h"

#include <QFile>
#include <QStringList>

// The in-memory settings of the settings tests, recording every export.
class FakeSettings : public MemorySettings
{
public:
    // An export gives "[All]\n" when this is set, else nothing.
    bool exportResult = false;
    QStringList exports; // the format of every export
    bool exportAllSettings(const QString &format, const QString &outFileName) override
    {
        const QByteArray bytes = exportedSettings(format);
        QFile file(outFileName);
        return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QByteArray exportedSettings(const QString &format) override
    {
        exports << format;
        return exportResult ? QByteArray("[All]\n") : QByteArray();
    }
};
