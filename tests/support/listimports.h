// Lists read and imported through what --import runs, from a buffer in
// memory, a block size of the test's choice at a time.
#pragma once

#include "collection/boardrecord.h"
#include "lists/listimport.h"
#include "seams.h"

#include <QBuffer>
#include <QByteArray>
#include <optional>

namespace sorabel::fixture {

// The bytes of a list read through what --import runs, from a buffer,
// `blockSize` bytes at a time.
inline bool importBytes(QByteArray bytes, const QString &file, MessageSink &messages,
                        qint64 blockSize = ListBlockSize)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ImportList(buffer, QStringLiteral("list.txt"), file, messages, blockSize);
}

inline bool importText(const QString &text, const QString &file, MessageSink &messages)
{
    return importBytes(text.toUtf8(), file, messages);
}

inline std::optional<PuzzleListReading> readBytes(QByteArray bytes, MessageSink &messages,
                                                  qint64 blockSize = ListBlockSize)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadPuzzleListDevice(buffer, QStringLiteral("list.txt"), MaxProblemNumber, messages,
                                blockSize);
}

} // namespace sorabel::fixture
