// The two dialogs a running show opens from its context menu: the pen's colour, and the notes
// of the slide shown, which follow the show from slide to slide.
#pragma once

#include <basetools/color.hxx>
#include <basetools/link.hxx>
#include <guikit/dialog.hxx>
#include <shapekit/xtable.hxx>

#include <vector>

class Edit;
class FixedLine;
class ListBox;

namespace qd
{
class QdSetPenColorDlg : public ModalDialog
{
public:
    // The colour heads the list (named when the palette has it), then the palette's other
    // colours in their order.
    QdSetPenColorDlg(::Window* pParent, const Color& rColor, const XColorTable& rPalette);

    // The colour given, or after OK the one chosen.
    const Color& GetColor() const { return maColor; }
    ListBox& GetColorList() const { return *mpColors; }

private:
    DECL_LINK(OKHdl, void*);

    ListBox* mpColors;
    std::vector<Color> maEntryColors;
    Color maColor;
};

class QdNotesDlg : public ModelessDialog
{
public:
    QdNotesDlg(::Window* pParent, sal_uInt16 nPageNumber, const rtl::OUString& rNotes);

    // Shows page number nPage (1-based) with its notes.
    void SetNotes(sal_uInt16 nPage, const rtl::OUString& rNotes);
    // Empties and disables both fields when bClear is set.
    void ClearNotes(bool bClear);

    FixedLine& GetPageLine() const { return *mpPage; }
    Edit& GetNotesEdit() const { return *mpNotes; }

private:
    FixedLine* mpPage;
    Edit* mpNotes;
};
} // namespace qd
