// Construction of the main window's controls at their twip positions.
#include "board/boardops.h"
#include "board/grid.h"
#include "hints/affectedareas.h"
#include "hints/duplicates.h"
#include "hints/judgement.h"
#include "hints/lastdigit.h"
#include "hints/sums.h"
#include "ui/celledit.h"
#include "ui/frmsorabel.h"
#include "ui/widgetkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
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
            painter.setPen(QPen(Qt::black, line.width, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(QPointF(exactTwips(line.x1), exactTwips(line.y1)),
                             QPointF(exactTwips(line.x2), exactTwips(line.y2)));
        }
    }
};

constexpr int CellLefts[9] = {840, 1320, 1800, 2400, 2880, 3360, 3960, 4440, 4920};
constexpr int CellTops[9] = {1440, 1920, 2400, 3000, 3480, 3960, 4560, 5040, 5520};

// Text of the system's desktop color for the title.
constexpr Color TitleText = 0x00A56E3A;

} // namespace

void frmSorabel::buildHeader(QWidget *client)
{
    const QFont windowFont = uiFont(9, true);
    QLabel *title = makeLabel(client, QStringLiteral("タイトル"), QStringLiteral("ソラベル"),
                              twipsRect(150, 0, 3975, 495), uiFont(25.5, true));
    setControlColor(title, QPalette::WindowText, TitleText);

    QLineEdit *setting = makeTextBox(client, QStringLiteral("Setting"),
                                     twipsRect(4230, 45, 495, 435), uiFont(17.25, true));
    setBaseColor(setting, FormBackground);
    m_fields[int(Field::Setting)] = setting;
    makeLabel(client, QStringLiteral("Label19"), QStringLiteral("/81"),
              twipsRect(4725, 90, 555, 435), uiFont(17.25, true));

    QPushButton *quit = makeButton(client, QStringLiteral("Command22"), QStringLiteral("終　了"),
                                   twipsRect(5550, 120, 1000, 350), uiFont(9));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    QPushButton *collection =
        makeButton(client, QStringLiteral("Command21"), QStringLiteral("問題集"),
                   twipsRect(0, 600, 795, 315), uiFont(9));
    connect(collection, &QPushButton::clicked, this, &frmSorabel::collectionRequested);

    makeLabel(client, QStringLiteral("Label1"), QStringLiteral("問題番号："),
              twipsRect(4800, 615, 945, 210), windowFont);
    m_fields[int(Field::lblMondaiNum)] =
        makeLabel(client, QStringLiteral("lblMondaiNum"), QString(), twipsRect(5730, 615, 855, 255),
                  windowFont);
    m_fields[int(Field::lblMondaiFile)] =
        makeLabel(client, QStringLiteral("lblMondaiFile"), QString(),
                  twipsRect(840, 720, 3795, 210), windowFont);
    m_fields[int(Field::txtMondaiMemo)] = makeTextBox(client, QStringLiteral("txtMondaiMemo"),
                                                      twipsRect(735, 960, 4740, 345), windowFont);
    makeLabel(client, QStringLiteral("Label25"), QStringLiteral("難易度"),
              twipsRect(5550, 945, 900, 390), uiFont(9.75, true));
    m_fields[int(Field::TB_NUN)] = makeTextBox(client, QStringLiteral("TB_NUN"),
                                               twipsRect(6165, 885, 405, 330), uiFont(11.25, true));
}

void frmSorabel::buildGrid(QWidget *client)
{
    const QFont cellFont = uiFont(21.75);
    for (int i = 0; i < 81; ++i) {
        const int row = rowOf(i + 1) - 1;
        const int column = columnOf(i + 1) - 1;
        auto *cell = new CellEdit(i, client);
        cell->setObjectName(indexedName("Text1", i));
        cell->setGeometry(twipsRect(CellLefts[column], CellTops[row], i == 56 ? 495 : 492, 492));
        cell->setFont(cellFont);
        setControlColor(cell, QPalette::Text, Black);
        m_cells[i] = cell;
    }
}

