// The action button function: a button shape of the named kind drawn by a drag, given its click
// action and default look, and the interaction dialog opened after.

#include <func/fuactbtn.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>

#include <guikit/event.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdpage.hxx>

#include <string_view>

namespace qd
{
namespace
{
// Draws an action button by a drag and stores a click action in the new object's animation info.
// The name given to Create does two jobs: ApplyShapeAttributes lends it to the base class as the
// shape type, and ClickActionOf maps it to the action. MouseButtonDown begins the shape and
// MouseButtonUp finishes it; unless the function is permanent, the release then dispatches
// selection followed by the interaction dialog.
constexpr sal_uInt16 SID_ANIMATION_EFFECTS = 27063; // "AnimationEffects": the interaction dialog

// The presentation API's click actions a button does.
enum ClickAction : sal_Int32
{
    CLICK_NONE = 0,
    CLICK_PREVPAGE = 1,
    CLICK_NEXTPAGE = 2,
    CLICK_FIRSTPAGE = 3,
    CLICK_LASTPAGE = 4,
    CLICK_SOUND = 8,
    CLICK_PROGRAM = 11
};

struct ButtonAction
{
    std::u16string_view aName;
    ClickAction eAction;
};

// Names must match exactly, including case, and several may share an action: "FirstSheet" and
// "Start" both give CLICK_FIRSTPAGE, 3. "Back" gives 1, and a name not listed gives CLICK_NONE.
constexpr ButtonAction aButtonActions[] = {
    {u"Voice", CLICK_SOUND},      {u"Document", CLICK_PROGRAM}, {u"FirstSheet", CLICK_FIRSTPAGE},
    {u"Start", CLICK_FIRSTPAGE},  {u"Back", CLICK_PREVPAGE},    {u"Previous", CLICK_PREVPAGE},
    {u"Advance", CLICK_NEXTPAGE}, {u"End", CLICK_LASTPAGE},
};
} // namespace

FuActButnRectangle::FuActButnRectangle(ViewShell* pViewSh, Window* pWin, View* pView,
                                       QdDrawDocument* pDoc, QfxRequest& rReq,
                                       const rtl::OUString& rButtonName)
    : FuConstructCustomShape(pViewSh, pWin, pView, pDoc, rReq), maButtonName(rButtonName)
{
}

FunctionReference FuActButnRectangle::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                             QdDrawDocument* pDoc, QfxRequest& rReq,
                                             bool bPermanent, const rtl::OUString& rButtonName)
{
    auto xFunc = std::shared_ptr<FuActButnRectangle>(
        new FuActButnRectangle(pViewSh, pWin, pView, pDoc, rReq, rButtonName));
    xFunc->DoExecute(rReq);
    xFunc->SetPermanent(bPermanent);
    return xFunc;
}

sal_Int32 FuActButnRectangle::ClickActionOf(const rtl::OUString& rButtonName)
{
    const std::u16string_view aName(rButtonName.getStr(), size_t(rButtonName.getLength()));
    for (const ButtonAction& r : aButtonActions)
        if (r.aName == aName)
            return r.eAction;
    return CLICK_NONE;
}

void FuActButnRectangle::ApplyShapeAttributes(QdrObject* pObj)
{
    // Always the defaults, and those of the button's own name.
    const rtl::OUString aType = maCustomShape;
    // The base class takes the shape type from maCustomShape, so the button name stands there for
    // this one call and the former value is put back after it.
    maCustomShape = maButtonName;
    FuConstructCustomShape::ApplyShapeAttributes(pObj);
    maCustomShape = aType;
}

bool FuActButnRectangle::MouseButtonDown(const MouseEvent& rMEvt)
{
    const bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    // beginShape stands left of the || so that it runs even when the base class has already
    // handled the press.
    return beginShape(rMEvt, true) || bReturn;
}

bool FuActButnRectangle::MouseButtonUp(const MouseEvent& rMEvt)
{
    bool bReturn = false;
    View* pView = GetView();
    // EndCreateObj acts and does not just test, so it comes last, reached only for a left release
    // while a shape is being created.
    if (pView && pView->IsCreateObj() && rMEvt.IsLeft() && pView->EndCreateObj(QDRCREATE_FORCEEND))
    {
        if (QdrObject* pObj = pView->GetLastCreatedObj())
        {
            // Existing animation info is kept and only its click action replaced; otherwise new
            // info is made for the object.
            QdAnimationInfo* pInfo = GetAnimationInfoIfAny(pObj);
            if (!pInfo)
                pInfo = FindAnimationInfo(pObj, true);
            pInfo->meClickAction = ClickActionOf(maButtonName);
            GetDoc()->SetChanged(true);
        }
        bReturn = true;
    }
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    if (!IsPermanent())
    {
        DispatchAsync(SID_OBJECT_SELECT);
        DispatchAsync(SID_ANIMATION_EFFECTS);
    }
    return bReturn;
}
} // namespace qd
