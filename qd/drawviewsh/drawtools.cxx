// The draw view shell's drawing tools, edit commands and attributes: the tools replace the
// current editing function, the edit commands and attributes work on the marked objects of the
// drawing view (or on the open text), each one undo step.

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/drawtransform.hxx>
#include <slots/editslots.hxx>

#include <func/fuconstr.hxx>
#include <func/fuactbtn.hxx>
#include <func/fuattrdlg.hxx>
#include <func/fuconarc.hxx>
#include <func/fuconbez.hxx>
#include <func/fuconuno.hxx>
#include <func/fuconcs.hxx>
#include <func/fuconstr3d.hxx>
#include <func/fuediglu.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/optsitem.hxx>
#include <func/fucopy.hxx>
#include <func/fudisplayorder.hxx>
#include <func/fulineend.hxx>
#include <func/fusnapln.hxx>
#include <func/futempl.hxx>
#include <func/fusel.hxx>
#include <func/futext.hxx>
#include <view/smarttag.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlsheet.hxx>
#include <modulebase/qdresid.hxx>
#include <slideshow/slideshow.hxx>

#include <appframe/unoanyitem.hxx>
#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/tplitem.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/svdpage.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <optional>

namespace qd
{
namespace
{

constexpr sal_uInt16 aTextTools[] = {27076, 10006, 27285, 10905, 27286};
// The rectangle function's tools whose objects the drawing layer makes.
constexpr sal_uInt16 aRectangleTools[] = {10102, 10103, 10104, 10105, 10110, 10378, 10379, 10380,
                                          10381, 10382, 10383, 10384, 10385, 10386, 27058};
constexpr sal_uInt16 aCaptionTools[] = {10254, 10906}; // DrawCaption, VerticalCaption
// The measure line.
constexpr sal_uInt16 SID_DRAW_MEASURELINE = 27051;

bool isRectangleTool(sal_uInt16 nSlot)
{
    // the connectors with line ends and the three connector families, the lines with ends
    return IsSlotIn(aRectangleTools, nSlot) || IsSlotIn(aCaptionTools, nSlot) ||
           nSlot == SID_DRAW_MEASURELINE || (nSlot >= 27119 && nSlot <= 27145) ||
           (nSlot >= 27172 && nSlot <= 27178);
}
constexpr sal_uInt16 SID_FM_CREATE_CONTROL = 10628;
// "CreateFieldControl" and its argument, the field's data access descriptor as property values.
constexpr sal_uInt16 SID_FM_CREATE_FIELDCONTROL = 10765, SID_FM_DATACCESS_DESCRIPTOR = 10766;
constexpr sal_uInt16 SID_SET_DEFAULT = 10456, SID_HYPHENATION = 27340;
constexpr sal_uInt16 aEditCommands[] = {SID_DELETE,          SID_SELECTALL,    SID_POSITION_TOP,
                                        SID_POSITION_BOTTOM, SID_MOREFRONT,    SID_MOREBACK,
                                        SID_COPYOBJECTS,     SID_BEFORE_OBJ,   SID_BEHIND_OBJ,
                                        SID_LINEEND_POLYGON, SID_CAPTUREPOINT, SID_SET_SNAPITEM,
                                        SID_DELETE_SNAPITEM};
// The fill, line, shadow and text fit commands, with the attribute each sets and the dialog
// that runs without arguments (none for the line ends).
struct AttributeCommand
{
    sal_uInt16 nSlot;
    sal_uInt16 nWhich;
    sal_uInt16 nDialog;
};
constexpr sal_uInt16 SID_ATTR_LINEEND_STYLE = 10301, SID_ATTR_LINE_WIDTH = 10171,
                     SID_ATTR_FILL_SHADOW = 10299, SID_TEXTATTR_DLG = 27281;
constexpr AttributeCommand aAttributeCommands[] = {
    {10164, XATTR_FILLSTYLE, SID_ATTRIBUTES_AREA},
    {10165, XATTR_FILLCOLOR, SID_ATTRIBUTES_AREA},
    {10166, XATTR_FILLGRADIENT, SID_ATTRIBUTES_AREA},
    {10167, XATTR_FILLHATCH, SID_ATTRIBUTES_AREA},
    {10168, XATTR_FILLBITMAP, SID_ATTRIBUTES_AREA},
    {10169, XATTR_LINESTYLE, SID_ATTRIBUTES_LINE},
    {10170, XATTR_LINEDASH, SID_ATTRIBUTES_LINE},
    {SID_ATTR_LINE_WIDTH, XATTR_LINEWIDTH, SID_ATTRIBUTES_LINE},
    {10172, XATTR_LINECOLOR, SID_ATTRIBUTES_LINE},
    {SID_ATTR_FILL_SHADOW, QDRATTR_SHADOW, SID_ATTRIBUTES_AREA},
    {SID_ATTR_LINEEND_STYLE, 0, 0},
    {10367, QDRATTR_TEXT_FITTOSIZE, SID_TEXTATTR_DLG}};

const AttributeCommand* findAttributeCommand(sal_uInt16 nSlot)
{
    for (const AttributeCommand& r : aAttributeCommands)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}

/** The request's attribute arguments as drawing attributes: under the attributes' ids or the
    commands' own; the line ends' four arguments under theirs. */
void collectAttributeArguments(const QfxItemSet& rArgs, QfxItemSet& rAttr)
{
    for (const AttributeCommand& r : aAttributeCommands)
    {
        if (r.nWhich == 0)
            continue;
        const QfxPoolItem* pItem = nullptr;
        if (rArgs.GetItemState(r.nWhich, false, &pItem) != QFX_ITEM_SET &&
            rArgs.GetItemState(r.nSlot, false, &pItem) != QFX_ITEM_SET)
            continue;
        // The shadow switch comes as an on/off item.
        if (const auto* pBool = PtrCast<QfxBoolItem>(pItem); pBool && r.nWhich == QDRATTR_SHADOW)
            rAttr.Put(QdrShadowItem(pBool->GetValue()));
        else
            rAttr.Put(*pItem, r.nWhich);
    }
    constexpr sal_uInt16 ARG_LINE_START = 10173, ARG_LINE_END = 10174, ARG_START_WIDTH = 10175,
                         ARG_END_WIDTH = 10176;
    if (const auto* p = rArgs.GetItem<XLineStartItem>(ARG_LINE_START, false))
        rAttr.Put(*p, XATTR_LINESTART);
    if (const auto* p = rArgs.GetItem<XLineEndItem>(ARG_LINE_END, false))
        rAttr.Put(*p, XATTR_LINEEND);
    if (const auto* p = rArgs.GetItem<QfxUInt32Item>(ARG_START_WIDTH, false))
        rAttr.Put(XLineStartWidthItem(sal_Int32(p->GetValue())));
    if (const auto* p = rArgs.GetItem<QfxUInt32Item>(ARG_END_WIDTH, false))
        rAttr.Put(XLineEndWidthItem(sal_Int32(p->GetValue())));
}

/** Arrow heads grow by one and a half times the change of their line's width. */
void growLineEnds(View& rView, sal_Int32 nNewWidth)
{
    QdrModel* pModel = rView.GetModel();
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        const QfxItemSet& rItems = pObj->GetMergedItemSet();
        const sal_Int32 nOld =
            static_cast<const XLineWidthItem&>(rItems.Get(XATTR_LINEWIDTH)).GetValue();
        if (nOld == nNewWidth)
            continue;
        QfxItemSet aEnds(*rItems.GetPool(), XATTR_LINESTARTWIDTH, XATTR_LINEENDWIDTH);
        for (const sal_uInt16 nWhich : {XATTR_LINESTARTWIDTH, XATTR_LINEENDWIDTH})
        {
            if (rItems.GetItemState(nWhich) == QFX_ITEM_DONTCARE)
                continue;
            const sal_Int32 nEnd = static_cast<const QdrMetricItem&>(rItems.Get(nWhich)).GetValue();
            const sal_Int32 nGrown = std::max<sal_Int32>(0, nEnd + (nNewWidth - nOld) * 15 / 10);
            if (nWhich == XATTR_LINESTARTWIDTH)
                aEnds.Put(XLineStartWidthItem(nGrown));
            else
                aEnds.Put(XLineEndWidthItem(nGrown));
        }
        if (pModel && pModel->IsUndoEnabled())
            pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoAttrObject(*pObj));
        pObj->SetMergedItemSetAndBroadcast(aEnds);
    }
}

