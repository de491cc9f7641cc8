// The styles a new document starts with: fifteen graphic styles, the layout sheets of the
// default layout, a default cell style and the table designs; and the fonts they share.

#include <docmodel/drawdoc.hxx>

#include "sheetitems.hxx"

#include <pres.hxx>
#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlsheet.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <guikit/outdev.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/boxitem.hxx>
#include <shapekit/dialmgr.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <string>

using namespace qd::sheetitems;
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace style = com::tav::quor::style;

namespace
{

constexpr sal_uInt16 LANGUAGE_THAI = 0x041E;

// Callers compare the result with concrete languages: GetDefaultFonts() with Korean,
// ScaleComplexFontHeight() with Thai.
sal_uInt16 uiLanguage()
{
    return MsLangId::getRealLanguage(MsLangId::LANGUAGE_USER_INTERFACE);
}

// The child graphic styles: name resource, help id and what each changes of the standard style.
enum ChildLook : sal_uInt32
{
    // Each value is a bit of its own, so looks combine with |: NO_LINE | SHADOW | CENTRED is 1 + 4
    // + 16 = 21. A further look needs the next free bit, 32.
    NO_LINE = 1,
    NO_FILL = 2,
    SHADOW = 4,
    SPACING_HEADLINE = 8, // upper 420, lower 210
    CENTRED = 16
};

// One row for each style derived from the standard graphic style. The help id is also the key by
// which CreateDefaultGraphicStyles() picks the shadow distance and the extra items, so an id
// changed here must be changed there too.
struct ChildStyle
{
    sal_uInt16 mnNameRes;
    sal_uInt32 mnHelpId;
    sal_uInt32 mnLook;
    // Heights are in hundredths of a millimetre: 635 * 72 / 2540 gives 18 pt, and 1270 gives 36
    // pt.
    sal_uInt32 mnFontHeight; // 0: inherited
};

// A row holds only differences from the standard style. The first row, with look 0 and height 0,
// gets everything that sets it apart from the switch on its help id.
constexpr ChildStyle CHILD_STYLES[] = {
    {20805, 59839, 0, 0},                                      // object with arrow
    {20806, 59840, SHADOW, 0},                                 // object with shadow
    {20807, 59841, NO_FILL, 0},                                // object without fill
    {20808, 59842, NO_LINE | NO_FILL, 0},                      // text
    {20809, 59843, NO_LINE | NO_FILL, 564},                    // text body
    {20810, 59844, NO_LINE | NO_FILL, 0},                      // text body justified
    {20811, 59845, NO_LINE | NO_FILL, 0},                      // first line indent
    {20812, 59846, NO_LINE | NO_FILL, 1551},                   // title
    {20813, 59847, NO_LINE | SHADOW | CENTRED, 846},           // title1
    {20814, 59848, SHADOW | CENTRED, 1270},                    // title2
    {20815, 59849, NO_LINE | NO_FILL | SPACING_HEADLINE, 846}, // heading
    {20816, 59850, NO_LINE | NO_FILL | SPACING_HEADLINE, 635}, // heading1
    {20817, 59851, NO_LINE | NO_FILL | SPACING_HEADLINE, 494}, // heading2
    {20818, 59852, NO_FILL, 423},                              // dimension line
};

// The fonts depend on the document's script languages, so they are fetched for each call. The
// bullet font is left at its default; the standard graphic style makes its own.
LayoutFonts fontsOf(const QdDrawDocument& rDoc)
{
    LayoutFonts aFonts;
    Font aLatin, aAsian, aComplex;
    rDoc.GetDefaultFonts(aLatin, aAsian, aComplex);
    // Each item is built with the id of its script, because that id decides which attribute of an
    // item set it fills. With the same id for two scripts, one font would replace the other.
    aFonts.maLatin = QvxFontItem(aLatin, EE_CHAR_FONTINFO);
    aFonts.maAsian = QvxFontItem(aAsian, EE_CHAR_FONTINFO_CJK);
    aFonts.maComplex = QvxFontItem(aComplex, EE_CHAR_FONTINFO_CTL);
    return aFonts;
}

/** The character and paragraph defaults of the standard graphic style and the default cell
    style: the fonts at 18 pt, no decoration, no indents, text distances of 250 left and right. */
void putTextDefaults(QfxItemSet& rSet, const LayoutFonts& rFonts, sal_uInt32 nComplexHeight,
                     sal_Int32 nUpperLowerDist)
{
    putCharacterSet(rSet, rFonts);
    // Latin and Asian text are fixed at 635, while the complex height is passed in because
    // ScaleComplexFontHeight() may have enlarged it.
    putHeights(rSet, 635, nComplexHeight);
    putDecorationSet(rSet);
    // The empty indent and spacing items are put on purpose: the style then holds these attributes
    // itself instead of leaving them to the pool's defaults.
    rSet.Put(QvxLRSpaceItem(EE_PARA_LRSPACE));
    rSet.Put(QvxULSpaceItem(EE_PARA_ULSPACE));
    rSet.Put(QdrTextLeftDistItem(250));
    rSet.Put(QdrTextRightDistItem(250));
    // One distance serves top and bottom: the standard graphic style passes 125, the default cell
    // style 130.
    rSet.Put(QdrTextUpperDistItem(nUpperLowerDist));
    rSet.Put(QdrTextLowerDistItem(nUpperLowerDist));
    rSet.Put(QvxLineSpacingItem(200, EE_PARA_SBL));
    rSet.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));
}

