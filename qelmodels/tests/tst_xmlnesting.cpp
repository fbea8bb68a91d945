#include "boundedchild.h"
#include "crowdedxml.h"
#include "entityxml.h"
#include "fuzzcorpus.h"

#include <xmlnesting.h>

#include <QDomDocument>
#include <QTextCodec>
#include <QTextStream>
#include <QtTest>

class tst_XmlNesting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every hostile file is refused for its document type before anything
    // is expanded, in a child whose memory may grow by a few hundred MB
    // (the time and memory the refusal took are logged).
    void hostileFiles_data();
    void hostileFiles();
    // A document type that declares anything is refused, however it is
    // spelled and wherever it stands; a bare one is read, and then
    // character references and the predefined entities are one character
    // each, whatever their digits look like.
    void documentTypes_data();
    void documentTypes();
    // A document that holds more nodes than its reader's bound (elements,
    // attributes, texts, comments; white space between elements is none)
    // is refused at the line where it passes it, nothing of it built, and
    // so is one with an element of more than maxXmlAttributes attributes,
    // at that element's line; within the bounds it is read.
    void bounds_data();
    void bounds();
    // Files of the readers' byte bound made of what makes the most nodes,
    // or of one element with all the attributes that fit, are refused in a
    // child whose memory and time are bounded.
    void crowdedFiles_data();
    void crowdedFiles();
    // For a reader that keeps what it can: an element of more than
    // maxXmlAttributes attributes is blanked (a self-closing one whole,
    // another all but its name), the rest and its lines kept, in any
    // encoding; a document type that declares anything is still refused.
    void readableText_data();
    void readableText();
};

namespace {

// The document element as text, or its size once it is too long to show.
QString describe(const QDomDocument &document)
{
    QString text;
    QTextStream stream(&text);
    document.documentElement().save(stream, -1);
    stream.flush();
    if (text.size() <= 200)
        return text;
    return QStringLiteral("%1 characters, %2 of text").arg(text.size()).arg(document.documentElement().text().size());
}

// As many nodes as the readers allow.
constexpr int readerNodes = 100000;

QString readDocument(const QByteArray &content, int maxNodes = readerNodes)
{
    QDomDocument document;
    const qel::XmlRefusal refusal = qel::readXmlDocument(content, &document, maxNodes);
    if (refusal.refused())
        return QStringLiteral("refused at line %1: %2").arg(refusal.line).arg(refusal.reason);
    return describe(document);
}

// " a0=\"\" a1=\"\" …": count attributes of an element.
QByteArray attributes(int count)
{
    QByteArray text;
    for (int n = 0; n < count; ++n)
        text += " a" + QByteArray::number(n) + "=\"\"";
    return text;
}

QString refusedAtLine(int line)
{
    return QStringLiteral("refused at line %1: %2").arg(line).arg(TestFiles::documentTypeRefusal());
}

} // namespace

void tst_XmlNesting::hostileFiles_data()
{
    addCorpusRows(TestFiles::hostileXmlFolder());
}

void tst_XmlNesting::hostileFiles()
{
    QFETCH(QByteArray, input);
    const TestFiles::BoundedRun run = TestFiles::runBounded([&] { return readDocument(input); });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(run.usage()));
    QCOMPARE(run.result, refusedAtLine(1));
}

