// The registry seam where there is no registry: the first of the two
// system-information lookups is answered with the full path of a well-known
// system-information program found on PATH; the second has no answer.
#pragma once

#include "seams_registry.h"

namespace sorabel {

class SysInfoLookup : public Registry
{
public:
    bool openKey(RegistryRoot root, const std::string &subKey, std::uint32_t access,
                 Key &key) override;
    bool queryValue(Key key, const std::string &valueName, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override;
    void closeKey(Key key) override;
};

} // namespace sorabel
