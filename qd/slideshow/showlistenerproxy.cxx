// The show's listener proxy: registered at the engine, it relays reports to the show's listeners
// and acts on slide ends, clicked links and shapes.

#include <slideshow/showlistenerproxy.hxx>

#include <slideshow/slideshowimpl.hxx>

#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;

namespace qd
{
// Stands between the engine and the show: the engine's reports go to the registered listeners
// through PassOn, and slide ends, links and shape clicks also go on to the controller. The
// controller is a plain pointer, so its owner has to call ClearController before it goes;
// afterwards reports still reach the listeners but cause no action. Construction registers
// nothing: AttachToEngine does that, and DetachFromEngine undoes it. Once disposing has run, the
// proxy has no listeners, controller or engine left, and the attach and watch calls do nothing.
SlideShowListenerProxy::SlideShowListenerProxy(
    SlideshowImpl* pController, const orv::Reference<presentation::XSlideShow>& xShow)
    : mpController(pController), mxShow(xShow)
{
}

// Kept apart from the constructor because it hands out a reference to this: taken and released
// before anyone holds the object, such a reference would delete it.
void SlideShowListenerProxy::AttachToEngine()
{
    if (mxShow.is())
        mxShow->attachShowListener(this);
}

void SlideShowListenerProxy::DetachFromEngine()
{
    if (mxShow.is())
        mxShow->detachShowListener(this);
}

void SlideShowListenerProxy::WatchShape(const orv::Reference<drawing::XShape>& xShape)
{
    if (mxShow.is())
        mxShow->attachShapeListener(this, xShape);
}

void SlideShowListenerProxy::UnwatchShape(const orv::Reference<drawing::XShape>& xShape)
{
    if (mxShow.is())
        mxShow->detachShapeListener(this, xShape);
}

// Null is ignored. A listener added twice is entered twice and hears each report twice.
void SlideShowListenerProxy::AddListener(const orv::Reference<Listener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    if (xListener.is())
        maListeners.push_back(xListener);
}

// Removes the first match only, so a listener added twice has to be removed twice. An unknown one
// is ignored.
void SlideShowListenerProxy::RemoveListener(const orv::Reference<Listener>& xListener)
{
    std::lock_guard aGuard(maMutex);
    for (auto it = maListeners.begin(); it != maListeners.end(); ++it)
        if (*it == xListener)
        {
            maListeners.erase(it);
            return;
        }
}

void SlideShowListenerProxy::PassOn(const std::function<void(Listener&)>& rReport)
{
    std::lock_guard aGuard(maMutex);
    // The loop runs over a copy, so a listener that is removed during a report does not upset the
    // iteration, and one added during it hears the next report first.
    const std::vector<orv::Reference<Listener>> aListeners = maListeners;
    for (const auto& xListener : aListeners)
    {
        // A DisposedException that names some other object as its context is swallowed and the
        // listener stays registered. Exceptions of other types leave PassOn and end the round.
        try
        {
            rReport(*xListener.get());
        }
        catch (const lang::DisposedException& e)
        {
            // a listener that says it is gone is dropped; the others still hear the report
            if (e.Context == orv::Reference<orv::XInterface>(xListener, orv::QUERY))
                RemoveListener(xListener);
        }
    }
}

void SlideShowListenerProxy::disposing(const lang::EventObject& rEvent)
{
    // The members are emptied under the lock and the listeners told after it is released, so a
    // listener that calls RemoveListener from its disposing finds an empty list.
    std::vector<orv::Reference<Listener>> aListeners;
    {
        std::lock_guard aGuard(maMutex);
        aListeners.swap(maListeners);
        mpController = nullptr;
        mxShow.clear();
    }
    for (const auto& xListener : aListeners)
    {
        try
        {
            xListener->disposing(rEvent);
        }
        catch (const orv::RuntimeException&)
        {
            // a listener failing while the show goes does not keep the others from hearing it
            cppo::logDroppedException();
        }
    }
}

void SlideShowListenerProxy::beginEvent(const orv::Reference<animations::XAnimationNode>& xNode)
{
    PassOn([&](Listener& r) { r.beginEvent(xNode); });
}

void SlideShowListenerProxy::endEvent(const orv::Reference<animations::XAnimationNode>& xNode)
{
    PassOn([&](Listener& r) { r.endEvent(xNode); });
}

void SlideShowListenerProxy::repeat(const orv::Reference<animations::XAnimationNode>& xNode,
                                    sal_Int32 nRepeat)
{
    PassOn([&](Listener& r) { r.repeat(xNode, nRepeat); });
}

void SlideShowListenerProxy::paused()
{
    PassOn([](Listener& r) { r.paused(); });
}

void SlideShowListenerProxy::resumed()
{
    PassOn([](Listener& r) { r.resumed(); });
}

void SlideShowListenerProxy::slideTransitionStarted()
{
    PassOn([](Listener& r) { r.slideTransitionStarted(); });
}

void SlideShowListenerProxy::slideTransitionEnded()
{
    PassOn([](Listener& r) { r.slideTransitionEnded(); });
}

void SlideShowListenerProxy::slideAnimationsEnded()
{
    PassOn([](Listener& r) { r.slideAnimationsEnded(); });
}

void SlideShowListenerProxy::slideEnded()
{
    // The listeners hear of the end before the show moves on. The controller is looked at only
    // afterwards, so one cleared by a listener is no longer called.
    PassOn([](Listener& r) { r.slideEnded(); });
    SolarMutexGuard aGuard;
    if (mpController)
    {
        // Moving on from the last slide can end the show, so the controller is held until
        // nextSlide has returned.
        rtl::Reference<SlideshowImpl> xKeepAlive(mpController);
        mpController->nextSlide();
    }
}

void SlideShowListenerProxy::hyperLinkClicked(const rtl::OUString& rUrl)
{
    PassOn([&](Listener& r) { r.hyperLinkClicked(rUrl); });
    SolarMutexGuard aGuard;
    if (mpController)
        mpController->HyperLinkClicked(rUrl);
}

// Shape clicks go to the controller alone and are not passed on to the listeners; the mouse event
// is not used.
void SlideShowListenerProxy::click(const orv::Reference<drawing::XShape>& xShape, const orv::Any&)
{
    SolarMutexGuard aGuard;
    if (mpController)
    {
        rtl::Reference<SlideshowImpl> xKeepAlive(mpController);
        mpController->ClickShape(xShape);
    }
}
} // namespace qd
