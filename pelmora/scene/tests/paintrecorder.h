/*
 * Lets tests run real painting code without pixels: a QPainter opened on the recorder passes its
 * primitives to the nested engine, which logs texts and tests coordinates. After painting, a test
 * reads the results through the recorder. Records add up over the recorder's life, as nothing
 * clears them.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStringList>
#include <QTextItem>

#include <cmath>

// A paint device that draws nothing and remembers what it was asked to draw:
// every text in order, and every coordinate that is not a finite number.
class PaintRecorder : public QPaintDevice
{
public:
    explicit PaintRecorder(const QSize &size)
        : m_size(size)
    {
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }

    QStringList texts() const { return m_engine.texts; }
    QStringList nonFinite() const { return m_engine.nonFinite; }
    // Counts checked points: a line or rectangle adds 2, a path one per element. Above 0 means
    // something was painted.
    int drawCalls() const { return m_engine.calls; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // At 96 dpi a pixel is 25.4 / 96 mm. Multiplying first matters, as 254 / 960 alone is
            // 0 in integers; 370 px gives 97.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Has to agree with the ratio of 1 above, since this metric is the ratio times the
            // scale.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating missing ones, which would change the
        // primitives that arrive here.
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        // QPainter becomes active only if this returns true.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return User; }

        // Integer forms reach the floating-point forms through the base.
        using QPaintEngine::drawEllipse;
        using QPaintEngine::drawLines;
        using QPaintEngine::drawPoints;
        using QPaintEngine::drawPolygon;
        using QPaintEngine::drawRects;

        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { check(r, "pixmap"); }
        void drawPath(const QPainterPath &path) override
        {
            // Elements include the control points of curves, so those must be finite too.
            for (int i = 0; i < path.elementCount(); ++i)
                check(QPointF(path.elementAt(i)), "path");
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
        {
            for (int i = 0; i < count; ++i)
                check(points[i], "polygon");
        }
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                check(lines[i].p1(), "line");
                check(lines[i].p2(), "line");
            }
        }
        void drawRects(const QRectF *rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                check(rects[i], "rect");
        }
        void drawEllipse(const QRectF &r) override { check(r, "ellipse"); }
        void drawPoints(const QPointF *points, int count) override
        {
            for (int i = 0; i < count; ++i)
                check(points[i], "point");
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            check(p, "text");
            texts.append(item.text());
        }

        QStringList texts;
        QStringList nonFinite;
        int calls = 0;

    private:
        void check(const QPointF &p, const char *what)
        {
            ++calls;
            // Catches infinities as well as NaN.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                nonFinite.append(QStringLiteral("%1 at %2,%3").arg(QLatin1String(what)).arg(p.x()).arg(p.y()));
        }
        void check(const QRectF &r, const char *what)
        {
            // Two opposite corners cover all four values: a NaN width leaves the top left finite
            // but makes the right edge NaN.
            check(r.topLeft(), what);
            check(r.bottomRight(), what);
        }
    };

    QSize m_size;
    // Mutable because paintEngine() is const yet must hand out an engine that painting modifies.
    mutable Engine m_engine;
};
