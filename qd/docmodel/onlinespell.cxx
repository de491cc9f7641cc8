// The document's online spelling: the text objects queued for checking, checked from a timer, and
// the queue kept in step as objects come and go.

#include <docmodel/drawdoc.hxx>

#include <docmodel/shellservices.hxx>
#include <docmodel/viewservices.hxx>
#include <slots/qdconstants.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/shapelist.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/timer.hxx>
#include <lingukit/lingumgr.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>

namespace
{
// Checks the spelling of the document's text objects in the background, one queue entry per timer
// tick. StartOnlineSpelling fills the queue from all pages and masters and starts the timer; the
// timeout handler takes an entry, has SpellObject run its text through the internal outliner and
// starts the timer again. While a run lasts, objects that come and go are added to or dropped from
// the queue. A null queue means that no run is going on. After a word is ignored or added to the
// dictionary, a new run starts that checks only texts containing that word.
constexpr sal_uInt32 ONLINE_SPELLING_TIMEOUT = 250;

// Tells only whether a paragraph object exists, not whether it holds any characters.
bool hasText(const QdrObject& rObj)
{
    return rObj.GetOutlinerParaObject() != nullptr;
}

// Identifiers are unique only within one inventor, so both have to match.
bool isGroup(const QdrObject& rObj)
{
    return rObj.GetObjInventor() == QdrInventor && rObj.GetObjIdentifier() == OBJ_GRUP;
}

bool groupHasText(const QdrObject& rGroup)
{
    // This mode descends into nested groups and returns their members but not the groups
    // themselves, so text at any depth is found.
    QdrObjListIter aIter(rGroup, IM_DEEPNOGROUPS);
    while (QdrObject* pObj = aIter.Next())
        if (hasText(*pObj))
            return true;
    return false;
}

// A text object of the drawing layer that has text, or null.
QdrTextObj* spellableText(QdrObject* pObj)
{
    // Objects of another inventor may be queued because they have text; they are sorted out here,
    // when their turn comes.
    if (!pObj || !hasText(*pObj) || pObj->GetObjInventor() != QdrInventor)
        return nullptr;
    return dynamic_cast<QdrTextObj*>(pObj);
}
} // namespace

void QdDrawDocument::StartOnlineSpelling(bool bForceSpelling)
{
    // Forcing overrides only the second flag, which the timeout handler clears once a run is
    // through; from then on an unforced start does nothing. With mbOnlineSpell off, no start gets
    // past this line.
    if (!mbOnlineSpell || (!bForceSpelling && !mbInitialOnlineSpellingEnabled))
        return;
    if (!mpDocSh || qd::shell::GetObjectShell(*mpDocSh).IsReadOnly())
        return;
    // Drops the queue and timer of a run still going on, so a restart begins again with the first
    // page.
    StopOnlineSpelling();

    // This is the outliner SpellObject works with, so the checker and language have to be in place
    // before the first tick.
    QdrOutliner* pOutl = GetInternalOutliner();
    pOutl->SetSpeller(qd::CreateEditSpeller());
    // No hyphenator is offered by the linguistic manager here.
    pOutl->SetDefaultLanguage(meLanguage);

    mpOnlineSpellingList = std::make_unique<qd::ShapeList>();
    for (sal_uInt16 nPage = 0; nPage < GetPageCount(); ++nPage)
        FillOnlineSpellingList(static_cast<QdPage*>(GetPage(nPage)));
    for (sal_uInt16 nPage = 0; nPage < GetMasterPageCount(); ++nPage)
        FillOnlineSpellingList(static_cast<QdPage*>(GetMasterPage(nPage)));
    mpOnlineSpellingList->SeekCursor(0);

    mpOnlineSpellingTimer = std::make_unique<Timer>();
    mpOnlineSpellingTimer->SetTimeout(ONLINE_SPELLING_TIMEOUT);
    mpOnlineSpellingTimer->SetTimeoutHdl(LINK(this, QdDrawDocument, OnlineSpellingTimeoutHdl));
    mpOnlineSpellingTimer->Start();
}

// May be called when nothing is running. The search string is left alone on purpose:
// ApplyOnlineSpellCommand sets it before StartOnlineSpelling, which comes through here.
void QdDrawDocument::StopOnlineSpelling()
{
    if (mpOnlineSpellingTimer && mpOnlineSpellingTimer->IsActive())
        mpOnlineSpellingTimer->Stop();
    mpOnlineSpellingTimer.reset();
    mpOnlineSpellingList.reset();
}

void QdDrawDocument::FillOnlineSpellingList(QdPage* pPage)
{
    if (!pPage || !mpOnlineSpellingList)
        return;
    // The flat walk does not enter groups. A group of three objects, one of them with text,
    // becomes a single entry, and its members are looked at together in one tick.
    QdrObjListIter aIter(*pPage, IM_FLAT);
    while (QdrObject* pObj = aIter.Next())
    {
        if (hasText(*pObj) || (isGroup(*pObj) && groupHasText(*pObj)))
            mpOnlineSpellingList->AddObject(*pObj);
    }
}

void QdDrawDocument::InsertObjectForSpelling(QdrObject* pObj, QdPage* /*pPage*/)
{
    // A group is taken without a look inside, unlike when the queue is filled; the timeout handler
    // picks out the members with text.
    if (mpOnlineSpellingList && pObj && (hasText(*pObj) || isGroup(*pObj)))
        mpOnlineSpellingList->AddObject(*pObj);
}

void QdDrawDocument::RemoveObjectForSpelling(QdrObject* pObj, QdPage* /*pPage*/)
{
    // Keeps the handler from being given an object that has left the document.
    if (mpOnlineSpellingList && pObj && (hasText(*pObj) || isGroup(*pObj)))
        mpOnlineSpellingList->DropObject(*pObj);
}

