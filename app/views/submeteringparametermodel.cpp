#include "submeteringparametermodel.h"

#include <breaker.h>

namespace App {

SubMeteringParameterModel::SubMeteringParameterModel(Model::DataModel *dataModel, Pelmora::ISettings *settings,
                                                     QObject *parent, QObject *modelObject, const QString &name)
    : ParameterInformationModels(dataModel, settings, parent, name)
    , modelObject(modelObject)
{
    if (auto *breaker = qobject_cast<model::Breaker *>(modelObject)) {
        m_valueList = {&breaker->state,      &breaker->nameValue, &breaker->current,     &breaker->currentLoad,
                       &breaker->realPower, &breaker->energy,    &breaker->peakCurrent, &breaker->peakDemand};
    }
    for (int position = 0; position < m_valueList.size(); ++position) {
        connect(m_valueList.at(position), &Pelmora::Value::changed, this,
                [this, position]() { Q_EMIT changed(position); });
    }
}

SubMeteringParameterModel::~SubMeteringParameterModel() = default;

} // namespace App
