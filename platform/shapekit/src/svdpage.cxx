// Object lists and pages: ownership, order numbers, the page's master page and its properties.
#include <shapekit/svdpage.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/unopage.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <com/tav/quor/lang/XComponent.hxx>

#include <algorithm>
#include <optional>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

// ---- object list

std::atomic<sal_uInt64> QdrObjList::snNameStamp{1};

rtl::OUString QdrLinkTargetName(const QdrObject& obj)
{
    if (!obj.GetName().isEmpty())
        return obj.GetName();
    if (const auto* pOle = dynamic_cast<const QdrOle2Obj*>(&obj))
        return pOle->GetPersistName();
    return rtl::OUString();
}

bool QdrObjList::hasValidIndex() const
{
    return mnNameIndexStamp == snNameStamp.load(std::memory_order_relaxed);
}

// After a change this list's index took in: the other lists' indexes are stale, this one not.
void QdrObjList::keepIndexValid() const
{
    mnNameIndexStamp = snNameStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

QdrObjList::NameEntry* QdrObjList::liveName(const rtl::OUString& name) const
{
    const auto it = maNameIndex.find(name);
    return it != maNameIndex.end() && it->second.build == mnIndexBuild ? &it->second : nullptr;
}

// The entry of a name, new (count 0, first the object) when the index holds it only from
// an earlier build or not at all.
QdrObjList::NameEntry& QdrObjList::takeName(const rtl::OUString& name, QdrObject& obj) const
{
    return claimName(maNameIndex.try_emplace(name, NameEntry{&obj, 0, mnIndexBuild}).first->second,
                     obj);
}

QdrObjList::NameEntry& QdrObjList::claimName(NameEntry& entry, QdrObject& obj) const
{
    if (entry.build != mnIndexBuild)
        entry = NameEntry{&obj, 0, mnIndexBuild};
    if (entry.count == 0)
        ++mnLiveNames;
    return entry;
}

void QdrObjList::dropName(const rtl::OUString& name) const
{
    maNameIndex.erase(name);
    maWalkNames.clear(); // it may point at the entry
    --mnLiveNames;
}

// The object's own name counted; the entry when its key is the object's very name string.
QdrObjList::NameItem* QdrObjList::indexName(QdrObject& obj) const
{
    // the name itself where there is one: a copy would count its references up and down
    if (const rtl::OUString& own = obj.GetName(); !own.isEmpty())
    {
        NameItem& item = *maNameIndex.try_emplace(own, NameEntry{&obj, 0, mnIndexBuild}).first;
        ++claimName(item.second, obj).count;
        return item.first.pData == own.pData ? &item : nullptr;
    }
    if (const rtl::OUString name = QdrLinkTargetName(obj); !name.isEmpty())
        ++takeName(name, obj).count;
    return nullptr;
}

void QdrObjList::indexMembers(const QdrObject& obj) const
{
    if (const QdrObjList* sub = obj.GetSubList())
        for (QdrObject* member : sub->maList)
            indexSubtree(*member);
}

// The object and its members in walking order; a name met before keeps its first object.
void QdrObjList::indexSubtree(QdrObject& obj) const
{
    indexName(obj);
    indexMembers(obj);
}

// The names of an object that leaves; false when one of them was first of several, whose
// next one only a walk finds (the index is stale then).
bool QdrObjList::unindexSubtree(const QdrObject& obj) const
{
    if (const rtl::OUString name = QdrLinkTargetName(obj); !name.isEmpty())
    {
        NameEntry* entry = liveName(name);
        if (!entry)
            return false;
        if (--entry->count == 0)
            dropName(name);
        else if (entry->first == &obj)
            return false;
    }
    if (const QdrObjList* sub = obj.GetSubList())
        for (const QdrObject* member : sub->maList)
            if (!unindexSubtree(*member))
                return false;
    return true;
}

/* A rebuild keeps the table and its entries: the entries of the build before are stale (their
   objects may be gone) until the walk meets their names again, so names that stay cost a look-up
   each, no allocation. Freeing and making every entry again cost more than the walk itself once
   the page's objects outgrow the processor's caches. Names that went are swept once they are as
   many as the live ones. */
void QdrObjList::refreshNameIndex() const
{
    if (hasValidIndex())
        return;
    ++mnIndexBuild;
    mnLiveNames = 0;
    if (maNameIndex.empty())
        maNameIndex.reserve(maList.size());
    /* A member whose name is the very string the entry it had at the last build holds as its
       key (alive, then, and unchanged) is counted there without hashing or reading the name.
       The member and that entry are asked for from memory some steps ahead, so that the walk
       does not wait for each in turn once the page outgrows the processor's caches. The
       entries are those of the table as it was then: nothing was taken out of it since. */
    constexpr std::size_t AHEAD = 8;
    const std::size_t count = maList.size();
    maWalkNames.resize(count, nullptr);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + 2 * AHEAD < count)
        {
            // its class (asked for its members) and its name
            __builtin_prefetch(maList[i + 2 * AHEAD]);
            __builtin_prefetch(&maList[i + 2 * AHEAD]->GetName());
        }
        if (i + AHEAD < count && maWalkNames[i + AHEAD])
            __builtin_prefetch(maWalkNames[i + AHEAD]);
        QdrObject& obj = *maList[i];
        const rtl::OUString& own = obj.GetName();
        if (NameItem* known = maWalkNames[i]; known && known->first.pData == own.pData)
            ++claimName(known->second, obj).count;
        else
            maWalkNames[i] = indexName(obj);
        indexMembers(obj);
    }
    if (maNameIndex.size() > 2 * mnLiveNames + 64)
    {
        std::erase_if(maNameIndex,
                      [this](const auto& item) { return item.second.build != mnIndexBuild; });
        maWalkNames.clear();
    }
    mnNameIndexStamp = snNameStamp.load(std::memory_order_relaxed);
}

