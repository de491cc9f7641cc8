// The edit engine's character and paragraph attribute items and their component values.
#include <shapekit/textitems.hxx>
#include <shapekit/xmlcnitm.hxx>

#include "itemhelp.hxx"

#include <cmath>

using com::tav::quor::orv::Any;
using namespace qdr::itemhelp;

// Gives the text attribute items their comparison, copying, scaling, display text and exchange of
// single component values as Any. A caller names a component by member id; QueryValue and PutValue
// drop the conversion flag from it through member(), read or write one field, and return false for
// an id they do not know or a value they cannot take. Lengths pass in the item's own unit, except
// the font height, which travels in points. The text layout finds these items by which id and
// casts them dynamically to the concrete class, so a copy must keep its exact type.
TYPEINIT1(QvxFontItem, QfxPoolItem);
TYPEINIT1(QvxFontHeightItem, QfxPoolItem);
TYPEINIT1(QvxFontListItem, QfxPoolItem);
TYPEINIT1(QvxCharScaleWidthItem, QfxUInt16Item);
TYPEINIT1(QvxWeightItem, QfxEnumItem);
TYPEINIT1(QvxPostureItem, QfxEnumItem);
TYPEINIT1(QvxTextLineItem, QfxEnumItem);
TYPEINIT1(QvxUnderlineItem, QvxTextLineItem);
TYPEINIT1(QvxOverlineItem, QvxTextLineItem);
TYPEINIT1(QvxCrossedOutItem, QfxEnumItem);
TYPEINIT1(QvxShadowedItem, QfxBoolItem);
TYPEINIT1(QvxContourItem, QfxBoolItem);
TYPEINIT1(QvxAutoKernItem, QfxBoolItem);
TYPEINIT1(QvxWordLineModeItem, QfxBoolItem);
TYPEINIT1(QvxKerningItem, QfxInt16Item);
TYPEINIT1(QvxEscapementItem, QfxPoolItem);
TYPEINIT1(QvxColorItem, QfxPoolItem);
TYPEINIT1(QvxLanguageItem, QfxEnumItem);
TYPEINIT1(QvxEmphasisMarkItem, QfxUInt16Item);
TYPEINIT1(QvxCharReliefItem, QfxEnumItem);
TYPEINIT1(QvxFrameDirectionItem, QfxUInt16Item);
TYPEINIT1(QvxHangingPunctuationItem, QfxBoolItem);
TYPEINIT1(QvxForbiddenRuleItem, QfxBoolItem);
TYPEINIT1(QvxScriptSpaceItem, QfxBoolItem);
TYPEINIT1(QvxLRSpaceItem, QfxPoolItem);
TYPEINIT1(QvxULSpaceItem, QfxPoolItem);
TYPEINIT1(QvxLineSpacingItem, QfxPoolItem);
TYPEINIT1(QvxAdjustItem, QfxEnumItem);
TYPEINIT1(QvxXMLAttrContainerItem, QfxPoolItem);

namespace
{
// Clears the conversion flag so that an id selects the same component with or without it. The flag
// has no further effect here: margins go out as stored either way.
sal_uInt8 member(sal_uInt8 memberId)
{
    return memberId & sal_uInt8(~QFX_MEMBER_CONVERT);
}

// The colour's bits travel as a signed 32-bit integer, so a value with the top bit set appears
// negative to the receiver.
Any colorToAny(const Color& color)
{
    return com::tav::quor::orv::makeAny(sal_Int32(color.GetColor()));
}

// The component model's font weights, indexed by FontWeight.
const float FONT_WEIGHTS[] = {0.0f,   50.0f,  60.0f,  75.0f,  90.0f, 100.0f,
                              110.0f, 130.0f, 150.0f, 170.0f, 200.0f};
} // namespace

// ------------------------------------------------------------------------------- font

bool QvxFontListItem::operator==(const QfxPoolItem& r) const
{
    const auto* p = dynamic_cast<const QvxFontListItem*>(&r);
    return p && Which() == r.Which() && p->mpList == mpList;
}

