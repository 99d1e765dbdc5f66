#include "ui/sheetrangedialog.h"

#include "seams.h"
#include "ui/widgetkit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sorabel {

SheetRangeDialog::SheetRangeDialog(const QString &fileName, Print print, QWidget *parent)
    : QDialog(parent), m_print(std::move(print)), m_range(new QLineEdit(this)),
      m_perPage(new QComboBox(this))
{
    setObjectName(QStringLiteral("dlgMondaiInsatsu"));
    setWindowTitle(QStringLiteral("問題集から印刷"));
    setFont(uiFont(9));
    auto *form = new QFormLayout(this);
    auto *file = new QLabel(fileName, this);
    file->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("問題集ファイル："), file);
    m_range->setObjectName(QStringLiteral("txtHanni"));
    m_range->setText(QStringLiteral("1-"));
    m_range->setToolTip(QStringLiteral("7、3-10、1- のように問題番号で"));
    form->addRow(QStringLiteral("問題番号の範囲(&R)："), m_range);
    m_perPage->setObjectName(QStringLiteral("cmbMaisuu"));
    for (int n : {1, 2, 4, 6})
        m_perPage->addItem(QStringLiteral("%1 問").arg(n), n);
    m_perPage->setCurrentIndex(2); // 4, as 2 x 2
    form->addRow(QStringLiteral("1 ページに(&N)："), m_perPage);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("印刷(&P)..."));
    connect(buttons, &QDialogButtonBox::accepted, this, &SheetRangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SheetRangeDialog::reject);
    form->addRow(buttons);
    m_range->selectAll();
    m_range->setFocus();
}

void SheetRangeDialog::accept()
{
    if (m_print(m_range->text().trimmed(), m_perPage->currentData().toInt())) {
        QDialog::accept();
        return;
    }
    m_range->setFocus();
    m_range->selectAll();
}

} // namespace sorabel
