// A file-choice seam for tests: answers each request with the next prepared
// path (an empty text stands for a cancelled dialog) and counts the requests.
#pragma once

#include "seams.h"

#include <QStringList>

namespace sorabel::fixture {

class ScriptedFiles : public FileChooser
{
public:
    QStringList answers; // taken from the front; none left: cancelled
    int asked = 0;

    QString chooseFile() override
    {
        ++asked;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

} // namespace sorabel::fixture
