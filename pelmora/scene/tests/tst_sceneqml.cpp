/*
 * Tests the QML side of the scene items at three levels: objects built from inline QML, diagram
 * files loaded from disk, and single pixels of rendered diagrams. initTestCase registers the types
 * once, and the other tests rely on it having run. The inline tests create an object in an engine
 * of their own, cast it to its C++ class and check what it paints or computes. The file tests run
 * once per row of their _data functions, with files taken from the data directory under SRCDIR.
 */
#include "scenesetup.h"

#include <dischargegraphscene.h>
#include <onelinescene.h>

#include <qmltestsupport.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Pelmora;
using namespace QmlTestSupport;

class tst_SceneQml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // The library's registration makes the items creatable in "Pelmora" 1.0;
    // the scene draws the points a line declares in QML, in the line's state.
    void registeredTypes();
    // The graph computes its bounds once QML has set it up.
    void graphCompletes();
    // The diagrams for people to look at load without a warning.
    void filesLoadCleanly_data();
    void filesLoadCleanly();
    // In a window the items show what they paint.
    void renders_data();
    void renders();
};

void tst_SceneQml::initTestCase()
{
    useSceneTypes();
}

void tst_SceneQml::registeredTypes()
{
    QQmlEngine engine;
    setupEngine(&engine);
    QQmlComponent component(&engine);
    // The second line sits inside a plain Item, so the test also covers a line that is not a
    // direct child of the scene.
    component.setData("import QtQuick 2.4\nimport Pelmora 1.0\n"
                      "OneLineSceneCpp {\n"
                      "  width: 100; height: 40; highLineColor: '#FF0000'; lowLineColor: '#0000FF'\n"
                      "  PowerLineCpp { state: 3; property var points: [Qt.point(0, 10), Qt.point(100, 10)] }\n"
                      "  Item { PowerLineCpp { state: 1; property var points: [Qt.point(0, 30), Qt.point(100, 30)] } }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/test/Scene.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *scene = qobject_cast<OneLineScene *>(object.get());
    QVERIFY(scene);

    QImage image(100, 40, QImage::Format_ARGB32);
    // Painted without a window. Starting from transparent, a line that was not drawn cannot match
    // its colour below.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene->paint(&painter);
    // Halfway along the two lines: state 3 gives the high colour, state 1 the low one.
    QCOMPARE(image.pixelColor(50, 10), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(50, 30), QColor(0, 0, 255));
}

void tst_SceneQml::graphCompletes()
{
    QQmlEngine engine;
    setupEngine(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.4\nimport Pelmora 1.0\n"
                      "DischargeGraphSceneCpp { width: 370; height: 279\n"
                      "  points: [Qt.point(0, 40), Qt.point(30, 44), Qt.point(60, 48)] }\n",
                      QUrl(QStringLiteral("qrc:/test/Graph.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *graph = qobject_cast<DischargeGraphScene *>(object.get());
    QVERIFY(graph);
    // 370 by 279, less margins of 65 left, 5 right, 5 top and 74 bottom, leaves 300 by 200.
    QCOMPARE(graph->plotRect(), QRectF(65, 5, 300, 200));
    // The points run from 40 to 48; the expected bounds lie 1 beyond them at both ends.
    QCOMPARE(graph->topYBound(), 49.0);
    QCOMPARE(graph->bottomYBound(), 39.0);
    QCOMPARE(graph->rightXBound(), 60.0);
}

void tst_SceneQml::filesLoadCleanly_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = shippedQmlFiles({QStringLiteral(SRCDIR "/data")});
    // With too few files found, as under a wrong SRCDIR, the test fails here instead of passing on
    // few or no rows.
    QVERIFY(files.size() >= 2);
    for (const QString &file : files)
        QTest::newRow(qPrintable(QDir(QStringLiteral(SRCDIR)).relativeFilePath(file))) << file;
}

void tst_SceneQml::filesLoadCleanly()
{
    QFETCH(QString, file);
    QString message;
    QVERIFY2(loadsCleanly(file, &message), qPrintable(message));
}

void tst_SceneQml::renders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("color");

    const QString diagram = QStringLiteral(SRCDIR "/data/OneLineDiagram.qml");
    QTest::newRow("high line") << diagram << QPoint(160, 170) << QColor("#E03C31");
    QTest::newRow("unknown line after a diagonal join") << diagram << QPoint(280, 100) << QColor("#8C8C8C");
    QTest::newRow("disabled line") << diagram << QPoint(250, 300) << QColor("#1E2A33");
    QTest::newRow("symbol over the scene") << diagram << QPoint(25, 25) << QColor("#2E3D48");
    // (30, 43.5) of 39.625 to 48.375 lands at (215, 116.4): inside its dot.
    QTest::newRow("graph point") << QStringLiteral(SRCDIR "/data/DischargeGraph.qml") << QPoint(215, 116)
                                 << QColor("#E03C31");
}

void tst_SceneQml::renders()
{
    QFETCH(QString, file);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, color);

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    QString error;
    QVERIFY2(saveScreenshot(QUrl::fromLocalFile(file), QByteArray(), png, QSize(), &error), qPrintable(error));
    // Checked apart from the result, so a call that succeeds but leaves a message fails too.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QImage image(png);
    // An exact match without tolerance: a row has to name a pixel well inside its shape, away from
    // blended edges.
    QCOMPARE(image.pixelColor(pixel), color);
}

QTEST_MAIN(tst_SceneQml)
#include "tst_sceneqml.moc"
