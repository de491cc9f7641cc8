// Bullets and numbering of paragraphs: the bullet item (3999), the level formats
// (QvxNumberFormat) of a numbering rule (QvxNumRule), and the numbering item (3994).

#pragma once

#include <basetools/color.hxx>
#include <guikit/font.hxx>
#include <itemstore/poolitem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

#include <array>
#include <memory>
#include <optional>

// Numbering types of a level (the component model's numbering type numbers).
inline constexpr sal_Int16 QVX_NUM_CHARS_UPPER_LETTER = 0;
inline constexpr sal_Int16 QVX_NUM_CHARS_LOWER_LETTER = 1;
inline constexpr sal_Int16 QVX_NUM_ROMAN_UPPER = 2;
inline constexpr sal_Int16 QVX_NUM_ROMAN_LOWER = 3;
inline constexpr sal_Int16 QVX_NUM_ARABIC = 4;
inline constexpr sal_Int16 QVX_NUM_NUMBER_NONE = 5;
inline constexpr sal_Int16 QVX_NUM_CHAR_SPECIAL = 6; // a bullet character
inline constexpr sal_Int16 QVX_NUM_PAGE_DESCRIPTOR = 7;
inline constexpr sal_Int16 QVX_NUM_BITMAP = 8;

/** Position-and-space modes of a level: 0 label width and position (the only one used). */
inline constexpr sal_uInt16 QVX_NUM_LABEL_WIDTH_AND_POSITION = 0;
inline constexpr sal_uInt16 QVX_NUM_LABEL_ALIGNMENT = 1;

// Feature flags of a numbering rule.
inline constexpr sal_uInt16 QVX_NUM_CONTINUOUS = 0x0001;
inline constexpr sal_uInt16 QVX_NUM_CHAR_TEXT_DISTANCE = 0x0002;
inline constexpr sal_uInt16 QVX_NUM_CHAR_STYLE = 0x0004;
inline constexpr sal_uInt16 QVX_NUM_BULLET_REL_SIZE = 0x0008;
inline constexpr sal_uInt16 QVX_NUM_BULLET_COLOR = 0x0010;
inline constexpr sal_uInt16 QVX_NUM_HIDDEN_LEVELS = 0x0020;
inline constexpr sal_uInt16 QVX_NUM_NO_NUMBERS = 0x0040;

inline constexpr sal_uInt16 QVX_MAX_NUM = 10;

/** Rule types. */
inline constexpr sal_uInt16 QVX_RULETYPE_NUMBERING = 0;
inline constexpr sal_uInt16 QVX_RULETYPE_OUTLINE_NUMBERING = 1;

/** One level of a numbering rule. Lengths in 1/100 mm. */
class QvxNumberFormat
{
public:
    explicit QvxNumberFormat(sal_Int16 numberingType = QVX_NUM_CHAR_SPECIAL,
                             sal_uInt16 positionAndSpaceMode = QVX_NUM_LABEL_WIDTH_AND_POSITION);

    sal_Int16 GetNumberingType() const { return mnNumberingType; }
    void SetNumberingType(sal_Int16 type) { mnNumberingType = type; }
    sal_uInt16 GetPositionAndSpaceMode() const { return mnPositionAndSpaceMode; }

    sal_Unicode GetBulletChar() const { return mcBulletChar; }
    void SetBulletChar(sal_Unicode c) { mcBulletChar = c; }
    /** Bullet size in percent of the text height. */
    sal_uInt16 GetBulletRelSize() const { return mnBulletRelSize; }
    void SetBulletRelSize(sal_uInt16 percent) { mnBulletRelSize = percent; }
    const Color& GetBulletColor() const { return maBulletColor; }
    void SetBulletColor(const Color& color) { maBulletColor = color; }
    /** The bullet's own font, or null when the bullet takes the text's font. */
    const Font* GetBulletFont() const { return moBulletFont ? &*moBulletFont : nullptr; }
    void SetBulletFont(const Font* font);

    sal_uInt16 GetStart() const { return mnStart; }
    void SetStart(sal_uInt16 start) { mnStart = start; }
    QvxAdjust GetNumAdjust() const { return meAdjust; }
    void SetNumAdjust(QvxAdjust adjust) { meAdjust = adjust; }