/** A cell style of the table designs: a solid fill of its colour over the default cell style. */
orv::Reference<style::XStyle> CreateTableCellStyle(QdStyleSheetPool& rPool,
                                                   const rtl::OUString& rName,
                                                   const rtl::OUString& rParent,
                                                   sal_uInt32 nFillColor)
{
    QfxStyleSheetBase& rSheet = rPool.Make(rName, QFX_STYLE_FAMILY_FRAME, 0);
    // The parent is linked by name. Fonts, borders and text distances come from it, since only the
    // fill is set here.
    rSheet.SetParent(rParent);
    QfxItemSet& rSet = rSheet.GetItemSet();
    rSet.Put(XFillStyleItem(XFILL_SOLID));
    rSet.Put(XFillColorItem(rtl::OUString(), Color(nFillColor)));
    // The pool hands out the base class, so a cast is needed to reach the API object. If the sheet
    // were of another class, the cast would give null and the reference would be empty.
    return orv::Reference<style::XStyle>(dynamic_cast<QdStyleSheet*>(&rSheet));
}

// Registers a design under its name and assigns its cell styles. A name that the family already
// has is left alone, so an existing design is not overwritten. The three style references have the
// same type, so the compiler does not notice when they are swapped.
void CreateTableDesign(const orv::Reference<container::XNameContainer>& xFamily,
                       const rtl::OUString& rName, const orv::Reference<style::XStyle>& xBody,
                       const orv::Reference<style::XStyle>& xHeading,
                       const orv::Reference<style::XStyle>& xBand)
{
    if (!xFamily.is() || xFamily->hasByName(rName))
        return;
    try
    {
        // The table family also serves as the factory for its designs; a family without that
        // interface gets none.
        orv::Reference<lang::XSingleServiceFactory> xFactory(xFamily, orv::QUERY);
        if (!xFactory.is())
            return;
        orv::Reference<container::XNameReplace> xDesign(xFactory->createInstance(), orv::QUERY);
        xFamily->insertByName(rName, orv::makeAny(xDesign));
        if (!xDesign.is())
            return;
        const orv::Any aBody = orv::makeAny(xBody), aHeading = orv::makeAny(xHeading),
                       aBand = orv::makeAny(xBand);
        // Three styles fill seven places: the body once, the band for odd rows and odd columns,
        // and the heading for the first and last row and column.
        xDesign->replaceByName(u"body", aBody);
        xDesign->replaceByName(u"odd-rows", aBand);
        xDesign->replaceByName(u"odd-columns", aBand);
        xDesign->replaceByName(u"first-row", aHeading);
        xDesign->replaceByName(u"first-column", aHeading);
        xDesign->replaceByName(u"last-row", aHeading);
        xDesign->replaceByName(u"last-column", aHeading);
    }
    catch (const orv::Exception&)
    {
        // this design stays as far as it got; the next ones are still made
        cppo::logDroppedException();
    }
}

