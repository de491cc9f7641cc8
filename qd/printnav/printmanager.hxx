// All printing of a presentation or drawing for one frame: the print dialog and the printer
// questions, the choice of parts (slides, notes pages, handouts, outline), pages and copies,
// and the page layouts that put each part on paper. The view shell base owns one and forwards
// the framework's print operations to it.

#pragma once

#include <pres.hxx>

#include <guikit/font.hxx>
#include <guikit/print.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <set>
#include <vector>

class OutputDevice;
class Point;
class PrintDialog;
class QdOptionsPrintItem;
class QdPage;
class QfxItemSet;
class QfxPrinter;
class QfxProgress;
class QfxTabPage;
class Window;

namespace qd
{
class ClientView;
class FrameView;
class ViewShell;
class ViewShellBase;

/** The 1-based page numbers that a page range text names ("1-3;5", "," also separates), within
    1 .. nPageCount; numbers outside, reversed ranges ("5-3" is 3 to 5) and open ends ("-3",
    "4-") are taken within the range, anything else in the text is skipped. */
std::set<sal_uInt16> ParsePageRange(const rtl::OUString& rText, sal_uInt16 nPageCount);

/** Paints a page onto a device as printing does (its master, the shown and printed layers of
    the frame view; a handout page's own page objects instead of its master's places), in the
    device's map mode. */
void PaintPageAsPrinted(OutputDevice& rOut, ClientView& rView, QdPage& rPage,
                        const FrameView* pFrameView);

/** What a running print job hands to each page layout. */
struct PrintJob
{
    ViewShell* pViewShell = nullptr;
    QfxPrinter* pPrinter = nullptr;
    QfxProgress* pProgress = nullptr;
    std::set<sal_uInt16> aSelection; // 1-based page numbers
    rtl::OUString aInfoText;
    Font aInfoFont;
    const QdOptionsPrintItem* pOptions = nullptr;
    sal_uInt16 nPageMax = 0; // one past the last 0-based index to print
    sal_uInt16 nProgressOffset = 0;
    sal_uInt16 nProgressStep = 1;
    sal_uInt16 nProgressRange = 0;

    bool IsSelected(sal_uInt16 nIndex) const { return aSelection.count(sal_uInt16(nIndex + 1)); }
};

class PrintManager
{
public:
    explicit PrintManager(ViewShellBase& rBase);
    virtual ~PrintManager();

    virtual QfxPrinter* GetPrinter(bool bCreate = true);
    virtual sal_uInt16 SetPrinter(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags, bool bIsAPI);
    virtual PrintDialog* CreatePrintDialog(::Window* pParent);
    virtual QfxTabPage* CreatePrintOptionsPage(::Window* pParent, const QfxItemSet& rOptions);
    virtual sal_uInt16 Print(QfxProgress& rProgress, bool bIsAPI, PrintDialog* pDialog);
    virtual sal_uInt32 DoPrint(QfxPrinter* pPrinter, PrintDialog* pDialog, bool bSilent,
                               bool bIsAPI);

    sal_uInt16 SetPrinterOptDlg(QfxPrinter* pNewPrinter, sal_uInt16 nDiffFlags, bool bShowDialog);
    void PreparePrint(PrintDialog* pDialog);
    /** False when the person cancelled the question of a page that does not fit. */
    bool CheckPageFitsPrinter(QfxPrinter* pPrinter, bool bSilent);
    /** The first slide, upright, has the paper format new presentations give their slides. */
    bool HasScreenPaperFormat() const;

    void SetPrintingPageRange(const rtl::OUString& rRange) { maPageRange = rRange; }
    void SetPrintSelectedOnly(bool bOn) { mbPrintSelectedOnly = bOn; }

    // ---- the page layouts ----------------------------------------------------------------
    void PrintOutline(PrintJob& rJob, sal_uInt16 nFirst);
    void PrepareHandoutPage(PrintJob& rJob, sal_uInt16 nPagesPerHandout, bool bHorizontal);
    void PrintHandout(PrintJob& rJob, sal_uInt16 nFirst);
    void PrintSheetSection(PrintJob& rJob, sal_uInt16 nFirst, PageKind eKind, bool bMarkedOnly);
    void PrintPage(PrintJob& rJob, QdPage& rPage, ClientView& rView, const Point& rOrigin,
                   bool bMarkedOnly, const rtl::OUString& rText, const Point& rTextPos);
    void PrintSheetContent(PrintJob& rJob, ClientView& rView, QdPage& rPage, bool bMarkedOnly);

    /** The booklet's page pairs over the selected indices (0xFFFF: no page). */
    static std::vector<std::pair<sal_uInt16, sal_uInt16>>
    PairBookletPages(const std::vector<sal_uInt16>& rPages);
    /** The handout auto layout for a number of slides a page: 1 -> 22 ... 9 -> 31, else 26. */
    static AutoLayout HandoutLayoutOf(sal_uInt16 nPagesPerHandout);
    /** The number the handout sheets count, for header and footer fields. */
    sal_uInt16 GetPrintedHandoutPageNum() const { return mnPrintedHandoutPageNum; }

private:
    ViewShell* mainViewShell() const;
    bool askOrientation(QfxPrinter& rPrinter, const QdOptionsPrintItem* pOptions,
                        Orientation eOrientation);
    /** Whether a page of the kind at the index is left out as an excluded slide. */
    bool isSkipped(const PrintJob& rJob, sal_uInt16 nIndex) const;
    void printSelectedPages(PrintJob& rJob, const std::vector<sal_uInt16>& rPages, PageKind eKind,
                            bool bMarkedOnly, ClientView& rView);
    void printBooklet(PrintJob& rJob, const std::vector<sal_uInt16>& rPages, PageKind eKind,
                      bool bMarkedOnly, ClientView& rView);
    void printTiled(PrintJob& rJob, QdPage& rPage, ClientView& rView, bool bMarkedOnly,
                    Size aContent, Size aPaper, const rtl::OUString& rText);
    void redraw(PrintJob& rJob, ClientView& rView, QdPage& rPage, bool bMarkedOnly);
    void drawInfoText(PrintJob& rJob, const rtl::OUString& rText, const Point& rPos);
    void showStatus(PrintJob& rJob, sal_uInt16 nNumber, sal_uInt16 nStringId);
    std::vector<sal_uInt16> selectedPages(const PrintJob& rJob, sal_uInt16 nFirst) const;
    /** Whether a selected slide, or its master page, has transparent objects. */
    bool selectionHasTransparency(const PrintJob& rJob, sal_uInt16 nFirst) const;
    std::set<sal_uInt16> pageSelection(PrintDialog* pDialog, sal_uInt16 nRange,
                                       sal_uInt16 nPageCount, bool& rMarkedOnly) const;
    void runParts(PrintJob& rJob, sal_uInt16 nFirst, sal_uInt16 nCollateCopies, bool bOutline,
                  bool bHandout, bool bDraw, bool bNotes, bool bMarkedOnly, sal_uInt16 nPaperBin);

    ViewShellBase& mrBase;
    bool mbPrintSelectedOnly = false;
    rtl::OUString maPageRange;
    sal_uInt16 mnPrintedHandoutPageNum = 1;
};
} // namespace qd