QfxPoolItem* QvxFontListItem::Clone(QfxItemPool*) const
{
    return new QvxFontListItem(*this);
}

// An item without names. The text layout's runAt takes an empty family name to mean that the
// device's font stays, and then ignores the family and pitch as well.
QvxFontItem::QvxFontItem(sal_uInt16 which)
    : QfxPoolItem(which), meFamily(FAMILY_DONTKNOW), mePitch(PITCH_DONTKNOW),
      meCharSet(RTL_TEXTENCODING_DONTKNOW)
{
}

QvxFontItem::QvxFontItem(FontFamily family, const rtl::OUString& familyName,
                         const rtl::OUString& styleName, FontPitch pitch, rtl_TextEncoding charSet,
                         sal_uInt16 which)
    : QfxPoolItem(which), maFamilyName(familyName), maStyleName(styleName), meFamily(family),
      mePitch(pitch), meCharSet(charSet)
{
}

QvxFontItem::QvxFontItem(const Font& font, sal_uInt16 which)
    : QvxFontItem(font.GetFamily(), font.GetName(), font.GetStyleName(), font.GetPitch(),
                  font.GetCharSet(), which)
{
}

// The type check must come first, since the static_cast below relies on it. The which id is not
// compared.
bool QvxFontItem::operator==(const QfxPoolItem& r) const
{
    if (Type() != r.Type())
        return false;
    const auto& o = static_cast<const QvxFontItem&>(r);
    return maFamilyName == o.maFamilyName && maStyleName == o.maStyleName &&
           meFamily == o.meFamily && mePitch == o.mePitch && meCharSet == o.meCharSet;
}

QfxItemPresentation QvxFontItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                 rtl::OUString& text) const
{
    text = maFamilyName;
    // A request for no presentation is answered as nameless; other requests are returned as they
    // came. The text is filled in either case.
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QvxFontItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case MID_FAMILY_NAME:
        value <<= maFamilyName;
        return true;
    case MID_STYLE_NAME:
        value <<= maStyleName;
        return true;
    case MID_FAMILY:
        value <<= sal_Int16(meFamily);
        return true;
    case MID_CHAR_SET:
        // The 16 bits are reinterpreted as signed, so 0xFFFF goes out as -1; PutValue turns that
        // back.
        value <<= sal_Int16(meCharSet);
        return true;
    case MID_PITCH:
        value <<= sal_Int16(mePitch);
        return true;
    default:
        return false;
    }
}

bool QvxFontItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (member(memberId))
    {
    case MID_FAMILY_NAME:
        return value >>= maFamilyName;
    case MID_STYLE_NAME:
        return value >>= maStyleName;
    case MID_FAMILY:
    {
        sal_Int16 n = 0;
        // The range is checked before the cast, so that no number outside the enumeration ends up
        // in the field.
        if (!anyToInteger(value, n) || n < FAMILY_DONTKNOW || n > FAMILY_SYSTEM)
            return false;
        meFamily = FontFamily(n);
        return true;
    }
    case MID_CHAR_SET:
    {
        sal_uInt16 n = 0;
        sal_Int16 s = 0;
        // The unsigned reading is tried first so that sets above 32767 are taken as they are; only
        // a value that does not fit it is read as signed.
        if (anyToInteger(value, n))
            meCharSet = rtl_TextEncoding(n);
        else if (anyToInteger(value, s)) // the Unicode set 0xFFFF travels as -1
            meCharSet = rtl_TextEncoding(sal_uInt16(s));
        else
            return false;
        return true;
    }
    case MID_PITCH:
    {
        sal_Int16 n = 0;
        if (!anyToInteger(value, n) || n < PITCH_DONTKNOW || n > PITCH_VARIABLE)
            return false;
        mePitch = FontPitch(n);
        return true;
    }
    default:
        return false;
    }
}

QfxPoolItem* QvxFontItem::Clone(QfxItemPool*) const
{
    return new QvxFontItem(*this);
}

// ------------------------------------------------------------------------ font height

