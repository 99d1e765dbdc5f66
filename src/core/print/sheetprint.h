// The commands of the menu "印刷(&P)": the board on screen as a drawn grid,
// and problems of the collection file several to a page, through the print
// dialog that may print to a PDF file.
#pragma once

#include <QString>

namespace sorabel {

class BoardModel;
class MessageSink;
class Printer;

// "盤面を図で印刷(&G)...": the print dialog, then the board on one page. A
// cancelled dialog prints nothing and says nothing; a printer that fails
// reports why.
void PrintBoardSheet(const BoardModel &model, Printer &printer, MessageSink &messages);

// The collection file "問題集から印刷(&C)..." prints from: the file chosen in
// the collection window, else the one the main window names; empty when no
// file was chosen in this run.
QString sheetCollectionFile(const BoardModel &model);

// "問題集から印刷(&C)...": the problems of sheetCollectionFile() in the range
// `rangeText` ("7", "3-10", "1-"), `perPage` to a page. A range that does not
// read is reported and false returned before any dialog (so that the range
// can be mended); otherwise the print dialog, then the pages. What was left
// out, an empty selection and a failing printer are reported. True once the
// range was read.
bool PrintCollectionSheets(const BoardModel &model, const QString &rangeText, int perPage,
                           Printer &printer, MessageSink &messages);

} // namespace sorabel
