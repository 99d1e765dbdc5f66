#include "ui/platform/messageboxes.h"

#include "ui/platform/dialogreturn.h"

#include <QApplication>
#include <QMessageBox>

namespace sorabel {

void MessageBoxes::showMessage(const QString &text)
{
    // The program's title, the text and an OK button; no icon.
    const DialogReturn back;
    QMessageBox box(QMessageBox::NoIcon, AppTitle, text, QMessageBox::Ok, back.window());
    box.exec();
}

} // namespace sorabel
