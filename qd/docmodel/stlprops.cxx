// The style sheet's attributes as named properties: one static table from each name to an item of
// the sheet's set, and the property access over it.

#include <docmodel/stlsheet.hxx>

#include <docmodel/stlpool.hxx>

#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/drawing/BitmapMode.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itempropset.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/xitems.hxx>

#include <cstring>

// The style's attributes as named properties: one static table ties each name to an item of
// the sheet's set; a few names are answered here instead.

using namespace com::tav::quor;

namespace
{
// The property table below spells these ids as literals while the methods branch on the constants,
// so the two must carry the same numbers. A number changed on one side alone would send that
// property down the generic item path instead of its special case.
constexpr sal_uInt16 WID_FAMILY = 7999;
constexpr sal_uInt16 WID_DISPLAYNAME = 7998;
// Answered with fixed values and never stored: setting it has no effect, reading it gives false,
// and its state is the default value.
constexpr sal_uInt16 WID_TEXTWRITINGMODE = 1160;
// No item is stored under this id. The mode is put together from the two boolean items for tile
// (1020) and stretch (1029), so each method that handles it has to treat both.
constexpr sal_uInt16 WID_FILLBITMAPMODE = 3945;
constexpr sal_uInt16 WID_NUMBERINGRULES = 3994;
constexpr sal_uInt16 WID_FILLBMPTILE = 1020;
constexpr sal_uInt16 WID_FILLBMPSTRETCH = 1029;
// Member id shared by the table's rows that address an item by its name, such as LineDashName and
// FillGradientName. The same id is handed to QueryValue to ask an item for its name.
constexpr sal_uInt8 MEMBER_NAME = 16;
// help ids of the outline sheets of levels 2 to 9: their numbering comes from level 1
constexpr sal_uInt32 HID_OUTLINE2 = 59856;
// Both ends count: 59856 to 59863 are eight ids, one for each level from 2 to 9.
constexpr sal_uInt32 HID_OUTLINE9 = 59863;

orv::Type tString()
{
    return orv::TypeOf<rtl::OUString>::get();
}
orv::Type tBool()
{
    return orv::TypeOf<bool>::get();
}
orv::Type tLong()
{
    return orv::TypeOf<sal_Int32>::get();
}
orv::Type tShort()
{
    return orv::TypeOf<sal_Int16>::get();
}
orv::Type tFloat()
{
    return orv::TypeOf<float>::get();
}
orv::Type tByte()
{
    return orv::TypeOf<sal_Int8>::get();
}
// Takes the full type name with the leading "[]", unlike tNamed, which takes the short name and
// adds the prefix and module itself.
orv::Type tSeq(const char* pName)
{
    return orv::Type(typelib_TypeClass_SEQUENCE, pName);
}

// One row gives what is needed to describe a type without its C++ header: the short name the
// property table uses, the module that completes the full name, and the type class, which cannot
// be worked out from the name.
struct NamedType
{
    const char* mpShort;
    const char* mpModule;
    typelib_TypeClass meClass;
};

// the published types the table names, with their modules
const NamedType NAMED_TYPES[] = {
    {"LineDash", "drawing", typelib_TypeClass_STRUCT},
    {"LineJoint", "drawing", typelib_TypeClass_ENUM},
    {"LineStyle", "drawing", typelib_TypeClass_ENUM},
    {"PolyPolygonBezierCoords", "drawing", typelib_TypeClass_STRUCT},
    {"RectanglePoint", "drawing", typelib_TypeClass_ENUM},
    {"Hatch", "drawing", typelib_TypeClass_STRUCT},
    {"FillStyle", "drawing", typelib_TypeClass_ENUM},
    {"TextAnimationDirection", "drawing", typelib_TypeClass_ENUM},
    {"TextAnimationKind", "drawing", typelib_TypeClass_ENUM},
    {"TextFitToSizeType", "drawing", typelib_TypeClass_ENUM},
    {"TextHorizontalAdjust", "drawing", typelib_TypeClass_ENUM},
    {"TextVerticalAdjust", "drawing", typelib_TypeClass_ENUM},
    {"ConnectorType", "drawing", typelib_TypeClass_ENUM},
    {"MeasureKind", "drawing", typelib_TypeClass_ENUM},
    {"MeasureTextHorzPos", "drawing", typelib_TypeClass_ENUM},
    {"MeasureTextVertPos", "drawing", typelib_TypeClass_ENUM},
    {"XBitmap", "awt", typelib_TypeClass_INTERFACE},
    {"Gradient", "awt", typelib_TypeClass_STRUCT},
    {"FontSlant", "awt", typelib_TypeClass_ENUM},
    {"Point", "awt", typelib_TypeClass_STRUCT},
    {"LineSpacing", "style", typelib_TypeClass_STRUCT},
    {"WritingMode", "text", typelib_TypeClass_ENUM},
    {"Locale", "lang", typelib_TypeClass_STRUCT},
    {"XNameContainer", "container", typelib_TypeClass_INTERFACE},
    {"XIndexReplace", "container", typelib_TypeClass_INTERFACE},
};

// Turns a short name into a type description by a linear search. "LineDash", for example, finds
// the module "drawing" and becomes the struct "com.tav.quor.drawing.LineDash". The search costs
// little because the only calls come from the static property table, which is filled once.
orv::Type tNamed(const char* pShort)
{
    // This enum is taken from its included header and has no row in NAMED_TYPES, so without this
    // test the name would fall through to the void type.
    if (std::strcmp(pShort, "BitmapMode") == 0)
        return orv::TypeOf<drawing::BitmapMode>::get();
    for (const NamedType& r : NAMED_TYPES)
        if (std::strcmp(pShort, r.mpShort) == 0)
        {
            const rtl::OString aName = rtl::OString("com.tav.quor.") + r.mpModule + "." + pShort;
            return orv::Type(r.meClass, aName.getStr());
        }
    // A name without a row gives the void type and no error, so a new type used in the property
    // table needs its row in NAMED_TYPES first.
    return orv::Type();
}

// Tells the items that are known by a name from those that are plain values. setPropertyValue uses
// it to look such an item up by name, and GetPropertyStateOf uses it to treat a nameless one as
// default. An id given a "Name" row with member id 16 belongs in this list too.
bool isNamedItem(sal_uInt16 nWhich)
{
    switch (nWhich)
    {
    case 1001: // line dash
    case 1004: // line start
    case 1005: // line end
    case 1015: // gradient
    case 1016: // hatch
    case 1017: // bitmap
    case 1024: // transparence gradient
        return true;
    default:
        return false;
    }
}

// Built on first use and then shared by every style sheet. It holds no sheet's values: callers
// pass the item set to read or change along with the table entry.
QvxItemPropertySet& stylePropertySet()
{
    static QvxItemPropertySet s_aSet(QdStyleSheet::GetStylePropertyMap());
    return s_aSet;
}

// Call this after the item set has been changed, so that a listener that reads the sheet in answer
// to the hint sees the new value.
void broadcastDataChanged(QdStyleSheet& rSheet)
{
    rSheet.Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
}

// Being noreturn, it lets callers use the table entry straight after their null test without an
// else branch.
[[noreturn]] void throwUnknown()
{
    throw beans::UnknownPropertyException();
}
} // namespace

