// The draw view shell's animator state and the layers of a slide's master that show behind it.
#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/animate.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdograf.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_ANIMATOR_ADD = 27110;
constexpr sal_uInt16 SID_ANIMATOR_CREATE = 27111;
constexpr sal_uInt16 SID_ANIMATOR_STATE = 27112;
constexpr sal_uInt16 SID_DISPLAY_MASTER_BACKGROUND = 27436;
constexpr sal_uInt16 SID_DISPLAY_MASTER_OBJECTS = 27437;
} // namespace

// Sorts the marks by the first test that fits: no mark, several marks, a foreign object, a group,
// an animated picture, and otherwise one plain object. Without a view the mark count is 0, so
// pView is not used beyond the first test.
DrawViewShell::AnimatorState DrawViewShell::GetAnimatorStateValue() const
{
    const View* pView = GetView();
    const sal_uInt32 nMarks = pView ? pView->GetMarkedObjectList().GetMarkCount() : 0;
    if (nMarks == 0)
        return ANIMATOR_NOTHING_MARKED;
    if (nMarks > 1)
        return ANIMATOR_SEVERAL_OBJECTS;
    const QdrObject* pObj = pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
    // Object identifiers have a meaning only within their inventor, so objects of other inventors,
    // such as 3D ones, must leave before the comparison with OBJ_GRUP.
    if (pObj->GetObjInventor() != QdrInventor)
        return ANIMATOR_ONE_OBJECT;
    // One marked group counts as several objects, although the mark count is 1.
    if (pObj->GetObjIdentifier() == OBJ_GRUP)
        return ANIMATOR_SEVERAL_OBJECTS;
    const auto* pGraf = dynamic_cast<const QdrGrafObj*>(pObj);
    // An animated picture must also hold at least one frame; with a count of 0 it is reported as
    // one plain object.
    if (pGraf && pGraf->GetGraphic().IsAnimated() && pGraf->GetGraphic().GetAnimation().Count())
        return ANIMATOR_ANIMATED_GRAPHIC;
    return ANIMATOR_ONE_OBJECT;
}

void DrawViewShell::GetAnimatorState(QfxItemSet& rSet) const
{
    rSet.Put(QfxUInt16Item(SID_ANIMATOR_STATE, GetAnimatorStateValue()));
}

void DrawViewShell::ExecuteAnimatorCommands(QfxRequest& rReq)
{
    // not recorded: the frames live in the window only
    rReq.Ignore();
    QfxViewFrame* pFrame = GetViewFrame();
    AnimatorCallbacks* pAnimator = pFrame ? AnimationChildWindow::GetAnimator(*pFrame) : nullptr;
    View* pView = GetView();
    // Without the animator or a view the command does nothing; the request has already been
    // ignored.
    if (!pAnimator || !pView)
        return;
    if (rReq.GetSlot() == SID_ANIMATOR_ADD)
        pAnimator->AddMarkedObjects(*pView, pAnimator->IsApplyOneByOne());
    else if (rReq.GetSlot() == SID_ANIMATOR_CREATE)
        pAnimator->CreateAnimationObject(*pView);
}

bool DrawViewShell::IsMasterLayerCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_DISPLAY_MASTER_BACKGROUND || nSlot == SID_DISPLAY_MASTER_OBJECTS;
}

// Flips one layer of the master for the current page only, so running the same command twice
// restores the first state.
void DrawViewShell::ToggleMasterPageLayer(QfxRequest& rReq)
{
    QdPage* pPage = GetCurrentPage();
    QdDrawDocument* pDoc = GetDoc();
    if (pPage && pDoc)
    {
        // Each slot other than the background one means the background objects, so callers should
        // pass only slots that IsMasterLayerCommand accepts.
        const sal_uInt16 nName = rReq.GetSlot() == SID_DISPLAY_MASTER_BACKGROUND
                                     ? STR_LAYER_BCKGRND
                                     : STR_LAYER_BCKGRNDOBJ;
        const QdrLayerID nLayer = pDoc->GetLayerAdmin().GetLayerID(QdResId(nName).toString());
        // The layer is looked up by its name from the resources. If the document has no layer of
        // that name, the page is left as it is.
        if (nLayer != QDRLAYER_NOTFOUND)
        {
            // This set is a local copy, so the page changes only when the setter gets it back. A
            // set bit is cleared and a cleared one set; the other layers keep their state.
            SetOfByte aVisible = pPage->TRG_GetMasterPageVisibleLayers();
            aVisible.Set(nLayer, !aVisible.IsSet(nLayer));
            pPage->TRG_SetMasterPageVisibleLayers(aVisible);
        }
    }
    // The former function returns even when no layer was switched.
    ActivateOldFunction();
    rReq.Ignore();
}
} // namespace qd
