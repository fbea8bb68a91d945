/*
 * Tests the JSON text written by the point types, by DPointDef and by the string escaper, along
 * with default values and the by-name storage of DPointDictionary. The expected JSON is compared
 * as text, including spaces and member order, so a change of layout fails even when the result
 * would still parse. A type's toJson() returns bare members without braces, which a definition
 * puts in front of its own members inside one object. Given a MeasurementRegistry, toJson() scales
 * the limits by the named units.
 */
#include <dpointdef.h>
#include <dpointdictionary.h>
#include <dptypeenum.h>
#include <dptypeevent.h>
#include <dptypeipv4.h>
#include <dptypenumber.h>
#include <dptypereal.h>
#include <dptypestring.h>
#include <dptypetime.h>
#include <jsonstringescape.h>
#include <measurementregistry.h>
#include <measurementunits.h>

#include <QJsonDocument>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace qel;

namespace {

// Takes the members without their braces and adds these itself, since a bare fragment is no JSON
// document. Only the syntax is checked, not the names or values.
bool isValidJsonObject(const QString &fragment)
{
    QJsonParseError error;
    QJsonDocument::fromJson(('{' + fragment + '}').toUtf8(), &error);
    return error.error == QJsonParseError::NoError;
}

} // namespace

class tst_DPTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Backslash, quote, control characters and non-ASCII are escaped; a
    // character 0 ends the text.
    void escape_data();
    // Also parses the escaped text and compares it with the input up to its first character 0.
    void escape();
    // Each value type's fragment for values built in code; every fragment
    // parses as JSON.
    void fragments_data();
    void fragments();
    // The real type converts its default when read and remembers the outcome.
    void realDefault();
    // Integer limits go through the converter of the units when a registry is given.
    void numberWithRegistry();
    // Default values of the types that derive them.
    void defaultValues();
    // A definition wraps the fragment; access is R before W.
    void definitionJson_data();
    void definitionJson();
    // Definitions by name: replacement, removal and order.
    void dictionary();
};

void tst_DPTypes::escape_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("backslash and quote") << QStringLiteral("a\\b\"c") << QStringLiteral("a\\\\b\\\"c");
    QTest::newRow("e acute") << QStringLiteral("\u00e9") << QStringLiteral("\\u00e9");
    // One character outside the 16-bit range is stored as two UTF-16 units, D83D and DE00, and
    // each is escaped on its own.
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9F\x98\x80") << QStringLiteral("\\ud83d\\ude00");
    QTest::newRow("named controls") << QStringLiteral("\b\f\n\r\t") << QStringLiteral("\\b\\f\\n\\r\\t");
    // The escape \x01 ends at y because y is no hex digit; a letter from a to f there would be
    // read as part of the number.
    QTest::newRow("other control") << QStringLiteral("x\x01y\x1f") << QStringLiteral("x\\u0001y\\u001f");
    QTest::newRow("solidus and DEL pass") << QStringLiteral("a/b\x7f") << QStringLiteral("a/b\x7f");
    // The length 5 is given explicitly, as fromUtf16() would otherwise stop at the zero and the
    // input would already be "ab".
    QTest::newRow("embedded zero ends") << QString::fromUtf16(u"ab\0cd", 5) << QStringLiteral("ab");
    QTest::newRow("empty") << QString() << QString();
}

