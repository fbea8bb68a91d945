#include "onelinescene.h"

#include "powerline.h"

#include <replacefile.h>

#include <QFile>
#include <QJSValue>
#include <QPainter>
#include <QTimerEvent>
#include <QVariantList>

#include <climits>
#include <cmath>

namespace Pelmora {

namespace {

// Pen widths are whole pixels; the fraction is dropped, as int() does, but
// values beyond int never reach the conversion.
int truncatedWidth(double width)
{
    if (std::isnan(width))
        return 0;
    return int(qBound(double(INT_MIN), width, double(INT_MAX)));
}

// Joins the path at the inner point p, coming from a and going on to b. A
// right-angle turn after a vertical or horizontal segment gets a quarter arc
// inscribed in a square of side r (so a visible radius of r / 2); any other
// join is a straight line to p.
void addJoin(QPainterPath &path, const QPointF &a, const QPointF &p, const QPointF &b, double r)
{
    const bool right = b.x() > a.x();
    const bool left = b.x() < a.x();
    const bool down = b.y() > a.y();
    const bool up = b.y() < a.y();
    // A square of side 0 adds nothing, not even the line to p: the corner
    // would be cut short.
    if ((!right && !left) || (!down && !up) || r == 0) {
        path.lineTo(p);
        return;
    }
    const double x = p.x();
    const double y = p.y();
    if (p.x() == a.x()) {
        if (right && down)
            path.arcTo(QRectF(x + r, y, -r, -r), 0, 90);
        else if (right && up)
            path.arcTo(QRectF(x + r, y + r, -r, -r), 0, -90);
        else if (left && down)
            path.arcTo(QRectF(x - r, y - r, r, r), 0, -90);
        else
            path.arcTo(QRectF(x - r, y, r, r), 0, 90);
    } else if (p.y() == a.y()) {
        if (left && down)
            path.arcTo(QRectF(x + r, y, -r, r), 90, -90);
        else if (left && up)
            path.arcTo(QRectF(x, y - r, r, r), 270, -90);
        else if (right && up)
            path.arcTo(QRectF(x - r, y - r, r, r), -90, 90);
        else
            path.arcTo(QRectF(x, y + r, -r, -r), 270, -90);
    } else {
        path.lineTo(p);
    }
}

// The points a line's QML declares, as a list of values that convert to
// points. The raw property value is handed back through held.
QVector<QPointF> pointsOf(const PowerLine *line, QVariant *held)
{
    const QVariant value = line->property("points");
    const QVariantList list = value.userType() == qMetaTypeId<QJSValue>()
        ? value.value<QJSValue>().toVariant().toList()
        : value.toList();
    // Each JavaScript value read from QML takes a slot in the engine's
    // handle pages; a page whose last slot is freed is unmapped. Holding the
    // last value read keeps its page mapped, so the next line's read does not
    // map and unmap a page (which costs far more than the drawing). The
    // caller holds it for one repaint only, never past the engine's life.
    *held = value;
    QVector<QPointF> points;
    points.reserve(list.size());
    for (const QVariant &entry : list)
        points.append(entry.toPointF());
    return points;
}

} // namespace

OneLineScene::OneLineScene(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    updatePens();
    setAntialiasing(true);
    // A new item is visible.
    m_timer.start(m_animationRate, this);
}

OneLineScene::~OneLineScene() = default;

int OneLineScene::animationRate() const
{
    return m_animationRate;
}

void OneLineScene::setAnimationRate(int rate)
{
    if (m_animationRate == rate)
        return;
    m_animationRate = rate;
    m_timer.stop();
    if (isVisible() && rate > 0)
        m_timer.start(rate, this);
    Q_EMIT animationRateChanged();
}

QColor OneLineScene::unknownLineColor() const
{
    return m_lineColors[0];
}

void OneLineScene::setUnknownLineColor(const QColor &color)
{
    setLineColor(0, color);
}

QColor OneLineScene::lowLineColor() const
{
    return m_lineColors[1];
}

void OneLineScene::setLowLineColor(const QColor &color)
{
    setLineColor(1, color);
}

QColor OneLineScene::normalLineColor() const
{
    return m_lineColors[2];
}

void OneLineScene::setNormalLineColor(const QColor &color)
{
    setLineColor(2, color);
}

QColor OneLineScene::highLineColor() const
{
    return m_lineColors[3];
}

void OneLineScene::setHighLineColor(const QColor &color)
{
    setLineColor(3, color);
}

QColor OneLineScene::lowFlowColor() const
{
    return m_flowColors[1];
}

void OneLineScene::setLowFlowColor(const QColor &color)
{
    setFlowColor(1, color);
}

QColor OneLineScene::normalFlowColor() const
{
    return m_flowColors[2];
}

void OneLineScene::setNormalFlowColor(const QColor &color)
{
    setFlowColor(2, color);
}

QColor OneLineScene::highFlowColor() const
{
    return m_flowColors[3];
}

void OneLineScene::setHighFlowColor(const QColor &color)
{
    setFlowColor(3, color);
}

double OneLineScene::lineWidth() const
{
    return m_lineWidth;
}

void OneLineScene::setLineWidth(double width)
{
    m_lineWidth = width;
    updatePens();
    Q_EMIT lineWidthChanged();
}

double OneLineScene::lineRadius() const
{
    return m_lineRadius;
}

void OneLineScene::setLineRadius(double radius)
{
    m_lineRadius = radius;
    updatePens();
    Q_EMIT lineRadiusChanged();
}

double OneLineScene::lineDashSize() const
{
    return m_lineDashSize;
}

void OneLineScene::setLineDashSize(double size)
{
    m_lineDashSize = size;
    updatePens();
    Q_EMIT lineDashSizeChanged();
}

double OneLineScene::lineSpaceSize() const
{
    return m_lineSpaceSize;
}

void OneLineScene::setLineSpaceSize(double size)
{
    m_lineSpaceSize = size;
    updatePens();
    Q_EMIT lineSpaceSizeChanged();
}

double OneLineScene::dashOffset() const
{
    return m_dashOffset;
}

bool OneLineScene::isAnimating() const
{
    return m_timer.isActive();
}

QPen OneLineScene::linePen() const
{
    return m_linePen;
}

QPen OneLineScene::flowPen() const
{
    return m_flowPen;
}

bool OneLineScene::savePicture(const QImage &picture, const QString &file)
{
    QString error;
    const bool saved = !picture.isNull()
                       && qel::replaceFile(file, [&picture](QFile &partial) { return picture.save(&partial, "PNG"); },
                                           &error);
    if (!saved)
        qWarning("OneLineScene: could not save the picture to %s: %s", qPrintable(file),
                 qPrintable(picture.isNull() ? QStringLiteral("no picture") : error));
    return saved;
}

QPainterPath OneLineScene::linePath(const QVector<QPointF> &points, double radius)
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    path.moveTo(points.first());
    for (int i = 1; i < points.size() - 1; ++i)
        addJoin(path, points.at(i - 1), points.at(i), points.at(i + 1), radius);
    path.lineTo(points.last());
    return path;
}

