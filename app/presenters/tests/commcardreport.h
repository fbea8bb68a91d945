#pragma once

// A communication card reporting an operating state (0: none, 1: normal)
// and its identity, on DHCP, as its status frames would show it. Card n
// has node 40 + n and the addresses 10.0.n.5/16 with gateway 10.0.n.1.

#include <commcardobject.h>

#include <QString>

inline void reportCommCard(model::CommCardObject &object, int card, int state, const QString &name)
{
    object.setName(name);
    object.nodeId.setValue(40 + card);
    object.firmwareVersion.setValue(QStringLiteral("2.%1.0").arg(card));
    object.serialNumber.setValue(QStringLiteral("SN-%1").arg(card));
    object.macAddress.setValue(QStringLiteral("00:1B:44:11:3A:B%1").arg(card));
    object.ipNetworkMode.setValue(1); // DHCP
    object.ipAddress.setValue(QStringLiteral("10.0.%1.5").arg(card));
    object.ipSubnetMask.setValue(QStringLiteral("255.255.0.0"));
    object.ipGateway.setValue(QStringLiteral("10.0.%1.1").arg(card));
    object.operatingState.setValue(state);
}
