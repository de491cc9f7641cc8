// The printing layer's answers to what the view shell base asks of it.

#include <viewshell/printservices.hxx>

#include <printnav/printmanager.hxx>
#include <printnav/printpreview.hxx>
#include <viewshell/viewshellbase.hxx>

namespace qd::printing
{
// Thin entry points that pass each call on to the print manager or to the preview window and hand
// its result back. The preview has a life of its own here: CreatePrintPreview makes it,
// EnterPrintPreview sizes and shows it, and PrintPreviewDeleter destroys it when the owning
// pointer goes.
std::shared_ptr<PrintManager> CreatePrintManager(ViewShellBase& rBase)
{
    return std::make_shared<PrintManager>(rBase);
}

QfxPrinter* GetPrinter(PrintManager& rManager, bool bCreate)
{
    return rManager.GetPrinter(bCreate);
}

sal_uInt16 SetPrinter(PrintManager& rManager, QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags)
{
    // The last argument is fixed to false; callers of this function cannot choose it.
    return rManager.SetPrinter(pNewPrinter, nDiffFlags, false);
}

QfxTabPage* CreatePrintOptionsPage(PrintManager& rManager, ::Window* pParent,
                                   const QfxItemSet& rOptions)
{
    return rManager.CreatePrintOptionsPage(pParent, rOptions);
}

PrintDialog* CreatePrintDialog(PrintManager& rManager, ::Window* pParent)
{
    return rManager.CreatePrintDialog(pParent);
}

void PreparePrint(PrintManager& rManager, PrintDialog* pPrintDialog)
{
    rManager.PreparePrint(pPrintDialog);
}

sal_uInt16 Print(PrintManager& rManager, QfxProgress& rProgress, bool bIsAPI,
                 PrintDialog* pPrintDialog)
{
    return rManager.Print(rProgress, bIsAPI, pPrintDialog);
}

sal_uInt32 DoPrint(PrintManager& rManager, QfxPrinter* pPrinter, PrintDialog* pPrintDialog,
                   bool bSilent, bool bIsAPI)
{
    return rManager.DoPrint(pPrinter, pPrintDialog, bSilent, bIsAPI);
}

std::unique_ptr<PrintPreviewWindow, PrintPreviewDeleter> CreatePrintPreview(::Window& rParent,
                                                                            ViewShellBase& rBase)
{
    return std::unique_ptr<PrintPreviewWindow, PrintPreviewDeleter>(
        new PrintPreviewWindow(&rParent, rBase));
}

void EnterPrintPreview(PrintPreviewWindow& rPreview, ::Window& rParent)
{
    // The preview covers the parent's whole output area before Enter shows it. The size is read
    // once per call.
    rPreview.SetPosSizePixel(Point(0, 0), rParent.GetOutputSizePixel());
    rPreview.Enter();
}
} // namespace qd::printing

// Defined out of line, where the class is complete: a holder of the unique_ptr then needs just a
// forward declaration of the preview to destroy it.
void qd::PrintPreviewDeleter::operator()(PrintPreviewWindow* pPreview) const
{
    delete pPreview;
}
