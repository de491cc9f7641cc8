// The page layouts of a print job: the outline flowed over sheets, handouts of several slides
// a sheet, and slides or notes pages one a sheet (fit, tiled, cut at the paper's edge, spread
// over several sheets, or two a sheet as a booklet). Lengths are in 1/100 mm, the printer's
// map mode while a job runs.

#include <printnav/printmanager.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/optpoolitems.hxx>
#include <modulebase/qdresid.hxx>
#include <view/drawview.hxx>
#include <view/outliner.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/printer.hxx>
#include <appframe/progress.hxx>
#include <guikit/msgbox.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/xitems.hxx>

#include <algorithm>

using rtl::OUString;

namespace qd
{
namespace
{
// Turns the page selection of a print job into sheets on the printer. PrintSheetSection and
// PrintHandout settle paper bin and orientation, shift or scale the printer's map mode and collect
// the pages through selectedPages; PrintOutline walks the pages itself and flows their text. Page
// content ends in redraw, which paints the marked objects or, through PaintPageAsPrinted, the
// whole page. The printer's map mode is the shared state: sizes convert with the mode set at that
// moment, so the methods measure after setting it and put the old one back. PrepareHandoutPage
// lays out the places that PrintHandout fills, so it belongs before it.
constexpr sal_uInt16 STR_PRINT_ORIENTATION = 20333;
constexpr sal_uInt16 STR_STATUS_SLIDE = 20361;
constexpr sal_uInt16 STR_STATUS_NOTES = 20362;
constexpr sal_uInt16 STR_STATUS_HANDOUT = 20363;
constexpr sal_uInt16 STR_STATUS_OUTLINE = 20364;
// Marks the blank half of a booklet sheet; it is no valid page index.
constexpr sal_uInt16 NO_PAGE = 0xFFFF;
// The space between tiles: 500 units of 1/100 mm, 5 mm at full scale.
constexpr long TILE_GAP = 500;
constexpr sal_uInt16 OUTLINE_MODE_OUTLINEVIEW = 4;
constexpr int NOTE_LINES = 7;

bool layerBit(const LayerSet& rSet, QdrLayerID nId)
{
    // One bit a layer, eight to a byte: layer 10 is bit 2 of byte 1.
    return (rSet[nId >> 3] >> (nId & 7)) & 1;
}

// The layers the frame view shows and prints; without one every layer counts.
bool onPrintedLayer(const QdrObject& rObj, const QdDrawDocument& rDoc, const FrameView* pView)
{
    // An object whose layer the document does not know counts as printed as well.
    if (!pView || !rDoc.GetLayerAdmin().GetLayerPerID(rObj.GetLayer()))
        return true;
    // Both sets must hold the layer: one that is visible but not printable stays off the paper,
    // and so does the reverse.
    return layerBit(const_cast<FrameView*>(pView)->GetVisibleLayers(), rObj.GetLayer()) &&
           layerBit(const_cast<FrameView*>(pView)->GetPrintableLayers(), rObj.GetLayer());
}

const QdOptionsPrint* opts(const PrintJob& rJob)
{
    // Null when the job carries no options. The callers then choose their own default, and it
    // differs by option: fitting and the page name count as on, tiling, cutting and booklet as
    // off.
    return rJob.pOptions ? &rJob.pOptions->GetOptionsPrint() : nullptr;
}

// The printer's printable area and its offset, in the job's logical units.
Size outputSize(const QfxPrinter& rPrinter)
{
    // The result follows the current scale: at half scale the same paper measures twice as many
    // units each way. Measure again after every change of scale.
    return rPrinter.PixelToLogic(rPrinter.GetOutputSizePixel());
}

Point pageOffset(const QfxPrinter& rPrinter)
{
    return rPrinter.PixelToLogic(rPrinter.GetPageOffsetPixel());
}

MapMode withOrigin(const MapMode& rMap, const Point& rOrigin)
{
    MapMode aMap(rMap);
    aMap.SetOrigin(rOrigin);
    return aMap;
}

MapMode scaled(const MapMode& rMap, long nNum, long nDen)
{
    MapMode aMap(rMap);
    aMap.SetScaleX(Fraction(nNum, nDen));
    aMap.SetScaleY(Fraction(nNum, nDen));
    // The scale starts at the printable area's corner: an origin set for the paper's edge is
    // dropped here.
    aMap.SetOrigin(Point(0, 0));
    return aMap;
}

// The scale that fits a page into the area: the smaller ratio (the height's when equal), as
// a numerator and denominator.
std::pair<long, long> fitScale(const Size& rArea, const Size& rPage)
{
    // A page without extent would give a zero denominator, so it is left unscaled.
    if (rPage.Width() <= 0 || rPage.Height() <= 0)
        return {1, 1};
    // Compares the two ratios by cross multiplication, in double so that large sizes do not
    // overflow a long. A page of 28000 by 21000 in an area of 21000 by 29700 is bound by the width
    // and gives 21000/28000, or 0.75.
    if (double(rArea.Width()) * rPage.Height() < double(rArea.Height()) * rPage.Width())
        return {rArea.Width(), rPage.Width()};
    return {rArea.Height(), rPage.Height()};
}

// The objects of the page in drawing order, group members instead of their groups.
void collectDeep(const QdrObjList& rList, std::vector<QdrObject*>& rObjects)
{
    for (sal_uInt32 i = 0; i < rList.GetObjCount(); ++i)
    {
        // The group object itself is left out, and an empty group adds nothing.
        QdrObject* pObj = rList.GetObj(i);
        if (const QdrObjList* pSub = pObj->GetSubList())
            collectDeep(*pSub, rObjects);
        else
            rObjects.push_back(pObj);
    }
}

// The orientation a page's size gives: the pages' own orientation field is not kept in step
// with their sizes (notes pages keep the slides' landscape).
Orientation orientationOf(const QdrPage& rPage)
{
    // A square page counts as portrait.
    return rPage.GetWdt() > rPage.GetHgt() ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT;
}

template <class T> std::vector<T*> objectsOf(QdPage& rPage)
{
    // The order found is the drawing order; PrintHandout depends on it when it matches places and
    // paths by index.
    std::vector<QdrObject*> aAll;
    collectDeep(rPage, aAll);
    std::vector<T*> aOf;
    for (QdrObject* pObj : aAll)
        if (auto* p = dynamic_cast<T*>(pObj))
            aOf.push_back(p);
    return aOf;
}

QdrObject* firstOfKind(QdPage& rPage, sal_uInt16 nIdentifier)
{
    // Looks at the page's top level only; objects inside groups are not found.
    for (sal_uInt32 i = 0; i < rPage.GetObjCount(); ++i)
        if (rPage.GetObj(i)->GetObjIdentifier() == nIdentifier)
            return rPage.GetObj(i);
    return nullptr;
}

// The slide's title and outline texts at the end of the outliner; a plain text placeholder
// instead of an outline comes in at the outline's first level.
void appendOutline(QdrOutliner& rOutliner, QdPage& rPage)
{
    QdrObject* pTitle = firstOfKind(rPage, OBJ_TITLETEXT);
    // Empty placeholders are passed over, so their prompt text does not reach the printed outline.
    if (pTitle && !pTitle->IsEmptyPresObj() && pTitle->GetOutlinerParaObject())
        rOutliner.AddText(*pTitle->GetOutlinerParaObject());
    QdrObject* pOutline = firstOfKind(rPage, OBJ_OUTLINETEXT);
    const bool bText = !pOutline;
    if (bText)
        pOutline = rPage.GetPresObj(PRESOBJ_TEXT, 1);
    if (!pOutline || pOutline->IsEmptyPresObj() || !pOutline->GetOutlinerParaObject())
        return;
    // Remembered before the text is added, so that only the new paragraphs change their depth and
    // earlier slides keep theirs.
    const sal_uInt16 nStart = rOutliner.GetParagraphCount();
    rOutliner.AddText(*pOutline->GetOutlinerParaObject());
    if (!bText)
        return;
    // Only deeper paragraphs are raised; a depth of 0 or below stays as it is.
    for (sal_uInt16 n = nStart; n < rOutliner.GetParagraphCount(); ++n)
        if (rOutliner.GetDepth(n) > 0)
            rOutliner.SetDepth(rOutliner.GetParagraph(n), 0);
}

void setLineStyle(const std::vector<QdrPathObj*>& rPaths, size_t nFrom, XLineStyle eStyle)
{
    for (size_t i = nFrom; i < rPaths.size(); ++i)
        rPaths[i]->SetMergedItem(XLineStyleItem(eStyle));
}
} // namespace

void PaintPageAsPrinted(OutputDevice& rOut, ClientView& rView, QdPage& rPage,
                        const FrameView* pFrameView)
{
    QdDrawDocument* pDoc = static_cast<QdDrawDocument*>(rPage.GetModel());
    QdrPaintInfo aInfo;
    aInfo.bWithMasterPage = true;
    const bool bHandout = rPage.GetPageKind() == PK_HANDOUT;
    // The filter holds the page by reference, so it must not run after the page is gone.
    aInfo.aPaintFilter = [&rPage, pDoc, pFrameView, bHandout](const QdrObject& rObj)
    {
        // The handout master's place holders show where slides go; the sheet's own page
        // objects show the slides.
        if (bHandout && rObj.GetObjIdentifier() == OBJ_PAGE && rObj.GetPage() != &rPage)
            return false;
        // An object has to pass the page's own visibility check and the layer check; a page
        // without a document skips the second.
        return rPage.checkVisibility(rObj, false) &&
               (!pDoc || onPrintedLayer(rObj, *pDoc, pFrameView));
    };
    rView.SetPaintInfo(aInfo);
    rView.CompleteRedraw(&rOut, Rectangle(Point(0, 0), rPage.GetSize()));
}

AutoLayout PrintManager::HandoutLayoutOf(sal_uInt16 nPagesPerHandout)
{
    static constexpr std::pair<sal_uInt16, AutoLayout> LAYOUTS[] = {{1, AUTOLAYOUT_HANDOUT1},
                                                                    {2, AUTOLAYOUT_HANDOUT2},
                                                                    {3, AUTOLAYOUT_HANDOUT3},
                                                                    {4, AUTOLAYOUT_HANDOUT4},
                                                                    {9, AUTOLAYOUT_HANDOUT9}};
    for (const auto& [nPages, eLayout] : LAYOUTS)
        if (nPages == nPagesPerHandout)
            return eLayout;
    // Any number without a layout of its own, such as 5, is laid out as six a page.
    return AUTOLAYOUT_HANDOUT6;
}

std::vector<std::pair<sal_uInt16, sal_uInt16>>
PrintManager::PairBookletPages(const std::vector<sal_uInt16>& rPages)
{
    // Each pair is one side of a sheet, left (or upper) page first, with front and back sides
    // alternating. Eight pages, by position from 0, give (7,0), (1,6), (5,2), (3,4): folded and
    // nested, they read in order. An odd count leaves the first side's left half blank: five pages
    // give (blank,0), (1,4), (3,2).
    std::vector<std::pair<sal_uInt16, sal_uInt16>> aPairs;
    const long n = long(rPages.size());
    if (n == 0)
        return aPairs;
    long nFirst = 1;
    long nLast;
    if (n & 1)
    {
        aPairs.emplace_back(NO_PAGE, rPages[0]);
        nLast = n - 1;
    }
    else
    {
        aPairs.emplace_back(rPages[size_t(n - 1)], rPages[0]);
        nLast = n - 2;
    }
    // Works inwards from both ends. The lower position goes left on the odd sides, the backs, and
    // right on the fronts; without the swap a folded sheet would read out of order.
    for (; nFirst < nLast; ++nFirst, --nLast)
    {
        if (nFirst & 1)
            aPairs.emplace_back(rPages[size_t(nFirst)], rPages[size_t(nLast)]);
        else
            aPairs.emplace_back(rPages[size_t(nLast)], rPages[size_t(nFirst)]);
    }
    return aPairs;
}

bool PrintManager::isSkipped(const PrintJob& rJob, sal_uInt16 nIndex) const
{
    const QdOptionsPrint* pOpts = opts(rJob);
    if (pOpts && pOpts->IsHiddenPages())
        return false;
    if (!pOpts)
        return false; // hidden pages are printed without options
    QdDrawDocument* pDoc = mrBase.GetDocument();
    // The flag is read from the slide with this index whatever is printed, so a notes page is left
    // out together with its slide.
    const QdPage* pSlide = pDoc ? pDoc->GetQdPage(nIndex, PK_STANDARD) : nullptr;
    return pSlide && pSlide->IsExcluded();
}

std::vector<sal_uInt16> PrintManager::selectedPages(const PrintJob& rJob, sal_uInt16 nFirst) const
{
    std::vector<sal_uInt16> aPages;
    // Indexes count from 0 and nPageMax is excluded. The list keeps document order and can be
    // empty.
    for (sal_uInt16 i = nFirst; i < rJob.nPageMax; ++i)
        if (rJob.IsSelected(i) && !isSkipped(rJob, i))
            aPages.push_back(i);
    return aPages;
}

void PrintManager::showStatus(PrintJob& rJob, sal_uInt16 nNumber, sal_uInt16 nStringId)
{
    // The number stands directly before the text, so a space between them has to come from the
    // resource.
    rJob.pProgress->SetText(OUString::number(nNumber) + QdResId(nStringId).toString());
}

void PrintManager::drawInfoText(PrintJob& rJob, const OUString& rText, const Point& rPos)
{
    if (rText.isEmpty())
        return;
    QfxPrinter& rPrinter = *rJob.pPrinter;
    // The font is put back at the end. The ascent used for the position is read after the job's
    // font is set, since it belongs to that font.
    const Font aOld = rPrinter.GetFont();
    rPrinter.SetFont(rJob.aInfoFont);
    rPrinter.SetTextColor(Color(COL_BLACK));
    // The position is the text's top left.
    rPrinter.DrawText(Point(rPos.X(), rPos.Y() + rPrinter.GetFontMetric().GetAscent()), rText);
    rPrinter.SetFont(aOld);
}

void PrintManager::redraw(PrintJob& rJob, ClientView& rView, QdPage& rPage, bool bMarkedOnly)
{
    ViewShell* pShell = rJob.pViewShell;
    const FrameView* pFrameView = pShell ? pShell->GetFrameView() : nullptr;
    auto* pDraw = dynamic_cast<DrawViewShell*>(pShell);
    // Marked objects are taken from the shell's view, not looked up in rPage, and are drawn with a
    // plain paint info, without the layer filter. A shell that is no DrawViewShell, or has no
    // view, prints the whole page instead.
    if (bMarkedOnly && pDraw && pDraw->GetView())
    {
        const QdrMarkList& rMarks = pDraw->GetView()->GetMarkedObjectList();
        QdrPaintInfo aInfo;
        for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
            QdrPaintObject(*rJob.pPrinter, *rMarks.GetMark(i)->GetMarkedQdrObj(), aInfo);
        return;
    }
    PaintPageAsPrinted(*rJob.pPrinter, rView, rPage, pFrameView);
}

// Prints one complete sheet, with its own StartPage and EndPage, so it must not be called while a
// sheet is open. PrintSheetContent is for that case.
void PrintManager::PrintPage(PrintJob& rJob, QdPage& rPage, ClientView& rView, const Point& rOrigin,
                             bool bMarkedOnly, const OUString& rText, const Point& rTextPos)
{
    QfxPrinter& rPrinter = *rJob.pPrinter;
    rPrinter.StartPage();
    rView.ShowQdrPage(&rPage);
    const MapMode aOld = rPrinter.GetMapMode();
    rPrinter.SetMapMode(withOrigin(aOld, rOrigin));
    redraw(rJob, rView, rPage, bMarkedOnly);
    // The old mode returns before the text is drawn, so rOrigin moves the page but not the text:
    // on a page spread over sheets the text stands at the same spot on each.
    rPrinter.SetMapMode(aOld);
    drawInfoText(rJob, rText, rTextPos);
    rPrinter.EndPage();
    rView.HideQdrPage();
}

// Draws into a sheet the caller has already started, in the map mode the caller has set; handouts
// and booklets use it.
void PrintManager::PrintSheetContent(PrintJob& rJob, ClientView& rView, QdPage& rPage,
                                     bool bMarkedOnly)
{
    rView.ShowQdrPage(&rPage);
    redraw(rJob, rView, rPage, bMarkedOnly);
    rView.HideQdrPage();
}

bool PrintManager::askOrientation(QfxPrinter& rPrinter, const QdOptionsPrintItem* pOptions,
                                  Orientation eOrientation)
{
    // Asks only when the printer refuses the orientation, and then only if the options want the
    // warning or there are none. Any answer but OK makes the callers return before a sheet is
    // started.
    if (rPrinter.SetOrientation(eOrientation))
        return true;
    if (pOptions && !pOptions->GetOptionsPrint().IsWarningOrientation())
        return true;
    WarningBox aBox(nullptr, WinBits(0x04200000), QdResId(STR_PRINT_ORIENTATION).toString());
    return aBox.Execute() == RET_OK;
}

void PrintManager::PrintOutline(PrintJob& rJob, sal_uInt16 nFirst)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    QfxPrinter& rPrinter = *rJob.pPrinter;
    const MapMode aOldMap = rPrinter.GetMapMode();
    const Orientation eOld = rPrinter.GetOrientation();
    // Portrait has to be set before the measuring below, because the paper's size and offset
    // depend on it.
    rPrinter.SetOrientation(ORIENTATION_PORTRAIT);
    const Point aOffset = pageOffset(rPrinter);
    MapMode aMap(aOldMap);
    aMap.SetOrigin(Point(-aOffset.X(), -aOffset.Y()));
    // Half scale prints the text at half its size and doubles the measured area each way, so one
    // sheet takes several slides.
    aMap.SetScaleX(Fraction(1, 2));
    aMap.SetScaleY(Fraction(1, 2));
    rPrinter.SetMapMode(aMap);
    const Rectangle aArea(aOffset, outputSize(rPrinter));
    const long nAvailable = aArea.IsEmpty() ? 0 : aArea.Bottom() - aArea.Top() + 1;

