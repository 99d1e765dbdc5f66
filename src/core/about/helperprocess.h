// Starting a helper program (the system-information program, the puzzle
// generator) the way a windowed program should.
#pragma once

class QProcess;

namespace sorabel {

// On Windows a console program started from a windowed one opens a console
// window of its own, which flashes up and takes the focus: this makes the
// process start without one (CREATE_NO_WINDOW, which Windows ignores for a
// windowed program). Nothing to do on other systems.
void startWithoutConsoleWindow(QProcess &process);

} // namespace sorabel
