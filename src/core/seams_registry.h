// The registry seam: open a key, query one value into the caller's buffer,
// close the key, in the shape of the system's own registry calls. It needs
// nothing but the standard library, so the Windows implementation builds
// without Qt (and is cross-compiled on its own by scripts/check-windows.sh).
#pragma once

#include <cstdint>
#include <string>

namespace sorabel {

// The predefined roots, by their system handle values.
enum class RegistryRoot : std::int32_t {
    CurrentUser = static_cast<std::int32_t>(0x80000001u),  // HKEY_CURRENT_USER
    LocalMachine = static_cast<std::int32_t>(0x80000002u), // HKEY_LOCAL_MACHINE
};

// Access rights for reading a key: query values, enumerate subkeys, notify (KEY_READ).
constexpr std::uint32_t RegistryKeyRead = 0x20019;

// Value types.
constexpr std::uint32_t RegSz = 1;    // REG_SZ: a text ended by a NUL
constexpr std::uint32_t RegDword = 4; // REG_DWORD: a 32-bit number, low byte first

class Registry
{
public:
    using Key = std::uintptr_t;

    virtual ~Registry() = default;
    // Opens subKey under root with the given access rights; false when it cannot be opened.
    virtual bool openKey(RegistryRoot root, const std::string &subKey, std::uint32_t access,
                         Key &key) = 0;
    // Reads the value valueName of an open key into data. size holds the
    // buffer's size on entry and the value's size in bytes on return; false
    // when the value is missing or longer than the buffer.
    virtual bool queryValue(Key key, const std::string &valueName, std::uint32_t &type,
                            unsigned char *data, std::uint32_t &size) = 0;
    virtual void closeKey(Key key) = 0;
};

} // namespace sorabel
