// The accessible object of the drawing, slide, notes and handout views' content window.
#include <view/accdrawdocview.hxx>

#include <controller/drawcontroller.hxx>
#include <modulebase/qdresid.hxx>
#include <view/accpresshapes.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <awtbridge/accwindow.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/unoshapegroup.hxx>

#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/drawing/XDrawView.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace accessibility
{
namespace
{
// The names and descriptions by the controller's services.
struct ViewNames
{
    const char16_t* pFirstService;
    const char16_t* pSecondService; // null: any second name
    // Resource numbers, turned into text by QdResId only when a name or description is asked for.
    sal_uInt16 nName;
    sal_uInt16 nDescription;
};
// The order matters, because controllerKind takes the first row that fits. The first two rows
// share their first service, so the one that also demands a second service must stand before the
// one that accepts any.
constexpr ViewNames aViewNames[] = {
    {u"com.tav.quor.drawing.DrawingDocumentDrawView", u"com.tav.quor.presentation.PresentationView",
     27602, 27603},
    {u"com.tav.quor.drawing.DrawingDocumentDrawView", nullptr, 27600, 27601},
    {u"com.tav.quor.presentation.NotesView", nullptr, 27608, 27609},
    {u"com.tav.quor.presentation.HandoutView", nullptr, 27610, 27611},
};

// Each query passes null along, so a missing controller, one without a draw view, or a view
// without a page ends in an empty reference instead of an error.
orv::Reference<drawing::XShapes> currentPageShapes(const orv::Reference<frame::XController>& rx)
{
    orv::Reference<drawing::XDrawView> xView(rx, orv::QUERY);
    return orv::Reference<drawing::XShapes>(xView.is() ? xView->getCurrentPage() : nullptr,
                                            orv::QUERY);
}
} // namespace

AccessibleDrawDocumentView::AccessibleDrawDocumentView(
    qd::Window* pContentWindow, qd::ViewShell* pViewShell,
    const orv::Reference<frame::XController>& rxController, const XAccessibleRef& rxParent)
    : AccessibleDocumentViewBase(pContentWindow, pViewShell, rxController, rxParent)
{
    // Done before Init creates any children, so that the presentation shape types are registered
    // by then.
    RegisterPresentationShapeTypes();
}

AccessibleDrawDocumentView::~AccessibleDrawDocumentView() = default;

void AccessibleDrawDocumentView::Init()
{
    // The base must come first: it enters this object as the document window in the shape tree
    // info, which the children manager receives below.
    AccessibleDocumentViewBase::Init();
    const orv::Reference<drawing::XShapes> xShapes = currentPageShapes(Controller());
    // Remembers the page the children are built for. Without it, the first child query would take
    // the page for a new one and build everything again.
    mxShownPage.set(xShapes, orv::QUERY);
    mpChildrenManager = std::make_unique<ChildrenManager>(this, xShapes, ShapeTreeInfo(), *this);
    if (rtl::Reference<AccessiblePageShape> xPage = CreatePageShape(); xPage.is())
    {
        xPage->Init();
        mpChildrenManager->AddAccessibleShape(xPage.get());
        mpChildrenManager->Update(true);
    }
    // The selection is matched last, when the children it refers to have been set up.
    mpChildrenManager->UpdateSelection();
}

// Gives null when there is no draw view, no page, or a page without properties. Both callers then
// go on without a page shape.
rtl::Reference<AccessiblePageShape> AccessibleDrawDocumentView::CreatePageShape()
{
    orv::Reference<drawing::XDrawView> xView(Controller(), orv::QUERY);
    orv::Reference<drawing::XDrawPage> xPage = xView.is() ? xView->getCurrentPage() : nullptr;
    if (!orv::Reference<beans::XPropertySet>(xPage, orv::QUERY).is())
        return nullptr;
    return new AccessiblePageShape(xPage, this, ShapeTreeInfo(), -1);
}

sal_Int32 AccessibleDrawDocumentView::getAccessibleChildCount()
{
    ThrowIfDisposed();
    // A page switch of the view itself reaches no listener: the children follow it here.
    FollowCurrentPage();
    // The base is called by name, so this adds the embedded object, 0 or 1, to the shapes without
    // calling itself.
    const sal_Int32 nOwn = AccessibleDocumentViewBase::getAccessibleChildCount();
    return nOwn + (mpChildrenManager ? mpChildrenManager->GetChildCount() : 0);
}

// The embedded object comes first and the managed shapes follow. With one embedded object, index 0
// is that object and index 3 becomes index 2 in the children manager; without one, indices pass
// through unchanged. The count above has to follow the same layout.
AccessibleDrawDocumentView::XAccessibleRef
AccessibleDrawDocumentView::getAccessibleChild(sal_Int32 nIndex)
{
    ThrowIfDisposed();
    FollowCurrentPage();
    ChildrenManager* pManager = nullptr;
    {
        // The lock covers splitting the index and fetching the manager; GetChild itself runs after
        // it is released.
        osl::MutexGuard aGuard(maMutex);
        const sal_Int32 nOwn = AccessibleDocumentViewBase::getAccessibleChildCount();
        if (nOwn > 0 && nIndex >= 0 && nIndex < nOwn)
            return AccessibleDocumentViewBase::getAccessibleChild(nIndex);
        nIndex -= nOwn;
        pManager = mpChildrenManager.get();
    }
    if (!pManager)
        throw lang::IndexOutOfBoundsException(u"no accessible child with index " +
                                                  OUString::number(nIndex),
                                              static_cast<cppo::OWeakObject*>(this));
    return pManager->GetChild(nIndex);
}

void AccessibleDrawDocumentView::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    ThrowIfDisposed();
    AccessibleDocumentViewBase::propertyChange(rEvent);
    if (!mpChildrenManager)
        return;
    // A new page replaces the children, whereas a new visible area keeps them and only tells them
    // that their positions changed. Other properties are ignored.
    if (rEvent.PropertyName == u"CurrentPage")
        FollowCurrentPage();
    else if (rEvent.PropertyName == u"VisibleArea")
        mpChildrenManager->ViewForwarderChanged(VISIBLE_AREA, &ViewForwarder());
}

