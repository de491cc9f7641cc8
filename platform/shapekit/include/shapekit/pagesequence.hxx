// The model's page list: pages in order, kept in blocks so that inserting, removing and finding
// a page's position touch one block and the blocks' index, not every later page.
#pragma once

#include <shapekit/blockstarts.hxx>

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

    std::size_t size() const { return maStarts.total(); }
    bool empty() const { return size() == 0; }
    QdrPage* at(std::size_t nPos) const
    {
        const BlockStarts::Place aAt = maStarts.locate(nPos);
        return maBlocks[aAt.nBlock]->maPages[aAt.nOffset];
    }
    QdrPage* back() const { return at(size() - 1); }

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

    void reindex(std::size_t nFromBlock);

    std::vector<std::unique_ptr<Block>> maBlocks;
    BlockStarts maStarts;
};

} // namespace qdr
