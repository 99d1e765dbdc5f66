#include "lists/listdecoder.h"

#include "collection/cp932.h"

namespace sorabel {

ListDecoder::ListDecoder(ListEncoding encoding) : m_encoding(encoding)
{
    switch (encoding) {
    case ListEncoding::Utf8:
    case ListEncoding::Utf8Bom:
        m_decoder = QStringDecoder(QStringDecoder::Utf8);
        break;
    case ListEncoding::Utf16LE:
        m_decoder = QStringDecoder(QStringDecoder::Utf16LE);
        break;
    case ListEncoding::Utf16BE:
        m_decoder = QStringDecoder(QStringDecoder::Utf16BE);
        break;
    case ListEncoding::Cp932:
        break;
    }
}

bool ListDecoder::decode(QByteArrayView bytes, QString &text)
{
    if (m_encoding != ListEncoding::Cp932) {
        text = m_decoder.decode(bytes);
        return !m_decoder.hasError() && !text.contains(QChar(0));
    }
    if (bytes.contains('\0'))
        return false;
    // A lead byte at the end of the block waits for its trail byte.
    QByteArray whole = m_carry + bytes.toByteArray();
    m_carry.clear();
    qsizetype i = 0;
    while (i < whole.size())
        i += cp932::isLeadByte(uchar(whole.at(i))) ? 2 : 1;
    if (i > whole.size()) {
        m_carry = whole.right(1);
        whole.chop(1);
    }
    text = cp932::decode(whole);
    return !text.contains(QChar::ReplacementCharacter);
}

ListEncoding encodingOf(QByteArrayView head, qsizetype &bomSize)
{
    bomSize = 0;
    if (head.startsWith("\xEF\xBB\xBF")) {
        bomSize = 3;
        return ListEncoding::Utf8Bom;
    }
    if (head.startsWith("\xFF\xFE")) {
        bomSize = 2;
        return ListEncoding::Utf16LE;
    }
    if (head.startsWith("\xFE\xFF")) {
        bomSize = 2;
        return ListEncoding::Utf16BE;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(head);
    Q_UNUSED(text);
    return utf8.hasError() ? ListEncoding::Cp932 : ListEncoding::Utf8;
}

} // namespace sorabel
