// The value of one hexadecimal digit, for the parsers of escapes and colours in every library.

#ifndef RTL_HEXDIGIT_HXX
#define RTL_HEXDIGIT_HXX

namespace rtl
{
// 0 to 15 for 0-9, a-f and A-F; -1 for any other character (of any width).
constexpr int hexDigitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    return -1;
}
} // namespace rtl

#endif
