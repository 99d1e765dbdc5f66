#include "ui/accessiblenames.h"

#include "board/grid.h"
#include "ui/beyondclient.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "ui/widgetkit.h"

#include <QHash>
#include <QLabel>

namespace sorabel {

namespace {

// The controls of a window by object name, gathered in one pass (a window has
// a few hundred controls, and most of them are named here).
class Controls
{
public:
    explicit Controls(QWidget *root)
    {
        // As findChild looks: the window's own controls before theirs, and
        // the first control of a name wins.
        for (auto options : {Qt::FindDirectChildrenOnly, Qt::FindChildrenRecursively}) {
            for (QWidget *widget : root->findChildren<QWidget *>(options)) {
                const QString name = widget->objectName();
                if (!m_byName.contains(name))
                    m_byName.insert(name, widget);
            }
        }
    }

    QWidget *find(const QString &objectName) const
    {
        QWidget *widget = m_byName.value(objectName);
        if (!widget)
            qWarning("describeControls: no control %s", qPrintable(objectName));
        return widget;
    }

private:
    QHash<QString, QWidget *> m_byName;
};

void name(const Controls &root, const QString &objectName, const QString &accessibleName)
{
    if (QWidget *widget = root.find(objectName))
        widget->setAccessibleName(accessibleName);
}

// Names a control after the label that stands for it.
void nameAfterLabel(const Controls &root, const QString &objectName, const QString &labelName)
{
    auto *label = qobject_cast<QLabel *>(root.find(labelName));
    if (label)
        name(root, objectName, label->text());
}

// "3行の和": a number and the words after it (names are made by the hundred,
// so without the formatting of QString::arg).
QString numbered(int n, const QString &after)
{
    return QString::number(n) + after;
}

// "Command10": the name of a numbered command button.
QString indexedCommand(int n)
{
    return QStringLiteral("Command") + QString::number(n);
}

QString letter(int box)
{
    return QString(QChar(boxLetter(box)));
}

} // namespace

void describeControls(frmSorabel &window)
{
    QWidget *client = window.centralWidget();
    const Controls controls(client);

    for (int i = 0; i < 81; ++i)
        name(controls, indexedName("Text1", i),
             numbered(rowOf(i + 1), QStringLiteral("行")) +
                 numbered(columnOf(i + 1), QStringLiteral("列")));

    // The option circles carry no caption of their own: the digit labels
    // beside them, Label20(d - 1) and Label20(9) for "空白", stand for them.
    for (int d = 1; d <= 9; ++d)
        nameAfterLabel(controls, indexedName("SUUJI1", d), indexedName("Label20", d - 1));
    nameAfterLabel(controls, indexedName("SUUJI1", 0), indexedName("Label20", 9));
    for (int d = 1; d <= 9; ++d) {
        name(controls, indexedName("btnSuujiHantei", d), numbered(d, QStringLiteral("の判定")));
        name(controls, indexedName("Check1", d), numbered(d, QStringLiteral("の完了")));
    }

    name(controls, QStringLiteral("Setting"), QStringLiteral("入力済みのマスの数"));
    nameAfterLabel(controls, QStringLiteral("TB_NUN"), QStringLiteral("Label25"));
    name(controls, QStringLiteral("txtMondaiMemo"), QStringLiteral("問題の説明"));

    // Beyond the client area. The buttons and boxes of the sums are named by
    // the line or box they add up; the others by the label or caption they
    // belong to.
    name(controls, QStringLiteral("btnSpace"), QStringLiteral("数字のクリア"));
    nameAfterLabel(controls, QStringLiteral("HanteiNUM"), QStringLiteral("Label26"));
    for (int n = 1; n <= 9; ++n) {
        name(controls, indexedCommand(rowSumCommand(n)),
             numbered(n, QStringLiteral("行の和を求める")));
        name(controls, indexedName("Text4", n - 1), numbered(n, QStringLiteral("行の和")));
        name(controls, indexedCommand(columnSumCommand(n)),
             numbered(n, QStringLiteral("列の和を求める")));
        name(controls, indexedName("Text5", n - 1), numbered(n, QStringLiteral("列の和")));
        name(controls, indexedCommand(boxSumCommand(n)),
             QStringLiteral("ブロック") + letter(n) + QStringLiteral("の和を求める"));
        name(controls, indexedName("Text8", n - 1),
             QStringLiteral("ブロック") + letter(n) + QStringLiteral("の和"));
    }
    name(controls, QStringLiteral("Command19"), QStringLiteral("左上から右下への斜めの和を求める"));
    name(controls, QStringLiteral("Text7"), QStringLiteral("左上から右下への斜めの和"));
    name(controls, QStringLiteral("Command32"), QStringLiteral("右上から左下への斜めの和を求める"));
    name(controls, QStringLiteral("Text6"), QStringLiteral("右上から左下への斜めの和"));
    for (int i = 0; i < 15; ++i)
        name(controls, indexedName("Text2", i), QStringLiteral("メモ欄") + QString::number(i + 1));
    name(controls, QStringLiteral("Text9"), QStringLiteral("1個の数字のチェック状況"));
    name(controls, QStringLiteral("Text10"), QStringLiteral("9個の数字の判定完了状況"));
    nameAfterLabel(controls, QStringLiteral("txtMemo01"), QStringLiteral("Label24"));
    for (const char *box : {"Text11", "Text12", "Text13"})
        name(controls, QString::fromLatin1(box), QString::fromLatin1(box));

    markBeyondClient(client);
}

void describeControls(frmOption01 &window)
{
    const Controls controls(&window);
    nameAfterLabel(controls, QStringLiteral("icIro(0)"), QStringLiteral("label1"));
    nameAfterLabel(controls, QStringLiteral("icIro(1)"), QStringLiteral("Label2"));
    nameAfterLabel(controls, QStringLiteral("icIro(2)"), QStringLiteral("Label3"));
    nameAfterLabel(controls, QStringLiteral("icIro(3)"), QStringLiteral("Label4"));
    markBeyondClient(&window);
}

void describeControls(frmVolAbout &window)
{
    const Controls controls(&window);
    // The picture says what it shows; the labels and buttons read as captioned.
    name(controls, QStringLiteral("picIcon"), QStringLiteral("ソラベルのアイコン"));
    markBeyondClient(&window);
}

void describeControls(frmMondai &window)
{
    const Controls controls(&window);
    // The three boxes read as the labels before them; the scroll bar steps
    // the problem number.
    nameAfterLabel(controls, QStringLiteral("Text2"), QStringLiteral("Label2"));
    nameAfterLabel(controls, QStringLiteral("Text1"), QStringLiteral("Label1"));
    nameAfterLabel(controls, QStringLiteral("Text3"), QStringLiteral("label4"));
    name(controls, QStringLiteral("VScroll1"), QStringLiteral("問題番号を増減する"));
    markBeyondClient(&window);
}

} // namespace sorabel
