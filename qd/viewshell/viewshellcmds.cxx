// The document commands every view shell offers: undo and redo with a repeat count and their
// menu states, the creation and duplication of pages, and a page's name and layout.
#include <viewshell/viewshell.hxx>

#include <appframe/commonslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <slots/qdconstants.hxx>
#include <slots/editslots.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/pageformatundo.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/undoobjects.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellhint.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <shapekit/rulritem.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/undo.hxx>

#include <vector>

namespace qd
{
namespace
{
/** The drawing layer's graphic context: objects are marked, and all are graphics. */
bool isGraphicContext(const View* pView)
{
    // A missing view and an empty selection both give false, so the loop below cannot report an
    // empty selection as all graphics.
    const QdrMarkList* pMarks = pView ? &pView->GetMarkedObjectList() : nullptr;
    if (!pMarks || pMarks->GetMarkCount() == 0)
        return false;
    // One marked object of another class is enough for false: two graphics and a text shape are no
    // graphic context.
    for (sal_uInt32 i = 0; i < pMarks->GetMarkCount(); ++i)
        if (!dynamic_cast<const QdrGrafObj*>(pMarks->GetMark(i)->GetMarkedQdrObj()))
            return false;
    return true;
}

constexpr sal_uInt16 SID_IMAP = 10371;
constexpr sal_uInt16 SID_INSERTPAGE = 27014;
constexpr sal_uInt16 SID_DUPLICATE_PAGE = 27342;
constexpr sal_uInt16 SID_INSERT_MASTER_PAGE = 27431;
constexpr sal_uInt16 SID_INSERTPAGE_DRAW = 27504;
constexpr sal_uInt16 SID_DUPLICATE_PAGE_DRAW = 27506;
// These four ids are the complete argument set of the insert and modify page requests: name,
// layout, background visible, background objects visible.
constexpr sal_uInt16 ID_VAL_PAGENAME = 27225;
constexpr sal_uInt16 ID_VAL_WHATLAYOUT = 27226;
constexpr sal_uInt16 ID_VAL_ISPAGEBACK = 27227;
constexpr sal_uInt16 ID_VAL_ISPAGEOBJ = 27228;
constexpr sal_uInt16 STR_INSERTPAGE = 20035;
constexpr sal_uInt16 STR_INSERTPAGE_DRAW = 20034;
constexpr sal_uInt16 STR_DUPLICATE_PAGE = 20033;
constexpr sal_uInt16 STR_DUPLICATE_PAGE_DRAW = 20032;
// The highest layout number accepted when a page is created. Changing an existing page stops one
// lower, at LAST_MODIFIABLE_LAYOUT, so 32 is accepted by createOrDuplicatePage and ignored by
// ExecuteModifyPage.
constexpr sal_uInt32 LAST_ACCEPTED_LAYOUT = 32;
constexpr sal_uInt16 SID_SIZE_PAGE = 10100; // ZoomPage
constexpr sal_uInt16 ASPECT_CONTENT = 1;
constexpr sal_uInt16 ID_VAL_PANEL_SHOW = 27230;
constexpr sal_uInt16 ID_VAL_PANEL_ID = 27249;
constexpr sal_uInt32 LAYOUT_PANEL = 2;
constexpr sal_uInt32 LAST_MODIFIABLE_LAYOUT = 31;
constexpr sal_uInt16 STR_UNDO_MODIFY_PAGE_LIST = 20350;
// Used for a new page when neither the request, the caller nor a template page supplies a layout.
constexpr AutoLayout DEFAULT_STANDARD_LAYOUT = AutoLayout(20);
constexpr AutoLayout DEFAULT_NOTES_LAYOUT = AutoLayout(21);

// The count travels in an item whose id is the command's own slot. Without it the command runs
// once; an explicit 0 is returned as 0 and makes undo and redo do nothing.
sal_uInt16 repeatCount(const QfxRequest& rReq)
{
    if (const QfxUInt16Item* pCount = rReq.GetArg<QfxUInt16Item>(rReq.GetSlot()))
        return pCount->GetValue();
    return 1;
}

// Keeps the manager's own order, in which index 0 is the action that the next undo or redo would
// take.
std::vector<rtl::OUString> comments(const QfxUndoManager& rManager, bool bUndo)
{
    std::vector<rtl::OUString> aList;
    const sal_uInt16 nCount = bUndo ? rManager.GetUndoActionCount() : rManager.GetRedoActionCount();
    for (sal_uInt16 n = 0; n < nCount; ++n)
        aList.push_back(bUndo ? rManager.GetUndoActionComment(n)
                              : rManager.GetRedoActionComment(n));
    return aList;
}
void showLayoutPanel(QfxViewFrame* pFrame)
{
    if (QfxDispatcher* pDispatcher = pFrame ? pFrame->GetDispatcher() : nullptr)
    {
        const QfxBoolItem aShow(ID_VAL_PANEL_SHOW, true);
        const QfxUInt32Item aPanel(ID_VAL_PANEL_ID, LAYOUT_PANEL);
        // The call is asynchronous, so the panel opens after the running command has returned.
        pDispatcher->Execute(SID_TASK_PANE_SHOW_PANEL, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD,
                             {&aShow, &aPanel});
    }
}
} // namespace

void ViewShell::ExecuteUndo(QfxRequest& rReq)
{
    const sal_uInt16 nCount = repeatCount(rReq);
    // A count of zero skips the manager altogether, but the bindings are still refreshed and the
    // request is still marked done.
    QfxUndoManager* pManager = nCount ? GetActiveUndoManager() : nullptr;
    if (pManager)
    {
        // All or nothing: with three actions on the stack, a count of 2 undoes two and a count of
        // 5 undoes none. The loop asks for the count again on each pass, because running an action
        // may itself change the stack.
        if (pManager->GetUndoActionCount() >= nCount)
            for (sal_uInt16 n = 0; n < nCount && pManager->GetUndoActionCount(); ++n)
                pManager->Undo();
        // The undone steps may have changed the tab stops that the ruler displays, so their state
        // is fetched again.
        if (mbHasRuler)
            Invalidate(SID_ATTR_TABSTOP);
    }
    // An undone action can affect the state of many commands, so all bindings are invalidated
    // rather than a chosen few.
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().InvalidateAll(false);
    rReq.Done();
}

// The mirror of ExecuteUndo on the redo stack, with the same rule that a count larger than the
// stack changes nothing. Keep the two in step.
void ViewShell::ExecuteRedo(QfxRequest& rReq)
{
    const sal_uInt16 nCount = repeatCount(rReq);
    QfxUndoManager* pManager = nCount ? GetActiveUndoManager() : nullptr;
    if (pManager)
    {
        if (pManager->GetRedoActionCount() >= nCount)
            for (sal_uInt16 n = 0; n < nCount && pManager->GetRedoActionCount(); ++n)
                pManager->Redo();
        if (mbHasRuler)
            Invalidate(SID_ATTR_TABSTOP);
    }
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().InvalidateAll(false);
    rReq.Done();
}

// Gives every page of ePageKind and its masters the new size, borders (all -1: kept),
// orientation, paper bin and background flag as one undo group, scaling their objects
// with bScaleAll, and redoes the masters' layout areas; the view follows.
void ViewShell::SetupViewAreaAroundPage(const Size& rPageSize, bool bRepaint)
{
    const long nWidth = rPageSize.Width();
    const long nHeight = rPageSize.Height();
    // The view is three pages wide and two high, with the page in its middle. A page of 28000 by
    // 21000 gives an origin of (28000, 10500) and a size of 84000 by 42000: one page width free on
    // the left and right, half a page height above and below.
    const Point aViewOrigin(nWidth, nHeight / 2);
    const Size aViewSize(3 * nWidth, 2 * nHeight);
    SetupWindowGeometry(aViewOrigin, aViewSize, Point(-1, -1), bRepaint);
    // An embedded document's area is where its visible area starts.
    Point aVisAreaPos;
    QdDrawDocument* pDoc = GetDoc();
    if (DrawDocShell* pDocShell = pDoc ? pDoc->GetDocSh() : nullptr;
        pDocShell && pDocShell->GetCreateMode() == 0)
        aVisAreaPos = pDocShell->GetVisArea(ASPECT_CONTENT).TopLeft();
    // The work area is the same rectangle in page coordinates, so its corner is the negative
    // origin, moved further by the visible area's start. With the numbers above and no such offset
    // it begins at (-28000, -10500).
    if (View* pView = GetView())
        pView->SetWorkArea(Rectangle(Point() - aVisAreaPos - aViewOrigin, aViewSize));
}

void ViewShell::ChangePageFormat(PageKind ePageKind, const Size& rNewSize, sal_Int32 nLeft,
                                 sal_Int32 nRight, sal_Int32 nUpper, sal_Int32 nLower,
                                 bool bScaleAll, sal_uInt16 nOrientation, sal_uInt16 nPaperBin,
                                 bool bBackgroundFullSize)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return;
    // The four borders are one set: -1 for all of them keeps them.
    const bool bBorders = nLeft >= 0 || nRight >= 0 || nUpper >= 0 || nLower >= 0;
    // A width of zero or less means that the page size is kept.
    const bool bSize = rNewSize.Width() > 0;

