// The draw view shell's command interface and its editing commands: the drawing tools, glue points,
// arrangement, attributes, undo and the state of each.

#include <drawviewsh/drawviewshell.hxx>
#include <framework/upperviews.hxx>
#include <drawviewsh/drawtransform.hxx>
#include <drawviewsh/qdfielddlg.hxx>
#include <mediakit/mediaplayerwindow.hxx>
#include <func/navigatorjump.hxx>
#include <drawviewsh/rulerslots.hxx>

#include <cppo/exception.hxx>
#include <appframe/commonslots.hxx>
#include <slots/editslots.hxx>
#include <func/fuattrdlg.hxx>
#include <func/fuediglu.hxx>
#include <func/fuinsertole.hxx>
#include <func/fusel.hxx>
#include <func/fumorph.hxx>
#include <func/fuobjdlg.hxx>
#include <func/fuvect.hxx>
#include <func/futhesaurus.hxx>
#include <func/fuzoom.hxx>

#include <slideshow/slideshow.hxx>
#include <slots/slottable.hxx>

#include <view/changecase.hxx>
#include <view/drawview.hxx>
#include <view/formatclipboard.hxx>
#include <drawviewsh/layertabbar.hxx>
#include <view/spelldlgchildwindow.hxx>
#include <drawviewsh/tabcontrol.hxx>

#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/outputquality.hxx>
#include <viewshell/window.hxx>
#include <viewshell/zoomlist.hxx>
#include <controller/drawcontroller.hxx>
#include <viewshell/formshellmanager.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshellbase.hxx>
#include <docmodel/docviewhooks.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/filterservices.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/moduleoptions.hxx>
#include <shapekit/clipfmtitem.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/colorbar.hxx>
#include <shapekit/float3d.hxx>
#include <shapekit/gallerybrowser.hxx>
#include <shapekit/fmshell.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/tbxitems.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/zoomdlg.hxx>
#include <shapekit/zoomitem.hxx>
#include <uitools/langoptions.hxx>
#include <uitools/transfer.hxx>

#include <mutex>
#include <utility>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;

TYPEINIT1(DrawViewShell, ViewShell);

QfxInterface* DrawViewShell::pInterface = nullptr;

// RegisterInterface reaches the interface through here. InitInterface_Impl is handed over with the
// static pointer, so the handlers it binds by name belong to this one interface description.
QfxInterface* DrawViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "DrawViewShell", &InitInterface_Impl);
}

void DrawViewShell::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

QfxInterfaceId DrawViewShell::GetInterfaceId()
{
    return 203;
}

namespace
{
constexpr sal_uInt16 SID_IMAP = 10371;
constexpr sal_uInt16 SID_MIRROR_VERTICAL = 27034;   // "MirrorVert"
constexpr sal_uInt16 SID_MIRROR_HORIZONTAL = 27035; // "MirrorHorz"
constexpr sal_uInt16 SID_SEARCH_ITEM = 10291;
constexpr sal_uInt16 SID_INSERTPAGE = 27014;
constexpr sal_uInt16 SID_DUPLICATE_PAGE = 27342;
constexpr sal_uInt16 SID_INSERTPAGE_DRAW = 27504;     // "drawInsertPage"
constexpr sal_uInt16 SID_DUPLICATE_PAGE_DRAW = 27506; // "drawDuplicatePage"
constexpr sal_uInt16 SID_POLYGON_MORPHING = 27319;
constexpr sal_uInt16 SID_JUMPTOMARK = 5598;
constexpr sal_uInt16 SID_ATTR_YEAR2000 = 12087;
constexpr sal_uInt16 SID_RELOAD = 5508;

/** The graphic object marked alone, or null. */
QdrGrafObj* graphicMarkedAlone(const DrawViewShell& rShell)
{
    const View* pView = rShell.GetView();
    // The count has to be exactly one before mark 0 is read: an empty list has no such mark, and
    // two marked pictures give the command no single target. The cast then yields null for a lone
    // object of another kind, so callers need to test just one pointer.
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return nullptr;
    return dynamic_cast<QdrGrafObj*>(pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj());
}

/** Converting to polygons is built for one marked bitmap graphic: it is vectorized. */
bool isBitmapMarkedAlone(const DrawViewShell& rShell)
{
    return rShell.GetView() && rShell.GetView()->IsSingleBitmapMarked();
}

bool isMorphPossible(const DrawViewShell& rShell)
{
    const View* pView = rShell.GetView();
    return pView && pView->CanMorphMarkedObjects();
}

DrawViewShell* drawShell(QfxShell& rShell)
{
    // The bound handlers receive a plain QfxShell and come through this cast. It gives null for a
    // shell of another class, so each handler has to decide what null means: an execute handler
    // ignores the request, a state handler disables the commands or leaves the set alone.
    return dynamic_cast<DrawViewShell*>(&rShell);
}

// A command that changes the model takes the open text into it first.
void endTextEdit(DrawViewShell& rShell)
{
    if (View* pView = rShell.GetView())
        if (pView->IsTextEdit())
            pView->QdrEndTextEdit();
}

// Reload: only the frame can replace the document; the new window shows the panes and views
// this one shows, when the frame says it went ahead.
void reload(DrawViewShell& rShell, QfxRequest& rReq)
{
    // The frame runs the request first, because its return value is what the next test reads. A
    // missing value or one of another type gives a null pointer and counts as not reloaded, and
    // then the pane configuration is not kept.
    rShell.ExecuteOnFrame(rReq);
    if (const auto* pDone = dynamic_cast<const QfxBoolItem*>(rReq.GetReturnValue());
        pDone && pDone->GetValue())
        rShell.GetViewShellBase().KeepConfigurationForReload();
}

// Runs in three steps: the slide show filter, the closing of an open text edit, and a chain in
// which the first matching branch takes the request. A new command needs a branch here and an
// entry in getControlState, whose last branch disables what it does not name.
void executeControlCommands(QfxShell& rShell, QfxRequest& rReq)
{
    // Null when the shell is of another class. Each branch below tests it again, so such a request
    // falls through the whole chain to the final Ignore.
    DrawViewShell* pShell = drawShell(rShell);
    // During the slide show only its page and bookmark jumps run.
    if (pShell && pShell->IsPresentationFunctionCurrent() && rReq.GetSlot() != SID_SWITCHPAGE &&
        rReq.GetSlot() != SID_JUMPTOMARK)
        return;
    // The open text goes into the model first, except for the output qualities (and the page
    // switch, which ends it itself).
    if (pShell && !FindOutputQuality(rReq.GetSlot()) && rReq.GetSlot() != SID_SWITCHPAGE)
        endTextEdit(*pShell);
    if (pShell && rReq.GetSlot() == SID_JUMPTOMARK)
        pShell->ExecuteJumpToMark(rReq);
    else if (pShell && rReq.GetSlot() == SID_RELOAD)
        reload(*pShell, rReq);
    else if (pShell && rReq.GetSlot() == SID_OBJECTRESIZE)
        pShell->ExecuteInPlaceObjectResize(rReq);
    else if (pShell && rReq.GetSlot() == SID_ATTR_YEAR2000)
    {
        // The manager and its form shell may both be absent. The year setting is applied only when
        // the form shell exists and the argument was given, but the request counts as done in each
        // case.
        const std::shared_ptr<FormShellManager> pManager =
            pShell->GetViewShellBase().GetFormShellManager();
        FmFormShell* pFormShell = pManager ? pManager->GetFormShell() : nullptr;
        if (const auto* pYear = rReq.GetArg<QfxUInt16Item>(SID_ATTR_YEAR2000); pYear && pFormShell)
            pFormShell->SetY2KState(pYear->GetValue());
        rReq.Done();
    }
    else if (pShell && rReq.GetSlot() == SID_OPT_LOCALE_CHANGED)
    {
        // The window and the preview of the actual page are both drawn again, since what they show
        // may depend on the locale. The request is done even when there is no active window.
        if (qd::Window* pWin = pShell->GetActiveWindow())
            pWin->Invalidate();
        pShell->UpdatePreview(pShell->GetActualPage());
        rReq.Done();
    }
    else if (pShell &&
             (FindOutputQuality(rReq.GetSlot()) || rReq.GetSlot() == SID_SCROLL_BODY_PAGE_DOWN))
        pShell->ExecuteOutputQuality(rReq);
    else if (pShell && DrawViewShell::IsPageSwitchCommand(rReq.GetSlot()))
        pShell->ExecutePageSwitch(rReq);
    else if (pShell && rReq.GetSlot() == SID_SWITCHLAYER)
        pShell->ExecuteLayerCommand(rReq);
    else if (pShell && DrawViewShell::IsHeaderFooterCommand(rReq.GetSlot()))
        pShell->ExecuteHeaderFooterDialog(rReq);
    else
        rReq.Ignore();
}

// Works by exclusion: each command asked for gets its own state or falls to the last branch, which
// disables it unless it is listed there. A command listed there keeps its default state and is
// thus offered.
void getControlState(QfxShell& rShell, QfxItemSet& rSet)
{
    DrawViewShell* pShell = drawShell(rShell);
    // The Asian case commands are offered as the options say; the eight work in edited text.
    const bool bAsianCase =
        pShell && ShowAsianChangeCase(
                      pShell->GetViewFrame() ? &pShell->GetViewFrame()->GetBindings() : nullptr);
    // Worked out once before the loop, because the answer is the same for each case command. A
    // missing shell or view counts as no text being edited.
    const bool bTextEdit = pShell && pShell->GetView() && pShell->GetView()->IsTextEdit();
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        if (!pShell)
            rSet.DisableItem(nWhich);
        else if (GetChangeCaseMode(nWhich))
        {
            // Outside a text edit all case commands go off. Inside one, the general commands stay
            // on while the Asian ones also need the option: with the option off, a half-width
            // command is disabled and an upper-case command is not.
            if (!bTextEdit || (IsAsianChangeCase(nWhich) && !bAsianCase))
                rSet.DisableItem(nWhich);
        }
        else if (const OutputQuality* pQuality = FindOutputQuality(nWhich))
        {
            // A quality shows as checked when the window draws in that quality's mode. Without a
            // window the value is false, so no quality is checked, but the commands remain
            // enabled.
            const qd::Window* pWin = pShell->GetActiveWindow();
            rSet.Put(QfxBoolItem(nWhich, pWin && pWin->GetDrawMode() == pQuality->nDrawMode));
        }
        else if (nWhich == SID_RELOAD)
            pShell->GetFrameState(rSet, nWhich);
        else if (nWhich == SID_READONLY_MODE)
        {
            // The check mark follows the document shell in the frame. Without a frame or a
            // document shell the entry is shown unchecked rather than disabled.
            const QfxViewFrame* pFrame = pShell->GetViewFrame();
            const QfxObjectShell* pDocShell = pFrame ? pFrame->GetObjectShell() : nullptr;
            rSet.Put(QfxBoolItem(nWhich, pDocShell && pDocShell->IsReadOnly()));
        }
        else if (nWhich != SID_SCROLL_BODY_PAGE_DOWN && nWhich != SID_SWITCHPAGE &&
                 nWhich != SID_JUMPTOMARK && nWhich != SID_OPT_LOCALE_CHANGED &&
                 nWhich != SID_ATTR_YEAR2000 &&
                 !(nWhich == SID_SWITCHLAYER && pShell->GetLayerTabBar()) &&
                 nWhich != SID_HYPERLINK_GETLINK && nWhich != SID_HYPERLINK_SETLINK &&
                 nWhich != SID_HYPERLINK_DIALOG)
            rSet.DisableItem(nWhich);
    }
    // Comes after the loop, which leaves the three hyperlink commands alone so that their state
    // can be settled here. It needs the shell, so a null shell ends with everything disabled.
    if (pShell)
        pShell->GetHyperlinkState(rSet);
}

/** The glue point commands go to the glue point function while it is current. */
FuEditGluePoints* currentGlueFunction(const DrawViewShell& rShell)
{
    // The pointer is borrowed from the shell's current function and stays good only while that
    // function is current. Fetch it anew for each command and do not keep it. Null means that
    // another function, or none, is current.
    return dynamic_cast<FuEditGluePoints*>(rShell.GetCurrentFunction().get());
}

