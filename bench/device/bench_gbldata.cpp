// Writing and reading back every configuration record through the data
// store, against a plain copy of the same bytes with the same checksum.
// The store's extra cost is its lock and its range checks.

#include "fcs16.h"
#include "gbldata.h"

#include "ratio.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Slot
{
    unsigned type;
    unsigned index;
    std::size_t size;
};

// Every configuration record of the store, each with its own buffer.
struct ConfigRecords
{
    ConfigRecords()
    {
        for (unsigned type = 0; type < GblDataNumTypes; ++type) {
            if (!GblDataIsChecksummed(type))
                continue;
            for (unsigned index = 0; index < GblDataRecordCount(type); ++index) {
                const std::size_t size = GblDataRecordSize(type);
                slots.push_back({type, index, size});
                std::vector<unsigned char> bytes(size);
                for (std::size_t i = 0; i < size; ++i)
                    bytes[i] = static_cast<unsigned char>(i * 13 + type + index);
                buffers.push_back(std::move(bytes));
                readBack.emplace_back(size);
                total += size;
            }
        }
    }

    std::vector<Slot> slots;
    std::vector<std::vector<unsigned char>> buffers;
    std::vector<std::vector<unsigned char>> readBack;
    std::size_t total = 0;
};

void BM_StoreWriteRead(benchmark::State &state)
{
    GblDataGet();
    ConfigRecords records;
    for (auto _ : state) {
        for (std::size_t i = 0; i < records.slots.size(); ++i) {
            const Slot &slot = records.slots[i];
            GblDataWrite(slot.type, slot.index, records.buffers[i].data());
            GblDataRead(slot.type, slot.index, records.readBack[i].data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(records.total));
    state.counters["records"] = double(records.slots.size());
}

void BM_MemcpyWithFcs(benchmark::State &state)
{
    ConfigRecords records;
    std::vector<std::vector<unsigned char>> plain;
    for (const Slot &slot : records.slots)
        plain.emplace_back(slot.size);
    for (auto _ : state) {
        for (std::size_t i = 0; i < records.slots.size(); ++i) {
            const std::size_t size = records.slots[i].size;
            Fcs16Append(records.buffers[i].data(), size);
            std::memcpy(plain[i].data(), records.buffers[i].data(), size);
            std::memcpy(records.readBack[i].data(), plain[i].data(), size);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(records.total));
    state.counters["records"] = double(records.slots.size());
}

BENCHMARK(BM_StoreWriteRead);
BENCHMARK(BM_MemcpyWithFcs);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 1.5;

int main(int argc, char **argv)
{
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("configuration store write and read against a copy with checksum", "BM_StoreWriteRead",
                         "BM_MemcpyWithFcs", Limit);
    });
}
