// Line and fill items whose value is a named table entry of the model: dashes, line ends,
// gradients, hatches, bitmaps.
#include <shapekit/xnameditems.hxx>

#include <shapekit/dialmgr.hxx>
#include <basetools/resmgr.hxx>

#include "itemhelp.hxx"

#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>

namespace awt = com::tav::quor::awt;
namespace drawing = com::tav::quor::drawing;
using com::tav::quor::orv::Any;
using com::tav::quor::orv::Sequence;
using namespace qdr::itemhelp;

// Carries named drawing attributes between the component-model values held in an Any and the
// structures stored in the items. QueryValue converts the stored structure to its API form, whole
// or one member at a time as memberId asks, and PutValue takes the same forms back. A value that
// fails its checks makes PutValue return false, and the stored structure stays as it was. Names go
// through GetName and PutName of the base, and operator== needs both the base part and the item's
// own data to match.
TYPEINIT1(XLineDashItem, NameOrIndex);
TYPEINIT1(XLineEndBaseItem, NameOrIndex);
TYPEINIT1(XLineStartItem, XLineEndBaseItem);
TYPEINIT1(XLineEndItem, XLineEndBaseItem);
TYPEINIT1(XFillGradientItem, NameOrIndex);
TYPEINIT1(XFillFloatTransparenceItem, XFillGradientItem);
TYPEINIT1(XFillHatchItem, NameOrIndex);
TYPEINIT1(XFillBitmapItem, NameOrIndex);

namespace
{

// An enumeration travels as its component-model enum or as a number below nCount.
template <class Api, class Ours> bool getEnum(const Any& value, sal_uInt16 nCount, Ours& out)
{
    // Both the enum and the integer form end up in n, so one range check covers them.
    sal_Int32 n = -1;
    if (Api e; value >>= e)
        n = sal_Int32(e);
    else if (!anyToInteger(value, n))
        return false;
    // Valid numbers run from 0 to nCount - 1: with nCount 4, 3 passes and 4 is refused. An enum
    // can carry a number beyond its named values, so that form needs the check too.
    if (n < 0 || n >= nCount)
        return false;
    // Relies on both enums numbering their values alike. out is written only here, so a refused
    // value leaves it as it was.
    out = Ours(n);
    return true;
}

// Fills LineDash by position, so the arguments must keep its field order: style, dots, dot length,
// dashes, dash length, distance.
drawing::LineDash toApi(const XDash& d)
{
    return drawing::LineDash(drawing::DashStyle(d.eStyle), sal_Int16(d.nDots), sal_Int32(d.nDotLen),
                             sal_Int16(d.nDashes), sal_Int32(d.nDashLen), sal_Int32(d.nDistance));
}

// Colours travel as signed 32-bit numbers: 0xFF000000 becomes -16777216, and the sal_uInt32 cast
// in PutValue brings the same bits back.
awt::Gradient toApi(const XGradient& g)
{
    awt::Gradient a;
    a.Style = awt::GradientStyle(g.eStyle);
    a.StartColor = sal_Int32(g.aStartColor.GetColor());
    a.EndColor = sal_Int32(g.aEndColor.GetColor());
    a.Angle = sal_Int16(g.nAngle);
    a.Border = sal_Int16(g.nBorder);
    a.XOffset = sal_Int16(g.nOfsX);
    a.YOffset = sal_Int16(g.nOfsY);
    a.StartIntensity = sal_Int16(g.nIntensStart);
    a.EndIntensity = sal_Int16(g.nIntensEnd);
    a.StepCount = sal_Int16(g.nStepCount);
    return a;
}

// Percentages stay within 0-100, angles within a full turn.
bool inRange(sal_Int32 n, sal_Int32 nMax)
{
    // Both ends are included, so with nMax 3600 the angles 0 and 3600 are each accepted.
    return n >= 0 && n <= nMax;
}

} // namespace

bool XLineDashItem::operator==(const QfxPoolItem& r) const
{
    // The other item's dash is read only once the base comparison has succeeded.
    return NameOrIndex::operator==(r) && maDash == static_cast<const XLineDashItem&>(r).maDash;
}

