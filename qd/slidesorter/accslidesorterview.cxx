// The accessible objects of the slide sorter and of its slides.
#include <slidesorter/accslidesorterview.hxx>

#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidefocustracker.hxx>
#include <slidesorter/controller/slideselectiontracker.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/pagedescriptor.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <viewshell/viewshellhint.hxx>
#include <viewshell/window.hxx>

#include <awtbridge/accwindow.hxx>
#include <cppo/queryinterface.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdhint.hxx>
#include <uitools/colorcfg.hxx>
#include <utilkit/accstateset.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/IllegalAccessibleComponentStateException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace ss = qd::slidesorter;
using rtl::OUString;

namespace accessibility
{
namespace
{
// Presents the slide sorter to assistive tools as a document whose children are the slides now
// visible. The view's Implementation keeps one slot per page, makes a slide's object when it is
// first asked for, and listens to the document, the shell, the window, the selection and the focus
// to turn their changes into accessible events. A change of the page order discards all slide
// objects, since each knows its slide only by page index. Disposing the view destroys the
// Implementation, so public calls test for disposal before they use it. The shell creates the view
// and reports renamed slides through it.
[[noreturn]] void throwBadIndex(cppo::OWeakObject* pContext)
{
    throw lang::IndexOutOfBoundsException(OUString(), pContext);
}

// Gives an empty reference when there is no parent, no context, or a context that does not offer
// the component interface; callers test is() and then go without the parent.
orv::Reference<acc::XAccessibleComponent> parentComponent(const orv::Reference<acc::XAccessible>& x)
{
    return orv::Reference<acc::XAccessibleComponent>(x.is() ? x->getAccessibleContext() : nullptr,
                                                     orv::QUERY);
}

// A fresh ColorConfig is made for each call, so no colour is kept here between calls.
sal_Int32 documentForeground()
{
    return sal_Int32(qvtools::ColorConfig().GetColorValue(qvtools::FONTCOLOR).nColor);
}

sal_Int32 documentBackground()
{
    return sal_Int32(qvtools::ColorConfig().GetColorValue(qvtools::DOCCOLOR).nColor);
}
} // namespace

// ---- the view's bookkeeping ---------------------------------------------------------------

/** One object per page, made on demand; the visible range; the listeners at the document, the
    view shell, the window, the selection and the focus. */
class AccessibleSlideSorterView::Implementation : public QfxListener
{
public:
    // Listening starts before the slots are made; the slide objects themselves wait until somebody
    // asks for them.
    Implementation(AccessibleSlideSorterView& rView, ss::SlideSorter& rSlideSorter,
                   ::Window* pWindow)
        : mrView(rView), mrSlideSorter(rSlideSorter), mpWindow(pWindow)
    {
        AttachListeners();
        RebuildSlideObjects();
        UpdateVisibleRange();
    }
    // The listeners go first, so that no event can make new slide objects while the old ones are
    // being disposed.
    ~Implementation() override
    {
        DetachListeners();
        DisposeSlideObjects();
    }

