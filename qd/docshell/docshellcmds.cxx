// The document shell as a command shell: its ten commands, the slot filter of its frames, the
// undo stacks, bookmarks and the rules for new page names.
#include <docshell/drawdocshell.hxx>
#include <slots/editslots.hxx>

#include <docshell/shellviews.hxx>
#include <docshell/chineseconversion.hxx>
#include <uitools/langoptions.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <slots/slottable.hxx>

#include <cppo/exception.hxx>
#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/request.hxx>
#include <appframe/srchitem.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/colorbar.hxx>
#include <shapekit/zoomdlg.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>

using rtl::OUString;

namespace qd
{
namespace
{
// Answers the document shell's slots and keeps the state behind them. Free functions bound by name
// cast the incoming shell and hand the request or item set to the document shell, for
// presentations and drawings alike. Execution and state share one set of members: the model, the
// view shell that connected last, and one document-level function, so a search begun in one view
// is the search of the whole document. Slot filtering takes two steps, since the ids are stored
// first and reach the frames' dispatchers only when applied. Bookmarks and page names both depend
// on the model's name lookup, where 0xFFFF means that no page has the name.
constexpr sal_uInt16 SID_PRINTPREVIEW = 5325;
constexpr sal_uInt16 SID_CLOSEDOC = 5503;
constexpr sal_uInt16 SID_CLOSEWIN = 5621;
constexpr sal_uInt16 SID_VERSION = 6583;
constexpr sal_uInt16 SID_GET_COLORTABLE = 10441;
constexpr sal_uInt16 SID_SEARCH_ON = 10500;
constexpr sal_uInt16 SID_SEARCH_OFF = 10501;
constexpr sal_uInt16 SID_EXECUTE_SEARCH = 10502;
constexpr sal_uInt16 SID_HANGUL_HANJA_CONVERSION = 10959;
constexpr sal_uInt16 SID_CHINESE_CONVERSION = 11016;
constexpr sal_uInt16 LANGUAGE_CHINESE_TRADITIONAL = 1028;
constexpr sal_uInt16 LANGUAGE_CHINESE_SIMPLIFIED = 2052;
constexpr sal_uInt16 SID_PACKNGO = 27380;
constexpr sal_uInt16 SID_SEARCH_OPTIONS = 10281;
constexpr sal_uInt16 SID_SEARCH_ITEM = 10291;
constexpr sal_uInt16 SID_OPENHYPERLINK = 6676;
constexpr sal_uInt16 SID_NAVIGATOR_PAGENAME = 27287;
constexpr sal_uInt16 SID_SEARCH_DLG = 5961;
constexpr sal_uInt16 SID_CHILDWIN_10360 = 10360;

constexpr sal_uInt16 STR_PAGE_NAME_PREFIX = 20272;
constexpr sal_uInt16 STR_HANDOUT = 20798;

// Search option bits the framework's search dialog offers for a read-only document and else.
constexpr sal_uInt16 SEARCH_OPTIONS_READONLY = 0x11F1;
// Adds the bits 0x0C to the read-only value 0x11F1 and leaves the others equal, so a change to a
// shared bit belongs in both constants.
constexpr sal_uInt16 SEARCH_OPTIONS_EDIT = 0x11FD;

DrawDocShell* docShell(QfxShell& rShell)
{
    // The cast yields null for a shell of another class, which both handlers below test. A
    // GraphicDocShell passes too, as it derives from DrawDocShell.
    return dynamic_cast<DrawDocShell*>(&rShell);
}

void execute(QfxShell& rShell, QfxRequest& rReq)
{
    if (DrawDocShell* pShell = docShell(rShell))
    {
        // PrevExecute comes first for every slot, including those that Execute then ignores while
        // a show is running.
        pShell->PrevExecute(rReq);
        pShell->Execute(rReq);
    }
    else
        rReq.Ignore();
}

void getState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (DrawDocShell* pShell = docShell(rShell))
        pShell->GetState(rSet);
    else
        slots::DisableAll(rSet);
}

// The second blank-separated token of a standard page name: digits, one letter, or roman
// numerals of one case (an empty token counts).
bool isStandardToken(const OUString& rToken)
{
    const sal_Int32 nLen = rToken.getLength();
    if (nLen == 0)
        return true;
    const sal_Unicode c = rToken[0];
    if (c >= '0' && c <= '9')
    {
        // A token that begins with a digit must be digits to its end: "12" is standard, "1a" is
        // not.
        for (sal_Int32 i = 0; i < nLen; ++i)
            if (rToken[i] < '0' || rToken[i] > '9')
                return false;
        return true;
    }
    // A single letter is accepted before the roman test, so "b" counts although it is no roman
    // numeral.
    if (nLen == 1 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
        return true;
    static constexpr char16_t aRomanLower[] = u"cdilmvx";
    static constexpr char16_t aRomanUpper[] = u"CDILMVX";
    // The first character picks the case, and the rest must stay in that set: "xiv" passes, "xIv"
    // fails at the "I". A character in neither set selects the upper-case one and fails there at
    // once. Only the letters are checked, not their order, so "iix" passes as well. The length 7
    // keeps the terminating zero out of the search.
    const char16_t* pSet =
        std::char_traits<char16_t>::find(aRomanLower, 7, c) ? aRomanLower : aRomanUpper;
    for (sal_Int32 i = 0; i < nLen; ++i)
        if (!std::char_traits<char16_t>::find(pSet, 7, rToken[i]))
            return false;
    return true;
}

QfxBindings* bindingsOf(const ViewShell* pViewShell)
{
    // Prefers the frame of the given view shell and falls back to the current frame, which may
    // show another document. Callers must expect null when there is neither.
    QfxViewFrame* pFrame = shellviews::GetViewFrame(pViewShell);
    if (!pFrame)
        pFrame = QfxViewFrame::Current();
    return pFrame ? &pFrame->GetBindings() : nullptr;
}

// Closing is the frame's: the dispatcher of the document's window, when that window serves it.
QfxDispatcher* closingDispatcher(const DrawDocShell& rShell, const ViewShell* pViewShell)
{
    QfxViewFrame* pFrame = shellviews::GetViewFrame(pViewShell);
    // Unlike bindingsOf, the fallback is a frame of this very document, never merely the current
    // one, because the command sent there closes a window.
    if (!pFrame)
        pFrame = QfxViewFrame::GetFirst(&rShell);
    QfxDispatcher* pDispatcher = pFrame ? pFrame->GetDispatcher() : nullptr;
    QfxShell* pServer = nullptr;
    const QfxSlot* pSlot = nullptr;
    // The dispatcher is returned only if it finds a shell serving SID_CLOSEWIN. Execute and
    // GetState both ask here, so SID_CLOSEDOC is disabled exactly when there is nothing to send
    // the close to.
    return pDispatcher && pDispatcher->GetShellAndSlot(SID_CLOSEWIN, &pServer, &pSlot) ? pDispatcher
                                                                                       : nullptr;
}
} // namespace

// Each class has its own static pointer; the one in GraphicDocShell hides the inherited one, which
// keeps the two interfaces apart.
QfxInterface* DrawDocShell::pInterface = nullptr;
QfxInterface* GraphicDocShell::pInterface = nullptr;

QfxInterface* DrawDocShell::GetStaticInterface()
{
    // The init callback dereferences pInterface, so GetClassInterface has to set the pointer,
    // passed here, before it runs the callback.
    return slots::GetClassInterface(pInterface, "DrawDocShell", &InitInterface_Impl);
}

void DrawDocShell::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

// Both shells' interfaces: the same handlers and child windows.
void initDocShellInterface(QfxInterface& rInterface)
{
    // The names stay those of DrawDocShell when the drawing shell is set up as well; the second
    // run binds the same names to the same handlers.
    slots::BindExecMember("qd::DrawDocShell::Execute", &execute);
    slots::BindStateMember("qd::DrawDocShell::GetState", &getState);
    rInterface.RegisterChildWindow(SID_SEARCH_DLG);
    rInterface.RegisterChildWindow(SID_CHILDWIN_10360);
}

void DrawDocShell::InitInterface_Impl()
{
    initDocShellInterface(*pInterface);
}

QfxInterface* GraphicDocShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "GraphicDocShell", &InitInterface_Impl);
}

