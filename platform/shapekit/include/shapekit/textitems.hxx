// Character and paragraph attributes of the edit engine (which-ids 3989-4034). Each item takes
// its which-id, so the Latin, Asian and complex-script variants are the same class.

#pragma once

#include <basetools/color.hxx>
#include <guikit/font.hxx>
#include <itemstore/items.hxx>
#include <shapekit/itemids.hxx>

// ------------------------------------------------------------------------------- font

/** Members: 1 "FamilyName", 2 "StyleName", 3 "Family", 4 "CharSet", 5 "Pitch". */
class QvxFontItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_FAMILY_NAME = 1;
    static constexpr sal_uInt8 MID_STYLE_NAME = 2;
    static constexpr sal_uInt8 MID_FAMILY = 3;
    static constexpr sal_uInt8 MID_CHAR_SET = 4;
    static constexpr sal_uInt8 MID_PITCH = 5;

    explicit QvxFontItem(sal_uInt16 which = EE_CHAR_FONTINFO);
    QvxFontItem(FontFamily family, const rtl::OUString& familyName, const rtl::OUString& styleName,
                FontPitch pitch, rtl_TextEncoding charSet, sal_uInt16 which = EE_CHAR_FONTINFO);
    /** The family, name, style name, pitch and character set of a font. */
    QvxFontItem(const Font& font, sal_uInt16 which);

    FontFamily GetFamily() const { return meFamily; }
    void SetFamily(FontFamily family) { meFamily = family; }
    const rtl::OUString& GetFamilyName() const { return maFamilyName; }
    void SetFamilyName(const rtl::OUString& name) { maFamilyName = name; }
    const rtl::OUString& GetStyleName() const { return maStyleName; }
    void SetStyleName(const rtl::OUString& name) { maStyleName = name; }
    FontPitch GetPitch() const { return mePitch; }
    void SetPitch(FontPitch pitch) { mePitch = pitch; }
    rtl_TextEncoding GetCharSet() const { return meCharSet; }
    void SetCharSet(rtl_TextEncoding charSet) { meCharSet = charSet; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    rtl::OUString maFamilyName;
    rtl::OUString maStyleName;
    FontFamily meFamily;
    FontPitch mePitch;
    rtl_TextEncoding meCharSet;
};

class FontList;

/** The font list a document shell offers its font boxes and size commands (which-id 10022);
    the shell owns the list, the item only points at it. */
class QvxFontListItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt16 SID_ATTR_CHAR_FONTLIST = 10022;
    explicit QvxFontListItem(const FontList* pList, sal_uInt16 which = SID_ATTR_CHAR_FONTLIST)
        : QfxPoolItem(which), mpList(pList)
    {
    }
    const FontList* GetFontList() const { return mpList; }
    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    const FontList* mpList;
};

/** Height in 1/100 mm and a proportion in percent of the inherited height.
    Members: 1 "Height" (points as float, with or without the conversion flag: the conversion
    is between the pool's 1/100 mm and points), 2 "Prop" (percent, short). "Diff", a
    difference to the inherited height, is not kept: member 3 is refused. */
class QvxFontHeightItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_HEIGHT = 1;
    static constexpr sal_uInt8 MID_PROP = 2;
    static constexpr sal_uInt8 MID_DIFF = 3;

    explicit QvxFontHeightItem(sal_uInt32 height = 0, sal_uInt16 prop = 100,
                               sal_uInt16 which = EE_CHAR_FONTHEIGHT)
        : QfxPoolItem(which), mnHeight(height), mnProp(prop)
    {
    }

    sal_uInt32 GetHeight() const { return mnHeight; }
    sal_uInt16 GetProp() const { return mnProp; }
    void SetHeight(sal_uInt32 height, sal_uInt16 prop = 100)
    {
        mnHeight = height;
        mnProp = prop;
    }

    bool operator==(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool HasMetrics() const override { return true; }
    bool ScaleMetrics(long mult, long div) override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    sal_uInt32 mnHeight;
    sal_uInt16 mnProp;
};

/** Width of the characters in percent of their natural width. */
class QvxCharScaleWidthItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxCharScaleWidthItem(sal_uInt16 percent = 100, sal_uInt16 which = EE_CHAR_FONTWIDTH)
        : QfxUInt16Item(which, percent)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Members: 0 and 1 the weight on the component model's scale (float: 100 normal, 150 bold). */
class QvxWeightItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxWeightItem(FontWeight weight = WEIGHT_NORMAL, sal_uInt16 which = EE_CHAR_WEIGHT)
        : QfxEnumItem(which, sal_uInt16(weight))
    {
    }

    FontWeight GetWeight() const { return FontWeight(GetValue()); }
    void SetWeight(FontWeight weight) { SetValue(sal_uInt16(weight)); }
    bool GetBoolValue() const { return GetWeight() == WEIGHT_BOLD; }

    sal_uInt16 GetValueCount() const override { return WEIGHT_BLACK + 1; }
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Members: 0 and 1 the slant (0 none, 1 oblique, 2 italic). */
class QvxPostureItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxPostureItem(FontItalic posture = ITALIC_NONE, sal_uInt16 which = EE_CHAR_ITALIC)
        : QfxEnumItem(which, sal_uInt16(posture))
    {
    }

    FontItalic GetPosture() const { return FontItalic(GetValue()); }
    void SetPosture(FontItalic posture) { SetValue(sal_uInt16(posture)); }

    sal_uInt16 GetValueCount() const override { return ITALIC_DONTKNOW + 1; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** A line along the text (under or over it) with an optional colour of its own.
    Members: 1 "LineStyle" (short), 2 "Color" (long), 3 "HasColor" (boolean). */
class QvxTextLineItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_LINE_STYLE = 1;
    static constexpr sal_uInt8 MID_COLOR = 2;
    static constexpr sal_uInt8 MID_HAS_COLOR = 3;

    QvxTextLineItem(FontUnderline line, sal_uInt16 which) : QfxEnumItem(which, sal_uInt16(line)) {}

    FontUnderline GetLineStyle() const { return FontUnderline(GetValue()); }
    void SetLineStyle(FontUnderline line) { SetValue(sal_uInt16(line)); }
    /** COL_TRANSPARENT: the line takes the text colour. */
    const Color& GetColor() const { return maColor; }
    void SetColor(const Color& color) { maColor = color; }

    sal_uInt16 GetValueCount() const override { return UNDERLINE_DONTKNOW + 1; }
    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Color maColor{COL_TRANSPARENT};
};

class QvxUnderlineItem : public QvxTextLineItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxUnderlineItem(FontUnderline line = UNDERLINE_NONE,
                              sal_uInt16 which = EE_CHAR_UNDERLINE)
        : QvxTextLineItem(line, which)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QvxOverlineItem : public QvxTextLineItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxOverlineItem(FontUnderline line = UNDERLINE_NONE,
                             sal_uInt16 which = EE_CHAR_OVERLINE)
        : QvxTextLineItem(line, which)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Members: 0 crossed out or not (boolean), 1 "Kind" (short). */
class QvxCrossedOutItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_KIND = 1;

    explicit QvxCrossedOutItem(FontStrikeout strikeout = STRIKEOUT_NONE,
                               sal_uInt16 which = EE_CHAR_STRIKEOUT)
        : QfxEnumItem(which, sal_uInt16(strikeout))
    {
    }

    FontStrikeout GetStrikeout() const { return FontStrikeout(GetValue()); }
    void SetStrikeout(FontStrikeout strikeout) { SetValue(sal_uInt16(strikeout)); }

    sal_uInt16 GetValueCount() const override { return STRIKEOUT_DONTKNOW + 1; }
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QvxShadowedItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxShadowedItem(bool shadowed = false, sal_uInt16 which = EE_CHAR_SHADOW)
        : QfxBoolItem(which, shadowed)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Outlined characters. */
class QvxContourItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxContourItem(bool contour = false, sal_uInt16 which = EE_CHAR_OUTLINE)
        : QfxBoolItem(which, contour)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Pair kerning from the font. */
class QvxAutoKernItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxAutoKernItem(bool kern = false, sal_uInt16 which = EE_CHAR_PAIRKERNING)
        : QfxBoolItem(which, kern)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Underline and strike-out of words only. */
class QvxWordLineModeItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxWordLineModeItem(bool words = false, sal_uInt16 which = EE_CHAR_WLM)
        : QfxBoolItem(which, words)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Extra space between characters, 1/100 mm. */
class QvxKerningItem : public QfxInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxKerningItem(sal_Int16 kern = 0, sal_uInt16 which = EE_CHAR_KERNING)
        : QfxInt16Item(which, kern)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Super- or subscript: escapement in percent of the height (negative: down) and the
    proportional height. Members: 0 escapement (short), 1 height (byte). */
class QvxEscapementItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxEscapementItem(sal_Int16 escapement = 0, sal_uInt8 prop = 100,
                               sal_uInt16 which = EE_CHAR_ESCAPEMENT)
        : QfxPoolItem(which), mnEsc(escapement), mnProp(prop)
    {
    }

    sal_Int16 GetEsc() const { return mnEsc; }
    sal_uInt8 GetProp() const { return mnProp; }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    sal_Int16 mnEsc;
    sal_uInt8 mnProp;
};

/** Member 0: the colour as a long (0xFFFFFFFF automatic). */
class QvxColorItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxColorItem(const Color& color = Color(COL_AUTO), sal_uInt16 which = EE_CHAR_COLOR)
        : QfxPoolItem(which), maColor(color)
    {
    }

    const Color& GetValue() const { return maColor; }
    void SetValue(const Color& color) { maColor = color; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxItemPresentation GetPresentation(QfxItemPresentation, QfxMapUnit, QfxMapUnit,
                                        rtl::OUString& text) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Color maColor;
};

inline constexpr LanguageType QVX_LANGUAGE_DONTKNOW = 0x03FF;

/** Member 0: the language as a short. */
class QvxLanguageItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxLanguageItem(LanguageType language = QVX_LANGUAGE_DONTKNOW,
                             sal_uInt16 which = EE_CHAR_LANGUAGE)
        : QfxEnumItem(which, language)
    {
    }

    LanguageType GetLanguage() const { return GetValue(); }
    void SetLanguage(LanguageType language) { SetValue(language); }

    sal_uInt16 GetValueCount() const override { return 0; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

// Emphasis marks: a mark kind and its position.
inline constexpr sal_uInt16 EMPHASISMARK_NONE = 0x0000;
inline constexpr sal_uInt16 EMPHASISMARK_DOT = 0x0001;
inline constexpr sal_uInt16 EMPHASISMARK_CIRCLE = 0x0002;
inline constexpr sal_uInt16 EMPHASISMARK_DISC = 0x0003;
inline constexpr sal_uInt16 EMPHASISMARK_ACCENT = 0x0004;
inline constexpr sal_uInt16 EMPHASISMARK_POS_ABOVE = 0x1000;
inline constexpr sal_uInt16 EMPHASISMARK_POS_BELOW = 0x2000;

class QvxEmphasisMarkItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxEmphasisMarkItem(sal_uInt16 mark = EMPHASISMARK_NONE,
                                 sal_uInt16 which = EE_CHAR_EMPHASISMARK)
        : QfxUInt16Item(which, mark)
    {
    }
    sal_uInt16 GetEmphasisMark() const { return GetValue(); }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

enum FontRelief : sal_uInt16
{
    RELIEF_NONE = 0,
    RELIEF_EMBOSSED = 1,
    RELIEF_ENGRAVED = 2
};

class QvxCharReliefItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxCharReliefItem(FontRelief relief = RELIEF_NONE, sal_uInt16 which = EE_CHAR_RELIEF)
        : QfxEnumItem(which, relief)
    {
    }
    FontRelief GetRelief() const { return FontRelief(GetValue()); }
    sal_uInt16 GetValueCount() const override { return 3; }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

// ---------------------------------------------------------------------------- paragraph

/** Text direction of paragraphs: 0 left to right, 1 right to left, 2 top to bottom. */
class QvxFrameDirectionItem : public QfxUInt16Item
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxFrameDirectionItem(sal_uInt16 direction = 0, sal_uInt16 which = EE_PARA_WRITINGDIR)
        : QfxUInt16Item(which, direction)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QvxHangingPunctuationItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxHangingPunctuationItem(bool on = true,
                                       sal_uInt16 which = EE_PARA_HANGINGPUNCTUATION)
        : QfxBoolItem(which, on)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

class QvxForbiddenRuleItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxForbiddenRuleItem(bool on = true, sal_uInt16 which = EE_PARA_FORBIDDENRULES)
        : QfxBoolItem(which, on)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Extra space between Asian and other scripts. */
class QvxScriptSpaceItem : public QfxBoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxScriptSpaceItem(bool on = false, sal_uInt16 which = EE_PARA_ASIANCJKSPACING)
        : QfxBoolItem(which, on)
    {
    }
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;
};

