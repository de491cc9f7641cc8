// The embedded object's client: its frame kept inside the view's work area and following the
// object's size, and the object scrolled into view.

#include <view/client.hxx>
#include <slots/qdconstants.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/filterservices.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <shapekit/svdoole2.hxx>

#include <algorithm>
#include <cstdlib>

namespace qd
{
namespace
{

// Keeps an embedded object, its in-place frame and the document in step within one view shell. The
// in-place base class calls the overrides: a requested area is corrected before use, a changed
// view writes the object's scaled size back to the drawing object, and new content reaches the
// document. The area methods go by the single marked object, while size, picture and scrolling use
// the object given at construction.
QdrObject* singleMarkedObject(ViewShell* pViewShell)
{
    View* pView = pViewShell ? pViewShell->GetView() : nullptr;
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return nullptr;
    return pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
}

// Multiplies in 64 bits before dividing, so a large length does not overflow and little precision
// is lost: 1001 at 1/2 gives 500, the fraction cut off. A denominator of zero or less gives 0.
long scaled(long nValue, const Fraction& rScale)
{
    return rScale.GetDenominator() > 0
               ? long(sal_Int64(nValue) * rScale.GetNumerator() / rScale.GetDenominator())
               : 0;
}
} // namespace

// Both the shell and the object are dereferenced for the base class, so neither may be null. Later
// methods do test the shell.
Client::Client(QdrOle2Obj* pObj, ViewShell* pViewShell, ::Window* pWindow)
    : QfxInPlaceClient(&pViewShell->GetViewShellBase(), pWindow, pObj->GetAspect()),
      mpViewShell(pViewShell), mpSdrOle2Obj(pObj)
{
    SetObject(pObj->GetPersistName());
    SetObject(pObj->GetObjRef());
}

Client::~Client() = default;

void Client::OnObjectAreaChanged()
{
    if (QdrObject* pObj = singleMarkedObject(mpViewShell))
        SetObjArea(pObj->GetLogicRect());
}

void Client::AdjustRequestedArea(Rectangle& rRect)
{
    bool bPositionProtected = false;
    if (QdrObject* pObj = singleMarkedObject(mpViewShell))
    {
        if (pObj->IsMoveProtect())
        {
            bPositionProtected = true;
            // A protected position or size is taken back from the current area, whatever was
            // requested.
            rRect.SetPos(GetObjArea().TopLeft());
        }
        if (pObj->IsResizeProtect())
            rRect.SetSize(GetObjArea().GetSize());
    }
    View* pView = mpViewShell ? mpViewShell->GetView() : nullptr;
    if (!pView)
        return;
    // An empty work area sets no limits.
    const Rectangle& rWorkArea = pView->GetWorkArea();
    // Nothing is moved when the area already lies inside, when the position is protected, or when
    // the request equals the current area.
    if (rWorkArea.IsEmpty() ||
        (rWorkArea.IsInside(rRect.TopLeft()) && rWorkArea.IsInside(rRect.BottomRight())) ||
        bPositionProtected || rRect == GetObjArea())
        return;
    // Inside the work area, the size unchanged; wider than the area, it keeps to the right.
    Point aPos = rRect.TopLeft();
    const Size aSize = rRect.GetSize();
    // The right limit is applied after the left one and therefore wins. In an area from 0 to 999,
    // an object 200 wide at 900 moves to 999 - 200 + 1 = 800; one 1200 wide goes to -200, its
    // right edge on the area's. The 1 is there because both edges belong to the rectangle.
    aPos.setX(std::max(aPos.X(), rWorkArea.Left()));
    aPos.setX(std::min(aPos.X(), rWorkArea.Right() - aSize.Width() + 1));
    aPos.setY(std::max(aPos.Y(), rWorkArea.Top()));
    aPos.setY(std::min(aPos.Y(), rWorkArea.Bottom() - aSize.Height() + 1));
    rRect.SetPos(aPos);
}

void Client::OnViewChanged()
{
    // An object shown as an icon does not follow its content's size; it is only repainted.
    if (GetAspect() == OBJECT_ASPECT_ICON)
    {
        mpSdrOle2Obj->ActionChanged();
        return;
    }
    if (!mpViewShell || !mpViewShell->GetActiveWindow() || !mpViewShell->GetView())
        return;
    const Rectangle aLogicRect = mpSdrOle2Obj->GetLogicRect();
    // A chart keeps its rectangle: the same one is set again and the change announced, without
    // scaling.
    if (mpSdrOle2Obj->IsChart())
    {
        mpSdrOle2Obj->SetLogicRect(aLogicRect);
        mpSdrOle2Obj->BroadcastObjectChange();
        return;
    }
    const Size aOwn = GetObjectVisualAreaSize();
    const Size aScaled(scaled(aOwn.Width(), GetScaleWidth()),
                       scaled(aOwn.Height(), GetScaleHeight()));
    const Size aLogicSize = aLogicRect.GetSize();
    // The device serves only to turn the difference from 1/100 mm into pixels. A difference below
    // one pixel in both directions, such as rounding in the scale leaves, does not resize the
    // object.
    VirtualDevice aDevice;
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    const Size aDiff = aDevice.LogicToPixel(
        Size(aScaled.Width() - aLogicSize.Width(), aScaled.Height() - aLogicSize.Height()));
    if (std::abs(aDiff.Width()) >= 1 || std::abs(aDiff.Height()) >= 1)
    {
        mpSdrOle2Obj->SetLogicRect(Rectangle(aLogicRect.TopLeft(), aScaled));
        mpSdrOle2Obj->BroadcastObjectChange();
    }
    else
        mpSdrOle2Obj->ActionChanged();
}

void Client::UIActivating()
{
    if (mpViewShell)
        mpViewShell->UIActivating(this);
}

void Client::UIDeactivated()
{
    if (mpViewShell)
        mpViewShell->UIDeactivated(this);
}

void Client::ObjectModified()
{
    if (QdDrawDocument* pDoc = mpViewShell ? mpViewShell->GetDoc() : nullptr)
        pDoc->SetChanged(true);
}

void Client::ReplacementChanged(const std::vector<sal_uInt8>& rPicture,
                                const rtl::OUString& rMediaType)
{
    QdDrawDocument* pDoc = mpViewShell ? mpViewShell->GetDoc() : nullptr;
    // The picture is filed under the object's persistent name, so an object without one has
    // nowhere to store it.
    if (!pDoc || mpSdrOle2Obj->GetPersistName().isEmpty())
        return;
    odf::StoreReplacement(*pDoc, mpSdrOle2Obj->GetPersistName(), rPicture, rMediaType);
    // Not a repaint alone: the slide pane's previews of the page follow the change hints.
    mpSdrOle2Obj->BroadcastObjectChange();
}

void Client::MakeObjectVisible()
{
    // Only shells that offer DrawShellAccess scroll; for others, and for a null shell, this does
    // nothing.
    if (dynamic_cast<DrawShellAccess*>(mpViewShell))
        if (qd::Window* pWin = mpViewShell->GetActiveWindow())
            mpViewShell->MakeVisible(mpSdrOle2Obj->GetLogicRect(), *pWin);
}
} // namespace qd
