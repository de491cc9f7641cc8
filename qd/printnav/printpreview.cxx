// The print preview: the page area lays the current preview page out to fit or zoomed and
// paints it as printing would; the frame around it holds the tool box and the scroll bars and
// takes the keys (Home, End, Page Up and Down, Escape).

#include <printnav/printpreview.hxx>

#include <printnav/printmanager.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/optpoolitems.hxx>
#include <view/drawview.hxx>
#include <view/outliner.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/printer.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdopath.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
using rtl::OUString;

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_HEADER_AND_FOOTER = 27407;
// In fit mode this many pixels are taken off the leading side of the window, so a centred page
// keeps 15 on either side.
constexpr long FIT_MARGIN = 30;
constexpr long MIN_PAGE = 30;
// Least distance in pixels from the window's edge to the page. It counts on both sides when the
// overflow is worked out.
constexpr long MIN_OFFSET = 10;
// Overflow up to this many pixels gets no scroll bar.
constexpr long HIDDEN_OVERFLOW = 10;
// The zoom limits hold for typed numbers and for the text shown in the box. The zoom that fit mode
// works out may lie outside them.
constexpr sal_uInt16 MIN_ZOOM = 10;
constexpr sal_uInt16 MAX_ZOOM = 400;
constexpr const char16_t* FIT_ENTRY = u"Fit";
constexpr const char16_t* MENUBAR = u"private:resource/menubar/menubar";
constexpr long SCROLL_WIDTH = 18;
const Color PREVIEW_BACKGROUND(0x87, 0xA9, 0xD6);
// The content list: slides, handouts with 1, 2, 3, 4, 6, 9 a page, notes, outline.
constexpr sal_uInt16 HANDOUT_PAGES[] = {1, 2, 3, 4, 6, 9};
// Positions in the content list: slides at 0, the six handout entries at 1 to 6, then these two.
// They must match the order in which the frame's constructor inserts the entries.
constexpr sal_uInt16 ENTRY_NOTES = 7;
constexpr sal_uInt16 ENTRY_OUTLINE = 8;

// Points into the printer's own option item, so whatever is written through the result is what the
// next reader of that printer's options gets. Null without a printer or without a set item of the
// expected type. InitFromOptions then keeps its defaults and StoreOptions writes nothing.
QdOptionsPrint* printOptions(ViewShellBase& rBase)
{
    // An existing printer is asked for first; one is created only when there is none.
    QfxPrinter* pPrinter = rBase.GetPrinter(false);
    if (!pPrinter)
        pPrinter = rBase.GetPrinter(true);
    if (!pPrinter)
        return nullptr;
    const QfxPoolItem* pItem = nullptr;
    if (pPrinter->GetOptions().GetItemState(ATTR_OPTIONS_PRINT, false, &pItem) != QFX_ITEM_SET)
        return nullptr;
    auto* pOptions = dynamic_cast<const QdOptionsPrintItem*>(pItem);
    // The printer's options are changed in place, as the print manager reads them.
    return pOptions ? &const_cast<QdOptionsPrintItem*>(pOptions)->GetOptionsPrint() : nullptr;
}

// The map mode is passed explicitly, so the result does not depend on the mode the window has at
// the moment.
Size pixelsOf(const ::Window& rWindow, const Size& r100thMM)
{
    return rWindow.LogicToPixel(r100thMM, MapMode(MAP_100TH_MM));
}

// The returned pointer is borrowed from rHold and must not be used after rHold is gone. Null when
// there is no view frame, or its frame has no property set or no layout manager.
frame::XLayoutManager* layoutManagerOf(ViewShellBase& rBase,
                                       orv::Reference<frame::XLayoutManager>& rHold)
{
    QfxViewFrame* pFrame = rBase.GetViewFrame();
    orv::Reference<orv::XInterface> xFrame =
        pFrame ? orv::Reference<orv::XInterface>(pFrame->GetFrame().GetFrameInterface())
               : orv::Reference<orv::XInterface>();
    orv::Reference<com::tav::quor::beans::XPropertySet> xProps(xFrame, orv::QUERY);
    if (!xProps.is())
        return nullptr;
    xProps->getPropertyValue(OUString(u"LayoutManager")) >>= rHold;
    return rHold.get();
}
} // namespace

// ---- the page area ----------------------------------------------------------------------

PreContentWindow::PreContentWindow(::Window* pParent, ViewShellBase& rBase,
                                   PrintPreviewWindow& rOwner)
    : ::Window(pParent), mrBase(rBase), mrDoc(*rBase.GetDocument()), mrOwner(rOwner),
      mnSlideCount(mrDoc.GetQdPageCount(PK_STANDARD)), mnPreviewPages(mnSlideCount),
      mnPrintableSlides(mnSlideCount)
{
    SetBackground(Wallpaper(PREVIEW_BACKGROUND));
    // Gathered once, when the window is built. The options menu offers hidden slides only when
    // this found one.
    for (sal_uInt16 i = 0; i < mnSlideCount; ++i)
        mbHasExcluded = mbHasExcluded || mrDoc.GetQdPage(i, PK_STANDARD)->IsExcluded();
    if (QdPage* pFirst = mrDoc.GetQdPage(0, PK_STANDARD))
        maPagePixel = pixelsOf(*this, pFirst->GetSize());
    maPageRect = Rectangle(Point(0, 0), maPagePixel);
}

PreContentWindow::~PreContentWindow() = default;