void executeGlueCommand(DrawViewShell& rShell, QfxRequest& rReq)
{
    FuEditGluePoints* pGlue = currentGlueFunction(rShell);
    if (!pGlue)
    {
        rReq.Ignore();
        return;
    }
    // The function gets the request before the bindings are invalidated, so that the states asked
    // for next describe the glue points after the change.
    pGlue->ReceiveRequest(rReq);
    if (QfxViewFrame* pFrame = rShell.GetViewFrame())
        pFrame->GetBindings().InvalidateAll(false);
    rReq.Done();
}

void getGlueState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const View* pView = rShell.GetView();
    // Returning here leaves the set as it is. That is enough without a glue function, because
    // getMenuState has by then disabled the glue commands for that very case.
    if (!currentGlueFunction(rShell) || !pView)
        return;
    FuEditGluePoints::GetGlueState(*pView, rSet);
}

// Point handles instead of the frame's, or back; the bars follow when the current function
// edits points.
void toggleBezierMode(DrawViewShell& rShell, QfxRequest& rReq)
{
    // Set before the first exit, so the request is ignored on every path, including the one where
    // the handles are switched.
    rReq.Ignore();
    View* pView = rShell.GetView();
    if (!pView)
        return;
    // A plain flip: frame handles become point handles and the next call brings them back. It
    // comes before the tool bar manager is told, so that the bars are chosen by the new handle
    // mode.
    pView->SetFrameHandles(!pView->IsFrameHandles());
    if (dynamic_cast<FuSelection*>(rShell.GetCurrentFunction().get()))
        if (std::shared_ptr<ToolBarManager> pManager =
                rShell.GetViewShellBase().GetToolBarManager())
            pManager->SelectionHasChanged(rShell, *pView);
    rShell.Invalidate(SID_BEZIER_EDIT);
}

// The document's online spelling switched over.
void toggleSpellOnline(DrawViewShell& rShell, QfxRequest& rReq)
{
    QdDrawDocument* pDoc = rShell.GetDoc();
    if (!pDoc)
    {
        rReq.Ignore();
        return;
    }
    // The new value is worked out once from the document and then used for both the document and
    // the open text, so the two agree even if the open text was set differently before.
    const bool bOn = !pDoc->GetOnlineSpell();
    pDoc->EnableOnlineSpelling(bOn);
    // The open text follows at once.
    if (const View* pView = rShell.GetView(); pView && pView->IsTextEdit())
        if (::Outliner* pOutliner = pView->GetTextEditOutliner())
        {
            // Only the spelling bit changes and the other control bits are kept. If that bit were
            // worth 8, a word of 5 would become 13 when switching on, and 13 would go back to 5
            // when switching off.
            const sal_uInt32 nWord = pOutliner->GetControlWord();
            pOutliner->SetControlWord(bOn ? nWord | EE_CNTRL_ONLINESPELLING
                                          : nWord & ~EE_CNTRL_ONLINESPELLING);
        }
    // Repainted whether or not a text is open, since the marks under misspelt words appear or
    // vanish in all text shown.
    if (::Window* pWin = rShell.GetActiveWindow())
        pWin->Invalidate();
    rReq.Done();
}

// The case commands work on the text being edited only.
void changeCase(DrawViewShell& rShell, QfxRequest& rReq)
{
    // The mode is dereferenced without a test below, which holds because the dispatcher calls this
    // only for slots that GetChangeCaseMode knows. Any new caller has to make the same check
    // first.
    const View* pView = rShell.GetView();
    if (OutlinerView* pOLV =
            pView && pView->IsTextEdit() ? pView->GetTextEditOutlinerView() : nullptr)
        ExecuteChangeCase(*pOLV, *GetChangeCaseMode(rReq.GetSlot()));
    rReq.Done();
}

// A chain in which the first match wins, so the order of the tests decides for a command that
// belongs to two groups. Tool box groups are asked before the edit and zoom commands, and a group
// that takes the request ends the function there.
void executeEditAndViewCommands(QfxShell& rShell, QfxRequest& rReq)
{
    DrawViewShell* pShell = drawShell(rShell);
    if (pShell && (rReq.GetSlot() == SID_UNDO || rReq.GetSlot() == SID_REDO))
    {
        // The open text goes into the model first, so that undo sees it as one step.
        endTextEdit(*pShell);
        if (rReq.GetSlot() == SID_UNDO)
            pShell->ExecuteUndo(rReq);
        else
            pShell->ExecuteRedo(rReq);
    }
    else if (pShell && pShell->ExecuteToolBoxGroup(rReq))
        return;
    else if (pShell && DrawViewShell::IsEditCommandBuilt(rReq.GetSlot()))
    {
        // The command is remembered for its tool box before it runs, as with zoom below. Running
        // it may change the current function, and the tool box should already know which of its
        // entries was used.
        pShell->RememberToolBoxCommand(rReq.GetSlot());
        pShell->ExecuteEditCommand(rReq);
    }
    else if (pShell && DrawViewShell::IsClipboardCommand(rReq.GetSlot()))
        pShell->ExecuteClipboard(rReq);
    else if (pShell && rReq.GetSlot() == SID_CLIPBOARD_FORMAT_ITEMS)
        pShell->ExecutePasteFormat(rReq);
    else if (pShell && DrawViewShell::IsSlideShowCommand(rReq.GetSlot()))
        pShell->ExecuteSlideShowCommand(rReq);
    else if (pShell && DrawViewShell::IsZoomCommand(rReq.GetSlot()))
    {
        pShell->RememberToolBoxCommand(rReq.GetSlot());
        pShell->ExecuteZoomCommand(rReq);
    }
    else if (pShell && FuEditGluePoints::IsGlueCommand(rReq.GetSlot()))
        executeGlueCommand(*pShell, rReq);
    else if (pShell && rReq.GetSlot() == SID_BEZIER_EDIT)
        toggleBezierMode(*pShell, rReq);
    else if (pShell && rReq.GetSlot() == SID_AUTOSPELL_CHECK)
        toggleSpellOnline(*pShell, rReq);
    else if (pShell && GetChangeCaseMode(rReq.GetSlot()))
        changeCase(*pShell, rReq);
    else if (pShell && DrawViewShell::IsBitmapDepthCommand(rReq.GetSlot()))
        pShell->ConvertMarkedBitmaps(rReq);
    else if (pShell && DrawViewShell::IsMasterAndViewCommand(rReq.GetSlot()))
        pShell->ExecuteMasterAndViewCommand(rReq);
    else
        rReq.Ignore();
}

void executeDrawingToolCommands(QfxShell& rShell, QfxRequest& rReq)
{
    if (DrawViewShell* pShell = drawShell(rShell))
        pShell->ExecuteDrawingTool(rReq);
    else
        rReq.Ignore();
}

// A shell of another class gets every command disabled here. That differs from the small handlers
// bound in InitInterface_Impl, which leave the set untouched in that case.
void getAttributeState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (DrawViewShell* pShell = drawShell(rShell))
        pShell->GetAttributeState(rSet);
    else
        slots::DisableAll(rSet);
}

// The drawing's menus name the page commands apart; they make pages as the slide commands do.
bool isPageCreation(sal_uInt16 nSlot)
{
    // Three places rely on this one list: the table of temporary commands, the menu state and the
    // read-only check. A page-making command added here is thus run, offered and withheld from
    // read-only documents together.
    return nSlot == SID_INSERTPAGE || nSlot == SID_DUPLICATE_PAGE ||
           nSlot == SID_INSERTPAGE_QUICK || nSlot == SID_INSERTPAGE_DRAW ||
           nSlot == SID_DUPLICATE_PAGE_DRAW;
}

// Polygon and bezier conversion of the marked objects (a lone bitmap is vectorised instead).
void convertMarkedObjects(DrawViewShell& rShell, QfxRequest& rReq)
{
    // The edit has to end first, since the checks and conversions below work on marked objects and
    // not on an open edit. The selection tool is requested asynchronously, so it arrives after the
    // conversion is through.
    if (View* pView = rShell.GetView(); pView && pView->IsTextEdit())
    {
        pView->QdrEndTextEdit();
        if (QfxViewFrame* pFrame = rShell.GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_OBJECT_SELECT, QFX_CALLMODE_ASYNCHRON);
    }
    // The slot chooses the target. A lone bitmap goes to vectorizing only for polygons; for bezier
    // curves it takes the general path below. The placeholder check stands before both conversions
    // but after vectorizing.
    const bool bBezier = rReq.GetSlot() == SID_CHANGEBEZIER;
    if (!bBezier && isBitmapMarkedAlone(rShell))
        FuVectorize::Create(&rShell, rShell.GetActiveWindow(), rShell.GetView(), rShell.GetDoc(),
                            rReq);
    else if (View* pView = rShell.GetView(); pView && pView->IsPresObjSelected())
        InfoBox(rShell.GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
    else if (pView && bBezier)
        pView->ConvertMarkedToPathObj(false);
    else if (pView)
        pView->ConvertMarkedToPolyObj(false);
    // What was converted may not be convertible again, so both commands ask for their state anew.
    // This also happens after a refusal, where it changes nothing.
    rShell.Invalidate(SID_CHANGEBEZIER);
    rShell.Invalidate(SID_CHANGEPOLYGON);
    // Point editing shows the converted object's points.
    if (const FunctionReference xFunc = rShell.GetCurrentFunction();
        xFunc && xFunc->GetSlotID() == SID_BEZIER_EDIT)
        if (QfxViewFrame* pFrame = rShell.GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_SWITCH_POINTEDIT,
                                             QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
    rReq.Ignore();
}

void saveGraphic(DrawViewShell& rShell, QfxRequest& rReq)
{
    if (QdrGrafObj* pGraf = graphicMarkedAlone(rShell))
        filters::SaveShapeGraphic(new QvxShape(*pGraf));
    rReq.Ignore();
}

void resetToOriginalSize(DrawViewShell& rShell, QfxRequest& rReq)
{
    if (View* pView = rShell.GetView())
        pView->ResetMarkedToOriginalSize();
    rReq.Done();
}

void morphPolygons(DrawViewShell& rShell, QfxRequest& rReq)
{
    if (View* pView = rShell.GetView(); pView && pView->IsTextEdit())
        pView->QdrEndTextEdit();
    // Asked again here although the menu state has already judged it, because the edit closed just
    // above may have changed the marked objects and a request can arrive without going through the
    // menu.
    if (isMorphPossible(rShell))
        FuMorph::Create(&rShell, rShell.GetActiveWindow(), rShell.GetView(), rShell.GetDoc(), rReq);
    rReq.Ignore();
}

void runThesaurus(DrawViewShell& rShell, QfxRequest& rReq)
{
    FuThesaurus::Create(&rShell, rShell.GetActiveWindow(), rShell.GetView(), rShell.GetDoc(), rReq);
    rReq.Ignore();
}

void createOrDuplicatePage(DrawViewShell& rShell, QfxRequest& rReq)
{
    // Masters and the handout get no page beside them.
    if (rShell.GetEditMode() == EM_MASTERPAGE || rShell.GetPageKind() == PK_HANDOUT)
    {
        rReq.Ignore();
        return;
    }
    if (View* pView = rShell.GetView(); pView && pView->IsTextEdit())
        pView->QdrEndTextEdit();
    // The new page is made beside the actual page and of the kind this shell shows. A null result
    // means that no page was made, and then the view stays where it is.
    if (QdPage* pNew =
            rShell.CreateOrDuplicatePage(rReq, rShell.GetPageKind(), rShell.GetActualPage()))
    {
        // Switched to as any other page: it becomes the selected one, the slide pane and the
        // task panes follow.
        rShell.SwitchPage(sal_uInt16((pNew->GetPageNum() - 1) / 2));
        rReq.Done();
    }
}

// A group of the draw view shell's temporary commands and what runs it.
struct TemporaryCommandGroup
{
    // Plain function pointers keep the table a simple constant. The lambdas in it can therefore
    // capture nothing and have to take all they need from the shell and the request.
    bool (*pIsMember)(sal_uInt16 nSlot);
    void (*pRun)(DrawViewShell& rShell, QfxRequest& rReq);
};

// The layer dialog: the presentations' layer tabs, switched on or off.
void toggleLayerDialog(DrawViewShell& rShell, QfxRequest& rReq)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    if (!pFrame)
    {
        rReq.Ignore();
        return;
    }
    // With the argument the window is put into the state asked for, so repeating the request
    // changes nothing. Without it the request is a switch, and two in a row cancel each other out.
    if (const auto* pOn = rReq.GetArg<QfxBoolItem>(LayerDialogChildWindow::ID))
        pFrame->SetChildWindow(LayerDialogChildWindow::ID, pOn->GetValue(), true);
    else
        pFrame->ToggleChildWindow(LayerDialogChildWindow::ID);
    rReq.Done();
}

// An open colour bar shows the document's colours.
void supplyColorBar(const DrawViewShell& rShell)
{
    // Does nothing unless the colour window is open, asks for a table and the document exists. The
    // cast covers both a closed window and a missing frame, so callers can run this at any time.
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    const auto* pColors = pFrame ? dynamic_cast<const QvxColorChildWindow*>(
                                       pFrame->GetChildWindow(QvxColorChildWindow::ID))
                                 : nullptr;
    if (pColors && pColors->GetColorBar()->NeedsColorTable() && rShell.GetDoc())
        pColors->GetColorBar()->SetColorTable(rShell.GetDoc()->GetColorTable());
}

// The animation window or the media player on or off.
void toggleChildWindow(DrawViewShell& rShell, QfxRequest& rReq)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    if (!pFrame)
    {
        rReq.Ignore();
        return;
    }
    // The slot number serves as the child window's identifier too. That holds for the windows
    // named in isToggledChildWindow, which is why only those may be sent here.
    const sal_uInt16 nId = rReq.GetSlot();
    if (const auto* pOn = rReq.GetArg<QfxBoolItem>(nId))
        pFrame->SetChildWindow(nId, pOn->GetValue(), true);
    else
        pFrame->ToggleChildWindow(nId);
    // Has to follow the switching: a colour bar that was opened just now exists only from this
    // point on and would otherwise start without the document's colours.
    supplyColorBar(rShell);
    rShell.Invalidate(nId);
    rReq.Done();
}

