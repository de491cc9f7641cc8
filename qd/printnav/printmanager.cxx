// The print job of a presentation or drawing: the dialog, the printer questions, which parts
// and pages are printed how often, and the printer's state around the job (restored after it).
// The page layouts are in printlayouts.cxx.

#include <printnav/printmanager.hxx>
#include <printnav/printdialog.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/optpoolitems.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <module/optionpages.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/windowupdater.hxx>

#include <appframe/printer.hxx>
#include <appframe/progress.hxx>
#include <appframe/tabdlg.hxx>
#include <basetools/date.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/prndlg.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/numformat.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <algorithm>

using rtl::OUString;

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_SCALE_OBJECTS = 20162;
constexpr sal_uInt16 STR_PRINTING = 20351;
// Handed to the printer as a whole when the print options ask for greyscale; the next constant
// does the same for black and white, and colour output passes 0 instead.
constexpr sal_uInt32 DRAWMODE_PRINT_GRAY = 0x00000364;
constexpr sal_uInt32 DRAWMODE_PRINT_BLACKWHITE = 0x01200105;
// Bits of the nDiffFlags argument that SetPrinterOptDlg tests. With neither of them set, the new
// printer is taken over without a question.
constexpr sal_uInt16 CHANGE_ORIENTATION = 0x08;
constexpr sal_uInt16 CHANGE_SIZE = 0x10;
// The drawing layer's paper format of new presentations' slides (28 x 21 cm, screen).
constexpr long SCREEN_WIDTH = 28000;
constexpr long SCREEN_HEIGHT = 21000;
// Page measures here are in hundredths of a millimetre (28 cm is 28000), so this allows a
// deviation of 2 mm on each side of a page.
constexpr long PAPER_TOLERANCE = 200;

// Print casts the number stored in the print options straight to this type, so the values have to
// stay equal to the stored ones.
enum class OutputQuality : sal_uInt16
{
    Colour = 0,
    Greyscale = 1,
    BlackWhite = 2
};

