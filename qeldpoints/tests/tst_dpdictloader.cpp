/*
 * Loads one fixture dictionary in initTestCase() and looks at the result from several sides: JSON,
 * fields, defaults, enumerations and reported problems. The registry, loader and dictionary are
 * shared members, and the loader answers enumeration lookups from its last document, so tests that
 * need another file create a loader of their own instead of calling load() on the shared one.
 * Files with document types are loaded in a child with bounded memory, which passes its outcome
 * back as text. The remaining tests cover building from a DOM element, broken files and the thread
 * entry.
 */
#include <dpdictloader.h>
#include <dpointdef.h>
#include <dpointdictionary.h>
#include <dptypeenum.h>
#include <dptypeevent.h>
#include <dptypeipv4.h>
#include <dptypenumber.h>
#include <dptypereal.h>
#include <dptypetime.h>
#include <measurementconversion.h>
#include <measurementregistry.h>
#include <measurementunits.h>

#include "boundedchild.h"
#include "entityxml.h"
#include "fuzzcorpus.h"

#include <QDateTime>
#include <QDomDocument>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace qel;

namespace {

// SRCDIR is joined to the path as an adjacent string literal, so the build has to define it with
// its quotes included.
const QString fixturePath = QStringLiteral(SRCDIR "/data/dictionary.xml");

// Holds one unit, uom.degc, and one conversion from it to degF with factor 1.8 and offset 32. By
// that rule 120 becomes 120 * 1.8 + 32 = 248, the maximum wanted for int.temp, and -40 stays -40,
// its minimum.
std::unique_ptr<MeasurementRegistry> makeRegistry()
{
    auto registry = std::make_unique<MeasurementRegistry>();
    registry->addUnits((new MeasurementUnits)->_init("uom.degc", "degC", 0.1, 0.1));
    auto *c2f = (new MeasurementConversion)->_init("c2f", "degF", 1.8, 32);
    c2f->addApplicableDefs("uom.degc", MeasurementRegistry::targetSystemId, 1);
    registry->addConversion(c2f);
    return registry;
}

// Gives the full path of the new file, or an empty string if it cannot be opened. The QFile is
// closed, and so flushed, on return, which lets the caller load the path at once. The
// QTemporaryDir must outlive each use of the path, because its destructor removes the folder.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

} // namespace

class tst_DPDictLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Every definition of the fixture renders the hand-written JSON, and the
    // JSON parses.
    void typeJson_data();
    void typeJson();
    // Skipped elements and the later of two same-named points.
    void pointInventory();
    // Names, line ids, KTQ id, access and the dynamic properties.
    void definitionFields();
    // Defaults by type, including the 64-bit current date-time.
    void defaults();
    // Enumerations of the last loaded document, by value and by name.
    void enumerationLookup();
    // Each problem of the fixture is reported with file and line.
    void problemsNameFileAndLine();
    // A definition built from an element of a DOM document is the one that
    // loading the file gives.
    void domElementEntry();
    // A document without points gives an empty dictionary of that name.
    void emptyDictionary();
    // Names are simplified as QString::simplified() does, in the definition
    // and in the warnings that name a point.
    void pointNamesSimplified_data();
    void pointNamesSimplified();
    // Unreadable files give null, the error text naming the file, and leave
    // the previous document's enumerations in place.
    void badFiles_data();
    void badFiles();
    // Each hostile file is refused for its document type, naming the file,
    // in a child whose memory may grow by a few hundred MB; so is a small
    // file that declares one entity, and one with a bare document type
    // loads.
    void documentTypes_data();
    void documentTypes();
    // The obsolete thread entry reports itself and loads nothing.
    void obsoleteRun();

private:
    // The loader is given a plain pointer to the registry, and definitions hand the same pointer
    // out again. The registry is therefore declared first, so that it is also destroyed last.
    std::unique_ptr<MeasurementRegistry> m_registry;
    std::unique_ptr<DPDictLoader> m_loader;
    std::unique_ptr<DPointDictionary> m_dictionary;
    // Whole seconds since 1970 taken just before and just after the load. They bound the defaults
    // that stand for the current time, which defaults() checks.
    qint64 m_loadStart = 0;
    qint64 m_loadEnd = 0;
};

