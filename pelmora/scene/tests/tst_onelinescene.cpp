#include <onelinescene.h>
#include <powerline.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QtTest>

#include <cmath>

#include <sys/stat.h>

using namespace Pelmora;

namespace {

const QColor Unknown(128, 128, 128);
const QColor Low(0, 0, 255);
const QColor Normal(0, 255, 0);
const QColor High(255, 0, 0);
const QColor Flow(255, 255, 0);

// A line below the scene (or below an item inside it), with its points as
// the QML wrapper would give them.
PowerLine *addLine(QQuickItem *parent, const QVector<QPointF> &points, int state = 2)
{
    auto *line = new PowerLine(parent);
    QVariantList list;
    for (const QPointF &p : points)
        list.append(p);
    line->setProperty("points", list);
    line->setState(state);
    return line;
}

void colour(OneLineScene &scene)
{
    scene.setUnknownLineColor(Unknown);
    scene.setLowLineColor(Low);
    scene.setNormalLineColor(Normal);
    scene.setHighLineColor(High);
    scene.setLowFlowColor(Flow);
    scene.setNormalFlowColor(Flow);
    scene.setHighFlowColor(Flow);
}

QImage render(OneLineScene &scene, const QSize &size = QSize(200, 200))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.paint(&painter);
    return image;
}

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Centres of the runs of a colour along one pixel row.
QVector<double> runCentres(const QImage &image, int y, const QColor &color)
{
    QVector<double> centres;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool in = x < image.width() && image.pixelColor(x, y) == color;
        if (in && start < 0)
            start = x;
        if (!in && start >= 0) {
            centres.append((start + x - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

double nearest(const QVector<double> &values, double to)
{
    double best = qInf();
    for (double v : values) {
        if (qAbs(v - to) < qAbs(best - to))
            best = v;
    }
    return best;
}

void step(OneLineScene &scene, int times)
{
    for (int i = 0; i < times; ++i) {
        QTimerEvent event(0);
        QCoreApplication::sendEvent(&scene, &event);
    }
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 == 0 ? 0 : qBound(0.0, QPointF::dotProduct(p - a, ab) / length2, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

double distanceToPath(const QPointF &p, const QPainterPath &path)
{
    double best = qInf();
    for (const QPolygonF &polygon : path.toSubpathPolygons()) {
        for (int i = 1; i < polygon.size(); ++i)
            best = qMin(best, distanceToSegment(p, polygon.at(i - 1), polygon.at(i)));
    }
    return best;
}

bool near(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9;
}

} // namespace

class tst_OneLineScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A right-angle turn after a vertical or horizontal segment is rounded
    // with a quarter arc of radius r / 2 that bulges into the corner; any
    // other join is a straight line through the inner point.
    void joins_data();
    void joins();
    // A line with fewer than two points, or a disabled line, leaves no pixel.
    void linesThatDrawNothing_data();
    void linesThatDrawNothing();
    // Lines are found below the scene depth first, in child order, and each
    // paints over the ones before it.
    void laterLinesPaintOver();
    // The state picks the line colour; a state outside 0 to 3 is unknown.
    void stateColours_data();
    void stateColours();
    // Flow dashes move from the first point to the last, or back when the
    // flow is reversed; without power flow only the solid line is drawn.
    void flowDashes_data();
    void flowDashes();
    // Each step adds half a pen width; the offset wraps to 0 exactly at
    // dash + space.
    void dashOffsetWraps_data();
    void dashOffsetWraps();
    // The timer runs while the scene is visible with a positive rate; shown
    // with no rate it takes one step after 200 ms and stops.
    void animationTimer();
    // Pens take the line width truncated; the flow pen dashes with round caps.
    void pens();
    // The picture replaces whatever stands at its name (a link, a named
    // pipe, an older picture) and reads back; a link's file stays as it
    // was. A folder that is not there, or no picture, is a failure told.
    void savePicture_data();
    void savePicture();
};

void tst_OneLineScene::joins_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<double>("radius");
    // Where the arc starts and ends; both equal p for a straight join.
    QTest::addColumn<QPointF>("arcStart");
    QTest::addColumn<QPointF>("arcEnd");

    // Radius 20: the arc runs from 10 px before the corner to 10 px after it.
    QTest::newRow("vertical, down then right")
        << QPointF(0, 0) << QPointF(0, 100) << QPointF(100, 100) << 20.0 << QPointF(0, 90) << QPointF(10, 100);
    QTest::newRow("vertical, up then right")
        << QPointF(0, 100) << QPointF(0, 0) << QPointF(100, 0) << 20.0 << QPointF(0, 10) << QPointF(10, 0);
    QTest::newRow("vertical, down then left")
        << QPointF(100, 0) << QPointF(100, 100) << QPointF(0, 100) << 20.0 << QPointF(100, 90) << QPointF(90, 100);
    QTest::newRow("vertical, up then left")
        << QPointF(100, 100) << QPointF(100, 0) << QPointF(0, 0) << 20.0 << QPointF(100, 10) << QPointF(90, 0);
    QTest::newRow("horizontal, leftwards then down")
        << QPointF(100, 0) << QPointF(0, 0) << QPointF(0, 100) << 20.0 << QPointF(10, 0) << QPointF(0, 10);
    QTest::newRow("horizontal, leftwards then up")
        << QPointF(100, 100) << QPointF(0, 100) << QPointF(0, 0) << 20.0 << QPointF(10, 100) << QPointF(0, 90);
    QTest::newRow("horizontal, rightwards then up")
        << QPointF(0, 100) << QPointF(100, 100) << QPointF(100, 0) << 20.0 << QPointF(90, 100) << QPointF(100, 90);
    QTest::newRow("horizontal, rightwards then down")
        << QPointF(0, 0) << QPointF(100, 0) << QPointF(100, 100) << 20.0 << QPointF(90, 0) << QPointF(100, 10);
    QTest::newRow("radius 40")
        << QPointF(0, 0) << QPointF(0, 100) << QPointF(100, 100) << 40.0 << QPointF(0, 80) << QPointF(20, 100);

    const QPointF straight(-1, -1);
    QTest::newRow("diagonal incoming")
        << QPointF(0, 0) << QPointF(50, 100) << QPointF(150, 100) << 20.0 << straight << straight;
    QTest::newRow("collinear vertical")
        << QPointF(0, 0) << QPointF(0, 50) << QPointF(0, 100) << 20.0 << straight << straight;
    QTest::newRow("collinear horizontal")
        << QPointF(0, 0) << QPointF(50, 0) << QPointF(100, 0) << 20.0 << straight << straight;
    QTest::newRow("vertical, back to the start column")
        << QPointF(0, 0) << QPointF(0, 100) << QPointF(0, 50) << 20.0 << straight << straight;
    QTest::newRow("horizontal, back to the start row")
        << QPointF(0, 0) << QPointF(100, 0) << QPointF(50, 0) << 20.0 << straight << straight;
    // No rounding asked for: the corner stays a sharp corner, never a shortcut.
    QTest::newRow("radius 0")
        << QPointF(0, 0) << QPointF(0, 100) << QPointF(100, 100) << 0.0 << straight << straight;
}

void tst_OneLineScene::joins()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, p);
    QFETCH(QPointF, b);
    QFETCH(double, radius);
    QFETCH(QPointF, arcStart);
    QFETCH(QPointF, arcEnd);

    const QPainterPath path = OneLineScene::linePath({a, p, b}, radius);
    QVERIFY(path.elementCount() >= 3);
    QCOMPARE(path.elementAt(0).type, QPainterPath::MoveToElement);
    QCOMPARE(QPointF(path.elementAt(0)), a);
    const QPainterPath::Element last = path.elementAt(path.elementCount() - 1);
    QCOMPARE(last.type, QPainterPath::LineToElement);
    QCOMPARE(QPointF(last), b);

    if (arcStart == QPointF(-1, -1)) {
        QCOMPARE(path.elementCount(), 3);
        QCOMPARE(path.elementAt(1).type, QPainterPath::LineToElement);
        QCOMPARE(QPointF(path.elementAt(1)), p);
        return;
    }
    // Straight to the arc, the arc, then straight on from its end.
    QCOMPARE(path.elementAt(1).type, QPainterPath::LineToElement);
    QVERIFY2(near(path.elementAt(1), arcStart),
             qPrintable(QStringLiteral("arc starts at %1,%2").arg(path.elementAt(1).x).arg(path.elementAt(1).y)));
    QCOMPARE(path.elementAt(2).type, QPainterPath::CurveToElement);
    const QPainterPath::Element end = path.elementAt(path.elementCount() - 2);
    QVERIFY2(near(end, arcEnd), qPrintable(QStringLiteral("arc ends at %1,%2").arg(end.x).arg(end.y)));
    // The middle of the quarter arc lies inside the corner, (1 - 1/sqrt 2) of
    // each half-leg away from p; an arc the long way round misses it.
    const QPointF middle = p + (1 - M_SQRT1_2) * ((arcStart - p) + (arcEnd - p));
    QVERIFY2(distanceToPath(middle, path) < 0.05, qPrintable(QString::number(distanceToPath(middle, path))));
    const QRectF corner = QRectF(a, b).normalized().united(QRectF(p, p));
    QVERIFY(corner.adjusted(-0.01, -0.01, 0.01, 0.01).contains(path.boundingRect()));
}

void tst_OneLineScene::linesThatDrawNothing_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("no points") << QVector<QPointF>() << true;
    QTest::newRow("one point") << QVector<QPointF>{{50, 50}} << true;
    QTest::newRow("disabled") << QVector<QPointF>{{10, 50}, {190, 50}} << false;
}

