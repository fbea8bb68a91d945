/*
 * Turns three kinds of status record from the global data store into table rows. A static array
 * per record type pairs row labels with field types and byte offsets, so a record's layout is
 * written down in one place. Each model copies its record, hands the copy to setRows() with the
 * matching array and then builds the table name from that same copy. This runs at the end of
 * construction and again on a language change; between those moments the rows keep the values read
 * last.
 */
#include "statusrecordtables.h"

#include "recordcopy_p.h"

namespace App {

namespace {

using namespace Field;

// Byte 21 is padding and shows in no row.
const RecordField boardEnableRows[] = {
    i32("Board Enabled", 0),
    i32("Config Initd", 4),
    u8Array("Logical ID Map", 8, 13),
    u16("Structure Version", 22),
};

// Bytes 2-3 are padding. The failure time is shown unsigned, the two error
// words signed.
const RecordField nodeStatusRows[] = {
    u16("Communication Status", 0),
    u32("Communication Failure Time", 4),
    i32("Receive Config Error", 8),
    i32("Firmware Incompatible", 12),
    u16("Structure Version", 16),
};

// A text runs up to the next field. The record's last word shows only in
// the table's name.
const RecordField commCardRows[] = {
    u16("Report Version", 0),
    u16("Dev Report Version", 2),
    text("Eth Addr Physical", 4, 19),
    text("Dev Slot Label", 23, 33),
    u16("Heartbeat Counter", 56),
    u16("Node ID", 58),
    u16("Operating Status", 60),
    u16("Dev Request Reboot", 62),
    u32("Last Heartbeat Time", 64),
    text("System Name", 68, 65),
    text("Model Identity", 133, 31),
    text("Serial Number", 164, 33),
    text("Firmware Label", 197, 41),
    u16("IPv4 Enabled", 238),
    u16("IPv4 Mode Addr", 240),
    text("IPv4 Addr Nic", 242, 16),
    text("IPv4 Addr Submask", 258, 16),
    text("IPv4 Addr Gateway", 274, 16),
    u16("IPv4 Req Save Settings", 290),
    u16("IPv4 Save Set. Status", 292),
    u16("IPv4 Save Set. Error", 294),
    u16("IPv4 Enable Set", 296),
    u16("IPv4 Mode Addr Set", 298),
    text("IPv4 Addr Nic Set", 300, 16),
    text("IPv4 Addr Submask Set", 316, 16),
    text("IPv4 Addr Gateway Set", 332, 16),
    u16("IPv6 Cfg Enable", 348),
    u16("IPv6 Cfg Mode Addr", 350),
    text("IPv6 Addr Nic", 352, 46),
    text("IPv6 Addr SLAAC", 398, 46),
    text("IPv6 Addr Link Local", 444, 46),
    text("IPv6 Addr Def Gateway", 490, 46),
    u16("IPv6 Req Save Settings", 536),
    u16("IPv6 Save Set. Status", 538),
    u16("IPv6 Save Set. Error", 540),
    u16("IPv6 Enable Set", 542),
    u16("IPv6 Mode Addr Set", 544),
    text("IPv6 Addr Nic Set", 546, 46),
    u16("IPv6 Prefix Set", 592),
    text("IPv6 Addr Gateway Set", 594, 46),
    u16("Orsana Cfg Enable", 640),
    u16("Orsana Operating Status", 642),
    text("Orsana Sys Serial Number", 644, 31),
    text("Orsana Sys Tag Number", 675, 33),
    text("Orsana Sys Site Identifier", 708, 34),
    u16("Orsana Call Type", 742),
    u16("Orsana Call Conn. Status", 744),
    u16("Orsana Call Delay Time", 746),
    text("Orsana Last Call DateTime", 748, 51),
    text("Orsana Next Call DateTime", 799, 51),
    u16("Orsana Call Interval", 850),
    u16("Orsana Svc Mode Enable", 852),
    u16("Orsana Req Save Settings", 854),
    u16("Orsana Save Settings Status", 856),
    u16("Orsana Save Settings Error", 858),
    text("Orsana Next Call Time Set", 860, 52),
    u16("Orsana Call Interval Set", 912),
    u16("Orsana SvcMode Enable Set", 914),
    u16("Orsana Manual Call Set", 916),
    u16("Orsana Reset Delay Set", 918),
    u16("Orsana Reset Orsana Set", 920),
};

} // namespace

// The index is const, so an object shows the same board's record for its whole life; another board
// needs another object.
BoardEnabledParameterInformationModel::BoardEnabledParameterInformationModel(Model::DataModel *model,
                                                                             Pelmora::ISettings *settings,
                                                                             QObject *parent, const QString &name,
                                                                             int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , tableName(name)
{
    // Inside a constructor the virtual call ends at this class's own version, even when a derived
    // object is being built. A subclass that overrides it has to fill its own rows. The call
    // stands in the body because it needs recordIndex and tableName already set.
    handleLanguageChanged();
}

BoardEnabledParameterInformationModel::~BoardEnabledParameterInformationModel() = default;

void BoardEnabledParameterInformationModel::handleLanguageChanged()
{
    // One copy serves both the rows and the name, so the change counter in the name belongs to the
    // values shown. With two reads, a write in between could pair old rows with a new counter.
    const QByteArray record = recordCopy(GblDataReadBoardEnableRecord, GblTypeBoardEnableRecord, recordIndex);
    setRows(record, 0, boardEnableRows);
    // Starts from the name given at construction, not from the one shown: that one already carries
    // a counter, and a further one would be added at each language change.
    setModelName(recordModelName(tableName, record));
}

BoardCommunicationParameterInformationModel::BoardCommunicationParameterInformationModel(
    Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent, const QString &name, int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
    , tableName(name)
{
    handleLanguageChanged();
}

BoardCommunicationParameterInformationModel::~BoardCommunicationParameterInformationModel() = default;

void BoardCommunicationParameterInformationModel::handleLanguageChanged()
{
    const QByteArray record = recordCopy(GblDataReadNodeStatusRecord, GblTypeNodeStatusRecord, recordIndex);
    // The rows need no entry for the gap: the status word fills bytes 0-1, and the 32-bit failure
    // time starts at its aligned offset 4.
    setRows(record, 0, nodeStatusRows);
    setModelName(recordModelName(tableName, record));
}

// Keeps no copy of the given name, unlike the two models above, as its title is built from
// modelLookupName().
MonAgentInfoParameterInformationModel::MonAgentInfoParameterInformationModel(Model::DataModel *model,
                                                                             Pelmora::ISettings *settings,
                                                                             QObject *parent, const QString &name,
                                                                             int recordIndex)
    : ParameterInformationModels(model, settings, parent, name)
    , recordIndex(recordIndex)
{
    handleLanguageChanged();
}

MonAgentInfoParameterInformationModel::~MonAgentInfoParameterInformationModel() = default;

void MonAgentInfoParameterInformationModel::handleLanguageChanged()
{
    const QByteArray record = recordCopy(GblDataReadCommCardRecord, GblTypeCommCardRecord, recordIndex);
    // The offsets chain: the Ethernet address takes 19 bytes from 4 and ends where the slot label
    // starts, at 23, and 23 + 33 gives 56, the heartbeat counter. A changed length must move the
    // offsets after it.
    setRows(record, 0, commCardRows);
    setModelName(recordModelName(modelLookupName(), record));
}

} // namespace App
