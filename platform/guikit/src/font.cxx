// The constructors of fonts, font metrics and gradients.
#include <guikit/font.hxx>
#include <guikit/gradient.hxx>
#include <guikit/metric.hxx>

// Gives fonts, font metrics and gradients their starting values and compares them field by field.
// The default font leaves family, pitch, weight and the like undetermined, with transparent
// colours; the other font constructors delegate down to it and then overwrite what they were
// given, so a default needs changing only here. A font metric is a font with measurements added,
// and its comparison begins with the font's.
Font::Font()
    : maSize(0, 0), meFamily(FAMILY_DONTKNOW), mePitch(PITCH_DONTKNOW),
      meCharSet(RTL_TEXTENCODING_DONTKNOW), mnLanguage(0), meWeight(WEIGHT_DONTKNOW),
      meWidthType(WIDTH_DONTKNOW), meItalic(ITALIC_NONE), meUnderline(UNDERLINE_NONE),
      meStrikeout(STRIKEOUT_NONE), mbOutline(false), mbShadow(false), mnOrientation(0),
      maColor(COL_TRANSPARENT), maFillColor(COL_TRANSPARENT), mbTransparent(true),
      meAlign(ALIGN_BASELINE)
{
}

Font::Font(const rtl::OUString& rName, const Size& rSize) : Font()
{
    maName = rName;
    maSize = rSize;
}

Font::Font(const rtl::OUString& rName, const rtl::OUString& rStyleName, const Size& rSize)
    : Font(rName, rSize)
{
    // Name and size are already set by the delegated constructor; only the style name is left.
    maStyleName = rStyleName;
}

Font::Font(FontFamily eFamily, const Size& rSize) : Font()
{
    // The name stays empty, so the family is all this font says about its typeface.
    meFamily = eFamily;
    maSize = rSize;
}

// Compares requested attributes, not the looks on screen: two fonts that draw alike still differ
// if one leaves the weight undetermined.
bool Font::operator==(const Font& r) const
{
    return maName == r.maName && maStyleName == r.maStyleName && maSize == r.maSize &&
           meFamily == r.meFamily && mePitch == r.mePitch && meCharSet == r.meCharSet &&
           mnLanguage == r.mnLanguage && meWeight == r.meWeight && meWidthType == r.meWidthType &&
           meItalic == r.meItalic && meUnderline == r.meUnderline && meStrikeout == r.meStrikeout &&
           mbOutline == r.mbOutline && mbShadow == r.mbShadow && mnOrientation == r.mnOrientation &&
           maColor == r.maColor && maFillColor == r.maFillColor &&
           mbTransparent == r.mbTransparent && meAlign == r.meAlign;
}

FontMetric::FontMetric() : mnAscent(0), mnDescent(0), mnIntLeading(0), mnExtLeading(0), mnSlant(0)
{
}

bool FontMetric::operator==(const FontMetric& r) const
{
    // The font part is compared by the base class operator, called by name because the plain
    // operator would call this one again.
    return Font::operator==(r) && mnAscent == r.mnAscent && mnDescent == r.mnDescent &&
           mnIntLeading == r.mnIntLeading && mnExtLeading == r.mnExtLeading &&
           mnSlant == r.mnSlant && maFileName == r.maFileName;
}

Gradient::Gradient() : meStyle(GRADIENT_LINEAR), maStartColor(COL_BLACK), maEndColor(COL_WHITE) {}

Gradient::Gradient(GradientStyle eStyle, const Color& rStart, const Color& rEnd)
    : meStyle(eStyle), maStartColor(rStart), maEndColor(rEnd)
{
}

// A field added to the class has to be added here as well, or gradients differing only in it would
// count as equal.
bool Gradient::operator==(const Gradient& r) const
{
    return meStyle == r.meStyle && maStartColor == r.maStartColor && maEndColor == r.maEndColor &&
           mnAngle == r.mnAngle && mnBorder == r.mnBorder && mnOfsX == r.mnOfsX &&
           mnOfsY == r.mnOfsY && mnStartIntensity == r.mnStartIntensity &&
           mnEndIntensity == r.mnEndIntensity && mnStepCount == r.mnStepCount;
}