    // Both ends of the range belong to it: pages 3 to 7 are 5 slides. The starting values 0 and -1
    // stand for an empty range and give 0.
    sal_Int32 GetVisibleCount() const
    {
        return mnLastVisible < mnFirstVisible ? 0 : mnLastVisible - mnFirstVisible + 1;
    }
    AccessibleSlideSorterObject* GetVisibleSlideObject(sal_Int32 nIndex)
    {
        // Turns a child index into a page index: with page 3 first in view, child 2 is page 5.
        return GetSlideObject(nIndex + mnFirstVisible);
    }
    // Takes an index among all pages, visible or not. It returns null for an index outside the
    // slots or a page without descriptor; the slot then stays empty and the next call tries again.
    // The slot owns the object, so the pointer is good until the next rebuild.
    AccessibleSlideSorterObject* GetSlideObject(sal_Int32 nPageIndex)
    {
        if (nPageIndex < 0 || nPageIndex >= sal_Int32(maPageObjects.size()))
            return nullptr;
        rtl::Reference<AccessibleSlideSorterObject>& rEntry = maPageObjects[nPageIndex];
        if (!rEntry.is())
        {
            ss::model::SharedPageDescriptor pDescriptor =
                mrSlideSorter.GetModel().GetPageDescriptor(nPageIndex, true);
            // Page numbers start at 1 and go up by two from slide to slide, so number 5 gives (5 -
            // 1) / 2 = 2, the third slide.
            if (pDescriptor && pDescriptor->GetPage())
                rEntry = new AccessibleSlideSorterObject(
                    &mrView, mrSlideSorter,
                    sal_uInt16((pDescriptor->GetPage()->GetPageNum() - 1) / 2));
        }
        return rEntry.get();
    }
    // The range is a copy of what the view reported last; scrolling does not refresh it, so
    // callers that need the present one call this first.
    void UpdateVisibleRange()
    {
        const std::pair<sal_Int32, sal_Int32> aRange =
            mrSlideSorter.GetView().GetVisiblePageRange();
        mnFirstVisible = aRange.first;
        mnLastVisible = aRange.second;
    }
    // Must run whenever pages come, go or move: an old object would otherwise speak for whichever
    // slide now stands at its index.
    void RebuildSlideObjects()
    {
        DisposeSlideObjects();
        // Only empty slots are made here; GetSlideObject() fills them. A negative page count is
        // taken as 0.
        maPageObjects.resize(std::size_t(std::max(0, mrSlideSorter.GetModel().GetPageCount())));
        UpdateVisibleRange();
    }
    void DisposeSlideObjects()
    {
        // The slots are emptied before the first dispose(), so a call that comes back here
        // meanwhile finds no page and gets null instead of an object that is being disposed.
        std::vector<rtl::Reference<AccessibleSlideSorterObject>> aGone;
        aGone.swap(maPageObjects);
        for (const auto& xObject : aGone)
            if (xObject.is())
                xObject->dispose();
    }

private:
    // Document and shell are heard through Notify(), the window, selection and focus through the
    // static link functions. DetachListeners() has to name the same pairs of object and function
    // to undo this.
    void AttachListeners()
    {
        if (QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument())
            StartListening(*pDocument);
        if (qd::ViewShell* pShell = mrSlideSorter.GetViewShell())
            StartListening(*pShell);
        mbListening = true;
        if (mpWindow)
            mpWindow->AddEventListener(Link(this, LinkStubWindowEvent));
        ss::controller::SlideSorterController& rController = mrSlideSorter.GetController();
        rController.GetSelectionManager()->AddSelectionChangeListener(
            Link(this, LinkStubSelectionChange));
        rController.GetFocusTracker().AddFocusChangeListener(Link(this, LinkStubFocusChange));
    }
    void DetachListeners()
    {
        ss::controller::SlideSorterController& rController = mrSlideSorter.GetController();
        rController.GetFocusTracker().RemoveFocusChangeListener(Link(this, LinkStubFocusChange));
        rController.GetSelectionManager()->RemoveSelectionChangeListener(
            Link(this, LinkStubSelectionChange));
        // The window may have been destroyed before this object; IsAlive() is asked before the
        // pointer is used.
        if (mpWindow && ::Window::IsAlive(mpWindow))
            mpWindow->RemoveEventListener(Link(this, LinkStubWindowEvent));
        if (mbListening)
            EndListeningAll();
        mbListening = false;
    }

    // Handles two kinds of hint: the document's page order change and the shell's marks around a
    // larger change of the model.
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        if (const auto* pHint = dynamic_cast<const QdrHint*>(&rHint))
        {
            // During a larger change the order may change many times; these hints are passed over,
            // and the closing hint rebuilds once for all of them.
            if (pHint->GetKind() == HINT_PAGEORDERCHG && !mbModelChangeLocked)
            {
                RebuildSlideObjects();
                mrView.FireAccessibleEvent(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN,
                                           orv::Any(), orv::Any());
            }
            return;
        }
        const auto* pShellHint = dynamic_cast<const qd::ViewShellHint*>(&rHint);
        if (!pShellHint)
            return;
        switch (pShellHint->GetHintId())
        {
        case qd::ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START:
            mbModelChangeLocked = true;
            break;
        case qd::ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END:
            // The lock is lifted and the slots are rebuilt without asking whether the order really
            // changed, since hints passed over meanwhile left no trace.
            mbModelChangeLocked = false;
            RebuildSlideObjects();
            mrView.FireAccessibleEvent(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN, orv::Any(),
                                       orv::Any());
            break;
        default:
            break;
        }
    }