bool QvxFontHeightItem::operator==(const QfxPoolItem& r) const
{
    if (Type() != r.Type())
        return false;
    const auto& o = static_cast<const QvxFontHeightItem&>(r);
    return mnHeight == o.mnHeight && mnProp == o.mnProp;
}

// Shows the percentage when the height is relative, for example "80%", and otherwise the bare
// height in the item's own unit, for example "635". The map units passed in are not used, so no
// unit is converted or named.
QfxItemPresentation QvxFontHeightItem::GetPresentation(QfxItemPresentation p, QfxMapUnit,
                                                       QfxMapUnit, rtl::OUString& text) const
{
    text = mnProp != 100 ? rtl::OUString::number(sal_Int32(mnProp)) + "%"
                         : rtl::OUString::number(sal_Int64(mnHeight));
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

// Only the height is a length; the percentage stays the same at another scale.
bool QvxFontHeightItem::ScaleMetrics(long mult, long div)
{
    return scale(mnHeight, mult, div);
}

bool QvxFontHeightItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case MID_HEIGHT:
        // The stored height is in hundredths of a millimetre, 2540 to the inch, and a point is
        // 1/72 inch: 635 * 72 / 2540 gives 18 pt.
        value <<= float(double(mnHeight) * 72.0 / 2540.0);
        return true;
    case MID_PROP:
        value <<= sal_Int16(mnProp);
        return true;
    default:
        return false;
    }
}

bool QvxFontHeightItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (member(memberId))
    {
    case MID_HEIGHT:
    {
        double points = 0;
        // Written as !(points >= 0) so that a NaN is turned down along with negative numbers. The
        // upper limit keeps the result, at most about 35.3 million, well inside 32 bits.
        if (!getNumber(value, points) || !(points >= 0) || points > 1.0e6)
            return false;
        // Rounding to whole units makes the way back inexact: 12 pt is stored as 423 and read
        // again as about 11.99 pt.
        mnHeight = sal_uInt32(std::lround(points * 2540.0 / 72.0));
        // A new absolute height cancels an earlier percentage. To set both components, set the
        // height first and the percentage after it.
        mnProp = 100;
        return true;
    }
    case MID_PROP:
    {
        sal_Int16 n = 0;
        if (!anyToInteger(value, n) || n <= 0)
            return false;
        // Stores the percentage only; the height itself is not recalculated from it.
        mnProp = sal_uInt16(n);
        return true;
    }
    default:
        return false;
    }
}

QfxPoolItem* QvxFontHeightItem::Clone(QfxItemPool*) const
{
    return new QvxFontHeightItem(*this);
}

QfxPoolItem* QvxCharScaleWidthItem::Clone(QfxItemPool*) const
{
    return new QvxCharScaleWidthItem(*this);
}

// ------------------------------------------------------------------------ weight, slant

bool QvxWeightItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    // Ids 0 and 1 both mean the weight.
    if (member(memberId) > 1)
        return false;
    // The index is capped at WEIGHT_BLACK, so a larger stored value reads as the heaviest weight.
    // The table needs an entry for each weight up to that one, here and in PutValue's loop.
    value <<= FONT_WEIGHTS[std::min<sal_uInt16>(GetValue(), WEIGHT_BLACK)];
    return true;
}

bool QvxWeightItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    double weight = 0;
    if (member(memberId) > 1 || !getNumber(value, weight))
        return false;
    // the nearest weight; 0 is "don't know"
    sal_uInt16 best = 0;
    // Because the comparison is strict, a tie keeps the lighter weight: 120 is 10 away from both
    // 110 and 130 and becomes 110. The search starts from entry 0, so a number nearer to 0 than to
    // 50, such as 20, gives "don't know". Numbers beyond the table end at its last entry.
    for (sal_uInt16 i = 1; i <= WEIGHT_BLACK; ++i)
        if (std::fabs(FONT_WEIGHTS[i] - weight) < std::fabs(FONT_WEIGHTS[best] - weight))
            best = i;
    SetValue(best);
    return true;
}

QfxPoolItem* QvxWeightItem::Clone(QfxItemPool*) const
{
    return new QvxWeightItem(*this);
}

