// Collects the font names a device offers for the font name boxes.
#include <uitools/ctrltool.hxx>

#include <guikit/outdev.hxx>

namespace
{
void addFontsOf(const OutputDevice& rDevice, std::vector<Font>& rFonts)
{
    for (int i = 0; i < rDevice.GetDevFontCount(); ++i)
    {
        Font aFont = rDevice.GetDevFont(i);
        bool bKnown = false;
        for (const Font& r : rFonts)
            bKnown = bKnown || r.GetName().equalsIgnoreAsciiCase(aFont.GetName());
        if (!bKnown)
            rFonts.push_back(aFont);
    }
}
} // namespace

FontList::FontList(OutputDevice* pDevice, OutputDevice* pDevice2, bool)
{
    addFontsOf(pDevice ? *pDevice : *OutputDevice::GetDefaultDevice(), maFonts);
    if (pDevice2)
        addFontsOf(*pDevice2, maFonts);
}

Font FontList::Get(const rtl::OUString& rName, FontWeight eWeight, FontItalic eItalic) const
{
    Font aFont;
    aFont.SetName(rName);
    for (const Font& r : maFonts)
        if (r.GetName().equalsIgnoreAsciiCase(rName))
        {
            aFont = r;
            break;
        }
    aFont.SetWeight(eWeight);
    aFont.SetItalic(eItalic);
    return aFont;
}
