// Bullets and numbering: level formats, numbering rules and the bullet item.
#include <shapekit/numitem.hxx>

#include "itemhelp.hxx"

#include <string>

// Numbering is held in three layers: a format describes one level, a rule owns up to QVX_MAX_NUM
// optional formats, and the numbering item owns a private copy of a rule. Copies are deep
// throughout, so changing one item's rule leaves its clones alone. The bullet item is separate: it
// keeps its attributes directly, with a mask that records which of them were set, and merging from
// another item follows that mask.
TYPEINIT1(QvxNumBulletItem, QfxPoolItem);
TYPEINIT1(QvxBulletItem, QfxPoolItem);

// ------------------------------------------------------------------------ level format

QvxNumberFormat::QvxNumberFormat(sal_Int16 numberingType, sal_uInt16 positionAndSpaceMode)
    : mnNumberingType(numberingType), mnPositionAndSpaceMode(positionAndSpaceMode)
{
}

void QvxNumberFormat::SetBulletFont(const Font* font)
{
    // The font is copied, so the caller keeps its own. Null removes the level's bullet font.
    if (font)
        moBulletFont = *font;
    else
        moBulletFont.reset();
}

rtl::OUString QvxNumberFormat::FormatNumber(sal_Int16 numberingType, sal_uInt32 number)
{
    switch (numberingType)
    {
    case QVX_NUM_CHARS_UPPER_LETTER:
    case QVX_NUM_CHARS_LOWER_LETTER:
    {
        // bijective base 26: 1 A, 26 Z, 27 AA
        const sal_Unicode cFirst = numberingType == QVX_NUM_CHARS_UPPER_LETTER ? 'A' : 'a';
        rtl::OUString aText;
        // The digits run from 1 to 26 with no zero, hence the n - 1 in both places. 28 gives (27 %
        // 26) = 1, B, then 27 / 26 = 1, A: "AB". Zero gives an empty text.
        for (sal_uInt32 n = number; n > 0; n = (n - 1) / 26)
            aText = rtl::OUString(sal_Unicode(cFirst + (n - 1) % 26)) + aText;
        return aText;
    }
    case QVX_NUM_ROMAN_UPPER:
    case QVX_NUM_ROMAN_LOWER:
    {
        static const struct
        {
            sal_uInt32 mnValue;
            const char* mpUpper;
        } ROMAN[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                     {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                     {5, "V"},    {4, "IV"},   {1, "I"}};
        std::string aText;
        sal_uInt32 n = number;
        // The table runs downward and includes the subtractive pairs, so taking the largest value
        // that fits is enough: 1994 becomes M, CM, XC, IV. Zero gives an empty text, and from 4000
        // on M simply repeats.
        for (const auto& rDigit : ROMAN)
            for (; n >= rDigit.mnValue; n -= rDigit.mnValue)
                aText += rDigit.mpUpper;
        if (numberingType == QVX_NUM_ROMAN_LOWER)
            for (char& c : aText)
                c = char(c - 'A' + 'a');
        return rtl::OUString::createFromAscii(aText.c_str());
    }
    default:
        return rtl::OUString::number(number);
    }
}

bool QvxNumberFormat::operator==(const QvxNumberFormat& r) const
{
    return mnNumberingType == r.mnNumberingType &&
           mnPositionAndSpaceMode == r.mnPositionAndSpaceMode && mcBulletChar == r.mcBulletChar &&
           mnBulletRelSize == r.mnBulletRelSize && maBulletColor == r.maBulletColor &&
           moBulletFont == r.moBulletFont && mnStart == r.mnStart && meAdjust == r.meAdjust &&
           mnFirstLineOffset == r.mnFirstLineOffset && mnAbsLSpace == r.mnAbsLSpace &&
           mnLSpace == r.mnLSpace && mnCharTextDistance == r.mnCharTextDistance &&
           maPrefix == r.maPrefix && maSuffix == r.maSuffix;
}

// ---------------------------------------------------------------------------- the rule

namespace
{
const QvxNumberFormat& defaultFormat()
{
    // One shared format serves as the answer for levels without their own, which lets GetLevel
    // return a reference without allocating.
    static const QvxNumberFormat format(QVX_NUM_NUMBER_NONE);
    return format;
}
} // namespace

QvxNumRule::QvxNumRule(sal_uInt16 features, sal_uInt16 levelCount, bool continuous,
                       sal_uInt16 ruleType, sal_uInt16 positionAndSpaceMode)
    : mnLevelCount(std::min<sal_uInt16>(levelCount, QVX_MAX_NUM)), mnFeatureFlags(features),
      mnRuleType(ruleType), mnPositionAndSpaceMode(positionAndSpaceMode), mbContinuous(continuous)
{
}

// The formats are held by unique pointers, so each one present is cloned; empty slots stay empty.
QvxNumRule::QvxNumRule(const QvxNumRule& r)
    : mnLevelCount(r.mnLevelCount), mnFeatureFlags(r.mnFeatureFlags), mnRuleType(r.mnRuleType),
      mnPositionAndSpaceMode(r.mnPositionAndSpaceMode), mbContinuous(r.mbContinuous),
      mbBulletsOff(r.mbBulletsOff)
{
    for (std::size_t i = 0; i < maFormats.size(); ++i)
        if (r.maFormats[i])
            maFormats[i] = std::make_unique<QvxNumberFormat>(*r.maFormats[i]);
}

QvxNumRule& QvxNumRule::operator=(const QvxNumRule& r)
{
    if (this != &r)
    {
        // The copy is made before anything is changed. If allocating a format throws, this rule
        // keeps its old contents; the old formats are freed with the local copy.
        QvxNumRule copy(r);
        std::swap(maFormats, copy.maFormats);
        mnLevelCount = r.mnLevelCount;
        mnFeatureFlags = r.mnFeatureFlags;
        mnRuleType = r.mnRuleType;
        mnPositionAndSpaceMode = r.mnPositionAndSpaceMode;
        mbContinuous = r.mbContinuous;
        mbBulletsOff = r.mbBulletsOff;
    }
    return *this;
}

QvxNumRule::~QvxNumRule() = default;

void QvxNumRule::SetFeatureFlag(sal_uInt16 flag, bool set)
{
    mnFeatureFlags = set ? (mnFeatureFlags | flag) : (mnFeatureFlags & ~flag);
}

const QvxNumberFormat& QvxNumRule::GetLevel(sal_uInt16 level) const
{
    // Callers who must tell an unset level from a set one need Get, since this falls back to the
    // shared default. The reference to a level's own format ends with the next SetLevel on that
    // level.
    const QvxNumberFormat* format = Get(level);
    return format ? *format : defaultFormat();
}

const QvxNumberFormat* QvxNumRule::Get(sal_uInt16 level) const
{
    // The level count was capped at QVX_MAX_NUM in the constructor, so this one comparison also
    // keeps the index inside the array.
    return level < mnLevelCount ? maFormats[level].get() : nullptr;
}

void QvxNumRule::SetLevel(sal_uInt16 level, const QvxNumberFormat& format, bool isValid)
{
    // A level beyond the count is ignored without notice.
    if (level >= mnLevelCount)
        return;
    if (isValid)
        maFormats[level] = std::make_unique<QvxNumberFormat>(format);
    else
        maFormats[level].reset();
}

bool QvxNumRule::operator==(const QvxNumRule& r) const
{
    if (mnLevelCount != r.mnLevelCount || mnFeatureFlags != r.mnFeatureFlags ||
        mnRuleType != r.mnRuleType || mnPositionAndSpaceMode != r.mnPositionAndSpaceMode ||
        mbContinuous != r.mbContinuous || mbBulletsOff != r.mbBulletsOff)
        return false;
    // Levels are compared by presence first: an unset level differs from one set to the same
    // values as the default format.
    for (sal_uInt16 i = 0; i < mnLevelCount; ++i)
    {
        const QvxNumberFormat* a = Get(i);
        const QvxNumberFormat* b = r.Get(i);
        if (bool(a) != bool(b) || (a && *a != *b))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------- numbering item

QvxNumBulletItem::QvxNumBulletItem(const QvxNumRule& rule, sal_uInt16 which)
    : QfxPoolItem(which), mpRule(std::make_unique<QvxNumRule>(rule))
{
}

QvxNumBulletItem::QvxNumBulletItem(const QvxNumBulletItem& r)
    : QfxPoolItem(r), mpRule(std::make_unique<QvxNumRule>(*r.mpRule))
{
}

bool QvxNumBulletItem::operator==(const QfxPoolItem& r) const
{
    // The type test must come first, since the cast is valid only for another numbering item.
    return Type() == r.Type() && *mpRule == *static_cast<const QvxNumBulletItem&>(r).mpRule;
}

QfxPoolItem* QvxNumBulletItem::Clone(QfxItemPool*) const
{
    return new QvxNumBulletItem(*this);
}

// ------------------------------------------------------------------------- bullet item

QvxBulletItem::QvxBulletItem(sal_uInt16 which) : QfxPoolItem(which)
{
    maFont.SetAlign(ALIGN_BOTTOM);
    maFont.SetTransparent(true);
}

QvxBulletItem::QvxBulletItem(const Font& font, sal_Unicode symbol, sal_uInt16 which)
    : QfxPoolItem(which), maFont(font), mnStyle(BS_BULLET), mcSymbol(symbol)
{
}

void QvxBulletItem::SetStyle(sal_uInt16 style)
{
    mnStyle = style;
    mnValidMask |= VALID_STYLE;
}

void QvxBulletItem::SetFont(const Font& font)
{
    maFont = font;
    // A font brings both its name and its colour, which the mask tracks apart so that
    // CopyValidProperties can take one without the other.
    mnValidMask |= VALID_FONTNAME | VALID_FONTCOLOR;
}

void QvxBulletItem::SetSymbol(sal_Unicode symbol)
{
    mcSymbol = symbol;
    mnValidMask |= VALID_SYMBOL;
}

void QvxBulletItem::SetScale(sal_uInt16 percent)
{
    mnScale = percent;
    mnValidMask |= VALID_SCALE;
}

void QvxBulletItem::SetStart(sal_uInt16 start)
{
    mnStart = start;
    mnValidMask |= VALID_START;
}

void QvxBulletItem::SetPrevText(const rtl::OUString& text)
{
    maPrevText = text;
    mnValidMask |= VALID_PREVTEXT;
}

void QvxBulletItem::SetFollowText(const rtl::OUString& text)
{
    maFollowText = text;
    mnValidMask |= VALID_FOLLOWTEXT;
}

void QvxBulletItem::CopyValidProperties(const QvxBulletItem& source)
{
    // Attributes the source never marked as valid leave this item's own values standing.
    const sal_uInt16 valid = source.mnValidMask;
    if (valid & VALID_FONTNAME)
    {
        // the name, family and encoding of the source with this item's colour
        const Color color = maFont.GetColor();
        // Assigning the font would also bring its colour. If the source marks just the name, a
        // blue bullet here stays blue though the source's font is red; with the colour bit set
        // too, the next step replaces it.
        maFont = source.maFont;
        maFont.SetColor(color);
    }
    if (valid & VALID_FONTCOLOR)
        maFont.SetColor(source.maFont.GetColor());
    if (valid & VALID_SYMBOL)
        mcSymbol = source.mcSymbol;
    if (valid & VALID_SCALE)
        mnScale = source.mnScale;
    if (valid & VALID_START)
        mnStart = source.mnStart;
    if (valid & VALID_STYLE)
        mnStyle = source.mnStyle;
    if (valid & VALID_PREVTEXT)
        maPrevText = source.maPrevText;
    if (valid & VALID_FOLLOWTEXT)
        maFollowText = source.maFollowText;
    // The copied attributes now count as set here too. The bitmap bit is held back, because no
    // bitmap is taken over.
    mnValidMask |= valid & ~VALID_BITMAP;
}

bool QvxBulletItem::operator==(const QfxPoolItem& r) const
{
    if (Type() != r.Type())
        return false;
    const auto& o = static_cast<const QvxBulletItem&>(r);
    // The mask takes part, so two items with the same values differ if they do not mark the same
    // attributes as set.
    return maFont == o.maFont && maPrevText == o.maPrevText && maFollowText == o.maFollowText &&
           mnWidth == o.mnWidth && mnStart == o.mnStart && mnStyle == o.mnStyle &&
           mnScale == o.mnScale && mnValidMask == o.mnValidMask && mcSymbol == o.mcSymbol;
}

bool QvxBulletItem::ScaleMetrics(long mult, long div)
{
    // Scaling by 72 / 127 turns a width of 100 into 56, as the quotient is cut, not rounded. On
    // false the width is unchanged.
    return qdr::itemhelp::scale(mnWidth, mult, div);
}

QfxPoolItem* QvxBulletItem::Clone(QfxItemPool*) const
{
    return new QvxBulletItem(*this);
}
