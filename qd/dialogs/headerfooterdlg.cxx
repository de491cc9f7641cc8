// The header and footer dialog: the settings shown for slides or for notes and handouts, read back
// from its controls, and its two apply buttons.

#include <dialogs/headerfooterdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <algorithm>
#include <iterator>

namespace qd
{
namespace
{
// The examples the format list shows, in the order of HeaderFooterDialog::FORMATS.
constexpr const char16_t* FORMAT_EXAMPLES[] = {u"02/13/96",
                                               u"02/13/1996",
                                               u"Feb 13, 1996",
                                               u"February 13, 1996",
                                               u"Tue, February 13, 1996",
                                               u"Tuesday, February 13, 1996",
                                               u"13:45",
                                               u"13:45:30",
                                               u"02/13/96 13:45"};
static_assert(std::size(FORMAT_EXAMPLES) == std::size(HeaderFooterDialog::FORMATS));

long applyHdl(void* pThis, void*)
{
    static_cast<HeaderFooterDialog*>(pThis)->EndDialog(HeaderFooterDialog::RET_APPLY);
    return 0;
}

long applyAllHdl(void* pThis, void*)
{
    static_cast<HeaderFooterDialog*>(pThis)->EndDialog(HeaderFooterDialog::RET_APPLY_ALL);
    return 0;
}
} // namespace

HeaderFooterDialog::HeaderFooterDialog(::Window* pParent) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Header and Footer"));
    SetOutputSizePixel(Size(420, 300));
    placeControl<RadioButton>(this, RB_SLIDES, 12, 8, 120, 20, u"~Slide")
        ->SetToggleHdl(Link(this, &kindToggled));
    placeControl<RadioButton>(this, RB_NOTES, 136, 8, 180, 20, u"~Notes and Handouts")
        ->SetToggleHdl(Link(this, &kindToggled));
    placeControl<CheckBox>(this, CBX_HEADER, 12, 40, 90, 20, u"~Header");
    placeControl<Edit>(this, ED_HEADER, 106, 40, 200, 22);
    placeControl<CheckBox>(this, CBX_DATETIME, 12, 70, 140, 20, u"~Date and time");
    // The two kinds of date are a group of their own, placed one after the other.
    auto* pFixed = placeControl<RadioButton>(this, RB_FIXED, 24, 94, 80, 20, u"Fi~xed");
    pFixed->SetStyle(pFixed->GetStyle() | WB_GROUP);
    placeControl<RadioButton>(this, RB_VARIABLE, 24, 120, 80, 20, u"~Variable");
    placeControl<Edit>(this, ED_FIXED, 106, 94, 200, 22);
    auto* pFormats = placeControl<ListBox>(this, LB_FORMAT, 106, 120, 200, 22);
    for (const char16_t* pExample : FORMAT_EXAMPLES)
        pFormats->InsertEntry(rtl::OUString(pExample));
    placeControl<CheckBox>(this, CBX_FOOTER, 12, 156, 90, 20, u"~Footer");
    placeControl<Edit>(this, ED_FOOTER, 106, 156, 200, 22);
    placeControl<CheckBox>(this, CBX_PAGENUMBER, 12, 186, 200, 20, u"Slide n~umber");
    placeControl<CheckBox>(this, CBX_NOT_ON_TITLE, 12, 216, 240, 20,
                           u"Do not show on the first slide");
    placeControl<PushButton>(this, BTN_APPLY_ALL, 320, 40, 90, 24, u"Apply to ~All")
        ->SetClickHdl(Link(this, &applyAllHdl));
    placeControl<PushButton>(this, BTN_APPLY, 320, 70, 90, 24, u"Appl~y")
        ->SetClickHdl(Link(this, &applyHdl));
    placeControl<CancelButton>(this, BTN_CANCEL, 320, 100, 90, 24, u"Cancel");
    GetControl<RadioButton>(RB_SLIDES)->Check();
    showSettings(maSlideSettings, false);
}

void HeaderFooterDialog::SetSettings(const HeaderFooterSettings& rSlides,
                                     const HeaderFooterSettings& rNotes)
{
    maSlideSettings = rSlides;
    maNotesSettings = rNotes;
    GetControl<RadioButton>(RB_SLIDES)->Check();
    showSettings(maSlideSettings, false);
}