bool XLineDashItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    // Bits outside QDR_MEMBER_MASK are dropped before the member is chosen. Both 0 and
    // MID_LINEDASH mean the whole structure.
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case MID_LINEDASH:
        value <<= toApi(maDash);
        return true;
    case MID_NAME:
        value <<= GetName();
        return true;
    case MID_LINEDASH_STYLE:
        value <<= drawing::DashStyle(maDash.eStyle);
        return true;
    case MID_LINEDASH_DOTS:
        value <<= sal_Int16(maDash.nDots);
        return true;
    case MID_LINEDASH_DOTLEN:
        value <<= sal_Int32(maDash.nDotLen);
        return true;
    case MID_LINEDASH_DASHES:
        value <<= sal_Int16(maDash.nDashes);
        return true;
    case MID_LINEDASH_DASHLEN:
        value <<= sal_Int32(maDash.nDashLen);
        return true;
    case MID_LINEDASH_DISTANCE:
        value <<= sal_Int32(maDash.nDistance);
        return true;
    // An unknown member leaves value untouched.
    default:
        return false;
    }
}

bool XLineDashItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    // Changes are made on this copy and reach maDash only after the switch, so each early return
    // false drops them.
    XDash d = maDash;
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case MID_LINEDASH:
    {
        drawing::LineDash a;
        // The signed API numbers must be tested before the casts below: -1 dots would turn into
        // 65535 as sal_uInt16. Style takes 0 to 3, the same four values getEnum allows for the
        // single member.
        if (!(value >>= a) || sal_Int32(a.Style) < 0 || sal_Int32(a.Style) > 3 || a.Dots < 0 ||
            a.Dashes < 0 || a.DotLen < 0 || a.DashLen < 0 || a.Distance < 0)
            return false;
        d = XDash{XDashStyle(a.Style),  sal_uInt16(a.Dots),    sal_uInt32(a.DotLen),
                  sal_uInt16(a.Dashes), sal_uInt32(a.DashLen), sal_uInt32(a.Distance)};
        break;
    }
    case MID_NAME:
        // The name lives in the base class, so this path returns at once; d holds nothing new to
        // store.
        return PutName(value);
    case MID_LINEDASH_STYLE:
        if (!getEnum<drawing::DashStyle>(value, 4, d.eStyle))
            return false;
        break;
    case MID_LINEDASH_DOTS:
        if (!anyToInteger(value, d.nDots))
            return false;
        break;
    case MID_LINEDASH_DOTLEN:
        if (!anyToInteger(value, d.nDotLen))
            return false;
        break;
    case MID_LINEDASH_DASHES:
        if (!anyToInteger(value, d.nDashes))
            return false;
        break;
    case MID_LINEDASH_DASHLEN:
        if (!anyToInteger(value, d.nDashLen))
            return false;
        break;
    case MID_LINEDASH_DISTANCE:
        if (!anyToInteger(value, d.nDistance))
            return false;
        break;
    default:
        return false;
    }
    maDash = d;
    return true;
}

QfxPoolItem* XLineDashItem::Clone(QfxItemPool*) const
{
    return new XLineDashItem(*this);
}

bool XLineEndBaseItem::operator==(const QfxPoolItem& r) const
{
    return NameOrIndex::operator==(r) &&
           maPolyPolygon == static_cast<const XLineEndBaseItem&>(r).maPolyPolygon;
}

// Writes the polygons as two parallel sequences, points and flags, with one inner sequence per
// polygon. A polygon of 3 points yields 3 entries in Coordinates[i] and 3 in Flags[i]; without
// polygons both sequences are empty and the result is still true.
bool XLineEndBaseItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case 1:
    {
        drawing::PolyPolygonBezierCoords a;
        a.Coordinates.realloc(maPolyPolygon.Count());
        a.Flags.realloc(maPolyPolygon.Count());
        for (sal_uInt16 i = 0; i < maPolyPolygon.Count(); ++i)
        {
            const Polygon& rPoly = maPolyPolygon[i];
            Sequence<awt::Point> aPoints(rPoly.GetSize());
            Sequence<drawing::PolygonFlags> aFlags(rPoly.GetSize());
            for (sal_uInt16 k = 0; k < rPoly.GetSize(); ++k)
            {
                aPoints.getArray()[k] =
                    awt::Point(sal_Int32(rPoly[k].X()), sal_Int32(rPoly[k].Y()));
                // Flags cross over by number, so PolyFlags and PolygonFlags must agree in value;
                // the reverse cast in PutValue depends on this too.
                aFlags.getArray()[k] = drawing::PolygonFlags(rPoly.GetFlags(k));
            }
            a.Coordinates.getArray()[i] = aPoints;
            a.Flags.getArray()[i] = aFlags;
        }
        value <<= a;
        return true;
    }
    case MID_NAME:
        value <<= GetName();
        return true;
    default:
        return false;
    }
}

