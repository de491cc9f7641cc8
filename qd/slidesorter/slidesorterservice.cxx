// The slide sorter service: a slide sorter put into the given window and resized with it, and its
// display properties read and set.

#include <slidesorter/slidesorterservice.hxx>

#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/properties.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <controller/drawcontroller.hxx>
#include <framework/upperviews.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/svapp.hxx>

namespace qd::slidesorter
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace drawing = com::tav::quor::drawing;

// Leaves the object without a slide sorter. Until initialize has made one, Valid returns null and
// the property methods fall back to their defaults.
SlideSorterService::SlideSorterService() : WeakComponentImplHelper(m_aMutex) {}

SlideSorterService::~SlideSorterService() = default;

rtl::OUString SlideSorterService::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.SlideSorter";
}

orv::Sequence<rtl::OUString> SlideSorterService::getSupportedServiceNames_static()
{
    return {rtl::OUString(u"com.tav.quor.drawing.SlideSorter")};
}

orv::Reference<orv::XInterface>
SlideSorterService_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    // The class inherits XInterface along several paths, so the cast names one base to make the
    // conversion unambiguous. The returned reference keeps the new object alive through its
    // reference count.
    return static_cast<cppo::OWeakObject*>(new SlideSorterService);
}

orv::Reference<orv::XInterface>
services::Service_createInstance(const orv::Reference<orv::XComponentContext>& rxContext)
{
    return SlideSorterService_createInstance(rxContext);
}

rtl::OUString services::Service_getImplementationName()
{
    return SlideSorterService::getImplementationName_static();
}

orv::Sequence<rtl::OUString> services::Service_getSupportedServiceNames()
{
    return SlideSorterService::getSupportedServiceNames_static();
}

// Runs when this service itself is disposed; the overload taking an event hears about the parent
// window instead. The slide sorter goes first, because its windows are children of the parent
// window, which is still held at that point.
void SlideSorterService::disposing()
{
    mpSlideSorter.reset();
    if (mxParentWindow.is())
        mxParentWindow->removeWindowListener(this);
    mxParentWindow.clear();
}

// Refuses calls during disposal as well as after it, so a window event that arrives while
// disposing() runs cannot touch a slide sorter that is being taken down.
void SlideSorterService::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(u"SlideSorterService object has already been disposed",
                                      static_cast<drawing::XDrawView*>(this));
}

// The common gate for the property and page methods: null both before a slide sorter exists and
// while it has not completed its Init. The pointer is not owning and is meant for use within one
// call.
SlideSorter* SlideSorterService::Valid()
{
    return mpSlideSorter && mpSlideSorter->IsValid() ? mpSlideSorter.get() : nullptr;
}

// Expects exactly three arguments in this order: resource id, controller, parent window. A
// different count throws before any member is changed.
void SlideSorterService::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    ThrowIfDisposed();
    if (rArguments.getLength() != 3)
        throw orv::RuntimeException(u"SlideSorterService: invalid number of arguments",
                                    static_cast<drawing::XDrawView*>(this));
    // Making and arranging windows needs the application's GUI lock, so it is held from here to
    // the end of the method.
    SolarMutexGuard aGuard;
    // An argument of the wrong type does not throw: the extraction fails and leaves its target as
    // it was. A missing controller or window is caught by the test before the slide sorter is
    // made.
    rArguments[0] >>= mxResourceId;
    orv::Reference<orv::XInterface> xController;
    rArguments[1] >>= xController;
    ViewShellBase* pBase = DrawController::ViewShellBaseOf(xController);
    rArguments[2] >>= mxParentWindow;
    if (mxParentWindow.is())
        mxParentWindow->addWindowListener(this);
    ::Window* pParent = ZAVOrvHelper::GetWindow(mxParentWindow);
    // Without a view shell base or a parent window no slide sorter is made and no error is raised;
    // the service then answers with its defaults. The null view shell means that input goes to the
    // functions through the slide sorter's own content window.
    if (pBase && pParent)
        mpSlideSorter = SlideSorter::CreateSlideSorter(*pBase, nullptr, *pParent);
    // The parent window may already have its final size, in which case no resize event would
    // follow, so the first layout is requested here.
    Resize();
}

