// The About window's "ｼｽﾃﾑ情報(&S)...": finding the system-information
// program through two registry values and starting it.
#pragma once

#include "seams_registry.h"

#include <QString>

namespace sorabel {

class Launcher;
class MessageSink;

// The buffer a registry value is read into; a longer value is not found.
constexpr std::uint32_t KeyValueBufferSize = 1024;

// Where the registry keeps the program's full path, and its folder.
inline constexpr const char16_t *SysInfoKey = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char16_t *SysInfoValue = u"PATH";
inline constexpr const char16_t *SysInfoFolderKey = u"SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char16_t *SysInfoFolderValue = u"MSINFO";

// The message of every failure to start the system-information program.
inline constexpr const char16_t *SysInfoUnavailable = u"現時点ではｼｽﾃﾑ情報を使用できません";

// Reads one registry value as text. Returns whether it was found. A text
// value (REG_SZ) gives its text, a number (REG_DWORD) its decimal text, any
// other type leaves text as passed in; a key that does not open or a value
// that cannot be read gives false and an empty text. The key is opened for
// reading only and is always closed again.
bool GetKeyValue(Registry &registry, RegistryRoot root, const QString &keyName,
                 const QString &valueName, QString &text);

// Starts the system-information program, found through the registry, without
// waiting for it; when it cannot be found or started, says so.
void StartSysInfo(Registry &registry, Launcher &launcher, MessageSink &messages);

} // namespace sorabel
