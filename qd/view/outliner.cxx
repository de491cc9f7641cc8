// The search outliner's run: each request of the search dialog moves through the document's
// texts from where the previous one stopped, shows and opens the text of the next match, and
// at the end of the document tells the user or asks whether to go on from the other end.
#include <view/outliner.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/frameworkaccess.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outlineview.hxx>
#include <view/spelldlgchildwindow.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <appframe/srchitem.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/window.hxx>
#include <shapekit/childwins.hxx>
#include <i18npool/mslangid.hxx>
#include <com/tav/quor/linguistic2/XSpellAlternatives.hxx>
#include <lingukit/lingumgr.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdotext.hxx>

#include <optional>

namespace qd
{
namespace
{

constexpr sal_uInt16 STR_SAR_NOT_FOUND_AT_START = 20323;
constexpr sal_uInt16 STR_SAR_WRAP_FORWARD = 20324;
constexpr sal_uInt16 STR_SAR_WRAP_BACKWARD = 20325;
constexpr sal_uInt16 STR_SAR_WRAP_FORWARD_DRAW = 20326;
constexpr sal_uInt16 STR_SAR_WRAP_BACKWARD_DRAW = 20327;
constexpr sal_uInt16 STR_END_SEARCHING = 20342;
constexpr sal_uInt16 STR_STRING_NOTFOUND = 20355;
// The control bits each of the module's outliners carries besides online spelling.
constexpr sal_uInt32 OUTLINER_CONTROL_BITS = 0x8C800;
constexpr sal_uInt16 STR_END_SPELLING_OBJ = 20129;
constexpr sal_uInt16 STR_END_SPELLING = 20343;
constexpr sal_uInt16 STR_END_CONVERSION_OBJ = 20730;
constexpr sal_uInt16 STR_END_CONVERSION = 20731;

// A yes/no box with yes as the default.
constexpr WinBits QUERY_YES_NO_DEF_YES = WB_YES_NO | WB_DEF_YES;

// The shells whose texts are walked object by object. The outline shell is not among them, as it
// is searched as one text and callers test for it separately.
bool isDrawShellType(ViewShell::ShellType eType)
{
    switch (eType)
    {
    case ViewShell::ST_DRAW:
    case ViewShell::ST_IMPRESS:
    case ViewShell::ST_NOTES:
    case ViewShell::ST_HANDOUT:
        return true;
    default:
        return false;
    }
}

namespace linguistic2 = com::tav::quor::linguistic2;

// The engine asks in a language; the linguistic manager's checker answers for a locale.
class LanguageSpeller : public EditSpeller
{
public:
    // The checker must not be null, since the members call it untested. CreateEditSpeller makes a
    // speller only when the linguistic manager offers a checker.
    explicit LanguageSpeller(
        const com::tav::quor::orv::Reference<linguistic2::XSpellChecker>& rSpeller)
        : mxSpeller(rSpeller)
    {
    }
    bool isValid(const rtl::OUString& rWord, sal_uInt16 nLanguage) override
    {
        return mxSpeller->isValid(rWord, MsLangId::convertLanguageToLocale(nLanguage), {});
    }
    std::vector<rtl::OUString> getAlternatives(const rtl::OUString& rWord,
                                               sal_uInt16 nLanguage) override
    {
        const auto xAlternatives =
            mxSpeller->spell(rWord, MsLangId::convertLanguageToLocale(nLanguage), {});
        // Without an answer from the checker the word simply has no alternatives.
        if (!xAlternatives.is())
            return {};
        const auto aList = xAlternatives->getAlternatives();
        return std::vector<rtl::OUString>(aList.begin(), aList.end());
    }

private:
    const com::tav::quor::orv::Reference<linguistic2::XSpellChecker> mxSpeller;
};

// An engine that checks no spelling yet gets this outliner's speller and the document's
// language, as the text it shows needs them.
void provideSpeller(EditEngine& rEngine, const EditEngine& rFrom)
{
    // An engine that already has a speller keeps it together with its language. If this outliner
    // has none either, there is nothing to hand over and the engine stays as it is.
    if (rEngine.GetSpeller() || !rFrom.GetSpeller())
        return;
    rEngine.SetSpeller(rFrom.GetSpeller());
    rEngine.SetDefaultLanguage(rFrom.GetDefaultLanguage());
}

} // namespace

// Ends the run and lets go of the outliner, deleting it only if the caller owns it. Both arguments
// are reset, so a second call finds null and returns at once.
void EndOutlinerRun(Outliner*& rpOutliner, bool& rbOwnOutliner)
{
    if (!rpOutliner)
        return;
    rpOutliner->EndSpellCheck();
    if (rbOwnOutliner)
        delete rpOutliner;
    rpOutliner = nullptr;
    rbOwnOutliner = false;
}

// Null when no spelling checker is available; SetDocumentSpeller passes that on, and
// provideSpeller then leaves other engines alone.
std::shared_ptr<EditSpeller> CreateEditSpeller()
{
    const auto xSpeller = QlnLinguMgr::GetSpellChecker();
    if (!xSpeller.is())
        return nullptr;
    return std::make_shared<LanguageSpeller>(xSpeller);
}

// No frame is made current by activation here: the document shell's view stands in.
ViewShellBase* CurrentViewShellBase(const QdDrawDocument& rDoc)
{
    if (ViewShellBase* pBase = ViewShellBase::GetViewShellBase(QfxViewShell::Current()))
        return pBase;
    const DrawDocShell* pDocShell = rDoc.GetDocSh();
    ViewShell* pActive = pDocShell ? pDocShell->GetActiveViewShell() : nullptr;
    return pActive ? &pActive->GetViewShellBase() : nullptr;
}

void SetDocumentSpeller(EditEngine& rEngine, const QdDrawDocument& rDoc)
{
    rEngine.SetSpeller(CreateEditSpeller());
    rEngine.SetDefaultLanguage(rDoc.GetScriptLanguage(EE_CHAR_LANGUAGE));
}

// The document must not be null: its item pool is needed for the base class already.
Outliner::Outliner(QdDrawDocument* pDoc, sal_uInt16 nMode)
    : QdrOutliner(&pDoc->GetItemPool(), nMode), mpDoc(pDoc)
{
    // No hyphenator is offered by the linguistic manager here.
    SetDocumentSpeller(*this, *pDoc);
    // The texts it opens show the document's spelling marks when the document marks them
    // (without a document shell there is no linguistic setting to ask: none).
    const bool bAutoSpelling = pDoc->GetDocSh() && pDoc->GetOnlineSpell();
    // The online spelling bit is first cleared and then set again only if the document marks
    // spelling, so a bit already in the control word does not decide.
    SetControlWord(((GetControlWord() | OUTLINER_CONTROL_BITS) & ~EE_CNTRL_ONLINESPELLING) |
                   (bAutoSpelling ? EE_CNTRL_ONLINESPELLING : 0));
}

Outliner::~Outliner()
{
    // The own view works on this outliner, so it has to go before the outliner does.
    releaseOwnView();
}

bool Outliner::isOutlineShell() const
{
    return mpViewShell && mpViewShell->GetShellType() == ViewShell::ST_OUTLINE;
}

DrawShellAccess* Outliner::drawShell() const
{
    return dynamic_cast<DrawShellAccess*>(mpViewShell.get());
}

void Outliner::releaseOwnView()
{
    mpOwnView.reset();
}

// Empties the outliner and forgets the text object it was loaded from. Updating is switched off
// first and the area shrunk to one unit, so that texts loaded merely to be examined are not
// painted; enterTextEditOnFoundObject and EndSpellCheck switch updating on again.
void Outliner::clearOwnText()
{
    SetUpdateMode(false);
    if (mpOwnView)
        mpOwnView->GetEditView().SetOutputArea(Rectangle(Point(0, 0), Size(1, 1)));
    SetPaperSize(Size(1, 1));
    SetText(rtl::OUString());
    mxTextObj.reset();
}

// Takes over the view shell with its view and window and sets up an outliner view for it. For the
// shell already attached nothing happens, so the view and window are not fetched anew; callers
// that need the current ones ask the shell themselves. Null detaches.
void Outliner::attachViewShell(const std::shared_ptr<ViewShell>& pViewShell)
{
    if (pViewShell == mpViewShell)
        return;
    // The own view shows in the old shell's window, which goes with it.
    releaseOwnView();
    mpViewShell = pViewShell;
    mpView = mpViewShell ? mpViewShell->GetView() : nullptr;
    mpWindow = mpViewShell ? mpViewShell->GetActiveWindow() : nullptr;
    if (mpViewShell)
        setUpOutlinerView();
}

// Gives the outliner a view that suits the shell: the outline shell brings its own, drawing shells
// get the own view on the active window, others get none. An own view that exists is reused with
// its text cleared.
void Outliner::setUpOutlinerView()
{
    if (!mpViewShell)
        return;
    if (isOutlineShell())
    {
        // The outline view's own first view works on this outliner.
        releaseOwnView();
        return;
    }
    if (!isDrawShellType(mpViewShell->GetShellType()))
        return;
    if (!mpOwnView)
        mpOwnView = std::make_unique<OutlinerView>(this, mpWindow);
    clearOwnText();
    // Remembered for switchToPageKind, which changes to this mode before it leaves a shell and
    // again in the new one.
    if (DrawShellAccess* pDraw = drawShell())
        meSavedEditMode = pDraw->GetEditMode();
}

// The view to search or spell in, chosen anew at each call: the outline view's active one, else
// the open text edit if this run's text object is the one edited, else the own view. A text the
// user opened on another object is thus not taken. The result may be null, and it can change once
// a text is opened or closed, so it should not be kept across such a step.
OutlinerView* Outliner::getOutlinerView() const
{
    if (isOutlineShell())
    {
        auto* pOutlineView = dynamic_cast<OutlineView*>(mpView);
        return pOutlineView ? pOutlineView->GetActiveOutlinerView() : nullptr;
    }
    // The open text of the object this run put into text edit.
    if (mpView && mpView->IsTextEdit() && mxTextObj.get() &&
        mpView->GetTextEditObject() == mxTextObj.get())
        return mpView->GetTextEditOutlinerView();
    return mpOwnView.get();
}

// ---- preparing and ending a run -------------------------------------------------------------

void Outliner::PrepareSpellCheck()
{
    mbPrepareSpellingPending = false;
    if (ViewShellBase* pBase = CurrentViewShellBase(*mpDoc))
        attachViewShell(pBase->GetMainViewShell());
    if (mpViewShell)
    {
        mbStringFound = false;
        mbMatchMayExist = true;
        maObjectIterator = outliner::ObjectIterator();
        maSearchStartIterator = outliner::ObjectIterator();
        rememberStartState();
        setUpOutlinerView();
        copyMarkedObjects();
    }
    ClearModifyFlag();
}

// Copies the marked objects and restricts the run to them; with nothing marked the run covers the
// document. The copy is needed because advanceToNextTextObject unmarks everything and
// enterTextEditOnFoundObject marks the object it opens.
void Outliner::copyMarkedObjects()
{
    maMarkListCopy.clear();
    mbRestrictSearchToSelection = mpView && mpView->AreObjectsMarked();
    if (!mbRestrictSearchToSelection)
        return;
    const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        maMarkListCopy.emplace_back(rMarks.GetMark(i)->GetMarkedQdrObj());
    if (maMarkListCopy.empty())
        mbRestrictSearchToSelection = false;
}

void Outliner::endTextEditOfView()
{
    if (mpView && mpView->IsTextEdit())
        mpView->QdrEndTextEdit(false);
}

// Executes the slot before returning, so the caller can go on with the view as the slot left it.
// Without a frame or dispatcher nothing happens.
void Outliner::dispatchSynchron(sal_uInt16 nSlot)
{
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (pFrame && pFrame->GetDispatcher())
        pFrame->GetDispatcher()->Execute(nSlot, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
}

// Closes the run: the view shell is looked up afresh, the marking and the text edit are ended,
// changes are committed and the pointers to the shell dropped. The view may have been replaced
// since the last request, hence the lookup at the start.
void Outliner::EndSpellCheck()
{
    ViewShellBase* pBase = CurrentViewShellBase(*mpDoc);
    mpViewShell = pBase ? pBase->GetMainViewShell() : nullptr;
    mpView = mpViewShell ? mpViewShell->GetView() : nullptr;
    if (drawShell() && mpView)
    {
        mpView->UnmarkAllObj();
        endTextEditOfView();
        dispatchSynchron(SID_OBJECT_SELECT);
        releaseOwnView();
        SetUpdateMode(true);
    }
    if (IsModified())
    {
        // An outline is written back to the slides before the document is marked as changed. The
        // flag is cleared only afterwards, since it is what tells that there is something to
        // write.
        if (auto* pOutlineView = dynamic_cast<OutlineView*>(mpView))
            pOutlineView->CommitToDocument();
        if (!mpDoc->IsChanged())
            mpDoc->SetChanged(true);
    }
    ClearModifyFlag();
    // A search leaves the user at the place it reached; the other runs go back to where they
    // began. This needs the shell, so the pointers are dropped after it.
    if (meMode != RunMode::Search)
        restoreStartState();
    mpViewShell.reset();
    mpView = nullptr;
    mpWindow = nullptr;
}

// ---- the start state ------------------------------------------------------------------------

void Outliner::rememberStartState()
{
    if (DrawShellAccess* pDraw = drawShell())
    {
        maStart.mePageKind = pDraw->GetPageKind();
        maStart.meEditMode = pDraw->GetEditMode();
        maStart.mnPageIndex = sal_uInt16(pDraw->GetCurrentPageTabId() - 1);
        // An object edited at an earlier start must not be opened again when no text is being
        // edited now.
        maStart.mxEditedObject.reset();
        if (mpView && mpView->IsTextEdit())
        {
            maStart.mxEditedObject = mpView->GetTextEditObject();
            if (OutlinerView* pView = mpView->GetTextEditOutlinerView())
                maStart.maSelection = pView->GetSelection();
        }
    }
    else if (isOutlineShell())
    {
        if (OutlinerView* pView = getOutlinerView())
            maStart.maSelection = pView->GetSelection();
    }
    else
        maStart.mnPageIndex = 0xFFFF;
}

// Goes back to the remembered place. The page kind comes first because changing it may replace the
// view shell and the view; the page and then the text edit are restored in the new one. The
// selection is set only if the text could be opened.
void Outliner::restoreStartState()
{
    if (maStart.mnPageIndex == 0xFFFF || !mpViewShell)
        return;
    if (drawShell())
    {
        switchToPageKind(maStart.mePageKind);
        switchToPage(maStart.meEditMode, maStart.mnPageIndex);
        QdrObject* pEdited = maStart.mxEditedObject.get();
        if (pEdited && mpView && mpView->QdrBeginTextEdit(pEdited, mpWindow))
            if (OutlinerView* pView = mpView->GetTextEditOutlinerView())
                pView->SetSelection(maStart.maSelection);
    }
    else if (isOutlineShell())
    {
        if (OutlinerView* pView = getOutlinerView())
            pView->SetSelection(maStart.maSelection);
    }
}

// ---- the walk -------------------------------------------------------------------------------

void Outliner::initializeForDirection(bool bDirectionIsForward)
{
    const bool bOldDirectionIsForward = mbDirectionIsForward;
    mbDirectionIsForward = bDirectionIsForward;
    outliner::IteratorFactory aFactory(this);
    if (maObjectIterator.IsNull())
    {
        maObjectIterator = aFactory.current();
        maCurrentPosition = *maObjectIterator;
        // Only pages added or removed later make the walk start again.
        mnPageCount = mpDoc->GetQdPageCount(maCurrentPosition.mePageKind);
        if (isOutlineShell())
            if (OutlinerView* pView = getOutlinerView())
            {
                // The selection shrinks to the end the search leaves from, so the selected text is
                // itself searched. With characters 3 to 8 of paragraph 1 selected, a forward
                // search starts at 3 and a backward one at 8.
                ESelection aSel(pView->GetSelection());
                aSel.Adjust();
                pView->SetSelection(mbDirectionIsForward
                                        ? ESelection(aSel.nStartPara, aSel.nStartPos)
                                        : ESelection(aSel.nEndPara, aSel.nEndPos));
            }
        // A walk that starts at its first position has nothing before it, so at the end there is
        // no point in offering to go round.
        mbMatchMayExist = maObjectIterator != aFactory.begin();
    }
    else if (bOldDirectionIsForward != mbDirectionIsForward)
    {
        // Back past the object just searched, so that the walk takes it up again.
        maObjectIterator.Reverse();
        ++maObjectIterator;
        ++maObjectIterator;
        mbMatchMayExist = true;
    }
    // The place handleEndOfDocument shows if no further text object is reached.
    maLastValidPosition = *aFactory.current();
}

// Objects without text and presentation objects still empty are passed over. A position whose
// object is gone or is no text object fails the cast and is passed over too.
bool Outliner::isSearchableTextObject(const outliner::ObjectPosition& rPosition) const
{
    const auto* pText = dynamic_cast<const QdrTextObj*>(rPosition.mxObject.get());
    return pText && pText->HasText() && !pText->IsEmptyPresObj();
}

// A run over marked objects stays on the page shown, and shells that are no drawing shells have no
// page to switch.
void Outliner::switchToPage(EditMode eEditMode, sal_Int32 nPageIndex)
{
    DrawShellAccess* pDraw = drawShell();
    if (mbRestrictSearchToSelection || !pDraw)
        return;
    pDraw->ChangeEditMode(eEditMode, false);
    pDraw->SwitchPage(sal_uInt16(nPageIndex));
}

// Replaces the main view by the one for the page kind and carries the run over into the new shell.
// When the kind is already shown nothing happens, so the costly change is made only at the borders
// between kinds.
void Outliner::switchToPageKind(PageKind ePageKind)
{
    DrawShellAccess* pDraw = drawShell();
    if (!pDraw || pDraw->GetPageKind() == ePageKind)
        return;
    pDraw->ChangeEditMode(meSavedEditMode, false);
    const rtl::OUString& rsViewURL =
        ePageKind == PK_NOTES     ? framework::FrameworkAccess::NotesViewUrl
        : ePageKind == PK_HANDOUT ? framework::FrameworkAccess::HandoutViewUrl
                                  : framework::FrameworkAccess::BrevantViewUrl;
    // Switching shells ends the run through the old shell: the walk and the place to go back
    // to are kept across it.
    const outliner::ObjectIterator aIterator(maObjectIterator);
    const bool bMatchMayExist = mbMatchMayExist;
    const bool bStringFound = mbStringFound;
    const StartState aStart = maStart;
    // Fetched while the old shell is still attached; the next line lets go of it.
    ViewShellBase& rBase = mpViewShell->GetViewShellBase();
    attachViewShell(nullptr);
    mpView = nullptr;
    mpWindow = nullptr;
    const std::shared_ptr<framework::FrameworkAccess> pHelper =
        framework::FrameworkAccess::Of(rBase);
    pHelper->RequestView(rsViewURL, framework::FrameworkAccess::CenterPaneUrl);
    // The update is carried out at once, so that the main view shell asked for next is already the
    // new one.
    pHelper->RequestSynchronousUpdate();
    attachViewShell(rBase.GetMainViewShell());
    // This resets the iterator, the flags and the start state, so the copies are put back after it
    // and not before. Otherwise the walk would begin anew at each change of view.
    PrepareSpellCheck();
    mnPageCount = mpDoc->GetQdPageCount(ePageKind);
    maObjectIterator = aIterator;
    mbMatchMayExist = bMatchMayExist;
    mbStringFound = bStringFound;
    maStart = aStart;
    if (DrawShellAccess* pNew = drawShell())
        pNew->ChangeEditMode(meSavedEditMode, false);
}

// Shows the page the position lies on and selects which of the object's texts loadObjectText is to
// read. The result is null if the object no longer exists.
QdrObject* Outliner::showPosition(const outliner::ObjectPosition& rPosition)
{
    switchToPageKind(rPosition.mePageKind);
    switchToPage(rPosition.meEditMode, rPosition.mnPageIndex);
    mnText = rPosition.mnText;
    return rPosition.mxObject.get();
}

// Loads the current object's text into this outliner, where it can be examined without opening the
// object. A text that is not there leaves the outliner empty, as clearOwnText has run before.
void Outliner::loadObjectText()
{
    auto* pText = dynamic_cast<QdrTextObj*>(mxObject.get());
    if (!pText || !pText->HasText() || pText->IsEmptyPresObj())
    {
        mxTextObj.reset();
        return;
    }
    mxTextObj = pText;
    const OutlinerParaObject* pPara = pText->getText(mnText);
    if (!pPara)
        return;
    SetText(*pPara);
    // Loading is no change by the user or the run; a flag left set would make EndSpellCheck mark
    // the document as changed.
    ClearModifyFlag();
}

// Walks on until a text object has been opened or the run is over. Every candidate's text is
// loaded and handed to the step for the current mode, which sets mbFoundObject when it opens the
// object. The previous text is closed first, so that what was edited in it is back in its object
// before the walk moves on.
void Outliner::advanceToNextTextObject()
{
    mbEndOfSearch = false;
    mbFoundObject = false;
    if (mpView)
    {
        mpView->UnmarkAllObj();
        endTextEditOfView();
    }
    clearOwnText();
    do
    {
        mxObject.reset();
        if (maObjectIterator == outliner::IteratorFactory(this).end())
        {
            mbEndOfSearch = true;
            handleEndOfDocument();
            // In this loop the jump goes to the condition below. If handleEndOfDocument has
            // wrapped the walk it has cleared mbEndOfSearch, and the loop goes on from the
            // beginning; if not, it ends here.
            continue;
        }
        maCurrentPosition = *maObjectIterator;
        // Master pages are never searched; spelling and conversion visit them.
        if (isSearchableTextObject(maCurrentPosition) &&
            !(meMode == RunMode::Search && maCurrentPosition.meEditMode == EM_MASTERPAGE))
            mxObject = showPosition(maCurrentPosition);
        // The iterator moves on before the text is dealt with, so between requests it stands one
        // step ahead while maCurrentPosition still names the object shown. The step follows
        // showPosition because that may put the iterator back after a change of view.
        ++maObjectIterator;
        if (!mxObject.get())
            continue;
        loadObjectText();
        if (mpViewShell && meMode == RunMode::Search)
            prepareFoundSearchObject();
        else if (mpViewShell && meMode == RunMode::Spelling)
            prepareFoundSpellingObject();
        else if (mpViewShell && meMode == RunMode::TextConversion)
            prepareFoundConversionObject();
    } while (!mbFoundObject && !mbEndOfSearch);
}

// ---- search and replace ---------------------------------------------------------------------

bool Outliner::RunSearchAndReplace(const QvxSearchItem* pSearchItem)
{
    if (!pSearchItem)
        return true;
    if (mbPrepareSpellingPending)
        PrepareSpellCheck();
    if (ViewShellBase* pBase = CurrentViewShellBase(*mpDoc))
    {
        const std::shared_ptr<ViewShell> pMain = pBase->GetMainViewShell();
        attachViewShell(pMain);
        if (!pMain || !(isDrawShellType(pMain->GetShellType()) ||
                        pMain->GetShellType() == ViewShell::ST_OUTLINE))
            return true;
    }
    if (!mpViewShell)
        return true;
    mpSearchItem = pSearchItem;
    meMode = RunMode::Search;
    mbFoundObject = false;
    initializeForDirection(!pSearchItem->GetBackward());
    bool bEndOfSearch = true;
    if (pSearchItem->GetCommand() == QVX_SEARCHCMD_REPLACE_ALL)
        bEndOfSearch = replaceAllMatches();
    else
    {
        rememberStartState();
        bEndOfSearch = searchAndReplaceStep();
        // Marking the start state as void keeps a later restoreStartState from leaving the match;
        // without a match the user is taken back at once.
        if (mbStringFound)
            maStart.mnPageIndex = 0xFFFF; // the found place stays shown
        else
            restoreStartState();
    }
    mpSearchItem = nullptr;
    return bEndOfSearch;
}

// Replaces throughout the document within one undo action. The outline needs a single step from
// its start; in drawing shells the walk is set to its beginning and stepped until it reports the
// end. The undo action is closed before the start state is restored, so that going back is not
// part of it.
bool Outliner::replaceAllMatches()
{
    rememberStartState();
    // Every replacement of the run is one step to undo.
    mpDoc->BegUndo(mpSearchItem->GetReplaceString());
    if (isOutlineShell())
    {
        if (OutlinerView* pView = getOutlinerView())
            pView->SetSelection(getTextStartSelection());
        searchAndReplaceStep();
    }
    else if (drawShell())
    {
        // From the start of the document nothing lies before the walk: at its end the user
        // is told what was done, whichever slide it started on.
        maObjectIterator = outliner::IteratorFactory(this).begin();
        mbMatchMayExist = false;
        const outliner::ObjectPosition& rFirst = *maObjectIterator;
        if (isSearchableTextObject(rFirst))
        {
            maCurrentPosition = rFirst;
            showPosition(rFirst);
        }
        while (!searchAndReplaceStep())
        {
        }
    }
    mpDoc->EndUndo();
    restoreStartState();
    return true;
}

// One move of the search: first the rest of the open text, then the next text object with a match.
// Returns mbEndOfSearch in drawing shells, and true as well when no outliner view is to be had.
// What the user changed since the last request is looked at first, because it can move the
// iterator.
bool Outliner::searchAndReplaceStep()
{
    detectUserChanges();
    OutlinerView* pView = getOutlinerView();
    if (!pView || !mpViewShell)
        return true;
    mpView = mpViewShell->GetView();
    mpWindow = mpViewShell->GetActiveWindow();
    if (isOutlineShell())
        return searchInOutline(*pView) || mbEndOfSearch;
    const QvxSearchCmd eCommand = mpSearchItem->GetCommand();
    sal_uInt16 nMatchCount = 0;
    // Replace works on the match already selected and then seeks the next one with the second
    // call. Without a selected range there is no match to replace yet, so the request merely
    // searches.
    if (eCommand == QVX_SEARCHCMD_REPLACE && pView->GetSelection().HasRange())
        pView->StartSearchAndReplace(*mpSearchItem); // the match the last request found
    if (eCommand != QVX_SEARCHCMD_REPLACE_ALL)
        nMatchCount = pView->StartSearchAndReplace(*mpSearchItem);
    // Replace all skips the open text and moves straight to the next object, as each object was
    // dealt with completely when it was reached.
    if (nMatchCount == 0 || eCommand == QVX_SEARCHCMD_REPLACE_ALL)
    {
        advanceToNextTextObject();
        if (!mbEndOfSearch)
        {
            maLastValidPosition = maCurrentPosition;
            // Asked for again, since the walk has opened another object and the view used above
            // belongs to the text before.
            if (OutlinerView* pNext = getOutlinerView())
                nMatchCount = pNext->StartSearchAndReplace(*mpSearchItem);
            else
                return true;
        }
    }
    if (nMatchCount != 0 && eCommand != QVX_SEARCHCMD_REPLACE_ALL)
        showFoundMatch();
    return mbEndOfSearch;
}

// Scrolls the window to the match in an open text. Nothing is done if no text edit is open or the
// caret has no area.
void Outliner::showFoundMatch()
{
    if (!mpViewShell || !mpView || !mpWindow || !mpView->IsTextEdit())
        return;
    OutlinerView* pEdit = mpView->GetTextEditOutlinerView();
    // The caret's cell lays the open text out in the window: the output area is its origin.
    const Rectangle aCaret = mpView->GetTextEditCaretRect();
    if (!pEdit || aCaret.IsEmpty())
        return;
    ESelection aSel = pEdit->GetSelection();
    // A selection can run backwards; after this its start is the earlier end.
    aSel.Adjust();
    const Rectangle aStart =
        pEdit->GetOutliner()->GetCharacterBounds(EPosition{aSel.nStartPara, aSel.nStartPos});
    const Point aOrigin = pEdit->GetEditView().GetOutputArea().TopLeft();
    // Character bounds count from the text's origin, so the output area's corner is added: a
    // corner at 100, 50 and a character at 20, 10 give 120, 60. Joined with the caret's cell, the
    // area takes in both places.
    Rectangle aMatch(Point(aOrigin.X() + aStart.Left(), aOrigin.Y() + aStart.Top()),
                     aStart.GetSize());
    aMatch.Union(aCaret);
    mpViewShell->MakeVisible(aMatch, *mpWindow);
}

bool Outliner::searchInOutline(OutlinerView& rView)
{
    // What the search changes in the outline goes into the slides as one step.
    auto* pOutlineView = dynamic_cast<OutlineView*>(mpView);
    if (!pOutlineView)
        return true;
    // Lives until the function returns, so repeated searches after a wrap fall into the same step.
    OutlineChangeBracket aBracket(*pOutlineView);
    for (;;)
    {
        if (rView.StartSearchAndReplace(*mpSearchItem) != 0)
        {
            mbStringFound = true;
            return false;
        }
        // Replace all is finished after one pass. For the other commands the loop goes round again
        // only if the user agreed to continue, and then from the start of the text.
        if (mpSearchItem->GetCommand() == QVX_SEARCHCMD_REPLACE_ALL || !handleNoMatchInOutline())
            return true;
        rView.SetSelection(getTextStartSelection());
    }
}

// Opens the object only if its loaded text contains the search string. Otherwise mbFoundObject
// stays false and the walk passes on without the user seeing the object.
void Outliner::prepareFoundSearchObject()
{
    if (!mpSearchItem || !HasText(*mpSearchItem))
        return;
    mbStringFound = true;
    // A match makes another round worthwhile, so the question at the end of the document may be
    // asked again.
    mbMatchMayExist = true;
    enterTextEditOnFoundObject();
    // Text edit may put the caret anywhere; the search has to begin at the text's start, or at its
    // end when going backward.
    if (OutlinerView* pView = getOutlinerView())
        pView->SetSelection(getTextStartSelection());
}

void Outliner::enterTextEditOnFoundObject()
{
    auto* pText = dynamic_cast<QdrTextObj*>(mxTextObj.get());
    if (!pText || !mpView)
        return;
    // The text function becomes current, as a click into the text would make it.
    dispatchSynchron(SID_TEXTEDIT);
    // The slot may have changed the view, so it is fetched again before anything is marked in it.
    mpView = mpViewShell ? mpViewShell->GetView() : mpView;
    mpView->UnmarkAllObj();
    mpView->MarkObj(pText, mpView->GetQdrPageView());
    // Chosen before text edit begins, so that the text opened is the one that was examined.
    pText->setActiveText(mnText);
    if (!mpView->QdrBeginTextEdit(pText, mpWindow))
        return;
    SetUpdateMode(true);
    // Set only once the text is really open; if it cannot be opened the walk continues with the
    // next object.
    mbFoundObject = true;
}

// The caret position a search sets out from in its direction. Backward that is the end of the last
// paragraph: with three paragraphs, the last seven characters long, paragraph 2 and position 7.
// With no view or no paragraphs it is the very beginning.
ESelection Outliner::getTextStartSelection() const
{
    if (mbDirectionIsForward)
        return ESelection(0, 0, 0, 0);
    const OutlinerView* pView = getOutlinerView();
    const EditEngine* pEngine = pView ? pView->GetOutliner() : nullptr;
    if (!pEngine || pEngine->GetParagraphCount() == 0)
        return ESelection(0, 0, 0, 0);
    const sal_uInt16 nLast = sal_uInt16(pEngine->GetParagraphCount() - 1);
    return ESelection(nLast, pEngine->GetTextLen(nLast));
}

// Decides whether the outline is searched again after a miss. If the selection already stands at
// the start, the whole text has been covered and the user is told so; otherwise the user is asked.
// Returns true only to go on.
bool Outliner::handleNoMatchInOutline()
{
    OutlinerView* pView = getOutlinerView();
    if (!pView || !mpSearchItem)
        return false;
    if (pView->GetSelection() == getTextStartSelection())
    {
        InfoBox aBox(nullptr, QdResId(STR_SAR_NOT_FOUND_AT_START).toString());
        showMessageBoxModal(aBox);
        return false;
    }
    return askToContinueFromStart();
}

// ---- spelling -------------------------------------------------------------------------------

void Outliner::BeginSpelling()
{
    meMode = RunMode::Spelling;
    mbDirectionIsForward = true;
    mpSearchItem = nullptr;
    mbError = false;
}

bool Outliner::isPastStartSelection(const OutlinerView& rView) const
{
    // Only the text the run started in has a start selection to come back to.
    if (!isOutlineShell() &&
        (!maStart.mxEditedObject.get() || maStart.mxEditedObject.get() != mxTextObj.get()))
        return false;
    ESelection aSel(rView.GetSelection());
    aSel.Adjust();
    // True if the selection begins behind the end of the start selection. If that ended in
    // paragraph 2 at position 5, position 6 of the same paragraph is past it and position 5 is
    // not.
    return maStart.maSelection.nEndPara < aSel.nStartPara ||
           (maStart.maSelection.nEndPara == aSel.nStartPara &&
            maStart.maSelection.nEndPos < aSel.nStartPos);
}

// Returns the next sentence with an error, opening further texts as needed; an empty result means
// the run is over. The open text is spelled first, and when it yields nothing more
// SpellNextDocument moves on and the loop tries again.
qvx::SpellPortions Outliner::GetNextSentenceWithErrors()
{
    qvx::SpellPortions aResult;
    if (mbPrepareSpellingPending)
        PrepareSpellCheck();
    // A new run starts where the view stands: only a run under way has changes to follow.
    if (!maObjectIterator.IsNull())
        detectUserChanges();
    for (;;)
    {
        if (OutlinerView* pView = getOutlinerView())
        {
            // Once the walk has gone round, mbMatchMayExist is false and the text the run began in
            // need be checked only up to where it began.
            if (!mbMatchMayExist && isPastStartSelection(*pView))
            {
                handleEndOfDocument();
                if (mbEndOfSearch)
                    break;
            }
            EditEngine& rEngine = *pView->GetEditView().GetEditEngine();
            // An open text is edited by an engine of the view, which may have no speller of its
            // own.
            provideSpeller(rEngine, *this);
            if (rEngine.SpellSentence(pView->GetEditView(), aResult, false))
                break;
        }
        if (mbError || !SpellNextDocument())
            break;
    }
    return aResult;
}

// Moves spelling on to the next text with errors and returns false if there is none.
bool Outliner::SpellNextDocument()
{
    if (isOutlineShell())
    {
        // The outline view holds one text only.
        mbEndOfSearch = true;
        handleEndOfDocument();
        return !mbEndOfSearch;
    }
    if (auto* pOutlineView = dynamic_cast<OutlineView*>(mpView))
        pOutlineView->CommitToDocument();
    initializeForDirection(true);
    if (mpViewShell)
        mpWindow = mpViewShell->GetActiveWindow();
    advanceToNextTextObject();
    ClearModifyFlag();
    return !mbEndOfSearch;
}

void Outliner::ApplyChangedSentence(const qvx::SpellPortions& rSentence)
{
    OutlinerView* pView = getOutlinerView();
    if (!pView)
        return;
    auto* pOutlineView = isOutlineShell() ? dynamic_cast<OutlineView*>(mpView) : nullptr;
    // Declared outside the condition so that in the outline the bracket stays open until the
    // change below is made. Elsewhere it stays empty.
    std::optional<OutlineChangeBracket> oBracket;
    if (pOutlineView)
        oBracket.emplace(*pOutlineView);
    pView->GetEditView().ApplyChangedSentence(rSentence, false);
}

// Checks the loaded text and opens its object only if there are errors; a text without any is
// passed over by the walk.
void Outliner::prepareFoundSpellingObject()
{
    switch (HasSpellErrors())
    {
    case EE_SPELL_OK:
        return;
    case EE_SPELL_NOLANGUAGE:
    {
        // Both flags are needed: mbEndOfSearch ends the walk, and mbError keeps
        // GetNextSentenceWithErrors from starting it again.
        mbError = true;
        mbEndOfSearch = true;
        ErrorBox aBox(nullptr, WB_OK, QdResId(STR_NOLANGUAGE).toString());
        showMessageBoxModal(aBox);
        return;
    }
    case EE_SPELL_ERRORFOUND:
        break;
    }
    // The first text with errors is remembered. The iterator is already one step further in both
    // cases, so comparing the two still tells whether the same text has been reached.
    if (maSearchStartIterator.IsNull())
        maSearchStartIterator = maObjectIterator;
    else if (maSearchStartIterator == maObjectIterator)
        mbEndOfSearch = true; // the run has come round to its first text with errors
    enterTextEditOnFoundObject();
    // Each text is spelled from its start, wherever text edit put the caret.
    if (OutlinerView* pView = mbFoundObject ? getOutlinerView() : nullptr)
        pView->SetSelection(ESelection(0, 0));
}

// ---- the end of the document ----------------------------------------------------------------

void Outliner::handleEndOfDocument()
{
    if (!isOutlineShell())
        showPosition(maLastValidPosition);
    if (mbRestrictSearchToSelection)
        showRunFinishedMessage();
    else if (!mbMatchMayExist)
    {
        showRunFinishedMessage();
        mbEndOfSearch = true;
    }
    else if (meMode == RunMode::TextConversion || askToContinueFromStart())
    {
        // Cleared on wrapping, so that a round without any match ends with the message instead of
        // the same question again.
        mbMatchMayExist = false;
        maObjectIterator = outliner::IteratorFactory(this).begin();
        if (isOutlineShell())
            if (OutlinerView* pView = getOutlinerView())
                pView->SetSelection(getTextStartSelection());
        mbEndOfSearch = false;
    }
    else
        mbEndOfSearch = true;
}

// Asks only for find, replace and spelling; for any other command or mode the answer is no without
// a box. The wording depends on the kind of document and on the direction.
bool Outliner::askToContinueFromStart()
{
    if (mpSearchItem)
    {
        const QvxSearchCmd eCommand = mpSearchItem->GetCommand();
        if (eCommand != QVX_SEARCHCMD_FIND && eCommand != QVX_SEARCHCMD_REPLACE)
            return false;
    }
    else if (meMode != RunMode::Spelling)
        return false;
    const bool bPresentation = mpDoc->GetDocumentType() == DOCUMENT_TYPE_IMPRESS;
    const sal_uInt16 nText =
        bPresentation
            ? (mbDirectionIsForward ? STR_SAR_WRAP_FORWARD : STR_SAR_WRAP_BACKWARD)
            : (mbDirectionIsForward ? STR_SAR_WRAP_FORWARD_DRAW : STR_SAR_WRAP_BACKWARD_DRAW);
    QueryBox aBox(nullptr, QUERY_YES_NO_DEF_YES, QdResId(nText).toString());
    return showMessageBoxModal(aBox) == RET_YES;
}

void Outliner::showRunFinishedMessage()
{
    // The wording for a search is the default; spelling and conversion replace it, each with a
    // text of its own if objects are marked.
    sal_uInt16 nText = mbStringFound ? STR_END_SEARCHING : STR_STRING_NOTFOUND;
    if (meMode == RunMode::Spelling)
        nText = mpView && mpView->AreObjectsMarked() ? STR_END_SPELLING_OBJ : STR_END_SPELLING;
    else if (meMode == RunMode::TextConversion)
        nText = mpView && mpView->AreObjectsMarked() ? STR_END_CONVERSION_OBJ : STR_END_CONVERSION;
    InfoBox aBox(nullptr, QdResId(nText).toString());
    showMessageBoxModal(aBox);
}

// Runs the box while the dialog's input is blocked and returns the button pressed. In a conversion
// there is no dialog id, so nothing is blocked, and the same holds if the dialog has no window.
// Without a view shell the current frame is used.
short Outliner::showMessageBoxModal(MessBox& rBox)
{
    // The dialog that drives the run takes no input while the box asks.
    const sal_uInt16 nId = meMode == RunMode::Search ? QvxSearchDialogWrapper::GetChildWindowId()
                           : meMode == RunMode::Spelling
                               ? SpellDialogChildWindow::GetChildWindowId()
                               : 0;
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : QfxViewFrame::Current();
    QfxChildWindow* pChild = nId && pFrame ? pFrame->GetChildWindow(nId) : nullptr;
    ::Window* pDialog = pChild ? pChild->GetWindow() : nullptr;
    if (pDialog)
        pDialog->EnableInput(false, true);
    const short nResult = rBox.Execute();
    if (pDialog)
        pDialog->EnableInput(true, true);
    return nResult;
}

// ---- changes the user made between two requests ---------------------------------------------

void Outliner::detectUserChanges()
{
    const outliner::ObjectPosition aPosition = maCurrentPosition;
    DrawShellAccess* pDraw = drawShell();
    if (!pDraw)
        return;
    if (pDraw->GetEditMode() != aPosition.meEditMode ||
        pDraw->GetPageKind() != aPosition.mePageKind)
    {
        if (mpView)
        {
            mpView->UnmarkAllObj();
            endTextEditOfView();
        }
        clearOwnText();
        // The user has moved to another mode or kind of page by choice, so that becomes the place
        // to go back to.
        rememberStartState();
        mnPageCount = mpDoc->GetQdPageCount(pDraw->GetPageKind());
        maObjectIterator = outliner::IteratorFactory(this).current();
    }
    else if (selectionDiffersFromStart())
    {
        copyMarkedObjects();
        maObjectIterator = outliner::IteratorFactory(this).current();
    }
    else if (mpDoc->GetQdPageCount(aPosition.mePageKind) != mnPageCount)
    {
        // Slides were added or removed, say from 5 to 6, so positions held by the iterator may no
        // longer fit.
        mnPageCount = mpDoc->GetQdPageCount(aPosition.mePageKind);
        maObjectIterator = outliner::IteratorFactory(this).current();
    }
}

// Compares the marking with what the run left behind, which is the one object it opened. Before an
// object has been reached nothing counts as a difference.
bool Outliner::selectionDiffersFromStart() const
{
    if (!mxObject.get() || !mpView)
        return false;
    const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
    switch (rMarks.GetMarkCount())
    {
    case 0:
        // Nothing marked is a change only if the run was restricted to marked objects.
        return mbRestrictSearchToSelection;
    case 1:
        return rMarks.GetMark(0)->GetMarkedQdrObj() != mxObject.get();
    default:
        // The run itself marks a single object, so several marked ones come from the user.
        return true;
    }
}

} // namespace qd
