// The document model: pages and masters inserted, moved and removed in their fixed order, the first
// pages of a new document, page links, outliners and the standard layers.

#include <docmodel/drawdoc.hxx>

#include "pagerange.hxx"

#include <docmodel/cusshow.hxx>
#include <docmodel/docviewhooks.hxx>
#include <docmodel/pglink.hxx>
#include <modulebase/optsitem.hxx>
#include <docmodel/qdglob.hxx>
#include <modulebase/moduleservices.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/shapelist.hxx>
#include <docmodel/shellservices.hxx>
#include <docmodel/viewservices.hxx>

#include <guikit/msgbox.hxx>
#include <guikit/timer.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <appframe/docfile.hxx>
#include <appframe/linkmgr.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/paperinfo.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdoole2.hxx>
#include <storagekit/storageobject.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <office/context.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <storagekit/zipstorage.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>

#include <cassert>

// Keeps a document as one flat page list in which page 0 is the handout, slide k is page 2k+1 and
// its notes page 2k+2, with the masters paired the same way in a list of their own. Page changes
// go through insert, remove and move overrides that wrap the base model and then adjust the cached
// lists by kind, the page links and the notes previews. Lookups by kind read those lists and
// rebuild them when they are marked stale. Slide operations act on a slide and its notes page
// together, so the alternation survives them. Page links connect, and the changed flag reaches a
// document shell, only once mbNewOrLoadCompleted is set, which CompleteNewOrLoad does after the
// pages are in.
TYPEINIT1(QdDrawDocument, FmFormModel);

// One pointer shared by all documents: while one of them updates its links, UpdateAllLinks of any
// document returns at once. The destructor clears it if the document that set it goes.
QdDrawDocument* QdDrawDocument::s_pDocLockedInsertingLinks = nullptr;