    // Owned by this method until the end, where it either passes to the undo manager or is
    // deleted.
    auto* pGroup = new QdUndoGroup(pDoc);
    pGroup->SetComment(QdResId(STR_UNDO_CHANGE_PAGEFORMAT).toString());
    // Opens a bracket that the matching HINT_PAGE_RESIZE_END closes. A return added in between
    // would leave listeners waiting for the end.
    GetViewShellBase().Broadcast(ViewShellHint(ViewShellHint::HINT_PAGE_RESIZE_START));

    // The page changed last supplies the size and borders for the view afterwards. It stays null
    // when the document has neither masters nor pages of this kind.
    QdPage* pLast = nullptr;
    auto change = [&](QdPage& rPage)
    {
        // The old format has to be read before the setters below run, since the undo action stores
        // both states. Starting the new format as a copy keeps the values that are not being
        // changed.
        const QdPageFormat aOld = QdPageFormat::Of(rPage);
        QdPageFormat aNew = aOld;
        if (bSize)
            aNew.maSize = rNewSize;
        if (bBorders)
        {
            aNew.mnLeft = nLeft;
            aNew.mnRight = nRight;
            aNew.mnUpper = nUpper;
            aNew.mnLower = nLower;
        }
        aNew.mbScaleObjects = bScaleAll;
        aNew.mnOrientation = nOrientation;
        aNew.mnPaperBin = nPaperBin;
        aNew.mbBackgroundFullSize = bBackgroundFullSize;
        pGroup->AddAction(new QdPageFormatUndoAction(pDoc, &rPage, aOld, aNew));
        // The objects are scaled while the page still has its old size and borders; the setters
        // follow. If just one of size and borders changes, aNew supplies the old value for the
        // other.
        if (bSize || bBorders)
            rPage.ScaleObjects(aNew.maSize,
                               Rectangle(aNew.mnLeft, aNew.mnUpper, aNew.mnRight, aNew.mnLower),
                               bScaleAll);
        if (bSize)
            rPage.SetSize(rNewSize);
        if (bBorders)
            rPage.SetBorder(nLeft, nUpper, nRight, nLower);
        rPage.SetOrientation(nOrientation);
        rPage.SetPaperBin(nPaperBin);
        rPage.SetBackgroundFullSize(bBackgroundFullSize);
        pLast = &rPage;
    };
    // Masters come before the pages that use them, so the pages are laid out again when their
    // masters already have the new format.
    for (sal_uInt16 i = 0; i < pDoc->GetMasterQdPageCount(ePageKind); ++i)
    {
        QdPage* pMaster = pDoc->GetMasterQdPage(i, ePageKind);
        change(*pMaster);
        // The notes master with the same index is laid out again too, though its own size and
        // borders stay as they are.
        if (ePageKind == PK_STANDARD)
            if (QdPage* pNotesMaster = pDoc->GetMasterQdPage(i, PK_NOTES))
                pNotesMaster->CreateTitleAndLayout();
        pMaster->CreateTitleAndLayout();
    }
    for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(ePageKind); ++i)
    {
        QdPage* pPage = pDoc->GetQdPage(i, ePageKind);
        change(*pPage);
        if (ePageKind == PK_STANDARD)
            if (QdPage* pNotes = pDoc->GetQdPage(i, PK_NOTES))
                pNotes->SetAutoLayout(pNotes->GetAutoLayout());
        // Setting the layout a page already has makes it arrange its layout areas again for the
        // new format.
        pPage->SetAutoLayout(pPage->GetAutoLayout());
    }
    // A change of the standard pages also affects the handout, so its areas are rebuilt for both
    // kinds.
    if (ePageKind == PK_STANDARD || ePageKind == PK_HANDOUT)
        if (QdPage* pHandout = pDoc->GetQdPage(0, PK_HANDOUT))
            pHandout->CreateTitleAndLayout(true);

    QfxViewFrame* pFrame = GetViewFrame();
    // This is the document's undo manager, not the active one that ExecuteUndo uses, because a
    // page format belongs to the document.
    QfxUndoManager* pManager =
        pFrame && pFrame->GetObjectShell() ? pFrame->GetObjectShell()->GetUndoManager() : nullptr;
    if (pManager)
        pManager->AddUndoAction(pGroup);
    else
        delete pGroup; // nobody could undo it

    // Done after all pages are changed, so that the view is set up once, for the final size.
    if (pLast)
        SetupViewAreaAroundPage(pLast->GetSize(), true);
    UpdateScrollBars();
    if (View* pView = GetView(); pView && pLast && pView->GetQdrPageView())
        pView->GetQdrPageView()->SetPageOrigin(Point(pLast->GetLftBorder(), pLast->GetUppBorder()));
    if (pFrame)
    {
        pFrame->GetBindings().Invalidate(SID_RULER_NULL_OFFSET);
        // Asynchronous, so the zoom to the page happens after this method has finished with the
        // geometry.
        pFrame->GetDispatcher()->Execute(SID_SIZE_PAGE,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
    }
    GetViewShellBase().Broadcast(ViewShellHint(ViewShellHint::HINT_PAGE_RESIZE_END));
}

