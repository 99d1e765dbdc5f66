/*
 * Turns a typed range into bounds, walks a collection file once to hand the problems within them
 * to a callback as sheets, and words a report of what was skipped. The range that
 * parseProblemRange returns steers ForEachSheetInRange, which fills the SheetSelection that
 * selectionNotes reads afterwards. Sheets go out while the file is still being read, but the
 * tallies of skipped numbers are complete only after a successful return.
 */
#include "print/sheetselection.h"

#include "collection/fileaccess.h"
#include "collection/problemrecord.h"
#include "collection/recordfile.h"
#include "seams.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace sorabel {

namespace {

// Gap numbers named one by one on standard error; more are counted.
constexpr int NamedGaps = 20;

} // namespace

std::optional<ProblemRange> parseProblemRange(const QString &text, QString *why)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]+)(-([0-9]*))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        *why = QStringLiteral("範囲「%1」は 7、3-10、1- のように問題番号で書きます。").arg(text);
        return std::nullopt;
    }
    auto number = [why](const QString &digits) -> std::optional<qint64> {
        bool ok = false;
        // The length test comes first, so ten or more digits are refused unconverted, even
        // 0000000007; ok then stays false and the same message is given.
        const qint64 n = digits.size() <= 9 ? digits.toLongLong(&ok) : 0;
        if (!ok || n < 1 || n > MaxRangeNumber) {
            *why = QStringLiteral("問題番号「%1」は 1 から %2 までの数で書きます。")
                       .arg(digits)
                       .arg(MaxRangeNumber);
            return std::nullopt;
        }
        return n;
    };
    ProblemRange range;
    const std::optional<qint64> first = number(match.captured(1));
    if (!first)
        return std::nullopt;
    // For "7" this is already the whole range; for "1-" last stays 1 and contains() ignores it
    // because open is set.
    range.first = range.last = *first;
    if (match.hasCaptured(2)) {
        if (match.captured(3).isEmpty()) {
            range.open = true;
        } else {
            const std::optional<qint64> last = number(match.captured(3));
            if (!last)
                return std::nullopt;
            if (*last < *first) {
                *why =
                    QStringLiteral("範囲「%1」は終わりの番号が始めの番号より小さくなっています。")
                        .arg(text);
                return std::nullopt;
            }
            range.last = *last;
        }
    }
    return range;
}

bool ForEachSheetInRange(const QString &path, const ProblemRange &range,
                         const std::function<void(const SheetBoard &)> &each,
                         SheetSelection &selection, MessageSink &messages)
{
    // Printing creates nothing: a missing file is named as such.
    if (!QFileInfo::exists(path)) {
        messages.showMessage(fileFailureMessage(QStringLiteral("問題集ファイルを開けません。"),
                                                path, QStringLiteral("ファイルがありません。")));
        return false;
    }
    selection = SheetSelection();
    qint64 next = range.first;        // the first number not yet accounted for
    // This relies on record numbers arriving in rising order: if 3 is followed by 6, next is 4 and
    // the call with 6 adds 4 and 5.
    auto gapsUpTo = [&](qint64 end) { // numbers next .. end - 1 are gaps
        for (; next < end; ++next)
            selection.gaps.append(next);
    };
    const bool read = ForEachRecord(
        path,
        [&](qint64 number, QByteArrayView bytes) {
            selection.lastRecord = number;
            if (!range.contains(number))
                return;
            gapsUpTo(number);
            // Moved on before the record is judged, so an empty one is listed once below and not
            // again by gapsUpTo.
            next = number + 1;
            const ProblemRecord record = parseRecord(bytes);
            if (holdsNothing(record)) {
                selection.gaps.append(number);
                return;
            }
            ++selection.printed;
            each(sheetOfRecord(record, number));
        },
        messages);
    if (!read)
        return false;
    // Gap records at the file's end are never handed over: the file's size
    // tells where its last whole record is.
    selection.lastRecord = std::max(selection.lastRecord, QFileInfo(path).size() / RecordSize);
    // Range 3-10 in a file of 8 records, with 6 the last handed over: end is 8, so 7 and 8 become
    // gaps, and beyondEnd is 10 - 8 = 2. Range 20-25 there adds no gaps, as next is already past
    // end, and beyondEnd is 25 - 19 = 6.
    const qint64 end =
        range.open ? selection.lastRecord : std::min(range.last, selection.lastRecord);
    gapsUpTo(end + 1);
    if (!range.open && range.last > selection.lastRecord)
        selection.beyondEnd = range.last - std::max(selection.lastRecord, range.first - 1);
    return true;
}

QStringList selectionNotes(const SheetSelection &selection)
{
    QStringList notes;
    if (!selection.gaps.isEmpty()) {
        QStringList named;
        // With 23 gaps the first 20 are named and an ellipsis follows, while the count in the note
        // still says 23.
        for (int i = 0; i < selection.gaps.size() && i < NamedGaps; ++i)
            named << QString::number(selection.gaps[i]);
        if (selection.gaps.size() > NamedGaps)
            named << QStringLiteral("…");
        notes << QStringLiteral("問題のない番号 %1 個を飛ばしました（%2）。")
                     .arg(selection.gaps.size())
                     .arg(named.join(QStringLiteral(", ")));
    }
    if (selection.beyondEnd > 0)
        notes << QStringLiteral("ファイルの最後の問題 %1 より後の番号 %2 個を飛ばしました。")
                     .arg(selection.lastRecord)
                     .arg(selection.beyondEnd);
    return notes;
}

} // namespace sorabel
