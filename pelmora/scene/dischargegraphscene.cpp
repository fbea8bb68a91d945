/*
 * Draws a line chart in two stages: a layout pass, and painting that reads its result. The setters
 * store a value and emit its signal; for the points, the dot radius, the bounds and the auto-scale
 * flag that signal runs calcBounds(), which stores the plot rectangle, fills in bounds that need
 * computing and requests a repaint. paint() then draws grid, curve, captions and legend from the
 * stored fields without changing them. calcBounds() must therefore have run for the current size
 * and data before a paint can be right.
 */
#include "dischargegraphscene.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QTextOption>

#include <climits>
#include <cmath>

namespace Pelmora {

namespace {

constexpr double Margin = 5;     // around the plot, at the right and the top
constexpr double AxisSpace = 60; // left of and below the plot, for numbers and captions
constexpr double MajorStep = 50; // pixels between numbered grid lines
// Half of MajorStep, so that a thin line falls midway between two numbered ones.
constexpr double MinorStep = 25;

// Truncates towards zero like int(), but a value outside int (or NaN, from
// bounds that make no sense) never reaches the conversion.
int toInt(double value)
{
    // Tested first because comparisons with NaN are false, so the clamp below could not be relied
    // on to catch it.
    if (std::isnan(value))
        return 0;
    // Both limits of int are exact as doubles, so the clamped value fits; infinities end at a
    // limit as well.
    return int(qBound(double(INT_MIN), value, double(INT_MAX)));
}

// Centred on one line: a rectangle that is exactly as wide as its text
// must not wrap the last word away.
QTextOption centredLine()
{
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

// Maps a data value into the pixel range [start, start + length] for the
// data range [low, high]. A range of no width has no scale: its values land
// in the middle.
double toPixel(double value, double low, double high, double start, double length)
{
    // With low 5, high 55, start 0 and length 300, the value 30 gives 25 * 6 = 150. Values outside
    // the range are not clamped and land outside the pixel range.
    const double span = high - low;
    if (span == 0 || !std::isfinite(span))
        return start + length / 2;
    return (value - low) * (length / span) + start;
}

} // namespace

DischargeGraphScene::DischargeGraphScene(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &DischargeGraphScene::tipChanged, this, [this] { update(); });
    // These signals are emitted after the field is stored, so calcBounds() reads the new value. It
    // runs inside the setter's call and may already have replaced a bound when the setter returns.
    connect(this, &DischargeGraphScene::topYBoundChanged, this, &DischargeGraphScene::calcBounds);
    connect(this, &DischargeGraphScene::bottomYBoundChanged, this, &DischargeGraphScene::calcBounds);
    connect(this, &DischargeGraphScene::leftXBoundChanged, this, &DischargeGraphScene::calcBounds);
    connect(this, &DischargeGraphScene::rightXBoundChanged, this, &DischargeGraphScene::calcBounds);
    connect(this, &DischargeGraphScene::pointsRadiusChanged, this, &DischargeGraphScene::calcBounds);
    connect(this, &DischargeGraphScene::pointsChanged, this, &DischargeGraphScene::calcBounds);
    connect(this, &DischargeGraphScene::autoScalePrefferedChanged, this, &DischargeGraphScene::calcBounds);
}

DischargeGraphScene::~DischargeGraphScene() = default;

QColor DischargeGraphScene::gridColor() const
{
    return m_gridColor;
}

QColor DischargeGraphScene::lineColor() const
{
    return m_lineColor;
}

QString DischargeGraphScene::tip() const
{
    return m_tip;
}

QColor DischargeGraphScene::tipColor() const
{
    return m_tipColor;
}

QString DischargeGraphScene::unitsByX() const
{
    return m_unitsByX;
}

QString DischargeGraphScene::unitsByY() const
{
    return m_unitsByY;
}

QVariantList DischargeGraphScene::points() const
{
    return m_points;
}

double DischargeGraphScene::pointsRadius() const
{
    return m_pointsRadius;
}

double DischargeGraphScene::topYBound() const
{
    return m_topYBound;
}

double DischargeGraphScene::bottomYBound() const
{
    return m_bottomYBound;
}

double DischargeGraphScene::leftXBound() const
{
    return m_leftXBound;
}

double DischargeGraphScene::rightXBound() const
{
    return m_rightXBound;
}

bool DischargeGraphScene::autoScalePreffered() const
{
    return m_autoScalePreffered;
}

// Empty at the origin until calcBounds() has run. An item narrower than 70 pixels gives a negative
// width.
QRectF DischargeGraphScene::plotRect() const
{
    return QRectF(m_plotLeft, m_plotTop, m_plotWidth, m_plotHeight);
}

void DischargeGraphScene::setGridColor(const QColor &color)
{
    if (m_gridColor == color)
        return;
    m_gridColor = color;
    Q_EMIT gridColorChanged(m_gridColor);
}

void DischargeGraphScene::setLineColor(const QColor &color)
{
    if (m_lineColor == color)
        return;
    m_lineColor = color;
    Q_EMIT lineColorChanged(m_lineColor);
}

void DischargeGraphScene::setTip(const QString &tip)
{
    if (m_tip == tip)
        return;
    m_tip = tip;
    Q_EMIT tipChanged(m_tip);
}

void DischargeGraphScene::setUnitsByX(const QString &units)
{
    if (m_unitsByX == units)
        return;
    m_unitsByX = units;
    Q_EMIT unitsByXChanged(m_unitsByX);
}

void DischargeGraphScene::setUnitsByY(const QString &units)
{
    if (m_unitsByY == units)
        return;
    m_unitsByY = units;
    Q_EMIT unitsByYChanged(m_unitsByY);
}

void DischargeGraphScene::setPoints(const QVariantList &points)
{
    if (m_points == points)
        return;
    m_points = points;
    Q_EMIT pointsChanged(m_points);
}

void DischargeGraphScene::setTipColor(const QColor &color)
{
    if (m_tipColor == color)
        return;
    m_tipColor = color;
    Q_EMIT tipColorChanged(m_tipColor);
}

void DischargeGraphScene::setPointsRadius(double radius)
{
    if (m_pointsRadius == radius)
        return;
    m_pointsRadius = radius;
    Q_EMIT pointsRadiusChanged(m_pointsRadius);
}

void DischargeGraphScene::setTopYBound(double bound)
{
    if (m_topYBound == bound)
        return;
    m_topYBound = bound;
    Q_EMIT topYBoundChanged(m_topYBound);
}

// A bottom bound above the current top counts as inverted: with points present, setting 20 while
// the top is still 0 makes calcBounds() replace both Y bounds at once. Set the top first to keep a
// given pair.
void DischargeGraphScene::setBottomYBound(double bound)
{
    if (m_bottomYBound == bound)
        return;
    m_bottomYBound = bound;
    Q_EMIT bottomYBoundChanged(m_bottomYBound);
}

void DischargeGraphScene::setLeftXBound(double bound)
{
    if (m_leftXBound == bound)
        return;
    m_leftXBound = bound;
    Q_EMIT leftXBoundChanged(m_leftXBound);
}

void DischargeGraphScene::setRightXBound(double bound)
{
    if (m_rightXBound == bound)
        return;
    m_rightXBound = bound;
    Q_EMIT rightXBoundChanged(m_rightXBound);
}

// Switching this off leaves the last computed Y bounds in place as long as they are neither
// inverted nor both zero.
void DischargeGraphScene::setAutoScalePreffered(bool preferred)
{
    if (m_autoScalePreffered == preferred)
        return;
    m_autoScalePreffered = preferred;
    Q_EMIT autoScalePrefferedChanged(m_autoScalePreffered);
}

// An item of 470 x 377 gets a plot 400 wide and, with 307 cut to 300, 300 high. Its left edge is
// 470 - 5 - 400 = 65 and its top 5; the 7 pixels cut off stay below the plot.
void DischargeGraphScene::calcBounds()
{
    const double w = width();
    const double h = height();
    // The width keeps its fraction; the height is cut to whole tens.
    m_plotWidth = ((w - AxisSpace - 2 * Margin) / 10) * 10;
    m_plotHeight = (toInt(h - AxisSpace - 2 * Margin) / 10) * 10;
    m_plotLeft = w - Margin - m_plotWidth;
    m_plotTop = Margin;

    // Two zero bounds stand for "not set".
    const bool computeY = m_bottomYBound > m_topYBound || (m_topYBound == 0 && m_bottomYBound == 0)
        || m_autoScalePreffered;
    // Without points there is nothing to measure, and the Y bounds stay as they are.
    if (computeY && !m_points.isEmpty()) {
        // Starting from the first point rather than from 0 keeps 0 out of the range unless the
        // data reaches it. An entry that holds no point converts to (0, 0).
        double top = m_points.first().toPointF().y();
        double bottom = top;
        for (const QVariant &entry : qAsConst(m_points)) {
            const double y = entry.toPointF().y();
            top = qMax(top, y);
            bottom = qMin(bottom, y);
        }
        // An eighth of the span above and below.
        const double margin = (top - bottom) / 0.8 / 10;
        // Values from 10 to 50 give a margin of 40 / 0.8 / 10 = 5 and so the bounds 55 and 5. The
        // fields are written directly because the setters' signals would call this method again.
        m_topYBound = top + margin;
        // The computed bottom bound is held at 0 or above.
        m_bottomYBound = bottom - margin < 0 ? 0 : bottom - margin;
    }
    // Auto-scaling plays no part here. The default gives ten units to each 50-pixel cell: a plot
    // 400 wide runs from 0 to 80. While the item has no width yet, the right bound comes out
    // negative (-70 / 50 * 10 = -14), which counts as inverted, so the next call computes it
    // again.
    if (m_leftXBound > m_rightXBound || (m_leftXBound == 0 && m_rightXBound == 0)) {
        m_leftXBound = 0;
        m_rightXBound = m_plotWidth / MajorStep * 10;
    }
    update();
}

// Setters may have run calcBounds() during creation, before the size or other properties were in
// place, or not at all if nothing was changed. This pass sees the values set by then.
void DischargeGraphScene::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    calcBounds();
}