// Called from property changes and from each child query, so it has to return quickly while the
// page is the same. After DisconnectListeners there is no manager and it does nothing.
void AccessibleDrawDocumentView::FollowCurrentPage()
{
    if (!mpChildrenManager || !orv::Reference<drawing::XDrawView>(Controller(), orv::QUERY).is())
        return;
    // The controller also announces the page shown again (after a selection): the children
    // clients hold stay as they are.
    orv::Reference<drawing::XShapes> xShapes = currentPageShapes(Controller());
    // Compared as XInterface, the form in which the page was stored, so that the same page is
    // recognised whichever interface it was reached through.
    if (orv::Reference<orv::XInterface>(xShapes, orv::QUERY) == mxShownPage)
        return;
    // Stored before the children are replaced, so a call that comes back here during the
    // replacement finds the page current and returns.
    mxShownPage.set(xShapes, orv::QUERY);
    mpChildrenManager->ClearAccessibleShapeList();
    mpChildrenManager->SetShapeList(xShapes);
    if (rtl::Reference<AccessiblePageShape> xPage = CreatePageShape(); xPage.is())
    {
        xPage->Init();
        // The page shape is not part of the page's own shape list, so it is added separately after
        // each switch.
        mpChildrenManager->AddAccessibleShape(xPage.get());
        mpChildrenManager->Update(false);
    }
}

void AccessibleDrawDocumentView::ViewForwarderChanged(ChangeType eKind,
                                                      const IAccessibleViewForwarder* pForwarder)
{
    AccessibleDocumentViewBase::ViewForwarderChanged(eKind, pForwarder);
    if (mpChildrenManager)
        mpChildrenManager->ViewForwarderChanged(eKind, pForwarder);
}