void tst_XmlNesting::documentTypes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QByteArray body = "\n<r a=\"&amp;\">x</r>";
    QTest::newRow("an entity") << "<!DOCTYPE r [<!ENTITY co \"Vandrel\">]>" + body << refusedAtLine(1);
    QTest::newRow("a default attribute") << "<!DOCTYPE r [<!ATTLIST r k CDATA \"kind\">]>" + body << refusedAtLine(1);
    QTest::newRow("an element") << "<!DOCTYPE r [<!ELEMENT r ANY>]>" + body << refusedAtLine(1);
    QTest::newRow("an empty subset right after the name") << "<!DOCTYPE r[]>" + body << refusedAtLine(1);
    QTest::newRow("an empty internal subset") << "<!DOCTYPE r []>" + body << refusedAtLine(1);
    QTest::newRow("an external subset") << "<!DOCTYPE r SYSTEM \"r.dtd\">" + body << refusedAtLine(1);
    QTest::newRow("a public identifier") << "<!DOCTYPE r PUBLIC \"-//V//R//EN\" \"r.dtd\">" + body << refusedAtLine(1);
    QTest::newRow("a subset after white space and a line")
        << "<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE\n r\n [<!ENTITY a \"b\">]>" + body << refusedAtLine(3);
    QTest::newRow("in a comment") << "<!-- <!DOCTYPE r [ -->" + body << refusedAtLine(1);
    QTest::newRow("in the root element") << QByteArray("<r>\n\n<!DOCTYPE r [<!ENTITY a \"b\">]></r>")
                                         << refusedAtLine(3);
    QTest::newRow("after a bare one") << "<!DOCTYPE r>\n<!DOCTYPE r [<!ENTITY a \"b\">]>" + body << refusedAtLine(2);
    QTest::newRow("cut short") << QByteArray("<!DOCTYPE r") << refusedAtLine(1);
    // The markup spelled in UTF-7, named by a declaration longer than the
    // start of a file.
    QTest::newRow("in UTF-7, declared after 2000 spaces")
        << "<?xml version=\"1.0\"" + QByteArray(2000, ' ')
               + "encoding=\"UTF-7\"?>\n+ADw-!DOCTYPE r +AFs-+ADw-!ENTITY a +ACI-b+ACI->]>\n<r>+ACY-a;</r>"
        << refusedAtLine(2);
    QTest::newRow("in UTF-16 without a byte order mark")
        << QTextCodec::codecForName("UTF-16LE")->fromUnicode(
               QStringLiteral("<!DOCTYPE r [<!ENTITY a \"b\">]>\n<r>&a;</r>"))
        << refusedAtLine(1);

    QTest::newRow("bare") << "<!DOCTYPE r>" + body << "<r a=\"&amp;\">x</r>";
    QTest::newRow("bare, with white space") << "<?xml version=\"1.0\"?>\n<!DOCTYPE  r\n >" + body
                                            << "<r a=\"&amp;\">x</r>";
    QTest::newRow("bare, in UTF-16") << QTextCodec::codecForName("UTF-16")->fromUnicode(
        QStringLiteral("<!DOCTYPE r><r>x</r>")) << "<r>x</r>";
    // "&#x0x26;" is '&' to the reader, and with nothing declared "amp;"
    // after it stays text.
    QTest::newRow("character references with a 0x prefix")
        << QByteArray("<!DOCTYPE r>\n<r a=\"&#x0X41;&#65;\">&#x0x26;amp;&lt;&#x1F600;</r>")
        << QString::fromUtf8("<r a=\"AA\">&amp;amp;&lt;\xF0\x9F\x98\x80</r>");
    QTest::newRow("an undeclared entity") << QByteArray("<!DOCTYPE r>\n<r>&a;</r>")
                                          << "refused at line 2: Entity 'a' not declared.";
}

void tst_XmlNesting::documentTypes()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QCOMPARE(readDocument(content), expected);
}

void tst_XmlNesting::bounds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("maxNodes");
    QTest::addColumn<QString>("expected");

    const QString tooMany = QStringLiteral("refused at line %1: holds more than 10 elements, attributes and texts, far "
                                           "more than a file of its kind");
    const auto crowded = [](int line) {
        return QStringLiteral("refused at line %1: an element holds more than %2 attributes")
            .arg(line)
            .arg(qel::maxXmlAttributes);
    };
    QTest::newRow("at the bound") << "<r>" + QByteArray("<a/>").repeated(8) + "x</r>" << 10
                                  << "<r>" + QString("<a/>").repeated(8) + "x</r>";
    QTest::newRow("an element past it") << "<r>\n" + QByteArray("<a/>").repeated(9) + "\n<a/>\n</r>" << 10
                                        << tooMany.arg(3);
    QTest::newRow("attributes past it") << "<r" + attributes(10) + "/>" << 10 << tooMany.arg(1);
    QTest::newRow("comments past it") << "<r>" + QByteArray("<!---->").repeated(10) + "</r>" << 10 << tooMany.arg(1);
    QTest::newRow("texts past it") << "<r>" + QByteArray("x<a/>").repeated(5) + "</r>" << 10 << tooMany.arg(1);
    QTest::newRow("white space between elements is no node")
        << "<r>\n" + QByteArray(" <a/>\n").repeated(9) + "</r>" << 10 << "<r>" + QString("<a/>").repeated(9) + "</r>";

    const int most = qel::maxXmlAttributes;
    QTest::newRow("the most attributes") << "<r" + attributes(most) + "/>" << readerNodes
                                         << QStringLiteral("%1 characters, 0 of text").arg(attributes(most).size() + 4);
    QTest::newRow("one attribute more") << "<r" + attributes(most + 1) + "/>" << readerNodes << crowded(1);
    QTest::newRow("one attribute more, on its element's line")
        << "<r>\n<a/>\n<a\n" + attributes(most + 1).replace(' ', '\n') + "/>\n</r>" << readerNodes << crowded(3);
    QTest::newRow("one attribute more, in UTF-16")
        << QTextCodec::codecForName("UTF-16")->fromUnicode(QString::fromLatin1("<r" + attributes(most + 1) + "/>"))
        << readerNodes << crowded(1);
    QTest::newRow("equals signs in a value and a text")
        << "<r a=\"" + QByteArray(most + 1, '=') + "\">" + QByteArray(most + 1, '=') + "</r>" << readerNodes
        << "<r a=\"" + QString(most + 1, '=') + "\">" + QString(most + 1, '=') + "</r>";
    const QByteArray element = "<a" + attributes(most + 1) + "/>";
    QTest::newRow("an element in a comment and a CDATA section")
        << "<!-- " + element + " -->\n<r><![CDATA[" + element + "]]></r>" << readerNodes
        << QStringLiteral("%1 characters, %2 of text").arg(element.size() + 19).arg(element.size());
}

