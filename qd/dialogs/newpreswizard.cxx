// The new-presentation wizard: its two pages laid out, kept consistent with the choices made,
// the preview following the chosen template or document, and the presentation made on Create
// with the chosen transition on its slides.

#include <dialogs/newpreswizard.hxx>

#include <appframe/filedlghelper.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/msgbox.hxx>
#include <shapekit/dlgcontrols.hxx>

#include <osl/file.hxx>

namespace qd
{
namespace
{
using rtl::OUString;
using shapekit::placeControl;

// Runs the wizard as one dialog whose controls all exist from the start and are assigned to two
// pages, with the navigation buttons outside both. The start type and the path derived from it
// drive everything: a changed choice goes through ChoiceHdl to UpdateControls, which enables what
// fits, and to UpdatePreview, which loads the document shown. Create either confirms an existing
// file or makes the new presentation and holds it until TakeDocument. Documents, preview and
// transition list all come from the QdWizardDocuments passed in, which must outlive the dialog.
constexpr long WIZARD_ROW = 26;
constexpr long WIZARD_LEFT = 12;
constexpr long WIZARD_COLUMN = 300;
// The second column starts at 12 + 300 + 12 = 324, which makes the dialog 324 + 200 + 12 = 536
// wide.
constexpr long WIZARD_PREVIEW_LEFT = WIZARD_LEFT + WIZARD_COLUMN + 12;
constexpr long WIZARD_PREVIEW_WIDTH = 200;
constexpr long WIZARD_PREVIEW_HEIGHT = 150;
constexpr long WIZARD_PAGE_ROWS = 10;
constexpr long WIZARD_LIST_HEIGHT = 4 * 18 + 4;

// The output media in the order of their radio buttons, which is their number.
constexpr sal_uInt16 WIZARD_MEDIA[] = {
    QdPresentationWizardDlg::RB_MEDIUM_PAPER, QdPresentationWizardDlg::RB_MEDIUM_SCREEN,
    QdPresentationWizardDlg::RB_MEDIUM_SLIDE, QdPresentationWizardDlg::RB_MEDIUM_OVERHEAD,
    QdPresentationWizardDlg::RB_MEDIUM_ORIGINAL};

/** A path typed as a file name or a file URL, as a file URL. */
OUString wizardFileUrl(const OUString& rPath)
{
    if (rPath.isEmpty() || rPath.indexOf(u':') > 1)
        return rPath;
    OUString aUrl;
    // A path that cannot be converted goes back as typed; isWizardFile then decides whether it
    // leads to a file.
    if (osl::FileBase::getFileURLFromSystemPath(rPath, aUrl) != osl::FileBase::E_None)
        return rPath;
    return aUrl;
}

bool isWizardFile(const OUString& rUrl)
{
    // Only the file type is asked for. A failure at either step counts as no file, and so does a
    // folder.
    osl::DirectoryItem aItem;
    osl::FileStatus aStatus(osl_FileStatus_Mask_Type);
    return osl::DirectoryItem::get(rUrl, aItem) == osl::FileBase::E_None &&
           aItem.getFileStatus(aStatus) == osl::FileBase::E_None &&
           aStatus.getFileType() == osl::FileStatus::Regular;
}
} // namespace

QdPresentationWizardDlg::QdPresentationWizardDlg(Window* pParent, bool bAutoPilot,
                                                 QdWizardDocuments& rDocuments)
    : ModalDialog(pParent), mrDocuments(rDocuments), maTemplates(rDocuments.GetTemplates()),
      maPages(PAGE_COUNT)
{
    SetText(OUString(u"Presentation Wizard"));
    const long nWidth = WIZARD_PREVIEW_LEFT + WIZARD_PREVIEW_WIDTH + 12;
    SetOutputSizePixel(Size(nWidth, 12 + WIZARD_ROW * WIZARD_PAGE_ROWS + 44));

    // Page 1: what the presentation starts from.
    placeControl<FixedLine>(this, FL_TYPE, WIZARD_LEFT, 12, WIZARD_COLUMN, 20, u"Type");
    // Checked before the toggle handler is attached further down: ChoiceHdl reaches for buttons
    // that are not placed yet.
    placeControl<RadioButton>(this, RB_EMPTY, WIZARD_LEFT, 12 + WIZARD_ROW, WIZARD_COLUMN, 20,
                              u"~Empty presentation")
        ->Check();
    placeControl<RadioButton>(this, RB_TEMPLATE, WIZARD_LEFT, 12 + WIZARD_ROW * 2, WIZARD_COLUMN,
                              20, u"~From template");
    ListBox* pTemplates =
        placeControl<ListBox>(this, LB_TEMPLATES, WIZARD_LEFT + 20, 12 + WIZARD_ROW * 3,
                              WIZARD_COLUMN - 20, WIZARD_LIST_HEIGHT);
    // Entries go in in the order of maTemplates, because GetDocPath uses the list position as the
    // index into that vector.
    for (const QdWizardDocuments::Template& rTemplate : maTemplates)
        pTemplates->InsertEntry(rTemplate.maTitle);
    if (!maTemplates.empty())
        pTemplates->SelectEntryPos(0);
    pTemplates->SetSelectHdl(LINK(this, QdPresentationWizardDlg, ChoiceHdl));
    // The list starts at 90 and is 4 * 18 + 4 = 76 high, so with a gap of 8 this row is at 174.
    const long nOpenRow = 12 + WIZARD_ROW * 3 + WIZARD_LIST_HEIGHT + 8;
    placeControl<RadioButton>(this, RB_OPEN, WIZARD_LEFT, nOpenRow, WIZARD_COLUMN, 20,
                              u"O~pen existing presentation");
    placeControl<FixedText>(this, FT_PATH, WIZARD_LEFT + 20, nOpenRow + WIZARD_ROW, 80, 20,
                            u"File ~name");
    placeControl<Edit>(this, ED_PATH, WIZARD_LEFT + 100, nOpenRow + WIZARD_ROW, WIZARD_COLUMN - 100,
                       22)
        ->SetModifyHdl(LINK(this, QdPresentationWizardDlg, ChoiceHdl));
    placeControl<PushButton>(this, BTN_BROWSE, WIZARD_LEFT + WIZARD_COLUMN - 90,
                             nOpenRow + WIZARD_ROW * 2, 90, 24, u"~Browse...")
        ->SetClickHdl(LINK(this, QdPresentationWizardDlg, BrowseHdl));
    for (sal_uInt16 nId : {RB_EMPTY, RB_TEMPLATE, RB_OPEN})
        GetControl<RadioButton>(nId)->SetToggleHdl(LINK(this, QdPresentationWizardDlg, ChoiceHdl));

    // May be null, in which case the wizard works without a preview; later uses of mpPreview test
    // for it.
    mpPreview = mrDocuments.CreatePreview(this);
    if (mpPreview)
    {
        // The id lets the page assignment below find the window through FindChildById, as it does
        // the placed controls.
        mpPreview->SetId(WIN_PREVIEW);
        mpPreview->SetPosSizePixel(Point(WIZARD_PREVIEW_LEFT, 12 + WIZARD_ROW),
                                   Size(WIZARD_PREVIEW_WIDTH, WIZARD_PREVIEW_HEIGHT));
        mpPreview->Show();
    }
    CheckBox* pPreview = placeControl<CheckBox>(this, CBX_PREVIEW, WIZARD_PREVIEW_LEFT,
                                                12 + WIZARD_ROW + WIZARD_PREVIEW_HEIGHT + 8,
                                                WIZARD_PREVIEW_WIDTH, 20, u"Pre~view");
    // Ticked before its handler is attached, for the same reason as the radio button above.
    pPreview->Check(mpPreview != nullptr);
    pPreview->SetToggleHdl(LINK(this, QdPresentationWizardDlg, ChoiceHdl));
    // Only NewPresentation asks whether to show the wizard.
    if (!bAutoPilot)
        placeControl<CheckBox>(this, CBX_NO_WIZARD, WIZARD_LEFT,
                               12 + WIZARD_ROW * (WIZARD_PAGE_ROWS - 1), nWidth - 24, 20,
                               u"~Do not show this wizard again");

    // Has to come before the controls are assigned to pages, since the assignment finds only
    // controls that exist.
    PlaceMediumPage();

    const long nButtons = 12 + WIZARD_ROW * WIZARD_PAGE_ROWS + 8;
    const long nRight = nWidth - 12;
    // With nRight at 524 the buttons start at 204, 284, 364 and 452.
    placeControl<PushButton>(this, BTN_BACK, nRight - 320, nButtons, 72, 24, u"<< ~Back")
        ->SetClickHdl(LINK(this, QdPresentationWizardDlg, PageHdl));
    placeControl<PushButton>(this, BTN_NEXT, nRight - 240, nButtons, 72, 24, u"~Next >>")
        ->SetClickHdl(LINK(this, QdPresentationWizardDlg, PageHdl));
    placeControl<PushButton>(this, BTN_CREATE, nRight - 160, nButtons, 72, 24, u"~Create")
        ->SetClickHdl(LINK(this, QdPresentationWizardDlg, CreateHdl));
    placeControl<CancelButton>(this, BTN_CANCEL, nRight - 72, nButtons, 72, 24, u"Cancel");

    // The controls of each page. Ids that have no control in this run, such as CBX_NO_WIZARD with
    // bAutoPilot or WIN_PREVIEW without a preview, fail the cast below and are skipped. A new
    // control must be listed here, or it belongs to no page. The four buttons are left out on
    // purpose of the layout: they serve both pages.
    const std::initializer_list<sal_uInt16> aPageControls[PAGE_COUNT] = {
        {FL_TYPE, RB_EMPTY, RB_TEMPLATE, LB_TEMPLATES, RB_OPEN, FT_PATH, ED_PATH, BTN_BROWSE,
         CBX_PREVIEW, CBX_NO_WIZARD, WIN_PREVIEW},
        {FL_MEDIUM, RB_MEDIUM_PAPER, RB_MEDIUM_SCREEN, RB_MEDIUM_SLIDE, RB_MEDIUM_OVERHEAD,
         RB_MEDIUM_ORIGINAL, CBX_SUMMARY, FL_EFFECT, LB_EFFECT}};
    for (int nPage = 0; nPage < PAGE_COUNT; ++nPage)
        for (sal_uInt16 nId : aPageControls[nPage])
            if (auto* pControl = dynamic_cast<Control*>(FindChildById(nId)))
                maPages.InsertControl(nPage + 1, pControl);
    // Pages count from 1. The page is chosen first because UpdateControls asks which one is
    // current.
    maPages.GotoPage(1);
    UpdateControls();
    UpdatePreview();
}

// The second page: what the slides are sized for, the summary and, where the first page has its
// preview, the transition every slide gets.
void QdPresentationWizardDlg::PlaceMediumPage()
{
    placeControl<FixedLine>(this, FL_MEDIUM, WIZARD_LEFT, 12, WIZARD_COLUMN, 20, u"Output medium");
    // Runs parallel to WIZARD_MEDIA: the same index gives a button its id, its text and its row,
    // so both arrays must keep the same length and order. Paper, index 0, is at 38 and the last,
    // index 4, at 142.
    const char16_t* aMediaNames[] = {
        u"~Paper (the printer's, with margins)", u"~Screen (the printer's paper size)",
        u"Sli~de (27 x 18 cm)", u"~Overhead sheet (28 x 21 cm)", u"O~riginal (keep the page size)"};
    for (size_t i = 0; i < std::size(WIZARD_MEDIA); ++i)
        placeControl<RadioButton>(this, WIZARD_MEDIA[i], WIZARD_LEFT, 12 + WIZARD_ROW * long(i + 1),
                                  WIZARD_COLUMN, 20, aMediaNames[i]);
    // Index 1 in WIZARD_MEDIA, the number GetOutputMedium also falls back to.
    GetControl<RadioButton>(RB_MEDIUM_SCREEN)->Check();
    placeControl<CheckBox>(this, CBX_SUMMARY, WIZARD_LEFT, 12 + WIZARD_ROW * 7, WIZARD_COLUMN, 20,
                           u"Create s~ummary slide");
    placeControl<FixedLine>(this, FL_EFFECT, WIZARD_PREVIEW_LEFT, 12, WIZARD_PREVIEW_WIDTH, 20,
                            u"Slide transition");
    // May be null; CreateHdl then leaves the slides without a chosen transition.
    mpEffects = mrDocuments.CreateTransitionList(this);
    if (mpEffects)
    {
        mpEffects->SetId(LB_EFFECT);
        mpEffects->SetPosSizePixel(Point(WIZARD_PREVIEW_LEFT, 12 + WIZARD_ROW),
                                   Size(WIZARD_PREVIEW_WIDTH, WIZARD_ROW * 7 - 8));
        mpEffects->Show();
    }
}

// Members are destroyed after this body, so mpPreviewDoc is still alive when the preview is told
// to drop it.
QdPresentationWizardDlg::~QdPresentationWizardDlg()
{
    // the preview lets go of its document before the document goes
    if (mpPreview)
        mrDocuments.SetPreviewDocument(*mpPreview, nullptr);
}

sal_Int32 QdPresentationWizardDlg::GetStartType() const
{
    // With neither of the two buttons checked the start counts as empty.
    if (GetControl<RadioButton>(RB_OPEN)->IsChecked())
        return START_OPEN;
    return GetControl<RadioButton>(RB_TEMPLATE)->IsChecked() ? START_TEMPLATE : START_EMPTY;
}

OUString QdPresentationWizardDlg::GetDocPath() const
{
    switch (GetStartType())
    {
    case START_TEMPLATE:
    {
        const sal_uInt16 nPos = GetControl<ListBox>(LB_TEMPLATES)->GetSelectEntryPos();
        // A position outside the vector, as with no templates, gives an empty path, which in turn
        // keeps Create disabled.
        return nPos < maTemplates.size() ? maTemplates[nPos].maUrl : OUString();
    }
    case START_OPEN:
        // Spaces around the typed path are dropped, so a field of blanks counts as empty.
        return wizardFileUrl(GetControl<Edit>(ED_PATH)->GetText().trim());
    default:
        return OUString();
    }
}

sal_Int32 QdPresentationWizardDlg::GetOutputMedium() const
{
    for (size_t i = 0; i < std::size(WIZARD_MEDIA); ++i)
        if (GetControl<RadioButton>(WIZARD_MEDIA[i])->IsChecked())
            return sal_Int32(i);
    return 1;
}

bool QdPresentationWizardDlg::IsSummary() const
{
    return GetControl<CheckBox>(CBX_SUMMARY)->IsChecked();
}

bool QdPresentationWizardDlg::IsShowAgain() const
{
    // The box does not exist when the wizard was made with bAutoPilot; the answer is then true.
    const CheckBox* pNoWizard = GetControl<CheckBox>(CBX_NO_WIZARD);
    return !pNoWizard || !pNoWizard->IsChecked();
}

IMPL_LINK_NOARG(QdPresentationWizardDlg, ChoiceHdl)
{
    // Shared by the start buttons, the template list, the path field and the preview box. It reads
    // the whole state afresh, so it does not matter which of them called.
    UpdateControls();
    UpdatePreview();
    return 0;
}

IMPL_LINK(QdPresentationWizardDlg, PageHdl, Button*, pButton)
{
    // Next and Back share this handler; a sender other than Next goes back. Turning a page changes
    // no choice, so the preview is left alone.
    if (pButton == GetControl<PushButton>(BTN_NEXT))
        maPages.NextPage();
    else
        maPages.PreviousPage();
    UpdateControls();
    return 0;
}

IMPL_LINK_NOARG(QdPresentationWizardDlg, BrowseHdl)
{
    qfx2::FileDialogHelper aDialog(qfx2::FILEOPEN_SIMPLE, 0);
    aDialog.SetTitle(OUString(u"Open"));
    aDialog.AddFilter(OUString(u"Presentations"), OUString(u"*.odp;*.otp"));
    aDialog.AddFilter(OUString(u"All files"), OUString(u"*"));
    // A cancelled or failed file dialog leaves the start type and the path as they were.
    if (aDialog.Execute() != ERRCODE_NONE)
        return 0;
    OUString aPath = aDialog.GetPath();
    OUString aSystemPath;
    // The field shows a system path where there is one, otherwise the URL; GetDocPath turns a
    // system path back into a URL.
    if (osl::FileBase::getSystemPathFromFileURL(aPath, aSystemPath) == osl::FileBase::E_None)
        aPath = aSystemPath;
    // Picking a file also selects the open start, which is why the Browse button needs no enabling
    // of its own in UpdateControls.
    GetControl<RadioButton>(RB_OPEN)->Check();
    GetControl<Edit>(ED_PATH)->SetText(aPath);
    UpdateControls();
    UpdatePreview();
    return 0;
}

// The presentation is made here so that a template that does not load keeps the wizard open.
IMPL_LINK_NOARG(QdPresentationWizardDlg, CreateHdl)
{
    const sal_Int32 nStart = GetStartType();
    const OUString aPath = GetDocPath();
    if (nStart == START_OPEN)
    {
        // Create is enabled for any text in the path field, so whether the file exists is tested
        // here. No document is made for this start: TakeDocument gives null and the caller goes by
        // GetDocPath.
        if (!isWizardFile(aPath))
        {
            ErrorBox(this, WB_OK, OUString(u"There is no presentation at ") + aPath + u".")
                .Execute();
            return 0;
        }
        EndDialog(RET_OK);
        return 0;
    }
    // Only the preview's view is emptied; mpPreviewDoc stays, so it can be shown again if creation
    // fails.
    if (mpPreview)
        mrDocuments.SetPreviewDocument(*mpPreview, nullptr);
    mpCreated = mrDocuments.CreateDocument(nStart == START_TEMPLATE ? aPath : OUString());
    if (!mpCreated)
    {
        ErrorBox(this, WB_OK, OUString(u"The template ") + aPath + u" could not be loaded.")
            .Execute();
        // The path has not changed, so the kept document comes back without a second load.
        UpdatePreview();
        return 0;
    }
    // Done before the dialog ends, so the document from TakeDocument already has its transition.
    if (mpEffects)
        mrDocuments.ApplyTransition(*mpEffects, *mpCreated);
    EndDialog(RET_OK);
    return 0;
}

// Only what the chosen start uses can be changed; a presentation opened keeps its page sizes
// and slides, so the second page is for new ones only.
void QdPresentationWizardDlg::UpdateControls()
{
    const sal_Int32 nStart = GetStartType();
    // The page is switched on or off before IsLastPage is asked for the Next button below.
    if (nStart == START_OPEN)
        maPages.DisablePage(2);
    else
        maPages.EnablePage(2);
    // The first page's controls are touched only while it is current; PageHdl calls this again on
    // the way back, which catches up.
    if (maPages.GetCurrentPage() == 1)
    {
        GetControl<ListBox>(LB_TEMPLATES)->Enable(nStart == START_TEMPLATE);
        GetControl<RadioButton>(RB_TEMPLATE)->Enable(!maTemplates.empty());
        for (sal_uInt16 nId : {FT_PATH, ED_PATH})
            FindChildById(nId)->Enable(nStart == START_OPEN);
        GetControl<CheckBox>(CBX_PREVIEW)->Enable(mpPreview != nullptr);
    }
    GetControl<PushButton>(BTN_BACK)->Enable(!maPages.IsFirstPage());
    GetControl<PushButton>(BTN_NEXT)->Enable(!maPages.IsLastPage());
    // An empty start has no path and needs none. The others need one, though for a file to open
    // this does not yet mean that it exists.
    GetControl<PushButton>(BTN_CREATE)->Enable(!GetDocPath().isEmpty() || nStart == START_EMPTY);
}

// The preview shows the first slide of what the presentation starts from, loaded once per
// path; nothing while the preview is switched off.
void QdPresentationWizardDlg::UpdatePreview()
{
    if (!mpPreview)
        return;
    const bool bOn = GetControl<CheckBox>(CBX_PREVIEW)->IsChecked();
    const sal_Int32 nStart = GetStartType();
    const OUString aPath = GetDocPath();
    // Keeps half-typed paths from being loaded, as ChoiceHdl comes here on every edit of the
    // field. Templates and the empty start are not tested.
    const bool bLoadable = nStart != START_OPEN || isWizardFile(aPath);
    // The flag matters for the very first call: the empty start has the path "" and maPreviewPath
    // is "" too, so comparing paths alone would never make the empty document.
    if (bOn && bLoadable && (!mbPreviewMade || aPath != maPreviewPath))
    {
        // The preview must drop the old document first, because the assignment below destroys it.
        mrDocuments.SetPreviewDocument(*mpPreview, nullptr);
        mpPreviewDoc = mrDocuments.CreateDocument(aPath);
        maPreviewPath = aPath;
        // Set even when no document came back, so a template that fails is not tried again until
        // the path changes.
        mbPreviewMade = true;
    }
    // Switching the preview off only hides the document; mpPreviewDoc is kept, and switching it on
    // again needs no load while the path is the same.
    mrDocuments.SetPreviewDocument(*mpPreview, bOn && bLoadable ? mpPreviewDoc.get() : nullptr);
}
} // namespace qd
