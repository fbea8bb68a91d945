#pragma once

#include "modelobject.h"

#include <QHash>

namespace model {

// Progress and per-board states of a firmware update. The update procedure
// may post states from any thread; they are applied on this object's thread.
class FirmwareUpdate : public ModelObject
{
    Q_OBJECT
public:
    enum StateType { CpuOneState = 0, CpuTwoState = 1, UpdateResult = 2 };

    explicit FirmwareUpdate(QObject *parent);
    ~FirmwareUpdate() override;

    // Thread-safe: hands the state over to this object's thread.
    void postStates(int type, int board, int state);

    // The board's value in one table, created at -1 on first use. The
    // pointer stays valid for the object's lifetime, across clearStates().
    // Call on this object's thread only.
    Pelmora::IntegerValue *cpuOneState(int board);
    Pelmora::IntegerValue *cpuTwoState(int board);
    Pelmora::IntegerValue *updateResult(int board);
    // Forgets every posted state: the values go back to -1 in place, so a
    // view still holding one keeps a live value rather than a dangling one.
    void clearStates();

    void setProgress(int progress);
    void setStatus(const QString &status);

    Pelmora::IntegerValue progress;
    Pelmora::StringValue status;

public Q_SLOTS:
    void setStates(int type, int board, int state);

Q_SIGNALS:
    void statesChanged(int type, int board, int state);

private:
    Pelmora::IntegerValue *stateValue(QHash<int, Pelmora::IntegerValue *> &table, int board);

    QHash<int, Pelmora::IntegerValue *> m_cpuOneStates; // children
    QHash<int, Pelmora::IntegerValue *> m_cpuTwoStates; // children
    QHash<int, Pelmora::IntegerValue *> m_updateResults; // children
};

} // namespace model
