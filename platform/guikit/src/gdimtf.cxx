// Metafiles: recording, playing, moving, scaling and comparing their actions.
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/outdev.hxx>

// Keeps a list of owned drawing actions that can be recorded from a device, replayed, moved,
// scaled, compared or copied. While recording, the device holds a pointer to the metafile, so Stop
// or the destructor has to undo the link. Playing into a rectangle transforms a private copy and
// leaves the original unchanged. The list holds no null entries, because the loops that play, move
// and compare dereference each action unchecked. One cursor, mnCurPos, serves FirstAction,
// NextAction and GetCurAction, and Record sets it too.
GDIMetaFile::GDIMetaFile() : maPrefMapMode(MAP_PIXEL), maPrefSize(0, 0) {}

GDIMetaFile::GDIMetaFile(const GDIMetaFile& rOther)
{
    // The device link and the recording flags are not copied, since the device points at rOther
    // and not at the new object.
    ImplCopyFrom(rOther);
}

GDIMetaFile::GDIMetaFile(GDIMetaFile&& rOther) noexcept
    : maActions(std::move(rOther.maActions)), mnCurPos(rOther.mnCurPos),
      maPrefMapMode(rOther.maPrefMapMode), maPrefSize(rOther.maPrefSize)
{
    // Leaves the source as an empty list with a cursor that fits it.
    rOther.maActions.clear();
    rOther.mnCurPos = 0;
}

GDIMetaFile& GDIMetaFile::operator=(const GDIMetaFile& rOther)
{
    // Without this test a self-assignment would clear the very actions it is about to clone.
    if (this != &rOther)
    {
        maActions.clear();
        ImplCopyFrom(rOther);
    }
    return *this;
}

GDIMetaFile& GDIMetaFile::operator=(GDIMetaFile&& rOther) noexcept
{
    if (this != &rOther)
    {
        // A recording metafile keeps its connection; only the content moves.
        maActions = std::move(rOther.maActions);
        rOther.maActions.clear();
        mnCurPos = rOther.mnCurPos;
        rOther.mnCurPos = 0;
        maPrefMapMode = rOther.maPrefMapMode;
        maPrefSize = rOther.maPrefSize;
    }
    return *this;
}

GDIMetaFile::~GDIMetaFile()
{
    // The device keeps a plain pointer to this object, so it must be disconnected before the
    // object goes.
    Stop();
}

void GDIMetaFile::ImplCopyFrom(const GDIMetaFile& rOther)
{
    maActions.reserve(rOther.maActions.size());
    // Each metafile owns its actions, hence a clone per action instead of shared pointers.
    for (const auto& p : rOther.maActions)
        maActions.push_back(p->Clone());
    mnCurPos = rOther.mnCurPos;
    maPrefMapMode = rOther.maPrefMapMode;
    maPrefSize = rOther.maPrefSize;
}

bool GDIMetaFile::operator==(const GDIMetaFile& r) const
{
    // The cheap checks come first; the actions are then compared pairwise in order. Cursor and
    // recording state do not count.
    if (maActions.size() != r.maActions.size() || maPrefMapMode != r.maPrefMapMode ||
        maPrefSize != r.maPrefSize)
        return false;
    for (size_t i = 0; i < maActions.size(); ++i)
        if (!maActions[i]->IsEqual(*r.maActions[i]))
            return false;
    return true;
}

void GDIMetaFile::Clear()
{
    // The preferred size and map mode stay, and a running recording goes on into the emptied list.
    maActions.clear();
    mnCurPos = 0;
}

void GDIMetaFile::Record(OutputDevice* pOutDev)
{
    // A second call while recording is ignored; Stop must come first to change the device.
    if (mbRecord || !pOutDev)
        return;
    mpOutDev = pOutDev;
    mpOutDev->SetConnectMetaFile(this);
    mbRecord = true;
    mbPause = false;
    // Existing actions are kept and new ones are appended, so the cursor goes behind the last one.
    mnCurPos = maActions.size();
}

void GDIMetaFile::Stop()
{
    if (!mbRecord)
        return;
    // Another metafile may have been connected since; its link must not be cut.
    if (mpOutDev && mpOutDev->GetConnectMetaFile() == this)
        mpOutDev->SetConnectMetaFile(nullptr);
    mpOutDev = nullptr;
    mbRecord = false;
    mbPause = false;
}

void GDIMetaFile::ImplRecord(const MetaAction& rAction)
{
    if (mbRecord && !mbPause)
        maActions.push_back(rAction.Clone());
}

void GDIMetaFile::Play(OutputDevice* pOutDev, size_t nPos) const
{
    if (!pOutDev)
        return;
    // Playing onto the device that records this metafile would append to what is being played.
    if (pOutDev->GetConnectMetaFile() == this)
        return;
    // nPos is the number of actions to play, not a start: 3 plays actions 0, 1 and 2, and larger
    // values play the whole list.
    const size_t nEnd = nPos < maActions.size() ? nPos : maActions.size();
    for (size_t i = 0; i < nEnd; ++i)
        maActions[i]->Execute(pOutDev);
}