/** A shadow falls on a white area: unfilled objects other than pictures get a white fill. */
void fillUnderShadows(View& rView)
{
    QdrModel* pModel = rView.GetModel();
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        if (dynamic_cast<const QdrGrafObj*>(pObj) ||
            static_cast<const XFillStyleItem&>(pObj->GetMergedItem(XATTR_FILLSTYLE)).GetValue() !=
                XFILL_NONE)
            continue;
        if (pModel && pModel->IsUndoEnabled())
            pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoAttrObject(*pObj));
        QfxItemSet aFill(*pObj->GetMergedItemSet().GetPool(), XATTR_FILLSTYLE, XATTR_FILLCOLOR);
        aFill.Put(XFillStyleItem(XFILL_SOLID));
        aFill.Put(XFillColorItem(rtl::OUString(), Color(COL_WHITE)));
        pObj->SetMergedItemSetAndBroadcast(aFill);
    }
}

bool isOleMarked(const View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (dynamic_cast<const QdrOle2Obj*>(rMarks.GetMark(i)->GetMarkedQdrObj()))
            return true;
    return false;
}

/** Whether a placeholder of a master page is marked, which the duplicate leaves alone. */
bool isMasterPlaceholderMarked(const View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        const QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        const auto* pPage = dynamic_cast<const QdPage*>(pObj->GetPage());
        if (pPage && pPage->IsMasterPage() && pPage->IsPresObj(pObj))
            return true;
    }
    return false;
}

bool isTextTool(sal_uInt16 nSlot)
{
    return IsSlotIn(aTextTools, nSlot);
}

constexpr sal_uInt16 SID_GLUE_EDITMODE = 27301; // "GlueEditMode"
// Routed to the drawing tools, these end the current tool and start none.
enum class PointEditCommand : sal_uInt16
{
    SWITCH_POINT_EDIT = 27074,
    MOVE_TO = 27250,
    LINE_TO = 27251,
    BEZIER_TO = 27252
};

/** An action button command that names its button. */
bool isActionButtonRequest(const QfxRequest& rReq)
{
    return rReq.GetSlot() == SID_ACTIONBUTTON && rReq.GetArg<QfxStringItem>(SID_ACTIONBUTTON);
}

