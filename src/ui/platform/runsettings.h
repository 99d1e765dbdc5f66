// RunSettings: Qt's own settings kept for this run alone.
//
// Qt's file dialog keeps its folder history, the last folder and its view in
// the user's settings ("QtProject", ~/.config/QtProject.conf on Linux), shared
// by every Qt program, and opens in that last folder on the next start. The
// program keeps nothing between runs: while this object lives, Qt's settings
// files go to a folder of this run, removed with it, and the user's own file
// (other programs' settings) is neither read nor changed.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace sorabel {

class RunSettings
{
public:
    RunSettings();
    RunSettings(const RunSettings &) = delete;
    RunSettings &operator=(const RunSettings &) = delete;

    // The folder Qt's settings files are written to now.
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

} // namespace sorabel