// Builds a complete PolyPolygon beside the stored one. If a later polygon has a bad flag or
// mismatched lengths, the ones already gathered in aPoly are dropped and maPolyPolygon keeps its
// old content.
bool XLineEndBaseItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case 1:
    {
        drawing::PolyPolygonBezierCoords a;
        if (!(value >>= a) || a.Coordinates.getLength() != a.Flags.getLength() ||
            a.Coordinates.getLength() > POLYPOLY_APPEND)
            return false;
        PolyPolygon aPoly;
        for (sal_Int32 i = 0; i < a.Coordinates.getLength(); ++i)
        {
            const Sequence<awt::Point>& rPoints = a.Coordinates[i];
            const Sequence<drawing::PolygonFlags>& rFlags = a.Flags[i];
            // Each point needs its own flag, as k indexes both sequences. The length is tested
            // before it is cut to 16 bits for the polygon, where 65537 would shrink to 1.
            if (rPoints.getLength() != rFlags.getLength() || rPoints.getLength() >= POLY_APPEND)
                return false;
            Polygon aOne(sal_uInt16(rPoints.getLength()));
            for (sal_Int32 k = 0; k < rPoints.getLength(); ++k)
            {
                if (sal_Int32(rFlags[k]) < 0 || sal_Int32(rFlags[k]) > 3)
                    return false;
                aOne.SetPoint(Point(rPoints[k].X, rPoints[k].Y), sal_uInt16(k));
                // The flag follows its point at the same index. Normal points skip the call, so a
                // polygon of normal points alone gets no SetFlags at all.
                if (rFlags[k] != drawing::PolygonFlags_NORMAL)
                    aOne.SetFlags(sal_uInt16(k), PolyFlags(rFlags[k]));
            }
            aPoly.Insert(aOne);
        }
        maPolyPolygon = aPoly;
        return true;
    }
    case MID_NAME:
        return PutName(value);
    default:
        return false;
    }
}

// Start and end items share their data handling in XLineEndBaseItem, but each needs its own Clone
// so that the copy keeps its concrete class.
QfxPoolItem* XLineStartItem::Clone(QfxItemPool*) const
{
    return new XLineStartItem(*this);
}

QfxPoolItem* XLineEndItem::Clone(QfxItemPool*) const
{
    return new XLineEndItem(*this);
}

bool XFillGradientItem::operator==(const QfxPoolItem& r) const
{
    return NameOrIndex::operator==(r) &&
           maGradient == static_cast<const XFillGradientItem&>(r).maGradient;
}

bool XFillGradientItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    // The gradient cases all read from this converted copy, so a single member has the same type
    // as the matching field of the whole structure.
    const awt::Gradient a = toApi(maGradient);
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case MID_FILLGRADIENT:
        value <<= a;
        return true;
    case MID_NAME:
        value <<= GetName();
        return true;
    case MID_GRADIENT_STYLE:
        value <<= a.Style;
        return true;
    case MID_GRADIENT_STARTCOLOR:
        value <<= a.StartColor;
        return true;
    case MID_GRADIENT_ENDCOLOR:
        value <<= a.EndColor;
        return true;
    case MID_GRADIENT_ANGLE:
        value <<= a.Angle;
        return true;
    case MID_GRADIENT_BORDER:
        value <<= a.Border;
        return true;
    case MID_GRADIENT_XOFFSET:
        value <<= a.XOffset;
        return true;
    case MID_GRADIENT_YOFFSET:
        value <<= a.YOffset;
        return true;
    case MID_GRADIENT_STARTINTENSITY:
        value <<= a.StartIntensity;
        return true;
    case MID_GRADIENT_ENDINTENSITY:
        value <<= a.EndIntensity;
        return true;
    case MID_GRADIENT_STEPCOUNT:
        value <<= a.StepCount;
        return true;
    default:
        return false;
    }
}

