// The real file-choice seam: the toolkit's file-open dialog.
#pragma once

#include "seams.h"

#include <QString>
#include <QVariantMap>

namespace sorabel {

class FileDialog : public FileChooser
{
public:
    // A modal open dialog over the active window with no filter and the
    // toolkit's own title, which also takes the name of a new file. It opens
    // where the last choice of this run was, or in the working folder, but
    // never among the program's own files.
    QString chooseFile() override;
};

// Where the dialog opens: the folder it proposes, unless that is the
// program's own folder (the working folder of a program started from its
// installation folder, which holds its DLLs and is not the user's to write
// in), for which the user's documents folder.
QString startingFolder(const QString &proposed, const QString &programFolder,
                       const QString &documents);

// The toolkit's dialog records its last folder, history and view for every
// program of the toolkit when it closes (in the registry under
// HKEY_CURRENT_USER\Software\QtProject, elsewhere in QtProject.conf). This
// program keeps nothing of its own there: made before a dialog and destroyed
// after it, this puts that record back as it was, or removes it where there
// was none, with the keys or the file made for it.
class FileDialogRecordKept
{
public:
    FileDialogRecordKept();
    ~FileDialogRecordKept();
    FileDialogRecordKept(const FileDialogRecordKept &) = delete;
    FileDialogRecordKept &operator=(const FileDialogRecordKept &) = delete;

private:
    bool m_hadRecord = false;
    bool m_hadStore = false;
    QVariantMap m_record;
};

} // namespace sorabel