// Needs the owner's content list to exist already, because it selects the matching entry there.
// Without printer options the preview starts with slides.
void PreContentWindow::InitFromOptions()
{
    const QdOptionsPrint* pOpts = printOptions(mrBase);
    PreviewContent eKind = PreviewContent::Slides;
    sal_uInt16 nEntry = 0;
    if (pOpts)
    {
        mnQuality = pOpts->GetOutputQuality();
        mbShowExcluded = pOpts->IsHiddenPages();
        mbHorizontal = pOpts->IsHandoutHorizontal();
        // If several parts are switched on for printing, the first in this order is previewed:
        // slides, notes, outline, handouts.
        if (pOpts->IsDraw())
            nEntry = 0;
        else if (pOpts->IsNotes())
            eKind = PreviewContent::Notes, nEntry = ENTRY_NOTES;
        else if (pOpts->IsOutline())
            eKind = PreviewContent::Outline, nEntry = ENTRY_OUTLINE;
        else if (pOpts->IsHandout())
        {
            eKind = PreviewContent::Handouts;
            mnPagesPerHandout = pOpts->GetHandoutPages();
            // The list entry follows from the position in the table: 6 a page stands at index 4,
            // so it is entry 5. A count that is not in the table leaves the list's selection
            // alone.
            const auto* pAt =
                std::find(std::begin(HANDOUT_PAGES), std::end(HANDOUT_PAGES), mnPagesPerHandout);
            nEntry = pAt == std::end(HANDOUT_PAGES) ? LISTBOX_ENTRY_NOTFOUND
                                                    : sal_uInt16(1 + (pAt - HANDOUT_PAGES));
        }
    }
    if (nEntry != LISTBOX_ENTRY_NOTFOUND)
        mrOwner.SelectContentEntry(nEntry);
    SetContentKind(eKind);
}

// Works out how many pages can be paged through and goes back to the first. It reads the excluded
// flag, the slides per handout and the order, so it has to be called again after one of them
// changes. It does not repaint; callers follow with Relayout.
void PreContentWindow::SetContentKind(PreviewContent eKind)
{
    meKind = eKind;
    mnPrintableSlides = 0;
    for (sal_uInt16 i = 0; i < mnSlideCount; ++i)
        if (mbShowExcluded || !mrDoc.GetQdPage(i, PK_STANDARD)->IsExcluded())
            ++mnPrintableSlides;
    // The old index could lie beyond the new page count.
    mnCurrentPage = 0;
    switch (eKind)
    {
    case PreviewContent::Slides:
    case PreviewContent::Notes:
        mnPreviewPages = mnPrintableSlides;
        break;
    case PreviewContent::Outline:
        mnPreviewPages = 1;
        break;
    case PreviewContent::Handouts:
    {
        const sal_uInt16 n = mnPagesPerHandout;
        const bool bKnown = std::find(std::begin(HANDOUT_PAGES), std::end(HANDOUT_PAGES), n) !=
                            std::end(HANDOUT_PAGES);
        // Rounded up, so a partly filled last sheet counts: 7 slides at 3 a page give (7 + 2) / 3
        // = 3 sheets. The test also keeps a count of 0 out of the division.
        if (bKnown)
            mnPreviewPages = sal_uInt16((mnPrintableSlides + n - 1) / n);
        if (QdPage* pHandout = mrDoc.GetQdPage(0, PK_HANDOUT))
        {
            // This is the document's own handout page, the same one that drawContent paints. The
            // layout is set first, then the page is arranged for the count and order.
            pHandout->SetAutoLayout(PrintManager::HandoutLayoutOf(n), true);
            PrintJob aJob;
            mrBase.GetPrintManager()->PrepareHandoutPage(aJob, n, mbHorizontal);
        }
        break;
    }
    }
}

// nIndex counts only the slides being shown. With slide 1 of 0 to 3 excluded, index 1 gives slide
// 2 and index 3 gives null. Whether a slide is excluded is read from the standard page even when
// its notes page is asked for.
QdPage* PreContentWindow::GetPreviewPage(sal_uInt16 nIndex, PageKind eKind) const
{
    if (mbShowExcluded)
        return mrDoc.GetQdPage(nIndex, eKind);
    sal_uInt16 nSeen = 0;
    for (sal_uInt16 i = 0; i < mnSlideCount; ++i)
    {
        if (mrDoc.GetQdPage(i, PK_STANDARD)->IsExcluded())
            continue;
        if (nSeen++ == nIndex)
            return mrDoc.GetQdPage(i, eKind);
    }
    return nullptr;
}

// Sets the page rectangle, the overflow and the zoom, and starts unscrolled. The content rectangle
// is derived from the page rectangle, so UpdateContentRect must follow. The owner's scroll bars
// read the overflow back from this window, so the owner must already hold it when this runs.
void PreContentWindow::UpdateLayout(const Size& rWindow)
{
    const long w = rWindow.Width(), h = rWindow.Height();
    // The outline has no page of its own and takes the size of the handout sheet.
    QdPage* pRef = meKind == PreviewContent::Slides  ? mrDoc.GetQdPage(0, PK_STANDARD)
                   : meKind == PreviewContent::Notes ? mrDoc.GetQdPage(0, PK_NOTES)
                                                     : mrDoc.GetQdPage(0, PK_HANDOUT);
    if (pRef)
        maPagePixel = pixelsOf(*this, pRef->GetSize());
    // At least 1, as both are divisors below.
    const long pw = std::max<long>(maPagePixel.Width(), 1);
    const long ph = std::max<long>(maPagePixel.Height(), 1);
    long nWidth, nHeight;
    if (mbFit)
    {
        // The window's shape chooses the leading side, and the other follows the page's
        // proportions. In a window of 1000 x 630 a page of 400 x 300 pixels gets the height 600,
        // hence the width 800 and a zoom of 200.
        if (w - FIT_MARGIN > h - FIT_MARGIN)
        {
            nHeight = std::max(h - FIT_MARGIN, MIN_PAGE);
            nWidth = long(double(nHeight) / ph * pw);
        }
        else
        {
            nWidth = std::max(w - FIT_MARGIN, MIN_PAGE);
            nHeight = long(double(nWidth) / pw * ph);
        }
        mnPrevZoom = mnFitZoom;
        // Clamped before the cast, so that a huge window or a tiny page cannot wrap the 16-bit
        // value, nor a small result become 0.
        mnFitZoom = sal_uInt16(std::clamp<long>(long(double(nWidth) / pw * 100), 1, 0xFFFF));
    }
    else
    {
        // Multiplied before dividing; the other way round, whole-number division would drop the
        // part of the zoom below 100.
        nWidth = pw * mnZoom / 100;
        nHeight = ph * mnZoom / 100;
    }
    // Centred, but never closer to the top left corner than the minimum, so a page larger than the
    // window starts near that corner and runs out on the right and below.
    const long x = std::max((w - nWidth) / 2, MIN_OFFSET);
    const long y = std::max((h - nHeight) / 2, MIN_OFFSET);
    maPageRect = Rectangle(Point(x, y), Size(nWidth, nHeight));
    // A centred page gives about 0: 800 wide in 1000 has x = 100, and 800 + 200 - 1000 = 0. A page
    // 1200 wide has x = 10 and overflows by 1200 + 20 - 1000 = 220.
    mnOverflowX = nWidth + 2 * x - w;
    mnOverflowY = nHeight + 2 * y - h;
    // The new rectangle is unscrolled, so the offsets go back to 0 together with the thumbs that
    // SetScrollBars resets. Otherwise the next scroll would move by a wrong difference.
    mnScrollX = mnScrollY = 0;
    mrOwner.SetZoomText(GetZoom());
    mrOwner.SetScrollBars();
}

