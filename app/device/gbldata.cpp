/*
 * Holds the records in one zero-filled block per type and copies them whole, in and out, under a
 * single mutex. Reads and writes find a record through recordLocked, which takes size and count
 * from typeTable and creates the store on first access. A write also fills the record's last two
 * bytes, with a check sequence or a counter, before storing it. After a failed creation, access is
 * refused until init_share succeeds or release_share resets the state.
 */
#include "gbldata.h"
#include "gbldata_p.h"

#include "fcs16.h"
#include "logging.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace {

struct TypeInfo
{
    std::size_t size;
    unsigned count;
    bool checksummed;
};

// Rows are found by position, so they must stay in the order of GblDataType. Each record struct
// must end in the two bytes that GblDataWrite overwrites, or a write would damage its data.
constexpr TypeInfo typeTable[GblDataNumTypes] = {
    {sizeof(PbmUnitConfig), 6, true},
    {sizeof(CommCardRecord), 2, false},
    {sizeof(SerialPortRecord), 1, false},
    {sizeof(PbmCtConfig), 6, true},
    {sizeof(PbmPanelConfig), 12, true},
    {sizeof(SystemInfoRecord), 1, false},
    {sizeof(ComponentVersionRecord), 24, false},
    {sizeof(FirmwareUpdateRecord), 1, false},
    {sizeof(NodeStatusRecord), 64, false},
    {sizeof(SfmUnitConfig), 6, true},
    {sizeof(SfmCtConfig), 6, true},
    {sizeof(SfmPanelConfig), 6, true},
    {sizeof(InputContactRecord), 1, false},
    {sizeof(XfmUnitConfig), 2, true},
    {sizeof(XfmCtConfig), 2, true},
    {sizeof(BoardEnableRecord), 23, false},
    {sizeof(EventTestRecord), 1, false},
};

// Type number whose allocation createLocked skips; -1 matches no type.
std::atomic<int> failAllocationOf{-1};

// One block of records per type. The store lives until the process ends;
// it is deliberately never destroyed so that late users at exit still find
// it.
struct Store
{
    // Failed is kept apart from NotCreated so that reads and writes don't retry the allocation on
    // each call; from Failed, only init_share tries again directly.
    enum class State { NotCreated, Created, Failed };

    std::mutex mutex;
    State state = State::NotCreated;
    std::unique_ptr<unsigned char[]> blocks[GblDataNumTypes];
};

Store &store()
{
    // The language initialises a local static once even when several threads arrive together, so
    // creating the mutex needs no guard of its own.
    static Store *const instance = new Store;
    return *instance;
}

GblData handle;

// The caller must hold s.mutex, which is not recursive, so it is not locked here. Returns 0 with
// every block in place, or -1 with none.
int createLocked(Store &s)
{
    for (unsigned type = 0; type < GblDataNumTypes; ++type) {
        const std::size_t bytes = typeTable[type].size * typeTable[type].count;
        unsigned char *block = nullptr;
        if (failAllocationOf.load() != int(type))
            block = new (std::nothrow) unsigned char[bytes](); // zero-filled
        if (!block) {
            if (type == GblTypeComponentVersionRecord || type == GblTypeFirmwareUpdateRecord) {
                std::printf("Failed create share\n");
                std::fflush(stdout);
            }
            qCCritical(lcDevice) << "cannot allocate records of type" << type;
            // Leave no half-built store behind: every access must now fail.
            for (auto &b : s.blocks)
                b.reset();
            s.state = Store::State::Failed;
            return -1;
        }
        s.blocks[type].reset(block);
    }
    s.state = Store::State::Created;
    return 0;
}

// The record's address, or null when the access must fail. A store that was
// never created is created here, so early callers find zeroed records.
unsigned char *recordLocked(Store &s, unsigned type, unsigned index)
{
    // Must come before typeTable is indexed, as a type out of range would read past the table.
    if (type >= GblDataNumTypes)
        return nullptr;
    const TypeInfo &info = typeTable[type];
    if (info.count > 1 && index >= info.count)
        return nullptr;
    // A type with one record ignores the index: index 7 of SystemInfoRecord still addresses record
    // 0.
    if (info.count == 1)
        index = 0;
    if (s.state == Store::State::NotCreated)
        createLocked(s);
    // Also catches a creation that failed just above, whose return value is not looked at.
    if (s.state != Store::State::Created)
        return nullptr;
    return s.blocks[type].get() + std::size_t(index) * info.size;
}

void createOnFirstUse()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A store already in the Failed state is left alone, so later calls don't print the message
    // again.
    if (s.state == Store::State::NotCreated && createLocked(s) != 0) {
        std::printf("GblDataGet: init_share!!\n");
        std::fflush(stdout);
    }
}

} // namespace

void gblDataFailAllocationOf(int type)
{
    failAllocationOf.store(type);
}

GblData *GblDataGet()
{
    createOnFirstUse();
    return &handle;
}

void GblDataInit()
{
    createOnFirstUse();
}

