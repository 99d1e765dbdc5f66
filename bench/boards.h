// Boards the benchmarks work on.
#pragma once

namespace sorabel::bench {

// A solved grid in reading order: every row, column and box holds 1..9 once.
inline constexpr char SolvedGrid[] = "534678912672195348198342567859761423426853791"
                                     "713924856961537284287419635345286179";

} // namespace sorabel::bench
