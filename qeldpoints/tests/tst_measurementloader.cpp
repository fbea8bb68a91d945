#include "measurementloaderfuzzer.h"
#include "boundedchild.h"
#include "crowdedxml.h"
#include "entityxml.h"
#include "fuzzcorpus.h"

#include <measurementconversion.h>
#include <measurementconverter.h>
#include <measurementloader.h>
#include <measurementregistry.h>
#include <measurementunits.h>

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

using namespace qel;
using TestFiles::EntityDeclarations;

class tst_MeasurementLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Definitions at any depth load; duplicates keep the later one and an
    // unknown converter is skipped, each reported with file and line.
    void loadsNestedFileWithProblems();
    // A missing or malformed file gives null and a message naming it; an
    // earlier registry is not touched.
    void unreadableFiles_data();
    void unreadableFiles();
    // A file with a bare document type is read; one that declares
    // entities, however small, is refused.
    void documentTypes();
    // Each hostile file is refused for its document type, naming the file,
    // in a child whose memory may grow by a few hundred MB.
    void hostileDocumentTypes_data();
    void hostileDocumentTypes();
    // A file of the byte bound whose document would be far larger than
    // any measurement file's, or far slower to read, is refused, naming
    // the file, in a child of bounded memory and time.
    void crowdedFiles_data();
    void crowdedFiles();
    // The fuzzer's check over the fixtures, the reproducer of a stack
    // overflow and damaged copies of the fixture.
    void hostileFiles_data();
    void hostileFiles();
    // The fuzzer's check over every file of its corpus.
    void corpus_data();
    void corpus();

private:
    // Files nested 60 000 deep by entities, by where they are declared.
    QTemporaryDir m_entityFiles;
};

namespace {

// Loads the registry at path in a child bounded in memory and time: what it
// loaded, or the problems it named.
TestFiles::BoundedRun loadBounded(const QString &path)
{
    return TestFiles::runBounded([&path] {
        MeasurementLoader loader;
        QStringList problems;
        std::unique_ptr<MeasurementRegistry> registry(loader.loadMeasurementRegistry(path, &problems));
        return registry ? QStringLiteral("loaded") : problems.join(QLatin1Char('|'));
    });
}

// What the loader reports of a file whose document type, at line, declares
// anything.
QString refusal(const QString &path, int line)
{
    return QStringLiteral("KTQ parsing failure '%1': line %2, column 0: %3")
        .arg(path)
        .arg(line)
        .arg(TestFiles::documentTypeRefusal());
}

} // namespace

void tst_MeasurementLoader::initTestCase()
{
    QVERIFY(m_entityFiles.isValid());
    for (const auto &[name, declarations] :
         {std::pair<const char *, EntityDeclarations>{"after-external-dtd.xml", EntityDeclarations::AfterExternalDtd},
          {"external-dtd-only.xml", EntityDeclarations::ExternalDtdOnly},
          {"internal.xml", EntityDeclarations::Internal}}) {
        QFile file(m_entityFiles.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestFiles::entityNestedXml(declarations, 60000));
    }
}

