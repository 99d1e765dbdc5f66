#include "lists/listexport.h"

#include "board/boardmodel.h"
#include "collection/boardrecord.h"
#include "collection/fileaccess.h"
#include "collection/recordfile.h"
#include "lists/linebreaks.h"
#include "lists/puzzletext.h"
#include "seams.h"

#include <QFile>
#include <QFileInfo>

namespace sorabel {

namespace {

// A field's text on one export line: no tab or line break inside it.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || isLineBreak(c.unicode()))
            c = QLatin1Char(' ');
    }
    return text;
}

QString withoutTrailingSpaces(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

std::optional<QByteArray> ExportCollection(const QString &path, MessageSink &messages)
{
    // Exporting creates nothing: a missing file is named as such.
    const QFileInfo info(path);
    if (!info.exists()) {
        messages.showMessage(fileFailureMessage(QStringLiteral("問題集ファイルを開けません。"),
                                                path, QStringLiteral("ファイルがありません。")));
        return std::nullopt;
    }
    BoardModel board;
    QString lines;
    const bool read = ForEachRecord(
        path,
        [&](qint64, QByteArrayView bytes) {
            const ProblemRecord record = parseRecord(bytes);
            if (holdsNothing(record))
                return;
            RecordToBoard(board, record, false);
            lines += boardLine(board) + QLatin1Char('\t') +
                     oneLine(record.ProblemNumber.trimmed()) + QLatin1Char('\t') +
                     oneLine(record.Difficulty.trimmed()) + QLatin1Char('\t') +
                     withoutTrailingSpaces(oneLine(record.Description)) + QLatin1Char('\n');
        },
        messages);
    if (!read)
        return std::nullopt;
    return lines.toUtf8();
}

} // namespace sorabel
