#include "console.h"

#include "commandline.h"

namespace sorabel {

QStringList startingArguments(int argc, char *argv[])
{
    return argumentsOf(argc, argv);
}

void useStartingConsole() {}

} // namespace sorabel
