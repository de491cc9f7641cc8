// The drawing model: pages and master pages, undo, settings, layers and the item pool.
#include <shapekit/svdmodel.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>

#include "itempools.hxx"

#include <shapekit/svdpool.hxx>

#include <itemstore/itemset.hxx>
#include <uitools/undo.hxx>

#include <algorithm>

// Holds the pages and master pages of a drawing together with what its objects share: the item
// pool, undo, the layers and two outliners made on first use. Inserting, removing or moving a page
// changes the list, runs the list hook, marks the model changed and then sends a page order hint.
// CopyPages and Merge are built from these single steps and bracket them with BegUndo and EndUndo.
// The model owns the pages in its lists; removing one hands it to the caller, deleting one
// destroys it.
TYPEINIT1(QdrHint, QfxHint);
TYPEINIT1(QdrModel, QfxBroadcaster);

QdrHint::QdrHint(QdrHintKind kind, const QdrObject& object)
    : eHint(kind), pPage(object.GetPage()), pObj(&object), aRect(object.GetCurrentBoundRect())
{
}

// The edit engine pool hangs behind the drawing pool as its secondary, so one pointer stands for
// both. FreeItemPool takes such a pair apart again.
QfxItemPool* qdr::CreateItemPool()
{
    QfxItemPool* pool = new QdrItemPool;
    pool->SetSecondaryPool(new EditEngineItemPool);
    return pool;
}

void qdr::FreeItemPool(QfxItemPool* pool)
{
    if (!pool)
        return;
    QfxItemPool* secondary = pool->GetSecondaryPool();
    // The link is cut before either pool is deleted, so the first never points to a secondary that
    // is gone.
    pool->SetSecondaryPool(nullptr);
    delete secondary;
    delete pool;
}

QfxItemPool& qdr::GetGlobalItemPool()
{
    // lives to the end of the process, after every object that could hold a set over it
    static QfxItemPool* pool = CreateItemPool();
    return *pool;
}

QdrModel::QdrModel(const rtl::OUString& palettePath, QfxItemPool* pool,
                   comphelper::IEmbeddedHelper* persist)
    : maPalettePath(palettePath), mpPersist(persist), mpItemPool(pool), maLayerAdmin(this)
{
    // With no pool given the model makes one and notes that it owns it. A pool passed in stays the
    // caller's, and the destructor leaves it alone.
    if (!mpItemPool)
    {
        mpItemPool = qdr::CreateItemPool();
        mbMyPool = true;
    }
}

QdrModel::~QdrModel()
{
    // Pages go first and the pool last: the outliners were made over the pool, so freeing it
    // before them would leave them with a dangling pointer.
    ClearModel(true);
    mpCurrentUndoGroup.reset();
    mpOwnUndoManager.reset();
    mpDrawOutliner.reset();
    mpHitTestOutliner.reset();
    mpUndoFactory.reset();
    clearWeak();
    if (mbMyPool)
        qdr::FreeItemPool(mpItemPool);
}

QdrPage* QdrModel::AllocPage(bool masterPage)
{
    return new QdrPage(*this, masterPage);
}
QdrModel* QdrModel::AllocModel() const
{
    // Only the palette path is carried over, not this model's pages, pool, layers or settings. The
    // caller owns the result.
    return new QdrModel(maPalettePath);
}

void QdrModel::MigrateItemSet(const QfxItemSet* pSourceSet, QfxItemSet* pDestSet,
                              QdrModel* /*pNewModel*/) const
{
    if (pSourceSet && pDestSet && pSourceSet != pDestSet)
        pDestSet->Put(*pSourceSet, false);
}

void QdrModel::renumberMasterPages(sal_uInt16 from)
{
    // Master pages before the first changed position keep their numbers, so callers pass that
    // position and not 0.
    for (std::size_t i = from; i < maMaPages.size(); ++i)
        maMaPages[i]->setPageNum(sal_uInt16(i));
}

void QdrModel::broadcastPageOrder(const QdrPage* page)
{
    QdrHint hint(HINT_PAGEORDERCHG, page);
    Broadcast(hint);
}

