// The model's page list kept in blocks, so that inserting, removing and finding a page stay cheap.
#include <shapekit/pagesequence.hxx>

#include <shapekit/svdpage.hxx>

#include <cassert>

namespace qdr
{

// Keeps pages in blocks, with maStarts holding the page count of each block to turn a position
// into block and offset and back. Each page points to its block and each block knows its own
// index, so indexOf needs no search over blocks. Inserting or erasing must update the pages,
// maStarts and these links together; reindex renews the block indexes from the first one that
// shifted.
void PageSequence::reindex(std::size_t nFromBlock)
{
    for (std::size_t i = nFromBlock; i < maBlocks.size(); ++i)
        maBlocks[i]->mnIndex = i;
}

void PageSequence::insert(std::size_t nPos, QdrPage* pPage)
{
    assert(nPos <= size());
    if (maBlocks.empty())
    {
        maBlocks.push_back(std::make_unique<Block>());
        maBlocks.back()->mnIndex = 0;
        maStarts.insertBlock(0, 0);
    }
    // Located before the count grows, since maStarts must still match the blocks here.
    const auto [nBlock, nOffset] = maStarts.locate(nPos);
    Block& rBlock = *maBlocks[nBlock];
    rBlock.maPages.insert(rBlock.maPages.begin() + std::ptrdiff_t(nOffset), pPage);
    pPage->mpSequenceBlock = &rBlock;
    maStarts.add(nBlock, 1);

    // At 2 * BLOCK_SIZE + 1 pages the block keeps BLOCK_SIZE and the new one takes BLOCK_SIZE + 1.
    if (rBlock.maPages.size() > 2 * BLOCK_SIZE)
    {
        // the upper half moves to a new block behind this one
        auto pNew = std::make_unique<Block>();
        pNew->maPages.assign(rBlock.maPages.begin() + BLOCK_SIZE, rBlock.maPages.end());
        rBlock.maPages.resize(BLOCK_SIZE);
        // Without this the moved pages would still name the old block, and indexOf would search
        // there in vain.
        for (QdrPage* pMoved : pNew->maPages)
            pMoved->mpSequenceBlock = pNew.get();
        // The moved pages leave this block's count and return as the new block's, so the total
        // stays the same.
        maStarts.add(nBlock, -std::ptrdiff_t(pNew->maPages.size()));
        maStarts.insertBlock(nBlock + 1, pNew->maPages.size());
        maBlocks.insert(maBlocks.begin() + std::ptrdiff_t(nBlock + 1), std::move(pNew));
        reindex(nBlock + 1);
    }
}

QdrPage* PageSequence::erase(std::size_t nPos)
{
    assert(nPos < size());
    const auto [nBlock, nOffset] = maStarts.locate(nPos);
    Block& rBlock = *maBlocks[nBlock];
    const auto it = rBlock.maPages.begin() + std::ptrdiff_t(nOffset);
    QdrPage* pPage = *it;
    rBlock.maPages.erase(it);
    pPage->mpSequenceBlock = nullptr;
    maStarts.add(nBlock, -1);
    // No empty block stays behind; erasing the last page leaves none, and the next insert makes a
    // first one again.
    if (rBlock.maPages.empty())
    {
        maBlocks.erase(maBlocks.begin() + std::ptrdiff_t(nBlock));
        maStarts.eraseBlock(nBlock);
        reindex(nBlock);
    }
    return pPage;
}

std::size_t PageSequence::indexOf(const QdrPage& rPage) const
{
    const auto* pBlock = static_cast<const Block*>(rPage.mpSequenceBlock);
    assert(pBlock && pBlock->mnIndex < maBlocks.size() &&
           maBlocks[pBlock->mnIndex].get() == pBlock);
    // Searches this one block only; a page at offset 5 in a block starting at 300 gives 305.
    const auto it = std::find(pBlock->maPages.begin(), pBlock->maPages.end(), &rPage);
    return maStarts.start(pBlock->mnIndex) + std::size_t(it - pBlock->maPages.begin());
}

} // namespace qdr
