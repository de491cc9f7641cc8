// The zoom dialog function: the dialog's choice or the argument's percentage applied to the window.

#include <func/fuscale.hxx>
#include <func/fuzoom.hxx>

#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/zoomdlg.hxx>
#include <shapekit/zoomitem.hxx>

#include <memory>

namespace qd
{
namespace
{
constexpr sal_uInt16 ID_VAL_ZOOM = 27234; // the zoom in percent, as an argument
// The dialog's choices: all, all but the optimal zoom (nothing to fit), percentages only.
constexpr sal_uInt16 ZOOM_CHOICES_NO_OPTIMAL = 0x601F;
constexpr sal_uInt16 ZOOM_CHOICES_PERCENT = 0x001F;
} // namespace

// The constructor only passes its arguments to FuPoor; the zoom itself is done in DoExecute, which
// Create calls.
FuScale::FuScale(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                 QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

// Runs the whole function before returning, dialog included, so the caller gets back a function
// whose work is already done. xFunc holds it during that run.
FunctionReference FuScale::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                  QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuScale(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

// Both the argument path and the dialog's percentage end here. The shell takes the new zoom first,
// then the three zoom slots are invalidated so that their state is asked for again. Without a view
// frame the zoom is still set.
void FuScale::setZoom(long nZoom) const
{
    ViewShell* pShell = GetViewShell();
    pShell->SetZoom(nZoom);
    if (QfxViewFrame* pFrame = pShell->GetViewFrame())
        for (sal_uInt16 nSlot : {SID_ATTR_ZOOM, SID_ZOOM_IN, SID_ZOOM_OUT})
            pFrame->GetBindings().Invalidate(nSlot);
}

void FuScale::DoExecute(QfxRequest& rReq)
{
    // runDialog and setZoom use the shell, window and document without testing them again, so this
    // check has to come first. The view may be null; runDialog tests it itself.
    if (!GetViewShell() || !GetWindow() || !GetDoc())
        return;
    const QfxItemSet* pArgs = rReq.GetArgs();
    if (!pArgs)
    {
        runDialog(rReq);
        return;
    }
    // The zoom must be the sole argument: with ID_VAL_ZOOM = 150 alone the window goes to 150
    // percent, but with a second item beside it, or an item of another type, nothing changes.
    if (pArgs->Count() != 1)
        return;
    if (const auto* pZoom = dynamic_cast<const QfxUInt32Item*>(pArgs->GetItem(ID_VAL_ZOOM)))
        setZoom(long(pZoom->GetValue()));
}

void FuScale::runDialog(QfxRequest& rReq)
{
    Window* pWin = GetWindow();
    auto* pDrawShell = dynamic_cast<DrawShellAccess*>(GetViewShell());
    QvxZoomItem aZoom(pDrawShell && pDrawShell->IsZoomOnPage() ? QVX_ZOOM_WHOLEPAGE
                                                               : QVX_ZOOM_PERCENT,
                      sal_uInt16(pWin->GetZoom()));
    // All choices are the default; the tests below narrow them. The empty page is tested first, so
    // the outline test counts only when that one fails.
    aZoom.SetValueSet(QVX_ZOOM_ENABLE_ALL);
    const QdrPageView* pPageView = GetView() ? GetView()->GetQdrPageView() : nullptr;
    if (pDrawShell && pPageView && pPageView->GetPage()->GetObjCount() == 0)
        aZoom.SetValueSet(ZOOM_CHOICES_NO_OPTIMAL);
    else if (GetViewShell()->GetShellType() == ViewShell::ST_OUTLINE)
        aZoom.SetValueSet(ZOOM_CHOICES_PERCENT);
    // The set's range is the single slot SID_ATTR_ZOOM, the same ID under which the chosen item is
    // read back.
    QfxItemSet aSet(GetDoc()->GetItemPool(), SID_ATTR_ZOOM, SID_ATTR_ZOOM);
    aSet.Put(aZoom);
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<AbstractQvxZoomDialog> pDlg(
        pFactory ? pFactory->CreateZoomDialog(nullptr, aSet, SID_ATTR_ZOOM) : nullptr);
    if (!pDlg)
        return;
    pDlg->SetLimits(pWin->GetMinZoom(), pWin->GetMaxZoom());
    // The choice is acted on, never recorded.
    rReq.Ignore();
    if (pDlg->Execute() == 0 || !pDlg->GetOutputItemSet())
        return;
    // The result is copied before the dialog is destroyed, because pChosen points into this set
    // and is used until the end of the method.
    const QfxItemSet aOut(*pDlg->GetOutputItemSet());
    pDlg.reset();
    const auto* pChosen = dynamic_cast<const QvxZoomItem*>(aOut.GetItem(SID_ATTR_ZOOM));
    if (!pChosen)
        return;
    // Only a drawing has objects to fit.
    if (pChosen->GetType() == QVX_ZOOM_OPTIMAL && !pDrawShell)
        return;
    QfxDispatcher* pDispatcher =
        GetViewShell()->GetViewFrame() ? GetViewShell()->GetViewFrame()->GetDispatcher() : nullptr;
    ApplyZoomItem(*pChosen, pDispatcher, [this](long nZoom) { setZoom(nZoom); });
}

// A percentage is applied before this returns, so a callback may capture its caller; the other
// types are only queued.
void ApplyZoomItem(const QvxZoomItem& rZoom, QfxDispatcher* pDispatcher,
                   const std::function<void(long)>& setPercent)
{
    // The dialog's own request is ignored, so the recording flag goes with the command that
    // carries out the choice.
    constexpr QfxCallMode nAsync = QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD;
    switch (rZoom.GetType())
    {
    case QVX_ZOOM_PERCENT:
        setPercent(rZoom.GetValue());
        break;
    case QVX_ZOOM_OPTIMAL:
        if (pDispatcher)
            pDispatcher->Execute(SID_SIZE_ALL, nAsync);
        break;
    case QVX_ZOOM_WHOLEPAGE:
        if (pDispatcher)
            pDispatcher->Execute(SID_SIZE_PAGE, nAsync);
        break;
    case QVX_ZOOM_PAGEWIDTH:
        if (pDispatcher)
            pDispatcher->Execute(SID_SIZE_PAGE_WIDTH, nAsync);
        break;
    }
}
} // namespace qd
