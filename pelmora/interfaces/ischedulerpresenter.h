#pragma once

#include "ipresenter.h"

#include <QDateTime>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

// Presenter of the scheduled tasks screen.
class PELMORA_EXPORT ISchedulerPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *items READ items CONSTANT)
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(int dayOfMonth READ dayOfMonth WRITE setDayOfMonth NOTIFY dayOfMonthChanged)
    Q_PROPERTY(QDateTime dayOfYear READ dayOfYear WRITE setDayOfYear NOTIFY dayOfYearChanged)
public:
    ISchedulerPresenter();
    ~ISchedulerPresenter() override;

    virtual QAbstractItemModel *items() = 0;
    // -1 when the task has no monthly day.
    virtual int dayOfMonth() = 0;
    // Invalid when the task has no yearly day.
    virtual QDateTime dayOfYear() = 0;
    virtual void setDayOfMonth(int day) = 0;
    virtual void setDayOfYear(const QDateTime &day) = 0;

    int selectedItem() const { return m_selectedItem; }

public Q_SLOTS:
    void setSelectedItem(int arg);

Q_SIGNALS:
    void selectedItemChanged();
    void dayOfMonthChanged();
    void dayOfYearChanged();

private:
    int m_selectedItem = 0;
};

} // namespace Pelmora