    // The link hands its object back as an untyped pointer; the stub restores the type and calls
    // the member.
    static long LinkStubWindowEvent(void* pThis, void* pEvent)
    {
        static_cast<Implementation*>(pThis)->OnWindowEvent(static_cast<VclWindowEvent*>(pEvent));
        return 0;
    }
    void OnWindowEvent(const VclWindowEvent* pEvent)
    {
        if (!pEvent)
            return;
        switch (pEvent->GetId())
        {
        // A moved or resized window may show other slides, so the range is read again before
        // clients are told to fetch the children anew.
        case VCLEVENT_WINDOW_MOVE:
        case VCLEVENT_WINDOW_RESIZE:
            UpdateVisibleRange();
            mrView.FireAccessibleEvent(acc::AccessibleEventId::INVALIDATE_ALL_CHILDREN, orv::Any(),
                                       orv::Any());
            break;
        // The window's gain or loss of focus is reported as a change of the selection with no
        // values; a client has to query the selection itself.
        case VCLEVENT_WINDOW_GETFOCUS:
        case VCLEVENT_WINDOW_LOSEFOCUS:
            mrView.FireAccessibleEvent(acc::AccessibleEventId::SELECTION_CHANGED, orv::Any(),
                                       orv::Any());
            break;
        default:
            break;
        }
    }
    static long LinkStubSelectionChange(void* pThis, void*)
    {
        static_cast<Implementation*>(pThis)->mrView.FireAccessibleEvent(
            acc::AccessibleEventId::SELECTION_CHANGED, orv::Any(), orv::Any());
        return 0;
    }
    static long LinkStubFocusChange(void* pThis, void*)
    {
        static_cast<Implementation*>(pThis)->OnFocusChange();
        return 0;
    }
    // Reports a move of the focus as two events: the slide that had it gets FOCUSED as the old
    // value, the slide that receives it gets FOCUSED as the new one. Going from page 2 to page 4
    // tells object 2 and then object 4.
    void OnFocusChange()
    {
        const sal_Int32 nNewIndex =
            mrSlideSorter.GetController().GetFocusTracker().GetFocusedPageIndex();
        // The tracker may report a change while the index stays the same; clients then hear
        // nothing.
        if (nNewIndex == mnFocusedIndex)
            return;
        // An index of -1 means that no slide has the focus, and GetSlideObject() gives null for a
        // page that is gone; either way this half of the pair is left out.
        if (AccessibleSlideSorterObject* pOld =
                mnFocusedIndex >= 0 ? GetSlideObject(mnFocusedIndex) : nullptr)
            pOld->FireAccessibleEvent(acc::AccessibleEventId::STATE_CHANGED,
                                      orv::Any(acc::AccessibleStateType::FOCUSED), orv::Any());
        if (AccessibleSlideSorterObject* pNew =
                nNewIndex >= 0 ? GetSlideObject(nNewIndex) : nullptr)
            pNew->FireAccessibleEvent(acc::AccessibleEventId::STATE_CHANGED, orv::Any(),
                                      orv::Any(acc::AccessibleStateType::FOCUSED));
        // Stored last, as the first event above still needs the old index.
        mnFocusedIndex = nNewIndex;
    }

    AccessibleSlideSorterView& mrView;
    ss::SlideSorter& mrSlideSorter;
    // One slot per page, indexed by page; an empty one means that the object has not been asked
    // for yet.
    std::vector<rtl::Reference<AccessibleSlideSorterObject>> maPageObjects;
    sal_Int32 mnFirstVisible = 0;
    // Below mnFirstVisible as long as no range has been read, which makes GetVisibleCount() return
    // 0.
    sal_Int32 mnLastVisible = -1;
    bool mbListening = false;
    ::Window* mpWindow;
    // The page index of the last focus event; -1 for none.
    sal_Int32 mnFocusedIndex = -1;
    // True between the shell's start and end hints; page order hints are ignored meanwhile.
    bool mbModelChangeLocked = false;
};

