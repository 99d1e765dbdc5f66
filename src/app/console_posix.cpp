/*
 * Decodes arguments through argumentsOf and writes UTF-8 bytes to the stream unconverted.
 */
#include "console.h"

#include "commandline.h"

namespace sorabel {

QStringList startingArguments(int argc, char *argv[])
{
    return argumentsOf(argc, argv);
}

void useStartingConsole() {}

bool writeText(std::FILE *stream, const QByteArray &utf8)
{
    const bool written =
        std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream) == size_t(utf8.size());
    // The flush stands first so that it runs even after a short write; buffered bytes may fail
    // only here.
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

} // namespace sorabel
