// What a screen reader says after each command: one sentence in Japanese,
// made from the model once the command has run (and, where the sentence
// tells what changed, from a picture of the board taken before it ran).
#pragma once

#include "board/candidates.h"

#include <QString>
#include <array>
#include <bitset>

namespace sorabel {

class BoardModel;

// The board as the sentences compare it: the cell texts and the header of
// the loaded problem.
struct BoardPicture
{
    std::array<QString, 81> cells;
    std::bitset<81> readOnly;
    std::array<Candidates, 81> candidates{};
    QString problemNumber; // lblMondaiNum
    QString Text3;         // the collection window's next free number
    static BoardPicture of(const BoardModel &model);
};

// A cell as it is heard, its content then its place (board/cellspeech.h):
// "5、3行4列", "空、3行4列".
QString cellSentence(const BoardModel &model, int index);

// Ctrl+1 .. Ctrl+9: "候補 3 を加えました" or "候補 3 を消しました" as the
// cell now holds the candidate or not; toggled false: why nothing changed.
QString candidateToggleSentence(const BoardModel &model, int index, int digit, bool toggled);
// Ctrl+0.
QString cellCandidatesClearedSentence();
// "候補を記入": how many cells got candidates.
QString candidateFillSentence(int cells);
// "候補をすべて消す".
QString candidatesClearedSentence();

// "新しい問題": the puzzle put on and its givens.
QString newPuzzleSentence(const BoardModel &model);

// btnSuujiHantei(digit), places first and counts last: each box, row and
// column with one place left for the digit ("8：ブロック7は7行1列だけ"), or
// none, then how many places are left, how many of the digit stand, how many
// digits are done (also when all nine are) and how many cells are filled.
QString judgementSentence(const BoardModel &model, int digit);
// A judgement key pressed while the judgement buttons are hidden.
QString judgementOffSentence();
// A key typed on a given cell.
QString givenRefusedSentence();
// A command's key while its button is hidden ("縦横領域" without "数字判定").
QString commandHiddenSentence();
// Alt+G: row -1 asks for the row, a row 1..9 for the column, 0 is a cancel.
QString goToSentence(int row, int column);
// "同じ数字": the cells that hold a digit twice in one unit, then their count.
QString duplicatesSentence(const BoardModel &model);
// "和　45": how many rows, columns and boxes add up to 45.
QString sumsSentence(const BoardModel &model);
// "縦横領域": the rows, columns and boxes (and diagonals) of the judged
// digit, then how many cells they cover.
QString areasSentence(const BoardModel &model);
// "最終数字": each cell it filled with its digit, then their count.
QString lastDigitSentence(const BoardPicture &before, const BoardModel &model);

enum class Cleared { Digits, Colors, Checks, All };
QString clearSentence(Cleared what);

// Ctrl+Z (redo false) or Ctrl+Y: what came back, or that there was nothing
// to take back (done false). Cells whose candidates alone came back are
// told apart: one by its place and marks, more by their count.
QString restoreSentence(const BoardPicture &before, const BoardModel &model, bool redo, bool done);
// Ctrl+Shift+V: the puzzle put on and its givens.
QString pasteSentence(const BoardModel &model);

// "問題集ファイルの選択": the file and the number the next write takes.
QString fileChosenSentence(const BoardModel &model);
// Whether "読み込み" put a problem on the board (else it did nothing).
bool problemRead(const BoardPicture &before, const BoardModel &model);
// "読み込み": the problem now on the board, or why none was read.
QString readSentence(const BoardPicture &before, const BoardModel &model);
// "書き込み": the number the board went under, or why it was not written.
QString writeSentence(const BoardPicture &before, const BoardModel &model);

} // namespace sorabel
