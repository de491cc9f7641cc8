// Where the blocks of a list kept in blocks start: finding the block of a position, a block's
// start and a change of one block's size all take O(log blocks), so a list of any length pays
// the same for an insertion wherever it happens. Adding or removing a whole block rebuilds the
// index, which a list splitting blocks of a fixed size does once per that many insertions.
#pragma once

#include <sal/types.h>

#include <cstddef>
#include <vector>

namespace qdr
{

class BlockStarts
{
public:
    std::size_t count() const { return maSizes.size(); }
    std::size_t total() const { return mnTotal; }
    std::size_t sizeOf(std::size_t nBlock) const { return maSizes[nBlock]; }
    struct Place
    {
        std::size_t nBlock;
        std::size_t nOffset; // in the block
    };
    /** The block holding position nPos; for nPos == total() the end of the last block.
        count() > 0. */
    Place locate(std::size_t nPos) const;
    /** The first position of a block. */
    std::size_t start(std::size_t nBlock) const;
    /** A block's size changes by nBy. */
    void add(std::size_t nBlock, std::ptrdiff_t nBy);
    /** A new block of that size at index nAt (the later blocks move up by one). */
    void insertBlock(std::size_t nAt, std::size_t nSize);
    void eraseBlock(std::size_t nAt);
    void clear();

private:
    void rebuild();

    std::vector<std::size_t> maSizes;
    std::vector<std::size_t> maTree; // Fenwick tree over maSizes, 1-based
    std::size_t mnTotal = 0;
    std::size_t mnTopStep = 0; // the largest power of two not above count()
};

} // namespace qdr
