// The main window's tool controls, all beyond its client area: their table
// and their wiring.
#include "board/announcements.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "hints/affectedareas.h"
#include "hints/duplicates.h"
#include "hints/lastdigit.h"
#include "hints/sums.h"
#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/cellaccess.h"
#include "ui/controltable.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sorabel {

namespace {

using K = ControlKind;

// What the two commands without an action say they do.
const QString NoActionYet = QStringLiteral("この版では何もしない");

QString boxName(int box)
{
    return QStringLiteral("ブロック") + QChar(boxLetter(box));
}

QString commandName(int number)
{
    return QStringLiteral("Command") + QString::number(number);
}

// The text boxes of the tools are 9 pt regular unless they say otherwise.
ControlRow toolBox(const QString &name, Twips place)
{
    return control(K::TextBox, name, place).font(9);
}

// The commands without a sum beside the grid: print, clear the digits, the
// last-digit fill, two without an action, and the judgement count.
void addSideTools(ControlTable &table)
{
    table.insert(table.end(),
                 {
                     control(K::Button, "btn99PRINT", {6990, 900, 1000, 350}, "印　刷")
                         .does("盤面を印刷する（Ctrl+P）"),
                     control(K::Button, "btnSpace", {7005, 2865, 1000, 350}, "数字")
                         .font(12)
                         .named("数字のクリア")
                         .does("マスの数字をすべて消す"),
                     control(K::Button, "btnNO_NUM_OK", {7020, 4215, 1000, 350}, "最終数字")
                         .font(9.75)
                         .does("行と列に8種類の数字があるマスに残りの1つを入れる（Alt+L）"),
                     control(K::Button, "btnOnlyOne", {7020, 4650, 1020, 360}, "OnlyOne")
                         .font(11.25)
                         .does(NoActionYet),
                     control(K::Button, "cmdAutoHntei", {7020, 5100, 1000, 350}, "自動判定")
                         .font(9.75)
                         .does(NoActionYet),
                     control(K::TextBox, "HanteiNUM", {7605, 5505, 540, 330})
                         .font(11.25)
                         .describedBy({"Label26"}),
                     control(K::Label, "Label23", {6915, 1425, 705, 300}, "クリア").font(12),
                     control(K::Label, "Label21", {6915, 3915, 615, 300}, "判定").font(12),
                     control(K::Label, "Label26", {7140, 5565, 555, 375}, "回数").font(11.25),
                 });
}

// All sums, the duplicate finder, the affected areas, and the box and row
// sums with their result boxes; the sum commands stay hidden for the whole run.
void addSums(ControlTable &table)
{
    table.insert(
        table.end(),
        {
            control(K::Button, "Command33", {9210, 60, 1000, 350}, "和　45")
                .does("行、列、ブロックの和を求める（Alt+S）"),
            control(K::Button, "Command35", {9210, 420, 1000, 350}, "同じ数字")
                .does("1つの行、列、ブロックに2度ある数字を該当数字の色で塗る（Alt+D）"),
            control(K::Button, "Command41", {9210, 780, 1000, 350}, "縦横領域")
                .at(1)
                .does("判定した数字の行、列、ブロックを影響を受ける領域の色で塗る（Alt+A）"),
        });
    static constexpr int boxLefts[3] = {8250, 8730, 9210};
    static constexpr int boxTops[3] = {2160, 2640, 3120};
    static constexpr int resultLefts[3] = {8265, 8745, 9225};
    static constexpr int resultTops[3] = {3750, 4230, 4710};
    for (int b = 1; b <= 9; ++b) {
        const int r = boxBand(b);
        const int c = boxStack(b);
        table.push_back(control(K::Button, commandName(boxSumCommand(b)),
                                {boxLefts[c], boxTops[r], 495, 495}, QString(QChar(boxLetter(b))))
                            .font(10.5, true)
                            .hide()
                            .named(boxName(b) + QStringLiteral("の和を求める")));
        table.push_back(toolBox("Text8", {resultLefts[c], resultTops[r], 495, 495})
                            .at(b - 1)
                            .named(boxName(b) + QStringLiteral("の和")));
    }
    static constexpr int rowTops[9] = {1725, 2205, 2685, 3285, 3765, 4245, 4845, 5325, 5805};
    static constexpr int rowResultTops[9] = {1695, 2175, 2655, 3255, 3735, 4215, 4815, 5295, 5775};
    for (int r = 1; r <= 9; ++r) {
        table.push_back(
            control(K::Button, commandName(rowSumCommand(r)), {9930, rowTops[r - 1], 252, 492}, "→")
                .hide()
                .named(QString::number(r) + QStringLiteral("行の和を求める")));
        table.push_back(toolBox("Text4", {10395, rowResultTops[r - 1], 492, 492})
                            .at(r - 1)
                            .named(QString::number(r) + QStringLiteral("行の和")));
    }
}

// Three boxes without a role, and HitList.
void addHitList(ControlTable &table)
{
    table.insert(table.end(), {
                                  control(K::TextBox, "Text11", {10440, 90, 1980, 360}, "Text11")
                                      .font(11.25)
                                      .named("使われていない欄1"),
                                  control(K::TextBox, "Text12", {10440, 480, 1980, 435}, "Text12")
                                      .font(11.25)
                                      .named("使われていない欄2"),
                                  control(K::TextBox, "Text13", {10440, 930, 1965, 390}, "Text13")
                                      .font(11.25)
                                      .named("使われていない欄3"),
                                  control(K::Label, "Label29", {11415, 1545, 540, 255}, "メモ欄"),
                              });
    for (int i = 0; i < HitListSlots; ++i)
        table.push_back(
            toolBox("Text2", {i == 14 ? 11355 : 11370, 1815 + 360 * i, 732, 372})
                .at(i)
                .named(QStringLiteral("判定した数字のマス番号") + QString::number(i + 1)));
}

// Below the grid: the status texts, the memo, the diagonal and column sums.
void addBelowGrid(ControlTable &table)
{
    table.insert(table.end(),
                 {
                     control(K::Label, "Label2", {15, 6180, 885, 390}, "解答状況").font(8.25, true),
                     toolBox("Text9", {735, 6120, 3015, 315}).named("1個の数字のチェック状況"),
                     toolBox("Text10", {3750, 6120, 3015, 315}).named("9個の数字の判定完了状況"),
                     control(K::Label, "Label24", {1425, 6510, 1095, 255}, "メモ帳"),
                     toolBox("txtMemo01", {1965, 6465, 2910, 420}).describedBy({"Label24"}),
                     toolBox("Text6", {735, 6450, 492, 480}).named("右上から左下への斜めの和"),
                     toolBox("Text7", {4965, 6465, 492, 492}).named("左上から右下への斜めの和"),
                 });
    static constexpr int columnLefts[9] = {990, 1470, 1950, 2550, 3030, 3510, 4110, 4590, 5070};
    for (int c = 1; c <= 9; ++c)
        table.push_back(control(K::Button, commandName(columnSumCommand(c)),
                                {columnLefts[c - 1], 7305, 492, 252}, "↓")
                            .hide()
                            .named(QString::number(c) + QStringLiteral("列の和を求める")));
    table.insert(table.end(), {
                                  control(K::Button, "Command19", {5760, 7320, 375, 375}, "X")
                                      .named("左上から右下への斜めの和を求める"),
                                  control(K::Button, "Command32", {195, 7335, 375, 375}, "/")
                                      .named("右上から左下への斜めの和を求める"),
                              });
    static constexpr int columnResultLefts[9] = {810,  1290, 1770, 2370, 2850,
                                                 3330, 3930, 4410, 4890};
    for (int c = 1; c <= 9; ++c)
        table.push_back(toolBox("Text5", {columnResultLefts[c - 1], 7770, 492, 492})
                            .at(c - 1)
                            .named(QString::number(c) + QStringLiteral("列の和")));
}

} // namespace