QfxPoolItem* QvxPostureItem::Clone(QfxItemPool*) const
{
    return new QvxPostureItem(*this);
}

// ------------------------------------------------------------------------- text lines

bool QvxTextLineItem::operator==(const QfxPoolItem& r) const
{
    // The cast is reached only after the base class has found the items equal, so it rests on that
    // comparison turning down items of another type.
    return QfxEnumItem::operator==(r) && maColor == static_cast<const QvxTextLineItem&>(r).maColor;
}

bool QvxTextLineItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case 0:
    case MID_LINE_STYLE:
        value <<= sal_Int16(GetValue());
        return true;
    case MID_COLOR:
        value = colorToAny(maColor);
        return true;
    case MID_HAS_COLOR:
        // Whether the line has a colour of its own is not stored separately: COL_TRANSPARENT
        // stands for having none.
        value <<= (maColor.GetColor() != COL_TRANSPARENT);
        return true;
    default:
        return false;
    }
}

bool QvxTextLineItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (member(memberId))
    {
    case 0:
    case MID_LINE_STYLE:
    {
        sal_Int16 n = 0;
        // The number of styles comes from GetValueCount(), so the accepted range is 0 to that
        // count less one.
        if (!anyToInteger(value, n) || n < 0 || n >= GetValueCount())
            return false;
        SetValue(sal_uInt16(n));
        return true;
    }
    case MID_COLOR:
        return getColor(value, maColor);
    case MID_HAS_COLOR:
    {
        bool has = false;
        if (!(value >>= has))
            return false;
        // Only "no" changes anything, by dropping the colour. "Yes" keeps whatever colour is
        // there, so it gives no colour to an item that has none; MID_COLOR does that.
        if (!has)
            maColor = Color(COL_TRANSPARENT);
        return true;
    }
    default:
        return false;
    }
}

QfxPoolItem* QvxTextLineItem::Clone(QfxItemPool*) const
{
    return new QvxTextLineItem(*this);
}
// The derived line items need a Clone of their own. With the inherited one the copy would be a
// plain QvxTextLineItem, and the layout's cast to QvxUnderlineItem or QvxOverlineItem would no
// longer find it.
QfxPoolItem* QvxUnderlineItem::Clone(QfxItemPool*) const
{
    return new QvxUnderlineItem(*this);
}
QfxPoolItem* QvxOverlineItem::Clone(QfxItemPool*) const
{
    return new QvxOverlineItem(*this);
}

bool QvxCrossedOutItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case 0:
        // Component 0 tells only whether the text is struck out; the kind of line is lost in it
        // and has to be read through MID_KIND.
        value <<= (GetStrikeout() != STRIKEOUT_NONE);
        return true;
    case MID_KIND:
        value <<= sal_Int16(GetValue());
        return true;
    default:
        return false;
    }
}

bool QvxCrossedOutItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (member(memberId))
    {
    case 0:
    {
        bool crossed = false;
        if (!(value >>= crossed))
            return false;
        // Switching on always picks the single line. A double line read through component 0 and
        // written back the same way therefore comes back single, and a caller setting both
        // components must set MID_KIND last.
        SetStrikeout(crossed ? STRIKEOUT_SINGLE : STRIKEOUT_NONE);
        return true;
    }
    case MID_KIND:
    {
        sal_Int16 n = 0;
        if (!anyToInteger(value, n) || n < 0 || n >= GetValueCount())
            return false;
        SetValue(sal_uInt16(n));
        return true;
    }
    default:
        return false;
    }
}

QfxPoolItem* QvxCrossedOutItem::Clone(QfxItemPool*) const
{
    return new QvxCrossedOutItem(*this);
}

