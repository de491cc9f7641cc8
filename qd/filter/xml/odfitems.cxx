// Drawing, paragraph and character attributes and their OpenDocument properties, both ways.
// Only what an item set holds itself is written; what a property list names is put into a set.

#include "odfitems.hxx"

#include "odfnamed.hxx"
#include "ownitems.hxx"

#include <odfio/xmltoken.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xftitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xmlcnitm.hxx>
#include <shapekit/xsecondaryfillitem.hxx>

#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace qd::odf
{
namespace
{

// Maps item sets to the property lists of a style and back, group by group: graphic, paragraph
// with its tab stops, and text. ItemsToProperties wraps the set in OwnItems, and the export
// helpers ask that for an item and write a property if the item is there and its value can be
// named. StyleToItems runs the import functions, which look properties up by name and in general
// put an item only for a value they can read. Many name tables are indexed by enumeration value
// and shared by both directions, so their order is part of the mapping.
std::string toUtf8(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Callers pass the result straight to dynamic_cast, which turns null into null, so a single test
// covers both an item the set does not hold and one of another class.
const QfxPoolItem* own(const OwnItems& r, sal_uInt16 nWhich)
{
    return r.Find(nWhich);
}

// Font heights are kept in 1/100 mm and written in points with one decimal.
std::string pointsText(sal_uInt32 nHeight)
{
    // 2540 hundredths of a millimetre make 72 points. A height of 423 comes to 11.99 and is
    // rounded to 12, so the text is "12pt" and not a long fraction; 635 gives "18pt".
    const double fPoints = std::round(double(nHeight) * 72.0 / 2540.0 * 10.0) / 10.0;
    char aBuf[32];
    std::snprintf(aBuf, sizeof aBuf, "%gpt", fPoints);
    return aBuf;
}

struct WeightName
{
    FontWeight eWeight;
    const char* pName;
};

// Export writes these names and import compares with them. A weight without an entry is not
// written.
constexpr WeightName WEIGHTS[] = {
    {WEIGHT_THIN, "100"},      {WEIGHT_ULTRALIGHT, "200"}, {WEIGHT_LIGHT, "300"},
    {WEIGHT_SEMILIGHT, "350"}, {WEIGHT_NORMAL, "normal"},  {WEIGHT_MEDIUM, "500"},
    {WEIGHT_SEMIBOLD, "600"},  {WEIGHT_BOLD, "bold"},      {WEIGHT_ULTRABOLD, "800"},
    {WEIGHT_BLACK, "900"},
};

// Takes the numbers 400 and 700 as other spellings of "normal" and "bold" before trying the table.
// Unknown text such as "450" gives WEIGHT_DONTKNOW, and the caller then puts no item.
FontWeight weightOf(const std::string& r)
{
    if (r == "400")
        return WEIGHT_NORMAL;
    if (r == "700")
        return WEIGHT_BOLD;
    for (const WeightName& w : WEIGHTS)
        if (r == w.pName)
            return w.eWeight;
    return WEIGHT_DONTKNOW;
}

// The position is the XFillStyle value, so entries cannot be moved. Export guards the index with a
// literal 5, which has to grow along with the table.
constexpr const char* FILL_NAMES[] = {"none", "solid", "gradient", "hatch", "bitmap"};
// Indexed by XLineStyle in the same way, with a literal 3 as the bound on export.
constexpr const char* STROKE_NAMES[] = {"none", "solid", "dash"};
// style:repeat of a fill bitmap: tiled, stretched over the shape, or once.
constexpr const char* REPEAT_NAMES[] = {"repeat", "stretch", "no-repeat"};

// Folds two flags into one property. Tiling wins over stretching, and neither means once: tile
// false with stretch true gives "stretch", both false give "no-repeat". If the set holds just one
// of the two, the other's effective value is still needed, since the property speaks for both.
void bitmapModeToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    const auto* pTile = dynamic_cast<const XFillBmpTileItem*>(own(rSet, XATTR_FILLBMP_TILE));
    const auto* pStretch =
        dynamic_cast<const XFillBmpStretchItem*>(own(rSet, XATTR_FILLBMP_STRETCH));
    if (!pTile && !pStretch)
        return;
    // the one the set does not hold itself as the set would give it
    const bool bTile =
        pTile ? pTile->GetValue()
              : static_cast<const XFillBmpTileItem&>(rSet.Set().Get(XATTR_FILLBMP_TILE)).GetValue();
    const bool bStretch =
        pStretch ? pStretch->GetValue()
                 : static_cast<const XFillBmpStretchItem&>(rSet.Set().Get(XATTR_FILLBMP_STRETCH))
                       .GetValue();
    r.Set("style:repeat", REPEAT_NAMES[bTile ? 0 : bStretch ? 1 : 2]);
}

// A body's double-sidedness, shadow and texture: the values' names in the order of their
// enumerations (for the flags: false, true).
constexpr const char* BACKFACE_CULLING_NAMES[] = {"enabled", "disabled"}; // by double-sidedness
constexpr const char* SHADOW_3D_NAMES[] = {"hidden", "visible"};
constexpr const char* TEXTURE_FILTER_NAMES[] = {"disabled", "enabled"};
constexpr const char* TEXTURE_PROJECTION_NAMES[] = {"object", "parallel", "sphere"};
constexpr const char* TEXTURE_KIND_NAMES[] = {"luminance", "intensity", "color"};
constexpr const char* TEXTURE_MODE_NAMES[] = {"replace", "modulate", "blend"};

// Where the value stands among the names, or the count of names.
std::size_t choiceOf(const char* const* pValues, std::size_t nValues, const std::string& r)
{
    return std::size_t(
        std::find_if(pValues, pValues + nValues, [&](const char* v) { return r == v; }) - pValues);
}

// One 3D property whose value is a name picked by number. Export and import both loop over
// BODY_CHOICES, so a row added there is handled both ways. bFlag has to match the item's class,
// because export tests for that class and import creates an item of it.
struct BodyChoice
{
    sal_uInt16 nWhich;
    const char* pName;
    const char* const* pValues;
    std::size_t nValues;
    bool bFlag; // a QfxBoolItem, else a QfxUInt16Item
};

// Takes the number of names from the array itself, so the count cannot drift from the table.
template <std::size_t N>
constexpr BodyChoice choice(sal_uInt16 nWhich, const char* pName, const char* const (&rValues)[N],
                            bool bFlag)
{
    return {nWhich, pName, rValues, N, bFlag};
}

constexpr BodyChoice BODY_CHOICES[] = {
    choice(QDRATTR_3DOBJ_DOUBLE_SIDED, "dr3d:backface-culling", BACKFACE_CULLING_NAMES, true),
    choice(QDRATTR_3DOBJ_SHADOW_3D, "dr3d:shadow", SHADOW_3D_NAMES, true),
    choice(QDRATTR_3DOBJ_TEXTURE_FILTER, "dr3d:texture-filter", TEXTURE_FILTER_NAMES, true),
    choice(QDRATTR_3DOBJ_TEXTURE_PROJ_X, "dr3d:texture-generation-mode-x", TEXTURE_PROJECTION_NAMES,
           false),
    choice(QDRATTR_3DOBJ_TEXTURE_PROJ_Y, "dr3d:texture-generation-mode-y", TEXTURE_PROJECTION_NAMES,
           false),
    choice(QDRATTR_3DOBJ_TEXTURE_KIND, "dr3d:texture-kind", TEXTURE_KIND_NAMES, false),
    choice(QDRATTR_3DOBJ_TEXTURE_MODE, "dr3d:texture-mode", TEXTURE_MODE_NAMES, false),
};

void bodyChoicesToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    for (const BodyChoice& c : BODY_CHOICES)
    {
        // Starts as the count, which here means nothing to write. It stays so when the item is
        // missing, and a number past the names, such as 3 with three texture modes, fails the same
        // test below.
        std::size_t n = c.nValues;
        if (c.bFlag)
        {
            if (auto* p = dynamic_cast<const QfxBoolItem*>(own(rSet, c.nWhich)))
                n = p->GetValue() ? 1 : 0;
        }
        else if (auto* p = dynamic_cast<const QfxUInt16Item*>(own(rSet, c.nWhich)))
            n = p->GetValue();
        if (n < c.nValues)
            r.Set(c.pName, c.pValues[n]);
    }
}

// A missing property or an unknown name leaves the item alone. For a flag, position 1 is true:
// "disabled" is entry 1 of the culling names and so makes the body double-sided.
void bodyChoicesToItems(const odfio::PropertyList& r, QfxItemSet& rSet)
{
    for (const BodyChoice& c : BODY_CHOICES)
    {
        const std::string* p = r.Find(c.pName);
        if (!p)
            continue;
        const std::size_t n = choiceOf(c.pValues, c.nValues, *p);
        if (n == c.nValues)
            continue;
        if (c.bFlag)
            rSet.Put(QfxBoolItem(c.nWhich, n == 1));
        else
            rSet.Put(QfxUInt16Item(c.nWhich, sal_uInt16(n)));
    }
}

// The 3D bodies' segment counts, extrusion depth and turning angle.
void bodyToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    auto number = [&](sal_uInt16 nWhich) -> const QfxUInt32Item*
    { return dynamic_cast<const QfxUInt32Item*>(own(rSet, nWhich)); };
    if (const auto* p = number(QDRATTR_3DOBJ_HORZ_SEGS))
        r.Set("dr3d:horizontal-segments", std::to_string(p->GetValue()));
    if (const auto* p = number(QDRATTR_3DOBJ_VERT_SEGS))
        r.Set("dr3d:vertical-segments", std::to_string(p->GetValue()));
    if (const auto* p = number(QDRATTR_3DOBJ_DEPTH))
        r.Set("dr3d:depth", odfio::FormatLength(sal_Int32(p->GetValue())));
    if (const auto* p = number(QDRATTR_3DOBJ_END_ANGLE))
    {
        char aBuf[32];
        // The angle is kept in tenths of a degree: 455 is written as "45.5deg", and import
        // multiplies by ten again.
        std::snprintf(aBuf, sizeof aBuf, "%gdeg", p->GetValue() / 10.0);
        r.Set("dr3d:end-angle", aBuf);
    }
    bodyChoicesToProperties(rSet, r);
}

