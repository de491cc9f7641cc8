// The slide show settings dialog: its controls placed, the settings shown from the item set, the
// controls enabled by the choice, and the settings read back.

#include <dialogs/present.hxx>

#include <docmodel/cusshow.hxx>
#include <modulebase/qdabstdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <utility>

namespace qd
{
namespace
{
// A stored pause is shown as it is, however long.
constexpr sal_Int64 MAX_PAUSE_SECONDS = SAL_MAX_INT32;

// The check boxes and the setting each shows; the settings' item set keeps the animations
// inverted (its item says "off"), the box says "allowed".
struct FlagBox
{
    // The id of the check box, for GetControl.
    sal_uInt16 nControl;
    // The id of the boolean item that stores the setting.
    sal_uInt16 nItem;
    // True where box and item have opposite meanings.
    bool bInverted;
};
// Read by showSettings and GetAttr alike, so both directions stay in step. A further check box
// needs a row here besides its placing in placeControls.
constexpr FlagBox FLAG_BOXES[] = {
    {StartPresentationDialog::CBX_SHOW_LOGO, ATTR_PRESENT_SHOW_LOGO, false},
    {StartPresentationDialog::CBX_MANUAL, ATTR_PRESENT_AUTOMATIC, false},
    {StartPresentationDialog::CBX_MOUSE_VISIBLE, ATTR_PRESENT_MOUSE_VISIBLE, false},
    {StartPresentationDialog::CBX_PEN, ATTR_PRESENT_USE_PEN, false},
    {StartPresentationDialog::CBX_NAVIGATOR, ATTR_PRESENT_NAVIGATOR, false},
    {StartPresentationDialog::CBX_ANIMATIONS, ATTR_PRESENT_ANIMATIONS_OFF, true},
    {StartPresentationDialog::CBX_CHANGE_ON_CLICK, ATTR_PRESENT_CHANGE_ON_CLICK, false},
    {StartPresentationDialog::CBX_ALWAYS_ON_TOP, ATTR_PRESENT_ALWAYS_ON_TOP, false},
    {StartPresentationDialog::CBX_LOOP, ATTR_PRESENT_LOOP, false},
};

bool boolOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    // A missing item counts as false. For the inverted row this means that without
    // ATTR_PRESENT_ANIMATIONS_OFF the animations box is ticked.
    const auto* p = rSet.GetItem<QfxBoolItem>(nId);
    return p && p->GetValue();
}

long choiceChanged(void* pThis, void*)
{
    // A plain function for Link, which hands back the dialog given as its first argument; the
    // sender is not needed, as UpdateEnabling reads all the buttons itself.
    static_cast<StartPresentationDialog*>(pThis)->UpdateEnabling();
    return 0;
}
} // namespace

StartPresentationDialog::StartPresentationDialog(::Window* pParent, const QfxItemSet& rSet,
                                                 const std::vector<rtl::OUString>& rPageNames,
                                                 const QdCustomShowList* pCustomShows)
    : ModalDialog(pParent)
{
    SetText(rtl::OUString(u"Slide Show"));
    SetOutputSizePixel(Size(460, 330));
    // The order matters: showSettings fills and checks controls that must exist, and checking a
    // button can lead to UpdateEnabling, which uses controls from all groups. The last call
    // settles the enabling even if no button reported a change.
    placeControls();
    showSettings(rSet, rPageNames, pCustomShows);
    UpdateEnabling();
}

