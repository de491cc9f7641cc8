// A character map: the characters of a font in a grid, one selected.

#pragma once

#include <basetools/link.hxx>
#include <guikit/charmap.hxx>
#include <guikit/ctrl.hxx>

class QvxShowCharSet : public Control
{
public:
    explicit QvxShowCharSet(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

    // Shows the font's characters; the selection moves to the first one when the font lacks it.
    void SetFont(const Font& rFont);
    // Selects the character when the font has it; the highlight handler runs.
    void SelectCharacter(sal_uInt32 c);
    sal_uInt32 GetSelectCharacter() const { return mnSelected; }
    bool GetFontCharMap(FontCharMap& rMap) const;

    // Called when the selected character changes.
    void SetHighlightHdl(const Link& rLink) { maHighHdl = rLink; }
    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }

    void Paint(const Rectangle& rRect) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;

private:
    long CellSize() const;
    sal_uInt16 Columns() const;

    FontCharMap maCharMap;
    sal_uInt32 mnSelected = 0;
    Link maHighHdl;
    Link maSelectHdl;
};