void ViewShell::GetCommonMenuState(QfxItemSet& rSet)
{
    // May be null. The string lists are then left without a state, while undo and redo are
    // disabled.
    QfxUndoManager* pManager = GetActiveUndoManager();
    QfxWhichIter aIter(rSet);
    // The item set holds just the commands being asked about, and a which id of 0 ends the
    // iteration.
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        switch (nWhich)
        {
        case SID_GETUNDOSTRINGS:
        case SID_GETREDOSTRINGS:
        {
            if (!pManager)
                break;
            const bool bUndo = nWhich == SID_GETUNDOSTRINGS;
            std::vector<rtl::OUString> aList = comments(*pManager, bUndo);
            if (aList.empty())
                rSet.DisableItem(nWhich);
            else
                rSet.Put(QfxStringListItem(nWhich, std::move(aList)));
            break;
        }
        case SID_UNDO:
        case SID_REDO:
        {
            const bool bUndo = nWhich == SID_UNDO;
            if (!pManager ||
                (bUndo ? pManager->GetUndoActionCount() : pManager->GetRedoActionCount()) == 0)
                rSet.DisableItem(nWhich);
            else
                // The framework's "Undo: "/"Redo: " prefix is its own text; the menu shows
                // the action's comment.
                rSet.Put(QfxStringItem(nWhich, bUndo ? pManager->GetUndoActionComment(0)
                                                     : pManager->GetRedoActionComment(0)));
            break;
        }
        case SID_IMAP:
            // Outside the graphic context the editor has nothing to edit.
            if (!isGraphicContext(GetView()))
                rSet.DisableItem(nWhich);
            break;
        default:
            break;
        }
    }
}