/** Left and right indents, 1/100 mm. The left margin is the text left indent moved left by
    a negative first-line offset (the leftmost edge of any line). Members: 4 "LeftMargin",
    11 "TextLeftMargin", 5 "RightMargin", 6 "LeftRelMargin", 7 "RightRelMargin",
    8 "FirstLineIndent", 9 "FirstLineRelIdent", 10 "AutoFirst"; lengths as longs. */
class QvxLRSpaceItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_L_MARGIN = 4;
    static constexpr sal_uInt8 MID_R_MARGIN = 5;
    static constexpr sal_uInt8 MID_L_REL_MARGIN = 6;
    static constexpr sal_uInt8 MID_R_REL_MARGIN = 7;
    static constexpr sal_uInt8 MID_FIRST_LINE_INDENT = 8;
    static constexpr sal_uInt8 MID_FIRST_LINE_REL_INDENT = 9;
    static constexpr sal_uInt8 MID_FIRST_AUTO = 10;
    static constexpr sal_uInt8 MID_TXT_LMARGIN = 11;

    explicit QvxLRSpaceItem(sal_uInt16 which = EE_PARA_LRSPACE) : QfxPoolItem(which) {}
    /** The values as given (left margin, right margin, text left indent, first-line offset). */
    QvxLRSpaceItem(long left, long right, long textLeft, short firstLineOffset,
                   sal_uInt16 which = EE_PARA_LRSPACE);

    long GetLeft() const { return mnLeftMargin; }
    long GetRight() const { return mnRightMargin; }
    long GetTxtLeft() const { return mnTxtLeft; }
    short GetTxtFirstLineOfst() const { return mnFirstLineOfst; }
    sal_uInt16 GetPropLeft() const { return mnPropLeft; }
    sal_uInt16 GetPropRight() const { return mnPropRight; }
    sal_uInt16 GetPropTxtFirstLineOfst() const { return mnPropFirstLineOfst; }
    bool IsAutoFirst() const { return mbAutoFirst; }

    /** Sets the text left indent (the left margin follows). */
    void SetTxtLeft(long left, sal_uInt16 prop = 100);
    /** Sets the left margin; the text left indent follows. */
    void SetLeft(long left, sal_uInt16 prop = 100);
    void SetRight(long right, sal_uInt16 prop = 100);
    void SetTxtFirstLineOfst(short offset, sal_uInt16 prop = 100);
    void SetAutoFirst(bool autoFirst) { mbAutoFirst = autoFirst; }
    /** Recomputes the left margin from the text left indent and the first-line offset. */
    void AdjustLeft();

    bool operator==(const QfxPoolItem& r) const override;
    bool HasMetrics() const override { return true; }
    bool ScaleMetrics(long mult, long div) override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    long mnTxtLeft = 0;
    long mnLeftMargin = 0;
    long mnRightMargin = 0;
    short mnFirstLineOfst = 0;
    sal_uInt16 mnPropLeft = 100;
    sal_uInt16 mnPropRight = 100;
    sal_uInt16 mnPropFirstLineOfst = 100;
    bool mbAutoFirst = false;
};

/** Space above and below paragraphs, 1/100 mm. Members: 3 upper, 4 lower (longs), 5 and 6
    their proportions. */
class QvxULSpaceItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_UP_MARGIN = 3;
    static constexpr sal_uInt8 MID_LO_MARGIN = 4;
    static constexpr sal_uInt8 MID_UP_REL_MARGIN = 5;
    static constexpr sal_uInt8 MID_LO_REL_MARGIN = 6;

    explicit QvxULSpaceItem(sal_uInt16 which = EE_PARA_ULSPACE) : QfxPoolItem(which) {}
    QvxULSpaceItem(sal_uInt16 upper, sal_uInt16 lower, sal_uInt16 which = EE_PARA_ULSPACE)
        : QfxPoolItem(which), mnUpper(upper), mnLower(lower)
    {
    }

    sal_uInt16 GetUpper() const { return mnUpper; }
    sal_uInt16 GetLower() const { return mnLower; }
    sal_uInt16 GetPropUpper() const { return mnPropUpper; }
    sal_uInt16 GetPropLower() const { return mnPropLower; }
    void SetUpper(sal_uInt16 upper, sal_uInt16 prop = 100)
    {
        mnUpper = upper;
        mnPropUpper = prop;
    }
    void SetLower(sal_uInt16 lower, sal_uInt16 prop = 100)
    {
        mnLower = lower;
        mnPropLower = prop;
    }

    bool operator==(const QfxPoolItem& r) const override;
    bool HasMetrics() const override { return true; }
    bool ScaleMetrics(long mult, long div) override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    sal_uInt16 mnUpper = 0;
    sal_uInt16 mnLower = 0;
    sal_uInt16 mnPropUpper = 100;
    sal_uInt16 mnPropLower = 100;
};