// Either the view or one of its shapes carries the focused state. The selection is brought up to
// date first, then the view takes the state only if no child has the focus.
void AccessibleDrawDocumentView::OnFocusGained()
{
    if (!mpChildrenManager)
        return;
    mpChildrenManager->UpdateSelection();
    if (mpChildrenManager->HasFocus())
        ResetState(acc::AccessibleStateType::FOCUSED);
    else
        SetState(acc::AccessibleStateType::FOCUSED);
}

void AccessibleDrawDocumentView::OnFocusLost()
{
    if (mpChildrenManager)
        mpChildrenManager->RemoveFocus();
    // Reset even without a children manager, so the view does not stay marked as focused.
    ResetState(acc::AccessibleStateType::FOCUSED);
}

// Also reached when the model or controller goes away. The manager is destroyed first, while the
// controller and shape tree info it was given are still set; the base then clears them.
void AccessibleDrawDocumentView::DisconnectListeners()
{
    mpChildrenManager.reset();
    AccessibleDocumentViewBase::DisconnectListeners();
}

// The base's disposing calls the virtual DisconnectListeners, which resets the manager again; on
// an empty pointer that does nothing.
void AccessibleDrawDocumentView::disposing()
{
    mpChildrenManager.reset();
    AccessibleDocumentViewBase::disposing();
}

void AccessibleDrawDocumentView::disposing(const lang::EventObject& rEvent)
{
    ThrowIfDisposed();
    AccessibleDocumentViewBase::disposing(rEvent);
}

OUString AccessibleDrawDocumentView::getImplementationName()
{
    return u"AccessibleDrawDocumentView";
}

orv::Sequence<OUString> AccessibleDrawDocumentView::getSupportedServiceNames()
{
    ThrowIfDisposed();
    std::vector<OUString> aNames;
    for (const OUString& rName : AccessibleContextBase::getSupportedServiceNames())
        aNames.push_back(rName);
    aNames.push_back(u"com.tav.quor.drawing.AccessibleDrawDocumentView");
    return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
}

// Returns the row in aViewNames, or -1 for an unknown controller. A drawing view whose second
// service is PresentationView gives row 0; with another second service, or none, it falls through
// to row 1.
int AccessibleDrawDocumentView::controllerKind()
{
    orv::Reference<lang::XServiceInfo> xInfo(Controller(), orv::QUERY);
    if (!xInfo.is())
        return -1;
    const orv::Sequence<OUString> aServices = xInfo->getSupportedServiceNames();
    for (std::size_t i = 0; i < std::size(aViewNames); ++i)
    {
        const ViewNames& rRow = aViewNames[i];
        if (aServices.getLength() == 0 || aServices[0] != rRow.pFirstService)
            continue;
        if (!rRow.pSecondService ||
            (aServices.getLength() >= 2 && aServices[1] == rRow.pSecondService))
            return int(i);
    }
    return -1;
}

// Tries three sources in turn: the resource text of a known view, the controller's first service
// name, and a fixed text.
OUString AccessibleDrawDocumentView::CreateAccessibleName()
{
    const int nKind = controllerKind();
    SolarMutexGuard aGuard;
    if (nKind >= 0)
        return QdResId(aViewNames[nKind].nName).toString();
    orv::Reference<lang::XServiceInfo> xInfo(Controller(), orv::QUERY);
    if (!xInfo.is())
        return u"AccessibleDrawDocumentView";
    const orv::Sequence<OUString> aServices = xInfo->getSupportedServiceNames();
    // A controller without services is named as one without service information.
    return aServices.getLength() > 0 ? aServices[0] : OUString(u"AccessibleDrawDocumentView");
}

// Follows the same steps as the name, with the description's resource number and its own fixed
// text.
OUString AccessibleDrawDocumentView::CreateAccessibleDescription()
{
    const int nKind = controllerKind();
    SolarMutexGuard aGuard;
    if (nKind >= 0)
        return QdResId(aViewNames[nKind].nDescription).toString();
    orv::Reference<lang::XServiceInfo> xInfo(Controller(), orv::QUERY);
    if (!xInfo.is())
        return u"Accessible Draw Document";
    const orv::Sequence<OUString> aServices = xInfo->getSupportedServiceNames();
    return aServices.getLength() > 0 ? aServices[0] : OUString(u"Accessible Draw Document");
}