// Returns a pointer into the printer's own option set, or null when the set holds no print
// options. The pointer is borrowed: after a SetOptions on the same printer, fetch it again instead
// of keeping the old one.
const QdOptionsPrintItem* optionsOf(const QfxPrinter& rPrinter)
{
    const QfxPoolItem* pItem = nullptr;
    if (rPrinter.GetOptions().GetItemState(ATTR_OPTIONS_PRINT, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    return dynamic_cast<const QdOptionsPrintItem*>(pItem);
}

// An item of another type counts as 0, which the callers below read as "no transparency".
sal_uInt16 uint16Of(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const auto* p = dynamic_cast<const QfxUInt16Item*>(&rSet.Get(nWhich));
    return p ? p->GetValue() : 0;
}

// The default is used when the item has no enum value. The callers pass the solid style, so in
// doubt an object counts as filled or lined and its transparency is still looked at.
sal_uInt16 enumOf(const QfxItemSet& rSet, sal_uInt16 nWhich, sal_uInt16 nDefault)
{
    const auto* p = dynamic_cast<const QfxEnumItemInterface*>(&rSet.Get(nWhich));
    return p ? p->GetEnumValue() : nDefault;
}

// Whether painting the object lets what lies beneath show through somewhere: its fill, line,
// shadow or graphic has a transparency (what a printer reducing transparency prints opaque).
bool isTransparent(const QdrObject& rObj)
{
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    // An unfilled object may still carry a transparency value that has no effect, so the fill's
    // values count only when there is a fill. The line and the shadow below are treated alike.
    if (enumOf(rSet, XATTR_FILLSTYLE, XFILL_SOLID) != XFILL_NONE)
    {
        if (uint16Of(rSet, XATTR_FILLTRANSPARENCE) != 0)
            return true;
        // A gradient transparency is an item of its own with its own switch; the plain percentage
        // above can be 0 while this one is enabled.
        const auto* pFloat =
            dynamic_cast<const XFillFloatTransparenceItem*>(&rSet.Get(XATTR_FILLFLOATTRANSPARENCE));
        if (pFloat && pFloat->IsEnabled())
            return true;
    }
    if (enumOf(rSet, XATTR_LINESTYLE, XLINE_SOLID) != XLINE_NONE &&
        uint16Of(rSet, XATTR_LINETRANSPARENCE) != 0)
        return true;
    const auto* pShadow = dynamic_cast<const QfxBoolItem*>(&rSet.Get(QDRATTR_SHADOW));
    if (pShadow && pShadow->GetValue() && uint16Of(rSet, QDRATTR_SHADOWTRANSPARENCE) != 0)
        return true;
    // The graphic's transparency matters only for graphic objects; on other kinds of object the
    // attribute is not looked at.
    return dynamic_cast<const QdrGrafObj*>(&rObj) && uint16Of(rSet, QDRATTR_GRAFTRANSPARENCE) != 0;
}

bool hasTransparentObjects(const QdrObjList& rList)
{
    // This iteration mode descends into groups and yields their members but not the group objects,
    // so a transparent shape inside a group is found as well.
    QdrObjListIter aIter(rList, IM_DEEPNOGROUPS);
    while (QdrObject* pObj = aIter.Next())
        if (isTransparent(*pObj))
            return true;
    return false;
}

// (page number + 1) / 2: drawing-layer pages alternate slide and notes page.
sal_uInt16 slideNumberOf(const QdPage& rPage)
{
    return sal_uInt16((rPage.GetPageNum() + 1) / 2);
}

// The print options with what the dialog changed in them put into the printer.
const QdOptionsPrintItem* takeDialogsOptions(QfxPrinter& rPrinter, PrintDialog* pDialog)
{
    // The dialog's changes go into a copy of the item, and the printer is touched only if
    // FillOptions reports that there is something to take over. Without a dialog of this module,
    // or without an item to start from, the printer's options stay as they are.
    const QdOptionsPrintItem* pItem = optionsOf(rPrinter);
    auto* pQdDialog = dynamic_cast<QdPrintDialog*>(pDialog);
    if (!pQdDialog || !pItem)
        return pItem;
    QdOptionsPrintItem aItem(*pItem);
    if (!pQdDialog->FillOptions(aItem))
        return pItem;
    QfxItemSet aSet(rPrinter.GetOptions());
    aSet.Put(aItem);
    rPrinter.SetOptions(aSet);
    // SetOptions has replaced the set that pItem pointed into, so the item is looked up again and
    // not returned from the old pointer.
    return optionsOf(rPrinter);
}
} // namespace

// Turns text such as "1-3;7" into the set of page numbers, counted from 1. The set sorts them and
// drops duplicates, so "5,2,2" prints page 2 and then page 5, each once. Parts that are not
// numbers are skipped without a message, and the result may be empty, in which case Print starts
// no job.
std::set<sal_uInt16> ParsePageRange(const OUString& rText, sal_uInt16 nPageCount)
{
    std::set<sal_uInt16> aPages;
    // Needed before clampPage is used: std::clamp has no defined result when the upper bound (0)
    // is below the lower one (1).
    if (nPageCount == 0)
        return aPages;
    const auto clampPage = [nPageCount](long n)
    { return sal_uInt16(std::clamp<long>(n, 1, nPageCount)); };
    sal_Int32 nIndex = 0;
    // getToken moves nIndex behind the separator and sets it to -1 after the last token, which
    // ends the loop. The inner loop does the same with nComma; a continue in there jumps to the
    // loop's condition, so a skipped part still leads on to the next one.
    do
    {
        // Items are separated by ";" (and ","), a range by "-".
        OUString aItem = rText.getToken(0, ';', nIndex);
        sal_Int32 nComma = 0;
        do
        {
            const OUString aPart = aItem.getToken(0, ',', nComma).trim();
            if (aPart.isEmpty())
                continue;
            const sal_Int32 nDash = aPart.indexOf('-');
            // A single number is treated as a range with equal ends: "4" gives 4 for both. Only
            // the first dash splits, so "1-2-3" leaves "2-3" as the upper end, fails the digit
            // test and is skipped.
            const OUString aFrom = nDash < 0 ? aPart : aPart.copy(0, nDash).trim();
            const OUString aTo = nDash < 0 ? aPart : aPart.copy(nDash + 1).trim();
            const bool bDigits = [](const OUString& a, const OUString& b)
            {
                for (const OUString& s : {a, b})
                    for (sal_Int32 i = 0; i < s.getLength(); ++i)
                        if (s[i] < '0' || s[i] > '9')
                            return false;
                // One end may be missing but not both: "-3" and "3-" are ranges, a lone "-" is
                // not.
                return !(a.isEmpty() && b.isEmpty());
            }(aFrom, aTo);
            if (!bDigits)
                continue;
            // A missing lower end means the first page, a missing upper end the last one. With 8
            // pages "-3" becomes 1 to 3 and "6-" becomes 6 to 8.
            long nFrom = aFrom.isEmpty() ? 1 : std::min<long>(aFrom.toInt64(), 65535);
            long nTo = aTo.isEmpty() ? nPageCount : std::min<long>(aTo.toInt64(), 65535);
            // A range written backwards is accepted: "5-2" selects pages 2 to 5.
            if (nFrom > nTo)
                std::swap(nFrom, nTo);
            // A range wholly outside the document is dropped before clamping, which would
            // otherwise turn it into the first or last page. With 5 pages "8-9" selects nothing,
            // while "4-9" overlaps and is cut to 4 and 5.
            if (nTo < 1 || nFrom > nPageCount)
                continue;
            // The counter is a long because a sal_uInt16 would wrap to 0 after 65535 and never get
            // past an upper end of that size.
            for (long n = clampPage(nFrom); n <= clampPage(nTo); ++n)
                aPages.insert(sal_uInt16(n));
        } while (nComma >= 0);
    } while (nIndex >= 0);
    return aPages;
}

PrintManager::PrintManager(ViewShellBase& rBase) : mrBase(rBase) {}

PrintManager::~PrintManager() = default;

// Callers get a plain pointer that they don't own and must test for null.
ViewShell* PrintManager::mainViewShell() const
{
    return mrBase.GetMainViewShell().get();
}

// The printer belongs to the document shell. With bCreate false the caller has to expect null
// where no printer exists yet; without a document shell the result is null either way.
QfxPrinter* PrintManager::GetPrinter(bool bCreate)
{
    DrawDocShell* pShell = mrBase.GetDocShell();
    return pShell ? pShell->GetPrinter(bCreate) : nullptr;
}

// A call from the API must not open a message box, so bIsAPI is turned round into bShowDialog.
sal_uInt16 PrintManager::SetPrinter(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags, bool bIsAPI)
{
    SetPrinterOptDlg(pNewPrinter, nDiffFlags, !bIsAPI);
    return 0;
}

sal_uInt16 PrintManager::SetPrinterOptDlg(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags,
                                          bool bShowDialog)
{
    DrawDocShell* pShell = mrBase.GetDocShell();
    if (pShell)
        pShell->SetPrinter(pNewPrinter);
    // The document shell has the new printer by now, whatever it is, null included. This test only
    // decides about the question, which is asked for a changed orientation or paper size.
    if (!pNewPrinter || !(nDiffFlags & (CHANGE_ORIENTATION | CHANGE_SIZE)))
        return 0;
    if (bShowDialog)
    {
        // Whether the pages are to be scaled: only Yes scales. The slides keep their size
        // here, as no view changes the page format on this question.
        WarningBox aBox(nullptr, WinBits(0x10400000), QdResId(STR_SCALE_OBJECTS).toString());
        aBox.Execute();
    }
    return 0;
}

// Sets the paper tray and orientation from the first page of the kind to be printed. Handouts are
// tested first, so they decide when several parts are chosen. If only the outline is printed, the
// printer is left alone.
void PrintManager::PreparePrint(PrintDialog*)
{
    QfxPrinter* pPrinter = GetPrinter(true);
    const QdOptionsPrintItem* pItem = pPrinter ? optionsOf(*pPrinter) : nullptr;
    QdDrawDocument* pDoc = mrBase.GetDocument();
    if (!pItem || !pDoc)
        return;
    const QdOptionsPrint& rOpts = pItem->GetOptionsPrint();
    Orientation eOrientation = ORIENTATION_PORTRAIT;
    if (rOpts.IsHandout())
    {
        QdPage* pHandout = pDoc->GetQdPage(0, PK_HANDOUT);
        if (!pHandout)
            return;
        // With the paper bin option set, the tray stays as the printer has it. For handouts the
        // orientation is still set; for slides and notes the option ends the method before either
        // is changed.
        if (!rOpts.IsPaperbin())
            pPrinter->SetPaperBin(pHandout->GetPaperBin());
        // The handout's format is read from its master page if it has one, as CreatePrintDialog
        // does, so both come to the same orientation.
        const QdrPage* pMaster =
            pHandout->TRG_HasMasterPage() ? &pHandout->TRG_GetMasterPage() : pHandout;
        eOrientation =
            pMaster->GetWdt() > pMaster->GetHgt() ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT;
    }
    else if (rOpts.IsDraw() || rOpts.IsNotes())
    {
        if (rOpts.IsPaperbin())
            return;
        QdPage* pPage = pDoc->GetQdPage(0, rOpts.IsDraw() ? PK_STANDARD : PK_NOTES);
        if (!pPage)
            return;
        pPrinter->SetPaperBin(pPage->GetPaperBin());
        // Two booklet pages share one side of a sheet, so the paper is turned against the page: a
        // page of 21000 x 29700 prints on landscape paper, one of 28000 x 21000 on portrait. A
        // square page gives portrait in both branches.
        if (rOpts.IsBooklet())
            eOrientation =
                pPage->GetWdt() < pPage->GetHgt() ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT;
        else
            eOrientation =
                pPage->GetWdt() > pPage->GetHgt() ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT;
    }
    else
        return;
    pPrinter->SetOrientation(eOrientation);
}

// Builds the dialog with the ranges that make sense for the current view. Its choices come back
// through Print, which reads the range, the copies and the changed options.
PrintDialog* PrintManager::CreatePrintDialog(::Window* pParent)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    const bool bPresentation = pDoc && pDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS;
    QdPrintDialog* pDialog = QdPrintDialog::Create(pParent, bPresentation);
    if (bPresentation)
        pDialog->SetSlideCount(pDoc->GetQdPageCount(PK_STANDARD));

    ViewShell* pShell = mainViewShell();
    QdPage* pCurrent = pShell ? pShell->GetActualPage() : nullptr;
    // The range field starts with the current slide's number. pageSelection falls back on this
    // text when "selection" is checked but no slide is selected.
    if (pCurrent)
        pDialog->SetRangeText(OUString::number(slideNumberOf(*pCurrent)));
    pDialog->EnableRange(PRINTDIALOG_ALL);
    pDialog->EnableRange(PRINTDIALOG_RANGE);
    pDialog->EnableCollate();
    pDialog->EnablePrintToFile();

    // The selection choice is on in the outline view, off in a presentation's master page mode,
    // and otherwise on when at least one slide is selected.
    bool bSelection = false;
    if (pShell && pShell->GetShellType() == ViewShell::ST_OUTLINE)
        bSelection = true;
    else if (auto* pDraw = dynamic_cast<DrawViewShell*>(pShell);
             bPresentation && pDraw && pDraw->GetEditMode() == EM_MASTERPAGE)
        bSelection = false;
    else if (pDoc)
        for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD); ++i)
            bSelection = bSelection || pDoc->GetQdPage(i, PK_STANDARD)->IsSelected();
    pDialog->EnableRange(PRINTDIALOG_SELECTION, bSelection);

    if (bPresentation)
    {
        // Asking with false avoids creating a printer just to fill the dialog; Init then gets null
        // instead of the print options.
        QfxPrinter* pPrinter = GetPrinter(false);
        QdPage* pHandout = pDoc->GetQdPage(0, PK_HANDOUT);
        const QdrPage* pMaster =
            pHandout && pHandout->TRG_HasMasterPage() ? &pHandout->TRG_GetMasterPage() : pHandout;
        pDialog->SetHandoutLandscape(pMaster && pMaster->GetWdt() > pMaster->GetHgt());
        pDialog->Init(pPrinter ? optionsOf(*pPrinter) : nullptr);
    }
    return pDialog;
}

