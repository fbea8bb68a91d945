#pragma once

#include "sequentialeventtestsm.h"

#include <dummyitemmodel.h>
#include <iservicepresenter.h>
#include <tablemodel.h>

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

namespace Model {
class DataModel;
}

namespace App {

class ConfigureUnitPresenter;

// The service screen: the batch event test, whose ticked events are flags
// of the event test record, and the sequential event test, run by the
// machine this presenter owns. While a test is active the system record's
// Test Mode Active word is set; a configuration change during a test
// aborts it.
//
// A component is named by a map {"board": UnitBoards index, "slot": 0 for
// the transformer, -1 for a panel board, the breaker id of a subfeed}.
// Starting a test and writing flags need the service role; stopping always
// works.
class ServicePresenter : public Pelmora::IServicePresenter
{
    Q_OBJECT
    Q_PROPERTY(int eventHoldTime READ eventHoldTime WRITE setEventHoldTime NOTIFY eventHoldTimeUpdated)
    Q_PROPERTY(QString testTimeRemaining READ testTimeRemaining NOTIFY testUpdated)
    Q_PROPERTY(int numberOfEventsRemaining READ numberOfEventsRemaining NOTIFY testUpdated)
    Q_PROPERTY(QString activeComponent READ activeComponent NOTIFY testUpdated)
    Q_PROPERTY(QString activeEvent READ activeEvent NOTIFY testUpdated)
    Q_PROPERTY(QString testStatus READ testStatus NOTIFY testUpdated)
    Q_PROPERTY(bool testPaused READ testPaused WRITE setTestPaused NOTIFY testUpdated)
    Q_PROPERTY(bool prevAllowed READ prevAllowed NOTIFY testUpdated)
    Q_PROPERTY(bool nextAllowed READ nextAllowed NOTIFY testUpdated)
public:
    enum ServiceModeRows { BatchEventTest = 0, SequentialEventTest = 1, NumServiceModeRows = 2 };
    Q_ENUM(ServiceModeRows)

    // model is not owned and must outlive the presenter's use of it.
    explicit ServicePresenter(Model::DataModel *model);
    ~ServicePresenter() override;

    void init() override;
    void handleLanguageChanged() override;
    // -1 ends the running test; 0 and 1 start one (service role only).
    void setActiveItem(int row) override;
    QString title() const override;
    QUrl item() const override;
    QAbstractItemModel *items() const override;
    QAbstractItemModel *upsState() const override;

    int eventHoldTime() const;
    void setEventHoldTime(int seconds);
    QString testTimeRemaining() const;
    int numberOfEventsRemaining() const;
    QString activeComponent() const;
    QString activeEvent() const;
    QString testStatus() const;
    bool testPaused() const;
    void setTestPaused(bool paused);

    Q_INVOKABLE QVariantList componentList();
    Q_INVOKABLE QString componentName(const QVariantMap &component);
    Q_INVOKABLE QList<int> eventListForComp(const QVariantMap &component);
    Q_INVOKABLE QString eventName(const QVariantMap &component, int eventId);
    Q_INVOKABLE bool eventActive(const QVariantMap &component, int eventId);
    // Entries {"name", "comp", "events", "selections"}: a fresh record with
    // the selected flags.
    Q_INVOKABLE void executeBatchTest(const QVariantList &componentEventData);
    Q_INVOKABLE void adjustBatchTest(const QVariantMap &component, int event, bool state);
    Q_INVOKABLE void startSequentialTest();
    Q_INVOKABLE void stopSequentialTest();
    // Steps back (negative) or forward while the sequential test is paused.
    Q_INVOKABLE void adjustSequentialTest(int adjustAmount);
    // Read by QML as properties: an invokable of the same name would hide
    // the property there.
    bool prevAllowed() const;
    bool nextAllowed() const;

    // "01 minutes, 01 seconds" and the like; "---" for nothing left.
    static QString formatTimeRemaining(qint64 seconds);

    Model::SequentialEventTestSM &machine() { return m_machine; }
    const QTimer &abortTimer() const { return m_abortTimer; }

public Q_SLOTS:
    // A configuration change during a test: abort() 2000 ms after the first
    // one; later ones do not postpone it.
    void startAbortTimer();
    void abort();

Q_SIGNALS:
    void componentListChanged();
    void testUpdated();
    void eventHoldTimeUpdated();

private:
    ConfigureUnitPresenter *unit() const;
    bool hasServiceRole(const char *action) const;
    bool isOptionSet(int board, int setting) const;
    // The component's flag block of the event test record; -1, with a
    // warning, for a component without one.
    int flagBlock(const QVariantMap &component) const;
    QString inputEventText(int input, int eventId) const;
    void writeTestModeActive();
    void logAudit(int type) const;

    Model::DataModel *m_model; // not owned
    QPointer<ConfigureUnitPresenter> m_configureUnit; // owned by the presentation manager
    QelModels::DummyItemModel m_upsState;
    QelModels::TableModel m_items;
    Model::SequentialEventTestSM m_machine;
    QTimer m_abortTimer;
};

} // namespace App
