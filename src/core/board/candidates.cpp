/*
 * Works out, toggles and clears candidate marks, storing them through BoardModel::setCandidates().
 * The commands open an UpdateScope only once they are going to act, so a refused toggle emits no
 * updateFinishing().
 */
#include "board/candidates.h"

#include "board/boardmodel.h"
#include "board/cellnumbers.h"
#include "board/readings.h"

#include <QStringList>

namespace sorabel {

// Works on the floor, so a cell reading 5.9 counts as 5; a missing floor or one outside 1 to 9
// gives 0.
int placedDigit(const CellNumber &cell)
{
    return cell.floor && *cell.floor >= 1 && *cell.floor <= 9 ? *cell.floor : 0;
}

// Starts from all nine digits and strikes those seen: with 1, 2 and 3 in view, 0x3FE loses 0x0E
// and leaves 0x3F0, digits 4 to 9. The cell's own digit is not struck.
Candidates openDigits(const BoardModel &model, int index)
{
    const bool diagonal = model.diagonalMode();
    Candidates open = AllCandidates;
    for (int j = 0; j < CellCount; ++j) {
        if (!cellsSee(index + 1, j + 1, diagonal))
            continue;
        if (const int digit = placedDigit(model.cellNumber(j)))
            open &= Candidates(~candidateBit(digit));
    }
    return open;
}

bool ToggleCandidate(BoardModel &model, int index, int digit)
{
    if (IsFilled(model.cellText(index)))
        return false;
    UpdateScope scope(model);
    model.setCandidates(index, model.candidates(index) ^ candidateBit(digit));
    return true;
}

void ClearCellCandidates(BoardModel &model, int index)
{
    UpdateScope scope(model);
    model.setCandidates(index, NoCandidates);
}

int FillCandidates(BoardModel &model)
{
    UpdateScope scope(model);
    int cells = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (IsFilled(model.cellText(i)))
            continue;
        // Depends on placed digits alone, not on marks, so the order of filling does not matter. A
        // cell with no open digit loses its old marks and is not counted.
        const Candidates open = openDigits(model, i);
        model.setCandidates(i, open);
        cells += open != NoCandidates ? 1 : 0;
    }
    return cells;
}

void ClearAllCandidates(BoardModel &model)
{
    if (!model.hasCandidates())
        return; // as for every list --import puts on its board
    UpdateScope scope(model);
    for (int i = 0; i < CellCount; ++i)
        model.setCandidates(i, NoCandidates);
}

QString candidateDigitsText(Candidates candidates)
{
    QStringList digits;
    for (int d = 1; d <= 9; ++d) {
        if (candidates & candidateBit(d))
            digits.append(QString(QChar(u'0' + d)));
    }
    return digits.join(QLatin1Char(' '));
}

} // namespace sorabel
