/*
 * Groups the values of the link as direct members of one model object, which names them itself and
 * renames them through its language slot.
 */
#pragma once

#include "modelobject.h"

#include <booleanvalue.h>
#include <datevalue.h>
#include <integervaluemsg.h>

namespace model {

// The remote-service link: option state, call schedule and connection.
class Orsana : public ModelObject
{
    Q_OBJECT
public:
    explicit Orsana(QObject *parent);
    ~Orsana() override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    // The values are built in the order declared here, whatever order the constructor's list has.
    Pelmora::BooleanValue optionPresent;
    Pelmora::BooleanValue optionEnabled;
    Pelmora::BooleanValue emergency;
    Pelmora::BooleanValue operationMode;
    Pelmora::DateValue nextScheduledCall;
    Pelmora::IntegerValue callRescheduledCountdown;
    Pelmora::IntegerValueMsg connectionStatus;
    Pelmora::IntegerValueMsg callType;
};

} // namespace model