// The designs of a new document: body, band and heading colours of each.
struct DefaultDesign
{
    // The name is the design's key in the table family and, except for "default", also the prefix
    // of its three cell styles.
    const char16_t* mpName;
    sal_uInt32 mnBody;
    sal_uInt32 mnBand;
    sal_uInt32 mnHeading;
};

// Colours are written as 0xRRGGBB in the order body, band, heading. The row "orange" gives the
// cell styles orange1 with 0xFFCC99, orange2 with 0xFF9966 and orange3 with 0xFF6633.
constexpr DefaultDesign DEFAULT_DESIGNS[] = {
    {u"default", 0x99CCFF, 0x0099FF, 0x0066CC}, {u"bw", 0xFFFFFF, 0xE6E6E6, 0x000000},
    {u"orange", 0xFFCC99, 0xFF9966, 0xFF6633},  {u"turquise", 0x47B8B8, 0x33A3A3, 0x198A8A},
    {u"gray", 0xE6E6E6, 0xCCCCCC, 0xB3B3B3},    {u"tav", 0xE6E6FF, 0xCCCCFF, 0x9999FF},
    {u"earth", 0xFFFFCC, 0xFFCC99, 0xCC6633},   {u"green", 0xFFFFCC, 0x94BD5E, 0x5C8526},
    {u"seetang", 0xCCFFFF, 0x47B8B8, 0x33A3A3}, {u"lightblue", 0xFFFFFF, 0xE6E6FF, 0x9999CC},
    {u"yellow", 0xFFFFCC, 0xFFFF99, 0xFFCC99},
};

} // namespace

void QdDrawDocument::GetDefaultFonts(Font& rLatin, Font& rAsian, Font& rComplex) const
{
    // Korean user interfaces take their Latin font for Korean text.
    sal_uInt16 nLatinLanguage = GetScriptLanguage(EE_CHAR_LANGUAGE);
    const sal_uInt16 nUi = uiLanguage();
    // Only the Latin font follows the user interface here; the Asian and complex fonts keep to the
    // document's own script languages.
    if (nUi == MsLangId::LANGUAGE_KOREAN || nUi == MsLangId::LANGUAGE_KOREAN_JOHAB)
        nLatinLanguage = nUi;
    rLatin = OutputDevice::GetDefaultFont(DEFAULTFONT_LATIN_PRESENTATION, nLatinLanguage,
                                          DEFAULTFONT_FLAGS_ONLYONE);
    rAsian = OutputDevice::GetDefaultFont(DEFAULTFONT_CJK_PRESENTATION,
                                          GetScriptLanguage(EE_CHAR_LANGUAGE_CJK),
                                          DEFAULTFONT_FLAGS_ONLYONE);
    rComplex = OutputDevice::GetDefaultFont(DEFAULTFONT_CTL_PRESENTATION,
                                            GetScriptLanguage(EE_CHAR_LANGUAGE_CTL),
                                            DEFAULTFONT_FLAGS_ONLYONE);
}

