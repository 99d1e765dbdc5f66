// The board printout: the page of text that "印　刷" prints (the title, the
// collection file and problem number, and the grid drawn in characters), and
// the command that asks for a printer and prints it.
#pragma once

#include <QString>
#include <QStringList>

namespace sorabel {

class BoardModel;
class MessageSink;
class Printer;

constexpr int PrintoutLineCount = 29;

// The piece of a row line for one cell text, made by the text's length in
// characters: "  t|" for one, " t|" for two, "    |" for any other.
QString PrintoutPiece(const QString &cellText);

// The 29 lines of the page for the board's cell texts, with the collection
// window's file-name box (Text2) and problem-number box (Text1).
QStringList PrintoutLines(const BoardModel &board, const QString &collectionText2,
                          const QString &collectionText1);

// "印　刷": shows the print dialog; on cancel reports it and stops. Otherwise
// reads the collection window's two texts (loading that window hidden when it
// is not loaded) and prints the page. A printer that fails reports why.
void PrintBoard(BoardModel &model, Printer &printer, MessageSink &messages);

} // namespace sorabel
