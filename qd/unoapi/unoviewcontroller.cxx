// The draw view's sub-controller: the current page, the selection, the view properties and the
// listeners it shares with the frame controller.

#include <unoapi/unoviewcontroller.hxx>

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <slidesorter/view/slidesorterview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <func/fuzoom.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <cppo/exception.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/unopage.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/implbase.hxx>

#include <optional>
#include <vector>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace
{
// The marked shapes, in mark order; a component, as the graphic export takes its source.
class ShapeCollection : public cppo::WeakImplHelper<drawing::XShapes, lang::XComponent>
{
public:
    // Releases the held shapes. The object stays usable but empty: getCount then answers 0 and
    // getByIndex throws for every index.
    void dispose() override { maShapes.clear(); }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void add(const orv::Reference<drawing::XShape>& xShape) override
    {
        if (!xShape.is())
            throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this),
                                                 0);
        // Duplicates are kept: a shape added twice is counted twice.
        maShapes.push_back(xShape);
    }
    // Drops all occurrences of the shape at once; a shape the collection does not hold leaves it
    // as it was.
    void remove(const orv::Reference<drawing::XShape>& xShape) override
    {
        std::erase(maShapes, xShape);
    }
    sal_Int32 getCount() override { return sal_Int32(maShapes.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // The signed index is checked at both ends before the cast to std::size_t below. With 3
        // shapes, 0 to 2 pass while -1 and 3 throw.
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(OUString(),
                                                  static_cast<cppo::OWeakObject*>(this));
        return orv::Any(maShapes[std::size_t(nIndex)]);
    }
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<drawing::XShape>>(); }
    bool hasElements() override { return !maShapes.empty(); }

private:
    std::vector<orv::Reference<drawing::XShape>> maShapes;
};

// Leads from the API shape to the drawing object that can be marked. Null means the shape has no
// implementation of this kind or no drawing object behind it; select() refuses such a shape.
QdrObject* objectOf(const orv::Reference<drawing::XShape>& xShape)
{
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    return pShape ? pShape->GetQdrObject() : nullptr;
}

// The drawing page behind an API page when it belongs to that document.
QdrPage* pageOf(const orv::Reference<drawing::XDrawPage>& xPage, const QdDrawDocument* pDoc)
{
    QvxDrawPage* pPage = QvxDrawPage::getImplementation(xPage);
    QdrPage* pDrawPage = pPage ? pPage->GetQdrPage() : nullptr;
    // The models are compared by address, so a page of another open document is turned away like
    // one without a drawing page. A null document matches nothing. Both setCurrentPage methods
    // rely on this check.
    if (!pDrawPage || !pDoc || pDrawPage->GetModel() != static_cast<const QdrModel*>(pDoc))
        return nullptr;
    return pDrawPage;
}

// The API's zoom types ("ZoomType" values).
enum class ApiZoomType : sal_Int16
{
    Optimal = 0,
    PageWidth = 1,
    EntirePage = 2,
    ByValue = 3,
    PageWidthExact = 4
};

// The drawing layer's zoom kind of the API's zoom type; by value and unknown types have none.
std::optional<QvxZoomType> zoomKindOf(sal_Int16 nType)
{
    // The enum has a fixed underlying type, so the cast is defined for each sal_Int16 value. One
    // without an enumerator, such as -1 or 9, matches no case and reaches the nullopt at the end.
    switch (ApiZoomType(nType))
    {
    case ApiZoomType::Optimal:
        return QVX_ZOOM_OPTIMAL;
    case ApiZoomType::PageWidth:
    case ApiZoomType::PageWidthExact:
        return QVX_ZOOM_PAGEWIDTH;
    case ApiZoomType::EntirePage:
        return QVX_ZOOM_WHOLEPAGE;
    case ApiZoomType::ByValue:
        break;
    }
    return std::nullopt;
}

// Both getCurrentPage methods answer through this. No page gives an empty reference instead of an
// exception, and so does a page object that does not offer XDrawPage.
orv::Reference<drawing::XDrawPage> orvPageOf(QdPage* pPage)
{
    if (!pPage)
        return {};
    return orv::Reference<drawing::XDrawPage>(pPage->getOrvPage(), orv::QUERY);
}
} // namespace

// m_aMutex comes from cppo::BaseMutex, which the class names as its first base, so the mutex
// exists before the component helper receives it. Keep that base order.
QdOrvDrawView::QdOrvDrawView(DrawController& rController, DrawViewShell& rViewShell, View* pView)
    : WeakComponentImplHelper(m_aMutex), mrController(rController), mrViewShell(rViewShell),
      mpView(pView)
{
}

