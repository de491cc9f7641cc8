// The items a set holds itself, taken in one walk of the set.
#pragma once

#include <itemstore/itemset.hxx>

#include <vector>

namespace qd::odf
{

/** What a style is written from: a shape's style asks for some ninety ids, most of which its
    set does not hold, and each look-up in the set itself searches its ranges and its items. The
    ids the set holds (state set) are taken once, in id order, and marked in a bit mask per 64
    ids, so that an id is found by its bit and the bits below it. The set must not change while
    this is in use. */
class OwnItems
{
public:
    explicit OwnItems(const QfxItemSet& rSet) : mrSet(rSet)
    {
        maItems.reserve(rSet.Count());
        QfxItemIter aIter(rSet);
        for (const QfxPoolItem* p = aIter.FirstItem(); p; p = aIter.NextItem())
            maItems.push_back(p);
        if (maItems.empty())
            return;
        maBlocks.resize(std::size_t(maItems.back()->Which() >> 6) + 1);
        for (std::size_t i = 0; i < maItems.size(); ++i)
        {
            Block& r = maBlocks[maItems[i]->Which() >> 6];
            if (!r.nMask)
                r.nFirst = sal_uInt32(i);
            r.nMask |= sal_uInt64(1) << (maItems[i]->Which() & 63);
        }
    }

    /** The item the set holds itself for the id, as GetItem(nWhich, false) gives it. */
    const QfxPoolItem* Find(sal_uInt16 nWhich) const
    {
        const std::size_t nBlock = nWhich >> 6;
        if (nBlock >= maBlocks.size())
            return nullptr;
        const Block& r = maBlocks[nBlock];
        const sal_uInt64 nBit = sal_uInt64(1) << (nWhich & 63);
        if (!(r.nMask & nBit))
            return nullptr;
        return maItems[r.nFirst + std::size_t(__builtin_popcountll(r.nMask & (nBit - 1)))];
    }

    const QfxItemSet& Set() const { return mrSet; }

private:
    struct Block
    {
        sal_uInt64 nMask = 0;  // the ids held among these 64
        sal_uInt32 nFirst = 0; // where the first of them stands in maItems
    };
    const QfxItemSet& mrSet;
    std::vector<const QfxPoolItem*> maItems; // in id order
    std::vector<Block> maBlocks;
};

} // namespace qd::odf