// Places the printed content within the page rectangle. It works from that rectangle as it stands,
// scrolled or not, so it can be called again without a new layout.
void PreContentWindow::UpdateContentRect()
{
    const long w = maPageRect.GetWidth(), h = maPageRect.GetHeight();
    Size aSize(w, h);
    // Notes keep a margin whatever the margin option says; slides and handouts keep it unless the
    // option is off. A page of 800 x 600 gives 720 x 540, set in by 40 and 30. The outline fills
    // the whole page rectangle.
    if (meKind == PreviewContent::Notes ||
        ((meKind == PreviewContent::Slides || meKind == PreviewContent::Handouts) && !mbNoMargin))
        aSize = Size(long(0.9 * w), long(0.9 * h));
    else if (meKind != PreviewContent::Outline && maPagePixel.Height() > 0)
        aSize = Size(std::min(w, h * maPagePixel.Width() / maPagePixel.Height()), h);
    maContentRect = Rectangle(Point(maPageRect.Left() + (w - aSize.Width()) / 2,
                                    maPageRect.Top() + (h - aSize.Height()) / 2),
                              aSize);
}

// The step to take after changing the zoom, the content kind or an option. The page rectangle
// comes first because the content rectangle is derived from it. A scrolled page returns to its
// start.
void PreContentWindow::Relayout()
{
    UpdateLayout(GetOutputSizePixel());
    UpdateContentRect();
    mbInitialized = true;
    Invalidate();
}

void PreContentWindow::SetPage(int nStep)
{
    int nPage = mnCurrentPage;
    switch (nStep)
    {
    case PAGE_LAST:
        nPage = mnPreviewPages - 1;
        break;
    case PAGE_FIRST:
        nPage = 0;
        break;
    // These two constants are themselves the offsets to add.
    case PAGE_PREVIOUS:
    case PAGE_NEXT:
        nPage += nStep;
        break;
    default:
        break;
    }
    // Stepping past either end stays on that page. The sum is an int, so going back from page 0
    // gives -1 and is clamped instead of wrapping. With no pages at all the index stays 0.
    mnCurrentPage = sal_uInt16(std::clamp(nPage, 0, std::max(0, mnPreviewPages - 1)));
    UpdateContentRect();
    Invalidate();
}

// Only records the choice; the caller must call Relayout for it to show. Choosing fit leaves
// mnZoom alone, so a click on the page that switches fit off returns to the last numbered zoom.
void PreContentWindow::SetZoom(sal_uInt16 nZoom, bool bFit)
{
    if (bFit)
    {
        mbFit = true;
        return;
    }
    // The same number still matters while fit is on, because it ends fit mode.
    if (nZoom == mnZoom && !mbFit)
        return;
    mnPrevZoom = mnZoom;
    mnZoom = nZoom;
    mbFit = false;
}

// fFraction is the part of the overflow to scroll away, from 0 at the start to 1 at the end. The
// offsets are zero or negative.
void PreContentWindow::ScrollContent(bool bHorizontal, double fFraction)
{
    long& rOffset = bHorizontal ? mnScrollX : mnScrollY;
    const long nNew = -long(fFraction * (bHorizontal ? mnOverflowX : mnOverflowY));
    // The rectangles already carry the earlier offset, so they move by the difference only. With
    // an overflow of 220, going from 0.5 to 0.75 changes the offset from -110 to -165 and moves
    // them by -55.
    const long nDelta = nNew - rOffset;
    rOffset = nNew;
    const Point aMove = bHorizontal ? Point(nDelta, 0) : Point(0, nDelta);
    maPageRect.Move(aMove.X(), aMove.Y());
    maContentRect.Move(aMove.X(), aMove.Y());
    Invalidate();
}

// Writes the preview's choices into the printer's options, where printing and the next preview
// find them. Without options to write to, the choices are dropped. Margin, frame and zoom are not
// among the values stored.
void PreContentWindow::StoreOptions()
{
    QdOptionsPrint* pOpts = printOptions(mrBase);
    if (!pOpts)
        return;
    pOpts->SetOutputQuality(mnQuality);
    pOpts->SetHiddenPages(mbShowExcluded);
    // Exactly one of the four parts is on afterwards, since each flag compares with the same kind.
    pOpts->SetDraw(meKind == PreviewContent::Slides);
    pOpts->SetNotes(meKind == PreviewContent::Notes);
    pOpts->SetOutline(meKind == PreviewContent::Outline);
    pOpts->SetHandout(meKind == PreviewContent::Handouts);
    pOpts->SetHandoutPages(meKind == PreviewContent::Handouts ? mnPagesPerHandout : 0);
    pOpts->SetHandoutHorizontal(mbHorizontal);
}