void frmSorabel::buildSelector(QWidget *client)
{
    const QFont windowFont = uiFont(9, true);
    makeLabel(client, QStringLiteral("Label22"), QStringLiteral("数字"),
              twipsRect(5625, 1560, 390, 210), windowFont);

    // SUUJI1(1..9) then SUUJI1(0) top to bottom; the circle alone shows.
    static constexpr int optionTops[10] = {5070, 1830, 2190, 2550, 2910,
                                           3270, 3630, 3990, 4350, 4710};
    m_optionGroup = new QButtonGroup(this);
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        const QString caption = d == 1   ? QStringLiteral("1")
                                : d == 2 ? QStringLiteral("2")
                                         : QStringLiteral("Option1");
        auto *option = new QRadioButton(caption, client);
        option->setObjectName(indexedName("SUUJI1", d));
        option->setGeometry(twipsRect(5625, optionTops[d], 255, 372));
        option->setFont(uiFont(9));
        m_optionGroup->addButton(option, d);
        m_options[d] = option;
    }

    static constexpr int labelTops[9] = {1860, 2175, 2535, 2970, 3285, 3630, 4005, 4365, 4755};
    for (int i = 0; i < 9; ++i) {
        const int left = (i == 5 || i == 8) ? 5880 : 5865;
        makeLabel(client, indexedName("Label20", i), QString::number(i + 1),
                  twipsRect(left, labelTops[i], 255, 375), uiFont(14.25, true));
    }
    makeLabel(client, indexedName("Label20", 9), QStringLiteral("空白"),
              twipsRect(5880, 5130, 690, 375), uiFont(12, true));

    static constexpr int judgeTops[9] = {1800, 2160, 2520, 2895, 3255, 3615, 3990, 4350, 4710};
    for (int d = 1; d <= 9; ++d) {
        QPushButton *button = makeButton(
            client, indexedName("btnSuujiHantei", d), QString::number(d),
            twipsRect(5835, judgeTops[d - 1], 255, 375), uiFont(9.75, true), FormBackground);
        onClick(button, [this, d] { JudgeDigit(m_model, d, m_messages); });
        m_judgeButtons[d - 1] = button;
    }

    // Two lines high: the caption runs on into the second.
    makeLabel(client, QStringLiteral("Label27"), QStringLiteral("完了ﾁｪｯｸ"),
              twipsRect(6195, 1395, 495, 405), uiFont(9))
        ->setWordWrap(true);
    static constexpr int checkTops[9] = {1830, 2175, 2520, 2880, 3240, 3600, 3960, 4335, 4665};
    for (int d = 1; d <= 9; ++d) {
        QCheckBox *check = makeCheckBox(client, indexedName("Check1", d), QString(),
                                        twipsRect(6255, checkTops[d - 1], 264, 352), uiFont(9));
        m_checks[d - 1] = check;
    }

    onClick(makeButton(client, QStringLiteral("btnColor"), QStringLiteral("色"),
                       twipsRect(5565, 5400, 315, 350), uiFont(12)),
            [this] { ClearColors(m_model); });
    onClick(makeButton(client, QStringLiteral("btnCheck"), QStringLiteral("ﾁｪｯｸ欄"),
                       twipsRect(5895, 5400, 945, 350), uiFont(12)),
            [this] { ClearChecks(m_model); });
    onClick(makeButton(client, QStringLiteral("btnAllClear"), QStringLiteral("ｵｰﾙｸﾘｱ"),
                       twipsRect(5580, 5760, 1245, 350), uiFont(11.25)),
            [this] { AllClear(m_model); });
}

