// The Unicode blocks ("subsets") a font has characters in, for character maps.

#pragma once

#include <guikit/charmap.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class Subset
{
public:
    Subset(sal_uInt32 nMin, sal_uInt32 nMax, const rtl::OUString& rName)
        : mnRangeMin(nMin), mnRangeMax(nMax), maRangeName(rName)
    {
    }
    sal_uInt32 GetRangeMin() const { return mnRangeMin; }
    sal_uInt32 GetRangeMax() const { return mnRangeMax; }
    const rtl::OUString& GetName() const { return maRangeName; }

private:
    sal_uInt32 mnRangeMin;
    sal_uInt32 mnRangeMax;
    rtl::OUString maRangeName;
};

class SubsetMap
{
public:
    // The blocks in code point order that hold at least one character of the map (all blocks
    // without a map).
    explicit SubsetMap(const FontCharMap* pCharMap);

    // The first subset with bFirst, then the following ones; null past the last.
    const Subset* GetNextSubset(bool bFirst) const;
    const Subset* GetSubsetByUnicode(sal_uInt32 c) const;
    sal_uInt16 GetCount() const { return sal_uInt16(maSubsets.size()); }

private:
    std::vector<Subset> maSubsets;
    mutable size_t mnNext = 0;
};
