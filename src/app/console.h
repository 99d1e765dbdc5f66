// Where the command line meets the system: the program's arguments, and on
// Windows the console or pipe the program was started from, which a windowed
// program does not get by itself.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdio>

namespace sorabel {

// The arguments as the system gave them (on Windows in full Unicode, not
// through the ANSI code page).
QStringList startingArguments(int argc, char *argv[]);

// Lets --help, --version, --export and --import write where they were
// started from: to the console of cmd or PowerShell, or to a pipe or file
// they were redirected to. Started from Explorer, no console window opens.
// Nothing to do on other systems.
void useStartingConsole();

// Writes UTF-8 text to stdout or stderr and flushes it: to a Windows console
// as its characters (a console shows bytes in its own code page, which is
// seldom UTF-8), to anything else the bytes as they are. Whether all of it
// was written.
bool writeText(std::FILE *stream, const QByteArray &utf8);

} // namespace sorabel