void tst_XmlNesting::bounds()
{
    QFETCH(QByteArray, content);
    QFETCH(int, maxNodes);
    QFETCH(QString, expected);
    QCOMPARE(readDocument(content, maxNodes), expected);
}

void tst_XmlNesting::crowdedFiles_data()
{
    TestFiles::addCrowdedXmlRows();
}

void tst_XmlNesting::crowdedFiles()
{
    QFETCH(QByteArray, input);
    QFETCH(QRegularExpression, refusal);
    const TestFiles::BoundedRun run = TestFiles::runBounded([&] { return readDocument(input); });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(run.usage()));
    QVERIFY2(run.result.startsWith(QLatin1String("refused at line ")) && refusal.match(run.result).hasMatch(),
             qPrintable(run.result));
}

void tst_XmlNesting::readableText_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // the text, or why it was refused
    QTest::addColumn<int>("crowded");
    QTest::addColumn<int>("line");         // of the first crowded tag

    const int most = qel::maxXmlAttributes;
    const QByteArray crowded = attributes(most + 1);
    const auto blanked = [](QByteArray tag) {
        for (char &c : tag) {
            if (c != '\n')
                c = ' ';
        }
        return QString::fromLatin1(tag);
    };
    const QByteArray tag = "<b" + crowded + "/>";
    QTest::newRow("the most attributes") << "<r><a" + attributes(most) + "/></r>"
                                         << "<r><a" + QString::fromLatin1(attributes(most)) + "/></r>" << 0 << 0;
    QTest::newRow("a self-closing element goes whole")
        << "<r><a/>" + tag + "<c/></r>" << "<r><a/>" + blanked(tag) + "<c/></r>" << 1 << 1;
    QTest::newRow("another keeps its name and content")
        << "<r>\n<b" + crowded + ">x</b>\n" + tag + "</r>"
        << "<r>\n<b" + blanked(crowded) + ">x</b>\n" + blanked(tag) + "</r>" << 2 << 2;
    const QByteArray lines = QByteArray(tag).replace(' ', '\n');
    QTest::newRow("its line breaks stay") << "<r>\n" + lines + "\n<c/></r>" << "<r>\n" + blanked(lines) + "\n<c/></r>"
                                          << 1 << 2;
    QTest::newRow("in UTF-16")
        << QTextCodec::codecForName("UTF-16")->fromUnicode(QString::fromLatin1("<r>" + tag) + QStringLiteral("\u00e9</r>"))
        << "<r>" + blanked(tag) + QStringLiteral("\u00e9</r>") << 1 << 1;
    QTest::newRow("a document type that declares") << QByteArray("<!DOCTYPE r [<!ENTITY a \"b\">]>\n<r>&a;</r>")
                                                    << refusedAtLine(1) << 0 << 0;
}

void tst_XmlNesting::readableText()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QFETCH(int, crowded);
    QFETCH(int, line);
    const qel::XmlText text = qel::readableXmlText(content);
    QCOMPARE(text.refusal.refused() ? QStringLiteral("refused at line %1: %2").arg(text.refusal.line).arg(text.refusal.reason)
                                    : text.text,
             expected);
    QCOMPARE(text.crowded, crowded);
    QCOMPARE(text.firstCrowdedLine, line);
}

QTEST_GUILESS_MAIN(tst_XmlNesting)
#include "tst_xmlnesting.moc"
