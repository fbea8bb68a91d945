/*
 * Tests DPointProvider as a registry of points and dictionaries: lookup by name, replacement,
 * removal, ownership and the connect status signal. Points are created on the heap and become
 * children of the provider, while dictionaries stay with the test, on the stack or in a
 * unique_ptr. Expected log messages are announced with QTest::ignoreMessage() just before the call
 * that prints them. The last test links a VirtualDPointObject to points of a provider and counts
 * the changes it passes on.
 */
#include <dpointdictionary.h>
#include <dpointobject.h>
#include <dpointprovider.h>
#include <topiclogger.h>
#include <virtualdpointobject.h>

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace qel;

namespace {

// The point has no parent yet; it belongs to the caller until addPoint() makes it a child of the
// provider.
DPointObject *namedPoint(const QString &name)
{
    auto *point = new DPointObject;
    point->setObjectName(name);
    return point;
}

} // namespace

class tst_DPointProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TopicLogger::disableAllTopics();
        // duplicateNames() waits for debug messages, and a test fails when a message given to
        // QTest::ignoreMessage() does not come, so debug output is switched on here.
        QLoggingCategory::setFilterRules(QStringLiteral("app.dpoints.debug=true"));
    }

    // Points are renamed to lower case, found in any case through the map
    // and through the namespace, and owned by the provider.
    void pointsByLowerCaseName();
    // A second point of the same name wins in the map; the namespace still
    // finds the first, earlier child.
    void duplicateNames();
    // Removing leaves the point a child; destroying the provider destroys
    // every point and no dictionary.
    void removalAndOwnership();
    // Dictionaries by lower-case name.
    void dictionaries();
    // The connect status signals changes only.
    void connectStatus();
    // A null point is refused with a message.
    void nullPoint();
    // A virtual point relays each change of each dependency.
    void virtualPointFollowsDependencies();
};

void tst_DPointProvider::pointsByLowerCaseName()
{
    DPointProvider provider;
    DPointObject *point = namedPoint(QStringLiteral("Mains.Voltage"));
    provider.addPoint(point);
    QCOMPARE(point->objectName(), QStringLiteral("mains.voltage"));
    QCOMPARE(point->parent(), &provider);
    QCOMPARE(provider.getPoint(QStringLiteral("MAINS.VOLTAGE")), point);
    QCOMPARE(provider.getNamespaceItem(QStringLiteral("Mains.Voltage")), point);
    QCOMPARE(provider.getNamespaceNames(), QStringList{"mains.voltage"});
    // An unknown name gives null; the lookup creates nothing.
    QCOMPARE(provider.getPoint(QStringLiteral("other")), nullptr);
}

void tst_DPointProvider::duplicateNames()
{
    DPointProvider provider;
    DPointObject *first = namedPoint(QStringLiteral("dup"));
    DPointObject *second = namedPoint(QStringLiteral("DUP"));
    provider.addPoint(first);
    QTest::ignoreMessage(QtDebugMsg, "Duplicate point name detected.  Point overwritten: \"dup\"");
    provider.addPoint(second);
    QCOMPARE(provider.getPoint(QStringLiteral("dup")), second);
    QCOMPARE(provider.getNamespaceItem(QStringLiteral("dup")), first);

    // Adding the very same object again is reported as a duplicate as well, but it is already a
    // child, so the namespace still holds two items.
    QTest::ignoreMessage(QtDebugMsg, "Duplicate point name detected.  Point overwritten: \"dup\"");
    provider.addPoint(second);
    QCOMPARE(provider.getNamespaceSize(), 2);
}

