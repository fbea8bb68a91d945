// One repaint of a one-line diagram declared in QML: the scene finds its
// lines, reads their points from QML and rebuilds every path, then strokes
// them. The baseline strokes the same paths, built once beforehand, with the
// same pens; the ratio is what the per-repaint rebuild costs on top.
#include "ratio.h"

#include <onelinescene.h>
#include <powerline.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>

#include <memory>

namespace {

using namespace Pelmora;

// Lines of four points with two rounded corners each, every other one with
// flow, spread over an 800 x 600 diagram.
QByteArray diagramQml(int lines)
{
    // The module name, its version and both type names must match the registrations in main, or
    // the component cannot be created.
    QByteArray qml = "import QtQuick 2.4\nimport Pelmora 1.0\n"
                     "OneLineSceneCpp { width: 800; height: 600\n"
                     "  lowLineColor: '#3A7BD5'; normalLineColor: '#3CB043'; highLineColor: '#E03C31'\n"
                     "  lowFlowColor: 'white'; normalFlowColor: 'white'; highFlowColor: 'white'\n";
    for (int i = 0; i < lines; ++i) {
        // For i = 1 the line starts at (47, 63) and runs through (107, 63) and (107, 143) to (147,
        // 143). Up to the 40 lines used here, every point stays inside the diagram.
        const int x = 10 + (i * 37) % 700;
        const int y = 10 + (i * 53) % 500;
        // Each arg call fills the lowest marker left, in all its places, so the seven calls must
        // keep this order; %4 and %6 each serve two points.
        qml += QStringLiteral("  PowerLineCpp { state: %1; powerFlow: %2; property var points: "
                              "[Qt.point(%3, %4), Qt.point(%5, %4), Qt.point(%5, %6), Qt.point(%7, %6)] }\n")
                   .arg(1 + i % 3)
                   .arg(i % 2 ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(x)
                   .arg(y)
                   .arg(x + 60)
                   .arg(y + 80)
                   .arg(x + 100)
                   .toUtf8();
    }
    return qml + "}\n";
}

// Owns a scene together with the engine that created it. Members are destroyed in reverse order,
// so the engine must stay declared before the scene.
struct Diagram
{
    explicit Diagram(int lines)
    {
        QQmlComponent component(&engine);
        component.setData(diagramQml(lines), QUrl(QStringLiteral("qrc:/bench/Diagram.qml")));
        // The result is null both when the QML fails to load and when its root is not a
        // OneLineScene; either ends the run.
        scene.reset(qobject_cast<OneLineScene *>(component.create()));
        if (!scene)
            qFatal("%s", qPrintable(component.errorString()));
        scene->setAnimationRate(0);
    }

    QQmlEngine engine;
    std::unique_ptr<OneLineScene> scene;
};

// A new QImage holds uninitialised pixels, hence the fill. The size matches the diagram's width
// and height.
QImage canvas()
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void BM_ScenePaint(benchmark::State &state)
{
    Diagram diagram(int(state.range(0)));
    QImage image = canvas();
    // The painter is made anew in each iteration here and in the baseline, so its cost falls on
    // both sides of the ratio.
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        diagram.scene->paint(&painter);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Builds a scene only to take its geometry and pens; the timed loop never calls the scene.
void BM_StrokePrebuiltPaths(benchmark::State &state)
{
    Diagram diagram(int(state.range(0)));
    OneLineScene &scene = *diagram.scene;
    struct Stroke
    {
        QPainterPath path;
        QPen line;
        QPen flow;
        bool withFlow;
    };
    QVector<Stroke> strokes;
    const QList<PowerLine *> lines = scene.findChildren<PowerLine *>();
    for (const PowerLine *line : lines) {
        QVector<QPointF> points;
        // A QML "var" property holding an array reaches C++ as a QJSValue, which has to be
        // converted before it can be read as a list.
        const QVariantList list = line->property("points").value<QJSValue>().toVariant().toList();
        for (const QVariant &p : list)
            points.append(p.toPointF());
        Stroke stroke{OneLineScene::linePath(points, scene.lineRadius()), scene.linePen(), scene.flowPen(),
                      line->powerFlow()};
        // This is the diagram's normalLineColor, #3CB043, given to every line whatever its state.
        stroke.line.setColor(QColor(60, 176, 67));
        stroke.flow.setColor(Qt::white);
        strokes.append(stroke);
    }
    QImage image = canvas();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Stroke &stroke : qAsConst(strokes)) {
            painter.strokePath(stroke.path, stroke.line);
            if (stroke.withFlow)
                painter.strokePath(stroke.path, stroke.flow);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The argument becomes part of the benchmark's name, and main looks up the "/40" runs by name, so
// change both together.
BENCHMARK(BM_ScenePaint)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokePrebuiltPaths)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 1.5;

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so this must come first.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both types must be registered before the benchmarks run, because each one loads the QML that
    // names them.
    qmlRegisterType<OneLineScene>("Pelmora", 1, 0, "OneLineSceneCpp");
    qmlRegisterType<PowerLine>("Pelmora", 1, 0, "PowerLineCpp");
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("scene repaint against stroking prebuilt paths, 40 lines", "BM_ScenePaint/40",
                         "BM_StrokePrebuiltPaths/40", Limit);
    });
}
