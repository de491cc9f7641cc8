// The styles a new document starts with: fifteen graphic styles, the layout sheets of the
// default layout, a default cell style and the table designs; and the fonts they share.

#include <drawdoc.hxx>

#include "sheetitems.hxx"

#include <pres.hxx>
#include <qdglob.hxx>
#include <qdresid.hxx>
#include <stlsheet.hxx>

#include <guikit/outdev.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

using namespace qd::sheetitems;

namespace
{

constexpr sal_uInt16 LANGUAGE_THAI = 0x041E;

sal_uInt16 uiLanguage()
{
    return MsLangId::getRealLanguage(MsLangId::LANGUAGE_USER_INTERFACE);
}

// The child graphic styles: name resource, help id and what each changes of the standard style.
enum ChildLook : sal_uInt32
{
    NO_LINE = 1,
    NO_FILL = 2,
    SHADOW = 4,
    SPACING_HEADLINE = 8, // upper 420, lower 210
    CENTRED = 16
};

struct ChildStyle
{
    sal_uInt16 m_nNameRes;
    sal_uInt32 m_nHelpId;
    sal_uInt32 m_nLook;
    sal_uInt32 m_nFontHeight; // 0: inherited
};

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

} // namespace

void QdDrawDocument::GetDefaultFonts(Font& rLatin, Font& rAsian, Font& rComplex) const
{
    // Korean user interfaces take their Latin font for Korean text.
    sal_uInt16 nLatinLanguage = GetScriptLanguage(EE_CHAR_LANGUAGE);
    const sal_uInt16 nUi = uiLanguage();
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
    const sal_uInt64 nScaled = sal_uInt64(nHeight * 1.333);
    const sal_uInt64 nPoints = (72 * nScaled + 1270) / 2540;
    return sal_uInt32((nPoints * 2540 + 36) / 72);
}

void QdDrawDocument::CreateDefaultGraphicStyles()
{
    QdStyleSheetPool& rPool = *m_xStyleSheetPool;
    auto makeSheet = [&rPool](sal_uInt16 nNameRes, sal_uInt32 nHelpId) -> QfxStyleSheetBase&
    {
        QfxStyleSheetBase& rSheet =
            rPool.Make(QdResId(nNameRes).toString(), QFX_STYLE_FAMILY_PARA, 0);
        rSheet.SetHelpId(rtl::OUString(), nHelpId);
        return rSheet;
    };

    LayoutFonts aFonts;
    {
        Font aLatin, aAsian, aComplex;
        GetDefaultFonts(aLatin, aAsian, aComplex);
        aFonts.m_aLatin = QvxFontItem(aLatin, EE_CHAR_FONTINFO);
        aFonts.m_aAsian = QvxFontItem(aAsian, EE_CHAR_FONTINFO_CJK);
        aFonts.m_aComplex = QvxFontItem(aComplex, EE_CHAR_FONTINFO_CTL);
    }

    QfxStyleSheetBase& rStandard =
        makeSheet(STR_STANDARD_STYLESHEET_NAME, HID_STANDARD_STYLESHEET_NAME);
    const rtl::OUString aStandardName = rStandard.GetName();
    {
        QfxItemSet& rSet = rStandard.GetItemSet();
        rSet.Put(XLineStyleItem(XLINE_SOLID));
        rSet.Put(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
        rSet.Put(XLineWidthItem(0));
        rSet.Put(XLineStartWidthItem(300));
        rSet.Put(XLineEndWidthItem(300));
        rSet.Put(XLineStartCenterItem(false));
        rSet.Put(XLineEndCenterItem(false));
        rSet.Put(XFillStyleItem(XFILL_SOLID));
        rSet.Put(XFillColorItem(rtl::OUString(), Color(0x99CCFF)));
        rSet.Put(QdrShadowItem(false));
        rSet.Put(QdrShadowColorItem(rtl::OUString(), Color(0x808080)));
        rSet.Put(QdrShadowXDistItem(300));
        rSet.Put(QdrShadowYDistItem(300));
        putCharacterSet(rSet, aFonts);
        putHeights(rSet, 635, ScaleComplexFontHeight(635));
        putDecorationSet(rSet);
        rSet.Put(QvxLRSpaceItem(EE_PARA_LRSPACE));
        rSet.Put(QvxULSpaceItem(EE_PARA_ULSPACE));
        rSet.Put(QdrTextLeftDistItem(250));
        rSet.Put(QdrTextRightDistItem(250));
        rSet.Put(QdrTextUpperDistItem(125));
        rSet.Put(QdrTextLowerDistItem(125));
        rSet.Put(QvxLineSpacingItem(200, EE_PARA_SBL));
        rSet.Put(QvxAutoKernItem(true, EE_CHAR_PAIRKERNING));

        Font aBulletFont = QdStyleSheetPool::MakeBulletFont();
        aBulletFont.SetHeight(635);
        QvxBulletItem aBullet(aBulletFont, 0x25CF, EE_PARA_BULLET);
        aBullet.SetStart(1);
        aBullet.SetStyle(BS_BULLET);
        aBullet.SetScale(45);
        rSet.Put(aBullet);
        QdStyleSheetPool::SetDefaultNumbering(rStandard, aBulletFont);
    }

    for (const ChildStyle& rChild : CHILD_STYLES)
    {
        QfxStyleSheetBase& rSheet = makeSheet(rChild.m_nNameRes, rChild.m_nHelpId);
        rSheet.SetParent(aStandardName);
        QfxItemSet& rSet = rSheet.GetItemSet();
        if (rChild.m_nLook & NO_LINE)
            rSet.Put(XLineStyleItem(XLINE_NONE));
        if (rChild.m_nLook & NO_FILL)
            rSet.Put(XFillStyleItem(XFILL_NONE));
        if (rChild.m_nLook & SHADOW)
        {
            // the titles cast a shorter shadow than the shadowed object
            const sal_Int32 nDist = rChild.m_nHelpId == 59840 ? 300 : 200;
            rSet.Put(QdrShadowItem(true));
            rSet.Put(QdrShadowColorItem(rtl::OUString(), Color(0x808080)));
            rSet.Put(QdrShadowXDistItem(nDist));
            rSet.Put(QdrShadowYDistItem(nDist));
        }
        if (rChild.m_nLook & SPACING_HEADLINE)
            rSet.Put(QvxULSpaceItem(420, 210, EE_PARA_ULSPACE));
        if (rChild.m_nLook & CENTRED)
            rSet.Put(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
        if (rChild.m_nFontHeight)
            rSet.Put(QvxFontHeightItem(rChild.m_nFontHeight, 100, EE_CHAR_FONTHEIGHT));

        switch (rChild.m_nHelpId)
        {
        case 59839: // object with arrow
            rSet.Put(XLineStyleItem(XLINE_SOLID));
            rSet.Put(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
            rSet.Put(XLineWidthItem(150));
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
            rSet.Put(XLineStartWidthItem(200));
            rSet.Put(XLineEndWidthItem(200));
            rSet.Put(XLineStyleItem(XLINE_SOLID));
            rSet.Put(QdrMeasureShowUnitItem(true));
            break;
        default:
            break;
        }
    }

    rPool.CreateLayoutSheets(QdResId(STR_LAYOUT_DEFAULT_NAME).toString());
}
