// The running show's pen colour and notes dialogs, built from the module's dialog resources.

#include <slideshow/showdialogs.hxx>

#include <modulebase/qdresid.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

#include <string>

using rtl::OUString;

namespace qd
{
namespace
{
// Dialog resources of the module and their controls.
constexpr sal_uInt16 DLG_PEN_COLOR = 703;
constexpr sal_uInt16 LB_PEN_COLOR = 5;
constexpr sal_uInt16 BTN_PEN_COLOR_OK = 1;
constexpr sal_uInt16 DLG_NOTES = 11704;
constexpr sal_uInt16 FL_NOTES_PAGE = 21;
constexpr sal_uInt16 EDT_NOTES = 24;

// Throws instead of returning null, so the constructors below can store and use the controls
// without testing them.
template <class T> T& ShowDialogControl(const Dialog& rDialog, sal_uInt16 nId)
{
    T* pControl = rDialog.GetControl<T>(nId);
    if (!pControl)
        throw DialogResourceError("the show's dialog " + std::to_string(rDialog.GetResId()) +
                                  " has no control " + std::to_string(nId));
    return *pControl;
}
} // namespace

// List entry n and maEntryColors[n] belong together, so each insertion into the list needs its
// push_back. OKHdl turns the selected position back into a colour that way.
QdSetPenColorDlg::QdSetPenColorDlg(::Window* pParent, const Color& rColor,
                                   const XColorTable& rPalette)
    : ModalDialog(pParent, QdResId(DLG_PEN_COLOR)),
      mpColors(&ShowDialogControl<ListBox>(*this, LB_PEN_COLOR)), maColor(rColor)
{
    ShowDialogControl<PushButton>(*this, BTN_PEN_COLOR_OK)
        .SetClickHdl(LINK(this, QdSetPenColorDlg, OKHdl));
    // Stays empty when the palette lacks the colour, and the first entry then has no name. With a
    // palette of red, green and blue and a green pen the list reads green, red, blue.
    OUString aName;
    for (sal_Int32 i = 0; i < rPalette.Count(); ++i)
        if (rPalette.Get(i)->GetValue() == rColor)
        {
            aName = rPalette.Get(i)->GetName();
            break;
        }
    mpColors->InsertEntry(aName);
    maEntryColors.push_back(rColor);
    mpColors->SelectEntryPos(0);
    // Every palette entry equal to the pen's colour is skipped, since that colour already heads
    // the list.
    for (sal_Int32 i = 0; i < rPalette.Count(); ++i)
        if (const XColorEntry* pEntry = rPalette.Get(i); pEntry->GetValue() != rColor)
        {
            mpColors->InsertEntry(pEntry->GetName());
            maEntryColors.push_back(pEntry->GetValue());
        }
}

IMPL_LINK_NOARG(QdSetPenColorDlg, OKHdl)
{
    // A position outside the vector leaves the colour as it was given; the dialog still closes
    // with RET_OK.
    const sal_uInt16 nPos = mpColors->GetSelectEntryPos();
    if (nPos < maEntryColors.size())
        maColor = maEntryColors[nPos];
    EndDialog(RET_OK);
    return 0;
}

QdNotesDlg::QdNotesDlg(::Window* pParent, sal_uInt16 nPageNumber, const OUString& rNotes)
    : ModelessDialog(pParent, QdResId(DLG_NOTES)),
      mpPage(&ShowDialogControl<FixedLine>(*this, FL_NOTES_PAGE)),
      mpNotes(&ShowDialogControl<Edit>(*this, EDT_NOTES))
{
    SetNotes(nPageNumber, rNotes);
}

// Enables both fields first because ClearNotes may have disabled them. It also takes the focus,
// which callers that want it elsewhere must move back.
void QdNotesDlg::SetNotes(sal_uInt16 nPage, const OUString& rNotes)
{
    mpPage->Enable();
    mpNotes->Enable();
    mpPage->SetText(OUString::number(nPage));
    mpNotes->SetText(rNotes);
    mpNotes->GrabFocus();
}

// The fields stay disabled until the next SetNotes.
void QdNotesDlg::ClearNotes(bool bClear)
{
    if (!bClear)
        return;
    mpPage->SetText(OUString());
    mpPage->Enable(false);
    mpNotes->SetText(OUString());
    mpNotes->Enable(false);
}
} // namespace qd