// The field dialog for the field at the edited text's selection.
void modifyField(DrawViewShell& rShell, QfxRequest& rReq)
{
    View* pView = rShell.GetView();
    // There is an outliner view only while text is being edited. Without one, or when the dialog
    // helper reports that it changed no field, the request is ignored instead of marked done.
    OutlinerView* pOLV = pView && pView->IsTextEdit() ? pView->GetTextEditOutlinerView() : nullptr;
    if (pOLV && ModifyFieldAtSelection(*pOLV, rShell.GetActiveWindow()))
        rReq.Done();
    else
        rReq.Ignore();
}

// The child windows switched on and off by their own command, with or without its argument.
bool isToggledChildWindow(sal_uInt16 nSlot)
{
    // The table uses this to run the windows and getMenuState uses it to keep them enabled. Their
    // check marks come from a separate list in getChildWindowState, so a new window has to be
    // entered in both.
    return nSlot == AnimationChildWindow::ID || nSlot == videvur::MediaPlayer::ID ||
           nSlot == Qvx3DChildWindow::GetChildWindowId() || nSlot == QvxColorChildWindow::ID ||
           nSlot == GalleryChildWindow::ID;
}

// In the order they are asked; the first group that holds the command runs it.
const TemporaryCommandGroup TEMPORARY_COMMAND_GROUPS[] = {
    {DrawViewShell::IsFieldCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteFieldCommand(q); }},
    {[](sal_uInt16 n) { return n == SID_MODIFY_FIELD; }, modifyField},
    {DrawViewShell::IsHyperlinkCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteHyperlinkCommand(q); }},
    {DrawViewShell::IsExtrusionOrFontworkBarCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteExtrusionOrFontworkBarCommand(q); }},
    {[](sal_uInt16 n) { return n == SID_IMAP; },
     [](DrawViewShell& r, QfxRequest& q) { r.ToggleImageMapDialog(q); }},
    {[](sal_uInt16 n) { return n == SID_BMPMASK; },
     [](DrawViewShell& r, QfxRequest& q) { r.ToggleBitmapMask(q); }},
    {[](sal_uInt16 n) { return n == SID_FONTWORK; },
     [](DrawViewShell& r, QfxRequest& q) { r.ShowFontWork(q); }},
    {[](sal_uInt16 n) { return n == SID_NAVIGATOR; }, ToggleNavigator},
    {[](sal_uInt16 n) { return n == LayerDialogChildWindow::ID; }, toggleLayerDialog},
    {isToggledChildWindow, toggleChildWindow},
    // The action button tool comes with the button's name and replaces the current function.
    {[](sal_uInt16 n) { return n == SID_ACTIONBUTTON; },
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteDrawingTool(q); }},
    {DrawViewShell::IsMasterLayerCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ToggleMasterPageLayer(q); }},
    {DrawViewShell::Is3DConversionCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.Execute3DConversion(q); }},
    {DrawViewShell::IsObjectCommandBuilt,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteObjectAndStyleCommands(q); }},
    {IsTransformationOneShot, ExecuteTransformationOneShot},
    {[](sal_uInt16 n) { return n == SID_CHANGEPOLYGON || n == SID_CHANGEBEZIER; },
     convertMarkedObjects},
    {[](sal_uInt16 n) { return n == SID_SAVEGRAPHIC; }, saveGraphic},
    {[](sal_uInt16 n) { return n == SID_ORIGINAL_SIZE; }, resetToOriginalSize},
    {[](sal_uInt16 n) { return n == SID_POLYGON_MORPHING; }, morphPolygons},
    {DrawViewShell::IsEditCommandBuilt,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteEditCommand(q); }},
    {DrawViewShell::IsZoomCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteZoomCommand(q); }},
    {DrawViewShell::IsAttributeCommandBuilt,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteAttributes(q); }},
    {DrawViewShell::IsOneShotCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteOneShotCommand(q); }},
    {DrawViewShell::IsMasterAndViewCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteMasterAndViewCommand(q); }},
    {DrawViewShell::IsLayerCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteLayerCommand(q); }},
    {DrawViewShell::IsAttributeFunctionCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteAttributeFunction(q); }},
    {DrawViewShell::IsSlideFunctionCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteSlideFunction(q); }},
    {DrawViewShell::IsPageFunctionCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecutePageFunction(q); }},
    {[](sal_uInt16 n) { return n == SID_THESAURUS; }, runThesaurus},
    {[](sal_uInt16 n) { return n == SID_MODIFYPAGE; }, [](DrawViewShell& r, QfxRequest& q)
     { r.GetImpl().ExecuteModifyPage(q, r.GetActualPage(), r.GetPageKind()); }},
    {isPageCreation, createOrDuplicatePage},
    {DrawViewShell::IsScannerCommand,
     [](DrawViewShell& r, QfxRequest& q) { r.ExecuteScannerCommand(q); }},
};

/** Runs one of the draw view shell's temporary commands: each command of the table goes to the
    member or function that builds it; a command built nowhere is ignored. */
void executeTemporaryCommands(QfxShell& rShell, QfxRequest& rReq)
{
    // The groups are asked from top to bottom and the search ends at the first match. A command
    // that two groups claim goes to the upper one, so moving a row can change what runs.
    if (DrawViewShell* pShell = drawShell(rShell))
        for (const TemporaryCommandGroup& rGroup : TEMPORARY_COMMAND_GROUPS)
            if (rGroup.pIsMember(rReq.GetSlot()))
            {
                // The group's function decides whether the request ends as done or ignored. The
                // return keeps the Ignore below for commands that no group claims and for shells
                // of another class.
                rGroup.pRun(*pShell, rReq);
                return;
            }
    rReq.Ignore();
}

// SearchProperties is the document shell's; SearchOptions does nothing here.
void executeSearchCommands(QfxShell& rShell, QfxRequest& rReq)
{
    DrawViewShell* pShell = drawShell(rShell);
    DrawDocShell* pDocShell = pShell ? pShell->GetViewShellBase().GetDocShell() : nullptr;
    QfxViewFrame* pFrame = pShell ? pShell->GetViewFrame() : nullptr;
    if (pFrame && rReq.GetSlot() == SpellDialogChildWindow::ID)
    {
        // The spelling dialog is not switched while a show of this document runs. The show is
        // looked up by document and not by window, so one running in another window of the same
        // document counts as well.
        const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfDocument(pShell->GetDoc());
        if (!xShow.is() || !xShow->isShowRunning())
            SpellDialogChildWindow::Switch(*pFrame, rReq);
        rReq.Ignore();
    }
    else if (pDocShell && rReq.GetSlot() == SID_SEARCH_ITEM)
        pDocShell->Execute(rReq);
    else
        rReq.Ignore();
}

void getSearchState(QfxShell& rShell, QfxItemSet& rSet)
{
    // The search state belongs to the document shell, so it is asked there. If the shell is of
    // another class or has no document shell, all commands of the set go off.
    DrawViewShell* pShell = drawShell(rShell);
    if (DrawDocShell* pDocShell = pShell ? pShell->GetViewShellBase().GetDocShell() : nullptr)
        pDocShell->GetState(rSet);
    else
        slots::DisableAll(rSet);
}

// Zoom by what the window can still do and what the zoom list holds; the objects' zoom and
// select all need objects.
void getZoomState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    // A missing window or page view skips its own tests and leaves those commands enabled. A
    // missing zoom list is treated the other way: both list commands go off.
    const qd::Window* pWin = rShell.GetActiveWindow();
    const View* pView = rShell.GetView();
    if (pView && pView->GetQdrPageView() &&
        pView->GetQdrPageView()->GetObjList()->GetObjCount() == 0)
    {
        rSet.DisableItem(SID_SELECTALL);
        rSet.DisableItem(SID_SIZE_ALL);
    }
    // Compared with at most and not with equality, so a zoom that lies below the minimum also
    // counts as the end of the range. With a minimum of 5, a zoom of 5 or 4 disables zooming out
    // and 6 does not.
    if (pWin && pWin->GetZoom() <= pWin->GetMinZoom())
    {
        rSet.DisableItem(SID_ZOOM_OUT);
        rSet.DisableItem(SID_ZOOM_PANNING);
    }
    if (pWin && pWin->GetZoom() >= pWin->GetMaxZoom())
        rSet.DisableItem(SID_ZOOM_IN);
    const ZoomList* pList = rShell.GetZoomList();
    // Next and previous are judged apart, since the list can stand at one end. The null test comes
    // first in each condition, so a shell without a list does not get as far as the question.
    if (!pList || !pList->IsNextPossible())
        rSet.DisableItem(SID_ZOOM_NEXT);
    if (!pList || !pList->IsPreviousPossible())
        rSet.DisableItem(SID_ZOOM_PREV);
}

/** The group buttons' images, where they are asked for. */
void putToolBoxImages(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const FunctionReference xCurrent = rShell.GetCurrentFunction();
    // The group states go into a set of their own with the same ranges. GetToolBoxGroupState may
    // write more than images there, and the loop below carries over only real items, so nothing
    // else reaches the caller's set.
    QfxItemSet aImages(*rSet.GetPool(), rSet.GetRanges());
    // Slot 0 stands for no current function, so the call can be made without a tool in use.
    rShell.GetToolBoxGroupState(aImages, xCurrent ? xCurrent->GetSlotID() : 0);
    QfxWhichIter aIter(aImages);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        if (const QfxPoolItem* pItem = nullptr;
            aImages.GetItemState(nWhich, false, &pItem) == QFX_ITEM_SET &&
            rSet.GetItemState(nWhich) != QFX_ITEM_UNKNOWN)
            rSet.Put(*pItem);
}

// Layers are edited in layer mode or in a layer dialog only; the layers every document has are
// neither deleted nor renamed. Without a layer tab bar there is no current layer tab to judge,
// so both stay off.
void getLayerCommandState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    // All four layer commands go off unless the layer mode is active or a layer dialog's tab bar
    // is attached. Either one is enough to keep inserting and modifying.
    if (!rShell.IsLayerModeActive() && !rShell.HasAttachedLayerTabBar())
        for (const sal_uInt16 nLayer :
             {SID_INSERTLAYER, SID_MODIFYLAYER, SID_DELETE_LAYER, SID_RENAMELAYER})
            rSet.DisableItem(nLayer);
    // Deleting and renaming need the current tab's name. When neither command was asked for, the
    // lookups in the resources below are spared.
    if (rSet.GetItemState(SID_DELETE_LAYER) == QFX_ITEM_UNKNOWN &&
        rSet.GetItemState(SID_RENAMELAYER) == QFX_ITEM_UNKNOWN)
        return;
    const LayerTabBar* pTabs = rShell.GetLayerTabControl();
    bool bStandard = !pTabs;
    if (pTabs)
    {
        // Standard layers are recognised by their name in the user's language, compared with the
        // text on the current tab. Both have to come from the same resource strings: if a tab
        // showed another text, its layer would count as an ordinary one and could be deleted.
        const rtl::OUString aName = pTabs->GetPageText(pTabs->GetCurPageId());
        for (const sal_uInt16 nName : {STR_LAYER_LAYOUT, STR_LAYER_BCKGRND, STR_LAYER_BCKGRNDOBJ,
                                       STR_LAYER_CONTROLS, STR_LAYER_MEASURELINES})
            bStandard = bStandard || aName == QdResId(nName).toString();
    }
    // Stricter than the first test: an attached tab bar alone is not enough to delete or rename,
    // the layer mode has to be active as well. On a standard layer inserting and modifying can
    // stay on while these two go off.
    if (!rShell.IsLayerModeActive() || bStandard)
    {
        rSet.DisableItem(SID_DELETE_LAYER);
        rSet.DisableItem(SID_RENAMELAYER);
    }
}