QdPage* ViewShell::CreateOrDuplicatePage(QfxRequest& rRequest, PageKind ePageKind, QdPage* pPage)
{
    // The null layout tells the shared method that the caller has no preference, so the template
    // page's layout is used when the request has no arguments.
    return createOrDuplicatePage(rRequest, ePageKind, pPage, nullptr);
}

QdPage* ViewShell::CreateOrDuplicatePageWithLayout(QfxRequest& rRequest, PageKind ePageKind,
                                                   QdPage* pPage, AutoLayout eLayout)
{
    // The address of the parameter is enough, since the layout is only read during this call.
    return createOrDuplicatePage(rRequest, ePageKind, pPage, &eLayout);
}

// Inserts a new slide (or a copy of pPage for the duplicate command) with its notes page after
// pPage, taking layout, names and background flags from the request's arguments or, without
// them, from the template page and pLayout; returns the new page, or null (a request with
// unusable arguments is ignored).
QdPage* ViewShell::createOrDuplicatePage(QfxRequest& rRequest, PageKind ePageKind, QdPage* pPage,
                                         const AutoLayout* pLayout)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return nullptr;
    const sal_uInt16 nSlot = rRequest.GetSlot();
    QdPage* pTemplatePage = pPage;
    // Without a page to follow, the first page of the kind serves as the model. pPage itself stays
    // null, and the insertion below uses that to tell the two cases apart.
    if (!pTemplatePage && pDoc->GetQdPageCount(ePageKind) > 0)
        pTemplatePage = pDoc->GetQdPage(0, ePageKind);

    AutoLayout eStandardLayout = DEFAULT_STANDARD_LAYOUT;
    AutoLayout eNotesLayout = DEFAULT_NOTES_LAYOUT;
    rtl::OUString aStandardName;
    rtl::OUString aNotesName;
    bool bBackground = true;
    bool bBackgroundObjects = true;

    const QfxItemSet* pArgs = rRequest.GetArgs();
    // Without arguments, the layouts come from the caller and the template page, the names stay
    // empty and both background flags stay true.
    if (!pArgs || pArgs->Count() == 0)
    {
        if (pLayout && nSlot != SID_DUPLICATE_PAGE)
            showLayoutPanel(GetViewFrame());
        pDoc->StopWorkStartupDelay();
        // A template counts for each document type when the caller gave no layout, but only for
        // presentations when one was given. Otherwise the default layouts 20 and 21 remain.
        const bool bTakeTemplate =
            pTemplatePage && (!pLayout || pDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS);
        if (bTakeTemplate)
        {
            if (!pLayout)
                eStandardLayout = pTemplatePage->GetAutoLayout();
            else if (nSlot == SID_INSERTPAGE_QUICK && *pLayout == 0)
                eStandardLayout = AutoLayout(1);
            else
                eStandardLayout = *pLayout;
            // The notes layout follows the template's notes page even when the caller chose the
            // layout of the slide.
            if (QdPage* pNotes = NotesPageOf(*pDoc, *pTemplatePage))
                eNotesLayout = pNotes->GetAutoLayout();
        }
    }
    else
    {
        const auto* pName = rRequest.GetArg<QfxStringItem>(ID_VAL_PAGENAME);
        // This pLayout hides the parameter of the same name: once a request has arguments, its
        // layout item counts and the caller's layout is not consulted.
        const auto* pLayout = rRequest.GetArg<QfxUInt32Item>(ID_VAL_WHATLAYOUT);
        const auto* pBack = rRequest.GetArg<QfxBoolItem>(ID_VAL_ISPAGEBACK);
        const auto* pObj = rRequest.GetArg<QfxBoolItem>(ID_VAL_ISPAGEOBJ);
        // Four arguments of the right types, and a layout the document knows; anything else
        // leaves the document as it is.
        if (pArgs->Count() != 4 || !pName || !pLayout || !pBack || !pObj ||
            pLayout->GetValue() > LAST_ACCEPTED_LAYOUT)
        {
            ActivateOldFunction();
            rRequest.Ignore();
            return nullptr;
        }
        // Placed after the check, so an ignored request does not touch the start-up delay.
        pDoc->StopWorkStartupDelay();
        // The layout argument belongs to the kind of page being edited. For a notes request it
        // sets the notes layout, and the slide keeps the default one.
        if (ePageKind == PK_NOTES)
            eNotesLayout = AutoLayout(pLayout->GetValue());
        else
        {
            aStandardName = pName->GetValue();
            eStandardLayout = AutoLayout(pLayout->GetValue());
        }
        bBackground = pBack->GetValue();
        bBackgroundObjects = pObj->GetValue();
    }

    const bool bDuplicate = nSlot == SID_DUPLICATE_PAGE || nSlot == SID_DUPLICATE_PAGE_DRAW;
    const bool bImpress = pDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS;
    const sal_uInt16 nComment = bImpress
                                    ? (bDuplicate ? STR_DUPLICATE_PAGE : STR_INSERTPAGE)
                                    : (bDuplicate ? STR_DUPLICATE_PAGE_DRAW : STR_INSERTPAGE_DRAW);
    // Everything up to EndUndo forms one undo step. The code in between must not return early, or
    // the group would stay open.
    pDoc->BegUndo(QdResId(nComment).toString());

    // 0xFFFF stands for no new page. It remains when the slot is none of those below or when there
    // is no page to duplicate.
    sal_uInt16 nNewPageIndex = 0xFFFF;
    switch (nSlot)
    {
    case SID_INSERTPAGE:
    case SID_INSERTPAGE_QUICK:
    case SID_INSERT_MASTER_PAGE:
    case SID_INSERTPAGE_DRAW:
        // Three ways to insert: after the given page, into a document without pages of this kind,
        // or modelled on the first page when the caller named none.
        if (pPage)
            nNewPageIndex =
                pDoc->InsertNewSlide(*pPage, ePageKind, aStandardName, aNotesName, eStandardLayout,
                                     eNotesLayout, bBackground, bBackgroundObjects);
        else if (!pTemplatePage)
        {
            // With no page to copy from, the document builds its initial set of pages, and the
            // first of them is reported as the new one.
            pDoc->CreateFirstPages();
            nNewPageIndex = 0;
        }
        else
        {
            nNewPageIndex = pDoc->InsertNewSlide(*pTemplatePage, ePageKind, aStandardName,
                                                 aNotesName, eStandardLayout, eNotesLayout,
                                                 bBackground, bBackgroundObjects);
            // Exactly the new page is selected and moved to the front.
            for (sal_uInt16 n = 0; n < pDoc->GetQdPageCount(PK_STANDARD); ++n)
                pDoc->GetQdPage(n, PK_STANDARD)->SetSelected(n == nNewPageIndex);
            if (nNewPageIndex != 0xFFFF)
            {
                // Here 0xFFFF is the target position and means before the first page, so the new
                // page's index becomes 0 whatever it was before.
                pDoc->MoveSelectedPages(0xFFFF);
                nNewPageIndex = 0;
            }
        }
        break;
    case SID_DUPLICATE_PAGE:
    case SID_DUPLICATE_PAGE_DRAW:
        if (QdPage* pSource = pPage ? pPage : pTemplatePage)
            nNewPageIndex = pDoc->DuplicateSlide(*pSource, ePageKind, aStandardName, aNotesName,
                                                 eStandardLayout, eNotesLayout, bBackground,
                                                 bBackgroundObjects);
        break;
    default:
        break;
    }

    // The index is looked up among the standard pages even for a notes request, since the slide
    // and its notes page share one index.
    QdPage* pNewPage =
        nNewPageIndex != 0xFFFF ? pDoc->GetQdPage(nNewPageIndex, PK_STANDARD) : nullptr;
    // The undo actions are added once the pages stand at their final positions, after a possible
    // move to the front.
    if (pNewPage && pDoc->IsUndoEnabled())
    {
        pDoc->AddUndo(pDoc->GetQdrUndoFactory().CreateUndoNewPage(*pNewPage));
        if (QdPage* pNotes = pDoc->GetQdPage(nNewPageIndex, PK_NOTES))
            pDoc->AddUndo(pDoc->GetQdrUndoFactory().CreateUndoNewPage(*pNotes));
    }
    pDoc->EndUndo();
    return pNewPage;
}