void tst_DPDictLoader::initTestCase()
{
    m_registry = makeRegistry();
    m_loader = std::make_unique<DPDictLoader>(nullptr, nullptr, m_registry.get());
    QSignalSpy errors(m_loader.get(), &DPDictLoader::error);
    // The fixture carries bad values on purpose; their warnings are checked
    // in problemsNameFileAndLine().
    QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints.warning=false"));
    m_loadStart = QDateTime::currentSecsSinceEpoch();
    m_dictionary.reset(m_loader->load(fixturePath, QStringLiteral("Fixture")));
    m_loadEnd = QDateTime::currentSecsSinceEpoch();
    // An empty rule string drops the filter again, so that warnings of later tests are not hidden
    // by accident.
    QLoggingCategory::setFilterRules(QString());
    // If a check fails in initTestCase(), Qt Test runs none of the test functions, so they can use
    // m_dictionary without testing it for null.
    QVERIFY(m_dictionary);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(m_dictionary->objectName(), QStringLiteral("Fixture"));
}

void tst_DPDictLoader::cleanupTestCase()
{
    // Goes against the order of creation, because definitions in the dictionary and the loader
    // refer to the registry.
    m_dictionary.reset();
    m_loader.reset();
    m_registry.reset();
}

void tst_DPDictLoader::typeJson_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("json");

    QTest::newRow("enum by value name") << "enum.onoff" << R"({"type":"enum", "default":1, "values":[{"id":0 ,"name":"Off"},{"id":1 ,"name":"On"}], "variableName":"enum.onoff", "externalName":"Breaker state", "lineId":"L1", "access":"RW"})";
    // Ids are wanted in ascending order, -1, 0, 2. Enumerations are handed out as a QHash, which
    // has no dependable order, so the text is stable only if the values are sorted before they are
    // written.
    QTest::newRow("enum sorted and escaped") << "enum.mode" << R"({"type":"enum", "default":2, "values":[{"id":-1 ,"name":"Manual\\Hand"},{"id":0 ,"name":"Stop"},{"id":2 ,"name":"Auto \"A\""}], "variableName":"enum.mode", "externalName":"Mode", "lineId":"WL2", "access":""})";
    // A default text that matches no value name gives -1, which is not an id of this enumeration.
    // problemsNameFileAndLine() wants the matching report.
    QTest::newRow("enum unknown default") << "enum.unknowndefault" << R"({"type":"enum", "default":-1, "values":[{"id":0 ,"name":"Off"},{"id":1 ,"name":"On"}], "variableName":"enum.unknowndefault", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("enum without definition") << "enum.noenumdef" << R"({"type":"enum", "default":0, "values":[], "variableName":"enum.noenumdef", "externalName":"", "lineId":"", "access":""})";
    // The event rows together show the codes: etype 2 is an alarm, 1 a warning and 0 a message;
    // atype 0 is manual, 1 automatic and 2 no acknowledgement; rtype 0 is manual and 1 automatic.
    // Of the associated variables here, those of type src get access W and the others R.
    QTest::newRow("alarm, manual ack, manual reset") << "event.alarm" << R"({"type":"event", "id":17, "desc":"Over \"current\"", "expl":"Too much current", "etype":2, "atype":0, "rtype":0, "avs":[{ "type":"dst", "id":"", "access":"R" },{ "type":"in", "id":"x", "access":"R" },{ "type":"src", "id":"a", "access":"W" },{ "type":"src", "id":"b", "access":"W" }], "variableName":"event.alarm", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("warning, auto ack, auto reset") << "event.warning" << R"({"type":"event", "id":18, "desc":"", "expl":"", "etype":1, "atype":1, "rtype":1, "avs":[], "variableName":"event.warning", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("message, no ack, reset inside text") << "event.message" << R"({"type":"event", "id":19, "desc":"", "expl":"", "etype":0, "atype":2, "rtype":0, "avs":[], "variableName":"event.message", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("ack NA MA is manual") << "event.namafirst" << R"({"type":"event", "id":20, "desc":"", "expl":"", "etype":2, "atype":0, "rtype":1, "avs":[], "variableName":"event.namafirst", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("ipv4, access RW text grants nothing") << "ip.addr" << R"({"type":"ipv4", "default":"", "variableName":"ip.addr", "externalName":"", "lineId":"", "access":""})";
    // The JSON shows 0 although the point has no default: defaults() wants an invalid QVariant for
    // the same point. JSON alone therefore cannot tell a missing default from a default of 0.
    QTest::newRow("int -32768 is no default") << "int.uint16" << R"({"type":"int", "default":0, "min":0, "max":65535, "resolution":1, "unitsLabel":"", "variableName":"int.uint16", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("int through converter") << "int.temp" << R"({"type":"int", "default":250, "min":-40, "max":248, "resolution":1, "unitsLabel":"degF", "variableName":"int.temp", "externalName":"", "lineId":"", "access":""})";
    // One above -32768, the value that counts as no default, so this one is kept as a number.
    QTest::newRow("RealInt is an integer") << "int.m32767" << R"({"type":"int", "default":-32767, "min":-32767, "max":32767, "resolution":1, "unitsLabel":"", "variableName":"int.m32767", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("int without default") << "int.absent" << R"({"type":"int", "default":0, "min":0, "max":10, "resolution":1, "unitsLabel":"", "variableName":"int.absent", "externalName":"", "lineId":"", "access":""})";
    // The label stays "C" and the range is not converted, even though definitionFields() finds the
    // registry set on this point. 1e+06 is 1000000 in the short notation with an exponent.
    QTest::newRow("real without registry") << "real.temp" << R"({"type":"qreal", "default":12.5, "min":-10.5, "max":1e+06, "resolution":1, "unitsLabel":"C", "variableName":"real.temp", "externalName":"", "lineId":"", "access":""})";
    // JSON has no literal for NaN or infinity. Writing them as numbers would make the parse at the
    // end of typeJson() fail.
    QTest::newRow("real NaN and inf are null") << "real.bad" << R"({"type":"qreal", "default":0, "min":null, "max":null, "resolution":1, "unitsLabel":"", "variableName":"real.bad", "externalName":"", "lineId":"", "access":""})";
    // The %1 comes from the data and has to reach the output. Chained QString::arg() calls would
    // take it for a place marker of their own and replace it.
    QTest::newRow("text escaped, placeholder kept") << "str.name" << R"({"type":"text", "default":"say \"hi\"\tnow", "charSet":"[a-z\"\\]", "format":"%1 \"x\"", "maxLen":16, "variableName":"str.name", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("SysUpTime") << "time.up" << R"({"type":"time", "epoch":1, "variableName":"time.up", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("1970 local time") << "time.local" << R"({"type":"time", "epoch":2, "variableName":"time.local", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("January_1") << "time.jan1" << R"({"type":"time", "epoch":3, "variableName":"time.jan1", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("1st_Of_Month") << "time.month" << R"({"type":"time", "epoch":4, "variableName":"time.month", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("Midnight") << "time.midnight" << R"({"type":"time", "epoch":5, "variableName":"time.midnight", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("1970 GMT") << "time.gmt" << R"({"type":"time", "epoch":6, "variableName":"time.gmt", "externalName":"", "lineId":"", "access":""})";
    QTest::newRow("Access at any depth") << "acc.both" << R"({"type":"ipv4", "default":"", "variableName":"acc.both", "externalName":"", "lineId":"", "access":"RW"})";
    QTest::newRow("later duplicate wins") << "dup.point" << R"({"type":"ipv4", "default":"", "variableName":"dup.point", "externalName":"Second", "lineId":"", "access":""})";
}

void tst_DPDictLoader::typeJson()
{
    QFETCH(QString, name);
    QFETCH(QString, json);

    const DPointDef *def = m_dictionary->getDPointDefByName(name);
    QVERIFY(def);
    // Compares the exact text, so the order of keys and even the blank in "id":0 , are part of
    // what is checked.
    QCOMPARE(def->getTypeJson(), json);
    QJsonParseError error;
    // Parses the wanted text, which the comparison above has just shown to equal the rendered one.
    // This catches a row that was written wrongly by hand and matched by equally wrong output.
    QJsonDocument::fromJson(json.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

void tst_DPDictLoader::pointInventory()
{
    QStringList names;
    for (const DPointDef *def : m_dictionary->getAllDefs())
        names.append(def->objectName());
    // Counts names, not elements: skipped points are left out and the two dup.point elements count
    // once.
    QCOMPARE(names.size(), 26);
    // The name is also passed as the failure message, since a failed check inside a loop would not
    // tell which point it was about.
    for (const char *skipped : {"event.lowerna", "event.fault", "event.badreset", "str.lower",
                                "time.bad", "blob.point"})
        QVERIFY2(!names.contains(QLatin1String(skipped)), skipped);
    // Definitions are wanted in ascending order of name, not in the order of the document.
    QVERIFY(std::is_sorted(names.cbegin(), names.cend()));
    // The replaced duplicate stays a child of the dictionary.
    int dupChildren = 0;
    // Each comparison adds 0 or 1. Two matches mean that the replaced definition lives as long as
    // the dictionary does, so a pointer to it does not dangle before then.
    for (const QObject *child : m_dictionary->children())
        dupChildren += child->objectName() == QLatin1String("dup.point");
    QCOMPARE(dupChildren, 2);
}

void tst_DPDictLoader::definitionFields()
{
    const DPointDef *onoff = m_dictionary->getDPointDefByName(QStringLiteral("enum.onoff"));
    QCOMPARE(onoff->variableName(), QStringLiteral("enum.onoff"));
    QCOMPARE(onoff->ktqId(), 101);
    // As a QObject child the type is deleted together with its definition.
    QCOMPARE(onoff->type()->parent(), onoff);
    QCOMPARE(onoff->property("Worksheet").toString(), QStringLiteral("Mains"));
    QCOMPARE(onoff->property("LargeDisplay").toString(), QStringLiteral("Big breaker"));
    QCOMPARE(onoff->property("ShowVar").toString(), QStringLiteral("Enum.Mode"));
    // value() gives an empty map when the property holds something that cannot be converted to
    // this type, so the comparison checks the stored type as well as the content.
    const auto hints = onoff->property("DisplayHints").value<QMap<QString, QString>>();
    QCOMPARE(hints, (QMap<QString, QString>{{"g1", "r3"}, {"g2", "r2"}}));
    // The four are Worksheet, LargeDisplay, ShowVar and DisplayHints, all read above; an
    // unexpected further property would show up here. The cast is there because the method is not
    // const.
    QCOMPARE(const_cast<DPointDef *>(onoff)->getPropertyCount(), 4);

    const DPointDef *mode = m_dictionary->getDPointDefByName(QStringLiteral("enum.mode"));
    // A large-display text equal to the external name is not kept.
    QVERIFY(!mode->property("LargeDisplay").isValid());
    QVERIFY(!mode->property("ShowVar").isValid());

    // Only integer and real definitions get the registry.
    QCOMPARE(m_dictionary->getDPointDefByName("int.temp")->measurementRegistry(), m_registry.get());
    QCOMPARE(m_dictionary->getDPointDefByName("real.temp")->measurementRegistry(), m_registry.get());
    QCOMPARE(m_dictionary->getDPointDefByName("ip.addr")->measurementRegistry(), nullptr);

    const auto *alarm = qobject_cast<const DPTypeEvent *>(
        m_dictionary->getDPointDefByName("event.alarm")->type());
    // The alarm with manual acknowledgement and manual reset can be changed; the warning below,
    // where both are automatic, cannot.
    QVERIFY(alarm->isChangeable());
    QCOMPARE(alarm->getDefaultValue().toInt(), 16);
    const auto *warning = qobject_cast<const DPTypeEvent *>(
        m_dictionary->getDPointDefByName("event.warning")->type());
    QVERIFY(!warning->isChangeable());
}

void tst_DPDictLoader::defaults()
{
    // Uses the found definition without a null check, so it may be called only with names that the
    // fixture really loads.
    auto defaultOf = [this](const char *name) {
        return m_dictionary->getDPointDefByName(QLatin1String(name))->type()->getDefaultValue();
    };
    // Invalid means that there is no default. int.absent below differs: its default is a valid 0.
    QVERIFY(!defaultOf("int.uint16").isValid());
    QVERIFY(!defaultOf("int.invalid").isValid());
    QCOMPARE(defaultOf("int.m32767"), QVariant(-32767));
    QCOMPARE(defaultOf("int.absent"), QVariant(0));
    // The default of a real is wanted as text with two decimals, so 12.5 comes back as "12.50".
    QCOMPARE(defaultOf("real.temp"), QVariant(QStringLiteral("12.50")));
    QCOMPARE(defaultOf("enum.onoff"), QVariant(1));
    QCOMPARE(defaultOf("time.up"), QVariant(5));
    QCOMPARE(defaultOf("time.midnight"), QVariant(0));
    // Beyond 32 bits: kept whole.
    QCOMPARE(defaultOf("time.month").toLongLong(), Q_INT64_C(3000000000));
    for (const char *name : {"time.local", "time.gmt"}) {
        const qint64 now = defaultOf(name).toLongLong();
        // Both ends are inclusive, because a load that takes less than a second gives the same
        // number for start, default and end.
        QVERIFY2(now >= m_loadStart && now <= m_loadEnd, name);
    }

    const auto *real = qobject_cast<const DPTypeReal *>(
        m_dictionary->getDPointDefByName("real.bad")->type());
    // NaN is not equal even to itself, so it is tested with qIsNaN() instead of being compared.
    QVERIFY(qIsNaN(real->getDefaultNumber()));
    QVERIFY(!real->getResultState());
}

void tst_DPDictLoader::enumerationLookup()
{
    // The parentheses around the wanted hash keep the macro from splitting the initializer at its
    // commas.
    QCOMPARE(m_loader->getEnumDef("mode"),
             (QHash<int, QString>{{2, "Auto \"A\""}, {-1, "Manual\\Hand"}, {0, "Stop"}}));
    QCOMPARE(m_loader->getIndexEnumDef("onoff"), (QHash<QString, int>{{"Off", 0}, {"On", 1}}));
    QVERIFY(m_loader->getEnumDef("nothing").isEmpty());
    // The shared loader knows "mode" at this point, so an empty answer from a new loader shows
    // that enumerations belong to the loader object and not to the class.
    DPDictLoader fresh(nullptr, nullptr, nullptr);
    QVERIFY(fresh.getEnumDef("mode").isEmpty());
}

void tst_DPDictLoader::problemsNameFileAndLine()
{
    const QString p = fixturePath + QLatin1Char(':');
    // The whole list is compared, so number and order of the problems count too; they follow the
    // lines of the document. Adding or removing a line in the fixture shifts each number after it,
    // including the one inside the duplicate message.
    const QStringList expected = {
        p + "43: VariableDef \"enum.unknowndefault\": default \"Maybe\" names no value; -1 is used",
        p + "46: VariableDef \"enum.noenumdef\": EnumDefId \"nothing\" names no enumeration with values",
        p + "73: VariableDef \"event.lowerna\" skipped: unknown AckType \"na\"",
        p + "76: VariableDef \"event.fault\" skipped: unknown EventType \"Fault\"",
        p + "79: VariableDef \"event.badreset\" skipped: unknown ResetType \"XX\"",
        p + "98: VariableDef \"int.invalid\": RawValueMin 5 is above RawValueMax 1",
        p + "101: RawValueDflt \"99999999999\" is not a whole number in range; 0 is used",
        p + "113: VariableDef \"str.lower\" skipped: unknown DataItem type \"string\"",
        p + "134: VariableDef \"time.bad\" skipped: unknown Epoch \"Noon\"",
        p + "145: duplicate variableName \"dup.point\" (first at line 141); the later definition is used",
        p + "150: VariableDef \"blob.point\" skipped: unknown DataItem type \"Blob\"",
    };
    QCOMPARE(m_loader->problems(), expected);
}

void tst_DPDictLoader::domElementEntry()
{
    QFile file(fixturePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    // Finds the elements at any depth and in document order, which the map below relies on.
    const QDomNodeList elements = document.elementsByTagName(QStringLiteral("VariableDef"));
    // The later of two same-named points is the one loaded.
    QHash<QString, QDomElement> byName;
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        // insert() replaces an earlier entry with the same key, so for dup.point the second
        // element remains. The key is simplified because objectName() holds the simplified name.
        byName.insert(element.attribute(QStringLiteral("variableName")).simplified(), element);
    }
    int compared = 0;
    for (const DPointDef *loaded : m_dictionary->getAllDefs()) {
        QVERIFY2(byName.contains(loaded->objectName()), qPrintable(loaded->objectName()));
        // The built definition belongs to the caller, and the pointer deletes it at the end of
        // each round.
        std::unique_ptr<DPointDef> built(
            m_loader->loadDPointDef(byName.value(loaded->objectName()), *new DPTypeIPv4));
        QCOMPARE(built->objectName(), loaded->objectName());
        QCOMPARE(built->variableName(), loaded->variableName());
        QCOMPARE(built->externalName(), loaded->externalName());
        QCOMPARE(built->lineId(), loaded->lineId());
        QCOMPARE(built->ktqId(), loaded->ktqId());
        QCOMPARE(built->isReadable(), loaded->isReadable());
        QCOMPARE(built->isWritable(), loaded->isWritable());
        for (const char *property : {"Worksheet", "LargeDisplay", "ShowVar"})
            QCOMPARE(built->property(property), loaded->property(property));
        using Hints = QMap<QString, QString>;
        // Compared as maps, by content, because a QVariant need not know how to compare this map
        // type.
        QCOMPARE(built->property("DisplayHints").value<Hints>(), loaded->property("DisplayHints").value<Hints>());
        ++compared;
    }
    // Makes sure that the loop really went through all loaded points; with an empty list it would
    // pass without comparing anything.
    QCOMPARE(compared, 26);
}

void tst_DPDictLoader::emptyDictionary()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "empty.xml", "<Dictionary><EnumDef id=\"x\"/></Dictionary>");
    DPDictLoader loader(nullptr, nullptr, nullptr);
    std::unique_ptr<DPointDictionary> dictionary(loader.load(path, QStringLiteral("Empty")));
    // Not null, although there is no point in the file: null is the answer for files that cannot
    // be read, as badFiles() checks.
    QVERIFY(dictionary);
    QCOMPARE(dictionary->objectName(), QStringLiteral("Empty"));
    QVERIFY(dictionary->getAllDefs().isEmpty());
    QVERIFY(loader.problems().isEmpty());
}

void tst_DPDictLoader::pointNamesSimplified_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QByteArray("a.b") << "a.b";
    QTest::newRow("one character") << QByteArray("x") << "x";
    QTest::newRow("inner spaces") << QByteArray("a b c") << "a b c";
    QTest::newRow("leading and trailing") << QByteArray("  a b ") << "a b";
    QTest::newRow("double space") << QByteArray("a  b") << "a b";
    // Written as a character reference because an XML parser turns a literal tab in an attribute
    // into a space. The reference arrives as a real tab, so it is the simplifying that has to
    // replace it.
    QTest::newRow("tab") << QByteArray("a&#9;b") << "a b";
    QTest::newRow("space, then tab") << QByteArray("a &#9;b") << "a b";
    // U+00A0 counts as white space for QChar::isSpace(), so it becomes a plain space as well.
    QTest::newRow("no-break space") << QByteArray("a&#160;b") << "a b";
    // A name of which nothing is left does not stop the point from loading: one definition with an
    // empty name is wanted.
    QTest::newRow("only spaces") << QByteArray("   ") << "";
    QTest::newRow("empty") << QByteArray("") << "";
}

void tst_DPDictLoader::pointNamesSimplified()
{
    QFETCH(QByteArray, attribute);
    QFETCH(QString, name);

    QTemporaryDir dir;
    const QString path = writeFile(dir, "names.xml",
                                   "<Dictionary>\n<VariableDef variableName=\"" + attribute
                                       + "\"><DataItem type=\"IPv4\"/></VariableDef>\n<VariableDef variableName=\""
                                       + attribute + "\"><DataItem type=\"Blob\"/></VariableDef>\n</Dictionary>\n");
    DPDictLoader loader(nullptr, nullptr, nullptr);
    QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints.warning=false"));
    std::unique_ptr<DPointDictionary> dictionary(loader.load(path, QStringLiteral("Names")));
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(dictionary);
    const QList<DPointDef *> defs = dictionary->getAllDefs();
    QCOMPARE(defs.size(), 1);
    QCOMPARE(defs.first()->objectName(), name);
    QCOMPARE(defs.first()->variableName(), name);
    // The skipped point is the sole problem wanted. It must not be reported as a duplicate of the
    // first one too.
    QCOMPARE(loader.problems(),
             QStringList(path + ":3: VariableDef \"" + name + "\" skipped: unknown DataItem type \"Blob\""));
}

void tst_DPDictLoader::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    // A null QByteArray marks the missing file. The next row passes QByteArray(""), which is empty
    // but not null, so badFiles() writes a file of no bytes for it. The %1 in each text is
    // replaced by the path.
    QTest::newRow("missing file") << QByteArray() << "Could not open '%1': No such file or directory";
    QTest::newRow("empty file") << QByteArray("") << "Failed to parse %1, error: Premature end of document., errLine: 1";
    QTest::newRow("truncated")
        << QByteArray("<Dictionary>\n<VariableDef variableName=\"a\">\n<DataItem type=\"IPv4\"/>\n")
        << "Failed to parse %1, error: Premature end of document., errLine: 4";
    QTest::newRow("unbalanced tags")
        << QByteArray("<Dictionary>\n<VariableDef>\n</DataItem>\n</Dictionary>\n")
        << "Failed to parse %1, error: Opening and ending tag mismatch., errLine: 3";
    QFile deep(QStringLiteral(SRCDIR "/data/deep-nesting.xml"));
    QVERIFY(deep.open(QIODevice::ReadOnly));
    // A tree this deep can exhaust the stack of code that walks it recursively, so the refusal by
    // the limit of 256 levels is wanted here.
    QTest::newRow("nested 25000 deep")
        << deep.readAll() << "Failed to parse %1, error: elements nest deeper than 256 levels, errLine: 1";
    // Shallow up to a byte the streaming reader refuses, then 60 000 deep.
    QFile invalidByte(QStringLiteral(SRCDIR "/data/invalid-byte-then-deep.xml"));
    QVERIFY(invalidByte.open(QIODevice::ReadOnly));
    // The encoding error is wanted, not the one about depth: reading has to end at the bad byte,
    // before the deep part.
    QTest::newRow("invalid byte, then nested 60000 deep")
        << invalidByte.readAll() << "Failed to parse %1, error: Encountered incorrectly encoded content., errLine: 1";
}

void tst_DPDictLoader::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString path = content.isNull() ? dir.filePath("missing.xml")
                                          : writeFile(dir, "bad.xml", content);
    DPDictLoader loader(nullptr, nullptr, nullptr);
    QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints.warning=false"));
    // Loaded first so that the loader holds enumerations which the failing load could damage.
    std::unique_ptr<DPointDictionary> good(loader.load(fixturePath, "Good"));
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(good);

    // Created after the good load, so the single error counted below comes from the bad file.
    QSignalSpy errors(&loader, &DPDictLoader::error);
    std::unique_ptr<DPointDictionary> bad(loader.load(path, QStringLiteral("Bad")));
    QVERIFY(!bad);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), error.arg(path));
    // What was loaded before is intact.
    QCOMPARE(loader.getIndexEnumDef("onoff").value("On"), 1);
    QCOMPARE(good->getAllDefs().size(), 26);
}

