#include "ui/frmoption01.h"

#include "board/boardmodel.h"
#include "options/colornames.h"
#include "options/optionswindow.h"
#include "ui/announcer.h"
#include "ui/controltable.h"
#include "ui/widgetkit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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

using K = ControlKind;

// The colour a picker shows, as its description; while it shows none (as
// at the start), the colour the board uses for it.
void describePicker(QComboBox *picker, const BoardModel &model, int index)
{
    picker->setAccessibleDescription(picker->currentIndex() < 0 ? slotColorName(model, index)
                                                                : picker->currentText());
}

// Each picker is read as the label before it. "斜め有効" and the last two
// pickers with their labels lie below the visible area.
ControlTable controlTable()
{
    return {
        control(K::CheckBox, "Check2", {240, 150, 1110, 375}, "数字判定").font(9),
        control(K::Button, "Command1", {2985, 90, 1095, 420}, "設定終了").font(9),
        control(K::Label, "label1", {255, 735, 1455, 225}, "該当数字の色").font(9.75),
        control(K::ComboBox, "icIro", {2130, 630, 2010, 450}).at(0).describedBy({"label1"}),
        control(K::Label, "Label2", {255, 1305, 1905, 225}, "影響を受ける領域の色").font(9.75),
        control(K::ComboBox, "icIro", {2130, 1245, 2010, 450}).at(1).describedBy({"Label2"}),
        control(K::CheckBox, "Check1", {1125, 4080, 1155, 450}, "斜め有効").font(9),
        control(K::Label, "Label3", {255, 4695, 810, 180}, "空白の色").font(9.75),
        control(K::ComboBox, "icIro", {2130, 4635, 2010, 450}).at(2).describedBy({"Label3"}),
        control(K::Label, "Label4", {255, 5310, 960, 240}, "エラーの色").font(9.75),
        control(K::ComboBox, "icIro", {2130, 5280, 2010, 450}).at(3).describedBy({"Label4"}),
    };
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

    const BuiltControls controls = buildControls(this, controlTable(), uiFont(8.25));
    m_judgement = controls.get<QCheckBox>("Check2");
    m_diagonal = controls.get<QCheckBox>("Check1");
    connect(controls.get<QPushButton>("Command1"), &QPushButton::clicked, this,
            [this] { CloseOptionsWindow(m_model); });
    for (int i = 0; i < 4; ++i) {
        QComboBox *picker = controls.get<QComboBox>("icIro", i);
        m_pickers[i] = picker;
        connect(picker, &QComboBox::activated, this,
                [this, i, picker] { pickColor(m_model, i, picker->currentText()); });
    }

    // Only the user's clicks reach the model; showing its state raises none.
    connect(m_diagonal, &QCheckBox::clicked, this,
            [this](bool checked) { ClickDiagonalBox(m_model, checked); });
    connect(m_judgement, &QCheckBox::clicked, this,
            [this](bool checked) { ClickJudgementBox(m_model, checked); });
    for (int i = 0; i < 4; ++i) {
        for (const NamedColor &entry : ColorNames())
            m_pickers[i]->addItem(swatch(entry.value), entry.text);
        m_pickers[i]->setCurrentIndex(-1);
        describePicker(m_pickers[i], m_model, i);
    }
    // A picker says its colour as it changes (Qt's combo box tells a screen
    // reader nothing it reads), and its description gives it when reached.
    auto *announcer = new Announcer(this);
    for (int i = 0; i < 4; ++i)
        connect(m_pickers[i], &QComboBox::currentIndexChanged, this, [this, i, announcer] {
            describePicker(m_pickers[i], m_model, i);
            announcer->say(m_pickers[i]->currentText());
        });
    connect(&m_model, &BoardModel::changed, this, [this](const BoardChanges &changes) {
        if (changes.windows)
            showState();
    });
    showState();
}

// Only the check boxes follow the model here; a picker keeps showing the user's last choice.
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
    // Ignoring the event leaves the hiding to FormOwner, which reacts to the unloaded state. Its
    // deleteLater keeps this object alive until the handler has returned.
    CloseOptionsWindow(m_model);
}

} // namespace sorabel
