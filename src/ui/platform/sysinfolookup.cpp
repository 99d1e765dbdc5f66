#include "ui/platform/sysinfolookup.h"

#include "ui/platform/systemregistry.h"

#include "about/sysinfo.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <cstring>

namespace sorabel {

namespace {

constexpr Registry::Key ProgramKey = 1;

// Programs that show the system's hardware and software, in order of preference.
constexpr const char *Programs[] = {"kinfocenter", "hardinfo2", "hardinfo", "cpu-x"};

// The full path of the first of the programs found on PATH, or empty.
QString findProgram()
{
    for (const char *name : Programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace

bool SysInfoLookup::openKey(RegistryRoot root, const std::string &subKey, std::uint32_t, Key &key)
{
    if (root != RegistryRoot::LocalMachine ||
        QString::fromStdString(subKey).compare(QString::fromUtf16(SysInfoKey),
                                               Qt::CaseInsensitive) != 0)
        return false;
    key = ProgramKey;
    return true;
}

bool SysInfoLookup::queryValue(Key key, const std::string &valueName, std::uint32_t &type,
                               unsigned char *data, std::uint32_t &size)
{
    if (key != ProgramKey || QString::fromStdString(valueName).compare(
                                 QString::fromUtf16(SysInfoValue), Qt::CaseInsensitive) != 0)
        return false;
    const QString path = findProgram();
    if (path.isEmpty())
        return false;
    // A text value as the registry returns it: 8-bit text and its closing NUL.
    const QByteArray text = path.toLocal8Bit();
    const std::uint32_t needed = static_cast<std::uint32_t>(text.size()) + 1;
    if (needed > size) {
        size = needed;
        return false;
    }
    std::memcpy(data, text.constData(), text.size());
    data[text.size()] = 0;
    type = RegSz;
    size = needed;
    return true;
}

void SysInfoLookup::closeKey(Key) {}

std::unique_ptr<Registry> makeSystemRegistry()
{
    return std::make_unique<SysInfoLookup>();
}

} // namespace sorabel
