#include "about/sysinfo.h"

#include "seams.h"

#include <QFileInfo>
#include <array>

namespace sorabel {

namespace {

// Registry names are in the system's 8-bit code page (the "A" calls).
std::string nativeName(const QString &name)
{
    return name.toLocal8Bit().toStdString();
}

// The value's bytes, low byte first, as an unsigned number.
quint32 littleEndian(const unsigned char *data, std::uint32_t size)
{
    quint32 value = 0;
    for (std::uint32_t i = qMin<std::uint32_t>(size, 4); i > 0; --i)
        value = (value << 8) | data[i - 1];
    return value;
}

} // namespace

bool GetKeyValue(Registry &registry, RegistryRoot root, const QString &keyName,
                 const QString &valueName, QString &text)
{
    // Only a query is made, so the key is opened with read rights alone.
    Registry::Key key = 0;
    if (!registry.openKey(root, nativeName(keyName), RegistryKeyRead, key)) {
        text.clear();
        return false;
    }

    std::array<unsigned char, KeyValueBufferSize> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = KeyValueBufferSize;
    const bool read = registry.queryValue(key, nativeName(valueName), type, buffer.data(), size);
    registry.closeKey(key);
    if (!read || size > KeyValueBufferSize) {
        text.clear();
        return false;
    }

    // The returned size counts bytes; a closing NUL is not part of the value.
    if (size > 0 && buffer[size - 1] == 0)
        --size;
    if (type == RegSz) {
        // A NUL inside the value stays; the pieces around it are converted
        // one by one, since the conversion of some systems stops at a NUL.
        const auto *bytes = reinterpret_cast<const char *>(buffer.data());
        text.clear();
        qsizetype start = 0;
        for (qsizetype i = 0; i <= qsizetype(size); ++i) {
            if (i == qsizetype(size) || bytes[i] == 0) {
                text += QString::fromLocal8Bit(bytes + start, i - start);
                if (i < qsizetype(size))
                    text += QChar(u'\0');
                start = i + 1;
            }
        }
    } else if (type == RegDword)
        text = QString::number(littleEndian(buffer.data(), size));
    return true;
}

void StartSysInfo(Registry &registry, Launcher &launcher, MessageSink &messages)
{
    QString path;
    if (!GetKeyValue(registry, RegistryRoot::LocalMachine, QString::fromUtf16(SysInfoKey),
                     QString::fromUtf16(SysInfoValue), path)) {
        QString folder;
        if (GetKeyValue(registry, RegistryRoot::LocalMachine, QString::fromUtf16(SysInfoFolderKey),
                        QString::fromUtf16(SysInfoFolderValue), folder) &&
            !folder.isEmpty()) {
            const QString joined = folder + QStringLiteral("\\MSINFO32.EXE");
            if (QFileInfo(joined).isFile())
                path = joined;
        }
    }
    // An empty path (not found, or found with an empty text) starts nothing.
    if (path.isEmpty() || !launcher.startProgram(path))
        messages.showMessage(QString::fromUtf16(SysInfoUnavailable));
}

} // namespace sorabel
