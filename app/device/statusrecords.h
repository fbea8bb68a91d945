/*
 * Lays out fixed binary records for card settings, versions, status values and event tests as
 * structs with one-byte packing, whose fields start out as zero. Without padding, a field begins
 * right where the one before it ends, and the lines after the structs state the resulting sizes
 * and offsets. Apart from EventTestRecord the types are plain data; that one also turns a block
 * and a code into an array position and refuses positions outside the array. Each record ends in
 * its counter, so a new field belongs in front of it, and the stated size and offsets have to move
 * along.
 */
#pragma once

// Status records of the data store. Their last two bytes are a change
// counter that the store advances on every write.

#include "recordlayout.h"

#include <QtGlobal>

#pragma pack(push, 1)

// Record type 1, one per communication card (0 or 1). Fields ending in "Set"
// and the save requests are requests from the program to the card.
struct CommCardRecord
{
    quint16 reportVersion{};
    quint16 devReportVersion{};
    // The odd text widths add up to even sums: 19 and 33 bytes fill 4 to 55, so heartbeatCounter
    // starts at 56. The later text groups do the same, which keeps the integers behind them on
    // even offsets. Changing one width alone breaks that.
    char ethAddrPhysical[19]{};
    char devSlotLabel[33]{};
    quint16 heartbeatCounter{};
    quint16 nodeId{};
    quint16 operatingStatus{};
    quint16 devRequestReboot{};
    qint32 lastHeartbeatTime{};
    char systemName[65]{};
    char modelIdentity[31]{};
    char serialNumber[33]{};
    char firmwareLabel[41]{};
    // These five fields and their Set counterparts have the same order and widths, 52 bytes each:
    // 238 to 289 here, 296 to 347 there.
    quint16 ipv4Enabled{};
    quint16 ipv4ModeAddr{};
    // 16 bytes take the longest dotted IPv4 text, 15 characters, plus a terminating 0.
    char ipv4AddrNic[16]{};
    char ipv4AddrSubmask[16]{};
    char ipv4AddrGateway[16]{};
    quint16 ipv4ReqSaveSettings{};
    quint16 ipv4SaveSetStatus{};
    quint16 ipv4SaveSetError{};
    quint16 ipv4EnableSet{};
    quint16 ipv4ModeAddrSet{};
    char ipv4AddrNicSet[16]{};
    char ipv4AddrSubmaskSet[16]{};
    char ipv4AddrGatewaySet[16]{};
    quint16 ipv6CfgEnable{};
    quint16 ipv6CfgModeAddr{};
    // 46 bytes take the longest IPv6 text, 45 characters with an embedded IPv4 address, plus a
    // terminating 0.
    char ipv6AddrNic[46]{};
    char ipv6AddrSlaac[46]{};
    char ipv6AddrLinkLocal[46]{};
    char ipv6AddrDefGateway[46]{};
    quint16 ipv6ReqSaveSettings{};
    quint16 ipv6SaveSetStatus{};
    quint16 ipv6SaveSetError{};
    // Unlike in the IPv4 part, the Set fields do not mirror the reported ones: they include a
    // prefix but no SLAAC or link-local address. The two groups therefore cannot be copied as one
    // range.
    quint16 ipv6EnableSet{};
    quint16 ipv6ModeAddrSet{};
    char ipv6AddrNicSet[46]{};
    quint16 ipv6PrefixSet{};
    char ipv6AddrGatewaySet[46]{};
    quint16 orsanaCfgEnable{};
    quint16 orsanaOperatingStatus{};
    char orsanaSysSerialNumber[31]{};
    char orsanaSysTagNumber[33]{};
    char orsanaSysSiteIdentifier[34]{};
    quint16 orsanaCallType{};
    quint16 orsanaCallConnStatus{};
    quint16 orsanaCallDelayTime{};
    char orsanaLastCallDateTime[51]{};
    char orsanaNextCallDateTime[51]{};
    quint16 orsanaCallInterval{};
    quint16 orsanaSvcModeEnable{};
    quint16 orsanaReqSaveSettings{};
    quint16 orsanaSaveSettingsStatus{};
    quint16 orsanaSaveSettingsError{};
    // One byte wider than orsanaNextCallDateTime, so a copy between the two has to be limited by
    // the size of its target. The even width puts the next integer at 860 + 52 = 912.
    char orsanaNextCallTimeSet[52]{};
    quint16 orsanaCallIntervalSet{}; // minutes
    quint16 orsanaSvcModeEnableSet{};
    quint16 orsanaManualCallSet{};
    quint16 orsanaResetDelaySet{};
    quint16 orsanaResetOrsanaSet{};
    quint16 counter{};
};

