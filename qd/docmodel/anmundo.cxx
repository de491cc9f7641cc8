// The undo action of an object's old-style effect settings: the values before and after, written
// back into the object's record or removing it.

#include <docmodel/anmundo.hxx>

#include <docmodel/anminfo.hxx>

#include <shapekit/svdobj.hxx>

// Effect settings are held as two snapshots, one from before the change and one from after, and
// undo or redo copies one of them into the object's record. The record is looked up anew at each
// step and not kept by pointer, because undoing a creation deletes it and redo makes another. The
// object itself is kept by pointer and has to stay alive as long as the action.
TYPEINIT1(QdAnimationPrmsUndoAction, QdUndoAction)

void QdAnimationPrmsUndoAction::Values::ReadFrom(const QdAnimationInfo& rInfo)
{
    // The path object is taken over as a pointer, so the snapshot refers to the same object as the
    // record.
    bActive = rInfo.mbActive;
    bDimPrevious = rInfo.mbDimPrevious;
    bDimHide = rInfo.mbDimHide;
    bSoundOn = rInfo.mbSoundOn;
    bSecondSoundOn = rInfo.mbSecondSoundOn;
    bPlayFull = rInfo.mbPlayFull;
    bSecondPlayFull = rInfo.mbSecondPlayFull;
    eEffect = rInfo.meEffect;
    eTextEffect = rInfo.meTextEffect;
    eSpeed = rInfo.meSpeed;
    eSecondEffect = rInfo.meSecondEffect;
    eSecondSpeed = rInfo.meSecondSpeed;
    aDimColor = rInfo.maDimColor;
    aSoundFile = rInfo.maSoundFile;
    pPathObj = rInfo.mpPathObj;
    eClickAction = rInfo.meClickAction;
    aBookmark = rInfo.maBookmark;
    nVerb = rInfo.mnVerb;
    nPresOrder = rInfo.mnPresOrder;
}

// Mirrors ReadFrom field by field; a setting added to one must be added to the other, or undo
// would write back a value that was never read.
void QdAnimationPrmsUndoAction::Values::WriteTo(QdAnimationInfo& rInfo) const
{
    rInfo.mbActive = bActive;
    rInfo.mbDimPrevious = bDimPrevious;
    rInfo.mbDimHide = bDimHide;
    rInfo.mbSoundOn = bSoundOn;
    rInfo.mbSecondSoundOn = bSecondSoundOn;
    rInfo.mbPlayFull = bPlayFull;
    rInfo.mbSecondPlayFull = bSecondPlayFull;
    rInfo.meEffect = eEffect;
    rInfo.meTextEffect = eTextEffect;
    rInfo.meSpeed = eSpeed;
    rInfo.meSecondEffect = eSecondEffect;
    rInfo.meSecondSpeed = eSecondSpeed;
    rInfo.maDimColor = aDimColor;
    rInfo.maSoundFile = aSoundFile;
    rInfo.mpPathObj = pPathObj;
    rInfo.meClickAction = eClickAction;
    rInfo.maBookmark = aBookmark;
    rInfo.mnVerb = nVerb;
    rInfo.mnPresOrder = nPresOrder;
}

QdAnimationPrmsUndoAction::QdAnimationPrmsUndoAction(QdDrawDocument* pDoc, QdrObject* pObj,
                                                     bool bInfoCreated)
    : QdUndoAction(pDoc), mpObject(pObj), mbInfoCreated(bInfoCreated)
{
    if (const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pObj))
    {
        maOld.ReadFrom(*pInfo);
        // Both snapshots start out equal, so a setting that is not given a new value afterwards
        // keeps its present one on redo. Without a record they keep their initial values.
        maNew = maOld;
    }
}

void QdAnimationPrmsUndoAction::Undo()
{
    // If the action stands for the record's creation, going back means removing the whole record,
    // not restoring old values.
    if (mbInfoCreated)
    {
        // The settings themselves go, wherever they stand among the object's records.
        if (const QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(mpObject))
            for (sal_uInt16 i = 0; i < mpObject->GetUserDataCount(); ++i)
                if (mpObject->GetUserData(i) == pInfo)
                {
                    // Deletion goes by index, hence the search for the matching pointer. The loop
                    // must end here, since pInfo no longer points to a live record.
                    mpObject->DeleteUserData(i);
                    break;
                }
    }
    else if (mpObject->GetModel())
        if (QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(mpObject))
            maOld.WriteTo(*pInfo);
    // Runs on both paths, even if no record was found, so the object is marked as changed and its
    // listeners are told.
    mpObject->SetChanged();
    mpObject->BroadcastObjectChange();
}

void QdAnimationPrmsUndoAction::Redo()
{
    // Asks for creation because a preceding undo may have deleted the record; the fresh one is
    // then filled from maNew.
    if (QdAnimationInfo* pInfo = qd::FindAnimationInfo(mpObject, true))
        maNew.WriteTo(*pInfo);
    mpObject->SetChanged();
    mpObject->BroadcastObjectChange();
}