// Renames the page and gives it the layout and background flags of the request. A layout alone
// (beside the page's name or the new-presentation flag) changes only the layout; a request
// without a layout shows the layout panel, and an unusable request is ignored.
void ViewShell::Implementation::ExecuteModifyPage(QfxRequest& rRequest, QdPage* pPage,
                                                  PageKind ePageKind)
{
    QdDrawDocument* pDoc = mrViewShell.GetDoc();
    QfxViewFrame* pFrame = mrViewShell.GetViewFrame();
    const QfxItemSet* pArgs = rRequest.GetArgs();
    const sal_uInt16 nArgs = pArgs ? pArgs->Count() : 0;
    bool bIgnored = false;
    // Looked up before anything else, because the presence of a layout decides between showing the
    // panel and changing the page.
    const auto* pLayout = rRequest.GetArg<QfxUInt32Item>(ID_VAL_WHATLAYOUT);
    if (pPage && pDoc)
    {
        // Few arguments and no layout means that the user still has to choose. Three or more
        // arguments without a layout go on to the check below and are ignored.
        if (nArgs <= 2 && !pLayout)
            showLayoutPanel(pFrame);
        else
        {
            const auto* pNameArg = rRequest.GetArg<QfxStringItem>(ID_VAL_PAGENAME);
            const auto* pBack = rRequest.GetArg<QfxBoolItem>(ID_VAL_ISPAGEBACK);
            const auto* pObj = rRequest.GetArg<QfxBoolItem>(ID_VAL_ISPAGEOBJ);
            const BackgroundLayerIds aIds = BackgroundLayerIds::Of(*pDoc);
            // Read from the page before the handout case below may replace it with the handout
            // master.
            const SetOfByte aShown = VisibleMasterLayersOf(*pPage);
            // One or two arguments including a layout are the short form: name and background
            // flags then keep the page's present values.
            const bool bLayoutOnly = nArgs <= 2;
            // A new presentation's own setup says with this flag whether it is an edit: a
            // document made empty stays unchanged, with nothing to undo.
            const auto* pEdit = rRequest.GetArg<QfxBoolItem>(SID_MODIFYPAGE);
            // False only for the short form with the flag present and false. A full request of
            // four arguments is an edit in any case.
            const bool bEdit = !bLayoutOnly || !pEdit || pEdit->GetValue();
            // Remembered now because the steps below may mark the document as changed, and a call
            // that is no edit has to restore this state at the end.
            const bool bWasChanged = pDoc->IsChanged();
            const rtl::OUString aName = pNameArg      ? pNameArg->GetValue()
                                        : bLayoutOnly ? pPage->GetName()
                                                      : rtl::OUString();
            // A missing flag falls back to what the page shows now, so a layout alone does not
            // switch the background on or off.
            const bool bBackground = pBack ? pBack->GetValue() : aShown.IsSet(aIds.nBackground);
            const bool bObjects = pObj ? pObj->GetValue() : aShown.IsSet(aIds.nBackgroundObjects);
            // Four arguments of the right types, or a layout alone, and a layout a page can
            // take; anything else leaves the page as it is.
            if (!pLayout || (!bLayoutOnly && (nArgs != 4 || !pNameArg || !pBack || !pObj)) ||
                pLayout->GetValue() > LAST_MODIFIABLE_LAYOUT)
                bIgnored = true;
            else
            {
                const AutoLayout eLayout = AutoLayout(pLayout->GetValue());
                const bool bHandout = ePageKind == PK_HANDOUT;
                // Handout layouts are kept on the master, so from here on the master takes the
                // place of the page in the undo actions and the layout call.
                if (bHandout)
                    if (QdPage* pHandoutMaster = pDoc->GetMasterQdPage(0, PK_HANDOUT))
                        pPage = pHandoutMaster;
                // Stays null for a call that is no edit, and every undo step below is then skipped
                // together.
                QfxUndoManager* pManager = bEdit && pFrame && pFrame->GetObjectShell()
                                               ? pFrame->GetObjectShell()->GetUndoManager()
                                               : nullptr;
                const rtl::OUString aComment = QdResId(STR_UNDO_MODIFY_PAGE_LIST).toString();
                if (pManager)
                {
                    // Opens one list action for the whole change, closed by LeaveListAction under
                    // the same condition. The modify action is created before the page is touched,
                    // so it can still read the old state.
                    pManager->EnterListAction(aComment, aComment);
                    pManager->AddUndoAction(new ModifyPageUndoAction(
                        pManager, pDoc, pPage, aName, eLayout, bBackground, bObjects));
                }
                // The marks are removed before the new layout rearranges the page's objects.
                if (View* pView = mrViewShell.GetView())
                    pView->UnmarkAllObj();

                if (bHandout)
                    pPage->SetAutoLayout(eLayout, true);
                else
                {
                    // The name is set only when it differs, and a standard page passes it on to
                    // its notes page so that the two stay alike.
                    if (pPage->GetName() != aName)
                    {
                        pPage->SetName(aName);
                        if (ePageKind == PK_STANDARD)
                            if (QdPage* pNotes = NotesPageOf(*pDoc, *pPage))
                                pNotes->SetName(aName);
                    }
                    pPage->SetAutoLayout(eLayout, true);
                    // Starting from the layers shown before keeps the others as they were; only
                    // the two background layers take the new flags.
                    SetOfByte aVisible = aShown;
                    aVisible.Set(aIds.nBackground, bBackground);
                    aVisible.Set(aIds.nBackgroundObjects, bObjects);
                    pPage->TRG_SetMasterPageVisibleLayers(aVisible);
                }
                // Asynchronous, so the page switch runs once the undo list below is closed.
                if (pFrame && pFrame->GetDispatcher())
                    pFrame->GetDispatcher()->Execute(SID_SWITCHPAGE,
                                                     QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
                if (pManager)
                {
                    // Added last, when the objects already have the positions and sizes of the new
                    // layout.
                    pManager->AddUndoAction(new qd::UndoAutoLayoutPosAndSize(*pPage));
                    pManager->LeaveListAction();
                }
                // An edit marks the document as changed. Otherwise the earlier state returns: an
                // unchanged document stays unchanged, and a changed one does not lose its mark.
                pDoc->SetChanged(bEdit || bWasChanged);
            }
        }
    }
    mrViewShell.ActivateOldFunction();
    // Showing the panel counts as done, and so does a call without a page or document; just the
    // unusable arguments set bIgnored.
    if (bIgnored)
        rRequest.Ignore();
    else
        rRequest.Done();
}

// Changes only the layout by wrapping it in a complete modify request that repeats the page's
// present name and background flags. Undo, the layout limit and the page switch thus work as for a
// request from outside.
void ViewShell::Implementation::ApplyLayoutToPage(QdPage* pPage, AutoLayout eLayout)
{
    QfxViewFrame* pFrame = mrViewShell.GetViewFrame();
    QdDrawDocument* pDoc = mrViewShell.GetDoc();
    // The dispatcher is needed even though nothing is dispatched here, because its item pool
    // serves the request.
    if (!pPage || !pDoc || !pFrame || !pFrame->GetDispatcher())
        return;
    const BackgroundLayerIds aIds = BackgroundLayerIds::Of(*pDoc);
    const SetOfByte aVisible = VisibleMasterLayersOf(*pPage);
    QfxRequest aRequest(SID_MODIFYPAGE, QFX_CALLMODE_SYNCHRON, pFrame->GetDispatcher()->GetPool());
    // All four arguments are supplied on purpose: ExecuteModifyPage takes a request with more than
    // two arguments only when it has exactly these.
    aRequest.AppendItem(QfxStringItem(ID_VAL_PAGENAME, pPage->GetName()));
    aRequest.AppendItem(QfxUInt32Item(ID_VAL_WHATLAYOUT, sal_uInt32(eLayout)));
    aRequest.AppendItem(QfxBoolItem(ID_VAL_ISPAGEBACK, aVisible.IsSet(aIds.nBackground)));
    aRequest.AppendItem(QfxBoolItem(ID_VAL_ISPAGEOBJ, aVisible.IsSet(aIds.nBackgroundObjects)));
    // Called directly rather than through the dispatcher, so the layout is in place when this
    // method returns. The page's own kind is passed on, which sends a handout page to the master
    // branch.
    ExecuteModifyPage(aRequest, pPage, pPage->GetPageKind());
}
} // namespace qd