void QdrModel::InsertPage(QdrPage* page, sal_uInt16 pos)
{
    if (!page)
        return;
    // A position past the end appends.
    if (pos > maPages.size())
        pos = sal_uInt16(maPages.size());
    maPages.insert(pos, page);
    // The model and the inserted flag are set before the hint goes out, so listeners meet a page
    // that already belongs here.
    page->SetModel(this);
    page->SetInserted(true);
    PageListChanged();
    SetChanged();
    broadcastPageOrder(page);
}

void QdrModel::DeletePage(sal_uInt16 pos)
{
    // RemovePage gives null for a position out of range, and deleting null does nothing. Listeners
    // get the hint while the page still exists.
    delete RemovePage(pos);
}

QdrPage* QdrModel::RemovePage(sal_uInt16 pos)
{
    if (pos >= maPages.size())
        return nullptr;
    QdrPage* page = maPages.erase(pos);
    page->SetInserted(false);
    PageListChanged();
    SetChanged();
    broadcastPageOrder(page);
    return page;
}

void QdrModel::MovePage(sal_uInt16 pos, sal_uInt16 newPos)
{
    if (pos >= maPages.size())
        return;
    QdrPage* page = maPages.erase(pos);
    // The new position counts in the list without the moved page; CopyPages corrects its target
    // for this.
    if (newPos > maPages.size())
        newPos = sal_uInt16(maPages.size());
    maPages.insert(newPos, page);
    PageListChanged();
    SetChanged();
    broadcastPageOrder(page);
}

// Called after maPages has changed; this class itself has nothing to update.
void QdrModel::PageListChanged() {}

void QdrModel::InsertMasterPage(QdrPage* page, sal_uInt16 pos)
{
    if (!page)
        return;
    if (pos > maMaPages.size())
        pos = sal_uInt16(maMaPages.size());
    maMaPages.insert(maMaPages.begin() + pos, page);
    page->SetModel(this);
    page->SetInserted(true);
    renumberMasterPages(pos);
    MasterPageListChanged();
    SetChanged();
    broadcastPageOrder(page);
}

void QdrModel::DeleteMasterPage(sal_uInt16 pos)
{
    delete RemoveMasterPage(pos);
}

QdrPage* QdrModel::RemoveMasterPage(sal_uInt16 pos)
{
    if (pos >= maMaPages.size())
        return nullptr;
    QdrPage* page = maMaPages[pos];
    // no page may go on showing a master page that has left the model
    for (std::size_t i = 0; i < maPages.size(); ++i)
        if (QdrPage* p = maPages.at(i); p->TRG_GetMasterPagePtr() == page)
            p->TRG_ClearMasterPage();
    maMaPages.erase(maMaPages.begin() + pos);
    page->SetInserted(false);
    // Outside the list the page has no position, so its number is reset, and the pages behind it
    // then close the gap.
    page->setPageNum(QDRPAGE_NOTFOUND);
    renumberMasterPages(pos);
    MasterPageListChanged();
    SetChanged();
    broadcastPageOrder(page);
    return page;
}

void QdrModel::MoveMasterPage(sal_uInt16 pos, sal_uInt16 newPos)
{
    if (pos >= maMaPages.size())
        return;
    QdrPage* page = maMaPages[pos];
    maMaPages.erase(maMaPages.begin() + pos);
    if (newPos > maMaPages.size())
        newPos = sal_uInt16(maMaPages.size());
    maMaPages.insert(maMaPages.begin() + newPos, page);
    // A move from 3 to 1 shifts the pages at 1, 2 and 3, so numbering restarts at the lower of the
    // two positions.
    renumberMasterPages(std::min(pos, newPos));
    MasterPageListChanged();
    SetChanged();
    broadcastPageOrder(page);
}

void QdrModel::MasterPageListChanged() {}