/** Ctrl with a drawing tool: the function's object of the default size, centred in the window. */
void insertDefaultObject(FuPoor& rFunc, sal_uInt16 nSlot, View& rView, const qd::Window* pWin,
                         QdDrawDocument* pDoc)
{
    QdOptions* pOptions = pDoc ? GetModuleOptions(pDoc->GetDocumentType()) : nullptr;
    if (!pOptions || !pWin || !rView.GetQdrPageView())
        return;
    const sal_uInt32 nWidth = pOptions->GetDefaultObjectSizeWidth();
    const sal_uInt32 nHeight = pOptions->GetDefaultObjectSizeHeight();
    const Point aCentre =
        pWin->PixelToLogic(Rectangle(Point(), pWin->GetOutputSizePixel())).Center();
    const Point aTopLeft(aCentre.X() - long(nWidth / 2), aCentre.Y() - long(nHeight / 2));
    if (QdrObject* pObj = rFunc.CreateDefaultObject(
            nSlot, Rectangle(aTopLeft, Size(long(nWidth), long(nHeight)))))
        rView.InsertObjectAtView(pObj);
}

/** The request's text argument, typed into the open text as keys. */
void postTextArgumentAsKeys(const QfxRequest& rReq, View& rView)
{
    const auto* pText = rReq.GetArg<QfxStringItem>(SID_ATTR_CHAR);
    OutlinerView* pOLV = rView.GetTextEditOutlinerView();
    if (!pText || pText->GetValue().isEmpty() || !pOLV)
        return;
    const rtl::OUString& rString = pText->GetValue();
    // Through the view, so that the frame grows with the text.
    for (sal_Int32 i = 0; i < rString.getLength(); ++i)
        rView.KeyInput(KeyEvent(rString[i], KeyCode()));
}
} // namespace

bool DrawViewShell::IsDrawingToolBuilt(sal_uInt16 nSlot)
{
    return nSlot == SID_OBJECT_SELECT || isTextTool(nSlot) || isRectangleTool(nSlot) ||
           FuConstructArc::IsArcSlot(nSlot) || FuConstructBezierPolygon::IsBezierSlot(nSlot) ||
           FuConstructCustomShape::IsCustomShapeSlot(nSlot) || nSlot == SID_GLUE_EDITMODE ||
           nSlot == SID_FM_CREATE_CONTROL || FuConstruct3dObject::Is3DSlot(nSlot) ||
           nSlot == SID_CONVERT_TO_3D_LATHE || IsTransformationTool(nSlot);
}

bool DrawViewShell::IsPointEditCommand(sal_uInt16 nSlot)
{
    switch (static_cast<PointEditCommand>(nSlot))
    {
    case PointEditCommand::SWITCH_POINT_EDIT:
    case PointEditCommand::MOVE_TO:
    case PointEditCommand::LINE_TO:
    case PointEditCommand::BEZIER_TO:
        return true;
    }
    return false;
}

bool DrawViewShell::IsEditCommandBuilt(sal_uInt16 nSlot)
{
    return IsSlotIn(aEditCommands, nSlot);
}

// True (after telling the user so) when a placeholder of a master page other than the header
// and footer ones is marked.
bool DrawViewShell::masterPlaceholderMarked(View& rView)
{
    if (!rView.IsPresObjSelected(false, true, false, true))
        return false;
    InfoBox(GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
    return true;
}

bool DrawViewShell::IsClipboardCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_CUT || nSlot == SID_COPY || nSlot == SID_PASTE;
}

void DrawViewShell::ExecuteClipboard(QfxRequest& rReq)
{
    View* pView = GetView();
    FunctionReference xFunc = GetCurrentFunction();
    if (!pView || !IsClipboardCommand(rReq.GetSlot()))
    {
        rReq.Ignore();
        return;
    }
    // A master page's placeholders (other than headers and footers) are the layout's: they
    // are not cut or copied away from it.
    if (rReq.GetSlot() != SID_PASTE && masterPlaceholderMarked(*pView))
    {
        rReq.Ignore();
        return;
    }
    switch (rReq.GetSlot())
    {
    case SID_CUT:
        if (xFunc)
            xFunc->DoCut();
        else
            pView->DoCut();
        break;
    case SID_COPY:
        if (xFunc)
            xFunc->DoCopy();
        else
            pView->DoCopy();
        break;
    default:
        if (xFunc)
            xFunc->DoPaste();
        else
            pView->DoPaste();
        break;
    }
    invalidateDrawingTools();
    rReq.Ignore();
}

bool DrawViewShell::IsAttributeCommandBuilt(sal_uInt16 nSlot)
{
    return findAttributeCommand(nSlot) != nullptr;
}

FunctionReference DrawViewShell::createFunction(QfxRequest& rReq, bool bPermanent)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    if (isTextTool(nSlot))
        return FuText::Create(this, GetActiveWindow(), pView, pDoc, rReq);
    if (isRectangleTool(nSlot))
        return FuConstructRectangle::Create(this, GetActiveWindow(), pView, pDoc, rReq, bPermanent);
    if (FuConstructBezierPolygon::IsBezierSlot(nSlot))
        return FuConstructBezierPolygon::Create(this, GetActiveWindow(), pView, pDoc, rReq,
                                                bPermanent);
    if (nSlot == SID_FM_CREATE_CONTROL)
        return FuConstructOrvControl::Create(this, GetActiveWindow(), pView, pDoc, rReq,
                                             bPermanent);
    if (FuConstructArc::IsArcSlot(nSlot))
        return FuConstructArc::Create(this, GetActiveWindow(), pView, pDoc, rReq, bPermanent);
    if (FuConstructCustomShape::IsCustomShapeSlot(nSlot))
        return FuConstructCustomShape::Create(this, GetActiveWindow(), pView, pDoc, rReq,
                                              bPermanent);
    if (FuConstruct3dObject::Is3DSlot(nSlot))
        return FuConstruct3dObject::Create(this, GetActiveWindow(), pView, pDoc, rReq, bPermanent);
    if (nSlot == SID_GLUE_EDITMODE)
        return FuEditGluePoints::Create(this, GetActiveWindow(), pView, pDoc, rReq, bPermanent);
    if (nSlot == SID_ACTIONBUTTON)
    {
        // Only with the button's name; the button tool is never permanent.
        const auto* pName = rReq.GetArg<QfxStringItem>(SID_ACTIONBUTTON);
        return FuActButnRectangle::Create(this, GetActiveWindow(), pView, pDoc, rReq, false,
                                          pName ? pName->GetValue() : rtl::OUString());
    }
    return FuSelection::Create(this, GetActiveWindow(), pView, pDoc, rReq);
}