// Record type 2.
struct SerialPortRecord
{
    // Both arrays are indexed by the same port number, counted from 0: "TTYO1" is element 0 and
    // "TTYO4" element 3.
    static constexpr int NumPorts = 4;

    quint16 baudRate[NumPorts]{}; // ports "TTYO1" to "TTYO4"
    quint16 address[NumPorts]{};
    quint16 timeProtocol{}; // 0, 1 or 3
    quint16 counter{};
};

// Record type 5. The texts hold at most 29 characters.
struct SystemInfoRecord
{
    // The underlying type matches the 16-bit field systemStatus. The values are not consecutive,
    // so they cannot serve as array positions.
    enum SystemStatus : quint16 { StatusNormal = 1, StatusWarning = 16, StatusAlarm = 32 };

    // 29 characters plus a terminating 0. Because the array starts zeroed, copying at most 29
    // characters into a new record leaves the text terminated.
    char model[30]{}; // holds the unit name
    char kvaRating[30]{};
    char modelNumber[30]{};
    char serialNumber[30]{};
    char siteId[30]{};
    char tagId[30]{};
    // Starts at 0, which is none of the SystemStatus values, so a record nobody has filled in
    // differs from one that reports StatusNormal.
    quint16 systemStatus{};
    quint16 mainsEventMaster{};
    quint16 testModeActive{};
    quint16 counter{};
};

// Record type 6, one per component 0-23; component 0 is this program.
struct ComponentVersionRecord
{
    static constexpr int NumTexts = 5;

    // A text of up to 31 characters keeps its terminating 0. The five texts take 5 x 32 = 160
    // bytes, which is where the counter starts.
    char versions[NumTexts][32]{};
    quint16 counter{};
};

// Record type 7.
struct FirmwareUpdateRecord
{
    qint32 updateInProcess{};
    char version[32]{};
    char imageFile[120]{};
    quint16 state{};
    quint16 coreNumber{};
    quint16 type{};
    quint16 progressPercent{};
    // Payload like the fields above it: for this record type the store rewrites only the two bytes
    // of the counter, so whoever fills in the record sets this value.
    quint16 fcs{};
    quint16 counter{};
};

// Record type 8, one per bus address 0-63.
struct NodeStatusRecord
{
    // NotCommunicating is 0, so a node record that was never written reads as not communicating.
    enum CommunicationStatus : quint16 { NotCommunicating = 0, Communicating = 1, CommunicationFailure = 2 };

    quint16 communicationStatus{};
    // Fills bytes 2 and 3, so that the 4-byte fields start at offset 4.
    quint16 reserved{};
    qint32 communicationFailureTime{}; // seconds since 1970
    qint32 receiveConfigError{};
    qint32 firmwareIncompatible{};
    // The packing matters here. With normal alignment the 4-byte fields would round the size up
    // from 18 to 20, and the counter at 16 would no longer be the last two bytes, where the store
    // puts it.
    quint16 counter{};
};

// Record type 12: internal contacts 1-8, then external contacts 1 and 2. A
// message may fill its 30 bytes without a terminating 0.
struct InputContactRecord
{
    static constexpr int NumContacts = 10;
    static constexpr int TextWidth = 30;

    // Counting from 0, internal contacts 1 to 8 are rows 0 to 7 and the external ones rows 8 and
    // 9. Reads must stop after TextWidth bytes: a search for the terminating 0 could run on into
    // the next row, and from row 9 into the counter.
    char messages[NumContacts][TextWidth]{};
    quint16 counter{};
};

// Record type 15, one per board 0-22.
struct BoardEnableRecord
{
    static constexpr int NumSlots = 13;

    qint32 boardEnabled{};
    qint32 configInitd{};
    // Indexed by slot, 0 to 12; the value is the logical id of the subfeed there. An entry left at
    // 0 cannot be told from id 0. A byte can hold ids up to 255, but subfeedBlock() has blocks for
    // 0 to 35 only.
    quint8 logicalIdMap[NumSlots]{};
    // Byte 21, which follows the 13 map entries and puts the counter at the even offset 22.
    quint8 reserved{};
    quint16 counter{};
};

