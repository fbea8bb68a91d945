#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QString>

namespace Pelmora {

// Presenter of the performance monitor screen.
class PELMORA_EXPORT IUPSPerformanceMonitorPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *eventListModel READ eventListModel CONSTANT)
    Q_PROPERTY(QelModels::AbstractTableModel *eventDetailsModel READ eventDetailsModel CONSTANT)
    Q_PROPERTY(int selectedEvent READ selectedEvent WRITE setSelectedEvent NOTIFY selectedEventChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectedEventChanged)
public:
    IUPSPerformanceMonitorPresenter();
    ~IUPSPerformanceMonitorPresenter() override;

    // Both tables' texts are read again.
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *eventListModel() = 0;
    virtual QelModels::AbstractTableModel *eventDetailsModel() = 0;
    virtual void setSelectedEvent(int index);
    virtual int selectedEvent() const;
    // The first column of the selected event's row; empty when there is no
    // such row.
    virtual QString title();

Q_SIGNALS:
    void selectedEventChanged();

private:
    int m_selectedEvent = 0;
};

} // namespace Pelmora