// A mix of outline texts and other drawing objects takes no outline bullets; an empty text
// selection nothing to cut or copy.
void getCutCopyBulletState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const View* pView = rShell.GetView();
    // The marks are examined only if at least one of the three commands was asked for, as the loop
    // below may have to pass over a long selection.
    if (!pView || (rSet.GetItemState(SID_CUT) == QFX_ITEM_UNKNOWN &&
                   rSet.GetItemState(SID_COPY) == QFX_ITEM_UNKNOWN &&
                   rSet.GetItemState(SID_OUTLINE_BULLET) == QFX_ITEM_UNKNOWN))
        return;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    bool bOutline = false, bOther = false;
    // Ends as soon as both kinds have been seen, since further marks cannot change the answer.
    // Objects of another inventor count as neither kind: an outline text marked with a 3D scene
    // keeps the bullets, an outline text with a rectangle loses them.
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount() && !(bOutline && bOther); ++i)
        if (const QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
            pObj->GetObjInventor() == QdrInventor)
            (pObj->GetObjIdentifier() == OBJ_OUTLINETEXT ? bOutline : bOther) = true;
    if (bOutline && bOther)
        rSet.DisableItem(SID_OUTLINE_BULLET);
    // An outliner view exists only during a text edit, so a selection of whole objects is not
    // touched here. A mere caret in the text has an empty selection and takes cut and copy away.
    if (const OutlinerView* pText = pView->GetTextEditOutlinerView();
        pText && pText->GetEditView().GetSelected().isEmpty())
    {
        rSet.DisableItem(SID_CUT);
        rSet.DisableItem(SID_COPY);
    }
}

// Lines have no area to format; tables and embedded objects no line of their own. An object of
// any other kind in the selection leaves both formats to it.
void getObjectKindState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const View* pView = rShell.GetView();
    if (!pView)
        return;
    const QdrMarkList& aMarks = pView->GetMarkedObjectList();
    constexpr sal_uInt16 SID_CONVERT_TO_BITMAP = 27378, SID_CONVERT_TO_METAFILE = 27379;
    // Needed on its own only for clarity of the empty case: the loop below then has nothing to
    // look at, and area and line formatting stay as they were.
    if (aMarks.GetMarkCount() == 0)
    {
        rSet.DisableItem(SID_CONVERT_TO_BITMAP);
        rSet.DisableItem(SID_CONVERT_TO_METAFILE);
    }
    // The loop only collects what kinds occur and the conditions after it decide. An object of a
    // kind not listed sets bOther, which ends the loop and switches off most of the conditions
    // below.
    bool bLineLike = false, bEmbedded = false, bTable = false, bOther = false;
    bool bBitmap = false, bMetaFile = false;
    for (sal_uInt32 i = 0; i < aMarks.GetMarkCount() && !bOther; ++i)
    {
        const QdrObject* pObj = aMarks.GetMark(i)->GetMarkedQdrObj();
        // A 3D object counts as another kind and ends the search. This has to stand before the
        // next test, which skips all objects that are not of the drawing layer's own inventor.
        if (pObj->GetObjInventor() == E3dInventor)
            bOther = true;
        if (pObj->GetObjInventor() != QdrInventor)
            continue;
        switch (pObj->GetObjIdentifier())
        {
        case OBJ_GRAF:
            if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(pObj))
            {
                // Each flag stays set once a picture of that kind was found, so a selection of a
                // bitmap and a metafile sets both and keeps both conversions on offer.
                bBitmap = bBitmap || pGraf->GetGraphicType() == GRAPHIC_BITMAP;
                bMetaFile = bMetaFile || pGraf->GetGraphicType() == GRAPHIC_GDIMETAFILE;
            }
            break;
        case OBJ_OLE2:
            // An embedded object sets two flags: as line-like it loses the area format, and as
            // embedded it loses the line format too. A plain line sets only the first and keeps
            // its line format.
            bEmbedded = bLineLike = true;
            break;
        case OBJ_LINE:
        case OBJ_CARC:
        case OBJ_PLIN:
        case OBJ_PATHLINE:
        case OBJ_FREELINE:
        case OBJ_EDGE:
            bLineLike = true;
            break;
        case OBJ_TABLE:
            bTable = true;
            break;
        default:
            bOther = true;
        }
    }
    if (bTable)
        rSet.DisableItem(SID_ATTRIBUTES_LINE);
    if (!bOther && bLineLike)
        rSet.DisableItem(SID_ATTRIBUTES_AREA);
    if (!bOther && bEmbedded)
        rSet.DisableItem(SID_ATTRIBUTES_LINE);
    // A picture is not converted into the kind it already is.
    if (!bOther && !bLineLike && !bMetaFile)
        rSet.DisableItem(SID_CONVERT_TO_BITMAP);
    // Traced for a lone bitmap: bBitmap is true and bMetaFile false, so converting to a bitmap was
    // disabled just above and converting to a metafile stays. With line-like or other objects
    // marked, neither of the two conditions applies.
    if (!bOther && !bLineLike && !bBitmap)
        rSet.DisableItem(SID_CONVERT_TO_METAFILE);
}

// The master page's background and its objects show as the page's master layer set says.
void getMasterLayerState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const QdPage* pPage = rShell.GetActualPage();
    const QdDrawDocument* pDoc = rShell.GetDoc();
    if (!pPage || !pDoc)
        return;
    constexpr sal_uInt16 SID_DISPLAY_MASTER_BACKGROUND = 27436;
    constexpr sal_uInt16 SID_DISPLAY_MASTER_OBJECTS = 27437;
    const SetOfByte& rVisible = pPage->TRG_GetMasterPageVisibleLayers();
    // Pairs each command with the resource of its layer's name. The layer is found by that name in
    // the document's layer administration, not by a fixed number.
    for (const auto& [nSlot, nName] : {std::pair{SID_DISPLAY_MASTER_BACKGROUND, STR_LAYER_BCKGRND},
                                       std::pair{SID_DISPLAY_MASTER_OBJECTS, STR_LAYER_BCKGRNDOBJ}})
        if (rSet.GetItemState(nSlot) != QFX_ITEM_UNKNOWN)
        {
            const QdrLayerID nLayer = pDoc->GetLayerAdmin().GetLayerID(QdResId(nName).toString());
            // The lookup can fail, and the not-found value must not be used to ask the layer set.
            // It is tested first, and the command then shows unchecked.
            rSet.Put(QfxBoolItem(nSlot, nLayer != QDRLAYER_NOTFOUND && rVisible.IsSet(nLayer)));
        }
}

// Online spelling of a document that may be changed.
void getSpellOnlineState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    if (rSet.GetItemState(SID_AUTOSPELL_CHECK) == QFX_ITEM_UNKNOWN)
        return;
    const QfxViewFrame* pFrame = rShell.GetViewFrame();
    const QfxObjectShell* pDocShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    // Three reasons disable the command, and the document test among them is what allows the other
    // branch to read the setting without a test of its own.
    if (!pDocShell || pDocShell->IsReadOnly() || !rShell.GetDoc())
        rSet.DisableItem(SID_AUTOSPELL_CHECK);
    else
        rSet.Put(QfxBoolItem(SID_AUTOSPELL_CHECK, rShell.GetDoc()->GetOnlineSpell()));
}

// A run of slot numbers with both ends included. A single command is written with the same number
// twice.
struct SlotRange
{
    sal_uInt16 nFirst, nLast;
};

// Goes through each range and disables every number in it; {27357, 27361} means five commands.
// With bClear an item put earlier is removed first, so that no value stays behind with the
// disabled state. The caller chooses this for each list.
void disableSlots(QfxItemSet& rSet, std::initializer_list<SlotRange> aRanges, bool bClear)
{
    for (const SlotRange& r : aRanges)
        for (sal_uInt32 n = r.nFirst; n <= r.nLast; ++n)
        {
            if (bClear)
                rSet.ClearItem(sal_uInt16(n));
            rSet.DisableItem(sal_uInt16(n));
        }
}

// Nothing may be put on a locked or hidden active layer, nor while the watercan applies a style:
// no pasting, inserting or interactive mode, and no creation tool.
void getLockedLayerState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const View* pView = rShell.GetView();
    // No view gives an empty name, and the next condition tests for that before it touches the
    // view again. An empty name also counts as not locked, so a view without an active layer
    // blocks nothing.
    const rtl::OUString aLayer = pView ? pView->GetActiveLayer() : rtl::OUString();
    const bool bLocked = !aLayer.isEmpty() && pView->GetQdrPageView() &&
                         (pView->IsLayerLocked(aLayer) || !pView->IsLayerVisible(aLayer));
    // Either reason alone is enough, and both lead to the same two lists. The watercan state
    // belongs to the module, so it blocks these commands in any draw view shell and not only in
    // the one where it was switched on.
    if (!bLocked && !IsModuleWaterCan())
        return;
    // These commands are only disabled. The creation tools in the second list are cleared as well,
    // because they may carry a check mark from an earlier step that should not remain on a
    // disabled tool.
    disableSlots(rSet,
                 {{SID_PASTE, SID_PASTE}, // Paste
                  {27003, 27003},         // PasteClipboard
                  {10922, 10922},         // ClipboardFormatItems
                  {27357, 27361},         // the date, time and page fields
                  {27363, 27364},         // the file and author fields
                  {10241, 10241},         // InsertGraphic
                  {6696, 6696},           // InsertVIDevur
                  {10140, 10140},         // InsertObjectChart
                  {13025, 13025},         // InsertObjectChart_Qd
                  {5561, 5561},           // InsertObject
                  {5563, 5563},           // InsertObjectFloatingFrame
                  {5672, 5673},           // InsertPlugin, InsertApplet
                  {5676, 5677},           // InsertSound, InsertVideo
                  {27106, 27106},         // InsertMath
                  {27015, 27015},         // ImportFromFile
                  {10217, 10217},         // InsertSpreadsheet
                  {27004, 27004},         // CopyObjects
                  {10330, 10332},         // Scan, TwainSelect, TwainTransfer
                  {27301, 27301},         // GlueEditMode
                  {10129, 10129},         // ToggleObjectRotateMode
                  {27107, 27107},         // Shear
                  {27085, 27085},         // Mirror
                  {27423, 27423},         // Crop
                  {27100, 27101},         // InteractiveTransparence, InteractiveGradient
                  {27090, 27092}},        // CrookRotate, CrookSlant, CrookStretch
                 false);
    disableSlots(rSet,
                 {{10006, 10006},  // Text
                  {10905, 10906},  // VerticalText, VerticalCaption
                  {10102, 10105},  // Line, Line_Diagonal, Rect, Rect_Rounded
                  {27051, 27051},  // MeasureLine
                  {27172, 27178},  // the line ends
                  {10378, 10397},  // the unfilled and filled rectangles, ellipses, arcs, polygons
                  {10110, 10110},  // Ellipse
                  {10112, 10112},  // Pie
                  {10114, 10115},  // Arc, CircleCut
                  {10117, 10118},  // Polygon, BezierFill
                  {10254, 10254},  // DrawCaption
                  {10987, 10988},  // DrawFontwork, DrawFontworkVertical
                  {27285, 27286},  // the fit to size text tools
                  {27058, 27058},  // Connector
                  {27119, 27145},  // the connectors
                  {10463, 10464},  // Freeline, Freeline_Unfilled
                  {27296, 27300},  // Cube, Sphere, Cylinder, Cone, Cyramid
                  {27311, 27313}}, // Shell3D, Torus, HalfSphere
                 true);
}

