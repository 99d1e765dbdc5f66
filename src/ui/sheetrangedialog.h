// The small dialog of "問題集から印刷(&C)...": which problems of the
// collection file (a range such as "1-20") and how many to a page. Its OK
// hands both to the print command, and stays open when the range does not
// read, so that it can be mended.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;

namespace sorabel {

class SheetRangeDialog : public QDialog
{
    Q_OBJECT
public:
    // `print` gets the range's text and the count to a page, and returns
    // false when the range was refused.
    using Print = std::function<bool(const QString &range, int perPage)>;
    SheetRangeDialog(const QString &fileName, Print print, QWidget *parent = nullptr);

    QLineEdit *rangeBox() const { return m_range; }
    QComboBox *perPageBox() const { return m_perPage; }

    void accept() override;

private:
    Print m_print;
    QLineEdit *m_range;
    QComboBox *m_perPage;
};

} // namespace sorabel