    // The outliner belongs to the document and is used elsewhere, so its mode, update mode and
    // paper size are saved here and put back at the end.
    QdrOutliner* pOutliner = pDoc->GetInternalOutliner(true);
    const sal_uInt16 nOldMode = pOutliner->GetMode();
    const bool bOldUpdate = pOutliner->GetUpdateMode();
    const Size aOldPaper = pOutliner->GetPaperSize();
    pOutliner->Init(OUTLINE_MODE_OUTLINEVIEW);
    pOutliner->SetPaperSize(aArea.GetSize());
    pOutliner->SetUpdateMode(true);

    sal_uInt16 nIndex = nFirst;
    while (nIndex < rJob.nPageMax)
    {
        pOutliner->Clear();
        long nHeight = 0;
        sal_uInt16 nLastPara = EE_PARA_NOT_FOUND;
        while (nAvailable > 0 && nIndex < rJob.nPageMax)
        {
            QdPage* pPage = pDoc->GetQdPage(nIndex, PK_STANDARD);
            if (rJob.IsSelected(nIndex) && pPage && !isSkipped(rJob, nIndex))
            {
                showStatus(rJob, sal_uInt16(nIndex + 1), STR_STATUS_OUTLINE);
                rJob.pProgress->SetState(rJob.nProgressOffset + nIndex);
                // Where this slide's paragraphs begin, kept so that they can be taken off again if
                // the slide does not fit.
                nLastPara = pOutliner->GetParagraphCount();
                appendOutline(*pOutliner, *pPage);
                nHeight = long(pOutliner->GetTextHeight());
            }
            ++nIndex;
            // A sheet filled exactly stops here too, but keeps its last slide: only a greater
            // height takes it back.
            if (nHeight >= nAvailable)
                break;
        }
        // The last slide that overflows starts the next sheet, unless it is the sheet's only.
        if (nHeight > nAvailable && nLastPara != EE_PARA_NOT_FOUND && nLastPara > 0)
        {
            // With 40000 units available, slides that bring the height to 15000, 30000 and then
            // 45000 put two on this sheet. The third one's paragraphs are removed and nIndex steps
            // back to it. A slide that overflows alone begins at paragraph 0 and stays; stepping
            // back then would repeat it forever.
            while (pOutliner->GetParagraphCount() > nLastPara)
                pOutliner->RemoveParagraph(sal_uInt16(pOutliner->GetParagraphCount() - 1));
            --nIndex;
        }
        // No sheet is used up when the remaining slides are unselected, hidden or without text.
        if (pOutliner->GetParagraphCount() == 0 || pOutliner->GetText().isEmpty())
            continue;
        rPrinter.StartPage();
        pOutliner->Draw(rPrinter, aArea, Point(0, 0));
        drawInfoText(rJob, rJob.aInfoText, aOffset);
        rPrinter.EndPage();
    }
    pOutliner->SetUpdateMode(bOldUpdate);
    pOutliner->SetPaperSize(aOldPaper);
    pOutliner->Init(nOldMode);
    rPrinter.SetMapMode(aOldMap);
    rPrinter.SetOrientation(eOld);
}

