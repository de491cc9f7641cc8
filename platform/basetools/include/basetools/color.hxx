// Colours as the office stores them: 0xTTRRGGBB, transparency in the top byte (0 opaque).

#pragma once

#include <sal/types.h>

#include <ostream>

// Packs four 8-bit channels into one 32-bit value and takes them apart again. The free functions
// do the shifting and masking, the named constants are built with them, and Color wraps one packed
// value, reading channels through the same functions. Apart from stream output, the free functions
// and constants are constexpr and can be used in constant expressions.
typedef sal_uInt32 ColorData;

constexpr ColorData RGB_COLORDATA(sal_uInt8 r, sal_uInt8 g, sal_uInt8 b)
{
    return (ColorData(r) << 16) | (ColorData(g) << 8) | ColorData(b);
}
constexpr ColorData TRGB_COLORDATA(sal_uInt8 t, sal_uInt8 r, sal_uInt8 g, sal_uInt8 b)
{
    // Widening before the shift matters: an 8-bit value would be promoted to signed int, and 0xFF
    // << 24 does not fit there.
    return (ColorData(t) << 24) | RGB_COLORDATA(r, g, b);
}
constexpr sal_uInt8 COLORDATA_RED(ColorData c)
{
    // The narrowing cast drops the higher bytes: 0x80123456 >> 16 is 0x8012, and 0x12 remains.
    return sal_uInt8(c >> 16);
}
constexpr sal_uInt8 COLORDATA_GREEN(ColorData c)
{
    return sal_uInt8(c >> 8);
}
constexpr sal_uInt8 COLORDATA_BLUE(ColorData c)
{
    return sal_uInt8(c);
}
constexpr sal_uInt8 COLORDATA_TRANSPARENCY(ColorData c)
{
    return sal_uInt8(c >> 24);
}
constexpr ColorData COLORDATA_RGB(ColorData c)
{
    return c & 0x00FFFFFF;
}

inline constexpr ColorData COL_BLACK = RGB_COLORDATA(0x00, 0x00, 0x00);
inline constexpr ColorData COL_BLUE = RGB_COLORDATA(0x00, 0x00, 0x80);
inline constexpr ColorData COL_GREEN = RGB_COLORDATA(0x00, 0x80, 0x00);
inline constexpr ColorData COL_CYAN = RGB_COLORDATA(0x00, 0x80, 0x80);
inline constexpr ColorData COL_RED = RGB_COLORDATA(0x80, 0x00, 0x00);
inline constexpr ColorData COL_MAGENTA = RGB_COLORDATA(0x80, 0x00, 0x80);
inline constexpr ColorData COL_BROWN = RGB_COLORDATA(0x80, 0x80, 0x00);
inline constexpr ColorData COL_GRAY = RGB_COLORDATA(0x80, 0x80, 0x80);
inline constexpr ColorData COL_LIGHTGRAY = RGB_COLORDATA(0xC0, 0xC0, 0xC0);
inline constexpr ColorData COL_LIGHTBLUE = RGB_COLORDATA(0x00, 0x00, 0xFF);
inline constexpr ColorData COL_LIGHTGREEN = RGB_COLORDATA(0x00, 0xFF, 0x00);
inline constexpr ColorData COL_LIGHTCYAN = RGB_COLORDATA(0x00, 0xFF, 0xFF);
inline constexpr ColorData COL_LIGHTRED = RGB_COLORDATA(0xFF, 0x00, 0x00);
inline constexpr ColorData COL_LIGHTMAGENTA = RGB_COLORDATA(0xFF, 0x00, 0xFF);
inline constexpr ColorData COL_YELLOW = RGB_COLORDATA(0xFF, 0xFF, 0x00);
inline constexpr ColorData COL_WHITE = RGB_COLORDATA(0xFF, 0xFF, 0xFF);
// All 32 bits are set, as in COL_AUTO, so operator== treats the two as equal.
inline constexpr ColorData COL_TRANSPARENT = TRGB_COLORDATA(0xFF, 0xFF, 0xFF, 0xFF);
/** "Automatic": the user interface picks the colour from its settings. */
inline constexpr ColorData COL_AUTO = 0xFFFFFFFF;

class Color
{
public:
    constexpr Color() : mnColor(COL_BLACK) {}
    constexpr Color(ColorData c) : mnColor(c) {}
    // Leaves the top byte 0, so the colour is opaque.
    constexpr Color(sal_uInt8 r, sal_uInt8 g, sal_uInt8 b) : mnColor(RGB_COLORDATA(r, g, b)) {}
    constexpr Color(sal_uInt8 t, sal_uInt8 r, sal_uInt8 g, sal_uInt8 b)
        : mnColor(TRGB_COLORDATA(t, r, g, b))
    {
    }

    sal_uInt8 GetRed() const { return COLORDATA_RED(mnColor); }
    sal_uInt8 GetGreen() const { return COLORDATA_GREEN(mnColor); }
    sal_uInt8 GetBlue() const { return COLORDATA_BLUE(mnColor); }
    sal_uInt8 GetTransparency() const { return COLORDATA_TRANSPARENCY(mnColor); }
    ColorData GetColor() const { return mnColor; }
    ColorData GetRGBColor() const { return COLORDATA_RGB(mnColor); }

    // Each setter clears its own byte before merging the new value, so the other three channels
    // stay as they were.
    void SetRed(sal_uInt8 v) { mnColor = (mnColor & 0xFF00FFFF) | (ColorData(v) << 16); }
    void SetGreen(sal_uInt8 v) { mnColor = (mnColor & 0xFFFF00FF) | (ColorData(v) << 8); }
    void SetBlue(sal_uInt8 v) { mnColor = (mnColor & 0xFFFFFF00) | ColorData(v); }
    void SetTransparency(sal_uInt8 v) { mnColor = (mnColor & 0x00FFFFFF) | (ColorData(v) << 24); }
    void SetColor(ColorData c) { mnColor = c; }

    // Ignores transparency, unlike operator==, which compares all 32 bits.
    bool IsRGBEqual(const Color& c) const { return GetRGBColor() == c.GetRGBColor(); }
    // True for partial transparency too, not just for 0xFF.
    bool IsTransparent() const { return GetTransparency() != 0; }

    /** Perceived brightness 0..255 (weights 76, 150, 29 of 255). */
    sal_uInt8 GetLuminance() const
    {
        // The weights add up to 255 while the shift divides by 256, so white gives 65025 >> 8 =
        // 254. Transparency plays no part.
        return sal_uInt8((GetRed() * 76u + GetGreen() * 150u + GetBlue() * 29u) >> 8);
    }
    // The limit is inclusive: COL_RED gives 128 * 76 >> 8 = 38 and still counts as dark, while
    // COL_GREEN gives 75 and does not.
    bool IsDark() const { return GetLuminance() <= 38; }
    bool IsBright() const { return GetLuminance() >= 245; }

    bool operator==(const Color& c) const { return mnColor == c.mnColor; }
    bool operator!=(const Color& c) const { return mnColor != c.mnColor; }

private:
    ColorData mnColor;
};

inline std::ostream& operator<<(std::ostream& s, const Color& c)
{
    const char* digits = "0123456789abcdef";
    char buf[9];
    // Takes four bits at a time from the top, with shifts 28, 24 and so on down to 0. Leading
    // zeros are kept, so COL_RED prints as 0x00800000.
    for (int i = 0; i < 8; ++i)
        buf[i] = digits[(c.GetColor() >> (28 - 4 * i)) & 0xF];
    buf[8] = 0;
    return s << "0x" << buf;
}
