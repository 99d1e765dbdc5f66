// The registry seam on Windows: advapi32's RegOpenKeyExA, RegQueryValueExA
// and RegCloseKey. Needs only <windows.h> and the standard library.
#pragma once

#include "seams_registry.h"

namespace sorabel {

class WindowsRegistry : public Registry
{
public:
    bool openKey(RegistryRoot root, const std::string &subKey, std::uint32_t access,
                 Key &key) override;
    bool queryValue(Key key, const std::string &valueName, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override;
    void closeKey(Key key) override;
};

} // namespace sorabel
