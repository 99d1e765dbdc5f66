// Boards the benchmarks work on, in reading order; '.' marks an empty cell
// in the boards of the window benchmark.
#pragma once

namespace sorabel::bench {

// A solved grid in reading order: every row, column and box holds 1..9 once.
inline constexpr char SolvedGrid[] = "534678912672195348198342567859761423426853791"
                                     "713924856961537284287419635345286179";

// The solved grid with every digit d replaced by d % 9 + 1: solved as well,
// and different from SolvedGrid in every cell.
inline constexpr char ShiftedGrid[] = "645789123783216459219453678961872534537964812"
                                      "824135967172648395398521746456397281";

// Two boards with different sums: the solved grid without the cells of index
// 3, 13, ..., 73, and without those of index 7, 17, ..., 77.
inline constexpr char SumBoardA[] = "534.789126721.534819834.567859761.234268537.1"
                                    "71392485.961537284.874196353.5286179";
inline constexpr char SumBoardB[] = "5346789.267219534.198342567.597614234.6853791"
                                    "71.924856961.372842874.963534528.179";

// Two boards full of duplicates: the solved grid with its first row all 1s,
// and with its last row all 9s.
inline constexpr char DuplicateBoardA[] = "111111111672195348198342567859761423426853791"
                                          "713924856961537284287419635345286179";
inline constexpr char DuplicateBoardB[] = "534678912672195348198342567859761423426853791"
                                          "713924856961537284287419635999999999";

// The solved grid without its main diagonal: one open cell in each row and
// column, so the last-digit fill writes all nine.
inline constexpr char DiagonalOpenBoard[] = ".346789126.219534819.342567859.614234268.3791"
                                            "71392.856961537.842874196.534528617.";

} // namespace sorabel::bench
