// frmOption01: the options window, a view of its state in the model. Its
// check boxes switch the judgement buttons and DiagonalMode, its pickers set
// the color slots from named colors; closing it unloads its state.
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;

namespace sorabel {

class BoardModel;

class frmOption01 : public QWidget
{
    Q_OBJECT
public:
    // Built when the model says the window is loaded; its pickers are filled
    // anew, with nothing selected.
    explicit frmOption01(BoardModel &model, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showState();

    BoardModel &m_model;
    QCheckBox *m_diagonal = nullptr;  // Check1 "斜め有効"
    QCheckBox *m_judgement = nullptr; // Check2 "数字判定"
    std::array<QComboBox *, 4> m_pickers{};
};

} // namespace sorabel
