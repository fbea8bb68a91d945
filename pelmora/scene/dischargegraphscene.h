#pragma once

#include "pelmora_export.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QVariantList>

namespace Pelmora {

// A small line chart: a framed grid with numbered axes, the points as dots
// joined by a line that runs flat to both edges, axis captions and a legend
// entry in the bottom-right corner. Zero or inverted bounds are computed from
// the points (and the plot width); so are the Y bounds while auto-scaling is
// preferred.
class PELMORA_EXPORT DischargeGraphScene : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY lineColorChanged)
    Q_PROPERTY(QString tip READ tip WRITE setTip NOTIFY tipChanged)
    Q_PROPERTY(QColor tipColor READ tipColor WRITE setTipColor NOTIFY tipColorChanged)
    Q_PROPERTY(QString unitsByX READ unitsByX WRITE setUnitsByX NOTIFY unitsByXChanged)
    Q_PROPERTY(QString unitsByY READ unitsByY WRITE setUnitsByY NOTIFY unitsByYChanged)
    // Points (x, y) in data units.
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(double pointsRadius READ pointsRadius WRITE setPointsRadius NOTIFY pointsRadiusChanged)
    Q_PROPERTY(double topYBound READ topYBound WRITE setTopYBound NOTIFY topYBoundChanged)
    Q_PROPERTY(double bottomYBound READ bottomYBound WRITE setBottomYBound NOTIFY bottomYBoundChanged)
    Q_PROPERTY(double leftXBound READ leftXBound WRITE setLeftXBound NOTIFY leftXBoundChanged)
    Q_PROPERTY(double rightXBound READ rightXBound WRITE setRightXBound NOTIFY rightXBoundChanged)
    Q_PROPERTY(bool autoScalePreffered READ autoScalePreffered WRITE setAutoScalePreffered
                   NOTIFY autoScalePrefferedChanged)
public:
    explicit DischargeGraphScene(QQuickItem *parent = nullptr);
    ~DischargeGraphScene() override;

    QColor gridColor() const;
    QColor lineColor() const;
    QString tip() const;
    QColor tipColor() const;
    QString unitsByX() const;
    QString unitsByY() const;
    QVariantList points() const;
    double pointsRadius() const;
    double topYBound() const;
    double bottomYBound() const;
    double leftXBound() const;
    double rightXBound() const;
    bool autoScalePreffered() const;

    // The grid's rectangle in item pixels, as the last calcBounds() left it.
    QRectF plotRect() const;

    void paint(QPainter *painter) override;

public Q_SLOTS:
    void setGridColor(const QColor &color);
    void setLineColor(const QColor &color);
    void setTip(const QString &tip);
    void setUnitsByX(const QString &units);
    void setUnitsByY(const QString &units);
    void setPoints(const QVariantList &points);
    void setTipColor(const QColor &color);
    void setPointsRadius(double radius);
    void setTopYBound(double bound);
    void setBottomYBound(double bound);
    void setLeftXBound(double bound);
    void setRightXBound(double bound);
    void setAutoScalePreffered(bool preferred);

    // Lays the plot out for the item's current size and fills in the bounds
    // that are to be computed. Computed bounds are stored without change
    // signals.
    void calcBounds();

Q_SIGNALS:
    void gridColorChanged(const QColor &color);
    void lineColorChanged(const QColor &color);
    void tipChanged(const QString &tip);
    void tipColorChanged(const QColor &color);
    void unitsByXChanged(const QString &units);
    void unitsByYChanged(const QString &units);
    void pointsChanged(const QVariantList &points);
    void pointsRadiusChanged(double radius);
    void topYBoundChanged(double bound);
    void bottomYBoundChanged(double bound);
    void leftXBoundChanged(double bound);
    void rightXBoundChanged(double bound);
    void autoScalePrefferedChanged(bool preferred);

protected:
    void componentComplete() override;

private:
    void paintGrid(QPainter *painter) const;
    void paintCurve(QPainter *painter) const;
    void paintCaptions(QPainter *painter) const;
    void paintTip(QPainter *painter) const;

    QColor m_gridColor = Qt::white;
    QColor m_lineColor = Qt::red;
    QString m_tip;
    QColor m_tipColor = Qt::white;
    QString m_unitsByX;
    QString m_unitsByY;
    QVariantList m_points;
    double m_pointsRadius = 4;
    double m_topYBound = 0;
    double m_bottomYBound = 0;
    double m_leftXBound = 0;
    double m_rightXBound = 0;
    bool m_autoScalePreffered = false;

    double m_plotLeft = 0;
    double m_plotTop = 0;
    double m_plotWidth = 0;
    double m_plotHeight = 0;
};

} // namespace Pelmora