namespace
{

rtl::OUString resString(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// The standard layers: programmatic name and display-name resource, in creation order.
struct StandardLayer
{
    const char16_t* mpProgrammatic;
    sal_uInt16 mnResource;
};
// The order matters: the constructor creates the layers in this order, and
// SetProgrammaticLayerNames takes just the first places of the layer list to be standard ones. A
// new entry therefore belongs at the end, and it widens the range that method renames.
constexpr StandardLayer STANDARD_LAYERS[] = {
    {u"LAYER_LAYOUT", STR_LAYER_LAYOUT},
    {u"LAYER_BCKGRND", STR_LAYER_BCKGRND},
    {u"LAYER_BACKGRNDOBJ", STR_LAYER_BCKGRNDOBJ},
    {u"LAYER_CONTROLS", STR_LAYER_CONTROLS},
    {u"LAYER_MEASURELINES", STR_LAYER_MEASURELINES},
};

// Default paper (A4) and the screen slide, in 1/100 mm.

void copyGeometry(QdPage& rTo, const QdrPage& rFrom)
{
    rTo.SetSize(rFrom.GetSize());
    rTo.SetBorder(rFrom.GetLftBorder(), rFrom.GetUppBorder(), rFrom.GetRgtBorder(),
                  rFrom.GetLwrBorder());
}

// Reads the control word, changes the one bit and writes the word back, so the engine's other
// settings survive. With a word of 5, switching bit 4 off leaves 1 and switching bit 2 on gives 7.
void setControlBit(EditEngine& rEngine, sal_uInt32 nBit, bool bOn)
{
    const sal_uInt32 nWord = rEngine.GetControlWord();
    rEngine.SetControlWord(bOn ? nWord | nBit : nWord & ~nBit);
}

} // namespace

// Builds an empty document: scale and units first, then the pool, languages, outliners and layers.
// It makes no pages; those come from CreateFirstPages or from a load. The module's options may be
// missing, so each use of pOptions has a fallback.
QdDrawDocument::QdDrawDocument(DocumentType eType)
    : meDocType(eType), mxStyleSheetPool(new QdStyleSheetPool(GetItemPool(), this)),
      meLanguage(MsLangId::LANGUAGE_SYSTEM), meLanguageCJK(MsLangId::LANGUAGE_SYSTEM),
      meLanguageCTL(MsLangId::LANGUAGE_SYSTEM)
{
    // The module's options of this document type; a document made without the module (a
    // clipboard or bookmark document in a test) keeps the built-in values.
    QdOptions* pOptions = qd::GetModuleOptions(eType);
    // A scale of 1:1 stays in force for every type but a drawing, and for a drawing without usable
    // options.
    Fraction aUIScale(1, 1);
    if (pOptions && eType == DOCUMENT_TYPE_DRAW)
    {
        sal_Int32 nX = 1, nY = 1;
        pOptions->GetZoomScale(nX, nY);
        // A scale the configuration gives as zero or negative would break every conversion.
        if (nX > 0 && nY > 0)
            aUIScale = Fraction(nX, nY);
    }
    SetUIScale(aUIScale);
    if (pOptions)
        SetUIUnit(pOptions->GetMetric());
    SetScaleUnit(QFX_MAPUNIT_100TH_MM);
    SetDefaultFontHeight(847);
    GetItemPool().SetDefaultMetric(QFX_MAPUNIT_100TH_MM);
    GetItemPool().FreezeIdRanges();

    // The pool has to be known to the model before the outliners below are given the same one, so
    // that shapes and text engines resolve sheets by name in one place.
    SetStyleSheetPool(mxStyleSheetPool.get());
    SetPersist(this);

    // The linguistic defaults are those of the system until options say otherwise.
    const sal_uInt16 nWestern = MsLangId::getRealLanguage(MsLangId::getSystemLanguage());
    // This replaces LANGUAGE_SYSTEM in meLanguage by the real language, and maLocale below is
    // derived from meLanguage, so the two steps cannot be swapped.
    SetScriptLanguage(nWestern, EE_CHAR_LANGUAGE);
    SetScriptLanguage(MsLangId::LANGUAGE_DONTKNOW, EE_CHAR_LANGUAGE_CJK);
    SetScriptLanguage(MsLangId::LANGUAGE_DONTKNOW, EE_CHAR_LANGUAGE_CTL);
    maLocale = MsLangId::convertLanguageToLocaleWithFallback(MsLangId::getRealLanguage(meLanguage));

    // Writing direction, script spacing and the outliners' default language follow the language of
    // the user interface, not the document language set above.
    const sal_uInt16 nUiLanguage = MsLangId::getRealLanguage(MsLangId::getSystemUILanguage());
    if (MsLangId::isRightToLeft(nUiLanguage))
        SetDefaultWritingMode(1);
    // Japanese and Korean text sets no extra space between scripts.
    if (nUiLanguage == MsLangId::LANGUAGE_JAPANESE || nUiLanguage == MsLangId::LANGUAGE_KOREAN ||
        nUiLanguage == MsLangId::LANGUAGE_KOREAN_JOHAB)
        GetItemPool().SetPoolDefaultItem(QvxScriptSpaceItem(false));

    if (pOptions)
    {
        SetDefaultTabulator(pOptions->GetDefTab());
        // A click beside a transparent text frame's lines reaches the shapes beneath it.
        SetPickThroughTransparentTextFrames(pOptions->IsPickThrough());
    }

    // Summed paragraph spacing follows the option: the draw outliner of a drawing never sums
    // it, the hit-test outliner does for both types.
    const bool bSummation = pOptions && pOptions->IsSummationOfParagraphs();
    // Both built-in outliners get the same pool, field handler and language; they differ in
    // paragraph summation alone.
    for (QdrOutliner* pOutliner : {&GetDrawOutliner(), &GetHitTestOutliner()})
    {
        pOutliner->SetStyleSheetPool(mxStyleSheetPool.get());
        pOutliner->SetCalcFieldValueHdl(qd::GetModuleFieldTextLink());
        pOutliner->SetDefaultLanguage(nUiLanguage);
        // The base-document bit is added to whatever the outliner already has, while spelling and
        // summation are cleared first, so that the bit set further down depends on the option and
        // not on an earlier state. Spelling stays off here until EnableOnlineSpelling or
        // CompleteNewOrLoad sets its bit.
        sal_uInt32 nWord = (pOutliner->GetControlWord() | EE_CNTRL_DOCUMENT_BASE) &
                           ~(EE_CNTRL_ONLINESPELLING | EE_CNTRL_ULSPACESUMMATION);
        const bool bDrawOutliner = pOutliner == &GetDrawOutliner();
        if (bSummation && (!bDrawOutliner || eType != DOCUMENT_TYPE_DRAW))
            nWord |= EE_CNTRL_ULSPACESUMMATION;
        pOutliner->SetControlWord(nWord);
    }

    SetPrinterIndependentLayoutMode(pOptions ? pOptions->GetPrinterIndependentLayout() : 1);
    SetDefaultBulletItems();

    QdrLayerAdmin& rLayers = GetLayerAdmin();
    // The layers get their display names at once. A loaded document may bring the programmatic
    // names, which SetUiLayerNames turns into these.
    for (const StandardLayer& rLayer : STANDARD_LAYERS)
        rLayers.NewLayer(resString(rLayer.mnResource));
    // Controls find their layer by name, so this has to be the same resource string the loop gave
    // that layer.
    rLayers.SetControlLayerName(resString(STR_LAYER_CONTROLS));
}

// Takes the document apart in dependency order: views and timers that could still call in, then
// helper documents, then pages, then links, outliners and at last the style sheet pool. Moving a
// step up can leave a later one using something already gone.
QdDrawDocument::~QdDrawDocument()
{
    // a show still running ends before the pages it shows go
    if (auto pDying = qd::GetDocumentViewHooks().mpDocumentDying)
        pDying(this);
    Broadcast(QdrHint(HINT_MODELCLEARED));
    StopOnlineSpelling();
    // Dropping the timer here keeps WorkStartupHdl from running on a document whose pages are
    // being deleted.
    mpWorkStartupTimer.reset();
    CloseBookmarkDoc();
    // Also releases the shell AllocModel may have made, together with the model that shell owns.
    SetAllocateShell(false);
    ClearFrameViews();
    // Pages go before the pool their objects' style sheets belong to.
    ClearModel(true);
    // The links go after the pages, so the manager is still there should a page that leaves the
    // model have to be disconnected. The map holds plain pointers to the links and is emptied
    // along with them.
    if (mpLinkManager)
    {
        mpLinkManager->RemoveAllLinks();
        maPageLinks.clear();
        mpLinkManager.reset();
    }
    mpCustomShowList.reset();
    mpOutliner.reset();
    mpInternalOutliner.reset();
    // Without this the lock would point to a deleted document and no other document could update
    // its links again.
    if (s_pDocLockedInsertingLinks == this)
        s_pDocLockedInsertingLinks = nullptr;
    // The model lets go of the pool before the pool is disposed, and the pool's pointer back to
    // this document is cut before the document's memory goes.
    SetStyleSheetPool(nullptr);
    mxStyleSheetPool->dispose();
    mxStyleSheetPool->SetDocument(nullptr);
    mxStyleSheetPool->DisposeSheets();
}

// Returns a page tied to this model but not yet in any list. Callers in this document set its kind
// and geometry and then pass it to InsertPage or InsertMasterPage.
QdrPage* QdDrawDocument::AllocPage(bool bMasterPage)
{
    return new QdPage(*this, nullptr, bMasterPage);
}

// Makes an empty document of the same type. Who owns the result depends on mbAllocateShell: with
// the flag set it belongs to mpAllocatedShell and must not be deleted by the caller, otherwise the
// caller gets a plain new object.
QdrModel* QdDrawDocument::AllocModel() const
{
    if (mbAllocateShell)
    {
        // The shell lives until the flag is cleared or this document goes; it owns the model.
        mpAllocatedShell.reset();
        // The earlier shell was released just above, so a model returned by a previous call is no
        // longer valid from here on.
        mpAllocatedShell = qd::shell::CreateDataShell(meDocType);
        return qd::shell::GetDocument(*mpAllocatedShell);
    }
    return new QdDrawDocument(meDocType);
}

// Drops the shell in both directions, not just when switching off, so any model obtained through
// it ends with this call.
void QdDrawDocument::SetAllocateShell(bool bAllocate)
{
    mbAllocateShell = bAllocate;
    mpAllocatedShell.reset();
}

// Null when no undo manager is set or when it is of another class; callers have to test for it.
qd::UndoManager* QdDrawDocument::GetDocUndoManager() const
{
    return dynamic_cast<qd::UndoManager*>(GetQdrUndoManager());
}

// ---------------------------------------------------------------------------------------------
// page list hooks

// The hooks keep the lists of pages by kind in step with the change instead of dropping them,
// and refresh only the notes pages whose preceding slide changed: a change of the page list
// touches the neighbours of the places it changed, not every later page.

void QdDrawDocument::InsertPage(QdrPage* pPage, sal_uInt16 nPos)
{
    // While the counter is above zero PageListChanged leaves the cached lists alone, because this
    // method updates them itself. A counter rather than a flag lets one hook run inside another.
    ++mnPageListHooks;
    FmFormModel::InsertPage(pPage, nPos);
    --mnPageListHooks;
    if (!pPage)
        return;
    auto* pQdPage = dynamic_cast<QdPage*>(pPage);
    if (pQdPage)
    {
        // The base call comes first because the cache places the page by its number and by its
        // neighbours in the model, which are right only after the insertion. The link is connected
        // here too, although ConnectPageLink refuses until loading is complete.
        CacheInsert(*pQdPage);
        ConnectPageLink(*pQdPage);
    }
    // pos may ask to append: the page knows where it went
    const sal_uInt16 nAt = pPage->GetPageNum();
    // Two places can show a wrong slide now: the new page, if it is a notes page, and the page
    // behind it, whose predecessor is new. After an insertion at 3 these are pages 3 and 4.
    RefreshNotesPreview(nAt);
    RefreshNotesPreview(sal_uInt16(nAt + 1));
}

void QdDrawDocument::DeletePage(sal_uInt16 nPos)
{
    FmFormModel::DeletePage(nPos);
    // The page that moved up into the gap has a new predecessor; later pages keep theirs.
    RefreshNotesPreview(nPos);
}

// Takes the page out without deleting it and returns it to the caller, after clearing it from the
// cache, the page links and the custom shows so that none of them keeps a pointer to a page
// outside the document.
QdrPage* QdDrawDocument::RemovePage(sal_uInt16 nPos)
{
    // Looked up before the removal, since the search starts from the page's number and its
    // neighbours. For a position without a page the result is the largest size_t, which CacheErase
    // treats as unknown.
    const std::size_t nCacheIndex = CacheFind(GetPage(nPos));
    ++mnPageListHooks;
    QdrPage* pPage = FmFormModel::RemovePage(nPos);
    --mnPageListHooks;
    if (auto* pQdPage = dynamic_cast<QdPage*>(pPage))
    {
        CacheErase(*pQdPage, nCacheIndex);
        DisconnectPageLink(*pQdPage);
        if (mpCustomShowList)
            mpCustomShowList->RemovePage(pQdPage);
    }
    RefreshNotesPreview(nPos);
    return pPage;
}

// Moves one page and keeps the cached lists and notes previews right. nNewPos is the position the
// page has afterwards. Moving one half of a slide and notes pair breaks the alternation until the
// other half follows.
void QdDrawDocument::MovePage(sal_uInt16 nPos, sal_uInt16 nNewPos)
{
    QdrPage* pPage = GetPage(nPos);
    auto* pQdPage = dynamic_cast<QdPage*>(pPage);
    // The old index has to be taken while the page still stands at nPos, where its number leads to
    // its list entry.
    const std::size_t nCacheIndex = pQdPage ? CacheFind(*pQdPage) : std::size_t(-1);
    ++mnPageListHooks;
    FmFormModel::MovePage(nPos, nNewPos);
    --mnPageListHooks;
    if (pQdPage)
    {
        // Erasing before inserting keeps the list ascending for the search in CacheInsert; a moved
        // page still sitting at its old index would mislead it. If the erase has to mark the cache
        // stale, the insert does the same and the next lookup rebuilds it.
        CacheErase(*pQdPage, nCacheIndex);
        CacheInsert(*pQdPage);
        if (mbDeferNotesRefresh)
            return;
        // the pages whose predecessor changed: the moved one, the one behind it and the one
        // that closed the gap
        const sal_uInt16 nAt = pQdPage->GetPageNum();
        // Where the gap closed depends on the direction. Moving 2 to 5 brings old page 3 to place
        // 2, so nPos is refreshed; moving 5 to 2 leaves page 6 in place but with a new
        // predecessor, so it is nPos + 1.
        for (sal_uInt16 nRefresh :
             {nAt, sal_uInt16(nAt + 1), nPos < nAt ? nPos : sal_uInt16(nPos + 1)})
            RefreshNotesPreview(nRefresh);
    }
}

// A standard master brings a family of layout sheets with it. Handout and notes masters get none,
// which is why a new master must have its kind set before it is inserted.
void QdDrawDocument::InsertMasterPage(QdrPage* pPage, sal_uInt16 nPos)
{
    FmFormModel::InsertMasterPage(pPage, nPos);
    auto* pMaster = dynamic_cast<QdPage*>(pPage);
    if (pMaster && pMaster->IsMasterPage() && pMaster->GetPageKind() == PK_STANDARD)
        mxStyleSheetPool->AddLayoutFamily(*pMaster);
}

// The counterpart of InsertMasterPage: the sheets of a standard master go while the master is
// still in the model. Returns null, with nothing changed, when there is no master at nPos.
QdrPage* QdDrawDocument::RemoveMasterPage(sal_uInt16 nPos)
{
    QdrPage* pPage = GetMasterPage(nPos);
    if (!pPage || !pPage->IsMasterPage())
        return nullptr;
    auto* pMaster = dynamic_cast<QdPage*>(pPage);
    if (pMaster && pMaster->GetPageKind() == PK_STANDARD)
        mxStyleSheetPool->RemoveLayoutFamily(*pMaster);
    return FmFormModel::RemoveMasterPage(nPos);
}

// Empties the document so that another file can be read into it, keeping the document object and
// its pool. The layout families are removed by hand before the masters they belong to are gone.
void QdDrawDocument::ClearForAnotherLoad()
{
    // The model deletes its master pages without RemoveMasterPage.
    for (sal_uInt16 n = GetMasterPageCount(); n-- > 0;)
        if (auto* pMaster = dynamic_cast<QdPage*>(GetMasterPage(n));
            pMaster && pMaster->GetPageKind() == PK_STANDARD)
            mxStyleSheetPool->RemoveLayoutFamily(*pMaster);
    ClearModel(true);
}

// Points the page objects of the notes page at nPos to the slide before it. Calling it for a place
// that holds a slide, or no page, changes nothing, so callers may pass each position that could be
// affected without checking it.
void QdDrawDocument::RefreshNotesPreview(sal_uInt16 nPos)
{
    // A notes page shows the slide right before it; page 0 and 1 never hold such a notes page.
    if (nPos < 2)
        return;
    QdrPage* pAt = GetPage(nPos);
    // a slide where the list of slides has it needs no look at the page itself
    if (const std::size_t nSlide = (nPos - 1u) / 2u; maDrawCache.mbValid &&
                                                     nSlide < maDrawCache.maStandard.size() &&
                                                     maDrawCache.maStandard.at(nSlide) == pAt)
        return;
    auto* pNotes = dynamic_cast<QdPage*>(pAt);
    if (!pNotes || pNotes->GetPageKind() != PK_NOTES)
        return;
    // The slide is taken by position, not by any stored relation, so this is right only once the
    // page list has its new order.
    QdrPage* pSlide = GetPage(sal_uInt16(nPos - 1));
    // Looks at the page's top-level objects alone; a page object inside a group is not reached.
    for (sal_uInt32 k = 0; k < pNotes->GetObjCount(); ++k)
    {
        QdrObject* pObj = pNotes->GetObj(k);
        if (pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_PAGE)
            static_cast<QdrPageObj*>(pObj)->SetReferencedPage(pSlide);
    }
}

void QdDrawDocument::PageListChanged()
{
    // changes outside the hooks (a model cleared, pages copied) rebuild the lists on demand
    if (mnPageListHooks == 0)
        maDrawCache.mbValid = false;
}

// The master lists are not adjusted step by step as the page lists are; each change has them
// rebuilt by the next lookup.
void QdDrawDocument::MasterPageListChanged()
{
    maMasterCache.mbValid = false;
}

// The old kind is no longer known here, so the page cannot be taken out of its former list; the
// whole cache is marked stale instead.
void QdDrawDocument::PageKindChanged(const QdPage& rPage)
{
    (rPage.IsMasterPage() ? maMasterCache : maDrawCache).mbValid = false;
}

// Null means the caller cannot update a list in place: either the cache is stale, or the page is a
// handout, which is kept as a single pointer and not in a list. CacheInsert and CacheErase answer
// null by marking the cache stale.
qd::BlockedList<QdPage*>* QdDrawDocument::CacheListOf(PageKind eKind)
{
    if (!maDrawCache.mbValid)
        return nullptr;
    switch (eKind)
    {
    case PK_STANDARD:
        return &maDrawCache.maStandard;
    case PK_NOTES:
        return &maDrawCache.maNotes;
    case PK_HANDOUT:
        break;
    }
    return nullptr;
}

namespace
{
// Where a page of that position goes among the pages of its kind: in the document's order slide
// k is page 2k+1 and notes page k is 2k+2, which is checked against the neighbours; else a
// binary search over the positions.
std::size_t kindIndexFor(const QdrModel& rModel, const qd::BlockedList<QdPage*>& rList,
                         PageKind eKind, sal_uInt16 nPos)
{
    // Page 5 as a slide gives (5-1)/2 = 2, page 6 as a notes page gives (6-2)/2 = 2. The test for
    // nPos >= 2 keeps the unsigned subtraction for notes pages from wrapping, and the minimum
    // holds the guess within the list, where its size means to append.
    const std::size_t nGuess =
        std::min<std::size_t>(rList.size(), eKind == PK_STANDARD ? (nPos - 1u) / 2u
                                            : nPos >= 2          ? (nPos - 2u) / 2u
                                                                 : 0);
    // A neighbour of the kind normally stands within a pair of pages of nPos: finding it there
    // in the page list answers without reading the neighbour page itself, which in a long
    // presentation is rarely in the cache.
    const QdrPage* aWindow[6]; // the pages at nPos - 3 … nPos + 2
    // Places before the first page are filled with null, which no entry of the list equals. Slots
    // 0 to 2 are the pages before nPos, slots 3 to 5 the page at nPos and the two after it.
    for (int d = -3; d < 3; ++d)
        aWindow[d + 3] = int(nPos) + d >= 0 ? rModel.GetPage(sal_uInt16(nPos + d)) : nullptr;
    // True when entry n stands in front of nPos. The page's own number is read only when it is not
    // among the three pages right before.
    const auto before = [&aWindow, &rList, nPos](std::size_t n)
    {
        const QdrPage* pPage = rList.at(n);
        return std::find(aWindow, aWindow + 3, pPage) != aWindow + 3 || pPage->GetPageNum() < nPos;
    };
    // The opposite test. It includes nPos itself, so a search for a page already in the list ends
    // at that page's own entry.
    const auto notBefore = [&aWindow, &rList, nPos](std::size_t n)
    {
        const QdrPage* pPage = rList.at(n);
        return std::find(aWindow + 3, aWindow + 6, pPage) != aWindow + 6 ||
               pPage->GetPageNum() >= nPos;
    };
    // While a slide and its notes page move one after the other the pair is apart, and the
    // notes page stands one place off its guess: look there before searching.
    const auto fits = [&rList, &before, &notBefore](std::size_t n)
    { return (n == 0 || before(n - 1)) && (n == rList.size() || notBefore(n)); };
    // fits(n) asks that the entry before n stands ahead of nPos and the entry at n does not. In an
    // ascending list one index alone meets this, so a hit here is the same answer the binary
    // search would give.
    if (fits(nGuess))
        return nGuess;
    if (nGuess > 0 && fits(nGuess - 1))
        return nGuess - 1;
    if (nGuess < rList.size() && fits(nGuess + 1))
        return nGuess + 1;
    // Relies on the list being ascending by page number, which RebuildPageCache, CacheInsert and
    // the erase before insert in MovePage maintain.
    return rList.lowerBound(nPos, [](const QdPage* pPage, sal_uInt16 n)
                            { return pPage->GetPageNum() < n; });
}
} // namespace

// Takes the plain result of GetPage: null or a page of another class gives the largest size_t, the
// value that means not found.
std::size_t QdDrawDocument::CacheFind(const QdrPage* pPage)
{
    const auto* pQdPage = dynamic_cast<const QdPage*>(pPage);
    return pQdPage ? CacheFind(*pQdPage) : std::size_t(-1);
}

// Finds the index of a page in the list of its kind. The page has to be in the model still, at the
// position the list was built for, so the hooks call this before they change anything.
std::size_t QdDrawDocument::CacheFind(const QdPage& rPage)
{
    const QdPage* pQdPage = &rPage;
    qd::BlockedList<QdPage*>* pList = CacheListOf(pQdPage->GetPageKind());
    if (!pList)
        return std::size_t(-1);
    const PageKind eKind = pQdPage->GetPageKind();
    const sal_uInt16 nPos = pQdPage->GetPageNum();
    // where slides and notes pages alternate, or one of a pair moves, the page stands at its
    // guess or next to it
    const std::size_t nFirst = eKind == PK_STANDARD ? 1u : 2u;
    // Slides start at page 1 and notes pages at page 2: slide page 7 gives (7-1)/2 = 3, notes page
    // 8 gives (8-2)/2 = 3.
    const std::size_t nGuess = nPos >= nFirst ? (nPos - nFirst) / 2u : 0u;
    // For a guess of 0, nGuess - 1 wraps to the largest size_t and fails the size test, so no
    // separate case is needed.
    for (const std::size_t n : {nGuess, nGuess + 1, nGuess - 1})
        if (n < pList->size() && pList->at(n) == pQdPage)
            return n;
    const std::size_t n = kindIndexFor(*this, *pList, eKind, nPos);
    // The search yields the place where the page should be; the comparison makes sure it is really
    // there.
    return n < pList->size() && pList->at(n) == pQdPage ? n : std::size_t(-1);
}

// Drops the page at an index found earlier by CacheFind. The index is checked against the page
// first, so an outdated one, or the value for not found, leads to a rebuild and not to the loss of
// another page's entry.
void QdDrawDocument::CacheErase(const QdPage& rPage, std::size_t nIndex)
{
    qd::BlockedList<QdPage*>* pList = CacheListOf(rPage.GetPageKind());
    if (!pList || nIndex >= pList->size() || pList->at(nIndex) != &rPage)
    {
        // a handout page, or one the lists did not know
        maDrawCache.mbValid = false;
        return;
    }
    pList->erase(nIndex);
    // A removed slide may keep its own selected flag, but it must leave this set, from which
    // MoveSelectedPages collects the slides to move.
    maDrawCache.maSelectedStandard.erase(const_cast<QdPage*>(&rPage));
}

// Enters a page that already stands at its final place in the model. The selected set takes slides
// only; the notes page's flag follows its slide in SetPageSelection.
void QdDrawDocument::CacheInsert(QdPage& rPage)
{
    qd::BlockedList<QdPage*>* pList = CacheListOf(rPage.GetPageKind());
    if (!pList)
    {
        maDrawCache.mbValid = false;
        return;
    }
    const sal_uInt16 nPos = rPage.GetPageNum();
    pList->insert(kindIndexFor(*this, *pList, rPage.GetPageKind(), nPos), &rPage);
    if (rPage.GetPageKind() == PK_STANDARD && rPage.IsSelected())
        maDrawCache.maSelectedStandard.insert(&rPage);
}

// Keeps the set of selected slides in step with the pages' flags. With a stale cache there is
// nothing to do, because the rebuild reads the flags afresh.
void QdDrawDocument::PageSelectionChanged(QdPage& rPage)
{
    if (!maDrawCache.mbValid || rPage.IsMasterPage() || rPage.GetPageKind() != PK_STANDARD)
        return;
    if (rPage.IsSelected())
        maDrawCache.maSelectedStandard.insert(&rPage);
    else
        maDrawCache.maSelectedStandard.erase(&rPage);
}

// ---------------------------------------------------------------------------------------------
// page access

void QdDrawDocument::RebuildPageCache(PageCache& rCache, bool bMasters) const
{
    rCache.maStandard.clear();
    rCache.maNotes.clear();
    rCache.mpHandout = nullptr;
    rCache.maSelectedStandard.clear();
    // Walks all kinds from position 0, so both lists come out ascending by page number, the order
    // kindIndexFor searches by.
    for (QdPage* pPage : qd::PageRange(*this, bMasters, std::nullopt, 0))
    {
        switch (pPage->GetPageKind())
        {
        case PK_STANDARD:
            rCache.maStandard.push_back(pPage);
            if (pPage->IsSelected())
                rCache.maSelectedStandard.insert(pPage);
            break;
        case PK_NOTES:
            rCache.maNotes.push_back(pPage);
            break;
        case PK_HANDOUT:
            rCache.mpHandout = pPage;
            break;
        }
    }
    // Set last, after the lists are complete; from here on the hooks maintain the page lists in
    // place.
    rCache.mbValid = true;
}

// nIndex counts among the pages of the kind, not in the page list: index 2 of the standard kind is
// page 5 in regular order. Beyond the end the result is null. The cache is filled on the first
// call after it went stale, which is why const lookups may change it.
QdPage* QdDrawDocument::LookupPage(PageCache& rCache, bool bMasters, sal_uInt16 nIndex,
                                   PageKind eKind) const
{
    if (!rCache.mbValid)
        RebuildPageCache(rCache, bMasters);
    switch (eKind)
    {
    case PK_STANDARD:
        return nIndex < rCache.maStandard.size() ? rCache.maStandard.at(nIndex) : nullptr;
    case PK_NOTES:
        return nIndex < rCache.maNotes.size() ? rCache.maNotes.at(nIndex) : nullptr;
    case PK_HANDOUT:
        return nIndex == 0 ? rCache.mpHandout : nullptr;
    }
    return nullptr;
}

sal_uInt16 QdDrawDocument::CountPages(PageCache& rCache, bool bMasters, PageKind eKind) const
{
    if (!rCache.mbValid)
        RebuildPageCache(rCache, bMasters);
    switch (eKind)
    {
    case PK_STANDARD:
        return sal_uInt16(rCache.maStandard.size());
    case PK_NOTES:
        return sal_uInt16(rCache.maNotes.size());
    case PK_HANDOUT:
        // There is at most one handout as far as the cache knows, so the count is 1 or 0 and
        // LookupPage answers index 0 alone.
        return rCache.mpHandout ? 1 : 0;
    }
    return 0;
}

QdPage* QdDrawDocument::GetQdPage(sal_uInt16 nIndex, PageKind eKind) const
{
    return LookupPage(maDrawCache, false, nIndex, eKind);
}

sal_uInt16 QdDrawDocument::GetQdPageCount(PageKind eKind) const
{
    return CountPages(maDrawCache, false, eKind);
}

QdPage* QdDrawDocument::GetMasterQdPage(sal_uInt16 nIndex, PageKind eKind) const
{
    return LookupPage(maMasterCache, true, nIndex, eKind);
}

sal_uInt16 QdDrawDocument::GetMasterQdPageCount(PageKind eKind) const
{
    return CountPages(maMasterCache, true, eKind);
}

// Compares addresses, first in the page list and then among the masters. The number is a position
// in whichever list holds the page, and the result does not say which; 0xFFFF means the page is in
// neither.
sal_uInt16 QdDrawDocument::GetPageNumber(const QdrPage& rPage) const
{
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == &rPage)
            return i;
    for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
        if (GetMasterPage(i) == &rPage)
            return i;
    return 0xFFFF;
}