void tst_DPTypes::escape()
{
    QFETCH(QString, input);
    QFETCH(QString, escaped);
    QCOMPARE(jsonStringEscape(input), escaped);
    QJsonParseError error;
    // The string is put into an array because QJsonDocument takes an array or an object at the top
    // level.
    const QJsonDocument document
        = QJsonDocument::fromJson(("[\"" + escaped + "\"]").toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Without a character 0, indexOf() gives -1 and left(-1) returns the whole input; for the row
    // with the zero it is left(2), "ab".
    QCOMPARE(document.array().first().toString(), input.left(input.indexOf(QChar(0))));
}

void tst_DPTypes::fragments_data()
{
    // The rows hold objects of different classes, so the column uses the common QObject pointer
    // and fragments() casts it back.
    QTest::addColumn<QObject *>("type");
    QTest::addColumn<QString>("json");

    // Given as 1, -5, 0, the values come out ordered by id: -5, 0, 1.
    QTest::newRow("enum, negative first")
        << static_cast<QObject *>((new DPTypeEnum)->_init(1, {{1, "On"}, {-5, "Low"}, {0, "Off"}}))
        << R"("type":"enum", "default":1, "values":[{"id":-5 ,"name":"Low"},{"id":0 ,"name":"Off"},{"id":1 ,"name":"On"}])";
    QTest::newRow("enum without values")
        << static_cast<QObject *>((new DPTypeEnum)->_init(0, {}))
        << R"("type":"enum", "default":0, "values":[])";

    DPTypeEvent::AssociatedVariables avs;
    // The text "%2 b" is split at the space into two entries that share type and access. "%2" and
    // "%3" look like QString::arg() placeholders and must come out unchanged.
    avs.insert("src", new DPTypeEvent::AssociatedVariable{"%2 b", true});
    QTest::newRow("event, placeholder text kept")
        << static_cast<QObject *>((new DPTypeEvent)->_init(3, "say \"%3\"", "line\nbreak", DPTypeEvent::Fault, false, DPTypeEvent::AckNo, DPTypeEvent::ResetAuto, avs))
        << R"("type":"event", "id":3, "desc":"say \"%3\"", "expl":"line\nbreak", "etype":3, "atype":2, "rtype":1, "avs":[{ "type":"src", "id":"%2", "access":"W" },{ "type":"src", "id":"b", "access":"W" }])";

    QTest::newRow("ipv4") << static_cast<QObject *>((new DPTypeIPv4)->_init("10.0.0.1"))
                          << R"("type":"ipv4", "default":"10.0.0.1")";
    // An invalid default is written as 0. Without a registry the resolution is 1, the label is the
    // type's own and the limits stay unscaled.
    QTest::newRow("int without default")
        << static_cast<QObject *>((new DPTypeNumber)->_init(QVariant(), -5, 5, "uom", "V"))
        << R"("type":"int", "default":0, "min":-5, "max":5, "resolution":1, "unitsLabel":"V")";
    QTest::newRow("real never filled")
        << static_cast<QObject *>(new DPTypeReal)
        << R"("type":"qreal", "default":0, "min":null, "max":null, "resolution":1, "unitsLabel":"")";
    // Numbers keep six significant digits, so 1234567 becomes 1.23457e+06. JSON has no infinity,
    // so that limit is written as null.
    QTest::newRow("real general format")
        << static_cast<QObject *>((new DPTypeReal)->_init("0.000012345678", 1234567.0, qInf(), "", "k\"W"))
        << R"("type":"qreal", "default":1.23457e-05, "min":1.23457e+06, "max":null, "resolution":1, "unitsLabel":"k\"W")";
    QTest::newRow("text")
        << static_cast<QObject *>((new DPTypeString)->_init("a\\b", "[0-9]", "fmt", 8))
        << R"("type":"text", "default":"a\\b", "charSet":"[0-9]", "format":"fmt", "maxLen":8)";
    // The default 77 does not appear in the fragment; defaultValues() checks that it can be read
    // from the type.
    QTest::newRow("time renders only the epoch")
        << static_cast<QObject *>((new DPTypeTime)->_init(77, DPTypeTime::Midnight))
        << R"("type":"time", "epoch":5)";
}

void tst_DPTypes::fragments()
{
    QFETCH(QObject *, type);
    QFETCH(QString, json);
    // Takes ownership of the row's object, so it is deleted even when a comparison below fails and
    // returns early.
    std::unique_ptr<DPTypeBase> owned(qobject_cast<DPTypeBase *>(type));
    QVERIFY(owned);
    QCOMPARE(owned->toJson(), json);
    QVERIFY2(isValidJsonObject(json), qPrintable(json));
}

void tst_DPTypes::realDefault()
{
    DPTypeReal real;
    real._init(QStringLiteral("12.5"), 0, 100, QString(), QString());
    // toJson() comes first because reading the default is what converts it; the state and the
    // number checked below are the outcome of that conversion.
    QVERIFY(real.toJson().startsWith(R"("type":"qreal", "default":12.5,)"));
    QVERIFY(real.getResultState());
    QCOMPARE(real.getDefaultNumber(), 12.5);

    // The same object is filled again, so the earlier success must not linger. The JSON falls back
    // to 0, while getDefaultNumber() reports the failure as NaN.
    real._init(QStringLiteral("twelve"), 0, 100, QString(), QString());
    QVERIFY(real.toJson().startsWith(R"("type":"qreal", "default":0,)"));
    QVERIFY(!real.getResultState());
    QVERIFY(qIsNaN(real.getDefaultNumber()));
}

void tst_DPTypes::numberWithRegistry()
{
    MeasurementRegistry registry;
    registry.addUnits((new MeasurementUnits)->_init("tenth", "", 0.1, 0.1));
    DPTypeNumber number;
    // With the factor 0.1 the limits -10 and 1000 become -1.0 and 100.0; the default 55 is written
    // unscaled, and "own label" is not used.
    number._init(QVariant(55), -10, 1000, "tenth", "own label");
    QCOMPARE(number.toJson(&registry),
             QStringLiteral(R"("type":"int", "default":55, "min":-1.0, "max":100.0, "resolution":0.1, "unitsLabel":"")"));
    DPTypeReal real;
    // A NaN limit has nothing to convert and is written as null even with a registry.
    real._init("1", qQNaN(), 1000, "tenth", "own label");
    QCOMPARE(real.toJson(&registry),
             QStringLiteral(R"("type":"qreal", "default":1, "min":null, "max":100.0, "resolution":0.1, "unitsLabel":"")"));
}

