// The platform print dialog, of the toolkit's own controls so that on a display it is a window
// a person (or a test) types into: Return prints, Escape cancels.

#include <guikit/prndlg.hxx>
#include <guikit/print.hxx>

#include <algorithm>

namespace
{
// Builds a fixed-width modal dialog row by row, lets a caller preset its fields, and on OK writes
// the chosen target and copy count back to the printer. SetPrinter remembers the printer and seeds
// the fields from it; Execute runs the dialog and calls ImplApply for RET_OK alone. The file
// switch decides between file name and queue list, and ImplUpdate derives from the switches which
// of the dependent fields are enabled. The page range is not written to the printer; it has to be
// read through GetCheckedRange and GetRangeText.
constexpr long MARGIN = 8;
constexpr long ROW = 24;
constexpr long LABEL_WIDTH = 90;
constexpr long DIALOG_WIDTH = 440;
constexpr long BUTTON_WIDTH = 90;
constexpr long BUTTON_HEIGHT = 26;
// The rows of the platform's part: printer, file, range, range text, copies.
constexpr long PLATFORM_ROWS = 5;

void place(Window& rWindow, long nX, long nY, long nWidth, long nHeight)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}

// Rows are 24 pixels high with 4 between them, so row 0 starts at 8, row 1 at 36, and row 5, the
// first free one, at 148, which becomes mnExtraTop.
long rowTop(long nRow)
{
    return MARGIN + nRow * (ROW + MARGIN / 2);
}
} // namespace

PrintDialog::PrintDialog(Window* pParent, sal_uInt16 nModule)
    : ModalDialog(pParent, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE), mnModule(nModule),
      mnExtraTop(rowTop(PLATFORM_ROWS))
{
    SetText(rtl::OUString(u"Print"));
    // The label column and the field column with three margins fill the width: the field is 440 -
    // 24 - 90 = 326 wide, starts at 106 and ends at 432, one margin before the edge.
    const long nField = DIALOG_WIDTH - 3 * MARGIN - LABEL_WIDTH;
    const long nRight = 2 * MARGIN + LABEL_WIDTH;

    mpPrinterLabel = std::make_unique<FixedText>(this);
    mpPrinterLabel->SetText(rtl::OUString(u"Printer:"));
    place(*mpPrinterLabel, MARGIN, rowTop(0), LABEL_WIDTH, ROW);
    mpQueues = std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
    for (const rtl::OUString& rQueue : Printer::GetPrinterQueues())
        mpQueues->InsertEntry(rQueue);
    place(*mpQueues, nRight, rowTop(0), nField, ROW);

    // The file's name comes before its switch in the tab order: a dialog that prints to a
    // file starts in the name, where Return prints (on the switch it would toggle it).
    mpFileName = std::make_unique<Edit>(this, WB_TABSTOP | WB_BORDER);
    place(*mpFileName, nRight, rowTop(1), nField, ROW);
    mpToFile = std::make_unique<CheckBox>(this);
    mpToFile->SetText(rtl::OUString(u"Print to file:"));
    place(*mpToFile, MARGIN, rowTop(1), LABEL_WIDTH, ROW);

    mpRangeLabel = std::make_unique<FixedText>(this);
    mpRangeLabel->SetText(rtl::OUString(u"Print:"));
    place(*mpRangeLabel, MARGIN, rowTop(2), LABEL_WIDTH, ROW);
    // Three radio buttons share the field column with a margin between each two: (326 - 16) / 3 =
    // 103 pixels each, at 106, 217 and 328.
    const long nRadio = (nField - 2 * MARGIN) / 3;
    mpAll = std::make_unique<RadioButton>(this, WB_TABSTOP | WB_GROUP);
    mpAll->SetText(rtl::OUString(u"All pages"));
    place(*mpAll, nRight, rowTop(2), nRadio, ROW);
    mpRange = std::make_unique<RadioButton>(this, WB_TABSTOP);
    mpRange->SetText(rtl::OUString(u"Pages"));
    place(*mpRange, nRight + nRadio + MARGIN, rowTop(2), nRadio, ROW);
    mpSelection = std::make_unique<RadioButton>(this, WB_TABSTOP);
    mpSelection->SetText(rtl::OUString(u"Selection"));
    place(*mpSelection, nRight + 2 * (nRadio + MARGIN), rowTop(2), nRadio, ROW);
    mpRangeText = std::make_unique<Edit>(this, WB_TABSTOP | WB_BORDER);
    place(*mpRangeText, nRight, rowTop(3), nField, ROW);

    mpCopiesLabel = std::make_unique<FixedText>(this);
    mpCopiesLabel->SetText(rtl::OUString(u"Copies:"));
    place(*mpCopiesLabel, MARGIN, rowTop(4), LABEL_WIDTH, ROW);
    mpCopies = std::make_unique<NumericField>(this, WB_TABSTOP | WB_BORDER);
    mpCopies->SetMin(1);
    mpCopies->SetMax(999);
    mpCopies->SetValue(1);
    place(*mpCopies, nRight, rowTop(4), 80, ROW);
    mpCollate = std::make_unique<CheckBox>(this);
    mpCollate->SetText(rtl::OUString(u"Collate"));
    place(*mpCollate, nRight + 80 + 2 * MARGIN, rowTop(4), 120, ROW);

    mpOk = std::make_unique<OKButton>(this);
    mpOk->SetText(rtl::OUString(u"Print"));
    mpCancel = std::make_unique<CancelButton>(this);
    mpCancel->SetText(rtl::OUString(u"Cancel"));

    mpAll->Check();
    // Without a queue there is only the file to print to.
    mpToFile->Check(mpQueues->GetEntryCount() == 0);
    // The first queue is preselected, so the order in which GetPrinterQueues lists them decides
    // the default.
    if (mpQueues->GetEntryCount())
        mpQueues->SelectEntryPos(0);
    // The handlers are linked after the first checks are made; the closing ImplUpdate is what
    // brings the enabled states in line with them.
    mpToFile->SetToggleHdl(LINK(this, PrintDialog, ToggleHdl));
    mpAll->SetToggleHdl(LINK(this, PrintDialog, ToggleHdl));
    mpRange->SetToggleHdl(LINK(this, PrintDialog, ToggleHdl));
    mpSelection->SetToggleHdl(LINK(this, PrintDialog, ToggleHdl));
    // Printing a selection is off until the caller allows it with
    // EnableRange(PRINTDIALOG_SELECTION, true).
    mpSelection->Enable(false);
    // Adding nothing still places the two buttons and sizes the dialog: the buttons go to 148 + 8
    // = 156 and the height becomes 190.
    AddExtraHeight(0);
    ImplUpdate();
}