// A running show (other than the preview in the window) takes the page and zoom commands; a
// preview document has none of them either.
void getSlideShowState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    constexpr sal_Int32 SHOWMODE_PREVIEW = 2;
    // Looked up by view shell base, so the show counted here is the one belonging to this window.
    // The spelling command, in contrast, asks for a show of the document.
    const rtl::Reference<SlideShow> xShow =
        SlideShow::GetSlideShowOfBase(rShell.GetViewShellBase());
    const bool bRunning = xShow.is() && xShow->isShowRunning();
    // Keeps two questions apart. With a preview playing in the window bRunning is true and
    // bShowing false, so only the second list below goes off. With a full show both lists do, and
    // a preview document without a show loses only the first.
    const bool bShowing = bRunning && xShow->GetShowMode() != SHOWMODE_PREVIEW;
    const QdDrawDocument* pDoc = rShell.GetDoc();
    if (bShowing || (pDoc && pDoc->IsPreviewMode()))
        disableSlots(rSet,
                     {{10157, 10157},  // Presentation
                      {27508, 27508},  // PresentationFirst
                      {10097, 10101},  // ZoomPlus, ZoomMinus, Zoom100Percent, ZoomPage, ZoomOptimal
                      {27017, 27017},  // ZoomPanning
                      {10402, 10403},  // ZoomNext, ZoomPrevious
                      {27098, 27099},  // ZoomPageWidth, ZoomObjects
                      {27014, 27014},  // InsertPage
                      {27342, 27342},  // DuplicatePage
                      {27046, 27046},  // ModifyPage
                      {27268, 27268},  // RenamePage
                      {27405, 27405},  // RenamePageQuick
                      {27080, 27080},  // DeletePage
                      {27002, 27002},  // PageSetup
                      {27504, 27507}}, // drawInsertPage, drawRenamePage, drawDuplicatePage,
                                       // drawDeletePage
                     false);
    // These are tool boxes and dialogs, cleared as well as disabled so that no image or check mark
    // from an earlier step stays in the set. This has to run after putToolBoxImages for that
    // reason.
    if (bRunning)
        disableSlots(rSet,
                     {{10130, 10130},  // ObjectAlign
                      {10096, 10096},  // ZoomToolBox
                      {27095, 27095},  // AdvancedMode
                      {10398, 10401},  // the text, rectangle, ellipse and line tool boxes
                      {27171, 27171},  // ArrowsToolbox
                      {27295, 27295},  // Objects3DToolbox
                      {27028, 27028},  // ConnectorToolbox
                      {27318, 27318},  // InsertToolbox
                      {27015, 27015},  // ImportFromFile
                      {10129, 10129},  // ToggleObjectRotateMode
                      {27022, 27022},  // ObjectPosition
                      {27062, 27063},  // AnimationObjects, AnimationEffects
                      {10644, 10644}}, // Window3D
                     true);
    const QdrPageView* pPageView = rShell.GetView() ? rShell.GetView()->GetQdrPageView() : nullptr;
    const auto* pPage = pPageView ? dynamic_cast<const QdPage*>(pPageView->GetPage()) : nullptr;
    // The page background is offered only for standard pages and not during a show. If the page
    // cannot be determined, this test leaves the command as it is.
    if (bShowing || (pPage && pPage->GetPageKind() != PK_STANDARD))
        rSet.DisableItem(SID_PAGEBACKGROUND);
}

constexpr char16_t ACTION_BUTTON_BAR[] = u"private:resource/toolbar/actionbutton";

// The frame's layout manager; none when the frame has none.
orv::Reference<frame::XLayoutManager> layoutManagerOf(const DrawViewShell& rShell)
{
    // Returns an empty reference for each way this can fail: no frame, a frame without the
    // property interface, no such property value, or a runtime exception. Callers therefore need
    // only one test with is() and no handler of their own.
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    const orv::Reference<beans::XPropertySet> xFrame(
        pFrame ? pFrame->GetFrame().GetFrameInterface() : nullptr, orv::QUERY);
    orv::Reference<frame::XLayoutManager> xLayouter;
    try
    {
        // The query above yields an empty reference when the interface is not supported, and a
        // call through it is not allowed. The extraction leaves xLayouter empty when the value is
        // of another type.
        if (xFrame.is())
            xFrame->getPropertyValue(u"LayoutManager") >>= xLayouter;
    }
    catch (const orv::RuntimeException&)
    {
        // a frame without a layout manager shows no tool bars
        cppo::logDroppedException();
    }
    return xLayouter;
}

// The action buttons make no sense on notes and handout pages: their tool bar goes.
void hideActionButtonBar(const DrawViewShell& rShell)
{
    // Called from a state method, so it can run at each update of the menu state while a notes or
    // handout page is shown. Hiding a bar that is already hidden has to stay without effect.
    if (const orv::Reference<frame::XLayoutManager> xLayouter = layoutManagerOf(rShell);
        xLayouter.is())
        xLayouter->hideElement(ACTION_BUTTON_BAR);
}

// The action button entry is checked while its tool bar is shown; without a layout manager to
// ask it has no state.
void getActionButtonState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    // Tested first so that the frame is not asked for its layout manager when nobody wants the
    // answer.
    if (rSet.GetItemState(SID_ACTIONBUTTON) == QFX_ITEM_UNKNOWN)
        return;
    // Without a layout manager nothing is put, which differs from putting false: the entry then
    // has no check state at all.
    if (const orv::Reference<frame::XLayoutManager> xLayouter = layoutManagerOf(rShell);
        xLayouter.is())
        rSet.Put(QfxBoolItem(SID_ACTIONBUTTON, xLayouter->isElementVisible(ACTION_BUTTON_BAR)));
}

// What a page kind has no use for: notes pages no renaming, animation or page design, a
// handout hardly anything of a slide's; a master page no new pages. A slide shows the layer mode.
void getPageKindState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    // This is the one lasting effect of the state query: besides filling the set, it takes the
    // action button bar away on notes and handout pages. Nothing here brings the bar back for a
    // standard page.
    if (rShell.GetPageKind() != PK_STANDARD)
        hideActionButtonBar(rShell);
    constexpr sal_uInt16 SID_INSERT_HYPERLINK = 13004;
    // Master or page is a second question beside the page kind. The hyperlink command goes off on
    // a master of any kind, while the cases below add what is particular to each kind.
    const bool bMaster = rShell.GetEditMode() == EM_MASTERPAGE;
    if (bMaster)
        disableSlots(rSet, {{SID_INSERT_HYPERLINK, SID_INSERT_HYPERLINK}}, true);
    switch (rShell.GetPageKind())
    {
    // The calls differ in their last argument: where it is true, an item put by an earlier step,
    // such as the action button's check mark, is removed along with the disabling. Keep a command
    // in the group whose treatment it needs.
    case PK_NOTES:
        disableSlots(rSet, {{27268, 27268}, {27405, 27405}}, false); // RenamePage, RenamePageQuick
        disableSlots(rSet, {{27062, 27062}}, true);                  // AnimationObjects
        disableSlots(rSet,
                     {{27063, 27063},  // AnimationEffects
                      {27504, 27506}}, // drawInsertPage, drawRenamePage, drawDuplicatePage
                     false);
        disableSlots(rSet, {{SID_ACTIONBUTTON, SID_ACTIONBUTTON}}, true);
        if (bMaster) // ModifyPage, InsertPage, DuplicatePage, InsertPageQuick
            disableSlots(rSet, {{27046, 27046}, {27014, 27014}, {27342, 27342}, {27352, 27352}},
                         false);
        disableSlots(rSet,
                     {{27422, 27422},  // SelectBackground
                      {27043, 27043},  // InsertLayer
                      {27050, 27050},  // LayerMode
                      {27015, 27015}}, // ImportFromFile
                     false);
        break;
    // The handout does not ask for bMaster: its page commands go off in either edit mode, which
    // fits createOrDuplicatePage, where a handout gets no further page.
    case PK_HANDOUT:
        disableSlots(rSet, {{27064, 27064}, {27422, 27422}}, false); // PresentationLayout,
                                                                     // SelectBackground
        disableSlots(rSet, {{27014, 27014}, {27342, 27342}, {27352, 27352}},
                     false);                        // InsertPage, DuplicatePage, InsertPageQuick
        disableSlots(rSet, {{27062, 27062}}, true); // AnimationObjects
        disableSlots(rSet,
                     {{27063, 27063}, // AnimationEffects
                      {27268, 27268}, // RenamePage
                      {27405, 27405}, // RenamePageQuick
                      {27043, 27043}, // InsertLayer
                      {27048, 27048}, // ModifyLayer
                      {27269, 27269}, // RenameLayer
                      {27049, 27050}, // PageMode, LayerMode
                      {27015, 27015}, // ImportFromFile
                      {27422, 27422}, // SelectBackground
                      {27504, 27506}, // drawInsertPage, drawRenamePage, drawDuplicatePage
                      {SID_ACTIONBUTTON, SID_ACTIONBUTTON}},
                     false);
        break;
    case PK_STANDARD:
        // An ordinary slide loses nothing in this function; only its master does. The page
        // commands taken away here match the refusal in createOrDuplicatePage, apart from
        // ModifyPage, which is disabled in addition.
        if (bMaster)
        {
            disableSlots(rSet,
                         {{27014, 27014},  // InsertPage
                          {27342, 27342},  // DuplicatePage
                          {27352, 27352},  // InsertPageQuick
                          {27046, 27046},  // ModifyPage
                          {27504, 27504},  // drawInsertPage
                          {27506, 27506}}, // drawDuplicatePage
                         false);
            disableSlots(rSet, {{27062, 27062}}, true); // AnimationObjects
        }
        // Only the standard kind puts the check mark. On notes and handouts the layer mode has
        // been disabled above, and putting a value there could make it look available.
        if (rSet.GetItemState(SID_LAYERMODE) != QFX_ITEM_UNKNOWN)
            rSet.Put(QfxBoolItem(SID_LAYERMODE, rShell.IsLayerModeActive()));
        break;
    }
}

// With the text object bar up, the text tool (or the vertical or fitting text tool in use)
// shows checked and lends its image to the text tool box.
void getTextToolState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    constexpr ViewShellManager::ShellId TEXT_OBJECT_BAR = 23016;
    constexpr sal_uInt16 SID_TEXT_TOOLBOX = 10398;
    const std::shared_ptr<ViewShellManager> pManager =
        rShell.GetViewShellBase().GetViewShellManager();
    // The shell manager tells whether the text object bar is up. If it is not, no text tool is
    // marked here, whatever function is current.
    if (!pManager || !pManager->GetShell(TEXT_OBJECT_BAR))
        return;
    // The plain text tool is the default, used as well when the current function is not a text
    // tool at all, for instance when text is edited under the selection tool. Only the three
    // special tools named below replace it.
    sal_uInt16 nTool = SID_ATTR_CHAR;
    if (const FunctionReference xCurrent = rShell.GetCurrentFunction())
        if (const sal_uInt16 nSlot = xCurrent->GetSlotID(); nSlot == SID_TEXT_FITTOSIZE ||
                                                            nSlot == SID_TEXT_FITTOSIZE_VERTICAL ||
                                                            nSlot == SID_ATTR_CHAR_VERTICAL)
            nTool = nSlot;
    // The same slot goes into both items, so the checked tool and the image on the tool box button
    // agree.
    rSet.Put(QfxBoolItem(nTool, true));
    rSet.Put(TbxImageItem(SID_TEXT_TOOLBOX, nTool));
}

// The child windows show whether they are on; the colour bar shows the document's colours.
void getChildWindowState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    if (!pFrame)
        return;
    // Done with the state query because the colour window can be opened without toggleChildWindow,
    // and because the document's table may be wanted again. The helper does nothing when the bar
    // needs no table.
    supplyColorBar(rShell);
    // The list has to match the child windows that getMenuState keeps enabled. Only those asked
    // for get an item; the others would be put into the set for nothing.
    for (const sal_uInt16 nId :
         {SID_NAVIGATOR, LayerDialogChildWindow::ID, AnimationChildWindow::ID,
          videvur::MediaPlayer::ID, Qvx3DChildWindow::GetChildWindowId(), QvxColorChildWindow::ID,
          GalleryChildWindow::ID})
        if (rSet.GetItemState(nId) != QFX_ITEM_UNKNOWN)
            rSet.Put(QfxBoolItem(nId, pFrame->HasChildWindow(nId)));
}

