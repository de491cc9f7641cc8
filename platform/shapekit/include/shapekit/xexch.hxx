// The fill exchange data that fill drags carry (clipboard format 14): a set of fill attributes
// over a pool, as a stream of records. A reader keeps the records it knows (style, colour,
// transparence) and steps over the others, so a newer writer's stream still reads.

#pragma once

#include <itemstore/itemset.hxx>

#include <memory>

class QvStream;

class XFillExchangeData
{
public:
    /** The clipboard format number the data travels in (the storage library's list). */
    static constexpr sal_uInt32 CLIPBOARD_FORMAT = 14;

    /** An empty fill set over the pool, for reading into. */
    explicit XFillExchangeData(QfxItemPool& rPool);
    /** The fill attributes that the set holds, over the set's pool. */
    explicit XFillExchangeData(const QfxItemSet& rSet);

    QfxItemSet& GetXFillAttrSet() { return *mpSet; }
    const QfxItemSet& GetXFillAttrSet() const { return *mpSet; }

    void Write(QvStream& rStream) const;
    /** Replaces the set by the stream's; false (the set left empty) when the stream is not
        fill exchange data or ends inside a record. */
    bool Read(QvStream& rStream);

private:
    std::unique_ptr<QfxItemSet> mpSet;
};
