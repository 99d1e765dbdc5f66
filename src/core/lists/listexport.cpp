#include "lists/listexport.h"

#include "board/boardmodel.h"
#include "collection/boardrecord.h"
#include "collection/fileaccess.h"
#include "collection/recordappend.h"
#include "collection/recordfile.h"
#include "lists/linebreaks.h"
#include "lists/listwords.h"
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
    // About a hundred characters a record, sized once.
    lines.reserve(qsizetype(qMin<qint64>(info.size() / RecordSize, MaxProblemNumber)) * 100);
    qint64 fault = -1; // the offset of the first record that is none
    const bool read = ForEachRecord(
        path,
        [&](qint64 number, QByteArrayView bytes) {
            // A file that is not a collection file (a list, with the
            // arguments swapped) is refused as --import refuses it.
            if (fault >= 0)
                return;
            if (collectionFault(bytes) >= 0) {
                fault = (number - 1) * RecordSize;
                return;
            }
            const ProblemRecord record = parseRecord(bytes);
            if (holdsNothing(record))
                return;
            RecordToBoard(board, record, false);
            lines += boardLine(board);
            lines += QLatin1Char('\t');
            lines += oneLine(record.ProblemNumber.trimmed());
            lines += QLatin1Char('\t');
            lines += oneLine(record.Difficulty.trimmed());
            lines += QLatin1Char('\t');
            if (board.diagonalMode()) {
                lines += diagonalMark();
                lines += QLatin1Char('\t');
            }
            lines += withoutTrailingSpaces(oneLine(record.Description));
            lines += QLatin1Char('\n');
        },
        messages);
    if (!read)
        return std::nullopt;
    if (fault >= 0) {
        messages.showMessage(fileFailureMessage(
            QStringLiteral("問題集ファイルを書き出せません。"), path,
            notCollectionText(fault) +
                QStringLiteral("引数の順序（sorabel --export FILE）を確かめてください。")));
        return std::nullopt;
    }
    return lines.toUtf8();
}

} // namespace sorabel