void tst_MeasurementLoader::loadsNestedFileWithProblems()
{
    const QString path = QStringLiteral(SRCDIR "/data/measurements.xml");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("duplicate MUnitConverter"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("32.5"));
    QTest::ignoreMessage(QtCriticalMsg, "NULLCHECK failed.");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown converter"));

    QStringList problems;
    MeasurementLoader loader;
    std::unique_ptr<MeasurementRegistry> registry(loader.loadMeasurementRegistry(path, &problems));
    QVERIFY(registry);

    QCOMPARE(registry->systems().value(QStringLiteral("msys.us")), QStringLiteral("US customary"));
    QCOMPARE(registry->systems().size(), 2);
    // Nested inside another unit definition and three levels down.
    QVERIFY(registry->getUnitsById(QStringLiteral("uom.volt")));
    MeasurementUnits *noScale = registry->getUnitsById(QStringLiteral("uom.noscale"));
    QVERIFY(noScale);
    QCOMPARE(noScale->scale(), 0.0);

    // The applicable definition stands before both converters of that id and
    // attaches to the second.
    MeasurementConversion *c2f = registry->getConversionById(QStringLiteral("conv.c2f"));
    QCOMPARE(c2f->label(), QStringLiteral("degF"));
    QCOMPARE(c2f->applicableDefs().size(), 1);
    QCOMPARE(registry->getConverter(QStringLiteral("uom.degc.tenth"))->toString(253),
             QStringLiteral("78"));
    QCOMPARE(registry->getConversionById(QStringLiteral("conv.frac"))->offset(), 0);
    // Scale 0 shows every value as the conversion's offset.
    QCOMPARE(registry->getConverter(QStringLiteral("uom.noscale"))->toString(1234),
             QStringLiteral("0"));

    const QStringList expected = {
        path + ":32: duplicate MUnitConverter id \"conv.c2f\" (first defined at line 31); "
               "the later definition is used",
        path + ":33: \"32.5\" is not a whole number in Offset; 0 is used",
        path + ":21: MUnitDef2Converter names the unknown converter \"conv.missing\"; skipped",
    };
    QCOMPARE(problems, expected);
}

void tst_MeasurementLoader::unreadableFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    const QString missing = QStringLiteral(SRCDIR "/data/no-such-file.xml");
    QTest::newRow("missing file")
        << missing << "KTQ open failure '" + missing + "': No such file or directory";
    const QString truncated = QStringLiteral(SRCDIR "/data/measurements-truncated.xml");
    QTest::newRow("truncated file")
        << truncated << "KTQ parsing failure '" + truncated + "': line 6, column 0: Premature end of document.";
    const QString deep = QStringLiteral(SRCDIR "/data/deep-nesting.xml");
    QTest::newRow("nested too deep")
        << deep << "KTQ parsing failure '" + deep + "': line 1, column 0: elements nest deeper than 256 levels";
    // Shallow up to a byte the streaming reader refuses, then 60 000 deep.
    const QString invalidByte = QStringLiteral(SRCDIR "/data/invalid-byte-then-deep.xml");
    QTest::newRow("invalid byte, then nested too deep")
        << invalidByte << "KTQ parsing failure '" + invalidByte + "': line 1, column 2: Encountered incorrectly encoded content.";
    for (const auto &[name, row] :
         {std::pair<const char *, const char *>{"after-external-dtd.xml", "entities after an external DTD, 60000 deep"},
          {"external-dtd-only.xml", "entities of an external DTD only, 60000 deep"},
          {"internal.xml", "internal entities, 60000 deep"}}) {
        const QString path = m_entityFiles.filePath(QLatin1String(name));
        QTest::newRow(row) << path << refusal(path, 1);
    }
}

void tst_MeasurementLoader::unreadableFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, message);

    MeasurementLoader loader;
    std::unique_ptr<MeasurementRegistry> earlier(
        loader.loadMeasurementRegistry(QStringLiteral(SRCDIR "/data/measurements.xml")));
    QVERIFY(earlier);

    QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
    QStringList problems;
    std::unique_ptr<MeasurementRegistry> registry(loader.loadMeasurementRegistry(path, &problems));
    QVERIFY(!registry);
    QCOMPARE(problems, QStringList{message});
    QCOMPARE(earlier->getConverter(QStringLiteral("uom.degc.tenth"))->toString(253),
             QStringLiteral("78"));
}

