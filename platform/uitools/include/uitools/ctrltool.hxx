// The font names a device offers, for font name boxes.

#pragma once

#include <guikit/font.hxx>
#include <guikit/lstbox.hxx>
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

// A drop-down list of font names. While its entries are open, the font the person's highlight
// rests on is previewed: the preview handler runs with GetPreviewName. When they close after a
// preview, the end handler runs instead of the select handler: IsPreviewKept says whether a font
// was chosen (GetSelectEntry) or the preview is to be taken back. A choice without a preview (the
// keys on the closed list) runs the select handler as in any list.
class FontNameBox : public ListBox
{
public:
    explicit FontNameBox(Window* pParent, WinBits nStyle = WB_BORDER | WB_DROPDOWN | WB_TABSTOP);
    void Fill(const FontList& rList);
    void SetPreviewHdl(const Link& rLink) { maPreviewHdl = rLink; }
    void SetEndPreviewHdl(const Link& rLink) { maEndPreviewHdl = rLink; }
    rtl::OUString GetPreviewName() const { return GetEntry(GetHighlightEntryPos()); }
    bool IsPreviewing() const { return mbPreviewing; }
    bool IsPreviewKept() const { return mbKept; }

    void Select() override;
    void Highlight() override;
    void DropDownEnded(bool bChosen) override;

private:
    Link maPreviewHdl;
    Link maEndPreviewHdl;
    bool mbPreviewing = false;
    bool mbKept = false;
};

// A field for a font size in points, the usual sizes to choose from below it. Return or a size
// chosen from the list runs the select handler, Escape the cancel handler; GetValue reads what
// the field holds.
class FontSizeBox : public ComboBox
{
public:
    explicit FontSizeBox(Window* pParent, WinBits nStyle = WB_BORDER | WB_DROPDOWN | WB_TABSTOP);
    void Fill();
    // Shows a size in tenths of a point; none (0 or less) leaves the field empty.
    void SetValue(long nTenthPoints);
    // The size the field holds in tenths of a point: a number of points with one decimal at most
    // (a comma or a point), "pt" after it or not; -1 when it holds none from 1 to 999.9 points.
    long GetValue() const;
    static rtl::OUString FormatSize(long nTenthPoints);
    static long ParseSize(const rtl::OUString& rText);
    void SetCancelHdl(const Link& rLink) { maCancelHdl = rLink; }

    void KeyInput(const KeyEvent& rKEvt) override;

private:
    Link maCancelHdl;
};