const QfxItemPropertyMap* QdStyleSheet::GetStylePropertyMap()
{
    // The columns are name, name length, item id, type, flags and member id. The length is written
    // by hand and must match the name. Several names may share one item and differ only in the
    // member id: CharFontName and CharFontPitch are members 1 and 5 of item 4006. The table is
    // passed on as a bare pointer without a count, so the last row with the empty name has to stay
    // last.
    static const QfxItemPropertyMap s_aMap[] = {
        {"Family", 6, 7999, tString(), QFX_PROPERTY_READONLY, 0},
        {"UserDefinedAttributes", 21, 1087, tNamed("XNameContainer"), 0, 0},
        {"DisplayName", 11, 7998, tString(), QFX_PROPERTY_READONLY, 0},
        {"NumberingRules", 14, 3994, tNamed("XIndexReplace"), 0, 0},
        {"NumberingIsNumber", 17, 3996, tBool(), 0, 0},
        {"Shadow", 6, 1047, tBool(), 0, 0},
        {"ShadowColor", 11, 1048, tLong(), 0, 0},
        {"ShadowTransparence", 18, 1051, tShort(), 0, 0},
        {"ShadowXDistance", 15, 1049, tLong(), 0, 64},
        {"ShadowYDistance", 15, 1050, tLong(), 0, 64},
        {"LineDash", 8, 1001, tNamed("LineDash"), 0, 1},
        {"LineDashName", 12, 1001, tString(), 0, 16},
        {"LineColor", 9, 1003, tLong(), 0, 0},
        {"LineEndCenter", 13, 1009, tBool(), 0, 0},
        {"LineEndWidth", 12, 1007, tLong(), 0, 64},
        {"LineJoint", 9, 1011, tNamed("LineJoint"), 0, 0},
        {"LineStartCenter", 15, 1008, tBool(), 0, 0},
        {"LineStartWidth", 14, 1006, tLong(), 0, 64},
        {"LineStyle", 9, 1000, tNamed("LineStyle"), 0, 0},
        {"LineTransparence", 16, 1010, tShort(), 0, 0},
        {"LineWidth", 9, 1002, tLong(), 0, 64},
        {"LineEnd", 7, 1005, tNamed("PolyPolygonBezierCoords"), QFX_PROPERTY_MAYBEVOID, 0},
        {"LineEndName", 11, 1005, tString(), 0, 16},
        {"LineStart", 9, 1004, tNamed("PolyPolygonBezierCoords"), QFX_PROPERTY_MAYBEVOID, 0},
        {"LineStartName", 13, 1004, tString(), 0, 16},
        {"FillBitmapLogicalSize", 21, 1026, tBool(), 0, 0},
        {"FillBitmapOffsetX", 17, 1027, tLong(), 0, 0},
        {"FillBitmapOffsetY", 17, 1028, tLong(), 0, 0},
        {"FillBitmapPositionOffsetX", 25, 1030, tLong(), 0, 0},
        {"FillBitmapPositionOffsetY", 25, 1031, tLong(), 0, 0},
        {"FillBitmapRectanglePoint", 24, 1021, tNamed("RectanglePoint"), 0, 0},
        {"FillBitmapSizeX", 15, 1022, tLong(), 0, 64},
        {"FillBitmapSizeY", 15, 1023, tLong(), 0, 64},
        {"FillBitmapStretch", 17, 1029, tBool(), 0, 0},
        {"FillBitmapTile", 14, 1020, tBool(), 0, 0},
        {"FillBitmapMode", 14, 3945, tNamed("BitmapMode"), 0, 0},
        {"FillColor", 9, 1014, tLong(), 0, 0},
        {"FillBackground", 14, 1032, tBool(), 0, 0},
        {"FillBitmap", 10, 1017, tNamed("XBitmap"), 0, 8},
        {"FillBitmapName", 14, 1017, tString(), 0, 16},
        {"FillBitmapURL", 13, 1017, tString(), 0, 32},
        {"FillGradientStepCount", 21, 1019, tShort(), 0, 0},
        {"FillGradient", 12, 1015, tNamed("Gradient"), 0, 1},
        {"FillGradientName", 16, 1015, tString(), 0, 16},
        {"FillHatch", 9, 1016, tNamed("Hatch"), 0, 1},
        {"FillHatchName", 13, 1016, tString(), 0, 16},
        {"FillStyle", 9, 1013, tNamed("FillStyle"), 0, 0},
        {"FillTransparence", 16, 1018, tShort(), 0, 0},
        {"FillTransparenceGradient", 24, 1024, tNamed("Gradient"), 0, 1},
        {"FillTransparenceGradientName", 28, 1024, tString(), 0, 16},
        {"FillColor2", 10, 1025, tLong(), 0, 0},
        {"CornerRadius", 12, 1064, tLong(), 0, 64},
        {"TextWritingMode", 15, 1160, tNamed("WritingMode"), 0, 0},
        {"TextAnimationAmount", 19, 1084, tShort(), 0, 0},
        {"TextAnimationCount", 18, 1082, tShort(), 0, 0},
        {"TextAnimationDelay", 18, 1083, tShort(), 0, 0},
        {"TextAnimationDirection", 22, 1079, tNamed("TextAnimationDirection"), 0, 0},
        {"TextAnimationKind", 17, 1078, tNamed("TextAnimationKind"), 0, 0},
        {"TextAnimationStartInside", 24, 1080, tBool(), 0, 0},
        {"TextAnimationStopInside", 23, 1081, tBool(), 0, 0},
        {"TextAutoGrowHeight", 18, 1066, tBool(), 0, 0},
        {"TextAutoGrowWidth", 17, 1076, tBool(), 0, 0},
        {"TextContourFrame", 16, 1085, tBool(), 0, 0},
        {"TextFitToSize", 13, 1067, tNamed("TextFitToSizeType"), 0, 0},
        {"TextHorizontalAdjust", 20, 1077, tNamed("TextHorizontalAdjust"), 0, 0},
        {"TextLeftDistance", 16, 1068, tLong(), 0, 64},
        {"TextLowerDistance", 17, 1071, tLong(), 0, 64},
        {"TextMaximumFrameHeight", 22, 1073, tLong(), 0, 64},
        {"TextMaximumFrameWidth", 21, 1075, tLong(), 0, 64},
        {"TextMinimumFrameHeight", 22, 1065, tLong(), 0, 64},
        {"TextMinimumFrameWidth", 21, 1074, tLong(), 0, 64},
        {"TextRightDistance", 17, 1069, tLong(), 0, 64},
        {"TextUpperDistance", 17, 1070, tLong(), 0, 64},
        {"FontIndependentLineSpacing", 26, 1088, tBool(), 0, 0},
        {"TextVerticalAdjust", 18, 1072, tNamed("TextVerticalAdjust"), 0, 0},
        {"TextWordWrap", 12, 1089, tBool(), 0, 0},
        {"CharHeight", 10, 4007, tFloat(), 0, 129},
        {"CharScaleWidth", 14, 4008, tShort(), 0, 0},
        {"CharFontName", 12, 4006, tString(), 0, 1},
        {"CharFontStyleName", 17, 4006, tString(), 0, 2},
        {"CharFontFamily", 14, 4006, tShort(), 0, 3},
        {"CharFontCharSet", 15, 4006, tShort(), 0, 4},
        {"CharFontPitch", 13, 4006, tShort(), 0, 5},
        {"CharPosture", 11, 4012, tNamed("FontSlant"), 0, 1},
        {"CharWeight", 10, 4009, tFloat(), 0, 1},
        {"CharLocale", 10, 4019, tNamed("Locale"), 0, 1},
        {"CharColor", 9, 4005, tLong(), 0, 0},
        {"CharEscapement", 14, 4015, tShort(), 0, 0},
        {"CharUnderline", 13, 4010, tShort(), 0, 1},
        {"CharUnderlineColor", 18, 4010, tLong(), 0, 2},
        {"CharUnderlineHasColor", 21, 4010, tBool(), 0, 3},
        {"CharOverline", 12, 4034, tShort(), 0, 1},
        {"CharOverlineColor", 17, 4034, tLong(), 0, 2},
        {"CharOverlineHasColor", 20, 4034, tBool(), 0, 3},
        {"CharCrossedOut", 14, 4011, tBool(), 0, 0},
        {"CharStrikeout", 13, 4011, tShort(), 0, 1},
        {"CharShadowed", 12, 4014, tBool(), 0, 0},
        {"CharContoured", 13, 4013, tBool(), 0, 0},
        {"CharEscapementHeight", 20, 4015, tByte(), 0, 1},
        {"CharAutoKerning", 15, 4016, tBool(), 0, 0},
        {"CharKerning", 11, 4017, tShort(), 0, 0},
        {"CharWordMode", 12, 4018, tBool(), 0, 0},
        {"CharEmphasis", 12, 4030, tShort(), 0, 0},
        {"CharHeightAsian", 15, 4024, tFloat(), 0, 129},
        {"CharFontNameAsian", 17, 4022, tString(), 0, 1},
        {"CharFontStyleNameAsian", 22, 4022, tString(), 0, 2},
        {"CharFontFamilyAsian", 19, 4022, tShort(), 0, 3},
        {"CharFontCharSetAsian", 20, 4022, tShort(), 0, 4},
        {"CharFontPitchAsian", 18, 4022, tShort(), 0, 5},
        {"CharPostureAsian", 16, 4028, tNamed("FontSlant"), 0, 1},
        {"CharWeightAsian", 15, 4026, tFloat(), 0, 1},
        {"CharLocaleAsian", 15, 4020, tNamed("Locale"), 0, 1},
        {"CharHeightComplex", 17, 4025, tFloat(), 0, 129},
        {"CharFontNameComplex", 19, 4023, tString(), 0, 1},
        {"CharFontStyleNameComplex", 24, 4023, tString(), 0, 2},
        {"CharFontFamilyComplex", 21, 4023, tShort(), 0, 3},
        {"CharFontCharSetComplex", 22, 4023, tShort(), 0, 4},
        {"CharFontPitchComplex", 20, 4023, tShort(), 0, 5},
        {"CharPostureComplex", 18, 4029, tNamed("FontSlant"), 0, 1},
        {"CharWeightComplex", 17, 4027, tFloat(), 0, 1},
        {"CharLocaleComplex", 17, 4021, tNamed("Locale"), 0, 1},
        {"CharRelief", 10, 4031, tShort(), 0, 0},
        {"ParaAdjust", 10, 4003, tShort(), 0, 0},
        {"ParaBottomMargin", 16, 4001, tLong(), 0, 68},
        {"ParaIsHyphenation", 17, 3995, tBool(), 0, 0},
        {"ParaLastLineAdjust", 18, 4003, tShort(), 0, 1},
        {"ParaLeftMargin", 14, 4000, tLong(), 0, 75},
        {"ParaLineSpacing", 15, 4002, tNamed("LineSpacing"), 0, 0},
        {"ParaRightMargin", 15, 4000, tLong(), 0, 69},
        {"ParaTabStops", 12, 4004, tSeq("[]com.tav.quor.style.TabStop"), 0, 0},
        {"ParaTopMargin", 13, 4001, tLong(), 0, 67},
        {"ParaFirstLineIndent", 19, 4000, tLong(), 0, 72},
        {"ParaIsHangingPunctuation", 24, 3991, tBool(), 0, 0},
        {"ParaIsCharacterDistance", 23, 3993, tBool(), 0, 0},
        {"ParaIsForbiddenRules", 20, 3992, tBool(), 0, 0},
        {"WritingMode", 11, 3989, tShort(), 0, 0},
        {"EdgeKind", 8, 1091, tNamed("ConnectorType"), 0, 0},
        {"EdgeNode1HorzDist", 17, 1092, tLong(), 0, 0},
        {"EdgeNode1VertDist", 17, 1093, tLong(), 0, 0},
        {"EdgeNode2HorzDist", 17, 1094, tLong(), 0, 0},
        {"EdgeNode2VertDist", 17, 1095, tLong(), 0, 0},
        {"MeasureBelowReferenceEdge", 25, 1110, tBool(), 0, 0},
        {"MeasureFormatString", 19, 1117, tString(), 0, 0},
        {"MeasureHelpLine1Length", 22, 1108, tLong(), 0, 64},
        {"MeasureHelpLine2Length", 22, 1109, tLong(), 0, 64},
        {"MeasureHelpLineDistance", 23, 1107, tLong(), 0, 64},
        {"MeasureHelpLineOverhang", 23, 1106, tLong(), 0, 64},
        {"MeasureKind", 11, 1102, tNamed("MeasureKind"), 0, 0},
        {"MeasureLineDistance", 19, 1105, tLong(), 0, 64},
        {"MeasureOverhang", 15, 1113, tLong(), 0, 64},
        {"MeasureUnit", 11, 1114, tLong(), 0, 0},
        {"MeasureShowUnit", 15, 1116, tBool(), 0, 0},
        {"MeasureTextAutoAngle", 20, 1118, tBool(), 0, 0},
        {"MeasureTextAutoAngleView", 24, 1119, tLong(), 0, 0},
        {"MeasureTextFixedAngle", 21, 1121, tLong(), 0, 0},
        {"MeasureTextHorizontalPosition", 29, 1103, tNamed("MeasureTextHorzPos"), 0, 0},
        {"MeasureTextIsFixedAngle", 23, 1120, tBool(), 0, 0},
        {"MeasureTextRotate90", 19, 1111, tBool(), 0, 0},
        {"MeasureTextUpsideDown", 21, 1112, tBool(), 0, 0},
        {"MeasureTextVerticalPosition", 27, 1104, tNamed("MeasureTextVertPos"), 0, 0},
        {"MeasureDecimalPlaces", 20, 1122, tShort(), 0, 0},
        {"StartPosition", 13, 3940, tNamed("Point"), 0, 0},
        {"EndPosition", 11, 3941, tNamed("Point"), 0, 0},
        {"", 0, 0, orv::Type(), 0, 0},
    };
    return s_aMap;
}

