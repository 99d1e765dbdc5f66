#include "ui/platform/messageboxes.h"

#include <QApplication>
#include <QMessageBox>

namespace sorabel {

void MessageBoxes::showMessage(const QString &text)
{
    // The program's title, the text and an OK button; no icon.
    QMessageBox box(QMessageBox::NoIcon, AppTitle, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace sorabel