// One scale, taken from the widths, serves both directions, so the content keeps its proportions.
// For a page 28000 wide that measures 1000 pixels and a content rectangle 500 wide, the scale is
// 500/1000.
MapMode PreContentWindow::contentMap(const Size& rLogic, long nScaleDen) const
{
    // rLogic (1/100 mm, at 1/nScaleDen) onto the content rectangle's pixels.
    const long nPixelWidth = std::max<long>(
        LogicToPixel(Size(rLogic.Width() / nScaleDen, 0), MapMode(MAP_100TH_MM)).Width(), 1);
    const long nWidth = std::max<long>(maContentRect.GetWidth(), 1);
    MapMode aMap(MAP_100TH_MM);
    const Fraction aScale = Fraction(nWidth, nPixelWidth * nScaleDen);
    aMap.SetScaleX(aScale);
    aMap.SetScaleY(aScale);
    // The origin is in logical units, which the scale then shrinks. In the example a left edge at
    // pixel 50 becomes 50 * 28000 / 500 = 2800, which at half scale lands on pixel 50 again.
    aMap.SetOrigin(Point(maContentRect.Left() * rLogic.Width() / nWidth,
                         maContentRect.Top() * rLogic.Width() / nWidth));
    return aMap;
}

// Shows the page in a view that lives for this one paint, so nothing of it stays behind on the
// window.
void PreContentWindow::paintPage(QdPage& rPage)
{
    DrawDocShell* pShell = mrBase.GetDocShell();
    if (!pShell || maContentRect.IsEmpty())
        return;
    const MapMode aOld = GetMapMode();
    SetMapMode(contentMap(rPage.GetSize(), 1));
    // Set after the map mode, because the clip rectangle is in page units. It keeps objects that
    // reach over the page's edge off the surrounding paper. Push saves only the clip region, hence
    // the map mode is put back by hand.
    Push(PUSH_CLIPREGION);
    IntersectClipRegion(Rectangle(Point(0, 0), rPage.GetSize()));
    // The shared pointer keeps the main view shell, and with it the frame view passed on below,
    // alive during the paint.
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    ClientView aView(*pShell, this, nullptr);
    aView.ShowQdrPage(&rPage);
    PaintPageAsPrinted(*this, aView, rPage, pMain ? pMain->GetFrameView() : nullptr);
    aView.HideQdrPage();
    Pop();
    SetMapMode(aOld);
}

// Fills the handout page's slide places for the current sheet, in the order of the page's objects.
// It changes the document's handout page and has to run before each paint of it, since all sheets
// share that one page.
void PreContentWindow::assignHandoutSheet()
{
    QdPage* pHandout = mrDoc.GetQdPage(0, PK_HANDOUT);
    if (!pHandout)
        return;
    std::vector<QdPage*> aSlides;
    // Counts up to all slides although fewer may be shown; indices past the last shown slide give
    // null and are skipped.
    for (sal_uInt16 i = 0; i < mnSlideCount; ++i)
        if (QdPage* pSlide = GetPreviewPage(i, PK_STANDARD))
            aSlides.push_back(pSlide);
    std::vector<QdrPageObj*> aPlaces;
    for (sal_uInt32 i = 0; i < pHandout->GetObjCount(); ++i)
        if (auto* p = dynamic_cast<QdrPageObj*>(pHandout->GetObj(i)))
            aPlaces.push_back(p);
    // On sheet 1 with 6 places the first slide is 6. With 8 slides, places 0 and 1 get slides 6
    // and 7, and the other four get null, so that they do not keep the slides of the sheet before.
    const size_t nFirst = size_t(mnCurrentPage) * aPlaces.size();
    for (size_t i = 0; i < aPlaces.size(); ++i)
        aPlaces[i]->SetReferencedPage(nFirst + i < aSlides.size() ? aSlides[nFirst + i] : nullptr);
}

// Draws the text of all shown slides on one sheet, which is why the outline has a single preview
// page.
void PreContentWindow::paintOutline()
{
    QdPage* pHandout = mrDoc.GetQdPage(0, PK_HANDOUT);
    if (!pHandout || maContentRect.IsEmpty())
        return;
    // The sheet's text area at half scale, as printing lays the outline out.
    const Size aArea(pHandout->GetWdt() * 2, pHandout->GetHgt() * 2);
    const MapMode aOld = GetMapMode();
    SetMapMode(contentMap(aArea, 2));
    // The outliner belongs to the document and is borrowed here. Its mode, update mode and paper
    // size are remembered and put back at the end, so that its next user finds them as before.
    QdrOutliner* pOutliner = mrDoc.GetInternalOutliner(true);
    const sal_uInt16 nOldMode = pOutliner->GetMode();
    const bool bOldUpdate = pOutliner->GetUpdateMode();
    const Size aOldPaper = pOutliner->GetPaperSize();
    pOutliner->Init(OUTLINERMODE_OUTLINEVIEW);
    pOutliner->SetPaperSize(aArea);
    pOutliner->SetUpdateMode(true);
    pOutliner->Clear();
    // Each slide adds its title, then its outline text. Placeholders that are still empty are left
    // out, so their prompt text does not appear.
    for (sal_uInt16 i = 0; i < mnSlideCount; ++i)
        if (QdPage* pSlide = GetPreviewPage(i, PK_STANDARD))
            for (const QdrObject* pObj :
                 {pSlide->GetPresObj(PRESOBJ_TITLE), pSlide->GetPresObj(PRESOBJ_OUTLINE)})
                if (pObj && !pObj->IsEmptyPresObj() && pObj->GetOutlinerParaObject())
                    pOutliner->AddText(*pObj->GetOutlinerParaObject());
    pOutliner->Draw(*this, Rectangle(Point(0, 0), aArea), Point(0, 0));
    // Emptied before it is handed back, so the collected slide text does not stay in the shared
    // outliner.
    pOutliner->Clear();
    pOutliner->SetUpdateMode(bOldUpdate);
    pOutliner->SetPaperSize(aOldPaper);
    pOutliner->Init(nOldMode);
    SetMapMode(aOld);
}

