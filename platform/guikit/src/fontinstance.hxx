// A font request resolved to a face and sized in the logical unit of a device.
#ifndef GUIKIT_SRC_FONTINSTANCE_HXX
#define GUIKIT_SRC_FONTINSTANCE_HXX

#include <basetools/gen.hxx>
#include <guikit/font.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

namespace guikit
{
class FontFace;

// A font request resolved to a face and sized in the logical unit of a device. All lengths it
// returns are in that unit, computed from unscaled font units so that they do not depend on
// hinting or on the device resolution: a size twice as large gives lengths twice as large.
class FontInstance
{
public:
    // nHeight/nWidth: the em height and (0 = same as height) em width in logical units.
    static std::shared_ptr<const FontInstance> Get(const Font& rFont, long nHeight, long nWidth,
                                                   bool bFixedMetric);

    long GetAscent() const { return mnAscent; }
    long GetDescent() const { return mnDescent; }
    long GetIntLeading() const { return mnIntLeading; }
    long GetExtLeading() const { return mnExtLeading; }

    long GetTextWidth(const sal_Unicode* pStr, sal_Int32 nLen) const;
    // pDX[i] = offset of the end of character i; returns the width.
    long GetTextArray(const sal_Unicode* pStr, sal_Int32 nLen, sal_Int32* pDX) const;
    // Ink bounds relative to the baseline start (y grows downwards); false when nothing is inked.
    bool GetInkBounds(const sal_Unicode* pStr, sal_Int32 nLen, Rectangle& rRect) const;
    bool HasGlyph(sal_Unicode c) const;

    const rtl::OUString& GetFileName() const { return maFileName; }
    const std::shared_ptr<const FontFace>& GetFace() const { return mpFace; }
    // Em height and width in logical units.
    long GetEmHeight() const { return mnHeight; }
    long GetEmWidth() const { return mnWidth; }
    // The character actually looked up for c (the symbol font maps private-use characters).
    sal_uInt32 MapChar(sal_Unicode c) const;
    // Synthetic emboldening when a bold face was asked for but not available.
    bool IsFakeBold() const { return mbFakeBold; }
    bool IsFakeItalic() const { return mbFakeItalic; }

    FontInstance(std::shared_ptr<const FontFace> pFace, long nHeight, long nWidth, bool bFakeBold,
                 bool bFakeItalic);

private:
    long toLogicX(double fUnits) const;
    long toLogicY(double fUnits) const;

    std::shared_ptr<const FontFace> mpFace;
    long mnHeight;
    long mnWidth;
    bool mbFakeBold;
    bool mbFakeItalic;
    // Every font metric reports these: computed once for the instance.
    long mnAscent;
    long mnDescent;
    long mnIntLeading;
    long mnExtLeading;
    rtl::OUString maFileName;
};
} // namespace guikit

#endif
