/*
 * Declares an abstract interface in which a derived class supplies the two table models, while the
 * selected event is kept here in the base.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

namespace Pelmora {

// Presenter of the service history screen.
class PELMORA_EXPORT IServiceHistoryPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *serviceHistoryModel READ serviceHistoryModel CONSTANT)
    Q_PROPERTY(QelModels::AbstractTableModel *serviceDetailsModel READ serviceDetailsModel CONSTANT)
    Q_PROPERTY(int selectedEvent READ selectedEvent WRITE setSelectedEvent NOTIFY selectedEventChanged)
public:
    IServiceHistoryPresenter();
    ~IServiceHistoryPresenter() override;

    // The property is CONSTANT, so bindings read the pointer once and an implementation must
    // return the same model throughout.
    virtual QelModels::AbstractTableModel *serviceHistoryModel() = 0;
    virtual QelModels::AbstractTableModel *serviceDetailsModel() = 0;
    virtual int selectedEvent() const;
    virtual void setSelectedEvent(int index);

Q_SIGNALS:
    void selectedEventChanged(int index);

private:
    int m_selectedEvent = 0;
};

} // namespace Pelmora
