#pragma once

#include "pelmora_export.h"

#include <QBasicTimer>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QVector>

#include <array>

namespace Pelmora {

class PowerLine;

// Paints every PowerLine below it in one item: a solid line in the colour of
// the line's state, rounded at right-angle corners, and, for lines with power
// flow, moving dashes over it. The dashes step on a timer while the scene is
// visible.
class PELMORA_EXPORT OneLineScene : public QQuickPaintedItem
{
    Q_OBJECT
    // Milliseconds between dash steps; 0 or less keeps the dashes still.
    Q_PROPERTY(int animationRate READ animationRate WRITE setAnimationRate NOTIFY animationRateChanged)
    Q_PROPERTY(QColor unknownLineColor READ unknownLineColor WRITE setUnknownLineColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor lowLineColor READ lowLineColor WRITE setLowLineColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor normalLineColor READ normalLineColor WRITE setNormalLineColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor highLineColor READ highLineColor WRITE setHighLineColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor lowFlowColor READ lowFlowColor WRITE setLowFlowColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor normalFlowColor READ normalFlowColor WRITE setNormalFlowColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor highFlowColor READ highFlowColor WRITE setHighFlowColor NOTIFY colorsChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(double lineRadius READ lineRadius WRITE setLineRadius NOTIFY lineRadiusChanged)
    Q_PROPERTY(double lineDashSize READ lineDashSize WRITE setLineDashSize NOTIFY lineDashSizeChanged)
    Q_PROPERTY(double lineSpaceSize READ lineSpaceSize WRITE setLineSpaceSize NOTIFY lineSpaceSizeChanged)
public:
    explicit OneLineScene(QQuickItem *parent = nullptr);
    ~OneLineScene() override;

    int animationRate() const;
    void setAnimationRate(int rate);

    QColor unknownLineColor() const;
    void setUnknownLineColor(const QColor &color);
    QColor lowLineColor() const;
    void setLowLineColor(const QColor &color);
    QColor normalLineColor() const;
    void setNormalLineColor(const QColor &color);
    QColor highLineColor() const;
    void setHighLineColor(const QColor &color);
    QColor lowFlowColor() const;
    void setLowFlowColor(const QColor &color);
    QColor normalFlowColor() const;
    void setNormalFlowColor(const QColor &color);
    QColor highFlowColor() const;
    void setHighFlowColor(const QColor &color);

    double lineWidth() const;
    void setLineWidth(double width);
    double lineRadius() const;
    void setLineRadius(double radius);
    double lineDashSize() const;
    void setLineDashSize(double size);
    double lineSpaceSize() const;
    void setLineSpaceSize(double size);

    // The current phase of the flow dashes, in flow pen widths.
    double dashOffset() const;
    bool isAnimating() const;
    QPen linePen() const;
    QPen flowPen() const;

    // Saves a picture of the scene (grabToImage()'s image) to file as PNG,
    // written as exports are (qel::replaceFile): beside it and renamed over
    // it, so that a link or a named pipe at the name is replaced, never
    // followed or opened. False, with a warning naming the file and the
    // reason, when it could not be written.
    Q_INVOKABLE bool savePicture(const QImage &picture, const QString &file);

    // The path of one line through the points: straight segments, with a
    // quarter arc in a square of side radius at each right-angle corner that
    // follows a vertical or horizontal segment. Empty for fewer than 2 points.
    static QPainterPath linePath(const QVector<QPointF> &points, double radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void animationRateChanged();
    void colorsChanged();
    void lineWidthChanged();
    void lineRadiusChanged();
    void lineDashSizeChanged();
    void lineSpaceSizeChanged();

protected:
    void timerEvent(QTimerEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    enum { StateCount = 4 };

    void setLineColor(int state, const QColor &color);
    void setFlowColor(int state, const QColor &color);
    void updatePens();
    void drawLine(QPainter *painter, const QVector<QPointF> &points, const PowerLine *line);

    int m_animationRate = 75;
    QBasicTimer m_timer;
    double m_dashOffset = 0;
    std::array<QColor, StateCount> m_lineColors;
    std::array<QColor, StateCount> m_flowColors;
    double m_lineWidth = 3;
    double m_lineRadius = 20;
    double m_lineDashSize = 2;
    double m_lineSpaceSize = 4;
    QPen m_linePen;
    QPen m_flowPen;
};

} // namespace Pelmora
