#include "ui/frmsorabel.h"

#include "board/announcements.h"
#include "board/boardops.h"
#include "seams.h"
#include "ui/announcer.h"
#include "ui/celledit.h"
#include "ui/widgetkit.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace sorabel {

QWidget *makeBoardClient(QWidget *parent);

namespace {

// The window icon: a small 3 x 3 board in the grid's colors.
QIcon boardIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            painter.fillRect(1 + c * 10, 1 + r * 10, 10 - 1, 10 - 1,
                             toQColor(designColor(1 + r * 4, 1 + c * 4)));
    return QIcon(pixmap);
}

// Until the second step has run, the first input of the user (a key, a
// click, a drop, an input method's text, anywhere in the program) or a screen
// reader starting up runs it first, so the input finds every control and
// every connection in place.
class EarlyInput : public QObject, public QAccessible::ActivationObserver
{
public:
    explicit EarlyInput(frmSorabel &window) : QObject(&window), m_window(window)
    {
        qApp->installEventFilter(this);
        QAccessible::installActivationObserver(this);
    }
    ~EarlyInput() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(&m_window, &frmSorabel::ensureToolsBuilt,
                                      Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::ContextMenu:
            m_window.ensureToolsBuilt();
            break;
        default:
            break;
        }
        return false;
    }

private:
    frmSorabel &m_window;
};

} // namespace

frmSorabel::frmSorabel(BoardModel &model, MessageSink &messages, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      m_model(model), m_messages(messages), m_announcer(new Announcer(this, messages))
{
    setObjectName(QStringLiteral("frmSorabel"));
    setWindowTitle(AppTitle);
    setWindowIcon(boardIcon());
    setFont(uiFont(9, true));

    QWidget *client = makeBoardClient(this);
    setCentralWidget(client);
    buildVisible(client);
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_shownColors.fill(0xFFFFFFFFu);
    m_shownSumColors.fill(0xFFFFFFFFu);
    connect(&m_model, &BoardModel::changed, this, &frmSorabel::showChanges);
    for (int i = 0; i < 81; ++i)
        showCell(i);
    showTools();

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (auto *cell = qobject_cast<CellEdit *>(now); cell && cell->window() == this)
            m_lastCell = cell;
    });

    if (QAccessible::isActive())
        ensureToolsBuilt();
    else
        m_early = new EarlyInput(*this);
}

CellEdit *frmSorabel::lastCell() const
{
    return m_lastCell ? m_lastCell.data() : m_cells[0];
}

void frmSorabel::focusBoard()
{
    CellEdit *cell = lastCell();
    cell->selectAll();
    cell->setFocus(Qt::OtherFocusReason);
    activateWindow();
    raise();
}

void frmSorabel::ensureToolsBuilt()
{
    if (m_toolsBuilt)
        return;
    m_toolsBuilt = true;
    if (m_early) {
        // Perhaps from inside its own event filter.
        m_early->deleteLater();
        m_early = nullptr;
    }
    buildTools(centralWidget());
    buildMenuItems();
    connectUserEdits();
    showTools();
    emit toolsBuilt();
}

