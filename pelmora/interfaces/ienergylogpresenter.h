/*
 * Defines what the energy log view can ask for: this base keeps only the time range, while the
 * table, the graph image and the export come from a derived class. One signal serves both range
 * and image, so a view bound to the image reads its URL again after the range changes.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QStringList>
#include <QUrl>

namespace Pelmora {

// Presenter of the energy log screen.
class PELMORA_EXPORT IEnergyLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *energyLogModel READ energyLogModel CONSTANT)
    Q_PROPERTY(QUrl energyLogGraphImage READ energyLogGraphImage NOTIFY energyLogGraphChanged)
    Q_PROPERTY(Range range READ range WRITE setRange NOTIFY energyLogGraphChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
public:
    enum Range { LastHour = 0, LastDay, LastWeek, LastYear, All };
    Q_ENUM(Range)

    IEnergyLogPresenter();
    ~IEnergyLogPresenter() override;

    // The log table's texts are read again.
    void handleLanguageChanged() override;

    // Exposed as CONSTANT, so bindings are not told if another model object is returned later.
    virtual QelModels::AbstractTableModel *energyLogModel() = 0;
    virtual QUrl energyLogGraphImage() = 0;
    virtual Range range() const;
    virtual QStringList exportFormats() = 0;

public Q_SLOTS:
    virtual void setRange(Range range);
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format) = 0;

Q_SIGNALS:
    void energyLogGraphChanged();

private:
    Range m_range = LastHour;
};

} // namespace Pelmora
