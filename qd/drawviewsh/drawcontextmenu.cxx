// The draw view shell's context menus: the menu follows what is marked (nothing, one object of
// a kind, several, an open text), opens at the mouse or, from the keyboard, over the marked
// objects inside the window, and the chosen command runs through the frame's dispatcher.
#include <drawviewsh/drawviewshell.hxx>

#include <drawviewsh/contextmenu.hxx>

#include <drawviewsh/graphicviewshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/moduleservices.hxx>
#include <drawviewsh/qdfielddlg.hxx>
#include <drawviewsh/qdpopup.hxx>
#include <slideshow/slideshow.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/layoutmanager.hxx>
#include <basetools/resmgr.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdopath.hxx>

#include <algorithm>
#include <memory>

namespace qd
{
namespace
{
// Menus of one marked object of the drawing layer by its identifier: the drawing's and the
// presentation's.
struct ObjectMenu
{
    sal_uInt16 nFirstIdent;
    sal_uInt16 nLastIdent;
    sal_uInt16 nDrawMenu;
    sal_uInt16 nPresMenu;
};

constexpr ObjectMenu aObjectMenus[] = {
    {OBJ_GRUP, OBJ_GRUP, 20078, 20058},
    {OBJ_LINE, OBJ_LINE, 20073, 20048},
    {OBJ_RECT, OBJ_POLY, 20071, 20044},
    {OBJ_PATHFILL, OBJ_PATHFILL, 20071, 20044},
    {OBJ_FREEFILL, OBJ_FREEFILL, 20071, 20044},
    {OBJ_PLIN, OBJ_PATHLINE, 20082, 20063},
    {OBJ_FREELINE, OBJ_FREELINE, 20081, 20061},
    {OBJ_EDGE, OBJ_EDGE, 20081, 20061},
    {OBJ_TEXT, OBJ_TEXT, 20070, 20043},
    {OBJ_TITLETEXT, OBJ_OUTLINETEXT, 20070, 20043},
    {OBJ_CAPTION, OBJ_CAPTION, 20070, 20043},
    {OBJ_GRAF, OBJ_GRAF, 20076, 20052},
    {OBJ_OLE2, OBJ_OLE2, 20077, 20053},
    {OBJ_MEASURE, OBJ_MEASURE, 20080, 20060},
    {OBJ_CUSTOMSHAPE, OBJ_CUSTOMSHAPE, 20085, 20066},
    {OBJ_MEDIA, OBJ_MEDIA, 20086, 20069},
    {OBJ_TABLE, OBJ_TABLE, 20092, 20091},
};

constexpr sal_uInt16 RID_TEXT_EDIT_POPUP = 20054;
constexpr sal_uInt16 RID_SNAPLINE_POPUP = 20390;
constexpr sal_uInt16 RID_GLUEPOINT_POPUP = 20392;
constexpr sal_uInt16 RID_BEZIER_POPUP = 20047;
constexpr sal_uInt16 RID_FORM_CONTROL_POPUP = 20394;
constexpr sal_uInt16 RID_3D_SCENE_POPUP_DRAW = 20083;
constexpr sal_uInt16 RID_3D_SCENE_POPUP = 20064;
constexpr sal_uInt16 RID_3D_SCENE_ENTERED_POPUP_DRAW = 20084;
constexpr sal_uInt16 RID_3D_SCENE_ENTERED_POPUP = 20065;
constexpr sal_uInt16 RID_3D_OBJ_POPUP_DRAW = 20079;
constexpr sal_uInt16 RID_3D_OBJ_POPUP = 20059;
constexpr sal_uInt16 RID_NOTHING_MARKED_POPUP_DRAW = 20072;
constexpr sal_uInt16 RID_NOTHING_MARKED_POPUP = 20045;
constexpr sal_uInt16 RID_MULTI_MARKED_POPUP_DRAW = 20074;
constexpr sal_uInt16 RID_MULTI_MARKED_POPUP = 20049;

/** The context menus have resources of their own: their ids overlap the module's texts'. */
ResMgr& menuResMgr()
{
    static const std::unique_ptr<ResMgr> pMgr(ResMgr::CreateResMgr("qdmenu"));
    return *pMgr;
}

// The field's popup at the position; a changed type or format replaces the field in the text.
void runFieldPopup(OutlinerView& rOLV, const QvxFieldData& rField, ::Window* pWin,
                   const Point& rPos)
{
    const ESelection aSel = rOLV.GetSelection();
    const ::Outliner* pOutliner = rOLV.GetOutliner();
    const sal_uInt16 nLanguage =
        pOutliner ? pOutliner->GetLanguage(aSel.nStartPara, aSel.nStartPos) : 0;
    QdFieldPopup aPopup(&rField, nLanguage);
    aPopup.Execute(pWin, rPos);
    if (const std::unique_ptr<QvxFieldData> pNew = aPopup.TakeSelectedField())
        ReplaceFieldAtSelection(rOLV, *pNew);
}

// The spelling popup's choices go to the document shell's online spelling.
long spellCallback(void* pDocShell, void* pInfo)
{
    const auto* p = static_cast<const SpellCallbackInfo*>(pInfo);
    return static_cast<DrawDocShell*>(pDocShell)->OnlineSpellCallback(p->nCommand, p->aWord);
}

sal_uInt16 menuOfObject(const QdrObject& rObj, bool bDraw, bool bGroupEntered)
{
    const sal_uInt16 nIdent = rObj.GetObjIdentifier();
    switch (rObj.GetObjInventor())
    {
    case QdrInventor:
        for (const ObjectMenu& r : aObjectMenus)
            if (nIdent >= r.nFirstIdent && nIdent <= r.nLastIdent)
                return bDraw ? r.nDrawMenu : r.nPresMenu;
        return 0;
    case E3dInventor:
        // Scenes, with a menu of their own once a group is entered.
        if (nIdent == 1 || nIdent == 2)
        {
            if (bGroupEntered)
                return bDraw ? RID_3D_SCENE_ENTERED_POPUP_DRAW : RID_3D_SCENE_ENTERED_POPUP;
            return bDraw ? RID_3D_SCENE_POPUP_DRAW : RID_3D_SCENE_POPUP;
        }
        return bDraw ? RID_3D_OBJ_POPUP_DRAW : RID_3D_OBJ_POPUP;
    case FmFormInventor:
        return RID_FORM_CONTROL_POPUP;
    default:
        return 0;
    }
}
} // namespace

sal_uInt16 DrawViewShell::GetContextMenuId() const
{
    if (!mpDrawView)
        return 0;
    const bool bDraw = dynamic_cast<const GraphicViewShell*>(this) != nullptr;
    const QdrMarkList& rMarks = mpDrawView->GetMarkedObjectList();
    switch (rMarks.GetMarkCount())
    {
    case 0:
        return bDraw ? RID_NOTHING_MARKED_POPUP_DRAW : RID_NOTHING_MARKED_POPUP;
    case 1:
        // The points of a marked path being edited have their own menu.
        if (mpDrawView->GetContext() == QDRCONTEXT_POINTEDIT &&
            dynamic_cast<const QdrPathObj*>(rMarks.GetMark(0)->GetMarkedQdrObj()))
            return RID_BEZIER_POPUP;
        if (mpDrawView->IsTextEdit())
            return mpDrawView->GetTextEditOutlinerView() ? RID_TEXT_EDIT_POPUP : 0;
        return menuOfObject(*rMarks.GetMark(0)->GetMarkedQdrObj(), bDraw,
                            mpDrawView->IsGroupEntered());
    default:
        return bDraw ? RID_MULTI_MARKED_POPUP_DRAW : RID_MULTI_MARKED_POPUP;
    }
}

void DrawViewShell::Command(const CommandEvent& rCEvt, qd::Window* pWin)
{
    if (HasInputLock())
        return;
    // A context menu asked beside an object active in place ends its activation instead.
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU && GetUIActiveClient() && mpDrawView)
    {
        mpDrawView->UnmarkAllObj();
        OnMarkListChanged();
        return;
    }
    if (rCEvt.GetCommand() == COMMAND_PASTESELECTION && pWin &&
        !SlideShow::IsRunning(GetViewShellBase()))
    {
        pasteSelection(rCEvt, *pWin);
        return;
    }
    const bool bWaterCan = IsModuleWaterCan();
    if (rCEvt.GetCommand() != COMMAND_CONTEXTMENU || !pWin || !mpDrawView ||
        mpDrawView->IsAction() || bWaterCan)
    {
        ViewShell::Command(rCEvt, pWin);
        return;
    }
    // A help line under the pointer has its own menu, whose commands act on the line at the
    // position kept until the menu closes.
    const bool bHelpLine =
        maMousePos.X() >= 0 && mpDrawView->PickHelpLine(pWin->PixelToLogic(maMousePos),
                                                        pWin->PixelToLogic(Size(2, 0)).Width());
    // So has a marked glue point under the pointer, whose commands act on the marked points.
    QdrObject* pGlueObj = nullptr;
    sal_uInt16 nGlueId = 0;
    const bool bGluePoint =
        !bHelpLine && maMousePos.X() >= 0 && mpDrawView->IsGluePointEditMode() &&
        mpDrawView->PickGluePoint(pWin->PixelToLogic(maMousePos),
                                  pWin->PixelToLogic(Size(2, 0)).Width(), pGlueObj, nGlueId) &&
        mpDrawView->IsGluePointMarked(pGlueObj, nGlueId);
    OutlinerView* pOLV = mpDrawView->IsTextEdit() ? mpDrawView->GetTextEditOutlinerView() : nullptr;
    if (const QvxFieldData* pField =
            !bHelpLine && !bGluePoint && pOLV ? GetEditableFieldAtSelection(*pOLV) : nullptr)
    {
        runFieldPopup(*pOLV, *pField, pWin,
                      rCEvt.IsMouseEvent() ? rCEvt.GetMousePosPixel() : Point(20, 20));
        return;
    }
    // A marked word of the open text has the spelling popup.
    if (!bHelpLine && pOLV && mpDrawView->GetMarkedObjectList().GetMarkCount() == 1 &&
        (rCEvt.IsMouseEvent() ? pOLV->IsWrongSpelledWordAtPos(rCEvt.GetMousePosPixel())
                              : pOLV->IsCursorAtWrongSpelledWord()))
    {
        const Point aPos = rCEvt.IsMouseEvent()
                               ? rCEvt.GetMousePosPixel()
                               : pWin->LogicToPixel(mpDrawView->GetTextEditCaretRect().TopLeft());
        DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr;
        pWin->ReleaseMouse();
        AddInputLock();
        pOLV->ExecuteSpellPopup(aPos, pDocShell ? Link(pDocShell, &spellCallback) : Link());
        ReleaseInputLock();
        return;
    }
    const sal_uInt16 nMenu = bHelpLine    ? RID_SNAPLINE_POPUP
                             : bGluePoint ? RID_GLUEPOINT_POPUP
                                          : GetContextMenuId();
    if (!nMenu)
        return;
    if (bHelpLine)
        mbMousePosFreezed = true;
    pWin->ReleaseMouse();
    Point aPos = rCEvt.GetMousePosPixel();
    if (!rCEvt.IsMouseEvent())
    {
        // From the keyboard: over the marked objects, but inside the window.
        const Size aSize = pWin->GetOutputSizePixel();
        aPos = Point(aSize.Width() / 2, aSize.Height() / 2);
        if (mpDrawView->AreObjectsMarked())
        {
            const Point aCentre = pWin->LogicToPixel(mpDrawView->GetMarkedObjRect().Center());
            aPos = Point(std::clamp<long>(aCentre.X(), 0, aSize.Width()),
                         std::clamp<long>(aCentre.Y(), 0, aSize.Height()));
        }
    }
    ExecuteContextMenu(nMenu, pWin, aPos, GetViewFrame());
    mbMousePosFreezed = false;
}

bool ExecuteContextMenu(sal_uInt16 nMenuId, ::Window* pWin, const Point& rPos, QfxViewFrame* pFrame)
{
    PopupMenu aMenu{ResId(nMenuId, menuResMgr())};
    // The items show their commands' states, as the frame's own menus do.
    if (pFrame)
        qfx::UpdateMenuStates(*pFrame->GetDispatcher(), aMenu);
    const sal_uInt16 nChoice = aMenu.Execute(pWin, rPos);
    if (!nChoice)
        return false;
    if (pFrame)
        pFrame->GetDispatcher()->Execute(nChoice, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
    return true;
}
} // namespace qd