QfxPoolItem* QvxShadowedItem::Clone(QfxItemPool*) const
{
    return new QvxShadowedItem(*this);
}
QfxPoolItem* QvxContourItem::Clone(QfxItemPool*) const
{
    return new QvxContourItem(*this);
}
QfxPoolItem* QvxAutoKernItem::Clone(QfxItemPool*) const
{
    return new QvxAutoKernItem(*this);
}
QfxPoolItem* QvxWordLineModeItem::Clone(QfxItemPool*) const
{
    return new QvxWordLineModeItem(*this);
}
QfxPoolItem* QvxKerningItem::Clone(QfxItemPool*) const
{
    return new QvxKerningItem(*this);
}

// ------------------------------------------------------------------------- escapement

bool QvxEscapementItem::operator==(const QfxPoolItem& r) const
{
    if (Type() != r.Type())
        return false;
    const auto& o = static_cast<const QvxEscapementItem&>(r);
    return mnEsc == o.mnEsc && mnProp == o.mnProp;
}

// Component 0 is the rise, negative for subscript, and component 1 the size of the raised text,
// both in percent of the font height. With a height of 635, a rise of 33 and a size of 58, the
// layout raises the text by 209 and sets it 368 high.
bool QvxEscapementItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case 0:
        value <<= mnEsc;
        return true;
    case 1:
        value <<= sal_Int8(mnProp);
        return true;
    default:
        return false;
    }
}

bool QvxEscapementItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (member(memberId))
    {
    case 0:
        // No limit of -100 to 100 is applied here; the layout clamps the rise when it uses it.
        return anyToInteger(value, mnEsc);
    case 1:
    {
        sal_Int8 b = 0;
        // A signed byte is what QueryValue sends, so it is tried first and its bits are taken back
        // as unsigned: 200 goes out as -56 and returns as 200. Other integer types go through the
        // general conversion below.
        if (value >>= b)
        {
            mnProp = sal_uInt8(b);
            return true;
        }
        return anyToInteger(value, mnProp);
    }
    default:
        return false;
    }
}

QfxPoolItem* QvxEscapementItem::Clone(QfxItemPool*) const
{
    return new QvxEscapementItem(*this);
}

// ----------------------------------------------------------------------------- colour

bool QvxColorItem::operator==(const QfxPoolItem& r) const
{
    return Type() == r.Type() && maColor == static_cast<const QvxColorItem&>(r).maColor;
}

QfxItemPresentation QvxColorItem::GetPresentation(QfxItemPresentation p, QfxMapUnit, QfxMapUnit,
                                                  rtl::OUString& text) const
{
    // The automatic colour has no value worth showing and gets a word. Others appear as
    // hexadecimal digits without leading zeros, so 0x00FF00 reads "ff00".
    text = maColor.GetColor() == COL_AUTO
               ? rtl::OUString(u"automatic")
               : rtl::OUString::number(sal_Int64(maColor.GetColor()), 16);
    return p == QFX_ITEM_PRESENTATION_NONE ? QFX_ITEM_PRESENTATION_NAMELESS : p;
}

bool QvxColorItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    if (member(memberId) != 0)
        return false;
    value = colorToAny(maColor);
    return true;
}

bool QvxColorItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    // The id is tested first, so an unknown component never touches the colour.
    return member(memberId) == 0 && getColor(value, maColor);
}

QfxPoolItem* QvxColorItem::Clone(QfxItemPool*) const
{
    return new QvxColorItem(*this);
}

QfxPoolItem* QvxLanguageItem::Clone(QfxItemPool*) const
{
    return new QvxLanguageItem(*this);
}
QfxPoolItem* QvxEmphasisMarkItem::Clone(QfxItemPool*) const
{
    return new QvxEmphasisMarkItem(*this);
}
QfxPoolItem* QvxCharReliefItem::Clone(QfxItemPool*) const
{
    return new QvxCharReliefItem(*this);
}

// -------------------------------------------------------------------------- paragraph

QfxPoolItem* QvxFrameDirectionItem::Clone(QfxItemPool*) const
{
    return new QvxFrameDirectionItem(*this);
}
QfxPoolItem* QvxHangingPunctuationItem::Clone(QfxItemPool*) const
{
    return new QvxHangingPunctuationItem(*this);
}
QfxPoolItem* QvxForbiddenRuleItem::Clone(QfxItemPool*) const
{
    return new QvxForbiddenRuleItem(*this);
}
QfxPoolItem* QvxScriptSpaceItem::Clone(QfxItemPool*) const
{
    return new QvxScriptSpaceItem(*this);
}

