// frmOption01: the options window. It switches the judgement buttons and
// DiagonalMode and sets the colour slots from named colours.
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
    // Creating the window runs its load step; it is not shown yet.
    explicit frmOption01(BoardModel &model, QWidget *parent = nullptr);

    // "斜め有効" (Check1): the affected areas follow this box.
    bool diagonalChecked() const;
    void setDiagonalChecked(bool checked);

private:
    void load();

    BoardModel &m_model;
    QCheckBox *m_diagonal = nullptr;  // Check1 "斜め有効"
    QCheckBox *m_judgement = nullptr; // Check2 "数字判定"
    std::array<QComboBox *, 4> m_pickers{};
};

} // namespace sorabel
