// The circle part function: the frame dragged and the two angles clicked, an arc made from
// arguments, and the default arc of the keyboard.

#include <func/fuconarc.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/xitems.hxx>

#include <array>

namespace qd
{
namespace
{
// Makes pies, segments and arcs in three ways that share the object kind which Activate sets in
// the view from the slot, so Activate has to run before an object is made. With the mouse,
// MouseButtonDown starts the creation and each MouseButtonUp hands the view one more point until
// the object is finished. DoExecute builds the object at once from six arguments, and
// CreateDefaultObject builds it from a rectangle.
constexpr sal_uInt16 aPieSlots[] = {10112, 10387, 10388, 10389};
constexpr sal_uInt16 aCutSlots[] = {10115, 10391, 10392, 10393};
// KindOfSlot does not consult this list, since the arc is its fallback; IsArcSlot needs it.
constexpr sal_uInt16 aArcSlots[] = {10114, 10390};
// Made with equal sides from the keyboard.
constexpr sal_uInt16 aSquareSlots[] = {10388, 10389, 10114, 10390, 10115, 10391};

// The explicit creation's arguments: centre, width and height, angles in tenths of a degree.
constexpr sal_uInt16 ID_CENTER_X = 27210;
constexpr sal_uInt16 ID_CENTER_Y = 27211;
constexpr sal_uInt16 ID_AXIS_X = 27206;
constexpr sal_uInt16 ID_AXIS_Y = 27207;
constexpr sal_uInt16 ID_START_ANGLE = 27208;
constexpr sal_uInt16 ID_END_ANGLE = 27209;

// The keyboard's object: a quarter from 90 degrees.
constexpr sal_Int32 DEFAULT_START_ANGLE = 9000;
constexpr sal_Int32 DEFAULT_END_ANGLE = 0;
} // namespace

FuConstructArc::FuConstructArc(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                               QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuConstructArc::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                         QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent)
{
    return MakeConstruction(new FuConstructArc(pViewSh, pWin, pView, pDoc, rReq), rReq, bPermanent);
}

// A slot outside the first two lists counts as an arc even if it is no circle part tool, so a
// doubtful slot has to pass IsArcSlot first.
sal_uInt16 FuConstructArc::KindOfSlot(sal_uInt16 nSlotId)
{
    if (IsSlotIn(aPieSlots, nSlotId))
        return OBJ_SECT;
    if (IsSlotIn(aCutSlots, nSlotId))
        return OBJ_CCUT;
    return OBJ_CARC;
}

bool FuConstructArc::IsArcSlot(sal_uInt16 nSlotId)
{
    return IsSlotIn(aPieSlots, nSlotId) || IsSlotIn(aCutSlots, nSlotId) ||
           IsSlotIn(aArcSlots, nSlotId);
}

// Acts only on a request with arguments; without them nothing is made here and the mouse handlers
// do the work.
void FuConstructArc::DoExecute(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!rReq.GetArgs() || !pView || !pView->GetQdrPageView())
        return;
    // Nothing unless every argument is there.
    std::array<sal_uInt32, 6> aValues{};
    // The order is that of aValues: the centre in 0 and 1, the size in 2 and 3, the angles in 4
    // and 5.
    const sal_uInt16 aIds[] = {ID_CENTER_X, ID_CENTER_Y,    ID_AXIS_X,
                               ID_AXIS_Y,   ID_START_ANGLE, ID_END_ANGLE};
    for (size_t i = 0; i < aValues.size(); ++i)
    {
        const auto* pItem = rReq.GetArg<QfxUInt32Item>(aIds[i]);
        if (!pItem)
            return;
        aValues[i] = pItem->GetValue();
    }
    const long nX = long(aValues[0]), nY = long(aValues[1]);
    // The halves are whole numbers: a width of 2001 around x 5000 gives 1000 to each side, hence
    // 4000 to 6000.
    const long nHalfW = long(aValues[2] / 2), nHalfH = long(aValues[3] / 2);
    const Rectangle aRect(nX - nHalfW, nY - nHalfH, nX + nHalfW, nY + nHalfH);
    // Sets the kind that GetCurrentObjIdentifier returns just below. It waits until all arguments
    // are read, so an incomplete request leaves the view's current kind as it was.
    Activate();
    // Tenths of a degree become hundredths: 900 for 90 degrees turns into 9000, the scale of
    // DEFAULT_START_ANGLE.
    auto* pObj = new QdrCircObj(QdrObjKind(pView->GetCurrentObjIdentifier()), aRect,
                                sal_Int32(aValues[4]) * 10, sal_Int32(aValues[5]) * 10);
    pView->InsertObjectAtView(pObj);
}