// ---- view ---------------------------------------------------------------------------------

AccessibleSlideSorterView::AccessibleSlideSorterView(ss::SlideSorter& rSlideSorter,
                                                     const XAccessibleRef& rxParent,
                                                     ::Window* pContentWindow)
    : AccessibleContextBase(rxParent, acc::AccessibleRole::DOCUMENT),
      mpImpl(std::make_unique<Implementation>(*this, rSlideSorter, pContentWindow)),
      mrSlideSorter(rSlideSorter), mpContentWindow(pContentWindow)
{
}

// Defaulted here and not in the header because the unique_ptr needs the complete Implementation to
// delete it.
AccessibleSlideSorterView::~AccessibleSlideSorterView() = default;

void AccessibleSlideSorterView::FireAccessibleEvent(sal_Int16 nEventId, const orv::Any& rOldValue,
                                                    const orv::Any& rNewValue)
{
    // The values change places: callers pass the old one first, CommitChange() takes the new one
    // first.
    CommitChange(nEventId, rNewValue, rOldValue);
}

// Unlike getAccessibleChild() it throws nothing and returns null, also after disposal, when mpImpl
// is empty. It works with the range last read and does not refresh it.
AccessibleSlideSorterObject* AccessibleSlideSorterView::GetVisibleChildObject(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(maMutex);
    if (!mpImpl || nIndex < 0 || nIndex >= mpImpl->GetVisibleCount())
        return nullptr;
    return mpImpl->GetVisibleSlideObject(nIndex);
}

orv::Any AccessibleSlideSorterView::queryInterface(const orv::Type& rType)
{
    // The base class answers first; only a type it does not know is looked up among the two
    // interfaces added here. getTypes() has to name the same two.
    orv::Any aRet = AccessibleContextBase::queryInterface(rType);
    if (aRet.hasValue())
        return aRet;
    return cppo::queryInterface(rType, static_cast<acc::XAccessibleComponent*>(this),
                                static_cast<acc::XAccessibleSelection*>(this));
}

orv::Sequence<orv::Type> AccessibleSlideSorterView::getTypes()
{
    orv::Sequence<orv::Type> aBase = AccessibleContextBase::getTypes();
    std::vector<orv::Type> a(aBase.begin(), aBase.end());
    a.push_back(orv::typeOf<orv::Reference<acc::XAccessibleComponent>>());
    a.push_back(orv::typeOf<orv::Reference<acc::XAccessibleSelection>>());
    return orv::Sequence<orv::Type>(a.data(), sal_Int32(a.size()));
}

sal_Int32 AccessibleSlideSorterView::getAccessibleChildCount()
{
    ThrowIfDisposed();
    osl::MutexGuard aGuard(maMutex);
    // Scrolling tells the window nothing: the range is read as the children are asked for.
    mpImpl->UpdateVisibleRange();
    // With pages 3 to 7 in view this is 5, and getAccessibleChild() takes 0 to 4 for them.
    return mpImpl->GetVisibleCount();
}

AccessibleSlideSorterView::XAccessibleRef
AccessibleSlideSorterView::getAccessibleChild(sal_Int32 nIndex)
{
    ThrowIfDisposed();
    osl::MutexGuard aGuard(maMutex);
    // The view may have scrolled since the client asked for the count, so the index is checked
    // against the present range.
    mpImpl->UpdateVisibleRange();
    if (nIndex < 0 || nIndex >= mpImpl->GetVisibleCount())
        throwBadIndex(this);
    return mpImpl->GetVisibleSlideObject(nIndex);
}

orv::Reference<acc::XAccessibleStateSet> AccessibleSlideSorterView::getAccessibleStateSet()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    auto* pSet = new utl::AccessibleStateSetHelper;
    // The reference owns the set from here on; pSet serves only to add states.
    orv::Reference<acc::XAccessibleStateSet> xSet(pSet);
    for (sal_Int16 nState :
         {acc::AccessibleStateType::FOCUSABLE, acc::AccessibleStateType::SELECTABLE,
          acc::AccessibleStateType::ENABLED, acc::AccessibleStateType::ACTIVE,
          acc::AccessibleStateType::MULTI_SELECTABLE, acc::AccessibleStateType::OPAQUE})
        pSet->AddState(nState);
    // The states above hold for any view; the two below depend on the window, and are left out
    // once it is gone.
    if (mpContentWindow && ::Window::IsAlive(mpContentWindow))
    {
        if (mpContentWindow->IsVisible())
            pSet->AddState(acc::AccessibleStateType::VISIBLE);
        if (mpContentWindow->IsReallyVisible())
            pSet->AddState(acc::AccessibleStateType::SHOWING);
    }
    return xSet;
}

