// Fonts: name, size, weight, slant and the other attributes documents and filters store.
#ifndef GUIKIT_FONT_HXX
#define GUIKIT_FONT_HXX

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <rtl/textenc.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#ifndef GUIKIT_LANGUAGETYPE_DEFINED
#define GUIKIT_LANGUAGETYPE_DEFINED
// Gathers the attributes of a font request into one value object, with enumerations that give
// several of them their stored numbers. The setters store what they are given without checking it,
// and the getters hand the same state back, so calls may come in any order. The one overlap is the
// size: SetSize writes both halves, SetHeight and SetWidth one each. LanguageType stands under a
// guard of its own, so that another header using the same guard can define it too without a clash.
typedef sal_uInt16 LanguageType;
#endif

// The numbers of these enumerations are stored in documents and filters; keep them.
enum FontFamily
{
    FAMILY_DONTKNOW = 0,
    FAMILY_DECORATIVE = 1,
    FAMILY_MODERN = 2, // fixed pitch
    FAMILY_ROMAN = 3,  // serif
    FAMILY_SCRIPT = 4,
    FAMILY_SWISS = 5, // sans-serif
    FAMILY_SYSTEM = 6
};

enum FontPitch
{
    PITCH_DONTKNOW = 0,
    PITCH_FIXED = 1,
    PITCH_VARIABLE = 2
};

// The known weights rise from thin to black, so they can be compared by number: WEIGHT_BOLD (8) is
// greater than WEIGHT_NORMAL (5). WEIGHT_DONTKNOW is 0 and sorts below WEIGHT_THIN, so test for it
// before comparing.
enum FontWeight
{
    WEIGHT_DONTKNOW = 0,
    WEIGHT_THIN = 1,
    WEIGHT_ULTRALIGHT = 2,
    WEIGHT_LIGHT = 3,
    WEIGHT_SEMILIGHT = 4,
    WEIGHT_NORMAL = 5,
    WEIGHT_MEDIUM = 6,
    WEIGHT_SEMIBOLD = 7,
    WEIGHT_BOLD = 8,
    WEIGHT_ULTRABOLD = 9,
    WEIGHT_BLACK = 10
};

enum FontWidth
{
    WIDTH_DONTKNOW = 0,
    WIDTH_ULTRA_CONDENSED = 1,
    WIDTH_EXTRA_CONDENSED = 2,
    WIDTH_CONDENSED = 3,
    WIDTH_SEMI_CONDENSED = 4,
    WIDTH_NORMAL = 5,
    WIDTH_SEMI_EXPANDED = 6,
    WIDTH_EXPANDED = 7,
    WIDTH_EXTRA_EXPANDED = 8,
    WIDTH_ULTRA_EXPANDED = 9
};

// Unlike the weight and the width, 0 here means a definite "none" and the unknown value comes
// last, as it does for underline and strikeout. A zeroed field therefore reads as upright, not as
// unknown.
enum FontItalic
{
    ITALIC_NONE = 0,
    ITALIC_OBLIQUE = 1,
    ITALIC_NORMAL = 2,
    ITALIC_DONTKNOW = 3
};

enum FontUnderline
{
    UNDERLINE_NONE = 0,
    UNDERLINE_SINGLE = 1,
    UNDERLINE_DOUBLE = 2,
    UNDERLINE_DOTTED = 3,
    UNDERLINE_DONTKNOW = 4
};

enum FontStrikeout
{
    STRIKEOUT_NONE = 0,
    STRIKEOUT_SINGLE = 1,
    STRIKEOUT_DOUBLE = 2,
    STRIKEOUT_DONTKNOW = 3
};

// Which line of the text the drawing position names.
enum FontAlign
{
    ALIGN_TOP = 0,
    ALIGN_BASELINE = 1,
    ALIGN_BOTTOM = 2
};

// A font request: what a caller asks for. The sizes are in the logical unit of the device the
// font is set on; a width of 0 means the natural width for the height.
class Font
{
public:
    Font();
    Font(const rtl::OUString& rName, const Size& rSize);
    Font(const rtl::OUString& rName, const rtl::OUString& rStyleName, const Size& rSize);
    Font(FontFamily eFamily, const Size& rSize);

