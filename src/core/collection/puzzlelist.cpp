#include "collection/puzzlelist.h"

#include "board/boardmodel.h"
#include "board/puzzletext.h"
#include "board/readings.h"
#include "collection/boardrecord.h"
#include "collection/cp932.h"
#include "collection/fileaccess.h"
#include "collection/listreading.h"
#include "collection/recordappend.h"
#include "collection/recordfile.h"
#include "seams.h"

#include <QFile>
#include <QFileInfo>

namespace sorabel {

namespace {

// Lists longer than this get a line saying how far the import is.
constexpr int LongList = 5000;

// A field's text on one export line: no tab or line break inside it.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
            c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x0085))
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

bool ImportPuzzleList(const QString &listText, const QString &path, MessageSink &messages)
{
    const std::optional<PuzzleListReading> list =
        ReadPuzzleListText(listText, roomInCollection(path), messages);
    return list && ImportPuzzleList(*list, path, messages);
}

bool ImportPuzzleList(const PuzzleListReading &list, const QString &path, MessageSink &messages)
{
    const QList<ListedPuzzle> &puzzles = list.puzzles;
    if (puzzles.isEmpty()) {
        QStringList said{QStringLiteral("リストに問題がありません。何も追加していません。")};
        messages.showMessage((said + list.notes).join(QLatin1Char('\n')));
        return true;
    }
    const int count = int(puzzles.size());
    // Only a list that will be written is said to be: a list longer than
    // the file takes is refused first.
    if (count > LongList && count <= roomInCollection(path))
        messages.showMessage(
            QStringLiteral("%1問を読み取りました。問題集ファイルに書き込んでいます…").arg(count));

    // The board that "書き込み" would store: the givens, no diagonal mode.
    BoardModel board;
    // Each record goes to its bytes at once: a long list is held as the
    // bytes to write, not as records of 81 texts each. The numbers are
    // given when the records are added, under the file's lock.
    QByteArray records;
    records.reserve(qsizetype(count) * RecordSize);
    for (const ListedPuzzle &puzzle : puzzles) {
        applyPuzzle(board, *puzzle.digits);
        board.setText(Field::TB_NUN, puzzle.difficulty);
        board.setText(Field::txtMondaiMemo, puzzle.description);
        records += recordBytes(*RecordFromBoard(board, QStringLiteral("1")));
    }
    const std::optional<int> first = AppendRecords(path, records, messages);
    if (!first)
        return false;
    const qint64 last = qint64(*first) + count - 1;
    const QString added = count == 1
                              ? QStringLiteral("1問を追加しました（問題番号 %1）。").arg(*first)
                              : QStringLiteral("%1問を追加しました（問題番号 %2～%3）。")
                                    .arg(count)
                                    .arg(*first)
                                    .arg(last);
    messages.showMessage((QStringList{added} + list.notes).join(QLatin1Char('\n')));
    return true;
}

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