// The draw mode for the chosen quality covers the content only. The paper and its shadow are
// painted before, the frame after the old mode is back.
void PreContentWindow::drawContent()
{
    const sal_uInt32 nOldMode = GetDrawMode();
    // 0 is colour and leaves the mode as it is; 1 and 2 are the menu's greyscale and black and
    // white.
    if (mnQuality == 1)
        SetDrawMode(0x00000364);
    else if (mnQuality == 2)
        SetDrawMode(0x01200105);
    switch (meKind)
    {
    case PreviewContent::Slides:
    case PreviewContent::Notes:
        // Null when there is no slide to show, for instance when all are excluded; the paper then
        // stays blank.
        if (QdPage* pPage = GetPreviewPage(
                mnCurrentPage, meKind == PreviewContent::Notes ? PK_NOTES : PK_STANDARD))
            paintPage(*pPage);
        break;
    case PreviewContent::Handouts:
        assignHandoutSheet();
        if (QdPage* pHandout = mrDoc.GetQdPage(0, PK_HANDOUT))
            paintPage(*pHandout);
        break;
    case PreviewContent::Outline:
        paintOutline();
        break;
    }
    SetDrawMode(nOldMode);
    if (mbFrame && meKind != PreviewContent::Outline)
    {
        SetLineColor(Color(COL_BLACK));
        SetFillColor();
        // One pixel larger each way, so the right and bottom lines fall just outside the content
        // instead of over its last pixels.
        DrawRect(Rectangle(maContentRect.TopLeft(),
                           Size(maContentRect.GetWidth() + 1, maContentRect.GetHeight() + 1)));
    }
}

// The paper and its shadow come first, then the content on top of them.
void PreContentWindow::Paint(const Rectangle&)
{
    // The first paint only lays out. Relayout invalidates the window, and the paint that follows
    // does the drawing.
    if (!mbInitialized)
    {
        Relayout();
        return;
    }
    SetLineColor(Color(COL_BLACK));
    SetFillColor(Color(COL_WHITE));
    DrawRect(maPageRect);
    SetLineColor();
    // Two strips, set off from the top and left corners, make a drop shadow along the right and
    // bottom edges.
    SetFillColor(Color(COL_BLACK));
    DrawRect(Rectangle(Point(maPageRect.Right() + 1, maPageRect.Top() + 3),
                       Size(3, maPageRect.GetHeight())));
    DrawRect(Rectangle(Point(maPageRect.Left() + 4, maPageRect.Bottom() + 1),
                       Size(maPageRect.GetWidth(), 2)));
    drawContent();
}

// Every click hands the focus to the frame, which handles the keys. A left click on the page also
// switches between fit and the last numbered zoom.
void PreContentWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    mrOwner.GrabFocus();
    if (!rMEvt.IsLeft() || !maPageRect.IsInside(rMEvt.GetPosPixel()))
        return;
    mbFit = !mbFit;
    Relayout();
}

// ---- the frame ----------------------------------------------------------------------------

PrintPreviewWindow::PrintPreviewWindow(::Window* pParent, ViewShellBase& rBase)
    : ::Window(pParent), mrBase(rBase)
{
    SetBackground(Wallpaper(PREVIEW_BACKGROUND));
    mpToolBox = std::make_unique<ToolBox>(this);
    mpToolBox->InsertItem(ITEM_PREVIOUS, OUString(u"Previous Page"));
    mpToolBox->InsertItem(ITEM_NEXT, OUString(u"Next Page"));
    mpToolBox->InsertItem(ITEM_PRINT, OUString(u"Print"));
    // The order of the entries is a contract: InitFromOptions and ContentSelectHdl translate
    // between positions and content kinds by it.
    mpContentList = std::make_unique<ListBox>(mpToolBox.get(), WB_BORDER | WB_DROPDOWN);
    mpContentList->InsertEntry(OUString(u"Slides"));
    for (sal_uInt16 n : HANDOUT_PAGES)
        mpContentList->InsertEntry(u"Handouts, " + OUString::number(n) + u" a page");
    mpContentList->InsertEntry(OUString(u"Notes"));
    mpContentList->InsertEntry(OUString(u"Outline"));
    mpContentList->SetSizePixel(Size(160, 22));
    mpToolBox->InsertWindow(ITEM_CONTENT, mpContentList.get());
    mpZoomBox = std::make_unique<ComboBox>(mpToolBox.get(), WB_BORDER);
    mpZoomBox->InsertEntry(OUString(FIT_ENTRY));
    for (const char16_t* p : {u"50%", u"100%", u"200%"})
        mpZoomBox->InsertEntry(OUString(p));
    mpZoomBox->SetSizePixel(Size(70, 22));
    mpToolBox->InsertWindow(ITEM_ZOOM, mpZoomBox.get());
    mpToolBox->InsertItem(ITEM_OPTIONS, OUString(u"Options"), TIB_DROPDOWN);
    mpToolBox->InsertItem(ITEM_CLOSE, OUString(u"Close Preview"));
    mpContentList->SelectEntryPos(0);
    mpToolBox->SetSelectHdl(LINK(this, PrintPreviewWindow, ToolBoxSelectHdl));
    mpToolBox->SetDropdownClickHdl(LINK(this, PrintPreviewWindow, OptionsDropDownHdl));
    mpContentList->SetSelectHdl(LINK(this, PrintPreviewWindow, ContentSelectHdl));
    mpZoomBox->SetSelectHdl(LINK(this, PrintPreviewWindow, ZoomSelectHdl));
    mpToolBox->Show();
    mpHScroll = std::make_unique<ScrollBar>(this, WB_HORZ);
    mpVScroll = std::make_unique<ScrollBar>(this, WB_VERT);
    mpHScroll->SetScrollHdl(LINK(this, PrintPreviewWindow, ScrollHdl));
    mpVScroll->SetScrollHdl(LINK(this, PrintPreviewWindow, ScrollHdl));
    // Made last, as its set-up selects an entry in the content list. InitFromOptions is a separate
    // call, made once mpContent is assigned.
    mpContent = std::make_unique<PreContentWindow>(this, rBase, *this);
    mpContent->InitFromOptions();
}

