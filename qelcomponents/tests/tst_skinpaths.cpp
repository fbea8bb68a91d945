/*
 * Checks the Skin object against what the shipped QML reads from it. initTestCase builds a small
 * QML object, the probe, whose functions reach into Skin; the tests call them by name from C++.
 * Probe and engine serve all tests, so one that switches the skin has to switch it back, and the
 * probe's change counter must be compared with an earlier reading, not with zero.
 */
#include "componentsetup.h"
#include "qmltestsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace QmlTestSupport;

class tst_SkinPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Every Skin path that shipped QML reads names something in the skin.
    void resolves_data();
    void resolves();
    // Switching the skin announces itself once; images follow the skin.
    void setSkin();
    // The two header branches have the shape of their body counterparts.
    void headerBranches();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    // Created without a parent and deleted in cleanupTestCase.
    QObject *m_probe = nullptr;
};

void tst_SkinPaths::initTestCase()
{
    useComponentLibrary();
    m_engine = std::make_unique<QQmlEngine>();
    setupEngine(m_engine.get());
    QQmlComponent component(m_engine.get());
    // resolve follows a dotted path from Skin and skips the first part, the word Skin itself:
    // "Skin.body.panelButton" reads body, then panelButton. It answers false on undefined or null,
    // while 0, false or an empty text count as present. pathKeys walks the same way without that
    // guard, so the steps of its path must exist. callKeys takes the name of a Skin function and
    // lists the keys of its result. The connection property is there to make the connect call run
    // at creation.
    component.setData("import QtQml 2.0\nimport QelSkin 1.0\nQtObject {\n"
                      "  property int changes: 0\n"
                      "  property var connection: Skin.changed.connect(function() { ++changes })\n"
                      "  function resolve(path) {\n"
                      "    var parts = path.split('.'); var node = Skin\n"
                      "    for (var i = 1; i < parts.length; ++i) {\n"
                      "      if (node === undefined || node === null) return false\n"
                      "      node = node[parts[i]]\n"
                      "    }\n"
                      "    return node !== undefined && node !== null\n"
                      "  }\n"
                      "  function keys(node) { return node ? Object.keys(node).sort() : [] }\n"
                      "  function callKeys(name) { return keys(Skin[name]()) }\n"
                      "  function pathKeys(path) { var n = Skin; var p = path.split('.');\n"
                      "    for (var i = 1; i < p.length; ++i) n = n[p[i]]; return keys(n) }\n"
                      "  function imagePath(file) { return Skin.imagePath(file) }\n"
                      "  function setSkin(name) { Skin.setSkin(name) }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/test/SkinProbe.qml")));
    m_probe = component.create();
    QVERIFY2(m_probe, qPrintable(component.errorString()));
}

void tst_SkinPaths::cleanupTestCase()
{
    // The probe goes before the engine, since its functions and bindings run in that engine.
    delete m_probe;
    m_engine.reset();
}

void tst_SkinPaths::resolves_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("files");
    // Maps each path to the files that read it; the files are used only to name the readers when a
    // path fails.
    const QMap<QString, QStringList> paths = skinPaths(shippedQmlFiles());
    if (paths.isEmpty())
        QTest::newRow("no Skin paths found") << QString() << QStringList();
    for (auto it = paths.cbegin(); it != paths.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void tst_SkinPaths::resolves()
{
    QFETCH(QString, path);
    QFETCH(QStringList, files);
    QVERIFY2(!path.isEmpty(), "no shipped QML reads the skin");
    QVariant resolved;
    // Two separate failures: this check covers the call to the probe, the next one the path
    // itself.
    QVERIFY(QMetaObject::invokeMethod(m_probe, "resolve", Q_RETURN_ARG(QVariant, resolved), Q_ARG(QVariant, path)));
    QVERIFY2(resolved.toBool(), qPrintable(path + QStringLiteral(" read by ") + files.join(QStringLiteral(", "))));
}

void tst_SkinPaths::setSkin()
{
    QVariant before;
    QMetaObject::invokeMethod(m_probe, "imagePath", Q_RETURN_ARG(QVariant, before), Q_ARG(QVariant, "Plus.png"));
    QCOMPARE(before.toString(), QStringLiteral("qrc:/QelSkin/skins/default/images/Plus.png"));
    // QFile wants ":/QelSkin/..." where QML uses "qrc:/QelSkin/...", so the URL's path gets a
    // colon in front.
    QVERIFY(QFile::exists(QUrl(before.toString()).path().prepend(QLatin1Char(':'))));

    const int changes = m_probe->property("changes").toInt();
    QMetaObject::invokeMethod(m_probe, "setSkin", Q_ARG(QVariant, "Night"));
    // The second call names the skin already in use and must stay silent, so two calls raise the
    // counter by one.
    QMetaObject::invokeMethod(m_probe, "setSkin", Q_ARG(QVariant, "Night"));
    QCOMPARE(m_probe->property("changes").toInt(), changes + 1);
    // A skin without images of its own falls back to the built-in ones.
    QVariant after;
    QMetaObject::invokeMethod(m_probe, "imagePath", Q_RETURN_ARG(QVariant, after), Q_ARG(QVariant, "Plus.png"));
    QCOMPARE(after, before);
    // Puts back the skin the test began with, as headerBranches reads the same Skin object
    // afterwards.
    QMetaObject::invokeMethod(m_probe, "setSkin", Q_ARG(QVariant, "default"));
}

void tst_SkinPaths::headerBranches()
{
    // The first name is a function of Skin that returns the header branch, the second a path to
    // its body counterpart; hence callKeys for one and pathKeys for the other.
    const QList<QPair<const char *, const char *>> pairs{
        {"panelHeaderButtonSkin", "Skin.body.panelButton"},
        {"panelHeaderToggleSwitchSkin", "Skin.body.toggleSwitch"}};
    for (const auto &pair : pairs) {
        QVariant header;
        QVariant body;
        QVERIFY(QMetaObject::invokeMethod(m_probe, "callKeys", Q_RETURN_ARG(QVariant, header),
                                          Q_ARG(QVariant, QString::fromLatin1(pair.first))));
        QVERIFY(QMetaObject::invokeMethod(m_probe, "pathKeys", Q_RETURN_ARG(QVariant, body),
                                          Q_ARG(QVariant, QString::fromLatin1(pair.second))));
        QStringList expected = body.toStringList();
        expected.removeAll(QStringLiteral("handle")); // optional: a switch without handle shows segments
        // Without this, an empty list would pass, as the loop would compare nothing. The
        // comparison goes one way: the header may have members that the body lacks.
        QVERIFY(!expected.isEmpty());
        for (const QString &member : qAsConst(expected))
            QVERIFY2(header.toStringList().contains(member),
                     qPrintable(QString::fromLatin1(pair.first) + QStringLiteral(" lacks ") + member));
    }
}

QTEST_MAIN(tst_SkinPaths)
#include "tst_skinpaths.moc"
