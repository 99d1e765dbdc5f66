// The main window's visible controls as a table, their wiring and the client
// area that paints the box lines.
#include "board/announcements.h"
#include "board/boardops.h"
#include "board/grid.h"
#include "hints/judgement.h"
#include "ui/announcer.h"
#include "ui/captionfit.h"
#include "ui/celledit.h"
#include "ui/controltable.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace sorabel {

namespace {

// The client area. It paints the box lines beneath the controls and clips
// every control placed beyond its fixed size.
class BoardClient : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        struct Line
        {
            // The end points are in twips and are converted when drawn, while the width goes to
            // the pen unconverted.
            int x1, y1, x2, y2, width;
        };
        static constexpr Line lines[] = {
            // Line1(0..7): the box lines.
            {780, 1380, 5460, 1380, 5},
            {780, 2925, 5460, 2925, 5},
            {780, 4485, 5460, 4485, 5},
            {780, 6045, 5460, 6045, 5},
            {780, 1395, 780, 6000, 5},
            {2340, 1380, 2340, 5985, 5},
            {3885, 1425, 3885, 6030, 5},
            {5460, 1425, 5460, 6030, 5},
            // Line2, Line3, Line4: separators of the tool area beyond the client area.
            {8175, 45, 8160, 7620, 1},
            {0, 7230, 8370, 7245, 1},
            {6870, 900, 6870, 7065, 1},
        };
        QPainter painter(this);
        for (const Line &line : lines) {
            // The square cap lengthens each line by half its width at both ends. This helps the
            // corners close where the end points differ, as at the top left, where the upright
            // starts at 1395 and the horizontal lies at 1380.
            painter.setPen(QPen(Qt::black, line.width, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(QPointF(exactTwips(line.x1), exactTwips(line.y1)),
                             QPointF(exactTwips(line.x2), exactTwips(line.y2)));
        }
    }
};

using K = ControlKind;

// Text of the system's desktop color for the title.
constexpr Color TitleText = 0x00A56E3A;

// The title and the header fields of the loaded problem.
void addHeader(ControlTable &table)
{
    // The names double as lookup keys: wireHeader finds the buttons and the five model fields by
    // them, so a name changed here must change there too.
    table.insert(
        table.end(),
        {
            control(K::Label, "タイトル", {150, 0, 3975, 495}, "ソラベル")
                .font(25.5, true)
                .text(TitleText),
            control(K::TextBox, "Setting", {4230, 45, 495, 435})
                .font(17.25, true)
                .back(FormBackground)
                .named("入力済みのマスの数"),
            control(K::Label, "Label19", {4725, 90, 555, 435}, "/81").font(17.25, true),
            control(K::Button, "Command22", {5550, 120, 1000, 350}, "終　了").font(9),
            control(K::Button, "Command21", {0, 600, 795, 315}, "問題集").font(9),
            control(K::Label, "Label1", {4800, 615, 945, 210}, "問題番号："),
            control(K::Label, "lblMondaiNum", {5730, 615, 855, 255})
                .named("問題番号")
                .describedBy({"Label1"}),
            control(K::Label, "lblMondaiFile", {840, 720, 3795, 210}),
            control(K::TextBox, "txtMondaiMemo", {735, 960, 4740, 345}).named("問題の説明"),
            control(K::Label, "Label25", {5550, 945, 900, 390}, "難易度").font(9.75, true),
            control(K::TextBox, "TB_NUN", {6165, 885, 405, 330})
                .font(11.25, true)
                .describedBy({"Label25"}),
        });
}

// The 81 cells: cells of one box overlap by 12 twips, boxes are 108 apart.
void addGrid(ControlTable &table)
{
    // Starts are 480 apart inside a box and 600 apart across a box border. The third column ends
    // at 1800 + 492 = 2292 and the fourth starts at 2400, which leaves room for the box line that
    // BoardClient paints at 2340. Moving a column or row means moving its line as well.
    static constexpr int lefts[9] = {840, 1320, 1800, 2400, 2880, 3360, 3960, 4440, 4920};
    static constexpr int tops[9] = {1440, 1920, 2400, 3000, 3480, 3960, 4560, 5040, 5520};
    for (int i = 0; i < CellCount; ++i) {
        // The grid helpers take cell numbers from 1, while the control index stays at i, from 0.
        // Row 4, column 3 gives left 1800, top 3000 and the spoken name "4行3列".
        const int row = rowOf(i + 1);
        const int column = columnOf(i + 1);
        table.push_back(
            control(K::Cell, "Text1", {lefts[column - 1], tops[row - 1], i == 56 ? 495 : 492, 492})
                .at(i)
                .font(21.75)
                .text(Black)
                .named(QString::number(row) + QStringLiteral("行") + QString::number(column) +
                       QStringLiteral("列")));
    }
}

// The digit selector, the judgement buttons and completion boxes, and the
// clearing buttons.
void addSelector(ControlTable &table)
{
    table.push_back(control(K::Label, "Label22", {5625, 1560, 390, 210}, "数字"));
    // SUUJI1(1..9) then SUUJI1(0) top to bottom; the circle alone shows, so
    // the digit labels beside them, Label20(d - 1) and Label20(9) for "空白",
    // stand for them.
    static constexpr int optionTops[10] = {5070, 1830, 2190, 2550, 2910,
                                           3270, 3630, 3990, 4350, 4710};
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        const QString caption = d == 1   ? QStringLiteral("1")
                                : d == 2 ? QStringLiteral("2")
                                         : QStringLiteral("Option1");
        table.push_back(control(K::Option, "SUUJI1", {5625, optionTops[d], 255, 372}, caption)
                            .at(d)
                            .font(9)
                            .describedBy({indexedName("Label20", d == 0 ? 9 : d - 1)}));
    }
    static constexpr int labelTops[9] = {1860, 2175, 2535, 2970, 3285, 3630, 4005, 4365, 4755};
    for (int i = 0; i < 9; ++i) {
        const int left = (i == 5 || i == 8) ? 5880 : 5865;
        table.push_back(
            control(K::Label, "Label20", {left, labelTops[i], 255, 375}, QString::number(i + 1))
                .at(i)
                .font(14.25, true));
    }
    table.push_back(
        control(K::Label, "Label20", {5880, 5130, 690, 375}, "空白").at(9).font(12, true));

