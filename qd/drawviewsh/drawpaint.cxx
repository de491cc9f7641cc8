// The draw view shell's window geometry and painting: the page in the middle of a view area
// three pages wide and two high, painted by the drawing view with the application background
// round it, and the zoom that follows the whole page while the user has not zoomed.

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/presentationviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/tabcontrol.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <itemstore/hint.hxx>
#include <uitools/colorcfg.hxx>

#include <guikit/font.hxx>
#include <modulebase/qdresid.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>

#include <algorithm>
#include <cstdlib>

namespace qd
{
namespace
{
// The handout view shows its master's slide places holding the slides of the first handout
// page; the places keep what the layout or the last print put there otherwise.
void showFirstSlidesInHandoutPlaces(QdDrawDocument& rDoc)
{
    QdPage* pMaster = rDoc.GetMasterQdPage(0, PK_HANDOUT);
    if (!pMaster)
        return;
    std::vector<QdrObject*> aPlaces;
    pMaster->GetPresObjects({PRESOBJ_HANDOUT}, aPlaces);
    const bool bChanged = rDoc.IsChanged();
    const sal_uInt16 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    for (std::size_t i = 0; i < aPlaces.size(); ++i)
        if (auto* pPlace = dynamic_cast<QdrPageObj*>(aPlaces[i]))
            pPlace->SetReferencedPage(i < nSlides ? rDoc.GetQdPage(sal_uInt16(i), PK_STANDARD)
                                                  : nullptr);
    rDoc.SetChanged(bChanged);
}

// A notes page saved without notes holds nothing: shown, it gets its slide's picture above an
// empty notes placeholder that a person can type into, as a new slide's notes page has.
void giveEmptyNotesPageItsLayout(QdDrawDocument& rDoc, QdPage& rNotes)
{
    if (rNotes.IsMasterPage() || rNotes.GetObjCount() != 0)
        return;
    const bool bChanged = rDoc.IsChanged();
    rNotes.SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
    rDoc.SetChanged(bChanged);
}
// The name a master page's placeholder shows in its corner; 0 for a kind that has none.
sal_uInt16 placeholderLabelOf(PresObjKind eKind, const QdPage& rPage)
{
    const bool bSlideMaster = rPage.GetPageKind() == PK_STANDARD;
    switch (eKind)
    {
    case PRESOBJ_TITLE:
        return bSlideMaster ? STR_PLACEHOLDER_DESCRIPTION_TITLE : 0;
    case PRESOBJ_OUTLINE:
        return STR_PLACEHOLDER_DESCRIPTION_OUTLINE;
    case PRESOBJ_NOTES:
        return STR_PLACEHOLDER_DESCRIPTION_NOTES;
    case PRESOBJ_HEADER:
        return STR_PLACEHOLDER_DESCRIPTION_HEADER;
    case PRESOBJ_FOOTER:
        return STR_PLACEHOLDER_DESCRIPTION_FOOTER;
    case PRESOBJ_DATETIME:
        return STR_PLACEHOLDER_DESCRIPTION_DATETIME;
    case PRESOBJ_SLIDENUMBER:
        return bSlideMaster ? STR_PLACEHOLDER_DESCRIPTION_SLIDE
                            : STR_PLACEHOLDER_DESCRIPTION_NUMBER;
    default:
        return 0;
    }
}

// What an editing view marks beneath a placeholder: the header and footer places and the
// handout's slide places are outlined in dashes (their content alone would not show where
// they are), and a master page's placeholders name themselves in a corner.
void decoratePlaceholder(OutputDevice& rOut, const QdrObject& rObj)
{
    const auto* pPage = dynamic_cast<const QdPage*>(rObj.GetPage());
    if (!pPage)
        return;
    const PresObjKind eKind = pPage->GetPresObjKind(const_cast<QdrObject*>(&rObj));
    const bool bHeaderFooter = rObj.GetObjInventor() == QdrInventor &&
                               rObj.GetObjIdentifier() == OBJ_TEXT && eKind >= PRESOBJ_HEADER &&
                               eKind <= PRESOBJ_SLIDENUMBER;
    const bool bHandoutPlace =
        rObj.GetObjIdentifier() == OBJ_PAGE && pPage->GetPageKind() == PK_HANDOUT;
    const Rectangle& rRect = rObj.GetLogicRect();
    rOut.Push();
    rOut.SetLineColor(Color(COL_GRAY));
    rOut.SetFillColor();
    if (bHeaderFooter || bHandoutPlace)
    {
        // Dashes of 1.6 mm with gaps of 0.8 mm round the frame, drawn piece by piece; never
        // so short that the pixels would close the gaps.
        const long nDash = std::max(160L, rOut.PixelToLogic(Size(4, 4)).Width());
        const long nGap = std::max(80L, rOut.PixelToLogic(Size(3, 3)).Width());
        const Point aCorners[5] = {rRect.TopLeft(), rRect.TopRight(), rRect.BottomRight(),
                                   rRect.BottomLeft(), rRect.TopLeft()};
        for (int i = 0; i < 4; ++i)
        {
            const Point& rFrom = aCorners[i];
            const Point& rTo = aCorners[i + 1];
            const long nLength =
                std::max(std::labs(rTo.X() - rFrom.X()), std::labs(rTo.Y() - rFrom.Y()));
            const auto along = [&](long n)
            {
                return nLength ? Point(rFrom.X() + (rTo.X() - rFrom.X()) * n / nLength,
                                       rFrom.Y() + (rTo.Y() - rFrom.Y()) * n / nLength)
                               : rFrom;
            };
            for (long n = 0; n < nLength; n += nDash + nGap)
                rOut.DrawLine(along(n), along(std::min(n + nDash, nLength)));
        }
    }
    const sal_uInt16 nLabel = pPage->IsMasterPage() ? placeholderLabelOf(eKind, *pPage) : 0;
    if (nLabel)
    {
        const rtl::OUString aText = QdResId(nLabel).toString();
        Font aFont(rOut.GetFont());
        aFont.SetHeight(500);
        rOut.SetFont(aFont);
        rOut.SetTextColor(Color(COL_GRAY));
        const long nWidth = rOut.GetTextWidth(aText);
        const long nHeight = rOut.GetTextHeight();
        // Inside the bottom right corner, or the top right one for text kept at the bottom.
        const auto* pText = dynamic_cast<const QdrTextObj*>(&rObj);
        const bool bBottom = pText && static_cast<const QdrTextVertAdjustItem&>(
                                          rObj.GetMergedItem(QDRATTR_TEXT_VERTADJUST))
                                              .GetValue() == QDRTEXTVERTADJUST_BOTTOM;
        const long nTop = bBottom ? rRect.Top() + 125 : rRect.Bottom() - 125 - nHeight;
        rOut.DrawText(Point(rRect.Right() - 125 - nWidth, nTop), aText);
    }
    rOut.Pop();
}
} // namespace

void DrawViewShell::setupPageGeometry()
{
    QdDrawDocument* pDoc = GetDoc();
    QdPage* pFirst = pDoc ? pDoc->GetQdPage(0, mePageKind) : nullptr;
    if (!pFirst)
        return;
    SetupViewAreaAroundPage(pFirst->GetSize(), false);
    const DrawDocShell* pDocShell = pDoc->GetDocSh();
    mbZoomOnPage = !pDocShell || pDocShell->GetCreateMode() != 0;
}

void DrawViewShell::setupPagePainting()
{
    if (!mpDrawView)
        return;
    // An editing view shows the page with its empty placeholders; a slide shows its master
    // page beneath it, other kinds what they hold.
    QdPage* pPage = GetCurrentPage();
    if (pPage && pPage->GetPageKind() == PK_HANDOUT && GetDoc())
        showFirstSlidesInHandoutPlaces(*GetDoc());
    if (pPage && pPage->GetPageKind() == PK_NOTES && GetDoc())
        giveEmptyNotesPageItsLayout(*GetDoc(), *pPage);
    QdrPaintInfo aInfo;
    aInfo.bWithMasterPage = pPage && pPage->GetPageKind() == PK_STANDARD && !pPage->IsMasterPage();
    aInfo.bEmptyPresObjFrames = true;
    aInfo.aPaintFilter = [pPage](const QdrObject& rObj)
    {
        if (!pPage)
            return true;
        PresObjPaintContext aContext;
        aContext.mpObject = &rObj;
        aContext.mpVisualizedPage = pPage;
        aContext.mbPaintingMasterBeneathPage = rObj.GetPage() != pPage;
        return pPage->checkVisibility(aContext, true);
    };
    aInfo.aDecoration = &decoratePlaceholder;
    mpDrawView->SetPaintInfo(aInfo);
    mpDrawView->SetPageVisible(true);
    // The view covers the area asked for with its background and paints only the objects
    // over it: a change repaints what it touches. The show's window shows whole slides.
    if (qd::Window* pWin = GetActiveWindow())
        pWin->EnablePartPaint(!IsA(PresentationViewShell::StaticType()));
    if (!mpColorConfigListener)
        configureAppBackgroundColor();
    if (QdrPageView* pPageView = mpDrawView->GetQdrPageView())
        if (pPage)
            pPageView->SetPageOrigin(Point(pPage->GetLftBorder(), pPage->GetUppBorder()));
}

void DrawViewShell::PrePaint()
{
    // The drawing view has no work to do before its paint: it paints straight from the model.
}

void DrawViewShell::Paint(const Rectangle& rRect, qd::Window* pWin)
{
    if (!mpDrawView)
        return;
    mpDrawView->CompleteRedraw(pWin, rRect);
}

DrawViewShell::ColorConfigListener::ColorConfigListener(DrawViewShell& rShell) : mrShell(rShell)
{
    StartListening(maConfig);
}

void DrawViewShell::ColorConfigListener::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pHint = PtrCast<QfxSimpleHint>(&rHint);
    if (pHint && pHint->GetId() == QVT_HINT_COLORSCHANGED)
        mrShell.configureAppBackgroundColor();
}