IMPL_LINK_NOARG(QdDrawDocument, OnlineSpellingTimeoutHdl)
{
    if (mpOnlineSpellingList && (!mbOnlineSpell || mpOnlineSpellingList->CursorHasMore()))
    {
        // May yield null, which both branches below allow for; the tick then only starts the timer
        // again.
        QdrObject* pObj = mpOnlineSpellingList->NextAtCursor();
        if (QdrTextObj* pText = spellableText(pObj))
            SpellObject(pText);
        else if (pObj && isGroup(*pObj))
        {
            QdrObjListIter aIter(*pObj, IM_DEEPNOGROUPS);
            while (QdrObject* pMember = aIter.Next())
                if (QdrTextObj* pMemberText = spellableText(pMember))
                    SpellObject(pMemberText);
        }
        // Checking an object may have stopped the spelling (the outliner's handler).
        if (mpOnlineSpellingTimer)
            mpOnlineSpellingTimer->Start();
    }
    else
    {
        // The run is over: later unforced starts are turned away, and without the search string
        // the next run covers all texts again.
        mbInitialOnlineSpellingEnabled = false;
        StopOnlineSpelling();
        maOnlineSearchString.reset();
    }
    return 0;
}

void QdDrawDocument::SpellObject(QdrTextObj* pObj)
{
    if (!pObj || !pObj->GetOutlinerParaObject())
        return;
    // Cleared before the check so that an earlier object's result is not taken for this one's.
    mbHasOnlineSpellErrors = false;
    QdrOutliner* pOutl = GetInternalOutliner();
    pOutl->SetUpdateMode(true);
    // The internal outliner is shared, so its handler and mode are noted here and put back at the
    // end.
    const Link aOldHdl = pOutl->GetStatusEventHdl();
    const sal_uInt16 nOldMode = pOutl->GetMode();
    pOutl->SetStatusEventHdl(LINK(this, QdDrawDocument, OnlineSpellEventHdl));

    const bool bOutline =
        pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_OUTLINETEXT;
    pOutl->Init(bOutline ? OUTLINERMODE_OUTLINEOBJECT : OUTLINERMODE_TEXTOBJECT);
    pOutl->SetText(*pObj->GetOutlinerParaObject());

    // With "teh" as the search string, "teh cat" gives index 0 and is checked, while "the cat"
    // gives -1 and is skipped. Without a search string every text is checked.
    if (!maOnlineSearchString || pOutl->GetText().indexOf(*maOnlineSearchString) >= 0)
    {
        pOutl->CompleteOnlineSpelling();
        // The text is written back only if marks changed, which spares untouched objects a new
        // paragraph object and a broadcast.
        if (mbHasOnlineSpellErrors)
        {
            // New marks are no change the user made.
            qd::ModifiedStateGuard aGuard(this);
            QdrModel* pModel = pObj->GetModel();
            // The earlier lock state is kept, so a model that was already locked stays locked
            // afterwards.
            const bool bLock = pModel && pModel->isLocked();
            if (pModel)
                pModel->setLock(true);
            pObj->SetOutlinerParaObject(pOutl->CreateParaObject(0, 0xFFFF));
            pObj->BroadcastObjectChange();
            if (pModel)
                pModel->setLock(bLock);
        }
    }

    pOutl->SetStatusEventHdl(aOldHdl);
    pOutl->SetUpdateMode(false);
    pOutl->Init(nOldMode);
    mbHasOnlineSpellErrors = false;
}

IMPL_LINK(QdDrawDocument, OnlineSpellEventHdl, EditStatus*, pStatus)
{
    // Despite its name, the flag says that wrong-word marks have changed, not that errors remain:
    // marks that vanish count as well.
    mbHasOnlineSpellErrors = pStatus && (pStatus->nStatusBits & EE_STAT_WRONGWORDCHANGED) != 0;
    return 0;
}

void QdDrawDocument::ApplyOnlineSpellCommand(sal_uInt16 nCommand, const rtl::OUString& rWord,
                                             QdrObject* pObj, ::Outliner* pOutliner)
{
    // Cleared for every command, so opening the dialog or an unknown command leaves no filter
    // behind.
    maOnlineSearchString.reset();
    if (nCommand == SPELLCMD_STARTSPELLDLG)
    {
        if (QfxViewFrame* pFrame = QfxViewFrame::Current())
            pFrame->GetDispatcher()->Execute(qd::SID_SPELL_DIALOG, QFX_CALLMODE_ASYNCHRON);
        return;
    }
    if (nCommand != SPELLCMD_IGNOREWORD && nCommand != SPELLCMD_ADDTODICTIONARY)
        return;
    QdrTextObj* pText =
        pObj && pObj->GetObjInventor() == QdrInventor ? dynamic_cast<QdrTextObj*>(pObj) : nullptr;
    if (pText && pOutliner)
    {
        // Taking over the marks is not an edit: a document that was unchanged before is reported
        // as unchanged afterwards.
        const bool bChanged = IsChanged();
        pText->SetOutlinerParaObject(pOutliner->CreateParaObject(0, 0xFFFF));
        SetChanged(bChanged);
        pText->BroadcastObjectChange();
    }
    // "Ignore" holds for the rest of the session: the checker consults the ignore list, so the
    // word is not marked again. Adding it twice (the popup may have done so) changes nothing.
    if (nCommand == 1 && !rWord.isEmpty())
        if (const auto xIgnore = QlnLinguMgr::GetIgnoreAllList(); xIgnore.is())
            xIgnore->add(rWord, false, rtl::OUString());
    // Must be set before the start, as it limits the new run. The start is forced because a
    // finished run has cleared the flag that lets unforced ones through.
    maOnlineSearchString = rWord;
    StartOnlineSpelling(true);
}