void PrintManager::PrepareHandoutPage(PrintJob&, sal_uInt16 nPagesPerHandout, bool bHorizontal)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    QdPage* pHandout = pDoc ? pDoc->GetQdPage(0, PK_HANDOUT) : nullptr;
    if (!pHandout)
        return;
    // Taken from the end until the page is empty; a removed object belongs to the caller, hence
    // the delete.
    while (pHandout->GetObjCount())
        delete pHandout->RemoveObject(pHandout->GetObjCount() - 1);
    const AutoLayout eLayout = HandoutLayoutOf(nPagesPerHandout);
    std::vector<Rectangle> aAreas;
    QdPage::CalculateHandoutAreas(*pDoc, eLayout, bHorizontal, aAreas);
    // Only the layout for three slides comes with note areas: they stand at the odd positions,
    // each after the area of its slide.
    const bool bNotes = eLayout == AUTOLAYOUT_HANDOUT3;
    for (size_t i = 0; i < aAreas.size(); ++i)
    {
        const Rectangle& rArea = aAreas[i];
        if (!bNotes || i % 2 == 0)
        {
            pHandout->InsertObject(new QdrPageObj(rArea));
            continue;
        }
        // The note area of a 3-a-sheet handout: lines to write on.
        PolyPolygon aLines;
        // Seven equal steps, rounded down. An area 7000 high that starts at 1000 gets lines at
        // 2000, 3000 and on to 8000, the last one at its lower edge.
        const long h = (rArea.Bottom() - rArea.Top() + 1) / NOTE_LINES;
        for (int k = 1; k <= NOTE_LINES; ++k)
        {
            Polygon aLine(2);
            aLine[0] = Point(rArea.Left(), rArea.Top() + k * h);
            aLine[1] = Point(rArea.Right(), rArea.Top() + k * h);
            aLines.Insert(aLine);
        }
        auto* pPath = new QdrPathObj(OBJ_PATHLINE, aLines);
        pHandout->InsertObject(pPath);
        pPath->SetMergedItem(XLineStyleItem(XLINE_SOLID));
        pPath->SetMergedItem(XLineColorItem(OUString(), Color(COL_BLACK)));
    }
}