// Brings the shell into master or normal page editing. SwitchToPage and the master page property
// both come through here, so the mode change and its notification stay together.
void QdOrvDrawView::SetMasterPageMode(bool bMasterPageMode)
{
    // Nothing happens when the shell is in the wanted mode already. Without this test each page
    // switch would change the mode again and announce a change that did not take place.
    if ((mrViewShell.GetEditMode() == EM_MASTERPAGE) == bMasterPageMode)
        return;
    mrViewShell.ChangeEditMode(bMasterPageMode ? EM_MASTERPAGE : EM_PAGE);
    // Told after the change, so a listener that reads the property back in response gets the new
    // mode from the shell.
    mrController.NotifyMasterPageModeChanged(bMasterPageMode);
}

// Shows the page in the shell and the drawing view, then tells the controller. For example, the
// slide at position 5 gives index (5 - 1) / 2 = 2 and its notes page at 6 gives 5 / 2 = 2 as well,
// so both lead to tab 3.
void QdOrvDrawView::SwitchToPage(QdrPage& rPage)
{
    // The mode has to be right before the tab is chosen: a slide and a master page with the same
    // page number give the same tab id, and the edit mode is what tells them apart.
    SetMasterPageMode(rPage.IsMasterPage());
    // pages and masters alternate with their notes after the handout: slide n is at 2n + 1
    const sal_Int32 nIndex = (sal_Int32(rPage.GetPageNum()) - 1) / 2;
    // Tab ids start at 1, indexes at 0. Page number 0 gives -1 / 2, which truncates to 0, and so
    // ends at the first tab.
    mrViewShell.SetCurrentPageTabId(sal_uInt16(std::max<sal_Int32>(nIndex, 0) + 1));
    // the drawing view shows the page the shell switched to
    if (mpView && mpView->GetQdrPageView() && mpView->GetQdrPageView()->GetPage() != &rPage)
        mpView->ShowQdrPage(&rPage);
    mrViewShell.WriteFrameViewData();
    // Last, when shell, drawing view and frame view data have all been brought to the page. It is
    // sent even if the page was the current one before.
    mrController.NotifyCurrentPageChanged(&rPage);
}

void QdOrvDrawView::setCurrentPage(const orv::Reference<drawing::XDrawPage>& xPage)
{
    // An empty reference, a page of another kind or one of another document ends here without an
    // exception and without a notification. The current page property passes its value on to this
    // method, so the same holds there.
    if (QdrPage* pDrawPage = pageOf(xPage, mrViewShell.GetDoc()))
        SwitchToPage(*pDrawPage);
}

orv::Reference<drawing::XDrawPage> QdOrvDrawView::getCurrentPage()
{
    return orvPageOf(mrViewShell.GetCurrentPage());
}

/* Contract: the selection is checked whole first (every shape must have a drawing object,
   all on one page); a refused selection changes neither page nor marks. An empty any
   deselects everything. */
bool QdOrvDrawView::select(const orv::Any& rSelection)
{
    // Objects and their page are collected first, with no effect on the view, so that the early
    // returns below leave everything untouched.
    std::vector<QdrObject*> aObjects;
    QdrPage* pPage = nullptr;
    orv::Reference<drawing::XShape> xShape;
    orv::Reference<drawing::XShapes> xShapes;
    // The single shape is tried first: a value that can be read both as a shape and as a
    // collection is selected as one object, not as its members. A value that is neither leaves the
    // list empty and deselects, as an empty any does.
    if ((rSelection >>= xShape) && xShape.is())
    {
        QdrObject* pObj = objectOf(xShape);
        if (!pObj)
            return false;
        aObjects.push_back(pObj);
        pPage = pObj->GetPage();
    }
    else if ((rSelection >>= xShapes) && xShapes.is())
    {
        for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
        {
            orv::Reference<drawing::XShape> xElement;
            // An element that is no shape is passed over, whereas a shape without a drawing object
            // makes the whole selection fail below.
            if (!(xShapes->getByIndex(i) >>= xElement))
                continue;
            QdrObject* pObj = objectOf(xElement);
            // The first shape sets the page the others must share. With shapes on pages A, A and
            // B, the third one ends the call before any page switch or marking.
            if (!pObj || (pPage && pObj->GetPage() != pPage))
                return false;
            pPage = pObj->GetPage();
            aObjects.push_back(pObj);
        }
    }
    if (pPage)
        SwitchToPage(*pPage);
    // Fetched after the switch, since the marks belong to the page view shown now; a pointer taken
    // earlier could stand for the page just left. Without a view or page view nothing can be
    // marked.
    QdrPageView* pPageView = mpView ? mpView->GetQdrPageView() : nullptr;
    if (!pPageView)
        return false;
    // The new selection replaces the old one. With no objects collected this is the step that does
    // the deselecting, and the loop after it does nothing.
    mpView->UnmarkAllObj();
    for (QdrObject* pObj : aObjects)
        mpView->MarkObj(pObj, pPageView);
    // One notification for the whole call, after the last mark, so that a listener asking
    // getSelection() sees the finished selection and not a part of it.
    mrController.NotifySelectionChanged();
    return true;
}