sal_uInt32 QdDrawDocument::ScaleComplexFontHeight(sal_uInt32 nHeight) const
{
    // Thai script reads small at Latin heights: a third larger, on whole points.
    if (uiLanguage() != LANGUAGE_THAI)
        return nHeight;
    // The height is converted to points and back, and adding half the divisor rounds each division
    // to the nearest. For 635 (18 pt): 846 after scaling, (72 * 846 + 1270) / 2540 = 24 points,
    // and (24 * 2540 + 36) / 72 = 847. The 64-bit type keeps the multiplication by 72 from
    // overflowing for large heights.
    const sal_uInt64 nScaled = sal_uInt64(nHeight * 1.333);
    const sal_uInt64 nPoints = (72 * nScaled + 1270) / 2540;
    return sal_uInt32((nPoints * 2540 + 36) / 72);
}

// Makes the standard graphic style with every line, fill, shadow and text default, and the
// styles derived from it, each with its name and help id; a table of item values would be
// no shorter than the item list.
void QdDrawDocument::CreateDefaultGraphicStyles()
{
    // The pool is used without a test, so it must exist before this is called.
    QdStyleSheetPool& rPool = *mxStyleSheetPool;
    // Makes an empty paragraph-family sheet in the pool. The name is read from a resource, while
    // the help id is a fixed number by which the style can be told apart whatever its name.
    auto makeSheet = [&rPool](sal_uInt16 nNameRes, sal_uInt32 nHelpId) -> QfxStyleSheetBase&
    {
        QfxStyleSheetBase& rSheet =
            rPool.Make(QdResId(nNameRes).toString(), QFX_STYLE_FAMILY_PARA, 0);
        rSheet.SetHelpId(rtl::OUString(), nHelpId);
        return rSheet;
    };

    const LayoutFonts aFonts = fontsOf(*this);

    QfxStyleSheetBase& rStandard =
        makeSheet(STR_STANDARD_STYLESHEET_NAME, HID_STANDARD_STYLESHEET_NAME);
    // The children are attached to their parent by this name, so the standard style has to be made
    // before the loop.
    const rtl::OUString aStandardName = rStandard.GetName();
    {
        // This style sets a value for every attribute the graphic styles work with, so that a
        // child need only put what differs.
        QfxItemSet& rSet = rStandard.GetItemSet();
        rSet.Put(XLineStyleItem(XLINE_SOLID));
        rSet.Put(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
        rSet.Put(XLineWidthItem(0));
        rSet.Put(XLineDashItem(rtl::OUString(), XDash()));
        rSet.Put(XLineStartItem());
        rSet.Put(XLineEndItem());
        rSet.Put(XLineStartWidthItem(300));
        rSet.Put(XLineEndWidthItem(300));
        rSet.Put(XLineStartCenterItem(false));
        rSet.Put(XLineEndCenterItem(false));
        rSet.Put(XFillStyleItem(XFILL_SOLID));
        rSet.Put(XFillColorItem(rtl::OUString(), Color(0x99CCFF)));
        // With a solid fill, the gradient, hatch and bitmap are not drawn; they give a defined
        // value to a style or object that switches its fill type.
        rSet.Put(XFillGradientItem(rtl::OUString(), XGradient()));
        rSet.Put(XFillHatchItem(rtl::OUString(), XHatch()));
        Bitmap aWhite(Size(32, 32), 8);
        // The bitmap is erased to white so that its pixels have a defined content.
        aWhite.Erase(Color(COL_WHITE));
        rSet.Put(XFillBitmapItem(rtl::OUString(), aWhite));
        // The shadow is off, yet its colour and distances are set, so an object that merely
        // switches it on gets a grey shadow offset by 300 both ways.
        rSet.Put(QdrShadowItem(false));
        rSet.Put(QdrShadowColorItem(rtl::OUString(), Color(0x808080)));
        rSet.Put(QdrShadowXDistItem(300));
        rSet.Put(QdrShadowYDistItem(300));
        putTextDefaults(rSet, aFonts, ScaleComplexFontHeight(635), 125);

        Font aBulletFont = QdStyleSheetPool::MakeBulletFont();
        // The bullet font has the same height as the text, 635, and the bullet's size is then
        // reduced by the scale of 45.
        aBulletFont.SetHeight(635);
        // 0x25CF is the Unicode character for a filled black circle.
        QvxBulletItem aBullet(aBulletFont, 0x25CF, EE_PARA_BULLET);
        aBullet.SetStart(1);
        aBullet.SetStyle(BS_BULLET);
        aBullet.SetScale(45);
        rSet.Put(aBullet);
        // The numbering gets the same font as the single bullet item, so both show bullets of one
        // face and height.
        QdStyleSheetPool::SetDefaultNumbering(rStandard, aBulletFont);
    }

    // the line end of arrows: a closed triangle pointing up
    const Point aArrowPoints[] = {Point(10, 0), Point(0, 30), Point(20, 30), Point(10, 0)};
    // Three corners take four points because the last repeats the first to close the outline. The
    // count passed must match the array.
    const PolyPolygon aArrow(Polygon(4, aArrowPoints));
    const rtl::OUString aArrowName = QvxResId(RID_QVXSTR_ARROW).toString();

    // Each pass puts the items for the look bits first and the style's own extras last, so an
    // extra would replace an item of the same kind. For title1 the bits give no line, a shadow at
    // 200 and centred text, the height is 846, and the switch then adds the teal fill.
    for (const ChildStyle& rChild : CHILD_STYLES)
    {
        QfxStyleSheetBase& rSheet = makeSheet(rChild.mnNameRes, rChild.mnHelpId);
        rSheet.SetParent(aStandardName);
        QfxItemSet& rSet = rSheet.GetItemSet();
        if (rChild.mnLook & NO_LINE)
            rSet.Put(XLineStyleItem(XLINE_NONE));
        if (rChild.mnLook & NO_FILL)
            rSet.Put(XFillStyleItem(XFILL_NONE));
        if (rChild.mnLook & SHADOW)
        {
            // the titles cast a shorter shadow than the shadowed object
            const sal_Int32 nDist = rChild.mnHelpId == 59840 ? 300 : 200;
            rSet.Put(QdrShadowItem(true));
            rSet.Put(QdrShadowColorItem(rtl::OUString(), Color(0x808080)));
            rSet.Put(QdrShadowXDistItem(nDist));
            rSet.Put(QdrShadowYDistItem(nDist));
        }
        if (rChild.mnLook & SPACING_HEADLINE)
            rSet.Put(QvxULSpaceItem(420, 210, EE_PARA_ULSPACE));
        if (rChild.mnLook & CENTRED)
            rSet.Put(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
        // With a height of 0 no item is put, and the style keeps following the standard style's 18
        // pt.
        if (rChild.mnFontHeight)
            rSet.Put(QvxFontHeightItem(rChild.mnFontHeight, 100, EE_CHAR_FONTHEIGHT));

        switch (rChild.mnHelpId)
        {
        case 59839: // object with arrow
            // Solid and black are what the standard style has too, but set here they stay when a
            // user changes the standard style's line.
            rSet.Put(XLineStyleItem(XLINE_SOLID));
            rSet.Put(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
            rSet.Put(XLineWidthItem(150));
            // Only the start gets the arrow shape, 700 wide on a line of 150; the end keeps the
            // inherited line end.
            rSet.Put(XLineStartItem(aArrowName, aArrow));
            rSet.Put(XLineStartWidthItem(700));
            rSet.Put(XLineEndWidthItem(300));
            rSet.Put(XLineStartCenterItem(true));
            break;
        case 59844: // text body justified
            rSet.Put(QvxAdjustItem(QVX_ADJUST_BLOCK, EE_PARA_JUST));
            break;
        case 59845: // first line indent
        {
            QvxLRSpaceItem aIndent(EE_PARA_LRSPACE);
            aIndent.SetTxtFirstLineOfst(600, 100);
            aIndent.AdjustLeft();
            rSet.Put(aIndent);
            break;
        }
        case 59847: // title1
            rSet.Put(XFillStyleItem(XFILL_SOLID));
            rSet.Put(XFillColorItem(rtl::OUString(), Color(0x008080)));
            break;
        case 59848: // title2
            // title2 has no NO_LINE bit, so it keeps the inherited outline and only changes its
            // width to 50.
            rSet.Put(XLineWidthItem(50));
            rSet.Put(XFillColorItem(rtl::OUString(), Color(0xFFCC99)));
            rSet.Put(QvxLRSpaceItem(200, 200, 0, 0, EE_PARA_LRSPACE));
            rSet.Put(QvxULSpaceItem(100, 100, EE_PARA_ULSPACE));
            break;
        case 59850: // heading1
            rSet.Put(QvxWeightItem(WEIGHT_BOLD, EE_CHAR_WEIGHT));
            break;
        case 59851: // heading2
            rSet.Put(QvxPostureItem(ITALIC_NORMAL, EE_CHAR_ITALIC));
            rSet.Put(QvxWeightItem(WEIGHT_BOLD, EE_CHAR_WEIGHT));
            break;
        case 59852: // dimension line
            // A dimension line shows the same arrow at both ends, so both shapes and both widths
            // are set.
            rSet.Put(XLineStartItem(aArrowName, aArrow));
            rSet.Put(XLineEndItem(aArrowName, aArrow));
            rSet.Put(XLineStartWidthItem(200));
            rSet.Put(XLineEndWidthItem(200));
            rSet.Put(XLineStyleItem(XLINE_SOLID));
            rSet.Put(QdrMeasureShowUnitItem(true));
            break;
        default:
            break;
        }
    }

    // The layout sheets go into the same pool, under the default layout's name from the resources.
    rPool.CreateLayoutSheets(QdResId(STR_LAYOUT_DEFAULT_NAME).toString());
}

void QdDrawDocument::CreateDefaultTableDesigns()
{
    QdStyleSheetPool& rPool = *mxStyleSheetPool;
    orv::Reference<container::XNameContainer> xFamily;
    // Without a table family the reference stays empty: the cell styles below are still made, but
    // CreateTableDesign() returns at once for each design.
    if (rPool.hasByName(u"table"))
        xFamily.set(rPool.getByName(u"table"), orv::QUERY);

    const rtl::OUString aDefaultName(u"default");
    // Made before the loop because every cell style of the designs names it as its parent.
    QfxStyleSheetBase& rDefault = rPool.Make(aDefaultName, QFX_STYLE_FAMILY_FRAME, 0);
    rDefault.SetHelpId(rtl::OUString(), HID_DEFAULT_CELL_STYLE);
    {
        const LayoutFonts aFonts = fontsOf(*this);
        QfxItemSet& rSet = rDefault.GetItemSet();
        rSet.Put(XFillStyleItem(XFILL_SOLID));
        rSet.Put(XFillColorItem(rtl::OUString(), Color(0xCCCCFF)));
        putTextDefaults(rSet, aFonts, ScaleComplexFontHeight(635), 130);
        rSet.Put(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_TOP));
        rSet.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_LEFT));
        QvxBoxItem aBorder;
        // A box item holds each side separately, so the white line is set four times. The designs'
        // cell styles put only a fill and so inherit these borders.
        for (QvxBoxLine eSide : {BOX_LINE_TOP, BOX_LINE_BOTTOM, BOX_LINE_LEFT, BOX_LINE_RIGHT})
            aBorder.SetLine(QvxBorderLine{Color(0xFFFFFF), 1, 0, 0}, eSide);
        rSet.Put(aBorder);
    }

    for (const DefaultDesign& rDesign : DEFAULT_DESIGNS)
    {
        // "default" takes its cells from the blue styles
        const rtl::OUString aName(rDesign.mpName);
        // The design "default" therefore gets blue1 with 0x99CCFF, blue2 with 0x0099FF and blue3
        // with 0x0066CC, and its cell styles stay distinct in name from their parent, "default".
        const rtl::OUString aCellPrefix = aName == aDefaultName ? rtl::OUString(u"blue") : aName;
        const auto xBody =
            CreateTableCellStyle(rPool, aCellPrefix + "1", aDefaultName, rDesign.mnBody);
        const auto xBand =
            CreateTableCellStyle(rPool, aCellPrefix + "2", aDefaultName, rDesign.mnBand);
        const auto xHeading =
            CreateTableCellStyle(rPool, aCellPrefix + "3", aDefaultName, rDesign.mnHeading);
        // The heading goes before the band here, whereas the colour table lists the band first.
        CreateTableDesign(xFamily, aName, xBody, xHeading, xBand);
    }
}