PrintDialog::~PrintDialog() = default;

// The pointer is kept, not owned, and used again by ImplApply, so the printer must live until
// Execute has returned. Null is allowed: the fields keep their values and nothing is written back.
void PrintDialog::SetPrinter(Printer* pPrinter)
{
    mpPrinter = pPrinter;
    if (!pPrinter)
        return;
    if (pPrinter->GetPrintTarget() == PrintTarget::File)
    {
        CheckPrintToFile(true);
        SetPrintFileName(pPrinter->GetPrintFile());
    }
    else if (!pPrinter->GetName().isEmpty())
        SelectQueue(pPrinter->GetName());
    SetCopyCount(pPrinter->GetCopyCount());
    CheckCollate(pPrinter->IsCollateCopy());
}

// Both FROMTO and RANGE map to the one "Pages" button, so GetCheckedRange answers RANGE even after
// CheckRange(PRINTDIALOG_FROMTO). The callers use the result without a test, so eRange has to be
// one of the four listed values.
RadioButton* PrintDialog::ImplRadio(PrintDialogRange eRange) const
{
    switch (eRange)
    {
    case PRINTDIALOG_ALL:
        return mpAll.get();
    case PRINTDIALOG_SELECTION:
        return mpSelection.get();
    case PRINTDIALOG_FROMTO:
    case PRINTDIALOG_RANGE:
        return mpRange.get();
    }
    return nullptr;
}

void PrintDialog::EnableRange(PrintDialogRange eRange, bool bEnable)
{
    ImplRadio(eRange)->Enable(bEnable);
    ImplUpdate();
}

bool PrintDialog::IsRangeEnabled(PrintDialogRange eRange) const
{
    return ImplRadio(eRange)->IsEnabled();
}

void PrintDialog::CheckRange(PrintDialogRange eRange)
{
    ImplRadio(eRange)->Check();
    ImplUpdate();
}

PrintDialogRange PrintDialog::GetCheckedRange() const
{
    if (mpSelection->IsChecked())
        return PRINTDIALOG_SELECTION;
    if (mpRange->IsChecked())
        return PRINTDIALOG_RANGE;
    return PRINTDIALOG_ALL;
}

void PrintDialog::SetRangeText(const rtl::OUString& rText)
{
    mpRangeText->SetText(rText);
}

rtl::OUString PrintDialog::GetRangeText() const
{
    return mpRangeText->GetText();
}

void PrintDialog::SetCopyCount(sal_uInt16 nCopies)
{
    // A count of 0 is raised to 1, the least the field accepts.
    mpCopies->SetValue(std::max<sal_uInt16>(nCopies, 1));
}

sal_uInt16 PrintDialog::GetCopyCount() const
{
    // The value is clamped while still 64 bits wide, so the narrowing to 16 bits cannot wrap it.
    return sal_uInt16(std::clamp<sal_Int64>(mpCopies->GetValue(), 1, 999));
}

void PrintDialog::EnableCollate(bool bEnable)
{
    mpCollate->Enable(bEnable);
}

bool PrintDialog::IsCollateEnabled() const
{
    return mpCollate->IsEnabled();
}