void frmSorabel::buildTools(QWidget *client)
{
    ControlTable table;
    table.reserve(100);
    addSideTools(table);
    addSums(table);
    addHitList(table);
    addBelowGrid(table);
    const BuiltControls controls = makeControls(client, table, uiFont(9, true));
    wireSideTools(controls);
    wireSums(controls);
    wireHitList(controls);
    wireBelowGrid(controls);

    // Every control of the window, the visible ones too, described at once.
    ControlTable all = visibleControls();
    all.insert(all.end(), table.begin(), table.end());
    describeControls(client, all);
    describeCells(m_cells, m_model);
    // The digit options read as one group under "数字", top to bottom.
    auto *group = client->findChild<QLabel *>(QStringLiteral("Label22"));
    for (int d = 0; d <= 9; ++d)
        describeAsOption(m_options[d], group, d == 0 ? 10 : d, 10);
}

void frmSorabel::wireSideTools(const BuiltControls &controls)
{
    onClick(controls.get<QPushButton>("btn99PRINT"), [this] { emit printRequested(); });
    onClick(
        controls.get<QPushButton>("btnSpace"), [this] { ClearDigits(m_model); },
        [] { return clearSentence(Cleared::Digits); });
    onClick(controls.get<QPushButton>("btnNO_NUM_OK"), [this] {
        const BoardPicture before = BoardPicture::of(m_model);
        m_announcer->run([this] { LastDigitFill(m_model); },
                         [this, &before] { return lastDigitSentence(before, m_model); });
    });
    // btnOnlyOne and cmdAutoHntei have no action; pressed, they say so.
    for (const char *name : {"btnOnlyOne", "cmdAutoHntei"})
        onClick(controls.get<QPushButton>(QString::fromUtf8(name)),
                [this] { m_announcer->say(NoActionYet + QStringLiteral("。")); });
    m_fields[int(Field::HanteiNUM)] = controls.widget("HanteiNUM");
}

