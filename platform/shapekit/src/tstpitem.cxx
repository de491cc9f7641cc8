// A paragraph's tab stops item: positions, alignments and fill characters.
#include <shapekit/tstpitem.hxx>

#include <com/tav/quor/style/TabStop.hxx>
#include <orv/Sequence.hxx>

#include "itemhelp.hxx"

#include <algorithm>

using com::tav::quor::orv::Any;
namespace orv = com::tav::quor::orv;
namespace style = com::tav::quor::style;

TYPEINIT1(QvxTabStopItem, QfxPoolItem);

namespace
{
// The component model's alignments and ours, in the component model's order.
constexpr QvxTabAdjust ADJUST_OF_ALIGN[] = {QVX_TAB_ADJUST_LEFT, QVX_TAB_ADJUST_CENTER,
                                            QVX_TAB_ADJUST_RIGHT, QVX_TAB_ADJUST_DECIMAL,
                                            QVX_TAB_ADJUST_DEFAULT};

// This is the way back from ADJUST_OF_ALIGN, so a new alignment has to be added in both places.
style::TabAlign alignOf(QvxTabAdjust eAdjust)
{
    switch (eAdjust)
    {
    case QVX_TAB_ADJUST_LEFT:
        return style::TabAlign_LEFT;
    case QVX_TAB_ADJUST_RIGHT:
        return style::TabAlign_RIGHT;
    case QVX_TAB_ADJUST_DECIMAL:
        return style::TabAlign_DECIMAL;
    case QVX_TAB_ADJUST_CENTER:
        return style::TabAlign_CENTER;
    case QVX_TAB_ADJUST_DEFAULT:
        return style::TabAlign_DEFAULT;
    }
    // Reached only by a value that is none of the enumerators, which is then reported as a default
    // stop.
    return style::TabAlign_DEFAULT;
}
} // namespace

// Keeps maTabs sorted by position with one stop per position; GetNextStop() relies on that order.
void QvxTabStopItem::Insert(const QvxTabStop& rTab)
{
    // Finds the first stop at or after the new position. With stops at 1000 and 3000, a stop at
    // 2000 goes in before the second, while another at 3000 replaces it, alignment and characters
    // included.
    auto it = std::lower_bound(maTabs.begin(), maTabs.end(), rTab.nTabPos,
                               [](const QvxTabStop& r, long nPos) { return r.nTabPos < nPos; });
    if (it != maTabs.end() && it->nTabPos == rTab.nTabPos)
        *it = rTab;
    else
        maTabs.insert(it, rTab);
}

std::optional<sal_uInt16> QvxTabStopItem::GetPos(long nTabPos) const
{
    for (sal_uInt16 i = 0; i < Count(); ++i)
        if (maTabs[i].nTabPos == nTabPos)
            return i;
    return std::nullopt;
}

std::optional<QvxTabStop> QvxTabStopItem::GetNextStop(long nPast, long nDefTab) const
{
    // The stops are in ascending order, so the first match is the nearest one. Stops with default
    // alignment are passed over here but still count for nLast below.
    for (const QvxTabStop& r : maTabs)
        if (r.nTabPos > nPast && r.eAdjustment != QVX_TAB_ADJUST_DEFAULT)
            return r;
    if (nDefTab <= 0)
        return std::nullopt;
    // Default stops lie on multiples of the distance, past the last stop set.
    const long nLast = maTabs.empty() ? 0 : std::max(0L, maTabs.back().nTabPos);
    // A default stop lies strictly past both the given position and the last stop. With a distance
    // of 1250 and a last stop at 3000, a search from 3500 gives (3500 / 1250 + 1) * 1250 = 3750;
    // with no stops, a search from 2500 also gives 3750, not 2500.
    const long nFrom = std::max(nPast, nLast);
    QvxTabStop aDefault;
    aDefault.nTabPos = (nFrom < 0 ? 0 : (nFrom / nDefTab + 1) * nDefTab);
    aDefault.eAdjustment = QVX_TAB_ADJUST_DEFAULT;
    return aDefault;
}

bool QvxTabStopItem::operator==(const QfxPoolItem& r) const
{
    // The types are compared first, since the cast is valid only for another tab stop item.
    return Type() == r.Type() && maTabs == static_cast<const QvxTabStopItem&>(r).maTabs;
}

bool QvxTabStopItem::ScaleMetrics(long mult, long div)
{
    // Scaling works on a copy, so a position that can't be scaled leaves the item as it was
    // instead of half converted.
    std::vector<QvxTabStop> aScaled = maTabs;
    for (QvxTabStop& r : aScaled)
        if (!qdr::itemhelp::scale(r.nTabPos, mult, div))
            return false;
    maTabs = std::move(aScaled);
    return true;
}

bool QvxTabStopItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    // The conversion flag is masked out of the member id and has no other effect: positions go out
    // in the unit they are stored in.
    if ((memberId & sal_uInt8(~QFX_MEMBER_CONVERT)) != MID_TABSTOPS)
        return false;
    orv::Sequence<style::TabStop> aSeq(sal_Int32(maTabs.size()));
    for (size_t i = 0; i < maTabs.size(); ++i)
    {
        const QvxTabStop& r = maTabs[i];
        aSeq[sal_Int32(i)] =
            style::TabStop(sal_Int32(r.nTabPos), alignOf(r.eAdjustment), r.cDecimal, r.cFill);
    }
    value <<= aSeq;
    return true;
}

bool QvxTabStopItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    if ((memberId & sal_uInt8(~QFX_MEMBER_CONVERT)) != MID_TABSTOPS)
        return false;
    orv::Sequence<style::TabStop> aSeq;
    if (!(value >>= aSeq))
        return false;
    // The stops are collected in a scratch item through Insert(), so the sequence may come in any
    // order and the later of two stops at one position wins. This item changes only once the whole
    // sequence has been accepted.
    QvxTabStopItem aNew(Which());
    for (const style::TabStop& r : aSeq)
    {
        // The alignment comes from outside and serves as an array index, so it is checked first.
        // The value 2 picks QVX_TAB_ADJUST_RIGHT; 5 is past the end and refuses the whole
        // sequence.
        const auto nAlign = sal_Int32(r.Alignment);
        if (nAlign < 0 || nAlign >= sal_Int32(std::size(ADJUST_OF_ALIGN)))
            return false;
        aNew.Insert(QvxTabStop{r.Position, ADJUST_OF_ALIGN[nAlign], r.DecimalChar, r.FillChar});
    }
    maTabs = std::move(aNew.maTabs);
    return true;
}

QfxPoolItem* QvxTabStopItem::Clone(QfxItemPool*) const
{
    return new QvxTabStopItem(*this);
}
