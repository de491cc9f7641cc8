// Item groups that the default sheets of a document share: the layout sheets and the graphic
// and cell styles of a new document.
#pragma once

#include <guikit/font.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

namespace qd::sheetitems
{

/** The fonts and bullet font that the new sheets of one document or layout share. */
struct LayoutFonts
{
    QvxFontItem maLatin{EE_CHAR_FONTINFO};
    QvxFontItem maAsian{EE_CHAR_FONTINFO_CJK};
    QvxFontItem maComplex{EE_CHAR_FONTINFO_CTL};
    Font maBullet;
};

/** Fonts, normal posture and weight in the three scripts. */
void putCharacterSet(QfxItemSet& rSet, const LayoutFonts& rFonts);
/** No underline, overline, strike-out, shadow, contour, emphasis or relief; automatic colour. */
void putDecorationSet(QfxItemSet& rSet);
/** Latin and Asian height, complex height, each at 100 %. */
void putHeights(QfxItemSet& rSet, sal_uInt32 nHeight, sal_uInt32 nComplexHeight);
void putNoLineNoFill(QfxItemSet& rSet);

} // namespace qd::sheetitems
