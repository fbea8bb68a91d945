/*
 * Feeds damaged dictionaries to the loader through fuzzDictionaryLoader and expects no failure
 * text for any of them. The inputs are corpus files, three fixed cases and 400 variants of the
 * fixture: 200 with bytes cut, changed or inserted anywhere, and 200 with odd texts placed where
 * content or attribute values begin. Each run adds to one of two counters, and the last test reads
 * them, so it depends on mangledFiles() having run before it.
 */
#include "dictloaderfuzzer.h"
#include "fuzzcorpus.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

class tst_DPDictLoaderFuzz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Mangled dictionaries and every file of the fuzzer's corpus never
    // crash the loader, failures name the file, and whatever loads renders
    // valid JSON.
    void mangledFiles_data();
    void mangledFiles();
    // The corpus holds both files that load and files that fail.
    void corpusCoversBothOutcomes();

private:
    int m_loaded = 0;
    int m_failed = 0;
};

namespace {

QByteArray mutate(QByteArray bytes, QRandomGenerator &random)
{
    static const QList<QByteArray> fragments = {
        "<VariableDef variableName=\"x\">", "</DataItem>", "<DataItem type=\"Int\">",
        "<DataItem type=\"Real\"><RawValueMin>1e999</RawValueMin>",
        "<RawValueMax>99999999999999</RawValueMax>", "\"", "&amp;", "&#1;", "&#x1F600;",
        "]]>", "<![CDATA[\"\\]]>", "\\", "\xC3\xA9", "\x01", "\xFF\xFE",
        "<Enum value=\"-2147483649\">x\"y</Enum>", "<Epoch>Midnight</Epoch>",
        "<RawValueDflt>currentDateTime</RawValueDflt>", "<AssociatedVariable type=\"%1\">a</AssociatedVariable>",
        "<!-- -->", "<?pi x?>", "<", ">", "/>", "%2",
    };
    const int operations = 1 + random.bounded(4);
    // Cutting can leave nothing, for example truncate(0), and then there is no position left to
    // draw, so the loop ends early.
    for (int i = 0; i < operations && !bytes.isEmpty(); ++i) {
        const int at = random.bounded(bytes.size());
        switch (random.bounded(5)) {
        case 0: bytes.truncate(at); break;
        case 1: bytes[at] = char(random.bounded(256)); break;
        case 2: bytes.remove(at, 1 + random.bounded(40)); break;
        // Copies up to 199 bytes from elsewhere in the document, which tends to repeat or split
        // elements.
        case 3: bytes.insert(at, bytes.mid(random.bounded(bytes.size()), random.bounded(200))); break;
        default: bytes.insert(at, fragments.at(random.bounded(fragments.size()))); break;
        }
    }
    return bytes;
}

// Keeps the document well-formed: hostile texts go into element contents
// and attribute values only.
QByteArray mutateTexts(QByteArray bytes, QRandomGenerator &random)
{
    static const QList<QByteArray> texts = {
        "\"", "\\", "&#1;", "&#x7f;", "&#x1F600;", "&amp;&lt;", "\xC3\xA9", "%1", "%2%3",
        "nan", "-inf", "1e999", "99999999999", "-2147483648", "-32768", "32768", "\t\n",
        "currentDateTime", "MA AA", "Int", "Real", "  ",
    };
    const int operations = 1 + random.bounded(6);
    // Texts are only inserted, so bytes cannot become empty here, but it must not be empty at the
    // start either, as a position is drawn from its size.
    for (int i = 0; i < operations; ++i) {
        const int from = random.bounded(bytes.size());
        // Just after a '>' or '="', where text or an attribute value starts.
        int at = bytes.indexOf('>', from);
        if (random.bounded(2)) {
            at = bytes.indexOf("=\"", from);
            // Moves from the '=' to the quote, so that the insertion at at + 1 lands inside the
            // value. In id="5" the match is at 2, the quote at 3 and the text goes in at 4.
            if (at >= 0)
                ++at;
        }
        // Nothing suitable follows the drawn position, so this edit is dropped and the document
        // may change less than the count says.
        if (at < 0)
            continue;
        bytes.insert(at + 1, texts.at(random.bounded(texts.size())));
    }
    return bytes;
}

} // namespace

void tst_DPDictLoaderFuzz::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints.warning=false"));
}

void tst_DPDictLoaderFuzz::mangledFiles_data()
{
    addCorpusRows(QStringLiteral(SRCDIR "/data"));

    QFile fixture(QStringLiteral(SRCDIR "/data/dictionary.xml"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("only a declaration") << QByteArray("<?xml version=\"1.0\"?>");
    QTest::newRow("deep nesting")
        << QByteArray("<D>") + QByteArray("<VariableDef>").repeated(2000) + QByteArray("</D>");

    // A fixed seed makes a failing row repeatable. Both loops draw from the same generator, so a
    // change to a fragment list, a count or the fixture also changes the rows that come after.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 200; ++i)
        QTest::addRow("mangled %d", i) << mutate(original, random);
    for (int i = 0; i < 200; ++i)
        QTest::addRow("hostile texts %d", i) << mutateTexts(original, random);
}

void tst_DPDictLoaderFuzz::mangledFiles()
{
    QFETCH(QByteArray, input);
    bool loaded = false;
    const QString failure = runFuzzCheck(fuzzDictionaryLoader, input, &loaded);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The conditional picks the member itself, not a copy, so the increment is kept for the last
    // test.
    ++(loaded ? m_loaded : m_failed);
}

void tst_DPDictLoaderFuzz::corpusCoversBothOutcomes()
{
    // Guards against mangling so harsh that nothing loads, or so mild that nothing fails. Run on
    // its own, this test sees both counters at 0 and fails.
    QVERIFY2(m_loaded > 20 && m_failed > 20,
             qPrintable(QStringLiteral("%1 loaded, %2 failed").arg(m_loaded).arg(m_failed)));
}

QTEST_GUILESS_MAIN(tst_DPDictLoaderFuzz)
#include "tst_dpdictloaderfuzz.moc"
