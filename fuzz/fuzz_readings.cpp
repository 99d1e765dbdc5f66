// Fuzz target for the readings of cell texts: whatever a user types into a
// cell, the readings never crash and agree with each other.
//   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DSORABEL_FUZZ=ON
//   cmake --build build/fuzz --target fuzz_readings && build/fuzz/fuzz/fuzz_readings
#include "board/cellnumbers.h"
#include "board/readings.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace sorabel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool number = IsNumberText(text);
    const auto value = NumberValue(text);
    const auto floor = FloorValue(text);
    const auto round = RoundValue(text);
    if (number != value.has_value() || number != floor.has_value() || number != round.has_value())
        std::abort();
    // Where a double still holds every integer, the roundings stay within one of the value.
    if (number && std::fabs(*value) < 1e15 &&
        (*floor > *value || *floor + 1.0 <= *value || std::fabs(*round - *value) > 0.5))
        std::abort();

    const CellNumber cell = readCellNumber(text);
    if (cell.filled != IsFilled(text) || cell.number != (cell.filled && number))
        std::abort();
    if (cell.floor != (cell.filled ? fitInt16(floor) : std::nullopt))
        std::abort();
    if (cell.round != (cell.filled ? fitInt16(round) : std::nullopt))
        std::abort();
    return 0;
}
