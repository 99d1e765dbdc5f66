// A registry seam for tests: keys and values held in memory, with a record of
// every key opened (and the rights asked) and closed, and of every query.
#pragma once

#include "seams_registry.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <cstring>

namespace sorabel::fixture {

class FakeRegistry : public Registry
{
public:
    struct Value
    {
        std::uint32_t type = RegSz;
        QByteArray bytes; // exactly as stored, closing NUL included if any
    };

    // key name -> value name -> value; keys under HKEY_LOCAL_MACHINE.
    QMap<QByteArray, QMap<QByteArray, Value>> keys;

    QList<QByteArray> opened;    // every key name asked for, opened or not
    QList<std::uint32_t> rights; // the access rights of each request
    QList<QByteArray> queried;   // "key|value" of every query
    QSet<Key> open;              // keys open now
    int closes = 0;

    void setText(const QByteArray &key, const QByteArray &name, const QByteArray &text)
    {
        keys[key][name] = Value{RegSz, text + '\0'};
    }

    bool openKey(RegistryRoot root, const std::string &subKey, std::uint32_t access,
                 Key &key) override
    {
        const QByteArray name = QByteArray::fromStdString(subKey);
        opened.append(name);
        rights.append(access);
        if (root != RegistryRoot::LocalMachine || !keys.contains(name))
            return false;
        key = Key(m_names.size() + 1);
        m_names.append(name);
        open.insert(key);
        return true;
    }

    bool queryValue(Key key, const std::string &valueName, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override
    {
        if (!open.contains(key))
            qFatal("query on a key that is not open");
        const QByteArray keyName = m_names[int(key) - 1];
        const QByteArray name = QByteArray::fromStdString(valueName);
        queried.append(keyName + '|' + name);
        const auto found = keys[keyName].constFind(name);
        if (found == keys[keyName].constEnd())
            return false;
        const std::uint32_t needed = std::uint32_t(found->bytes.size());
        type = found->type;
        if (needed > size) {
            size = needed; // the size a larger buffer would need
            return false;
        }
        std::memcpy(data, found->bytes.constData(), needed);
        size = needed;
        return true;
    }

    void closeKey(Key key) override
    {
        if (!open.remove(key))
            qFatal("closing a key that is not open");
        ++closes;
    }

private:
    QList<QByteArray> m_names; // index + 1 is the key's handle
};

} // namespace sorabel::fixture
