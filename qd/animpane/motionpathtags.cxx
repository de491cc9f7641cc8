// The custom animation pane's motion path tags: one on the main view per motion path effect of
// the current slide (of its main and interactive sequences) while the pane shows, kept while
// its effect stays, and the effect's side of what a tag changes.

#include <animpane/customanimationpane.hxx>

#include <animpane/motionpathtag.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <guikit/event.hxx>
#include <shapekit/svdopath.hxx>

#include <algorithm>

namespace qd
{
namespace
{
constexpr sal_Int16 PRESET_CLASS_MOTIONPATH = 4;
} // namespace

void CustomAnimationPane::DisposeMotionPathTags()
{
    // tags of a view that went were disposed with it
    for (const MotionPathTagPtr& xTag : maMotionPathTags)
        if (!xTag->IsDisposed())
            xTag->Dispose();
    maMotionPathTags.clear();
}

void CustomAnimationPane::UpdateMotionPathTags()
{
    const std::shared_ptr<ViewShell> pShell = mbHasView ? mrBase.GetMainViewShell() : nullptr;
    View* pView = pShell ? pShell->GetView() : nullptr;
    std::vector<MotionPathTagPtr> aOld;
    aOld.swap(maMotionPathTags);
    bool bChanged = false;
    // the main sequence's effects, then each interactive sequence's
    std::vector<CustomAnimationEffectPtr> aEffects;
    if (pView && mpMainSequence && IsVisible())
    {
        aEffects.assign(mpMainSequence->getSequence().begin(), mpMainSequence->getSequence().end());
        for (const InteractiveSequencePtr& pSequence : mpMainSequence->getInteractiveSequenceList())
            aEffects.insert(aEffects.end(), pSequence->getSequence().begin(),
                            pSequence->getSequence().end());
    }
    for (const CustomAnimationEffectPtr& pEffect : aEffects)
    {
        if (pEffect->getPresetClass() != PRESET_CLASS_MOTIONPATH)
            continue;
        const auto it = std::find_if(aOld.begin(), aOld.end(),
                                     [&](const MotionPathTagPtr& xTag) {
                                         return !xTag->IsDisposed() &&
                                                xTag->GetEffect() == pEffect &&
                                                &xTag->GetView() == pView;
                                     });
        if (it != aOld.end())
        {
            (*it)->Resync();
            maMotionPathTags.push_back(*it);
            aOld.erase(it);
        }
        else
        {
            maMotionPathTags.push_back(SmartTag::Create<MotionPathTag>(*pView, *this, pEffect));
            bChanged = true;
        }
    }
    for (const MotionPathTagPtr& xTag : aOld)
        if (!xTag->IsDisposed())
        {
            xTag->Dispose();
            bChanged = true;
        }
    // the view's handles are made anew only when tags came or went
    if (pView && bChanged)
        pView->AdjustMarkHdl();
}

void CustomAnimationPane::StateChanged(StateChangedType nType)
{
    Control::StateChanged(nType);
    // the tags are on the slide only while the pane shows
    if (nType == STATE_CHANGE_VISIBLE)
        UpdateMotionPathTags();
}

void CustomAnimationPane::UpdatePathFromTag(MotionPathTag& rTag)
{
    const QdrPathObj* pPathObj = rTag.GetPathObject();
    if (!pPathObj)
        return;
    AddUndo();
    rTag.GetEffect()->updatePathFromPathObject(*pPathObj);
    if (mpMainSequence)
        mpMainSequence->requestRebuild();
    SetModified();
}

void CustomAnimationPane::RemoveEffect(const CustomAnimationEffectPtr& pEffect)
{
    EffectSequenceHelper* pSequence = pEffect->getEffectSequence();
    if (!pSequence)
        return;
    AddUndo();
    {
        MainSequenceRebuildLock aLock(mpMainSequence);
        pSequence->removeEffect(pEffect);
    }
    maListSelection.erase(std::remove(maListSelection.begin(), maListSelection.end(), pEffect),
                          maListSelection.end());
    SetModified();
    UpdateControls();
}
} // namespace qd