QdrObject* QdrObjList::FindObjectByName(const rtl::OUString& name) const
{
    if (name.isEmpty())
        return nullptr;
    refreshNameIndex();
    const NameEntry* entry = liveName(name);
    return entry ? entry->first : nullptr;
}

bool QdrObjList::HasNamedObjects() const
{
    refreshNameIndex();
    return mnLiveNames != 0;
}

/* Contract: only a direct member of this list is taken in without a rebuild, and only when
   its old name was not the first of several and its new one is new or held by a member of this
   list (or an object inside one) whose place decides which comes first; everything else leaves
   the indexes stale. */
void QdrObjList::ObjectRenamed(QdrObject& obj, const rtl::OUString& oldKey)
{
    const bool wasValid = hasValidIndex() && obj.GetObjList() == this;
    NamesChanged();
    if (!wasValid)
        return;
    if (!oldKey.isEmpty())
    {
        NameEntry* entry = liveName(oldKey);
        if (!entry)
            return;
        if (--entry->count == 0)
            dropName(oldKey);
        else if (entry->first == &obj)
            return; // the next object of the old name would need a walk
    }
    if (const rtl::OUString name = QdrLinkTargetName(obj); !name.isEmpty())
    {
        NameEntry& entry = takeName(name, obj);
        if (entry.count++ != 0)
        {
            // the member of this list that holds the other object, or the other itself; a
            // group comes before its members
            const QdrObject* top = entry.first;
            while (top->GetObjList() && top->GetObjList() != this &&
                   top->GetObjList()->GetOwnerObj())
                top = top->GetObjList()->GetOwnerObj();
            if (top->GetObjList() != this)
                return;
            if (top == &obj || top->GetOrdNum() > obj.GetOrdNum())
                entry.first = &obj;
        }
    }
    keepIndexValid();
}

