#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "startupprobe.h"
#include "ui/platform/filedialog.h"
#include "ui/platform/messageboxes.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // One look on every platform, so the given control colors always show.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    sorabel::MessageBoxes messages;
    sorabel::FileDialog files;
    sorabel::FormOwner windows(sorabel::Seams{messages, files});
    sorabel::QuitWhenShown::watch(windows.mainWindow());
    windows.mainWindow().show();
    return app.exec();
}