// The point is relative to the view's own corner, so only the size of the bounds counts. The far
// edges lie outside: a width of 100 takes X from 0 to 99.
bool AccessibleSlideSorterView::containsPoint(const awt::Point& rPoint)
{
    const awt::Rectangle aBounds = getBounds();
    return rPoint.X >= 0 && rPoint.X < aBounds.Width && rPoint.Y >= 0 && rPoint.Y < aBounds.Height;
}

AccessibleSlideSorterView::XAccessibleRef
AccessibleSlideSorterView::getAccessibleAtPoint(const awt::Point& rPoint)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    // The controller looks the point up in the content window's pixels. Between slides there is no
    // descriptor, and the answer is an empty reference, not an exception.
    ss::model::SharedPageDescriptor pDescriptor =
        mrSlideSorter.GetController().GetPageAt(Point(rPoint.X, rPoint.Y));
    if (!pDescriptor || !pDescriptor->GetPage())
        return nullptr;
    // The index counts all pages, so the visible range plays no part here.
    return mpImpl->GetSlideObject((pDescriptor->GetPage()->GetPageNum() - 1) / 2);
}

// Position and size come from the content window at each call. Without a living window the
// rectangle is empty, and getLocation(), getSize() and containsPoint() follow from that.
awt::Rectangle AccessibleSlideSorterView::getBounds()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    if (!mpContentWindow || !::Window::IsAlive(mpContentWindow))
        return awt::Rectangle();
    const Point aPos = mpContentWindow->GetPosPixel();
    const Size aSize = mpContentWindow->GetOutputSizePixel();
    return awt::Rectangle(aPos.X(), aPos.Y(), aSize.Width(), aSize.Height());
}

awt::Point AccessibleSlideSorterView::getLocation()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Point(aBounds.X, aBounds.Y);
}

awt::Point AccessibleSlideSorterView::getLocationOnScreen()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    awt::Point aLocation = getLocation();
    // Each level adds its own offset to its parent's place on the screen: a parent at (100, 50)
    // and a view at (10, 20) give (110, 70). Without a parent component the own location is
    // returned alone.
    if (orv::Reference<acc::XAccessibleComponent> xParent = parentComponent(GetParent());
        xParent.is())
    {
        const awt::Point aParent = xParent->getLocationOnScreen();
        aLocation.X += aParent.X;
        aLocation.Y += aParent.Y;
    }
    return aLocation;
}

awt::Size AccessibleSlideSorterView::getSize()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Size(aBounds.Width, aBounds.Height);
}

void AccessibleSlideSorterView::grabFocus()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    if (mpContentWindow && ::Window::IsAlive(mpContentWindow))
        mpContentWindow->GrabFocus();
}

sal_Int32 AccessibleSlideSorterView::getForeground()
{
    ThrowIfDisposed();
    return documentForeground();
}

sal_Int32 AccessibleSlideSorterView::getBackground()
{
    ThrowIfDisposed();
    return documentBackground();
}

// Shared check of the selection calls. Disposal is tested first because mpImpl is gone afterwards;
// an index without a slide throws, so the returned reference is always to an object held by its
// slot.
AccessibleSlideSorterObject& AccessibleSlideSorterView::slideObject(sal_Int32 nPageIndex)
{
    ThrowIfDisposed();
    AccessibleSlideSorterObject* pObject = mpImpl->GetSlideObject(nPageIndex);
    if (!pObject)
        throwBadIndex(this);
    return *pObject;
}