void tst_OneLineScene::linesThatDrawNothing()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(bool, enabled);

    OneLineScene scene;
    colour(scene);
    PowerLine *line = addLine(&scene, points);
    line->setPowerFlow(true);
    line->setEnabled(enabled);
    QVERIFY(isBlank(render(scene)));

    // The same scene does draw an enabled line of two points.
    line->setEnabled(true);
    line->setProperty("points", QVariantList{QPointF(10, 50), QPointF(190, 50)});
    QVERIFY(!isBlank(render(scene)));
}

void tst_OneLineScene::laterLinesPaintOver()
{
    OneLineScene scene;
    colour(scene);
    addLine(&scene, {{0, 50}, {200, 50}}, 1);
    auto *group = new QQuickItem(&scene);
    addLine(group, {{100, 0}, {100, 200}}, 3);
    addLine(&scene, {{0, 150}, {200, 150}}, 2);

    const QImage image = render(scene);
    QCOMPARE(image.pixelColor(20, 50), Low);
    QCOMPARE(image.pixelColor(100, 20), High);
    QCOMPARE(image.pixelColor(100, 50), High);    // the nested line came after the first
    QCOMPARE(image.pixelColor(100, 150), Normal); // and before the last
}

void tst_OneLineScene::stateColours_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("color");

    QTest::newRow("unknown") << 0 << Unknown;
    QTest::newRow("low") << 1 << Low;
    QTest::newRow("normal") << 2 << Normal;
    QTest::newRow("high") << 3 << High;
    QTest::newRow("above the states") << 4 << Unknown;
    QTest::newRow("negative") << -1 << Unknown;
}

