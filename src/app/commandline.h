// The program's command line:
//   sorabel [FILE]              the windows, with FILE chosen as the collection file
//   sorabel --export FILE       every problem of FILE on standard output
//   sorabel --import LIST FILE  every puzzle of LIST added to FILE
//   sorabel --print-pdf FILE RANGE OUT [--per-page N]  problems drawn to a PDF
//   sorabel --help, --version
// Everything but the windows runs without a display, so main() reads the
// command line before it makes the application object.
#pragma once

#include <QString>
#include <QStringList>

namespace sorabel {

struct CommandLine
{
    enum class Action { Window, Help, Version, Export, Import, PrintPdf, Error };
    Action action = Action::Window;
    QString file;  // FILE: the collection file (may be empty for the windows)
    QString list;  // LIST of --import
    QString range; // RANGE of --print-pdf
    QString out;   // OUT of --print-pdf
    int perPage = 0;
    QString error; // for Error: one line for standard error
};

// The arguments as main() received them, program name first.
QStringList argumentsOf(int argc, char *argv[]);

CommandLine parseCommandLine(const QStringList &arguments);

// Carries out everything but Action::Window, without a window and needing
// no display; returns the exit status: 0 done, 1 failed, 2 a wrong command.
int runWithoutWindow(const CommandLine &command);

} // namespace sorabel