void AccessibleSlideSorterView::selectAccessibleChild(sal_Int32 nChildIndex)
{
    // There is no separate test for disposal in this call: slideObject() makes it.
    SolarMutexGuard aGuard;
    AccessibleSlideSorterObject& rObject = slideObject(nChildIndex);
    mrSlideSorter.GetController().GetSelectionTracker().SelectPage(int(rObject.GetPageIndex()));
}

bool AccessibleSlideSorterView::isAccessibleChildSelected(sal_Int32 nChildIndex)
{
    SolarMutexGuard aGuard;
    AccessibleSlideSorterObject& rObject = slideObject(nChildIndex);
    return mrSlideSorter.GetController().GetSelectionTracker().IsPageSelected(
        int(rObject.GetPageIndex()));
}

void AccessibleSlideSorterView::clearAccessibleSelection()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    mrSlideSorter.GetController().GetSelectionTracker().DeselectAll();
}

void AccessibleSlideSorterView::selectAllAccessibleChildren()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    mrSlideSorter.GetController().GetSelectionTracker().SelectAllPages();
}

sal_Int32 AccessibleSlideSorterView::getSelectedAccessibleChildCount()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    return mrSlideSorter.GetController().GetSelectionTracker().GetSelectedPageCount();
}

// Counts through the selected pages in page order, not in the order in which they were selected.
AccessibleSlideSorterView::XAccessibleRef
AccessibleSlideSorterView::getSelectedAccessibleChild(sal_Int32 nSelectedChildIndex)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    ss::controller::SlideSelectionTracker& rTracker =
        mrSlideSorter.GetController().GetSelectionTracker();
    sal_Int32 nSeen = 0;
    // nSeen goes up at selected pages only. With pages 1 and 4 selected and index 1 asked for,
    // page 1 compares 0 with 1 and page 4 compares 1 with 1, so page 4 is the answer. A negative
    // index matches nothing.
    for (int i = 0, n = rTracker.GetPageCount(); i < n; ++i)
        if (rTracker.IsPageSelected(i) && nSeen++ == nSelectedChildIndex)
            if (AccessibleSlideSorterObject* pObject = mpImpl->GetSlideObject(i))
                return pObject;
    // Reached when fewer slides are selected than the index asks for. throwBadIndex() never
    // returns, so no return statement follows.
    throwBadIndex(this);
}

void AccessibleSlideSorterView::deselectAccessibleChild(sal_Int32 nChildIndex)
{
    SolarMutexGuard aGuard;
    AccessibleSlideSorterObject& rObject = slideObject(nChildIndex);
    mrSlideSorter.GetController().GetSelectionTracker().DeselectPage(int(rObject.GetPageIndex()));
}

OUString AccessibleSlideSorterView::getImplementationName()
{
    return u"AccessibleSlideSorterView";
}

orv::Sequence<OUString> AccessibleSlideSorterView::getSupportedServiceNames()
{
    ThrowIfDisposed();
    return {u"com.tav.quor.accessibility.Accessible",
            u"com.tav.quor.accessibility.AccessibleContext",
            u"com.tav.quor.drawing.AccessibleSlideSorterView"};
}

// Destroying the Implementation removes the listeners and disposes the slide objects. From then on
// mpImpl is empty, which is why the public calls begin with ThrowIfDisposed().
void AccessibleSlideSorterView::disposing()
{
    AccessibleContextBase::disposing();
    mpImpl.reset();
}

OUString AccessibleSlideSorterView::CreateAccessibleName()
{
    SolarMutexGuard aGuard;
    return QdResId(27606).toString();
}

OUString AccessibleSlideSorterView::CreateAccessibleDescription()
{
    SolarMutexGuard aGuard;
    return QdResId(27607).toString();
}

// ---- slide --------------------------------------------------------------------------------

AccessibleSlideSorterObject::AccessibleSlideSorterObject(const XAccessibleRef& rxParent,
                                                         ss::SlideSorter& rSlideSorter,
                                                         sal_uInt16 nPageIndex)
    : AccessibleContextBase(rxParent, acc::AccessibleRole::LIST_ITEM), mrSlideSorter(rSlideSorter),
      mnPageIndex(nPageIndex)
{
}

AccessibleSlideSorterObject::~AccessibleSlideSorterObject() = default;