// A whole count the property holds, when it holds one in the range.
bool countOf(const odfio::PropertyList& r, std::string_view aName, sal_uInt32 nMin, sal_uInt32 nMax,
             sal_uInt32& rOut)
{
    const std::string* p = r.Find(aName);
    // Digits only, so signs, spaces and units are refused. The limit of nine keeps std::stoul from
    // overflowing, which it would report by throwing: 999999999 still fits 32 bits.
    if (!p || p->empty() || p->size() > 9 ||
        p->find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long n = std::stoul(*p);
    if (n < nMin || n > nMax)
        return false;
    rOut = sal_uInt32(n);
    return true;
}

// Values are checked against their range before they become items: for the segment counts "1" and
// "257" are refused, "2" and "256" taken. A refused value leaves its item as it was and does not
// stop the others.
void bodyPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet)
{
    sal_uInt32 n = 0;
    if (countOf(r, "dr3d:horizontal-segments", 2, 256, n))
        rSet.Put(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, n));
    if (countOf(r, "dr3d:vertical-segments", 2, 256, n))
        rSet.Put(QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, n));
    sal_Int32 nDepth = 0;
    // Zero and negative depths are dropped, so the cast to unsigned keeps the value.
    if (const std::string* p = r.Find("dr3d:depth");
        p && odfio::ParseLength(*p, nDepth) && nDepth > 0)
        rSet.Put(QfxUInt32Item(QDRATTR_3DOBJ_DEPTH, sal_uInt32(nDepth)));
    if (const std::string* p = r.Find("dr3d:end-angle"))
    {
        // degrees, with or without their unit
        char* pEnd = nullptr;
        const double f = std::strtod(p->c_str(), &pEnd);
        const std::string_view aUnit(pEnd);
        // strtod leaves pEnd at the start when it read no number, and what follows the number has
        // to be nothing or exactly "deg". The least angle, 0.1, becomes 1 and the greatest, 360,
        // becomes 3600. The product is rounded because many decimal fractions have no exact
        // double, and cutting it off could lose a tenth.
        if (pEnd != p->c_str() && (aUnit.empty() || aUnit == "deg") && f >= 0.1 && f <= 360.0)
            rSet.Put(QfxUInt32Item(QDRATTR_3DOBJ_END_ANGLE, sal_uInt32(std::lround(f * 10))));
    }
    bodyChoicesToItems(r, rSet);
}

// Fontwork: the values' names in the order of their enumerations.
constexpr const char* FONTWORK_STYLE_NAMES[] = {"rotate", "upright", "slant-x", "slant-y", "none"};
constexpr const char* FONTWORK_ADJUST_NAMES[] = {"left", "right", "autosize", "center"};
constexpr const char* FONTWORK_SHADOW_NAMES[] = {"none", "normal", "slant"};

