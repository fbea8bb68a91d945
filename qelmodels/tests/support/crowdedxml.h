#pragma once

// Well-formed XML files within the readers' byte bound whose documents
// would be far larger than the file, or far slower to read: what makes the
// most nodes per byte (tiny elements, comments, texts between elements),
// and one element of as many attributes as fit (a reader's time for it
// grows with the square of their count). The rows every XML reader's test
// replays, each in a bounded child (boundedchild.h).

#include <xmlnesting.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QtTest>

namespace TestFiles {

// The document element "r" holding `piece` again and again, the file
// `bytes` long at most; piece gets the number of its place for "%1".
inline QByteArray crowdedXml(const QByteArray &piece, qint64 bytes = qel::maxXmlFileBytes)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r";
    const bool attributes = piece.startsWith(' ');
    xml += attributes ? "" : ">";
    const QByteArray end = attributes ? "/>\n" : "</r>\n";
    xml.reserve(int(bytes));
    const bool numbered = piece.contains("%1");
    for (int n = 0;; ++n) {
        const QByteArray next = numbered ? QByteArray(piece).replace("%1", QByteArray::number(n)) : piece;
        if (xml.size() + next.size() + end.size() > bytes)
            break;
        xml += next;
    }
    return xml + end;
}

// The rows: "input", the file, and "refusal", what the reader's refusal
// says, as a pattern.
inline void addCrowdedXmlRows()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QRegularExpression>("refusal");
    const QRegularExpression nodes(QStringLiteral("holds more than \\d+ elements, attributes and texts"));
    const QRegularExpression attributes(
        QStringLiteral("an element holds more than %1 attributes").arg(qel::maxXmlAttributes));
    QTest::newRow("tiny elements") << crowdedXml("<a/>") << nodes;
    QTest::newRow("comments") << crowdedXml("<!---->") << nodes;
    QTest::newRow("texts between elements") << crowdedXml("x<a/>") << nodes;
    QTest::newRow("one element of many attributes") << crowdedXml(" a%1=\"\"") << attributes;
}

} // namespace TestFiles