void PrintManager::PrintHandout(PrintJob& rJob, sal_uInt16 nFirst)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    DrawDocShell* pDocShell = mrBase.GetDocShell();
    QdPage* pHandout = pDoc ? pDoc->GetQdPage(0, PK_HANDOUT) : nullptr;
    if (!pHandout || !pDocShell)
        return;
    QfxPrinter& rPrinter = *rJob.pPrinter;
    const QdOptionsPrint* pOpts = opts(rJob);
    if (!pOpts || !pOpts->IsPaperbin())
        rPrinter.SetPaperBin(pHandout->GetPaperBin());
    // The sheet's orientation follows the master page's size where there is one, otherwise the
    // handout page's own.
    const QdrPage& rMaster =
        pHandout->TRG_HasMasterPage() ? pHandout->TRG_GetMasterPage() : *pHandout;
    if (!askOrientation(rPrinter, rJob.pOptions, orientationOf(rMaster)))
        return;

    const MapMode aOldMap = rPrinter.GetMapMode();
    const Point aOffset = pageOffset(rPrinter);
    MapMode aMap = withOrigin(aOldMap, Point(-aOffset.X(), -aOffset.Y()));
    if (!pOpts || pOpts->IsPagesize())
    {
        // Fitting uses the printable area and starts at its corner, so it replaces the shifted
        // origin set above.
        const auto [nNum, nDen] = fitScale(outputSize(rPrinter), pHandout->GetSize());
        aMap = scaled(aOldMap, nNum, nDen);
    }
    rPrinter.SetMapMode(aMap);

    ClientView aView(*pDocShell, &rPrinter, nullptr);
    // The shell writes its frame view data before the first sheet, because redraw takes the
    // visible and printable layers from that frame view.
    if (rJob.pViewShell)
        rJob.pViewShell->WriteFrameViewData();
    mnPrintedHandoutPageNum = 0;

    const std::vector<sal_uInt16> aSlides = selectedPages(rJob, nFirst);
    const std::vector<QdrPageObj*> aPlaces = objectsOf<QdrPageObj>(*pHandout);
    const std::vector<QdrPathObj*> aPaths = objectsOf<QdrPathObj>(*pHandout);
    size_t nNext = 0;
    // Each pass is one sheet and takes as many slides as there are places. Without places nothing
    // would use up the slides, so the loop does not start.
    while (nNext < aSlides.size() && !aPlaces.empty())
    {
        size_t nEmpty = 0;
        for (QdrPageObj* pPlace : aPlaces)
        {
            if (nNext < aSlides.size())
                pPlace->SetReferencedPage(pDoc->GetQdPage(aSlides[nNext++], PK_STANDARD));
            else
            {
                // Left-over places are cleared, or they would repeat slides of the sheet before.
                // Eight slides at six a sheet leave four places to clear on the second.
                pPlace->SetReferencedPage(nullptr);
                ++nEmpty;
            }
        }
        // With three slides a sheet, path n holds the writing lines beside place n, so the last
        // nEmpty paths lose their lines. Four slides leave two places empty on the second sheet,
        // and the paths from index 1 are hidden. Other layouts insert no paths.
        if (nEmpty)
            setLineStyle(aPaths, aPlaces.size() - nEmpty, XLINE_NONE);
        showStatus(rJob, rJob.nPageMax, STR_STATUS_HANDOUT);
        rJob.pProgress->SetState(rJob.nProgressOffset);
        ++mnPrintedHandoutPageNum;
        rPrinter.StartPage();
        PrintSheetContent(rJob, aView, *pHandout, false);
        drawInfoText(rJob, rJob.aInfoText, aOffset);
        rPrinter.EndPage();
        // Makes the lines visible again, since the objects stay on the handout page after the job.
        if (nEmpty)
            setLineStyle(aPaths, 0, XLINE_SOLID);
    }
    mnPrintedHandoutPageNum = 1;
    rPrinter.SetMapMode(aOldMap);
}

