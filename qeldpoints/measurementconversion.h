/*
 * Holds the data of a conversion and does no arithmetic itself: _init sets the values, and the
 * pairs are added one by one.
 */
#pragma once

#include "qeldpoints_export.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace qel {

// A linear conversion (scale, offset) and the unit pairs it applies to.
class QELDPOINTS_EXPORT MeasurementConversion : public QObject
{
    Q_OBJECT
public:
    struct ApplicableDef
    {
        QString srcUnitId;
        QString dstUnitId;
        // Belongs to the pair, so one conversion can serve several pairs with different
        // resolutions.
        double resolution = 0.0;
    };

    explicit MeasurementConversion(QObject *parent = nullptr);
    ~MeasurementConversion() override;

    virtual MeasurementConversion *_init(const QString &id, const QString &label,
                                         const double &scale, int offset);

    // Does not look for duplicates: a repeated pair is listed twice.
    void addApplicableDefs(const QString &srcUnitId, const QString &dstUnitId, double resolution);
    bool isApplicable(const QString &srcUnitId, const QString &dstUnitId) const;

    const QString &id() const { return m_id; }
    const QString &label() const { return m_label; }
    double scale() const { return m_scale; }
    int offset() const { return m_offset; }
    // Adding a pair can move the elements, so keep no pointers into the list across
    // addApplicableDefs.
    const QVector<ApplicableDef> &applicableDefs() const { return m_applicableDefs; }

private:
    QString m_id;
    QString m_label;
    // Stays 0 until _init sets it.
    double m_scale = 0.0;
    int m_offset = 0;
    QVector<ApplicableDef> m_applicableDefs;
};

} // namespace qel
