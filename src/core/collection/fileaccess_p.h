// What the two sides of the file layer (fileaccess_posix.cpp on POSIX systems,
// fileaccess_win.cpp on Windows) say alike: the reasons both give, in the
// words shown to the user.
#pragma once

#include <QString>

namespace sorabel::filereason {

QString noName();
QString folderNotFile();
QString notRegular();
QString readOnlyFile();
QString fileRefused();
QString folderRefused();
QString diskFull();
QString nameTooLong();
QString cannotOpen();
QString readOnlySystem();
QString tooManyOpen();
QString noMemory();
QString noStandardInput();
QString notFound();
QString readRefused();
// Another program holds the file and did not let go within `seconds`.
QString inUse(int seconds);

// Why a path that was not found cannot be created either: a folder on the
// way, or the folder a dangling link points into, is missing.
QString missing(const QString &path);

} // namespace sorabel::filereason
