// The face a formula node is drawn with: a font and a border width around its glyphs.
#pragma once

#include <basetools/fract.hxx>
#include <guikit/font.hxx>

// The face a formula node is drawn with: a font and a border width around the glyphs.
class QmFace : public Font
{
public:
    QmFace() { Init(); }
    explicit QmFace(const Font& rFont) : Font(rFont) { Init(); }
    QmFace(const QmFace&) = default;

    QmFace& operator=(const QmFace&) = default;
    // Copying a font into a face gives it the default border width again.
    QmFace& operator=(const Font& rFont)
    {
        Font::operator=(rFont);
        mnBorderWidth = -1;
        return *this;
    }

    // The height never falls below 2 points (70 in 1/100 mm).
    void SetSize(const Size& rSize);
    void SetHeight(long n) { SetSize(Size(GetSize().Width(), n)); }

    // -1 means the default: the font height / 20.
    void SetBorderWidth(long n) { mnBorderWidth = n; }
    long GetBorderWidth() const
    {
        return mnBorderWidth < 0 ? GetDefaultBorderWidth() : mnBorderWidth;
    }
    long GetDefaultBorderWidth() const { return GetSize().Height() / 20; }

    // Height and width multiplied separately; 0 for a fraction without a positive denominator.
    QmFace& operator*=(const Fraction& rFrac);

private:
    void Init();

    long mnBorderWidth = -1;
};

inline bool IsItalic(const Font& rFont)
{
    return rFont.GetItalic() == ITALIC_OBLIQUE || rFont.GetItalic() == ITALIC_NORMAL;
}

inline bool IsBold(const Font& rFont)
{
    return rFont.GetWeight() != WEIGHT_DONTKNOW && rFont.GetWeight() > WEIGHT_NORMAL;
}
