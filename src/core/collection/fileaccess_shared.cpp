// The parts of the file layer that are the same on every system.
#include "collection/fileaccess.h"
#include "collection/fileaccess_p.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace sorabel {

// Holds the one set of test hooks and turns error codes and paths into the Japanese sentences
// shown to the user. An errno goes through openFailureReason to a fixed filereason sentence, or to
// missing(), which looks at the path on disk to find what is absent. The sentence then becomes the
// last part of fileFailureMessage. The hooks are one static object handed out by reference, so a
// change made through it is seen by every later call in the process.
FileLayerSeams &fileLayerSeams()
{
    static FileLayerSeams seams;
    return seams;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString fileFailureMessage(const QString &head, const QString &path, const QString &reason)
{
    // The three values go in with one arg call, so a "%1" inside a file name is shown as it is and
    // not filled in.
    return QStringLiteral("%1\n\nファイル：%2\n理由：%3").arg(head, shownPath(path), reason);
}

QString openFailureReason(const QString &path, int error)
{
    switch (error) {
#ifdef ELOOP
    case ELOOP:
        return QStringLiteral("シンボリックリンクが循環していて、ファイルにたどり着けません。");
#endif
    case EISDIR:
        return filereason::folderNotFile();
    case ENOENT:
    case ENOTDIR:
        return filereason::missing(path);
    case EACCES:
    case EPERM:
        // Refusal on a path that exists concerns the file itself; otherwise it is taken as the
        // folder refusing a new file.
        return QFileInfo::exists(path) ? filereason::fileRefused() : filereason::folderRefused();
    case EROFS:
        return filereason::readOnlySystem();
    case ENOSPC:
        return filereason::diskFull();
    case ENAMETOOLONG:
        return filereason::nameTooLong();
    case EMFILE:
    case ENFILE:
        return filereason::tooManyOpen();
    case ENOMEM:
        return filereason::noMemory();
    default:
        return filereason::cannotOpen();
    }
}

namespace filereason {

QString noName()
{
    return QStringLiteral("ファイル名がありません。");
}

QString folderNotFile()
{
    return QStringLiteral("ファイルではなくフォルダです。");
}

QString notRegular()
{
    return QStringLiteral("通常のファイルではありません。");
}

QString readOnlyFile()
{
    return QStringLiteral("読み取り専用のファイルです。");
}

QString fileRefused()
{
    return QStringLiteral("このファイルを開くことが許可されていません。");
}

QString folderRefused()
{
    return QStringLiteral("このフォルダにファイルを作ることが許可されていません。");
}

QString diskFull()
{
    return QStringLiteral("ディスクの空きが足りません。");
}

QString nameTooLong()
{
    return QStringLiteral("ファイル名が長すぎます。");
}

QString cannotOpen()
{
    return QStringLiteral("ファイルを開けませんでした。");
}

QString readOnlySystem()
{
    return QStringLiteral("書き込みのできないファイルシステムにあります。");
}

QString tooManyOpen()
{
    return QStringLiteral("開いているファイルが多すぎて、もう開けません。"
                          "ほかのプログラムを閉じてから、もう一度試してください。");
}

QString noMemory()
{
    return QStringLiteral("メモリが足りません。");
}

QString noStandardInput()
{
    return QStringLiteral("標準入力を読めません。");
}

QString notFound()
{
    return QStringLiteral("ファイルがありません。");
}

QString readRefused()
{
    return QStringLiteral("このファイルを読むことが許可されていません。");
}

QString inUse(int seconds)
{
    // Both lock loops pass the time waited rounded to whole seconds: 30012 ms gives 30.
    return QStringLiteral("ほかのプログラムがこのファイルを使っています"
                          "（%1秒待ちましたが、終わりませんでした）。")
        .arg(seconds);
}

QString missing(const QString &path)
{
    const QFileInfo info(path);
    // Opening follows the link, so its target's folder is checked first: for a link to /b/c/y
    // without /b/c, the reason names /b/c.
    if (info.isSymLink()) {
        const QFileInfo folder(QFileInfo(info.symLinkTarget()).absolutePath());
        if (!folder.isDir())
            return QStringLiteral("リンク先のフォルダ「%1」がありません。")
                .arg(shownPath(folder.filePath()));
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("フォルダ「%1」がありません。").arg(shownPath(folder.filePath()));
    // Tested after exists(), since isDir() is false for a missing folder too. For /a/f/x where
    // /a/f is a file, this names /a/f.
    if (!folder.isDir())
        return QStringLiteral("「%1」はフォルダではありません。").arg(shownPath(folder.filePath()));
    return QStringLiteral("ファイルを作れませんでした。");
}

} // namespace filereason

} // namespace sorabel
