/*
 * Defines what the battery log screen binds to: a log table, a graph image for a chosen range,
 * column widths and a file export. Range and image share one change signal, so setRange() makes
 * bindings read both again.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace Pelmora {

// Presenter of the battery log screen.
class PELMORA_EXPORT IBatteryLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *batteryLogModel READ batteryLogModel CONSTANT)
    Q_PROPERTY(QUrl batteryLogGraphImage READ batteryLogGraphImage NOTIFY batteryLogGraphChanged)
    Q_PROPERTY(Range range READ range WRITE setRange NOTIFY batteryLogGraphChanged)
    Q_PROPERTY(QList<int> sectionSizes READ sectionSizes WRITE setSectionSizes NOTIFY sectionSizesChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
public:
    enum Range { LastHour = 0, LastDay, LastWeek, LastYear, All };
    Q_ENUM(Range)

    IBatteryLogPresenter();
    ~IBatteryLogPresenter() override;

    // The log table's texts are read again.
    void handleLanguageChanged() override;

    // Exposed as CONSTANT, so QML does not watch for another table; the same pointer should be
    // returned throughout.
    virtual QelModels::AbstractTableModel *batteryLogModel() = 0;
    virtual QUrl batteryLogGraphImage() = 0;
    virtual Range range() const;
    virtual QList<int> sectionSizes() const;
    virtual void setSectionSizes(const QList<int> &sizes);
    virtual QStringList exportFormats() = 0;

public Q_SLOTS:
    // m_range is private, so an override has to call this version to change what the base range()
    // returns.
    virtual void setRange(Range range);
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format) = 0;

Q_SIGNALS:
    void batteryLogGraphChanged();
    void sectionSizesChanged();

private:
    // Setting LastHour on a new presenter is no change and sends no signal.
    Range m_range = LastHour;
    QList<int> m_sectionSizes;
};

} // namespace Pelmora