// Vertical text needs the language options' Asian support; the thesaurus a text being edited
// in a language the system has one for.
void getLanguageDependentState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    // The four vertical tools go off together when the language options do not enable vertical
    // text. The option is read at each query, so a changed setting takes effect with the next
    // update.
    if (!QvtLanguageOptions().IsVerticalTextEnabled())
        for (const sal_uInt16 nVertical : {SID_DRAW_FONTWORK_VERTICAL, SID_DRAW_CAPTION_VERTICAL,
                                           SID_TEXT_FITTOSIZE_VERTICAL, SID_ATTR_CHAR_VERTICAL})
            rSet.DisableItem(nVertical);
    const View* pView = rShell.GetView();
    const bool bTextEdit = pView && pView->IsTextEdit();
    // The item state is tested first, so the language lookup runs only if the thesaurus was asked
    // for and not yet disabled. Outside a text edit the test below disables it without looking at
    // any language.
    if (rSet.GetItemState(SID_THESAURUS) == QFX_ITEM_DEFAULT && bTextEdit &&
        !FuThesaurus::IsLanguageSupported(rShell.GetDoc()->GetScriptLanguage(EE_CHAR_LANGUAGE)))
        rSet.DisableItem(SID_THESAURUS);
    if (!bTextEdit)
        rSet.DisableItem(SID_THESAURUS);
}

// What changes the document: the creation tools, inserts, attribute, object, page and layer
// commands, and the clipboard's and undo's changing commands. Viewing, selecting, copying,
// zooming, switching pages and the show stay.
bool changesDocument(sal_uInt16 nSlot)
{
    constexpr sal_uInt16 SID_FORMAT_PAINTBRUSH = 5715, SID_GLUE_EDIT_MODE = 27301;
    // These commands are named one by one because the group tests below are not relied on for
    // them. Copying is left out on purpose of the rule: it reads the document and does not change
    // it.
    for (const sal_uInt16 nChanging :
         {SID_DELETE, SID_CUT, SID_PASTE, SID_PASTE_SPECIAL, SID_CLIPBOARD_FORMAT_ITEMS, SID_UNDO,
          SID_REDO, SID_FORMAT_PAINTBRUSH, SID_GLUE_EDIT_MODE, SID_MODIFY_FIELD, SID_MODIFYPAGE,
          SID_ACTIONBUTTON, SID_CHANGEPOLYGON, SID_CHANGEBEZIER, SID_POLYGON_MORPHING})
        if (nSlot == nChanging)
            return true;
    // The two exceptions have to come before the group tests. Choosing the selection tool and
    // switching to another layer change only the view, so they stay usable even if one of the
    // groups counts them as its own.
    if (nSlot == SID_OBJECT_SELECT || nSlot == SID_SWITCHLAYER)
        return false;
    // Whole groups are judged at once, so a command added to one of them is withheld from
    // read-only documents without a change here. A group that only looks at the document must not
    // be entered.
    return DrawViewShell::IsDrawingToolBuilt(nSlot) || DrawViewShell::IsPointEditCommand(nSlot) ||
           DrawViewShell::IsSlideFunctionCommand(nSlot) ||
           DrawViewShell::IsPageFunctionCommand(nSlot) ||
           DrawViewShell::IsHeaderFooterCommand(nSlot) ||
           DrawViewShell::IsBitmapDepthCommand(nSlot) ||
           DrawViewShell::IsAttributeFunctionCommand(nSlot) ||
           DrawViewShell::IsOneShotCommand(nSlot) || DrawViewShell::IsObjectCommandBuilt(nSlot) ||
           DrawViewShell::IsFieldCommand(nSlot) ||
           DrawViewShell::IsExtrusionOrFontworkBarCommand(nSlot) ||
           DrawViewShell::IsScannerCommand(nSlot) || DrawViewShell::Is3DConversionCommand(nSlot) ||
           DrawViewShell::IsLayerCommand(nSlot) || IsTransformationOneShot(nSlot) ||
           FuEditGluePoints::IsGlueCommand(nSlot) || isPageCreation(nSlot);
}

// A read-only document is looked at, not changed: nothing that changes it is offered.
void getReadOnlyDocumentState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const QfxViewFrame* pFrame = rShell.GetViewFrame();
    const QfxObjectShell* pDocShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    if (!pDocShell || !pDocShell->IsReadOnly())
        return;
    QfxWhichIter aIter(rSet);
    // Only disables, and only what was asked for. It is the last step of getMenuState, so no other
    // step can put a state over it and offer a changing command again.
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        if (changesDocument(nWhich))
            rSet.DisableItem(nWhich);
}

// Builds the state in layers: first everything that is not built for this shell goes off, then
// each helper refines its own commands, and the read-only rule has the last word. A later step can
// overrule an earlier one on the same command, so a new step has to be placed with care.
void getMenuState(QfxShell& rShell, QfxItemSet& rSet)
{
    DrawViewShell* pShell = drawShell(rShell);
    if (!pShell)
    {
        slots::DisableAll(rSet);
        return;
    }
    QfxWhichIter aIter(rSet);
    // Each line of the condition names commands that are kept; only a command that none of them
    // names is disabled. Entries with a second condition, such as the glue commands, are kept only
    // while that condition holds. A command added to an execute handler stays grey until it is
    // named here.
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        if (nWhich != SID_UNDO && nWhich != SID_REDO && nWhich != SID_GETUNDOSTRINGS &&
            nWhich != SID_GETREDOSTRINGS && nWhich != SID_IMAP && nWhich != SID_BMPMASK &&
            nWhich != SID_CONTEXT && nWhich != SID_FONTWORK && !isPageCreation(nWhich) &&
            nWhich != SID_OBJECTRESIZE && nWhich != SID_AUTOSPELL_CHECK &&
            !DrawViewShell::IsHyperlinkCommand(nWhich) && !DrawViewShell::IsFieldCommand(nWhich) &&
            nWhich != SID_MODIFY_FIELD && nWhich != SID_MODIFYPAGE &&
            !DrawViewShell::IsDrawingToolBuilt(nWhich) &&
            !DrawViewShell::IsEditCommandBuilt(nWhich) &&
            !DrawViewShell::IsClipboardCommand(nWhich) && nWhich != SID_PASTE_SPECIAL &&
            nWhich != SID_CLIPBOARD_FORMAT_ITEMS && !DrawViewShell::IsPageSwitchCommand(nWhich) &&
            !(DrawViewShell::IsLayerCommand(nWhich) && pShell->GetLayerTabBar()) &&
            !DrawViewShell::IsSlideShowCommand(nWhich) && !DrawViewShell::IsZoomCommand(nWhich) &&
            !DrawViewShell::IsSlideFunctionCommand(nWhich) && nWhich != SID_THESAURUS &&
            nWhich != SpellDialogChildWindow::ID && nWhich != SID_NAVIGATOR &&
            nWhich != LayerDialogChildWindow::ID && !isToggledChildWindow(nWhich) &&
            !DrawViewShell::IsAttributeFunctionCommand(nWhich) && nWhich != SID_ACTIONBUTTON &&
            !(FuEditGluePoints::IsGlueCommand(nWhich) && currentGlueFunction(*pShell)) &&
            !(nWhich == SID_POLYGON_MORPHING && isMorphPossible(*pShell)) &&
            !(nWhich == SID_CHANGEPOLYGON && pShell->GetView() &&
              (pShell->GetView()->IsConvertToPolyObjPossible(false) ||
               isBitmapMarkedAlone(*pShell))) &&
            !(nWhich == SID_CHANGEBEZIER && pShell->GetView() &&
              pShell->GetView()->IsConvertToPathObjPossible(false)) &&
            !DrawViewShell::Is3DConversionCommand(nWhich) &&
            !DrawViewShell::Is3DEffectsCommand(nWhich) &&
            !(nWhich == SID_SAVEGRAPHIC && graphicMarkedAlone(*pShell)) &&
            !DrawViewShell::IsPageFunctionCommand(nWhich) &&
            !DrawViewShell::IsToolBoxGroup(nWhich) &&
            !DrawViewShell::IsMasterLayerCommand(nWhich) &&
            !DrawViewShell::IsObjectCommandBuilt(nWhich) && !IsTransformationOneShot(nWhich) &&
            !DrawViewShell::IsHeaderFooterCommand(nWhich) &&
            !DrawViewShell::IsExtrusionOrFontworkBarCommand(nWhich) && nWhich != SID_BEZIER_EDIT &&
            !DrawViewShell::IsOneShotCommand(nWhich) &&
            !DrawViewShell::IsMasterAndViewCommand(nWhich) && nWhich != SID_ORIGINAL_SIZE &&
            !DrawViewShell::IsBitmapDepthCommand(nWhich) &&
            !DrawViewShell::IsPointEditCommand(nWhich) &&
            !(DrawViewShell::IsScannerCommand(nWhich) && pShell->HasScannerManager()))
            rSet.DisableItem(nWhich);
    // From here on the helpers work on what the loop has left. Most test the item state and skip
    // commands that were not asked for.
    getLanguageDependentState(*pShell, rSet);
    getChildWindowState(*pShell, rSet);
    pShell->GetSelectionMenuState(rSet);
    getActionButtonState(*pShell, rSet);
    GetTransformationState(*pShell, rSet);
    pShell->GetGroupEnteringState(rSet);
    // Protected objects are not mirrored.
    if (const View* pView = pShell->GetView(); pView && !pView->IsMirrorAllowed(true, true))
        for (const sal_uInt16 nMirror : {SID_MIRROR_VERTICAL, SID_MIRROR_HORIZONTAL})
            rSet.DisableItem(nMirror);
    // Follows the selection and transformation states, so the mode commands are settled on top of
    // what the marked objects allow.
    pShell->GetModeSwitchingMenuState(rSet);
    getGlueState(*pShell, rSet);
    pShell->Get3DConversionState(rSet);
    // What the view does, for the status bar's context field.
    if (const View* pView = pShell->GetView())
        rSet.Put(QfxStringItem(SID_CONTEXT, pView->GetStatusText()));
    // Placed before the page kind, locked layer and slide show steps, because those may clear or
    // disable the tool boxes that get their images here.
    putToolBoxImages(*pShell, rSet);
    pShell->GetSlideFunctionState(rSet);
    pShell->GetAttributeFunctionState(rSet);
    // These four windows are not in getChildWindowState's list, so their check marks are set here.
    // The cast gives the list one element type, since the spelling window's identifier may be
    // declared with another.
    if (QfxViewFrame* pFrame = pShell->GetViewFrame())
        for (const sal_uInt16 nChild :
             {sal_uInt16(SpellDialogChildWindow::ID), SID_IMAP, SID_BMPMASK, SID_FONTWORK})
            if (rSet.GetItemState(nChild) != QFX_ITEM_UNKNOWN)
                rSet.Put(QfxBoolItem(nChild, pFrame->HasChildWindow(nChild)));
    pShell->GetCommonMenuState(rSet);
    pShell->GetDrawingToolState(rSet);
    pShell->GetPasteState(rSet);
    getZoomState(*pShell, rSet);
    // Runs after getActionButtonState so that on notes and handouts it can take away the check
    // mark that step may have put.
    getPageKindState(*pShell, rSet);
    getLayerCommandState(*pShell, rSet);
    getCutCopyBulletState(*pShell, rSet);
    getTextToolState(*pShell, rSet);
    getSpellOnlineState(*pShell, rSet);
    // Runs after getTextToolState, which may have marked a text tool as checked. On a locked or
    // hidden layer the creation tools are then cleared and disabled again.
    getLockedLayerState(*pShell, rSet);
    // What the installed modules cannot make is not offered; a missing spreadsheet is hidden.
    const QvtModuleOptions aModules;
    if (!aModules.IsKolv())
        rSet.Put(QfxVisibilityItem(SID_INSERT_SPREADSHEET, false));
    // A missing chart module disables its two commands but leaves them visible, while a missing
    // spreadsheet module hides the entry through a visibility item. Formula objects are treated
    // like charts.
    if (!aModules.IsChart())
        disableSlots(rSet,
                     {{SID_INSERT_DIAGRAM, SID_INSERT_DIAGRAM},
                      {SID_INSERT_DIAGRAM_QD, SID_INSERT_DIAGRAM_QD}},
                     false);
    if (!aModules.IsMath())
        rSet.DisableItem(SID_INSERT_MATH);
    // Follows the zoom, page and image steps, so that a running show can overrule what they
    // allowed. Moved before them, it would let their items reappear during the show.
    getSlideShowState(*pShell, rSet);
    getObjectKindState(*pShell, rSet);
    pShell->GetHyperlinkOnCursorState(rSet);
    getMasterLayerState(*pShell, rSet);
    pShell->GetMasterViewState(rSet);
    // Has to remain the last call: the steps above judge by selection, page and layer and do not
    // ask whether the document may be changed.
    getReadOnlyDocumentState(*pShell, rSet);
}
} // namespace

