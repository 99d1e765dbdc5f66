// The real message boxes: the program's title, an OK button, no icon, and a
// box that stays on the screen when the message quotes a very long cell text.
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmsorabel.h"
#include "ui/platform/messageboxes.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace sorabel;

namespace {

// What a shown box looked like.
struct SeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    bool iconPixmapEmpty = false;
    QList<QMessageBox::StandardButton> buttons;
    QRect frame;
    QRect screen;
};

// Runs `show`, which opens a modal box; looks at the box once it is up and
// closes it with its OK button (or, if it has none, by closing it).
SeenBox whileShown(const std::function<void()> &show)
{
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.iconPixmapEmpty = box->iconPixmap().isNull();
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(box->standardButton(button));
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->close();
    });
    // Should no box come up, nothing waits for it.
    QTimer safety;
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    safety.start(5000);
    show();
    return seen;
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void titleOkAndNoIcon();
    void longCellTextKeepsTheBoxOnTheScreen();
};

void TestMessages::titleOkAndNoIcon()
{
    MessageBoxes boxes;
    const SeenBox box = whileShown([&] { boxes.showMessage(QStringLiteral("おめでとう")); });
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("ソラベル"));
    QCOMPARE(box.text, QStringLiteral("おめでとう"));
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QVERIFY(box.iconPixmapEmpty);
}

void TestMessages::longCellTextKeepsTheBoxOnTheScreen()
{
    MessageBoxes boxes;
    fixture::RecordingPrinter printer;
    fixture::FakeRegistry registry;
    fixture::RecordingLauncher launcher;
    fixture::ScriptedFiles files;
    FormOwner owner{Seams{boxes, printer, registry, launcher, files}};
    frmSorabel &window = owner.mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString longText = QString(10000, QLatin1Char('x'));
    owner.model().setCellText(6, longText);
    owner.model().setJudgementButtonsVisible(true);

    auto *judge = fixture::control<QPushButton>(&window, QStringLiteral("btnSuujiHantei(5)"));
    const SeenBox box = whileShown([&] { QTest::mouseClick(judge, Qt::LeftButton); });

    QVERIFY(box.seen);
    QVERIFY2(box.screen.contains(box.frame),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 on a screen of %5x%6")
                            .arg(box.frame.x())
                            .arg(box.frame.y())
                            .arg(box.frame.width())
                            .arg(box.frame.height())
                            .arg(box.screen.width())
                            .arg(box.screen.height())));
    QVERIFY(box.text.contains(QChar(0x2026)));
    QCOMPARE(owner.model().cellText(6), longText);
    QCOMPARE(window.cellBox(6)->text(), longText);
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
