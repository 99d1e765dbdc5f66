#include "ui/formowner.h"

#include "ui/frmsorabel.h"
#include "ui/frmoption01.h"
#include "ui/frmmondai.h"
#include "collection/collectionwindow.h"

#include <QCoreApplication>

namespace sorabel {

FormOwner::FormOwner(const Seams &seams) : m_seams(seams)
{
    m_main = std::make_unique<frmSorabel>(m_model, m_seams.messages, *this);
    connect(m_main.get(), &frmSorabel::optionsRequested, this, &FormOwner::showOptions);
    connect(m_main.get(), &frmSorabel::collectionRequested, this, &FormOwner::openCollection);
    connect(&m_model, &BoardModel::changed, this, [this](const BoardChanges &changes) {
        if (changes.windows)
            followCollectionWindow();
    });
    connect(m_main.get(), &frmSorabel::closing, this, [this] {
        closeSecondaryWindows();
        QCoreApplication::quit();
    });
}

FormOwner::~FormOwner()
{
    closeSecondaryWindows();
    for (const QPointer<frmMondai> &window : std::as_const(m_unloaded))
        delete window.data();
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

frmMondai *FormOwner::collectionWindow() const
{
    return m_collection.data();
}

void FormOwner::openCollection()
{
    OpenCollectionWindow(m_model);
    followCollectionWindow();
    if (m_collection) {
        m_collection->raise();
        m_collection->activateWindow();
    }
}

void FormOwner::followCollectionWindow()
{
    const CollectionWindowState &state = m_model.collectionWindow();
    if (!state.loaded) {
        if (m_collection) {
            // The window may be the one whose close box or button is running
            // now, so it goes when control is back in the event loop.
            m_collection->hide();
            m_collection->deleteLater();
            m_unloaded.removeIf([](const QPointer<frmMondai> &gone) { return gone.isNull(); });
            m_unloaded.append(m_collection);
            m_collection = nullptr;
        }
        return;
    }
    if (!m_collection)
        m_collection = new frmMondai(m_model, m_seams.files, m_seams.messages);
    if (state.shown && !m_collection->isVisible())
        m_collection->show();
}

void FormOwner::closeSecondaryWindows()
{
    delete m_options.data();
    CloseCollectionWindow(m_model);
}

} // namespace sorabel