    short GetFirstLineOffset() const { return mnFirstLineOffset; }
    void SetFirstLineOffset(short offset) { mnFirstLineOffset = offset; }
    short GetAbsLSpace() const { return mnAbsLSpace; }
    void SetAbsLSpace(short space) { mnAbsLSpace = space; }
    short GetLSpace() const { return mnLSpace; }
    void SetLSpace(short space) { mnLSpace = space; }
    /** Distance between the label and the text. */
    short GetCharTextDistance() const { return mnCharTextDistance; }
    void SetCharTextDistance(short distance) { mnCharTextDistance = distance; }

    const rtl::OUString& GetPrefix() const { return maPrefix; }
    void SetPrefix(const rtl::OUString& text) { maPrefix = text; }
    const rtl::OUString& GetSuffix() const { return maSuffix; }
    void SetSuffix(const rtl::OUString& text) { maSuffix = text; }

    bool operator==(const QvxNumberFormat& r) const;
    bool operator!=(const QvxNumberFormat& r) const { return !(*this == r); }

    /** The number as the numbering type writes it: letters (A to Z, then AA: 27), Roman
        numerals, else decimal digits. */
    static rtl::OUString FormatNumber(sal_Int16 numberingType, sal_uInt32 number);

private:
    sal_Int16 mnNumberingType;
    sal_uInt16 mnPositionAndSpaceMode;
    sal_Unicode mcBulletChar = 0;
    sal_uInt16 mnBulletRelSize = 100;
    Color maBulletColor{COL_BLACK};
    std::optional<Font> moBulletFont;
    sal_uInt16 mnStart = 1;
    QvxAdjust meAdjust = QVX_ADJUST_LEFT;
    short mnFirstLineOffset = 0;
    short mnAbsLSpace = 0;
    short mnLSpace = 0;
    short mnCharTextDistance = 0;
    rtl::OUString maPrefix;
    rtl::OUString maSuffix;
};

/** Up to ten level formats with the rule's feature flags. A level without a format of its own
    answers a default format (numbering type "none" with all indents 0). */
class QvxNumRule
{
public:
    QvxNumRule(sal_uInt16 features, sal_uInt16 levelCount, bool continuous,
               sal_uInt16 ruleType = QVX_RULETYPE_NUMBERING,
               sal_uInt16 positionAndSpaceMode = QVX_NUM_LABEL_WIDTH_AND_POSITION);
    QvxNumRule(const QvxNumRule& r);
    QvxNumRule& operator=(const QvxNumRule& r);
    ~QvxNumRule();

    sal_uInt16 GetFeatureFlags() const { return mnFeatureFlags; }
    void SetFeatureFlag(sal_uInt16 flag, bool set = true);
    bool IsFeature(sal_uInt16 flag) const { return (mnFeatureFlags & flag) != 0; }
    sal_uInt16 GetLevelCount() const { return mnLevelCount; }
    bool IsContinuousNumbering() const { return mbContinuous; }
    void SetContinuousNumbering(bool continuous) { mbContinuous = continuous; }
    sal_uInt16 GetNumRuleType() const { return mnRuleType; }
    sal_uInt16 GetPositionAndSpaceMode() const { return mnPositionAndSpaceMode; }
    /** The outliner's switch that hides every bullet of the paragraphs using the rule. */
    bool IsBulletsOff() const { return mbBulletsOff; }
    void SetBulletsOff(bool off) { mbBulletsOff = off; }

    /** The format of a level (0..levelCount-1); levels outside answer the default format. */
    const QvxNumberFormat& GetLevel(sal_uInt16 level) const;
    /** The format of a level, or null when the level has none of its own. */
    const QvxNumberFormat* Get(sal_uInt16 level) const;
    /** Gives the level a format of its own; levels beyond the count are ignored. */
    void SetLevel(sal_uInt16 level, const QvxNumberFormat& format, bool isValid = true);

    bool operator==(const QvxNumRule& r) const;
    bool operator!=(const QvxNumRule& r) const { return !(*this == r); }

private:
    sal_uInt16 mnLevelCount;
    sal_uInt16 mnFeatureFlags;
    sal_uInt16 mnRuleType;
    sal_uInt16 mnPositionAndSpaceMode;
    bool mbContinuous;
    bool mbBulletsOff = false;
    std::array<std::unique_ptr<QvxNumberFormat>, QVX_MAX_NUM> maFormats;
};

