// A paragraph's tab stops (edit engine attribute 4004, slot ".orv:Tabstops" 10002): positions
// in 1/100 mm from the paragraph's indent, each with how the text after its tab stands at it.

#pragma once

#include <itemstore/items.hxx>
#include <shapekit/itemids.hxx>

#include <optional>
#include <vector>

/** Where the text after a tab stands against the stop. */
enum QvxTabAdjust : sal_uInt16
{
    QVX_TAB_ADJUST_LEFT = 0,    // starts at the stop
    QVX_TAB_ADJUST_RIGHT = 1,   // ends at the stop
    QVX_TAB_ADJUST_DECIMAL = 2, // its decimal character at the stop (else it ends there)
    QVX_TAB_ADJUST_CENTER = 3,  // centred on the stop
    QVX_TAB_ADJUST_DEFAULT = 4  // a default stop: as left
};

struct QvxTabStop
{
    long nTabPos = 0;
    QvxTabAdjust eAdjustment = QVX_TAB_ADJUST_LEFT;
    sal_Unicode cDecimal = u'.';
    sal_Unicode cFill = u' ';

    bool operator==(const QvxTabStop& r) const
    {
        return nTabPos == r.nTabPos && eAdjustment == r.eAdjustment && cDecimal == r.cDecimal &&
               cFill == r.cFill;
    }
};

/** The stops ordered by position, one at each position. Member 0 "TabStops": the sequence of
    the component model's TabStop structs (Position in 1/100 mm, also with the conversion flag). */
class QvxTabStopItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_TABSTOPS = 0;

    explicit QvxTabStopItem(sal_uInt16 which = EE_PARA_TABS) : QfxPoolItem(which) {}

    sal_uInt16 Count() const { return sal_uInt16(maTabs.size()); }
    const QvxTabStop& operator[](sal_uInt16 n) const { return maTabs[n]; }
    /** Puts the stop in its place; one already at its position is replaced. */
    void Insert(const QvxTabStop& rTab);
    void Remove(sal_uInt16 nPos) { maTabs.erase(maTabs.begin() + nPos); }
    void Clear() { maTabs.clear(); }
    /** The index of the stop at the position, if one is there. */
    std::optional<sal_uInt16> GetPos(long nTabPos) const;
    /** The first stop past a position (from the paragraph's indent); default stops every
        nDefTab after the last one set (none when nDefTab is 0 or less). */
    std::optional<QvxTabStop> GetNextStop(long nPast, long nDefTab) const;

    bool operator==(const QfxPoolItem& r) const override;
    bool HasMetrics() const override { return true; }
    bool ScaleMetrics(long mult, long div) override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    /** Refuses anything but a sequence of TabStop with known alignments. */
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    std::vector<QvxTabStop> maTabs;
};