// The test against N keeps a value without a name from reading past the table; nothing is written
// then.
template <class Item, size_t N>
void enumToProperty(const OwnItems& rSet, sal_uInt16 nWhich, const char* const (&rNames)[N],
                    const char* pName, odfio::PropertyList& r)
{
    if (auto* p = dynamic_cast<const Item*>(own(rSet, nWhich)); p && p->GetValue() < N)
        r.Set(pName, rNames[p->GetValue()]);
}

template <class Item>
void lengthToProperty(const OwnItems& rSet, sal_uInt16 nWhich, const char* pName,
                      odfio::PropertyList& r)
{
    if (auto* p = dynamic_cast<const Item*>(own(rSet, nWhich)))
        r.Set(pName, odfio::FormatLength(p->GetValue()));
}

// Both states are written once the set holds the item, so a false can override a true from the
// parent style.
template <class Item>
void boolToProperty(const OwnItems& rSet, sal_uInt16 nWhich, const char* pName,
                    odfio::PropertyList& r)
{
    if (auto* p = dynamic_cast<const Item*>(own(rSet, nWhich)))
        r.Set(pName, p->GetValue() ? "true" : "false");
}

// Fontwork values are written whenever the set holds them, without the comparison with the parent
// that text frame values go through.
void fontworkToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    enumToProperty<XFormTextStyleItem>(rSet, XATTR_FORMTXTSTYLE, FONTWORK_STYLE_NAMES,
                                       "draw:fontwork-style", r);
    enumToProperty<XFormTextAdjustItem>(rSet, XATTR_FORMTXTADJUST, FONTWORK_ADJUST_NAMES,
                                        "draw:fontwork-adjust", r);
    lengthToProperty<XFormTextDistanceItem>(rSet, XATTR_FORMTXTDISTANCE, "draw:fontwork-distance",
                                            r);
    lengthToProperty<XFormTextStartItem>(rSet, XATTR_FORMTXTSTART, "draw:fontwork-start", r);
    boolToProperty<XFormTextMirrorItem>(rSet, XATTR_FORMTXTMIRROR, "draw:fontwork-mirror", r);
    boolToProperty<XFormTextOutlineItem>(rSet, XATTR_FORMTXTOUTLINE, "draw:fontwork-outline", r);
    enumToProperty<XFormTextShadowItem>(rSet, XATTR_FORMTXTSHADOW, FONTWORK_SHADOW_NAMES,
                                        "draw:fontwork-shadow", r);
    if (auto* p = dynamic_cast<const XFormTextShadowColorItem*>(own(rSet, XATTR_FORMTXTSHDWCOLOR)))
        r.Set("draw:fontwork-shadow-color", ColorText(p->GetColorValue()));
    lengthToProperty<XFormTextShadowXValItem>(rSet, XATTR_FORMTXTSHDWXVAL,
                                              "draw:fontwork-shadow-offset-x", r);
    lengthToProperty<XFormTextShadowYValItem>(rSet, XATTR_FORMTXTSHDWYVAL,
                                              "draw:fontwork-shadow-offset-y", r);
    boolToProperty<XFormTextHideFormItem>(rSet, XATTR_FORMTXTHIDEFORM, "draw:fontwork-hide-form",
                                          r);
}

// A text frame's growth, least size, text distances and text area alignment, by their values.
constexpr const char* TEXTAREA_HORZ_NAMES[] = {"left", "center", "right", "justify"};
constexpr const char* TEXTAREA_VERT_NAMES[] = {"top", "middle", "bottom", "justify"};
// Position 0 is false and 1 is true. Fit-to-size uses this table as well; if its item is an
// enumeration, a value above 1 has no name here and is not written.
constexpr const char* FLAG_NAMES[] = {"false", "true"};

// One text frame property. Where pValues is null, nValues is unused; otherwise the item's number
// picks the name.
struct FrameProperty
{
    sal_uInt16 nWhich;
    const char* pName;
    const char* const* pValues; // none for a length
    std::size_t nValues;
};

template <std::size_t N>
constexpr FrameProperty frameChoice(sal_uInt16 nWhich, const char* pName,
                                    const char* const (&rValues)[N])
{
    return {nWhich, pName, rValues, N};
}

// Drives both textFrameToProperties and textFramePropertiesToItems. It holds no item class: both
// find out from the item whether it is a length, a flag or an enumeration, so a new row needs an
// id whose item is one of those.
constexpr FrameProperty FRAME_PROPERTIES[] = {
    frameChoice(QDRATTR_TEXT_AUTOGROWHEIGHT, "draw:auto-grow-height", FLAG_NAMES),
    frameChoice(QDRATTR_TEXT_AUTOGROWWIDTH, "draw:auto-grow-width", FLAG_NAMES),
    {QDRATTR_TEXT_MINFRAMEHEIGHT, "fo:min-height", nullptr, 0},
    {QDRATTR_TEXT_MINFRAMEWIDTH, "fo:min-width", nullptr, 0},
    {QDRATTR_TEXT_LEFTDIST, "fo:padding-left", nullptr, 0},
    {QDRATTR_TEXT_RIGHTDIST, "fo:padding-right", nullptr, 0},
    {QDRATTR_TEXT_UPPERDIST, "fo:padding-top", nullptr, 0},
    {QDRATTR_TEXT_LOWERDIST, "fo:padding-bottom", nullptr, 0},
    frameChoice(QDRATTR_TEXT_HORZADJUST, "draw:textarea-horizontal-align", TEXTAREA_HORZ_NAMES),
    frameChoice(QDRATTR_TEXT_VERTADJUST, "draw:textarea-vertical-align", TEXTAREA_VERT_NAMES),
    frameChoice(QDRATTR_TEXT_FITTOSIZE, "draw:fit-to-size", FLAG_NAMES),
};

// Written only where the set's own value differs from the one it would have without it (its
// parent's or the default), so frames saved before these were written read the same.
void textFrameToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    for (const FrameProperty& f : FRAME_PROPERTIES)
    {
        const QfxPoolItem* pOwn = own(rSet, f.nWhich);
        if (!pOwn || !rSet.Set().GetPool())
            continue;
        const QfxPoolItem& rInherited = rSet.Set().GetParent()
                                            ? rSet.Set().GetParent()->Get(f.nWhich)
                                            : rSet.Set().GetPool()->GetDefaultItem(f.nWhich);
        // If the parent has a padding of 250 and the set itself holds 250 too, the property is
        // left out. If the set holds 0 it is written, because a reader would otherwise take the
        // parent's 250.
        if (*pOwn == rInherited)
            continue;
        if (!f.pValues)
        {
            if (auto* p = dynamic_cast<const QfxInt32Item*>(pOwn))
                r.Set(f.pName, odfio::FormatLength(p->GetValue()));
        }
        else if (auto* p = dynamic_cast<const QfxBoolItem*>(pOwn))
            r.Set(f.pName, f.pValues[p->GetValue() ? 1 : 0]);
        else if (auto* p = dynamic_cast<const QfxEnumItem*>(pOwn); p && p->GetValue() < f.nValues)
            r.Set(f.pName, f.pValues[p->GetValue()]);
    }
}

