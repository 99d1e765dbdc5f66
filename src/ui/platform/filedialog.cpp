#include "ui/platform/filedialog.h"

#include "ui/platform/dialogreturn.h"

#include <QApplication>
#include <QFileDialog>

namespace sorabel {

QString FileDialog::chooseFile()
{
    const DialogReturn back;
    QFileDialog dialog(back.window());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a name that does not exist yet may be typed
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace sorabel
