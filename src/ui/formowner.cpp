#include "ui/formowner.h"

#include "board/announcements.h"
#include "collection/collectionwindow.h"
#include "options/optionswindow.h"
#include "print/printout.h"
#include "print/sheetprint.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "ui/keyboard.h"
#include "ui/platform/dialogreturn.h"
#include "ui/readingkeys.h"
#include "ui/sheetrangedialog.h"
#include "ui/windowplace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

namespace sorabel {

namespace {

// Shows a window on top of the others, with the focus. The secondary windows
// belong to the main window, so the window system keeps them above it; one
// that is shown already is raised and activated again. On Wayland, where a
// client cannot raise itself, Qt asks for the activation through the
// compositor's activation protocol (xdg-activation) when it has one, and the
// compositor's policy decides: sway's default marks the window urgent,
// "focus_on_window_activation smart" brings it forward
// (scripts/check-wayland.sh).
void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Brings a window the model says is shown to the front; hides one it says is not.
void showAsTold(QWidget *window, bool shown)
{
    if (shown && !window->isVisible()) {
        bringToFront(window);
    } else if (!shown && window->isVisible()) {
        window->hide();
    }
}

// How long a screen reader takes to settle on a program just started, and
// how long an arrival waits for the window system to activate the window.
constexpr int StartSettling = 3000; // ms
constexpr int ArrivalWait = 1000;   // ms

// A message sink that counts the messages it passes on.
class CountingSink : public MessageSink
{
public:
    explicit CountingSink(MessageSink &next) : m_next(next) {}
    void showMessage(const QString &text) override
    {
        ++shown;
        m_next.showMessage(text);
    }
    int shown = 0;

private:
    MessageSink &m_next;
};

// The file-open dialog's answer when the file is known already.
class GivenFile : public FileChooser
{
public:
    explicit GivenFile(const QString &path) : m_path(path) {}
    QString chooseFile() override { return m_path; }

private:
    QString m_path;
};

} // namespace

FormOwner::FormOwner(const Seams &seams) : m_seams(seams)
{
    m_main = std::make_unique<frmSorabel>(m_model, m_seams.messages);
    new BoardKeys(*m_main, m_history); // a child of the window
    new ReadingKeys(*m_main);          // a child of the window
    m_places = new WindowPlaces(*m_main);
    connect(m_main.get(), &frmSorabel::optionsRequested, this, &FormOwner::showOptions);
    connect(m_main.get(), &frmSorabel::aboutRequested, this, &FormOwner::showAbout);
    connect(m_main.get(), &frmSorabel::printRequested, this,
            [this] { PrintBoard(m_model, m_seams.printer, m_seams.messages); });
    connect(m_main.get(), &frmSorabel::boardSheetRequested, this,
            [this] { PrintBoardSheet(m_model, m_seams.printer, m_seams.messages); });
    connect(m_main.get(), &frmSorabel::collectionSheetsRequested, this,
            &FormOwner::printCollectionSheets);
    connect(m_main.get(), &frmSorabel::collectionRequested, this, &FormOwner::openCollection);
    connect(m_main.get(), &frmSorabel::closing, this, [this] {
        m_closing = true;
        closeSecondaryWindows();
        QCoreApplication::quit();
    });
    connect(&m_model, &BoardModel::changed, this, [this](const BoardChanges &changes) {
        if (changes.windows)
            followWindowStates();
    });
}

FormOwner::~FormOwner()
{
    m_closing = true;
    closeSecondaryWindows();
    // Windows unloaded from their own handlers are destroyed later; make
    // sure that happens before the model they show goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmOption01 *FormOwner::optionsWindow() const
{
    return m_options.data();
}

void FormOwner::showOptions()
{
    ShowOptionsWindow(m_model);
    // Also when it was shown already, maybe behind another window.
    if (m_options)
        bringToFront(m_options);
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
    m_places->place(m_about, QStringLiteral("about"));
    bringToFront(m_about);
}

frmMondai *FormOwner::collectionWindow() const
{
    return m_collection.data();
}

void FormOwner::openCollection()
{
    OpenCollectionWindow(m_model);
    // Also when it was shown already.
    if (m_collection)
        bringToFront(m_collection);
}

void FormOwner::openCollectionFile(const QString &path)
{
    openCollection();
    GivenFile file(path);
    CountingSink messages(m_seams.messages);
    ChooseCollectionFile(m_model, file, messages);
    if (messages.shown > 0 || !m_collection)
        return; // the message said what became of the file
    // Said once the program has settled: a screen reader starting to read a
    // new program is flooded with its events, and drops what comes meanwhile.
    QTimer::singleShot(StartSettling, m_collection.data(), [this] {
        if (m_collection)
            m_main->announcer().say(fileChosenSentence(m_model));
    });
}

void FormOwner::arriveOnBoard(const QString &sentence)
{
    m_main->focusBoard();
    if (sentence.isEmpty())
        return;
    if (m_main->isActiveWindow()) {
        m_main->announcer().say(sentence);
        return;
    }
    // Once, on the activation, or after a while if the window system never
    // tells of one.
    auto *once = new QObject(this);
    auto say = [this, once, sentence] {
        if (!once->parent())
            return;
        once->setParent(nullptr);
        once->deleteLater();
        m_main->announcer().say(sentence);
    };
    connect(qApp, &QApplication::focusWindowChanged, once, [this, say] {
        if (m_main->isActiveWindow())
            say();
    });
    QTimer::singleShot(ArrivalWait, once, say);
}

void FormOwner::closeSecondaryWindows()
{
    CloseOptionsWindow(m_model);
    delete m_about.data();
    CloseCollectionWindow(m_model);
}

void FormOwner::followWindowStates()
{
    const OptionsWindowState &options = m_model.optionsWindow();
    if (options.loaded && !m_options) {
        m_options = new frmOption01(m_model, m_main.get());
        m_places->place(m_options, QStringLiteral("options"));
    }
    if (!options.loaded && m_options) {
        // Destroyed later: the request may come from one of its own handlers.
        m_options->hide();
        m_options->deleteLater();
        m_options = nullptr;
    }
    if (m_options)
        showAsTold(m_options, options.shown);

    const CollectionWindowState &collection = m_model.collectionWindow();
    if (collection.loaded && !m_collection) {
        m_collection = new frmMondai(m_model, m_seams.files, m_seams.messages, m_main.get());
        m_places->place(m_collection, QStringLiteral("collection"));
        connect(m_collection.data(), &frmMondai::problemRead, this, &FormOwner::arriveOnBoard);
    }
    if (!collection.loaded && m_collection) {
        m_collection->hide();
        m_collection->deleteLater();
        m_collection = nullptr;
        // "戻る": back on the board where it was left.
        if (!m_closing)
            arriveOnBoard(QString());
    }
    if (m_collection)
        showAsTold(m_collection, collection.shown);
}

void FormOwner::printCollectionSheets()
{
    const QString file = sheetCollectionFile(m_model);
    if (file.isEmpty())
        return;
    const DialogReturn back;
    SheetRangeDialog dialog(
        QFileInfo(file).fileName(),
        [this](const QString &range, int perPage) {
            return PrintCollectionSheets(m_model, range, perPage, m_seams.printer,
                                         m_seams.messages);
        },
        back.window());
    dialog.exec();
}

} // namespace sorabel