// Only turns a name into a candidate position. Whether the page there shows that name is left to
// FindPageNumberByName, since the page may have a title of its own.
sal_uInt16 QdDrawDocument::NumberedPagePosition(const rtl::OUString& rName) const
{
    // "<Slide> n" or "<Slide> n <Notes>", as an untitled page shows its number: slide n is page
    // 2n-1, its notes page 2n.
    const rtl::OUString aPrefix =
        resString(GetPageNumType() == 5 ? STR_PAGE_NUMBERED : STR_PAGE) + " ";
    if (!rName.startsWith(aPrefix))
        return 0xFFFF;
    sal_Int32 nEnd = aPrefix.getLength();
    sal_uInt32 nNumber = 0;
    // The bound lets the last step start from at most 39999, so the number stays below 400000 and
    // cannot overflow. Digits left over then fail the comparison with the notes suffix below.
    while (nEnd < rName.getLength() && rName[nEnd] >= '0' && rName[nEnd] <= '9' && nNumber < 40000)
        nNumber = nNumber * 10 + sal_uInt32(rName[nEnd++] - '0');
    if (nEnd == aPrefix.getLength() || nNumber == 0)
        return 0xFFFF;
    bool bNotes = false;
    if (nEnd < rName.getLength())
    {
        // Whatever follows the digits must be exactly a space and the notes word; a longer title
        // that merely begins with a numbered name is refused.
        if (rName.copy(nEnd) != " " + resString(STR_NOTES))
            return 0xFFFF;
        bNotes = true;
    }
    // Number 3 gives 2*3-1 = page 5, and with the notes suffix page 6. The comparison is made in
    // 32 bits, before the value is narrowed.
    const sal_uInt32 nPos = 2 * nNumber - (bNotes ? 0 : 1);
    return nPos < GetPageCount() ? sal_uInt16(nPos) : sal_uInt16(0xFFFF);
}

// Tries the numbered name, then the pages, then the masters, so a page wins over a master of the
// same name. The result is a position in the page list, or in the master list when rMaster comes
// back true; 0xFFFF means no match. The handout page is passed over.
sal_uInt16 QdDrawDocument::FindPageNumberByName(const rtl::OUString& rName, bool& rMaster) const
{
    rMaster = false;
    // a name by number finds its page at once when that page shows it
    if (const sal_uInt16 nPos = NumberedPagePosition(rName); nPos != 0xFFFF)
        if (auto* pPage = dynamic_cast<QdPage*>(GetPage(nPos)); pPage && pPage->GetName() == rName)
            return nPos;
    for (QdPage* pPage : qd::pagesOf(*this))
        if (pPage->GetPageKind() != PK_HANDOUT && pPage->GetName() == rName)
            return pPage->GetPageNum();
    for (QdPage* pMaster : qd::masterPagesOf(*this))
        if (pMaster->GetName() == rName)
        {
            rMaster = true;
            return pMaster->GetPageNum();
        }
    return 0xFFFF;
}