::QdPage* AccessibleSlideSorterObject::GetPage() const
{
    // The page is looked up at each call and not kept, so the object holds no pointer to a page
    // that may be deleted. Null when the model has no descriptor for the index.
    ss::model::SharedPageDescriptor pDescriptor =
        mrSlideSorter.GetModel().GetPageDescriptor(mnPageIndex, true);
    return pDescriptor ? pDescriptor->GetPage() : nullptr;
}

void AccessibleSlideSorterObject::FireAccessibleEvent(sal_Int16 nEventId, const orv::Any& rOldValue,
                                                      const orv::Any& rNewValue)
{
    // As in the view, the new value goes to CommitChange() before the old one.
    CommitChange(nEventId, rNewValue, rOldValue);
}

orv::Any AccessibleSlideSorterObject::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = AccessibleContextBase::queryInterface(rType);
    if (aRet.hasValue())
        return aRet;
    // A slide adds the component interface alone; it has no selection of its own to offer.
    return cppo::queryInterface(rType, static_cast<acc::XAccessibleComponent*>(this));
}

orv::Sequence<orv::Type> AccessibleSlideSorterObject::getTypes()
{
    orv::Sequence<orv::Type> aBase = AccessibleContextBase::getTypes();
    std::vector<orv::Type> a(aBase.begin(), aBase.end());
    a.push_back(orv::typeOf<orv::Reference<acc::XAccessibleComponent>>());
    return orv::Sequence<orv::Type>(a.data(), sal_Int32(a.size()));
}

// A slide has no accessible children, so any index is out of bounds.
AccessibleSlideSorterObject::XAccessibleRef
AccessibleSlideSorterObject::getAccessibleChild(sal_Int32)
{
    ThrowIfDisposed();
    throwBadIndex(this);
}

OUString AccessibleSlideSorterObject::getAccessibleName()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    ::QdPage* pPage = GetPage();
    // A name given to the slide, else the one its title or number makes.
    return pPage ? ShownPageName(*pPage) : OUString();
}

sal_Int32 AccessibleSlideSorterObject::getAccessibleIndexInParent()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    return AccessibleContextBase::getAccessibleIndexInParent();
}

// The one state query that must also work after disposal: it answers with DEFUNC instead of
// throwing, so that a client still holding the object can learn that it is dead.
orv::Reference<acc::XAccessibleStateSet> AccessibleSlideSorterObject::getAccessibleStateSet()
{
    auto* pSet = new utl::AccessibleStateSetHelper;
    orv::Reference<acc::XAccessibleStateSet> xSet(pSet);
    if (IsDisposed())
    {
        pSet->AddState(acc::AccessibleStateType::DEFUNC);
        return xSet;
    }
    SolarMutexGuard aGuard;
    // Without a parent the slide belongs to no view, and the set stays empty.
    if (!GetParent().is())
        return xSet;
    ss::controller::SlideSorterController& rController = mrSlideSorter.GetController();
    pSet->AddState(acc::AccessibleStateType::SELECTABLE);
    if (rController.GetSelectionTracker().IsPageSelected(int(mnPageIndex)))
        pSet->AddState(acc::AccessibleStateType::SELECTED);
    pSet->AddState(acc::AccessibleStateType::FOCUSABLE);
    // Two conditions: the tracker's index is on this slide, and the focus is being shown. A
    // remembered index alone does not make the slide FOCUSED.
    if (rController.GetFocusTracker().GetFocusedPageIndex() == int(mnPageIndex) &&
        rController.GetFocusTracker().IsFocusShowing())
        pSet->AddState(acc::AccessibleStateType::FOCUSED);
    for (sal_Int16 nState : {acc::AccessibleStateType::ENABLED, acc::AccessibleStateType::VISIBLE,
                             acc::AccessibleStateType::SHOWING, acc::AccessibleStateType::ACTIVE})
        pSet->AddState(nState);
    return xSet;
}

// A slide has no locale of its own and passes on its parent's; without a parent context it throws,
// as there is nothing to answer with.
lang::Locale AccessibleSlideSorterObject::getLocale()
{
    ThrowIfDisposed();
    orv::Reference<acc::XAccessibleContext> xContext =
        GetParent().is() ? GetParent()->getAccessibleContext() : nullptr;
    if (!xContext.is())
        throw acc::IllegalAccessibleComponentStateException(OUString(),
                                                            static_cast<cppo::OWeakObject*>(this));
    return xContext->getLocale();
}