// Both left values are stored as given, without AdjustLeft. The caller must pass a pair that fits:
// with a text left of 1000 and a first line offset of -500, left has to be 500.
QvxLRSpaceItem::QvxLRSpaceItem(long left, long right, long textLeft, short firstLineOffset,
                               sal_uInt16 which)
    : QfxPoolItem(which), mnTxtLeft(textLeft), mnLeftMargin(left), mnRightMargin(right),
      mnFirstLineOfst(firstLineOffset)
{
}

// Restores the rule that ties the three left values: the left margin is the text's left edge plus
// the first line offset where that is negative. 1000 with -300 gives 700; with +300 it stays 1000,
// since an indent to the right does not widen the hanging part.
void QvxLRSpaceItem::AdjustLeft()
{
    mnLeftMargin = mnTxtLeft + (mnFirstLineOfst < 0 ? mnFirstLineOfst : 0);
}

void QvxLRSpaceItem::SetTxtLeft(long left, sal_uInt16 prop)
{
    mnTxtLeft = left;
    mnPropLeft = prop;
    AdjustLeft();
}

void QvxLRSpaceItem::SetLeft(long left, sal_uInt16 prop)
{
    mnLeftMargin = left;
    mnPropLeft = prop;
    // The rule of AdjustLeft solved for the text's left edge: a left margin of 700 with an offset
    // of -300 puts the text at 1000.
    mnTxtLeft = left - (mnFirstLineOfst < 0 ? mnFirstLineOfst : 0);
}

void QvxLRSpaceItem::SetRight(long right, sal_uInt16 prop)
{
    mnRightMargin = right;
    mnPropRight = prop;
}

// The text's left edge stays and the left margin follows, so the order of calls matters.
// SetLeft(700) and then an offset of -300 ends with a margin of 400 and the text at 700; the other
// order ends with 700 and 1000.
void QvxLRSpaceItem::SetTxtFirstLineOfst(short offset, sal_uInt16 prop)
{
    mnFirstLineOfst = offset;
    mnPropFirstLineOfst = prop;
    AdjustLeft();
}

bool QvxLRSpaceItem::operator==(const QfxPoolItem& r) const
{
    if (Type() != r.Type())
        return false;
    const auto& o = static_cast<const QvxLRSpaceItem&>(r);
    return mnTxtLeft == o.mnTxtLeft && mnLeftMargin == o.mnLeftMargin &&
           mnRightMargin == o.mnRightMargin && mnFirstLineOfst == o.mnFirstLineOfst &&
           mnPropLeft == o.mnPropLeft && mnPropRight == o.mnPropRight &&
           mnPropFirstLineOfst == o.mnPropFirstLineOfst && mbAutoFirst == o.mbAutoFirst;
}

bool QvxLRSpaceItem::ScaleMetrics(long mult, long div)
{
    // Scaled in local copies, so that a failure of any one leaves the item as it was.
    long txtLeft = mnTxtLeft, right = mnRightMargin;
    short first = mnFirstLineOfst;
    if (!scale(txtLeft, mult, div) || !scale(right, mult, div) || !scale(first, mult, div))
        return false;
    mnTxtLeft = txtLeft;
    mnRightMargin = right;
    mnFirstLineOfst = first;
    // The left margin is derived again rather than scaled by itself, as separate rounding could
    // break its tie to the other two values.
    AdjustLeft();
    return true;
}