void FuConstructArc::Activate()
{
    if (GetView())
        GetView()->SetCurrentObj(KindOfSlot(GetSlotID()), QdrInventor);
    FuConstruct::Activate();
}

// Only the first press starts something. While the creation runs IsAction holds, so the presses
// for the angles leave early and their releases supply the points.
bool FuConstructArc::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    View* pView = GetView();
    if (!pView || !rMEvt.IsLeft() || pView->IsAction())
        return bReturn;
    const Point aPnt = LogicPos(rMEvt);
    if (GetWindow())
        GetWindow()->CaptureMouse();
    // The tolerance is converted from pixels, so it stays the same distance on the screen at every
    // zoom.
    pView->BegCreateObj(aPnt, PixelToLogic(HIT_TOLERANCE_PIXELS));
    // Styled as soon as it exists, so that it already has its style while the frame is dragged.
    if (QdrObject* pObj = pView->GetCreateObj())
    {
        ApplyStyleSheet(pObj);
    }
    return true;
}

bool FuConstructArc::MouseButtonUp(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    bool bReturn = false;
    bool bCreated = false;
    if (pView && pView->IsCreateObj() && rMEvt.IsLeft())
    {
        // The release point is the point the step takes.
        pView->MovAction(LogicPos(rMEvt));
        const QdrPage* pPage = pView->GetQdrPageView()->GetPage();
        const sal_uInt32 nCount = pPage->GetObjCount();
        // Read before EndCreateObj, which moves on to the next point.
        const bool bFirstPoint = pView->GetCreatePointNum() == 0;
        // Both tests must hold: the view reports the end and the page's object count has changed.
        // The releases that only fix the frame or the start angle therefore leave bCreated false.
        bCreated = pView->EndCreateObj(QDRCREATE_NEXTPOINT) && pPage->GetObjCount() != nCount;
        bReturn = true;
        // A click that drew no frame made nothing; the function stays for the next try.
        if (bFirstPoint && !bCreated && !pView->IsAction())
        {
            // This way out skips the base class's MouseButtonUp, so the capture taken by the press
            // and mbButtonDown are reset here.
            if (GetWindow())
                GetWindow()->ReleaseMouse();
            mbButtonDown = false;
            return true;
        }
    }
    // The base class stands first in the condition so that it runs even when bReturn is already
    // true.
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    if (!IsPermanent() && bCreated)
        DispatchAsync(SID_OBJECT_SELECT);
    return bReturn;
}

// The kind comes from the view; nSlotId only decides whether the frame is made square. The object
// is returned without being inserted.
QdrObject* FuConstructArc::CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect)
{
    View* pView = GetView();
    if (!pView)
        return nullptr;
    QdrObject* pObj = QdrObjFactory::MakeNewObject(
        pView->GetCurrentObjInventor(), pView->GetCurrentObjIdentifier(), nullptr, GetDoc());
    auto* pCirc = dynamic_cast<QdrCircObj*>(pObj);
    // Null or an object of another class goes back as it is, without frame, angles or style.
    if (!pCirc)
        return pObj;
    const Rectangle aRect = IsSlotIn(aSquareSlots, nSlotId) ? MakeSquare(rRect) : rRect;
    pCirc->NbcSetLogicRect(aRect);
    pCirc->SetAngles(DEFAULT_START_ANGLE, DEFAULT_END_ANGLE);
    ApplyStyleSheet(pCirc);
    return pCirc;
}
} // namespace qd