void QdrModel::CopyPages(sal_uInt16 firstPage, sal_uInt16 lastPage, sal_uInt16 destPos, bool undo,
                         bool moveNoCopy)
{
    const sal_uInt16 count = GetPageCount();
    if (count == 0)
        return;
    // The count is at least 1 here, so count - 1 cannot wrap. Numbers past the end mean the last
    // page.
    firstPage = std::min<sal_uInt16>(firstPage, count - 1);
    lastPage = std::min<sal_uInt16>(lastPage, count - 1);
    const bool reverse = lastPage < firstPage;
    // The pointers are gathered before anything moves, because positions shift with each step. The
    // range may run backwards: 3 to 1 gathers 3, 2, 1, and the pages land in that order.
    std::vector<QdrPage*> sources;
    for (int i = firstPage;; i += reverse ? -1 : 1)
    {
        sources.push_back(maPages.at(std::size_t(i)));
        if (i == lastPage)
            break;
    }
    undo = undo && IsUndoEnabled();
    if (undo)
        BegUndo(moveNoCopy ? u"Move pages" : u"Copy pages");
    sal_uInt16 dest = std::min<sal_uInt16>(destPos, count);
    for (QdrPage* src : sources)
    {
        if (moveNoCopy)
        {
            const sal_uInt16 from = src->GetPageNum();
            sal_uInt16 to = dest;
            // Taking out a page that stands before the target moves the target down by one. Moving
            // pages 0 and 1 of A B C D to 3 puts A at 2, giving B C A D; dest is 3 again, B goes
            // from 0 to 2, and the result is C A B D.
            if (from < to)
                --to;
            MovePage(from, to);
            if (undo)
                AddUndo(GetQdrUndoFactory().CreateUndoSetPageNum(*src, from, to));
            dest = sal_uInt16(to + 1);
        }
        else
        {
            QdrPage* copy = src->Clone();
            InsertPage(copy, dest);
            if (undo)
                AddUndo(GetQdrUndoFactory().CreateUndoCopyPage(*copy));
            ++dest;
        }
    }
    if (undo)
        EndUndo();
}

void QdrModel::Merge(QdrModel& source, sal_uInt16 firstPageNum, sal_uInt16 lastPageNum,
                     sal_uInt16 destPos, bool mergeMasterPages, bool allMasterPages, bool undo,
                     bool treatSourceAsConst)
{
    if (&source == this)
    {
        // Within one model the master pages are already at hand, so the two master page options
        // play no part.
        CopyPages(firstPageNum, lastPageNum, destPos, undo, false);
        return;
    }
    const sal_uInt16 srcCount = source.GetPageCount();
    const sal_uInt16 srcMasterCount = source.GetMasterPageCount();
    undo = undo && IsUndoEnabled();
    if (undo)
        BegUndo(u"Insert pages");

    // Both ends are clamped before the direction is worked out. An empty source gives 0 and 0, and
    // the loops over its pages are then skipped.
    if (firstPageNum >= srcCount)
        firstPageNum = srcCount ? sal_uInt16(srcCount - 1) : 0;
    if (lastPageNum >= srcCount)
        lastPageNum = srcCount ? sal_uInt16(srcCount - 1) : 0;
    const bool reverse = lastPageNum < firstPageNum;

    // master pages: which of the source's are taken, and where their copies go
    std::vector<QdrPage*> masterMap(srcMasterCount, nullptr);
    if (mergeMasterPages && srcMasterCount)
    {
        // Starts with all or none marked. In the second case only master pages used by the pages
        // in the range are marked, so one shared by several pages is still copied once.
        std::vector<bool> needed(srcMasterCount, allMasterPages);
        if (!allMasterPages && srcCount)
            for (int i = firstPageNum;; i += reverse ? -1 : 1)
            {
                QdrPage* p = source.GetPage(sal_uInt16(i));
                if (p->TRG_HasMasterPage())
                    needed[p->TRG_GetMasterPage().GetPageNum()] = true;
                if (i == lastPageNum)
                    break;
            }
        for (sal_uInt16 m = 0; m < srcMasterCount; ++m)
        {
            if (!needed[m])
                continue;
            // Cloned for this model; the map from the source's number to the copy lets the page
            // copies below find their new master page.
            QdrPage* copy = source.GetMasterPage(m)->Clone(this);
            InsertMasterPage(copy);
            masterMap[m] = copy;
            if (undo)
                AddUndo(GetQdrUndoFactory().CreateUndoNewPage(*copy));
        }
    }

    sal_uInt16 dest = std::min<sal_uInt16>(destPos, GetPageCount());
    if (srcCount)
        for (int i = firstPageNum;; i += reverse ? -1 : 1)
        {
            QdrPage* src = source.GetPage(sal_uInt16(i));
            QdrPage* copy = src->Clone(this);
            if (src->TRG_HasMasterPage())
            {
                const sal_uInt16 m = src->TRG_GetMasterPage().GetPageNum();
                // Without a copied counterpart the page falls back to this model's first master
                // page, if there is one. The visible layers are taken over only along with the
                // matching master page.
                if (m < masterMap.size() && masterMap[m])
                {
                    copy->TRG_SetMasterPage(*masterMap[m]);
                    copy->TRG_SetMasterPageVisibleLayers(src->TRG_GetMasterPageVisibleLayers());
                }
                else if (GetMasterPageCount())
                    copy->TRG_SetMasterPage(*GetMasterPage(0));
            }
            InsertPage(copy, dest++);
            if (undo)
                AddUndo(GetQdrUndoFactory().CreateUndoNewPage(*copy));
            if (i == lastPageNum)
                break;
        }
    (void)treatSourceAsConst; // the source is only read: copies are made in every case
    if (undo)
        EndUndo();
}