    static constexpr int judgeTops[9] = {1800, 2160, 2520, 2895, 3255, 3615, 3990, 4350, 4710};
    for (int d = 1; d <= 9; ++d)
        table.push_back(control(K::Button, "btnSuujiHantei", {5835, judgeTops[d - 1], 255, 375},
                                QString::number(d))
                            .at(d)
                            .font(9.75, true)
                            .back(FormBackground)
                            .named(QString::number(d) + QStringLiteral("の判定")));

    // Two lines high: the caption runs on into the second.
    table.push_back(
        control(K::Label, "Label27", {6195, 1395, 495, 405}, "完了ﾁｪｯｸ").font(9).wrap());
    static constexpr int checkTops[9] = {1830, 2175, 2520, 2880, 3240, 3600, 3960, 4335, 4665};
    for (int d = 1; d <= 9; ++d)
        table.push_back(control(K::CheckBox, "Check1", {6255, checkTops[d - 1], 264, 352})
                            .at(d)
                            .font(9)
                            .named(QString::number(d) + QStringLiteral("の完了")));

    table.insert(table.end(),
                 {
                     control(K::Button, "btnColor", {5565, 5400, 315, 350}, "色")
                         .font(12)
                         .does("マスの色をすべて白に戻す"),
                     control(K::Button, "btnCheck", {5895, 5400, 945, 350}, "ﾁｪｯｸ欄")
                         .font(12)
                         .does("完了ﾁｪｯｸをすべて外す"),
                     control(K::Button, "btnAllClear", {5580, 5760, 1245, 350}, "ｵｰﾙｸﾘｱ")
                         .font(11.25)
                         .does("数字、色、完了ﾁｪｯｸ、問題の説明とメモをすべて消す"),
                 });
}

} // namespace