/** The numbering of paragraphs (3994): a numbering rule. */
class QvxNumBulletItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    QvxNumBulletItem(const QvxNumRule& rule, sal_uInt16 which = EE_PARA_NUMBULLET);
    QvxNumBulletItem(const QvxNumBulletItem& r);

    const QvxNumRule& GetNumRule() const { return *mpRule; }
    QvxNumRule& GetNumRule() { return *mpRule; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    std::unique_ptr<QvxNumRule> mpRule;
};

// Styles of the bullet item.
inline constexpr sal_uInt16 BS_ABC_BIG = 0;
inline constexpr sal_uInt16 BS_ABC_SMALL = 1;
inline constexpr sal_uInt16 BS_ROMAN_BIG = 2;
inline constexpr sal_uInt16 BS_ROMAN_SMALL = 3;
inline constexpr sal_uInt16 BS_123 = 4;
inline constexpr sal_uInt16 BS_NONE = 5;
inline constexpr sal_uInt16 BS_BULLET = 6;
inline constexpr sal_uInt16 BS_BMP = 128;

// Which properties of a bullet item are valid (CopyValidProperties takes only these).
inline constexpr sal_uInt16 VALID_FONTCOLOR = 0x0001;
inline constexpr sal_uInt16 VALID_FONTNAME = 0x0002;
inline constexpr sal_uInt16 VALID_SYMBOL = 0x0004;
inline constexpr sal_uInt16 VALID_BITMAP = 0x0008;
inline constexpr sal_uInt16 VALID_SCALE = 0x0010;
inline constexpr sal_uInt16 VALID_START = 0x0020;
inline constexpr sal_uInt16 VALID_STYLE = 0x0040;
inline constexpr sal_uInt16 VALID_PREVTEXT = 0x0080;
inline constexpr sal_uInt16 VALID_FOLLOWTEXT = 0x0100;
inline constexpr sal_uInt16 VALID_ALL = 0x01FF;

/** The outliner's bullet of a paragraph (3999): style, font, symbol, scale in percent, start,
    width (1/100 mm) and the texts before and after a number. */
class QvxBulletItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxBulletItem(sal_uInt16 which = EE_PARA_BULLET);
    QvxBulletItem(const Font& font, sal_Unicode symbol, sal_uInt16 which = EE_PARA_BULLET);

    sal_uInt16 GetStyle() const { return mnStyle; }
    void SetStyle(sal_uInt16 style);
    const Font& GetFont() const { return maFont; }
    void SetFont(const Font& font);
    sal_Unicode GetSymbol() const { return mcSymbol; }
    void SetSymbol(sal_Unicode symbol);
    sal_uInt16 GetScale() const { return mnScale; }
    void SetScale(sal_uInt16 percent);
    sal_uInt16 GetStart() const { return mnStart; }
    void SetStart(sal_uInt16 start);
    long GetWidth() const { return mnWidth; }
    void SetWidth(long width) { mnWidth = width; }
    const rtl::OUString& GetPrevText() const { return maPrevText; }
    void SetPrevText(const rtl::OUString& text);
    const rtl::OUString& GetFollowText() const { return maFollowText; }
    void SetFollowText(const rtl::OUString& text);

    sal_uInt16 GetValidMask() const { return mnValidMask; }
    void SetValidMask(sal_uInt16 mask) { mnValidMask = mask; }
    bool IsValid(sal_uInt16 flag) const { return (mnValidMask & flag) != 0; }
    /** Takes the properties that source marks valid (and marks them valid here). */
    void CopyValidProperties(const QvxBulletItem& source);

    bool operator==(const QfxPoolItem& r) const override;
    bool HasMetrics() const override { return true; }
    bool ScaleMetrics(long mult, long div) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    Font maFont;
    rtl::OUString maPrevText;
    rtl::OUString maFollowText;
    long mnWidth = 1200;
    sal_uInt16 mnStart = 1;
    sal_uInt16 mnStyle = BS_123;
    sal_uInt16 mnScale = 75;
    sal_uInt16 mnValidMask = VALID_ALL;
    sal_Unicode mcSymbol = 0;
};
