#pragma once

#include "customlabelsmodel.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstddef>
#include <cstdint>

// One round of the custom labels reader over arbitrary bytes, given as the
// labels file of a small model. Whatever the file holds, loading must not
// crash and must not touch the model's rows when it fails; every label it
// takes must read back through label(). Returns an empty text when that
// holds. Call QStandardPaths::setTestModeEnabled(true) first.
inline QString fuzzCustomLabels(const uint8_t *data, size_t size, bool *loaded = nullptr)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create ") + folder;
    QFile file(folder + QStringLiteral("/fuzz-labels.xml"));
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + file.fileName();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    const auto column = [](const char *name) {
        return QVariantMap{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("type"), QStringLiteral("text")}};
    };
    const auto row = [](const char *id, const QVariantList &items = {}) {
        QVariantMap map{{QStringLiteral("id"), QLatin1String(id)}};
        if (!items.isEmpty())
            map.insert(QStringLiteral("items"), items);
        return map;
    };
    CustomLabelsModel model;
    model.initModel(QVariantList{column("id"), column("label")},
                    QVariantList{row("pump"), row("unit", {row("fan"), row("sub", {row("valve")})})}, QVariant(),
                    QStringLiteral("id"), QStringLiteral("label"));
    const bool ok = model.loadModelData(QStringLiteral("fuzz-labels.xml"));
    file.remove();
    if (loaded)
        *loaded = ok;
    if (!ok && !model.customLabels().isEmpty())
        return QStringLiteral("a failed load took labels");
    const QHash<QString, QString> labels = model.customLabels();
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (it.key().isEmpty() || it.value().isEmpty() || model.label(it.key()) != it.value())
            return QStringLiteral("label of %1 does not read back").arg(it.key());
    }
    return QString();
}