void StartPresentationDialog::placeControls()
{
    using shapekit::placeControl;
    // Which slides: one group of three.
    placeControl<RadioButton>(this, RB_ALL, 12, 12, 150, 20, u"~All slides")
        ->SetToggleHdl(Link(this, &choiceChanged));
    placeControl<RadioButton>(this, RB_FROM, 12, 40, 80, 20, u"~From:")
        ->SetToggleHdl(Link(this, &choiceChanged));
    placeControl<RadioButton>(this, RB_CUSTOM_SHOW, 12, 68, 136, 20, u"C~ustom slide show:")
        ->SetToggleHdl(Link(this, &choiceChanged));
    // One line each: they show the choice, arrow keys change it.
    for (const auto& [nId, nY] :
         {std::pair<sal_uInt16, long>{LB_FIRST_PAGE, 38}, {LB_CUSTOM_SHOW, 66}})
    {
        // Both lists get the same place and size apart from their row, and sit beside the radio
        // button that enables them.
        auto* pList = placeControl<ListBox>(this, nId, 150, nY, 200, 22);
        pList->SetStyle(pList->GetStyle() | WB_DROPDOWN);
    }
    // How the show runs: another group.
    auto* pFull =
        placeControl<RadioButton>(this, RB_FULL_SCREEN, 12, 104, 120, 20, u"F~ull screen");
    // Starts the second group, so that choosing how the show runs does not clear the choice of
    // slides made above.
    pFull->SetStyle(pFull->GetStyle() | WB_GROUP);
    pFull->SetToggleHdl(Link(this, &choiceChanged));
    placeControl<RadioButton>(this, RB_WINDOW, 12, 130, 120, 20, u"~Window")
        ->SetToggleHdl(Link(this, &choiceChanged));
    placeControl<RadioButton>(this, RB_ENDLESS, 12, 156, 120, 20, u"Au~to, pause (s):")
        ->SetToggleHdl(Link(this, &choiceChanged));
    auto* pPause = placeControl<NumericField>(this, FLD_PAUSE, 150, 154, 70, 22);
    // The limits are set here, before showSettings puts in the stored pause.
    pPause->SetMin(0);
    pPause->SetMax(MAX_PAUSE_SECONDS);
    placeControl<CheckBox>(this, CBX_SHOW_LOGO, 230, 156, 120, 20, u"Show ~logo");
    // Options.
    placeControl<CheckBox>(this, CBX_MANUAL, 12, 192, 210, 20, u"Change slides ~manually");
    placeControl<CheckBox>(this, CBX_MOUSE_VISIBLE, 12, 218, 210, 20, u"Mouse pointer ~visible");
    placeControl<CheckBox>(this, CBX_PEN, 12, 244, 210, 20, u"Mouse pointer as ~pen");
    placeControl<CheckBox>(this, CBX_NAVIGATOR, 12, 270, 210, 20, u"Na~vigator visible");
    placeControl<CheckBox>(this, CBX_ANIMATIONS, 230, 192, 220, 20, u"Animations ~allowed");
    placeControl<CheckBox>(this, CBX_CHANGE_ON_CLICK, 230, 218, 220, 20,
                           u"Change slides by ~clicking");
    placeControl<CheckBox>(this, CBX_ALWAYS_ON_TOP, 230, 244, 220, 20,
                           u"Presentation always on ~top");
    placeControl<CheckBox>(this, CBX_LOOP, 230, 270, 220, 20, u"Start again after the ~end");
    placeControl<OKButton>(this, BTN_OK, 368, 12, 80, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 368, 42, 80, 24, u"Cancel");
}

void StartPresentationDialog::showSettings(const QfxItemSet& rSet,
                                           const std::vector<rtl::OUString>& rPageNames,
                                           const QdCustomShowList* pCustomShows)
{
    // The names have to be in the list before one can be selected.
    auto* pPages = GetControl<ListBox>(LB_FIRST_PAGE);
    for (const rtl::OUString& rName : rPageNames)
        pPages->InsertEntry(rName);
    if (const auto* p = rSet.GetItem<QfxStringItem>(ATTR_PRESENT_FIRST_PAGE))
        pPages->SelectEntry(p->GetValue());
    // Falls back to the first slide when the stored name is missing or no longer among the pages.
    // With no pages at all nothing is selected.
    if (!pPages->GetSelectEntryCount() && pPages->GetEntryCount())
        pPages->SelectEntryPos(0);
    auto* pShows = GetControl<ListBox>(LB_CUSTOM_SHOW);
    // A null list of shows ends the loop at once and leaves the box empty, which UpdateEnabling
    // takes as the sign to disable the choice.
    for (sal_uInt32 n = 0; pCustomShows && n < pCustomShows->Count(); ++n)
        pShows->InsertEntry(pCustomShows->GetObject(n)->GetName());
    // The current position counts only if it lies within the entries; otherwise the first show is
    // selected, if there is one.
    if (pCustomShows && pCustomShows->GetCurPos() < pShows->GetEntryCount())
        pShows->SelectEntryPos(sal_uInt16(pCustomShows->GetCurPos()));
    else if (pShows->GetEntryCount())
        pShows->SelectEntryPos(0);

    // A stored custom show is honoured only if there is a show to pick. Without one the choice
    // falls to the next test: all slides if that is set, else from a page.
    const bool bCustom = boolOf(rSet, ATTR_PRESENT_CUSTOM_SHOW) && pShows->GetEntryCount();
    GetControl<RadioButton>(bCustom                               ? RB_CUSTOM_SHOW
                            : boolOf(rSet, ATTR_PRESENT_SHOW_ALL) ? RB_ALL
                                                                  : RB_FROM)
        ->Check();
    // Endless is tested before full screen because GetAttr stores an endless show with both items
    // true; the other way round it would come back as a plain full screen show.
    GetControl<RadioButton>(boolOf(rSet, ATTR_PRESENT_ENDLESS)       ? RB_ENDLESS
                            : boolOf(rSet, ATTR_PRESENT_FULL_SCREEN) ? RB_FULL_SCREEN
                                                                     : RB_WINDOW)
        ->Check();
    const auto* pPause = rSet.GetItem<QfxUInt32Item>(ATTR_PRESENT_PAUSE);
    // Without a stored pause the field starts at 0.
    GetControl<NumericField>(FLD_PAUSE)->SetValue(pPause ? pPause->GetValue() : 0);
    // Comparing with bInverted flips the value only in inverted rows: "animations off" stored as
    // true gives true != true, an unticked "allowed" box.
    for (const FlagBox& r : FLAG_BOXES)
        GetControl<CheckBox>(r.nControl)->Check(boolOf(rSet, r.nItem) != r.bInverted);
}

