#include "paintrecorder.h"

#include <dischargegraphscene.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace Pelmora;

namespace {

QVariantList pointsAt(const QVector<double> &ys, double xStep = 10)
{
    QVariantList points;
    for (int i = 0; i < ys.size(); ++i)
        points.append(QPointF(i * xStep, ys.at(i)));
    return points;
}

QImage render(DischargeGraphScene &graph)
{
    QImage image(graph.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    graph.paint(&painter);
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

} // namespace

class tst_DischargeGraphScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The plot keeps 60 px left of and below it for numbers and captions and
    // 5 px elsewhere; its height is cut to whole tens, its width is not.
    void plotLayout_data();
    void plotLayout();
    // Zero or inverted bounds are computed (Y from the points with an eighth
    // of their span as margin, never below 0; X as a fifth of the plot
    // width), Y also while auto-scaling is preferred; others stay.
    void bounds_data();
    void bounds();
    // Numbers step by whole units from 0 (X) and from the top bound (Y); the
    // captions and the tip follow them, each on one line.
    void axisTexts_data();
    void axisTexts();
    // Nothing is painted only when the item is both narrow and low.
    void paintsOnlyWhenLargeEnough_data();
    void paintsOnlyWhenLargeEnough();
    // Bounds with no span, a plot with no width or height, or values that are
    // no number never divide by zero nor hand the painter a NaN.
    void degenerateGeometry_data();
    void degenerateGeometry();
    // A curve with one value throughout runs at mid-height.
    void flatCurveAtMidHeight();
    // Setters announce real changes only; computed bounds are not announced.
    void changeSignals();
};

void tst_DischargeGraphScene::plotLayout_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("plot");

    QTest::newRow("370 x 279") << QSizeF(370, 279) << QRectF(65, 5, 300, 200);
    QTest::newRow("fractions") << QSizeF(375.5, 288.9) << QRectF(65, 5, 305.5, 210);
    QTest::newRow("lower than the axes") << QSizeF(300, 65) << QRectF(65, 5, 230, 0);
}

void tst_DischargeGraphScene::plotLayout()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, plot);

    DischargeGraphScene graph;
    graph.setSize(size);
    graph.calcBounds();
    QCOMPARE(graph.plotRect(), plot);
}

void tst_DischargeGraphScene::bounds_data()
{
    QTest::addColumn<QVector<double>>("given");  // top, bottom, left, right
    QTest::addColumn<bool>("autoScale");
    QTest::addColumn<QVariantList>("points");
    QTest::addColumn<QVector<double>>("expected");

    const QVariantList forties = pointsAt({40, 44, 48});
    QTest::newRow("all 0, y 40 to 48") << QVector<double>{0, 0, 0, 0} << false << forties
                                       << QVector<double>{49, 39, 0, 60};
    QTest::newRow("margin would go below 0") << QVector<double>{0, 0, 0, 0} << false << pointsAt({0.5, 4, 8.5})
                                             << QVector<double>{9.5, 0, 0, 60};
    QTest::newRow("one value") << QVector<double>{0, 0, 0, 0} << false << pointsAt({5, 5})
                               << QVector<double>{5, 5, 0, 60};
    QTest::newRow("kept") << QVector<double>{60, 20, 10, 100} << false << forties
                          << QVector<double>{60, 20, 10, 100};
    QTest::newRow("auto-scale preferred") << QVector<double>{60, 20, 10, 100} << true << forties
                                          << QVector<double>{49, 39, 10, 100};
    QTest::newRow("bottom above top") << QVector<double>{20, 60, 10, 100} << false << forties
                                      << QVector<double>{49, 39, 10, 100};
    QTest::newRow("left beyond right") << QVector<double>{60, 20, 100, 10} << false << forties
                                       << QVector<double>{60, 20, 0, 60};
    QTest::newRow("no points") << QVector<double>{20, 60, 0, 0} << true << QVariantList()
                               << QVector<double>{20, 60, 0, 60};
}

