#pragma once

#include "memorysettings.h"

#include <QFile>
#include <QStringList>

// The in-memory settings of the settings tests, recording every export.
class FakeSettings : public MemorySettings
{
public:
    // Writes a partial file, then answers exportResult.
    bool exportResult = false;
    QStringList exports; // "format path" of every export
    bool exportAllSettings(const QString &format, const QString &outFileName) override
    {
        exports << format + QLatin1Char(' ') + outFileName;
        QFile file(outFileName);
        if (file.open(QIODevice::WriteOnly))
            file.write("[All]\n");
        return exportResult;
    }
};
