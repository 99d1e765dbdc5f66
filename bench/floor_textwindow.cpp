// The start-up floor that does the program's text work: a main window of the
// program's size with its menu bar, 81 line edits holding a digit each in the
// cell font, and one label in every font size and weight the main window's
// layout uses, started and ended the same way as the program. The fonts come
// from the program's own uiFont, so the floor follows its choice of family.
#include "bench/boards.h"
#include "startupprobe.h"
#include "ui/widgetkit.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>

namespace {

// Every font of the main window's layout, each with one of its captions,
// placed where it shows (the program clips some of its controls).
struct Caption
{
    double pointSize;
    bool bold;
    const char *text;
    int x, y, width, height;
};

constexpr Caption Captions[] = {
    {25.5, true, "ソラベル", 10, 0, 265, 33},   {17.25, true, "/81", 315, 6, 37, 29},
    {14.25, true, "1", 370, 100, 17, 25},       {12, true, "空白", 370, 130, 46, 25},
    {12, false, "ﾁｪｯｸ欄", 370, 160, 63, 23},    {11.25, true, "3", 370, 190, 27, 22},
    {11.25, false, "ｵｰﾙｸﾘｱ", 370, 220, 83, 23}, {10.5, true, "A", 370, 250, 33, 33},
    {9.75, true, "難易度", 370, 63, 60, 26},    {9.75, false, "最終数字", 370, 290, 67, 23},
    {9, true, "問題番号：", 300, 41, 63, 14},   {9, false, "完了ﾁｪｯｸ", 370, 320, 63, 27},
    {8.25, true, "解答状況", 370, 355, 59, 26},
};

} // namespace

int main(int argc, char *argv[])
{
    using namespace sorabel;
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    window.setFont(uiFont(9, true));
    auto *client = new QWidget(&window);
    client->setFixedSize(twips(6855), twips(6105));
    window.setCentralWidget(client);

    const QFont cellFont = uiFont(21.75);
    for (int i = 0; i < 81; ++i) {
        auto *edit = new QLineEdit(client);
        edit->setGeometry(56 + (i % 9) * 32, 96 + (i / 9) * 32, 33, 33);
        edit->setFont(cellFont);
        edit->setAlignment(Qt::AlignCenter);
        edit->setText(QString(QChar(bench::SolvedGrid[i])));
    }
    for (const Caption &c : Captions) {
        auto *label = new QLabel(QString::fromUtf8(c.text), client);
        label->setGeometry(c.x, c.y, c.width, c.height);
        label->setFont(uiFont(c.pointSize, c.bold));
    }
    window.menuBar()->addAction(QStringLiteral("オプション(&O)"));
    window.menuBar()->addAction(QStringLiteral("バージョン情報(&V)"));
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    QuitWhenShown::watch(window);
    window.show();
    return app.exec();
}