orv::Reference<drawing::framework::XResourceId> SlideSorterService::getResourceId()
{
    ThrowIfDisposed();
    return mxResourceId;
}

bool SlideSorterService::isAnchorOnly()
{
    ThrowIfDisposed();
    return false;
}

// Translates the page into the model's index and tells the current slide manager that the current
// slide has changed. Without a valid slide sorter the call has no effect.
void SlideSorterService::setCurrentPage(const orv::Reference<drawing::XDrawPage>& rxPage)
{
    ThrowIfDisposed();
    if (SlideSorter* p = Valid())
        p->GetController().GetCurrentSlideManager()->CurrentSlideHasChanged(
            p->GetModel().GetIndex(rxPage));
}

// The result is empty in two cases: there is no valid slide sorter, or it has no current slide.
orv::Reference<drawing::XDrawPage> SlideSorterService::getCurrentPage()
{
    ThrowIfDisposed();
    if (SlideSorter* p = Valid())
        if (const auto pCurrent = p->GetController().GetCurrentSlideManager()->GetCurrentSlide())
            return pCurrent->GetXDrawPage();
    return {};
}

// Hands out the model's slide collection; its counterpart below goes through the controller
// instead, so that more than the model can react to a new collection.
orv::Reference<com::tav::quor::container::XIndexAccess> SlideSorterService::getDocumentSlides()
{
    ThrowIfDisposed();
    SlideSorter* p = Valid();
    return p ? p->GetModel().GetDocumentSlides()
             : orv::Reference<com::tav::quor::container::XIndexAccess>();
}

void SlideSorterService::setDocumentSlides(
    const orv::Reference<com::tav::quor::container::XIndexAccess>& rxSlides)
{
    ThrowIfDisposed();
    if (SlideSorter* p = Valid())
        p->GetController().SetDocumentSlides(rxSlides);
}

// The getters without a slide sorter answer false, or 0 for colours, except where noted.
#define SORTER_FLAG(Name, Getter, Setter, Default)                                                 \
    bool SlideSorterService::get##Name()                                                           \
    {                                                                                              \
        ThrowIfDisposed();                                                                         \
        SlideSorter* p = Valid();                                                                  \
        return p ? p->GetProperties()->Getter() : Default;                                         \
    }                                                                                              \
    void SlideSorterService::set##Name(bool bValue)                                                \
    {                                                                                              \
        ThrowIfDisposed();                                                                         \
        if (SlideSorter* p = Valid())                                                              \
            p->GetProperties()->Setter(bValue);                                                    \
    }

// Each use defines one getter and one setter that forward to the shared Properties object. The
// last argument is the getter's answer without a valid slide sorter: true for suspended preview
// updates and for read-only, false for the rest. A setter call without a slide sorter is dropped,
// so its value is not remembered for later. The name after "get" can differ from the property's,
// as with IsSmoothScrolling, which uses IsSmoothSelectionScrolling.
SORTER_FLAG(IsShowSelection, IsShowSelection, SetShowSelection, false)
SORTER_FLAG(IsShowFocus, IsShowFocus, SetShowFocus, false)
SORTER_FLAG(IsCenterSelection, IsCenterSelection, SetCenterSelection, false)
SORTER_FLAG(IsSuspendPreviewUpdatesDuringFullScreenPresentation,
            IsSuspendPreviewUpdatesDuringFullScreenPresentation,
            SetSuspendPreviewUpdatesDuringFullScreenPresentation, true)
SORTER_FLAG(IsSmoothScrolling, IsSmoothSelectionScrolling, SetSmoothSelectionScrolling, false)
SORTER_FLAG(IsUIReadOnly, IsUIReadOnly, SetUIReadOnly, true)
#undef SORTER_FLAG

