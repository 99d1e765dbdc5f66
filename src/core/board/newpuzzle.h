// New puzzles from the generator qqwing, a program of its own (Debian package
// qqwing) that this program runs and never links. The rules of the menu
// "新しい問題": the four levels and what each puts in the problem's header,
// where the program is looked for, how it is called, and how its output goes
// onto the board: as a pasted puzzle does, in one undo step.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sorabel {

class BoardModel;
class MessageSink;

enum class PuzzleLevel { Simple, Easy, Intermediate, Expert };
constexpr PuzzleLevel PuzzleLevels[] = {PuzzleLevel::Simple, PuzzleLevel::Easy,
                                        PuzzleLevel::Intermediate, PuzzleLevel::Expert};

struct LevelInfo
{
    QString menuText;   // "むずかしい(&3)"
    QString name;       // "むずかしい"
    QString qqwingName; // "intermediate", the value of --difficulty
    QString difficulty; // what the difficulty box TB_NUN shows: "1" .. "4"
};
LevelInfo levelInfo(PuzzleLevel level);

// The generator's name, and the longest a puzzle may take to come.
inline const QString GeneratorName = QStringLiteral("qqwing");
constexpr int GeneratorTimeoutMs = 10000;

// Where the generator is: on PATH, then in `besideDir` (the folder of the
// program's own executable, where the Windows downloads put qqwing.exe).
// Empty when it is in neither.
QString findGenerator(const QString &besideDir);
// qqwing --generate 1 --difficulty <level> --one-line
QStringList generatorArguments(PuzzleLevel level);

// How a run of the generator ended.
struct GeneratorResult
{
    enum class Outcome {
        Finished,      // it exited by itself: exitCode and output tell the rest
        Missing,       // not found (findGenerator)
        NotStarted,    // found, but the system would not start it: reason says why
        TimedOut,      // no end within GeneratorTimeoutMs; it was stopped
        Crashed,       // it died of a signal or a fault
        TooMuchOutput, // it wrote far more than one puzzle; it was stopped
    };
    Outcome outcome = Outcome::Finished;
    int exitCode = 0;
    QByteArray output; // standard output
    QByteArray errors; // standard error
    QString reason;
};
// Output beyond this is not a puzzle (the run is stopped).
constexpr int GeneratorOutputLimit = 64 * 1024;

// Puts the puzzle of a finished run on the board as Ctrl+Shift+V does (the
// givens locked, every other cell empty and unlocked, no candidates), with
// the header: description "新しい問題（むずかしい）", the level's difficulty,
// no problem number and diagonal mode off, since the puzzle is an ordinary
// one. All in one undo step. Any other result, or output that is not one
// puzzle, changes nothing and is told in a message; false then.
bool PlaceNewPuzzle(BoardModel &model, PuzzleLevel level, const GeneratorResult &result,
                    MessageSink &messages);

// The description a new puzzle of `level` gets.
QString newPuzzleDescription(PuzzleLevel level);

} // namespace sorabel