void tst_DischargeGraphScene::bounds()
{
    QFETCH(QVector<double>, given);
    QFETCH(bool, autoScale);
    QFETCH(QVariantList, points);
    QFETCH(QVector<double>, expected);

    DischargeGraphScene graph;
    graph.setSize(QSizeF(370, 279));
    // Every write recomputes; in this order no intermediate result is
    // taken for a given bound.
    graph.setRightXBound(given[3]);
    graph.setLeftXBound(given[2]);
    graph.setBottomYBound(given[1]);
    graph.setTopYBound(given[0]);
    graph.setAutoScalePreffered(autoScale);
    graph.setPoints(points);
    graph.calcBounds();

    QCOMPARE(graph.topYBound(), expected[0]);
    QCOMPARE(graph.bottomYBound(), expected[1]);
    QCOMPARE(graph.leftXBound(), expected[2]);
    QCOMPARE(graph.rightXBound(), expected[3]);
}

void tst_DischargeGraphScene::axisTexts_data()
{
    QTest::addColumn<QVector<double>>("given"); // top, bottom, left, right
    QTest::addColumn<QStringList>("xNumbers");
    QTest::addColumn<QStringList>("yNumbers");

    // 370 x 279: seven X lines (0 to 300 px) and four Y lines (0 to 150 px).
    QTest::newRow("computed from y 40 to 48")
        << QVector<double>{0, 0, 0, 0} << QStringList{"0", "10", "20", "30", "40", "50", "60"}
        << QStringList{"49", "47", "45", "43"}; // a step of 2.5 shown as 2
    QTest::newRow("X from 0 whatever the left bound")
        << QVector<double>{100, 0, 10, 100} << QStringList{"0", "15", "30", "45", "60", "75", "90"}
        << QStringList{"100", "75", "50", "25"};
    QTest::newRow("fractional top")
        << QVector<double>{13.9, 1, 0, 60} << QStringList{"0", "10", "20", "30", "40", "50", "60"}
        << QStringList{"13", "10", "7", "4"};
}

void tst_DischargeGraphScene::axisTexts()
{
    QFETCH(QVector<double>, given);
    QFETCH(QStringList, xNumbers);
    QFETCH(QStringList, yNumbers);

    DischargeGraphScene graph;
    graph.setSize(QSizeF(370, 279));
    graph.setRightXBound(given[3]);
    graph.setLeftXBound(given[2]);
    graph.setBottomYBound(given[1]);
    graph.setTopYBound(given[0]);
    graph.setPoints(pointsAt({40, 44, 48}));
    graph.setUnitsByX(QStringLiteral("min"));
    graph.setUnitsByY(QStringLiteral("V"));
    graph.setTip(QStringLiteral("End of discharge voltage"));

    PaintRecorder recorder(QSize(370, 279));
    QPainter painter(&recorder);
    graph.paint(&painter);
    painter.end();
    const QStringList captions{"V", "min", "End of discharge voltage"};
    QCOMPARE(recorder.texts(), xNumbers + yNumbers + captions);
}

void tst_DischargeGraphScene::paintsOnlyWhenLargeEnough_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("painted");

    QTest::newRow("180 x 140") << QSizeF(180, 140) << false;
    QTest::newRow("180 x 160") << QSizeF(180, 160) << true;
    QTest::newRow("210 x 140") << QSizeF(210, 140) << true;
}

void tst_DischargeGraphScene::paintsOnlyWhenLargeEnough()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, painted);

    DischargeGraphScene graph;
    graph.setSize(size);
    graph.setPoints(pointsAt({40, 44, 48}));
    QCOMPARE(!isBlank(render(graph)), painted);
}

