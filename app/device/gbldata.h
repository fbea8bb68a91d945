#pragma once

// The global data store: the process-wide exchange area of the unit's
// configuration and status records. Records are addressed by type and index
// and always copied whole; callers never hold a pointer into the store.
//
// The store takes care of each record's last two bytes: configuration
// records get their FCS-16 on every write, status records a change counter
// that advances by one (wrapping at 65535) on every write. Every access is
// serialised by one lock, so a reader never sees half of a write even when
// a worker thread writes while the main thread polls.

#include "pbmrecords.h"
#include "sfmxfmrecords.h"
#include "statusrecords.h"

#include <cstddef>

enum GblDataType : unsigned {
    GblTypePbmUnitConfig = 0,
    GblTypeCommCardRecord = 1,
    GblTypeSerialPortRecord = 2,
    GblTypePbmCtConfig = 3,
    GblTypePbmPanelConfig = 4,
    GblTypeSystemInfoRecord = 5,
    GblTypeComponentVersionRecord = 6,
    GblTypeFirmwareUpdateRecord = 7,
    GblTypeNodeStatusRecord = 8,
    GblTypeSfmUnitConfig = 9,
    GblTypeSfmCtConfig = 10,
    GblTypeSfmPanelConfig = 11,
    GblTypeInputContactRecord = 12,
    GblTypeXfmUnitConfig = 13,
    GblTypeXfmCtConfig = 14,
    GblTypeBoardEnableRecord = 15,
    GblTypeEventTestRecord = 16,
    GblDataNumTypes = 17
};

// Handle of the store; it carries no data, the store's state is process-wide.
struct GblData
{
};

// Returns the store's handle, creating the store on the first call. When the
// creation fails it prints "GblDataGet: init_share!!" and still returns the
// handle; every read and write then fails with -1.
GblData *GblDataGet();
// The same creation without a handle.
void GblDataInit();
// Allocates and zero-fills every record; 0 on success (also when the store
// already exists), -1 as soon as one allocation fails, leaving no record.
int init_share();
// Frees every record. The next access creates a fresh, zeroed store.
void release_share();

// Record table.
std::size_t GblDataRecordSize(unsigned type);   // 0 for a type above 16
unsigned GblDataRecordCount(unsigned type);     // 0 for a type above 16
bool GblDataIsChecksummed(unsigned type);       // configuration types

// Copy record `index` of `type` whole into the buffer; 0, or -1 with nothing
// copied for a type above 16, an index not below the type's count (types
// with more than one record; single records ignore the index), a null
// buffer or a store whose creation failed.
int GblDataRead(unsigned type, unsigned index, void *buffer);
// Store the buffer as record `index` of `type`; first rewrites the buffer's
// last two bytes with the FCS-16 or the next change counter, so the buffer
// leaves holding exactly what the store holds. -1, with store and buffer
// untouched, under the same conditions as GblDataRead.
int GblDataWrite(unsigned type, unsigned index, void *buffer);

// Typed accessors: same effect and results as the generic pair.
int GblDataReadPbmUnitConfig(PbmUnitConfig *record, unsigned index);
int GblDataWritePbmUnitConfig(PbmUnitConfig *record, unsigned index);
int GblDataReadCommCardRecord(CommCardRecord *record, unsigned index);
int GblDataWriteCommCardRecord(CommCardRecord *record, unsigned index);
int GblDataReadSerialPortRecord(SerialPortRecord *record);
int GblDataWriteSerialPortRecord(SerialPortRecord *record);
int GblDataReadPbmCtConfig(PbmCtConfig *record, unsigned index);
int GblDataWritePbmCtConfig(PbmCtConfig *record, unsigned index);
int GblDataReadPbmPanelConfig(PbmPanelConfig *record, unsigned index);
int GblDataWritePbmPanelConfig(PbmPanelConfig *record, unsigned index);
int GblDataReadSystemInfoRecord(SystemInfoRecord *record);
int GblDataWriteSystemInfoRecord(SystemInfoRecord *record);
int GblDataReadComponentVersionRecord(ComponentVersionRecord *record, unsigned index);
int GblDataWriteComponentVersionRecord(ComponentVersionRecord *record, unsigned index);
int GblDataReadFirmwareUpdateRecord(FirmwareUpdateRecord *record);
int GblDataWriteFirmwareUpdateRecord(FirmwareUpdateRecord *record);
int GblDataReadNodeStatusRecord(NodeStatusRecord *record, unsigned index);
int GblDataWriteNodeStatusRecord(NodeStatusRecord *record, unsigned index);
int GblDataReadSfmUnitConfig(SfmUnitConfig *record, unsigned index);
int GblDataWriteSfmUnitConfig(SfmUnitConfig *record, unsigned index);
int GblDataReadSfmCtConfig(SfmCtConfig *record, unsigned index);
int GblDataWriteSfmCtConfig(SfmCtConfig *record, unsigned index);
int GblDataReadSfmPanelConfig(SfmPanelConfig *record, unsigned index);
int GblDataWriteSfmPanelConfig(SfmPanelConfig *record, unsigned index);
int GblDataReadInputContactRecord(InputContactRecord *record);
int GblDataWriteInputContactRecord(InputContactRecord *record);
int GblDataReadXfmUnitConfig(XfmUnitConfig *record, unsigned index);
int GblDataWriteXfmUnitConfig(XfmUnitConfig *record, unsigned index);
int GblDataReadXfmCtConfig(XfmCtConfig *record, unsigned index);
int GblDataWriteXfmCtConfig(XfmCtConfig *record, unsigned index);
int GblDataReadBoardEnableRecord(BoardEnableRecord *record, unsigned index);
int GblDataWriteBoardEnableRecord(BoardEnableRecord *record, unsigned index);
int GblDataReadEventTestRecord(EventTestRecord *record);
int GblDataWriteEventTestRecord(EventTestRecord *record);
