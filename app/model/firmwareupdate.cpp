/*
 * Brings per-board update states onto this object's thread and keeps them in three tables keyed by
 * board number. postStates() only emits statesChanged(); its connection leads to setStates(),
 * which picks the table by type. setProgress() and setStatus() write directly, in the thread of
 * their caller.
 */
#include "firmwareupdate.h"

#include "logging.h"
#include "valueranges.h"

#include <QThread>

namespace model {

FirmwareUpdate::FirmwareUpdate(QObject *parent)
    : ModelObject(parent),
      progress(this, QString(), QString(), {0, 100}, QString()),
      status(this, QString(), QString())
{
    // Automatic: a post from another thread is queued to this object's thread.
    connect(this, &FirmwareUpdate::statesChanged, this, &FirmwareUpdate::setStates,
            Qt::AutoConnection);
}

FirmwareUpdate::~FirmwareUpdate() = default;

void FirmwareUpdate::postStates(int type, int board, int state)
{
    // From another thread this returns before the value has changed, since the slot waits for the
    // receiver's event loop. On the same thread the slot has run by the time it returns.
    Q_EMIT statesChanged(type, board, state);
}

void FirmwareUpdate::setStates(int type, int board, int state)
{
    switch (type) {
    case CpuOneState:
        cpuOneState(board)->setValue(state);
        break;
    case CpuTwoState:
        cpuTwoState(board)->setValue(state);
        break;
    case UpdateResult:
        updateResult(board)->setValue(state);
        break;
    default:
        // Seen only with debug output enabled for lcModel, whose default level is info; the tables
        // stay as they are.
        qCDebug(lcModel) << "firmware update: state type" << type << "ignored";
        break;
    }
}

Pelmora::IntegerValue *FirmwareUpdate::stateValue(QHash<int, Pelmora::IntegerValue *> &table,
                                                  int board)
{
    // The tables are this thread's alone; workers go through postStates().
    Q_ASSERT(QThread::currentThread() == thread());
    // operator[] inserts a null entry for a new board, and the reference lets the new value fill
    // that entry directly. A second call for board 7 finds it and returns the same pointer.
    Pelmora::IntegerValue *&value = table[board];
    if (!value)
        value = new Pelmora::IntegerValue(this, QString(), QString(), WholeIntRange, QString());
    return value;
}

Pelmora::IntegerValue *FirmwareUpdate::cpuOneState(int board)
{
    return stateValue(m_cpuOneStates, board);
}

Pelmora::IntegerValue *FirmwareUpdate::cpuTwoState(int board)
{
    return stateValue(m_cpuTwoStates, board);
}

Pelmora::IntegerValue *FirmwareUpdate::updateResult(int board)
{
    return stateValue(m_updateResults, board);
}

void FirmwareUpdate::clearStates()
{
    // Resets values without emptying the tables; progress and status are untouched.
    for (auto *table : {&m_cpuOneStates, &m_cpuTwoStates, &m_updateResults}) {
        for (Pelmora::IntegerValue *value : qAsConst(*table))
            value->setValue(-1);
    }
}

void FirmwareUpdate::setProgress(int progress)
{
    this->progress.setValue(progress);
}

void FirmwareUpdate::setStatus(const QString &status)
{
    this->status.setValue(status);
}

} // namespace model
