/*
 * Keeps an object's name, state code and event counts, and emits changed() when the name or code
 * really changes. Events take two steps: adjustEventCount() moves a count, then the virtual
 * refreshState() turns the counts into a code. Until a state is set or refreshed, the code is
 * OpenOrUnknown.
 */
#include "modelobject.h"

#include "valueranges.h"

#include <eventdescriptor.h>

namespace model {

namespace {
constexpr Pelmora::NumericRange<int> StateRange{0, 3};
}

ModelObject::ModelObject(QObject *parent)
    : QObject(parent),
      numberOfFaults(this, QString(), QString(), WholeIntRange, QString()),
      numberOfAlarms(this, QString(), QString(), WholeIntRange, QString()),
      nameValue(this, QString(), QString()),
      state(this, QString(), QString(), StateRange, QString())
{
    state.setValue(OpenOrUnknown);
    values << &nameValue << &state;
    zeroCounts();
    ModelObject::handleLanguageChanged();
}

ModelObject::ModelObject(const QString &name, const QString &id, QObject *parent)
    : QObject(parent),
      id(id),
      numberOfFaults(this, QString(), QString(), WholeIntRange, QString()),
      numberOfAlarms(this, QString(), QString(), WholeIntRange, QString()),
      nameValue(this, QString(), QString()),
      state(this, QString(), QString(), StateRange, QString())
{
    nameValue.setValue(name);
    state.setValue(OpenOrUnknown);
    zeroCounts();
    ModelObject::handleLanguageChanged();
}

ModelObject::~ModelObject() = default;

QString ModelObject::name() const
{
    return nameValue.value();
}

void ModelObject::setName(const QString &name)
{
    // Compares the stored text, not name(), which an override such as Input's may extend.
    if (name == nameValue.value())
        return;
    nameValue.setValue(name);
    Q_EMIT changed();
}

void ModelObject::setState(int code)
{
    // Holds only until the next refreshState(), which works the code out afresh.
    applyState(code);
}

void ModelObject::applyState(int code)
{
    if (code == state.value())
        return;
    state.setValue(code);
    Q_EMIT changed();
}

void ModelObject::refreshState()
{
    // Faults outrank alarms, whatever their numbers.
    if (numberOfFaults.value() > 0)
        applyState(FaultState);
    else if (numberOfAlarms.value() > 0)
        applyState(AlarmState);
    else
        applyState(NoEvent);
}

void ModelObject::adjustEventCount(int category, bool active)
{
    Pelmora::IntegerValue *count = nullptr;
    if (category == Model::EventDescriptor::Alarm)
        count = &numberOfAlarms;
    else if (category == Model::EventDescriptor::Fault)
        count = &numberOfFaults;
    if (!count)
        return;
    // Stepped in 64 bits so that a runaway count saturates instead of wrapping.
    const qint64 next = qint64(count->value()) + (active ? 1 : -1);
    // Bounded before the cast, so a count at the maximum stays there on another activation.
    count->setValue(int(qBound<qint64>(WholeIntRange.minimum, next, WholeIntRange.maximum)));
}

void ModelObject::clearCounts()
{
    zeroCounts();
}

void ModelObject::resetCounts()
{
    // Separate from clearCounts() because Mains extends that one to lower its flags as well.
    zeroCounts();
}

void ModelObject::zeroCounts()
{
    // Leaves the state code alone; a caller that wants it to follow runs refreshState().
    numberOfFaults.setValue(0);
    numberOfAlarms.setValue(0);
}

void ModelObject::handleLanguageChanged()
{
    setNames(nameValue, tr("Name"));
    setNames(state, tr("State"));
    setNames(numberOfFaults, tr("Number of faults"));
    setNames(numberOfAlarms, tr("Number of alarms"));
}

} // namespace model
