#pragma once

#include <measurementloader.h>
#include <measurementregistry.h>

#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <memory>

// One round of the measurement loader over arbitrary bytes. Whatever the
// input, loading must not crash, and a failure must be reported as a
// problem naming the file. Returns an empty text when that holds.
inline QString fuzzMeasurementLoader(const uint8_t *data, size_t size, bool *loaded = nullptr)
{
    QTemporaryFile file;
    if (!file.open())
        return QStringLiteral("cannot create a temporary file");
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    qel::MeasurementLoader loader;
    QStringList problems;
    std::unique_ptr<qel::MeasurementRegistry> registry(loader.loadMeasurementRegistry(file.fileName(), &problems));
    if (loaded)
        *loaded = bool(registry);
    if (!registry && (problems.isEmpty() || !problems.last().contains(file.fileName())))
        return QStringLiteral("failure without a problem naming the file: ") + problems.join(QLatin1Char('|'));
    return QString();
}
