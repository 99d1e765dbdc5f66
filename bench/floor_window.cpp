// The start-up floor: a bare Qt window with 81 line edits, started and ended
// the same way as the program.
#include "startupprobe.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setFixedSize(457, 407);
    for (int i = 0; i < 81; ++i) {
        auto *edit = new QLineEdit(&window);
        edit->setGeometry(56 + (i % 9) * 32, 96 + (i / 9) * 32, 33, 33);
    }
    sorabel::QuitWhenShown::watch(window);
    window.show();
    return app.exec();
}