QdrObject* QdDrawDocument::FindOleObjectByName(const rtl::OUString& rName) const
{
    auto search = [&rName](const QdrPage* pPage) -> QdrObject*
    {
        if (!pPage)
            return nullptr;
        // Descends into groups, so an embedded object that was grouped is found as well.
        QdrObjListIter aIter(*pPage, IM_DEEPWITHGROUPS);
        while (QdrObject* pObj = aIter.Next())
        {
            if (pObj->GetName() == rName)
                return pObj;
            // An embedded object can also be asked for by the name its data has in the object
            // storage, which need not be the name the user sees.
            if (pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_OLE2 &&
                static_cast<QdrOle2Obj*>(pObj)->GetPersistName() == rName)
                return pObj;
        }
        return nullptr;
    };
    // Pages are searched before masters and the first hit ends the search.
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
        if (QdrObject* pObj = search(GetPage(i)))
            return pObj;
    for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
        if (QdrObject* pObj = search(GetMasterPage(i)))
            return pObj;
    return nullptr;
}

// Made on first use over the storage getStorage returns, and the same container is handed out
// afterwards. It works without an office context too, then with no document factory set.
comphelper::EmbeddedObjectContainer& QdDrawDocument::getEmbeddedObjectContainer() const
{
    if (mpObjectContainer)
        return *mpObjectContainer;
    // No factory: a removed object's entry stays in the object storage, where an undo action
    // that puts the object back finds its data. The objects run with the office's documents.
    mpObjectContainer = std::make_unique<comphelper::EmbeddedObjectContainer>(getStorage());
    if (const auto xContext = office::getProcessComponentContext(); xContext.is())
        mpObjectContainer->SetDocumentFactory(
            com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>(
                xContext->getServiceManager(), com::tav::quor::orv::QUERY));
    return *mpObjectContainer;
}

com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> QdDrawDocument::getStorage() const
{
    // The storage starts empty and writable and is kept, because the container and the objects in
    // it have to see the same one on each call.
    if (!mxObjectStorage.is())
        mxObjectStorage = storagekit::createStorageObject(
            QotZipStorage::CreateEmpty(), com::tav::quor::embed::ElementModes::READWRITE);
    return mxObjectStorage;
}

void QdDrawDocument::ConnectEmbeddedObjects()
{
    QdrForEachOle2Obj(*this, [](QdrOle2Obj& rObj) { rObj.Connect(); });
}

void QdDrawDocument::SetChanged(bool bChanged)
{
    // Without a document shell the model's own flag is all there is. With one, a document
    // still being built or loaded, or a shell that takes no marks, changes nothing.
    if (!mpDocSh)
    {
        FmFormModel::SetChanged(bChanged);
        return;
    }
    QfxObjectShell& rShell = qd::shell::GetObjectShell(*mpDocSh);
    // Both flags move together or not at all. CompleteNewOrLoad therefore sets
    // mbNewOrLoadCompleted before its closing SetChanged(false), or that reset would be skipped
    // for a document with a shell.
    if (mbNewOrLoadCompleted && rShell.IsEnableSetModified())
    {
        FmFormModel::SetChanged(bChanged);
        rShell.SetModified(bChanged);
    }
}

// The hook may be unset, and it may find no view on this document; both cases fall back to the
// first slide, and a document without slides gives an empty name.
rtl::OUString QdDrawDocument::GetCurrentLayoutName() const
{
    // The page the user looks at wins: the current draw view showing this document.
    if (auto pCurrentPage = qd::GetDocumentViewHooks().mpCurrentDrawPage)
        if (QdPage* pPage = pCurrentPage(*this))
            return pPage->GetLayoutName();
    QdPage* pSlide = GetQdPage(0, PK_STANDARD);
    return pSlide ? pSlide->GetLayoutName() : rtl::OUString();
}

// ---------------------------------------------------------------------------------------------
// languages, settings, layers

void QdDrawDocument::SetScriptLanguage(sal_uInt16 nLanguage, sal_uInt16 nWhich)
{
    // An item id that is none of the three languages returns without any change.
    sal_uInt16* pStored = nullptr;
    switch (nWhich)
    {
    case EE_CHAR_LANGUAGE:
        pStored = &meLanguage;
        break;
    case EE_CHAR_LANGUAGE_CJK:
        pStored = &meLanguageCJK;
        break;
    case EE_CHAR_LANGUAGE_CTL:
        pStored = &meLanguageCTL;
        break;
    default:
        return;
    }
    // Setting the language already stored is no change, so it does not mark the document as
    // modified.
    if (*pStored == nLanguage)
        return;
    *pStored = nLanguage;
    const sal_uInt16 nUiLanguage = MsLangId::getRealLanguage(MsLangId::getSystemUILanguage());
    GetDrawOutliner().SetDefaultLanguage(nUiLanguage);
    GetHitTestOutliner().SetDefaultLanguage(nUiLanguage);
    // The pool default is what text without a language of its own falls back to, so such text
    // takes the new language while explicitly marked text keeps its own.
    GetItemPool().SetPoolDefaultItem(QvxLanguageItem(nLanguage, nWhich));
    SetChanged(true);
}

// Any id other than the two below answers with the western language, whereas SetScriptLanguage
// ignores an id it does not know.
sal_uInt16 QdDrawDocument::GetScriptLanguage(sal_uInt16 nWhich) const
{
    switch (nWhich)
    {
    case EE_CHAR_LANGUAGE_CJK:
        return meLanguageCJK;
    case EE_CHAR_LANGUAGE_CTL:
        return meLanguageCTL;
    default:
        return meLanguage;
    }
}

// Accepts 1 and 2 and ignores other values, keeping the mode in force. The shell is told at once
// because text layout depends on the reference device; without a shell there is none to update.
void QdDrawDocument::SetPrinterIndependentLayoutMode(sal_Int32 nMode)
{
    if (nMode != 1 && nMode != 2)
        return;
    mnPrinterIndependentLayout = nMode;
    if (mpDocSh)
        qd::shell::UpdateRefDevice(*mpDocSh);
}

// Turns programmatic layer names into display names. It compares each layer with the whole table,
// so a layer is renamed wherever it stands, and one with a display name already is left alone.
void QdDrawDocument::SetUiLayerNames()
{
    QdrLayerAdmin& rAdmin = GetLayerAdmin();
    for (sal_uInt16 i = 0; i < rAdmin.GetLayerCount(); ++i)
    {
        QdrLayer* pLayer = rAdmin.GetLayer(i);
        for (const StandardLayer& rStandard : STANDARD_LAYERS)
            if (pLayer->GetName() == rtl::OUString(rStandard.mpProgrammatic))
            {
                pLayer->SetName(resString(rStandard.mnResource));
                break;
            }
    }
}

// The reverse of SetUiLayerNames. The display names depend on the language in use, so they are
// fetched now rather than kept from the time the layers were made.
void QdDrawDocument::SetProgrammaticLayerNames()
{
    QdrLayerAdmin& rAdmin = GetLayerAdmin();
    rtl::OUString aDisplay[std::size(STANDARD_LAYERS)];
    for (std::size_t k = 0; k < std::size(STANDARD_LAYERS); ++k)
        aDisplay[k] = resString(STANDARD_LAYERS[k].mnResource);
    // Only the standard layers' places: a user layer named like one keeps its name.
    const sal_uInt16 nCount =
        std::min<sal_uInt16>(rAdmin.GetLayerCount(), sal_uInt16(std::size(STANDARD_LAYERS)));
    // With seven layers nCount is 5, so the layers at 5 and 6 are left alone even if a user gave
    // one of them a standard display name.
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        QdrLayer* pLayer = rAdmin.GetLayer(i);
        for (std::size_t k = 0; k < std::size(STANDARD_LAYERS); ++k)
            if (pLayer->GetName() == aDisplay[k])
            {
                pLayer->SetName(rtl::OUString(STANDARD_LAYERS[k].mpProgrammatic));
                break;
            }
    }
}

// ---------------------------------------------------------------------------------------------
// outliners, custom shows

void QdDrawDocument::SetupOutliner(QdrOutliner& rOutliner) const
{
    // The settings both of the document's own outliners share. It reads the reference device known
    // at this moment; SetRefDevice passes a later one on.
    rOutliner.SetDefTab(GetDefaultTabulator());
    rOutliner.SetStyleSheetPool(mxStyleSheetPool.get());
    rOutliner.SetCalcFieldValueHdl(qd::GetModuleFieldTextLink());
    if (mpRefDevice)
        rOutliner.SetRefDevice(mpRefDevice);
}

// Reaches the outliners that exist. Those not made yet pick the device up from mpRefDevice in
// SetupOutliner.
void QdDrawDocument::SetRefDevice(OutputDevice* pDevice)
{
    mpRefDevice = pDevice;
    for (QdrOutliner* pOutliner : {mpOutliner.get(), mpInternalOutliner.get()})
        if (pOutliner)
            pOutliner->SetRefDevice(pDevice);
}

// With bCreate false this just reports whether the outliner exists, so the result may be null.
QdrOutliner* QdDrawDocument::GetOrCreateOutliner(bool bCreate)
{
    if (!mpOutliner && bCreate)
    {
        mpOutliner = qd::CreateDocumentOutliner(*this, OUTLINERMODE_TEXTOBJECT);
        SetupOutliner(*mpOutliner);
    }
    return mpOutliner.get();
}

// One outliner shared by all model-level text work. Whoever fills it clears it afterwards, as
// FixPresentationObjects does, so that the next user starts from empty text.
QdrOutliner* QdDrawDocument::GetInternalOutliner(bool bCreate)
{
    if (!mpInternalOutliner && bCreate)
    {
        mpInternalOutliner = qd::CreateDocumentOutliner(*this, OUTLINERMODE_TEXTOBJECT);
        // Model-level text work: nothing to show and nothing the user undoes.
        mpInternalOutliner->SetUpdateMode(false);
        mpInternalOutliner->EnableUndo(false);
        SetupOutliner(*mpInternalOutliner);
    }
    return mpInternalOutliner.get();
}

// The wish is remembered as well as applied, because CompleteNewOrLoad sets the draw outliner's
// bit again from mbOnlineSpell. The bits are set before checking starts.
void QdDrawDocument::EnableOnlineSpelling(bool bOn)
{
    mbOnlineSpell = bOn;
    if (mpOutliner)
        setControlBit(*mpOutliner, EE_CNTRL_ONLINESPELLING, bOn);
    if (mpInternalOutliner)
        setControlBit(*mpInternalOutliner, EE_CNTRL_ONLINESPELLING, bOn);
    setControlBit(GetDrawOutliner(), EE_CNTRL_ONLINESPELLING, bOn);
    if (bOn)
        StartOnlineSpelling(true);
    else
        StopOnlineSpelling();
}

// The list is made on demand, so a document without custom shows has none; RemovePage tests for
// that before using it.
QdCustomShowList* QdDrawDocument::GetCustomShowList(bool bCreate)
{
    if (!mpCustomShowList && bCreate)
        mpCustomShowList = std::make_unique<QdCustomShowList>();
    return mpCustomShowList.get();
}

qd::FrameView* QdDrawDocument::GetFrameView(sal_uInt32 nIndex) const
{
    return nIndex < maFrameViewList.size() ? maFrameViewList[nIndex].get() : nullptr;
}

// The list takes the frame view over and frees it in ClearFrameViews. A null pointer breaks the
// precondition, which the assertion checks in debug builds.
void QdDrawDocument::AppendFrameView(std::unique_ptr<qd::FrameView> pFrameView)
{
    assert(pFrameView);
    maFrameViewList.emplace_back(pFrameView.release());
}

void QdDrawDocument::ClearFrameViews()
{
    maFrameViewList.clear();
}

// ---------------------------------------------------------------------------------------------
// links and the bookmark document

void QdDrawDocument::CreateLinkManager()
{
    if (!mpLinkManager)
        mpLinkManager = std::make_unique<qfx2::LinkManager>();
}

sal_uInt16 QdDrawDocument::GetLinkCount() const
{
    return mpLinkManager ? mpLinkManager->GetLinkCount() : 0;
}