void tst_DischargeGraphScene::degenerateGeometry_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QVector<double>>("given"); // top, bottom, left, right
    QTest::addColumn<QVariantList>("points");

    QTest::newRow("one y, bounds computed") << QSizeF(370, 279) << QVector<double>{0, 0, 0, 0} << pointsAt({5, 5, 5});
    QTest::newRow("all y 0") << QSizeF(370, 279) << QVector<double>{0, 0, 0, 0} << pointsAt({0, 0});
    QTest::newRow("equal given Y bounds")
        << QSizeF(370, 279) << QVector<double>{7, 7, 0, 60} << pointsAt({5, 6});
    QTest::newRow("equal X bounds") << QSizeF(370, 279) << QVector<double>{10, 0, 5, 5} << pointsAt({5, 6}, 5);
    QTest::newRow("no plot width") << QSizeF(70, 200) << QVector<double>{0, 0, 0, 0} << pointsAt({40, 48});
    QTest::newRow("no plot height") << QSizeF(300, 75) << QVector<double>{0, 0, 0, 0} << pointsAt({40, 48});
    QTest::newRow("a point that is no number")
        << QSizeF(370, 279) << QVector<double>{50, 0, 0, 60} << QVariantList{QPointF(nan, 5), QPointF(10, nan), QPointF(20, 30)};
    QTest::newRow("a bound that is no number")
        << QSizeF(370, 279) << QVector<double>{nan, 0, 0, 60} << pointsAt({5, 6});
    QTest::newRow("huge bounds")
        << QSizeF(370, 279) << QVector<double>{1e300, -1e300, -1e300, 1e300} << pointsAt({5, 6});
}

void tst_DischargeGraphScene::degenerateGeometry()
{
    QFETCH(QSizeF, size);
    QFETCH(QVector<double>, given);
    QFETCH(QVariantList, points);

    DischargeGraphScene graph;
    graph.setSize(size);
    graph.setRightXBound(given[3]);
    graph.setLeftXBound(given[2]);
    graph.setBottomYBound(given[1]);
    graph.setTopYBound(given[0]);
    graph.setPoints(points);

    PaintRecorder recorder(size.toSize());
    QPainter painter(&recorder);
    graph.paint(&painter);
    painter.end();
    QVERIFY(recorder.drawCalls() > 0);
    QVERIFY2(recorder.nonFinite().isEmpty(), qPrintable(recorder.nonFinite().join(QLatin1Char('\n'))));
}

void tst_DischargeGraphScene::flatCurveAtMidHeight()
{
    DischargeGraphScene graph;
    graph.setSize(QSizeF(370, 279));
    graph.setGridColor(Qt::transparent);
    graph.setLineColor(QColor(255, 0, 0));
    graph.setPoints(pointsAt({5, 5, 5}));
    QCOMPARE(graph.topYBound(), graph.bottomYBound());

    const QImage image = render(graph);
    // Plot 65..365 x 5..205: the line lies on row 105, left edge to right edge.
    for (int x : {70, 215, 360})
        QCOMPARE(image.pixelColor(x, 105), QColor(255, 0, 0));
    QCOMPARE(qAlpha(image.pixel(220, 60)), 0);
}

void tst_DischargeGraphScene::changeSignals()
{
    DischargeGraphScene graph;
    graph.setSize(QSizeF(370, 279));
    QSignalSpy points(&graph, &DischargeGraphScene::pointsChanged);
    QSignalSpy top(&graph, &DischargeGraphScene::topYBoundChanged);
    QSignalSpy right(&graph, &DischargeGraphScene::rightXBoundChanged);

    graph.setPoints(pointsAt({40, 48}));
    graph.setPoints(pointsAt({40, 48}));
    QCOMPARE(points.count(), 1);
    QCOMPARE(points.at(0).at(0).toList(), pointsAt({40, 48}));
    graph.setPoints(pointsAt({40, 47}));
    QCOMPARE(points.count(), 2);

    // The first points set the bounds, silently; later points keep them.
    QCOMPARE(graph.topYBound(), 49.0);
    QCOMPARE(graph.rightXBound(), 60.0);
    QCOMPARE(top.count(), 0);
    QCOMPARE(right.count(), 0);

    graph.setTopYBound(100);
    graph.setTopYBound(100);
    QCOMPARE(top.count(), 1);
    QCOMPARE(top.at(0).at(0).toDouble(), 100.0);
}

QTEST_MAIN(tst_DischargeGraphScene)
#include "tst_dischargegraphscene.moc"