const QfxItemPropertyMap* QdStyleSheet::FindStylePropertyEntry(const rtl::OUString& rName)
{
    // Gives null for a name the table does not hold; the property methods below turn that into the
    // unknown-property exception.
    return stylePropertySet().getPropertyMapEntry(rName);
}

// ---------------------------------------------------------------------------- XPropertySet

orv::Reference<beans::XPropertySetInfo> QdStyleSheet::getPropertySetInfo()
{
    ThrowIfDisposed();
    return stylePropertySet().getPropertySetInfo();
}

// Sets one named property of the sheet by its item (converted through the property map),
// refusing unknown names and read-only ones, and tells the sheet's listeners once.
void QdStyleSheet::setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();

    const QfxItemPropertyMap* pEntry = FindStylePropertyEntry(rName);
    if (!pEntry)
        throwUnknown();
    // The value is accepted and dropped without a look at its type, so a caller that sets a whole
    // list of properties is not stopped by this one.
    if (pEntry->nWID == WID_TEXTWRITINGMODE)
        return;
    // the display name has no item to change: refused like the family
    if (pEntry->nWID == WID_FAMILY || pEntry->nWID == WID_DISPLAYNAME)
        throw beans::PropertyVetoException();
    if (pEntry->nWID == WID_NUMBERINGRULES && GetFamily() == QFX_STYLE_FAMILY_PAGE)
    {
        // A request to number an outline sheet below the first level is ignored without an
        // exception. A sheet with help id 59857, which is level 3, returns here with its items
        // untouched. The file name is only an out parameter that GetHelpId requires; its content
        // is not used.
        rtl::OUString aFile;
        const sal_uInt32 nHelpId = GetHelpId(aFile);
        if (nHelpId >= HID_OUTLINE2 && nHelpId <= HID_OUTLINE9)
            return;
    }

    QfxItemSet& rStyleSet = GetItemSet();

    if (pEntry->nWID == WID_FILLBITMAPMODE)
    {
        // Both items are written each time, because reading the mode needs both to be set. REPEAT
        // gives tile true and stretch false, STRETCH gives the reverse, and NO_REPEAT makes both
        // false. A value of another type throws before either item is touched.
        drawing::BitmapMode eMode = drawing::BitmapMode_REPEAT;
        if (!(rValue >>= eMode))
            throw lang::IllegalArgumentException();
        rStyleSet.Put(XFillBmpStretchItem(eMode == drawing::BitmapMode_STRETCH));
        rStyleSet.Put(XFillBmpTileItem(eMode == drawing::BitmapMode_REPEAT));
        return;
    }

    QfxItemPool& rPool = *rStyleSet.GetPool();
    // A working set that has room for this one item. The new value is built here first, so when a
    // conversion below throws, the half-made item never reaches the sheet.
    QfxItemSet aSet(rPool, pEntry->nWID, pEntry->nWID);
    // Copies the item only when the sheet sets it itself; the false keeps parent sheets out of the
    // search. It is a lambda because it runs a second time once the default numbering has been put
    // into the sheet.
    auto copyOwnItem = [&]
    {
        const QfxPoolItem* pItem = nullptr;
        if (rStyleSet.GetItemState(pEntry->nWID, false, &pItem) == QFX_ITEM_SET && pItem)
            aSet.Put(*pItem, pEntry->nWID);
    };
    copyOwnItem();
    // A property may cover just one member of an item, so there must be a complete item to start
    // from. Setting CharFontPitch on a sheet without its own font item starts from the pool's
    // default font, changes member 5 and then stores the whole font in the sheet. The start value
    // is the pool default, not the parent's item.
    if (aSet.Count() == 0)
    {
        if (pEntry->nWID == WID_NUMBERINGRULES)
        {
            Font aBulletFont;
            // This writes the numbering into the sheet itself, not into the working set, which is
            // why the own item is copied again afterwards. For a sheet that gets no default
            // numbering the working set stays empty. The font is only a work object for the call
            // and is dropped here.
            QdStyleSheetPool::SetDefaultNumbering(*this, aBulletFont);
            copyOwnItem();
        }
        else
        {
            const QfxPoolItem& rDefault = rPool.GetDefaultItem(pEntry->nWID);
            // A default that carries a different id is not used as the start value, and the
            // working set then stays empty.
            if (rDefault.Which() == pEntry->nWID)
                aSet.Put(rDefault, pEntry->nWID);
        }
    }

    // A named item can be chosen by its name alone, as with FillGradientName. The name has to be
    // resolved to the real gradient, dash or bitmap, which the generic property access in the
    // other branch is not asked to do.
    if (pEntry->nMemberId == MEMBER_NAME && isNamedItem(pEntry->nWID))
    {
        rtl::OUString aName;
        if (!(rValue >>= aName))
            throw lang::IllegalArgumentException();
        // an unknown name leaves the item as it was
        auto* pStylePool = dynamic_cast<QdStyleSheetPool*>(&GetPool());
        // The pool knows its document only through the narrow QdStyleSheetPoolDocument interface,
        // so the drawing model is reached by a cast. The model argument is null when the sheet
        // lives in another kind of pool, when the pool has no document, or when the document is no
        // QdrModel.
        QvxShape::SetFillAttribute(pEntry->nWID, aName, aSet,
                                   pStylePool ? dynamic_cast<QdrModel*>(pStylePool->GetDocument())
                                              : nullptr);
    }
    else
    {
        // The table entry supplies the type and the member id, so that only the addressed part of
        // the item in the working set is changed.
        stylePropertySet().setPropertyValue(*pEntry, rValue, aSet);
    }

    rStyleSet.Put(aSet);
    broadcastDataChanged(*this);
}