QdrObjList::QdrObjList(QdrModel* model, QdrPage* page, QdrObjList* upList)
    : pModel(model), pPage(page), pUpList(upList)
{
}

QdrObjList::~QdrObjList()
{
    Clear();
}

void QdrObjList::Clear()
{
    std::vector<QdrObject*> objects;
    objects.swap(maList);
    maNavigationOrder.clear();
    NamesChanged();
    for (QdrObject* obj : objects)
    {
        obj->setObjList(nullptr, false);
        delete obj;
    }
}

void QdrObjList::CopyObjects(const QdrObjList& source)
{
    Clear();
    for (QdrObject* obj : source.maList)
    {
        QdrObject* copy = obj->Clone();
        copy->SetModel(pModel);
        QdrInsertReason reason(QDRREASON_COPY, obj);
        NbcInsertObject(copy, QDR_APPEND, &reason);
    }
}

void QdrObjList::renumber(sal_uInt32 from)
{
    for (sal_uInt32 i = from; i < maList.size(); ++i)
        maList[i]->setOrdNum(i);
}

void QdrObjList::NbcInsertObject(QdrObject* obj, sal_uInt32 pos, const QdrInsertReason*)
{
    if (!obj)
        return;
    if (pos > maList.size())
        pos = sal_uInt32(maList.size());
    const bool appendToIndex = pos == maList.size() && hasValidIndex();
    const sal_uInt64 indexStamp = mnNameIndexStamp;
    maList.insert(maList.begin() + pos, obj);
    renumber(pos);
    obj->setObjList(this, true);
    if (pPage)
        obj->SetPage(pPage);
    else if (pModel)
        obj->SetModel(pModel);
    if (!maNavigationOrder.empty())
        maNavigationOrder.emplace_back(obj);
    // An object at the end comes last in the walk: its names join the index as they are,
    // unless the insertion changed other names on its way.
    NamesChanged();
    if (appendToIndex && snNameStamp.load(std::memory_order_relaxed) == indexStamp + 1)
    {
        indexSubtree(*obj);
        keepIndexValid();
    }
}

void QdrObjList::InsertObject(QdrObject* obj, sal_uInt32 pos, const QdrInsertReason* reason)
{
    if (!obj)
        return;
    NbcInsertObject(obj, pos, reason);
    obj->SendUserCall(QDRUSERCALL_INSERTED, obj->GetLastBoundRect());
    if (pModel)
    {
        QdrHint hint(HINT_OBJINSERTED, *obj);
        pModel->Broadcast(hint);
        pModel->SetChanged();
    }
}

QdrObject* QdrObjList::NbcRemoveObject(sal_uInt32 pos)
{
    if (pos >= maList.size())
        return nullptr;
    QdrObject* obj = maList[pos];
    const bool indexed = hasValidIndex();
    maList.erase(maList.begin() + pos);
    NamesChanged();
    if (indexed && unindexSubtree(*obj))
        keepIndexValid();
    renumber(pos);
    obj->setObjList(nullptr, false);
    if (!maNavigationOrder.empty())
        maNavigationOrder.erase(
            std::remove(maNavigationOrder.begin(), maNavigationOrder.end(), obj),
            maNavigationOrder.end());
    return obj;
}

QdrObject* QdrObjList::RemoveObject(sal_uInt32 pos)
{
    QdrObject* obj = NbcRemoveObject(pos);
    if (obj)
    {
        if (pModel)
        {
            QdrHint hint(HINT_OBJREMOVED, *obj);
            hint.SetPage(pPage);
            pModel->Broadcast(hint);
            pModel->SetChanged();
        }
        obj->SendUserCall(QDRUSERCALL_REMOVED, obj->GetLastBoundRect());
    }
    return obj;
}