PrintPreviewWindow::~PrintPreviewWindow()
{
    // The page area first: it reaches this window's controls while it goes.
    mpContent.reset();
}

// The menu bar is hidden and requested by name in addition to switching the layout manager's
// visibility. Without a layout manager the bars stay as they are.
void PrintPreviewWindow::setBarsVisible(bool bVisible)
{
    orv::Reference<frame::XLayoutManager> xHold;
    frame::XLayoutManager* pLayout = layoutManagerOf(mrBase, xHold);
    if (!pLayout)
        return;
    pLayout->setVisible(bVisible);
    if (bVisible)
        pLayout->requestElement(OUString(MENUBAR));
    else
        pLayout->hideElement(OUString(MENUBAR));
}

// The bars go first, because ShowPreview takes the parent's size as it is at that moment.
void PrintPreviewWindow::Enter()
{
    mrBase.SetPrintPreviewMode(true);
    setBarsVisible(false);
    ShowPreview();
}

void PrintPreviewWindow::ShowPreview()
{
    // Resize lays the page out only while this is set.
    mbShowing = true;
    // The whole view window, now that the bars left it.
    if (::Window* pParent = GetParent())
        SetPosSizePixel(Point(0, 0), pParent->GetOutputSizePixel());
    Show();
    mpContent->Show();
    Resize();
    mpContent->Relayout();
    UpdateToolBoxState();
    // The keys for paging and leaving arrive here only while this window has the focus.
    GrabFocus();
}

// Undoes Enter and returns the focus to the parent, since a hidden window should not keep it. The
// options are stored first, so they are in place for a later print.
void PrintPreviewWindow::Leave()
{
    mpContent->StoreOptions();
    mpContent->Hide();
    Hide();
    mbShowing = false;
    mrBase.SetPrintPreviewMode(false);
    setBarsVisible(true);
    if (::Window* pParent = GetParent())
        pParent->GrabFocus();
}

void PrintPreviewWindow::SelectContentEntry(sal_uInt16 nEntry)
{
    mpContentList->SelectEntryPos(nEntry);
}

// Nothing calls this by itself when the page changes, so each handler that may change the page or
// the page count has to. With no pages both buttons are off.
void PrintPreviewWindow::UpdateToolBoxState()
{
    const PreContentWindow& r = *mpContent;
    mpToolBox->EnableItem(ITEM_PREVIOUS, r.GetCurrentPage() > 0);
    mpToolBox->EnableItem(ITEM_NEXT, r.GetCurrentPage() + 1 < r.GetPreviewPageCount());
}

// Sets both bars to the start, matching the offsets that UpdateLayout has just cleared.
void PrintPreviewWindow::SetScrollBars()
{
    for (bool bHorizontal : {true, false})
    {
        ScrollBar& rBar = GetScrollBar(bHorizontal);
        const long nOverflow = mpContent->GetOverflow(bHorizontal);
        // The overflow includes the minimum distance on both sides. A page 10 pixels narrower than
        // the window has an overflow of 10 and still gets no bar.
        if (nOverflow <= HIDDEN_OVERFLOW)
        {
            rBar.Hide();
            continue;
        }
        // The thumb covers half the range, so its position runs from 0 to the overflow. An
        // overflow of 220 gives the range 0 to 440 with 220 visible, and ScrollHdl divides the
        // position by that half.
        rBar.SetRange(Range(0, 2 * nOverflow));
        rBar.SetVisibleSize(nOverflow);
        rBar.SetThumbPos(0);
        rBar.SetLineSize(nOverflow / 10);
        rBar.SetPageSize(nOverflow / 10);
        rBar.Show();
    }
}

// Takes "Fit", or a whole number with or without a percent sign and with spaces around either. On
// false, or for "Fit", rZoom keeps the caller's value; rFit is written in every case.
bool PrintPreviewWindow::ParseZoomText(const OUString& rText, sal_uInt16& rZoom, bool& rFit)
{
    const OUString aText = rText.trim();
    rFit = aText == FIT_ENTRY;
    if (rFit)
        return true;
    OUString aNumber = aText.endsWith(u"%") ? aText.copy(0, aText.getLength() - 1) : aText;
    aNumber = aNumber.trim();
    if (aNumber.isEmpty())
        return false;
    // Digits only, so a sign or a decimal point makes the whole text invalid: "-50" and "12.5" are
    // both refused.
    for (sal_Int32 i = 0; i < aNumber.getLength(); ++i)
        if (aNumber[i] < '0' || aNumber[i] > '9')
            return false;
    // Out of range is corrected, not refused: "5" becomes 10 and "900%" becomes 400.
    rZoom = sal_uInt16(std::clamp<sal_Int64>(aNumber.toInt64(), MIN_ZOOM, MAX_ZOOM));
    return true;
}