// The whole structure, the style and the colours are written into g inside the switch. The plain
// numbers only choose a target and a limit there; the shared block after the switch reads and
// checks them.
bool XFillGradientItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    XGradient g = maGradient;
    // the member the value goes to, and the largest value it takes
    sal_uInt16* pMember = nullptr;
    // Fits the percentage members; the angle and step count cases raise it.
    sal_Int32 nMax = 100;
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case MID_FILLGRADIENT:
    {
        awt::Gradient a;
        // Applies the same limits as the single members below, so both ways of setting accept the
        // same numbers. One bad field refuses the whole gradient.
        if (!(value >>= a) || sal_Int32(a.Style) < 0 || sal_Int32(a.Style) > 5 ||
            !inRange(a.Angle, 3600) || !inRange(a.Border, 100) || !inRange(a.XOffset, 100) ||
            !inRange(a.YOffset, 100) || !inRange(a.StartIntensity, 100) ||
            !inRange(a.EndIntensity, 100) || !inRange(a.StepCount, 256))
            return false;
        g = XGradient{XGradientStyle(a.Style),
                      Color(ColorData(sal_uInt32(a.StartColor))),
                      Color(ColorData(sal_uInt32(a.EndColor))),
                      sal_uInt16(a.Angle),
                      sal_uInt16(a.Border),
                      sal_uInt16(a.XOffset),
                      sal_uInt16(a.YOffset),
                      sal_uInt16(a.StartIntensity),
                      sal_uInt16(a.EndIntensity),
                      sal_uInt16(a.StepCount)};
        break;
    }
    case MID_NAME:
        return PutName(value);
    case MID_GRADIENT_STYLE:
        if (!getEnum<awt::GradientStyle>(value, 6, g.eStyle))
            return false;
        break;
    case MID_GRADIENT_STARTCOLOR:
        if (!getColor(value, g.aStartColor))
            return false;
        break;
    case MID_GRADIENT_ENDCOLOR:
        if (!getColor(value, g.aEndColor))
            return false;
        break;
    case MID_GRADIENT_ANGLE:
        // Points into the copy g, not into maGradient.
        pMember = &g.nAngle;
        nMax = 3600;
        break;
    case MID_GRADIENT_BORDER:
        pMember = &g.nBorder;
        break;
    case MID_GRADIENT_XOFFSET:
        pMember = &g.nOfsX;
        break;
    case MID_GRADIENT_YOFFSET:
        pMember = &g.nOfsY;
        break;
    case MID_GRADIENT_STARTINTENSITY:
        pMember = &g.nIntensStart;
        break;
    case MID_GRADIENT_ENDINTENSITY:
        pMember = &g.nIntensEnd;
        break;
    case MID_GRADIENT_STEPCOUNT:
        pMember = &g.nStepCount;
        nMax = 256;
        break;
    default:
        return false;
    }
    // Still null for the whole structure, the style and the colours, which are already in g.
    if (pMember)
    {
        // Read as 32 bits and checked before narrowing: 65586 cast straight to sal_uInt16 would
        // pass as 50.
        sal_Int32 n = 0;
        if (!anyToInteger(value, n) || !inRange(n, nMax))
            return false;
        *pMember = sal_uInt16(n);
    }
    maGradient = g;
    return true;
}

QfxPoolItem* XFillGradientItem::Clone(QfxItemPool*) const
{
    return new XFillGradientItem(*this);
}

bool XFillFloatTransparenceItem::operator==(const QfxPoolItem& r) const
{
    return XFillGradientItem::operator==(r) &&
           mbEnabled == static_cast<const XFillFloatTransparenceItem&>(r).mbEnabled;
}

// Setting a whole gradient also turns mbEnabled on; setting the name or one member, such as the
// angle, leaves it alone. The base call comes first, so a refused value enables nothing.
bool XFillFloatTransparenceItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    if (!XFillGradientItem::PutValue(value, memberId))
        return false;
    const sal_uInt8 nMember = memberId & QDR_MEMBER_MASK;
    if (nMember == 0 || nMember == MID_FILLGRADIENT)
        mbEnabled = true;
    return true;
}

// Without this override the inherited Clone would build a plain XFillGradientItem and lose
// mbEnabled.
QfxPoolItem* XFillFloatTransparenceItem::Clone(QfxItemPool*) const
{
    return new XFillFloatTransparenceItem(*this);
}

bool XFillHatchItem::operator==(const QfxPoolItem& r) const
{
    return NameOrIndex::operator==(r) && maHatch == static_cast<const XFillHatchItem&>(r).maHatch;
}

