// How the windows look: standard buttons in the system button colour, the
// graphical judgement buttons with a flat face, the menu bar as the system
// draws it, every caption within its control, a palette of its own only on a
// control whose colours differ from its parent's, and the same font whatever
// language Qt names the font families in.
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "ui/widgetkit.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace sorabel;

namespace {

// The judgement buttons' face, 0x00FFFF80.
const QColor JudgementFace(0x80, 0xFF, 0xFF);

bool isJudgementButton(const QWidget *widget)
{
    return widget->objectName().startsWith(QLatin1String("btnSuujiHantei("));
}

// Light cyan or near it: green and blue both well above red.
bool cyanish(QRgb pixel)
{
    return qGreen(pixel) - qRed(pixel) > 48 && qBlue(pixel) - qRed(pixel) > 48;
}

// The room a control gives its caption, as its style lays the caption out.
// A label's ends where a control stacked above it covers the caption's line
// (a transparent label covers nothing).
int captionRoom(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        QRect line = label->contentsRect().translated(label->pos());
        if (!label->wordWrap())
            line.setHeight(qMin(line.height(), QFontMetrics(label->font()).height()));
        int room = line.width();
        const QObjectList &siblings = label->parent()->children();
        for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (above && !above->isHidden() && !qobject_cast<const QLabel *>(above) &&
                above->geometry().intersects(line) && above->x() > line.left())
                room = qMin(room, above->x() - line.left());
        }
        return room;
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents = qobject_cast<const QCheckBox *>(button)
                                            ? QStyle::SE_CheckBoxContents
                                            : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

QStringList withOwnPalette(const QWidget *window)
{
    QStringList names;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->testAttribute(Qt::WA_SetPalette))
            names.append(widget->objectName());
    }
    names.sort();
    return names;
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void standardButtonsUseTheSystemColour();
    void judgementButtonsHaveAFlatFace();
    void menuBarKeepsTheSystemLook();
    void everyCaptionFits();
    void aWideCaptionIsCondensedInItsOwnFont();
    void ownPalettesOnlyWhereColoursDiffer();
    void oneFontInEveryLocale();
    void countKeepsClearOfItsFrame_data();
    void countKeepsClearOfItsFrame();

private:
    frmSorabel &window() { return m_program->owner.mainWindow(); }
    frmOption01 *openOptions()
    {
        window().findChild<QAction *>(QStringLiteral("OPT_INF"))->trigger();
        frmOption01 *options = m_program->owner.optionsWindow();
        if (!options || !QTest::qWaitForWindowExposed(options))
            qFatal("options window not shown");
        return options;
    }
    std::unique_ptr<fixture::ShownProgram> m_program;
};

void TestLook::init()
{
    m_program = std::make_unique<fixture::ShownProgram>();
    QVERIFY(m_program->exposed());
}

void TestLook::cleanup()
{
    m_program.reset();
}

