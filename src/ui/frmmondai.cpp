#include "ui/frmmondai.h"

#include "board/announcements.h"
#include "board/boardmodel.h"
#include "collection/collectionwindow.h"
#include "seams.h"
#include "ui/announcer.h"
#include "ui/controltable.h"
#include "ui/widgetkit.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace sorabel {

namespace {

using K = ControlKind;

// The three boxes and five labels share the window's background. Each box
// reads as the labels around it, one phrase a row: "問題番号を指定して" and
// "追加問題番号で"; the scroll bar, a Tab stop stepped with the arrow keys,
// steps the problem number.
ControlTable controlTable()
{
    return {
        control(K::Button, "btnOPNFile", {135, 120, 1920, 465}, "問題集ファイルの選択"),
        control(K::Label, "Label2", {135, 765, 1095, 375}, "ファイル名：").back(FormBackground),
        control(K::TextBox, "Text2", {1020, 735, 4140, 270})
            .back(FormBackground)
            .describedBy({"Label2"}),
        control(K::Label, "Label1", {270, 1245, 735, 255}, "問題番号").back(FormBackground),
        control(K::TextBox, "Text1", {1005, 1185, 492, 315})
            .back(FormBackground)
            .centre()
            .describedBy({"Label1", "Label3"}),
        control(K::ScrollBar, "VScroll1", {1500, 1170, 240, 315})
            .focusable()
            .named("問題番号を増減する"),
        control(K::Label, "Label3", {1815, 1245, 900, 240}, "を指定して").back(FormBackground),
        control(K::Button, "Command1", {2655, 1095, 1092, 495}, "読み込み"),
        control(K::Label, "label4", {495, 1800, 1125, 225}, "追加問題番号").back(FormBackground),
        control(K::TextBox, "Text3", {1635, 1740, 645, 330})
            .back(FormBackground)
            .describedBy({"label4", "Label5"}),
        control(K::Label, "Label5", {2325, 1785, 285, 270}, "で").back(FormBackground),
        control(K::Button, "Command2", {2640, 1680, 1092, 495}, "書き込み"),
        control(K::Button, "Command3", {2655, 2280, 1092, 495}, "戻る"),
    };
}

} // namespace

frmMondai::frmMondai(BoardModel &model, FileChooser &files, MessageSink &messages, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_model(model), m_files(files), m_messages(messages)
{
    setObjectName(QStringLiteral("frmMondai"));
    setWindowTitle(QStringLiteral("ソラベル問題集"));
    const QFont font = uiFont(9);
    setFont(font);
    setBackground(this, FormBackground);
    setFixedSize(twips(5265), twips(2910));

    const BuiltControls controls = buildControls(this, controlTable(), font);
    auto box = [this, &controls](const char *name, CollectionBox which) {
        auto *edit = controls.get<QLineEdit>(QString::fromUtf8(name));
        // Every change of the text reaches the model (typed, pasted, set by an
        // assistive tool); the model's own text shown here stores nothing.
        connect(edit, &QLineEdit::textChanged, this,
                [this, which](const QString &text) { EditCollectionBox(m_model, which, text); });
        return edit;
    };
    auto button = [this, &controls](const char *name, auto &&action) {
        connect(controls.get<QPushButton>(QString::fromUtf8(name)), &QPushButton::clicked, this,
                action);
    };

    // Each command says its result; the commands' messages go through the announcer.
    auto *announcer = new Announcer(this, m_messages);
    button("btnOPNFile", [this, announcer] {
        announcer->run([this, announcer] { ChooseCollectionFile(m_model, m_files, *announcer); },
                       [this] { return fileChosenSentence(m_model); });
    });
    m_text2 = box("Text2", CollectionBox::Text2);
    m_text1 = box("Text1", CollectionBox::Text1);

    m_scroll = controls.get<QScrollBar>("VScroll1");
    m_scroll->setRange(0, 32767);
    m_scroll->setSingleStep(1);
    // Every move the user makes (arrows, track, drag, wheel, keys) is an
    // action; the position it reached goes to the model.
    connect(m_scroll, &QScrollBar::actionTriggered, this,
            [this] { ScrollCollectionNumber(m_model, m_scroll->sliderPosition()); });

    button("Command1", [this, announcer] {
        const BoardPicture before = BoardPicture::of(m_model);
        bool read = false;
        announcer->run([this, announcer] { ReadCollectionProblem(m_model, *announcer); },
                       [this, &before, &read] {
                           read = sorabel::problemRead(before, m_model);
                           // Said on the board, where the focus goes.
                           return read ? QString() : readSentence(before, m_model);
                       });
        if (read)
            emit problemRead(readSentence(before, m_model));
    });
    m_text3 = box("Text3", CollectionBox::Text3);
    button("Command2", [this, announcer] {
        const BoardPicture before = BoardPicture::of(m_model);
        announcer->run([this, announcer] { WriteCollectionProblem(m_model, *announcer); },
                       [this, &before] { return writeSentence(before, m_model); });
    });
    button("Command3", [this] { CloseCollectionWindow(m_model); });

    connect(&m_model, &BoardModel::changed, this, &frmMondai::showChanges);
    showState();
}

void frmMondai::closeEvent(QCloseEvent *event)
{
    event->accept();
    CloseCollectionWindow(m_model);
}

void frmMondai::showChanges(const BoardChanges &changes)
{
    if (changes.windows)
        showState();
}

void frmMondai::showState()
{
    const CollectionWindowState &state = m_model.collectionWindow();
    if (!state.loaded)
        return; // the owner takes the window down
    showText(m_text1, state.Text1);
    showText(m_text2, state.Text2);
    showText(m_text3, state.Text3);
    m_scroll->setPageStep(state.largeStep);
    m_scroll->setValue(state.scrollValue);
}

} // namespace sorabel