QfxTabPage* PrintManager::CreatePrintOptionsPage(::Window* pParent, const QfxItemSet& rOptions)
{
    // the options dialog's print page, in a drawing without what only a presentation prints
    QfxTabPage* pPage = CreateOptionsTabPage(OptionsPageKind::Print, pParent, rOptions);
    QfxAllItemSet aMode(*rOptions.GetPool());
    const QdDrawDocument* pDoc = mrBase.GetDocument();
    if (pDoc && pDoc->GetDocumentType() == DOCUMENT_TYPE_DRAW)
        aMode.Put(QfxUInt32Item(ATTR_OPTIONS_PAGE_MODE, OPTIONS_PAGE_DRAW));
    pPage->PageCreated(aMode);
    // The size is given in font-based units and converted to pixels, so the page grows with the
    // user interface font.
    pPage->SetSizePixel(pPage->LogicToPixel(Size(210, 125), MapMode(MAP_APPFONT)));
    return pPage;
}

// Compares the long and the short side and not width and height, so the format is recognised in
// both orientations: 28150 x 20900 and 20900 x 28150 match, while 27700 x 21000 is 300 off and
// does not.
bool PrintManager::HasScreenPaperFormat() const
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    const QdPage* pPage = pDoc ? pDoc->GetQdPage(0, PK_STANDARD) : nullptr;
    if (!pPage)
        return false;
    const long nLong = std::max<long>(pPage->GetWdt(), pPage->GetHgt());
    const long nShort = std::min<long>(pPage->GetWdt(), pPage->GetHgt());
    return std::abs(nLong - SCREEN_WIDTH) <= PAPER_TOLERANCE &&
           std::abs(nShort - SCREEN_HEIGHT) <= PAPER_TOLERANCE;
}

