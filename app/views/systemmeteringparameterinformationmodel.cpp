#include "systemmeteringparameterinformationmodel.h"

#include <mains.h>
#include <sfmbreaker.h>

#include <QMetaMethod>

namespace App {

SystemMeteringParameterInformationModel::SystemMeteringParameterInformationModel(
    Model::DataModel *dataModel, Pelmora::ISettings *settings, QObject *parent, QObject *modelObject,
    const QString &name, int kind)
    : ParameterInformationModels(dataModel, settings, parent, name)
    , modelObject(modelObject)
{
    if (auto *board = qobject_cast<model::Mains *>(modelObject)) {
        m_valueList = {&board->state, &board->nameValue, &board->frequency, &board->voltageLineToLine};
        if (kind == BoardKind) {
            m_valueList += {&board->current, &board->load, &board->realPower, &board->peakCurrent,
                            &board->peakDemand};
        }
    } else if (auto *breaker = qobject_cast<model::SFMBreaker *>(modelObject)) {
        // The values the breaker's row shows: its power cell is the real
        // power, as on a board's row.
        if (auto *board = qobject_cast<model::Mains *>(breaker->parent())) {
            m_valueList = {&breaker->state,       &breaker->nameValue,     &board->frequency,
                           &board->voltageLineToLine, &breaker->current,   &breaker->currentLoad,
                           &breaker->realPower,     &breaker->peakCurrent, &breaker->peakDemand};
        }
    }
}

void SystemMeteringParameterInformationModel::connectNotify(const QMetaMethod &signal)
{
    ParameterInformationModels::connectNotify(signal);
    if (signal != QMetaMethod::fromSignal(&SystemMeteringParameterInformationModel::changed)
        || !relaying.testAndSetOrdered(0, 1))
        return;
    for (int position = 0; position < m_valueList.size(); ++position) {
        connect(m_valueList.at(position), &Pelmora::Value::changed, this,
                [this, position]() { Q_EMIT changed(position); });
    }
}

SystemMeteringParameterInformationModel::~SystemMeteringParameterInformationModel() = default;

} // namespace App