void tst_OneLineScene::stateColours()
{
    QFETCH(int, state);
    QFETCH(QColor, color);

    OneLineScene scene;
    colour(scene);
    addLine(&scene, {{0, 50}, {200, 50}}, state);
    QCOMPARE(render(scene).pixelColor(100, 50), color);
}

void tst_OneLineScene::flowDashes_data()
{
    QTest::addColumn<bool>("powerFlow");
    QTest::addColumn<bool>("forwardFlow");
    QTest::addColumn<double>("shift");

    // Two steps: one pen width, 3 px with the default line width.
    QTest::newRow("forward") << true << true << 3.0;
    QTest::newRow("reversed") << true << false << -3.0;
    QTest::newRow("no power flow") << false << true << 0.0;
}

void tst_OneLineScene::flowDashes()
{
    QFETCH(bool, powerFlow);
    QFETCH(bool, forwardFlow);
    QFETCH(double, shift);

    OneLineScene scene;
    scene.setAnimationRate(0); // steps only when the test sends them
    colour(scene);
    PowerLine *line = addLine(&scene, {{0, 10}, {200, 10}});
    line->setPowerFlow(powerFlow);
    line->setForwardFlow(forwardFlow);

    const QImage before = render(scene);
    step(scene, 2);
    const QImage after = render(scene);
    const QVector<double> dashesBefore = runCentres(before, 10, Flow);
    const QVector<double> dashesAfter = runCentres(after, 10, Flow);
    if (!powerFlow) {
        QVERIFY(dashesBefore.isEmpty());
        QVERIFY(dashesAfter.isEmpty());
        QCOMPARE(before.pixelColor(100, 10), Normal);
        return;
    }
    // 6 px dashes every 18 px along the 200 px line.
    QVERIFY2(dashesBefore.size() >= 10, qPrintable(QString::number(dashesBefore.size())));
    const double dash = nearest(dashesBefore, 100);
    QCOMPARE(nearest(dashesAfter, dash + shift) - dash, shift);
    // Between the dashes the solid line shows.
    QCOMPARE(before.pixelColor(int(dash) + 9, 10), Normal);
}

void tst_OneLineScene::dashOffsetWraps_data()
{
    QTest::addColumn<double>("dash");
    QTest::addColumn<double>("space");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("offset");

    QTest::newRow("defaults, one step short") << 2.0 << 4.0 << 11 << 5.5;
    QTest::newRow("defaults, at dash + space") << 2.0 << 4.0 << 12 << 0.0;
    QTest::newRow("defaults, after the wrap") << 2.0 << 4.0 << 13 << 0.5;
    QTest::newRow("period not a multiple of a step") << 1.0 << 1.2 << 4 << 2.0;
    QTest::newRow("first step past the period") << 1.0 << 1.2 << 5 << 0.0;
}

