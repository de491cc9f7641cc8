// An ordered list in blocks: index access searches the blocks' index, and inserting or erasing
// moves the entries of one block and updates the index, not every later entry.
#pragma once

#include <shapekit/blockstarts.hxx>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qd
{

// Keeps the entries in a row of vectors, while maStarts turns a list position into a block and an
// offset in it. Both members describe the same blocks, so each change to maBlocks needs its match
// in maStarts. insert splits a block that grows too long and erase drops one that becomes empty,
// so no stored block stays empty. Positions are not checked here.
template <class T> class BlockedList
{
public:
    std::size_t size() const { return maStarts.total(); }
    bool empty() const { return size() == 0; }
    T at(std::size_t nPos) const
    {
        const qdr::BlockStarts::Place aAt = maStarts.locate(nPos);
        return maBlocks[aAt.nBlock][aAt.nOffset];
    }
    void clear()
    {
        maBlocks.clear();
        maStarts.clear();
    }
    void push_back(T aValue) { insert(size(), aValue); }
    void insert(std::size_t nPos, T aValue)
    {
        // locate needs a block to point into, so the first entry gets an empty one.
        if (maBlocks.empty())
        {
            maBlocks.emplace_back();
            maStarts.insertBlock(0, 0);
        }
        const auto [nBlock, nOffset] = maStarts.locate(nPos);
        std::vector<T>& rBlock = maBlocks[nBlock];
        rBlock.insert(rBlock.begin() + std::ptrdiff_t(nOffset), aValue);
        maStarts.add(nBlock, 1);
        // The 257th entry splits a block: 128 stay, 129 move into a new block behind it. Inserting
        // into maBlocks comes last, as it can invalidate rBlock.
        if (rBlock.size() > 2 * BLOCK_SIZE)
        {
            std::vector<T> aUpper(rBlock.begin() + BLOCK_SIZE, rBlock.end());
            rBlock.resize(BLOCK_SIZE);
            maStarts.add(nBlock, -std::ptrdiff_t(aUpper.size()));
            maStarts.insertBlock(nBlock + 1, aUpper.size());
            maBlocks.insert(maBlocks.begin() + std::ptrdiff_t(nBlock + 1), std::move(aUpper));
        }
    }
    void erase(std::size_t nPos)
    {
        const auto [nBlock, nOffset] = maStarts.locate(nPos);
        std::vector<T>& rBlock = maBlocks[nBlock];
        rBlock.erase(rBlock.begin() + std::ptrdiff_t(nOffset));
        maStarts.add(nBlock, -1);
        if (rBlock.empty())
        {
            maBlocks.erase(maBlocks.begin() + std::ptrdiff_t(nBlock));
            maStarts.eraseBlock(nBlock);
        }
    }
    /** The first position whose entry is not less than the key (entries ordered by less). */
    template <class Key, class Less> std::size_t lowerBound(const Key& rKey, Less aLess) const
    {
        // For entries 10, 20, 20, 30 and key 20 this returns 1; when every entry is less, it
        // returns size().
        std::size_t nLow = 0, nHigh = size();
        while (nLow < nHigh)
        {
            const std::size_t nMid = nLow + (nHigh - nLow) / 2;
            if (aLess(at(nMid), rKey))
                nLow = nMid + 1;
            else
                nHigh = nMid;
        }
        return nLow;
    }

private:
    static constexpr std::size_t BLOCK_SIZE = 128;

    std::vector<std::vector<T>> maBlocks;
    qdr::BlockStarts maStarts;
};

} // namespace qd
