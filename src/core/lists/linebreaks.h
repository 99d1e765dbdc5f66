// The characters that end a line of text, for every reader and writer of
// puzzle lists: LF, CR (CR LF is one break), VT, FF, NEL, U+2028 and U+2029.
#pragma once

namespace sorabel {

inline bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 ||
           c == 0x2029;
}

} // namespace sorabel
