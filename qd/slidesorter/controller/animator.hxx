// Time-based animations of the slide sorter on the main loop's clock: each animation is a
// function called with its progress from 0 to 1 every 25 ms, and the view's redraw stays locked
// while any runs, so that one repaint shows each step.
#pragma once

#include <basetools/link.hxx>
#include <guikit/timer.hxx>
#include <sal/types.h>

#include <functional>
#include <memory>
#include <vector>

namespace qd::slidesorter::view
{
class SlideSorterView;
}

namespace qd::slidesorter::controller
{
class Animator
{
public:
    using AnimationFunction = std::function<void(double)>;
    /** The time between two steps, in milliseconds. */
    static constexpr sal_uInt32 STEP_MILLISECONDS = 25;

    explicit Animator(view::SlideSorterView& rView);
    /** Animations in progress are dropped without being completed. */
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    /** The function is called with 0 at once, then every step with its progress, and with 1
        last; a duration of 0 ends it at the first step. */
    void AddAnimation(const AnimationFunction& rAnimation, sal_Int32 nDurationMilliseconds);
    bool IsAnimating() const { return !maAnimations.empty(); }

private:
    struct Animation
    {
        AnimationFunction maFunction;
        double mnCurrent;
        double mnStep;
    };
    /** Locks the view's redraw while it lives. */
    class RedrawLock
    {
    public:
        explicit RedrawLock(view::SlideSorterView& rView);
        ~RedrawLock();
        RedrawLock(const RedrawLock&) = delete;
        RedrawLock& operator=(const RedrawLock&) = delete;

    private:
        view::SlideSorterView& mrView;
    };
    DECL_LINK(TimeoutHandler, void*);

    view::SlideSorterView& mrView;
    Timer maTimer;
    std::vector<std::shared_ptr<Animation>> maAnimations;
    std::unique_ptr<RedrawLock> mpRedrawLock;
};
} // namespace qd::slidesorter::controller
