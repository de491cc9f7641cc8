// The Unicode blocks a font has characters in, for character maps.
#include <shapekit/ucsubset.hxx>

namespace
{
// One named range of code points. SubsetMap copies the rows it keeps into maSubsets in table
// order, which is ascending and free of overlaps.
struct Block
{
    // Both bounds belong to the block.
    sal_uInt32 nMin;
    sal_uInt32 nMax;
    const char16_t* pName;
};

// The blocks of the Basic Multilingual Plane that the office's fonts cover.
// clang-format off
constexpr Block aBlocks[] = {
    {0x0020, 0x007F, u"Basic Latin"},
    {0x0080, 0x00FF, u"Latin-1"},
    {0x0100, 0x017F, u"Latin Extended-A"},
    {0x0180, 0x024F, u"Latin Extended-B"},
    {0x0250, 0x02AF, u"IPA Extensions"},
    {0x02B0, 0x02FF, u"Spacing Modifiers"},
    {0x0300, 0x036F, u"Combining Diacritical Marks"},
    {0x0370, 0x03FF, u"Basic Greek"},
    {0x0400, 0x04FF, u"Cyrillic"},
    {0x0530, 0x058F, u"Armenian"},
    {0x0590, 0x05FF, u"Basic Hebrew"},
    {0x0600, 0x06FF, u"Basic Arabic"},
    {0x10A0, 0x10FF, u"Georgian"},
    {0x1E00, 0x1EFF, u"Latin Extended Additional"},
    {0x1F00, 0x1FFF, u"Greek Extended"},
    {0x2000, 0x206F, u"General Punctuation"},
    {0x2070, 0x209F, u"Superscripts and Subscripts"},
    {0x20A0, 0x20CF, u"Currency Symbols"},
    {0x20D0, 0x20FF, u"Combining Diacritical Marks for Symbols"},
    {0x2100, 0x214F, u"Letterlike Symbols"},
    {0x2150, 0x218F, u"Number Forms"},
    {0x2190, 0x21FF, u"Arrows"},
    {0x2200, 0x22FF, u"Mathematical Operators"},
    {0x2300, 0x23FF, u"Miscellaneous Technical"},
    {0x2400, 0x243F, u"Control Pictures"},
    {0x2460, 0x24FF, u"Enclosed Alphanumerics"},
    {0x2500, 0x257F, u"Box Drawing"},
    {0x2580, 0x259F, u"Block Elements"},
    {0x25A0, 0x25FF, u"Geometric Shapes"},
    {0x2600, 0x26FF, u"Miscellaneous Symbols"},
    {0x2700, 0x27BF, u"Dingbats"},
    {0x27C0, 0x27EF, u"Miscellaneous Mathematical Symbols-A"},
    {0x27F0, 0x27FF, u"Supplemental Arrows-A"},
    {0x2900, 0x297F, u"Supplemental Arrows-B"},
    {0x2980, 0x29FF, u"Miscellaneous Mathematical Symbols-B"},
    {0x2A00, 0x2AFF, u"Supplemental Mathematical Operators"},
    {0x2B00, 0x2BFF, u"Miscellaneous Symbols and Arrows"},
    {0x3000, 0x303F, u"CJK Symbols and Punctuation"},
    {0xE000, 0xF8FF, u"Private Use Area"},
    {0xFB00, 0xFB4F, u"Alphabetic Presentation Forms"},
    {0xFE20, 0xFE2F, u"Combining Half Marks"},
    {0xFFF0, 0xFFFF, u"Specials"},
};
// clang-format on

bool hasCharIn(const FontCharMap& rMap, const Block& rBlock)
{
    // One shared code point is enough; the block need not be covered in full.
    for (int i = 0; i < rMap.GetRangeCount(); ++i)
    {
        const auto& r = rMap.GetRange(i);
        // Two inclusive ranges overlap when each starts no later than the other ends. A font range
        // 0x0041 to 0x00FF meets Latin-1, as 0x0041 <= 0x00FF and 0x00FF >= 0x0080, but not Basic
        // Greek, as 0x00FF is below 0x0370.
        if (r.first <= rBlock.nMax && r.second >= rBlock.nMin)
            return true;
    }
    return false;
}
} // namespace

SubsetMap::SubsetMap(const FontCharMap* pCharMap)
{
    // Without a character map there is nothing to filter by, so every block is listed.
    for (const Block& r : aBlocks)
        if (!pCharMap || hasCharIn(*pCharMap, r))
            maSubsets.emplace_back(r.nMin, r.nMax, rtl::OUString(r.pName));
}

// Start a walk with bFirst set, then call with it unset until null comes back. The position is
// kept in the object although the method is const, so two walks over one map disturb each other.
const Subset* SubsetMap::GetNextSubset(bool bFirst) const
{
    if (bFirst)
        mnNext = 0;
    // The pointer leads into maSubsets and is good only as long as this map lives. At the end the
    // position stays put, so further calls give null again.
    return mnNext < maSubsets.size() ? &maSubsets[mnNext++] : nullptr;
}

const Subset* SubsetMap::GetSubsetByUnicode(sal_uInt32 c) const
{
    // Only the blocks kept by the constructor are searched. Null therefore means either that the
    // font has nothing in the block or that the table has a gap there, as at 0x0500.
    for (const Subset& r : maSubsets)
        if (c >= r.GetRangeMin() && c <= r.GetRangeMax())
            return &r;
    return nullptr;
}