void frmSorabel::buildTools(QWidget *client)
{
    const QFont windowFont = uiFont(9, true);
    const QFont boxFont = uiFont(9);
    auto button = [&](const QString &name, const QString &caption, const QRect &geometry,
                      const QFont &font) {
        return makeButton(client, name, caption, geometry, font);
    };
    auto label = [&](const QString &name, const QString &caption, const QRect &geometry,
                     const QFont &font) {
        return makeLabel(client, name, caption, geometry, font);
    };
    auto textBox = [&](const QString &name, const QRect &geometry, const QFont &font) {
        return makeTextBox(client, name, geometry, font);
    };

    onClick(
        button("btn99PRINT", QStringLiteral("印　刷"), twipsRect(6990, 900, 1000, 350), windowFont),
        [this] { emit printRequested(); });
    onClick(
        button("btnSpace", QStringLiteral("数字"), twipsRect(7005, 2865, 1000, 350), uiFont(12)),
        [this] { ClearDigits(m_model); });
    onClick(button("btnNO_NUM_OK", QStringLiteral("最終数字"), twipsRect(7020, 4215, 1000, 350),
                   uiFont(9.75)),
            [this] { LastDigitFill(m_model); });
    // These two have no action.
    button("btnOnlyOne", QStringLiteral("OnlyOne"), twipsRect(7020, 4650, 1020, 360),
           uiFont(11.25));
    button("cmdAutoHntei", QStringLiteral("自動判定"), twipsRect(7020, 5100, 1000, 350),
           uiFont(9.75));
    m_fields[int(Field::HanteiNUM)] =
        textBox("HanteiNUM", twipsRect(7605, 5505, 540, 330), uiFont(11.25));
    label("Label23", QStringLiteral("クリア"), twipsRect(6915, 1425, 705, 300), uiFont(12));
    label("Label21", QStringLiteral("判定"), twipsRect(6915, 3915, 615, 300), uiFont(12));
    label("Label26", QStringLiteral("回数"), twipsRect(7140, 5565, 555, 375), uiFont(11.25));

    onClick(
        button("Command33", QStringLiteral("和　45"), twipsRect(9210, 60, 1000, 350), windowFont),
        [this] { SumAll(m_model); });
    onClick(button("Command35", QStringLiteral("同じ数字"), twipsRect(9210, 420, 1000, 350),
                   windowFont),
            [this] { FindDuplicates(m_model); });
    m_areasButton = button(indexedName("Command41", 1), QStringLiteral("縦横領域"),
                           twipsRect(9210, 780, 1000, 350), windowFont);
    onClick(m_areasButton, [this] { AffectedAreas(m_model); });

    static constexpr int boxLefts[3] = {8250, 8730, 9210};
    static constexpr int boxTops[3] = {2160, 2640, 3120};
    static constexpr int resultLefts[3] = {8265, 8745, 9225};
    static constexpr int resultTops[3] = {3750, 4230, 4710};
    for (int b = 1; b <= 9; ++b) {
        const QString letter(QChar(boxLetter(b)));
        const int r = boxBand(b);
        const int c = boxStack(b);
        QPushButton *sum = button(QStringLiteral("Command%1").arg(boxSumCommand(b)), letter,
                                  twipsRect(boxLefts[c], boxTops[r], 495, 495), uiFont(10.5, true));
        onClick(sum, [this, b] { SumBox(m_model, b); });
        sum->hide(); // the box sum commands stay hidden for the whole run
        m_sumBoxes[boxUnitIndex(b)] =
            textBox(indexedName("Text8", b - 1), twipsRect(resultLefts[c], resultTops[r], 495, 495),
                    boxFont);
    }

    static constexpr int rowTops[9] = {1725, 2205, 2685, 3285, 3765, 4245, 4845, 5325, 5805};
    static constexpr int rowResultTops[9] = {1695, 2175, 2655, 3255, 3735, 4215, 4815, 5295, 5775};
    for (int r = 1; r <= 9; ++r) {
        QPushButton *sum =
            button(QStringLiteral("Command%1").arg(rowSumCommand(r)), QStringLiteral("→"),
                   twipsRect(9930, rowTops[r - 1], 252, 492), windowFont);
        onClick(sum, [this, r] { SumLine(m_model, rowLine(r)); });
        sum->hide(); // as are the line sum commands
        m_sumBoxes[rowUnitIndex(r)] = textBox(
            indexedName("Text4", r - 1), twipsRect(10395, rowResultTops[r - 1], 492, 492), boxFont);
    }

    textBox("Text11", twipsRect(10440, 90, 1980, 360), uiFont(11.25))
        ->setText(QStringLiteral("Text11"));
    textBox("Text12", twipsRect(10440, 480, 1980, 435), uiFont(11.25))
        ->setText(QStringLiteral("Text12"));
    textBox("Text13", twipsRect(10440, 930, 1965, 390), uiFont(11.25))
        ->setText(QStringLiteral("Text13"));
    label("Label29", QStringLiteral("メモ欄"), twipsRect(11415, 1545, 540, 255), windowFont);
    for (int i = 0; i < HitListSlots; ++i)
        m_hitSlots[i] =
            textBox(indexedName("Text2", i),
                    twipsRect(i == 14 ? 11355 : 11370, 1815 + 360 * i, 732, 372), boxFont);

    label("Label2", QStringLiteral("解答状況"), twipsRect(15, 6180, 885, 390), uiFont(8.25, true));
    m_fields[int(Field::Text9)] = textBox("Text9", twipsRect(735, 6120, 3015, 315), boxFont);
    m_fields[int(Field::Text10)] = textBox("Text10", twipsRect(3750, 6120, 3015, 315), boxFont);
    label("Label24", QStringLiteral("メモ帳"), twipsRect(1425, 6510, 1095, 255), windowFont);
    m_fields[int(Field::txtMemo01)] =
        textBox("txtMemo01", twipsRect(1965, 6465, 2910, 420), boxFont);
    m_sumBoxes[AntiDiagonalUnit] = textBox("Text6", twipsRect(735, 6450, 492, 480), boxFont);
    m_sumBoxes[MainDiagonalUnit] = textBox("Text7", twipsRect(4965, 6465, 492, 492), boxFont);

    static constexpr int columnLefts[9] = {990, 1470, 1950, 2550, 3030, 3510, 4110, 4590, 5070};
    static constexpr int columnResultLefts[9] = {810,  1290, 1770, 2370, 2850,
                                                 3330, 3930, 4410, 4890};
    for (int c = 1; c <= 9; ++c) {
        QPushButton *sum =
            button(QStringLiteral("Command%1").arg(columnSumCommand(c)), QStringLiteral("↓"),
                   twipsRect(columnLefts[c - 1], 7305, 492, 252), windowFont);
        onClick(sum, [this, c] { SumLine(m_model, columnLine(c)); });
        sum->hide();
    }
    QPushButton *mainDiagonal =
        button("Command19", QStringLiteral("X"), twipsRect(5760, 7320, 375, 375), windowFont);
    onClick(mainDiagonal, [this] { SumLine(m_model, MainDiagonalLine); });
    QPushButton *antiDiagonal =
        button("Command32", QStringLiteral("/"), twipsRect(195, 7335, 375, 375), windowFont);
    onClick(antiDiagonal, [this] { SumLine(m_model, AntiDiagonalLine); });
    for (int c = 1; c <= 9; ++c)
        m_sumBoxes[columnUnitIndex(c)] =
            textBox(indexedName("Text5", c - 1),
                    twipsRect(columnResultLefts[c - 1], 7770, 492, 492), boxFont);

    m_diagonalControls = {mainDiagonal, antiDiagonal, m_sumBoxes[AntiDiagonalUnit],
                          m_sumBoxes[MainDiagonalUnit]};
}

void frmSorabel::buildMenu()
{
    QAction *options = menuBar()->addAction(QStringLiteral("オプション(&O)"));
    options->setObjectName(QStringLiteral("OPT_INF"));
    connect(options, &QAction::triggered, this, &frmSorabel::optionsRequested);
    QAction *about = menuBar()->addAction(QStringLiteral("バージョン情報(&V)"));
    about->setObjectName(QStringLiteral("mnuVolAbout"));
    connect(about, &QAction::triggered, this, &frmSorabel::aboutRequested);
}

QWidget *makeBoardClient(QWidget *parent)
{
    auto *client = new BoardClient(parent);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(6855), twips(6105));
    setBackground(client, FormBackground);
    return client;
}

} // namespace sorabel
