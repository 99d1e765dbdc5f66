// FileReplacement (fileaccess.h) where the system cannot replace a file that
// is open: there every --import writes where the file is.
//
// Windows is such a system: it does not rename over a file that is open,
// and the collection file is open and locked for the whole import. So an
// import on Windows writes in place, always, and says nothing about it, as
// it is the normal path there; it is all or nothing through the rollback
// journal (journal.h) like every write in place, and an import that is cut
// off is put back at the next open of the file.
#include "collection/fileaccess.h"

namespace sorabel {

namespace {

QString inPlaceReason()
{
    return QStringLiteral("このシステムでは、開いているファイルを置き換えられません。");
}

} // namespace

bool FileReplacement::replaces()
{
    return false;
}

FileReplacement::~FileReplacement() = default;

QString FileReplacement::obstacle(const QFile &, const QString &)
{
    return inPlaceReason();
}

bool FileReplacement::create(const QString &, const QFile &, QString &reason, bool &obstacle)
{
    obstacle = true;
    reason = inPlaceReason();
    return false;
}

FileReplacement::Put FileReplacement::put(QString &reason)
{
    reason = inPlaceReason();
    return Put::Failed;
}

} // namespace sorabel