void DischargeGraphScene::paint(QPainter *painter)
{
    // Both sides must be small for the chart to be skipped: 190 x 100 draws nothing, 190 x 300 is
    // drawn.
    if (width() < 200 && height() < 150)
        return;
    // The grid goes first so that the curve lies over it. Each step saves and restores the
    // painter, so pens, fonts and the curve's clip do not reach the next one.
    paintGrid(painter);
    paintCurve(painter);
    paintCaptions(painter);
    paintTip(painter);
}

void DischargeGraphScene::paintGrid(QPainter *painter) const
{
    painter->save();
    QColor color = m_gridColor;
    // Replaces the alpha of the given colour: 153 of 255 is 60 % opaque.
    color.setAlpha(153);
    QPen pen = painter->pen();
    pen.setColor(color);
    pen.setWidth(2);
    painter->setPen(pen);

    const int left = toInt(m_plotLeft);
    const int top = toInt(m_plotTop);
    const int right = toInt(m_plotWidth + m_plotLeft);
    const int bottom = toInt(m_plotHeight + m_plotTop);
    painter->drawRect(QRect(left, top, toInt(m_plotWidth), toInt(m_plotHeight)));

    const QFontMetrics metrics = painter->fontMetrics();
    const int textHeight = metrics.height();

    // A plot of no width or height has no cells to share the range among.
    const double xCells = m_plotWidth / MajorStep;
    // A range of 80 over 400 / 50 = 8 cells gives a step of 10, with fractions dropped. The sums
    // are 64 bits wide because a step may be near the limit of int, and adding a few of those
    // would overflow it.
    const qint64 xStep = xCells == 0 ? 0 : toInt((m_rightXBound - m_leftXBound) / xCells);
    qint64 xNumber = 0;
    // Includes the right edge when the width is a multiple of 50: 400 pixels give nine lines.
    for (double o = 0; o <= m_plotWidth; o += MajorStep) {
        const int x = toInt(o + m_plotLeft);
        painter->drawLine(x, top, x, bottom);
        const QString text = QString::number(xNumber);
        const int textWidth = metrics.horizontalAdvance(text);
        // Centres the number under its line, with the baseline one text height below the plot.
        painter->drawText(toInt(o + m_plotLeft - textWidth / 2), toInt(textHeight + m_plotTop + m_plotHeight),
                          text);
        xNumber += xStep;
    }

    const double yCells = m_plotHeight / MajorStep;
    const qint64 yStep = yCells == 0 ? 0 : toInt((m_topYBound - m_bottomYBound) / yCells);
    // Rows are drawn from the top down, so the numbers start at the top bound and decrease.
    qint64 yNumber = toInt(m_topYBound);
    // Stops short of the bottom edge, which the frame already draws: 300 pixels give six numbered
    // lines, at 0 to 250.
    for (double o = 0; o < m_plotHeight; o += MajorStep) {
        const int y = toInt(o + m_plotTop);
        painter->drawLine(left, y, right, y);
        const QString text = QString::number(yNumber);
        const int textWidth = metrics.horizontalAdvance(text);
        // Starts one and a half text widths left of the plot, which leaves a gap of half the
        // text's width. The baseline sits half a text height below the line, so the number is
        // roughly level with it.
        painter->drawText(toInt(m_plotLeft - (3 * textWidth) / 2), toInt(textHeight / 2 + o + m_plotTop), text);
        yNumber -= yStep;
    }

    pen.setWidth(1);
    painter->setPen(pen);
    // Starts at 25 and advances by 50 (25, 75, 125), so no thin line falls on a numbered one.
    for (double o = MinorStep; o < m_plotWidth; o += MajorStep) {
        const int x = toInt(o + m_plotLeft);
        painter->drawLine(x, top, x, bottom);
    }
    for (double o = MinorStep; o < m_plotHeight; o += MajorStep) {
        const int y = toInt(o + m_plotTop);
        painter->drawLine(left, y, right, y);
    }
    painter->restore();
}

