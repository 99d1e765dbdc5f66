// The real file-choice seam: the toolkit's file-open dialog.
#pragma once

#include "seams.h"

namespace sorabel {

class FileDialog : public FileChooser
{
public:
    // A modal open dialog over the active window with no filter and the
    // toolkit's own title, which also takes the name of a new file.
    QString chooseFile() override;
};

} // namespace sorabel