void TestLook::standardButtonsUseTheSystemColour()
{
    QList<QWidget *> standard;
    for (QPushButton *button : window().findChildren<QPushButton *>()) {
        if (!isJudgementButton(button))
            standard.append(button);
    }
    frmOption01 *options = openOptions();
    for (QPushButton *button : options->findChildren<QPushButton *>())
        standard.append(button);
    for (QComboBox *picker : options->findChildren<QComboBox *>())
        standard.append(picker);
    QVERIFY(standard.size() > 40);
    for (const QWidget *control : standard)
        QVERIFY2(control->palette().color(QPalette::Button) ==
                     QApplication::palette(control).color(QPalette::Button),
                 qPrintable(control->objectName()));

    // As drawn: no light cyan on a button or picker the user sees.
    const QStringList seen = {"Command22", "Command21", "btnColor", "btnCheck", "btnAllClear"};
    for (const QString &name : seen) {
        const QImage image = fixture::control(&window(), name)->grab().toImage();
        // Inside the rounded corners, where the window shows through.
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                QVERIFY2(!cyanish(image.pixel(x, y)),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
    }
    for (const QString &name : {QStringLiteral("Command1"), QStringLiteral("icIro(0)")}) {
        const QImage image = fixture::control(options, name)->grab().toImage();
        QVERIFY2(!cyanish(image.pixel(image.width() / 4, image.height() / 2)), qPrintable(name));
    }
}

void TestLook::judgementButtonsHaveAFlatFace()
{
    m_program->owner.model().setJudgementButtonsVisible(true);
    for (int d = 1; d <= 9; ++d) {
        const QString name = QStringLiteral("btnSuujiHantei(%1)").arg(d);
        auto *button = fixture::control<QPushButton>(&window(), name);
        QVERIFY(button->isVisible());
        const QImage image = button->grab().toImage();
        const int w = image.width();
        const int h = image.height();
        // Inside the two-pixel border: the face colour exactly, all round the caption.
        for (int x = 2; x < w - 2; ++x) {
            QCOMPARE(QColor(image.pixel(x, 2)), JudgementFace);
            QCOMPARE(QColor(image.pixel(x, h - 3)), JudgementFace);
        }
        for (int y = 2; y < h - 2; ++y) {
            QCOMPARE(QColor(image.pixel(2, y)), JudgementFace);
            QCOMPARE(QColor(image.pixel(w - 3, y)), JudgementFace);
        }
        // The border is raised: light at the top left, dark at the bottom right.
        const QColor topLeft(image.pixel(0, h / 2));
        const QColor bottomRight(image.pixel(w - 1, h / 2));
        QVERIFY2(topLeft.lightness() > bottomRight.lightness() + 64, qPrintable(name));
        QVERIFY(topLeft != JudgementFace && bottomRight != JudgementFace);
        // The caption is drawn on the face.
        int dark = 0;
        for (int y = 3; y < h - 3; ++y)
            for (int x = 3; x < w - 3; ++x)
                dark += QColor(image.pixel(x, y)).lightness() < 96 ? 1 : 0;
        QVERIFY2(dark > 5, qPrintable(name));
    }
}

void TestLook::menuBarKeepsTheSystemLook()
{
    QMenuBar *menu = window().menuBar();
    const QColor system = QApplication::palette(menu).color(QPalette::Window);
    QCOMPARE(menu->palette().color(QPalette::Window), system);
    QCOMPARE(menu->palette().color(QPalette::Button),
             QApplication::palette(menu).color(QPalette::Button));
    // The empty part of the bar, right of the two commands.
    const QImage image = menu->grab().toImage();
    QCOMPARE(QColor(image.pixel(image.width() - 4, image.height() / 2)), system);
}

// In this system's fonts, in the main, options, About and collection windows: the layout
// was drawn for a narrower font, so some captions only fit condensed. The
// digit options are so narrow by design that only their circles show; their
// captions are not drawn.
void TestLook::everyCaptionFits()
{
    window().findChild<QAction *>(QStringLiteral("mnuVolAbout"))->trigger();
    QWidget *about = m_program->owner.aboutWindow();
    QVERIFY(about && QTest::qWaitForWindowExposed(about));
    QTest::mouseClick(fixture::control(&window(), QStringLiteral("Command21")), Qt::LeftButton);
    QWidget *collection = m_program->owner.collectionWindow();
    QVERIFY(collection && QTest::qWaitForWindowExposed(collection));
    QList<QWidget *> windows = {&window(), openOptions(), about, collection};
    int checked = 0;
    for (QWidget *root : windows) {
        QList<QWidget *> captioned;
        for (QLabel *label : root->findChildren<QLabel *>())
            captioned.append(label);
        for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
            if (!qobject_cast<QRadioButton *>(button))
                captioned.append(button);
        }
        for (QWidget *control : captioned) {
            const QString text = qobject_cast<QLabel *>(control)
                                     ? qobject_cast<QLabel *>(control)->text()
                                     : qobject_cast<QAbstractButton *>(control)->text();
            if (text.isEmpty())
                continue;
            control->grab(); // drawn, as a control beyond the client area never is on screen
            const QFontMetrics metrics(control->font());
            const int room = captionRoom(control);
            const auto *label = qobject_cast<QLabel *>(control);
            const int width =
                !label ? metrics.size(Qt::TextShowMnemonic, text).width()
                : label->wordWrap()
                    ? metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, text).width()
                    : metrics.horizontalAdvance(text);
            QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 \"%2\": %3 px in %4")
                                                   .arg(control->objectName(), text)
                                                   .arg(width)
                                                   .arg(room)));
            ++checked;
        }
    }
    QVERIFY2(checked > 88, qPrintable(QString::number(checked)));
}

