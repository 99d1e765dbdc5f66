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

// The console handles taken from the starting program's console for
// standard output and standard error, where the program had none.
HANDLE g_takenOut = nullptr;
HANDLE g_takenErr = nullptr;

// The console a stream writes to, or null when it goes to a pipe, a file or
// nowhere. (GetConsoleMode needs a handle that may also read.)
HANDLE consoleOf(std::FILE *stream)
{
    HANDLE handle = stream == stdout ? g_takenOut : stream == stderr ? g_takenErr : nullptr;
    if (!handle)
        handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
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
    // (A windowed program started by "start /wait" has no standard handles
    // at all, and its C library's streams cannot be reopened on the console:
    // the text goes to the console's own handle.)
    if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            if (!out) {
                g_takenOut = console;
                SetStdHandle(STD_OUTPUT_HANDLE, console);
                std::freopen("CONOUT$", "w", stdout);
            }
            if (!err) {
                g_takenErr = console;
                SetStdHandle(STD_ERROR_HANDLE, console);
                std::freopen("CONOUT$", "w", stderr);
            }
        }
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
