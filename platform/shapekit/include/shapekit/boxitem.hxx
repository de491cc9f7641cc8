// The border of a table cell: a line on each of its four sides, or none.

#pragma once

#include <basetools/color.hxx>
#include <itemstore/poolitem.hxx>
#include <shapekit/itemids.hxx>

#include <array>
#include <optional>

inline constexpr sal_uInt16 QDRATTR_TABLE_BORDER = 1231;

/** A single (inner width 0) or double line; widths and distance in 1/100 mm. */
struct QvxBorderLine
{
    Color aColor = Color(COL_BLACK);
    sal_uInt16 nOutWidth = 0;
    sal_uInt16 nInWidth = 0;
    sal_uInt16 nDistance = 0;
    bool operator==(const QvxBorderLine&) const = default;
};

enum QvxBoxLine : sal_uInt16
{
    BOX_LINE_TOP = 0,
    BOX_LINE_BOTTOM = 1,
    BOX_LINE_LEFT = 2,
    BOX_LINE_RIGHT = 3
};

/** Members 1 to 4 are the top, bottom, left and right lines as table border lines (a side
    without a line reads as one of width 0; putting one of width 0 takes the line away). */
class QvxBoxItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxBoxItem(sal_uInt16 which = QDRATTR_TABLE_BORDER) : QfxPoolItem(which) {}

    const std::optional<QvxBorderLine>& GetLine(QvxBoxLine eSide) const { return maLines[eSide]; }
    void SetLine(const std::optional<QvxBorderLine>& rLine, QvxBoxLine eSide)
    {
        maLines[eSide] = rLine;
    }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    std::array<std::optional<QvxBorderLine>, 4> maLines;
};
