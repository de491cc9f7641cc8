// The characters a font has glyphs for, as ranges of code points.
#include <guikit/charmap.hxx>

bool FontCharMap::HasChar(sal_uInt32 c) const
{
    for (const auto& r : maRanges)
        if (c >= r.first && c <= r.second)
            return true;
    return false;
}

sal_uInt32 FontCharMap::GetCharCount() const
{
    sal_uInt32 n = 0;
    // Both ends belong to a range, hence the added 1: 5 to 7 counts three.
    for (const auto& r : maRanges)
        n += r.second - r.first + 1;
    return n;
}

sal_uInt32 FontCharMap::GetNextChar(sal_uInt32 c) const
{
    for (const auto& r : maRanges)
    {
        if (c < r.first)
            return r.first;
        // The last character of a range falls through to the next one: with ranges 5-7 and 10-12,
        // 7 gives 10.
        if (c < r.second)
            return c + 1;
    }
    // Nothing follows c, so it comes back unchanged.
    return c;
}

int FontCharMap::GetIndexFromChar(sal_uInt32 c) const
{
    int nIndex = 0;
    for (const auto& r : maRanges)
    {
        // Relies on ascending ranges: c lies in a gap that no later range can cover.
        if (c < r.first)
            return -1;
        if (c <= r.second)
            return nIndex + int(c - r.first);
        nIndex += int(r.second - r.first + 1);
    }
    return -1;
}

sal_uInt32 FontCharMap::GetCharFromIndex(int nIndex) const
{
    for (const auto& r : maRanges)
    {
        const int nCount = int(r.second - r.first + 1);
        if (nIndex < nCount)
            return r.first + sal_uInt32(nIndex);
        // With 5-7 and 10-12, index 4 becomes 1 here and gives 11.
        nIndex -= nCount;
    }
    return 0;
}
