#pragma once

#include <parameterinformationmodels.h>

#include <QAtomicInt>
#include <QPointer>

namespace App {

// Relays the value changes of one row of the metering system table: each
// value of the row's objects, by its position in the value list, becomes
// changed(position).
//
//   position  board or transformer   input        subfeed breaker
//   0         board State            board State  breaker State
//   1         board Name             board Name   breaker Name
//   2         board Frequency        same         board Frequency
//   3         board Voltage (L-L)    same         board Voltage (L-L)
//   4         board Current          -            breaker Current
//   5         board Load             -            breaker Current Load
//   6         board Real Power       -            breaker Apparent Power
//   7         board Peak Current     -            breaker Peak Current
//   8         board Peak Demand      -            breaker Peak Demand
//
// The relay follows its values only from the first connection to changed():
// the system table watches the values itself, so an unwatched relay costs a
// value change nothing.
class SystemMeteringParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    enum Kind { BoardKind = 0, InputKind = 1 };

    SystemMeteringParameterInformationModel(Model::DataModel *dataModel, Pelmora::ISettings *settings,
                                            QObject *parent, QObject *modelObject, const QString &name,
                                            int kind);
    ~SystemMeteringParameterInformationModel() override;

    int modelStatus() const override { return 0; }

Q_SIGNALS:
    void changed(int index);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    QPointer<QObject> modelObject; // not owned
    QAtomicInt relaying;          // set once the values are followed
};

} // namespace App