void GDIMetaFile::Play(OutputDevice* pOutDev, const Point& rPos, const Size& rSize) const
{
    // The device must be tested here against this object, as the Play call below compares it with
    // aConv instead.
    if (!pOutDev || pOutDev->GetConnectMetaFile() == this)
        return;
    // Both extents are divisors below.
    if (maPrefSize.Width() == 0 || maPrefSize.Height() == 0)
        return;
    // The preferred area (origin of the preferred map mode included) lands on rPos/rSize; the
    // units cancel out, so the actions map linearly into the device's logical coordinates.
    GDIMetaFile aConv(*this);
    // The order matters: the first shift is in the metafile's units, the last in the device's.
    // With origin 0, a preferred size of 100x50 and a target of 200x100 at (10,20), both factors
    // are 2, so point (5,5) becomes (10,10) and then (20,30).
    aConv.Move(maPrefMapMode.GetOrigin().X(), maPrefMapMode.GetOrigin().Y());
    aConv.Scale(static_cast<double>(rSize.Width()) / maPrefSize.Width(),
                static_cast<double>(rSize.Height()) / maPrefSize.Height());
    aConv.Move(rPos.X(), rPos.Y());
    // Push and Pop confine the narrowed clip region to this playback.
    pOutDev->Push(PUSH_CLIPREGION);
    pOutDev->IntersectClipRegion(Rectangle(rPos, rSize));
    aConv.Play(pOutDev);
    pOutDev->Pop();
}

void GDIMetaFile::Play(GDIMetaFile& rMtf) const
{
    // Appending to the list while iterating over it would invalidate the loop's iterators.
    if (&rMtf == this)
        return;
    for (const auto& p : maActions)
        rMtf.AddAction(p->Clone());
}

MetaAction* GDIMetaFile::GetAction(size_t nAction) const
{
    // The pointer is borrowed: the metafile still owns the action.
    return nAction < maActions.size() ? maActions[nAction].get() : nullptr;
}

void GDIMetaFile::AddAction(MetaAction* pAction)
{
    // Ownership of the raw pointer passes to the metafile here.
    AddAction(std::unique_ptr<MetaAction>(pAction));
}

void GDIMetaFile::AddAction(std::unique_ptr<MetaAction> pAction)
{
    if (pAction)
        maActions.push_back(std::move(pAction));
}

void GDIMetaFile::InsertAction(MetaAction* pAction, size_t nPos)
{
    InsertAction(std::unique_ptr<MetaAction>(pAction), nPos);
}

void GDIMetaFile::InsertAction(std::unique_ptr<MetaAction> pAction, size_t nPos)
{
    if (!pAction)
        return;
    if (nPos >= maActions.size())
        maActions.push_back(std::move(pAction));
    else
        maActions.insert(maActions.begin() + static_cast<std::ptrdiff_t>(nPos), std::move(pAction));
}

void GDIMetaFile::RemoveAction(size_t nPos)
{
    if (nPos < maActions.size())
        maActions.erase(maActions.begin() + static_cast<std::ptrdiff_t>(nPos));
    // Keeps the cursor at most one past the end: with three actions and cursor 3, a removal makes
    // it 2.
    if (mnCurPos > maActions.size())
        mnCurPos = maActions.size();
}

void GDIMetaFile::ReplaceAction(MetaAction* pAction, size_t nPos)
{
    // Takes ownership first, so the action is freed even when nPos is out of range.
    std::unique_ptr<MetaAction> p(pAction);
    if (p && nPos < maActions.size())
        maActions[nPos] = std::move(p);
}

MetaAction* GDIMetaFile::FirstAction()
{
    mnCurPos = 0;
    return GetAction(0);
}

MetaAction* GDIMetaFile::NextAction()
{
    // The cursor stops one past the last action, where GetAction answers null, so a loop over
    // FirstAction and NextAction ends there and further calls stay null.
    if (mnCurPos < maActions.size())
        ++mnCurPos;
    return GetAction(mnCurPos);
}

MetaAction* GDIMetaFile::GetCurAction() const
{
    return GetAction(mnCurPos);
}

void GDIMetaFile::Move(long nX, long nY)
{
    for (auto& p : maActions)
        p->Move(nX, nY);
}

void GDIMetaFile::Scale(double fScaleX, double fScaleY)
{
    for (auto& p : maActions)
        p->Scale(fScaleX, fScaleY);
    // The cast truncates, so half a unit is added away from zero to round: 5 scaled by 0.5 gives
    // 2.5 and becomes 3, while -5 becomes -3.
    maPrefSize = Size(static_cast<long>(maPrefSize.Width() * fScaleX +
                                        (maPrefSize.Width() * fScaleX >= 0 ? 0.5 : -0.5)),
                      static_cast<long>(maPrefSize.Height() * fScaleY +
                                        (maPrefSize.Height() * fScaleY >= 0 ? 0.5 : -0.5)));
}

void GDIMetaFile::Scale(const Fraction& rScaleX, const Fraction& rScaleY)
{
    // An invalid fraction counts as factor 0, which makes the preferred size 0 on that axis.
    Scale(rScaleX.IsValid() ? static_cast<double>(rScaleX) : 0.0,
          rScaleY.IsValid() ? static_cast<double>(rScaleY) : 0.0);
}