bool frmSorabel::event(QEvent *event)
{
    // The window's paint event comes first in a frame, then its controls',
    // then the frame is shown: the second step runs from the event loop
    // after that.
    if (event->type() == QEvent::Paint && !m_toolsBuilt && !m_toolsPosted) {
        m_toolsPosted = true;
        QMetaObject::invokeMethod(this, &frmSorabel::ensureToolsBuilt, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void frmSorabel::connectUserEdits()
{
    // A box writes its text into the model whenever the text differs from the
    // model's, however it changed: typing, paste, drop, an input method or an
    // assistive tool. Showing the model sets the text the model already holds,
    // so it writes nothing back; the user's edits trigger nothing else.
    for (CellEdit *cell : m_cells) {
        connect(cell, &QLineEdit::textChanged, this, [this, cell](const QString &text) {
            const int index = cell->index();
            if (text == m_model.cellText(index))
                return;
            // A given digit changes only by the program's own commands; an
            // assistive tool can still rewrite a read-only box, so it is put back.
            if (m_model.cell(index).readOnly)
                cell->setText(m_model.cellText(index));
            else
                m_model.setCellText(index, text);
        });
        connect(cell, &CellEdit::entryRequested, this,
                [this](int index) { CellEntry(m_model, index); });
        connect(cell, &CellEdit::typingRefused, this,
                [this] { m_announcer->say(givenRefusedSentence()); });
    }
    for (int f = 0; f < FieldCount; ++f) {
        if (auto *box = qobject_cast<QLineEdit *>(m_fields[f]))
            connect(box, &QLineEdit::textChanged, this, [this, f](const QString &text) {
                if (text != m_model.text(Field(f)))
                    m_model.setText(Field(f), text);
            });
    }
    for (int b = 0; b < UnitCount; ++b)
        connect(m_sumBoxes[b], &QLineEdit::textChanged, this, [this, b](const QString &text) {
            if (text != m_model.sumBox(b).text)
                m_model.setSumBoxText(b, text);
        });
    for (int i = 0; i < HitListSlots; ++i)
        connect(m_hitSlots[i], &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (text != m_model.hitList().value(i))
                m_model.setHitListSlot(i, text);
        });
    for (int d = 1; d <= 9; ++d)
        connect(m_checks[d - 1], &QCheckBox::clicked, this,
                [this, d](bool checked) { m_model.setCompletion(d, checked); });
    connect(m_optionGroup, &QButtonGroup::idClicked, this,
            [this](int id) { m_model.setSelectedOption(id); });
}

void frmSorabel::closeEvent(QCloseEvent *event)
{
    emit closing();
    event->accept();
}

void frmSorabel::showChanges(const BoardChanges &changes)
{
    const bool marks = changes.tools && m_shownCandidates != m_model.candidatesShown();
    m_shownCandidates = m_model.candidatesShown();
    for (int i = 0; i < 81; ++i)
        if (marks || changes.cells.test(i))
            showCell(i);
    if (changes.tools)
        showTools();
    if (changes.tools || changes.windows)
        showPrintMenu();
}

void frmSorabel::showCell(int index)
{
    const Cell &cell = m_model.cell(index);
    CellEdit *box = m_cells[index];
    if (box->text() != cell.text)
        box->setText(cell.text);
    if (box->isReadOnly() != cell.readOnly)
        box->setReadOnly(cell.readOnly);
    if (m_shownColors[index] != cell.color) {
        setBaseColor(box, cell.color);
        m_shownColors[index] = cell.color;
    }
    box->setCandidates(m_model.candidatesShown() ? m_model.candidates(index) : NoCandidates);
}

void frmSorabel::showTools()
{
    for (int f = 0; f < FieldCount; ++f) {
        const QString &text = m_model.text(Field(f));
        if (auto *box = qobject_cast<QLineEdit *>(m_fields[f]))
            showText(box, text);
        else if (auto *label = qobject_cast<QLabel *>(m_fields[f]))
            label->setText(text);
    }
    for (int b = 0; b < (m_toolsBuilt ? UnitCount : 0); ++b) {
        const SumBoxState &state = m_model.sumBox(b);
        showText(m_sumBoxes[b], state.text);
        if (m_shownSumColors[b] != state.color) {
            setBaseColor(m_sumBoxes[b], state.color);
            m_shownSumColors[b] = state.color;
        }
    }
    const QStringList &hits = m_model.hitList();
    for (int i = 0; i < (m_toolsBuilt ? HitListSlots : 0); ++i)
        showText(m_hitSlots[i], i < hits.size() ? hits[i] : QString());
    for (int d = 1; d <= 9; ++d)
        m_checks[d - 1]->setChecked(m_model.completion(d));

    const int option = m_model.selectedOption();
    if (option == NoOption) {
        m_optionGroup->setExclusive(false);
        for (QRadioButton *button : m_options)
            button->setChecked(false);
        m_optionGroup->setExclusive(true);
    } else {
        m_options[option]->setChecked(true);
    }
    // The Tab key reaches the group at its selected option, as in any
    // radio group; with none selected, at the first.
    for (QRadioButton *button : m_options)
        button->setFocusPolicy(option == NoOption || button->isChecked() ? Qt::StrongFocus
                                                                         : Qt::ClickFocus);

    const bool judging = m_model.judgementButtonsVisible();
    for (QPushButton *button : m_judgeButtons)
        button->setVisible(judging);
    if (!m_toolsBuilt)
        return;
    m_areasButton->setVisible(judging);
    m_showCandidates->setChecked(m_model.candidatesShown());
    for (QWidget *control : m_diagonalControls)
        control->setVisible(m_model.diagonalMode());
}

} // namespace sorabel
