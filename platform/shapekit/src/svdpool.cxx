// The drawing layer's and the edit engine's item pools with their defaults.
#include <shapekit/svdpool.hxx>

#include <shapekit/e3ditems.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xfillplaceitems.hxx>
#include <shapekit/xftitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xlinejointitem.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xsecondaryfillitem.hxx>
#include <shapekit/boxitem.hxx>
#include <shapekit/xmlcnitm.hxx>

#include <itemstore/items.hxx>

#include <array>

namespace
{
using Defaults = std::vector<std::unique_ptr<QfxPoolItem>>;

// Every attribute is poolable; the command slots are those the attribute commands travel as.
template <sal_uInt16 First, sal_uInt16 Last>
const QfxItemInfo* makeInfos(std::initializer_list<std::pair<sal_uInt16, sal_uInt16>> slots)
{
    // The table is built once per First/Last pair, on the first call, and the lambda reads the
    // slots only then. A later call with the same range but other slots would get the first table
    // back unchanged, so each range needs one fixed slot list. The drawing and edit engine ranges
    // are separate instantiations with separate tables.
    static std::array<QfxItemInfo, Last - First + 1> infos = [&]
    {
        // Both ends of the range count, hence the + 1: a range from 10 to 14 needs five entries.
        std::array<QfxItemInfo, Last - First + 1> a{};
        // Flags go in before the slots, so an id that no slot list names still ends up poolable,
        // with slot 0.
        for (QfxItemInfo& info : a)
            info = QfxItemInfo{0, QFX_ITEM_POOLABLE};
        // Ids are turned into offsets from First without a range check. An id outside First to
        // Last would write beyond the array, so list only ids of the pool's own range.
        for (const auto& [which, slot] : slots)
            a[which - First]._nSID = slot;
        return a;
    }();
    // The array is static, so the pointer stays valid after the return and every pool of the same
    // kind is given the same table.
    return infos.data();
}

// Slot numbers are tied to ids by pairs, not by position, so the order of the rows is free. A
// drawing id missing here keeps slot 0 but can still have a default.
const QfxItemInfo* drawingInfos()
{
    return makeInfos<QDRATTR_START, QDRATTR_END>({
        {XATTR_FILLSTYLE, 10164},        {XATTR_FILLCOLOR, 10165},
        {XATTR_FILLGRADIENT, 10166},     {XATTR_FILLHATCH, 10167},
        {XATTR_FILLBITMAP, 10168},       {XATTR_LINESTYLE, 10169},
        {XATTR_LINEDASH, 10170},         {XATTR_LINEWIDTH, 10171},
        {XATTR_LINECOLOR, 10172},        {XATTR_LINESTART, 10173},
        {XATTR_LINEEND, 10174},          {XATTR_FORMTXTSTYLE, 10257},
        {XATTR_FORMTXTADJUST, 10258},    {XATTR_FORMTXTDISTANCE, 10259},
        {XATTR_FORMTXTSTART, 10260},     {XATTR_FORMTXTMIRROR, 10261},
        {XATTR_FORMTXTOUTLINE, 10262},   {XATTR_FORMTXTSHADOW, 10263},
        {XATTR_FORMTXTSHDWCOLOR, 10264}, {XATTR_FORMTXTSHDWXVAL, 10265},
        {XATTR_FORMTXTSHDWYVAL, 10266},  {XATTR_FORMTXTSTDFORM, 10267},
        {XATTR_FORMTXTHIDEFORM, 10268},
    });
}

// Only these two paragraph attributes get a slot; every other edit engine id stays at 0.
const QfxItemInfo* editEngineInfos()
{
    return makeInfos<EE_ITEMS_FIRST, EE_ITEMS_END>(
        {{EE_PARA_LRSPACE, 10043}, {EE_PARA_TABS, 10002}});
}

// Hands the defaults to the pool as an array over its whole range (null where an id has none).
void install(QfxItemPool& pool, Defaults& defaults)
{
    // One entry per id, both ends included, so that an entry's index is its id minus the first id.
    // With a range from 10 to 14 there are five entries, and an item with id 12 lands at index 2.
    std::vector<QfxPoolItem*> array(pool.GetLastWhich() - pool.GetFirstWhich() + 1, nullptr);
    // Each item says itself where it belongs, which is why the lists need no order. Its id must
    // lie in the pool's range, as the index is not checked. If two items share an id, the later
    // one takes the entry and the earlier one merely stays in the list. The array holds plain
    // pointers; the list keeps ownership.
    for (const auto& item : defaults)
        array[item->Which() - pool.GetFirstWhich()] = item.get();
    pool.SetDefaults(array.data());
}

// The graphic attributes: every one leaves the graphic as it is.
void addGraphicDefaults(Defaults& d)
{
    // The new item goes straight into a unique_ptr in the list, which owns it from then on.
    auto add = [&d](QfxPoolItem* item) { d.emplace_back(item); };
    for (sal_uInt16 nWhich : {QDRATTR_GRAFRED, QDRATTR_GRAFGREEN, QDRATTR_GRAFBLUE,
                              QDRATTR_GRAFLUMINANCE, QDRATTR_GRAFCONTRAST})
        add(new QfxInt16Item(nWhich, 0));
    // Gamma's neutral value is 100, unlike the zeros of the attributes around it.
    add(new QfxUInt32Item(QDRATTR_GRAFGAMMA, 100));
    add(new QfxUInt16Item(QDRATTR_GRAFTRANSPARENCE, 0));
    add(new QfxBoolItem(QDRATTR_GRAFINVERT, false));
    add(new QfxUInt16Item(QDRATTR_GRAFMODE, GRAPHICDRAWMODE_STANDARD));
    // A crop of 0 on all four sides cuts nothing off.
    for (sal_uInt16 nWhich : {QDRATTR_GRAFCROP_LEFT, QDRATTR_GRAFCROP_TOP, QDRATTR_GRAFCROP_RIGHT,
                              QDRATTR_GRAFCROP_BOTTOM})
        add(new QfxInt32Item(nWhich, 0));
}

// The default of every drawing attribute the objects, the painter and the dialogs read: a list
// of items, one per which-id, in no particular order.
void addDrawingDefaults(Defaults& d)
{
    // Most classes below set their own id, so only the value is passed. The generic ones take the
    // id as an argument too.
    auto add = [&d](QfxPoolItem* item) { d.emplace_back(item); };
    add(new XLineStyleItem(XLINE_SOLID));
    add(new XLineWidthItem(0));
    add(new XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
    add(new XLineStartWidthItem(200));
    add(new XLineEndWidthItem(200));
    add(new XLineStartCenterItem(false));
    add(new XLineEndCenterItem(false));
    add(new XLineTransparenceItem(0));
    add(new XLineJointItem(XLINEJOINT_ROUND));
    add(new XFillStyleItem(XFILL_SOLID));
    add(new XFillColorItem(rtl::OUString(), Color(RGB_COLORDATA(0x99, 0xCC, 0xFF))));
    add(new XFillTransparenceItem(0));
    add(new XLineDashItem());
    add(new XLineStartItem());
    add(new XLineEndItem());
    add(new XFillGradientItem());
    add(new XFillFloatTransparenceItem());
    add(new XFillHatchItem());
    add(new XFillBitmapItem());
    add(new QvxBoxItem());
    add(new XFillBmpTileItem(true));
    add(new XFillBmpStretchItem(true));
    add(new XGradientStepCountItem(0));
    add(new XFillBmpPosItem(RP_MM));
    add(new XFillBmpSizeXItem(0));
    add(new XFillBmpSizeYItem(0));
    add(new XFillBmpSizeLogItem(true));
    add(new XFillBmpTileOffsetXItem(0));
    add(new XFillBmpTileOffsetYItem(0));
    add(new XFillBmpPosOffsetXItem(0));
    add(new XFillBmpPosOffsetYItem(0));
    add(new XFillBackgroundItem(false));
    add(new XSecondaryFillColorItem(rtl::OUString(), Color(RGB_COLORDATA(0x72, 0x9F, 0xCF))));

    add(new XFormTextStyleItem(XFT_NONE));
    add(new XFormTextAdjustItem(XFT_CENTER));
    add(new XFormTextDistanceItem(0));
    add(new XFormTextStartItem(0));
    add(new XFormTextMirrorItem(false));
    add(new XFormTextOutlineItem(false));
    add(new XFormTextShadowItem(XFTSHADOW_NONE));
    add(new XFormTextShadowColorItem(rtl::OUString(), Color(COL_GRAY)));
    add(new XFormTextShadowXValItem(100));
    add(new XFormTextShadowYValItem(100));
    add(new XFormTextStdFormItem(XFTFORM_NONE));
    add(new XFormTextHideFormItem(false));

    add(new QdrShadowItem(false));
    add(new QdrShadowColorItem(rtl::OUString(), Color(COL_GRAY)));
    add(new QdrShadowXDistItem(0));
    add(new QdrShadowYDistItem(0));
    add(new QdrShadowTransparenceItem(0));

    add(new QdrEckenradiusItem(0));
    add(new QdrTextMinFrameHeightItem(0));
    add(new QdrTextAutoGrowHeightItem(true));
    add(new QdrTextFitToSizeTypeItem(QDRTEXTFIT_NONE));
    add(new QdrTextLeftDistItem(0));
    add(new QdrTextRightDistItem(0));
    add(new QdrTextUpperDistItem(0));
    add(new QdrTextLowerDistItem(0));
    add(new QdrTextVertAdjustItem(QDRTEXTVERTADJUST_TOP));
    add(new QdrTextMaxFrameHeightItem(0));
    add(new QdrTextMinFrameWidthItem(0));
    add(new QdrTextMaxFrameWidthItem(0));
    add(new QdrTextAutoGrowWidthItem(false));
    add(new QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_BLOCK));
    add(new QdrTextContourFrameItem(false));
    add(new QdrTextWordWrapItem(true));
    add(new QdrMeasureShowUnitItem(false));
    add(new QdrMeasureUnitItem(0));
    // Plain number and bool items have no id of their own. A wrong id here would still compile and
    // would fill another attribute's entry, leaving the intended one null.
    add(new QfxInt32Item(QDRATTR_EDGELINE1DELTA, 0));
    add(new QfxInt32Item(QDRATTR_EDGELINE2DELTA, 0));
    add(new QfxInt32Item(QDRATTR_EDGELINE3DELTA, 0));
    add(new QvxWritingModeItem(0));
    add(new QfxBoolItem(QDRATTR_3DOBJ_DOUBLE_SIDED, false));
    add(new QfxUInt32Item(QDRATTR_3DOBJ_DEPTH, 1000));
    add(new QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 24));
    add(new QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, 24));
    add(new QfxUInt32Item(QDRATTR_3DOBJ_END_ANGLE, 3600));
    add(new QfxUInt16Item(QDRATTR_3DSCENE_PERSPECTIVE, 1));
    add(new QfxUInt32Item(QDRATTR_3DSCENE_DISTANCE, 10000));
    add(new QfxUInt32Item(QDRATTR_3DSCENE_FOCAL_LENGTH, 10000));
    add(new QfxBoolItem(QDRATTR_3DOBJ_SHADOW_3D, false));
    add(new QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_X, E3D_TEXPROJ_OBJECT));
    add(new QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_Y, E3D_TEXPROJ_OBJECT));
    add(new QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_KIND, E3D_TEXKIND_COLOR));
    add(new QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_MODE, E3D_TEXMODE_MODULATE));
    add(new QfxBoolItem(QDRATTR_3DOBJ_TEXTURE_FILTER, false));
    add(new QfxBoolItem(QDRATTR_3DSCENE_TWO_SIDED_LIGHTING, false));
    // One light from above left of the viewer over a dim ambient light, as the scenes were lit
    // before lights could be set.
    add(new QvxColorItem(Color(0x59, 0x59, 0x59), QDRATTR_3DSCENE_AMBIENTCOLOR));
    // The ids are computed as the first light's id plus n, so the colour, on and direction ids
    // must each run consecutively for all E3D_LIGHT_COUNT lights.
    for (sal_uInt16 n = 0; n < E3D_LIGHT_COUNT; ++n)
    {
        // Light 0's grey 0xA6 and the ambient 0x59 add up to exactly 0xFF, so changing one alone
        // shifts the brightest level they give together. The other lights' 0xCC matters only once
        // they are switched on.
        add(new QvxColorItem(n == 0 ? Color(0xA6, 0xA6, 0xA6) : Color(0xCC, 0xCC, 0xCC),
                             QDRATTR_3DSCENE_LIGHTCOLOR_1 + n));
        // Only light 0 starts switched on.
        add(new QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1 + n, n == 0));
        // Light 0's direction is scaled to length 1: (-0.4, 0.5, 1.0) has length about 1.187 and
        // becomes roughly (-0.34, 0.42, 0.84). The other lights' (0, 0, 1) already has length 1.
        add(new QvxB3DVectorItem(QDRATTR_3DSCENE_LIGHTDIRECTION_1 + n,
                                 n == 0 ? basegfx::B3DPoint(-0.4, 0.5, 1.0).normalized()
                                        : basegfx::B3DPoint(0, 0, 1)));
    }
    add(new QfxUInt16Item(QDRATTR_3DSCENE_SHADE_MODE, E3D_SHADE_FLAT));
    add(new QfxUInt16Item(QDRATTR_3DSCENE_SHADOW_SLANT, 0));
    add(new QvxXMLAttrContainerItem(QDRATTR_XMLATTRIBUTES));
}