ControlTable frmSorabel::visibleControls()
{
    ControlTable table;
    table.reserve(250);
    addHeader(table);
    addGrid(table);
    addSelector(table);
    return table;
}

void frmSorabel::buildVisible(QWidget *client)
{
    // Named for screen readers with the tools, in the second step.
    const BuiltControls controls = makeControls(client, visibleControls(), uiFont(9, true));
    wireHeader(controls);
    wireGrid(controls);
    wireSelector(controls);
}

void frmSorabel::wireHeader(const BuiltControls &controls)
{
    connect(controls.get<QPushButton>("Command22"), &QPushButton::clicked, this, &QWidget::close);
    connect(controls.get<QPushButton>("Command21"), &QPushButton::clicked, this,
            &frmSorabel::collectionRequested);
    m_fields[int(Field::Setting)] = controls.widget("Setting");
    // The box was drawn for a gothic with narrower digits than most systems'
    // fonts: the widest count keeps clear of its frame.
    fitTextWhenPainted(controls.get<QLineEdit>("Setting"), QStringLiteral("88"));
    m_fields[int(Field::lblMondaiNum)] = controls.widget("lblMondaiNum");
    m_fields[int(Field::lblMondaiFile)] = controls.widget("lblMondaiFile");
    m_fields[int(Field::txtMondaiMemo)] = controls.widget("txtMondaiMemo");
    m_fields[int(Field::TB_NUN)] = controls.widget("TB_NUN");
}

// The position in m_cells equals the model's cell index, which showCell relies on. Edits are not
// connected here but in connectUserEdits, in the second building step.
void frmSorabel::wireGrid(const BuiltControls &controls)
{
    for (int i = 0; i < CellCount; ++i)
        m_cells[i] = controls.get<CellEdit>("Text1", i);
}

void frmSorabel::wireSelector(const BuiltControls &controls)
{
    m_optionGroup = new QButtonGroup(this);
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        m_options[d] = controls.get<QRadioButton>("SUUJI1", d);
        m_optionGroup->addButton(m_options[d], d);
    }
    for (int d = 1; d <= 9; ++d) {
        m_judgeButtons[d - 1] = controls.get<QPushButton>("btnSuujiHantei", d);
        // Said also after "おめでとう": the message does not tell the places
        // or the count. A refused board has said why in its messages.
        onClick(m_judgeButtons[d - 1], [this, d] {
            if (JudgeDigit(m_model, d, *m_announcer))
                m_announcer->say(judgementSentence(m_model, d));
        });
        m_checks[d - 1] = controls.get<QCheckBox>("Check1", d);
    }
    onClick(
        controls.get<QPushButton>("btnColor"), [this] { ClearColors(m_model); },
        [] { return clearSentence(Cleared::Colors); });
    onClick(
        controls.get<QPushButton>("btnCheck"), [this] { ClearChecks(m_model); },
        [] { return clearSentence(Cleared::Checks); });
    onClick(
        controls.get<QPushButton>("btnAllClear"), [this] { AllClear(m_model); },
        [] { return clearSentence(Cleared::All); });
}

// Lets frmsorabel.cpp create the client area although BoardClient is local to this file. That file
// declares the function itself, so the two signatures must stay the same.
QWidget *makeBoardClient(QWidget *parent)
{
    auto *client = new BoardClient(parent);
    client->setObjectName(QStringLiteral("client"));
    // This size decides what the user sees, since the window's layout is fixed around it. The
    // rightmost selector button, btnCheck, ends at 5895 + 945 = 6840, just inside 6855, while the
    // separator at 6870 falls outside.
    client->setFixedSize(twips(6855), twips(6105));
    setBackground(client, FormBackground);
    return client;
}

} // namespace sorabel
