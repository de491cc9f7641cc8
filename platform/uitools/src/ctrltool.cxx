// Collects the font names a device offers for the font name boxes.
#include <uitools/ctrltool.hxx>

#include <guikit/outdev.hxx>

#include <algorithm>

namespace
{
// Appends the device's fonts to what rFonts already holds. A name that differs only in ASCII case
// counts as known, so the first device to offer a font keeps its entry.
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

// A null pDevice stands for the default device, while a null pDevice2 adds nothing. The last
// parameter is ignored.
FontList::FontList(OutputDevice* pDevice, OutputDevice* pDevice2, bool)
{
    addFontsOf(pDevice ? *pDevice : *OutputDevice::GetDefaultDevice(), maFonts);
    if (pDevice2)
        addFontsOf(*pDevice2, maFonts);
}

Font FontList::Get(const rtl::OUString& rName, FontWeight eWeight, FontItalic eItalic) const
{
    // A name not in the list still gives a font of that name, so a document's missing font is not
    // renamed. The asked weight and italic replace those of a listed font.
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

const std::vector<long>& FontList::GetStdSizes()
{
    // Tenths of a point, so 105 is 10.5 pt. StepSize searches the list from both ends and needs it
    // ascending.
    static const std::vector<long> aSizes = {60,  70,  80,  90,  100, 105, 110, 120, 130, 140,
                                             150, 160, 180, 200, 220, 240, 260, 280, 320, 360,
                                             400, 440, 480, 540, 600, 660, 720, 800, 880, 960};
    return aSizes;
}

// Within the list a step goes to the neighbouring entry: 100 grows to 105, and 110 shrinks to 105.
// Past 960 the step is 100, so 960 grows to 1060 and 1200 shrinks to 1100.
long FontList::StepSize(long nTenthPoints, bool bGrow)
{
    constexpr long LARGEST = 9999;
    constexpr long STEP_PAST_LAST = 100;
    const std::vector<long>& rSizes = GetStdSizes();
    if (bGrow)
    {
        for (long n : rSizes)
            if (n > nTenthPoints)
                return n;
        return std::min(LARGEST, std::max(nTenthPoints, rSizes.back()) + STEP_PAST_LAST);
    }
    if (nTenthPoints > rSizes.back() + STEP_PAST_LAST)
        return nTenthPoints - STEP_PAST_LAST;
    for (auto it = rSizes.rbegin(); it != rSizes.rend(); ++it)
        if (*it < nTenthPoints)
            return *it;
    // Nothing smaller is listed, so 60 stays 60.
    return rSizes.front();
}

FontNameBox::FontNameBox(Window* pParent, WinBits nStyle) : ListBox(pParent, nStyle) {}

void FontNameBox::Fill(const FontList& rList)
{
    Clear();
    for (sal_uInt16 i = 0; i < rList.GetFontNameCount(); ++i)
        InsertEntry(rList.GetFontName(i).GetName());
}

void FontNameBox::Select()
{
    // A choice after a preview is told when the entries close.
    if (!mbPreviewing)
        ListBox::Select();
}

void FontNameBox::Highlight()
{
    // From here until DropDownEnded clears the flag, Select tells no one of a choice.
    mbPreviewing = true;
    maPreviewHdl.Call(this);
}

void FontNameBox::DropDownEnded(bool bChosen)
{
    if (!mbPreviewing)
        return;
    // Set before the call, so the handler can tell a kept choice from an abandoned preview. The
    // handler may destroy the box, hence the check before the flags are reset.
    mbKept = bChosen;
    maEndPreviewHdl.Call(this);
    if (Window::IsAlive(this))
    {
        mbPreviewing = false;
        mbKept = false;
    }
}

FontSizeBox::FontSizeBox(Window* pParent, WinBits nStyle) : ComboBox(pParent, nStyle) {}

void FontSizeBox::Fill()
{
    Clear();
    for (long n : FontList::GetStdSizes())
        InsertEntry(FormatSize(n));
}

// 105 gives "10.5" and 120 gives "12", without a decimal.
rtl::OUString FontSizeBox::FormatSize(long nTenthPoints)
{
    rtl::OUString aText = rtl::OUString::number(nTenthPoints / 10);
    if (nTenthPoints % 10)
        aText += rtl::OUString(u".") + rtl::OUString::number(nTenthPoints % 10);
    return aText;
}

// Returns tenths of a point, or -1 for text that is no size from 1 to 999.9 pt. "10,5 pt" gives
// 105; "10.55" fails on its second decimal.
long FontSizeBox::ParseSize(const rtl::OUString& rText)
{
    constexpr long SMALLEST = 10, LARGEST = 9999;
    rtl::OUString aText = rText.trim();
    if (aText.endsWithIgnoreAsciiCase("pt"))
        aText = aText.copy(0, aText.getLength() - 2).trim();
    long nValue = 0;
    sal_Int32 nDecimals = -1; // digits after the separator; -1 before it
    for (sal_Int32 i = 0; i < aText.getLength(); ++i)
    {
        const sal_Unicode c = aText[i];
        // Only the first separator is taken here; a second one fails the digit test below. The
        // limit on nValue stops long input before it can overflow.
        if ((c == '.' || c == ',') && nDecimals < 0)
            nDecimals = 0;
        else if (c < '0' || c > '9' || nDecimals >= 1 || nValue > LARGEST * 10)
            return -1;
        else
        {
            nValue = nValue * 10 + (c - '0');
            if (nDecimals >= 0)
                ++nDecimals;
        }
    }
    if (aText.isEmpty() || aText == u"." || aText == u",")
        return -1;
    // Without a decimal digit the number is whole points: "12" and "12." both become 120.
    if (nDecimals <= 0)
        nValue *= 10;
    return nValue >= SMALLEST && nValue <= LARGEST ? nValue : -1;
}

void FontSizeBox::SetValue(long nTenthPoints)
{
    // Zero or less shows an empty box. Saving the value and clearing the flag afterwards make the
    // new text the unmodified state.
    SetText(nTenthPoints > 0 ? FormatSize(nTenthPoints) : rtl::OUString(), Selection());
    SaveValue();
    ClearModifyFlag();
    Invalidate();
}

long FontSizeBox::GetValue() const
{
    return ParseSize(GetText());
}

void FontSizeBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Plain Return and Escape end here and do not reach the combo box.
    if (rCode.GetModifier() == 0 && rCode.GetCode() == KEY_RETURN)
        return Select();
    if (rCode.GetModifier() == 0 && rCode.GetCode() == KEY_ESCAPE)
    {
        maCancelHdl.Call(this);
        return;
    }
    ComboBox::KeyInput(rKEvt);
}
