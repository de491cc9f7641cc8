// The custom show dialogs: the defining dialog's slide lists, adding, removing and enabling, and
// the list dialog's commands on the document's shows with the start button.

#include <dialogs/custsdlg.hxx>

#include <modulebase/qdabstdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <utility>

namespace qd
{
namespace
{
// Adapts a member function to the plain function a Link takes. The action is a template argument,
// so each button gets its own instantiation. Dlg must be the very type whose this was passed to
// Link, because the cast from void* is unchecked.
template <class Dlg, void (Dlg::*pAction)()> long call(void* pThis, void*)
{
    (static_cast<Dlg*>(pThis)->*pAction)();
    return 0;
}

// Ends the dialog with its own result code, so whoever ran it can tell starting the show from
// closing.
long startShow(void* pThis, void*)
{
    static_cast<CustomShowDialog*>(pThis)->EndDialog(RET_START_SHOW);
    return 0;
}
} // namespace

DefineCustomShowDialog::DefineCustomShowDialog(::Window* pParent,
                                               std::vector<rtl::OUString> aSlideNames,
                                               const rtl::OUString& rName,
                                               std::vector<sal_uInt16> aSlides)
    : ModalDialog(pParent), maSlideNames(std::move(aSlideNames)), maSlides(std::move(aSlides))
{
    using shapekit::placeControl;
    using Self = DefineCustomShowDialog;
    SetText(rtl::OUString(u"Define Custom Slide Show"));
    SetOutputSizePixel(Size(480, 280));
    // Labels share id 0 because no code looks them up; the controls read later have ids of their
    // own.
    placeControl<FixedText>(this, 0, 12, 14, 50, 20, u"~Name:");
    auto* pName = placeControl<Edit>(this, ED_NAME, 66, 12, 300, 22);
    pName->SetText(rName);
    pName->SetModifyHdl(Link(this, &call<Self, &Self::UpdateEnabling>));
    placeControl<FixedText>(this, 0, 12, 44, 150, 20, u"Existing slides:");
    auto* pSlides = placeControl<MultiListBox>(this, LB_SLIDES, 12, 66, 150, 200);
    for (const rtl::OUString& rSlide : maSlideNames)
        pSlides->InsertEntry(rSlide);
    placeControl<PushButton>(this, BTN_ADD, 172, 120, 40, 24, u">>")
        ->SetClickHdl(Link(this, &call<Self, &Self::AddSelected>));
    placeControl<PushButton>(this, BTN_REMOVE, 172, 150, 40, 24, u"<<")
        ->SetClickHdl(Link(this, &call<Self, &Self::RemoveSelected>));
    placeControl<FixedText>(this, 0, 222, 44, 150, 20, u"Selected slides:");
    placeControl<MultiListBox>(this, LB_SHOW_SLIDES, 222, 66, 150, 200);
    placeControl<OKButton>(this, BTN_OK, 388, 12, 80, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 388, 42, 80, 24, u"Cancel");
    // Comes last because it looks up the show list, the name field and the OK button, which must
    // exist by then.
    fillShowList();
}

// Trimmed, so a name made of blanks counts as empty and keeps OK disabled.
rtl::OUString DefineCustomShowDialog::GetName() const
{
    return GetControl<Edit>(ED_NAME)->GetText().trim();
}

void DefineCustomShowDialog::fillShowList()
{
    auto* pList = GetControl<ListBox>(LB_SHOW_SLIDES);
    pList->Clear();
    // maSlides holds zero-based indexes into maSlideNames; an index beyond the names is left out
    // of the list.
    for (const sal_uInt16 nSlide : maSlides)
        if (nSlide < maSlideNames.size())
            pList->InsertEntry(maSlideNames[nSlide]);
    UpdateEnabling();
}

// Appends the selected slides in document order and does not look for duplicates, so a slide may
// appear in a show several times: {2} with slides 0 and 2 selected becomes {2, 0, 2}.
void DefineCustomShowDialog::AddSelected()
{
    const auto* pSlides = GetControl<ListBox>(LB_SLIDES);
    for (sal_uInt16 n = 0; n < pSlides->GetEntryCount(); ++n)
        if (pSlides->IsEntryPosSelected(n))
            maSlides.push_back(n);
    fillShowList();
}

void DefineCustomShowDialog::RemoveSelected()
{
    const auto* pList = GetControl<ListBox>(LB_SHOW_SLIDES);
    // Runs from the end so that an erase does not shift the positions still to be visited: with 1
    // and 3 selected, 3 goes first and 1 still means the same entry. The test n-- > 0 stops the
    // unsigned counter at zero.
    for (sal_uInt16 n = pList->GetEntryCount(); n-- > 0;)
        if (pList->IsEntryPosSelected(n) && n < maSlides.size())
            maSlides.erase(maSlides.begin() + n);
    fillShowList();
}

// Runs on each change of the name and after each refill of the show list. OK needs both a name and
// at least one slide.
void DefineCustomShowDialog::UpdateEnabling()
{
    GetControl<OKButton>(BTN_OK)->Enable(!GetName().isEmpty() && !maSlides.empty());
}

// Works directly on rShows, so changes take effect at once and closing does not undo them. The
// starting state is recorded before fillShowList, since that can set the current show through
// UpdateEnabling.
CustomShowDialog::CustomShowDialog(::Window* pParent, QdCustomShowEditing& rShows)
    : ModalDialog(pParent), mrShows(rShows), mbWasCustomShow(rShows.IsCustomShow()),
      mnWasCurrent(rShows.GetCurrentShow())
{
    using shapekit::placeControl;
    using Self = CustomShowDialog;
    SetText(rtl::OUString(u"Custom Slide Shows"));
    SetOutputSizePixel(Size(360, 240));
    placeControl<ListBox>(this, LB_SHOWS, 12, 12, 230, 180)
        ->SetSelectHdl(Link(this, &call<Self, &Self::UpdateEnabling>));
    placeControl<PushButton>(this, BTN_NEW, 256, 12, 92, 24, u"~New...")
        ->SetClickHdl(Link(this, &call<Self, &Self::NewShow>));
    placeControl<PushButton>(this, BTN_EDIT, 256, 42, 92, 24, u"~Edit...")
        ->SetClickHdl(Link(this, &call<Self, &Self::EditShow>));
    placeControl<PushButton>(this, BTN_COPY, 256, 72, 92, 24, u"Cop~y")
        ->SetClickHdl(Link(this, &call<Self, &Self::CopyShow>));
    placeControl<PushButton>(this, BTN_DELETE, 256, 102, 92, 24, u"~Delete")
        ->SetClickHdl(Link(this, &call<Self, &Self::DeleteShow>));
    placeControl<CheckBox>(this, CBX_USE_CUSTOM_SHOW, 12, 204, 230, 20, u"~Use custom slide show")
        ->Check(mbWasCustomShow);
    placeControl<PushButton>(this, BTN_START, 256, 168, 92, 24, u"~Start")
        ->SetClickHdl(Link(this, &startShow));
    placeControl<OKButton>(this, BTN_CLOSE, 256, 204, 92, 24, u"~Close");
    fillShowList(mrShows.GetCurrentShow());
}

// Rebuilds the list from the document's shows and selects nSelect, or the last show when nSelect
// is past the end. After deleting show 2 of 0 to 2, show 1 is selected; with no shows left nothing
// is.
void CustomShowDialog::fillShowList(sal_uInt32 nSelect)
{
    auto* pList = GetControl<ListBox>(LB_SHOWS);
    pList->Clear();
    for (sal_uInt32 n = 0; n < mrShows.GetShowCount(); ++n)
        pList->InsertEntry(mrShows.GetShowName(n));
    if (nSelect < pList->GetEntryCount())
        pList->SelectEntryPos(sal_uInt16(nSelect));
    else if (pList->GetEntryCount())
        pList->SelectEntryPos(pList->GetEntryCount() - 1);
    UpdateEnabling();
}

// More than enabling: it also writes the selection back as the current show. So it must run after
// each refill, when list positions match the show indexes again.
void CustomShowDialog::UpdateEnabling()
{
    const bool bSelected = GetControl<ListBox>(LB_SHOWS)->GetSelectEntryCount() != 0;
    for (const sal_uInt16 nId : {BTN_EDIT, BTN_COPY, BTN_DELETE, BTN_START})
        GetControl<PushButton>(nId)->Enable(bSelected);
    GetControl<CheckBox>(CBX_USE_CUSTOM_SHOW)->Enable(bSelected);
    // The show chosen is the one the presentation plays.
    if (bSelected)
        mrShows.SetCurrentShow(GetControl<ListBox>(LB_SHOWS)->GetSelectEntryPos());
}

// Appends a number from 2 upwards until the name is free: if "Talk" and "Talk (2)" exist, the
// result is "Talk (3)". The loop ends because there are finitely many shows.
rtl::OUString CustomShowDialog::uniqueName(const rtl::OUString& rBase) const
{
    const auto taken = [this](const rtl::OUString& rName)
    {
        for (sal_uInt32 n = 0; n < mrShows.GetShowCount(); ++n)
            if (mrShows.GetShowName(n) == rName)
                return true;
        return false;
    };
    rtl::OUString aName = rBase;
    for (sal_Int32 n = 2; taken(aName); ++n)
        aName = rBase + " (" + rtl::OUString::number(n) + ")";
    return aName;
}

void CustomShowDialog::NewShow()
{
    DefineCustomShowDialog aDlg(this, mrShows.GetSlideNames(),
                                uniqueName(rtl::OUString(u"New Custom Slide Show")), {});
    // Checks name and slides again instead of relying on the OK button's state.
    if (aDlg.Execute() != RET_OK || aDlg.GetName().isEmpty() || aDlg.GetSlides().empty())
        return;
    // One past the last index stands for a new show. It is read before SetShow and then used to
    // select the new entry.
    const sal_uInt32 nNew = mrShows.GetShowCount();
    // The name offered was unique, but the user may have typed another, so it is checked again.
    mrShows.SetShow(nNew, uniqueName(aDlg.GetName()), aDlg.GetSlides());
    mbModified = true;
    fillShowList(nNew);
}

void CustomShowDialog::EditShow()
{
    const auto* pList = GetControl<ListBox>(LB_SHOWS);
    if (!pList->GetSelectEntryCount())
        return;
    const sal_uInt32 nShow = pList->GetSelectEntryPos();
    // The old name is kept for the comparison below: uniqueName would find the show itself and
    // turn an unchanged "Talk" into "Talk (2)".
    const rtl::OUString aOld = mrShows.GetShowName(nShow);
    DefineCustomShowDialog aDlg(this, mrShows.GetSlideNames(), aOld, mrShows.GetShowSlides(nShow));
    if (aDlg.Execute() != RET_OK || aDlg.GetName().isEmpty() || aDlg.GetSlides().empty())
        return;
    // A new name must not be another show's.
    const rtl::OUString aName = aDlg.GetName() == aOld ? aOld : uniqueName(aDlg.GetName());
    mrShows.SetShow(nShow, aName, aDlg.GetSlides());
    mbModified = true;
    fillShowList(nShow);
}

void CustomShowDialog::CopyShow()
{
    const auto* pList = GetControl<ListBox>(LB_SHOWS);
    if (!pList->GetSelectEntryCount())
        return;
    const sal_uInt32 nShow = pList->GetSelectEntryPos();
    const sal_uInt32 nNew = mrShows.GetShowCount();
    // Copying "Talk" gives "Talk (Copy)", and copying it again "Talk (Copy) (2)".
    mrShows.SetShow(nNew, uniqueName(mrShows.GetShowName(nShow) + " (Copy)"),
                    mrShows.GetShowSlides(nShow));
    mbModified = true;
    fillShowList(nNew);
}

void CustomShowDialog::DeleteShow()
{
    const auto* pList = GetControl<ListBox>(LB_SHOWS);
    if (!pList->GetSelectEntryCount())
        return;
    const sal_uInt32 nShow = pList->GetSelectEntryPos();
    mrShows.RemoveShow(nShow);
    mbModified = true;
    // The same index now selects the show that followed the deleted one, or the new last show if
    // there was none.
    fillShowList(nShow);
}

// UpdateEnabling disables the box when no show is selected, so a tick left in it then counts as
// false.
bool CustomShowDialog::IsCustomShow() const
{
    const auto* pUse = GetControl<CheckBox>(CBX_USE_CUSTOM_SHOW);
    return pUse->IsEnabled() && pUse->IsChecked();
}

// Edits set mbModified; the check box and the current show are compared with their state at
// opening, so switching to another show and back leaves the dialog unmodified.
bool CustomShowDialog::IsModified() const
{
    return mbModified || IsCustomShow() != mbWasCustomShow ||
           mrShows.GetCurrentShow() != mnWasCurrent;
}
} // namespace qd