orv::Any QdOrvDrawView::getSelection()
{
    // Nothing marked is answered with a void any, not with an empty collection; select() takes
    // that value back as a request to deselect.
    if (!mpView || !mpView->AreObjectsMarked())
        return {};
    rtl::Reference<ShapeCollection> xShapes(new ShapeCollection);
    const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
    // A mark without a drawing object, or whose object gives no API shape, is left out, so the
    // collection may hold fewer shapes than there are marks. The test also keeps add() from
    // throwing on an empty reference.
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj())
            if (orv::Reference<drawing::XShape> xShape(pObj->getOrvShape(), orv::QUERY);
                xShape.is())
                xShapes->add(xShape);
    // Handed out as XShapes, the form that the collection branch of select() reads, so a saved
    // selection can be given back.
    return orv::Any(orv::Reference<drawing::XShapes>(xShapes.get()));
}

void QdOrvDrawView::addSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>&)
{
    // the frame controller keeps the listeners
}

void QdOrvDrawView::removeSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>&)
{
    // the frame controller keeps the listeners
}

// Through the zoom command, as the status bar and the zoom dialog zoom, so the zoom field,
// the slider and the zoom list follow.
void QdOrvDrawView::executeZoom(QvxZoomType eKind, sal_uInt16 nPercent)
{
    // Without a frame or a dispatcher the zoom request is dropped silently.
    QfxViewFrame* pFrame = mrViewShell.GetViewFrame();
    QfxDispatcher* pDispatcher = pFrame ? pFrame->GetDispatcher() : nullptr;
    if (!pDispatcher)
        return;
    const QvxZoomItem aZoom(eKind, nPercent, SID_ATTR_ZOOM);
    // The item is a local passed by address, so the call must be synchronous: the item has to
    // outlive the execution of the command.
    pDispatcher->Execute(SID_ATTR_ZOOM, QFX_CALLMODE_SYNCHRON, {&aZoom});
}

// Each case starts from a default and extracts over it. A failed extraction leaves the default in
// place, so the initial values below decide what a value of the wrong type does.
void QdOrvDrawView::setFastPropertyValue(sal_Int32 nHandle, const orv::Any& rValue)
{
    // a value of the wrong type counts as the neutral value of the property
    switch (nHandle)
    {
    case DrawController::PROPERTY_CURRENTPAGE:
    {
        orv::Reference<drawing::XDrawPage> xPage;
        rValue >>= xPage;
        setCurrentPage(xPage);
        break;
    }
    case DrawController::PROPERTY_MASTERPAGEMODE:
    {
        // A value of the wrong type therefore leaves master page mode.
        bool bMaster = false;
        rValue >>= bMaster;
        SetMasterPageMode(bMaster);
        break;
    }
    case DrawController::PROPERTY_ZOOMVALUE:
    {
        sal_Int16 nZoom = 0;
        rValue >>= nZoom;
        // Zero and negative values are ignored. That covers a value of the wrong type, and also
        // the 0 that the getter answers when there is no window.
        if (nZoom > 0)
            executeZoom(QVX_ZOOM_PERCENT, sal_uInt16(nZoom));
        break;
    }
    case DrawController::PROPERTY_ZOOMTYPE:
    {
        // Not 0, because 0 is the optimal zoom: a value of the wrong type would then change the
        // zoom instead of being ignored.
        sal_Int16 nType = -1;
        rValue >>= nType;
        // Zoom by value has no kind and does nothing here; the percentage comes through the zoom
        // value property. The kinds that pass carry 0 as their percentage.
        if (const std::optional<QvxZoomType> eKind = zoomKindOf(nType))
            executeZoom(*eKind, 0);
        break;
    }
    case DrawController::PROPERTY_VIEWOFFSET:
    {
        // The offset counts from the view origin, the shell's position does not, so the origin is
        // added. With an origin of 1000 and an offset of 500 the window goes to 1500. A value of
        // the wrong type stays at (0, 0) and scrolls to the origin itself.
        awt::Point aOffset;
        rValue >>= aOffset;
        // As a scroll does: the view, its bars and rulers, and whatever follows the visible
        // area (a playing video's window) move along.
        if (Window* pWindow = mrViewShell.GetActiveWindow())
            mrViewShell.SetWindowPosition(Point(aOffset.X + pWindow->GetViewOrigin().X(),
                                                aOffset.Y + pWindow->GetViewOrigin().Y()),
                                          true);
        break;
    }
    case DrawController::PROPERTY_LAYERMODE:
    case DrawController::PROPERTY_ACTIVE_LAYER:
        // the shell has no layer tabs: nothing to change
        break;
    default:
        throw beans::UnknownPropertyException(OUString(), static_cast<cppo::OWeakObject*>(this));
    }
}