#define SORTER_COLOR(Name)                                                                         \
    sal_Int32 SlideSorterService::get##Name()                                                      \
    {                                                                                              \
        ThrowIfDisposed();                                                                         \
        SlideSorter* p = Valid();                                                                  \
        return p ? sal_Int32(p->GetProperties()->Get##Name().GetColor()) : 0;                      \
    }                                                                                              \
    void SlideSorterService::set##Name(sal_Int32 nColor)                                           \
    {                                                                                              \
        ThrowIfDisposed();                                                                         \
        if (SlideSorter* p = Valid())                                                              \
            p->GetProperties()->Set##Name(Color(ColorData(nColor)));                               \
    }

SORTER_COLOR(BackgroundColor)
SORTER_COLOR(TextColor)
SORTER_COLOR(SelectionColor)
SORTER_COLOR(HighlightColor)
#undef SORTER_COLOR

bool SlideSorterService::getIsHighlightCurrentSlide()
{
    // Written out rather than made by the macro because its setter has to do more than store the
    // value.
    ThrowIfDisposed();
    SlideSorter* p = Valid();
    return p && p->GetProperties()->IsHighlightCurrentSlide();
}

// The page borders grow or shrink by the highlight's frame.
void SlideSorterService::setIsHighlightCurrentSlide(bool bValue)
{
    ThrowIfDisposed();
    SlideSorter* p = Valid();
    if (!p)
        return;
    // The property must be set before HandleModelChange, so that the new layout is computed with
    // the new value. The lock lives until the end of the method and therefore spans the whole
    // update.
    p->GetProperties()->SetHighlightCurrentSlide(bValue);
    controller::SlideSorterController::ModelChangeLock aLock(p->GetController());
    p->GetController().HandleModelChange();
}

bool SlideSorterService::getIsOrientationVertical()
{
    ThrowIfDisposed();
    SlideSorter* p = Valid();
    // Without a slide sorter the answer is true, unlike most of the other flags.
    return !p || p->GetView().GetOrientation() == view::SlideSorterView::VERTICAL;
}

void SlideSorterService::setIsOrientationVertical(bool bValue)
{
    ThrowIfDisposed();
    if (SlideSorter* p = Valid())
        p->GetView().SetOrientation(bValue ? view::SlideSorterView::VERTICAL
                                           : view::SlideSorterView::HORIZONTAL);
}

// The event's own data is not used; Resize asks the parent window for its current size.
void SlideSorterService::windowResized(const awt::WindowEvent&)
{
    ThrowIfDisposed();
    Resize();
}

// A move needs no new layout, since the slide sorter is placed relative to its parent, at (0, 0).
void SlideSorterService::windowMoved(const awt::WindowEvent&)
{
    ThrowIfDisposed();
}

// A layout skipped earlier because the window had an empty size is made up for here.
void SlideSorterService::windowShown(const lang::EventObject&)
{
    ThrowIfDisposed();
    Resize();
}

void SlideSorterService::windowHidden(const lang::EventObject&)
{
    ThrowIfDisposed();
}

// The broadcaster is going away, so the reference is only dropped and the listener is not removed.
// The source is compared as XInterface, the type through which object identity is decided.
// Afterwards Resize returns early and disposing() has no listener to remove.
void SlideSorterService::disposing(const lang::EventObject& rEvent)
{
    if (mxParentWindow.is() && rEvent.Source == orv::Reference<orv::XInterface>(mxParentWindow))
        mxParentWindow.clear();
}

// Can be called at any time, since it returns when either the window or the slide sorter is
// missing.
void SlideSorterService::Resize()
{
    if (!mxParentWindow.is() || !mpSlideSorter)
        return;
    const awt::Rectangle aArea(mxParentWindow->getPosSize());
    // Only the width and height are used; the X and Y of the rectangle place the parent itself and
    // would shift the content. A parent at (40, 20) of 300 x 200 gives the area (0, 0) with 300 x
    // 200.
    mpSlideSorter->ArrangeGUIElements(Point(0, 0), Size(aArea.Width, aArea.Height));
}
} // namespace qd::slidesorter
