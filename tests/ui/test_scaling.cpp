// The windows at a display scale of 200 % (CTest runs this with
// QT_SCALE_FACTOR=2): every control keeps its place relative to the others and
// no caption is cut. The program measures the same windows at 100 % in a
// child process of its own and compares the two in device pixels: where each
// control is, what the screenshot shows at the grid's cells and box lines, and
// where each caption's ink lies. SORABEL_SCALING_SHOTS=folder keeps the
// screenshots.
#include "board/boardmodel.h"
#include "designcolors.h"
#include "ui/beyondclient.h"
#include "ui/celledit.h"
#include "ui/formowner.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "ui/widgetkit.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

using namespace sorabel;

namespace {

constexpr char DumpVariable[] = "SORABEL_SCALING_DUMP";
constexpr char ShotsVariable[] = "SORABEL_SCALING_SHOTS";

// A caption's ink, in device pixels: the box it fills in a picture of its
// control, the part of that box the window's screenshot shows (less where
// another control covers it), and the size of its box when the caption is
// drawn on its own, where nothing clips it.
struct CaptionInk
{
    QRect box;
    QRect shown;
    QSize unclipped;
};

// One window's measurements, in device pixels.
struct Layout
{
    qreal scale = 0;
    QMap<QString, QSize> windows;       // window -> size of its screenshot
    QMap<QString, QRect> places;        // "window/control" -> rectangle in its window
    QMap<QString, QRgb> samples;        // "window/what" -> colour in the window's screenshot
    QMap<QString, CaptionInk> captions; // "window/control" -> its caption
};

QString key(const QString &window, const QString &name)
{
    return window + QLatin1Char('/') + name;
}

QRect scaled(const QRect &r, qreal s)
{
    return QRect(qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s),
                 qRound(r.height() * s));
}

int distance2(const QColor &a, const QColor &b)
{
    const int dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return dr * dr + dg * dg + db * db;
}

// A pixel of the caption: at least a third of the way from the paper's
// colour to the ink's. A stroke one pixel thin, which the smaller scale draws
// only in half-tones (light ones where the glyphs are not hinted, as with
// FreeType on Windows), counts as it does at the larger one.
bool isInk(const QImage &picture, QPoint at, const QColor &ink, const QColor &paper)
{
    return 9 * distance2(picture.pixelColor(at), ink) < 4 * distance2(paper, ink);
}

// The box of the caption's pixels.
QRect inkIn(const QImage &picture, const QColor &ink, const QColor &paper)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isInk(picture, QPoint(x, y), ink, paper))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QString captionOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text().trimmed();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->width() > 20 ? button->text() : QString(); // the option circles show none
    return QString();
}

// The caption drawn on its own, with nothing to clip or cover it.
QSize unclippedInk(QWidget *control, qreal scale)
{
    const QString text = captionOf(control);
    const QFontMetrics metrics(control->font());
    const int pad = metrics.height();
    auto *label = qobject_cast<QLabel *>(control);
    const bool wrapped = label && label->wordWrap();
    const QSize size =
        wrapped ? QSize(control->width(), 10 * pad) : QSize(metrics.horizontalAdvance(text), pad);
    QImage picture((size + QSize(2 * pad, 2 * pad)) * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    const QColor paper = control->palette().color(control->backgroundRole());
    picture.fill(paper);
    const QColor ink = control->palette().color(control->foregroundRole());
    QPainter painter(&picture);
    painter.setFont(control->font());
    painter.setPen(ink);
    // A button underlines its mnemonic, as "ｼｽﾃﾑ情報(&S)..." does.
    const int flags = wrapped                                    ? Qt::TextWordWrap
                      : qobject_cast<QAbstractButton *>(control) ? Qt::TextShowMnemonic
                                                                 : 0;
    painter.drawText(QRect(QPoint(pad, pad), size), flags, text);
    painter.end();
    return inkIn(picture, ink, paper).size();
}

// Where a control draws its caption, in its own coordinates: beside a check
// box's square, anywhere else on the others (a button's frame is far from the
// caption's colour).
QRect captionArea(QWidget *control)
{
    if (qobject_cast<QCheckBox *>(control)) {
        QStyleOptionButton option;
        option.initFrom(control);
        option.text = captionOf(control);
        const QRect text =
            control->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, control);
        return QRect(text.left(), 0, control->width() - text.left(), control->height());
    }
    return control->rect();
}