void DischargeGraphScene::paintCurve(QPainter *painter) const
{
    painter->save();
    QPen pen = painter->pen();
    pen.setColor(m_lineColor);
    pen.setWidth(2);
    // Cuts off dots and line segments outside the bounds, since toPixel() does not clamp. The
    // restore at the end lifts the clip, without which the captions outside the plot would be
    // lost.
    painter->setClipRect(QRect(toInt(m_plotLeft), toInt(m_plotTop), toInt(m_plotWidth), toInt(m_plotHeight)));

    const QBrush entryBrush = painter->brush();
    painter->setPen(pen);
    painter->setBrush(QBrush(m_lineColor));
    const double r = m_pointsRadius;
    QPolygonF polyline;
    // Points are joined in list order, without sorting by x; if one is left out, its neighbours
    // are joined directly.
    for (const QVariant &entry : qAsConst(m_points)) {
        const QPointF point = entry.toPointF();
        const double x = toPixel(point.x(), m_leftXBound, m_rightXBound, m_plotLeft, m_plotWidth);
        // Pixel rows grow downwards.
        const double y = m_plotTop + m_plotHeight
            - (toPixel(point.y(), m_bottomYBound, m_topYBound, 0, m_plotHeight));
        // A point that cannot be placed (a coordinate or bound that is no
        // number) is left out rather than handed to the painter.
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        painter->drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
        // The first point placed also starts the flat run from the left edge, at its own height.
        if (polyline.isEmpty())
            polyline.append(QPointF(m_plotLeft, y));
        polyline.append(QPointF(x, y));
    }
    // Guards last(), which needs at least one element. A single point yields a level line across
    // the whole plot.
    if (!polyline.isEmpty()) {
        polyline.append(QPointF(m_plotLeft + m_plotWidth, polyline.last().y()));
        painter->setBrush(entryBrush);
        painter->drawPolyline(polyline);
    }
    painter->restore();
}