bool QvxLRSpaceItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case MID_L_MARGIN:
        value <<= sal_Int32(mnLeftMargin);
        return true;
    case MID_TXT_LMARGIN:
        value <<= sal_Int32(mnTxtLeft);
        return true;
    case MID_R_MARGIN:
        value <<= sal_Int32(mnRightMargin);
        return true;
    case MID_L_REL_MARGIN:
        // One percentage serves both the left margin and the text's left edge.
        value <<= sal_Int16(mnPropLeft);
        return true;
    case MID_R_REL_MARGIN:
        value <<= sal_Int16(mnPropRight);
        return true;
    case MID_FIRST_LINE_INDENT:
        value <<= sal_Int32(mnFirstLineOfst);
        return true;
    case MID_FIRST_LINE_REL_INDENT:
        value <<= sal_Int16(mnPropFirstLineOfst);
        return true;
    case MID_FIRST_AUTO:
        value <<= mbAutoFirst;
        return true;
    default:
        return false;
    }
}

bool QvxLRSpaceItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    const sal_uInt8 id = member(memberId);
    // Handled before the integer conversion, because this component is a boolean and the others
    // are numbers.
    if (id == MID_FIRST_AUTO)
        return value >>= mbAutoFirst;
    sal_Int32 n = 0;
    if (!anyToInteger(value, n))
        return false;
    switch (id)
    {
    case MID_L_MARGIN:
        // The current percentage is passed along, so that setting a length does not disturb it.
        // The setter also brings the text's left edge into line.
        SetLeft(n, mnPropLeft);
        return true;
    case MID_TXT_LMARGIN:
        SetTxtLeft(n, mnPropLeft);
        return true;
    case MID_R_MARGIN:
        mnRightMargin = n;
        return true;
    case MID_L_REL_MARGIN:
    case MID_R_REL_MARGIN:
    case MID_FIRST_LINE_REL_INDENT:
        // A percentage is only recorded; no margin is recalculated from it.
        if (n < 0 || n > 0xFFFF)
            return false;
        (id == MID_L_REL_MARGIN   ? mnPropLeft
         : id == MID_R_REL_MARGIN ? mnPropRight
                                  : mnPropFirstLineOfst) = sal_uInt16(n);
        return true;
    case MID_FIRST_LINE_INDENT:
        // The offset is kept as a short. A larger number, such as 40000, is refused here because
        // the cast below would turn it into a different one.
        if (n < std::numeric_limits<short>::min() || n > std::numeric_limits<short>::max())
            return false;
        SetTxtFirstLineOfst(short(n), mnPropFirstLineOfst);
        return true;
    default:
        return false;
    }
}

QfxPoolItem* QvxLRSpaceItem::Clone(QfxItemPool*) const
{
    return new QvxLRSpaceItem(*this);
}

bool QvxULSpaceItem::operator==(const QfxPoolItem& r) const
{
    if (Type() != r.Type())
        return false;
    const auto& o = static_cast<const QvxULSpaceItem&>(r);
    return mnUpper == o.mnUpper && mnLower == o.mnLower && mnPropUpper == o.mnPropUpper &&
           mnPropLower == o.mnPropLower;
}

bool QvxULSpaceItem::ScaleMetrics(long mult, long div)
{
    // Both distances are scaled before either is stored, so the item never ends up with only one
    // of them changed.
    sal_uInt16 upper = mnUpper, lower = mnLower;
    if (!scale(upper, mult, div) || !scale(lower, mult, div))
        return false;
    mnUpper = upper;
    mnLower = lower;
    return true;
}

bool QvxULSpaceItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case MID_UP_MARGIN:
        value <<= sal_Int32(mnUpper);
        return true;
    case MID_LO_MARGIN:
        value <<= sal_Int32(mnLower);
        return true;
    case MID_UP_REL_MARGIN:
        value <<= sal_Int16(mnPropUpper);
        return true;
    case MID_LO_REL_MARGIN:
        value <<= sal_Int16(mnPropLower);
        return true;
    default:
        return false;
    }
}

// Each component is set by itself, and a length leaves its percentage alone. In the layout, the
// lower distance of one paragraph and the upper one of the next add up: 200 and 100 make a gap of
// 300.
bool QvxULSpaceItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    switch (member(memberId))
    {
    case MID_UP_MARGIN:
        return anyToInteger(value, mnUpper);
    case MID_LO_MARGIN:
        return anyToInteger(value, mnLower);
    case MID_UP_REL_MARGIN:
        return anyToInteger(value, mnPropUpper);
    case MID_LO_REL_MARGIN:
        return anyToInteger(value, mnPropLower);
    default:
        return false;
    }
}

