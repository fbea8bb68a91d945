#pragma once

#include <parameterinformationmodels.h>

#include <QPointer>

namespace App {

// Relays the value changes of one breaker row of the sub-metering table as
// changed(position), positions in this order: State, Name, Current,
// Current Load, Real Power, Energy, Peak Current, Peak Demand. Anything but
// a breaker relays nothing.
class SubMeteringParameterModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    SubMeteringParameterModel(Model::DataModel *dataModel, Pelmora::ISettings *settings, QObject *parent,
                              QObject *modelObject, const QString &name);
    ~SubMeteringParameterModel() override;

    int modelStatus() const override { return 0; }

Q_SIGNALS:
    void changed(int index);

private:
    QPointer<QObject> modelObject; // not owned
};

} // namespace App
