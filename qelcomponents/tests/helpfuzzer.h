#pragma once

#include "helpmanager.h"

#include <treedatamodel.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The folder of the help language "fuzz" beside the program, where the
// help manager looks for it: a link to a folder in the temporary location
// (a memory file system when scripts/fuzz runs the fuzzer), made once per
// process. The two files written for every input would otherwise go to the
// disk of the build. Empty when the link cannot be made.
inline QString fuzzHelpFolder()
{
    static QTemporaryDir target;
    static const QString folder = []() -> QString {
        const QString link = QCoreApplication::applicationDirPath() + QStringLiteral("/data/help/fuzz");
        // What an earlier process left: its link, or a folder.
        const QFileInfo earlier(link);
        if (earlier.isSymLink() ? !QFile::remove(link) : earlier.isDir() && !QDir(link).removeRecursively())
            return QString();
        if (!target.isValid() || !QDir().mkpath(QFileInfo(link).path()) || !QFile::link(target.path(), link))
            return QString();
        return link + QLatin1Char('/');
    }();
    return folder;
}

// One round of the help manager over arbitrary bytes, given as both the
// contents and the contexts file of a help language "fuzz" beside the
// program. Whatever the files hold, switching to the language must not
// crash, must take the language, and must leave a contents tree whose
// every row can be read. Returns an empty text when that holds.
inline QString fuzzHelpManager(const uint8_t *data, size_t size)
{
    const QString folder = fuzzHelpFolder();
    if (folder.isEmpty())
        return QStringLiteral("cannot make the help folder of the language \"fuzz\"");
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
