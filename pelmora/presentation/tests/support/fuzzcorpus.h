#pragma once

// A Qt Test data function's rows: every file of a fuzzer's corpus folder,
// so that a replay test keeps trying what fuzzing runs found.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

// Every file below the folder, at any depth (as libFuzzer reads a corpus),
// named by its path inside the folder.
inline void addCorpusRows(const QString &folder)
{
    QTest::addColumn<QByteArray>("input");
    const QDir corpus(folder);
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(corpus.relativeFilePath(it.next()));
    names.sort();
    QVERIFY2(!names.isEmpty(), qPrintable(corpus.path()));
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

// A fuzzer's check, check(data, size, extra...), over one row's input.
template<typename Check, typename... Extra>
QString runFuzzCheck(Check check, const QByteArray &input, Extra... extra)
{
    return check(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()), extra...);
}