// Decides by the shape behind the child, since the controller's selection holds shapes and knows
// nothing of child indices.
bool AccessibleDrawDocumentView::IsChildSelected(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    orv::Reference<view::XSelectionSupplier> xSupplier(Controller(), orv::QUERY);
    if (!xSupplier.is() || nIndex < 0)
        return false;
    orv::Reference<drawing::XShapes> xSelection;
    // The extraction fails when nothing is selected or the selection is something other than a
    // shape collection; then no child counts as selected.
    if (!(xSupplier->getSelection() >>= xSelection) || !xSelection.is())
        return false;
    AccessibleShape* pShape = AccessibleShape::getImplementation(getAccessibleChild(nIndex));
    // A child that is no AccessibleShape, or one without a shape behind it, is never reported as
    // selected.
    if (!pShape || !pShape->GetXShape().is())
        return false;
    for (sal_Int32 i = 0, n = xSelection->getCount(); i < n; ++i)
    {
        orv::Reference<drawing::XShape> xElement;
        xSelection->getByIndex(i) >>= xElement;
        if (AccessibleShape::IsSameShape(xElement, pShape->GetXShape()))
            return true;
    }
    return false;
}

// Index -1 stands for all children; other negative indices are ignored. The change is made through
// the controller's selection and not recorded here.
void AccessibleDrawDocumentView::SelectChild(sal_Int32 nIndex, bool bSelect)
{
    SolarMutexGuard aGuard;
    orv::Reference<view::XSelectionSupplier> xSupplier(Controller(), orv::QUERY);
    if (!xSupplier.is())
        return;
    if (nIndex == -1)
    {
        if (!bSelect)
        {
            // An empty value clears the whole selection.
            xSupplier->select(orv::Any());
            return;
        }
        rtl::Reference<QvxShapeCollection> xAll(new QvxShapeCollection);
        for (sal_Int32 i = 0, n = getAccessibleChildCount(); i < n; ++i)
            if (AccessibleShape* pShape = AccessibleShape::getImplementation(getAccessibleChild(i));
                pShape && pShape->GetXShape().is())
                xAll->add(pShape->GetXShape());
        // If no child has a shape, the present selection is left as it is.
        if (xAll->getCount() > 0)
            xSupplier->select(orv::Any(orv::Reference<drawing::XShapes>(xAll.get())));
        return;
    }
    if (nIndex < 0)
        return;
    AccessibleShape* pShape = AccessibleShape::getImplementation(getAccessibleChild(nIndex));
    if (!pShape || !pShape->GetXShape().is())
        return;
    const orv::Reference<drawing::XShape> xShape = pShape->GetXShape();
    orv::Reference<drawing::XShapes> xSelection;
    // If this yields no shape collection, xSelection stays null and the loop below counts zero
    // elements, so the new selection starts out empty.
    xSupplier->getSelection() >>= xSelection;
    // The selection handed out may be a snapshot: a new collection is always passed back.
    rtl::Reference<QvxShapeCollection> xNew(new QvxShapeCollection);
    bool bFound = false;
    for (sal_Int32 i = 0, n = xSelection.is() ? xSelection->getCount() : 0; i < n; ++i)
    {
        orv::Reference<drawing::XShape> xElement;
        xSelection->getByIndex(i) >>= xElement;
        if (AccessibleShape::IsSameShape(xElement, xShape))
        {
            bFound = true;
            // Leaving the shape out of the copy is what deselects it: from A and B, deselecting A
            // passes back B alone.
            if (!bSelect)
                continue;
        }
        xNew->add(xElement);
    }
    // Added only if the copy does not hold it already, so selecting a selected shape again creates
    // no duplicate.
    if (!bFound && bSelect)
        xNew->add(xShape);
    // When the last shape was deselected, an empty value is passed instead of an empty collection,
    // as in the clearing case above.
    xSupplier->select(xNew->getCount() > 0 ? orv::Any(orv::Reference<drawing::XShapes>(xNew.get()))
                                           : orv::Any());
}
} // namespace accessibility