namespace
{
// Sets one yes/no print option, chosen by a pointer to its setter, through copies of the item and
// the set, because the printer takes its options only as a whole set. Pointers from an earlier
// optionsOf call should not be used after this.
void changeOptions(QfxPrinter& rPrinter, void (QdOptionsPrint::*pSet)(bool), bool bValue)
{
    const QdOptionsPrintItem* pItem = optionsOf(rPrinter);
    if (!pItem)
        return;
    QfxItemSet aOptions(rPrinter.GetOptions());
    QdOptionsPrintItem aItem(*pItem);
    (aItem.GetOptionsPrint().*pSet)(bValue);
    aOptions.Put(aItem);
    rPrinter.SetOptions(aOptions);
}
} // namespace

// A page larger than the paper is printed as the person says: fitted, cut at the paper's edge
// or spread over sheets. False when the person cancelled: the printer is then as before.
bool PrintManager::CheckPageFitsPrinter(QfxPrinter* pPrinter, bool bSilent)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    const QdPage* pPage = pDoc ? pDoc->GetQdPage(0, PK_STANDARD) : nullptr;
    if (!pPrinter || !pPage)
        return true;
    // Copied before the first change, so that cancelling also brings back the cut setting that is
    // cleared below.
    const QfxItemSet aSavedOptions(pPrinter->GetOptions());
    const MapMode aOldMap = pPrinter->GetMapMode();
    bool bFit = true;
    bool bBooklet = false;
    if (const QdOptionsPrintItem* pItem = optionsOf(*pPrinter))
    {
        // Both values are read before changeOptions, which replaces the set pItem points into.
        // Clearing the cut setting keeps an earlier answer from applying to this job; it is set
        // again only if the person chooses it anew.
        bFit = pItem->GetOptionsPrint().IsPagesize();
        bBooklet = pItem->GetOptionsPrint().IsBooklet();
        changeOptions(*pPrinter, &QdOptionsPrint::SetCutPage, false);
    }
    // Only the area inside the page's borders has to fit, not the whole page: 21000 x 29700 with
    // borders of 1000 all round needs 19000 x 27700.
    const Size aPage(pPage->GetWdt() - pPage->GetLftBorder() - pPage->GetRgtBorder(),
                     pPage->GetHgt() - pPage->GetUppBorder() - pPage->GetLwrBorder());
    // The output size comes in pixels; this map mode converts it to the unit of the page measures.
    // The old mode is put back at once, before any of the returns below.
    pPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    const Size aPaper = pPrinter->PixelToLogic(pPrinter->GetOutputSizePixel());
    pPrinter->SetMapMode(aOldMap);
    // The page may also fit when turned: 27700 x 19000 on a printable area of 20000 x 28700 fails
    // the first test and passes the second.
    const bool bFits = (aPage.Width() <= aPaper.Width() && aPage.Height() <= aPaper.Height()) ||
                       (aPage.Width() <= aPaper.Height() && aPage.Height() <= aPaper.Width());
    if (bFit || bBooklet || bFits)
        return true;
    // Pages in the screen format aren't made for any paper, so they are fitted without a question.
    if (HasScreenPaperFormat())
    {
        changeOptions(*pPrinter, &QdOptionsPrint::SetPagesize, true);
        return true;
    }
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdAbstractPrintOptionsQueryDialog> pQuery =
        pFactory ? pFactory->CreatePrintOptionsQueryDialog(mrBase.GetWindow()) : nullptr;
    // Without the library's question the page is spread over sheets as it is.
    if (!pQuery)
        return true;
    // A silent job must not wait for an answer: it skips Execute and goes on with the choice the
    // query object reports by itself.
    const short nResult = bSilent ? short(1) : pQuery->Execute();
    if (nResult == 0)
    {
        pPrinter->SetOptions(aSavedOptions);
        pPrinter->SetMapMode(aOldMap);
        return false;
    }
    switch (pQuery->GetChoice())
    {
    case QdAbstractPrintOptionsQueryDialog::CHOICE_FIT:
        changeOptions(*pPrinter, &QdOptionsPrint::SetPagesize, true);
        break;
    case QdAbstractPrintOptionsQueryDialog::CHOICE_CUT:
        changeOptions(*pPrinter, &QdOptionsPrint::SetCutPage, true);
        break;
    default:
        break;
    }
    return true;
}