void DrawViewShell::insertFieldControl(const QfxRequest& rReq, View& rView)
{
    const auto* pArg = rReq.GetArg<QfxUnoAnyItem>(SID_FM_DATACCESS_DESCRIPTOR);
    QdrPageView* pPV = rView.GetQdrPageView();
    ::Window* pWin = GetActiveWindow();
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aValues;
    if (!pArg || !pPV || !pWin || !(pArg->GetValue() >>= aValues))
        return;
    qvx::ODataAccessDescriptor aDescriptor;
    aDescriptor.initializeFrom(aValues);
    QdrObject* pControl = FmFormView::CreateFieldControl(aDescriptor);
    if (!pControl)
        return;
    // Centred in what the window shows, its size kept.
    const Rectangle aVisible = pWin->PixelToLogic(Rectangle(Point(), pWin->GetOutputSizePixel()));
    const Size aSize = pControl->GetLogicRect().GetSize();
    const Point aCentre = aVisible.Center();
    pControl->SetLogicRect(
        Rectangle(Point(aCentre.X() - aSize.Width() / 2, aCentre.Y() - aSize.Height() / 2), aSize));
    rView.InsertObjectAtView(pControl);
}

void DrawViewShell::endOldFunction()
{
    if (FunctionReference xOld = GetOldFunction())
    {
        xOld->Deactivate();
        SetOldFunction(FunctionReference());
    }
}

void DrawViewShell::invalidateDrawingTools()
{
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().InvalidateAll(false);
}

void DrawViewShell::ExecuteDrawingTool(QfxRequest& rReq)
{
    // A running show keeps its own function; the request is neither done nor ignored.
    if (SlideShow::IsRunning(GetViewShellBase()))
        return;
    const sal_uInt16 nSlot = rReq.GetSlot();
    View* pView = GetView();
    FunctionReference xCurrent = GetCurrentFunction();

    // Another text tool while the text tool is current: it stays, on for more than one frame.
    if (xCurrent && isTextTool(nSlot))
        if (auto* pText = dynamic_cast<FuText*>(xCurrent.get()))
        {
            pText->SetPermanent(true);
            pText->ReceiveRequest(rReq);
            RememberToolBoxCommand(nSlot);
            invalidateDrawingTools();
            if (nSlot == SID_ATTR_CHAR && pView && pView->IsTextEdit())
                postTextArgumentAsKeys(rReq, *pView);
            rReq.Done();
            return;
        }

    rReq.Ignore();
    const bool bNoFunction = IsPointEditCommand(nSlot) || nSlot == SID_FM_CREATE_FIELDCONTROL;
    if (!pView || !(IsDrawingToolBuilt(nSlot) || isActionButtonRequest(rReq) || bNoFunction))
        return;

    bool bPermanent = false;
    if (xCurrent)
    {
        if (GetOldFunction() == xCurrent)
            SetOldFunction(FunctionReference());
        if (!isTextTool(nSlot) && pView->IsTextEdit())
            pView->QdrEndTextEdit();
        const sal_uInt16 nPrevious = xCurrent->GetSlotID();
        bPermanent = nPrevious == nSlot || (isTextTool(nPrevious) && isTextTool(nSlot));
        xCurrent->Deactivate();
        SetCurrentFunction(FunctionReference());
        // Gone before the next one starts: its end resets the view's drag mode.
        xCurrent.reset();
        // The glue tool chosen again while it is current ends glue editing.
        if (nPrevious == SID_GLUE_EDITMODE && nSlot == SID_GLUE_EDITMODE)
        {
            if (QfxViewFrame* pFrame = GetViewFrame())
                pFrame->GetDispatcher()->Execute(SID_OBJECT_SELECT, QFX_CALLMODE_ASYNCHRON);
            rReq.Done();
            return;
        }
    }

    // The group's button shows the chosen tool.
    RememberToolBoxCommand(nSlot);
    if (bNoFunction)
    {
        if (nSlot == SID_FM_CREATE_FIELDCONTROL)
            insertFieldControl(rReq, *pView);
        endOldFunction();
        rReq.Done();
        // Without a function the input would reach nothing: the selection tool takes over (in
        // point editing it shows the points of what is marked).
        if (QdDrawDocument* pDoc = GetDoc())
        {
            QfxRequest aSelect(SID_OBJECT_SELECT, QFX_CALLMODE_SYNCHRON, pDoc->GetItemPool());
            ExecuteDrawingTool(aSelect);
        }
        invalidateDrawingTools();
        return;
    }
    CheckCrookAndShear(*this, nSlot);
    FunctionReference xNew = createFunction(rReq, bPermanent);
    SetCurrentFunction(xNew);
    rReq.Done();
    endOldFunction();
    xNew->Activate();
    SetOldFunction(xNew);
    if (isTextTool(nSlot))
    {
        // The text tool runs its command once it is current.
        xNew->DoExecute(rReq);
        if (nSlot == SID_ATTR_CHAR && pView->IsTextEdit())
            postTextArgumentAsKeys(rReq, *pView);
    }
    invalidateDrawingTools();

    // Ctrl with the selection tool marks the first object from the keyboard, and shows it.
    if (nSlot == SID_OBJECT_SELECT && (rReq.GetModifier() & KEY_MOD1) && !pView->AreObjectsMarked())
    {
        pView->UnmarkAllObj();
        if (pView->MarkNextObj() && GetActiveWindow())
            pView->MakeVisible(pView->GetMarkedObjRect(), *GetActiveWindow());
    }
    else if (nSlot != SID_OBJECT_SELECT && (rReq.GetModifier() & KEY_MOD1))
        insertDefaultObject(*xNew, nSlot, *pView, GetActiveWindow(), GetDoc());
}

