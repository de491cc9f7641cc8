// The border item of a table cell and its component values.
#include <shapekit/boxitem.hxx>

#include <shapekit/baseitems.hxx>

#include <com/tav/quor/table/BorderLine.hxx>

using com::tav::quor::orv::Any;
namespace table = com::tav::quor::table;

// Holds up to four optional border lines and exchanges each as a BorderLine value. Member ids 1 to
// 4 select entries 0 to 3 of maLines; 0 and higher ids are refused. The exchanged struct has no
// flag for a missing line, so PutValue takes two zero widths to mean none.
TYPEINIT1(QvxBoxItem, QfxPoolItem);

bool QvxBoxItem::operator==(const QfxPoolItem& r) const
{
    return QfxPoolItem::operator==(r) && maLines == static_cast<const QvxBoxItem&>(r).maLines;
}

bool QvxBoxItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    const sal_uInt8 nMember = memberId & QDR_MEMBER_MASK;
    if (nMember < 1 || nMember > 4)
        return false;
    table::BorderLine aLine;
    // For a missing line, the default-constructed struct is returned and the call still succeeds.
    if (const auto& rLine = maLines[nMember - 1])
    {
        aLine.Color = sal_Int32(rLine->aColor.GetColor());
        aLine.OuterLineWidth = sal_Int16(rLine->nOutWidth);
        aLine.InnerLineWidth = sal_Int16(rLine->nInWidth);
        aLine.LineDistance = sal_Int16(rLine->nDistance);
    }
    value <<= aLine;
    return true;
}

bool QvxBoxItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    const sal_uInt8 nMember = memberId & QDR_MEMBER_MASK;
    table::BorderLine aLine;
    // Negative widths are refused before the unsigned casts, where -1 would turn into 65535.
    if (nMember < 1 || nMember > 4 || !(value >>= aLine) || aLine.OuterLineWidth < 0 ||
        aLine.InnerLineWidth < 0 || aLine.LineDistance < 0)
        return false;
    std::optional<QvxBorderLine>& rLine = maLines[nMember - 1];
    // Colour and distance do not matter here: widths 0 and 0 with distance 50 still remove the
    // line, while an outer width of 35 alone keeps it.
    if (aLine.OuterLineWidth == 0 && aLine.InnerLineWidth == 0)
        rLine.reset();
    else
        rLine = QvxBorderLine{Color(ColorData(sal_uInt32(aLine.Color))),
                              sal_uInt16(aLine.OuterLineWidth), sal_uInt16(aLine.InnerLineWidth),
                              sal_uInt16(aLine.LineDistance)};
    return true;
}

QfxPoolItem* QvxBoxItem::Clone(QfxItemPool*) const
{
    return new QvxBoxItem(*this);
}
