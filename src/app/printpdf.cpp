#include "printpdf.h"

#include "collection/fileaccess.h"
#include "console.h"
#include "print/sheetselection.h"
#include "seams.h"
#include "ui/sheetpainter.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

namespace sorabel {

int PrintCollectionPdf(const QString &file, const QString &rangeText, const QString &out,
                       int perPage, MessageSink &messages)
{
    QString why;
    const std::optional<ProblemRange> range = parseProblemRange(rangeText, &why);
    if (!range) {
        messages.showMessage(QStringLiteral("sorabel: ") + why);
        return 1;
    }
    const QString head = QStringLiteral("PDF ファイルを書き込めません。");
    if (QFileInfo::exists(out) && sameFile(out, file)) {
        messages.showMessage(
            fileFailureMessage(head, out, QStringLiteral("問題集ファイルと同じファイルです。")));
        return 1;
    }
    if (QFileInfo(out).isDir()) {
        messages.showMessage(fileFailureMessage(head, out, openFailureReason(out, EISDIR)));
        return 1;
    }
    // Written beside OUT under another name, and renamed to it once whole.
    QSaveFile saved(out);
    errno = 0;
    if (!saved.open(QIODevice::WriteOnly)) {
        // The system's code of the failed open, told in the program's words.
        const int error = errno;
        messages.showMessage(fileFailureMessage(
            head, out, error != 0 ? openFailureReason(out, error) : saved.errorString()));
        return 1;
    }
    QPdfWriter pdf(&saved);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setCreator(AppTitle);
    pdf.setTitle(QFileInfo(file).fileName());
    SheetWriter writer(pdf, perPage);
    SheetSelection selection;
    const bool read = ForEachSheetInRange(
        file, *range, [&writer](const SheetBoard &board) { writer.add(board); }, selection,
        messages);
    if (!read)
        return 1;
    for (const QString &note : selectionNotes(selection))
        messages.showMessage(note);
    if (selection.printed == 0) {
        messages.showMessage(QStringLiteral("範囲 %1 に印刷する問題がありません。").arg(rangeText));
        return 1;
    }
    if (!writer.finish() || !saved.commit()) {
        messages.showMessage(fileFailureMessage(head, out, saved.errorString()));
        return 1;
    }
    messages.showMessage(QStringLiteral("%1 問を %2 ページに印刷しました：%3")
                             .arg(selection.printed)
                             .arg(writer.pages())
                             .arg(shownPath(out)));
    return 0;
}

void prepareHeadlessDrawing()
{
#ifndef Q_OS_WIN
    // Windows draws without a display anyway; elsewhere the PDF needs none.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Standard error tells the user what the command did; Qt's notes about
    // the platform it draws on (no runtime folder, no display) are not for them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            writeText(stderr, (text + QLatin1Char('\n')).toUtf8());
    });
}

} // namespace sorabel
