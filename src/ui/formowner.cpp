#include "ui/formowner.h"

#include "ui/frmsorabel.h"
#include "ui/frmoption01.h"
#include "ui/keyboard.h"

#include <QCoreApplication>

namespace sorabel {

FormOwner::FormOwner(const Seams &seams) : m_seams(seams)
{
    m_main = std::make_unique<frmSorabel>(m_model, m_seams.messages, *this);
    new BoardKeys(*m_main, m_history, m_seams.messages); // a child of the window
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