CaptionInk captionInk(QWidget *control, const QImage &shot, QPoint origin)
{
    const QColor colour = control->palette().color(control->foregroundRole());
    const QColor paper = control->palette().color(control->backgroundRole());
    const QImage picture = control->grab().toImage();
    const qreal s = picture.devicePixelRatio();
    const QRect area = scaled(captionArea(control), s);
    CaptionInk caption;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isInk(picture, QPoint(x, y), colour, paper))
                continue;
            caption.box |= QRect(x, y, 1, 1);
            const QPoint onScreen = QPoint(x, y) + (QPointF(origin) * s).toPoint();
            if (shot.rect().contains(onScreen) && isInk(shot, onScreen, colour, paper))
                caption.shown |= QRect(x, y, 1, 1);
        }
    }
    if (!qobject_cast<QMenuBar *>(control))
        caption.unclipped = unclippedInk(control, s);
    return caption;
}

void measureWindow(Layout &layout, const QString &name, QWidget *window, QWidget *client,
                   const char *stage)
{
    const QImage shot = window->grab().toImage();
    const qreal s = shot.devicePixelRatio();
    if (!layout.windows.contains(name))
        layout.windows[name] = shot.size();
    if (const QByteArray dir = qgetenv(ShotsVariable); !dir.isEmpty())
        shot.save(
            QDir(QString::fromLocal8Bit(dir))
                .filePath(
                    QStringLiteral("%1-%2-%3.png").arg(name).arg(s).arg(QLatin1String(stage))));

    QList<QWidget *> controls = client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (auto *main = qobject_cast<frmSorabel *>(window))
        controls.append(main->menuBar());
    for (QWidget *control : controls) {
        const QString id = key(name, control->objectName().isEmpty() ? QStringLiteral("menu bar")
                                                                     : control->objectName());
        // Each control where it first shows: the judgement buttons, shown
        // later, cover the digit labels.
        if (!control->isVisible() || liesBeyondClient(control) || layout.places.contains(id))
            continue;
        const QPoint origin = control->mapTo(window, QPoint(0, 0));
        layout.places[id] = scaled(QRect(origin, control->size()), s);
        if (qobject_cast<QMenuBar *>(control) || !captionOf(control).isEmpty())
            layout.captions[id] = captionInk(control, shot, origin);
    }

    // The grid on screen: the colour in the middle of each (empty) cell, and
    // on the box lines between the cells.
    if (auto *main = qobject_cast<frmSorabel *>(window)) {
        auto sample = [&](const QString &what, QPointF at) {
            if (!layout.samples.contains(key(name, what)))
                layout.samples[key(name, what)] = shot.pixel((at * s).toPoint());
        };
        const QPoint origin = client->mapTo(window, QPoint(0, 0));
        for (int i = 0; i < 81; ++i) {
            const QRect cell = main->cellBox(i)->geometry().translated(origin);
            sample(QStringLiteral("cell %1").arg(i), QRectF(cell).center());
            if (i % 9 == 2 || i % 9 == 5) {
                const QRect next = main->cellBox(i + 1)->geometry().translated(origin);
                sample(QStringLiteral("line right of %1").arg(i),
                       QPointF((cell.right() + next.left() + 1) / 2.0, cell.center().y()));
            }
            if (i / 9 == 2 || i / 9 == 5) {
                const QRect below = main->cellBox(i + 9)->geometry().translated(origin);
                sample(QStringLiteral("line below %1").arg(i),
                       QPointF(cell.center().x(), (cell.bottom() + below.top() + 1) / 2.0));
            }
        }
    }
}