// A text frame's writing modes, by their values.
constexpr const char* WRITING_MODE_NAMES[] = {"lr-tb", "rl-tb", "tb-rl"};
// A measure line's own unit (a FieldUnit) as the file names it; "automatic" is the model's.
constexpr std::pair<sal_uInt16, const char*> MEASURE_UNIT_NAMES[] = {
    {0, "automatic"}, {1, "mm"}, {2, "cm"},   {3, "m"},  {4, "km"},
    {6, "pt"},        {7, "pc"}, {8, "inch"}, {9, "ft"}, {10, "mi"}};

// The unit numbers have a gap, as 5 has no name, so they are looked up as pairs instead of by
// position. A unit that is not listed writes nothing.
void measureToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    if (auto* p = dynamic_cast<const QdrMeasureUnitItem*>(own(rSet, QDRATTR_MEASUREUNIT)))
        for (const auto& [nUnit, pName] : MEASURE_UNIT_NAMES)
            if (nUnit == p->GetValue())
                r.Set("draw:measure-unit", pName);
    boolToProperty<QdrMeasureShowUnitItem>(rSet, QDRATTR_MEASURESHOWUNIT, "draw:show-unit", r);
}

// Collects the graphic group from its parts. No two of them write the same property name, so their
// order does not change the result; a new part has to keep to that.
void graphicToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    bodyToProperties(rSet, r);
    textFrameToProperties(rSet, r);
    if (auto* p = dynamic_cast<const QvxWritingModeItem*>(own(rSet, QDRATTR_TEXTDIRECTION)))
        if (p->GetValue() < std::size(WRITING_MODE_NAMES))
            r.Set("style:writing-mode", WRITING_MODE_NAMES[p->GetValue()]);
    if (auto* p = dynamic_cast<const XFillStyleItem*>(own(rSet, XATTR_FILLSTYLE)))
        if (p->GetValue() < 5)
            r.Set("draw:fill", FILL_NAMES[p->GetValue()]);
    if (auto* p = dynamic_cast<const XFillColorItem*>(own(rSet, XATTR_FILLCOLOR)))
        r.Set("draw:fill-color", ColorText(p->GetColorValue()));
    if (auto* p = dynamic_cast<const XSecondaryFillColorItem*>(own(rSet, XATTR_SECONDARYFILLCOLOR)))
        r.Set("draw:secondary-fill-color", ColorText(p->GetColorValue()));
    // The model keeps transparency and the file opacity: 30 becomes "70%". A value over 100 is cut
    // to 100 and gives "0%" instead of a negative number.
    if (auto* p = dynamic_cast<const XFillTransparenceItem*>(own(rSet, XATTR_FILLTRANSPARENCE)))
        r.Set("draw:opacity", std::to_string(100 - std::min(int(p->GetValue()), 100)) + "%");
    bitmapModeToProperties(rSet, r);
    if (auto* p = dynamic_cast<const XLineStyleItem*>(own(rSet, XATTR_LINESTYLE)))
        if (p->GetValue() < 3)
            r.Set("draw:stroke", STROKE_NAMES[p->GetValue()]);
    // Width 0 is the thinnest line a device can draw. Other programs draw a written 0 as no line
    // at all and an absent width as their thinnest, so 0 is written only where the style would
    // otherwise inherit a wider line; the pool's default is 0, as this office reads an absence.
    if (auto* p = dynamic_cast<const XLineWidthItem*>(own(rSet, XATTR_LINEWIDTH)))
    {
        // The width the style would have without its own: the parent's if there is a parent, else
        // the pool's default. With neither the pointer is null, and an own width of 0 is left out.
        const QfxPoolItem* pInherited =
            rSet.Set().GetParent() ? &rSet.Set().GetParent()->Get(XATTR_LINEWIDTH)
            : rSet.Set().GetPool() ? &rSet.Set().GetPool()->GetDefaultItem(XATTR_LINEWIDTH)
                                   : nullptr;
        const auto* pInheritedWidth = dynamic_cast<const XLineWidthItem*>(pInherited);
        // An own 0 under an inherited 100 is written, an own 0 under an inherited 0 is not, and an
        // own 35 is written in either case.
        if (p->GetValue() != 0 || (pInheritedWidth && pInheritedWidth->GetValue() != 0))
            r.Set("svg:stroke-width", odfio::FormatLength(sal_Int32(p->GetValue())));
    }
    if (auto* p = dynamic_cast<const XLineColorItem*>(own(rSet, XATTR_LINECOLOR)))
        r.Set("svg:stroke-color", ColorText(p->GetColorValue()));
    fontworkToProperties(rSet, r);
    measureToProperties(rSet, r);
}

// A paragraph's direction by its value (0 left to right, 1 right to left, 2 top to bottom, 4 the
// direction around it).
constexpr const char* PARAGRAPH_DIRECTIONS[] = {"lr-tb", "rl-tb", "tb-rl", nullptr, "page"};
constexpr sal_uInt16 PARAGRAPH_RIGHT_TO_LEFT = 1;

// Looks at the set's own direction only. Import likewise knows just the direction in the same
// property list, so start and end are turned by the same rule on both sides.
bool isRightToLeft(const OwnItems& rSet)
{
    const auto* p = dynamic_cast<const QvxFrameDirectionItem*>(own(rSet, EE_PARA_WRITINGDIR));
    return p && p->GetValue() == PARAGRAPH_RIGHT_TO_LEFT;
}

void paragraphToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    if (auto* p = dynamic_cast<const QvxAdjustItem*>(own(rSet, EE_PARA_JUST)))
    {
        // Start and end are the paragraph's own: the right side starts a right-to-left one.
        static constexpr const char* ADJUST[] = {"start", "end", "justify", "center"};
        // The first two entries are swapped so that the side is kept: a right-adjusted paragraph
        // in right-to-left text is written as "start", and import turns "start" back into right
        // there.
        static constexpr const char* ADJUST_RTL[] = {"end", "start", "justify", "center"};
        if (p->GetAdjust() < 4)
            r.Set("fo:text-align", (isRightToLeft(rSet) ? ADJUST_RTL : ADJUST)[p->GetAdjust()]);
    }
    // Value 3 has no name in the table, hence the test for null besides the one for the size.
    if (auto* p = dynamic_cast<const QvxFrameDirectionItem*>(own(rSet, EE_PARA_WRITINGDIR)))
        if (p->GetValue() < std::size(PARAGRAPH_DIRECTIONS) && PARAGRAPH_DIRECTIONS[p->GetValue()])
            r.Set("style:writing-mode", PARAGRAPH_DIRECTIONS[p->GetValue()]);
    if (auto* p = dynamic_cast<const QvxLRSpaceItem*>(own(rSet, EE_PARA_LRSPACE)))
    {
        // The margin is that of the text, with the first line's offset written apart from it,
        // negative when that line hangs out to the left. Import puts the item together again from
        // the two.
        r.Set("fo:margin-left", odfio::FormatLength(sal_Int32(p->GetTxtLeft())));
        r.Set("fo:margin-right", odfio::FormatLength(sal_Int32(p->GetRight())));
        r.Set("fo:text-indent", odfio::FormatLength(p->GetTxtFirstLineOfst()));
    }
    if (auto* p = dynamic_cast<const QvxULSpaceItem*>(own(rSet, EE_PARA_ULSPACE)))
    {
        r.Set("fo:margin-top", odfio::FormatLength(p->GetUpper()));
        r.Set("fo:margin-bottom", odfio::FormatLength(p->GetLower()));
    }
}

void tabStopsToStyle(const OwnItems& rSet, odfio::Style& rStyle)
{
    const auto* p = dynamic_cast<const QvxTabStopItem*>(own(rSet, EE_PARA_TABS));
    if (!p)
        return;
    // The list is made even when the item holds no stops, because import tells the cases apart: it
    // skips an absent list but puts an item for an empty one.
    auto& rTabs = rStyle.oTabStops.emplace();
    for (sal_uInt16 i = 0; i < p->Count(); ++i)
    {
        const QvxTabStop& r = (*p)[i];
        odfio::TabStop t;
        t.aPosition = odfio::FormatLength(sal_Int32(r.nTabPos));
        switch (r.eAdjustment)
        {
        case QVX_TAB_ADJUST_LEFT:
        case QVX_TAB_ADJUST_DEFAULT:
            // Both leave aType untouched. Import reads a type it does not know as a left stop, so
            // a default stop comes back as a left one.
            break;
        case QVX_TAB_ADJUST_RIGHT:
            t.aType = "right";
            break;
        case QVX_TAB_ADJUST_CENTER:
            t.aType = "center";
            break;
        case QVX_TAB_ADJUST_DECIMAL:
            t.aType = "char";
            t.aChar = rtl::OUString(r.cDecimal).toUtf8();
            break;
        }
        // A blank or a zero as fill character means no leader, so no leader text is written.
        if (r.cFill != u' ' && r.cFill != 0)
            t.aLeaderText = rtl::OUString(r.cFill).toUtf8();
        rTabs.push_back(std::move(t));
    }
}

// The font of each script: western, Asian and complex text keep fonts of their own.
struct ScriptFont
{
    sal_uInt16 nWhich;
    const char* pFamily;
    // Read on import when pFamily is missing; export does not write it.
    const char* pName;
};
constexpr ScriptFont SCRIPT_FONTS[] = {
    {EE_CHAR_FONTINFO, "fo:font-family", "style:font-name"},
    {EE_CHAR_FONTINFO_CJK, "style:font-family-asian", "style:font-name-asian"},
    {EE_CHAR_FONTINFO_CTL, "style:font-family-complex", "style:font-name-complex"},
};

// Values that say nothing, such as an empty font name or a posture of ITALIC_DONTKNOW, are not
// written, so a reader keeps what it inherits.
void textToProperties(const OwnItems& rSet, odfio::PropertyList& r)
{
    for (const ScriptFont& rFont : SCRIPT_FONTS)
        if (auto* p = dynamic_cast<const QvxFontItem*>(own(rSet, rFont.nWhich)))
            if (!p->GetFamilyName().isEmpty())
                r.Set(rFont.pFamily, toUtf8(p->GetFamilyName()));
    if (auto* p = dynamic_cast<const QvxFontHeightItem*>(own(rSet, EE_CHAR_FONTHEIGHT)))
        r.Set("fo:font-size", pointsText(p->GetHeight()));
    if (auto* p = dynamic_cast<const QvxWeightItem*>(own(rSet, EE_CHAR_WEIGHT)))
        for (const WeightName& w : WEIGHTS)
            if (w.eWeight == FontWeight(p->GetValue()))
                r.Set("fo:font-weight", w.pName);
    if (auto* p = dynamic_cast<const QvxPostureItem*>(own(rSet, EE_CHAR_ITALIC)))
    {
        const auto e = FontItalic(p->GetValue());
        if (e != ITALIC_DONTKNOW)
            r.Set("fo:font-style", e == ITALIC_NONE     ? "normal"
                                   : e == ITALIC_NORMAL ? "italic"
                                                        : "oblique");
    }
    if (auto* p = dynamic_cast<const QvxUnderlineItem*>(own(rSet, EE_CHAR_UNDERLINE)))
    {
        const auto e = FontUnderline(p->GetValue());
        if (e != UNDERLINE_DONTKNOW)
        {
            // Three styles are told apart here. A double line is "solid" plus the type below; a
            // kind other than none, dotted and double is written as plain "solid" and reads back
            // as single.
            r.Set("style:text-underline-style", e == UNDERLINE_NONE     ? "none"
                                                : e == UNDERLINE_DOTTED ? "dotted"
                                                                        : "solid");
            if (e == UNDERLINE_DOUBLE)
                r.Set("style:text-underline-type", "double");
        }
    }
    // The automatic colour stands for no fixed red, green and blue, so it is not written.
    if (auto* p = dynamic_cast<const QvxColorItem*>(own(rSet, EE_CHAR_COLOR)))
        if (p->GetValue().GetColor() != COL_AUTO)
            r.Set("fo:color", ColorText(p->GetValue()));
}

// False for a property that is missing or is no length. The null test has to come first, as
// ParseLength is given the text itself.
bool lengthOf(const odfio::PropertyList& r, const char* pName, sal_Int32& rOut)
{
    const std::string* p = r.Find(pName);
    return p && odfio::ParseLength(*p, rOut);
}

} // namespace