// Settles everything that may need a question first, then hands over to the framework's job. It
// returns 0 if there is no main view or the page size question was cancelled, and
// PRINT_ERROR_ABORT if the selection question was.
sal_uInt32 PrintManager::DoPrint(QfxPrinter* pPrinter, PrintDialog* pDialog, bool bSilent,
                                 bool bIsAPI)
{
    ViewShell* pShell = mainViewShell();
    if (!pShell)
        return 0;
    if (!CheckPageFitsPrinter(pPrinter, bSilent))
        return 0;
    const OUString aRange = maPageRange;
    // The flag carries the answer below to Print, which reads it when it determines the range. It
    // is cleared here and after the job so that one job's answer can't limit the next.
    mbPrintSelectedOnly = false;
    if (!pDialog && !bSilent && !bIsAPI)
    {
        const View* pView = pShell->GetView();
        // Asked only where no dialog has settled the range already, and only if there is something
        // to limit the job to: marked objects or a stored page range.
        if ((pView && pView->AreObjectsMarked()) || !aRange.isEmpty())
        {
            // The framework's question: the selection or everything.
            QueryBox aBox(nullptr, WB_YES_NO_CANCEL,
                          OUString(u"Print the selection only? (No prints everything)"));
            const short nAnswer = aBox.Execute();
            if (nAnswer == RET_CANCEL)
                return QfxViewShell::PRINT_ERROR_ABORT;
            mbPrintSelectedOnly = nAnswer == RET_YES;
        }
    }
    if (WindowUpdater* pUpdater = pShell->GetWindowUpdater())
        pUpdater->Update(pPrinter, mrBase.GetDocument());
    // The qualified name calls the framework class's own version, even if ViewShellBase overrides
    // DoPrint.
    const sal_uInt32 nResult = mrBase.QfxViewShell::DoPrint(pPrinter, pDialog, bSilent, bIsAPI);
    mbPrintSelectedOnly = false;
    return nResult;
}