void tst_DPointProvider::removalAndOwnership()
{
    auto provider = std::make_unique<DPointProvider>();
    // A QPointer becomes null when its object is destroyed, which is how the end of the point is
    // seen below.
    QPointer<DPointObject> point = namedPoint(QStringLiteral("p"));
    auto dictionary = std::make_unique<DPointDictionary>();
    dictionary->setObjectName(QStringLiteral("Dict"));
    provider->addPoint(point);
    provider->addDict(dictionary.get());

    // The result is the number of entries removed: 1 the first time, 0 once the name is gone.
    QCOMPARE(provider->removePoint(QStringLiteral("P")), 1);
    QCOMPARE(provider->removePoint(QStringLiteral("p")), 0);
    QCOMPARE(provider->getPoint(QStringLiteral("p")), nullptr);
    // Removal does not hand the point back to the caller: the provider remains its parent and will
    // destroy it.
    QCOMPARE(point->parent(), provider.get());

    provider.reset();
    QVERIFY(!point);
    // The dictionary outlives the provider and, unlike a point, keeps the capital letter in its
    // name.
    QCOMPARE(dictionary->objectName(), QStringLiteral("Dict"));
}

void tst_DPointProvider::dictionaries()
{
    DPointProvider provider;
    DPointDictionary first;
    first.setObjectName(QStringLiteral("Main"));
    DPointDictionary second;
    second.setObjectName(QStringLiteral("MAIN"));
    provider.addDict(&first);
    QCOMPARE(provider.getDict(QStringLiteral("main")), &first);
    provider.addDict(&second);
    QCOMPARE(provider.getDict(QStringLiteral("Main")), &second);
    QCOMPARE(second.objectName(), QStringLiteral("MAIN"));
    QCOMPARE(second.parent(), nullptr);
    QCOMPARE(provider.removeDict(QStringLiteral("never")), 0);
    // The second dictionary had replaced the first under the one lower-case key, so a single entry
    // is left to remove.
    QCOMPARE(provider.removeDict(QStringLiteral("MaIn")), 1);
}

void tst_DPointProvider::connectStatus()
{
    DPointProvider provider;
    QSignalSpy spy(&provider, &DPointProvider::connectStatusChanged);
    // The status starts as false, so setting false is no change. Of the four calls false, true,
    // true, false only the second and the last signal.
    provider.setConnectStatus(false);
    QCOMPARE(spy.count(), 0);
    provider.setConnectStatus(true);
    provider.setConnectStatus(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), true);
    provider.setConnectStatus(false);
    QCOMPARE(spy.count(), 2);
    provider.start();
}

void tst_DPointProvider::nullPoint()
{
    DPointProvider provider;
    QTest::ignoreMessage(QtCriticalMsg, "NULL POINT");
    provider.addPoint(nullptr);
    QCOMPARE(provider.getNamespaceSize(), 0);
}

void tst_DPointProvider::virtualPointFollowsDependencies()
{
    DPointProvider provider;
    DPointObject *a = namedPoint(QStringLiteral("a"));
    DPointObject *b = namedPoint(QStringLiteral("b"));
    provider.addPoint(a);
    provider.addPoint(b);

    VirtualDPointObject sum;
    QSignalSpy changed(&sum, &VirtualDPointObject::valueChanged);
    // Neither a number nor an object that is no point adds a signal: the count below is 2, from
    // the real points alone. A point may be passed as a QObject pointer, like a, or by its own
    // type, like b.
    sum.addDependency(QVariant(5));
    sum.addDependency(QVariant::fromValue(static_cast<QObject *>(&provider)));
    sum.addDependency(QVariant::fromValue(static_cast<QObject *>(a)));
    sum.addDependency(QVariant::fromValue(b));

    // One change of a and one of b; setting b to 2 again changes nothing and is not relayed.
    a->setCurrentValue(1);
    b->setCurrentValue(2);
    b->setCurrentValue(2);
    QCOMPARE(changed.count(), 2);

    // Added twice: relayed twice.
    sum.addDependency(QVariant::fromValue(a));
    a->setCurrentValue(3);
    QCOMPARE(changed.count(), 4);

    // Through QML's invokable interface too.
    QVERIFY(QMetaObject::invokeMethod(&sum, "addDependency",
                                      Q_ARG(QVariant, QVariant::fromValue(b))));
    // By now b has been added twice as well. The request alone is silent; the commit changes 2 to
    // 7 and is relayed twice, from 4 to 6.
    b->setUpdatePending(7, false);
    b->commitPending();
    QCOMPARE(changed.count(), 6);
}

QTEST_GUILESS_MAIN(tst_DPointProvider)
#include "tst_dpointprovider.moc"