orv::Any QdStyleSheet::getPropertyValue(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();

    const QfxItemPropertyMap* pEntry = FindStylePropertyEntry(rName);
    if (!pEntry)
        throwUnknown();

    switch (pEntry->nWID)
    {
    case WID_FAMILY:
        if (GetFamily() == QFX_STYLE_FAMILY_PAGE)
        {
            // A page sheet answers with its layout name rather than a family name.
            // "Default~LT~Title" has the separator at position 7 and gives "Default"; a name
            // without the separator is returned whole.
            const rtl::OUString aName = GetName();
            const sal_Int32 nPos = aName.indexOf("~LT~");
            return orv::Any(nPos < 0 ? aName : aName.copy(0, nPos));
        }
        return orv::Any(GetFamilyString(GetFamily()));
    case WID_DISPLAYNAME:
        return orv::Any(GetDisplayName());
    case WID_TEXTWRITINGMODE:
        return orv::Any(false);
    case WID_FILLBITMAPMODE:
    {
        QfxItemSet& rStyleSet = GetItemSet();
        const QfxPoolItem* pStretch = nullptr;
        const QfxPoolItem* pTile = nullptr;
        // Items inherited from a parent sheet count here, but both must be found. If only one of
        // them is set anywhere in the chain, the answer is an empty value and not a guessed mode.
        if (rStyleSet.GetItemState(WID_FILLBMPSTRETCH, true, &pStretch) != QFX_ITEM_SET ||
            rStyleSet.GetItemState(WID_FILLBMPTILE, true, &pTile) != QFX_ITEM_SET || !pStretch ||
            !pTile)
            return orv::Any();
        // Tile is tested before stretch, so REPEAT wins should both be true. NO_REPEAT remains
        // when both are false, which matches what setPropertyValue writes for it.
        drawing::BitmapMode eMode = drawing::BitmapMode_NO_REPEAT;
        if (static_cast<const XFillBmpTileItem*>(pTile)->GetValue())
            eMode = drawing::BitmapMode_REPEAT;
        else if (static_cast<const XFillBmpStretchItem*>(pStretch)->GetValue())
            eMode = drawing::BitmapMode_STRETCH;
        return orv::Any(eMode);
    }
    default:
        break;
    }

    orv::Any aValue = stylePropertySet().getPropertyValue(*pEntry, GetItemSet());
    sal_Int32 nLong = 0;
    // An item may hand back a 32-bit number for a property the table declares as 16-bit, and
    // callers should get the declared type. A sal_Int32 of 3 becomes a sal_Int16 of 3; a number
    // outside the 16-bit range would lose its upper bits. Values of other types pass through
    // unchanged.
    if (pEntry->aType.equals(orv::TypeOf<sal_Int16>::get()) &&
        aValue.getValueType().equals(orv::TypeOf<sal_Int32>::get()) && (aValue >>= nLong))
        aValue <<= sal_Int16(nLong);
    return aValue;
}

