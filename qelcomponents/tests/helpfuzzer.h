#pragma once

#include "helpmanager.h"

#include <treedatamodel.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

// One round of the help manager over arbitrary bytes, given as both the
// contents and the contexts file of a help language "fuzz" beside the
// program. Whatever the files hold, switching to the language must not
// crash, must take the language, and must leave a contents tree whose
// every row can be read. Returns an empty text when that holds.
inline QString fuzzHelpManager(const uint8_t *data, size_t size)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/data/help/fuzz/");
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create ") + folder;
    for (const char *name : {"toc.xml", "help_contexts.xml"}) {
        QFile file(folder + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + file.fileName();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    qel::HelpManager help;
    help.setLanguage(QStringLiteral("fuzz"));
    if (help.language() != QLatin1String("fuzz"))
        return QStringLiteral("language not taken: ") + help.language();
    const QAbstractItemModel *model = help.contentsModel();
    QModelIndexList pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column)
                model->index(row, column, parent).data();
            pending.append(model->index(row, 0, parent));
        }
    }
    help.getFileNameByState(QStringLiteral("breakers"));
    return QString();
}
