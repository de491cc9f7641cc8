// The motion path tag: the effect's path as a path object of its own (not on the page), drawn
// half-transparent grey and dashed over the slide, following its shape when that moves. A
// selected tag takes the cursor keys (the whole path moves), Escape and Delete; a double click
// asks the view for point editing.

#include <animpane/motionpathtag.hxx>

#include <animpane/customanimationpane.hxx>

#include <slots/editslots.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <shapekit/svdhdl.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;

namespace
{
// the path's look: a grey dash of dots and dashes of 0.8 mm, half transparent
constexpr sal_uInt32 DASH_LENGTH = 80;
constexpr sal_uInt16 LINE_TRANSPARENCE = 50;
const Color PATH_COLOR(0x808080);
} // namespace

MotionPathTag::MotionPathTag(View& rView, CustomAnimationPane& rPane,
                             const CustomAnimationEffectPtr& pEffect)
    : SmartTag(rView), mrPane(rPane), mpEffect(pEffect), mpPathObj(pEffect->createPathObject()),
      maOriginPos(ShapePosition()), maLastPath(pEffect->getPath())
{
    if (QdrPageView* pPageView = rView.GetQdrPageView())
        mpPathObj->SetPage(pPageView->GetPage());
    XDash aDash;
    aDash.eStyle = XDASH_RECT;
    aDash.nDots = 1;
    aDash.nDotLen = DASH_LENGTH;
    aDash.nDashes = 1;
    aDash.nDashLen = DASH_LENGTH;
    aDash.nDistance = DASH_LENGTH;
    mpPathObj->SetMergedItem(XLineDashItem(rtl::OUString(u"?"), aDash));
    mpPathObj->SetMergedItem(XLineStyleItem(XLINE_DASH));
    mpPathObj->SetMergedItem(XLineColorItem(rtl::OUString(u"?"), PATH_COLOR));
    mpPathObj->SetMergedItem(XFillStyleItem(XFILL_NONE));
    mpPathObj->SetMergedItem(XLineTransparenceItem(LINE_TRANSPARENCE));
}

MotionPathTag::~MotionPathTag() = default;

Point MotionPathTag::ShapePosition() const
{
    const orv::Reference<drawing::XShape> xShape = mpEffect->getTargetShape();
    if (!xShape.is())
        return Point();
    const com::tav::quor::awt::Point aPos = xShape->getPosition();
    return Point(aPos.X, aPos.Y);
}

void MotionPathTag::FollowShape()
{
    if (!mpPathObj)
        return;
    const Point aPos = ShapePosition();
    if (aPos == maOriginPos)
        return;
    // the path keeps its place relative to the shape; the effect's path is relative already
    mpPathObj->NbcMove(Size(aPos.X() - maOriginPos.X(), aPos.Y() - maOriginPos.Y()));
    maOriginPos = aPos;
}

void MotionPathTag::MovePath(long dx, long dy)
{
    if (!mpPathObj || (dx == 0 && dy == 0))
        return;
    mpPathObj->Move(Size(dx, dy));
    // held: the pane's undo step may rebuild the tags
    const MotionPathTagPtr xKeep = std::static_pointer_cast<MotionPathTag>(shared_from_this());
    mrPane.UpdatePathFromTag(*this);
    maLastPath = mpEffect->getPath();
    GetView().AdjustMarkHdl();
}

void MotionPathTag::Resync()
{
    if (!mpPathObj || mpEffect->getPath() == maLastPath)
        return;
    maLastPath = mpEffect->getPath();
    mpEffect->updatePathObjectFromPath(*mpPathObj);
    maOriginPos = ShapePosition();
    GetView().AdjustMarkHdl();
}

void MotionPathTag::Paint(OutputDevice& rOut) const
{
    if (mpPathObj)
        QdrPaintObject(rOut, *mpPathObj, QdrPaintInfo());
}

bool MotionPathTag::MouseButtonDown(const MouseEvent& rMEvt, SmartHdl&)
{
    if (!mpPathObj)
        return false;
    if (!IsSelected())
    {
        GetView().getSmartTags().Select(shared_from_this());
        return true;
    }
    if (rMEvt.IsLeft() && rMEvt.GetClicks() == 2)
    {
        if (ViewShell* pShell = GetView().GetViewShell(); pShell && pShell->GetViewFrame())
            pShell->GetViewFrame()->GetDispatcher()->Execute(SID_BEZIER_EDIT,
                                                             QFX_CALLMODE_ASYNCHRON);
        return true;
    }
    return rMEvt.IsLeft();
}

bool MotionPathTag::KeyInput(const KeyEvent& rKEvt)
{
    if (!mpPathObj)
        return false;
    const KeyCode& rCode = rKEvt.GetKeyCode();
    long nStep = KEY_STEP;
    if (rCode.IsMod2())
    {
        const ViewShell* pShell = GetView().GetViewShell();
        const qd::Window* pWin = pShell ? pShell->GetActiveWindow() : nullptr;
        nStep = pWin ? std::max(pWin->PixelToLogic(Size(1, 1)).Width(), 1L) : KEY_STEP;
    }
    switch (rCode.GetCode())
    {
    case KEY_DOWN:
        MovePath(0, nStep);
        return true;
    case KEY_UP:
        MovePath(0, -nStep);
        return true;
    case KEY_LEFT:
        MovePath(-nStep, 0);
        return true;
    case KEY_RIGHT:
        MovePath(nStep, 0);
        return true;
    case KEY_ESCAPE:
        GetView().getSmartTags().Deselect();
        return true;
    case KEY_DELETE:
    {
        const MotionPathTagPtr xKeep = std::static_pointer_cast<MotionPathTag>(shared_from_this());
        mrPane.RemoveEffect(mpEffect);
        return true;
    }
    default:
        return false;
    }
}

void MotionPathTag::AddCustomHdl(QdrHdlList& rHandles)
{
    if (!mpPathObj)
        return;
    FollowShape();
    const Rectangle aBounds = mpPathObj->GetCurrentBoundRect();
    rHandles.AddHdl(std::make_unique<SmartHdl>(shared_from_this(), mpPathObj.get(),
                                               aBounds.TopLeft(), HDL_MOVE));
    if (!IsSelected() || aBounds.IsEmpty())
        return;
    // the frame of the selected path
    const Point aCorners[] = {aBounds.TopLeft(),      aBounds.TopCenter(),   aBounds.TopRight(),
                              aBounds.LeftCenter(),   aBounds.RightCenter(), aBounds.BottomLeft(),
                              aBounds.BottomCenter(), aBounds.BottomRight()};
    for (sal_uInt16 n = 0; n < 8; ++n)
        rHandles.AddHdl(std::make_unique<SmartHdl>(shared_from_this(), mpPathObj.get(), aCorners[n],
                                                   QdrHdlKind(HDL_UPLFT + n)));
}

void MotionPathTag::disposing()
{
    mpPathObj.reset();
    SmartTag::disposing();
}
} // namespace qd