awt::Rectangle AccessibleSlideSorterObject::getBounds()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    Rectangle aBox = mrSlideSorter.GetView().GetPageObjectBox(
        mnPageIndex, ss::view::SlideSorterView::CS_SCREEN, ss::view::SlideSorterView::BBT_INFO);
    // The box is in the window's pixels: it is clipped to the window's own area, wherever the
    // window stands in its parent.
    if (orv::Reference<acc::XAccessibleComponent> xParent = parentComponent(GetParent());
        xParent.is())
    {
        const awt::Size aParent = xParent->getSize();
        aBox.Intersection(Rectangle(Point(0, 0), Size(aParent.Width, aParent.Height)));
    }
    // A slide scrolled wholly out of the window leaves nothing after the clipping. Its size is
    // then given as 0 by 0 explicitly, not asked of the empty box.
    if (aBox.IsEmpty())
        return awt::Rectangle(aBox.Left(), aBox.Top(), 0, 0);
    return awt::Rectangle(aBox.Left(), aBox.Top(), aBox.GetWidth(), aBox.GetHeight());
}

awt::Point AccessibleSlideSorterObject::getLocationOnScreen()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    // The slide's location is relative to the view, so the view's place on the screen is added,
    // which in turn contains that of its own parents.
    awt::Point aLocation = getLocation();
    if (orv::Reference<acc::XAccessibleComponent> xParent = parentComponent(GetParent());
        xParent.is())
    {
        const awt::Point aParent = xParent->getLocationOnScreen();
        aLocation.X += aParent.X;
        aLocation.Y += aParent.Y;
    }
    return aLocation;
}

OUString AccessibleSlideSorterObject::getImplementationName()
{
    return u"AccessibleSlideSorterObject";
}

OUString AccessibleSlideSorterObject::CreateAccessibleDescription()
{
    return QdResId(20754).toString();
}
} // namespace accessibility

namespace qd::slidesorter
{
// Makes a new view at each call and keeps no reference to it; the caller's reference holds it.
// Null without a window or a slide sorter.
orv::Reference<orv::XInterface>
SlideSorterViewShell::CreateAccessibleDocumentView(qd::Window* pWindow)
{
    if (!pWindow || !mpSlideSorter)
        return nullptr;
    // The local reference keeps the new object alive until the returned one has taken hold of it.
    rtl::Reference<accessibility::AccessibleSlideSorterView> xView(
        new accessibility::AccessibleSlideSorterView(
            *mpSlideSorter, awtbridge::GetAccessibleOfWindow(pWindow->GetAccessibleParentWindow()),
            pWindow));
    return static_cast<acc::XAccessible*>(xView.get());
}

// To be called after the rename: the old name comes as an argument, while the new one is read from
// the page.
void SlideSorterViewShell::SlideRenamed(sal_uInt16 nIndex, const OUString& rOldName)
{
    if (!mpSlideSorter)
        return;
    // The repaint is wanted whether or not an accessible view exists, so it comes before that
    // test.
    mpSlideSorter->GetView().RequestRepaint();
    // Only an accessible view that exists already hears of it: none is made for this.
    auto* pView = dynamic_cast<accessibility::AccessibleSlideSorterView*>(
        awtbridge::FindWindowAccessible(mpSlideSorter->GetContentWindow()).get());
    if (!pView)
        return;
    // The children are walked from 0 until null marks the end of the visible range, so a renamed
    // slide outside it causes no event.
    for (sal_Int32 i = 0;
         accessibility::AccessibleSlideSorterObject* pChild = pView->GetVisibleChildObject(i); ++i)
        if (pChild->GetPageIndex() == nIndex && pChild->GetPage())
        {
            // Page indexes are unique among the children, so the search ends with the first match.
            pChild->FireAccessibleEvent(acc::AccessibleEventId::NAME_CHANGED, orv::Any(rOldName),
                                        orv::Any(ShownPageName(*pChild->GetPage())));
            return;
        }
}
} // namespace qd::slidesorter