void GraphicDocShell::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

void GraphicDocShell::InitInterface_Impl()
{
    initDocShellInterface(*pInterface);
}

// ---- view shells and the document-level function ------------------------------------------

void DrawDocShell::Disconnect(ViewShell* pViewShell)
{
    // Only the active view shell is forgotten. If A connects, then B, and A disconnects, B stays
    // active; when B goes as well, the pointer becomes null and does not return to an earlier
    // view.
    if (mpViewShell == pViewShell)
        mpViewShell = nullptr;
}

FrameView* DrawDocShell::GetFrameView() const
{
    return shellviews::GetFrameView(mpViewShell);
}

void DrawDocShell::SetDocShellFunction(const FunctionReference& xFunction)
{
    // The reference is shared, so dropping it here need not end the function; that is why the old
    // one is disposed explicitly before it is replaced. An empty xFunction just ends the running
    // one.
    if (mxDocShellFunction)
        shellviews::DisposeFunction(*mxDocShellFunction);
    mxDocShellFunction = xFunction;
}

void DrawDocShell::CancelSearching()
{
    if (shellviews::IsSearchFunction(mxDocShellFunction.get()))
        SetDocShellFunction(FunctionReference());
}

long DrawDocShell::OnlineSpellCallback(sal_uInt16 nCommand, const OUString& rWord)
{
    if (mpDoc)
        mpDoc->ApplyOnlineSpellCommand(nCommand, rWord, nullptr, nullptr);
    return 0;
}