// Resolves the chosen range to page numbers. rMarkedOnly comes in true for a selection and is
// cleared only when whole slides were found selected; if none were, it stays true, and the pages
// come from the fallbacks at the end.
std::set<sal_uInt16> PrintManager::pageSelection(PrintDialog* pDialog, sal_uInt16 nRange,
                                                 sal_uInt16 nPageCount, bool& rMarkedOnly) const
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    if (nRange == PRINTDIALOG_ALL)
        return ParsePageRange(OUString(u"1-") + OUString::number(nPageCount), nPageCount);
    if (nRange == PRINTDIALOG_SELECTION && pDoc)
    {
        OUString aText;
        // the outline view's selection: the slides its selected text touches
        if (const auto* pOutline = dynamic_cast<const OutlineViewShell*>(mainViewShell()))
            aText = pOutline->GetSelectedSlideList();
        else
            for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD); ++i)
            {
                QdPage* pPage = pDoc->GetQdPage(i, PK_STANDARD);
                if (pPage->IsSelected())
                    aText += OUString::number(slideNumberOf(*pPage)) + u",";
            }
        if (!aText.isEmpty())
        {
            rMarkedOnly = false;
            // The last character is cut off as the trailing separator: slides 2 and 4 give "2,4,"
            // and then "2,4". A list from the outline view has to end in a separator as well.
            return ParsePageRange(aText.copy(0, aText.getLength() - 1), nPageCount);
        }
    }
    else if (nRange == PRINTDIALOG_RANGE && pDialog)
        return ParsePageRange(pDialog->GetRangeText(), nPageCount);
    // The fallbacks: the dialog's range text, the stored range, every page.
    if (pDialog && !pDialog->GetRangeText().isEmpty())
        return ParsePageRange(pDialog->GetRangeText(), nPageCount);
    if (!maPageRange.isEmpty())
        return ParsePageRange(maPageRange, nPageCount);
    return ParsePageRange(OUString(u"1-") + OUString::number(nPageCount), nPageCount);
}

