// The accessible object of the outline view's content window and its edit source.
#include <view/accoutlineview.hxx>

#include <modulebase/qdresid.hxx>
#include <view/outliner.hxx>
#include <view/outlineview.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <awtbridge/accwindow.hxx>
#include <controller/drawcontroller.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdmodel.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
using rtl::OUString;

namespace accessibility
{
namespace
{
// The window's map mode with its origin at (0, 0).
MapMode originMode(const ::Window& rWindow)
{
    // Works on a copy, so the window keeps its own scroll origin. Scale and unit stay as the
    // window has them; only the offset goes, which makes pixel results count from the start of the
    // document instead of from the visible corner.
    MapMode aMode(rWindow.GetMapMode());
    aMode.SetOrigin(Point(0, 0));
    return aMode;
}
} // namespace

// ---- edit source --------------------------------------------------------------------------

AccessibleOutlineEditSource::AccessibleOutlineEditSource(::Outliner& rOutliner,
                                                         qd::OutlineView& rView,
                                                         OutlinerView& rOutlinerView,
                                                         ::Window& rWindow)
    : mrView(rView), mrWindow(rWindow), mpOutliner(&rOutliner), mpOutlinerView(&rOutlinerView),
      maTextForwarder(rOutliner), maEditViewForwarder(rOutlinerView)
{
    // From here on the outliner calls back into this object through a raw pointer, so the handler
    // has to be taken off before this object dies. Both the destructor and releaseOutliner() do
    // that.
    rOutliner.SetNotifyHdl(Link(this, LinkStubOutlinerNotify));
    if (QdrModel* pModel = mrView.GetModel())
        StartListening(*pModel);
}

// Detaches from the outliner before telling listeners, so no notification can arrive while they
// react to the dying hint. The outliner pointer is null if the model was cleared earlier, and the
// outliner is then left alone.
AccessibleOutlineEditSource::~AccessibleOutlineEditSource()
{
    if (mpOutliner)
        mpOutliner->SetNotifyHdl(Link());
    Broadcast(TextHint(TEXT_HINT_DYING));
}

// Nulling both pointers makes IsValid() false for good, since nothing sets them again. The
// forwarder members still refer to the old outliner, but the getters stop handing them out.
void AccessibleOutlineEditSource::releaseOutliner()
{
    if (mpOutliner)
        mpOutliner->SetNotifyHdl(Link());
    mpOutliner = nullptr;
    mpOutlinerView = nullptr;
}

// Static entry point for the outliner's handler link; pThis is the pointer given to the Link in
// the constructor. Notifications that have no matching hint are dropped, and the return value is 0
// in each case.
long AccessibleOutlineEditSource::LinkStubOutlinerNotify(void* pThis, void* pNotify)
{
    auto* pSource = static_cast<AccessibleOutlineEditSource*>(pThis);
    if (!pNotify)
        return 0;
    if (const std::unique_ptr<QfxHint> pHint =
            QvxEditSourceHelper::EENotification2Hint(static_cast<const EENotify*>(pNotify)))
        pSource->Broadcast(*pHint);
    return 0;
}

void AccessibleOutlineEditSource::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    // The cast gives null for hints of other types, so they are ignored just like drawing hints of
    // another kind.
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    if (!pHint || pHint->GetKind() != HINT_MODELCLEARED)
        return;
    // The outliner is let go before the dying hint goes out, so a listener that asks for a
    // forwarder in response already gets null.
    releaseOutliner();
    EndListeningAll();
    Broadcast(TextHint(TEXT_HINT_DYING));
}

// Checked anew on each call, because the outline view can change its outliner view for a window at
// any time. The null tests come first, so after releaseOutliner() the outline view is not asked.
bool AccessibleOutlineEditSource::IsValid() const
{
    // The outliner view must still be the one the outline view shows in this window.
    return mpOutliner && mpOutlinerView && mrView.GetViewByWindow(&mrWindow) == mpOutlinerView;
}

QvxTextForwarder* AccessibleOutlineEditSource::GetTextForwarder()
{
    return IsValid() ? &maTextForwarder : nullptr;
}

QvxViewForwarder* AccessibleOutlineEditSource::GetViewForwarder()
{
    return IsValid() ? this : nullptr;
}

QvxEditViewForwarder* AccessibleOutlineEditSource::GetEditViewForwarder(bool)
{
    return IsValid() ? &maEditViewForwarder : nullptr;
}

// The interface wants a mutable broadcaster from a const method, hence the cast; the broadcaster
// is this object itself.
QfxBroadcaster& AccessibleOutlineEditSource::GetBroadcaster() const
{
    return *const_cast<AccessibleOutlineEditSource*>(this);
}

// Gives the visible part in pixels measured from the document's origin. With one pixel per unit
// and the window scrolled down by 500 units, the top left pixel is logic (0, 500) and comes back
// as (0, 500), not (0, 0).
Rectangle AccessibleOutlineEditSource::GetVisArea() const
{
    if (!IsValid())
        return Rectangle();
    const Rectangle aLogic =
        mrWindow.PixelToLogic(Rectangle(Point(0, 0), mrWindow.GetOutputSizePixel()));
    return mrWindow.LogicToPixel(aLogic, originMode(mrWindow));
}