// Record type 16: event flags in 55 blocks of 700 event codes, and the single
// event of the sequential form.
struct EventTestRecord
{
    // Block 0 belongs to the transformer, and blocks 19 to 54 to the subfeeds with logical ids 0
    // to 35. The panelboards use the range between, 1 to 18.
    static constexpr int NumBlocks = 55;
    static constexpr int CodesPerBlock = 700;
    static constexpr int TransformerBlock = 0;
    static constexpr int FirstSubfeedBlock = 19;

    // One byte per flag, 55 x 700 = 38500 bytes in all, so a record is better kept on the heap
    // than in a local variable.
    quint8 eventFlags[NumBlocks * CodesPerBlock]{}; // block b, code c at 700 x b + c
    qint32 component{};
    qint32 slot{};
    qint32 event{}; // 0 or less: batch form
    quint16 counter{};

    // Block and code are checked separately because the combined position is not enough: block 0
    // with code 700 would give 700, which lies inside the array but is code 0 of block 1.
    static constexpr bool isValidFlag(int block, int code)
    {
        return block >= 0 && block < NumBlocks && code >= 0 && code < CodesPerBlock;
    }
    // Block of a subfeed with the given logical id, or -1 when the id lies
    // past the record's last block (ids above 35).
    static constexpr int subfeedBlock(int logicalId)
    {
        // The limit is 55 - 19 = 36: id 35 gives block 54, the last one, and id 36 gives -1. The
        // -1 may go straight into flag() or setFlag(), since isValidFlag() rejects it.
        return logicalId >= 0 && logicalId < NumBlocks - FirstSubfeedBlock
                ? FirstSubfeedBlock + logicalId
                : -1;
    }
    // Out-of-range flags read as clear.
    bool flag(int block, int code) const
    {
        // The range check has to come first, because && then skips the array access for a position
        // outside the record.
        return isValidFlag(block, code) && eventFlags[block * CodesPerBlock + code] != 0;
    }
    // False, with nothing written, for a block or code outside the record.
    bool setFlag(int block, int code, bool on)
    {
        if (!isValidFlag(block, code))
            return false;
        // Stores exactly 0 or 1, while flag() takes any other nonzero byte as set too. The highest
        // position is 54 x 700 + 699 = 38499.
        eventFlags[block * CodesPerBlock + code] = on ? 1 : 0;
        return true;
    }
};

#pragma pack(pop)

