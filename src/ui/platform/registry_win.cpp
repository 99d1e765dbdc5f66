/*
 * Reads the registry through the ANSI calls of advapi32, passing handles through the seam as plain
 * Key values. A key filled in by openKey serves queryValue until closeKey releases it; the object
 * itself holds no state.
 */
#include "ui/platform/registry_win.h"

#include "ui/platform/systemregistry.h"

#include <windows.h>

namespace sorabel {

// These constants cross the seam unconverted in both directions, so a mismatch has to stop the
// build.
static_assert(RegistryKeyRead == KEY_READ, "read rights");
static_assert(RegSz == REG_SZ && RegDword == REG_DWORD, "value types");

namespace {

HKEY rootKey(RegistryRoot root)
{
    // The predefined keys are these values, sign-extended to a handle.
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

} // namespace

bool WindowsRegistry::openKey(RegistryRoot root, const std::string &subKey, std::uint32_t access,
                              Key &key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(rootKey(root), subKey.c_str(), 0, access, &opened) != ERROR_SUCCESS)
        return false;
    key = reinterpret_cast<Key>(opened);
    return true;
}

bool WindowsRegistry::queryValue(Key key, const std::string &valueName, std::uint32_t &type,
                                 unsigned char *data, std::uint32_t &size)
{
    DWORD valueType = 0;
    DWORD valueSize = size;
    const LONG result = RegQueryValueExA(reinterpret_cast<HKEY>(key), valueName.c_str(), nullptr,
                                         &valueType, data, &valueSize);
    // Copied back on failure too: for a buffer that is too small, Windows reports the byte count
    // needed.
    type = valueType;
    size = valueSize;
    return result == ERROR_SUCCESS;
}

void WindowsRegistry::closeKey(Key key)
{
    RegCloseKey(reinterpret_cast<HKEY>(key));
}

std::unique_ptr<Registry> makeSystemRegistry()
{
    return std::make_unique<WindowsRegistry>();
}

} // namespace sorabel