// Seven characters and the closing zero fill the eight bytes exactly. Red 255, green 128 and blue
// 0 give "#ff8000"; only these three channels are written.
std::string ColorText(const Color& rColor)
{
    char aBuf[8];
    std::snprintf(aBuf, sizeof aBuf, "#%02x%02x%02x", rColor.GetRed(), rColor.GetGreen(),
                  rColor.GetBlue());
    return aBuf;
}

// The three channels arrive packed in one number with red highest: 0xff8000 splits into 255, 128
// and 0, the casts cutting off the higher bits. rOut is set only on success, so callers can test
// and use it in one condition.
bool ParseColor(const std::string& r, Color& rOut)
{
    std::int32_t n = 0;
    if (!odfio::ImportColor(r, n))
        return false;
    rOut = Color(sal_uInt8(n >> 16), sal_uInt8(n >> 8), sal_uInt8(n));
    return true;
}

// Fills only the lists whose bit is set in nGroups. Without pDefinitions the items that refer to
// named definitions are passed over, even when the graphic group is asked for; pPictures is handed
// on as it is.
void ItemsToProperties(const QfxItemSet& rSet, odfio::Style& rStyle, ItemGroups nGroups,
                       std::vector<odfio::DrawDefinition>* pDefinitions,
                       std::vector<odfio::PackagePicture>* pPictures)
{
    const OwnItems aOwn(rSet);
    if (nGroups & ITEMS_GRAPHIC)
        graphicToProperties(aOwn, rStyle.aGraphic);
    if ((nGroups & ITEMS_GRAPHIC) && pDefinitions)
        NamedItemsToProperties(aOwn, rStyle.aGraphic, *pDefinitions, pPictures);
    if (nGroups & ITEMS_PARAGRAPH)
    {
        paragraphToProperties(aOwn, rStyle.aParagraph);
        tabStopsToStyle(aOwn, rStyle);
    }
    if (nGroups & ITEMS_TEXT)
        textToProperties(aOwn, rStyle.aText);
}

namespace
{
// IndexOf gives a negative number for an unknown name, so the position is tested before it is cast
// to the enumeration.
template <class Item, class Enum, size_t N>
void enumToItem(const odfio::PropertyList& r, const char* pName, const char* const (&rNames)[N],
                QfxItemSet& rSet)
{
    if (const std::string* p = r.Find(pName); p && IndexOf(rNames, *p) >= 0)
        rSet.Put(Item(Enum(IndexOf(rNames, *p))));
}

// The sign is not checked here, so a negative shadow offset gets through to its item, unlike the
// text frame lengths further down.
template <class Item>
void lengthToItem(const odfio::PropertyList& r, const char* pName, QfxItemSet& rSet)
{
    if (sal_Int32 n = 0; lengthOf(r, pName, n))
        rSet.Put(Item(n));
}

// Takes the two exact words only; "1" or "True" leaves the item as it was.
template <class Item>
void boolToItem(const odfio::PropertyList& r, const char* pName, QfxItemSet& rSet)
{
    if (const std::string* p = r.Find(pName); p && (*p == "true" || *p == "false"))
        rSet.Put(Item(*p == "true"));
}

// Uses the same names and tables as fontworkToProperties, so a property added to one needs its
// line in the other.
void fontworkToItems(const odfio::PropertyList& r, QfxItemSet& rSet)
{
    enumToItem<XFormTextStyleItem, XFormTextStyle>(r, "draw:fontwork-style", FONTWORK_STYLE_NAMES,
                                                   rSet);
    enumToItem<XFormTextAdjustItem, XFormTextAdjust>(r, "draw:fontwork-adjust",
                                                     FONTWORK_ADJUST_NAMES, rSet);
    lengthToItem<XFormTextDistanceItem>(r, "draw:fontwork-distance", rSet);
    lengthToItem<XFormTextStartItem>(r, "draw:fontwork-start", rSet);
    boolToItem<XFormTextMirrorItem>(r, "draw:fontwork-mirror", rSet);
    boolToItem<XFormTextOutlineItem>(r, "draw:fontwork-outline", rSet);
    enumToItem<XFormTextShadowItem, XFormTextShadow>(r, "draw:fontwork-shadow",
                                                     FONTWORK_SHADOW_NAMES, rSet);
    Color aColor;
    if (const std::string* p = r.Find("draw:fontwork-shadow-color"); p && ParseColor(*p, aColor))
        rSet.Put(XFormTextShadowColorItem(rtl::OUString(), aColor));
    lengthToItem<XFormTextShadowXValItem>(r, "draw:fontwork-shadow-offset-x", rSet);
    lengthToItem<XFormTextShadowYValItem>(r, "draw:fontwork-shadow-offset-y", rSet);
    boolToItem<XFormTextHideFormItem>(r, "draw:fontwork-hide-form", rSet);
}

// Lengths below zero and values not in the table are left out; the item keeps its value.
void textFramePropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet)
{
    for (const FrameProperty& f : FRAME_PROPERTIES)
    {
        const std::string* p = r.Find(f.pName);
        if (!p || !rSet.GetPool())
            continue;
        // The table has ids but no item classes, so a copy of the pool's default supplies the
        // right class and only its value is changed. The copy belongs to pItem and is gone at the
        // end of the round.
        std::unique_ptr<QfxPoolItem> pItem(rSet.GetPool()->GetDefaultItem(f.nWhich).Clone());
        if (!f.pValues)
        {
            sal_Int32 n = 0;
            auto* pLength = dynamic_cast<QfxInt32Item*>(pItem.get());
            if (!pLength || !odfio::ParseLength(*p, n) || n < 0)
                continue;
            pLength->SetValue(n);
        }
        else
        {
            const std::size_t n = choiceOf(f.pValues, f.nValues, *p);
            if (n == f.nValues)
                continue;
            // For flags the position in FLAG_NAMES is the value, 1 being "true". An item that is
            // neither flag nor enumeration is skipped, so that the unchanged default is not put
            // into the set.
            if (auto* pFlag = dynamic_cast<QfxBoolItem*>(pItem.get()))
                pFlag->SetValue(n == 1);
            else if (auto* pChoice = dynamic_cast<QfxEnumItem*>(pItem.get()))
                pChoice->SetEnumValue(sal_uInt16(n));
            else
                continue;
        }
        rSet.Put(*pItem);
    }
}
} // namespace