QdrObject* QdrObjList::NbcReplaceObject(QdrObject* obj, sal_uInt32 pos)
{
    if (!obj || pos >= maList.size())
        return nullptr;
    QdrObject* old = maList[pos];
    old->setObjList(nullptr, false);
    NamesChanged();
    maList[pos] = obj;
    obj->setOrdNum(pos);
    obj->setObjList(this, true);
    if (pPage)
        obj->SetPage(pPage);
    else if (pModel)
        obj->SetModel(pModel);
    for (auto& ref : maNavigationOrder)
        if (ref.get() == old)
            ref.reset(obj);
    return old;
}

QdrObject* QdrObjList::ReplaceObject(QdrObject* obj, sal_uInt32 pos)
{
    QdrObject* old = NbcReplaceObject(obj, pos);
    if (old && pModel)
    {
        QdrHint removed(HINT_OBJREMOVED, *old);
        removed.SetPage(pPage);
        pModel->Broadcast(removed);
        QdrHint inserted(HINT_OBJINSERTED, *obj);
        pModel->Broadcast(inserted);
        pModel->SetChanged();
    }
    return old;
}

QdrObject* QdrObjList::NbcSetObjectOrdNum(sal_uInt32 oldPos, sal_uInt32 newPos)
{
    if (oldPos >= maList.size())
        return nullptr;
    if (newPos >= maList.size())
        newPos = sal_uInt32(maList.size() - 1);
    QdrObject* obj = maList[oldPos];
    if (oldPos != newPos)
    {
        maList.erase(maList.begin() + oldPos);
        maList.insert(maList.begin() + newPos, obj);
        NamesChanged();
        renumber(std::min(oldPos, newPos));
    }
    return obj;
}

QdrObject* QdrObjList::SetObjectOrdNum(sal_uInt32 oldPos, sal_uInt32 newPos)
{
    QdrObject* obj = NbcSetObjectOrdNum(oldPos, newPos);
    if (obj && oldPos != newPos)
    {
        obj->SetChanged();
        obj->BroadcastObjectChange();
    }
    return obj;
}

void QdrObjList::SetRectsDirty()
{
    for (QdrObject* obj : maList)
        obj->SetRectsDirty();
}

void QdrObjList::SetObjectNavigationPosition(QdrObject& obj, sal_uInt32 newPosition)
{
    if (maNavigationOrder.empty())
        for (QdrObject* o : maList)
            maNavigationOrder.emplace_back(o);
    auto it = std::find(maNavigationOrder.begin(), maNavigationOrder.end(), &obj);
    if (it == maNavigationOrder.end())
        return;
    maNavigationOrder.erase(it);
    if (newPosition > maNavigationOrder.size())
        newPosition = sal_uInt32(maNavigationOrder.size());
    maNavigationOrder.insert(maNavigationOrder.begin() + newPosition,
                             tools::WeakReference<QdrObject>(&obj));
}

QdrObject* QdrObjList::GetObjectForNavigationPosition(sal_uInt32 pos) const
{
    if (maNavigationOrder.empty())
        return GetObj(pos);
    return pos < maNavigationOrder.size() ? maNavigationOrder[pos].get() : nullptr;
}

Rectangle QdrObjList::GetAllObjBoundRect() const
{
    Rectangle all;
    for (QdrObject* obj : maList)
    {
        const Rectangle& r = obj->GetCurrentBoundRect();
        if (r.IsEmpty())
            continue;
        if (all.IsEmpty())
            all = r;
        else
            all.Union(r);
    }
    return all;
}

void QdrObjList::SetPage(QdrPage* page)
{
    pPage = page;
    for (QdrObject* obj : maList)
        obj->SetPage(page);
}

void QdrObjList::SetModel(QdrModel* model)
{
    pModel = model;
    for (QdrObject* obj : maList)
        obj->SetModel(model);
}

// ---- iterator

QdrObjListIter::QdrObjListIter(const QdrObjList& list, QdrIterMode mode, bool reverse)
{
    collect(list, mode);
    if (reverse)
        std::reverse(maObjects.begin(), maObjects.end());
}

