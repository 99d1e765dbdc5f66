#include "ui/frmvolabout.h"

#include "about/sysinfo.h"
#include "seams.h"
#include "sorabel_version.h"
#include "ui/announcer.h"
#include "ui/controltable.h"
#include "ui/widgetkit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace sorabel {

namespace {

using K = ControlKind;

// The picture says what it shows; the labels and buttons read as captioned.
ControlTable controlTable()
{
    return {
        control(K::Picture, "picIcon", {240, 240, 540, 540}).named("ソラベルのアイコン"),
        control(K::Label, "lblTitle", {1050, 240, 2040, 480}, AppTitle).font(14.25, true),
        control(K::Label, "lblVersion", {3240, 270, 1890, 225},
                QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
                    .arg(SORABEL_VERSION_MAJOR)
                    .arg(SORABEL_VERSION_MINOR)
                    .arg(SORABEL_VERSION_PATCH)),
        control(K::Label, "lblDescription", {960, 840, 3885, 330},
                "ナンバープレースの解答をお手伝いします。"),
        control(K::Label, "lblDisclaimer", {960, 1560, 3030, 345},
                "警告: あくまでも、自力を目指そう！！"),
        control(K::Button, "cmdOK", {4245, 1545, 1380, 345}, "OK"),
        control(K::Button, "cmdSysInfo", {4260, 1995, 1380, 345}, "ｼｽﾃﾑ情報(&S)..."),
    };
}

} // namespace

frmVolAbout::frmVolAbout(Registry &registry, Launcher &launcher, MessageSink &messages,
                         QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmVolAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(uiFont(9));
    setBackground(this, FormBackground);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
    setFixedSize(twips(5730), twips(2385));

    // Load: the caption, the title and the version.
    setWindowTitle(AppTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));

    const BuiltControls controls = buildControls(this, controlTable(), font());
    // picIcon takes the size of the program's icon.
    auto *icon = controls.get<QLabel>("picIcon");
    const QPixmap picture = windowIcon().pixmap(QSize(32, 32));
    icon->setPixmap(picture);
    icon->resize(picture.deviceIndependentSize().toSize());

    auto *disclaimer = controls.get<QLabel>("lblDisclaimer");
    // The warning's box is cut to the width of the original font; where this
    // system's font runs wider, the box grows to the right (towards cmdOK,
    // which leaves room) rather than cutting the last "！".
    if (disclaimer->sizeHint().width() > disclaimer->width())
        disclaimer->resize(disclaimer->sizeHint().width(), disclaimer->height());

    // Read as sentences: each text ends with its own mark or a "。".
    for (const char *name : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer"}) {
        const QString text = controls.get<QLabel>(QString::fromUtf8(name))->text();
        m_content += text;
        if (!text.endsWith(QChar(u'。')) && !text.endsWith(QChar(u'！')))
            m_content += QChar(u'。');
    }
    m_announcer = new Announcer(this);

    m_ok = controls.get<QPushButton>("cmdOK");
    m_ok->setDefault(true);
    auto *sysInfo = controls.get<QPushButton>("cmdSysInfo");
    m_ok->setFocus();

    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(sysInfo, &QPushButton::clicked, this,
            [&registry, &launcher, &messages] { StartSysInfo(registry, launcher, messages); });
}

void frmVolAbout::paintEvent(QPaintEvent *)
{
    // Line1(0), white and two pixels high, under Line1(1), grey and one pixel
    // high: together one etched rule.
    QPainter painter(this);
    const int y = twips(1440);
    painter.fillRect(QRect(QPoint(twips(105), y), QPoint(twips(5654), y + 1)), Qt::white);
    painter.fillRect(QRect(QPoint(twips(90), y), QPoint(twips(5654), y)), QColor(0x80, 0x80, 0x80));
}

bool frmVolAbout::event(QEvent *event)
{
    // Once the window and its focused button are announced, after them.
    if (event->type() == QEvent::WindowActivate && !m_read) {
        m_read = true;
        QMetaObject::invokeMethod(
            m_announcer, [this] { m_announcer->say(m_content); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void frmVolAbout::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_ok->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace sorabel