void DrawDocShell::Activate(bool bMDI)
{
    QfxObjectShell::Activate(bMDI);
    if (!bMDI)
        return;
    // SetSlotFilter only stores its values, so activation is a point where they reach the
    // dispatchers. A call with bMDI false stops before this and does the base class's part alone.
    ApplySlotFilter();
    if (mpDoc)
        mpDoc->StartOnlineSpelling(true);
}

// ---- commands ------------------------------------------------------------------------------

void DrawDocShell::PrevExecute(QfxRequest& rReq)
{
    EndModuleFormatPaintbrushOnSlot(rReq.GetSlot());
}

void DrawDocShell::Execute(QfxRequest& rReq)
{
    // While the document's show runs it keeps the screen: its commands wait for its end.
    if (shellviews::IsShowOfDocumentRunning(mpDoc))
    {
        rReq.Ignore();
        return;
    }
    switch (rReq.GetSlot())
    {
    case SID_SEARCH_ON:
        rReq.Done();
        break;
    case SID_EXECUTE_SEARCH:
        // The request is marked done even when ExecuteSearch returns early for lack of an item or
        // a search function.
        ExecuteSearch(rReq);
        rReq.Done();
        break;
    case SID_SEARCH_OFF:
        // Another kind of document-level function survives this command, and the bindings are then
        // left alone.
        if (shellviews::IsSearchFunction(mxDocShellFunction.get()))
        {
            // The other views of this document share this shell and its function.
            SetDocShellFunction(FunctionReference());
            if (QfxBindings* pBindings = bindingsOf(mpViewShell))
                pBindings->InvalidateAll(false);
        }
        rReq.Done();
        break;
    case SID_SEARCH_ITEM:
        if (const auto* pItem = rReq.GetArg<QvxSearchItem>(SID_SEARCH_ITEM))
            SetModuleSearchItem(*pItem);
        rReq.Done();
        break;
    case SID_PACKNGO:
        break;
    case SID_PRINTPREVIEW:
        // The request counts as done only if the preview call reports success.
        if (shellviews::ShowPrintPreview(*this, mpViewShell))
            rReq.Done();
        break;
    case SID_GET_COLORTABLE:
        // The colour bar and the colour pickers show the document's own colours.
        if (mpDoc)
        {
            rReq.SetReturnValue(QvxColorTableItem(SID_GET_COLORTABLE, &mpDoc->GetColorTable()));
            rReq.Done();
        }
        break;
    case SID_CLOSEDOC:
        // As Ctrl+W: the window closes, asking first about changes.
        if (QfxDispatcher* pDispatcher = closingDispatcher(*this, mpViewShell))
        {
            pDispatcher->Execute(SID_CLOSEWIN, QFX_CALLMODE_SYNCHRON);
            rReq.Done();
        }
        break;
    case SID_CHINESE_CONVERSION:
    {
        // The direction and the terms asked first; the whole document converted as one step.
        ChineseConversionDialog aDialog(nullptr);
        // The model is tested first, so no dialog appears without a document. Cancelling changes
        // nothing, yet the request is still done.
        if (mpDoc && aDialog.Execute() == RET_OK)
        {
            const tools::ChineseDirection eDirection = aDialog.GetDirection();
            ConvertDocumentChinese(*mpDoc, eDirection, aDialog.IsUseWords());
            // The styles take the language of the conversion's target: TraditionalToSimplified
            // gives 2052, the other direction 1028.
            ApplyLanguageToStyles(*mpDoc,
                                  eDirection == tools::ChineseDirection::TraditionalToSimplified
                                      ? LANGUAGE_CHINESE_SIMPLIFIED
                                      : LANGUAGE_CHINESE_TRADITIONAL);
        }
        rReq.Done();
        break;
    }
    case SID_HANGUL_HANJA_CONVERSION:
        // The view shell is dereferenced in the call, so both pointers are required; GetState
        // disables the slot under the same two conditions.
        if (mpDoc && mpViewShell)
        {
            shellviews::RunHangulHanjaConversion(*mpViewShell, mpDoc, rReq);
            rReq.Done();
        }
        break;
    case SID_VERSION:
    {
        // The graphics stay loaded while versions are written.
        const sal_uInt32 nSwap = mpDoc->GetSwapGraphicsMode();
        mpDoc->SetSwapGraphicsMode(1);
        VersionsDialog aDialog(nullptr, *this);
        aDialog.Execute();
        mpDoc->SetSwapGraphicsMode(nSwap);
        rReq.Done();
        break;
    }
    default:
        rReq.Ignore();
        break;
    }
}