// Does nothing while any document is updating its links: an update can load a linked file, and
// completing that document calls this method again.
void QdDrawDocument::UpdateAllLinks()
{
    if (s_pDocLockedInsertingLinks || !mpLinkManager || !mpLinkManager->GetLinkCount())
        return;
    s_pDocLockedInsertingLinks = this;
    // The link manager asks the user before any file the links name is read.
    mpLinkManager->UpdateAllLinks(true, true, false, nullptr);
    // Released only if this document still holds the lock.
    if (s_pDocLockedInsertingLinks == this)
        s_pDocLockedInsertingLinks = nullptr;
}

QdPageLink* QdDrawDocument::GetPageLink(const QdPage& rPage) const
{
    auto it = maPageLinks.find(&rPage);
    return it == maPageLinks.end() ? nullptr : it->second;
}

// Links a slide to the file and slide name it was inserted from. It can be called for any page at
// any time, since it returns unless the page is an unlinked slide of this document, has both
// names, and the document is complete. While loading it does nothing; CompleteNewOrLoad calls it
// again for each such slide.
void QdDrawDocument::ConnectPageLink(QdPage& rPage)
{
    if (!mpLinkManager || GetPageLink(rPage) || rPage.GetModel() != this)
        return;
    const rtl::OUString aFileName = rPage.GetFileName();
    const rtl::OUString aBookmarkName = rPage.GetBookmarkName();
    if (aFileName.isEmpty() || aBookmarkName.isEmpty() || rPage.GetPageKind() != PK_STANDARD ||
        rPage.IsMasterPage() || !mbNewOrLoadCompleted)
        return;
    // A document never links to itself: the file name is read as the shell's medium reads it.
    const rtl::OUString aOrigURL = mpDocSh ? qd::shell::GetOrigURL(*mpDocSh) : rtl::OUString();
    if (!aOrigURL.isEmpty() &&
        QfxMedium(aFileName, STREAM_STD_READ).GetURLObject().GetMainURL() == aOrigURL)
        return;
    auto* pLink = new QdPageLink(rPage, aFileName, aBookmarkName);
    const rtl::OUString aFilterName = resString(STR_IMPRESS_DOCUMENT);
    mpLinkManager->InsertFileLink(*pLink, qfx2::OBJECT_CLIENT_FILE, aFileName, &aFilterName,
                                  &aBookmarkName);
    // Entered in the map before the source is fetched, so another call for the same page from here
    // on finds the link and returns.
    maPageLinks[&rPage] = pLink;
    pLink->GetRealObject();
}

// Does nothing for a page without a link. The map entry goes first, so GetPageLink no longer finds
// a link while the manager removes it.
void QdDrawDocument::DisconnectPageLink(QdPage& rPage)
{
    auto it = maPageLinks.find(&rPage);
    if (it == maPageLinks.end())
        return;
    QdPageLink* pLink = it->second;
    maPageLinks.erase(it);
    if (mpLinkManager)
        mpLinkManager->Remove(pLink);
}

// Holds one foreign document open, so repeated requests for the same file do not load it again.
// The result belongs to this document and ends when another file is opened or CloseBookmarkDoc is
// called. An empty name returns the one now open, which may be null.
QdDrawDocument* QdDrawDocument::OpenBookmarkDoc(const rtl::OUString& rFileName)
{
    if (rFileName.isEmpty() || rFileName == maBookmarkFile)
        return mpBookmarkDoc.get();
    // Loading another file takes a document shell and its import filters, which install the
    // loader; without one, or when it finds no filter for the file, that is the read error.
    CloseBookmarkDoc();
    std::unique_ptr<QdDrawDocument> pLoaded =
        BookmarkDocumentLoader() ? BookmarkDocumentLoader()(rFileName) : nullptr;
    if (!pLoaded)
    {
        ErrorBox(nullptr, WB_OK, resString(STR_READ_DATA_ERROR)).Execute();
        return nullptr;
    }
    // The old document was closed before loading, so after a failure nothing is open and the
    // stored name is empty; the same file can then be tried again.
    mpBookmarkDoc = std::move(pLoaded);
    maBookmarkFile = rFileName;
    return mpBookmarkDoc.get();
}

// Calls the functor with the master of each wanted slide in the other document: the slides named,
// or the first nSlideCount when pNames is null. Slides sharing a master pass it repeatedly, so the
// functor has to cope with duplicates.
void QdDrawDocument::ForEachBookmarkMaster(QdDrawDocument& rBookmarkDoc,
                                           const std::vector<rtl::OUString>* pNames,
                                           sal_uInt16 nSlideCount,
                                           InsertBookmarkAsPage_PageFunctorBase& rFunctor)
{
    auto masterOf = [&rBookmarkDoc](sal_uInt16 nSlideIndex) -> QdPage*
    {
        QdPage* pSlide = rBookmarkDoc.GetQdPage(nSlideIndex, PK_STANDARD);
        return pSlide && pSlide->TRG_HasMasterPage()
                   ? dynamic_cast<QdPage*>(&pSlide->TRG_GetMasterPage())
                   : nullptr;
    };
    if (pNames)
    {
        for (const rtl::OUString& rName : *pNames)
        {
            bool bMaster = false;
            const sal_uInt16 nPos = rBookmarkDoc.FindPageNumberByName(rName, bMaster);
            auto* pPage = nPos == 0xFFFF || bMaster
                              ? nullptr
                              : dynamic_cast<QdPage*>(rBookmarkDoc.GetPage(nPos));
            // Names that belong to no page, to a master or to a notes page are passed over without
            // an error.
            if (!pPage || pPage->GetPageKind() != PK_STANDARD)
                continue;
            // From page position back to slide index: page 5 gives (5-1)/2 = 2.
            if (QdPage* pMasterPage = masterOf(sal_uInt16((nPos - 1) / 2)))
                rFunctor(*this, *pMasterPage);
        }
        return;
    }
    for (sal_uInt16 i = 0; i < nSlideCount; ++i)
        if (QdPage* pMasterPage = masterOf(i))
            rFunctor(*this, *pMasterPage);
}

// One set of hooks for all documents, empty until a view module fills it. Each use here tests its
// entry first, so documents work without any view.
qd::DocumentViewHooks& qd::GetDocumentViewHooks()
{
    static DocumentViewHooks s_aHooks;
    return s_aHooks;
}

// Shared by all documents and empty until SetBookmarkDocumentLoader installs a loader;
// OpenBookmarkDoc tests for that.
QdDrawDocument::BookmarkLoader& QdDrawDocument::BookmarkDocumentLoader()
{
    static BookmarkLoader s_aLoader;
    return s_aLoader;
}

void QdDrawDocument::SetBookmarkDocumentLoader(BookmarkLoader aLoader)
{
    BookmarkDocumentLoader() = std::move(aLoader);
}

void QdDrawDocument::CloseBookmarkDoc()
{
    mpBookmarkDoc.reset();
    // The name goes with the document. Left in place, it would make OpenBookmarkDoc take the same
    // file as already open and return null.
    maBookmarkFile = rtl::OUString();
}

// ---------------------------------------------------------------------------------------------
// completion of a new or loaded document

void QdDrawDocument::CompleteNewOrLoad(DocCreationMode eMode)
{
    // A new document gets its pseudo sheets. A loaded one has its master order repaired, its
    // pages' layout names and masters' names set from their masters, backgrounds only on slide
    // masters, localized names, its layout sheets and its placeholders' sheets and prompts
    // fixed. Both then get the default sheet and the outliners' pool, connect their linked
    // slides and update their links, and end unchanged.
    if (eMode == NEW_DOC)
    {
        CreateDefaultGraphicStyles();
        CreateDefaultTableDesigns();
        mxStyleSheetPool->EnsurePseudoSheets();
    }
    else
    {
        // Comes first because the steps after it look masters up by kind and expect each slide
        // master to be followed by its notes master.
        RepairMasterPageOrder();
        if (GetMasterQdPageCount(PK_STANDARD) > 1)
            RemoveObsoleteMasterPages(nullptr, true, false);
        // Pages find their sheets by layout name, so a page whose name differs from its master's
        // would look for another master's sheets. The master's name wins.
        for (QdPage* pPage : qd::pagesOf(*this))
        {
            auto* pMaster = pPage->TRG_HasMasterPage()
                                ? dynamic_cast<QdPage*>(&pPage->TRG_GetMasterPage())
                                : nullptr;
            if (pMaster && pMaster->GetLayoutName() != pPage->GetLayoutName())
                pPage->SetLayoutName(pMaster->GetLayoutName());
        }
        for (QdPage* pMaster : qd::masterPagesOf(*this))
        {
            // The master's own name is derived from its layout name, so the two cannot drift
            // apart; an equal name is not set again.
            const rtl::OUString aName = QdLayoutMasterName(pMaster->GetLayoutName());
            if (pMaster->GetRealName() != aName)
                pMaster->SetName(aName);
            QdrObject* pBackground = pMaster->GetPresObj(PRESOBJ_BACKGROUND);
            if (!pBackground)
                continue;
            // On a slide master the background has to be object 0, beneath everything else, so it
            // is moved there if it stands higher.
            if (pMaster->GetPageKind() != PK_STANDARD)
            {
                // Only slides show a background object.
                pMaster->RemovePresObj(pBackground);
                // RemovePresObj has already taken it off the list of presentation objects.
                // RemoveObject then hands the object over, and it has to be deleted here.
                delete pMaster->RemoveObject(pBackground->GetOrdNum());
            }
            else if (pBackground->GetOrdNum() != 0)
                pMaster->SetObjectOrdNum(pBackground->GetOrdNum(), 0);
        }
        SetUiLayerNames();
        mxStyleSheetPool->LocalizeStandardNames();
        mxStyleSheetPool->EnsurePseudoSheets();
    }

    // Searched by its localized name, hence after LocalizeStandardNames. If the sheet is missing
    // the default becomes null.
    SetDefaultStyleSheet(dynamic_cast<QfxStyleSheet*>(
        mxStyleSheetPool->Find(resString(STR_STANDARD_STYLESHEET_NAME), QFX_STYLE_FAMILY_PARA)));
    QdrOutliner& rDrawOutliner = GetDrawOutliner();
    rDrawOutliner.SetStyleSheetPool(mxStyleSheetPool.get());
    setControlBit(rDrawOutliner, EE_CNTRL_ONLINESPELLING, mbOnlineSpell);
    GetHitTestOutliner().SetStyleSheetPool(mxStyleSheetPool.get());
    if (mpOutliner)
        mpOutliner->SetStyleSheetPool(mxStyleSheetPool.get());
    if (mpInternalOutliner)
        mpInternalOutliner->SetStyleSheetPool(mxStyleSheetPool.get());

    if (eMode == DOC_LOADED)
    {
        // The layout sheets have to exist before FixPresentationObjects looks them up for the
        // title and outline placeholders.
        for (QdPage* pMaster : qd::masterPagesOf(*this, PK_STANDARD))
            mxStyleSheetPool->CreateLayoutSheets(pMaster->GetRealName());
        for (QdPage* pPage : qd::pagesOf(*this))
            FixPresentationObjects(*pPage);
        for (QdPage* pMaster : qd::masterPagesOf(*this))
        {
            FixPresentationObjects(*pMaster);
            if (QdrObject* pBackground = pMaster->GetPresObj(PRESOBJ_BACKGROUND))
                pBackground->SetBackgroundObj(true);
        }
    }

    // Has to come before the links and the final SetChanged: ConnectPageLink refuses to work until
    // this is set, and SetChanged does not reach the shell.
    mbNewOrLoadCompleted = true;

    // Slides loaded as links connect now that the document is complete.
    for (QdPage* pSlide : qd::pagesOf(*this, PK_STANDARD))
        if (!pSlide->GetFileName().isEmpty() && !pSlide->GetBookmarkName().isEmpty())
        {
            // An existing link would make ConnectPageLink return early, so it is dropped and made
            // anew from the page's current names.
            DisconnectPageLink(*pSlide);
            ConnectPageLink(*pSlide);
        }

    UpdateAllLinks();
    // Last, because renaming, filling placeholders and updating links may all have marked the
    // document as changed.
    SetChanged(false);
}