bool XFillHatchItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case MID_FILLHATCH:
        value <<=
            drawing::Hatch(drawing::HatchStyle(maHatch.eStyle),
                           sal_Int32(maHatch.aColor.GetColor()), maHatch.nDistance, maHatch.nAngle);
        return true;
    case MID_NAME:
        value <<= GetName();
        return true;
    case MID_HATCH_STYLE:
        value <<= drawing::HatchStyle(maHatch.eStyle);
        return true;
    case MID_HATCH_COLOR:
        value <<= sal_Int32(maHatch.aColor.GetColor());
        return true;
    case MID_HATCH_DISTANCE:
        value <<= maHatch.nDistance;
        return true;
    case MID_HATCH_ANGLE:
        value <<= maHatch.nAngle;
        return true;
    default:
        return false;
    }
}

bool XFillHatchItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    // The copy matters for the single numbers: anyToInteger writes into h before the range is
    // tested, so a distance of -5 does land in h, and the early return keeps it out of maHatch.
    XHatch h = maHatch;
    switch (memberId & QDR_MEMBER_MASK)
    {
    case 0:
    case MID_FILLHATCH:
    {
        drawing::Hatch a;
        // Distance has only a lower bound here, while the angle must lie in 0 to 3600. Style takes
        // 0 to 2, matching the count of 3 given to getEnum.
        if (!(value >>= a) || sal_Int32(a.Style) < 0 || sal_Int32(a.Style) > 2 || a.Distance < 0 ||
            !inRange(a.Angle, 3600))
            return false;
        h = XHatch{XHatchStyle(a.Style), Color(ColorData(sal_uInt32(a.Color))), a.Distance,
                   a.Angle};
        break;
    }
    case MID_NAME:
        return PutName(value);
    case MID_HATCH_STYLE:
        if (!getEnum<drawing::HatchStyle>(value, 3, h.eStyle))
            return false;
        break;
    case MID_HATCH_COLOR:
        if (!getColor(value, h.aColor))
            return false;
        break;
    case MID_HATCH_DISTANCE:
        if (!anyToInteger(value, h.nDistance) || h.nDistance < 0)
            return false;
        break;
    case MID_HATCH_ANGLE:
        if (!anyToInteger(value, h.nAngle) || !inRange(h.nAngle, 3600))
            return false;
        break;
    default:
        return false;
    }
    maHatch = h;
    return true;
}

QfxPoolItem* XFillHatchItem::Clone(QfxItemPool*) const
{
    return new XFillHatchItem(*this);
}

// Items with the same bitmap but different URLs count as different.
bool XFillBitmapItem::operator==(const QfxPoolItem& r) const
{
    const auto& rOther = static_cast<const XFillBitmapItem&>(r);
    return NameOrIndex::operator==(r) && maBitmap == rOther.maBitmap && maURL == rOther.maURL;
}

bool XFillBitmapItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    // There is no whole-structure form: member 0, which the dash, line end, gradient and hatch
    // items answer, falls to default here. The bitmap itself is not handed out.
    switch (memberId & QDR_MEMBER_MASK)
    {
    case MID_NAME:
        value <<= GetName();
        return true;
    case MID_GRAFURL:
        value <<= maURL;
        return true;
    default:
        return false;
    }
}

bool XFillBitmapItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (memberId & QDR_MEMBER_MASK)
    {
    case MID_NAME:
        return PutName(value);
    case MID_GRAFURL:
    {
        // Extracted into a local first, so a value that is not a string leaves maURL alone. Only
        // the URL changes; maBitmap keeps its content.
        rtl::OUString url;
        if (!(value >>= url))
            return false;
        maURL = url;
        return true;
    }
    default:
        return false;
    }
}

QfxPoolItem* XFillBitmapItem::Clone(QfxItemPool*) const
{
    return new XFillBitmapItem(*this);
}

// The ResId base needs its ResMgr reference before the constructor body runs, so a lambda called
// in the initialiser supplies it. Later QvxResId objects share the manager made by the first.
QvxResId::QvxResId(sal_uInt16 nId)
    : ResId(nId,
            []() -> ResMgr&
            {
                // made once for the process, in the office's language
                static ResMgr* s_pMgr = ResMgr::CreateResMgr("qvx");
                return *s_pMgr;
            }())
{
}