void tst_DPTypes::defaultValues()
{
    // The temporary lives until the end of the full expression, so the pointer returned by _init()
    // can be used inside it but must not be kept.
    QCOMPARE(DPTypeEvent()._init(1, {}, {}, DPTypeEvent::Fault, false, DPTypeEvent::AckAuto,
                                 DPTypeEvent::ResetAuto, {})->getDefaultValue(), QVariant(24));
    QCOMPARE(DPTypeEnum()._init(3, {})->getDefaultValue(), QVariant(3));
    QCOMPARE(DPTypeString()._init("x", "", "", 1)->getDefaultValue(), QVariant("x"));
    // 5000000000 does not fit into 32 bits, so this fails if the value is narrowed on the way.
    QCOMPARE(DPTypeTime()._init(Q_INT64_C(5000000000), DPTypeTime::Jan_01_1970_GMT)->getDefaultValue(),
             QVariant(Q_INT64_C(5000000000)));
    QCOMPARE(DPTypeTime()._init(9, DPTypeTime::SysUpTime)->getDefaultValue(), QVariant(9));
}

void tst_DPTypes::definitionJson_data()
{
    QTest::addColumn<bool>("withType");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("json");

    // Without a type the object starts directly with variableName, with no stray comma in front.
    QTest::newRow("no type, no access") << false << false << false
        << R"({"variableName":"v", "externalName":"Ext \"1\"", "lineId":"L", "access":""})";
    QTest::newRow("no type, write only") << false << false << true
        << R"({"variableName":"v", "externalName":"Ext \"1\"", "lineId":"L", "access":"W"})";
    QTest::newRow("integer, read and write") << true << true << true
        << R"({"type":"int", "default":7, "min":0, "max":9, "resolution":1, "unitsLabel":"A", "variableName":"v", "externalName":"Ext \"1\"", "lineId":"L", "access":"RW"})";
}

void tst_DPTypes::definitionJson()
{
    QFETCH(bool, withType);
    QFETCH(bool, readable);
    QFETCH(bool, writable);
    QFETCH(QString, json);

    DPointDef def;
    DPTypeNumber *type = withType ? (new DPTypeNumber(&def))->_init(7, 0, 9, "", "A") : nullptr;
    def._init("v", "v", "Ext \"1\"", "L", 1, type);
    def.setReadable(readable);
    def.setWritable(writable);
    QCOMPARE(def.getTypeJson(), json);
    // getTypeJson() already has its braces; they are cut off here because isValidJsonObject() adds
    // its own.
    QVERIFY(isValidJsonObject(json.mid(1, json.size() - 2)));
}

void tst_DPTypes::dictionary()
{
    DPointDictionary dictionary;
    QVERIFY(dictionary.getAllDefs().isEmpty());
    // Names are told apart by letter case here, so "a" and "A" are two entries. They are listed by
    // character code, capitals first: A, B, a.
    for (const char *name : {"B", "a", "A"}) {
        auto *def = new DPointDef;
        def->_init(name, name, name, "", 0, nullptr);
        dictionary.addDef(def);
    }
    QStringList names;
    for (const DPointDef *def : dictionary.getAllDefs())
        names.append(def->objectName());
    QCOMPARE(names, QStringList({"A", "B", "a"}));

    // Watches the definition that is about to be replaced, to see whether it is destroyed.
    QPointer<DPointDef> first = dictionary.getDPointDefByName("a");
    auto *second = new DPointDef;
    second->_init("a", "a", "second", "", 0, nullptr);
    dictionary.addDef(second);
    QCOMPARE(dictionary.getDPointDefByName("a"), second);
    // Replacing leaves the count at 3. The old definition can no longer be found by name but stays
    // alive as a child of the dictionary, so pointers to it remain usable.
    QCOMPARE(dictionary.getAllDefs().size(), 3);
    QVERIFY(first);
    QCOMPARE(first->parent(), &dictionary);

    QCOMPARE(dictionary.removeDef("missing"), 0);
    QCOMPARE(dictionary.removeDef("a"), 1);
    QCOMPARE(dictionary.getDPointDefByName("a"), nullptr);
    // A removed definition also stays a child, so the caller must not expect to own it after
    // removeDef().
    QCOMPARE(second->parent(), &dictionary);
}

QTEST_GUILESS_MAIN(tst_DPTypes)
#include "tst_dptypes.moc"