Point AccessibleOutlineEditSource::LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const
{
    QdrModel* pModel = mrView.GetModel();
    if (!IsValid() || !pModel)
        return Point(0, 0);
    const MapMode aModel(MapUnit(pModel->GetScaleUnit())); // the unit lists share their order
    // Two steps: from the caller's unit to the model's, then to pixels without the scroll offset,
    // the same pixel space that GetVisArea() uses.
    return mrWindow.LogicToPixel(mrWindow.LogicToLogic(rPoint, &rMapMode, &aModel),
                                 originMode(mrWindow));
}

Point AccessibleOutlineEditSource::PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const
{
    QdrModel* pModel = mrView.GetModel();
    if (!IsValid() || !pModel)
        return Point(0, 0);
    const MapMode aModel(MapUnit(pModel->GetScaleUnit())); // the unit lists share their order
    // The inverse of LogicToPixel(), with the steps in reverse order: pixels to the model's unit,
    // then to the caller's map mode.
    return mrWindow.LogicToLogic(mrWindow.PixelToLogic(rPoint, originMode(mrWindow)), &aModel,
                                 &rMapMode);
}

// ---- outline view -------------------------------------------------------------------------

AccessibleOutlineView::AccessibleOutlineView(qd::Window* pContentWindow, qd::ViewShell* pViewShell,
                                             const orv::Reference<frame::XController>& rxController,
                                             const XAccessibleRef& rxParent)
    : AccessibleDocumentViewBase(pContentWindow, pViewShell, rxController, rxParent)
{
    // Held for the whole lookup of view and outliner view. Each early return leaves the text
    // helper without an edit source from here.
    SolarMutexGuard aGuard;
    if (!pViewShell || !pContentWindow)
        return;
    auto* pOutlineView = dynamic_cast<qd::OutlineView*>(pViewShell->GetView());
    if (!pOutlineView)
        return;
    OutlinerView* pOutlinerView = pOutlineView->GetViewByWindow(pContentWindow);
    if (!pOutlinerView)
        return;
    // The helper takes ownership of the edit source, which keeps references to the outline view
    // and the window and so relies on both outliving it.
    maTextHelper.SetEditSource(std::make_unique<AccessibleOutlineEditSource>(
        pOutlineView->GetOutliner(), *pOutlineView, *pOutlinerView, *pContentWindow));
}

AccessibleOutlineView::~AccessibleOutlineView() = default;

void AccessibleOutlineView::Init()
{
    // Set before the base class initialises, so that events raised from then on already name this
    // object as their source.
    maTextHelper.SetEventSource(this);
    AccessibleDocumentViewBase::Init();
}

sal_Int32 AccessibleOutlineView::getAccessibleChildCount()
{
    ThrowIfDisposed();
    return maTextHelper.GetChildCount();
}

AccessibleOutlineView::XAccessibleRef AccessibleOutlineView::getAccessibleChild(sal_Int32 nIndex)
{
    ThrowIfDisposed();
    return maTextHelper.GetChild(nIndex);
}

void AccessibleOutlineView::addEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& rxListener)
{
    // A disposed object ignores the call instead of throwing as the child methods do. Listeners
    // are kept by the text helper, which sends the paragraph events in this object's name.
    if (IsDisposed())
        return;
    maTextHelper.AddEventListener(rxListener);
}

void AccessibleOutlineView::removeEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& rxListener)
{
    if (IsDisposed())
        return;
    maTextHelper.RemoveEventListener(rxListener);
}

OUString AccessibleOutlineView::getImplementationName()
{
    return u"AccessibleOutlineView";
}

void AccessibleOutlineView::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    ThrowIfDisposed();
    AccessibleDocumentViewBase::propertyChange(rEvent);
    // Either change can alter which paragraphs are visible, so the helper rebuilds its children
    // after the base class has handled the event.
    if (rEvent.PropertyName == u"CurrentPage" || rEvent.PropertyName == u"VisibleArea")
    {
        SolarMutexGuard aGuard;
        maTextHelper.UpdateChildren();
    }
}

void AccessibleOutlineView::ViewForwarderChanged(ChangeType eKind,
                                                 const IAccessibleViewForwarder* pForwarder)
{
    // The base class goes first, so the children are updated against the new forwarder state.
    AccessibleDocumentViewBase::ViewForwarderChanged(eKind, pForwarder);
    SolarMutexGuard aGuard;
    maTextHelper.UpdateChildren();
}

void AccessibleOutlineView::OnFocusGained()
{
    SolarMutexGuard aGuard;
    maTextHelper.SetFocus(true);
}

void AccessibleOutlineView::OnFocusLost()
{
    SolarMutexGuard aGuard;
    maTextHelper.SetFocus(false);
}

void AccessibleOutlineView::disposing()
{
    // The helper has this object as its event source, so it is disposed before the base class part
    // is taken down.
    maTextHelper.Dispose();
    AccessibleDocumentViewBase::disposing();
}

OUString AccessibleOutlineView::CreateAccessibleName()
{
    SolarMutexGuard aGuard;
    return QdResId(27604).toString();
}

OUString AccessibleOutlineView::CreateAccessibleDescription()
{
    SolarMutexGuard aGuard;
    return QdResId(27605).toString();
}
} // namespace accessibility