void QdrModel::ReformatAllTextObjects()
{
    auto reformatPage = [](const QdrPage* page)
    {
        if (!page)
            return;
        // Goes down into groups, so text inside them is laid out again too; objects without text
        // are passed over.
        QdrObjListIter it(*page, IM_DEEPNOGROUPS);
        while (QdrObject* obj = it.Next())
            if (auto* text = dynamic_cast<QdrTextObj*>(obj); text && text->HasText())
                text->ReformatText();
    };
    for (sal_uInt16 i = 0; i < GetMasterPageCount(); ++i)
        reformatPage(GetMasterPage(i));
    for (sal_uInt16 i = 0; i < GetPageCount(); ++i)
        reformatPage(GetPage(i));
}

void QdrModel::ClearModel(bool calledFromDestructor)
{
    if (!calledFromDestructor)
    {
        // Sent while the pages still exist, so listeners can let go of them. The destructor's call
        // sends no such hint.
        QdrHint hint(HINT_MODELCLEARED);
        Broadcast(hint);
    }
    while (!maPages.empty())
    {
        // The page leaves the list before it is deleted, so nothing that runs during its
        // destruction finds it there. Drawing pages go before the master pages they may refer to.
        QdrPage* page = maPages.erase(maPages.size() - 1);
        page->SetInserted(false);
        delete page;
    }
    while (!maMaPages.empty())
    {
        QdrPage* page = maMaPages.back();
        maMaPages.pop_back();
        page->SetInserted(false);
        delete page;
    }
    // A model cleared to be filled again (a failed load) must not keep lists of the pages gone.
    PageListChanged();
    MasterPageListChanged();
}

void QdrModel::SetChanged(bool changed)
{
    mbChanged = changed;
}

QdrLayerID QdrModel::GetControlExportLayerId(const QdrObject& obj) const
{
    return obj.GetLayer();
}

void QdrModel::setLock(bool lock)
{
    mbModelLocked = lock;
}

// ---- undo

bool QdrModel::IsUndoEnabled() const
{
    return mbUndoEnabled;
}

QfxUndoManager& QdrModel::GetActiveUndoManager() const
{
    // A manager set in mpUndoManager takes precedence; otherwise the model makes its own on first
    // use, which is why the member changes in a const method.
    if (mpUndoManager)
        return *mpUndoManager;
    if (!mpOwnUndoManager)
        mpOwnUndoManager.reset(new QfxUndoManager(100));
    return *mpOwnUndoManager;
}

void QdrModel::BegUndo(const rtl::OUString& comment)
{
    if (!IsUndoEnabled())
        return;
    if (maNotifyUndoActionHdl.IsSet())
    {
        // Only the outermost call opens a group. Nested calls raise the level and lend their
        // comment if the group has none yet.
        if (mnUndoLevel == 0)
        {
            mpCurrentUndoGroup.reset(new QdrUndoGroup(*this));
            mpCurrentUndoGroup->SetComment(comment);
        }
        else if (mpCurrentUndoGroup && mpCurrentUndoGroup->GetComment().isEmpty())
            mpCurrentUndoGroup->SetComment(comment);
    }
    else
        GetActiveUndoManager().EnterListAction(comment, rtl::OUString());
    ++mnUndoLevel;
}

