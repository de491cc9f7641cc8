// The ordered slides a show presents and the position in them: slide numbers count the
// document's standard pages from 0, indices count positions in this list.
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <orv/Reference.hxx>
#include <sal/types.h>

#include <functional>
#include <vector>

namespace com::tav::quor::presentation
{
class XSlideShow;
}

namespace qd
{
class AnimationSlideController
{
public:
    enum Mode
    {
        ModeAll = 0,
        ModeRange = 1,
        ModeCustom = 2,
        ModePreview = 3
    };
    using PageLookup =
        std::function<com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>(
            sal_Int32)>;

    // nSlideCount pages are reachable through rLookup by slide number.
    AnimationSlideController(sal_Int32 nSlideCount, PageLookup aLookup, Mode eMode);

    bool IsValidSlideNumber(sal_Int32 n) const { return n >= 0 && n < mnSlideCount; }
    bool IsValidIndex(sal_Int32 i) const { return i >= 0 && i < Count(); }
    sal_Int32 Count() const { return sal_Int32(maSlideNumbers.size()); }
    void InsertSlideNumber(sal_Int32 n, bool bVisible = true);
    sal_Int32 FindSlideIndex(sal_Int32 n) const;
    sal_Int32 GetSlideNumber(sal_Int32 i) const;
    bool IsVisibleSlideNumber(sal_Int32 n) const;
    void SetStartSlideNumber(sal_Int32 n) { mnStartSlideNumber = n; }
    sal_Int32 GetStartSlideIndex() const;
    sal_Int32 CurrentNumber() const;
    sal_Int32 CurrentIndex() const;
    bool SelectIndex(sal_Int32 i);
    bool SelectNumber(sal_Int32 n);
    sal_Int32 GetNextSlideIndex() const;
    sal_Int32 GetPreviousSlideIndex() const;
    bool StepForward() { return SelectIndex(GetNextSlideIndex()); }
    bool StepBack() { return SelectIndex(GetPreviousSlideIndex()); }
    sal_Int32 GetNextSlideNumber() const { return GetSlideNumber(GetNextSlideIndex()); }
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>
    GetSlideByNumber(sal_Int32 n) const;
    bool GetSlideApi(
        sal_Int32 n, com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& rPage,
        com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& rNode) const;
    void SetPreviewNode(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode)
    {
        mxPreviewNode = xNode;
    }
    void SetWrap(bool bWrap) { mbWrap = bWrap; }
    Mode GetMode() const { return meMode; }
    // Hands the current slide (with the next as "Prefetch") to the engine; without animations
    // when bAnimations is false; entered backwards, as its effects end, without its transition.
    // The engine's refusal propagates.
    void ShowCurrentOn(
        const com::tav::quor::orv::Reference<com::tav::quor::presentation::XSlideShow>& xEngine,
        bool bAnimations, bool bBackwards = false) const;

private:
    Mode meMode;
    sal_Int32 mnStartSlideNumber = -1;
    std::vector<sal_Int32> maSlideNumbers;
    std::vector<bool> maVisible;
    std::vector<bool> maVisited;
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> mxPreviewNode;
    sal_Int32 mnSlideCount;
    sal_Int32 mnCurrentIndex = 0;
    sal_Int32 mnHiddenSlideNumber = -1;
    PageLookup maLookup;
    bool mbWrap = false;
};
} // namespace qd
