// The views' side of what the document shell asks of them: its view shell's frame, frame view and
// window, the search function, the print preview, bookmarks shown in the draw view shell, the
// show's end and the print options item; and the concrete view shells the framework makes.

#include <docshell/shellviews.hxx>

#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/graphicviewshell.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <drawviewsh/presentationviewshell.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/upperviews.hxx>
#include <func/fuhhconv.hxx>
#include <view/outliner.hxx>
#include <func/fusearch.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <view/drawview.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/optpoolitems.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>

namespace qd::shellviews
{
QfxViewFrame* GetViewFrame(const ViewShell* pViewShell)
{
    return pViewShell ? pViewShell->GetViewFrame() : nullptr;
}

FrameView* GetFrameView(const ViewShell* pViewShell)
{
    return pViewShell ? pViewShell->GetFrameView() : nullptr;
}

std::optional<Rectangle> GetWindowArea(const ViewShell* pViewShell)
{
    const qd::Window* pWin = pViewShell ? pViewShell->GetActiveWindow() : nullptr;
    if (!pWin)
        return std::nullopt;
    // Only the size is converted from pixels to logic units. The corner is always (0, 0), so the
    // result tells how much the window shows, not which part of the page.
    return Rectangle(Point(), pWin->PixelToLogic(pWin->GetOutputSizePixel()));
}

std::optional<sal_uInt16> GetShownStandardPage(const QdDrawDocument& rDoc)
{
    // Only the document's first frame view is asked. There is no answer when the document has none
    // or when that view shows notes, handouts or another kind of page.
    const FrameView* pFrameView = rDoc.GetFrameView(0);
    if (!pFrameView || pFrameView->GetPageKind() != PK_STANDARD)
        return std::nullopt;
    return pFrameView->GetSelectedPage();
}

void ReturnToSelectTool(ViewShell* pViewShell)
{
    if (pViewShell)
        if (FunctionReference xFunction = pViewShell->GetCurrentFunction())
            xFunction->ReturnToSelectTool();
}

bool IsSearchFunction(const FuPoor* pFunction)
{
    return dynamic_cast<const FuSearch*>(pFunction) != nullptr;
}

std::shared_ptr<FuPoor> CreateSearchFunction(ViewShell& rViewShell, QdDrawDocument* pDoc,
                                             QfxRequest& rReq)
{
    return FuSearch::Create(&rViewShell, rViewShell.GetActiveWindow(), rViewShell.GetView(), pDoc,
                            rReq);
}

void SearchAndReplace(FuPoor& rSearch, const QvxSearchItem* pItem)
{
    // A function of any other class is left alone without a sign to the caller; IsSearchFunction
    // tells beforehand whether the call will do anything.
    if (auto* pSearch = dynamic_cast<FuSearch*>(&rSearch))
        pSearch->SearchAndReplace(pItem);
}

void RunHangulHanjaConversion(ViewShell& rViewShell, QdDrawDocument* pDoc, QfxRequest& rReq)
{
    constexpr LanguageType LANGUAGE_KOREAN = 1042;
    // The function is run directly and is not made the shell's current one here, so this method
    // also has to dispose of it at the end.
    const FunctionReference xFunc = FuHangulHanjaConversion::Create(
        &rViewShell, rViewShell.GetActiveWindow(), rViewShell.GetView(), pDoc, rReq);
    auto* pConversion = static_cast<FuHangulHanjaConversion*>(xFunc.get());
    // Source and target are both Korean, since the conversion changes the script of the text and
    // not its language.
    pConversion->RunTextConversion(LANGUAGE_KOREAN, LANGUAGE_KOREAN, nullptr,
                                   Outliner::CONVERSION_CHARACTER_BY_CHARACTER, true);
    pConversion->Dispose();
}

void DisposeFunction(FuPoor& rFunction)
{
    rFunction.Dispose();
}

namespace
{
// The view the preview shows in: the document's active view, else the current frame's view
// when it shows this document.
ViewShellBase* previewBase(DrawDocShell& rShell, ViewShell* pActive)
{
    // The active view wins without a check of its document; only the fallback to the current frame
    // compares document shells, so that another document's view is never used.
    if (pActive)
        return &pActive->GetViewShellBase();
    ViewShellBase* pBase = ViewShellBase::GetViewShellBase(QfxViewShell::Current());
    return pBase && pBase->GetDocShell() == &rShell ? pBase : nullptr;
}

// Shows the view of the URL in the center pane of the base and waits until the drawing
// framework has processed the request; the view shell shown there afterwards.
ViewShell* showInCenterPane(ViewShellBase& rBase, const rtl::OUString& rViewURL)
{
    using framework::FrameworkHelper;
    namespace dfw = com::tav::quor::drawing::framework;
    const auto xController = rBase.GetConfigurationController();
    if (!xController.is())
        return nullptr;
    try
    {
        const auto xViewId =
            FrameworkHelper::CreateResourceId(rViewURL, FrameworkHelper::CenterPaneUrl);
        xController->requestResourceActivation(xViewId, dfw::ResourceActivationMode_REPLACE);
        // The activation is only a queued request. Working the queue off here makes the new view
        // shell available to the caller at once. A controller of another class is not waited for,
        // and the shell returned may then still be the previous one.
        if (auto* pOwn = dynamic_cast<framework::ConfigurationController*>(xController.get()))
            while (pOwn->hasPendingRequests())
                pOwn->ProcessOneRequest();
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // The view stays as it was.
        cppo::logDroppedException();
    }
    // This is also reached after a caught exception, so the result can be the old view's shell or
    // null. The pointer passes no ownership.
    return rBase.GetMainViewShell().get();
}
} // namespace

bool ShowPrintPreview(DrawDocShell& rShell, ViewShell* pActive)
{
    ViewShellBase* pBase = previewBase(rShell, pActive);
    if (!pBase)
        return false;
    pBase->ShowPrintPreview();
    return true;
}

std::optional<bool> IsPrintPreview(DrawDocShell& rShell, ViewShell* pActive)
{
    // An empty result means that no view of the document was found, which differs from false, a
    // view that is not in the preview.
    if (const ViewShellBase* pBase = previewBase(rShell, pActive))
        return pBase->IsPrintPreview();
    return std::nullopt;
}

bool CanShowBookmark(const ViewShell* pViewShell)
{
    return dynamic_cast<const DrawViewShell*>(pViewShell) != nullptr;
}

void ShowBookmarkPage(ViewShell& rViewShell, PageKind eKind, bool bMaster, sal_uInt16 nPageNumber)
{
    auto* pDrawViewShell = dynamic_cast<DrawViewShell*>(&rViewShell);
    if (!pDrawViewShell)
        return;
    DrawViewShell* pShell = pDrawViewShell;
    if (eKind != pDrawViewShell->GetPageKind())
    {
        // The new page kind is stored before the switch. Afterwards only pShell is used, because
        // replacing the center pane may end the shell this call began with.
        if (FrameView* pFrameView = pDrawViewShell->GetFrameView())
            pFrameView->SetPageKind(eKind);
        // When the switch fails or brings up a shell of another class, the cast gives null and no
        // page is shown.
        pShell = dynamic_cast<DrawViewShell*>(showInCenterPane(
            pDrawViewShell->GetViewShellBase(), ViewShellBase::GetViewURLOfPageKind(eKind)));
    }
    if (pShell)
    {
        // The edit mode comes first, because the tab chosen next counts the pages of that mode. In
        // the model a slide and its notes page follow each other, so both lead to one tab: page
        // numbers 3 and 4 give (3 - 1) / 2 + 1 = 2 and (4 - 1) / 2 + 1 = 2.
        pShell->ChangeEditMode(bMaster ? EM_MASTERPAGE : EM_PAGE);
        // No drawing view to mark the object in: the shell shows its page.
        pShell->SetCurrentPageTabId(sal_uInt16((nPageNumber - 1) / 2 + 1));
    }
}

void EndShowOfDocument(QdDrawDocument* pDoc)
{
    SlideShow::EndShowOfDocument(pDoc);
}

bool IsShowOfDocumentRunning(QdDrawDocument* pDoc)
{
    // a preview of effects plays on the slide while the person goes on working
    const rtl::Reference<SlideShow> xShow = pDoc ? SlideShow::GetRunningSlideShow(pDoc) : nullptr;
    // A show without a controller has no animation mode to ask for and counts as running; no
    // document or no show gives false.
    const rtl::Reference<SlideshowImpl> xController = xShow.is() ? xShow->GetController() : nullptr;
    return xShow.is() && !(xController.is() &&
                           xController->GetAnimationMode() == SlideshowImpl::ANIMATIONMODE_PREVIEW);
}

void PutPrintOptions(QfxItemSet& rSet, QdOptions* pOptions)
{
    // The set is widened to cover the print options item before the item is put, since a set takes
    // only items within its ranges.
    rSet.MergeRange(ATTR_OPTIONS_PRINT, ATTR_OPTIONS_PRINT);
    rSet.Put(QdOptionsPrintItem(ATTR_OPTIONS_PRINT, pOptions));
}

void DrawPage(DrawDocShell& rShell, OutputDevice& rOut, QdPage& rPage, const Rectangle& rArea)
{
    // The view lives only for this call and is bound to the one output device. For a window the
    // method ends after the page is set on the view, without a redraw of its own.
    ClientView aView(rShell, &rOut);
    rOut.IntersectClipRegion(rArea);
    aView.ShowQdrPage(&rPage);
    if (rOut.GetOutDevType() == OUTDEV_WINDOW)
        return;
    const MapMode aOldMapMode = rOut.GetMapMode();
    if (rOut.GetOutDevType() == OUTDEV_PRINTER)
    {
        // On a printer the origin is moved by one logic unit on both axes, from (0, 0) to (1, 1)
        // for example, for the redraw alone. The saved map mode is put back below so that later
        // output is not shifted.
        MapMode aMapMode = aOldMapMode;
        Point aOrigin = aMapMode.GetOrigin();
        aOrigin.X() += 1;
        aOrigin.Y() += 1;
        aMapMode.SetOrigin(aOrigin);
        rOut.SetMapMode(aMapMode);
    }
    aView.CompleteRedraw(&rOut, rArea);
    if (rOut.GetOutDevType() == OUTDEV_PRINTER)
        rOut.SetMapMode(aOldMapMode);
}

void DrawPagePreview(DrawDocShell& rShell, OutputDevice& rOut, QdPage& rPage,
                     const Rectangle& rArea)
{
    // In contrast to DrawPage, this sets no clip region, leaves the map mode alone and redraws on
    // windows too.
    ClientView aView(rShell, &rOut);
    aView.ShowQdrPage(&rPage);
    aView.CompleteRedraw(&rOut, rArea);
}
} // namespace qd::shellviews