// The program as it starts, with the options window open, then with the
// judgement buttons shown, then with the About window and the collection
// window open, measured at this process's scale.
Layout measure()
{
    fixture::ShownProgram program;
    program.owner.mainWindow().findChild<QAction *>(QStringLiteral("OPT_INF"))->trigger();
    frmOption01 *options = program.owner.optionsWindow();
    Layout layout;
    if (!program.exposed() || !QTest::qWaitForWindowExposed(options))
        return layout;
    frmSorabel &main = program.owner.mainWindow();
    layout.scale = main.devicePixelRatio();
    measureWindow(layout, QStringLiteral("main"), &main, main.centralWidget(), "start");
    measureWindow(layout, QStringLiteral("options"), options, options, "start");
    program.owner.model().setJudgementButtonsVisible(true);
    measureWindow(layout, QStringLiteral("main"), &main, main.centralWidget(), "judging");
    main.findChild<QAction *>(QStringLiteral("mnuVolAbout"))->trigger();
    frmVolAbout *about = program.owner.aboutWindow();
    if (!about || !QTest::qWaitForWindowExposed(about))
        return Layout();
    measureWindow(layout, QStringLiteral("about"), about, about, "start");
    fixture::control<QPushButton>(&main, QStringLiteral("Command21"))->click();
    frmMondai *collection = program.owner.collectionWindow();
    if (!collection || !QTest::qWaitForWindowExposed(collection))
        return Layout();
    measureWindow(layout, QStringLiteral("collection"), collection, collection, "start");
    return layout;
}

QByteArray toText(const Layout &layout)
{
    QByteArray text = "scale " + QByteArray::number(layout.scale) + '\n';
    auto rect = [](const QRect &r) {
        return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (auto it = layout.windows.begin(); it != layout.windows.end(); ++it)
        text += QStringLiteral("window\t%1\t%2 %3\n")
                    .arg(it.key())
                    .arg(it->width())
                    .arg(it->height())
                    .toUtf8();
    for (auto it = layout.places.begin(); it != layout.places.end(); ++it)
        text += QStringLiteral("place\t%1\t%2\n").arg(it.key(), rect(*it)).toUtf8();
    for (auto it = layout.samples.begin(); it != layout.samples.end(); ++it)
        text += QStringLiteral("sample\t%1\t%2\n").arg(it.key()).arg(*it).toUtf8();
    for (auto it = layout.captions.begin(); it != layout.captions.end(); ++it)
        text += QStringLiteral("caption\t%1\t%2\t%3\t%4 %5\n")
                    .arg(it.key(), rect(it->box), rect(it->shown))
                    .arg(it->unclipped.width())
                    .arg(it->unclipped.height())
                    .toUtf8();
    return text;
}

Layout fromText(const QByteArray &text)
{
    Layout layout;
    auto numbers = [](const QString &field) {
        QList<int> values;
        for (const QString &n : field.split(QLatin1Char(' ')))
            values << n.toInt();
        return values;
    };
    for (const QByteArray &line : text.split('\n')) {
        const QStringList f = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (line.startsWith("scale "))
            layout.scale = line.mid(6).toDouble();
        else if (f[0] == QLatin1String("window") && f.size() == 3)
            layout.windows[f[1]] = QSize(numbers(f[2])[0], numbers(f[2])[1]);
        else if (f[0] == QLatin1String("place") && f.size() == 3) {
            const auto v = numbers(f[2]);
            layout.places[f[1]] = QRect(v[0], v[1], v[2], v[3]);
        } else if (f[0] == QLatin1String("sample") && f.size() == 3)
            layout.samples[f[1]] = f[2].toUInt();
        else if (f[0] == QLatin1String("caption") && f.size() == 5) {
            const auto box = numbers(f[2]);
            const auto shown = numbers(f[3]);
            const auto unclipped = numbers(f[4]);
            layout.captions[f[1]] = {QRect(box[0], box[1], box[2], box[3]),
                                     QRect(shown[0], shown[1], shown[2], shown[3]),
                                     QSize(unclipped[0], unclipped[1])};
        }
    }
    return layout;
}

} // namespace

Q_DECLARE_METATYPE(CaptionInk)

class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void windowsDoubleInSize();
    void controlsKeepTheirPlaces();
    void gridShowsInPlace();
    void captionsAreWhole_data();
    void captionsAreWhole();