void DrawDocShell::ExecuteSearch(QfxRequest& rReq)
{
    const auto* pItem = rReq.GetArgs() ? rReq.GetArg<QvxSearchItem>(SID_SEARCH_ITEM) : nullptr;
    if (!pItem)
        return;
    // A running search function is reused, so successive steps go on with the same one. Any other
    // function is disposed by SetDocShellFunction when the search takes its place.
    if (!shellviews::IsSearchFunction(mxDocShellFunction.get()) && mpViewShell)
        SetDocShellFunction(shellviews::CreateSearchFunction(*mpViewShell, mpDoc, rReq));
    // Tested again because no function is made without a view shell, and the creation may not have
    // yielded a search function. Past this point mxDocShellFunction can be dereferenced.
    if (!shellviews::IsSearchFunction(mxDocShellFunction.get()))
        return;
    SetModuleSearchItem(*pItem);
    // The function keeps the item only for the step.
    const QvxSearchItem* pCurrent = GetModuleSearchItem();
    // The module's item is preferred; the request's own item serves only if the module returns
    // none.
    shellviews::SearchAndReplace(*mxDocShellFunction, pCurrent ? pCurrent : pItem);
}

void DrawDocShell::GetState(QfxItemSet& rSet)
{
    QfxWhichIter aIter(rSet);
    // A which id of 0 ends the iteration, so only the slots asked for in the set are answered.
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        switch (nWhich)
        {
        case SID_SEARCH_OPTIONS:
            rSet.Put(QfxUInt16Item(nWhich,
                                   IsReadOnly() ? SEARCH_OPTIONS_READONLY : SEARCH_OPTIONS_EDIT));
            break;
        case SID_SEARCH_ITEM:
            // With no search item in the module, nothing is put and the slot is not disabled
            // either.
            if (const QvxSearchItem* pCurrent = GetModuleSearchItem())
                rSet.Put(*pCurrent);
            break;
        case SID_CHINESE_CONVERSION:
            if (!mpDoc || IsReadOnly() || !QvtLanguageOptions().IsAnyEnabled() ||
                !tools::ChineseConversion::IsAvailable())
                rSet.DisableItem(nWhich);
            break;
        case SID_GET_COLORTABLE:
            if (!mpDoc)
                rSet.DisableItem(nWhich);
            break;
        case SID_HANGUL_HANJA_CONVERSION:
            // Asks for a view shell in addition to what the Chinese conversion needs, because this
            // command runs in the view.
            if (!mpDoc || !mpViewShell || IsReadOnly() || !QvtLanguageOptions().IsAnyEnabled() ||
                !tools::HangulHanjaConversion::IsAvailable())
                rSet.DisableItem(nWhich);
            break;
        case SID_PRINTPREVIEW:
            // Three outcomes: no value disables the slot, while true and false both leave it
            // enabled and report whether the preview is showing.
            if (const std::optional<bool> oPreview = shellviews::IsPrintPreview(*this, mpViewShell))
                rSet.Put(QfxBoolItem(nWhich, *oPreview));
            else
                rSet.DisableItem(nWhich);
            break;
        case SID_CLOSEDOC:
            if (!closingDispatcher(*this, mpViewShell))
                rSet.DisableItem(nWhich);
            break;
        case SID_PACKNGO:
            // Listed for the menus but it has no behaviour: offered, it would do nothing.
            rSet.DisableItem(nWhich);
            break;
        default:
            // The search commands are left as they are.
            break;
        }
    }
}