void PrintManager::PrintSheetSection(PrintJob& rJob, sal_uInt16 nFirst, PageKind eKind,
                                     bool bMarkedOnly)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    DrawDocShell* pDocShell = mrBase.GetDocShell();
    QdPage* pFirst = pDoc ? pDoc->GetQdPage(nFirst, eKind) : nullptr;
    if (!pFirst || !pDocShell)
        return;
    QfxPrinter& rPrinter = *rJob.pPrinter;
    const QdOptionsPrint* pOpts = opts(rJob);
    if (pOpts && !pOpts->IsPaperbin())
        rPrinter.SetPaperBin(pFirst->GetPaperBin());
    const bool bBooklet = pOpts && pOpts->IsBooklet();
    // A booklet sheet is turned against its pages, as it holds two of them: portrait pages stand
    // side by side on landscape paper, landscape pages one above the other on portrait paper. The
    // first page decides for the whole run.
    const Orientation eOrientation =
        bBooklet
            ? (pFirst->GetWdt() < pFirst->GetHgt() ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT)
            : orientationOf(*pFirst);
    if (!askOrientation(rPrinter, rJob.pOptions, eOrientation))
        return;
    const std::vector<sal_uInt16> aPages = selectedPages(rJob, nFirst);
    if (aPages.empty())
        return;

    const MapMode aOldMap = rPrinter.GetMapMode();
    // Read only after the orientation is settled, since turning the paper can change the offset.
    const Point aOffset = pageOffset(rPrinter);
    rPrinter.SetMapMode(withOrigin(aOldMap, Point(-aOffset.X(), -aOffset.Y())));
    ClientView aView(*pDocShell, &rPrinter, nullptr);
    if (bBooklet)
        printBooklet(rJob, aPages, eKind, bMarkedOnly, aView);
    else
        printSelectedPages(rJob, aPages, eKind, bMarkedOnly, aView);
    rPrinter.SetMapMode(aOldMap);
}