void frmSorabel::wireSums(const BuiltControls &controls)
{
    onClick(
        controls.get<QPushButton>("Command33"), [this] { SumAll(m_model); },
        [this] { return sumsSentence(m_model); });
    onClick(
        controls.get<QPushButton>("Command35"), [this] { FindDuplicates(m_model); },
        [this] { return duplicatesSentence(m_model); });
    m_areasButton = controls.get<QPushButton>("Command41", 1);
    onClick(
        m_areasButton, [this] { AffectedAreas(m_model); },
        [this] { return areasSentence(m_model); });
    for (int b = 1; b <= 9; ++b) {
        onClick(controls.get<QPushButton>(commandName(boxSumCommand(b))),
                [this, b] { SumBox(m_model, b); });
        m_sumBoxes[boxUnitIndex(b)] = controls.get<QLineEdit>("Text8", b - 1);
    }
    for (int r = 1; r <= 9; ++r) {
        onClick(controls.get<QPushButton>(commandName(rowSumCommand(r))),
                [this, r] { SumLine(m_model, rowLine(r)); });
        m_sumBoxes[rowUnitIndex(r)] = controls.get<QLineEdit>("Text4", r - 1);
    }
}

void frmSorabel::wireHitList(const BuiltControls &controls)
{
    for (int i = 0; i < HitListSlots; ++i)
        m_hitSlots[i] = controls.get<QLineEdit>("Text2", i);
}

void frmSorabel::wireBelowGrid(const BuiltControls &controls)
{
    m_fields[int(Field::Text9)] = controls.widget("Text9");
    m_fields[int(Field::Text10)] = controls.widget("Text10");
    m_fields[int(Field::txtMemo01)] = controls.widget("txtMemo01");
    m_sumBoxes[AntiDiagonalUnit] = controls.get<QLineEdit>("Text6");
    m_sumBoxes[MainDiagonalUnit] = controls.get<QLineEdit>("Text7");
    for (int c = 1; c <= 9; ++c) {
        onClick(controls.get<QPushButton>(commandName(columnSumCommand(c))),
                [this, c] { SumLine(m_model, columnLine(c)); });
        m_sumBoxes[columnUnitIndex(c)] = controls.get<QLineEdit>("Text5", c - 1);
    }
    auto *mainDiagonal = controls.get<QPushButton>("Command19");
    onClick(mainDiagonal, [this] { SumLine(m_model, MainDiagonalLine); });
    auto *antiDiagonal = controls.get<QPushButton>("Command32");
    onClick(antiDiagonal, [this] { SumLine(m_model, AntiDiagonalLine); });
    m_diagonalControls = {mainDiagonal, antiDiagonal, m_sumBoxes[AntiDiagonalUnit],
                          m_sumBoxes[MainDiagonalUnit]};
}

} // namespace sorabel