// The menus, bars and child windows the shell registers come with its views; none are built.
void DrawViewShell::InitInterface_Impl()
{
    // Each handler is bound under the full name by which the slot tables refer to it. The link is
    // made by text alone, so renaming a function here is free, while a changed string would no
    // longer meet its slots.
    slots::BindExecMember("qd::DrawViewShell::ExecuteControlCommands", &executeControlCommands);
    slots::BindStateMember("qd::DrawViewShell::GetControlState", &getControlState);
    slots::BindExecMember("qd::DrawViewShell::ExecuteEditAndViewCommands",
                          &executeEditAndViewCommands);
    slots::BindExecMember("qd::DrawViewShell::ExecuteTemporaryCommands", &executeTemporaryCommands);
    slots::BindExecMember("qd::DrawViewShell::ExecuteDrawingToolCommands",
                          &executeDrawingToolCommands);
    slots::BindStateMember("qd::DrawViewShell::GetAttributeState", &getAttributeState);
    // The short handlers are lambdas without captures, as they have to serve as plain functions.
    // Each casts the shell and calls one member. For a shell of another class they do nothing: the
    // state set is left alone and the request is neither done nor ignored.
    slots::BindStateMember("qd::DrawViewShell::GetOptionsBarState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetOptionsBarState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteOptionsBarCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteOptionsBarCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetMacroAttributeState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetMacroAttributeState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteAttributeCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteAttributeCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetMenuState", &getMenuState);
    slots::BindExecMember("qd::DrawViewShell::ExecuteNavigatorCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteNavigatorCommands(rReq);
                          });
    slots::BindExecMember("qd::DrawViewShell::ExecuteGalleryCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteGalleryCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetGalleryState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetGalleryState(rSet);
                           });
    // Binds the table commands, which are kept in a member of their own. It belongs to this same
    // pass, so that all names are bound when the interface is set up.
    InitTableInterface();
    slots::BindExecMember("qd::DrawViewShell::Execute3DCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->Execute3DCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetNavigatorState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (const DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetNavigatorState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteAnimatorCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteAnimatorCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetAnimatorState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (const DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetAnimatorState(rSet);
                           });
    slots::BindStateMember("qd::DrawViewShell::GetStatusBarState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetStatusBarState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteStatusBarCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteStatusBarCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetRulerState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetRulerState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteRulerCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteRulerCommands(rReq);
                          });
    // Search goes through free functions instead of a short lambda because it involves the
    // document shell and the spelling dialog, and a shell of another class has to end in Ignore or
    // in disabled commands.
    slots::BindExecMember("qd::DrawViewShell::ExecuteSearchCommands", &executeSearchCommands);
    slots::BindStateMember("qd::DrawViewShell::GetSearchState", &getSearchState);
    slots::BindStateMember("qd::DrawViewShell::GetSnapItemState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetSnapItemState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteBitmapMaskCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteBitmapMaskCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetBitmapMaskState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (const DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetBitmapMaskState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteFontWorkCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteFontWorkCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetFontWorkState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (const DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetFontWorkState(rSet);
                           });
    slots::BindExecMember("qd::DrawViewShell::ExecuteImageMapCommands",
                          [](QfxShell& rShell, QfxRequest& rReq)
                          {
                              if (DrawViewShell* pShell = drawShell(rShell))
                                  pShell->ExecuteImageMapCommands(rReq);
                          });
    slots::BindStateMember("qd::DrawViewShell::GetImageMapState",
                           [](QfxShell& rShell, QfxItemSet& rSet)
                           {
                               if (const DrawViewShell* pShell = drawShell(rShell))
                                   pShell->GetImageMapState(rSet);
                           });
}

namespace
{
// Slides and any kind not named give the standard type. The constructors call this before the view
// is built, so that the type is known to all that runs during construction.
ViewShell::ShellType shellTypeOf(PageKind eKind)
{
    switch (eKind)
    {
    case PK_NOTES:
        return ViewShell::ST_NOTES;
    case PK_HANDOUT:
        return ViewShell::ST_HANDOUT;
    default:
        return ViewShell::ST_IMPRESS;
    }
}

// The living draw view shells of the process. The format paintbrush belongs to them: the first
// one starts with an empty paintbrush, and a copy does not outlive the shell it was armed in.
std::mutex& drawShellCountMutex()
{
    // A static inside the function is built at the first call, and the language guarantees that
    // this happens once even with several threads. No order of start-up between source files has
    // to be kept.
    static std::mutex aMutex;
    return aMutex;
}
// Read and changed only while the mutex above is held.
sal_uInt32 nLivingDrawShells = 0;

void countDrawShellIn()
{
    const std::lock_guard<std::mutex> aGuard(drawShellCountMutex());
    // The old value is tested while the counter goes up: the first shell sees 0 and resets the
    // paintbrush, a second one sees 1 and leaves it alone. Once all shells are gone, the next one
    // is a first one again.
    if (nLivingDrawShells++ == 0)
        if (QdFormatClipboard* pClipboard = GetFormatClipboardSingleton(false))
            pClipboard->Reset();
}

void countDrawShellOut()
{
    {
        // The block ends the lock before the clipboard is touched, so only the counter is changed
        // under the mutex. Each call has to match one countDrawShellIn, since an unsigned counter
        // would wrap below 0.
        const std::lock_guard<std::mutex> aGuard(drawShellCountMutex());
        --nLivingDrawShells;
    }
    // The pointer can be null when there is no format clipboard, in which case nothing has to be
    // emptied. An empty clipboard is not reset again.
    if (QdFormatClipboard* pClipboard = GetFormatClipboardSingleton(false);
        pClipboard && pClipboard->IsFilled())
        pClipboard->Reset();
}
} // namespace

DrawViewShell::DrawViewShell(ViewShellBase& rBase, PageKind ePageKind)
    : ViewShell(rBase), mePageKind(ePageKind)
{
    // The type is set before constructDrawView, which loads the page, the tabs and the first tool.
    // The other constructor keeps the same order.
    SetShellType(shellTypeOf(ePageKind));
    constructDrawView();
}

DrawViewShell::DrawViewShell(QfxViewFrame* pFrame, ::Window* pParentWindow, ViewShellBase& rBase,
                             PageKind ePageKind)
    : ViewShell(pFrame, pParentWindow, rBase), mePageKind(ePageKind)
{
    SetShellType(shellTypeOf(ePageKind));
    constructDrawView();
}

DrawViewShell::DrawViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                             PageKind ePageKind, FrameView* pFrameView)
    : DrawViewShell(pFrame, pParentWindow, rBase, ePageKind)
{
    // The delegated constructor has finished by now, so the view, its tabs and the selection tool
    // exist when the frame view is connected.
    ConnectFrameView(pFrameView);
}

sal_uInt16 DrawViewShell::PrepareClose(bool bUI, bool bForBrowse)
{
    // The base is asked first: if it refuses, the open edit stays as it is and the person can go
    // on typing. Any answer other than 1 counts as a refusal and is returned as 0.
    if (ViewShell::PrepareClose(bUI, bForBrowse) != 1)
        return 0;
    // Whichever function opened the edit: an edit left open would lose what was typed.
    if (mpDrawView && mpDrawView->IsTextEdit())
        mpDrawView->QdrEndTextEdit();
    return 1;
}

void DrawViewShell::UIActivating(QfxInPlaceClient* pClient)
{
    // While an embedded object is active in place, the page and layer tabs are disabled, so the
    // page cannot be changed under it. UIDeactivated does the same steps in reverse order, with
    // the base called last.
    ViewShell::UIActivating(pClient);
    if (mpTabControl)
        mpTabControl->Disable();
    if (::Window* pLayers = GetLayerTabBar())
        pLayers->Disable();
}

void DrawViewShell::UIDeactivated(QfxInPlaceClient* pClient)
{
    // Each bar is tested on its own, because a shell without a parent window has no page tabs and
    // the layer tabs may be missing too.
    if (mpTabControl)
        mpTabControl->Enable();
    if (::Window* pLayers = GetLayerTabBar())
        pLayers->Enable();
    ViewShell::UIDeactivated(pClient);
}

void DrawViewShell::Activate(bool bIsMDIActivate)
{
    // The base runs first because the text edit listener added next depends on what it sets up.
    // The rest of the method concerns only the selection handed over from an outline view.
    ViewShell::Activate(bIsMDIActivate);
    // The base's events exist once the shell is on the frame's stack.
    listenToTextEdits();
    QdDrawDocument* pDoc = GetDoc();
    // Only while the form layer is set up for this shell as the frame's new main view.
    if (!pDoc || !pDoc->GetViewHandOver().bLastExitWasOutline || !IsDrawFlag())
        return;
    // The hand-over lives in the document, since the outline view that wrote it is gone by now.
    // The range it holds is selected in the slide pane, then set to 0 and the flag cleared.
    QdDrawDocument::ViewHandOver& rHandOver = pDoc->GetViewHandOver();
    slidesorter::services::SelectSlideRange(GetViewShellBase(), rHandOver.nRangeStart,
                                            rHandOver.nRangeEnd);
    rHandOver.nRangeStart = rHandOver.nRangeEnd = 0;
    // Taken up once: a later activation of this view (the form layer set up again) keeps the
    // selection the slide pane has by then.
    rHandOver.bLastExitWasOutline = false;
}

// Leaves in the document which slides were selected and which one was shown, for the next view of
// it. The destructor calls this while the document can still be reached.
void DrawViewShell::rememberSlideSelection() const
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return;
    // The slide pane's selection is the one a person made.
    slidesorter::services::SynchronizePageSelection(GetViewShellBase());
    QdDrawDocument::ViewHandOver& rHandOver = pDoc->GetViewHandOver();
    const sal_uInt16 nCount = pDoc->GetQdPageCount(PK_STANDARD);
    // The page count serves as the mark for nothing found, as no valid index reaches it. Comparing
    // with it later tells an empty selection from one that starts at slide 0.
    sal_uInt16 nFirstSelected = nCount;
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        // The range runs from the first to the last selected slide. With slides 2, 4 and 5
        // selected it becomes 2 to 5, and slide 3 lies inside it. With nothing selected the old
        // range values stay, and bOutlineSelection is then false.
        if (!pDoc->GetQdPage(i, PK_STANDARD)->IsSelected())
            continue;
        if (nFirstSelected == nCount)
        {
            nFirstSelected = i;
            rHandOver.nRangeStart = i;
        }
        rHandOver.nRangeEnd = i;
    }
    // Slides a person selected wait for an outline view to show them; the one slide shown is
    // no selection of text (a key typed would replace it all): the caret goes to its title.
    rHandOver.bOutlineSelection =
        nFirstSelected != nCount && rHandOver.nRangeEnd > rHandOver.nRangeStart;
    // A slide is taken from the view only in page mode, since a master is not a slide. For notes,
    // handouts and masters the first selected slide stands in, or slide 0 if there is none.
    const QdPage* pShown = GetEditMode() == EM_PAGE ? GetCurrentPage() : nullptr;
    if (mePageKind == PK_STANDARD && pShown)
        rHandOver.nSlide = sal_uInt16((pShown->GetPageNum() - 1) / 2);
    else
        rHandOver.nSlide = nFirstSelected == nCount ? 0 : nFirstSelected;
}