void DrawViewShell::ExecuteEditCommand(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView)
    {
        rReq.Ignore();
        return;
    }
    OutlinerView* pOLV = pView->GetTextEditOutlinerView();
    switch (rReq.GetSlot())
    {
    case SID_DELETE:
        if (pOLV)
        {
            // Delete in an open text removes the selection, or the character after the caret.
            if (!pOLV->GetEditView().HasSelection())
                pOLV->PostKeyEvent(KeyEvent(0, KeyCode(KEY_DELETE)));
            else
                pOLV->GetEditView().DeleteSelected();
        }
        else if (masterPlaceholderMarked(*pView))
            break;
        else if (!pView->getSmartTags().KeyInput(KeyEvent(0, KeyCode(KEY_DELETE))))
        {
            // A selected smart tag deletes what it has selected itself.
            pView->DeleteMarked();
            if (FunctionReference xFunc = GetCurrentFunction())
                xFunc->SelectionHasChanged();
        }
        break;
    case SID_SELECTALL:
        // With the selection tool and point handles, the marked paths' points are marked.
        if (dynamic_cast<FuSelection*>(GetOldFunction().get()) && !pView->IsFrameHandles() &&
            pView->HasMarkablePoints())
        {
            if (!pView->IsAction())
                pView->MarkAllPoints();
        }
        else
        {
            pView->SelectAll();
            if (FunctionReference xFunc = GetCurrentFunction(); xFunc && !pOLV)
                xFunc->SelectionHasChanged();
        }
        break;
    case SID_POSITION_TOP:
        pView->PutMarkedToTop();
        break;
    case SID_POSITION_BOTTOM:
        pView->PutMarkedToBtm();
        break;
    case SID_MOREFRONT:
        pView->MoveMarkedOneUp();
        break;
    case SID_MOREBACK:
        pView->MoveMarkedOneDown();
        break;
    case SID_COPYOBJECTS:
        if (isMasterPlaceholderMarked(*pView))
        {
            InfoBox(GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
            rReq.Ignore();
            return;
        }
        if (pView->IsTextEdit())
            pView->QdrEndTextEdit();
        FuCopy::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        invalidateDrawingTools();
        return;
    case SID_BEFORE_OBJ:
    case SID_BEHIND_OBJ:
        startDisplayOrder(rReq);
        return;
    case SID_LINEEND_POLYGON:
        FuLineEnd::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    case SID_CAPTUREPOINT:
        // From the menu: a new snap point, not the line under the pointer.
        maMousePos = Point(-1, -1);
        [[fallthrough]];
    case SID_SET_SNAPITEM:
        FuSnapLine::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        return;
    case SID_DELETE_SNAPITEM:
        deleteSnapLineAt(maButtonDownPos);
        rReq.Ignore();
        return;
    default:
        rReq.Ignore();
        return;
    }
    invalidateDrawingTools();
    rReq.Done();
}

void DrawViewShell::startDisplayOrder(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !pView->AreObjectsMarked())
    {
        rReq.Ignore();
        return;
    }
    if (pView->IsTextEdit())
        pView->QdrEndTextEdit();
    startTemporaryFunction(FuDisplayOrder::Create(this, GetActiveWindow(), pView, GetDoc(), rReq));
    rReq.Done();
}

void DrawViewShell::startTemporaryFunction(const FunctionReference& xFunction)
{
    // The current function comes back when this one is done (ActivateOldFunction).
    if (FunctionReference xCurrent = GetCurrentFunction())
    {
        xCurrent->Deactivate();
        if (!GetOldFunction())
            SetOldFunction(xCurrent);
    }
    SetCurrentFunction(xFunction);
    xFunction->Activate();
}

void DrawViewShell::ExecuteAttributes(QfxRequest& rReq)
{
    View* pView = GetView();
    const QfxItemSet* pArgs = rReq.GetArgs();
    const AttributeCommand* pCommand = findAttributeCommand(rReq.GetSlot());
    rReq.Ignore();
    if (!pView || !pCommand)
        return;
    // Without arguments the command's dialog asks for them.
    if (!pArgs)
    {
        if (QfxViewFrame* pFrame = GetViewFrame(); pFrame && pCommand->nDialog)
            pFrame->GetDispatcher()->Execute(pCommand->nDialog, QFX_CALLMODE_ASYNCHRON);
        return;
    }
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_LINE_FIRST, QDRATTR_TEXT_FITTOSIZE);
    collectAttributeArguments(*pArgs, aAttr);
    if (aAttr.Count() == 0 || !pView->AreObjectsMarked())
        return;
    // The arrow heads, the white fill and the attributes are one undo step.
    QdrModel* pModel = pView->GetModel();
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    if (bUndo)
        pModel->BegUndo();
    if (pCommand->nSlot == SID_ATTR_LINE_WIDTH &&
        aAttr.GetItemState(XATTR_LINEWIDTH) == QFX_ITEM_SET)
        growLineEnds(*pView,
                     static_cast<const XLineWidthItem&>(aAttr.Get(XATTR_LINEWIDTH)).GetValue());
    if (pCommand->nSlot == SID_ATTR_FILL_SHADOW)
        fillUnderShadows(*pView);
    pView->SetAttributes(aAttr);
    if (bUndo)
        pModel->EndUndo();
    invalidateDrawingTools();
    rReq.Done();
}

