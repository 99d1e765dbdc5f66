// Asks the window titled ARGUMENT for its UI Automation root, as a UI
// Automation client (a screen reader) does first: Qt's UI Automation layer
// passes events on only after that request.
//   uia_ping.exe TITLE
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: uia_ping.exe TITLE\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fputs("uia_ping: no such window\n", stderr);
        return 1;
    }
    constexpr LPARAM UiaRootObjectId = -25;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_GETOBJECT, 0, UiaRootObjectId, SMTO_ABORTIFHUNG, 10000,
                             &result)) {
        std::fputs("uia_ping: the window did not answer\n", stderr);
        return 1;
    }
    std::printf("uia_ping: the window answered %s\n", result ? "with a provider" : "with nothing");
    return result ? 0 : 1;
}
