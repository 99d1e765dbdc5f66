// The digit judgement: validate, list, sum, mark duplicates and areas, report.
#pragma once

namespace sorabel {

class BoardModel;
class MessageSink;

// One message per filled cell that is not a number text; true when none.
bool SuujiOk(const BoardModel &model, MessageSink &messages);
// Filled cells holding 0 outside ColorArea become ColorBlank.
void PaintZeroCells(BoardModel &model);
// The action of btnSuujiHantei(digit), digit 1..9. False when it did not
// run: no such digit, or the validation refused the board.
bool JudgeDigit(BoardModel &model, int digit, MessageSink &messages);

} // namespace sorabel