    void SetName(const rtl::OUString& rName) { maName = rName; }
    const rtl::OUString& GetName() const { return maName; }
    void SetStyleName(const rtl::OUString& rStyleName) { maStyleName = rStyleName; }
    const rtl::OUString& GetStyleName() const { return maStyleName; }

    void SetSize(const Size& rSize) { maSize = rSize; }
    const Size& GetSize() const { return maSize; }
    // Rebuilds the size with the old width kept: after SetSize(Size(0, 240)), SetHeight(300)
    // leaves 0 by 300. SetWidth does the same for the other half.
    void SetHeight(long nHeight) { maSize = Size(maSize.Width(), nHeight); }
    long GetHeight() const { return maSize.Height(); }
    void SetWidth(long nWidth) { maSize = Size(nWidth, maSize.Height()); }
    long GetWidth() const { return maSize.Width(); }

    void SetFamily(FontFamily e) { meFamily = e; }
    FontFamily GetFamily() const { return meFamily; }
    void SetPitch(FontPitch e) { mePitch = e; }
    FontPitch GetPitch() const { return mePitch; }
    void SetCharSet(rtl_TextEncoding e) { meCharSet = e; }
    rtl_TextEncoding GetCharSet() const { return meCharSet; }
    void SetLanguage(LanguageType n) { mnLanguage = n; }
    LanguageType GetLanguage() const { return mnLanguage; }

    void SetWeight(FontWeight e) { meWeight = e; }
    FontWeight GetWeight() const { return meWeight; }
    // Independent of SetWidth: this stores a class such as condensed, while SetWidth changes the
    // number in the size. Neither updates the other.
    void SetWidthType(FontWidth e) { meWidthType = e; }
    FontWidth GetWidthType() const { return meWidthType; }
    void SetItalic(FontItalic e) { meItalic = e; }
    FontItalic GetItalic() const { return meItalic; }
    void SetUnderline(FontUnderline e) { meUnderline = e; }
    FontUnderline GetUnderline() const { return meUnderline; }
    void SetStrikeout(FontStrikeout e) { meStrikeout = e; }
    FontStrikeout GetStrikeout() const { return meStrikeout; }
    void SetOutline(bool b) { mbOutline = b; }
    bool IsOutline() const { return mbOutline; }
    void SetShadow(bool b) { mbShadow = b; }
    bool IsShadow() const { return mbShadow; }
    // Tenths of a degree, counter-clockwise.
    void SetOrientation(short n) { mnOrientation = n; }
    short GetOrientation() const { return mnOrientation; }

    void SetColor(const Color& rColor) { maColor = rColor; }
    const Color& GetColor() const { return maColor; }
    // Leaves the transparent flag as it was, so a caller who wants both changed has to call
    // SetTransparent too.
    void SetFillColor(const Color& rColor) { maFillColor = rColor; }
    const Color& GetFillColor() const { return maFillColor; }
    void SetTransparent(bool b) { mbTransparent = b; }
    bool IsTransparent() const { return mbTransparent; }
    void SetAlign(FontAlign e) { meAlign = e; }
    FontAlign GetAlign() const { return meAlign; }

    bool operator==(const Font& rOther) const;
    // Defined through operator==, so a new attribute needs adding only to that comparison.
    bool operator!=(const Font& rOther) const { return !(*this == rOther); }

private:
    rtl::OUString maName;
    rtl::OUString maStyleName;
    Size maSize;
    // The enumeration, number and flag members have no initialisers here, so each constructor has
    // to set them; one left out would hold an indeterminate value.
    FontFamily meFamily;
    FontPitch mePitch;
    rtl_TextEncoding meCharSet;
    LanguageType mnLanguage;
    FontWeight meWeight;
    FontWidth meWidthType;
    FontItalic meItalic;
    FontUnderline meUnderline;
    FontStrikeout meStrikeout;
    bool mbOutline;
    bool mbShadow;
    // Stored as passed and not reduced to one turn: a quarter turn is 900, and 3600 stays 3600
    // rather than becoming 0.
    short mnOrientation;
    Color maColor;
    Color maFillColor;
    bool mbTransparent;
    FontAlign meAlign;
};

#endif
