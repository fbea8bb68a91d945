#include <appregistry.h>
#include <namespaceable.h>

#include <QtTest>

using namespace qel;

class tst_Namespaceable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lookups lower the asked name and match it exactly against object names.
    void lookupByLowerCaseName_data();
    void lookupByLowerCaseName();
    // A grandchild is found when no direct child carries the name.
    void lookupFindsDescendants();
    // Index and size count every child; names list only named ones.
    void indexSizeAndNames();
    // Dynamic properties are counted, named and read; an index out of range
    // gives an empty name.
    void dynamicProperties();
};

void tst_Namespaceable::lookupByLowerCaseName_data()
{
    QTest::addColumn<QString>("childName");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");

    QTest::newRow("lower child, lower asked") << "voltage" << "voltage" << true;
    QTest::newRow("lower child, upper asked") << "voltage" << "VOLTAGE" << true;
    QTest::newRow("lower child, mixed asked") << "voltage" << "VoLtAge" << true;
    QTest::newRow("capital child, same case") << "Voltage" << "Voltage" << false;
    QTest::newRow("capital child, lower asked") << "Voltage" << "voltage" << false;
    QTest::newRow("unknown name") << "voltage" << "current" << false;
}

void tst_Namespaceable::lookupByLowerCaseName()
{
    QFETCH(QString, childName);
    QFETCH(QString, asked);
    QFETCH(bool, found);

    AppRegistry registry;
    auto *child = new QObject(&registry);
    child->setObjectName(childName);

    QCOMPARE(registry.getNamespaceItem(asked), found ? child : nullptr);
}

void tst_Namespaceable::lookupFindsDescendants()
{
    AppRegistry registry;
    auto *first = new QObject(&registry);
    first->setObjectName(QStringLiteral("first"));
    auto *second = new QObject(&registry);
    auto *nested = new QObject(first);
    nested->setObjectName(QStringLiteral("deep"));
    // The same name one level down under the second child is not reached:
    // the first subtree is searched first.
    auto *shadow = new QObject(second);
    shadow->setObjectName(QStringLiteral("deep"));

    QCOMPARE(registry.getNamespaceItem(QStringLiteral("Deep")), nested);
    QCOMPARE(registry.getNamespaceItem(QStringLiteral("first")), first);
    QVERIFY(shadow);
}

void tst_Namespaceable::indexSizeAndNames()
{
    AppRegistry registry;
    auto *a = new QObject(&registry);
    a->setObjectName(QStringLiteral("a"));
    auto *unnamed = new QObject(&registry);
    auto *c = new QObject(&registry);
    c->setObjectName(QStringLiteral("c"));

    QCOMPARE(registry.getNamespaceSize(), 3);
    QCOMPARE(registry.getNamespaceNames(), QStringList({"a", "c"}));
    QCOMPARE(registry.getNamespaceIndex(-1), nullptr);
    QCOMPARE(registry.getNamespaceIndex(0), a);
    QCOMPARE(registry.getNamespaceIndex(1), unnamed);
    QCOMPARE(registry.getNamespaceIndex(2), c);
    QCOMPARE(registry.getNamespaceIndex(3), nullptr);
    QCOMPARE(AppRegistry::measurementRegistryName, QStringLiteral("MeasurementRegistry"));
}

void tst_Namespaceable::dynamicProperties()
{
    AppRegistry registry;
    registry.setObjectName(QStringLiteral("root"));
    registry.setProperty("Worksheet", QStringLiteral("Mains"));
    registry.setProperty("ShowVar", QStringLiteral("enabled"));

    QCOMPARE(registry.getPropertyCount(), 2);
    QCOMPARE(registry.getPropertyName(0), QStringLiteral("Worksheet"));
    QCOMPARE(registry.getPropertyName(1), QStringLiteral("ShowVar"));
    QCOMPARE(registry.getPropertyName(2), QString());
    QCOMPARE(registry.getPropertyName(-1), QString());
    QCOMPARE(registry.getProperty("Worksheet").toString(), QStringLiteral("Mains"));
    // Static properties are read too.
    QCOMPARE(registry.getProperty("objectName").toString(), QStringLiteral("root"));
    QVERIFY(!registry.getProperty("missing").isValid());
}

QTEST_GUILESS_MAIN(tst_Namespaceable)
#include "tst_namespaceable.moc"
