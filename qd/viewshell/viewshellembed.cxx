// A view shell's embedded objects: activation in place through the object's client, and the
// tool bars while the object's view has the keys.
#include <viewshell/viewshell.hxx>
#include <slots/qdconstants.hxx>

#include <slots/editslots.hxx>
#include <view/client.hxx>
#include <view/view.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <appframe/bindings.hxx>
#include <appframe/ipclient.hxx>
#include <appframe/viewfrm.hxx>
#include <basetools/errhdl.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <shapekit/svdoole2.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;

namespace qd
{
namespace
{
// The error the framework reports for an object that cannot be made.
constexpr ErrCode ERRCODE_OBJECT_GENERAL = 0x400E;

// Falls back to the logical size when the object has no XVisualObject interface or reports a width
// or height of zero or less, so callers that divide by the result get a usable size as long as
// rLogic is one.
Size unscaledSizeOf(const orv::Reference<embed::XEmbeddedObject>& xObj, sal_Int64 nAspect,
                    const Size& rLogic)
{
    const orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY);
    const com::tav::quor::awt::Size aSize =
        xVisual.is() ? xVisual->getVisualAreaSize(nAspect) : com::tav::quor::awt::Size();
    if (aSize.Width <= 0 || aSize.Height <= 0)
        return rLogic;
    return Size(aSize.Width, aSize.Height);
}

// The ratio of shown to own length: 8000 shown for 4000 own gives 2/1. An own length of zero or
// less is replaced by 1 to keep the denominator valid, and the inexact reduction trades some
// precision for small terms.
Fraction reducedScale(long nShown, long nOwn)
{
    Fraction aScale(nShown, nOwn > 0 ? nOwn : 1);
    aScale.ReduceInaccurate(10);
    return aScale;
}
} // namespace

// Clients are looked up by view shell base, so the result may belong to another view shell of the
// same base.
QfxInPlaceClient* ViewShell::GetUIActiveClient() const
{
    return QfxInPlaceClient::GetUIActiveClient(&GetViewShellBase());
}

// The base's client list also holds clients of other view shells; the cast and the owner test
// leave those untouched.
void ViewShell::DeleteClients()
{
    for (QfxInPlaceClient* p : QfxInPlaceClient::GetClients(&GetViewShellBase()))
        if (auto* pClient = dynamic_cast<Client*>(p);
            pClient && pClient->GetClientViewShell() == this)
            delete pClient;
}

void ViewShell::DisconnectAllClients()
{
    // Ended first: what was edited in the object is stored and reported as it would be at a
    // click beside it; a client deleted while its object is active reports nothing.
    for (QfxInPlaceClient* p : QfxInPlaceClient::GetClients(&GetViewShellBase()))
        if (auto* pClient = dynamic_cast<Client*>(p);
            pClient && pClient->GetClientViewShell() == this)
            pClient->DeactivateObject();
    DeleteClients();
}

// Returns true only if the verb itself succeeds. Without an object, a document or an active window
// nothing happens; a frame that has no embedded object yet first gets one made from its program
// name.
bool ViewShell::ActivateObject(QdrOle2Obj* pObj, long nVerb)
{
    QdDrawDocument* pDoc = GetDoc();
    qd::Window* pWin = GetActiveWindow();
    if (!pObj || !pDoc || !pWin)
        return false;
    orv::Reference<embed::XEmbeddedObject> xObj = pObj->GetObjRef();
    if (!xObj.is())
    {
        // An unknown program name yields no class id; xObj then stays empty and the general error
        // below is reported.
        if (const char16_t* pClass = ClassIdOfProgram(pObj->GetProgName()))
        {
            rtl::OUString aName;
            xObj = pDoc->getEmbeddedObjectContainer().CreateEmbeddedObject(
                comphelper::GetSequenceClassID(pClass), aName);
            if (xObj.is())
            {
                // The placeholder state and its text are cleared before the new object is set. The
                // name received from the container serves as both the visible and the persistent
                // name, and the frame is connected only once it has object and names.
                pObj->SetEmptyPresObj(false);
                pObj->NbcSetOutlinerParaObject(nullptr);
                pObj->ReplacementChanged();
                pObj->SetObjRef(xObj);
                pObj->SetName(aName);
                pObj->SetPersistName(aName);
                pObj->Connect();
            }
        }
        if (!xObj.is())
        {
            ErrorHandler::HandleError(ERRCODE_OBJECT_GENERAL);
            return false;
        }
    }
    const Rectangle aLogic = pObj->GetLogicRect();
    // The object is told the frame's present size before its own size is read back further down.
    // An icon is left out, since its frame does not show the content's area.
    if (pObj->GetAspect() != OBJECT_ASPECT_ICON)
        if (const orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY); xVisual.is())
            xVisual->setVisualAreaSize(pObj->GetAspect(),
                                       com::tav::quor::awt::Size{sal_Int32(aLogic.GetWidth()),
                                                                 sal_Int32(aLogic.GetHeight())});
    if (mpView && mpView->IsTextEdit())
        mpView->QdrEndTextEdit();

    // An object already shown in this window keeps its client; a new one is made only if none
    // matches both object and window. The new pointer is not stored here: DeleteClients is what
    // later deletes it.
    QfxInPlaceClient* pClient = nullptr;
    for (QfxInPlaceClient* p : QfxInPlaceClient::GetClients(&GetViewShellBase()))
        if (p->GetObject() == xObj && p->GetEditWin() == pWin)
            pClient = p;
    if (!pClient)
        pClient = new Client(pObj, this, pWin);
    // A chart is shown at its own size; another object's own size may differ from its frame.
    const Size aOwn = pObj->IsChart() ? aLogic.GetSize()
                                      : unscaledSizeOf(xObj, pObj->GetAspect(), aLogic.GetSize());
    // The area is set in the object's own size and the scale stretches it to the frame: a frame
    // 6000 wide around an object 3000 wide gives an area of 3000 and a scale of 2/1. For a chart
    // both sizes are equal, so the scale is 1/1 for a frame of positive size.
    pClient->SetSizeScale(reducedScale(aLogic.GetWidth(), aOwn.Width()),
                          reducedScale(aLogic.GetHeight(), aOwn.Height()));
    pClient->SetObjArea(Rectangle(aLogic.TopLeft(), aOwn));
    const bool bActive = pClient->DoVerb(nVerb, maActivationError) == 0;
    // The navigator's state is refreshed whether or not the verb succeeded.
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_NAVIGATOR_STATE);
    return bActive;
}

void ViewShell::UIActivating(QfxInPlaceClient*)
{
    if (std::shared_ptr<ToolBarManager> pManager = GetViewShellBase().GetToolBarManager())
        pManager->ForgetShownToolBars();
}

// Forgetting comes first, then the bars are chosen anew from the view's current selection. Without
// a view only the forgetting takes place.
void ViewShell::UIDeactivated(QfxInPlaceClient*)
{
    std::shared_ptr<ToolBarManager> pManager = GetViewShellBase().GetToolBarManager();
    if (!pManager)
        return;
    pManager->ForgetShownToolBars();
    if (mpView)
        pManager->SelectionHasChanged(*this, *mpView);
}
} // namespace qd