orv::Any QdOrvDrawView::getFastPropertyValue(sal_Int32 nHandle)
{
    switch (nHandle)
    {
    case DrawController::PROPERTY_CURRENTPAGE:
        return orv::Any(getCurrentPage());
    case DrawController::PROPERTY_MASTERPAGEMODE:
        return orv::Any(mrViewShell.GetEditMode() == EM_MASTERPAGE);
    // The two layer properties have fixed answers, since setting them changes nothing either.
    case DrawController::PROPERTY_LAYERMODE:
        return orv::Any(false);
    case DrawController::PROPERTY_ACTIVE_LAYER:
        return orv::Any(orv::Reference<orv::XInterface>());
    case DrawController::PROPERTY_ZOOMTYPE:
        // The answer is fixed, whatever zoom type was set last. Writing it back is harmless to the
        // zoom, as the setter ignores this type.
        return orv::Any(sal_Int16(ApiZoomType::ByValue));
    case DrawController::PROPERTY_ZOOMVALUE:
    {
        Window* pWindow = mrViewShell.GetActiveWindow();
        return orv::Any(sal_Int16(pWindow ? pWindow->GetZoom() : 0));
    }
    case DrawController::PROPERTY_VIEWOFFSET:
    {
        awt::Point aOffset;
        if (Window* pWindow = mrViewShell.GetActiveWindow())
        {
            // The reverse of the setter: a window at 1500 with its origin at 1000 gives 500, so an
            // offset read here and set again keeps the position. Without a window the answer is
            // (0, 0).
            aOffset.X = sal_Int32(pWindow->GetWinPos().X() - pWindow->GetViewOrigin().X());
            aOffset.Y = sal_Int32(pWindow->GetWinPos().Y() - pWindow->GetViewOrigin().Y());
        }
        return orv::Any(aOffset);
    }
    default:
        throw beans::UnknownPropertyException(OUString(), static_cast<cppo::OWeakObject*>(this));
    }
}

// As with the draw view, the mutex of the first base is ready before the component helper takes
// it.
QdOrvOutlineView::QdOrvOutlineView(OutlineViewShell& rViewShell)
    : WeakComponentImplHelper(m_aMutex), mrViewShell(rViewShell)
{
}

void QdOrvOutlineView::setCurrentPage(const orv::Reference<drawing::XDrawPage>& xPage)
{
    // The shell wants a QdPage, while pageOf answers the base type. The cast of a null result is
    // null again, so a refused page and a page of another class are both ignored.
    if (auto* pPage = dynamic_cast<QdPage*>(pageOf(xPage, mrViewShell.GetDoc())))
        mrViewShell.SetCurrentPage(pPage);
}

orv::Reference<drawing::XDrawPage> QdOrvOutlineView::getCurrentPage()
{
    return orvPageOf(mrViewShell.GetCurrentPage());
}

void QdOrvOutlineView::setFastPropertyValue(sal_Int32 nHandle, const orv::Any& rValue)
{
    if (nHandle != DrawController::PROPERTY_CURRENTPAGE)
        throw beans::UnknownPropertyException(OUString(), static_cast<cppo::OWeakObject*>(this));
    orv::Reference<drawing::XDrawPage> xPage;
    rValue >>= xPage;
    setCurrentPage(xPage);
}

