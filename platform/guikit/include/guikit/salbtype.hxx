// Pixel values and palettes of bitmaps.

#pragma once

#include <basetools/color.hxx>
#include <sal/types.h>

#include <vector>

/** A pixel value: either a true colour (red, green, blue) or an index into a palette.
    Bitmaps with a palette (1, 4 and 8 bits per pixel) hand out index values. */
class BitmapColor
{
public:
    BitmapColor() = default;
    BitmapColor(sal_uInt8 nRed, sal_uInt8 nGreen, sal_uInt8 nBlue)
        : mnRed(nRed), mnGreen(nGreen), mnBlue(nBlue)
    {
    }
    BitmapColor(const Color& rColor)
        : mnRed(rColor.GetRed()), mnGreen(rColor.GetGreen()), mnBlue(rColor.GetBlue())
    {
    }
    /** An index value. */
    explicit BitmapColor(sal_uInt8 nIndex) : mnBlue(nIndex), mbIndex(true) {}

    bool IsIndex() const { return mbIndex; }
    sal_uInt8 GetIndex() const { return mnBlue; }
    void SetIndex(sal_uInt8 nIndex)
    {
        mnRed = mnGreen = 0;
        mnBlue = nIndex;
        mbIndex = true;
    }

    sal_uInt8 GetRed() const { return mnRed; }
    sal_uInt8 GetGreen() const { return mnGreen; }
    sal_uInt8 GetBlue() const { return mnBlue; }
    void SetRed(sal_uInt8 n) { mnRed = n; }
    void SetGreen(sal_uInt8 n) { mnGreen = n; }
    void SetBlue(sal_uInt8 n) { mnBlue = n; }

    /** Integer luminance 0..255: (77 R + 151 G + 28 B) / 256; the same on every machine. */
    sal_uInt8 GetLuminance() const
    {
        return static_cast<sal_uInt8>((mnRed * 77u + mnGreen * 151u + mnBlue * 28u) >> 8);
    }
    /** Sum of the absolute channel differences, the distance used to pick palette entries. */
    sal_uInt32 GetColorError(const BitmapColor& r) const
    {
        auto d = [](int a, int b) { return static_cast<sal_uInt32>(a > b ? a - b : b - a); };
        return d(mnRed, r.mnRed) + d(mnGreen, r.mnGreen) + d(mnBlue, r.mnBlue);
    }

    operator Color() const { return Color(mnRed, mnGreen, mnBlue); }

    bool operator==(const BitmapColor& r) const
    {
        return mbIndex == r.mbIndex && mnRed == r.mnRed && mnGreen == r.mnGreen &&
               mnBlue == r.mnBlue;
    }
    bool operator!=(const BitmapColor& r) const { return !(*this == r); }

private:
    sal_uInt8 mnRed = 0;
    sal_uInt8 mnGreen = 0;
    sal_uInt8 mnBlue = 0;
    bool mbIndex = false;
};

/** The colour table of a bitmap with 1, 4 or 8 bits per pixel (at most 256 entries). */
class BitmapPalette
{
public:
    BitmapPalette() = default;
    explicit BitmapPalette(sal_uInt16 nCount) : maEntries(nCount > 256 ? 256 : nCount) {}

    sal_uInt16 GetEntryCount() const { return static_cast<sal_uInt16>(maEntries.size()); }
    void SetEntryCount(sal_uInt16 nCount) { maEntries.resize(nCount > 256 ? 256 : nCount); }
    bool IsEmpty() const { return maEntries.empty(); }

    const BitmapColor& operator[](sal_uInt16 nIndex) const { return maEntries[nIndex]; }
    BitmapColor& operator[](sal_uInt16 nIndex) { return maEntries[nIndex]; }

    /** The entry nearest to the colour (least GetColorError, the lowest index on ties);
        0 for an empty palette. */
    sal_uInt16 GetBestIndex(const BitmapColor& rCol) const;

    /** True when every entry i of 2, 16 or 256 entries is the grey i * 255 / (n - 1). */
    bool IsGreyPalette() const;

    /** The grey palette of n entries (2, 16 or 256), entry i = i * 255 / (n - 1). */
    static BitmapPalette GetGreyPalette(sal_uInt16 nEntries);

    bool operator==(const BitmapPalette& r) const { return maEntries == r.maEntries; }
    bool operator!=(const BitmapPalette& r) const { return !(*this == r); }

private:
    std::vector<BitmapColor> maEntries;
};
