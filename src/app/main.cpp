#include "collection/fileaccess.h"
#include "commandline.h"
#include "console.h"
#include "printpdf.h"
#include "startupprobe.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "ui/platform/filedialog.h"
#include "ui/platform/messageboxes.h"
#include "ui/platform/processlauncher.h"
#include "ui/platform/runsettings.h"
#include "ui/platform/systemprinter.h"
#include "ui/platform/systemregistry.h"
#include "ui/qttranslation.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    // A write past the file-size limit fails with EFBIG (and the usual
    // message) instead of ending the program.
    sorabel::ignoreFileSizeSignal();
    // Everything but the windows needs no display: decided before any
    // graphical object exists.
    const sorabel::CommandLine command =
        sorabel::parseCommandLine(sorabel::startingArguments(argc, argv));
    if (command.action == sorabel::CommandLine::Action::PrintPdf) {
        // Drawing needs fonts, not a display.
        sorabel::useStartingConsole();
        sorabel::prepareHeadlessDrawing();
        QGuiApplication app(argc, argv);
        return sorabel::runWithoutWindow(command);
    }
    if (command.action != sorabel::CommandLine::Action::Window) {
        sorabel::useStartingConsole();
        QCoreApplication app(argc, argv);
        return sorabel::runWithoutWindow(command);
    }

    QApplication app(argc, argv);
    const sorabel::RunSettings settings; // Qt's file-dialog history kept for this run alone
    sorabel::installQtTranslation(app);  // Qt's own dialogs in Japanese, when installed
    QGuiApplication::setDesktopFileName(QStringLiteral(SORABEL_APP_ID));
    // One look on every platform, so the given control colors always show.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    sorabel::MessageBoxes messages;
    sorabel::SystemPrinter printer;
    const std::unique_ptr<sorabel::Registry> registry = sorabel::makeSystemRegistry();
    sorabel::ProcessLauncher launcher;
    sorabel::FileDialog files;
    sorabel::FormOwner windows(sorabel::Seams{messages, printer, *registry, launcher, files});
    sorabel::QuitWhenShown::watch(windows.mainWindow());
    windows.mainWindow().show();
    if (!command.file.isEmpty())
        windows.openCollectionFile(command.file);
    return app.exec();
}
