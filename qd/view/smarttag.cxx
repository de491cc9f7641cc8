// Smart tags and their list: tags added to and removed from the view, their handles, selection, and
// presses and keys routed to the selected tag.

#include <view/smarttag.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <guikit/event.hxx>

#include <vector>

namespace qd
{
void SmartTag::addToList()
{
    // shared_from_this needs a shared pointer that already owns the tag, so this cannot be called
    // from a constructor.
    mrView.getSmartTags().Add(shared_from_this());
}

void SmartTag::Dispose()
{
    if (mbDisposed)
        return;
    // Set before disposing runs, so a Dispose called from within it returns at once and the work
    // is done a single time.
    mbDisposed = true;
    disposing();
}

void SmartTag::disposing()
{
    // The temporary reference keeps the tag alive until Remove is done, even if the list held the
    // last other one.
    mrView.getSmartTags().Remove(shared_from_this());
}

SmartTagList::~SmartTagList()
{
    mxSelectedTag.reset();
    // a tag its owner still holds must not reach back into the view that goes
    for (const SmartTagReference& xTag : maTags)
        xTag->mbDisposed = true;
    maTags.clear();
}

void SmartTagList::Add(const SmartTagReference& xTag)
{
    // Null is ignored, and the set takes a tag already listed only once.
    if (xTag)
        maTags.insert(xTag);
}

void SmartTagList::Remove(const SmartTagReference& xTag)
{
    if (xTag == mxSelectedTag)
        mxSelectedTag.reset();
    // The tag's handles go with it.
    if (maTags.erase(xTag))
        mrView.AdjustMarkHdl();
}

void SmartTagList::Dispose()
{
    // Emptied first: each tag's disposing then finds nothing to remove.
    std::set<SmartTagReference> aTags;
    aTags.swap(maTags);
    mxSelectedTag.reset();
    for (const SmartTagReference& xTag : aTags)
        xTag->Dispose();
    // One rebuild for all tags, after the last of them is gone.
    mrView.AdjustMarkHdl();
}

void SmartTagList::Select(const SmartTagReference& xTag)
{
    if (xTag == mxSelectedTag)
        return;
    // The old tag is told before the new one takes its place. A null argument just ends the
    // current selection.
    if (mxSelectedTag)
        mxSelectedTag->Deselect();
    mxSelectedTag = xTag;
    if (mxSelectedTag)
        mxSelectedTag->Select();
    CheckPossibilities();
    // Marked objects and a selected tag exclude each other.
    if (mrView.AreObjectsMarked())
        mrView.UnmarkAllObj();
    else
        mrView.AdjustMarkHdl();
}

void SmartTagList::Deselect()
{
    if (!mxSelectedTag)
        return;
    mxSelectedTag->Deselect();
    mxSelectedTag.reset();
    CheckPossibilities();
    mrView.AdjustMarkHdl();
}

bool SmartTagList::MouseButtonDown(const MouseEvent& rMEvt)
{
    ViewShell* pShell = mrView.GetViewShell();
    const qd::Window* pWin = pShell ? pShell->GetActiveWindow() : nullptr;
    if (!pWin)
        return false;
    const Point aPos = pWin->PixelToLogic(rMEvt.GetPosPixel());
    QdrHdl* pHdl = mrView.PickHandle(aPos);
    if (!pHdl)
        pHdl = PickTagHdl(aPos, mrView.GetHdlTolerance());
    // A press on a tag's handle goes to that tag, selected or not. A press on some other handle
    // returns false and keeps the selection; only a press that hits no handle, while a tag is
    // selected, falls through to Deselect.
    if (!mxSelectedTag || pHdl)
    {
        auto* pSmartHdl = dynamic_cast<SmartHdl*>(pHdl);
        if (!pSmartHdl || !pSmartHdl->getTag())
            return false;
        // Held: the tag may leave the list while it handles the press.
        const SmartTagReference xTag = pSmartHdl->getTag();
        return xTag->MouseButtonDown(rMEvt, *pSmartHdl);
    }
    Deselect();
    return false;
}

SmartHdl* SmartTagList::PickTagHdl(const Point& rPnt, long nTol) const
{
    // the selected tag first: it is drawn over the others' handles
    const QdrHdlList& rHandles = mrView.GetHdlList();
    SmartHdl* pFound = nullptr;
    for (sal_uInt32 n = 0; n < rHandles.GetHdlCount(); ++n)
    {
        auto* pHdl = dynamic_cast<SmartHdl*>(rHandles.GetHdl(n));
        if (!pHdl || !pHdl->getTag() || !pHdl->getTag()->IsHit(rPnt, nTol))
            continue;
        if (pHdl->getTag() == mxSelectedTag)
            return pHdl;
        // Remembers the first hit but keeps looking, since the selected tag's handle may come
        // later. If handles 2 and 5 are hit and 5 belongs to the selected tag, 5 is returned;
        // otherwise 2.
        if (!pFound)
            pFound = pHdl;
    }
    return pFound;
}

bool SmartTagList::MouseMove(const MouseEvent& rMEvt)
{
    // The local reference keeps the tag alive if its handler clears the selection or removes it
    // from the list.
    const SmartTagReference xTag = mxSelectedTag;
    return xTag && xTag->MouseMove(rMEvt);
}

bool SmartTagList::MouseButtonUp(const MouseEvent& rMEvt)
{
    const SmartTagReference xTag = mxSelectedTag;
    return xTag && xTag->MouseButtonUp(rMEvt);
}

bool SmartTagList::KeyInput(const KeyEvent& rKEvt)
{
    const SmartTagReference xTag = mxSelectedTag;
    return xTag && xTag->KeyInput(rKEvt);
}

bool SmartTagList::GetContext(QdrViewContext& rContext)
{
    return mxSelectedTag && mxSelectedTag->GetContext(rContext);
}

void SmartTagList::AddCustomHdl(QdrHdlList& rHandles)
{
    // The set orders tags by pointer, so handles do not follow the order in which tags were added.
    for (const SmartTagReference& xTag : maTags)
        xTag->AddCustomHdl(rHandles);
}

void SmartTagList::Paint(OutputDevice& rOut) const
{
    for (const SmartTagReference& xTag : maTags)
        xTag->Paint(rOut);
}

void SmartTagList::CheckPossibilities()
{
    if (mxSelectedTag)
        mxSelectedTag->CheckPossibilities();
}

sal_uInt32 SmartTagList::GetMarkablePointCount() const
{
    return mxSelectedTag ? mxSelectedTag->GetMarkablePointCount() : 0;
}

sal_uInt32 SmartTagList::GetMarkedPointCount() const
{
    return mxSelectedTag ? mxSelectedTag->GetMarkedPointCount() : 0;
}

bool SmartTagList::MarkPoint(QdrHdl& rHdl, bool bUnmark)
{
    // Point calls go to the selected tag alone; without one nothing is marked and the answer is
    // false.
    return mxSelectedTag && mxSelectedTag->MarkPoint(rHdl, bUnmark);
}

bool SmartTagList::MarkPoints(const Rectangle* pRect, bool bUnmark)
{
    return mxSelectedTag && mxSelectedTag->MarkPoints(pRect, bUnmark);
}

bool SmartTagList::IsPointMarkable(const QdrHdl& rHdl)
{
    // Judged by the handle itself, so it does not matter which tag is selected. Handles of other
    // classes give false.
    const auto* pSmartHdl = dynamic_cast<const SmartHdl*>(&rHdl);
    return pSmartHdl && pSmartHdl->IsPointHandle();
}
} // namespace qd
