// Tools of the module's windows: a question about a named object, fonts as descriptors, and dark
// backgrounds.
#include <misc/windowtools.hxx>

#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/font.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>

namespace dared
{

namespace awt = com::tav::quor::awt;
using rtl::OUString;

// The mutex is held from loading the texts until the box is answered, as the toolkit's windows may
// be used only under it. Callers must expect RET_ALL as an answer only if they passed bAll.
short AskObjectQuestion(Window* pParent, sal_uInt16 nTitleId, sal_uInt16 nMessageId, bool bAll,
                        const OUString& rName)
{
    SolarMutexGuard aGuard;
    const OUString sMessage = ModuleResString(nMessageId).replaceFirst(u"%1", rName);
    QueryBox aBox(pParent, WB_YES_NO | WB_DEF_YES, sMessage);
    aBox.SetText(ModuleResString(nTitleId));
    if (bAll)
        aBox.AddButton(ModuleResString(STR_BUTTON_TEXT_ALL), RET_ALL, "38937");
    return aBox.Execute();
}

namespace
{

// Maps the toolkit's width steps to a scale on which 100 is normal; an unknown width gives 0.
float characterWidth(FontWidth eWidth)
{
    switch (eWidth)
    {
    case WIDTH_ULTRA_CONDENSED:
        return 50;
    case WIDTH_EXTRA_CONDENSED:
        return 60;
    case WIDTH_CONDENSED:
        return 75;
    case WIDTH_SEMI_CONDENSED:
        return 90;
    case WIDTH_NORMAL:
        return 100;
    case WIDTH_SEMI_EXPANDED:
        return 110;
    case WIDTH_EXPANDED:
        return 150;
    case WIDTH_EXTRA_EXPANDED:
        return 175;
    case WIDTH_ULTRA_EXPANDED:
        return 200;
    case WIDTH_DONTKNOW:
        break;
    }
    return 0;
}

// Uses the same scale as characterWidth. NORMAL and MEDIUM both give 100, so a descriptor no
// longer tells them apart, and an unknown weight gives 0.
float weight(FontWeight eWeight)
{
    switch (eWeight)
    {
    case WEIGHT_THIN:
        return 50;
    case WEIGHT_ULTRALIGHT:
        return 60;
    case WEIGHT_LIGHT:
        return 75;
    case WEIGHT_SEMILIGHT:
        return 90;
    case WEIGHT_NORMAL:
    case WEIGHT_MEDIUM:
        return 100;
    case WEIGHT_SEMIBOLD:
        return 110;
    case WEIGHT_BOLD:
        return 150;
    case WEIGHT_ULTRABOLD:
        return 175;
    case WEIGHT_BLACK:
        return 200;
    case WEIGHT_DONTKNOW:
        break;
    }
    return 0;
}

} // namespace

awt::FontDescriptor FontToDescriptor(const Font& rFont)
{
    awt::FontDescriptor aDescriptor;
    aDescriptor.Name = rFont.GetName();
    // The descriptor's size fields are 16 bits wide, so heights and widths above 32767 do not fit.
    aDescriptor.Height = sal_Int16(rFont.GetSize().Height());
    aDescriptor.Width = sal_Int16(rFont.GetSize().Width());
    aDescriptor.StyleName = rFont.GetStyleName();
    aDescriptor.Family = sal_Int16(rFont.GetFamily());
    aDescriptor.CharSet = sal_Int16(rFont.GetCharSet());
    aDescriptor.Pitch = sal_Int16(rFont.GetPitch());
    aDescriptor.CharacterWidth = characterWidth(rFont.GetWidthType());
    aDescriptor.Weight = weight(rFont.GetWeight());
    // The cast converts by number, so it relies on the toolkit's italic values and the FontSlant
    // values being numbered alike.
    aDescriptor.Slant = static_cast<awt::FontSlant>(rFont.GetItalic());
    aDescriptor.Underline = sal_Int16(rFont.GetUnderline());
    aDescriptor.Strikeout = sal_Int16(rFont.GetStrikeout());
    aDescriptor.Orientation = rFont.GetOrientation();
    // The toolkit's fonts have neither pair kerning nor word-line mode.
    aDescriptor.Kerning = false;
    aDescriptor.WordLineMode = false;
    aDescriptor.Type = 0;
    return aDescriptor;
}

bool ClipboardHoldsText(Window& rWindow)
{
    const auto xClipboard = rWindow.GetClipboard();
    // A missing clipboard and missing contents both end in the answer false.
    const auto xContents = xClipboard.is() ? xClipboard->getContents() : nullptr;
    com::tav::quor::datatransfer::DataFlavor aText;
    aText.MimeType = guikit::MIMETYPE_TEXT_PLAIN;
    // Only the offered formats are queried; the text itself is not fetched, so a true answer does
    // not tell whether the text is empty.
    return xContents.is() && xContents->isDataFlavorSupported(aText);
}

bool IsDarkBackground(const Window* pWindow)
{
    // A transparent window shows what lies behind it, so its parent is asked next. A transparent
    // control in a dark dialog thus counts as dark, while an opaque light panel between them ends
    // the search with false.
    for (; pWindow; pWindow = pWindow->GetParent())
    {
        const Color& rColor = pWindow->GetBackground().GetColor();
        if (rColor.GetColor() != COL_TRANSPARENT)
            return rColor.IsDark();
    }
    return false;
}

} // namespace dared
