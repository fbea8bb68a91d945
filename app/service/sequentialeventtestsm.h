#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

namespace App {
class ConfigureUnitPresenter;
}

namespace Model {

class DataModel;

// One step of the sequential event test: an event of a component.
struct SequentialTestEntry
{
    qint32 component = 23; // UnitBoards index; 23 names no component
    qint32 slot = 0;       // -1 board level, 0 panel/transformer level, input number, breaker id
    qint32 event = -1;     // event code

    bool operator==(const SequentialTestEntry &other) const
    {
        return component == other.component && slot == other.slot && event == other.event;
    }
    bool operator!=(const SequentialTestEntry &other) const { return !(*this == other); }
};

enum SEQUENTIAL_EVENT_ACTIONS {
    ACTION_START = 0,
    ACTION_STOP,
    ACTION_TIMEOUT,
    ACTION_PAUSE,
    ACTION_RESUME,
    ACTION_PREVIOUS,
    ACTION_NEXT,
    NUM_ACTIONS
};

// Odd states run a phase; the even state after each is its paused twin.
enum SEQUENTIAL_EVENT_STATES {
    STATE_IDLE = 0,
    STATE_SYSTEM,
    STATE_SYSTEM_PAUSED,
    STATE_INPUTS, // inputs and the first transformer
    STATE_INPUTS_PAUSED,
    STATE_PANELBOARDS, // PBM sides
    STATE_PANELBOARDS_PAUSED,
    STATE_SFM_BOARDS, // board-level events of the subfeed modules
    STATE_SFM_BOARDS_PAUSED,
    STATE_SFM_PANELBOARDS,
    STATE_SFM_PANELBOARDS_PAUSED,
    STATE_SUBFEEDS,
    STATE_SUBFEEDS_PAUSED,
    NUM_STATES
};

// Runs the sequential event test: walks the unit's list of test entries,
// one per hold time, and writes each newly current entry into the event
// test record in its sequential form, so that the unit raises that one
// simulated event. The walk is split into phases (system; inputs and the
// first transformer; PBM panel boards; subfeed modules; subfeed panel
// boards; subfeeds), each with a running and a paused state, driven by a
// table of 13 states by 7 actions. Progress goes to the audit log (102 to
// 106).
//
// Everything runs on the GUI thread.
class SequentialEventTestSM : public QObject
{
    Q_OBJECT
public:
    // model is not owned and may be null (then nothing is listed, logged
    // or looked up).
    explicit SequentialEventTestSM(DataModel *model);
    ~SequentialEventTestSM() override;

    int state() const { return m_state; }
    int index() const { return m_index; }
    int holdTime() const { return m_holdTime; }
    // Seconds; values below 1 are refused. The running timer keeps its
    // interval until the next start.
    void setHoldTime(int seconds);
    const QVector<SequentialTestEntry> &entries() const { return m_entries; }
    SequentialTestEntry current() const { return m_current; }
    const QTimer &timer() const { return m_timer; }

    bool isPaused() const;
    bool prevAllowed() const;
    bool nextAllowed() const;
    // The current component's name, with its sub-component after " - ".
    QString activeComponentText() const;

    // Writes a record in sequential form holding the current entry.
    void writeActiveEvent();

    // Whether two components belong to one phase of the test.
    static bool sameTestGroup(int a, int b);

public Q_SLOTS:
    void processStateMachine(Model::SEQUENTIAL_EVENT_ACTIONS action);
    // Rebuilds the list from the unit configuration; the current entry is
    // reset (index -1). The state is kept.
    virtual void rebuildEventList();
    // Follows the system's mains event master, which changes the list.
    void valueChanged(const QString &group, const QString &key);

Q_SIGNALS:
    void testComplete();
    void testUpdated();

protected:
    // Installs a new list: no entry current, testUpdated() emitted.
    void setEntries(const QVector<SequentialTestEntry> &entries);
    App::ConfigureUnitPresenter *configureUnit() const;

private:
    using Handler = bool (SequentialEventTestSM::*)();
    struct Transition
    {
        Handler handler;
        int next;
    };
    static const Transition transitions[NUM_STATES][NUM_ACTIONS];

    bool refuseAction();
    bool startTest();
    bool stopTest();
    bool pauseTest();
    bool resumeTest();
    bool stepNext();
    bool stepPrevious();
    bool stepNextSfmBoards();
    bool stepNextSfmPanelboards();
    bool stepPreviousSfmBoards();
    bool stepPreviousSfmPanelboards();
    bool timeoutSystem();
    bool timeoutInputs();
    bool timeoutPanelboards();
    bool timeoutSfmBoards();
    bool timeoutSfmPanelboards();
    bool timeoutSubfeeds();

    // Moves to an entry (-1 or past the end: the entry {0, 0, 0}).
    void stepTo(int index);
    bool isPanelKind(int component) const;
    // Logs 104 when the step went past the last entry.
    bool completedIfPastEnd();
    void logAudit(int type) const;

    DataModel *m_model; // not owned
    int m_state = STATE_IDLE;
    int m_index = -1;
    int m_holdTime = 10;
    QTimer m_timer;
    QVector<SequentialTestEntry> m_entries;
    SequentialTestEntry m_current;
};

} // namespace Model

Q_DECLARE_METATYPE(Model::SEQUENTIAL_EVENT_ACTIONS)
