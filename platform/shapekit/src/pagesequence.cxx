#include <shapekit/pagesequence.hxx>

#include <shapekit/svdpage.hxx>

#include <cassert>

namespace qdr
{

void PageSequence::shiftStarts(std::size_t nAfterBlock, std::ptrdiff_t nBy)
{
    for (std::size_t i = nAfterBlock + 1; i < maStarts.size(); ++i)
        maStarts[i] = std::size_t(std::ptrdiff_t(maStarts[i]) + nBy);
}

void PageSequence::reindex(std::size_t nFromBlock)
{
    for (std::size_t i = nFromBlock; i < maBlocks.size(); ++i)
        maBlocks[i]->mnIndex = i;
}

void PageSequence::insert(std::size_t nPos, QdrPage* pPage)
{
    assert(nPos <= mnSize);
    if (maBlocks.empty())
    {
        maBlocks.push_back(std::make_unique<Block>());
        maBlocks.back()->mnIndex = 0;
        maStarts.push_back(0);
    }
    const std::size_t nBlock = blockAt(nPos);
    Block& rBlock = *maBlocks[nBlock];
    rBlock.maPages.insert(rBlock.maPages.begin() + std::ptrdiff_t(nPos - maStarts[nBlock]), pPage);
    pPage->mpSequenceBlock = &rBlock;
    ++mnSize;
    shiftStarts(nBlock, 1);

    if (rBlock.maPages.size() > 2 * BLOCK_SIZE)
    {
        // the upper half moves to a new block behind this one
        auto pNew = std::make_unique<Block>();
        pNew->maPages.assign(rBlock.maPages.begin() + BLOCK_SIZE, rBlock.maPages.end());
        rBlock.maPages.resize(BLOCK_SIZE);
        for (QdrPage* pMoved : pNew->maPages)
            pMoved->mpSequenceBlock = pNew.get();
        maStarts.insert(maStarts.begin() + std::ptrdiff_t(nBlock + 1),
                        maStarts[nBlock] + BLOCK_SIZE);
        maBlocks.insert(maBlocks.begin() + std::ptrdiff_t(nBlock + 1), std::move(pNew));
        reindex(nBlock + 1);
    }
}

QdrPage* PageSequence::erase(std::size_t nPos)
{
    assert(nPos < mnSize);
    const std::size_t nBlock = blockAt(nPos);
    Block& rBlock = *maBlocks[nBlock];
    const auto it = rBlock.maPages.begin() + std::ptrdiff_t(nPos - maStarts[nBlock]);
    QdrPage* pPage = *it;
    rBlock.maPages.erase(it);
    pPage->mpSequenceBlock = nullptr;
    --mnSize;
    shiftStarts(nBlock, -1);
    if (rBlock.maPages.empty())
    {
        maBlocks.erase(maBlocks.begin() + std::ptrdiff_t(nBlock));
        maStarts.erase(maStarts.begin() + std::ptrdiff_t(nBlock));
        reindex(nBlock);
    }
    return pPage;
}

std::size_t PageSequence::indexOf(const QdrPage& rPage) const
{
    const auto* pBlock = static_cast<const Block*>(rPage.mpSequenceBlock);
    assert(pBlock && pBlock->mnIndex < maBlocks.size() &&
           maBlocks[pBlock->mnIndex].get() == pBlock);
    const auto it = std::find(pBlock->maPages.begin(), pBlock->maPages.end(), &rPage);
    return maStarts[pBlock->mnIndex] + std::size_t(it - pBlock->maPages.begin());
}

} // namespace qdr