void tst_DPDictLoader::documentTypes_data()
{
    // Comes first because it also provides the "input" column; the rows added below fill that
    // column without declaring it.
    addCorpusRows(TestFiles::hostileXmlFolder());
    const QByteArray dictionary = "<Dictionary><VariableDef variableName=\"a\"><DataItem type=\"Int\"/>"
                                  "<ExternalName>&#x0x41;</ExternalName></VariableDef></Dictionary>\n";
    // Declares a single harmless entity and is still to be refused, so the refusal depends on the
    // declaration and not on how far the entity expands.
    QTest::newRow("one small entity")
        << "<!DOCTYPE Dictionary [<!ENTITY n \"A\">]>\n" + QByteArray(dictionary).replace("&#x0x41;", "&n;");
    QTest::newRow("bare") << "<!DOCTYPE Dictionary>\n" + dictionary;
}

void tst_DPDictLoader::documentTypes()
{
    QFETCH(QByteArray, input);
    QTemporaryDir dir;
    const QString path = writeFile(dir, "doctype.xml", input);
    // The code runs in a child, so changes to captured variables cannot be relied on here.
    // Everything to be checked is packed into the returned string: a short summary after a load,
    // otherwise the error text.
    const TestFiles::BoundedRun run = TestFiles::runBounded([&path] {
        DPDictLoader loader(nullptr, nullptr, nullptr);
        QString error;
        // A connection to a lambda without a context object is direct, so the text is stored
        // before load() returns.
        connect(&loader, &DPDictLoader::error, [&error](const QString &e) { error = e; });
        std::unique_ptr<DPointDictionary> dictionary(loader.load(path, QStringLiteral("Doctype")));
        return dictionary ? QStringLiteral("loaded %1 named %2")
                                .arg(dictionary->getAllDefs().size())
                                .arg(dictionary->getAllDefs().value(0)->externalName())
                          : error;
    });
    // Checked before the result, since the result says nothing about the loader if the run itself
    // failed.
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("read in %s", qPrintable(run.usage()));
    if (QTest::currentDataTag() == QLatin1String("bare"))
        QCOMPARE(run.result, QStringLiteral("loaded 1 named A"));
    else
        QCOMPARE(run.result, "Failed to parse " + path + ", error: " + TestFiles::documentTypeRefusal() + ", errLine: 1");
}

void tst_DPDictLoader::obsoleteRun()
{
    DPDictLoader loader(nullptr, nullptr, nullptr);
    QSignalSpy errors(&loader, &DPDictLoader::error);
    // Has to come before start(), because the message is printed as soon as the thread runs. The
    // test also fails if the message does not appear.
    QTest::ignoreMessage(QtCriticalMsg, "DPDictLoader run method is obsolete.");
    loader.start();
    QVERIFY(loader.wait(5000));
    // Keeps processing events while it waits, so a signal queued from the loader's thread would
    // still be counted after wait() has returned.
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("DPDictLoader run method is obsolete."));
    QVERIFY(loader.isLoaderFinished());
    // The type has to be known by name for it to travel as an argument of a queued signal.
    QVERIFY(QMetaType::type("DictRefSP") != QMetaType::UnknownType);
}

QTEST_GUILESS_MAIN(tst_DPDictLoader)
#include "tst_dpdictloader.moc"
