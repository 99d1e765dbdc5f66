#include "ui/accessiblenames.h"

#include "ui/beyondclient.h"
#include "ui/frmmondai.h"
#include "ui/frmoption01.h"
#include "ui/frmsorabel.h"
#include "ui/frmvolabout.h"
#include "ui/widgetkit.h"

#include <QLabel>

namespace sorabel {

namespace {

QWidget *find(QWidget *root, const QString &objectName)
{
    QWidget *widget = root->findChild<QWidget *>(objectName);
    if (!widget)
        qWarning("describeControls: no control %s", qPrintable(objectName));
    return widget;
}

void name(QWidget *root, const QString &objectName, const QString &accessibleName)
{
    if (QWidget *widget = find(root, objectName))
        widget->setAccessibleName(accessibleName);
}

// Names a control after the label that stands for it.
void nameAfterLabel(QWidget *root, const QString &objectName, const QString &labelName)
{
    auto *label = qobject_cast<QLabel *>(find(root, labelName));
    if (label)
        name(root, objectName, label->text());
}

QString letter(int box)
{
    return QString(QChar(u'A' + box - 1));
}

} // namespace

void describeControls(frmSorabel &window)
{
    QWidget *client = window.centralWidget();

    for (int i = 0; i < 81; ++i)
        name(client, indexedName("Text1", i),
             QStringLiteral("%1行%2列").arg(i / 9 + 1).arg(i % 9 + 1));

    // The option circles carry no caption of their own: the digit labels
    // beside them, Label20(d - 1) and Label20(9) for "空白", stand for them.
    for (int d = 1; d <= 9; ++d)
        nameAfterLabel(client, indexedName("SUUJI1", d), indexedName("Label20", d - 1));
    nameAfterLabel(client, indexedName("SUUJI1", 0), indexedName("Label20", 9));
    for (int d = 1; d <= 9; ++d) {
        name(client, indexedName("btnSuujiHantei", d), QStringLiteral("%1の判定").arg(d));
        name(client, indexedName("Check1", d), QStringLiteral("%1の完了").arg(d));
    }

    name(client, QStringLiteral("Setting"), QStringLiteral("入力済みのマスの数"));
    nameAfterLabel(client, QStringLiteral("TB_NUN"), QStringLiteral("Label25"));
    name(client, QStringLiteral("txtMondaiMemo"), QStringLiteral("問題の説明"));

    // Beyond the client area. The buttons and boxes of the sums are named by
    // the line or box they add up; the others by the label or caption they
    // belong to.
    name(client, QStringLiteral("btnSpace"), QStringLiteral("数字のクリア"));
    nameAfterLabel(client, QStringLiteral("HanteiNUM"), QStringLiteral("Label26"));
    for (int n = 1; n <= 9; ++n) {
        name(client, QStringLiteral("Command%1").arg(9 + n),
             QStringLiteral("%1行の和を求める").arg(n));
        name(client, indexedName("Text4", n - 1), QStringLiteral("%1行の和").arg(n));
        name(client, QStringLiteral("Command%1").arg(n), QStringLiteral("%1列の和を求める").arg(n));
        name(client, indexedName("Text5", n - 1), QStringLiteral("%1列の和").arg(n));
        name(client, QStringLiteral("Command%1").arg(22 + n),
             QStringLiteral("ブロック%1の和を求める").arg(letter(n)));
        name(client, indexedName("Text8", n - 1), QStringLiteral("ブロック%1の和").arg(letter(n)));
    }
    name(client, QStringLiteral("Command19"), QStringLiteral("左上から右下への斜めの和を求める"));
    name(client, QStringLiteral("Text7"), QStringLiteral("左上から右下への斜めの和"));
    name(client, QStringLiteral("Command32"), QStringLiteral("右上から左下への斜めの和を求める"));
    name(client, QStringLiteral("Text6"), QStringLiteral("右上から左下への斜めの和"));
    for (int i = 0; i < 15; ++i)
        name(client, indexedName("Text2", i), QStringLiteral("メモ欄%1").arg(i + 1));
    name(client, QStringLiteral("Text9"), QStringLiteral("1個の数字のチェック状況"));
    name(client, QStringLiteral("Text10"), QStringLiteral("9個の数字の判定完了状況"));
    nameAfterLabel(client, QStringLiteral("txtMemo01"), QStringLiteral("Label24"));
    for (const char *box : {"Text11", "Text12", "Text13"})
        name(client, QString::fromLatin1(box), QString::fromLatin1(box));

    markBeyondClient(client);
}

void describeControls(frmOption01 &window)
{
    nameAfterLabel(&window, QStringLiteral("icIro(0)"), QStringLiteral("label1"));
    nameAfterLabel(&window, QStringLiteral("icIro(1)"), QStringLiteral("Label2"));
    nameAfterLabel(&window, QStringLiteral("icIro(2)"), QStringLiteral("Label3"));
    nameAfterLabel(&window, QStringLiteral("icIro(3)"), QStringLiteral("Label4"));
    markBeyondClient(&window);
}

void describeControls(frmVolAbout &window)
{
    // The picture says what it shows; the labels and buttons read as captioned.
    name(&window, QStringLiteral("picIcon"), QStringLiteral("ソラベルのアイコン"));
    markBeyondClient(&window);
}

void describeControls(frmMondai &window)
{
    // The three boxes read as the labels before them; the scroll bar steps
    // the problem number.
    nameAfterLabel(&window, QStringLiteral("Text2"), QStringLiteral("Label2"));
    nameAfterLabel(&window, QStringLiteral("Text1"), QStringLiteral("Label1"));
    nameAfterLabel(&window, QStringLiteral("Text3"), QStringLiteral("label4"));
    name(&window, QStringLiteral("VScroll1"), QStringLiteral("問題番号を増減する"));
    markBeyondClient(&window);
}

} // namespace sorabel
