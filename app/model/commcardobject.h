/*
 * Declares a communication card as a set of value members with a fixed index, all living as long
 * as the card.
 */
#pragma once

#include "modelobject.h"

#include <integervaluemsg.h>

namespace model {

// One communication card (index 0 or 1) with its network identity.
class CommCardObject : public ModelObject
{
    Q_OBJECT
public:
    CommCardObject(QObject *parent, int index);
    ~CommCardObject() override;

public Q_SLOTS:
    void handleLanguageChanged() override;

public:
    // Codes 0 to 3, with their texts set in handleLanguageChanged().
    Pelmora::IntegerValueMsg operatingState;
    Pelmora::IntegerValue nodeId;
    Pelmora::StringValue firmwareVersion;
    Pelmora::StringValue serialNumber;
    Pelmora::StringValue macAddress;
    Pelmora::StringValue ipAddress;
    Pelmora::StringValue ipGateway;
    Pelmora::StringValue ipSubnetMask;
    Pelmora::IntegerValueMsg ipNetworkMode;
    // Const, so a card object cannot be moved to the other slot.
    const int index;
};

} // namespace model
