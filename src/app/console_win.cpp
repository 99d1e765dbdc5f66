#include "console.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace sorabel {

namespace {

bool usable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console a stream writes to, or null when it goes to a pipe, a file or
// nowhere.
HANDLE consoleOf(std::FILE *stream)
{
    DWORD mode = 0;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

} // namespace

QStringList startingArguments(int, char *[])
{
    QStringList arguments;
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return arguments;
}

void useStartingConsole()
{
    // Redirected output (a pipe, a file) is inherited as it is; only what
    // is not there is taken from the console of the starting program.
    const bool out = usable(STD_OUTPUT_HANDLE);
    const bool err = usable(STD_ERROR_HANDLE);
    if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out)
            std::freopen("CONOUT$", "w", stdout);
        if (!err)
            std::freopen("CONOUT$", "w", stderr);
    }
    // The same bytes as on other systems: UTF-8 and "\n", no "\r\n" added.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool writeText(std::FILE *stream, const QByteArray &utf8)
{
    const HANDLE console = consoleOf(stream);
    if (!console) {
        const bool written =
            std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream) == size_t(utf8.size());
        return std::fflush(stream) == 0 && written && !std::ferror(stream);
    }
    // A console takes characters, whatever its code page (and "\n" starts a
    // new line there).
    std::fflush(stream);
    const QString text = QString::fromUtf8(utf8);
    const auto *next = reinterpret_cast<const wchar_t *>(text.utf16());
    DWORD left = DWORD(text.size());
    while (left > 0) {
        DWORD written = 0;
        // (In pieces: older consoles refuse a long write as a whole.)
        if (!WriteConsoleW(console, next, std::min<DWORD>(left, 4096), &written, nullptr) ||
            written == 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

} // namespace sorabel
