#include "ui/formowner.h"

#include "ui/frmsorabel.h"
#include "ui/frmoption01.h"
#include "ui/frmvolabout.h"
#include "print/printout.h"

#include <QCoreApplication>

namespace sorabel {

FormOwner::FormOwner(const Seams &seams) : m_seams(seams)
{
    m_main = std::make_unique<frmSorabel>(m_model, m_seams.messages, *this);
    connect(m_main.get(), &frmSorabel::optionsRequested, this, &FormOwner::showOptions);
    connect(m_main.get(), &frmSorabel::aboutRequested, this, &FormOwner::showAbout);
    connect(m_main.get(), &frmSorabel::printRequested, this,
            [this] { PrintBoard(m_model, m_seams.printer, m_seams.messages); });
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

frmVolAbout *FormOwner::aboutWindow() const
{
    return m_about.data();
}

void FormOwner::showAbout()
{
    if (!m_about)
        m_about =
            new frmVolAbout(m_seams.registry, m_seams.launcher, m_seams.messages, m_main.get());
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void FormOwner::closeSecondaryWindows()
{
    delete m_options.data();
    delete m_about.data();
}

} // namespace sorabel