void PrintManager::printBooklet(PrintJob& rJob, const std::vector<sal_uInt16>& rPages,
                                PageKind eKind, bool bMarkedOnly, ClientView& rView)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    QfxPrinter& rPrinter = *rJob.pPrinter;
    const QdOptionsPrint* pOpts = opts(rJob);
    const bool bFront = pOpts && pOpts->IsFrontPage();
    const bool bBack = pOpts && pOpts->IsBackPage();
    const QdPage* pFirst = pDoc->GetQdPage(rPages[0], eKind);
    const MapMode aOldMap = rPrinter.GetMapMode();
    Size aOut = outputSize(rPrinter);
    const bool bLandscape = aOut.Width() > aOut.Height();
    // The half of the sheet that one page gets, split across the longer side.
    const Size aAvail =
        bLandscape ? Size(aOut.Width() / 2, aOut.Height()) : Size(aOut.Width(), aOut.Height() / 2);
    const Size aPage = pFirst->GetSize();
    const double fRatio = double(aPage.Width()) / aPage.Height();
    long nW = aAvail.Width();
    long nH = aAvail.Height();
    // Keeps the page's proportions within that half. A page of 21000 by 29700 in a half of 14850
    // by 21000 is the narrower shape, so the height is filled and the width becomes 14848.
    if (fRatio < double(aAvail.Width()) / aAvail.Height())
        nW = long(fRatio * aAvail.Height());
    else
        nH = long(aAvail.Width() / fRatio);
    MapMode aMap(aOldMap);
    aMap.SetScaleX(Fraction(nW, aPage.Width()));
    aMap.SetScaleY(Fraction(nH, aPage.Height()));
    rPrinter.SetMapMode(aMap);
    // Measured again in the new scale, so that the centring below reckons in the pages' own units.
    aOut = outputSize(rPrinter);
    const long nX = ((bLandscape ? aOut.Width() >> 1 : aOut.Width()) - aPage.Width()) >> 1;
    const long nY = ((bLandscape ? aOut.Height() : aOut.Height() >> 1) - aPage.Height()) >> 1;
    const auto aPairs = PairBookletPages(rPages);
    for (size_t k = 0; k < aPairs.size(); ++k)
    {
        // Even positions in the pair list are fronts, odd ones backs. Printing the fronts in one
        // run and the backs in another allows turning the paper by hand.
        if (!((k % 2 == 0 && bFront) || (k % 2 == 1 && bBack)))
            continue;
        rPrinter.StartPage();
        const std::pair<sal_uInt16, Point> aPlaced[] = {
            {aPairs[k].first, Point(nX, nY)},
            {aPairs[k].second, bLandscape ? Point((aOut.Width() >> 1) + nX, nY)
                                          : Point(nX, (aOut.Height() >> 1) + nY)}};
        for (const auto& [nIndex, aAt] : aPlaced)
        {
            // The blank half of an odd count has no page; the sheet is still printed with its
            // other half.
            QdPage* pPage = nIndex == NO_PAGE ? nullptr : pDoc->GetQdPage(nIndex, eKind);
            if (!pPage)
                continue;
            MapMode aAtMap(aMap);
            aAtMap.SetOrigin(aAt);
            // The origin is set for each half from aMap, not from the mode before, so the second
            // page's place does not add to the first one's.
            rPrinter.SetMapMode(aAtMap);
            PrintSheetContent(rJob, rView, *pPage, bMarkedOnly);
        }
        rPrinter.EndPage();
        rPrinter.SetMapMode(aMap);
    }
    rPrinter.SetMapMode(aOldMap);
}

