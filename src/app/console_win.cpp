#include "console.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace sorabel {

namespace {

UINT g_oldOutputCodePage = 0;

bool usable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool isConsole(FILE *stream)
{
    DWORD mode = 0;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void restoreCodePage()
{
    SetConsoleOutputCP(g_oldOutputCodePage);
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
    // A console shows the UTF-8 as text; its code page is put back at exit,
    // since the console belongs to the program that started this one.
    if (isConsole(stdout) || isConsole(stderr)) {
        g_oldOutputCodePage = GetConsoleOutputCP();
        if (g_oldOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit(restoreCodePage);
    }
}

} // namespace sorabel