void DrawDocShell::SetSlotFilter(bool bEnable, sal_uInt16 nCount, const sal_uInt16* pSIDs)
{
    // Takes effect only with the next ApplySlotFilter; until then the dispatchers keep the filter
    // they have.
    mbFilterEnable = bEnable;
    mnFilterCount = nCount;
    mpFilterSIDs = pSIDs;
}

void DrawDocShell::ApplySlotFilter() const
{
    // a hidden frame that shows its window (a full-screen show's) is filtered too
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(this, false); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, this, false))
    {
        QfxDispatcher* pDispatcher = pFrame->GetDispatcher();
        // A frame is passed over if it lacks a view shell or a dispatcher, or if its window is not
        // visible.
        if (!pFrame->GetViewShell() || !pDispatcher || !pFrame->GetWindow().IsVisible())
            continue;
        // The table pointer decides, not mbFilterEnable: after SetSlotFilter with its defaults the
        // pointer is null, and the dispatcher gets the call without arguments.
        if (mpFilterSIDs)
            pDispatcher->SetSlotFilter(mbFilterEnable, mnFilterCount, mpFilterSIDs);
        else
            pDispatcher->SetSlotFilter();
        if (QfxBindings* pBindings = pDispatcher->GetBindings())
            pBindings->InvalidateAll(true);
    }
}

// Does nothing without an undo manager or when it holds no actions.
void DrawDocShell::ClearUndoBuffer()
{
    // The views keep no undo stacks of their own yet (no outline view, no text editing); the
    // document's actions are in the shell's undo manager.
    if (mpUndoManager && mpUndoManager->GetUndoActionCount() != 0)
        mpUndoManager->Clear();
}

// ---- bookmarks -----------------------------------------------------------------------------

bool DrawDocShell::GotoBookmark(const OUString& rBookmark)
{
    // The view shell is dereferenced further down, so this test must also fail for a null one.
    if (!shellviews::CanShowBookmark(mpViewShell) || !mpDoc)
        return false;
    bool bFound = false;

    bool bIsMasterPage = false;
    sal_uInt16 nPageNumber = mpDoc->FindPageNumberByName(rBookmark, bIsMasterPage);
    const bool bHandout = rBookmark == QdResId(STR_HANDOUT).toString();
    // The localized handout name takes page number 1 whatever the lookup returned, which also
    // skips the object search below.
    if (bHandout)
        nPageNumber = 1;
    QdrObject* pObj = nullptr;
    if (nPageNumber == 0xFFFF)
    {
        // Objects are searched only after no page matched, so a page wins over an object of the
        // same name. An object that is on no page leaves the number at 0xFFFF, and the bookmark
        // counts as not found.
        pObj = mpDoc->FindOleObjectByName(rBookmark);
        if (pObj && pObj->GetPage())
        {
            nPageNumber = pObj->GetPage()->GetPageNum();
            // An object of a master page is shown on that master, not on the slide that
            // happens to have its number.
            bIsMasterPage = pObj->GetPage()->IsMasterPage();
        }
    }
    if (nPageNumber != 0xFFFF)
    {
        bFound = true;
        QdrPage* pRaw =
            bIsMasterPage ? mpDoc->GetMasterPage(nPageNumber) : mpDoc->GetPage(nPageNumber);
        auto* pPage = dynamic_cast<QdPage*>(pRaw);
        // A page that is missing or is no QdPage is treated as a standard one.
        PageKind eKind = pPage ? pPage->GetPageKind() : PK_STANDARD;
        if (bHandout)
            eKind = PK_HANDOUT;
        // A drawing has neither notes nor handouts to show.
        if (meDocType == DOCUMENT_TYPE_DRAW && eKind != PK_STANDARD)
            return false;

        shellviews::ShowBookmarkPage(*mpViewShell, eKind, bIsMasterPage, nPageNumber);
    }
    // Reached also when nothing was found, so the navigator's state and page name are refreshed
    // either way.
    if (QfxBindings* pBindings = bindingsOf(mpViewShell))
    {
        pBindings->Invalidate(SID_NAVIGATOR_STATE);
        pBindings->Invalidate(SID_NAVIGATOR_PAGENAME);
    }
    return bFound;
}