// ---------------------------------------------------------------------------------------------
// document defaults

void QdDrawDocument::SetDefaultBulletItems()
{
    // These are pool defaults, which apply where neither an object nor its style sets a bullet.
    // The font is 846 high, about 24 pt, against 635 in the standard graphic style.
    Font aBulletFont = QdStyleSheetPool::MakeBulletFont();
    aBulletFont.SetHeight(846);
    QfxItemPool& rPool = GetItemPool();
    QvxBulletItem aBullet(aBulletFont, 0x25CF, EE_PARA_BULLET);
    aBullet.SetStart(1);
    aBullet.SetStyle(BS_BULLET);
    aBullet.SetScale(45);
    rPool.SetPoolDefaultItem(aBullet);
    const std::unique_ptr<QvxNumRule> pRule =
        QdStyleSheetPool::CreateStandardBulletRule(aBulletFont);
    // The numbering default is set along with the single bullet, from the same font, so that the
    // two agree.
    rPool.SetPoolDefaultItem(QvxNumBulletItem(*pRule, EE_PARA_NUMBULLET));
}

// The result stays within 0 to 2, the range SetDefaultWritingMode() accepts. A missing item or
// another stored value, such as 3, reads as 0.
sal_Int32 QdDrawDocument::GetDefaultWritingMode() const
{
    const auto* pItem = dynamic_cast<const QvxFrameDirectionItem*>(
        GetItemPool().GetPoolDefaultItem(EE_PARA_WRITINGDIR));
    if (!pItem)
        return 0;
    const sal_uInt16 nValue = pItem->GetValue();
    return nValue == 1 || nValue == 2 ? nValue : 0;
}

