// The Windows registry layer on a real registry: a key of its own under the
// current user, written with the system's calls and read back through
// WindowsRegistry, then removed. Plain C++ and <windows.h>, no test library:
// scripts/check-windows.sh cross-compiles it and runs it under wine.
#include "ui/platform/registry_win.h"
#include "ui/platform/systemregistry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace sorabel;

namespace {

const char *const TestKey = "Software\\SorabelRegistryTest";
// Both counters are changed only by check() and read at the end of main for the summary and the
// exit code.
int failures = 0;
int checks = 0;

// Records a failure and goes on, so one run reports every check that fails.
void check(bool ok, const char *what)
{
    ++checks;
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what);
    }
}

// `size` is in bytes and, for a text, must include the closing NUL.
bool writeValue(HKEY key, const char *name, DWORD type, const void *data, DWORD size)
{
    return RegSetValueExA(key, name, 0, type, static_cast<const BYTE *>(data), size) ==
           ERROR_SUCCESS;
}

// The values the checks read: a text, a number, a text too long for the
// reader's buffer, and bytes of another type.
bool createTestKey()
{
    HKEY key = nullptr;
    // Opens the key if it already exists, so one left by an interrupted run is reused and its
    // values overwritten.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, TestKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const char text[] = "C:\\Program Files\\Info\\info.exe";
    // Four different bytes, so that their order can be checked: stored low byte first they read 4,
    // 3, 2, 1.
    const DWORD number = 0x01020304;
    const std::string longText(2000, 'x');
    const unsigned char bytes[] = {1, 2, 3};
    // Stops at the first value that cannot be written; the key is closed either way.
    const bool written =
        writeValue(key, "Text", REG_SZ, text, sizeof text) &&
        writeValue(key, "Number", REG_DWORD, &number, sizeof number) &&
        writeValue(key, "Long", REG_SZ, longText.c_str(), DWORD(longText.size() + 1)) &&
        writeValue(key, "Bytes", REG_BINARY, bytes, sizeof bytes);
    RegCloseKey(key);
    return written;
}

} // namespace

int main()
{
    std::printf("registry layer test\n");
    if (!createTestKey()) {
        std::printf("FAIL: cannot create the test key\n");
        return 1;
    }

    const auto registry = makeSystemRegistry();
    Registry::Key key = 0;
    check(registry->openKey(RegistryRoot::CurrentUser, TestKey, RegistryKeyRead, key),
          "the test key opens for reading");

    std::vector<unsigned char> buffer(1024);
    std::uint32_t type = 0;
    // `size` goes in as the room in the buffer and comes out as the size of the value, so it is
    // set again before each query.
    std::uint32_t size = std::uint32_t(buffer.size());
    check(registry->queryValue(key, "Text", type, buffer.data(), size), "text value read");
    const char text[] = "C:\\Program Files\\Info\\info.exe";
    check(type == RegSz, "text value has type REG_SZ");
    check(size == sizeof text, "text value's size counts its closing NUL");
    check(std::memcmp(buffer.data(), text, sizeof text) == 0, "text value's bytes");

    // The text left 31 here, its 30 characters and the NUL.
    size = std::uint32_t(buffer.size());
    check(registry->queryValue(key, "Number", type, buffer.data(), size), "number read");
    check(type == RegDword && size == 4, "number has type REG_DWORD and four bytes");
    check(buffer[0] == 4 && buffer[1] == 3 && buffer[2] == 2 && buffer[3] == 1,
          "number's bytes, low byte first");

    size = std::uint32_t(buffer.size());
    check(registry->queryValue(key, "Bytes", type, buffer.data(), size), "other type read");
    check(type == REG_BINARY && size == 3, "other type keeps its type and size");

    size = 1024;
    check(!registry->queryValue(key, "Long", type, buffer.data(), size),
          "a value longer than the buffer is not read");
    // The failed read still reports the full size, 2000 characters and the NUL, so a caller can
    // tell how much room is needed.
    check(size == 2001, "the size a longer value would need");

    size = std::uint32_t(buffer.size());
    check(!registry->queryValue(key, "Missing", type, buffer.data(), size),
          "a missing value is not read");
    registry->closeKey(key);

    // The parent key exists, so only the last part of the path is missing.
    Registry::Key missing = 0;
    check(!registry->openKey(RegistryRoot::CurrentUser, "Software\\SorabelRegistryTest\\None",
                             RegistryKeyRead, missing),
          "a missing key does not open");

    // Starts at 0, so that an open that fails and leaves it alone is not followed by a close.
    Registry::Key machine = 0;
    check(registry->openKey(RegistryRoot::LocalMachine, "SOFTWARE", RegistryKeyRead, machine),
          "a key under HKEY_LOCAL_MACHINE opens with read rights");
    if (machine)
        registry->closeKey(machine);

    // Takes the values with it. RegDeleteKeyA refuses a key that has subkeys, and this test
    // creates none.
    check(RegDeleteKeyA(HKEY_CURRENT_USER, TestKey) == ERROR_SUCCESS, "test key removed");

    std::printf("%d of %d checks passed\n", checks - failures, checks);
    // The exit code gives the result to whoever runs the program: 0 only if no check failed.
    return failures == 0 ? 0 : 1;
}