void DrawDocShell::OpenBookmark(const OUString& rBookmarkURL)
{
    QfxBindings* pBindings = bindingsOf(mpViewShell);
    QfxDispatcher* pDispatcher = pBindings ? pBindings->GetDispatcher() : nullptr;
    if (!pDispatcher)
        return;
    QfxStringItem aStrItem(SID_FILE_NAME, rBookmarkURL);
    QfxStringItem aReferer(SID_REFERER, maMediumName);
    // The items live on this function's stack and are passed by address, so the call must be
    // synchronous: they have to last until it has finished.
    pDispatcher->Execute(SID_OPENHYPERLINK, QFX_CALLMODE_SYNCHRON, {&aStrItem, &aReferer});
}

// ---- page names ----------------------------------------------------------------------------

bool DrawDocShell::IsNewPageNameValid(OUString& rName, bool bResetStringIfStandardName) const
{
    // The blank belongs to the prefix: with the prefix word "Slide", the name "Slides" does not
    // match and goes on to the ordinary lookup.
    const OUString aPrefix = QdResId(STR_PAGE_NAME_PREFIX).toString() + u" ";
    if (rName.startsWith(aPrefix))
    {
        const sal_Int32 nStart = aPrefix.getLength();
        // Only the token up to the next blank is judged. For "Slide 12", nStart is 6 and nEnd 8,
        // giving "12". "Slide 3 intro" is standard through its "3", and "Slide " through its empty
        // token, but "Slide intro" is not, since "n" is no roman letter.
        sal_Int32 nEnd = rName.indexOf(u' ', nStart);
        if (nEnd < 0)
            nEnd = rName.getLength();
        if (isStandardToken(rName.copy(nStart, nEnd - nStart)))
        {
            if (!bResetStringIfStandardName)
                return false;
            // The caller's string is emptied in place, and the name is accepted without looking
            // for a page that has it.
            rName = OUString();
            return true;
        }
    }
    if (rName.isEmpty() || !mpDoc)
        return false;
    bool bMaster = false;
    // bMaster is filled but not used: a name found on a master page is taken just like one on a
    // slide.
    return mpDoc->FindPageNumberByName(rName, bMaster) == 0xFFFF;
}

namespace
{
// The description of the name dialog that asks for another page name, and its edit's help id.
constexpr sal_uInt16 STR_WARN_PAGE_EXISTS = 20093;
constexpr sal_uInt32 HID_QD_NAMEDIALOG_PAGE = 59897;
} // namespace

bool DrawDocShell::CheckPageName(::Window* pParent, OUString& rName)
{
    // With true, a standard name ends the check here, and the caller gets it back empty.
    bool bValid = IsNewPageNameValid(rName, true);
    if (bValid)
        return true;
    // Another try through the shared name dialog.
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pFactory)
        return false;
    std::unique_ptr<AbstractQvxNameDialog> pDialog(
        pFactory->CreateQvxNameDialog(pParent, rName, QdResId(STR_WARN_PAGE_EXISTS).toString()));
    if (!pDialog)
        return false;
    pDialog->SetEditHelpId(std::to_string(HID_QD_NAMEDIALOG_PAGE));
    // Done before the dialog runs, so the view is already back at its select tool while the user
    // types, even if the dialog is then cancelled.
    shellviews::ReturnToSelectTool(mpViewShell);
    if (pDialog->Execute() == RET_OK)
    {
        // The typed name replaces rName before it is checked, so the caller sees it even when the
        // result is false. On cancel rName stays as it was and the result is false.
        rName = pDialog->GetName();
        // The flag is false this time: a standard name such as "Slide 4", accepted and emptied in
        // the first check, is refused when typed here.
        bValid = IsNewPageNameValid(rName, false);
    }
    return bValid;
}

long DrawDocShell::RenameSlideHdl(const OUString* pName)
{
    if (!pName)
        return 0;
    // The check takes a reference it may change, so it works on a copy and the dialog's string
    // stays untouched. With the default flag a standard name gives 0.
    OUString aName = *pName;
    return IsNewPageNameValid(aName) ? 1 : 0;
}

} // namespace qd