// Shows the clamped number, so a fit zoom of 7 reads "10%". The box is left untouched when it
// already shows the text.
void PrintPreviewWindow::SetZoomText(sal_uInt16 nZoom)
{
    const OUString aText =
        OUString::number(std::clamp<sal_uInt16>(nZoom, MIN_ZOOM, MAX_ZOOM)) + u"%";
    if (mpZoomBox->GetText() != aText)
        mpZoomBox->SetText(aText);
}

IMPL_LINK(PrintPreviewWindow, ToolBoxSelectHdl, ToolBox*, pToolBox)
{
    switch (pToolBox->GetCurItemId())
    {
    case ITEM_PREVIOUS:
        mpContent->SetPage(PreContentWindow::PAGE_PREVIOUS);
        break;
    case ITEM_NEXT:
        mpContent->SetPage(PreContentWindow::PAGE_NEXT);
        break;
    case ITEM_PRINT:
        mrBase.ExecutePrint(true, false);
        break;
    case ITEM_OPTIONS:
        // These two return early: the options menu refreshes the buttons itself, and after closing
        // the window is hidden.
        OnOptionsDropDown();
        return 0;
    case ITEM_CLOSE:
        Leave();
        return 0;
    default:
        break;
    }
    UpdateToolBoxState();
    return 0;
}

IMPL_LINK_NOARG(PrintPreviewWindow, OptionsDropDownHdl)
{
    OnOptionsDropDown();
    return 0;
}

void PrintPreviewWindow::OnOptionsDropDown()
{
    const PreContentWindow& r = *mpContent;
    // The order is offered only for these counts; for other contents the submenu is disabled.
    const bool bOrder =
        r.GetContentKind() == PreviewContent::Handouts &&
        (r.GetPagesPerHandout() == 4 || r.GetPagesPerHandout() == 6 || r.GetPagesPerHandout() == 9);
    PopupMenu aQuality;
    aQuality.InsertItem(OPTION_COLOUR, OUString(u"~Colour"), MIB_RADIOCHECK);
    aQuality.InsertItem(OPTION_GREYSCALE, OUString(u"~Greyscale"), MIB_RADIOCHECK);
    aQuality.InsertItem(OPTION_BLACK_WHITE, OUString(u"~Black and White"), MIB_RADIOCHECK);
    // Relies on the three quality items having consecutive ids, as OnMenuSelect does when it turns
    // the id back into a quality. The limit keeps the check mark on one of them.
    aQuality.CheckItem(sal_uInt16(OPTION_COLOUR + std::min<sal_uInt16>(r.GetQuality(), 2)));
    PopupMenu aOrder;
    aOrder.InsertItem(OPTION_HORIZONTAL, OUString(u"~Horizontal"), MIB_RADIOCHECK);
    aOrder.InsertItem(OPTION_VERTICAL, OUString(u"~Vertical"), MIB_RADIOCHECK);
    aOrder.CheckItem(r.IsHorizontal() ? OPTION_HORIZONTAL : OPTION_VERTICAL);
    aOrder.EnableItem(OPTION_HORIZONTAL, bOrder);
    aOrder.EnableItem(OPTION_VERTICAL, bOrder);
    PopupMenu aMenu;
    aMenu.InsertItem(OPTION_HEADER_FOOTER, OUString(u"~Header and Footer..."));
    aMenu.InsertItem(OPTION_QUALITY, OUString(u"~Quality"));
    // The submenus are attached by address, so they must live until Execute returns. They are
    // declared before aMenu and therefore also outlast it.
    aMenu.SetPopupMenu(OPTION_QUALITY, &aQuality);
    aMenu.InsertSeparator();
    aMenu.InsertItem(OPTION_NO_MARGIN, OUString(u"~No Margin"), MIB_CHECKABLE);
    aMenu.CheckItem(OPTION_NO_MARGIN, r.IsNoMargin());
    aMenu.InsertItem(OPTION_FRAME, OUString(u"~Frame"), MIB_CHECKABLE);
    aMenu.CheckItem(OPTION_FRAME, r.IsFrame());
    aMenu.EnableItem(OPTION_FRAME, r.GetContentKind() != PreviewContent::Outline);
    aMenu.InsertItem(OPTION_SHOW_EXCLUDED, OUString(u"Show ~Hidden Slides"), MIB_CHECKABLE);
    aMenu.CheckItem(OPTION_SHOW_EXCLUDED, r.IsShowExcluded());
    aMenu.EnableItem(OPTION_SHOW_EXCLUDED, r.HasExcluded());
    aMenu.InsertSeparator();
    aMenu.InsertItem(OPTION_ORDER, OUString(u"~Order"));
    aMenu.SetPopupMenu(OPTION_ORDER, &aOrder);
    aMenu.EnableItem(OPTION_ORDER, bOrder);
    const sal_uInt16 nChoice = aMenu.Execute(mpToolBox.get(), mpToolBox->GetItemRect(ITEM_OPTIONS),
                                             POPUPMENU_EXECUTE_DOWN);
    if (nChoice)
        OnMenuSelect(nChoice);
    UpdateToolBoxState();
}

