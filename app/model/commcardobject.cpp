/*
 * Sets up the values of one communication card and supplies their translated names and state
 * texts. It uses the ModelObject constructor that lists Name and State; the card's own values are
 * not added to that list and are reached through the members. A language change replaces names and
 * texts together, then lets the base name its own values.
 */
#include "commcardobject.h"

#include "valueranges.h"

namespace model {

CommCardObject::CommCardObject(QObject *parent, int index)
    : ModelObject(parent),
      operatingState(this, QString(), QString(), {0, 3}),
      nodeId(this, QString(), QString(), WholeIntRange, QString()),
      firmwareVersion(this, QString(), QString()),
      serialNumber(this, QString(), QString()),
      macAddress(this, QString(), QString()),
      ipAddress(this, QString(), QString()),
      ipGateway(this, QString(), QString()),
      ipSubnetMask(this, QString(), QString()),
      ipNetworkMode(this, QString(), QString(), {0, 2}),
      index(index)
{
    CommCardObject::handleLanguageChanged();
}

CommCardObject::~CommCardObject() = default;

void CommCardObject::handleLanguageChanged()
{
    // The second text is a shorter form of the first; nodeId goes through setNames() because one
    // text serves as both.
    operatingState.setTranslatedNames(tr("Operating State"), tr("Op State"));
    setNames(nodeId, tr("Node ID"));
    firmwareVersion.setTranslatedNames(tr("Firmware Version"), tr("FW Version"));
    serialNumber.setTranslatedNames(tr("Serial Number"), tr("Serial No"));
    macAddress.setTranslatedNames(tr("MAC Address"), tr("MAC Addr"));
    ipAddress.setTranslatedNames(tr("Current IPV4 Address"), tr("IP Addr"));
    ipGateway.setTranslatedNames(tr("Current IPV4 Gateway"), tr("IP Def Gateway"));
    ipSubnetMask.setTranslatedNames(tr("Current IPV4 Subnet Mask"), tr("IP Subnet Mask"));
    ipNetworkMode.setTranslatedNames(tr("Current IPV4 Network Mode"), tr("IP Network Mode"));

    // One text per code: four for the range 0 to 3 and three for 0 to 2, so a new code needs its
    // range in the constructor widened too.
    operatingState.setTexts({tr("Unknown"), tr("Normal"), tr("Reboot Required"), tr("Reboot In Progress")});
    ipNetworkMode.setTexts({tr("Static"), tr("DHCP"), tr("BOOTP")});
    ModelObject::handleLanguageChanged();
}

} // namespace model