// Gives the placeholders of a loaded page their sheets and, where they are empty, their prompt
// text. It goes through the page's list of presentation shapes, so ordinary shapes are left alone.
void QdDrawDocument::FixPresentationObjects(QdPage& rPage)
{
    qd::ShapeList& rList = rPage.GetPresentationShapeList();
    if (rList.IsEmpty())
        return;
    const rtl::OUString aLayout = QdLayoutMasterName(rPage.GetLayoutName());
    QfxStyleSheet* pTitleSheet =
        dynamic_cast<QfxStyleSheet*>(mxStyleSheetPool->FindTitleSheet(aLayout));
    const std::vector<QfxStyleSheetBase*> aOutlineSheets =
        mxStyleSheetPool->CollectOutlineSheets(aLayout);

    for (QdrObject* pObj = rList.NextObjectAfter(nullptr); pObj; pObj = rList.NextObjectAfter(pObj))
    {
        if (pObj->GetObjInventor() != QdrInventor)
            continue;
        OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
        const sal_uInt16 nId = pObj->GetObjIdentifier();
        if (nId == OBJ_TITLETEXT)
        {
            // Only an unknown mode is filled in; a mode that came with the text is kept.
            if (pText && pText->GetOutlinerMode() == OUTLINERMODE_DONTKNOW)
                pText->SetOutlinerMode(OUTLINERMODE_TITLEOBJECT);
            if (pTitleSheet)
                pObj->NbcSetStyleSheet(pTitleSheet, true);
        }
        else if (nId == OBJ_OUTLINETEXT)
        {
            if (pText && pText->GetOutlinerMode() == OUTLINERMODE_DONTKNOW)
                pText->SetOutlinerMode(OUTLINERMODE_OUTLINEOBJECT);
            for (std::size_t nLevel = 0; nLevel < aOutlineSheets.size(); ++nLevel)
            {
                auto* pSheet = dynamic_cast<QfxStyleSheet*>(aOutlineSheets[nLevel]);
                if (!pSheet)
                    continue;
                // An outline object shows text of several levels, so it listens to the sheet of
                // each level to follow changes in any of them, while its own sheet is that of the
                // first.
                pObj->StartListening(*pSheet);
                if (nLevel == 0)
                    pObj->NbcSetStyleSheet(pSheet, true);
            }
        }
        auto* pTextObj = dynamic_cast<QdrTextObj*>(pObj);
        if (pTextObj && pObj->IsEmptyPresObj())
        {
            const PresObjKind eKind = rPage.GetPresObjKind(pObj);
            const rtl::OUString aPrompt = rPage.GetPresObjText(eKind);
            if (!aPrompt.isEmpty())
            {
                QdrOutliner* pOutliner = GetInternalOutliner();
                rPage.SetObjText(pTextObj, pOutliner, eKind, aPrompt);
                // Set after the text, so the prompt shows in the sheet meant for this kind of
                // placeholder.
                pObj->NbcSetStyleSheet(rPage.GetStyleSheetForPresObj(eKind), true);
                // The outliner is shared by the whole document, and the prompt must not turn up in
                // the next text made with it.
                pOutliner->Clear();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// first pages and the start-up delay

void QdDrawDocument::CreateFirstPages(const QdDrawDocument* pRefDoc)
{
    // Makes, in page order, the handout page, the first slide (unless the one page there is
    // becomes it) and its notes page, each with its master; sizes come from the reference
    // document, else from the defaults. Starts the delay after which the first layouts apply.
    const sal_uInt16 nPageCount = GetPageCount();
    // More than one page means the first pages are there already. No page, or a single one, goes
    // on.
    if (nPageCount > 1)
        return;
    const Size aDefaultSize = QvxPaperInfo::GetDefaultPaperSize();

    auto* pHandout = static_cast<QdPage*>(AllocPage(false));
    // The kind is set before InsertPage, which files the page in the list of its kind by what it
    // reads at that moment.
    pHandout->SetPageKind(PK_HANDOUT);
    QdPage* pRefHandout = pRefDoc ? pRefDoc->GetQdPage(0, PK_HANDOUT) : nullptr;
    if (pRefHandout)
        copyGeometry(*pHandout, *pRefHandout);
    else
    {
        pHandout->SetSize(aDefaultSize);
        pHandout->SetBorder(0, 0, 0, 0);
    }
    pHandout->SetName(resString(STR_HANDOUT));
    InsertPage(pHandout, 0);

    auto* pHandoutMaster = static_cast<QdPage*>(AllocPage(true));
    copyGeometry(*pHandoutMaster, *pHandout);
    pHandoutMaster->SetPageKind(PK_HANDOUT);
    // Handout, slide and notes master take places 0, 1 and 2, the order RepairMasterPageOrder
    // checks for.
    InsertMasterPage(pHandoutMaster, 0);
    pHandout->TRG_SetMasterPage(*pHandoutMaster);

    QdPage* pSlide = nullptr;
    const bool bHadPage = nPageCount == 1;
    // The one page there was at 0 until the handout went in before it, so it is now at 1.
    if (bHadPage)
        pSlide = dynamic_cast<QdPage*>(GetPage(1));
    if (!pSlide)
    {
        pSlide = static_cast<QdPage*>(AllocPage(false));
        QdPage* pRefSlide = pRefDoc ? pRefDoc->GetQdPage(0, PK_STANDARD) : nullptr;
        if (pRefSlide)
            copyGeometry(*pSlide, *pRefSlide);
        else if (meDocType == DOCUMENT_TYPE_DRAW)
        {
            // Without a printer the borders are the fixed 10 mm.
            pSlide->SetSize(aDefaultSize);
            pSlide->SetBorder(1000, 1000, 1000, 1000);
        }
        else
        {
            const Size aScreen = QvxPaperInfo::GetPaperSize(PAPER_SCREEN_4_3);
            // The paper's height becomes the slide's width and its width the slide's height.
            pSlide->SetSize(Size(aScreen.Height(), aScreen.Width()));
            pSlide->SetBorder(0, 0, 0, 0);
        }
        InsertPage(pSlide, 1);
    }

    auto* pSlideMaster = static_cast<QdPage*>(AllocPage(true));
    copyGeometry(*pSlideMaster, *pSlide);
    InsertMasterPage(pSlideMaster, 1);
    pSlide->TRG_SetMasterPage(*pSlideMaster);
    // Masters made for a page that was already there take over its layout name, so that page and
    // master lead to the same sheets.
    if (bHadPage)
        pSlideMaster->SetLayoutName(pSlide->GetLayoutName());

    auto* pNotes = static_cast<QdPage*>(AllocPage(false));
    QdPage* pRefNotes = pRefDoc ? pRefDoc->GetQdPage(0, PK_NOTES) : nullptr;
    if (pRefNotes)
        copyGeometry(*pNotes, *pRefNotes);
    else
    {
        Size aSize = aDefaultSize;
        // Notes pages are upright: a default paper of 29700 by 21000 becomes 21000 by 29700.
        if (aSize.Height() < aSize.Width())
            aSize = Size(aSize.Height(), aSize.Width());
        pNotes->SetSize(aSize);
        pNotes->SetBorder(0, 0, 0, 0);
    }
    pNotes->SetPageKind(PK_NOTES);
    InsertPage(pNotes, 2);
    if (bHadPage)
        pNotes->SetLayoutName(pSlide->GetLayoutName());

    auto* pNotesMaster = static_cast<QdPage*>(AllocPage(true));
    copyGeometry(*pNotesMaster, *pNotes);
    pNotesMaster->SetPageKind(PK_NOTES);
    InsertMasterPage(pNotesMaster, 2);
    pNotes->TRG_SetMasterPage(*pNotesMaster);
    if (bHadPage)
        pNotesMaster->SetLayoutName(pSlide->GetLayoutName());

    mpWorkStartupTimer = std::make_unique<Timer>();
    // The timeout is in milliseconds, so the handler runs two seconds later unless
    // StopWorkStartupDelay runs it sooner.
    mpWorkStartupTimer->SetTimeout(2000);
    mpWorkStartupTimer->SetTimeoutHdl(LINK(this, QdDrawDocument, WorkStartupHdl));
    mpWorkStartupTimer->Start();
    SetChanged(false);
}

// Applies the handout and notes layouts to the first pages, unless a layout was chosen in the
// meantime. This is not the user's work, so the changed flag is saved before and put back after.
IMPL_LINK_NOARG(QdDrawDocument, WorkStartupHdl)
{
    const bool bChanged = IsChanged();
    if (QdPage* pHandoutMaster = GetMasterQdPage(0, PK_HANDOUT))
        if (pHandoutMaster->GetAutoLayout() == AUTOLAYOUT_NONE)
            pHandoutMaster->SetAutoLayout(AUTOLAYOUT_HANDOUT6, true, true);
    // The first slide's layout depends on the shell's application; without a shell it stays.
    if (QdPage* pNotes = GetQdPage(0, PK_NOTES))
        if (pNotes->GetAutoLayout() == AUTOLAYOUT_NONE)
            pNotes->SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
    SetChanged(bChanged);
    return 0;
}

bool QdDrawDocument::IsStartupDelayRunning() const
{
    return mpWorkStartupTimer && mpWorkStartupTimer->IsActive();
}

// Ends the delay without losing its work: if the timer is still waiting, the handler runs now. It
// is stopped first so that the handler cannot run a second time. Later calls find no timer and
// return.
void QdDrawDocument::StopWorkStartupDelay()
{
    if (!mpWorkStartupTimer)
        return;
    if (mpWorkStartupTimer->IsActive())
    {
        mpWorkStartupTimer->Stop();
        WorkStartupHdl(nullptr);
    }
    mpWorkStartupTimer.reset();
}

// ---------------------------------------------------------------------------------------------
// new and duplicated slides

namespace
{

// The previous slide and notes pair around the page the user works on.
bool findPair(const QdDrawDocument& rDoc, const QdPage& rActual, QdPage*& rSlide, QdPage*& rNotes)
{
    // From a notes page the slide is the page before it, from a slide the notes page is the one
    // after. The final check refuses a broken pair, and the callers then return 0xFFFF before they
    // make any page.
    const sal_uInt16 nNum = rActual.GetPageNum();
    if (nNum == QDRPAGE_NOTFOUND || rActual.IsMasterPage() || rActual.GetModel() != &rDoc ||
        rActual.GetPageKind() == PK_HANDOUT)
        return false;
    if (rActual.GetPageKind() == PK_NOTES)
    {
        rNotes = const_cast<QdPage*>(&rActual);
        rSlide = nNum > 0 ? dynamic_cast<QdPage*>(rDoc.GetPage(nNum - 1)) : nullptr;
    }
    else
    {
        rSlide = const_cast<QdPage*>(&rActual);
        rNotes = dynamic_cast<QdPage*>(rDoc.GetPage(nNum + 1));
    }
    return rSlide && rNotes && rSlide->GetPageKind() == PK_STANDARD &&
           rNotes->GetPageKind() == PK_NOTES;
}

// The ids of the background and the background-objects layers; QDRLAYER_NOTFOUND for a missing one.
void backgroundLayerIds(const QdrLayerAdmin& rAdmin, QdrLayerID& rBackground, QdrLayerID& rObjects)
{
    rBackground = rAdmin.GetLayerID(resString(STR_LAYER_BCKGRND), false);
    rObjects = rAdmin.GetLayerID(resString(STR_LAYER_BCKGRNDOBJ), false);
}

} // namespace

// Names and inserts the page, then sets which master layers it shows: the reference's choice, with
// the two background layers overridden by the arguments.
void QdDrawDocument::SetupNewPage(const QdPage& rReference, QdPage* pPage,
                                  const rtl::OUString& rName, sal_uInt16 nPos,
                                  bool bBackgroundVisible, bool bBackgroundObjectsVisible)
{
    // The page is the reference's copy or has its geometry already.
    pPage->SetName(rName);
    InsertPage(pPage, nPos);
    // A copy, so the changes below leave the reference page's own setting alone.
    SetOfByte aVisible = rReference.TRG_GetMasterPageVisibleLayers();
    QdrLayerID nBackground;
    QdrLayerID nBackgroundObjects;
    backgroundLayerIds(GetLayerAdmin(), nBackground, nBackgroundObjects);
    if (nBackground != QDRLAYER_NOTFOUND)
        aVisible.Set(nBackground, bBackgroundVisible);
    if (nBackgroundObjects != QDRLAYER_NOTFOUND)
        aVisible.Set(nBackgroundObjects, bBackgroundObjectsVisible);
    pPage->TRG_SetMasterPageVisibleLayers(aVisible);
}

// Puts a ready-made slide and notes page right behind the previous pair and returns the new
// slide's index. Both pages belong to the document afterwards.
sal_uInt16 QdDrawDocument::InsertSlidePair(const QdPage& rActualPage, QdPage& rPrevSlide,
                                           QdPage& rPrevNotes, QdPage* pSlide, QdPage* pNotes,
                                           const rtl::OUString& rStandardName,
                                           const rtl::OUString& rNotesName, bool bBackgroundVisible,
                                           bool bBackgroundObjectsVisible)
{
    rtl::OUString aNotesPageName = rNotesName;
    sal_uInt16 nSlidePos;
    // Either way the place is the same: for slide 3 with notes page 4, 4+1 and 3+2 both give 5.
    // What differs is the name: from a slide both new pages take the standard name, from a notes
    // page the notes page takes its own.
    if (rActualPage.GetPageKind() == PK_NOTES)
        nSlidePos = sal_uInt16(rPrevNotes.GetPageNum() + 1);
    else
    {
        nSlidePos = sal_uInt16(rPrevSlide.GetPageNum() + 2);
        aNotesPageName = rStandardName;
    }
    SetupNewPage(rPrevSlide, pSlide, rStandardName, nSlidePos, bBackgroundVisible,
                 bBackgroundObjectsVisible);
    // Set before the insertion, so the page is filed among the notes pages even if the caller left
    // its kind alone.
    pNotes->SetPageKind(PK_NOTES);
    SetupNewPage(rPrevNotes, pNotes, aNotesPageName, sal_uInt16(nSlidePos + 1), bBackgroundVisible,
                 bBackgroundObjectsVisible);
    // Integer division turns the odd position into the slide's index: page 5 gives 2.
    return sal_uInt16(pSlide->GetPageNum() / 2);
}

// Makes a new slide and notes page modelled on the pair around rActualPage, without copying its
// shapes. The page's own kind decides how the layouts are used, and the kind argument is not read.
// Returns the new slide's index, or 0xFFFF when there is no complete pair.
sal_uInt16 QdDrawDocument::InsertNewSlide(const QdPage& rActualPage, PageKind,
                                          const rtl::OUString& rStandardName,
                                          const rtl::OUString& rNotesName,
                                          AutoLayout nStandardLayout, AutoLayout nNotesLayout,
                                          bool bBackgroundVisible, bool bBackgroundObjectsVisible)
{
    QdPage* pPrevSlide = nullptr;
    QdPage* pPrevNotes = nullptr;
    if (!findPair(*this, rActualPage, pPrevSlide, pPrevNotes))
        return 0xFFFF;
    // Only the layout for the kind of page being worked on is taken from the caller. From a notes
    // page the new slide gets title and content; from a slide the new notes page follows the
    // previous one.
    if (rActualPage.GetPageKind() == PK_NOTES)
        nStandardLayout = AUTOLAYOUT_TITLE_CONTENT;
    else
        nNotesLayout = pPrevNotes->GetAutoLayout();

    auto* pSlide = static_cast<QdPage*>(AllocPage(false));
    copyGeometry(*pSlide, *pPrevSlide);
    if (pPrevSlide->TRG_HasMasterPage())
        pSlide->TRG_SetMasterPage(pPrevSlide->TRG_GetMasterPage());
    pSlide->SetLayoutName(pPrevSlide->GetLayoutName());
    pSlide->SetAutoLayout(nStandardLayout, true);
    pSlide->setHeaderFooterSettings(pPrevSlide->getHeaderFooterSettings());
    // Transition and timing are taken over one by one, so the new slide runs in a show like the
    // one before it. A further transition property has to be added here, while DuplicateSlide gets
    // it through Clone.
    pSlide->setTransitionType(pPrevSlide->getTransitionType());
    pSlide->setTransitionSubtype(pPrevSlide->getTransitionSubtype());
    pSlide->setTransitionDirection(pPrevSlide->getTransitionDirection());
    pSlide->setTransitionFadeColor(pPrevSlide->getTransitionFadeColor());
    pSlide->setTransitionDuration(pPrevSlide->getTransitionDuration());
    pSlide->SetPresChange(pPrevSlide->GetPresChange());
    pSlide->SetTime(pPrevSlide->GetTime());

    auto* pNotes = static_cast<QdPage*>(AllocPage(false));
    copyGeometry(*pNotes, *pPrevNotes);
    pNotes->SetPageKind(PK_NOTES);
    if (pPrevNotes->TRG_HasMasterPage())
        pNotes->TRG_SetMasterPage(pPrevNotes->TRG_GetMasterPage());
    pNotes->SetLayoutName(pPrevNotes->GetLayoutName());
    pNotes->SetAutoLayout(nNotesLayout, true);
    pNotes->setHeaderFooterSettings(pPrevNotes->getHeaderFooterSettings());
    return InsertSlidePair(rActualPage, *pPrevSlide, *pPrevNotes, pSlide, pNotes, rStandardName,
                           rNotesName, bBackgroundVisible, bBackgroundObjectsVisible);
}

// Like InsertNewSlide, but both pages are clones, content included. The layout arguments are not
// read, because the copies bring their own.
sal_uInt16 QdDrawDocument::DuplicateSlide(const QdPage& rActualPage, PageKind,
                                          const rtl::OUString& rStandardName,
                                          const rtl::OUString& rNotesName, AutoLayout, AutoLayout,
                                          bool bBackgroundVisible, bool bBackgroundObjectsVisible)
{
    QdPage* pPrevSlide = nullptr;
    QdPage* pPrevNotes = nullptr;
    if (!findPair(*this, rActualPage, pPrevSlide, pPrevNotes))
        return 0xFFFF;
    auto* pSlide = static_cast<QdPage*>(pPrevSlide->Clone());
    auto* pNotes = static_cast<QdPage*>(pPrevNotes->Clone());
    return InsertSlidePair(rActualPage, *pPrevSlide, *pPrevNotes, pSlide, pNotes, rStandardName,
                           rNotesName, bBackgroundVisible, bBackgroundObjectsVisible);
}

namespace
{

// Whether the slide's master shows the background and the background-objects layers.
void visibleBackgroundLayers(const QdDrawDocument& rDoc, const QdPage& rSlide, bool& rBackground,
                             bool& rObjects)
{
    const SetOfByte& rVisible = rSlide.TRG_GetMasterPageVisibleLayers();
    QdrLayerID nBg;
    QdrLayerID nBgObj;
    backgroundLayerIds(rDoc.GetLayerAdmin(), nBg, nBgObj);
    // A layer the document does not have counts as not visible.
    rBackground = nBg != QDRLAYER_NOTFOUND && rVisible.IsSet(nBg);
    rObjects = nBgObj != QDRLAYER_NOTFOUND && rVisible.IsSet(nBgObj);
}

} // namespace

// The shorter form by slide index: the new slide repeats the layout and the visible background
// layers of the slide at that index. Gives 0xFFFF when there is no such slide.
sal_uInt16 QdDrawDocument::InsertNewSlide(sal_uInt16 nSlideIndex)
{
    QdPage* pSlide = GetQdPage(nSlideIndex, PK_STANDARD);
    if (!pSlide)
        return 0xFFFF;
    bool bBackground = false;
    bool bObjects = false;
    visibleBackgroundLayers(*this, *pSlide, bBackground, bObjects);
    return InsertNewSlide(*pSlide, PK_STANDARD, rtl::OUString(), rtl::OUString(),
                          pSlide->GetAutoLayout(), pSlide->GetAutoLayout(), bBackground, bObjects);
}

// By slide index, with the background layers shown as on the original. Gives 0xFFFF when there is
// no such slide.
sal_uInt16 QdDrawDocument::DuplicateSlide(sal_uInt16 nSlideIndex)
{
    QdPage* pSlide = GetQdPage(nSlideIndex, PK_STANDARD);
    if (!pSlide)
        return 0xFFFF;
    bool bBackground = false;
    bool bObjects = false;
    visibleBackgroundLayers(*this, *pSlide, bBackground, bObjects);
    return DuplicateSlide(*pSlide, PK_STANDARD, rtl::OUString(), rtl::OUString(),
                          pSlide->GetAutoLayout(), pSlide->GetAutoLayout(), bBackground, bObjects);
}

// ---------------------------------------------------------------------------------------------
// moving, selecting, repairing

bool QdDrawDocument::MovePageWithUndo(sal_uInt16 nFrom, sal_uInt16 nTo)
{
    // A failed check records no undo and moves nothing, so the caller can simply stop.
    QdrPage* pPage = GetPage(nFrom);
    if (!pPage || nTo >= GetPageCount())
        return false;
    // Recorded before the move, with both positions, so that undo can put the page back.
    AddUndo(GetQdrUndoFactory().CreateUndoSetPageNum(*pPage, nFrom, nTo));
    MovePage(nFrom, nTo);
    return true;
}

// Moves the selected slides with their notes pages, in page order, behind slide nTarget
// (0xFFFF: to the front) as one undo action; true when a page moved.
bool QdDrawDocument::MoveSelectedPages(sal_uInt16 nTarget)
{
    BegUndo(resString(STR_UNDO_MOVEPAGES));
    // the selected slides in page order, from the list the selection keeps
    if (!maDrawCache.mbValid)
        RebuildPageCache(maDrawCache, false);
    // A copy is needed: each move takes the slide out of the kept set and enters it again, which
    // would disturb a walk over the set itself.
    std::vector<QdPage*> aSelected(maDrawCache.maSelectedStandard.begin(),
                                   maDrawCache.maSelectedStandard.end());
    std::sort(aSelected.begin(), aSelected.end(),
              [](const QdPage* pA, const QdPage* pB)
              { return pA->GetPageNum() < pB->GetPageNum(); });

    if (nTarget != 0xFFFF && GetQdPage(nTarget, PK_STANDARD))
    {
        // A selected slide cannot mark the place, since it moves itself. The target goes back to
        // the nearest slide that stays: with slides 2 and 3 selected, target 3 becomes 1. If slide
        // 0 is reached and is selected too, the group goes to the front.
        while (nTarget > 0 && GetQdPage(nTarget, PK_STANDARD)->IsSelected())
            --nTarget;
        if (nTarget == 0 && GetQdPage(0, PK_STANDARD)->IsSelected())
            nTarget = 0xFFFF;
    }

    bool bMoved = false;
    if (nTarget == 0xFFFF)
    {
        // Goes backwards because each slide lands in front of the one before it. With slides at 3
        // and 7, page 7 moves to 1 first, which shifts the other to 5; that then moves to 1, and
        // the two keep their order.
        for (auto it = aSelected.rbegin(); it != aSelected.rend(); ++it)
        {
            const sal_uInt16 nPos = (*it)->GetPageNum();
            if (!MovePageWithUndo(nPos, 1) || !MovePageWithUndo(sal_uInt16(nPos + 1), 2))
                break;
            bMoved = true;
        }
    }
    else
    {
        sal_uInt16 nTargetPos = sal_uInt16(2 * nTarget + 1);
        for (QdPage* pSlide : aSelected)
        {
            const sal_uInt16 nPos = pSlide->GetPageNum();
            if (nPos == QDRPAGE_NOTFOUND)
                break;
            if (nPos > nTargetPos)
            {
                // Moving up, the place behind the target's pair is two further on. With the target
                // at 1 and a slide at 7, the slide goes to 3 and its notes page to 4; a slide
                // already at 3 stays.
                nTargetPos = sal_uInt16(nTargetPos + 2);
                if (nPos != nTargetPos)
                {
                    if (!MovePageWithUndo(nPos, nTargetPos) ||
                        !MovePageWithUndo(sal_uInt16(nPos + 1), sal_uInt16(nTargetPos + 1)))
                        break;
                    bMoved = true;
                }
            }
            else if (nPos < nTargetPos)
            {
                // Moving down, the notes page goes first, so the slide's own position is still
                // right for the second move. With a slide at 1 and the target at 5, page 2 goes to
                // 6 and page 1 to 5, while the target's pair slips to 3 and 4.
                if (!MovePageWithUndo(sal_uInt16(nPos + 1), sal_uInt16(nTargetPos + 1)) ||
                    !MovePageWithUndo(nPos, nTargetPos))
                    break;
                bMoved = true;
            }
            // The next selected slide goes behind this one, which keeps the group in order.
            nTargetPos = pSlide->GetPageNum();
        }
    }
    EndUndo();
    return bMoved;
}

// Selects a slide and its notes page together, whichever of the two is given. Handouts are never
// selected, and a master or a page outside this document changes its own flag alone.
void QdDrawDocument::SetPageSelection(QdPage& rPage, bool bSelected)
{
    const sal_uInt16 nNum = rPage.GetPageNum();
    if (rPage.IsMasterPage() || rPage.GetModel() != this || nNum == QDRPAGE_NOTFOUND)
    {
        if (rPage.GetPageKind() != PK_HANDOUT)
            rPage.SetSelected(bSelected);
        return;
    }
    switch (rPage.GetPageKind())
    {
    case PK_STANDARD:
    {
        rPage.SetSelected(bSelected);
        auto* pNotes = dynamic_cast<QdPage*>(GetPage(nNum + 1));
        if (pNotes && pNotes->GetPageKind() == PK_NOTES)
            pNotes->SetSelected(bSelected);
        break;
    }
    case PK_NOTES:
    {
        rPage.GetPresObjNotes(nNum >= 2 ? sal_uInt16((nNum - 2) / 2) : 0);
        rPage.SetSelected(bSelected);
        auto* pSlide = nNum > 0 ? dynamic_cast<QdPage*>(GetPage(nNum - 1)) : nullptr;
        if (pSlide && pSlide->GetPageKind() == PK_STANDARD)
            pSlide->SetSelected(bSelected);
        break;
    }
    case PK_HANDOUT:
        break;
    }
}

void QdDrawDocument::RepairMasterPageOrder()
{
    // Leaves master 0 and, from position 1 on, puts the masters in pairs: a standard master
    // followed by the notes master of its layout, moved there or made. When no standard master
    // is left for a pair, the masters from there on are deleted.
    sal_uInt16 nCount = GetMasterPageCount();
    if (nCount < 2)
        return;
    // A page of another class gives a value equal to no kind, so it counts as out of place.
    auto eKindAt = [this](sal_uInt16 nPos)
    {
        auto* pPage = dynamic_cast<QdPage*>(GetMasterPage(nPos));
        return pPage ? pPage->GetPageKind() : PageKind(-1);
    };
    bool bOrdered = true;
    // Odd places must hold slide masters and even ones notes masters; one mismatch is enough to
    // start the repair.
    for (sal_uInt16 i = 1; i < nCount && bOrdered; ++i)
        bOrdered = eKindAt(i) == (i % 2 ? PK_STANDARD : PK_NOTES);
    if (bOrdered)
        return;

    // The position of the first master from nFrom on of the kind (and of the layout, when one is
    // given), 0xFFFF when there is none.
    auto findMaster = [this](PageKind eKind, sal_uInt16 nFrom, const rtl::OUString* pLayout)
    {
        for (QdPage* pMaster : qd::masterPagesOf(*this, eKind, nFrom))
            if (!pLayout || pMaster->GetLayoutName() == *pLayout)
                return pMaster->GetPageNum();
        return sal_uInt16(0xFFFF);
    };

    // Pair by pair from position 1: a standard master, then the notes master of its layout.
    sal_uInt16 nSlot = 1;
    bool bEndedEarly = false;
    while (nSlot < nCount)
    {
        // Everything before nSlot is already paired, so the search looks only at the masters
        // behind it and cannot pull a finished pair apart.
        if (eKindAt(nSlot) != PK_STANDARD)
        {
            const sal_uInt16 nFound = findMaster(PK_STANDARD, sal_uInt16(nSlot + 1), nullptr);
            if (nFound == 0xFFFF)
            {
                bEndedEarly = true;
                break;
            }
            MoveMasterPage(nFound, nSlot);
        }
        // Read after the move, since the layout that counts is that of the master now at nSlot.
        const rtl::OUString aLayout = GetMasterPage(nSlot)->GetLayoutName();
        const sal_uInt16 nNotesSlot = sal_uInt16(nSlot + 1);
        const sal_uInt16 nFound = findMaster(PK_NOTES, nNotesSlot, &aLayout);
        if (nFound == 0xFFFF)
        {
            auto* pNotes = static_cast<QdPage*>(AllocPage(true));
            // Set before the insertion, so that InsertMasterPage adds no layout family for a notes
            // master.
            pNotes->SetPageKind(PK_NOTES);
            // Just the first notes master found lends its geometry, and the loop ends there; with
            // none in the document the new page keeps the size it was made with.
            for (QdPage* pNotesMaster : qd::masterPagesOf(*this, PK_NOTES))
            {
                copyGeometry(*pNotes, *pNotesMaster);
                break;
            }
            InsertMasterPage(pNotes, nNotesSlot);
            // The list grew by one, and the loop has to go on to its new end. From handout, slide
            // master a and slide master b, the result is handout, a, its notes, b, its notes.
            ++nCount;
            pNotes->SetLayoutName(aLayout);
            pNotes->SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
        }
        else if (nFound != nNotesSlot)
            MoveMasterPage(nFound, nNotesSlot);
        nSlot = sal_uInt16(nSlot + 2);
    }
    // Without a standard master for the rest, the masters from there on have no pair.
    if (bEndedEarly)
        while (GetMasterPageCount() > nSlot)
            DeleteMasterPage(sal_uInt16(GetMasterPageCount() - 1));
}

// Sorts imported pages by position alone: page 0 is the handout, odd pages are slides, even ones
// notes pages. Returns false for a document without pages, and otherwise leaves it unchanged as
// far as the changed flag goes.
bool QdDrawDocument::AssignImportedPageKinds()
{
    const sal_uInt16 nCount = GetPageCount();
    if (!nCount)
        return false;
    auto* pHandoutMaster = dynamic_cast<QdPage*>(GetMasterPage(0));
    auto* pHandout = dynamic_cast<QdPage*>(GetPage(0));
    if (pHandoutMaster)
        pHandoutMaster->SetPageKind(PK_HANDOUT);
    if (pHandout)
    {
        pHandout->SetPageKind(PK_HANDOUT);
        if (pHandoutMaster)
            pHandout->TRG_SetMasterPage(*pHandoutMaster);
    }
    for (sal_uInt16 i = 1; i < nCount; i = sal_uInt16(i + 2))
    {
        QdrPage* pSlide = GetPage(i);
        // A slide that came without a master gets the first slide master, if there is one.
        if (!pSlide->TRG_HasMasterPage() && GetMasterPage(1))
            pSlide->TRG_SetMasterPage(*GetMasterPage(1));
        auto* pNotes = dynamic_cast<QdPage*>(GetPage(i + 1));
        if (!pNotes)
            continue;
        pNotes->SetPageKind(PK_NOTES);
        // The notes master stands right behind the slide's master, so a slide on master 3 gives
        // its notes page master 4. This relies on the masters being in pairs already.
        if (pSlide->TRG_HasMasterPage())
            if (QdrPage* pNotesMaster =
                    GetMasterPage(sal_uInt16(pSlide->TRG_GetMasterPage().GetPageNum() + 1)))
                pNotes->TRG_SetMasterPage(*pNotesMaster);
    }
    // Both caches are dropped because lists made before this point may still sort the pages by
    // their former kinds.
    PageListChanged();
    MasterPageListChanged();
    // Runs the waiting first layouts now rather than on the imported pages later. The changed flag
    // is cleared after that.
    StopWorkStartupDelay();
    SetChanged(false);
    return true;
}

// Moves a slide with its notes page to another slide index, counted after the move. An index out
// of range gives false with nothing moved; equal indexes give true at once. No undo is recorded
// here.
bool QdDrawDocument::MoveSlide(sal_uInt16 nIndex, sal_uInt16 nNewIndex)
{
    const sal_uInt16 nSlides = GetQdPageCount(PK_STANDARD);
    if (nIndex >= nSlides || nNewIndex >= nSlides)
        return false;
    if (nIndex == nNewIndex)
        return true;
    // Index to page position: moving slide 0 to index 2 takes page 1 to page 5.
    const sal_uInt16 nFrom = sal_uInt16(2 * nIndex + 1);
    const sal_uInt16 nTo = sal_uInt16(2 * nNewIndex + 1);
    // Slide and notes move together; moving down, each move shifts the pair's next page up.
    QdrPage* pSlide = GetPage(nFrom);
    // The pair moves as a block: only the pages around its old and new place get a new
    // predecessor, and the notes page keeps its slide.
    mbDeferNotesRefresh = true;
    if (nTo > nFrom)
    {
        // Both calls use the same numbers on purpose. From 1 to 5, the slide goes to 6 first, its
        // notes page slips to 1, and moving that to 6 too pushes the slide back to 5.
        MovePage(nFrom, nTo + 1);
        MovePage(nFrom, nTo + 1);
    }
    else
    {
        // Moving up, the slide lands before its notes page, which therefore stays at nFrom + 1:
        // from 5 to 1, page 5 goes to 1 and then page 6 to 2.
        MovePage(nFrom, nTo);
        MovePage(nFrom + 1, nTo + 1);
    }
    // Has to be reset before the refreshes below, and on every way out, or later moves would leave
    // notes pages showing the wrong slide.
    mbDeferNotesRefresh = false;
    const sal_uInt16 nAt = pSlide->GetPageNum();
    // The places whose predecessor is new are the moved slide, the page behind the moved pair and
    // the page that closed the gap. RefreshNotesPreview passes over those that hold no notes page.
    for (sal_uInt16 nRefresh :
         {nAt, sal_uInt16(nAt + 2), nTo > nFrom ? nFrom : sal_uInt16(nFrom + 2)})
        RefreshNotesPreview(nRefresh);
    return true;
}

// Deletes a slide and its notes page for good, without undo. The last slide cannot be removed, so
// a document keeps at least one.
bool QdDrawDocument::RemoveSlide(sal_uInt16 nIndex)
{
    if (nIndex >= GetQdPageCount(PK_STANDARD) || GetQdPageCount(PK_STANDARD) < 2)
        return false;
    const sal_uInt16 nPos = sal_uInt16(2 * nIndex + 1);
    // The notes page goes first, so the slide's position is still right for the second call: for
    // index 1, page 4 and then page 3.
    DeletePage(nPos + 1);
    DeletePage(nPos);
    return true;
}
