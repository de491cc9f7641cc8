// The characters a font has glyphs for, as ranges of code points.

#pragma once

#include <sal/types.h>

#include <utility>
#include <vector>

class FontCharMap
{
public:
    FontCharMap() = default;
    // Ranges [first, last] in ascending order, not overlapping.
    explicit FontCharMap(std::vector<std::pair<sal_uInt32, sal_uInt32>> aRanges)
        : maRanges(std::move(aRanges))
    {
    }

    bool HasChar(sal_uInt32 c) const;
    sal_uInt32 GetCharCount() const;
    int GetRangeCount() const { return int(maRanges.size()); }
    const std::pair<sal_uInt32, sal_uInt32>& GetRange(int n) const { return maRanges[n]; }
    // 0 when the map is empty.
    sal_uInt32 GetFirstChar() const { return maRanges.empty() ? 0 : maRanges.front().first; }
    // The next character after c that the map has; c itself when there is none.
    sal_uInt32 GetNextChar(sal_uInt32 c) const;
    // The position of c among the map's characters, or -1.
    int GetIndexFromChar(sal_uInt32 c) const;
    sal_uInt32 GetCharFromIndex(int nIndex) const;

private:
    std::vector<std::pair<sal_uInt32, sal_uInt32>> maRanges;
};