// The print job: the dialog's contents into the printer's options, the parts and pages they
// and the range choose, the copies (collated ones by repeating the job), one printer job over
// all of it; the printer's options, map mode, orientation and paper tray are as before
// afterwards. 0 always: a job that could not be delivered says so through the printer.
sal_uInt16 PrintManager::Print(QfxProgress& rProgress, bool bIsAPI, PrintDialog* pDialog)
{
    QfxPrinter* pPrinter = GetPrinter(true);
    ViewShell* pShell = mainViewShell();
    QdDrawDocument* pDoc = mrBase.GetDocument();
    if (!pPrinter || !pShell || !pDoc)
        return 0;

    // A copy made before takeDialogsOptions, so what the dialog changed holds for this job only.
    const std::unique_ptr<QfxItemSet> pSavedOptions =
        std::make_unique<QfxItemSet>(pPrinter->GetOptions());
    const PrinterOptions aOldPrinterOptions = pPrinter->GetPrinterOptions();
    const MapMode aOldMap = pPrinter->GetMapMode();
    const sal_uInt16 nOldPaperBin = pPrinter->GetPaperBin();
    pPrinter->SetMapMode(MapMode(MAP_100TH_MM));

    // Borrowed from the printer's options and passed on in aJob.pOptions. The options must
    // therefore not be replaced until the parts are printed; they are put back only at the end.
    const QdOptionsPrintItem* pItem = takeDialogsOptions(*pPrinter, pDialog);
    rProgress.SetText(QdResId(STR_PRINTING).toString());

    // These values hold when the printer has no print options: the slides alone are printed, with
    // no date or time.
    bool bOutline = false, bHandout = false, bDraw = true, bNotes = false;
    bool bHorizontal = true;
    sal_uInt16 nHandoutPages = 6;
    OUString aInfo;
    PageKind eCounted = PK_STANDARD;
    if (pItem)
    {
        const QdOptionsPrint& rOpts = pItem->GetOptionsPrint();
        // the date and time as the system's locale writes them, the time without seconds
        const DateTime aNow;
        const QvNumberFormatter aFormatter;
        if (rOpts.IsDate())
            aInfo +=
                aFormatter.FormatDate(aNow, QvNumberFormatter::DateStyle::SystemShort, 0) + u" ";
        if (rOpts.IsTime())
            aInfo += aFormatter.FormatTime(aNow, QvNumberFormatter::TimeStyle::Hours24Minutes, 0);
        bOutline = rOpts.IsOutline();
        bHandout = rOpts.IsHandout();
        bHorizontal = rOpts.IsHandoutHorizontal();
        nHandoutPages = rOpts.GetHandoutPages();
        bDraw = rOpts.IsDraw();
        bNotes = rOpts.IsNotes();
        // With notes chosen, the selection is limited by the number of notes pages instead of
        // slides.
        if (bNotes)
            eCounted = PK_NOTES;
        switch (OutputQuality(rOpts.GetOutputQuality()))
        {
        case OutputQuality::Greyscale:
            pPrinter->SetDrawMode(DRAWMODE_PRINT_GRAY);
            break;
        case OutputQuality::BlackWhite:
            pPrinter->SetDrawMode(DRAWMODE_PRINT_BLACKWHITE);
            break;
        case OutputQuality::Colour:
            pPrinter->SetDrawMode(0);
            break;
        }
    }
    const Orientation eOldOrientation = pPrinter->GetOrientation();

    sal_uInt16 nRange =
        pDialog ? sal_uInt16(pDialog->GetCheckedRange()) : sal_uInt16(PRINTDIALOG_ALL);
    // The answer to DoPrint's question overrides the default of all pages.
    if (mbPrintSelectedOnly)
        nRange = PRINTDIALOG_SELECTION;
    bool bMarkedOnly = nRange == PRINTDIALOG_SELECTION;
    const sal_uInt16 nPageCount = pDoc->GetQdPageCount(eCounted);

    PrintJob aJob;
    aJob.pViewShell = pShell;
    aJob.pPrinter = pPrinter;
    aJob.pProgress = &rProgress;
    aJob.aSelection = pageSelection(pDialog, nRange, nPageCount, bMarkedOnly);
    aJob.aInfoText = aInfo;
    aJob.aInfoFont = Font(OUString(u"DejaVu Sans"), Size(0, 423));
    aJob.aInfoFont.SetFamily(FAMILY_SWISS);
    aJob.pOptions = pItem;
    if (!aJob.aSelection.empty())
    {
        // The selection counts from 1, nFirst from 0. For pages 3 and 5 of 8, nFirst is 2 and
        // nPageMax is 5, which is the last page's number and so one past its index.
        const sal_uInt16 nFirst =
            sal_uInt16(std::max(0, std::min<int>(nPageCount, *aJob.aSelection.begin()) - 1));
        aJob.nPageMax = std::min<sal_uInt16>(nPageCount, *aJob.aSelection.rbegin());

        const sal_uInt16 nCopies = pDialog ? pDialog->GetCopyCount() : pPrinter->GetCopyCount();
        // Collating needs the dialog; without one the printer's own copy count is used and the
        // printer makes the copies.
        const bool bCollate = pDialog && pDialog->IsCollateEnabled() && pDialog->IsCollateChecked();
        const sal_uInt16 nRepeat = bCollate ? nCopies : 1;
        // Collated copies are the job's to repeat; the printer makes the others.
        pPrinter->SetCopyCount(bCollate ? 1 : nCopies, false);
        const sal_uInt16 nParts = sal_uInt16(bOutline + bHandout + bDraw + bNotes);
        // Both ways of copying end at this value. For 3 copies of 2 pages as slides and notes it
        // is 3 * 2 * 2 = 12: collated, the step is 1 and each of 3 runs adds 2 for each part;
        // otherwise the step is 3 and a single run adds 6 for each part.
        aJob.nProgressRange = sal_uInt16(nCopies * aJob.aSelection.size() * nParts);
        aJob.nProgressStep = bCollate ? 1 : nCopies;
        rProgress.SetState(0, aJob.nProgressRange);
        // Only a person is asked whether to reduce transparency, and only when there is some.
        const bool bAsk =
            !bIsAPI && (bHandout || bDraw || bNotes) && selectionHasTransparency(aJob, nFirst);
        if (pPrinter->InitJob(mrBase.GetWindow(),
                              mrBase.GetDocShell() ? OUString(u"Presentation") : OUString(), bAsk))
        {
            // Done once before the parts, so the repeated copies use the same handout layout.
            if (bHandout)
                PrepareHandoutPage(aJob, nHandoutPages, bHorizontal);
            runParts(aJob, nFirst, nRepeat, bOutline, bHandout, bDraw, bNotes, bMarkedOnly,
                     nOldPaperBin);
            pPrinter->EndJob();
            // Copies as the person asked, for the next job.
            pPrinter->SetCopyCount(nCopies, bCollate);
        }
    }

    // Reached also when the selection was empty or InitJob failed, since the map mode and the
    // options were changed before either was known.
    pPrinter->SetOrientation(eOldOrientation);
    pPrinter->SetPrinterOptions(aOldPrinterOptions);
    pPrinter->SetOptions(*pSavedOptions);
    pPrinter->SetMapMode(aOldMap);
    pPrinter->SetPaperBin(nOldPaperBin);
    return 0;
}

