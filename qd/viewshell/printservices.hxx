// What the view shell base asks of the printing layer above it: its print manager and the window
// of its print preview. The printing layer (printnav/printservices.cxx) defines these functions.
#pragma once

#include <sal/types.h>

#include <memory>

class PrintDialog;
class QfxItemSet;
class QfxPrinter;
class QfxProgress;
class QfxTabPage;
class Window;

namespace qd
{
class PrintManager;
class PrintPreviewWindow;
class ViewShellBase;
struct PrintPreviewDeleter;

namespace printing
{
/** The print manager of the base, made with it. */
std::shared_ptr<PrintManager> CreatePrintManager(ViewShellBase& rBase);
QfxPrinter* GetPrinter(PrintManager& rManager, bool bCreate);
/** A printer given through the user interface (not the API). */
sal_uInt16 SetPrinter(PrintManager& rManager, QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags);
QfxTabPage* CreatePrintOptionsPage(PrintManager& rManager, ::Window* pParent,
                                   const QfxItemSet& rOptions);
PrintDialog* CreatePrintDialog(PrintManager& rManager, ::Window* pParent);
void PreparePrint(PrintManager& rManager, PrintDialog* pPrintDialog);
sal_uInt16 Print(PrintManager& rManager, QfxProgress& rProgress, bool bIsAPI,
                 PrintDialog* pPrintDialog);
sal_uInt32 DoPrint(PrintManager& rManager, QfxPrinter* pPrinter, PrintDialog* pPrintDialog,
                   bool bSilent, bool bIsAPI);
/** A new preview window of the base in the parent. */
std::unique_ptr<PrintPreviewWindow, PrintPreviewDeleter> CreatePrintPreview(::Window& rParent,
                                                                            ViewShellBase& rBase);
/** Lets the preview fill its parent and enters it. */
void EnterPrintPreview(PrintPreviewWindow& rPreview, ::Window& rParent);
} // namespace printing
} // namespace qd