void PrintDialog::CheckCollate(bool bCheck)
{
    mpCollate->Check(bCheck);
}

bool PrintDialog::IsCollateChecked() const
{
    return mpCollate->IsChecked();
}

void PrintDialog::EnablePrintToFile(bool bEnable)
{
    mpToFile->Enable(bEnable);
    ImplUpdate();
}

bool PrintDialog::IsPrintToFileEnabled() const
{
    return mpToFile->IsEnabled();
}

void PrintDialog::CheckPrintToFile(bool bCheck)
{
    // Without a queue the file is the only way out.
    mpToFile->Check(bCheck || mpQueues->GetEntryCount() == 0);
    ImplUpdate();
}

bool PrintDialog::IsPrintToFileChecked() const
{
    return mpToFile->IsChecked();
}

void PrintDialog::SetPrintFileName(const rtl::OUString& rSystemPath)
{
    mpFileName->SetText(rSystemPath);
}

rtl::OUString PrintDialog::GetPrintFileName() const
{
    // Blanks around the name are dropped, so a name of blanks alone counts as empty in ImplApply.
    return mpFileName->GetText().trim();
}

// Empty means that no queue is to be used, either because the file switch is on or because nothing
// is selected; ImplApply relies on this to tell the two targets apart.
rtl::OUString PrintDialog::GetQueueName() const
{
    if (mpToFile->IsChecked() || mpQueues->GetSelectEntryCount() == 0)
        return rtl::OUString();
    return mpQueues->GetSelectEntry();
}

void PrintDialog::SelectQueue(const rtl::OUString& rQueue)
{
    // An unknown queue changes neither the selection nor the file switch. For a known one the list
    // is not empty, so CheckPrintToFile(false) below does clear the switch.
    const sal_uInt16 nPos = mpQueues->GetEntryPos(rQueue);
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        return;
    mpQueues->SelectEntryPos(nPos);
    CheckPrintToFile(false);
}

// Reserves a strip above the buttons for further controls and returns its top. Strips stack: a
// first call with 30 returns 148 and moves the buttons from 156 to 186, a second one then returns
// 178. Negative heights count as 0.
long PrintDialog::AddExtraHeight(long nPixels)
{
    // Taken before mnExtra grows, since the new strip begins where the previous ones end.
    const long nTop = mnExtraTop + mnExtra;
    mnExtra += std::max(0L, nPixels);
    const long nButtons = mnExtraTop + mnExtra + MARGIN;
    place(*mpOk, DIALOG_WIDTH - 2 * (MARGIN + BUTTON_WIDTH), nButtons, BUTTON_WIDTH, BUTTON_HEIGHT);
    place(*mpCancel, DIALOG_WIDTH - MARGIN - BUTTON_WIDTH, nButtons, BUTTON_WIDTH, BUTTON_HEIGHT);
    SetSizePixel(Size(DIALOG_WIDTH, nButtons + BUTTON_HEIGHT + MARGIN));
    return nTop;
}

long PrintDialog::GetContentWidth() const
{
    return DIALOG_WIDTH - 2 * MARGIN;
}

void PrintDialog::ImplUpdate()
{
    const bool bFile = mpToFile->IsChecked();
    mpFileName->Enable(bFile);
    // The queue list needs both the file switch off and at least one entry; the range text depends
    // on the "Pages" button alone.
    mpQueues->Enable(!bFile && mpQueues->GetEntryCount() > 0);
    mpRangeText->Enable(mpRange->IsChecked());
}

// One handler serves the file switch and the three radio buttons; it works everything out from
// their present state, so it need not know which one called.
IMPL_LINK(PrintDialog, ToggleHdl, void*, /*pCaller*/)
{
    // Without a queue the file stays the way out.
    if (!mpToFile->IsChecked() && mpQueues->GetEntryCount() == 0)
        mpToFile->Check(true);
    ImplUpdate();
    return 0;
}

void PrintDialog::ImplApply()
{
    if (!mpPrinter)
        return;
    if (mpToFile->IsChecked() && !GetPrintFileName().isEmpty())
        mpPrinter->SetPrintFile(GetPrintFileName());
    else if (!GetQueueName().isEmpty())
    {
        // Only the printer's name is replaced in the job setup; the other settings go back as they
        // were read.
        JobSetup aSetup = mpPrinter->GetJobSetup();
        aSetup.aPrinterName = GetQueueName();
        mpPrinter->SetJobSetup(aSetup);
        mpPrinter->SetPrintToQueue();
    }
    // Copies and collation are set whichever target was chosen.
    mpPrinter->SetCopyCount(GetCopyCount(), IsCollateChecked());
}

short PrintDialog::Execute()
{
    // Any result other than RET_OK leaves the printer as it was.
    const short nResult = ModalDialog::Execute();
    if (nResult == RET_OK)
        ImplApply();
    return nResult;
}
