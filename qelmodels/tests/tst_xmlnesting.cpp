#include "boundedchild.h"
#include "entityxml.h"

#include <xmlnesting.h>

#include <QBuffer>
#include <QDomDocument>
#include <QTextCodec>
#include <QTextStream>
#include <QtTest>

class tst_XmlNesting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A file whose entity references or default attributes would expand its
    // text by more than the limit is refused before anything is expanded,
    // in a child whose memory may grow by a few hundred MB (the time and
    // memory the refusal took are logged); files whose entities expand
    // modestly are read as before.
    void expansion_data();
    void expansion();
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
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QDomDocument document;
    const qel::XmlRefusal refusal = qel::readXmlDocument(&buffer, &document);
    if (refusal.refused())
        return QStringLiteral("refused at line %1: %2").arg(refusal.line).arg(refusal.reason);
    return describe(document);
}

} // namespace

void tst_XmlNesting::expansion_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QString refused = QStringLiteral(
        "refused at line 2: entity references and default attributes expand the text by more than 1048576 characters");
    const QByteArray expanding = TestFiles::entityExpandingXml();
    QCOMPARE(expanding.size(), 904038);
    QTest::newRow("904 KB: 300 000 references to 4000 characters") << expanding << refused;
    QTest::newRow("300 000 references to 1000 references to 4 characters")
        << TestFiles::nestedEntityExpandingXml() << refused;
    QTest::newRow("300 000 references in an attribute value")
        << "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]>\n<r v=\""
               + QByteArray("&a;").repeated(300000) + "\"/>"
        << refused;
    QTest::newRow("300 000 parameter entity references in the DTD")
        << "<!DOCTYPE r [<!ENTITY % p \"<!--" + QByteArray(4000, 'x') + "-->\">\n"
               + QByteArray("%p;").repeated(300000) + "]><r/>"
        << refused;
    // Declared by a parameter entity, its declaration written with
    // character references.
    QTest::newRow("an entity declared by a parameter entity")
        << "<!DOCTYPE r [<!ENTITY % d \"&#60;!ENTITY a &#34;" + QByteArray(4000, 'x') + "&#34;>\"> %d;]>\n<r>"
               + QByteArray("&a;").repeated(300000) + "</r>"
        << refused;
    QTest::newRow("a default of 100 000 characters on 20 000 elements")
        << "<!DOCTYPE r [<!ATTLIST e t CDATA \"" + QByteArray(100000, 'y') + "\">]>\n<r>"
               + QByteArray("<e/>").repeated(20000) + "</r>"
        << refused;
    // Its markup spelled in UTF-7, named by a declaration longer than the
    // start of a file.
    QByteArray utf7 = expanding;
    utf7.replace("<!ENTITY", "+ADw-!ENTITY").replace("&a;", "+ACY-a;");
    QTest::newRow("904 KB in UTF-7, declared after 2000 spaces")
        << "<?xml version=\"1.0\"" + QByteArray(2000, ' ') + "encoding=\"UTF-7\"?>" + utf7 << refused;
    QTest::newRow("904 KB in UTF-16 without a byte order mark")
        << QTextCodec::codecForName("UTF-16LE")->fromUnicode(QString::fromLatin1(expanding)).mid(0) << refused;

    // A document type stands before the root element or nowhere: one
    // inside it declares nothing.
    QTest::newRow("a document type inside the root element")
        << "<r>\n<!DOCTYPE r [<!ENTITY a \"" + QByteArray(4000, 'x') + "\">]>"
               + QByteArray("&a;").repeated(300000) + "</r>"
        << QStringLiteral("refused at line 2: Unexpected token type DTD in Body.");
    QTest::newRow("a few small entities and a default attribute")
        << QByteArray("<?xml version=\"1.0\"?>\n"
                      "<!DOCTYPE r [<!ENTITY co \"Vandrel\"><!ENTITY ver \"2.1\">\n"
                      "<!ENTITY item '<i>&ver;</i>'><!ATTLIST i k CDATA \"kind\">]>\n"
                      "<r a=\"&co; &amp; co\">&co; &ver;&item;&#65;</r>")
        << "<r a=\"Vandrel &amp; co\">Vandrel 2.1<i k=\"kind\">2.1</i>A</r>";
    QTest::newRow("references adding 1 000 000 characters")
        << TestFiles::entityExpandingXml(250) << "1000007 characters, 1000000 of text";
}

void tst_XmlNesting::expansion()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    const TestFiles::BoundedRun run = TestFiles::runBounded([&] { return readDocument(content); });
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(run.usage()));
    QCOMPARE(run.result, expected);
}

QTEST_GUILESS_MAIN(tst_XmlNesting)
#include "tst_xmlnesting.moc"