// An offset is the one before it plus that field's width, as in 23 + 33 = 56 for heartbeatCounter.
// Inserting or widening a field shifts all offsets after it, and the size stays two more than the
// offset of the counter.
VCE_RECORD_SIZE(CommCardRecord, 924);
VCE_FIELD_AT(CommCardRecord, reportVersion, 0);
VCE_FIELD_AT(CommCardRecord, devReportVersion, 2);
VCE_FIELD_AT(CommCardRecord, ethAddrPhysical, 4);
VCE_FIELD_AT(CommCardRecord, devSlotLabel, 23);
VCE_FIELD_AT(CommCardRecord, heartbeatCounter, 56);
VCE_FIELD_AT(CommCardRecord, nodeId, 58);
VCE_FIELD_AT(CommCardRecord, operatingStatus, 60);
VCE_FIELD_AT(CommCardRecord, devRequestReboot, 62);
VCE_FIELD_AT(CommCardRecord, lastHeartbeatTime, 64);
VCE_FIELD_AT(CommCardRecord, systemName, 68);
VCE_FIELD_AT(CommCardRecord, modelIdentity, 133);
VCE_FIELD_AT(CommCardRecord, serialNumber, 164);
VCE_FIELD_AT(CommCardRecord, firmwareLabel, 197);
VCE_FIELD_AT(CommCardRecord, ipv4Enabled, 238);
VCE_FIELD_AT(CommCardRecord, ipv4ModeAddr, 240);
VCE_FIELD_AT(CommCardRecord, ipv4AddrNic, 242);
VCE_FIELD_AT(CommCardRecord, ipv4AddrSubmask, 258);
VCE_FIELD_AT(CommCardRecord, ipv4AddrGateway, 274);
VCE_FIELD_AT(CommCardRecord, ipv4ReqSaveSettings, 290);
VCE_FIELD_AT(CommCardRecord, ipv4SaveSetStatus, 292);
VCE_FIELD_AT(CommCardRecord, ipv4SaveSetError, 294);
VCE_FIELD_AT(CommCardRecord, ipv4EnableSet, 296);
VCE_FIELD_AT(CommCardRecord, ipv4ModeAddrSet, 298);
VCE_FIELD_AT(CommCardRecord, ipv4AddrNicSet, 300);
VCE_FIELD_AT(CommCardRecord, ipv4AddrSubmaskSet, 316);
VCE_FIELD_AT(CommCardRecord, ipv4AddrGatewaySet, 332);
VCE_FIELD_AT(CommCardRecord, ipv6CfgEnable, 348);
VCE_FIELD_AT(CommCardRecord, ipv6CfgModeAddr, 350);
VCE_FIELD_AT(CommCardRecord, ipv6AddrNic, 352);
VCE_FIELD_AT(CommCardRecord, ipv6AddrSlaac, 398);
VCE_FIELD_AT(CommCardRecord, ipv6AddrLinkLocal, 444);
VCE_FIELD_AT(CommCardRecord, ipv6AddrDefGateway, 490);
VCE_FIELD_AT(CommCardRecord, ipv6ReqSaveSettings, 536);
VCE_FIELD_AT(CommCardRecord, ipv6SaveSetStatus, 538);
VCE_FIELD_AT(CommCardRecord, ipv6SaveSetError, 540);
VCE_FIELD_AT(CommCardRecord, ipv6EnableSet, 542);
VCE_FIELD_AT(CommCardRecord, ipv6ModeAddrSet, 544);
VCE_FIELD_AT(CommCardRecord, ipv6AddrNicSet, 546);
VCE_FIELD_AT(CommCardRecord, ipv6PrefixSet, 592);
VCE_FIELD_AT(CommCardRecord, ipv6AddrGatewaySet, 594);
VCE_FIELD_AT(CommCardRecord, orsanaCfgEnable, 640);
VCE_FIELD_AT(CommCardRecord, orsanaOperatingStatus, 642);
VCE_FIELD_AT(CommCardRecord, orsanaSysSerialNumber, 644);
VCE_FIELD_AT(CommCardRecord, orsanaSysTagNumber, 675);
VCE_FIELD_AT(CommCardRecord, orsanaSysSiteIdentifier, 708);
VCE_FIELD_AT(CommCardRecord, orsanaCallType, 742);
VCE_FIELD_AT(CommCardRecord, orsanaCallConnStatus, 744);
VCE_FIELD_AT(CommCardRecord, orsanaCallDelayTime, 746);
VCE_FIELD_AT(CommCardRecord, orsanaLastCallDateTime, 748);
VCE_FIELD_AT(CommCardRecord, orsanaNextCallDateTime, 799);
VCE_FIELD_AT(CommCardRecord, orsanaCallInterval, 850);
VCE_FIELD_AT(CommCardRecord, orsanaSvcModeEnable, 852);
VCE_FIELD_AT(CommCardRecord, orsanaReqSaveSettings, 854);
VCE_FIELD_AT(CommCardRecord, orsanaSaveSettingsStatus, 856);
VCE_FIELD_AT(CommCardRecord, orsanaSaveSettingsError, 858);
VCE_FIELD_AT(CommCardRecord, orsanaNextCallTimeSet, 860);
VCE_FIELD_AT(CommCardRecord, orsanaCallIntervalSet, 912);
VCE_FIELD_AT(CommCardRecord, orsanaSvcModeEnableSet, 914);
VCE_FIELD_AT(CommCardRecord, orsanaManualCallSet, 916);
VCE_FIELD_AT(CommCardRecord, orsanaResetDelaySet, 918);
VCE_FIELD_AT(CommCardRecord, orsanaResetOrsanaSet, 920);
VCE_FIELD_AT(CommCardRecord, counter, 922);

VCE_RECORD_SIZE(SerialPortRecord, 20);
VCE_FIELD_AT(SerialPortRecord, baudRate, 0);
VCE_FIELD_AT(SerialPortRecord, address, 8);
VCE_FIELD_AT(SerialPortRecord, timeProtocol, 16);
VCE_FIELD_AT(SerialPortRecord, counter, 18);

VCE_RECORD_SIZE(SystemInfoRecord, 188);
VCE_FIELD_AT(SystemInfoRecord, model, 0);
VCE_FIELD_AT(SystemInfoRecord, kvaRating, 30);
VCE_FIELD_AT(SystemInfoRecord, modelNumber, 60);
VCE_FIELD_AT(SystemInfoRecord, serialNumber, 90);
VCE_FIELD_AT(SystemInfoRecord, siteId, 120);
VCE_FIELD_AT(SystemInfoRecord, tagId, 150);
VCE_FIELD_AT(SystemInfoRecord, systemStatus, 180);
VCE_FIELD_AT(SystemInfoRecord, mainsEventMaster, 182);
VCE_FIELD_AT(SystemInfoRecord, testModeActive, 184);
VCE_FIELD_AT(SystemInfoRecord, counter, 186);