QfxPoolItem* QvxULSpaceItem::Clone(QfxItemPool*) const
{
    return new QvxULSpaceItem(*this);
}

bool QvxLineSpacingItem::operator==(const QfxPoolItem& r) const
{
    if (Type() != r.Type())
        return false;
    const auto& o = static_cast<const QvxLineSpacingItem&>(r);
    // values that the rules ignore do not make two spacings differ
    if (meLineRule != o.meLineRule || meInterRule != o.meInterRule)
        return false;
    // These conditions mirror what the layout's spaceLine reads: the line height only under a
    // fixed or minimum rule, the percentage and the extra distance only under their own rule. A
    // new rule that uses one of the values needs its condition here as well, or differing items
    // would count as equal.
    if (meLineRule != QVX_LINE_SPACE_AUTO && mnLineHeight != o.mnLineHeight)
        return false;
    if (meInterRule == QVX_INTER_LINE_SPACE_PROP && mnPropSpace != o.mnPropSpace)
        return false;
    if (meInterRule == QVX_INTER_LINE_SPACE_FIX && mnInterSpace != o.mnInterSpace)
        return false;
    return true;
}

QfxPoolItem* QvxLineSpacingItem::Clone(QfxItemPool*) const
{
    return new QvxLineSpacingItem(*this);
}

// The last line's adjustment counts even when the paragraph is not justified, although the layout
// looks at it only for QVX_ADJUST_BLOCK.
bool QvxAdjustItem::operator==(const QfxPoolItem& r) const
{
    return QfxEnumItem::operator==(r) &&
           meLastBlock == static_cast<const QvxAdjustItem&>(r).meLastBlock;
}

bool QvxAdjustItem::QueryValue(Any& value, sal_uInt8 memberId) const
{
    switch (member(memberId))
    {
    case 0:
        value <<= sal_Int16(GetAdjust());
        return true;
    case MID_LAST_LINE:
        value <<= sal_Int16(meLastBlock);
        return true;
    default:
        return false;
    }
}

bool QvxAdjustItem::PutValue(const Any& value, sal_uInt8 memberId)
{
    sal_Int16 n = 0;
    // Both components hold a QvxAdjust and share this range check, which therefore comes before
    // the choice between them.
    if (!anyToInteger(value, n) || n < 0 || n >= GetValueCount())
        return false;
    switch (member(memberId))
    {
    case 0:
        SetAdjust(QvxAdjust(n));
        return true;
    case MID_LAST_LINE:
        meLastBlock = QvxAdjust(n);
        return true;
    default:
        return false;
    }
}

QfxPoolItem* QvxAdjustItem::Clone(QfxItemPool*) const
{
    return new QvxAdjustItem(*this);
}

// ------------------------------------------------------------------ XML attribute containers

bool QvxXMLAttrContainerItem::AddAttr(const rtl::OUString& rPrefix, const rtl::OUString& rNamespace,
                                      const rtl::OUString& rLocalName, const rtl::OUString& rValue)
{
    // An attribute is identified by namespace and local name; the prefix plays no part. Two
    // prefixes for the same namespace thus name the same attribute, and the second is refused with
    // the first value kept.
    for (const QvxXMLAttribute& r : maAttributes)
        if (r.aNamespace == rNamespace && r.aLocalName == rLocalName)
            return false;
    maAttributes.push_back({rPrefix, rNamespace, rLocalName, rValue});
    return true;
}

bool QvxXMLAttrContainerItem::operator==(const QfxPoolItem& r) const
{
    // The attributes are compared in sequence, so the same ones added in another order make the
    // containers differ.
    return Type() == r.Type() &&
           maAttributes == static_cast<const QvxXMLAttrContainerItem&>(r).maAttributes;
}

QfxPoolItem* QvxXMLAttrContainerItem::Clone(QfxItemPool*) const
{
    return new QvxXMLAttrContainerItem(*this);
}
