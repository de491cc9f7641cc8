#include <func/futext.hxx>
#include <func/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

namespace qd
{
namespace
{

/** Objects whose text the tool edits: text objects that are not lines or paths. */
QdrTextObj* editableText(QdrObject* pObj)
{
    auto* pText = dynamic_cast<QdrTextObj*>(pObj);
    if (!pText || pText->GetObjInventor() != QdrInventor)
        return nullptr;
    switch (pText->GetObjIdentifier())
    {
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_TITLETEXT:
    case OBJ_OUTLINETEXT:
    case OBJ_RECT:
    case OBJ_CIRC:
        return pText;
    default:
        return nullptr;
    }
}
} // namespace

FuText::FuText(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuText::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    return FunctionReference(new FuText(pViewSh, pWin, pView, pDoc, rReq));
}

void FuText::disposing()
{
    endTextEdit();
}

void FuText::endTextEdit()
{
    View* pView = GetView();
    if (pView && pView->IsTextEdit() && pView->QdrEndTextEdit() == QDRENDTEXTEDIT_DELETED)
        mxTextObj.reset();
}

void FuText::DoExecute(QfxRequest&)
{
    View* pView = GetView();
    if (!pView)
        return;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (rMarks.GetMarkCount() == 1)
        if (QdrTextObj* pText = editableText(rMarks.GetMark(0)->GetMarkedQdrObj()))
        {
            mxTextObj = pText;
            EnterTextEdit();
        }
}

bool FuText::EnterTextEdit()
{
    View* pView = GetView();
    QdrObject* pObj = mxTextObj.get();
    if (!pView || !pObj || !pView->GetQdrPageView() ||
        pObj->GetPage() != pView->GetQdrPageView()->GetPage())
    {
        mxTextObj.reset();
        return false;
    }
    if (pView->GetTextEditObject() == pObj)
        return true;
    if (!pView->QdrBeginTextEdit(pObj, GetWindow()))
        return false;
    mbFirstObjectCreated = true;
    return true;
}

void FuText::Activate()
{
    if (GetView())
        GetView()->SetCurrentObj(OBJ_TEXT);
    FuConstruct::Activate();
}

void FuText::Deactivate()
{
    FuConstruct::Deactivate();
    endTextEdit();
}

bool FuText::KeyInput(const KeyEvent& rKEvt)
{
    View* pView = GetView();
    if (!pView)
        return false;
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    if (pView->IsTextEdit() && nCode != KEY_ESCAPE && nCode != KEY_PAGEUP && nCode != KEY_PAGEDOWN)
    {
        // A title breaks lines on Return instead of starting paragraphs.
        const bool bTitle = pView->GetTextEditObject()->GetObjIdentifier() == OBJ_TITLETEXT;
        if (bTitle && nCode == KEY_RETURN && !rKEvt.GetKeyCode().IsShift())
        {
            const KeyEvent aShifted(rKEvt.GetCharCode(),
                                    KeyCode(nCode, rKEvt.GetKeyCode().GetModifier() | KEY_SHIFT));
            if (IsDocReadOnly())
                return true;
            return pView->KeyInput(aShifted);
        }
        if (IsDocReadOnly())
            return true;
        if (pView->KeyInput(rKEvt))
            return true;
    }
    if (nCode == KEY_ESCAPE && !rKEvt.GetKeyCode().GetModifier())
        return SwitchToSelection();
    return FuConstruct::KeyInput(rKEvt);
}

bool FuText::MouseButtonDown(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    FuDraw::MouseButtonDown(rMEvt);
    mbButtonDown = true;
    if (!pView || !rMEvt.IsLeft())
        return false;
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    if (pView->IsTextEdit())
    {
        QdrObject* pEdit = pView->GetTextEditObject();
        if (pEdit->GetCurrentBoundRect().IsInside(maPressPosition))
        {
            pView->GetTextEditOutlinerView()->GetEditView().MouseButtonDown(rMEvt);
            return true;
        }
        endTextEdit();
    }
    if (QdrTextObj* pText = editableText(pView->PickObj(maPressPosition, nTol)))
    {
        mxTextObj = pText;
        EnterTextEdit();
        return true;
    }
    if (GetSlotID() == SID_TEXTEDIT || (!IsPermanent() && mbFirstObjectCreated))
    {
        if (!rMEvt.IsShift())
            pView->UnmarkAllObj();
        pView->BegMarkObj(maPressPosition);
        return true;
    }
    if (GetWindow())
        GetWindow()->CaptureMouse();
    pView->SetCurrentObj(OBJ_TEXT);
    pView->BegCreateObj(maPressPosition, nTol);
    return true;
}

bool FuText::MouseMove(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (pView && pView->IsTextEdit() && mbButtonDown)
        return pView->GetTextEditOutlinerView()->GetEditView().MouseMove(rMEvt);
    return FuConstruct::MouseMove(rMEvt);
}

bool FuText::MouseButtonUp(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (!pView)
        return false;
    const bool bWasDown = mbButtonDown;
    mbButtonDown = false;
    if (GetWindow())
        GetWindow()->ReleaseMouse();
    FuDraw::MouseButtonUp(rMEvt);
    if (pView->IsTextEdit())
        return bWasDown;
    if (pView->IsMarkObj())
    {
        pView->EndAction();
        if (!IsPermanent())
            DispatchAsync(SID_OBJECT_SELECT);
        return true;
    }
    if (!pView->IsCreateObj())
        return false;
    if (auto* pNew = dynamic_cast<QdrTextObj*>(pView->GetCreateObj()))
        pNew->SetAutoGrowHeight(true);
    if (!pView->EndAction())
    {
        // A click: a frame from the press to a little beyond the release grows with its text.
        const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
        const Point aEnd = LogicPos(rMEvt);
        pView->BegCreateObj(maPressPosition, 0);
        pView->MovAction(Point(aEnd.X() + 2 * nTol, aEnd.Y() + 2 * nTol));
        if (auto* pNew = dynamic_cast<QdrTextObj*>(pView->GetCreateObj()))
            pNew->SetAutoGrowHeight(true);
        if (!pView->EndAction())
            return false;
    }
    mxTextObj = pView->GetLastCreatedObj();
    if (auto* pText = dynamic_cast<QdrTextObj*>(mxTextObj.get()))
        pText->SetTextFrame(true);
    EnterTextEdit();
    return true;
}

bool FuText::SwitchToSelection()
{
    // The text ends here, so that a frame it deletes is forgotten.
    View* pView = GetView();
    if (pView && pView->IsTextEdit() && !pView->IsAction())
    {
        endTextEdit();
        DispatchAsync(SID_OBJECT_SELECT);
        return true;
    }
    return FuConstruct::SwitchToSelection();
}

QdrObject* FuText::CreateDefaultObject(sal_uInt16, const Rectangle& rRect)
{
    auto* pText = new QdrRectObj(OBJ_TEXT, rRect);
    pText->SetTextFrame(true);
    pText->SetAutoGrowHeight(true);
    return pText;
}
} // namespace qd