// Takes the shell down from the outside in: listeners and windows that could still call it go
// first, then the tab bars, then the functions, and the view last. The order of these steps
// matters more than it looks, since several of them still use the view.
DrawViewShell::~DrawViewShell()
{
    // The events are held weakly, so they may be gone before the shell is. The lock gives either a
    // usable pointer for the length of this statement or null, and then there is nothing to
    // remove.
    if (std::shared_ptr<tools::EventMultiplexer> pEvents = mpTextEditEvents.lock())
        pEvents->RemoveEventListener(LINK(this, DrawViewShell, OnTextEditEvent));
    DetachScanner();
    // The 3D effects window shows what this view marked: it forgets it.
    if (Qvx3DWin* p3DWin = Get3DEffectsWindow())
        p3DWin->DocumentReload();
    // Stops the document's mode notices before the rest is taken apart. A notice arriving later
    // would call documentModeChanged on a shell that is half gone.
    mpModeListener.reset();
    StopPresentationShownHere();
    // Needs the document, the current page and the slide pane's selection, so it comes before the
    // tabs and the view are released.
    rememberSlideSelection();
    if (mxClipEvtLstnr.is())
    {
        // The listener is removed from the window and its callback cleared before the reference is
        // dropped. Others may hold the listener as well, so it can live on, but it no longer calls
        // into this shell.
        mxClipEvtLstnr->AddRemoveListener(GetActiveWindow(), false);
        mxClipEvtLstnr->ClearCallbackLink();
        mxClipEvtLstnr.clear();
    }
    mpTabControl.reset();
    mpLayerTabBar.reset();
    // a layer dialog's tabs must not outlive the shell they show
    if (std::function<void()> fDetach = std::move(mfDetachLayerTabBar))
        fDetach();
    // Only a pointer to a bar that the layer dialog owns, so it is set to null and not deleted.
    mpAttachedLayerTabBar = nullptr;
    // The functions work on the view: they go first.
    DisposeFunctions();
    // The base holds a plain pointer to the view. It is set to null before mpDrawView deletes the
    // object, so nothing can reach a deleted view through GetView in between.
    SetView(nullptr);
    mpColorConfigListener.reset();
    mpDrawView.reset();
    countDrawShellOut();
}

namespace
{
// The page of the current frame's main view when it is a draw view of the document.
QdPage* currentDrawPageOf(const QdDrawDocument& rDoc)
{
    // Gives a page only when the current window's main view is a draw view of exactly this
    // document. Another document in front or an outline view as main view gives null, so callers
    // have to expect it.
    ViewShellBase* pBase = ViewShellBase::GetViewShellBase(QfxViewShell::Current());
    if (!pBase)
        return nullptr;
    std::shared_ptr<ViewShell> pMain = pBase->GetMainViewShell();
    if (pMain && pMain->IsA(DrawViewShell::StaticType()) && pMain->GetDoc() == &rDoc)
        return pMain->GetCurrentPage();
    return nullptr;
}

void applyLayerAttributesOf(QdDrawDocument& rDoc, QdrLayer* pLayer,
                            const QdLayerAttributes& rValues)
{
    // Does nothing if the document has no shell or if its active view is of another class, because
    // the cast of a null pointer is null as well.
    DrawDocShell* pDocShell = rDoc.GetDocSh();
    if (auto* pShell =
            dynamic_cast<DrawViewShell*>(pDocShell ? pDocShell->GetActiveViewShell() : nullptr))
        pShell->ApplyLayerAttributes(pLayer, rValues);
}
} // namespace

namespace
{
// The document shell whose read-only state the view follows: the frame's.
QfxObjectShell* modeSource(const DrawViewShell& rShell)
{
    // The frame's document shell is preferred. The document's own shell serves when there is no
    // frame yet, and null remains possible when neither exists, so callers test the result.
    if (QfxViewFrame* pFrame = rShell.GetViewFrame(); pFrame && pFrame->GetObjectShell())
        return pFrame->GetObjectShell();
    return rShell.GetDoc() ? rShell.GetDoc()->GetDocSh() : nullptr;
}
} // namespace

void DrawViewShell::constructDrawView()
{
    DocumentViewHooks& rHooks = GetDocumentViewHooks();
    // Every new shell stores the same two function addresses again, which changes nothing after
    // the first time. The functions find their shell when called, so no pointer to this shell
    // stays in the hooks.
    rHooks.mpCurrentDrawPage = &currentDrawPageOf;
    rHooks.mpApplyLayerAttributes = &applyLayerAttributesOf;
    // Comes before the early return for a missing document, because the destructor counts the
    // shell out in every case. Placed after it, a shell without a document would upset the count.
    countDrawShellIn();
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return;
    ::OutputDevice* pOut = GetActiveWindow();
    // With a document shell the fuller DrawView is made, otherwise the plain View. Both are kept
    // in the same member, so later code has to work with what View offers.
    if (DrawDocShell* pDocSh = pDoc->GetDocSh())
        mpDrawView = std::make_unique<DrawView>(*pDocSh, pOut, this);
    else
        mpDrawView = std::make_unique<View>(*pDoc, pOut, this);
    // The base has to know the view before the geometry, the tabs and the first tool are set up,
    // since those reach it through GetView.
    SetView(mpDrawView.get());
    setupPageGeometry();
    // Help for the kind of view: a drawing's, the notes', the handout's or the slides'. The
    // notes and the handout show every slide's layout at once: the start-up delay ends.
    const sal_uInt32 nHelpId = pDoc->GetDocumentType() == DOCUMENT_TYPE_DRAW ? 211
                               : mePageKind == PK_NOTES                      ? 27069
                               : mePageKind == PK_HANDOUT                    ? 27070
                                                                             : 203;
    // Tests the chosen number and not the page kind, so a drawing document with number 211 does
    // not end the delay even when it shows notes or a handout.
    if (nHelpId == 27069 || nHelpId == 27070)
        pDoc->StopWorkStartupDelay();
    SetHelpId(nHelpId);
    if (qd::Window* pWin = GetActiveWindow())
    {
        // The window gets the number twice, as text and as a number, so both ways of looking up
        // help give the same topic.
        pWin->SetHelpId(std::to_string(nHelpId));
        pWin->SetUniqueId(nHelpId);
    }
    // The tab bar stays hidden under the shell's window layout; its tabs follow the pages.
    if (GetParentWindow())
    {
        mpTabControl = std::make_unique<TabControl>(*this, GetParentWindow());
        mpTabControl->SetSplitHdl(LINK(this, DrawViewShell, OnTabSplitterMoved));
    }
    fillPageTabs();
    // The tabs have to be filled before one is made current. This call also shows the page in the
    // view, so the selection tool started below finds a page.
    SetCurrentPageTabId(mnCurrentTabId);
    readClipboardFormats();
    invalidatePasteSlots();
    // The first tool is started through the same path as a command from the menu, with a request
    // made for the purpose. From then on the shell has a current function.
    QfxRequest aReq(SID_OBJECT_SELECT, QFX_CALLMODE_SLOT, pDoc->GetItemPool());
    ExecuteDrawingTool(aReq);
    if (QfxObjectShell* pDocSh = modeSource(*this))
    {
        // The present state is stored before the listener exists, so the first notice is compared
        // with a real value and does not count as a change by mistake.
        mbReadOnly = pDocSh->IsReadOnly();
        mpModeListener = std::make_unique<DocShellModeListener>(*this, *pDocSh);
    }
}

DrawViewShell::DocShellModeListener::DocShellModeListener(DrawViewShell& rShell,
                                                          QfxBroadcaster& rDocShell)
    : mrShell(rShell)
{
    // Listening starts at construction and ends when the listener is destroyed. The shell owns it
    // and resets it early in its destructor, so the reference to the shell stays valid for as long
    // as notices can come.
    StartListening(rDocShell);
}

void DrawViewShell::DocShellModeListener::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    // The document shell sends hints of many kinds. The cast gives null for those that are not
    // simple hints, and of the simple ones only the mode change is passed on.
    const auto* pHint = PtrCast<QfxSimpleHint>(&rHint);
    if (pHint && pHint->GetId() == QFX_HINT_MODECHANGED)
        mrShell.documentModeChanged();
}

void DrawViewShell::documentModeChanged()
{
    const QfxObjectShell* pDocSh = modeSource(*this);
    if (!pDocSh)
        return;
    const bool bReadOnly = pDocSh->IsReadOnly();
    // The selection function takes the read-only state when it starts.
    if (bReadOnly && GetCurrentFunction() && GetCurrentFunction()->GetSlotID() == SID_OBJECT_SELECT)
    {
        // The selection tool is started anew to pick up the state, and this happens even if the
        // stored flag already says read-only. Other tools are left running, since only this one is
        // known by its slot here.
        QfxRequest aReq(SID_OBJECT_SELECT, QFX_CALLMODE_SLOT, GetDoc()->GetItemPool());
        ExecuteDrawingTool(aReq);
    }
    // The document can announce a mode change without a change in its read-only state. What
    // follows is then skipped, which spares a full update of all bindings.
    if (bReadOnly == mbReadOnly)
        return;
    mbReadOnly = bReadOnly;
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        // Form design mode is the opposite of read-only: a document that becomes read-only gets
        // its controls live, and one that becomes editable lets them be designed.
        const QfxBoolItem aDesignMode(FmFormShell::SID_FM_DESIGN_MODE, !bReadOnly);
        pFrame->GetDispatcher()->Execute(FmFormShell::SID_FM_DESIGN_MODE, QFX_CALLMODE_ASYNCHRON,
                                         {&aDesignMode});
        pFrame->GetBindings().InvalidateAll(false);
    }
}

// Brings the view in line with mnCurrentTabId and the edit mode. It can be called when nothing has
// changed: the page view is replaced only if it shows another page.
void DrawViewShell::showCurrentPage()
{
    if (!mpDrawView)
        return;
    // An open edit belongs to the page shown so far, so its text goes into the model before that
    // page leaves the view.
    if (mpDrawView->IsTextEdit())
        mpDrawView->QdrEndTextEdit();
    QdPage* pPage = GetCurrentPage();
    if (!pPage)
        mpDrawView->HideQdrPage();
    else if (const QdrPageView* pOld = mpDrawView->GetQdrPageView();
             !pOld || pOld->GetPage() != pPage)
    {
        // The layer states and help lines are the frame's and the kind's, not the page's:
        // they go through the frame view, where the frame's other shells meet them.
        FrameView* pFrameView = GetFrameView();
        // Saved before ShowQdrPage replaces the old page view. Nothing is written for the first
        // page, when there is no old view to take the states from.
        if (pOld && pFrameView)
            writeLayersAndLinesTo(*pFrameView);
        // A copy and not a reference, because the old page view no longer exists once the new page
        // is shown. It is used below only when there is no frame view to carry the lines across.
        const QdrHelpLineList aLines = pOld ? pOld->GetHelpLines() : QdrHelpLineList();
        QdrPageView* pNew = mpDrawView->ShowQdrPage(pPage);
        if (pNew && pOld && pFrameView)
            readLayersAndLinesFrom(*pFrameView);
        else if (pNew && !aLines.empty())
            pNew->SetHelpLines(aLines);
    }
    // Runs even when the page stayed the same or none is shown, so the painting follows a changed
    // edit mode too.
    setupPagePainting();
}

void DrawViewShell::SetCurrentPageTabId(sal_uInt16 nTabId)
{
    // Stored first, because showCurrentPage finds the page through this member. The identifier is
    // kept as given; GetCurrentPage deals with one that is out of range.
    mnCurrentTabId = nTabId;
    showCurrentPage();
    if (!mpTabControl || !GetDoc())
        return;
    // Pages made or removed elsewhere: the tabs follow before one becomes current.
    const sal_uInt16 nCount = GetEditMode() == EM_MASTERPAGE
                                  ? GetDoc()->GetMasterQdPageCount(mePageKind)
                                  : GetDoc()->GetQdPageCount(mePageKind);
    // Refilling is done only when the numbers differ. Pages that were merely reordered or renamed
    // keep the count and so do not cause it here.
    if (mpTabControl->GetPageCount() != nCount)
        fillPageTabs();
    mpTabControl->SetCurPageId(nTabId);
}

// Looks the page up at each call from the tab identifier, the edit mode and the page kind. Nothing
// is cached, so a page removed elsewhere does not leave a stale pointer behind.
QdPage* DrawViewShell::GetCurrentPage() const
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return nullptr;
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    const sal_uInt16 nCount =
        bMaster ? pDoc->GetMasterQdPageCount(mePageKind) : pDoc->GetQdPageCount(mePageKind);
    // Tab identifiers start at 1 and page indexes at 0. With five pages, tab 3 gives index 2,
    // while tabs 0 and 6 fall outside and give index 0. The test for at least 1 comes first, so
    // that 0 is not taken for a valid tab.
    const sal_uInt16 nIndex =
        mnCurrentTabId >= 1 && mnCurrentTabId - 1 < nCount ? sal_uInt16(mnCurrentTabId - 1) : 0;
    return bMaster ? pDoc->GetMasterQdPage(nIndex, mePageKind)
                   : pDoc->GetQdPage(nIndex, mePageKind);
}
} // namespace qd
