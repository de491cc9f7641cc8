// The show's slide list: slide numbers inserted, found and walked in order, with hidden slides
// skipped and the current position kept.

#include <slideshow/slidelist.hxx>

#include <com/tav/quor/animations/XAnimationNodeSupplier.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <cppo/exception.hxx>
#include <orv/Any.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <orv/Sequence.hxx>

#include <utility>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace presentation = com::tav::quor::presentation;

namespace qd
{
AnimationSlideController::AnimationSlideController(sal_Int32 nSlideCount, PageLookup aLookup,
                                                   Mode eMode)
    : meMode(eMode), mnSlideCount(nSlideCount), maLookup(std::move(aLookup))
{
}

void AnimationSlideController::InsertSlideNumber(sal_Int32 n, bool bVisible)
{
    if (!IsValidSlideNumber(n))
        return;
    maSlideNumbers.push_back(n);
    maVisible.push_back(bVisible);
    maVisited.push_back(false);
}

sal_Int32 AnimationSlideController::FindSlideIndex(sal_Int32 n) const
{
    for (sal_Int32 i = 0; i < Count(); ++i)
        if (maSlideNumbers[i] == n)
            return i;
    return -1;
}

sal_Int32 AnimationSlideController::GetSlideNumber(sal_Int32 i) const
{
    return IsValidIndex(i) ? maSlideNumbers[i] : -1;
}

bool AnimationSlideController::IsVisibleSlideNumber(sal_Int32 n) const
{
    const sal_Int32 i = FindSlideIndex(n);
    return i >= 0 && maVisible[i];
}

sal_Int32 AnimationSlideController::GetStartSlideIndex() const
{
    if (mnStartSlideNumber < 0)
        return 0;
    const sal_Int32 i = FindSlideIndex(mnStartSlideNumber);
    return i < 0 ? 0 : i;
}

sal_Int32 AnimationSlideController::CurrentNumber() const
{
    if (mnHiddenSlideNumber != -1)
        return mnHiddenSlideNumber;
    if (maSlideNumbers.empty())
        return 0;
    return GetSlideNumber(mnCurrentIndex);
}

sal_Int32 AnimationSlideController::CurrentIndex() const
{
    return mnHiddenSlideNumber != -1 ? -1 : mnCurrentIndex;
}

bool AnimationSlideController::SelectIndex(sal_Int32 i)
{
    if (!IsValidIndex(i))
        return false;
    mnHiddenSlideNumber = -1;
    mnCurrentIndex = i;
    maVisited[i] = true;
    return true;
}

bool AnimationSlideController::SelectNumber(sal_Int32 n)
{
    const sal_Int32 i = FindSlideIndex(n);
    if (i >= 0)
        return SelectIndex(i);
    if (!IsValidSlideNumber(n))
        return false;
    mnHiddenSlideNumber = n;
    return true;
}

sal_Int32 AnimationSlideController::GetNextSlideIndex() const
{
    switch (meMode)
    {
    case ModeAll:
    {
        sal_Int32 nNext = mnCurrentIndex + 1;
        if (IsValidIndex(nNext) && IsValidIndex(mnCurrentIndex) && maVisible[mnCurrentIndex])
            while (IsValidIndex(nNext) && !maVisible[nNext])
                ++nNext;
        return IsValidIndex(nNext) ? nNext : -1;
    }
    case ModeRange:
    case ModeCustom:
        // the slide after a hidden one is the current entry
        return mnHiddenSlideNumber != -1 ? mnCurrentIndex : mnCurrentIndex + 1;
    case ModePreview:
        break;
    }
    return -1;
}

sal_Int32 AnimationSlideController::GetPreviousSlideIndex() const
{
    sal_Int32 nPrev = mnCurrentIndex - 1;
    if (mbWrap && nPrev == -1)
        nPrev = Count() - 1;
    switch (meMode)
    {
    case ModeAll:
        while (IsValidIndex(nPrev) && !maVisible[nPrev] && !maVisited[nPrev])
            --nPrev;
        return nPrev;
    case ModePreview:
        return -1;
    case ModeRange:
    case ModeCustom:
        break;
    }
    return nPrev;
}

orv::Reference<drawing::XDrawPage> AnimationSlideController::GetSlideByNumber(sal_Int32 n) const
{
    if (!IsValidSlideNumber(n) || !maLookup)
        return {};
    return maLookup(n);
}

bool AnimationSlideController::GetSlideApi(sal_Int32 n, orv::Reference<drawing::XDrawPage>& rPage,
                                           orv::Reference<animations::XAnimationNode>& rNode) const
{
    if (!IsValidSlideNumber(n))
        return false;
    try
    {
        rPage = GetSlideByNumber(n);
        if (!rPage.is())
            return false;
        if (meMode == ModePreview)
            rNode = mxPreviewNode;
        else
        {
            orv::Reference<animations::XAnimationNodeSupplier> xSupplier(rPage, orv::QUERY);
            rNode = xSupplier.is() ? xSupplier->getAnimationNode()
                                   : orv::Reference<animations::XAnimationNode>();
        }
        return true;
    }
    catch (const orv::RuntimeException&)
    {
        cppo::logDroppedException();
        return false;
    }
}

void AnimationSlideController::ShowCurrentOn(
    const orv::Reference<presentation::XSlideShow>& xEngine, bool bAnimations,
    bool bBackwards) const
{
    const sal_Int32 n = CurrentNumber();
    if (!xEngine.is() || n == -1)
        return;
    std::vector<beans::PropertyValue> aProperties;
    const auto add = [&aProperties](const char16_t* pName, const orv::Any& rValue)
    {
        beans::PropertyValue aProperty;
        aProperty.Name = pName;
        aProperty.Handle = -1;
        aProperty.Value = rValue;
        aProperties.push_back(aProperty);
    };
    orv::Reference<drawing::XDrawPage> xNextPage;
    orv::Reference<animations::XAnimationNode> xNextNode;
    if (GetSlideApi(GetNextSlideNumber(), xNextPage, xNextNode))
        add(u"Prefetch",
            orv::Any(orv::Sequence<orv::Any>{orv::Any(xNextPage), orv::Any(xNextNode)}));
    if (bBackwards)
    {
        add(u"SkipAllMainSequenceEffects", orv::Any(true));
        add(u"SkipSlideTransition", orv::Any(true));
    }
    orv::Reference<drawing::XDrawPage> xPage;
    orv::Reference<animations::XAnimationNode> xNode;
    if (GetSlideApi(n, xPage, xNode))
        xEngine->showSlide(
            xPage, bAnimations ? xNode : orv::Reference<animations::XAnimationNode>(),
            orv::Sequence<beans::PropertyValue>(aProperties.data(), sal_Int32(aProperties.size())));
}
} // namespace qd
