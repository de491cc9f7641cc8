// Where the blocks of a list kept in blocks start, found and kept up to date.
#include <shapekit/blockstarts.hxx>

#include <cassert>

namespace qdr
{

// Keeps block sizes in maSizes and their partial sums in maTree, a Fenwick tree counted from 1, so
// lookups and size changes take logarithmic time. Changing the number of blocks shifts the tree's
// indices and costs a full rebuild. Sizes, tree, mnTotal and mnTopStep must change together.
BlockStarts::Place BlockStarts::locate(std::size_t nPos) const
{
    assert(!maSizes.empty());
    // the number of leading blocks that end at or before nPos is the block holding it
    std::size_t nIndex = 0;
    std::size_t nLeft = nPos;
    // With sizes 3, 0, 5, position 3 skips two blocks and gives block 2, offset 0: empty blocks
    // are passed over.
    for (std::size_t nStep = mnTopStep; nStep; nStep >>= 1)
    {
        const std::size_t nNext = nIndex + nStep;
        if (nNext <= maSizes.size() && maTree[nNext] <= nLeft)
        {
            nIndex = nNext;
            nLeft -= maTree[nNext];
        }
    }
    if (nIndex < maSizes.size())
        return {nIndex, nLeft};
    // Position 8 or beyond lands in the last block: 8 gives block 2, offset 5.
    return {maSizes.size() - 1, maSizes.back() + nLeft};
}

std::size_t BlockStarts::start(std::size_t nBlock) const
{
    std::size_t nSum = 0;
    // Clearing the lowest set bit steps to the preceding range: start(3) adds maTree[3] and
    // maTree[2].
    for (std::size_t i = nBlock; i > 0; i &= i - 1)
        nSum += maTree[i];
    return nSum;
}

void BlockStarts::add(std::size_t nBlock, std::ptrdiff_t nBy)
{
    maSizes[nBlock] = std::size_t(std::ptrdiff_t(maSizes[nBlock]) + nBy);
    mnTotal = std::size_t(std::ptrdiff_t(mnTotal) + nBy);
    for (std::size_t i = nBlock + 1; i <= maSizes.size(); i += i & (~i + 1))
        maTree[i] = std::size_t(std::ptrdiff_t(maTree[i]) + nBy);
}

void BlockStarts::insertBlock(std::size_t nAt, std::size_t nSize)
{
    maSizes.insert(maSizes.begin() + std::ptrdiff_t(nAt), nSize);
    mnTotal += nSize;
    rebuild();
}

void BlockStarts::eraseBlock(std::size_t nAt)
{
    // The size must be read before the erase drops it.
    mnTotal -= maSizes[nAt];
    maSizes.erase(maSizes.begin() + std::ptrdiff_t(nAt));
    rebuild();
}

void BlockStarts::clear()
{
    maSizes.clear();
    maTree.clear();
    mnTotal = 0;
    mnTopStep = 0;
}

void BlockStarts::rebuild()
{
    const std::size_t n = maSizes.size();
    maTree.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i)
    {
        maTree[i] += maSizes[i - 1];
        // Children have smaller indices, so a node is complete when it is passed to its parent.
        if (const std::size_t nParent = i + (i & (~i + 1)); nParent <= n)
            maTree[nParent] += maTree[i];
    }
    mnTopStep = 0;
    while (n && mnTopStep * 2 <= n)
        mnTopStep = mnTopStep ? mnTopStep * 2 : 1;
}

} // namespace qdr