int init_share()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Existing records are kept, while a Failed store gets a fresh attempt.
    if (s.state == Store::State::Created)
        return 0;
    return createLocked(s);
}

void release_share()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto &b : s.blocks)
        b.reset();
    // This also leaves the Failed state, so the next access may create the store again.
    s.state = Store::State::NotCreated;
}

std::size_t GblDataRecordSize(unsigned type)
{
    return type < GblDataNumTypes ? typeTable[type].size : 0;
}

unsigned GblDataRecordCount(unsigned type)
{
    return type < GblDataNumTypes ? typeTable[type].count : 0;
}

bool GblDataIsChecksummed(unsigned type)
{
    return type < GblDataNumTypes && typeTable[type].checksummed;
}

int GblDataRead(unsigned type, unsigned index, void *buffer)
{
    if (!buffer)
        return -1;
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const unsigned char *record = recordLocked(s, type, index);
    if (!record) {
        qCDebug(lcDevice) << "read refused: type" << type << "index" << index;
        return -1;
    }
    std::memcpy(buffer, record, typeTable[type].size);
    return 0;
}

int GblDataWrite(unsigned type, unsigned index, void *buffer)
{
    if (!buffer)
        return -1;
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    unsigned char *record = recordLocked(s, type, index);
    if (!record) {
        qCDebug(lcDevice) << "write refused: type" << type << "index" << index;
        return -1;
    }
    const std::size_t size = typeTable[type].size;
    auto *bytes = static_cast<unsigned char *>(buffer);
    if (typeTable[type].checksummed) {
        // The sequence depends on the caller's content alone, without the last two bytes, so
        // writing the same content twice stores the same value.
        Fcs16Append(bytes, size);
    } else {
        // The count continues from the stored record, not from what the buffer carries, so a stale
        // buffer can't set it back. Stored bytes FF 00 read as 255 and become 00 01, low byte
        // first.
        const quint16 counter = quint16(record[size - 2] | (record[size - 1] << 8));
        const quint16 next = quint16(counter + 1); // 65535 wraps to 0
        bytes[size - 2] = quint8(next & 0xFF);
        bytes[size - 1] = quint8(next >> 8);
    }
    std::memcpy(record, bytes, size);
    return 0;
}

// Generates one read and one write function per record type. The compiler doesn't check that
// struct and type number belong together; a wrong pair would copy another type's size into or out
// of the struct.
#define VCE_TYPED_ACCESSORS(Record, type)                                \
    int GblDataRead##Record(Record *record, unsigned index)              \
    {                                                                    \
        return GblDataRead(type, index, record);                         \
    }                                                                    \
    int GblDataWrite##Record(Record *record, unsigned index)             \
    {                                                                    \
        return GblDataWrite(type, index, record);                        \
    }

// For types with a single record, so callers pass no index.
#define VCE_TYPED_SINGLE_ACCESSORS(Record, type)                         \
    int GblDataRead##Record(Record *record)                              \
    {                                                                    \
        return GblDataRead(type, 0, record);                             \
    }                                                                    \
    int GblDataWrite##Record(Record *record)                             \
    {                                                                    \
        return GblDataWrite(type, 0, record);                            \
    }

VCE_TYPED_ACCESSORS(PbmUnitConfig, GblTypePbmUnitConfig)
VCE_TYPED_ACCESSORS(CommCardRecord, GblTypeCommCardRecord)
VCE_TYPED_SINGLE_ACCESSORS(SerialPortRecord, GblTypeSerialPortRecord)
VCE_TYPED_ACCESSORS(PbmCtConfig, GblTypePbmCtConfig)
VCE_TYPED_ACCESSORS(PbmPanelConfig, GblTypePbmPanelConfig)
VCE_TYPED_SINGLE_ACCESSORS(SystemInfoRecord, GblTypeSystemInfoRecord)
VCE_TYPED_ACCESSORS(ComponentVersionRecord, GblTypeComponentVersionRecord)
VCE_TYPED_SINGLE_ACCESSORS(FirmwareUpdateRecord, GblTypeFirmwareUpdateRecord)
VCE_TYPED_ACCESSORS(NodeStatusRecord, GblTypeNodeStatusRecord)
VCE_TYPED_ACCESSORS(SfmUnitConfig, GblTypeSfmUnitConfig)
VCE_TYPED_ACCESSORS(SfmCtConfig, GblTypeSfmCtConfig)
VCE_TYPED_ACCESSORS(SfmPanelConfig, GblTypeSfmPanelConfig)
VCE_TYPED_SINGLE_ACCESSORS(InputContactRecord, GblTypeInputContactRecord)
VCE_TYPED_ACCESSORS(XfmUnitConfig, GblTypeXfmUnitConfig)
VCE_TYPED_ACCESSORS(XfmCtConfig, GblTypeXfmCtConfig)
VCE_TYPED_ACCESSORS(BoardEnableRecord, GblTypeBoardEnableRecord)
VCE_TYPED_SINGLE_ACCESSORS(EventTestRecord, GblTypeEventTestRecord)