void DrawViewShell::GetDrawingToolState(QfxItemSet& rSet)
{
    View* pView = GetView();
    FunctionReference xCurrent = GetCurrentFunction();
    const QdrPageView* pPV = pView ? pView->GetQdrPageView() : nullptr;
    const bool bMarked = pView && pView->AreObjectsMarked();
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        if (IsDrawingToolBuilt(nWhich))
        {
            // the 3D lathe's rule (nothing to turn) stands
            if (rSet.GetItemState(nWhich) == QFX_ITEM_DISABLED)
                continue;
            if (!pPV)
                rSet.DisableItem(nWhich);
            else
                rSet.Put(QfxBoolItem(nWhich, xCurrent && xCurrent->GetSlotID() == nWhich));
            continue;
        }
        const bool bText = pView && pView->IsTextEdit();
        if (IsClipboardCommand(nWhich))
        {
            // Paste follows the clipboard listener (GetPasteState).
            if (nWhich != SID_PASTE && !bMarked && !bText)
                rSet.DisableItem(nWhich);
            continue;
        }
        if (!IsEditCommandBuilt(nWhich))
            continue;
        // Snap lines need a shown page only.
        const bool bSnapLine = nWhich == SID_CAPTUREPOINT || nWhich == SID_SET_SNAPITEM ||
                               nWhich == SID_DELETE_SNAPITEM;
        const bool bEnabled = nWhich == SID_SELECTALL
                                  ? bText || (pPV && pPV->GetPage()->GetObjCount() != 0)
                              : bSnapLine ? pPV != nullptr
                                          : (nWhich == SID_DELETE && bText) || bMarked;
        if (!bEnabled)
            rSet.DisableItem(nWhich);
    }
}

bool DrawViewShell::KeyInput(const KeyEvent& rKEvt, qd::Window* pWin)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (HasInputLock() && rCode.GetCode() != KEY_ESCAPE)
        return false;
    if (rCode.GetCode() == KEY_RETURN && rCode.IsMod1() && !rCode.IsShift() && !rCode.IsMod2() &&
        mpDrawView)
    {
        editNextTextObject();
        return false;
    }
    // A display that does not tell the clipboard's owner changes (no XFixes) leaves another
    // program's offer unheard: the paste key reads the clipboard again before the paste
    // command's state is asked.
    if (rCode.GetFunction() == KEYFUNC_PASTE && mxClipEvtLstnr.is())
        refreshPasteState();
    return ViewShell::KeyInput(rKEvt, pWin);
}

void DrawViewShell::editNextTextObject()
{
    QdPage* pPage = GetCurrentPage();
    QdrObject* pTarget = nullptr;
    const bool bEditing = mpDrawView->IsTextEdit();
    if (pPage && (!bEditing || mpDrawView->GetMarkedObjectList().GetMarkCount() == 1))
    {
        const QdrObject* pMarked =
            bEditing ? mpDrawView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj() : nullptr;
        if (bEditing)
            mpDrawView->QdrEndTextEdit();
        // The first text frame, title or outline after the edited one (without one, the
        // page's first), groups searched into.
        bool bAfter = !bEditing;
        for (QdrObjListIter aIter(*pPage, IM_DEEPNOGROUPS); aIter.IsMore() && !pTarget;)
        {
            QdrObject* pObj = aIter.Next();
            const sal_uInt16 nId = pObj->GetObjIdentifier();
            if (bAfter && dynamic_cast<QdrTextObj*>(pObj) &&
                pObj->GetObjInventor() == QdrInventor &&
                (nId == OBJ_TEXT || nId == OBJ_TITLETEXT || nId == OBJ_OUTLINETEXT))
                pTarget = pObj;
            bAfter = bAfter || pObj == pMarked;
        }
    }
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame)
        return;
    if (!pTarget)
    {
        pFrame->GetDispatcher()->Execute(SID_INSERTPAGE_QUICK, QFX_CALLMODE_ASYNCHRON);
        return;
    }
    mpDrawView->UnmarkAllObj();
    mpDrawView->MarkObj(pTarget, mpDrawView->GetQdrPageView());
    pFrame->GetDispatcher()->Execute(SID_ATTR_CHAR, QFX_CALLMODE_ASYNCHRON);
}

namespace
{
bool isPointerInside(const ::Window& rWin)
{
    return Rectangle(Point(), rWin.GetOutputSizePixel()).IsInside(rWin.GetPointerPosPixel());
}
} // namespace