QdrObjListIter::QdrObjListIter(const QdrObject& obj, QdrIterMode mode, bool reverse)
{
    if (QdrObjList* sub = obj.GetSubList())
    {
        if (mode == IM_DEEPWITHGROUPS)
            maObjects.push_back(const_cast<QdrObject*>(&obj));
        collect(*sub, mode);
    }
    else
        maObjects.push_back(const_cast<QdrObject*>(&obj));
    if (reverse)
        std::reverse(maObjects.begin(), maObjects.end());
}

void QdrObjListIter::collect(const QdrObjList& list, QdrIterMode mode)
{
    for (sal_uInt32 i = 0; i < list.GetObjCount(); ++i)
    {
        QdrObject* obj = list.GetObj(i);
        QdrObjList* sub = obj->GetSubList();
        if (!sub || mode == IM_FLAT)
        {
            maObjects.push_back(obj);
            continue;
        }
        if (mode == IM_DEEPWITHGROUPS)
            maObjects.push_back(obj);
        collect(*sub, mode);
    }
}

// ---- page

TYPEINIT0(QdrPage);

QdrPage::QdrPage(QdrModel& model, bool masterPage) : QdrObjList(&model, this), mbMaster(masterPage)
{
}

QdrPage::QdrPage(const QdrPage& src, QdrModel* newModel)
    : QdrObjList(newModel ? newModel : src.GetModel(), this), tools::WeakBase<QdrPage>(),
      nWdt(src.nWdt), nHgt(src.nHgt), nBordLft(src.nBordLft), nBordUpp(src.nBordUpp),
      nBordRgt(src.nBordRgt), nBordLwr(src.nBordLwr), mnOrientation(src.mnOrientation),
      mbMaster(src.mbMaster), maMasterVisibleLayers(src.maMasterVisibleLayers)
{
    // a master page of another model is not ours to show
    if (src.mxMasterPage.is() && (!newModel || newModel == src.GetModel()))
        mxMasterPage = src.mxMasterPage;
    pPage = this;
    CopyObjects(src);
}

QdrPage::~QdrPage()
{
    // the page object outlives the page only as a disposed object
    if (mxOrvPage.is())
    {
        orv::Reference<lang::XComponent> xComponent(mxOrvPage, orv::QUERY);
        mxOrvPage.clear();
        if (xComponent.is())
            xComponent->dispose();
    }
    clearWeak();
    Clear();
}

orv::Reference<orv::XInterface> QdrPage::getOrvPage()
{
    if (!mxOrvPage.is())
        mxOrvPage = createOrvPage();
    return mxOrvPage;
}

orv::Reference<orv::XInterface> QdrPage::createOrvPage()
{
    return static_cast<cppo::OWeakObject*>(new QvxDrawPage(this));
}

QdrPage* QdrPage::Clone() const
{
    return Clone(nullptr);
}
QdrPage* QdrPage::Clone(QdrModel* newModel) const
{
    return new QdrPage(*this, newModel);
}

void QdrPage::SetModel(QdrModel* model)
{
    if (model == GetModel())
        return;
    if (model != GetModel())
        mxMasterPage.reset();
    QdrObjList::SetModel(model);
}

void QdrPage::SetSize(const Size& size)
{
    nWdt = sal_Int32(size.Width());
    nHgt = sal_Int32(size.Height());
    SetChanged();
}

void QdrPage::SetOrientation(sal_uInt16 orientation)
{
    mnOrientation = sal_Int16(orientation);
}

sal_uInt16 QdrPage::GetOrientation() const
{
    if (mnOrientation >= 0)
        return sal_uInt16(mnOrientation);
    return nWdt > nHgt ? 1 : 0;
}

