#pragma once
// The model's page list: pages in order, kept in blocks so that inserting, removing and finding
// a page's position touch one block and the blocks' start positions, not every later page.

#include <sal/types.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class QdrPage;

namespace qdr
{

class PageSequence
{
public:
    PageSequence() = default;
    PageSequence(const PageSequence&) = delete;
    PageSequence& operator=(const PageSequence&) = delete;

    std::size_t size() const { return mnSize; }
    bool empty() const { return mnSize == 0; }
    QdrPage* at(std::size_t nPos) const
    {
        const std::size_t nBlock = blockAt(nPos);
        return maBlocks[nBlock]->maPages[nPos - maStarts[nBlock]];
    }
    QdrPage* back() const { return at(mnSize - 1); }

    /** nPos at most size(). */
    void insert(std::size_t nPos, QdrPage* pPage);
    /** The page at nPos, taken out. */
    QdrPage* erase(std::size_t nPos);
    /** The position of a page of this sequence. */
    std::size_t indexOf(const QdrPage& rPage) const;

private:
    // A block splits beyond twice this size and goes when it is empty.
    static constexpr std::size_t BLOCK_SIZE = 64; // blocks hold up to twice as many

    struct Block
    {
        std::vector<QdrPage*> maPages;
        std::size_t mnIndex; // in maBlocks
    };

    /** The block holding position nPos (the last block for nPos == size()). */
    std::size_t blockAt(std::size_t nPos) const
    {
        return std::size_t(std::upper_bound(maStarts.begin(), maStarts.end(), nPos) -
                           maStarts.begin()) -
               1;
    }
    void shiftStarts(std::size_t nAfterBlock, std::ptrdiff_t nBy);
    void reindex(std::size_t nFromBlock);

    std::vector<std::unique_ptr<Block>> maBlocks;
    std::vector<std::size_t> maStarts; // first position of each block
    std::size_t mnSize = 0;
};

} // namespace qdr