namespace qd::drawviewshells
{
// The URL selects the class, and for the three views that share DrawViewShell also the page kind.
// The URLs are compared as a whole, and an unknown one gives null, which the caller has to expect.
std::shared_ptr<ViewShell> CreateViewShell(const rtl::OUString& rsViewURL, QfxViewFrame* pFrame,
                                           ViewShellBase& rBase, ::Window* pParent,
                                           FrameView* pFrameView)
{
    using framework::FrameworkHelper;
    if (rsViewURL == FrameworkHelper::BrevantViewUrl)
        return std::make_shared<DrawViewShell>(pFrame, rBase, pParent, PK_STANDARD, pFrameView);
    if (rsViewURL == FrameworkHelper::GraphicViewUrl)
        return std::make_shared<GraphicViewShell>(pFrame, rBase, pParent, pFrameView);
    if (rsViewURL == FrameworkHelper::OutlineViewUrl)
        return std::make_shared<OutlineViewShell>(pFrame, rBase, pParent, pFrameView);
    if (rsViewURL == FrameworkHelper::NotesViewUrl)
        return std::make_shared<DrawViewShell>(pFrame, rBase, pParent, PK_NOTES, pFrameView);
    if (rsViewURL == FrameworkHelper::HandoutViewUrl)
        return std::make_shared<DrawViewShell>(pFrame, rBase, pParent, PK_HANDOUT, pFrameView);
    if (rsViewURL == FrameworkHelper::PresentationViewUrl)
        return std::make_shared<PresentationViewShell>(pFrame, rBase, pParent, pFrameView);
    return nullptr;
}

void CompleteShowSetup(ViewShell& rPresentationShell, FrameView* pFrameView)
{
    // The cast is to a reference, so a shell of any other class raises std::bad_cast instead of
    // being passed over.
    dynamic_cast<PresentationViewShell&>(rPresentationShell).CompleteShowSetup(pFrameView);
}
} // namespace qd::drawviewshells
