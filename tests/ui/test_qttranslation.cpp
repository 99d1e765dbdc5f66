// Qt's own texts speak Japanese once the program has installed Qt's
// translation, whatever the locale: the file dialog of "問題集ファイルの選択"
// and the print dialog of "印　刷", opened through the program's own seams,
// and the context menu of a text box. A missing translation is no failure.
#include "ui/platform/filedialog.h"
#include "ui/platform/systemprinter.h"
#include "ui/qttranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace sorabel;

namespace {

// A caption as it reads, without its mnemonic ("開く(&O)" reads "開く").
QString readable(QString caption)
{
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

// The visible captions of the buttons (or labels) of `dialog`.
template <typename T> QStringList captions(QWidget *dialog)
{
    QStringList texts;
    for (T *widget : dialog->findChildren<T *>()) {
        if (widget->isVisibleTo(dialog) && !widget->text().isEmpty())
            texts << readable(widget->text());
    }
    return texts;
}

// Runs `open`, which shows a modal dialog of type D; `look` sees the dialog,
// which is then cancelled. False when no such dialog was shown.
template <typename D>
bool lookAtModal(const std::function<void()> &open, const std::function<void(D *)> &look)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        seen = true;
        look(dialog);
        dialog->reject();
    });
    open();
    return seen;
}

// The dialog's buttons hold each of the Japanese captions, and neither its
// buttons nor its labels say any of the English words.
void expectJapanese(const QStringList &buttons, const QStringList &labels,
                    const QStringList &japanese, const QList<const char *> &english)
{
    for (const QString &caption : japanese)
        QVERIFY2(buttons.contains(caption), qPrintable(buttons.join(u'|')));
    for (const char *word : english) {
        QVERIFY2(!buttons.contains(QLatin1String(word)), word);
        QVERIFY2(!labels.contains(QLatin1String(word)), word);
    }
}

} // namespace

class TestQtTranslation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileDialogSpeaksJapanese();
    void printDialogSpeaksJapanese();
    void contextMenuOfATextBoxSpeaksJapanese();
    void missingTranslationIsNoFailure();

private:
    bool m_installed = false;
};

void TestQtTranslation::initTestCase()
{
    // An English locale, so that nothing comes from the machine's own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    m_installed = installQtTranslation(*qApp);
    QCOMPARE(m_installed, QFileInfo::exists(folder + QStringLiteral("/qtbase_ja.qm")));
}

#define REQUIRE_TRANSLATION()                                                                      \
    if (!m_installed)                                                                              \
    QSKIP("Qt's Japanese translation (qtbase_ja.qm) is not installed")

void TestQtTranslation::fileDialogSpeaksJapanese()
{
    REQUIRE_TRANSLATION();
    FileDialog files;
    QStringList buttons;
    QStringList labels;
    QString chosen = QStringLiteral("unset");
    QVERIFY(lookAtModal<QFileDialog>([&] { chosen = files.chooseFile(); },
                                     [&](QFileDialog *dialog) {
                                         buttons = captions<QAbstractButton>(dialog);
                                         labels = captions<QLabel>(dialog);
                                     }));
    QCOMPARE(chosen, QString()); // cancelled
    expectJapanese(buttons, labels, {QStringLiteral("キャンセル"), QStringLiteral("開く")},
                   {"Open", "Cancel", "Look in:", "File name:", "Files of type:"});
}

void TestQtTranslation::printDialogSpeaksJapanese()
{
    REQUIRE_TRANSLATION();
    SystemPrinter printer;
    QStringList buttons;
    QStringList labels;
    QVERIFY(lookAtModal<QPrintDialog>([&] { QVERIFY(!printer.choosePrinter()); },
                                      [&](QPrintDialog *dialog) {
                                          buttons = captions<QAbstractButton>(dialog);
                                          labels = captions<QLabel>(dialog);
                                      }));
    expectJapanese(buttons, labels, {QStringLiteral("キャンセル"), QStringLiteral("印刷")},
                   {"Print", "Cancel", "Properties", "Printer", "Name:"});
}

void TestQtTranslation::contextMenuOfATextBoxSpeaksJapanese()
{
    REQUIRE_TRANSLATION();
    QLineEdit box(QStringLiteral("text"));
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList items;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            items << readable(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    QVERIFY2(items.contains(QStringLiteral("元に戻す")), qPrintable(items.join(u'|')));
    for (const char *english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        QVERIFY2(!items.contains(QLatin1String(english)), english);
}

void TestQtTranslation::missingTranslationIsNoFailure()
{
    QTemporaryDir empty;
    QVERIFY(!installQtTranslation(*qApp, empty.path()));
    QLineEdit box; // Qt goes on as before
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QVERIFY(!menu->actions().isEmpty());
}

QTEST_MAIN(TestQtTranslation)
#include "test_qttranslation.moc"