void DrawViewShell::MouseMove(const MouseEvent& rMEvt, qd::Window* pWin)
{
    if (HasInputLock())
        return;
    View* pView = GetView();
    qd::Window* pActive = GetActiveWindow();
    if (pView && pActive && pView->IsAction())
    {
        const Rectangle aOutput(Point(), pActive->GetOutputSizePixel());
        if (!aOutput.IsInside(rMEvt.GetPosPixel()))
        {
            // A drag that left the window goes on in the window the pointer is over, unless
            // the window lost the focus.
            const bool bInside = isPointerInside(*pActive);
            if (!pActive->HasFocus())
            {
                pActive->ReleaseMouse();
                pView->BrkAction();
                return;
            }
            if (bInside && pWin)
            {
                pActive->ReleaseMouse();
                pWin->CaptureMouse();
            }
        }
        else if (pWin && pWin != pActive)
            pWin->CaptureMouse();
    }
    if (pView && GetDoc())
        pView->SetApplicationBackgroundColor(appBackgroundColor());
    ViewShell::MouseMove(rMEvt, pWin);
    if (!mbMousePosFreezed)
        maMousePos = rMEvt.GetPosPixel();
    if (!pView || !pWin)
        return;
    if (mbIsRulerDrag)
        pView->MovAction(pWin->PixelToLogic(maMousePos));
    const Rectangle aRect = pView->IsAction() ? pWin->LogicToPixel(pView->GetActionRect())
                                              : Rectangle(maMousePos, maMousePos);
    ShowPositionOnRulers(aRect, pWin);
    SamplePipetteColor(rMEvt, *pWin);
}

void DrawViewShell::MouseButtonDown(const MouseEvent& rMEvt, qd::Window* pWin)
{
    maButtonDownPos = rMEvt.GetPosPixel();
    if (HasInputLock())
        return;
    NotifyPipetteClick();
    ViewShell::MouseButtonDown(rMEvt, pWin);
}

void DrawViewShell::MouseButtonUp(const MouseEvent& rMEvt, qd::Window* pWin)
{
    if (HasInputLock())
        return;
    if (endRulerDrag(rMEvt))
        return;
    ViewShell::MouseButtonUp(rMEvt, pWin);
}

void DrawViewShell::deleteSnapLineAt(const Point& rPixel)
{
    mbMousePosFreezed = false;
    View* pView = GetView();
    const qd::Window* pWin = GetActiveWindow();
    QdrPageView* pPageView = pView ? pView->GetQdrPageView() : nullptr;
    if (!pPageView || !pWin || rPixel.X() < 0)
        return;
    const std::optional<size_t> oLine =
        pView->PickHelpLine(pWin->PixelToLogic(rPixel), SnapLinePickTolerance(*pWin));
    if (!oLine)
        return;
    QdrHelpLineList aLines = pPageView->GetHelpLines();
    aLines.erase(aLines.begin() + long(*oLine));
    pPageView->SetHelpLines(aLines);
    pView->InvalidateAllWin();
}

void DrawViewShell::GetSnapItemState(QfxItemSet& rSet)
{
    constexpr sal_uInt16 STR_POPUP_EDIT_SNAPLINE = 20146;
    constexpr sal_uInt16 STR_POPUP_EDIT_SNAPPOINT = 20147;
    constexpr sal_uInt16 STR_POPUP_DELETE_SNAPLINE = 20160;
    constexpr sal_uInt16 STR_POPUP_DELETE_SNAPPOINT = 20161;
    const View* pView = GetView();
    const qd::Window* pWin = GetActiveWindow();
    if (!pView || !pWin || !pView->GetQdrPageView() || GetMousePos().X() < 0)
        return;
    const std::optional<size_t> oLine =
        pView->PickHelpLine(pWin->PixelToLogic(GetMousePos()), SnapLinePickTolerance(*pWin));
    if (!oLine)
        return;
    const bool bPoint = pView->GetQdrPageView()->GetHelpLines()[*oLine].eKind == QdrHelpLine::POINT;
    rSet.Put(QfxStringItem(
        SID_SET_SNAPITEM,
        QdResId(bPoint ? STR_POPUP_EDIT_SNAPPOINT : STR_POPUP_EDIT_SNAPLINE).toString()));
    rSet.Put(QfxStringItem(
        SID_DELETE_SNAPITEM,
        QdResId(bPoint ? STR_POPUP_DELETE_SNAPPOINT : STR_POPUP_DELETE_SNAPLINE).toString()));
}

namespace
{
constexpr sal_uInt16 SID_STYLE_FAMILY2 = 5542; // "ParaStyle": graphic styles
constexpr sal_uInt16 SID_STYLE_FAMILY3 = 5543; // "FrameStyle": cell styles
constexpr sal_uInt16 SID_STYLE_FAMILY5 = 5545; // "TemplateFamily5": presentation styles
constexpr sal_uInt16 SID_STYLE_DRAGHIERARCHY = 5565;
constexpr sal_uInt16 TEMPLATE_MASK_ALL = 0xFFFF;

/** The family the style designer shows. The framework has no style designer window, so there
    is none, and the rules for a missing designer hold. */
std::optional<QfxStyleFamily> styleDesignerFamily()
{
    return std::nullopt;
}

bool isTableMarked(const View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (dynamic_cast<const qdr::table::QdrTableObj*>(rMarks.GetMark(i)->GetMarkedQdrObj()))
            return true;
    return false;
}

/** The style command's template item: the view's style sheet by name when something is
    marked and its family is the command's; a layout sheet speaks through its pseudo sheet.
    Nothing when a layout sheet has none. */
std::optional<QfxTemplateItem> templateItemOf(const View& rView, sal_uInt16 nSlot)
{
    const auto* pSheet = dynamic_cast<QdStyleSheet*>(rView.GetStyleSheet());
    if (pSheet && pSheet->GetFamily() == QFX_STYLE_FAMILY_PAGE)
    {
        pSheet = const_cast<QdStyleSheet*>(pSheet)->FindPseudoStyleSheet();
        if (!pSheet)
            return std::nullopt;
    }
    QfxStyleFamily eFamily = QFX_STYLE_FAMILY_NONE;
    switch (nSlot)
    {
    case SID_STYLE_FAMILY2:
        eFamily = QFX_STYLE_FAMILY_PARA;
        break;
    case SID_STYLE_FAMILY3:
        eFamily = QFX_STYLE_FAMILY_FRAME;
        break;
    case SID_STYLE_FAMILY5:
        eFamily = QFX_STYLE_FAMILY_PSEUDO;
        break;
    default: // StyleApply never shows a name
        break;
    }
    const bool bNamed = pSheet && eFamily != QFX_STYLE_FAMILY_NONE && rView.AreObjectsMarked() &&
                        pSheet->GetFamily() == eFamily;
    return QfxTemplateItem(nSlot, bNamed ? pSheet->GetName() : rtl::OUString(), TEMPLATE_MASK_ALL);
}
} // namespace