void StartPresentationDialog::UpdateEnabling()
{
    // Only enabling changes here; selections and values stay, so a user who switches back finds
    // them again.
    GetControl<ListBox>(LB_FIRST_PAGE)->Enable(GetControl<RadioButton>(RB_FROM)->IsChecked());
    // Without custom shows both the button and its list are disabled, whatever is checked.
    const bool bShows = GetControl<ListBox>(LB_CUSTOM_SHOW)->GetEntryCount() != 0;
    GetControl<RadioButton>(RB_CUSTOM_SHOW)->Enable(bShows);
    GetControl<ListBox>(LB_CUSTOM_SHOW)
        ->Enable(bShows && GetControl<RadioButton>(RB_CUSTOM_SHOW)->IsChecked());
    // The pause and the logo belong to the endless show alone.
    const bool bEndless = GetControl<RadioButton>(RB_ENDLESS)->IsChecked();
    GetControl<NumericField>(FLD_PAUSE)->Enable(bEndless);
    GetControl<CheckBox>(CBX_SHOW_LOGO)->Enable(bEndless);
}

void StartPresentationDialog::GetAttr(QfxItemSet& rSet) const
{
    // Settings are written whether or not their controls are enabled, so the pause and the first
    // page survive while another choice is active. Show-all and custom show both false stand for
    // starting from a page, which is how showSettings reads them.
    const bool bCustom = GetControl<RadioButton>(RB_CUSTOM_SHOW)->IsChecked();
    rSet.Put(QfxBoolItem(ATTR_PRESENT_SHOW_ALL, GetControl<RadioButton>(RB_ALL)->IsChecked()));
    rSet.Put(QfxBoolItem(ATTR_PRESENT_CUSTOM_SHOW, bCustom));
    rSet.Put(QfxStringItem(ATTR_PRESENT_FIRST_PAGE,
                           GetControl<ListBox>(LB_FIRST_PAGE)->GetSelectEntry()));
    const bool bEndless = GetControl<RadioButton>(RB_ENDLESS)->IsChecked();
    rSet.Put(QfxBoolItem(ATTR_PRESENT_ENDLESS, bEndless));
    // An endless show runs full screen, as a show in a window never is endless.
    rSet.Put(
        QfxBoolItem(ATTR_PRESENT_FULL_SCREEN, !GetControl<RadioButton>(RB_WINDOW)->IsChecked()));
    // The field's range, 0 to SAL_MAX_INT32, fits the unsigned type.
    rSet.Put(QfxUInt32Item(ATTR_PRESENT_PAUSE,
                           sal_uInt32(GetControl<NumericField>(FLD_PAUSE)->GetValue())));
    // The same comparison as in showSettings undoes the inversion: a ticked "allowed" box gives
    // true != true, so "animations off" is stored as false.
    for (const FlagBox& r : FLAG_BOXES)
        rSet.Put(
            QfxBoolItem(r.nItem, GetControl<CheckBox>(r.nControl)->IsChecked() != r.bInverted));
}
} // namespace qd