enum QvxLineSpaceRule : sal_uInt16
{
    QVX_LINE_SPACE_AUTO = 0,
    QVX_LINE_SPACE_FIX = 1, // exactly the line height
    QVX_LINE_SPACE_MIN = 2  // at least the line height
};

enum QvxInterLineSpaceRule : sal_uInt16
{
    QVX_INTER_LINE_SPACE_OFF = 0,
    QVX_INTER_LINE_SPACE_PROP = 1, // proportional, in percent
    QVX_INTER_LINE_SPACE_FIX = 2   // a fixed extra space
};

/** Line spacing: a line-height rule with its height and an inter-line rule with its value. */
class QvxLineSpacingItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    /** Automatic line height, no inter-line space; height is kept for the fixed rules. */
    explicit QvxLineSpacingItem(sal_uInt16 height = 0, sal_uInt16 which = EE_PARA_SBL)
        : QfxPoolItem(which), mnLineHeight(height)
    {
    }

    QvxLineSpaceRule GetLineSpaceRule() const { return meLineRule; }
    QvxInterLineSpaceRule GetInterLineSpaceRule() const { return meInterRule; }
    sal_uInt16 GetLineHeight() const { return mnLineHeight; }
    sal_uInt16 GetPropLineSpace() const { return mnPropSpace; }
    short GetInterLineSpace() const { return mnInterSpace; }

    void SetLineHeight(sal_uInt16 height, QvxLineSpaceRule rule = QVX_LINE_SPACE_FIX)
    {
        mnLineHeight = height;
        meLineRule = rule;
    }
    void SetPropLineSpace(sal_uInt16 percent)
    {
        mnPropSpace = percent;
        meInterRule = percent == 100 ? QVX_INTER_LINE_SPACE_OFF : QVX_INTER_LINE_SPACE_PROP;
    }
    void SetInterLineSpace(short space)
    {
        mnInterSpace = space;
        meInterRule = QVX_INTER_LINE_SPACE_FIX;
    }
    void SetLineSpaceRule(QvxLineSpaceRule rule) { meLineRule = rule; }
    void SetInterLineSpaceRule(QvxInterLineSpaceRule rule) { meInterRule = rule; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    sal_uInt16 mnLineHeight;
    sal_uInt16 mnPropSpace = 100;
    short mnInterSpace = 0;
    QvxLineSpaceRule meLineRule = QVX_LINE_SPACE_AUTO;
    QvxInterLineSpaceRule meInterRule = QVX_INTER_LINE_SPACE_OFF;
};

enum QvxAdjust : sal_uInt16
{
    QVX_ADJUST_LEFT = 0,
    QVX_ADJUST_RIGHT = 1,
    QVX_ADJUST_BLOCK = 2,
    QVX_ADJUST_CENTER = 3
};

/** Paragraph adjustment (0 left, 1 right, 2 justified, 3 centre) and that of the last line of
    a justified paragraph. Members: 0 the adjustment (short), 1 the last line's (short). */
class QvxAdjustItem : public QfxEnumItem
{
public:
    TYPEINFO_OVERRIDE();
    static constexpr sal_uInt8 MID_LAST_LINE = 1;

    explicit QvxAdjustItem(QvxAdjust adjust = QVX_ADJUST_LEFT, sal_uInt16 which = EE_PARA_JUST)
        : QfxEnumItem(which, adjust)
    {
    }

    QvxAdjust GetAdjust() const { return QvxAdjust(GetValue()); }
    void SetAdjust(QvxAdjust adjust) { SetValue(adjust); }
    QvxAdjust GetLastBlock() const { return meLastBlock; }
    void SetLastBlock(QvxAdjust adjust) { meLastBlock = adjust; }

    sal_uInt16 GetValueCount() const override { return 4; }
    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& value, sal_uInt8 memberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    QvxAdjust meLastBlock = QVX_ADJUST_LEFT;
};