void DischargeGraphScene::paintCaptions(QPainter *painter) const
{
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(12);
    painter->setFont(font);
    QPen pen = painter->pen();
    pen.setColor(m_tipColor);
    pen.setWidth(1);
    painter->setPen(pen);
    const QTextOption centred = centredLine();
    // Taken after the font is set, so that the widths match the text as drawn.
    const QFontMetrics metrics = painter->fontMetrics();
    const int textHeight = metrics.height();

    // Read upwards along the left edge, starting at the middle of the plot.
    painter->save();
    // Moving the origin before turning puts the turn at the left edge: the text's x axis then
    // points up and its line height extends to the right.
    painter->translate(Margin, m_plotTop + m_plotHeight / 2);
    painter->rotate(-90);
    painter->drawText(QRectF(0, 0, metrics.horizontalAdvance(m_unitsByY), textHeight), m_unitsByY, centred);
    // Undoes the rotation before the X caption, which is placed in item coordinates.
    painter->restore();

    const int xWidth = metrics.horizontalAdvance(m_unitsByX);
    // Centred on the plot: for a width of 470 the middle is 470 - 5 - 200 = 265. Two text heights
    // below the plot leave room for the row of numbers.
    painter->drawText(QRectF(toInt(width() - Margin - m_plotWidth / 2) - xWidth / 2,
                             toInt(m_plotHeight + Margin) + 2 * textHeight, xWidth, textHeight),
                      m_unitsByX, centred);
    painter->restore();
}

void DischargeGraphScene::paintTip(QPainter *painter) const
{
    painter->save();
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    QPen pen = painter->pen();
    pen.setColor(m_tipColor);
    pen.setWidth(1);
    painter->setPen(pen);
    const QFontMetrics metrics = painter->fontMetrics();
    const int textWidth = metrics.horizontalAdvance(m_tip);
    const int textHeight = metrics.height();
    // Sized to the text and anchored to the bottom-right corner, so a longer text grows to the
    // left.
    const QRectF rect(width() - Margin - textWidth, height() - Margin - textHeight, textWidth, textHeight);
    painter->drawText(rect, m_tip, centredLine());

    // The swatch in the curve's colour is 10 - 2 = 8 pixels square and starts 20 pixels left of
    // the text, leaving a gap of 12. It is drawn even when the text is empty.
    const int side = font.pixelSize() - 2;
    painter->fillRect(QRect(toInt(rect.left() - 2 * font.pixelSize()), toInt(rect.top() + 1), side, side),
                      m_lineColor);
    painter->restore();
}

} // namespace Pelmora
