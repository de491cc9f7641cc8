// Placeholder decisions of the binary import, kept apart from the page filling so that each
// table can be checked on its own.
#include <filter/ppt/pptplaceholders.hxx>

#include <filter/ppt/pptrecords.hxx>

#include <cstdlib>
#include <iterator>

namespace qd::ppt
{
namespace
{
// Placeholder ids of the content placeholders and the shape type of a picture frame.
constexpr sal_uInt8 PH_CHART = 20, PH_TABLE = 21, PH_CLIPART = 22, PH_ORGCHART = 23, PH_MEDIA = 24;
constexpr sal_uInt16 SHAPE_PICTURE_FRAME = 75;
// Slide layouts whose areas the check measures otherwise.
constexpr sal_Int32 LAYOUT_TITLE_BODY = 1, LAYOUT_TWO_COLUMNS = 8, LAYOUT_TWO_ROWS = 9;

PresObjKind contentKind(sal_uInt8 nPlaceholder)
{
    switch (nPlaceholder)
    {
    case PH_Object:
    case PH_MEDIA:
        return PRESOBJ_OBJECT;
    case PH_CHART:
        return PRESOBJ_CHART;
    case PH_TABLE:
        return PRESOBJ_TABLE;
    case PH_CLIPART:
        return PRESOBJ_GRAPHIC;
    case PH_ORGCHART:
        return PRESOBJ_ORGCHART;
    default:
        return PRESOBJ_NONE;
    }
}

// The rectangle's edges an area is measured by.
enum Edge : unsigned
{
    EDGE_LEFT = 1,
    EDGE_TOP = 2,
    EDGE_RIGHT = 4,
    EDGE_BOTTOM = 8
};
enum class AreaTest
{
    SameAsTitle,   // exactly the master's title
    SameAsOutline, // exactly the master's outline
    NearOutline    // the edges within two units of the outline's
};
struct AreaRule
{
    sal_Int32 nArea;
    sal_Int32 nLayout; // -1: any
    AreaTest eTest;
    unsigned nEdges;
    bool bHalfWidth; // a column: 0.48 to 0.5 of the outline's width
};
// The first matching row decides; an area without a row is not checked.
constexpr AreaRule AREA_RULES[] = {
    {0, -1, AreaTest::SameAsTitle, 0, false},
    {1, LAYOUT_TITLE_BODY, AreaTest::SameAsOutline, 0, false},
    {1, LAYOUT_TWO_COLUMNS, AreaTest::NearOutline, EDGE_LEFT | EDGE_TOP | EDGE_BOTTOM, true},
    {1, LAYOUT_TWO_ROWS, AreaTest::NearOutline, EDGE_LEFT | EDGE_TOP | EDGE_RIGHT, false},
    {1, -1, AreaTest::NearOutline, EDGE_LEFT | EDGE_TOP, false},
    {2, LAYOUT_TWO_COLUMNS, AreaTest::NearOutline, EDGE_RIGHT | EDGE_TOP | EDGE_BOTTOM, true},
    {2, LAYOUT_TWO_ROWS, AreaTest::NearOutline, EDGE_LEFT | EDGE_BOTTOM | EDGE_RIGHT, false},
    {2, -1, AreaTest::NearOutline, EDGE_RIGHT | EDGE_TOP, false},
    {3, -1, AreaTest::NearOutline, EDGE_LEFT | EDGE_BOTTOM, false},
    {4, -1, AreaTest::NearOutline, EDGE_RIGHT | EDGE_BOTTOM, false},
};

bool near(long a, long b)
{
    return std::labs(a - b) <= 2;
}

bool nearEdges(const Rectangle& r, const Rectangle& o, unsigned nEdges)
{
    return (!(nEdges & EDGE_LEFT) || near(r.Left(), o.Left())) &&
           (!(nEdges & EDGE_TOP) || near(r.Top(), o.Top())) &&
           (!(nEdges & EDGE_RIGHT) || near(r.Right(), o.Right())) &&
           (!(nEdges & EDGE_BOTTOM) || near(r.Bottom(), o.Bottom()));
}

// Date and time formats of the field (see shapekit's flditem.hxx) nearest to each date
// format id of the header/footer record, whose examples are 10/14/2003; Wednesday, October
// 14, 2003; 14 October 2003; October 14, 2003; 14-Oct-03; October 03; Oct-03; 10/14/2003
// 4:28 PM; 10/14/2003 4:28:34 PM; 16:28; 16:28:34; 4:28 PM; 4:28:34 PM. The field has no
// month-and-year form: those take the full date with the month written the same way.
struct DateTimeOfId
{
    sal_Int32 nDate, nTime;
};
constexpr DateTimeOfId DATE_TIME_FORMATS[] = {
    {5, 0}, {9, 0}, {7, 0}, {7, 0}, {6, 0}, {7, 0}, {6, 0},
    {5, 6}, {5, 7}, {0, 3}, {0, 4}, {0, 6}, {0, 7},
};
} // namespace

PlaceholderKind SlidePlaceholderKind(const Shape& rShape, bool bEmpty)
{
    if (rShape.nShapeType == SHAPE_PICTURE_FRAME)
        return {bEmpty ? contentKind(rShape.nPlaceholder) : PRESOBJ_NONE, false};
    switch (rShape.nPlaceholder)
    {
    case PH_NotesBody:
        return {PRESOBJ_NOTES, false};
    case PH_VerticalTitle:
        return {PRESOBJ_TITLE, true};
    case PH_Title:
    case PH_CenteredTitle:
        return {PRESOBJ_TITLE, false};
    case PH_VerticalBody:
        return {PRESOBJ_OUTLINE, true};
    case PH_Body:
        return {PRESOBJ_OUTLINE, false};
    case PH_SubTitle:
        return {PRESOBJ_TEXT, false};
    default:
        return {bEmpty ? contentKind(rShape.nPlaceholder) : PRESOBJ_NONE, false};
    }
}

PresObjKind MasterPlaceholderKind(const Shape& rShape)
{
    PresObjKind eKind = PRESOBJ_NONE;
    switch (rShape.nPlaceholder)
    {
    case PH_MasterTitle:
    case PH_MasterCenteredTitle:
    case PH_MasterNotesSlideImage:
        eKind = PRESOBJ_TITLE;
        break;
    case PH_MasterBody:
        eKind = PRESOBJ_OUTLINE;
        break;
    case PH_MasterSubTitle:
        eKind = PRESOBJ_TEXT;
        break;
    case PH_MasterNotesBody:
        eKind = PRESOBJ_NOTES;
        break;
    case PH_MasterDate:
        eKind = PRESOBJ_DATETIME;
        break;
    case PH_MasterSlideNumber:
        eKind = PRESOBJ_SLIDENUMBER;
        break;
    case PH_MasterFooter:
        eKind = PRESOBJ_FOOTER;
        break;
    case PH_MasterHeader:
        eKind = PRESOBJ_HEADER;
        break;
    default:
        return PRESOBJ_NONE;
    }
    const bool bField = eKind >= PRESOBJ_HEADER && eKind <= PRESOBJ_SLIDENUMBER;
    // A placeholder without text has no text type to drop it by.
    const sal_uInt32 nType = rShape.aText.nType;
    constexpr sal_uInt32 TT_UNUSED = 3;
    if (rShape.bHasText &&
        (nType == TT_UNUSED || nType == TT_CenterBody || (nType == TT_Other && !bField)))
        return PRESOBJ_NONE;
    return eKind;
}

bool FollowsSlideLayout(sal_Int32 nArea, sal_Int32 nLayout, const Rectangle& rRect,
                        const Rectangle& rTitle, const Rectangle& rOutline)
{
    for (const AreaRule& r : AREA_RULES)
    {
        if (r.nArea != nArea || (r.nLayout >= 0 && r.nLayout != nLayout))
            continue;
        switch (r.eTest)
        {
        case AreaTest::SameAsTitle:
            return rRect == rTitle;
        case AreaTest::SameAsOutline:
            return rRect == rOutline;
        case AreaTest::NearOutline:
            break;
        }
        if (!nearEdges(rRect, rOutline, r.nEdges))
            return false;
        if (!r.bHalfWidth)
            return true;
        if (rOutline.GetWidth() <= 0)
            return false;
        const double fRatio = double(rRect.GetWidth()) / double(rOutline.GetWidth());
        return fRatio >= 0.48 && fRatio <= 0.5;
    }
    return true;
}

std::optional<sal_Int32> DateTimeFormatOfId(sal_uInt16 nId)
{
    if (nId >= std::size(DATE_TIME_FORMATS))
        return std::nullopt;
    const DateTimeOfId& r = DATE_TIME_FORMATS[nId];
    return r.nTime * 16 + r.nDate;
}

} // namespace qd::ppt