// Listeners handed in here are not kept and so never called. Changes are announced through the
// sheet's own data-changed broadcast instead.
void QdStyleSheet::addPropertyChangeListener(const rtl::OUString&,
                                             const orv::Reference<beans::XPropertyChangeListener>&)
{
}

void QdStyleSheet::removePropertyChangeListener(
    const rtl::OUString&, const orv::Reference<beans::XPropertyChangeListener>&)
{
}

// Nothing is kept here either: a veto comes from setPropertyValue itself, for the two read-only
// names, and not from a listener.
void QdStyleSheet::addVetoableChangeListener(const rtl::OUString&,
                                             const orv::Reference<beans::XVetoableChangeListener>&)
{
}

void QdStyleSheet::removeVetoableChangeListener(
    const rtl::OUString&, const orv::Reference<beans::XVetoableChangeListener>&)
{
}

// ---------------------------------------------------------------------------- XPropertyState

beans::PropertyState QdStyleSheet::GetPropertyStateOf(const rtl::OUString& rName)
{
    // Takes no lock and makes no disposed check; both public callers do that first. This lets
    // getPropertyStates ask for many names under a single lock.
    const QfxItemPropertyMap* pEntry = FindStylePropertyEntry(rName);
    if (!pEntry)
        throwUnknown();

    switch (pEntry->nWID)
    {
    case WID_FAMILY:
        return beans::PropertyState_DIRECT_VALUE;
    case WID_TEXTWRITINGMODE:
        return beans::PropertyState_DEFAULT_VALUE;
    case WID_FILLBITMAPMODE:
    {
        // Either item set in the sheet itself is enough for a direct value, although reading the
        // mode needs both. A mode that comes only from a parent sheet is reported as ambiguous,
        // not as default.
        QfxItemSet& rStyleSet = GetItemSet();
        if (rStyleSet.GetItemState(WID_FILLBMPSTRETCH, false) == QFX_ITEM_SET ||
            rStyleSet.GetItemState(WID_FILLBMPTILE, false) == QFX_ITEM_SET)
            return beans::PropertyState_DIRECT_VALUE;
        return beans::PropertyState_AMBIGUOUS_VALUE;
    }
    default:
        break;
    }

    QfxItemSet& rStyleSet = GetItemSet();
    // Only the sheet's own items decide, so an attribute that is merely inherited does not count
    // as a direct value.
    switch (rStyleSet.GetItemState(pEntry->nWID, false))
    {
    case QFX_ITEM_SET:
    case QFX_ITEM_READONLY:
        if (isNamedItem(pEntry->nWID))
        {
            // a named item without a name is as good as the default
            const QfxPoolItem* pItem = nullptr;
            rtl::OUString aName;
            // The outcome holds for every property that shares the item: LineStart and
            // LineStartName both rest on item 1004, so an unnamed line start makes both report the
            // default.
            if (rStyleSet.GetItemState(pEntry->nWID, true, &pItem) != QFX_ITEM_SET || !pItem)
                return beans::PropertyState_DEFAULT_VALUE;
            orv::Any aValue;
            // The order matters: the item must deliver its name before it can be extracted as a
            // string, and only then can it be tested for being empty. A failure at any of the
            // three steps counts as having no name.
            if (!pItem->QueryValue(aValue, MEMBER_NAME) || !(aValue >>= aName) || aName.isEmpty())
                return beans::PropertyState_DEFAULT_VALUE;
        }
        return beans::PropertyState_DIRECT_VALUE;
    case QFX_ITEM_DEFAULT:
        return beans::PropertyState_DEFAULT_VALUE;
    default:
        return beans::PropertyState_AMBIGUOUS_VALUE;
    }
}