bool HeaderFooterDialog::IsNotOnTitle() const
{
    return GetControl<CheckBox>(CBX_NOT_ON_TITLE)->IsChecked();
}

void HeaderFooterDialog::showSettings(const HeaderFooterSettings& r, bool bNotes)
{
    mbNotesShown = bNotes;
    GetControl<CheckBox>(CBX_HEADER)->Check(r.headerVisible);
    GetControl<Edit>(ED_HEADER)->SetText(r.headerText);
    // Slides show no header.
    GetControl<CheckBox>(CBX_HEADER)->Enable(bNotes);
    GetControl<Edit>(ED_HEADER)->Enable(bNotes);
    GetControl<CheckBox>(CBX_DATETIME)->Check(r.dateTimeVisible);
    GetControl<RadioButton>(r.dateTimeFixed ? RB_FIXED : RB_VARIABLE)->Check();
    GetControl<Edit>(ED_FIXED)->SetText(r.dateTimeText);
    const auto* pFormat = std::find(std::begin(FORMATS), std::end(FORMATS), r.dateTimeFormat);
    GetControl<ListBox>(LB_FORMAT)->SelectEntryPos(
        pFormat == std::end(FORMATS) ? 0 : sal_uInt16(pFormat - std::begin(FORMATS)));
    GetControl<CheckBox>(CBX_FOOTER)->Check(r.footerVisible);
    GetControl<Edit>(ED_FOOTER)->SetText(r.footerText);
    GetControl<CheckBox>(CBX_PAGENUMBER)->Check(r.pageNumberVisible);
    GetControl<CheckBox>(CBX_PAGENUMBER)
        ->SetText(rtl::OUString(bNotes ? u"Page n~umber" : u"Slide n~umber"));
    GetControl<CheckBox>(CBX_NOT_ON_TITLE)->Enable(!bNotes);
}

HeaderFooterSettings HeaderFooterDialog::readControls() const
{
    HeaderFooterSettings r = mbNotesShown ? maNotesSettings : maSlideSettings;
    if (mbNotesShown)
    {
        r.headerVisible = GetControl<CheckBox>(CBX_HEADER)->IsChecked();
        r.headerText = GetControl<Edit>(ED_HEADER)->GetText();
    }
    r.dateTimeVisible = GetControl<CheckBox>(CBX_DATETIME)->IsChecked();
    r.dateTimeFixed = GetControl<RadioButton>(RB_FIXED)->IsChecked();
    r.dateTimeText = GetControl<Edit>(ED_FIXED)->GetText();
    const sal_uInt16 nFormat = GetControl<ListBox>(LB_FORMAT)->GetSelectEntryPos();
    if (nFormat < std::size(FORMATS))
        r.dateTimeFormat = FORMATS[nFormat];
    r.footerVisible = GetControl<CheckBox>(CBX_FOOTER)->IsChecked();
    r.footerText = GetControl<Edit>(ED_FOOTER)->GetText();
    r.pageNumberVisible = GetControl<CheckBox>(CBX_PAGENUMBER)->IsChecked();
    return r;
}

long HeaderFooterDialog::kindToggled(void* pThis, void*)
{
    auto* pDlg = static_cast<HeaderFooterDialog*>(pThis);
    const bool bNotes = pDlg->GetControl<RadioButton>(RB_NOTES)->IsChecked();
    // Both buttons tell their toggles; only a change of the kind shown counts.
    if (bNotes != pDlg->mbNotesShown)
    {
        (pDlg->mbNotesShown ? pDlg->maNotesSettings : pDlg->maSlideSettings) = pDlg->readControls();
        pDlg->showSettings(bNotes ? pDlg->maNotesSettings : pDlg->maSlideSettings, bNotes);
    }
    return 0;
}

HeaderFooterSettings HeaderFooterDialog::GetSettings(bool bNotes) const
{
    if (bNotes == mbNotesShown)
        return readControls();
    return bNotes ? maNotesSettings : maSlideSettings;
}
} // namespace qd
