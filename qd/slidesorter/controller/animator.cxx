// The slide sorter's animator: animations stepped every 25 ms with the view's redraw locked, and
// removed when done.

#include <slidesorter/controller/animator.hxx>

#include <slidesorter/view/slidesorterview.hxx>

#include <algorithm>
#include <limits>

namespace qd::slidesorter::controller
{
Animator::RedrawLock::RedrawLock(view::SlideSorterView& rView) : mrView(rView)
{
    mrView.LockRedraw(true);
}

Animator::RedrawLock::~RedrawLock()
{
    mrView.LockRedraw(false);
}

Animator::Animator(view::SlideSorterView& rView) : mrView(rView)
{
    maTimer.SetTimeout(STEP_MILLISECONDS);
    maTimer.SetTimeoutHdl(LINK(this, Animator, TimeoutHandler));
}

Animator::~Animator()
{
    maTimer.Stop();
    mpRedrawLock.reset();
}

void Animator::AddAnimation(const AnimationFunction& rAnimation, sal_Int32 nDurationMilliseconds)
{
    const double nStep = nDurationMilliseconds > 0
                             ? double(STEP_MILLISECONDS) / nDurationMilliseconds
                             : std::numeric_limits<double>::infinity();
    rAnimation(0.0);
    maAnimations.push_back(std::make_shared<Animation>(Animation{rAnimation, nStep, nStep}));
    // The new lock is taken before the old one goes, so the view does not repaint between.
    auto pLock = std::make_unique<RedrawLock>(mrView);
    mpRedrawLock = std::move(pLock);
    maTimer.Start();
}

IMPL_LINK_NOARG(Animator, TimeoutHandler)
{
    bool bAnyFinished = false;
    // A function may add animations; the copy keeps this step to those that were there.
    const std::vector<std::shared_ptr<Animation>> aAnimations(maAnimations);
    for (const std::shared_ptr<Animation>& pAnimation : aAnimations)
    {
        if (pAnimation->mnCurrent < 1.0)
        {
            pAnimation->maFunction(pAnimation->mnCurrent);
            pAnimation->mnCurrent += pAnimation->mnStep;
        }
        else
        {
            pAnimation->maFunction(1.0);
            bAnyFinished = true;
        }
    }
    if (bAnyFinished)
        std::erase_if(maAnimations,
                      [](const std::shared_ptr<Animation>& p) { return p->mnCurrent >= 1.0; });
    // Unlocking repaints the step.
    mpRedrawLock.reset();
    if (!maAnimations.empty())
    {
        mpRedrawLock = std::make_unique<RedrawLock>(mrView);
        maTimer.Start();
    }
    return 0;
}
} // namespace qd::slidesorter::controller
