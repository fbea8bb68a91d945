#include "boundedchild.h"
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

QString readDocument(const QByteArray &content)
{
    QDomDocument document;
    const qel::XmlRefusal refusal = qel::readXmlDocument(content, &document);
    if (refusal.refused())
        return QStringLiteral("refused at line %1: %2").arg(refusal.line).arg(refusal.reason);
    return describe(document);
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

QTEST_GUILESS_MAIN(tst_XmlNesting)
#include "tst_xmlnesting.moc"