void tst_MeasurementLoader::documentTypes()
{
    const QByteArray systems = "<MeasurementFile>\n"
                               "  <Systems><MSystemDef id=\"msys.us\"><Label>US customary</Label></MSystemDef></Systems>\n"
                               "</MeasurementFile>\n";
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE MeasurementFile>\n" + systems);
    file.close();
    MeasurementLoader loader;
    QStringList problems;
    std::unique_ptr<MeasurementRegistry> registry(loader.loadMeasurementRegistry(file.fileName(), &problems));
    QVERIFY(registry);
    QCOMPARE(problems, QStringList());
    QCOMPARE(registry->systems().value(QStringLiteral("msys.us")), QStringLiteral("US customary"));

    QVERIFY(file.open());
    file.resize(0);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE MeasurementFile [\n"
               "  <!ENTITY us \"US customary\">\n]>\n"
               + QByteArray(systems).replace(">US customary<", ">&us;<"));
    file.close();
    const QString message = refusal(file.fileName(), 2);
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
    registry.reset(loader.loadMeasurementRegistry(file.fileName(), &problems));
    QVERIFY(!registry);
    QCOMPARE(problems, QStringList{message});
}

void tst_MeasurementLoader::hostileDocumentTypes_data()
{
    addCorpusRows(TestFiles::hostileXmlFolder());
}

void tst_MeasurementLoader::hostileDocumentTypes()
{
    QFETCH(QByteArray, input);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(input);
    file.close();
    const QString path = file.fileName();
    const TestFiles::BoundedRun run = loadBounded(path);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QCOMPARE(run.result, refusal(path, 1));
    QCOMPARE(run.messages, QStringList{refusal(path, 1)});
}

void tst_MeasurementLoader::crowdedFiles_data()
{
    TestFiles::addCrowdedXmlRows();
}

void tst_MeasurementLoader::crowdedFiles()
{
    QFETCH(QByteArray, input);
    QFETCH(QRegularExpression, refusal);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(input);
    file.close();
    const QString path = file.fileName();
    const TestFiles::BoundedRun run = loadBounded(path);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QVERIFY2(run.result.startsWith("KTQ parsing failure '" + path + "': line ") && refusal.match(run.result).hasMatch(),
             qPrintable(run.result));
    QCOMPARE(run.messages, QStringList{run.result});
}

void tst_MeasurementLoader::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outcome"); // "loads", "fails" or "either"

    const auto read = [](const char *name) {
        QFile file(QStringLiteral(SRCDIR "/data/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray fixture = read("measurements.xml");
    QVERIFY(!fixture.isEmpty());
    QTest::newRow("fixture") << fixture << "loads";
    QTest::newRow("truncated fixture") << read("measurements-truncated.xml") << "fails";
    QTest::newRow("nested 25000 deep") << read("deep-nesting.xml") << "fails";
    QTest::newRow("invalid byte, then nested 60000 deep") << read("invalid-byte-then-deep.xml") << "fails";
    QTest::newRow("empty") << QByteArray() << "fails";

    QRandomGenerator random(20250117);
    for (int i = 0; i < 40; ++i) {
        QByteArray bytes = fixture;
        const int at = random.bounded(bytes.size());
        if (i % 2)
            bytes.truncate(at);
        else
            bytes[at] = char(random.bounded(256));
        QTest::addRow("damaged %d", i) << bytes << "either";
    }
}

void tst_MeasurementLoader::hostileFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, outcome);
    QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints*=false"));
    bool loaded = false;
    const QString failure = fuzzMeasurementLoader(reinterpret_cast<const uint8_t *>(content.constData()),
                                                  size_t(content.size()), &loaded);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (outcome != QLatin1String("either"))
        QCOMPARE(loaded, outcome == QLatin1String("loads"));
}

void tst_MeasurementLoader::corpus_data()
{
    addCorpusRows(QStringLiteral(SRCDIR "/data"));
}

void tst_MeasurementLoader::corpus()
{
    QFETCH(QByteArray, input);
    QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints*=false"));
    const QString failure = runFuzzCheck(fuzzMeasurementLoader, input, nullptr);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(tst_MeasurementLoader)
#include "tst_measurementloader.moc"
