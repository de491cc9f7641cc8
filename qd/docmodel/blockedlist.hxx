#pragma once
// An ordered list in blocks: index access searches the blocks' index, and inserting or erasing
// moves the entries of one block and updates the index, not every later entry.

#include <shapekit/blockstarts.hxx>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qd
{

template <class T> class BlockedList
{
public:
    std::size_t size() const { return m_aStarts.total(); }
    bool empty() const { return size() == 0; }
    T at(std::size_t nPos) const
    {
        const qdr::BlockStarts::Place aAt = m_aStarts.locate(nPos);
        return m_aBlocks[aAt.nBlock][aAt.nOffset];
    }
    void clear()
    {
        m_aBlocks.clear();
        m_aStarts.clear();
    }
    void push_back(T aValue) { insert(size(), aValue); }
    void insert(std::size_t nPos, T aValue)
    {
        if (m_aBlocks.empty())
        {
            m_aBlocks.emplace_back();
            m_aStarts.insertBlock(0, 0);
        }
        const auto [nBlock, nOffset] = m_aStarts.locate(nPos);
        std::vector<T>& rBlock = m_aBlocks[nBlock];
        rBlock.insert(rBlock.begin() + std::ptrdiff_t(nOffset), aValue);
        m_aStarts.add(nBlock, 1);
        if (rBlock.size() > 2 * BLOCK_SIZE)
        {
            std::vector<T> aUpper(rBlock.begin() + BLOCK_SIZE, rBlock.end());
            rBlock.resize(BLOCK_SIZE);
            m_aStarts.add(nBlock, -std::ptrdiff_t(aUpper.size()));
            m_aStarts.insertBlock(nBlock + 1, aUpper.size());
            m_aBlocks.insert(m_aBlocks.begin() + std::ptrdiff_t(nBlock + 1), std::move(aUpper));
        }
    }
    void erase(std::size_t nPos)
    {
        const auto [nBlock, nOffset] = m_aStarts.locate(nPos);
        std::vector<T>& rBlock = m_aBlocks[nBlock];
        rBlock.erase(rBlock.begin() + std::ptrdiff_t(nOffset));
        m_aStarts.add(nBlock, -1);
        if (rBlock.empty())
        {
            m_aBlocks.erase(m_aBlocks.begin() + std::ptrdiff_t(nBlock));
            m_aStarts.eraseBlock(nBlock);
        }
    }
    /** The first position whose entry is not less than the key (entries ordered by less). */
    template <class Key, class Less> std::size_t lowerBound(const Key& rKey, Less aLess) const
    {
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

    std::vector<std::vector<T>> m_aBlocks;
    qdr::BlockStarts m_aStarts;
};

} // namespace qd
