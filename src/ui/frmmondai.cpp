#include "ui/frmmondai.h"

#include "board/boardmodel.h"
#include "collection/collectionwindow.h"
#include "seams.h"
#include "ui/accessiblenames.h"
#include "ui/widgetkit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace sorabel {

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

    auto label = [this, &font](const char *name, const char *text, QRect geometry) {
        QLabel *l =
            makeLabel(this, QString::fromUtf8(name), QString::fromUtf8(text), geometry, font);
        setBackground(l, FormBackground);
    };
    auto box = [this, &font](const char *name, QRect geometry, CollectionBox which) {
        QLineEdit *edit = makeTextBox(this, QString::fromUtf8(name), QString(), geometry, font);
        setBaseColor(edit, FormBackground);
        // Every change of the text reaches the model (typed, pasted, set by an
        // assistive tool); the model's own text shown here stores nothing.
        connect(edit, &QLineEdit::textChanged, this,
                [this, which](const QString &text) { EditCollectionBox(m_model, which, text); });
        return edit;
    };
    auto button = [this, &font](const char *name, const char *text, QRect geometry, auto &&action) {
        QPushButton *b =
            makeButton(this, QString::fromUtf8(name), QString::fromUtf8(text), geometry, font);
        connect(b, &QPushButton::clicked, this, action);
    };

    button("btnOPNFile", "問題集ファイルの選択", twipsRect(135, 120, 1920, 465),
           [this] { ChooseCollectionFile(m_model, m_files, m_messages); });
    label("Label2", "ファイル名：", twipsRect(135, 765, 1095, 375));
    m_text2 = box("Text2", twipsRect(1020, 735, 4140, 270), CollectionBox::Text2);
    label("Label1", "問題番号", twipsRect(270, 1245, 735, 255));
    m_text1 = box("Text1", twipsRect(1005, 1185, 492, 315), CollectionBox::Text1);
    m_text1->setAlignment(Qt::AlignCenter);

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_scroll->setGeometry(twipsRect(1500, 1170, 240, 315));
    m_scroll->setRange(0, 32767);
    m_scroll->setSingleStep(1);
    m_scroll->setFocusPolicy(Qt::StrongFocus); // a Tab stop, stepped with the arrow keys
    // Every move the user makes (arrows, track, drag, wheel, keys) is an
    // action; the position it reached goes to the model.
    connect(m_scroll, &QScrollBar::actionTriggered, this,
            [this] { ScrollCollectionNumber(m_model, m_scroll->sliderPosition()); });

    label("Label3", "を指定して", twipsRect(1815, 1245, 900, 240));
    button("Command1", "読み込み", twipsRect(2655, 1095, 1092, 495),
           [this] { ReadCollectionProblem(m_model, m_messages); });
    label("label4", "追加問題番号", twipsRect(495, 1800, 1125, 225));
    m_text3 = box("Text3", twipsRect(1635, 1740, 645, 330), CollectionBox::Text3);
    label("Label5", "で", twipsRect(2325, 1785, 285, 270));
    button("Command2", "書き込み", twipsRect(2640, 1680, 1092, 495),
           [this] { WriteCollectionProblem(m_model, m_messages); });
    button("Command3", "戻る", twipsRect(2655, 2280, 1092, 495),
           [this] { CloseCollectionWindow(m_model); });

    describeControls(*this);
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
