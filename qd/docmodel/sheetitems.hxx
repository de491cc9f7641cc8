#pragma once
// Item groups that the default sheets of a document share: the layout sheets and the graphic
// and cell styles of a new document.

#include <guikit/font.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

namespace qd::sheetitems
{

/** The fonts and bullet font that the new sheets of one document or layout share. */
struct LayoutFonts
{
    QvxFontItem m_aLatin{EE_CHAR_FONTINFO};
    QvxFontItem m_aAsian{EE_CHAR_FONTINFO_CJK};
    QvxFontItem m_aComplex{EE_CHAR_FONTINFO_CTL};
    Font m_aBullet;
};

/** Fonts, normal posture and weight in the three scripts. */
void putCharacterSet(QfxItemSet& rSet, const LayoutFonts& rFonts);
/** No underline, overline, strike-out, shadow, contour, emphasis or relief; automatic colour. */
void putDecorationSet(QfxItemSet& rSet);
/** Latin and Asian height, complex height, each at 100 %. */
void putHeights(QfxItemSet& rSet, sal_uInt32 nHeight, sal_uInt32 nComplexHeight);
void putNoLineNoFill(QfxItemSet& rSet);

} // namespace qd::sheetitems
