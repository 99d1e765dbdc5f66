// Fuzz target for puzzle texts: whatever the clipboard holds, reading it never
// crashes; a text read as a puzzle goes onto the board and its copy line reads
// back as the same puzzle; any other text gets a message saying what is wrong.
//   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DSORABEL_FUZZ=ON
//   cmake --build build/fuzz --target fuzz_puzzletext && build/fuzz/fuzz/fuzz_puzzletext
#include "board/boardmodel.h"
#include "lists/puzzletext.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace sorabel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const PuzzleReading reading = readPuzzleText(text);
    // The list reader meets the same text: it never crashes, and each puzzle
    // either reads or says what is wrong.
    for (const ListedPuzzle &puzzle : readPuzzleList(text).puzzles) {
        if (bool(puzzle.digits) == !puzzle.problem.isEmpty() || puzzle.firstLine < 1)
            std::abort();
    }
    if (!reading.digits) {
        // The message says what is wrong, after its heading.
        const QString heading =
            QStringLiteral("クリップボードの内容を問題として読み込めません。\n");
        if (!reading.message.startsWith(heading) || reading.message.size() == heading.size())
            std::abort();
        return 0;
    }
    if (reading.cellsFound != 81 || !reading.message.isEmpty())
        std::abort();
    BoardModel model;
    applyPuzzle(model, *reading.digits);
    const PuzzleReading again = readPuzzleText(boardLine(model));
    if (!again.digits || *again.digits != *reading.digits)
        std::abort();
    return 0;
}