// Properties are read one by one, so a bad value does not stop the rest. aColor and n are shared
// between them and hold a valid value only right after the call that filled them returned true.
void GraphicPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet,
                              const std::vector<odfio::DrawDefinition>* pDefinitions,
                              const std::vector<odfio::PackagePicture>* pPictures)
{
    Color aColor;
    if (const std::string* p = r.Find("draw:fill"); p && IndexOf(FILL_NAMES, *p) >= 0)
        rSet.Put(XFillStyleItem(XFillStyle(IndexOf(FILL_NAMES, *p))));
    if (const std::string* p = r.Find("draw:fill-color"); p && ParseColor(*p, aColor))
        rSet.Put(XFillColorItem(rtl::OUString(), aColor));
    if (const std::string* p = r.Find("draw:secondary-fill-color"); p && ParseColor(*p, aColor))
        rSet.Put(XSecondaryFillColorItem(rtl::OUString(), aColor));
    // Something has to stand before the percent sign. For a lone "%" strtod would read nothing,
    // give 0 and stop right at the sign, and the test below would take that for an opacity of 0.
    if (const std::string* p = r.Find("draw:opacity"); p && p->size() > 1 && p->back() == '%')
    {
        char* pEnd = nullptr;
        const double f = std::strtod(p->c_str(), &pEnd);
        // The number has to end exactly at the percent sign, so "70 %" is refused. "70%" gives a
        // transparency of 30, and "33.5%" gives 67, rounded from 66.5.
        if (pEnd == p->c_str() + p->size() - 1 && f >= 0 && f <= 100)
            rSet.Put(XFillTransparenceItem(sal_uInt16(std::lround(100 - f))));
    }
    if (const std::string* p = r.Find("style:repeat"); p && IndexOf(REPEAT_NAMES, *p) >= 0)
    {
        const int n = IndexOf(REPEAT_NAMES, *p);
        // Both flags are put each time so that the value overrides inherited ones: "stretch" has
        // to switch tiling off, since tiling wins over stretching on export, and "no-repeat"
        // switches both off.
        rSet.Put(XFillBmpTileItem(n == 0));
        rSet.Put(XFillBmpStretchItem(n == 1));
    }
    if (const std::string* p = r.Find("draw:stroke"); p && IndexOf(STROKE_NAMES, *p) >= 0)
        rSet.Put(XLineStyleItem(XLineStyle(IndexOf(STROKE_NAMES, *p))));
    sal_Int32 n = 0;
    // Zero is taken, as it stands for the thinnest line; negative widths are refused.
    if (lengthOf(r, "svg:stroke-width", n) && n >= 0)
        rSet.Put(XLineWidthItem(n));
    if (const std::string* p = r.Find("svg:stroke-color"); p && ParseColor(*p, aColor))
        rSet.Put(XLineColorItem(rtl::OUString(), aColor));
    bodyPropertiesToItems(r, rSet);
    fontworkToItems(r, rSet);
    textFramePropertiesToItems(r, rSet);
    if (const std::string* p = r.Find("style:writing-mode");
        p && IndexOf(WRITING_MODE_NAMES, *p) >= 0)
        rSet.Put(QvxWritingModeItem(sal_uInt16(IndexOf(WRITING_MODE_NAMES, *p))));
    if (const std::string* p = r.Find("draw:measure-unit"))
        for (const auto& [nUnit, pName] : MEASURE_UNIT_NAMES)
            if (*p == pName)
                rSet.Put(QdrMeasureUnitItem(nUnit));
    boolToItem<QdrMeasureShowUnitItem>(r, "draw:show-unit", rSet);
    // Properties that name a definition need the list to look it up in; a caller without one gets
    // the plain properties alone.
    if (pDefinitions)
        NamedPropertiesToItems(r, *pDefinitions, rSet, pPictures);
}

void ParagraphPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet)
{
    // The direction has to be read before the alignment, which depends on it. Without one in this
    // list the paragraph counts as left to right.
    const std::string* pMode = r.Find("style:writing-mode");
    bool bRightToLeft = false;
    // The null entry is skipped because it cannot be compared with text. The names differ from
    // each other, so at most one matches.
    for (sal_uInt16 n = 0; pMode && n < std::size(PARAGRAPH_DIRECTIONS); ++n)
        if (PARAGRAPH_DIRECTIONS[n] && *pMode == PARAGRAPH_DIRECTIONS[n])
        {
            rSet.Put(QvxFrameDirectionItem(n, EE_PARA_WRITINGDIR));
            bRightToLeft = n == PARAGRAPH_RIGHT_TO_LEFT;
        }
    if (const std::string* p = r.Find("fo:text-align"))
    {
        // Start and end are the paragraph's own sides; left and right are the page's.
        const std::string& a = *p;
        // Left is the fallback: it serves "left", "start" in left-to-right text and words not
        // known here. In right-to-left text "start" gives right and "end" gives left.
        QvxAdjust e = QVX_ADJUST_LEFT;
        if (a == "center")
            e = QVX_ADJUST_CENTER;
        else if (a == "justify")
            e = QVX_ADJUST_BLOCK;
        else if (a == "right")
            e = QVX_ADJUST_RIGHT;
        else if (a == "end")
            e = bRightToLeft ? QVX_ADJUST_LEFT : QVX_ADJUST_RIGHT;
        else if (a == "start" && bRightToLeft)
            e = QVX_ADJUST_RIGHT;
        rSet.Put(QvxAdjustItem(e, EE_PARA_JUST));
    }
    // One item holds the three values, so when just one is given the missing ones are put as 0 and
    // do not keep what is inherited.
    sal_Int32 nLeft = 0, nRight = 0, nIndent = 0;
    const bool bLeft = lengthOf(r, "fo:margin-left", nLeft);
    const bool bRight = lengthOf(r, "fo:margin-right", nRight);
    const bool bIndent = lengthOf(r, "fo:text-indent", nIndent);
    if (bLeft || bRight || bIndent)
    {
        // The indent is cast to short below, so it is limited first: 40000 becomes 32767 and does
        // not wrap to a negative number. The left edge is then reckoned with the limited value
        // too.
        nIndent = std::max<sal_Int32>(-32768, std::min<sal_Int32>(32767, nIndent));
        // The first argument is the edge of the first line and the third that of the text: a
        // margin of 1000 with an indent of -500 gives 500 and 1000.
        rSet.Put(QvxLRSpaceItem(nLeft + nIndent, nRight, nLeft, short(nIndent), EE_PARA_LRSPACE));
    }
    sal_Int32 nTop = 0, nBottom = 0;
    const bool bTop = lengthOf(r, "fo:margin-top", nTop);
    const bool bBottom = lengthOf(r, "fo:margin-bottom", nBottom);
    if (bTop || bBottom)
    {
        // The spacing is passed as unsigned 16-bit numbers, so -50 becomes 0 and 70000 becomes
        // 65535 instead of wrapping. As with the side margins, a missing one of the two is put as
        // 0.
        auto clamp = [](sal_Int32 n) { return sal_uInt16(std::max(0, std::min(65535, n))); };
        rSet.Put(QvxULSpaceItem(clamp(nTop), clamp(nBottom), EE_PARA_ULSPACE));
    }
}

void ForeignPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet)
{
    // Older versions' numbering switch, for the numbering transform to turn into depths.
    if (const std::string* p = r.Find("text:enable-numbering"))
    {
        // The switch is kept as a raw attribute with its prefix, namespace and name; its text is
        // passed on as the file has it.
        QvxXMLAttrContainerItem aItem(EE_PARA_XMLATTRIBS);
        aItem.AddAttr(rtl::OUString(u"text"),
                      rtl::OUString(u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"),
                      rtl::OUString(u"enable-numbering"), rtl::OUString::fromUtf8(*p));
        rSet.Put(aItem);
    }
}

void TextPropertiesToItems(const odfio::PropertyList& r, QfxItemSet& rSet)
{
    // Each script is read on its own, so a script whose properties are missing keeps the font it
    // has while the others change.
    for (const ScriptFont& rFont : SCRIPT_FONTS)
    {
        const std::string* pFamily = r.Find(rFont.pFamily);
        // With no family given, the font's name serves as the family name. An empty family does
        // not lead here; it leaves the script's font alone.
        if (!pFamily)
            pFamily = r.Find(rFont.pName);
        if (!pFamily || pFamily->empty())
            continue;
        std::string aName = *pFamily;
        // Takes the quotes off a name: 'My Sans' with its quotes has nine characters, and the
        // seven from the second on are kept. The size test keeps size() - 2 from wrapping when the
        // text is a single quote mark.
        if (aName.size() >= 2 && (aName.front() == '\'' || aName.front() == '"'))
            aName = aName.substr(1, aName.size() - 2);
        rSet.Put(QvxFontItem(FAMILY_DONTKNOW, rtl::OUString::fromUtf8(aName), rtl::OUString(),
                             PITCH_DONTKNOW, RTL_TEXTENCODING_DONTKNOW, rFont.nWhich));
    }
    sal_Int32 nHeight = 0;
    // A size of 0 or less is no height and leaves the item alone.
    if (lengthOf(r, "fo:font-size", nHeight) && nHeight > 0)
        rSet.Put(QvxFontHeightItem(sal_uInt32(nHeight), 100, EE_CHAR_FONTHEIGHT));
    if (const std::string* p = r.Find("fo:font-weight"); p && weightOf(*p) != WEIGHT_DONTKNOW)
        rSet.Put(QvxWeightItem(weightOf(*p), EE_CHAR_WEIGHT));
    // Text other than these two, "normal" included, gives upright.
    if (const std::string* p = r.Find("fo:font-style"))
        rSet.Put(QvxPostureItem(*p == "italic"    ? ITALIC_NORMAL
                                : *p == "oblique" ? ITALIC_OBLIQUE
                                                  : ITALIC_NONE,
                                EE_CHAR_ITALIC));
    if (const std::string* p = r.Find("style:text-underline-style"))
    {
        FontUnderline e = *p == "none"     ? UNDERLINE_NONE
                          : *p == "dotted" ? UNDERLINE_DOTTED
                                           : UNDERLINE_SINGLE;
        // The type counts only beside a line that is neither none nor dotted. This matches export,
        // which writes a double line as "solid" with the type "double".
        if (e == UNDERLINE_SINGLE && r.Get("style:text-underline-type") == "double")
            e = UNDERLINE_DOUBLE;
        rSet.Put(QvxUnderlineItem(e, EE_CHAR_UNDERLINE));
    }
    Color aColor;
    if (const std::string* p = r.Find("fo:color"); p && ParseColor(*p, aColor))
        rSet.Put(QvxColorItem(aColor, EE_CHAR_COLOR));
}

void TabStopsToItems(const odfio::Style& rStyle, QfxItemSet& rSet)
{
    // An absent list says nothing about tabs, so the set keeps what it has.
    if (!rStyle.oTabStops)
        return;
    QvxTabStopItem aTabs(EE_PARA_TABS);
    for (const odfio::TabStop& t : *rStyle.oTabStops)
    {
        QvxTabStop aStop;
        sal_Int32 nPos = 0;
        // An unreadable position drops this stop alone; those after it are still read.
        if (!odfio::ParseLength(t.aPosition, nPos))
            continue;
        aStop.nTabPos = nPos;
        aStop.eAdjustment = t.aType == "right"    ? QVX_TAB_ADJUST_RIGHT
                            : t.aType == "center" ? QVX_TAB_ADJUST_CENTER
                            : t.aType == "char"   ? QVX_TAB_ADJUST_DECIMAL
                                                  : QVX_TAB_ADJUST_LEFT;
        // One character each; a longer leader text shows its first.
        if (const rtl::OUString aChar = rtl::OUString::fromUtf8(t.aChar); !aChar.isEmpty())
            aStop.cDecimal = aChar[0];
        // Without a leader text cFill keeps the value a new stop starts with.
        if (const rtl::OUString aLeader = rtl::OUString::fromUtf8(t.aLeaderText);
            !aLeader.isEmpty())
            aStop.cFill = aLeader[0];
        aTabs.Insert(aStop);
    }
    rSet.Put(aTabs);
}

// Reads the whole style, with no choice of groups as on export. "style:writing-mode" can stand in
// two of its lists and leads to different items: QvxWritingModeItem from the graphic list,
// QvxFrameDirectionItem from the paragraph list. The lists must therefore not be merged before
// they are read.
void StyleToItems(const odfio::Style& rStyle, QfxItemSet& rSet,
                  const std::vector<odfio::DrawDefinition>* pDefinitions,
                  const std::vector<odfio::PackagePicture>* pPictures)
{
    GraphicPropertiesToItems(rStyle.aGraphic, rSet, pDefinitions, pPictures);
    ParagraphPropertiesToItems(rStyle.aParagraph, rSet);
    TabStopsToItems(rStyle, rSet);
    ForeignPropertiesToItems(rStyle.aParagraph, rSet);
    TextPropertiesToItems(rStyle.aText, rSet);
}

} // namespace qd::odf