// Character attributes that exist per script are added in loops, one item for each of the three
// ids, so that all scripts start with equal values.
void addEditEngineDefaults(Defaults& d)
{
    auto add = [&d](QfxPoolItem* item) { d.emplace_back(item); };
    add(new QvxFrameDirectionItem(0));
    add(new QvxHangingPunctuationItem(true));
    add(new QvxForbiddenRuleItem(true));
    add(new QvxScriptSpaceItem(false));
    // ten levels without formats of their own: no bullets until a rule is set
    add(new QvxNumBulletItem(QvxNumRule(0, QVX_MAX_NUM, false)));
    add(new QfxBoolItem(EE_PARA_HYPHENATE, false));
    add(new QfxBoolItem(EE_PARA_BULLETSTATE, true));
    // The same item class serves two ids, this one and EE_PARA_LRSPACE, and the id passed in is
    // what tells them apart.
    add(new QvxLRSpaceItem(EE_PARA_OUTLLRSPACE));
    add(new QfxInt16Item(EE_PARA_OUTLLEVEL, 0));
    add(new QvxBulletItem(EE_PARA_BULLET));
    add(new QvxLRSpaceItem(EE_PARA_LRSPACE));
    add(new QvxULSpaceItem(EE_PARA_ULSPACE));
    add(new QvxLineSpacingItem(0, EE_PARA_SBL));
    add(new QvxAdjustItem(QVX_ADJUST_LEFT, EE_PARA_JUST));
    add(new QvxTabStopItem(EE_PARA_TABS));

    add(new QvxColorItem(Color(COL_AUTO), EE_CHAR_COLOR));
    add(new QvxCharScaleWidthItem(100, EE_CHAR_FONTWIDTH));
    add(new QvxUnderlineItem(UNDERLINE_NONE, EE_CHAR_UNDERLINE));
    add(new QvxCrossedOutItem(STRIKEOUT_NONE, EE_CHAR_STRIKEOUT));
    add(new QvxContourItem(false, EE_CHAR_OUTLINE));
    add(new QvxShadowedItem(false, EE_CHAR_SHADOW));
    add(new QvxEscapementItem(0, 100, EE_CHAR_ESCAPEMENT));
    add(new QvxAutoKernItem(false, EE_CHAR_PAIRKERNING));
    add(new QvxXMLAttrContainerItem(EE_PARA_XMLATTRIBS));
    add(new QvxXMLAttrContainerItem(EE_CHAR_XMLATTRIBS));
    add(new QvxKerningItem(0, EE_CHAR_KERNING));
    add(new QvxWordLineModeItem(false, EE_CHAR_WLM));
    add(new QvxEmphasisMarkItem(EMPHASISMARK_NONE, EE_CHAR_EMPHASISMARK));
    add(new QvxCharReliefItem(RELIEF_NONE, EE_CHAR_RELIEF));
    add(new QvxOverlineItem(UNDERLINE_NONE, EE_CHAR_OVERLINE));
    // the three scripts
    for (sal_uInt16 which : {EE_CHAR_FONTINFO, EE_CHAR_FONTINFO_CJK, EE_CHAR_FONTINFO_CTL})
        add(new QvxFontItem(which));
    // 24 pt is 24 * 2540 / 72 = 846.67 hundredths of a millimetre, rounded to 847. The figure
    // depends on the pool's metric, which the constructor sets to match.
    for (sal_uInt16 which : {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
        add(new QvxFontHeightItem(847, 100, which)); // the model's default font height (24 pt)
    for (sal_uInt16 which : {EE_CHAR_WEIGHT, EE_CHAR_WEIGHT_CJK, EE_CHAR_WEIGHT_CTL})
        add(new QvxWeightItem(WEIGHT_NORMAL, which));
    for (sal_uInt16 which : {EE_CHAR_ITALIC, EE_CHAR_ITALIC_CJK, EE_CHAR_ITALIC_CTL})
        add(new QvxPostureItem(ITALIC_NONE, which));
    for (sal_uInt16 which : {EE_CHAR_LANGUAGE, EE_CHAR_LANGUAGE_CJK, EE_CHAR_LANGUAGE_CTL})
        add(new QvxLanguageItem(QVX_LANGUAGE_DONTKNOW, which));
}
} // namespace

// The base is constructed before maDefaults exists, so it can be given only the id range and the
// info table; the defaults follow in the body.
EditEngineItemPool::EditEngineItemPool()
    : QfxItemPool(u"EditEngineItemPool", EE_ITEMS_FIRST, EE_ITEMS_END, editEngineInfos())
{
    addEditEngineDefaults(maDefaults);
    // This must come after the list is complete, because an item added later would have no entry
    // in the installed array.
    install(*this, maDefaults);
    SetDefaultMetric(QFX_MAPUNIT_100TH_MM);
}

// The base pool still walks its defaults when it is destroyed: hand them back first.
EditEngineItemPool::~EditEngineItemPool()
{
    // The items belong to maDefaults, which is destroyed after this body but before the base class
    // destructor runs. Without this call the base would walk items already deleted.
    ReleaseDefaults(false);
}

// With withEditEnginePool false no secondary pool is made or set here, and mpOwnSecondary stays
// empty, which the destructor relies on.
QdrItemPool::QdrItemPool(bool withEditEnginePool)
    : QfxItemPool(u"QdrItemPool", QDRATTR_START, QDRATTR_END, drawingInfos())
{
    addDrawingDefaults(maDefaults);
    addGraphicDefaults(maDefaults);
    // Both lists go into maDefaults first and are installed in one step, since the array is built
    // from the whole list at once.
    install(*this, maDefaults);
    SetDefaultMetric(QFX_MAPUNIT_100TH_MM);
    if (withEditEnginePool)
    {
        // This pool owns the secondary through mpOwnSecondary, while the base is handed just a
        // plain pointer to it.
        mpOwnSecondary = std::make_unique<EditEngineItemPool>();
        SetSecondaryPool(mpOwnSecondary.get());
    }
}

// Undoes the constructor's links while the members are still alive: first the secondary pool, then
// the defaults.
QdrItemPool::~QdrItemPool()
{
    // mpOwnSecondary is deleted before the base class destructor runs, so the base must not be
    // left pointing at it. The comparison leaves alone a secondary pool that someone else has set
    // in the meantime.
    if (mpOwnSecondary && GetSecondaryPool() == mpOwnSecondary.get())
        SetSecondaryPool(nullptr);
    ReleaseDefaults(false);
}
