#pragma once

#include <dpdictloader.h>
#include <dpointdef.h>
#include <dpointdictionary.h>
#include <measurementconversion.h>
#include <measurementregistry.h>
#include <measurementunits.h>

#include <QJsonDocument>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <memory>

// One round of the dictionary loader over arbitrary bytes. Whatever the
// input, loading must not crash, a failure must come with an error text
// naming the file, and every definition loaded must describe itself as
// valid JSON. Returns an empty text when all of that holds.
inline QString fuzzDictionaryLoader(const uint8_t *data, size_t size, bool *loaded = nullptr)
{
    static qel::MeasurementRegistry *registry = [] {
        auto *r = new qel::MeasurementRegistry;
        r->addUnits((new qel::MeasurementUnits)->_init("uom.degc", "degC", 0.1, 0.1));
        auto *c2f = (new qel::MeasurementConversion)->_init("c2f", "degF", 1.8, 32);
        c2f->addApplicableDefs("uom.degc", qel::MeasurementRegistry::targetSystemId, 1);
        r->addConversion(c2f);
        return r;
    }();

    QTemporaryFile file;
    if (!file.open())
        return QStringLiteral("cannot create a temporary file");
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    qel::DPDictLoader loader(nullptr, nullptr, registry);
    QString error;
    QObject::connect(&loader, &qel::DPDictLoader::error, [&error](const QString &e) { error = e; });
    std::unique_ptr<qel::DPointDictionary> dictionary(loader.load(file.fileName(), "fuzz"));
    if (loaded)
        *loaded = bool(dictionary);
    if (!dictionary)
        return error.contains(file.fileName()) ? QString()
                                               : QStringLiteral("error without file name: ") + error;
    for (const qel::DPointDef *def : dictionary->getAllDefs()) {
        const QString json = def->getTypeJson();
        QJsonParseError parseError;
        QJsonDocument::fromJson(json.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return QStringLiteral("invalid JSON (%1): %2").arg(parseError.errorString(), json);
    }
    return QString();
}
