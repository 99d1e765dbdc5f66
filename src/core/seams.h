// The seams: small interfaces to what the platform provides (message boxes,
// dialogs, printer, system lookups). Core operations that need one take it as
// a parameter, so they never construct a dialog themselves and tests can
// answer them.
#pragma once

#include "seams_registry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sorabel {

struct SheetBoard; // print/sheet.h

// Title of every message box and of the About window.
inline const QString AppTitle = QStringLiteral("ソラベル");

class MessageSink
{
public:
    virtual ~MessageSink() = default;
    // Shows a modal message with an OK button titled AppTitle; returns when closed.
    virtual void showMessage(const QString &text) = 0;
};

// The print dialog and the printer it leaves chosen.
class Printer
{
public:
    virtual ~Printer() = default;
    // Shows the print dialog (printing to a file is not offered); false when
    // the user cancels it.
    virtual bool choosePrinter() = 0;
    // Prints the lines from the top of one page, one line per line height, on
    // the chosen printer and ends the document. Returns why it failed, or
    // nothing when the page went to the printer.
    virtual std::optional<QString> printPage(const QStringList &lines) = 0;

    // The print dialog of the drawn sheets, which may print to a PDF file;
    // false when the user cancels it.
    virtual bool chooseSheetPrinter() = 0;
    // Draws the boards that `source` hands over (print/sheet.h's SheetSource),
    // `perPage` to a page, on the printer chosen for the sheets, and ends the
    // document. Returns why it failed, or nothing.
    virtual std::optional<QString>
    printSheets(const std::function<bool(const std::function<void(const SheetBoard &)> &)> &source,
                int perPage) = 0;
};

// Starts a program by its path.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts the program at path with no arguments, without waiting for it.
    // The path is passed as one argument and never through a shell. False
    // when the program cannot be started.
    virtual bool startProgram(const QString &path) = 0;
};

// The file-open dialog of the collection window: no filter, no title, and the
// name of a file that does not exist yet may be typed.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // Shows the dialog modally, starting without a file name; returns the
    // chosen path, or an empty text when the user cancelled.
    virtual QString chooseFile() = 0;
};

// Everything the program asks of the platform, handed to the windows when
// they are built: main.cpp passes the real implementations, tests their doubles.
struct Seams
{
    MessageSink &messages;
    Printer &printer;
    Registry &registry; // seams_registry.h
    Launcher &launcher;
    FileChooser &files;
};

} // namespace sorabel
