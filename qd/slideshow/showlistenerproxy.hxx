// The one listener the show controller registers at the engine: passes every report on to the
// show's own listeners, advances the show when a slide ends, opens clicked links and performs
// the click actions of shapes.
#pragma once

#include <com/tav/quor/presentation/XShapeEventListener.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <com/tav/quor/presentation/XSlideShowListener.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <functional>
#include <mutex>
#include <vector>

namespace qd
{
class SlideshowImpl;

class SlideShowListenerProxy
    : public cppo::WeakImplHelper<com::tav::quor::presentation::XSlideShowListener,
                                  com::tav::quor::presentation::XShapeEventListener>
{
    using Listener = com::tav::quor::presentation::XSlideShowListener;
    template <class T> using Ref = com::tav::quor::orv::Reference<T>;

public:
    SlideShowListenerProxy(SlideshowImpl* pController,
                           const Ref<com::tav::quor::presentation::XSlideShow>& xShow);

    void AttachToEngine();
    void DetachFromEngine();
    void WatchShape(const Ref<com::tav::quor::drawing::XShape>& xShape);
    void UnwatchShape(const Ref<com::tav::quor::drawing::XShape>& xShape);
    void AddListener(const Ref<Listener>& xListener);
    void RemoveListener(const Ref<Listener>& xListener);
    // The controller goes: no more actions reach it.
    void ClearController() { mpController = nullptr; }

    // XEventListener
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    // XSlideShowListener
    void beginEvent(const Ref<com::tav::quor::animations::XAnimationNode>& xNode) override;
    void endEvent(const Ref<com::tav::quor::animations::XAnimationNode>& xNode) override;
    void repeat(const Ref<com::tav::quor::animations::XAnimationNode>& xNode,
                sal_Int32 nRepeat) override;
    void paused() override;
    void resumed() override;
    void slideTransitionStarted() override;
    void slideTransitionEnded() override;
    void slideAnimationsEnded() override;
    void slideEnded() override;
    void hyperLinkClicked(const rtl::OUString& rUrl) override;
    // XShapeEventListener
    void click(const Ref<com::tav::quor::drawing::XShape>& xShape,
               const com::tav::quor::orv::Any& rMouseEvent) override;

private:
    void PassOn(const std::function<void(Listener&)>& rReport);

    std::recursive_mutex maMutex;
    std::vector<Ref<Listener>> maListeners;
    SlideshowImpl* mpController;
    Ref<com::tav::quor::presentation::XSlideShow> mxShow;
};
} // namespace qd