void OneLineScene::paint(QPainter *painter)
{
    // Child objects in child order, depth first: later lines paint over
    // earlier ones.
    const QList<PowerLine *> lines = findChildren<PowerLine *>();
    QVariant held;
    for (const PowerLine *line : lines) {
        if (line->isEnabled())
            drawLine(painter, pointsOf(line, &held), line);
    }
}

void OneLineScene::timerEvent(QTimerEvent *)
{
    m_dashOffset += 0.5;
    if (m_dashOffset >= m_lineDashSize + m_lineSpaceSize)
        m_dashOffset = 0;
    update();
    // Without a rate the scene still takes the one step it was shown with.
    if (m_animationRate < 1)
        m_timer.stop();
}

void OneLineScene::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemVisibleHasChanged) {
        if (data.boolValue)
            m_timer.start(m_animationRate < 1 ? 200 : m_animationRate, this);
        else
            m_timer.stop();
    }
    QQuickPaintedItem::itemChange(change, data);
}

void OneLineScene::setLineColor(int state, const QColor &color)
{
    m_lineColors[state] = color;
    Q_EMIT colorsChanged();
}

void OneLineScene::setFlowColor(int state, const QColor &color)
{
    m_flowColors[state] = color;
    Q_EMIT colorsChanged();
}

void OneLineScene::updatePens()
{
    const int width = truncatedWidth(m_lineWidth);
    m_linePen.setWidth(width);
    m_flowPen.setWidth(width);
    m_flowPen.setStyle(Qt::CustomDashLine);
    m_flowPen.setCapStyle(Qt::RoundCap);
    // Qt measures the pattern and the offset in pen widths.
    m_flowPen.setDashPattern({m_lineDashSize, m_lineSpaceSize});
}

void OneLineScene::drawLine(QPainter *painter, const QVector<QPointF> &points, const PowerLine *line)
{
    if (points.size() < 2)
        return;
    int state = line->state();
    if (state < 0 || state >= StateCount)
        state = 0;
    const QPainterPath path = linePath(points, m_lineRadius);
    m_linePen.setColor(m_lineColors[state]);
    painter->strokePath(path, m_linePen);
    if (line->powerFlow()) {
        // A growing negative offset moves the dashes from the first point
        // towards the last.
        m_flowPen.setDashOffset(line->forwardFlow() ? -m_dashOffset : m_dashOffset);
        m_flowPen.setColor(m_flowColors[state]);
        painter->strokePath(path, m_flowPen);
    }
}

} // namespace Pelmora