void QdrPage::SetBorder(sal_Int32 lft, sal_Int32 upp, sal_Int32 rgt, sal_Int32 lwr)
{
    nBordLft = lft;
    nBordUpp = upp;
    nBordRgt = rgt;
    nBordLwr = lwr;
    SetChanged();
}
void QdrPage::SetLftBorder(sal_Int32 border)
{
    SetBorder(border, nBordUpp, nBordRgt, nBordLwr);
}
void QdrPage::SetUppBorder(sal_Int32 border)
{
    SetBorder(nBordLft, border, nBordRgt, nBordLwr);
}
void QdrPage::SetRgtBorder(sal_Int32 border)
{
    SetBorder(nBordLft, nBordUpp, border, nBordLwr);
}
void QdrPage::SetLwrBorder(sal_Int32 border)
{
    SetBorder(nBordLft, nBordUpp, nBordRgt, border);
}

sal_uInt16 QdrPage::GetPageNum() const
{
    if (!mbInserted)
        return QDRPAGE_NOTFOUND;
    if (mbMaster || !mpSequenceBlock || !pModel)
        return mnPageNum;
    return sal_uInt16(pModel->maPages.indexOf(*this));
}

void QdrPage::TRG_SetMasterPage(QdrPage& newMasterPage)
{
    mxMasterPage.reset(&newMasterPage);
    maMasterVisibleLayers.SetAll();
    ActionChanged();
}

void QdrPage::TRG_ClearMasterPage()
{
    mxMasterPage.reset();
    ActionChanged();
}

rtl::OUString QdrPage::GetLayoutName() const
{
    return rtl::OUString();
}
QfxStyleSheet* QdrPage::GetTextStyleSheetForObject(QdrObject* obj) const
{
    return obj ? obj->GetStyleSheet() : nullptr;
}
bool QdrPage::checkVisibility(const QdrObject&, bool) const
{
    return true;
}
void QdrPage::SetLinkData(const rtl::OUString&, const rtl::OUString&) {}

namespace
{
// The page's background: its own, else (for a master page) the object standing for it.
const QdrObject* backgroundOf(const QdrPage& rPage)
{
    if (const QdrObject* pBack = rPage.GetBackgroundObj())
        return pBack;
    for (size_t i = 0; i < rPage.GetObjCount(); ++i)
        if (const QdrObject* pObj = rPage.GetObj(i); pObj && rPage.IsBackgroundObj(*pObj))
            return pObj;
    return nullptr;
}

// The one colour a fill stands for: its colour, or a gradient's mean.
std::optional<Color> colourOfFill(const QfxItemSet& rSet)
{
    switch (static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue())
    {
    case XFILL_SOLID:
        return static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue();
    case XFILL_GRADIENT:
    {
        const XGradient& r =
            static_cast<const XFillGradientItem&>(rSet.Get(XATTR_FILLGRADIENT)).GetGradientValue();
        const auto mean = [&](sal_uInt8 a, sal_uInt8 b) { return sal_uInt8((a + b + 1) / 2); };
        return Color(mean(r.aStartColor.GetRed(), r.aEndColor.GetRed()),
                     mean(r.aStartColor.GetGreen(), r.aEndColor.GetGreen()),
                     mean(r.aStartColor.GetBlue(), r.aEndColor.GetBlue()));
    }
    default:
        return std::nullopt;
    }
}
} // namespace

Color QdrPage::GetPageBackgroundColor(const QdrPageView* pView, bool bScreen) const
{
    const QdrObject* pBack = backgroundOf(*this);
    if (!pBack && !IsMasterPage() && TRG_HasMasterPage())
        pBack = backgroundOf(TRG_GetMasterPage());
    if (pBack)
        if (const std::optional<Color> oColour = colourOfFill(pBack->GetMergedItemSet()))
            return *oColour;
    if (bScreen && pView && pView->GetApplicationDocumentColor() != Color(COL_AUTO))
        return pView->GetApplicationDocumentColor();
    return Color(COL_WHITE);
}

void QdrPage::SetChanged()
{
    ActionChanged();
    if (GetModel() && mbInserted)
        GetModel()->SetChanged();
}
