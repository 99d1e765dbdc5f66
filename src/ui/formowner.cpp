#include "ui/formowner.h"

#include "ui/frmsorabel.h"
#include "seams.h"
#include "ui/frmoption01.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace sorabel {

// Message boxes of the real program: modal, an OK button, titled AppTitle,
// centred on the main window.
class MessageBoxes : public MessageSink
{
public:
    QPointer<QWidget> parent;
    void showMessage(const QString &text) override
    {
        QMessageBox::information(parent, AppTitle, text, QMessageBox::Ok);
    }
};

FormOwner::FormOwner(MessageSink *messages) : m_messages(messages)
{
    if (!m_messages) {
        m_ownMessages = std::make_unique<MessageBoxes>();
        m_messages = m_ownMessages.get();
    }
    m_main = std::make_unique<frmSorabel>(m_model, *m_messages, *this);
    if (m_ownMessages)
        m_ownMessages->parent = m_main.get();
    connect(m_main.get(), &frmSorabel::optionsRequested, this, &FormOwner::showOptions);
    connect(m_main.get(), &frmSorabel::closing, this, [this] {
        closeSecondaryWindows();
        QCoreApplication::quit();
    });
}

FormOwner::~FormOwner()
{
    closeSecondaryWindows();
}

frmOption01 *FormOwner::optionsWindow() const
{
    return m_options.data();
}

frmOption01 &FormOwner::loadOptions()
{
    if (!m_options)
        m_options = new frmOption01(m_model);
    return *m_options;
}

void FormOwner::showOptions()
{
    frmOption01 &options = loadOptions();
    options.setDiagonalChecked(m_model.diagonalMode());
    options.show();
    options.raise();
    options.activateWindow();
}

bool FormOwner::diagonalPainted()
{
    return loadOptions().diagonalChecked();
}

void FormOwner::closeSecondaryWindows()
{
    delete m_options.data();
}

} // namespace sorabel