bool PrintManager::selectionHasTransparency(const PrintJob& rJob, sal_uInt16 nFirst) const
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    if (!pDoc)
        return false;
    // The slides of the selection stand for every part printed of them.
    for (sal_uInt16 nIndex : selectedPages(rJob, nFirst))
    {
        const QdPage* pSlide = pDoc->GetQdPage(nIndex, PK_STANDARD);
        if (!pSlide)
            continue;
        // Objects on the master page are printed with the slide, so a transparent one there counts
        // too.
        if (hasTransparentObjects(*pSlide) ||
            (pSlide->TRG_HasMasterPage() && hasTransparentObjects(pSlide->TRG_GetMasterPage())))
            return true;
    }
    return false;
}

// Prints the chosen parts in a fixed order, once for each collated copy. Every run goes through
// all parts before the next begins, which is what keeps the copies collated.
void PrintManager::runParts(PrintJob& rJob, sal_uInt16 nFirst, sal_uInt16 nCollateCopies,
                            bool bOutline, bool bHandout, bool bDraw, bool bNotes, bool bMarkedOnly,
                            sal_uInt16 nPaperBin)
{
    // How far one part moves the progress bar: the step for a page times the pages selected. The
    // offset is raised after each part so that the next one counts on from there.
    const sal_uInt16 nStepAll = sal_uInt16(rJob.nProgressStep * rJob.aSelection.size());
    for (sal_uInt16 nCopy = 1; nCopy <= nCollateCopies; ++nCopy)
    {
        if (bOutline)
        {
            // The outline goes to the tray the printer had before the job. It is set in each copy
            // because the parts of the copy before may have switched trays.
            rJob.pPrinter->SetPaperBin(nPaperBin);
            PrintOutline(rJob, nFirst);
            rJob.nProgressOffset = sal_uInt16(rJob.nProgressOffset + nStepAll);
        }
        if (bHandout)
        {
            PrintHandout(rJob, nFirst);
            rJob.nProgressOffset = sal_uInt16(rJob.nProgressOffset + nStepAll);
        }
        if (bDraw)
        {
            PrintSheetSection(rJob, nFirst, PK_STANDARD, bMarkedOnly);
            rJob.nProgressOffset = sal_uInt16(rJob.nProgressOffset + nStepAll);
        }
        if (bNotes)
        {
            // The limit to marked objects applies to the slides only; notes pages are printed
            // whole.
            PrintSheetSection(rJob, nFirst, PK_NOTES, false);
            rJob.nProgressOffset = sal_uInt16(rJob.nProgressOffset + nStepAll);
        }
        // In duplex an odd number of sheets gets an empty one, so the next copy starts anew.
        if (nCopy < nCollateCopies && rJob.pPrinter->GetDuplexMode() == DUPLEX_ON &&
            (rJob.pPrinter->GetCurPage() & 1) == 0)
        {
            rJob.pPrinter->StartPage();
            rJob.pPrinter->EndPage();
        }
    }
}
} // namespace qd
