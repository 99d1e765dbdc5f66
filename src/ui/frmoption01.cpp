#include "ui/frmoption01.h"

#include "ui/accessiblenames.h"
#include "board/boardmodel.h"
#include "options/colornames.h"
#include "options/optionswindow.h"
#include "ui/widgetkit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace sorabel {

namespace {

// ImageList1: a 32 x 32 swatch of one color.
QIcon swatch(Color color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(toQColor(color));
    return QIcon(pixmap);
}

} // namespace

frmOption01::frmOption01(BoardModel &model, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_model(model)
{
    setObjectName(QStringLiteral("frmOption01"));
    setWindowTitle(QStringLiteral("ソラベルオプション"));
    setFont(uiFont(8.25));
    setBackground(this, FormBackground);
    setFixedSize(twips(4380), twips(1860));

    m_judgement = makeCheckBox(this, QStringLiteral("Check2"), QStringLiteral("数字判定"),
                               twipsRect(240, 150, 1110, 375), uiFont(9));
    QPushButton *done = makeButton(this, QStringLiteral("Command1"), QStringLiteral("設定終了"),
                                   twipsRect(2985, 90, 1095, 420), uiFont(9));
    connect(done, &QPushButton::clicked, this, [this] { CloseOptionsWindow(m_model); });

    struct Picker
    {
        const char *label;
        const char *caption;
        int labelTop, labelWidth, labelHeight, top;
    };
    static constexpr Picker pickers[4] = {
        {"label1", "該当数字の色", 735, 1455, 225, 630},
        {"Label2", "影響を受ける領域の色", 1305, 1905, 225, 1245},
        {"Label3", "空白の色", 4695, 810, 180, 4635},
        {"Label4", "エラーの色", 5310, 960, 240, 5280},
    };
    for (int i = 0; i < 4; ++i) {
        const Picker &p = pickers[i];
        if (i == 2) {
            // "斜め有効" sits below the visible area, between the pickers.
            m_diagonal = makeCheckBox(this, QStringLiteral("Check1"), QStringLiteral("斜め有効"),
                                      twipsRect(1125, 4080, 1155, 450), uiFont(9));
        }
        makeLabel(this, QString::fromUtf8(p.label), QString::fromUtf8(p.caption),
                  twipsRect(255, p.labelTop, p.labelWidth, p.labelHeight), uiFont(9.75));
        auto *picker = new QComboBox(this);
        picker->setObjectName(QStringLiteral("icIro(%1)").arg(i));
        picker->setGeometry(twipsRect(2130, p.top, 2010, 450));
        picker->setIconSize(QSize(16, 16));
        m_pickers[i] = picker;
        connect(picker, &QComboBox::activated, this,
                [this, i, picker] { pickColor(m_model, i, picker->currentText()); });
    }

    // Only the user's clicks reach the model; showing its state raises none.
    connect(m_diagonal, &QCheckBox::clicked, this,
            [this](bool checked) { ClickDiagonalBox(m_model, checked); });
    connect(m_judgement, &QCheckBox::clicked, this,
            [this](bool checked) { ClickJudgementBox(m_model, checked); });
    for (QComboBox *picker : m_pickers) {
        for (const NamedColor &entry : ColorNames())
            picker->addItem(swatch(entry.value), entry.text);
        picker->setCurrentIndex(-1);
    }
    connect(&m_model, &BoardModel::changed, this, [this](const BoardChanges &changes) {
        if (changes.windows)
            showState();
    });
    showState();
    describeControls(*this);
}

void frmOption01::showState()
{
    const OptionsWindowState &state = m_model.optionsWindow();
    m_diagonal->setChecked(state.diagonalChecked);
    m_judgement->setChecked(state.judgementChecked);
}

void frmOption01::closeEvent(QCloseEvent *event)
{
    // The close box unloads the window as "設定終了" does.
    event->ignore();
    CloseOptionsWindow(m_model);
}

} // namespace sorabel