void TestLook::aWideCaptionIsCondensedInItsOwnFont()
{
    frmOption01 *options = openOptions();
    auto *wide = fixture::control<QLabel>(options, QStringLiteral("Label2"));
    auto *fitting = fixture::control<QLabel>(options, QStringLiteral("label1"));
    QCOMPARE(wide->text(), QStringLiteral("影響を受ける領域の色"));
    const QFont design = uiFont(9.75);
    // Here the caption is wider than the label in the design font: it is
    // condensed, in the same family, size and weight.
    if (QFontMetrics(design).horizontalAdvance(wide->text()) <= wide->width())
        QSKIP("the caption fits this system's font as it is");
    QVERIFY(wide->font().stretch() > 0 && wide->font().stretch() < 100);
    QCOMPARE(QFontInfo(wide->font()).family(), QFontInfo(design).family());
    QCOMPARE(wide->font().pointSizeF(), design.pointSizeF());
    QCOMPARE(wide->font().bold(), design.bold());
    // A caption that fits keeps the font as it is.
    QCOMPARE(fitting->font().stretch(), design.stretch());
    // The condensed caption does not run under the picker beside it, nor
    // touch it: two pixels stay clear.
    const QRect picker = fixture::control(options, QStringLiteral("icIro(1)"))->geometry();
    const int captionEnd = wide->x() + wide->contentsRect().left() +
                           QFontMetrics(wide->font()).horizontalAdvance(wide->text());
    QVERIFY2(captionEnd + 2 <= picker.x(),
             qPrintable(QStringLiteral("%1 %2").arg(captionEnd).arg(picker.x())));
}

// Cells, the count box and the title have colours of their own; every other
// control shows its window's colours, and a cell painted white needs none.
void TestLook::ownPalettesOnlyWhereColoursDiffer()
{
    QStringList expected = {"client", "Setting", "タイトル"};
    for (int i = 0; i < 81; ++i)
        expected.append(QStringLiteral("Text1(%1)").arg(i));
    expected.sort();
    QCOMPARE(withOwnPalette(&window()), expected);

    QTest::mouseClick(fixture::control(&window(), QStringLiteral("btnColor")), Qt::LeftButton);
    QCOMPARE(withOwnPalette(&window()), (QStringList{"Setting", "client", "タイトル"}));
    for (int i = 0; i < 81; ++i)
        QCOMPARE(window().cellBox(i)->palette().color(QPalette::Base), QColor(Qt::white));

    QCOMPARE(withOwnPalette(openOptions()), QStringList());
}

void TestLook::oneFontInEveryLocale()
{
    // ctest runs this once more under LANG=ja_JP.UTF-8 (test_look_ja), where
    // Qt and fontconfig name the families in Japanese ("VL Pゴシック"); they
    // read the variable itself, so the locale need not be installed.
    if (QFontDatabase::hasFamily(QStringLiteral("ＭＳ Ｐゴシック")))
        QSKIP("this system has the Windows gothic, which comes first");
    if (!QFontDatabase::hasFamily(QStringLiteral("VL PGothic")))
        QSKIP("VL PGothic (Debian package fonts-vlgothic) is not installed");
    if (QLocale::system().language() == QLocale::Japanese) {
        QVERIFY2(QFontDatabase::families().contains(QStringLiteral("VL Pゴシック")),
                 qPrintable(QFontDatabase::families().join(", ")));
    }
    // The proportional gothic in either name, never the fixed-pitch one the
    // system would fall back to.
    const QFontInfo wanted(QFont(QStringLiteral("VL PGothic")));
    for (const QWidget *control :
         {static_cast<QWidget *>(fixture::control(&window(), QStringLiteral("Label20(9)"))),
          static_cast<QWidget *>(window().cellBox(0))}) {
        const QFontInfo shown(control->font());
        QCOMPARE(shown.family(), wanted.family());
        QVERIFY(!shown.fixedPitch());
    }
}

void TestLook::countKeepsClearOfItsFrame_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("one digit") << "8";
    QTest::newRow("two digits") << "88";
    QTest::newRow("all 81") << "81";
}

void TestLook::countKeepsClearOfItsFrame()
{
    // As drawn: the count's dark pixels stand off the box's frame by at
    // least a pixel on each side, the widest count too.
    QFETCH(QString, count);
    auto *box = fixture::control<QLineEdit>(&window(), QStringLiteral("Setting"));
    window().grab(); // painted once, as shown
    box->setText(count);
    const QImage image = box->grab().toImage();
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    int left = image.width();
    int right = -1;
    for (int y = frame; y < image.height() - frame; ++y)
        for (int x = frame; x < image.width() - frame; ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(right >= left);
    QVERIFY2(left > frame && right < image.width() - 1 - frame,
             qPrintable(QStringLiteral("text from %1 to %2 in %3 pixels, frame %4")
                            .arg(left)
                            .arg(right)
                            .arg(image.width())
                            .arg(frame)));
}

QTEST_MAIN(TestLook)
#include "test_look.moc"