// The rows are listed one by one, so a change to NumTexts or to the text width has to be followed
// here.
VCE_RECORD_SIZE(ComponentVersionRecord, 162);
VCE_FIELD_AT(ComponentVersionRecord, versions[0], 0);
VCE_FIELD_AT(ComponentVersionRecord, versions[1], 32);
VCE_FIELD_AT(ComponentVersionRecord, versions[2], 64);
VCE_FIELD_AT(ComponentVersionRecord, versions[3], 96);
VCE_FIELD_AT(ComponentVersionRecord, versions[4], 128);
VCE_FIELD_AT(ComponentVersionRecord, counter, 160);

VCE_RECORD_SIZE(FirmwareUpdateRecord, 168);
VCE_FIELD_AT(FirmwareUpdateRecord, updateInProcess, 0);
VCE_FIELD_AT(FirmwareUpdateRecord, version, 4);
VCE_FIELD_AT(FirmwareUpdateRecord, imageFile, 36);
VCE_FIELD_AT(FirmwareUpdateRecord, state, 156);
VCE_FIELD_AT(FirmwareUpdateRecord, coreNumber, 158);
VCE_FIELD_AT(FirmwareUpdateRecord, type, 160);
VCE_FIELD_AT(FirmwareUpdateRecord, progressPercent, 162);
VCE_FIELD_AT(FirmwareUpdateRecord, fcs, 164);
VCE_FIELD_AT(FirmwareUpdateRecord, counter, 166);

VCE_RECORD_SIZE(NodeStatusRecord, 18);
VCE_FIELD_AT(NodeStatusRecord, communicationStatus, 0);
VCE_FIELD_AT(NodeStatusRecord, reserved, 2);
VCE_FIELD_AT(NodeStatusRecord, communicationFailureTime, 4);
VCE_FIELD_AT(NodeStatusRecord, receiveConfigError, 8);
VCE_FIELD_AT(NodeStatusRecord, firmwareIncompatible, 12);
VCE_FIELD_AT(NodeStatusRecord, counter, 16);

VCE_RECORD_SIZE(InputContactRecord, 302);
VCE_FIELD_AT(InputContactRecord, messages[0], 0);
VCE_FIELD_AT(InputContactRecord, messages[1], 30);
VCE_FIELD_AT(InputContactRecord, messages[2], 60);
VCE_FIELD_AT(InputContactRecord, messages[3], 90);
VCE_FIELD_AT(InputContactRecord, messages[4], 120);
VCE_FIELD_AT(InputContactRecord, messages[5], 150);
VCE_FIELD_AT(InputContactRecord, messages[6], 180);
VCE_FIELD_AT(InputContactRecord, messages[7], 210);
VCE_FIELD_AT(InputContactRecord, messages[8], 240);
VCE_FIELD_AT(InputContactRecord, messages[9], 270);
VCE_FIELD_AT(InputContactRecord, counter, 300);

VCE_RECORD_SIZE(BoardEnableRecord, 24);
VCE_FIELD_AT(BoardEnableRecord, boardEnabled, 0);
VCE_FIELD_AT(BoardEnableRecord, configInitd, 4);
VCE_FIELD_AT(BoardEnableRecord, logicalIdMap, 8);
VCE_FIELD_AT(BoardEnableRecord, reserved, 21);
VCE_FIELD_AT(BoardEnableRecord, counter, 22);

// The flags end at 38500, three 4-byte fields follow, and the counter at 38512 brings the size to
// 38514.
VCE_RECORD_SIZE(EventTestRecord, 38514);
VCE_FIELD_AT(EventTestRecord, eventFlags, 0);
VCE_FIELD_AT(EventTestRecord, component, 38500);
VCE_FIELD_AT(EventTestRecord, slot, 38504);
VCE_FIELD_AT(EventTestRecord, event, 38508);
VCE_FIELD_AT(EventTestRecord, counter, 38512);
// Pins both sides of the limit: 19 + 35 = 54 must be the last block, and the next id must have
// none. Changing NumBlocks or FirstSubfeedBlock alone stops the build here.
static_assert(EventTestRecord::subfeedBlock(35) == EventTestRecord::NumBlocks - 1);
static_assert(EventTestRecord::subfeedBlock(36) == -1);