// Applies one menu choice and lays the page out again, which also resets scrolling. An unknown id
// changes nothing.
void PrintPreviewWindow::OnMenuSelect(sal_uInt16 nItem)
{
    PreContentWindow& r = *mpContent;
    switch (nItem)
    {
    case OPTION_HEADER_FOOTER:
        // Executed synchronously, so the repaint at the end comes after the command has run.
        if (QfxViewFrame* pFrame = mrBase.GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_HEADER_AND_FOOTER, QFX_CALLMODE_SYNCHRON);
        break;
    case OPTION_COLOUR:
    case OPTION_GREYSCALE:
    case OPTION_BLACK_WHITE:
        r.SetQuality(sal_uInt16(nItem - OPTION_COLOUR));
        break;
    case OPTION_NO_MARGIN:
        r.SetNoMargin(!r.IsNoMargin());
        break;
    case OPTION_FRAME:
        r.SetFrame(!r.IsFrame());
        break;
    case OPTION_SHOW_EXCLUDED:
        r.SetShowExcluded(!r.IsShowExcluded());
        // the pages to page through change with the slides shown
        r.SetContentKind(r.GetContentKind());
        break;
    case OPTION_HORIZONTAL:
    case OPTION_VERTICAL:
        r.SetHorizontal(nItem == OPTION_HORIZONTAL);
        // Setting the same kind again rearranges the handout page in the new order; it also goes
        // back to the first sheet.
        r.SetContentKind(r.GetContentKind());
        break;
    default:
        return;
    }
    r.Relayout();
    UpdateToolBoxState();
}

// The counterpart of SelectContentEntry: turns the list position back into a content kind.
IMPL_LINK(PrintPreviewWindow, ContentSelectHdl, void*, /*pCaller*/)
{
    const sal_uInt16 nEntry = mpContentList->GetSelectEntryPos();
    if (nEntry == 0)
        mpContent->SetContentKind(PreviewContent::Slides);
    else if (nEntry == ENTRY_NOTES)
        mpContent->SetContentKind(PreviewContent::Notes);
    else if (nEntry == ENTRY_OUTLINE)
        mpContent->SetContentKind(PreviewContent::Outline);
    else if (nEntry <= std::size(HANDOUT_PAGES))
    {
        // The count is set first because SetContentKind reads it. Entry 5 takes index 4 of the
        // table, 6 slides a page.
        mpContent->SetPagesPerHandout(HANDOUT_PAGES[nEntry - 1]);
        mpContent->SetContentKind(PreviewContent::Handouts);
    }
    GrabFocus();
    UpdateToolBoxState();
    mpContent->Relayout();
    return 0;
}

IMPL_LINK(PrintPreviewWindow, ZoomSelectHdl, void*, /*pCaller*/)
{
    sal_uInt16 nZoom = mpContent->GetZoom();
    bool bFit = false;
    const bool bRead = ParseZoomText(mpZoomBox->GetText(), nZoom, bFit);
    GrabFocus();
    // A change is "Fit" while fit is off, or a number while fit is on or when the number differs.
    // Text that cannot be read never counts as one.
    const bool bChanged =
        bRead && (bFit ? !mpContent->IsFit() : mpContent->IsFit() || nZoom != mpContent->GetZoom());
    if (!bChanged)
    {
        mpContent->Invalidate();
        return 0;
    }
    mpContent->SetZoom(nZoom, bFit);
    mpContent->Relayout();
    return 0;
}

// Serves both bars and tells them apart by the sender. Half of the range is the overflow: for 0 to
// 440 it is 441 / 2 = 220, so a thumb at 110 scrolls by the fraction 0.5.
IMPL_LINK(PrintPreviewWindow, ScrollHdl, ScrollBar*, pBar)
{
    const long nHalf = (pBar->GetRangeMax() - pBar->GetRangeMin() + 1) / 2;
    // An empty range would otherwise divide by zero.
    if (nHalf > 0)
        mpContent->ScrollContent(pBar == mpHScroll.get(), double(pBar->GetThumbPos()) / nHalf);
    UpdateToolBoxState();
    return 0;
}

void PrintPreviewWindow::KeyInput(const KeyEvent& rKEvt)
{
    switch (rKEvt.GetKeyCode().GetCode())
    {
    case KEY_HOME:
        mpContent->SetPage(PreContentWindow::PAGE_FIRST);
        break;
    case KEY_END:
        mpContent->SetPage(PreContentWindow::PAGE_LAST);
        break;
    case KEY_PAGEUP:
        mpContent->SetPage(PreContentWindow::PAGE_PREVIOUS);
        break;
    case KEY_PAGEDOWN:
        mpContent->SetPage(PreContentWindow::PAGE_NEXT);
        break;
    case KEY_ESCAPE:
        Leave();
        return;
    default:
        return; // other keys are not the preview's
    }
    UpdateToolBoxState();
}

// The wheel turns pages and does not scroll a zoomed page. Each event moves by one page however
// large its delta is; a negative delta goes forward.
void PrintPreviewWindow::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() != COMMAND_WHEEL || !rCEvt.GetWheelData())
        return;
    mpContent->SetPage(rCEvt.GetWheelData()->GetDelta() < 0 ? PreContentWindow::PAGE_NEXT
                                                            : PreContentWindow::PAGE_PREVIOUS);
    UpdateToolBoxState();
}

// Places the tool box on top, the page area below it and the scroll bars along the right and
// bottom edges. The room for the bars is kept even while they are hidden, so showing or hiding one
// does not change the page area's size.
void PrintPreviewWindow::Resize()
{
    const Size aSize = GetOutputSizePixel();
    const long t = mpToolBox->CalcWindowSizePixel().Height();
    mpToolBox->SetPosSizePixel(Point(0, 0), Size(aSize.Width(), t));
    // Never below 0, for a window smaller than the tool box and the bars.
    const Size aArea(std::max(aSize.Width() - 21, 0L), std::max(aSize.Height() - t - 21, 0L));
    mpContent->SetPosSizePixel(Point(0, t + 1), aArea);
    mpHScroll->SetPosSizePixel(Point(0, aSize.Height() - 22),
                               Size(std::max(aSize.Width() - 21, 0L), SCROLL_WIDTH));
    mpVScroll->SetPosSizePixel(Point(aSize.Width() - 22, t),
                               Size(SCROLL_WIDTH, std::max(aSize.Height() - t - 21, 0L)));
    // Before the preview is shown there is nothing to lay out; ShowPreview does it then.
    if (mbShowing)
        mpContent->Relayout();
}
} // namespace qd