void QdDrawDocument::SetDefaultWritingMode(sal_Int32 nMode)
{
    // A mode out of range is ignored without an error, and the old defaults stay.
    if (nMode < 0 || nMode > 2)
        return;
    QfxItemPool& rPool = GetItemPool();
    rPool.SetPoolDefaultItem(QvxFrameDirectionItem(sal_uInt16(nMode), EE_PARA_WRITINGDIR));
    // The default alignment is set together with the direction: mode 1 aligns paragraphs right,
    // modes 0 and 2 left. This replaces an alignment default set earlier.
    rPool.SetPoolDefaultItem(
        QvxAdjustItem(nMode == 1 ? QVX_ADJUST_RIGHT : QVX_ADJUST_LEFT, EE_PARA_JUST));
}

// Turns a page number into text by the document's number type: 4 becomes "IV" with upper-case
// Roman numerals and "4" with a type that has no case here.
rtl::OUString QdDrawDocument::CreatePageNumberText(sal_uInt16 nNumber) const
{
    switch (mnPageNumType)
    {
    case QVX_NUM_CHARS_UPPER_LETTER:
    case QVX_NUM_CHARS_LOWER_LETTER:
    case QVX_NUM_ROMAN_UPPER:
    case QVX_NUM_ROMAN_LOWER:
        return QvxNumberFormat::FormatNumber(sal_Int16(mnPageNumType), nNumber);
    case QVX_NUM_NUMBER_NONE:
        // Pages without numbering get a single space rather than an empty string.
        return rtl::OUString(u" ");
    default:
        return rtl::OUString::number(nNumber);
    }
}
