// Font faces with their unscaled metrics, resolved from font requests.
#ifndef GUIKIT_SRC_FONTFACE_HXX
#define GUIKIT_SRC_FONTFACE_HXX

#include <guikit/font.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

namespace guikit
{
// Unscaled metrics of one font face, in font units with y growing upwards.
class FontFace
{
public:
    struct Glyph
    {
        double fAdvance = 0;
        bool bInk = false;
        double fXMin = 0, fYMin = 0, fXMax = 0, fYMax = 0;
    };

    virtual ~FontFace();

    virtual double UnitsPerEm() const = 0;
    virtual double Ascent() const = 0;
    virtual double Descent() const = 0; // positive
    virtual double LineGap() const = 0;
    virtual Glyph GetGlyph(sal_uInt32 nChar) const = 0;
    virtual bool HasChar(sal_uInt32 nChar) const = 0;
    // Path of the font file, empty for the fixed metric.
    virtual rtl::OUString GetFileName() const = 0;
    virtual int GetFaceIndex() const { return 0; }
    // Maps a requested character to the one looked up (identity except for the symbol font).
    virtual sal_uInt32 MapChar(sal_Unicode c) const { return c; }
    // The face of a fallback chain that has the (mapped) character.
    virtual const FontFace* FaceFor(sal_uInt32 nChar) const
    {
        (void)nChar;
        return this;
    }
};

// The metric of EnableFixedMetric: 1000 units per em, advance 600, ascent 800, descent 200,
// ink of every non-space character the cell from 700 above the baseline to the baseline.
std::shared_ptr<const FontFace> GetFixedFontFace();

// The installed face for a request (fontconfig over the installed fonts with fixed fallbacks);
// bFakeBold/bFakeItalic tell that the face lacks the asked weight or slant.
std::shared_ptr<const FontFace> ResolveFontFace(const Font& rFont, bool& rFakeBold,
                                                bool& rFakeItalic);
} // namespace guikit

#endif