void PrintManager::printSelectedPages(PrintJob& rJob, const std::vector<sal_uInt16>& rPages,
                                      PageKind eKind, bool bMarkedOnly, ClientView& rView)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    QfxPrinter& rPrinter = *rJob.pPrinter;
    const QdOptionsPrint* pOpts = opts(rJob);
    const bool bFit = !pOpts || pOpts->IsPagesize();
    const bool bTile = pOpts && pOpts->IsPagetile();
    const bool bPageName = !pOpts || pOpts->IsPagename();
    const bool bCut = pOpts && pOpts->IsCutPage();
    if (rJob.pViewShell)
        rJob.pViewShell->WriteFrameViewData();
    const MapMode aBaseMap = rPrinter.GetMapMode();
    // Converted with a plain 1/100 mm mode, because the printer's current mode already carries the
    // origin that PrintSheetSection set.
    const Point aOffset =
        rPrinter.PixelToLogic(rPrinter.GetPageOffsetPixel(), MapMode(MAP_100TH_MM));
    for (sal_uInt16 nIndex : rPages)
    {
        QdPage* pPage = pDoc->GetQdPage(nIndex, eKind);
        if (!pPage)
            continue;
        rJob.pProgress->SetState(rJob.nProgressOffset + nIndex * rJob.nProgressStep);
        // Back to the unscaled mode first: fitScale needs the paper's true size, not one measured
        // in the previous page's scale.
        rPrinter.SetMapMode(aBaseMap);
        if (bFit)
        {
            const auto [nNum, nDen] = fitScale(outputSize(rPrinter), pPage->GetSize());
            rPrinter.SetMapMode(scaled(aBaseMap, nNum, nDen));
        }
        showStatus(rJob, sal_uInt16(nIndex + 1),
                   eKind == PK_NOTES ? STR_STATUS_NOTES : STR_STATUS_SLIDE);
        OUString aText = bPageName ? pPage->GetName() + u" " : OUString();
        aText += rJob.aInfoText;
        // Removes the space after the page name when no info text follows it.
        aText = aText.trim();

        const Size aContent(pPage->GetWdt() - pPage->GetLftBorder() - pPage->GetRgtBorder(),
                            pPage->GetHgt() - pPage->GetUppBorder() - pPage->GetLwrBorder());
        Size aPaper = outputSize(rPrinter);
        const bool bPaperLandscape = aPaper.Width() > aPaper.Height();
        const bool bPaperPortrait = aPaper.Width() < aPaper.Height();
        // Compares the page with paper turned the same way. Content of 50000 by 20000 on paper of
        // 21000 by 29700 reckons with 29700 by 21000.
        if ((bPaperLandscape && aContent.Width() < aContent.Height()) ||
            (bPaperPortrait && aContent.Width() > aContent.Height()))
            aPaper = Size(aPaper.Height(), aPaper.Width());
        // Measured in the mode that PrintPage restores before it draws the text, so the position
        // holds under a fitted scale too.
        const Point aTextAt = rPrinter.PixelToLogic(rPrinter.GetPageOffsetPixel());

        // The order decides when several options are set. Tiling comes first, but only for content
        // smaller than the paper both ways; then cutting, which prints one sheet and loses what
        // lies past its edge; then fitting. With none of them the page is spread over sheets.
        if (bTile && aContent.Width() < aPaper.Width() && aContent.Height() < aPaper.Height())
            printTiled(rJob, *pPage, rView, bMarkedOnly, aContent, aPaper, aText);
        else if (bCut)
            PrintPage(rJob, *pPage, rView, Point(-aOffset.X(), -aOffset.Y()), bMarkedOnly, aText,
                      aTextAt);
        else if (bFit)
            PrintPage(rJob, *pPage, rView, Point(0, 0), bMarkedOnly, aText, aTextAt);
        else
        {
            // The page spread over sheets, row by row.
            const long nW = aContent.Width(), nH = aContent.Height();
            const long y0 = nH < aPaper.Height() ? -aOffset.Y() : 0;
            const long x0 = nW < aPaper.Width() ? -aOffset.X() : 0;
            // The origins run negative, shifting the page left and up by one paper size at a time.
            // Content of 50000 by 20000 on paper of 29700 by 21000 gets the x origins 0 and -29700
            // and a single row: two sheets.
            for (long y = y0; - y < nH; y -= aPaper.Height())
                for (long x = x0; - x < nW; x -= aPaper.Width())
                    PrintPage(rJob, *pPage, rView, Point(x, y), bMarkedOnly, aText, aTextAt);
        }
    }
    rPrinter.SetMapMode(aBaseMap);
}