beans::PropertyState QdStyleSheet::getPropertyState(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    return GetPropertyStateOf(rName);
}

orv::Sequence<beans::PropertyState>
QdStyleSheet::getPropertyStates(const orv::Sequence<rtl::OUString>& rNames)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // The states come back in the order of the names, and an empty list gives an empty answer. One
    // unknown name throws, and the caller then gets no states at all.
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aStates.getArray()[i] = GetPropertyStateOf(rNames[i]);
    return aStates;
}

void QdStyleSheet::setPropertyToDefault(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();

    const QfxItemPropertyMap* pEntry = FindStylePropertyEntry(rName);
    if (!pEntry)
        throwUnknown();

    QfxItemSet& rStyleSet = GetItemSet();
    if (pEntry->nWID == WID_FILLBITMAPMODE)
    {
        // Both halves of the mode have to go; if one stayed behind, the sheet would still report a
        // direct value for it.
        rStyleSet.ClearItem(WID_FILLBMPSTRETCH);
        rStyleSet.ClearItem(WID_FILLBMPTILE);
    }
    else if (rStyleSet.GetItemState(pEntry->nWID, false) != QFX_ITEM_UNKNOWN)
    {
        // Clearing works on the whole item, so the other properties that share it are reset as
        // well: putting CharFontName back to default also drops the sheet's own font family,
        // character set and pitch. An id the set does not know is skipped.
        rStyleSet.ClearItem(pEntry->nWID);
    }
    // The hint goes out whether or not there was an item to clear.
    broadcastDataChanged(*this);
}

orv::Any QdStyleSheet::getPropertyDefault(const rtl::OUString& rName)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();

    const QfxItemPropertyMap* pEntry = FindStylePropertyEntry(rName);
    if (!pEntry)
        throwUnknown();

    switch (pEntry->nWID)
    {
    case WID_FAMILY:
        return orv::Any(GetFamilyString(GetFamily()));
    case WID_DISPLAYNAME:
        return orv::Any(GetDisplayName());
    case WID_TEXTWRITINGMODE:
        return orv::Any(false);
    case WID_FILLBITMAPMODE:
        return orv::Any(drawing::BitmapMode_REPEAT);
    default:
        break;
    }
    // An empty set over the same pool, covering just this item and given no parent, makes the
    // ordinary property access answer with the pool's default. Reading the sheet's own set here
    // would give its current value instead.
    QfxItemSet aEmpty(*GetItemSet().GetPool(), pEntry->nWID, pEntry->nWID);
    return stylePropertySet().getPropertyValue(*pEntry, aEmpty);
}
