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

sal_uInt32 QdrObjList::findName(const rtl::OUString& name, sal_uInt32 hash) const
{
    if (maNameBuckets.empty())
        return NO_NAME;
    for (sal_uInt32 i = maNameBuckets[hash & (maNameBuckets.size() - 1)]; i != NO_NAME;
         i = maNames[i].next)
        if (maNames[i].hash == hash &&
            (maNames[i].key.pData == name.pData || maNames[i].key == name))
            return i;
    return NO_NAME;
}

// A member came in before the end, moved, left or was renamed: the places recorded at the last
// build no longer say which object holds which name.
void QdrObjList::membersChanged()
{
    ++mnMemberChanges;
    NamesChanged();
}

QdrObjList::NameEntry* QdrObjList::liveName(const rtl::OUString& name) const
{
    const sal_uInt32 i = findName(name, sal_uInt32(name.hashCode()));
    return i != NO_NAME && maNames[i].build == mnIndexBuild ? &maNames[i] : nullptr;
}

// The entry of a name, made (first the object, counted by nobody) when the index has none.
// Making one may move the others: an entry is held by its place across it.
sal_uInt32 QdrObjList::enterName(const rtl::OUString& name, QdrObject& obj) const
{
    const sal_uInt32 hash = sal_uInt32(name.hashCode());
    if (const sal_uInt32 known = findName(name, hash); known != NO_NAME)
        return known;
    if (maNames.size() >= maNameBuckets.size())
        rehashNames(maNames.size() + 1);
    const auto i = sal_uInt32(maNames.size());
    sal_uInt32& head = maNameBuckets[hash & (maNameBuckets.size() - 1)];
    maNames.push_back(NameEntry{name, &obj, hash, 0, mnIndexBuild, head});
    head = i;
    return i;
}

// The entry of a name, new (count 0, first the object) when the index holds it only from
// an earlier build or not at all.
QdrObjList::NameEntry& QdrObjList::takeName(const rtl::OUString& name, QdrObject& obj) const
{
    return claimName(maNames[enterName(name, obj)], obj);
}

QdrObjList::NameEntry& QdrObjList::claimName(NameEntry& entry, QdrObject& obj) const
{
    if (entry.build != mnIndexBuild)
    {
        entry.first = &obj;
        entry.count = 0;
        entry.build = mnIndexBuild;
    }
    if (entry.count == 0)
        ++mnLiveNames;
    return entry;
}

// A name no object has any more: its entry stays (it counts for nothing) until the sweep, so
// that the places recorded for the members stay right.
void QdrObjList::dropName(NameEntry& entry) const
{
    entry.build = 0;
    entry.count = 0;
    --mnLiveNames;
}

// Buckets for at least that many entries, one a bucket at most.
void QdrObjList::rehashNames(std::size_t minimum) const
{
    std::size_t buckets = 16;
    while (buckets < minimum)
        buckets *= 2;
    maNameBuckets.assign(buckets, NO_NAME);
    for (std::size_t i = 0; i < maNames.size(); ++i)
    {
        sal_uInt32& head = maNameBuckets[maNames[i].hash & (buckets - 1)];
        maNames[i].next = head;
        head = sal_uInt32(i);
    }
}

// The object's own name counted; its entry when the entry's key is the object's very name
// string, else NO_NAME.
sal_uInt32 QdrObjList::indexName(QdrObject& obj) const
{
    // the name itself where there is one: a copy would count its references up and down
    if (const rtl::OUString& own = obj.GetName(); !own.isEmpty())
    {
        const sal_uInt32 i = enterName(own, obj);
        ++claimName(maNames[i], obj).count;
        return maNames[i].key.pData == own.pData ? i : NO_NAME;
    }
    if (const rtl::OUString name = QdrLinkTargetName(obj); !name.isEmpty())
        ++takeName(name, obj).count;
    return NO_NAME;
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
            dropName(*entry);
        else if (entry->first == &obj)
            return false;
    }
    if (const QdrObjList* sub = obj.GetSubList())
        for (const QdrObject* member : sub->maList)
            if (!unindexSubtree(*member))
                return false;
    return true;
}

/* A rebuild keeps the entries: those of the build before are stale (their objects may be gone)
   until the walk meets their names again, so names that stay cost a look-up each, no
   allocation. Names that went are swept once they are as many as the live ones. */
void QdrObjList::refreshNameIndex() const
{
    if (hasValidIndex())
        return;
    if (++mnIndexBuild == 0)
    {
        // the builds came round: an entry of long ago would count as of this one
        maNames.clear();
        maNameBuckets.clear();
        maWalkNames.clear();
        mnIndexBuild = 1;
    }
    mnLiveNames = 0;
    if (maNames.empty())
    {
        maNames.reserve(maList.size());
        rehashNames(maList.size());
    }
    /* Where no member came in before the end, moved, left or was renamed since the last build,
       each place holds the object it held then, with the same name: a member that holds no
       list is counted at the entry recorded for its place without being read at all. Others
       are read: one whose name is the very string the entry it had at the last build holds as
       its key (alive, then, and unchanged: the entry holds the string) is counted there
       without hashing or reading the name. Members to be read are asked for from memory some
       steps ahead, so that the walk does not wait for each in turn once the page outgrows the
       processor's caches. */
    constexpr std::size_t AHEAD = 8;
    const std::size_t count = maList.size();
    const bool placesKept = mnWalkChanges == mnMemberChanges;
    const auto isKept = [placesKept](sal_uInt32 record)
    { return placesKept && record != NO_NAME && (record & LEAF_NAME); };
    maWalkNames.resize(count, NO_NAME);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + 2 * AHEAD < count && !isKept(maWalkNames[i + 2 * AHEAD]))
        {
            // its class (asked for its members) and its name
            __builtin_prefetch(maList[i + 2 * AHEAD]);
            __builtin_prefetch(&maList[i + 2 * AHEAD]->GetName());
        }
        const sal_uInt32 record = maWalkNames[i];
        if (isKept(record))
        {
            ++claimName(maNames[record & ~LEAF_NAME], *maList[i]).count;
            continue;
        }
        QdrObject& obj = *maList[i];
        const rtl::OUString& own = obj.GetName();
        sal_uInt32 entry = record == NO_NAME ? NO_NAME : record & ~LEAF_NAME;
        if (entry != NO_NAME && maNames[entry].key.pData == own.pData)
            ++claimName(maNames[entry], obj).count;
        else
            entry = indexName(obj);
        const bool leaf = obj.GetSubList() == nullptr;
        maWalkNames[i] = entry == NO_NAME ? NO_NAME : leaf ? entry | LEAF_NAME : entry;
        if (!leaf)
            indexMembers(obj);
    }
    mnWalkChanges = mnMemberChanges;
    if (maNames.size() > 2 * mnLiveNames + 64)
    {
        std::erase_if(maNames,
                      [this](const NameEntry& entry) { return entry.build != mnIndexBuild; });
        rehashNames(maNames.size());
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
    membersChanged();
    if (!wasValid)
        return;
    if (!oldKey.isEmpty())
    {
        NameEntry* entry = liveName(oldKey);
        if (!entry)
            return;
        if (--entry->count == 0)
            dropName(*entry);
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
    membersChanged();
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
    // unless the insertion changed other names on its way. It moves no other member.
    if (pos + 1 == maList.size())
        NamesChanged();
    else
        membersChanged();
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
    membersChanged();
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
    membersChanged();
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
        membersChanged();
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
