// The font names a device offers, for font name boxes.

#pragma once

#include <guikit/font.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class OutputDevice;

class FontList
{
public:
    // The fonts of pDevice (the application's default device when null), in the device's order;
    // a font of pDevice2 is added when pDevice lacks its name.
    explicit FontList(OutputDevice* pDevice, OutputDevice* pDevice2 = nullptr, bool bAll = true);

    sal_uInt16 GetFontNameCount() const { return sal_uInt16(maFonts.size()); }
    // Name, family, pitch and character set of the entry; no size.
    const Font& GetFontName(sal_uInt16 nFont) const { return maFonts[nFont]; }
    // The entry of the name (ignoring ASCII case) with the weight and italic asked for, or a font
    // of just that name when the device has none.
    Font Get(const rtl::OUString& rName, FontWeight eWeight, FontItalic eItalic) const;
    // The sizes size boxes offer, in tenths of a point, ascending.
    static const std::vector<long>& GetStdSizes();
    // The next of those sizes above (bGrow) or below the size; past the largest, another
    // 10 points up to 999.9, below the smallest the smallest.
    static long StepSize(long nTenthPoints, bool bGrow);

private:
    std::vector<Font> maFonts;
};