void QdrModel::EndUndo()
{
    if (!IsUndoEnabled() || mnUndoLevel == 0)
        return;
    --mnUndoLevel;
    if (maNotifyUndoActionHdl.IsSet() && mpCurrentUndoGroup)
    {
        if (mnUndoLevel == 0)
        {
            // The group is moved out of the member before the handler is called, so the handler
            // finds no open group. It receives ownership; an empty group is dropped without a
            // call.
            std::unique_ptr<QdrUndoGroup> group = std::move(mpCurrentUndoGroup);
            if (group->GetActionCount())
                maNotifyUndoActionHdl.Call(group.release());
        }
    }
    else
        GetActiveUndoManager().LeaveListAction();
}

void QdrModel::AddUndo(QdrUndoAction* action)
{
    if (!action)
        return;
    if (!IsUndoEnabled())
    {
        // The model takes ownership of the action in every case, so with undo off it has to delete
        // it. Callers must not use the action afterwards.
        delete action;
        return;
    }
    if (maNotifyUndoActionHdl.IsSet())
    {
        // Inside a bracket the action waits in the group; outside one the handler gets it at once
        // as a step of its own.
        if (mpCurrentUndoGroup)
            mpCurrentUndoGroup->AddAction(action);
        else
            maNotifyUndoActionHdl.Call(action);
    }
    else
        GetActiveUndoManager().AddUndoAction(action);
}

void QdrModel::ClearUndoBuffer()
{
    // Clears only the model's own manager; one set in mpUndoManager keeps its actions.
    if (mpOwnUndoManager)
        mpOwnUndoManager->Clear();
}

bool QdrModel::HasUndoActions() const
{
    return GetActiveUndoManager().GetUndoActionCount() != 0;
}
bool QdrModel::HasRedoActions() const
{
    return GetActiveUndoManager().GetRedoActionCount() != 0;
}
bool QdrModel::Undo()
{
    return GetActiveUndoManager().Undo();
}
bool QdrModel::Redo()
{
    return GetActiveUndoManager().Redo();
}

void QdrModel::SetQdrUndoFactory(QdrUndoFactory* factory)
{
    // Takes ownership of the factory and drops the previous one; null keeps the current one.
    if (factory)
        mpUndoFactory.reset(factory);
}

QdrUndoFactory& QdrModel::GetQdrUndoFactory() const
{
    if (!mpUndoFactory)
        mpUndoFactory.reset(new QdrUndoFactory);
    return *mpUndoFactory;
}

// ---- settings and shared tables

void QdrModel::SetDefaultTabulator(sal_uInt16 tab)
{
    if (mnDefTab == tab)
        return;
    mnDefTab = tab;
    // Outliners that exist already are updated here; one made later reads mnDefTab when it is
    // created.
    if (mpDrawOutliner)
        mpDrawOutliner->SetDefTab(tab);
    if (mpHitTestOutliner)
        mpHitTestOutliner->SetDefTab(tab);
    QdrHint hint(HINT_DEFAULTTABCHG);
    Broadcast(hint);
}

void QdrModel::SetDefaultFontHeight(sal_uInt32 height)
{
    if (mnDefTextHgt == height)
        return;
    mnDefTextHgt = height;
    QdrHint hint(HINT_DEFFONTHGTCHG);
    Broadcast(hint);
}

QdrOutliner& QdrModel::GetDrawOutliner(const QdrTextObj* obj) const
{
    if (!mpDrawOutliner)
    {
        mpDrawOutliner.reset(new QdrOutliner(mpItemPool, OUTLINERMODE_TEXTOBJECT));
        mpDrawOutliner->SetDefTab(mnDefTab);
    }
    // One outliner serves all callers, so each call ties it to another text object and a reference
    // kept from an earlier call changes with it.
    mpDrawOutliner->SetTextObj(obj);
    return *mpDrawOutliner;
}

QdrOutliner& QdrModel::GetHitTestOutliner() const
{
    if (!mpHitTestOutliner)
    {
        mpHitTestOutliner.reset(new QdrOutliner(mpItemPool, OUTLINERMODE_TEXTOBJECT));
        mpHitTestOutliner->SetDefTab(mnDefTab);
    }
    // Unlike GetDrawOutliner, this sets no text object on the shared outliner.
    return *mpHitTestOutliner;
}
