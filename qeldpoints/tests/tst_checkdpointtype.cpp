/*
 * Drives checkDPointType() with a table of typed texts: each row names a point type, a raw value
 * and the wanted result. For each row convert() builds a definition of that type, hands it to a
 * point and compares what comes back in value and in variant type. A second test switches the
 * default locale to show that it decides how text for a real is read. That locale is shared by the
 * whole process, so init() and cleanup() set it to C around every run.
 */
#include <checkdpointtype.h>
#include <dpointdef.h>
#include <dpointobject.h>
#include <dptypeenum.h>
#include <dptypeevent.h>
#include <dptypeipv4.h>
#include <dptypenumber.h>
#include <dptypereal.h>
#include <dptypestring.h>
#include <dptypetime.h>

#include <QLocale>
#include <QtTest>

using namespace qel;

class tst_CheckDPointType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row too, so the row that refuses "2,5" does not depend on the locale
    // of the machine.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // A typed text becomes a value of the point's type, or invalid.
    void convert_data();
    void convert();
    // Reals follow the default locale's decimal separator.
    void realFollowsLocale();
};

void tst_CheckDPointType::convert_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("int text") << "int" << QVariant("12") << QVariant(12);
    QTest::newRow("int not a number") << "int" << QVariant("twelve") << QVariant();
    QTest::newRow("int non-text unchanged") << "int" << QVariant(5) << QVariant(5);
    QTest::newRow("real text") << "real" << QVariant("2.5") << QVariant(2.5);
    QTest::newRow("real comma in C locale") << "real" << QVariant("2,5") << QVariant();
    QTest::newRow("enum other case") << "enum" << QVariant("oN") << QVariant(1);
    QTest::newRow("enum unknown name") << "enum" << QVariant("Maybe") << QVariant();
    QTest::newRow("enum number is no name") << "enum" << QVariant("1") << QVariant();
    // The enumeration built in convert() has a value 3 named "7". The text is looked up as a name,
    // so 3 is wanted here, while "1" above is refused because no value has that name.
    QTest::newRow("enum name that is a number") << "enum" << QVariant("7") << QVariant(3);
    QTest::newRow("ipv4 dotted") << "ipv4" << QVariant("192.168.001.20") << QVariant("192.168.1.20");
    QTest::newRow("ipv4 plain integer refused") << "ipv4" << QVariant("3232235796") << QVariant();
    QTest::newRow("ipv4 part too big") << "ipv4" << QVariant("10.0.0.256") << QVariant();
    QTest::newRow("ipv4 three parts") << "ipv4" << QVariant("10.0.1") << QVariant();
    QTest::newRow("ipv4 sign") << "ipv4" << QVariant("10.0.-1.1") << QVariant();
    // The wanted value is unsigned (60u). A signed 60 would fail the type comparison in convert().
    QTest::newRow("time") << "time" << QVariant("60") << QVariant(60u);
    QTest::newRow("time negative") << "time" << QVariant("-1") << QVariant();
    QTest::newRow("text unchanged") << "text" << QVariant("anything") << QVariant("anything");
    QTest::newRow("event unchanged") << "event" << QVariant("x") << QVariant("x");
    QTest::newRow("no type unchanged") << "none" << QVariant("x") << QVariant("x");
}

void tst_CheckDPointType::convert()
{
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    DPointDef def;
    // Stays null for the type "none", which gives a definition without a type.
    DPTypeBase *valueType = nullptr;
    if (type == "int")
        valueType = (new DPTypeNumber(&def))->_init(QVariant(), 0, 100, "", "");
    else if (type == "real")
        valueType = (new DPTypeReal(&def))->_init("0", 0, 10, "", "");
    else if (type == "enum")
        valueType = (new DPTypeEnum(&def))->_init(0, {{0, "Off"}, {1, "On"}, {3, "7"}});
    else if (type == "ipv4")
        valueType = new DPTypeIPv4(&def);
    else if (type == "time")
        valueType = (new DPTypeTime(&def))->_init(0, DPTypeTime::SysUpTime);
    else if (type == "text")
        valueType = (new DPTypeString(&def))->_init("", "", "", 10);
    else if (type == "event")
        valueType = (new DPTypeEvent(&def))->_init(1, "", "", DPTypeEvent::Alarm, false,
                                                   DPTypeEvent::AckAuto, DPTypeEvent::ResetAuto, {});
    def._init("p", "p", "P", "", 0, valueType);
    DPointObject point;
    point.setDPointDef(&def);

    const QVariant result = checkDPointType(value, point);
    QCOMPARE(result, expected);
    // QVariant's == may convert between types, such as a signed and an unsigned number, so equal
    // values alone do not prove that the right type came back.
    QCOMPARE(result.userType(), expected.userType());
}

void tst_CheckDPointType::realFollowsLocale()
{
    DPointDef def;
    def._init("p", "p", "P", "", 0, (new DPTypeReal(&def))->_init("0", 0, 10, "", ""));
    DPointObject point;
    point.setDPointDef(&def);
    // German writes 2.5 as "2,5", the text that the C locale refuses in convert().
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(checkDPointType(QVariant("2,5"), point), QVariant(2.5));
}

QTEST_GUILESS_MAIN(tst_CheckDPointType)
#include "tst_checkdpointtype.moc"
