// frmMondai: the problem collection window. It shows the window's state in
// the model (its three boxes, the scroll bar, the chosen file) and hands each
// click and edit to one rule of collection/collectionwindow.h.
#pragma once

#include <QWidget>

class QLineEdit;
class QScrollBar;

namespace sorabel {

class BoardModel;
class FileChooser;
class MessageSink;
struct BoardChanges;

class frmMondai : public QWidget
{
    Q_OBJECT
public:
    // Built hidden, from the model's state of the window (which must be loaded).
    frmMondai(BoardModel &model, FileChooser &files, MessageSink &messages,
              QWidget *parent = nullptr);

signals:
    // "読み込み" put a problem on the board; `sentence` says which. The owner
    // takes the focus to the board and says it there.
    void problemRead(const QString &sentence);

protected:
    // The close box unloads the window, as "戻る" does.
    void closeEvent(QCloseEvent *event) override;

private:
    void showChanges(const BoardChanges &changes);
    void showState();

    BoardModel &m_model;
    FileChooser &m_files;
    MessageSink &m_messages;
    QLineEdit *m_text1 = nullptr;   // problem number to read
    QLineEdit *m_text2 = nullptr;   // file name
    QLineEdit *m_text3 = nullptr;   // number for the next write
    QScrollBar *m_scroll = nullptr; // VScroll1
};

} // namespace sorabel
