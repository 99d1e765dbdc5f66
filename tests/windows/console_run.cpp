// Runs a command line in a console of its own, as a user does in a console
// window, and prints what the console then shows (its screen buffer, line by
// line, as UTF-8) and the command's exit status. This shows what a console
// really displays, which the bytes of a redirected output do not.
//   console_run.exe "COMMAND LINE"
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: console_run.exe \"COMMAND LINE\"\n", stderr);
        return 2;
    }
    // What this program prints goes where it was started from (a pipe).
    const HANDLE report = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (!AllocConsole()) {
        std::fprintf(stderr, "console_run: no console (%lu)\n", GetLastError());
        return 2;
    }
    const HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) {
        std::fprintf(stderr, "console_run: no screen buffer (%lu)\n", GetLastError());
        return 2;
    }
    // An empty screen, in the code page of a Japanese system.
    DWORD written = 0;
    FillConsoleOutputCharacterW(screen, L' ', DWORD(info.dwSize.X) * DWORD(info.dwSize.Y), {0, 0},
                                &written);
    SetConsoleCursorPosition(screen, {0, 0});
    SetConsoleOutputCP(932);

    // The command inherits the console, as one typed in cmd does.
    std::wstring line = argv[1];
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process)) {
        std::fprintf(stderr, "console_run: the command did not start (%lu)\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, 120000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    GetConsoleScreenBufferInfo(screen, &info);
    std::string shown;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        std::vector<wchar_t> cells(size_t(info.dwSize.X));
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, cells.data(), DWORD(cells.size()), {0, y}, &read);
        std::wstring text(cells.data(), read);
        while (!text.empty() && text.back() == L' ')
            text.pop_back();
        shown += utf8(text) + "\n";
    }
    shown += "exit status " + std::to_string(status) + "\n";
    DWORD out = 0;
    WriteFile(report, shown.data(), DWORD(shown.size()), &out, nullptr);
    return 0;
}
