// Code page 932 both ways, against byte vectors: the characters where it
// differs from plain Shift_JIS, both copies of the NEC and IBM rows, what
// cannot be encoded and what cannot be decoded.
#include "collection/cp932.h"

#include <QTest>

using namespace sorabel;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestCodec : public QObject
{
    Q_OBJECT
private slots:
    void encodes_data();
    void encodes();
    void decodes_data();
    void decodes();
    void everyDoubleByteCodeRoundTrips();
};

void TestCodec::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("No.7 ~\\") << hex("4E 6F 2E 37 20 7E 5C");
    QTest::newRow("control bytes stay") << QStringLiteral("\x1a\x1c\x7f") << hex("1A 1C 7F");
    QTest::newRow("fullwidth tilde") << QStringLiteral("～") << hex("81 60");
    QTest::newRow("wave dash") << QStringLiteral("〜") << hex("81 60");
    QTest::newRow("minus sign") << QStringLiteral("−") << hex("81 7C");
    QTest::newRow("fullwidth hyphen-minus") << QStringLiteral("－") << hex("81 7C");
    QTest::newRow("circled one (NEC row 13)") << QStringLiteral("①") << hex("87 40");
    QTest::newRow("IBM kanji") << QStringLiteral("髙纊") << hex("FB FC FA 5C");
    QTest::newRow("not sign") << QStringLiteral("￢") << hex("81 CA");
    QTest::newRow("half-width katakana") << QStringLiteral("ｿﾗﾍﾞﾙ") << hex("BF D7 CD DE D9");
    QTest::newRow("description") << QStringLiteral("問題の説明") << hex("96E2 91E8 82CC 90E0 96BE");
    QTest::newRow("emoji") << QStringLiteral("a😀b") << hex("61 3F 62");
    QTest::newRow("accented letter") << QStringLiteral("é") << hex("3F");
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD") << hex("3F");
    QTest::newRow("characters of the unused single bytes")
        << QStringLiteral("\u0080\uF8F0\uF8F1\uF8F2\uF8F3") << hex("3F 3F 3F 3F 3F");
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + QLatin1Char('x') << hex("3F 78");
    QTest::newRow("lone surrogate at end") << QStringLiteral("x") + QChar(0xD83D) << hex("78 3F");
}

void TestCodec::encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp932::encode(text).toHex(' '), bytes.toHex(' '));
}

void TestCodec::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ascii, backslash and tilde") << hex("41 5C 7E") << QStringLiteral("A\\~");
    QTest::newRow("control bytes stay") << hex("1A 1C 7F") << QStringLiteral("\x1a\x1c\x7f");
    QTest::newRow("81 60") << hex("81 60") << QStringLiteral("～");
    QTest::newRow("81 7C") << hex("81 7C") << QStringLiteral("－");
    QTest::newRow("87 40") << hex("87 40") << QStringLiteral("①");
    QTest::newRow("NEC-selected IBM row") << hex("ED 40 EE E0") << QStringLiteral("纊髙");
    QTest::newRow("IBM row") << hex("FA 5C FB FC") << QStringLiteral("纊髙");
    QTest::newRow("not sign, three codes") << hex("81 CA EE F9 FA 54") << QStringLiteral("￢￢￢");
    QTest::newRow("user-defined area") << hex("F0 40") << QString(QChar(0xE000));
    QTest::newRow("half-width katakana") << hex("B1 DE") << QStringLiteral("ｱﾞ");
    QTest::newRow("cell with a digit") << hex("35 20") << QStringLiteral("5 ");
    QTest::newRow("zero bytes are spaces") << hex("00 00") << QStringLiteral("  ");
    QTest::newRow("zero byte within text") << hex("41 00 96E2") << QStringLiteral("A 問");
    QTest::newRow("lone lead byte at end") << hex("41 82") << QStringLiteral("A\uFFFD");
    QTest::newRow("lead byte, invalid trail") << hex("82 20 41") << QStringLiteral("\uFFFD A");
    QTest::newRow("lead byte, zero trail") << hex("82 00") << QStringLiteral("\uFFFD ");
    QTest::newRow("unused single bytes")
        << hex("80 A0 FD FE FF") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    QTest::newRow("text goes on after a bad byte")
        << hex("80 96E2 91E8") << QStringLiteral("\uFFFD問題");
}

void TestCodec::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(cp932::decode(bytes), text);
}

void TestCodec::everyDoubleByteCodeRoundTrips()
{
    // Each double-byte code that decodes to a character encodes back to a code
    // of that same character (one of the copies where the rows repeat).
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::isLeadByte(uchar(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            QByteArray code;
            code.append(char(lead)).append(char(trail));
            const QString text = cp932::decode(code);
            if (text.contains(QChar(0xFFFD)))
                continue;
            QCOMPARE(text.size(), 1);
            const QByteArray again = cp932::encode(text);
            QCOMPARE(again.size(), 2);
            QCOMPARE(cp932::decode(again), text);
            ++characters;
        }
    }
    // JIS X 0208, the NEC and IBM rows and the user-defined area.
    QVERIFY2(characters > 9000, qPrintable(QString::number(characters)));
}

QTEST_GUILESS_MAIN(TestCodec)
#include "test_codec.moc"
