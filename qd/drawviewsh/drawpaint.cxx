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

#include <shapekit/svdopage.hxx>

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
