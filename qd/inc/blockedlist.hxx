/*
 * Keeps the entries in a vector of blocks, with a parallel vector of the list position at which
 * each block begins. Access by position searches those starts, then indexes into the block found.
 * Insert and erase also adjust the later starts, split an overfull block and drop an emptied one,
 * so between calls no block is empty and the starts climb strictly from 0.
 */
#pragma once
// An ordered list in blocks: index access searches the blocks' starts, and inserting or erasing
// moves the entries of one block and shifts the starts, not every later entry.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qd
{

template <class T> class BlockedList
{
public:
    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    // nPos must be below size(): nothing checks it, and an empty list has no block to find.
    T at(std::size_t nPos) const
    {
        const std::size_t nBlock = blockAt(nPos);
        return m_aBlocks[nBlock][nPos - m_aStarts[nBlock]];
    }
    void clear()
    {
        m_aBlocks.clear();
        m_aStarts.clear();
        m_nSize = 0;
    }
    void push_back(T aValue) { insert(m_nSize, aValue); }
    void insert(std::size_t nPos, T aValue)
    {
        if (m_aBlocks.empty())
        {
            m_aBlocks.emplace_back();
            m_aStarts.push_back(0);
        }
        // nPos may equal size(); the last block then takes the entry at its end.
        const std::size_t nBlock = blockAt(nPos);
        std::vector<T>& rBlock = m_aBlocks[nBlock];
        rBlock.insert(rBlock.begin() + std::ptrdiff_t(nPos - m_aStarts[nBlock]), aValue);
        ++m_nSize;
        for (std::size_t i = nBlock + 1; i < m_aStarts.size(); ++i)
            ++m_aStarts[i];
        if (rBlock.size() > 2 * BLOCK_SIZE)
        {
            // At 257 entries the lower 128 stay and 129 move to a new block. rBlock is cut before
            // the insert into m_aBlocks, which can invalidate the reference.
            std::vector<T> aUpper(rBlock.begin() + BLOCK_SIZE, rBlock.end());
            rBlock.resize(BLOCK_SIZE);
            m_aStarts.insert(m_aStarts.begin() + std::ptrdiff_t(nBlock + 1),
                             m_aStarts[nBlock] + BLOCK_SIZE);
            m_aBlocks.insert(m_aBlocks.begin() + std::ptrdiff_t(nBlock + 1), std::move(aUpper));
        }
    }
    void erase(std::size_t nPos)
    {
        const std::size_t nBlock = blockAt(nPos);
        std::vector<T>& rBlock = m_aBlocks[nBlock];
        rBlock.erase(rBlock.begin() + std::ptrdiff_t(nPos - m_aStarts[nBlock]));
        --m_nSize;
        for (std::size_t i = nBlock + 1; i < m_aStarts.size(); ++i)
            --m_aStarts[i];
        // An empty block would share its start with the next one and break the strict order.
        if (rBlock.empty())
        {
            m_aBlocks.erase(m_aBlocks.begin() + std::ptrdiff_t(nBlock));
            m_aStarts.erase(m_aStarts.begin() + std::ptrdiff_t(nBlock));
        }
    }
    /** The first position whose entry is not less than the key (entries ordered by less). */
    template <class Key, class Less> std::size_t lowerBound(const Key& rKey, Less aLess) const
    {
        std::size_t nLow = 0, nHigh = m_nSize;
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

    std::size_t blockAt(std::size_t nPos) const
    {
        // The block is the one before the first start past nPos: with starts 0, 128 and 257,
        // position 128 gives 2 - 1 = 1.
        return std::size_t(std::upper_bound(m_aStarts.begin(), m_aStarts.end(), nPos) -
                           m_aStarts.begin()) -
               1;
    }

    std::vector<std::vector<T>> m_aBlocks;
    std::vector<std::size_t> m_aStarts;
    std::size_t m_nSize = 0;
};

} // namespace qd