void tst_OneLineScene::dashOffsetWraps()
{
    QFETCH(double, dash);
    QFETCH(double, space);
    QFETCH(int, steps);
    QFETCH(double, offset);

    OneLineScene scene;
    scene.setAnimationRate(0);
    scene.setLineDashSize(dash);
    scene.setLineSpaceSize(space);
    step(scene, steps);
    QCOMPARE(scene.dashOffset(), offset);
}

void tst_OneLineScene::animationTimer()
{
    OneLineScene scene;
    scene.setLineDashSize(1000); // no wrap while the test counts steps
    QCOMPARE(scene.animationRate(), 75);
    QVERIFY(scene.isAnimating());
    QTRY_VERIFY(scene.dashOffset() > 0);

    QSignalSpy rateChanged(&scene, &OneLineScene::animationRateChanged);
    scene.setAnimationRate(0);
    QVERIFY(!scene.isAnimating());
    QCOMPARE(rateChanged.count(), 1);
    scene.setAnimationRate(0);
    QCOMPARE(rateChanged.count(), 1);

    scene.setVisible(false);
    QVERIFY(!scene.isAnimating());
    const double still = scene.dashOffset();
    QElapsedTimer shown;
    shown.start();
    scene.setVisible(true);
    QVERIFY(scene.isAnimating());
    QTRY_COMPARE(scene.dashOffset(), still + 0.5);
    QVERIFY2(shown.elapsed() >= 180, qPrintable(QString::number(shown.elapsed()))); // not at the 75 ms rate
    QVERIFY(!scene.isAnimating());

    // A rate set while hidden waits for the scene to be shown.
    scene.setVisible(false);
    scene.setAnimationRate(40);
    QVERIFY(!scene.isAnimating());
    scene.setVisible(true);
    QVERIFY(scene.isAnimating());
    QTRY_VERIFY(scene.dashOffset() >= still + 1.5); // several steps
}

void tst_OneLineScene::pens()
{
    OneLineScene scene;
    scene.setLineDashSize(3);
    scene.setLineSpaceSize(5);
    scene.setLineWidth(2.9);
    for (const QPen &pen : {scene.linePen(), scene.flowPen()})
        QCOMPARE(pen.width(), 2);
    QCOMPARE(scene.linePen().style(), Qt::SolidLine);
    QCOMPARE(scene.flowPen().style(), Qt::CustomDashLine);
    QCOMPARE(scene.flowPen().capStyle(), Qt::RoundCap);
    QCOMPARE(scene.flowPen().dashPattern(), QVector<qreal>({3, 5}));

    // Colours announce every write, even of the same value.
    QSignalSpy colorsChanged(&scene, &OneLineScene::colorsChanged);
    scene.setHighFlowColor(High);
    scene.setHighFlowColor(High);
    QCOMPARE(colorsChanged.count(), 2);
    QCOMPARE(scene.highFlowColor(), High);
}

void tst_OneLineScene::savePicture_data()
{
    QTest::addColumn<QString>("there"); // what stands at the name
    QTest::newRow("nothing") << "";
    QTest::newRow("an older picture") << "file";
    QTest::newRow("a link to another file") << "link";
    QTest::newRow("a named pipe") << "pipe";
}

void tst_OneLineScene::savePicture()
{
    QFETCH(QString, there);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("unitImage.png"));
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    for (const QString &path : {other, there == QLatin1String("file") ? file : QString()}) {
        QFile out(path);
        QVERIFY(path.isEmpty() || (out.open(QIODevice::WriteOnly) && out.write("kept\n") == 5));
    }
    if (there == QLatin1String("link"))
        QVERIFY(QFile::link(other, file));
    else if (there == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);

    OneLineScene scene;
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(scene.savePicture(picture, file));
    QVERIFY(!QFileInfo(file).isSymLink());
    QCOMPARE(QImage(file, "PNG").convertToFormat(QImage::Format_ARGB32), picture);
    QFile kept(other);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("other.txt"), QStringLiteral("unitImage.png")}));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the picture to .*missing.*No such file"));
    QVERIFY(!scene.savePicture(picture, folder.filePath(QStringLiteral("missing/unitImage.png"))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not save the picture to .*: no picture"));
    QVERIFY(!scene.savePicture(QImage(), file));
}

QTEST_MAIN(tst_OneLineScene)
#include "tst_onelinescene.moc"