// Contract: the style commands get their template items and enablement from the view's style
// sheet and the (absent) style designer; the fill, line, shadow and fit-to-size commands the
// value the marked objects set, and no value where they differ or none sets it; embedded
// objects disable those commands.
void DrawViewShell::GetAttributeState(QfxItemSet& rSet)
{
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    QfxWhichIter aIter(rSet);
    if (!pView || !pDoc)
    {
        for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
            rSet.DisableItem(nWhich);
        return;
    }
    const bool bMarked = pView->AreObjectsMarked();
    const std::optional<QfxStyleFamily> oDesigner = styleDesignerFamily();
    const bool bPseudoDesigner = oDesigner == QFX_STYLE_FAMILY_PSEUDO;
    std::vector<QfxTemplateItem> aTemplates;
    std::vector<std::pair<sal_uInt16, sal_uInt16>> aAttributes; // slot, which
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        const sal_uInt16 nSlot = nWhich <= 4999 ? pDoc->GetItemPool().GetSlotId(nWhich) : nWhich;
        switch (nSlot)
        {
        case SID_STYLE_FAMILY2:
        case SID_STYLE_FAMILY3:
        case SID_STYLE_FAMILY5:
        case SID_STYLE_APPLY:
            if (std::optional<QfxTemplateItem> oItem = templateItemOf(*pView, nSlot))
                aTemplates.push_back(*oItem);
            break;
        case SID_STYLE_NEW:
        case SID_STYLE_DRAGHIERARCHY:
            if (bPseudoDesigner)
                rSet.DisableItem(nWhich);
            break;
        case SID_STYLE_EDIT:
        {
            const QfxStyleSheet* pSheet = pView->GetStyleSheet();
            if (!pSheet || pSheet->GetFamily() == QFX_STYLE_FAMILY_FRAME ||
                (pSheet->GetFamily() == QFX_STYLE_FAMILY_PARA && isTableMarked(*pView)))
                rSet.DisableItem(nWhich);
            break;
        }
        case SID_STYLE_WATERCAN:
            rSet.Put(QfxBoolItem(nWhich, !bPseudoDesigner && IsModuleWaterCan()));
            break;
        case SID_STYLE_NEW_BY_EXAMPLE:
            if (bPseudoDesigner || ((!oDesigner || oDesigner == QFX_STYLE_FAMILY_PARA) && !bMarked))
                rSet.DisableItem(nWhich);
            break;
        case SID_STYLE_UPDATE_BY_EXAMPLE:
            if (!bMarked)
                rSet.DisableItem(nWhich);
            break;
        case SID_SET_DEFAULT:
            if (!bMarked || (!pView->IsTextEdit() && !pView->GetStyleSheet()))
                rSet.DisableItem(nWhich);
            break;
        case SID_HYPHENATION:
        {
            QfxItemSet aText(pDoc->GetItemPool(), EE_PARA_HYPHENATE, EE_PARA_HYPHENATE);
            pView->GetAttributes(aText);
            if (aText.GetItemState(EE_PARA_HYPHENATE) >= QFX_ITEM_DEFAULT)
                rSet.Put(QfxBoolItem(
                    nWhich,
                    static_cast<const QfxBoolItem&>(aText.Get(EE_PARA_HYPHENATE)).GetValue()));
            break;
        }
        default:
            if (const AttributeCommand* pCommand = findAttributeCommand(nSlot);
                pCommand && pCommand->nWhich != 0)
            {
                // Embedded objects have no fill or line of their own here.
                if (bMarked && isOleMarked(*pView))
                    rSet.DisableItem(nWhich);
                else
                    aAttributes.emplace_back(nWhich, pCommand->nWhich);
            }
            // The style deletion, the line ends and the list states are left alone.
            break;
        }
    }
    if (!aAttributes.empty())
    {
        QfxItemSet aAttr(pDoc->GetItemPool(), XATTR_LINE_FIRST, QDRATTR_TEXT_FITTOSIZE);
        pView->GetAttributes(aAttr);
        // With nothing marked the commands show the view's attributes: they are what a new
        // object gets. An attribute the marked objects set shows its value; one they differ
        // in, and one none of them sets, stay enabled without a value. (A shape here takes no
        // default style, so "none sets it" does not mean it has no such attribute: disabling
        // the command would refuse the first value a person gives it.)
        for (const auto& [nWhich, nAttr] : aAttributes)
        {
            const QfxItemState eState = aAttr.GetItemState(nAttr);
            if (eState == QFX_ITEM_SET || (!bMarked && eState == QFX_ITEM_DEFAULT))
                rSet.Put(aAttr.Get(nAttr), nWhich);
        }
    }
    for (const QfxTemplateItem& rItem : aTemplates)
        rSet.Put(rItem);
}
} // namespace qd