private:
    Layout m_reference; // at 100 %
    Layout m_scaled;    // at this process's scale
};

void TestScaling::initTestCase()
{
    m_scaled = measure();
    QCOMPARE(m_scaled.scale, 2.0);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(DumpVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    m_reference = fromText(child.readAllStandardOutput());
    QCOMPARE(m_reference.scale, 1.0);
    QVERIFY(m_reference.places.size() > 100);
    QVERIFY(m_reference.captions.size() > 20);
}

void TestScaling::windowsDoubleInSize()
{
    QCOMPARE(m_scaled.windows.keys(), m_reference.windows.keys());
    for (auto it = m_reference.windows.begin(); it != m_reference.windows.end(); ++it)
        QCOMPARE(m_scaled.windows.value(it.key()), *it * 2);
}

void TestScaling::controlsKeepTheirPlaces()
{
    QCOMPARE(m_scaled.places.keys(), m_reference.places.keys());
    for (auto it = m_reference.places.begin(); it != m_reference.places.end(); ++it)
        QVERIFY2(m_scaled.places.value(it.key()) == scaled(*it, 2), qPrintable(it.key()));
}

void TestScaling::gridShowsInPlace()
{
    QCOMPARE(m_scaled.samples.keys(), m_reference.samples.keys());
    for (auto it = m_reference.samples.begin(); it != m_reference.samples.end(); ++it)
        QVERIFY2(m_scaled.samples.value(it.key()) == *it,
                 qPrintable(QStringLiteral("%1: %2 at 200 %, %3 at 100 %")
                                .arg(it.key())
                                .arg(QColor(m_scaled.samples.value(it.key())).name(),
                                     QColor(*it).name())));
    // Cells show their own colours, and black lines part the boxes.
    QCOMPARE(QColor(m_scaled.samples.value(QStringLiteral("main/cell 40"))),
             toQColor(fixture::designColorOf(41)));
    QCOMPARE(QColor(m_scaled.samples.value(QStringLiteral("main/line right of 2"))),
             QColor(Qt::black));
}

void TestScaling::captionsAreWhole_data()
{
    QTest::addColumn<CaptionInk>("caption");   // at 200 %
    QTest::addColumn<CaptionInk>("reference"); // at 100 %
    for (auto it = m_reference.captions.begin(); it != m_reference.captions.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << m_scaled.captions.value(it.key()) << *it;
}

void TestScaling::captionsAreWhole()
{
    QFETCH(CaptionInk, caption);
    QFETCH(CaptionInk, reference);
    QVERIFY(!caption.box.isEmpty());
    // Not cut by its control's edge: as large as when drawn on its own (give
    // or take the pixel that a glyph's lighter edge may lose). Measured at
    // 200 % only: at 100 % a dot or a thin stroke can be too faint to count.
    if (caption.unclipped.isValid()) {
        QVERIFY2(caption.box.width() >= caption.unclipped.width() - 1 &&
                     caption.box.height() >= caption.unclipped.height() - 1,
                 qPrintable(QStringLiteral("%1 x %2 of %3 x %4")
                                .arg(caption.box.width())
                                .arg(caption.box.height())
                                .arg(caption.unclipped.width())
                                .arg(caption.unclipped.height())));
    }
    // Not covered by another control: the screenshot shows all of it.
    QCOMPARE(caption.shown, caption.box);
    // It starts where it started at 100 %: within two pixels (four device
    // pixels) of the 100 % start doubled. Its far end may lie further out, as
    // the glyphs' advances are rounded afresh at each size.
    const QRect doubled = scaled(reference.box, 2);
    QVERIFY2(qAbs(caption.box.left() - doubled.left()) <= 4 &&
                 qAbs(caption.box.top() - doubled.top()) <= 4,
             qPrintable(QStringLiteral("starts at %1,%2 instead of %3,%4")
                            .arg(caption.box.left())
                            .arg(caption.box.top())
                            .arg(doubled.left())
                            .arg(doubled.top())));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The look the program itself sets.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (qEnvironmentVariableIsSet(DumpVariable)) {
        const QByteArray text = toText(measure());
        fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    TestScaling test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_scaling.moc"