orv::Any QdOrvOutlineView::getFastPropertyValue(sal_Int32 nHandle)
{
    if (nHandle != DrawController::PROPERTY_CURRENTPAGE)
        throw beans::UnknownPropertyException(OUString(), static_cast<cppo::OWeakObject*>(this));
    // Without a page the any holds an empty XInterface reference; it is not void.
    QdPage* pPage = mrViewShell.GetActualPage();
    return orv::Any(pPage ? orv::Reference<orv::XInterface>(pPage->getOrvPage())
                          : orv::Reference<orv::XInterface>());
}
QdOrvSlideView::QdOrvSlideView(slidesorter::SlideSorter& rSlideSorter)
    : WeakComponentImplHelper(m_aMutex), mrSlideSorter(rSlideSorter)
{
}

// Replaces the slide selection with the given slides. The answer is true even when slides were
// passed over or the value was no sequence of pages.
bool QdOrvSlideView::select(const orv::Any& rSelection)
{
    slidesorter::controller::SlideSorterController& rController = mrSlideSorter.GetController();
    slidesorter::controller::SlideSelectionTracker& rTracker = rController.GetSelectionTracker();
    // Done before the value is read, so a value of another type, which leaves the sequence empty,
    // ends as a plain deselection.
    rTracker.DeselectAll();
    orv::Sequence<orv::Reference<drawing::XDrawPage>> aPages;
    rSelection >>= aPages;
    for (const orv::Reference<drawing::XDrawPage>& xPage : aPages)
    {
        // An entry without properties, an empty reference included, is skipped and the remaining
        // slides are still selected.
        const orv::Reference<beans::XPropertySet> xProperties(xPage, orv::QUERY);
        if (!xProperties.is())
            continue;
        try
        {
            sal_Int32 nNumber = 0;
            xProperties->getPropertyValue(u"Number") >>= nNumber;
            // The property counts slides from 1, the tracker from 0: number 3 selects index 2.
            rTracker.SelectPage(int(nNumber - 1));
        }
        catch (const orv::RuntimeException&)
        {
            // a page that cannot tell its number is left out
            cppo::logDroppedException();
        }
    }
    // The announcement repaints the view.
    rController.GetSelectionManager()->SelectionHasChanged(true);
    return true;
}

orv::Any QdOrvSlideView::getSelection()
{
    slidesorter::model::SlideSorterModel& rModel = mrSlideSorter.GetModel();
    const int nCount = mrSlideSorter.GetController().GetSelectionTracker().GetSelectedPageCount();
    orv::Sequence<orv::Reference<orv::XInterface>> aSelection(nCount);
    slidesorter::model::PageEnumeration aSelected(rModel.CreateSelectedPagesEnumeration());
    // Both limits are needed: the count keeps the writes inside the sequence, which was sized
    // beforehand, and the enumeration must not be asked for more than it has.
    for (int n = 0; n < nCount && aSelected.HasMoreElements(); ++n)
        aSelection[n] = aSelected.GetNextElement()->GetXDrawPage();
    return orv::Any(aSelection);
}

void QdOrvSlideView::setFastPropertyValue(sal_Int32, const orv::Any&)
{
    throw beans::UnknownPropertyException(OUString(), static_cast<cppo::OWeakObject*>(this));
}

orv::Any QdOrvSlideView::getFastPropertyValue(sal_Int32)
{
    throw beans::UnknownPropertyException(OUString(), static_cast<cppo::OWeakObject*>(this));
}

// The view shells' sub-controllers are made here, above the shells that declare them.

orv::Reference<orv::XInterface> DrawViewShell::CreateSubController()
{
    // The sub-controller keeps a reference to the controller, so it cannot be made without one.
    // The outline and slide sorter versions below take no controller and test just the main view
    // shell.
    DrawController* pController = GetViewShellBase().GetDrawController();
    if (!IsMainViewShell() || !pController)
        return {};
    // The class inherits XInterface along several paths, so the cast to OWeakObject picks one of
    // them. The returned reference then holds the new object. GetView() may be null, which the
    // sub-controller allows for.
    return static_cast<cppo::OWeakObject*>(new QdOrvDrawView(*pController, *this, GetView()));
}

orv::Reference<orv::XInterface> OutlineViewShell::CreateSubController()
{
    if (!IsMainViewShell())
        return {};
    return static_cast<cppo::OWeakObject*>(new QdOrvOutlineView(*this));
}

orv::Reference<orv::XInterface> slidesorter::SlideSorterViewShell::CreateSubController()
{
    if (!IsMainViewShell())
        return {};
    return static_cast<cppo::OWeakObject*>(new QdOrvSlideView(*mpSlideSorter));
}
} // namespace qd