void PrintManager::printTiled(PrintJob& rJob, QdPage& rPage, ClientView& rView, bool bMarkedOnly,
                              Size aContent, Size aPaper, const OUString& rText)
{
    QfxPrinter& rPrinter = *rJob.pPrinter;
    const long nFullWidth = aPaper.Width();
    const long E = aContent.Width() + TILE_GAP;
    const long G = aContent.Height() + TILE_GAP;
    long I = aPaper.Width();
    long K = aPaper.Height();
    rPrinter.StartPage();
    rView.ShowQdrPage(&rPage);
    const MapMode aOld = rPrinter.GetMapMode();
    Point aPos(0, 0);
    int nTiles = 0;
    for (;;)
    {
        const bool bAcross = E < I;
        const bool bDown = G < K;
        const bool bLast = !bAcross && !bDown;
        // Tiles with room both ways are drawn. So are the first four positions even past the
        // paper's edge, except the third when it ends a row. Content of 20000 by 15000 on paper of
        // 29700 by 21000 thus gives two rows of two, while content of 10000 by 8000 skips its
        // third column and gets two rows of two that fit.
        if ((bAcross && bDown) || (nTiles <= 3 && !(!bAcross && nTiles == 2)))
        {
            rPrinter.SetMapMode(withOrigin(aOld, aPos));
            redraw(rJob, rView, rPage, bMarkedOnly);
            rPrinter.SetMapMode(aOld);
        }
        ++nTiles;
        if (bLast)
            break;
        if (bAcross)
        {
            aPos.X() += E;
            I -= E;
        }
        else
        {
            aPos.X() = 0;
            I = nFullWidth;
            aPos.Y() += G;
            K -= G;
        }
    }
    // Drawn once for the sheet, not for each tile.
    drawInfoText(rJob, rText, rPrinter.PixelToLogic(rPrinter.GetPageOffsetPixel()));
    rPrinter.EndPage();
    rView.HideQdrPage();
}
} // namespace qd