void DrawViewShell::configureAppBackgroundColor()
{
    if (!mpDrawView)
        return;
    if (!mpColorConfigListener)
        mpColorConfigListener = std::make_unique<ColorConfigListener>(*this);
    const qvtools::ColorConfig& rConfig = mpColorConfigListener->GetConfig();
    mpDrawView->SetApplicationBackgroundColor(appBackgroundColor());
    mpDrawView->SetApplicationDocumentColor(Color(rConfig.GetColorValue(qvtools::DOCCOLOR).nColor));
    if (qd::Window* pWin = GetActiveWindow())
        pWin->Invalidate();
}

Color DrawViewShell::appBackgroundColor()
{
    if (!mpColorConfigListener)
        mpColorConfigListener = std::make_unique<ColorConfigListener>(*this);
    const qvtools::ColorConfig& rConfig = mpColorConfigListener->GetConfig();
    const bool bPresentation = GetDoc() && GetDoc()->GetDocumentType() == DOCUMENT_TYPE_IMPRESS;
    const qvtools::ColorConfigEntry eBackground =
        bPresentation ? qvtools::APPBACKGROUND : qvtools::DOCCOLOR;
    return Color(rConfig.GetColorValue(eBackground).nColor);
}

void DrawViewShell::ArrangeWindows()
{
    ViewShell::ArrangeWindows();
    if (mpTabControl)
        mpTabControl->Show(false);
    // The page fills the resized window (what ZoomPage does) until the user zooms.
    if (mbZoomOnPage && GetActiveWindow() && GetActiveWindow()->GetOutputSizePixel().Width() > 0)
        if (const Rectangle aPage = GetZoomPageRect(false); !aPage.IsEmpty())
            SetZoomRect(aPage);
}

void DrawViewShell::SetZoom(long nZoom)
{
    mbZoomOnPage = false;
    ViewShell::SetZoom(nZoom);
    invalidateZoomStates();
}

void DrawViewShell::SetZoomRect(const Rectangle& rZoomRect)
{
    // Zoom on page stays: a resize fits the page through here.
    ViewShell::SetZoomRect(rZoomRect);
    invalidateZoomStates();
}

Size DrawViewShell::GetPageSizeInPixels() const
{
    QdrPageView* pPageView = mpDrawView ? mpDrawView->GetQdrPageView() : nullptr;
    const qd::Window* pWin = GetActiveWindow();
    if (!pPageView || !pPageView->GetPage() || !pWin)
        return Size(0, 0);
    const Size aPageSize = pPageView->GetPage()->GetSize();
    if (mbZoomOnPage)
        return pWin->LogicToPixel(aPageSize, MapMode(MAP_100TH_MM));
    return pWin->LogicToPixel(aPageSize);
}
} // namespace qd
