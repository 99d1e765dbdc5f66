#include "ui/platform/messageboxes.h"

#include <QApplication>
#include <QMessageBox>

namespace sorabel {

void MessageBoxes::showMessage(const QString &text)
{
    QMessageBox::information(QApplication::activeWindow(), AppTitle, text, QMessageBox::Ok);
}

} // namespace sorabel
