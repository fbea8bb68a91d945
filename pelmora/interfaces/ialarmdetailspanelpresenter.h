#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace Pelmora {

// Presenter of the alarm details panel. It keeps a selection of its own,
// which the alarm screens copy from the alarm list presenter; the program
// supplies every detail shown.
class PELMORA_EXPORT IAlarmDetailsPanelPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedAlarm READ selectedAlarm WRITE setSelectedAlarm NOTIFY selectedAlarmChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *alarmDetailsModel READ alarmDetailsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *componentDetailsModel READ componentDetailsModel CONSTANT)
    Q_PROPERTY(bool commentsVisible READ commentsVisible NOTIFY selectedAlarmChanged)
    Q_PROPERTY(bool thresholdButtonVisible READ thresholdButtonVisible NOTIFY selectedAlarmChanged)
    Q_PROPERTY(bool clearAlarmButtonVisible READ clearAlarmButtonVisible NOTIFY selectedAlarmChanged)
    Q_PROPERTY(bool acknowledgeAlarmButtonVisible READ acknowledgeAlarmButtonVisible NOTIFY selectedAlarmChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY commentsChanged)
    Q_PROPERTY(QString troubleMessage READ troubleMessage NOTIFY selectedAlarmChanged)
    Q_PROPERTY(QStringList recommendations READ recommendations NOTIFY selectedAlarmChanged)
    Q_PROPERTY(QList<int> selection READ selection WRITE setSelection NOTIFY selectedAlarmChanged)
    Q_PROPERTY(QString componentName READ componentName NOTIFY selectedAlarmChanged)
public:
    IAlarmDetailsPanelPresenter();
    ~IAlarmDetailsPanelPresenter() override;

    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *alarmDetailsModel() = 0;
    virtual QAbstractItemModel *componentDetailsModel() = 0;
    virtual bool commentsVisible() const = 0;
    virtual bool thresholdButtonVisible() const = 0;
    virtual bool clearAlarmButtonVisible() const = 0;
    virtual bool acknowledgeAlarmButtonVisible() const = 0;
    virtual void setComments(const QString &comments) = 0;
    virtual QString comments() const = 0;
    virtual QString componentName() const = 0;
    virtual QString troubleMessage() const = 0;
    virtual QStringList recommendations() const = 0;

    // A row of the alarm table; -1 for none.
    int selectedAlarm() const { return m_selectedAlarm; }
    // Signals the change, and new comments, also for the stored row.
    void setSelectedAlarm(int index);
    QList<int> selection() const { return m_selection; }
    // Keeps the selected alarm; signals the last row of the new selection.
    void setSelection(const QList<int> &selection);
    Q_INVOKABLE void clearSelection();

public Q_SLOTS:
    // Both emit their signal below when done.
    virtual void clearAlarm() = 0;
    virtual void acknowledgeAlarm() = 0;

Q_SIGNALS:
    void selectedAlarmChanged(int index);
    void commentsChanged();
    void alarmsCleared();
    void alarmsAcknowledged();

private:
    int m_selectedAlarm = -1;
    QList<int> m_selection;
};

} // namespace Pelmora
