// Style sheets with their parents and follows, and the style sheet pool that holds and finds them.
#include <uitools/style.hxx>

#include <rtl/ustrbuf.hxx>

#include <algorithm>

// Keeps named style sheets of several families in one ordered list, aStyles, and tells listeners
// when a sheet is created, changed or erased. Parents and follows are stored as names, not
// pointers, and are resolved through the pool's Find, so a rename or a removal has to deal with
// the names that other sheets hold. The pool's counting and walking methods share one cached
// iterator, while Find uses a temporary one. QfxStyleSheet adds listening: a sheet listens to its
// parent and forwards the hints, so a change to a parent reaches the users of its descendants.
TYPEINIT1(QfxStyleSheetHint, QfxHint);
TYPEINIT1(QfxStyleSheetHintExtended, QfxStyleSheetHint);
TYPEINIT1(QfxStyleSheetPoolHint, QfxHint);
TYPEINIT0(QfxStyleSheetBase);
TYPEINIT1(QfxStyleSheetBasePool, QfxBroadcaster);
TYPEINIT3(QfxStyleSheet, QfxStyleSheetBase, QfxListener, QfxBroadcaster);
TYPEINIT1(QfxStyleSheetPool, QfxStyleSheetBasePool);

// ------------------------------------------------------------------------------- base sheet

QfxStyleSheetBase::QfxStyleSheetBase(const rtl::OUString& name, QfxStyleSheetBasePool& pool,
                                     QfxStyleFamily family, sal_uInt16 mask)
    : rPool(pool), nFamily(family), aName(name), nMask(mask)
{
}

// The copy refers to the same pool as its source but is not entered in aStyles here.
QfxStyleSheetBase::QfxStyleSheetBase(const QfxStyleSheetBase& r)
    : cppo::OWeakObject(), rPool(r.rPool), nFamily(r.nFamily), aName(r.aName), aParent(r.aParent),
      aFollow(r.aFollow), aDisplayName(r.aDisplayName), aHelpFile(r.aHelpFile), nHelpId(r.nHelpId),
      nMask(r.nMask)
{
    if (r.pSet)
    {
        // An owned set is cloned so that each sheet deletes its own; a borrowed one is shared, and
        // neither sheet deletes it.
        pSet = r.bMySet ? r.pSet->Clone() : r.pSet;
        bMySet = r.bMySet;
    }
}

QfxStyleSheetBase::~QfxStyleSheetBase()
{
    if (bMySet)
        delete pSet;
}

// Passing the current set again only changes who owns it. An owned set that is replaced is deleted
// here, so pointers to it kept elsewhere go stale.
void QfxStyleSheetBase::SetItemSetPtr(QfxItemSet* set, bool own)
{
    if (bMySet && pSet != set)
        delete pSet;
    pSet = set;
    bMySet = own;
}

// Reads the fields in the order in which Store writes them. The values go into locals first, so a
// stream that fails halfway leaves the sheet as it was.
bool QfxStyleSheetBase::Load(QvStream& stream, sal_uInt16)
{
    sal_uInt32 helpId = 0;
    sal_uInt16 mask = 0;
    rtl::OUString helpFile;
    stream.ReadUniString(helpFile);
    stream >> helpId >> mask;
    if (!stream.good())
        return false;
    aHelpFile = helpFile;
    nHelpId = helpId;
    nMask = mask;
    return true;
}

bool QfxStyleSheetBase::Store(QvStream& stream)
{
    stream.WriteUniString(aHelpFile);
    stream << nHelpId << nMask;
    return stream.GetError() == ERRCODE_NONE;
}

const rtl::OUString& QfxStyleSheetBase::GetName() const
{
    return aName;
}

// Renames the sheet and the references to it in the pool. An empty name, or one taken by another
// sheet of the family, is refused; the present name succeeds without a broadcast. Parent names are
// rewritten without SetParent, since the children still have the same parent object and keep
// listening to it.
bool QfxStyleSheetBase::SetName(const rtl::OUString& name)
{
    if (name.isEmpty())
        return false;
    if (name == aName)
        return true;
    QfxStyleSheetBase* other = rPool.Find(name, nFamily);
    if (other && other != this)
        return false;
    // Kept as a copy because the hint at the end has to carry the old name after aName has
    // changed.
    const rtl::OUString oldName = aName;
    rPool.ChangeParent(nFamily, oldName, name, false);
    for (const auto& s : rPool.aStyles)
        if (s->nFamily == nFamily && s->aFollow == oldName)
            s->aFollow = name;
    // The loop above reaches only sheets in the pool's list; a sheet outside it that follows
    // itself is handled here.
    if (aFollow == oldName)
        aFollow = name;
    aName = name;
    rPool.Broadcast(QfxStyleSheetHintExtended(QFX_STYLESHEET_MODIFIED, oldName, *this));
    return true;
}

rtl::OUString QfxStyleSheetBase::GetDisplayName() const
{
    return aDisplayName.isEmpty() ? aName : aDisplayName;
}

void QfxStyleSheetBase::SetDisplayName(const rtl::OUString& name)
{
    aDisplayName = name;
}

const rtl::OUString& QfxStyleSheetBase::GetParent() const
{
    return aParent;
}

// An empty name clears the parent, and a name with no sheet behind it is accepted as it stands.
// The modified hint goes out even when the parent is unchanged.
bool QfxStyleSheetBase::SetParent(const rtl::OUString& name)
{
    if (!name.isEmpty() && name == aName)
        return false;
    if (aParent != name)
    {
        // A parent chain that leads back to this sheet would make attribute lookups endless.
        rtl::OUString up = name;
        // Bounded by the number of sheets, so that a loop among other sheets cannot keep this walk
        // going. With A under B and B under C, giving C the parent A walks A, B, C and is refused
        // on reaching C.
        for (std::size_t steps = 0; !up.isEmpty() && steps <= rPool.aStyles.size(); ++steps)
        {
            if (up == aName)
                return false;
            QfxStyleSheetBase* p = rPool.Find(up, nFamily);
            if (!p)
                break;
            up = p->aParent;
        }
        aParent = name;
    }
    rPool.Broadcast(QfxStyleSheetHint(QFX_STYLESHEET_MODIFIED, *this));
    return true;
}

const rtl::OUString& QfxStyleSheetBase::GetFollow() const
{
    return aFollow;
}

// Unlike a parent, a new follow has to exist in the pool in the same family. The hint is sent even
// when nothing changes.
bool QfxStyleSheetBase::SetFollow(const rtl::OUString& name)
{
    if (aFollow != name)
    {
        if (!rPool.Find(name, nFamily))
            return false;
        aFollow = name;
    }
    rPool.Broadcast(QfxStyleSheetHint(QFX_STYLESHEET_MODIFIED, *this));
    return true;
}

bool QfxStyleSheetBase::SupportsFollow() const
{
    return true;
}

bool QfxStyleSheetBase::SupportsParent() const
{
    return true;
}

bool QfxStyleSheetBase::SupportsClearingParent() const
{
    return false;
}

bool QfxStyleSheetBase::IsReferenced() const
{
    return true;
}

rtl::OUString QfxStyleSheetBase::GetDescription()
{
    return GetDescription(QFX_MAPUNIT_100TH_MM);
}

// Joins the items' texts with a plus sign; items with no presentation or an empty text leave no
// separator behind. GetItemSet makes a set where there was none, so this call can change the
// sheet.
rtl::OUString QfxStyleSheetBase::GetDescription(QfxMapUnit unit)
{
    rtl::OUStringBuffer buf;
    QfxItemIter iter(GetItemSet());
    for (const QfxPoolItem* item = iter.FirstItem(); item; item = iter.NextItem())
    {
        rtl::OUString text;
        if (item->GetPresentation(QFX_ITEM_PRESENTATION_COMPLETE,
                                  rPool.GetPool().GetMetric(item->Which()), unit,
                                  text) == QFX_ITEM_PRESENTATION_NONE ||
            text.isEmpty())
            continue;
        if (buf.getLength())
            buf.append(rtl::OUString(u" + "));
        buf.append(text);
    }
    return buf.makeStringAndClear();
}

sal_uInt32 QfxStyleSheetBase::GetHelpId(rtl::OUString& helpFile)
{
    helpFile = aHelpFile;
    return nHelpId;
}

void QfxStyleSheetBase::SetHelpId(const rtl::OUString& helpFile, sal_uInt32 id)
{
    aHelpFile = helpFile;
    nHelpId = id;
}

// Makes the set on first use and owns it. A reference to an owned set lasts until SetItemSetPtr
// replaces the set or the sheet dies.
QfxItemSet& QfxStyleSheetBase::GetItemSet()
{
    if (!pSet)
    {
        pSet = new QfxItemSet(rPool.GetPool());
        bMySet = true;
    }
    return *pSet;
}

sal_uInt16 QfxStyleSheetBase::GetVersion() const
{
    return 0;
}

// --------------------------------------------------------------------------------- iterator

QfxStyleSheetIterator::QfxStyleSheetIterator(QfxStyleSheetBasePool* pool, QfxStyleFamily family,
                                             sal_uInt16 mask)
    : pBasePool(pool), nSearchFamily(family), nMask(mask)
{
}

QfxStyleSheetIterator::~QfxStyleSheetIterator() = default;

// One common bit is enough: a search mask of 0x6 finds sheets with 0x2 or 0x4. QFXSTYLEBIT_ALL
// also lets through sheets whose mask has no bit set.
bool QfxStyleSheetIterator::Matches(const QfxStyleSheetBase& sheet) const
{
    if (nSearchFamily != QFX_STYLE_FAMILY_ALL && sheet.GetFamily() != nSearchFamily)
        return false;
    return nMask == QFXSTYLEBIT_ALL || (sheet.GetMask() & nMask) != 0;
}

sal_uInt16 QfxStyleSheetIterator::Count()
{
    sal_uInt16 n = 0;
    for (const auto& s : pBasePool->aStyles)
        if (Matches(*s))
            ++n;
    return n;
}

// idx counts matching sheets, not places in aStyles: with matches at places 1, 4 and 5, idx 1
// gives the sheet at place 4. A hit moves nPos, so Next goes on from there; a miss leaves it
// alone.
QfxStyleSheetBase* QfxStyleSheetIterator::operator[](sal_uInt16 idx)
{
    sal_uInt16 n = 0;
    for (std::size_t i = 0; i < pBasePool->aStyles.size(); ++i)
        if (Matches(*pBasePool->aStyles[i]) && n++ == idx)
        {
            nPos = i;
            return pBasePool->aStyles[i].get();
        }
    return nullptr;
}

QfxStyleSheetBase* QfxStyleSheetIterator::First()
{
    // One before the start: Next adds 1, and the unsigned value wraps round to 0.
    nPos = std::size_t(-1);
    return Next();
}

QfxStyleSheetBase* QfxStyleSheetIterator::Next()
{
    for (std::size_t i = nPos + 1; i < pBasePool->aStyles.size(); ++i)
        if (Matches(*pBasePool->aStyles[i]))
        {
            nPos = i;
            return pBasePool->aStyles[i].get();
        }
    // Parked at the end, so that another Next on an unchanged list gives null again instead of
    // starting over.
    nPos = pBasePool->aStyles.size();
    return nullptr;
}

// Names are compared exactly, and the first match in list order wins. A hit sets nPos as the index
// operator does.
QfxStyleSheetBase* QfxStyleSheetIterator::Find(const rtl::OUString& name)
{
    for (std::size_t i = 0; i < pBasePool->aStyles.size(); ++i)
    {
        QfxStyleSheetBase* s = pBasePool->aStyles[i].get();
        if (Matches(*s) && s->GetName() == name)
        {
            nPos = i;
            return s;
        }
    }
    return nullptr;
}

// ------------------------------------------------------------------------------------- pool

QfxStyleSheetBasePool::QfxStyleSheetBasePool(QfxItemPool& pool) : rPool(pool) {}

QfxStyleSheetBasePool::~QfxStyleSheetBasePool()
{
    // Hold a count while clearing: listeners may take and drop references to this pool.
    ++m_refCount;
    Clear();
    --m_refCount;
}

// The cached iterator is replaced once the search family or mask has changed, which drops the
// position of a walk in progress. The returned reference is good only until then.
QfxStyleSheetIterator& QfxStyleSheetBasePool::iter()
{
    if (!pIter || pIter->GetSearchFamily() != nSearchFamily ||
        pIter->GetSearchMask() != nSearchMask)
        pIter.reset(CreateIterator(nSearchFamily, nSearchMask));
    return *pIter;
}

QfxStyleSheetIterator* QfxStyleSheetBasePool::CreateIterator(QfxStyleFamily family, sal_uInt16 mask)
{
    return new QfxStyleSheetIterator(this, family, mask);
}

sal_uInt16 QfxStyleSheetBasePool::Count()
{
    return iter().Count();
}

QfxStyleSheetBase* QfxStyleSheetBasePool::operator[](sal_uInt16 idx)
{
    return iter()[idx];
}

QfxStyleSheetBase* QfxStyleSheetBasePool::First()
{
    return iter().First();
}

QfxStyleSheetBase* QfxStyleSheetBasePool::Next()
{
    return iter().Next();
}

// Takes effect at the next call that goes through iter(), which notices the difference.
void QfxStyleSheetBasePool::SetSearchMask(QfxStyleFamily family, sal_uInt16 mask)
{
    nSearchFamily = family;
    nSearchMask = mask;
}

// Works on an iterator of its own, so a lookup disturbs neither the search mask nor a walk with
// First and Next.
QfxStyleSheetBase* QfxStyleSheetBasePool::Find(const rtl::OUString& name, QfxStyleFamily family,
                                               sal_uInt16 mask)
{
    QfxStyleSheetIterator it(this, family, mask);
    return it.Find(name);
}

// An existing sheet of that name is returned as it is, with mask and pos ignored. A new one is
// listed before its creation is broadcast, so listeners can already find it. A pos of 0xFFFF, or
// one beyond the matching sheets, appends.
QfxStyleSheetBase& QfxStyleSheetBasePool::Make(const rtl::OUString& name, QfxStyleFamily family,
                                               sal_uInt16 mask, sal_uInt16 pos)
{
    if (QfxStyleSheetBase* existing = Find(name, family))
        return *existing;
    rtl::Reference<QfxStyleSheetBase> sheet(Create(name, family, mask));
    auto where = aStyles.end();
    // Looking up the place moves the shared iterator, so a later Next goes on from there.
    if (pos != 0xFFFF)
    {
        // pos counts among the sheets of the search mask.
        if (QfxStyleSheetBase* at = iter()[pos])
            where =
                std::find(aStyles.begin(), aStyles.end(), rtl::Reference<QfxStyleSheetBase>(at));
    }
    aStyles.insert(where, sheet);
    Broadcast(QfxStyleSheetHint(QFX_STYLESHEET_CREATED, *sheet));
    return *sheet;
}

void QfxStyleSheetBasePool::Replace(QfxStyleSheetBase& source, QfxStyleSheetBase& target)
{
    target.SetFollow(source.GetFollow());
    target.SetParent(source.GetParent());
    QfxItemSet& sourceSet = source.GetItemSet();
    QfxItemSet& targetSet = target.GetItemSet();
    // Intersect drops the target's items that the source lacks, and Put then brings in the
    // source's values; with Put alone the target's extra items would stay.
    targetSet.Intersect(sourceSet);
    targetSet.Put(sourceSet);
}

// With virtually set, each change goes through SetParent, which checks for loops and broadcasts.
// Without it only the stored name changes, which is what a rename needs, as the parent object
// stays the same.
void QfxStyleSheetBasePool::ChangeParent(QfxStyleFamily family, const rtl::OUString& oldName,
                                         const rtl::OUString& newName, bool virtually)
{
    // Copy the list: SetParent broadcasts, and listeners may change the pool.
    const auto styles = aStyles;
    for (const auto& s : styles)
        if (s->GetFamily() == family && s->GetParent() == oldName)
        {
            if (virtually)
                s->SetParent(newName);
            else
                s->aParent = newName;
        }
}

// Null and sheets that are not in the list are ignored. The erased hint goes out once the sheet is
// off the list, so listeners no longer find it there.
void QfxStyleSheetBasePool::Remove(QfxStyleSheetBase* sheet)
{
    if (!sheet)
        return;
    auto it = std::find(aStyles.begin(), aStyles.end(), rtl::Reference<QfxStyleSheetBase>(sheet));
    if (it == aStyles.end())
        return;
    // Holds the sheet through the erase and the broadcast, since the list may have had the last
    // reference.
    rtl::Reference<QfxStyleSheetBase> keep(*it);
    // Children move to the grandparent while the sheet can still be found (they stop
    // listening to it).
    ChangeParent(sheet->GetFamily(), sheet->GetName(), sheet->GetParent(), true);
    aStyles.erase(std::find(aStyles.begin(), aStyles.end(), keep));
    Broadcast(QfxStyleSheetHint(QFX_STYLESHEET_ERASED, *sheet));
}

// A sheet already listed, or one whose name is taken in its family, is left out without a
// broadcast, so that a name stands for one sheet of a family.
void QfxStyleSheetBasePool::Insert(QfxStyleSheetBase* sheet)
{
    if (!sheet)
        return;
    rtl::Reference<QfxStyleSheetBase> keep(sheet);
    if (std::find(aStyles.begin(), aStyles.end(), keep) != aStyles.end() ||
        Find(sheet->GetName(), sheet->GetFamily()))
        return;
    aStyles.push_back(keep);
    Broadcast(QfxStyleSheetHint(QFX_STYLESHEET_CREATED, *sheet));
}

void QfxStyleSheetBasePool::Clear()
{
    std::vector<rtl::Reference<QfxStyleSheetBase>> gone;
    // The swap empties the pool before the first hint, so changes that listeners make to aStyles
    // cannot upset the loop. The sheets are held until gone goes out of scope, after the last
    // hint.
    gone.swap(aStyles);
    for (const auto& s : gone)
        Broadcast(QfxStyleSheetHint(QFX_STYLESHEET_ERASED, *s));
}

bool QfxStyleSheetBasePool::SetParent(QfxStyleFamily family, const rtl::OUString& child,
                                      const rtl::OUString& parent)
{
    QfxStyleSheetBase* sheet = Find(child, family);
    return sheet && sheet->SetParent(parent);
}

QfxStyleSheetBase* QfxStyleSheetBasePool::Create(const QfxStyleSheetBase&)
{
    // The base pool makes no sheets of its own: derived pools know their sheet classes.
    return nullptr;
}

// PlainSheet adds nothing to the base class: unlike QfxStyleSheet, it neither listens to its
// parent nor forwards hints.
QfxStyleSheetBase* QfxStyleSheetBasePool::Create(const rtl::OUString& name, QfxStyleFamily family,
                                                 sal_uInt16 mask)
{
    struct PlainSheet : public QfxStyleSheetBase
    {
        PlainSheet(const rtl::OUString& n, QfxStyleSheetBasePool& p, QfxStyleFamily f, sal_uInt16 m)
            : QfxStyleSheetBase(n, p, f, m)
        {
        }
    };
    return new PlainSheet(name, *this, family, mask);
}

// ------------------------------------------------------------------------------------ sheet

QfxStyleSheet::QfxStyleSheet(const rtl::OUString& name, QfxStyleSheetBasePool& pool,
                             QfxStyleFamily family, sal_uInt16 mask)
    : QfxStyleSheetBase(name, pool, family, mask)
{
}

QfxStyleSheet::QfxStyleSheet(const QfxStyleSheet& r)
    : QfxStyleSheetBase(r), QfxListener(r), QfxBroadcaster(r)
{
}

QfxStyleSheet::~QfxStyleSheet()
{
    // Sent while this is still a whole QfxStyleSheet, before the base destructor deletes an owned
    // item set.
    Broadcast(QfxStyleSheetHint(QFX_STYLESHEET_INDESTRUCTION, *this));
}

// Moves the listening from the old parent to the new one. The base call comes first because it may
// refuse the name, and then the old listening has to stay. Unlike in the base class, an unchanged
// parent sends no hint.
bool QfxStyleSheet::SetParent(const rtl::OUString& name)
{
    if (aParent == name)
        return true;
    const rtl::OUString oldParent = aParent;
    if (!QfxStyleSheetBase::SetParent(name))
        return false;
    if (!oldParent.isEmpty())
        if (auto* p = PTR_CAST(QfxStyleSheet, rPool.Find(oldParent, nFamily)))
            EndListening(*p);
    if (!aParent.isEmpty())
        if (auto* p = PTR_CAST(QfxStyleSheet, rPool.Find(aParent, nFamily)))
            StartListening(*p, true);
    return true;
}

// In use means that some listener other than the sheet itself is registered, such as a child
// listening to its parent.
bool QfxStyleSheet::IsReferenced() const
{
    const sal_uInt16 n = GetListenerCount();
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        QfxListener* l = GetListener(i);
        if (l && l != static_cast<const QfxListener*>(this))
            return true;
    }
    return false;
}

void QfxStyleSheet::Notify(QfxBroadcaster& bc, const QfxHint& hint)
{
    // The parent's dying is not this sheet's: it must not reach this sheet's users as its own.
    if (const QfxSimpleHint* simple = PTR_CAST(QfxSimpleHint, &hint))
        if (simple->GetId() == QFX_HINT_DYING)
            return;
    Forward(bc, hint);
}

// From a sheet that is no QfxStyleSheet only the name, family, mask and display name travel;
// parent, follow, help and items stay behind.
QfxStyleSheetBase* QfxStyleSheetPool::Create(const QfxStyleSheetBase& source)
{
    if (const QfxStyleSheet* sheet = PTR_CAST(QfxStyleSheet, &source))
        return Create(*sheet);
    QfxStyleSheet* copy =
        new QfxStyleSheet(source.GetName(), *this, source.GetFamily(), source.GetMask());
    copy->SetDisplayName(const_cast<QfxStyleSheetBase&>(source).GetDisplayName());
    return copy;
}

QfxStyleSheetBase* QfxStyleSheetPool::Create(const rtl::OUString& name, QfxStyleFamily family,
                                             sal_uInt16 mask)
{
    return new QfxStyleSheet(name, *this, family, mask);
}

QfxStyleSheetBase* QfxStyleSheetPool::Create(const QfxStyleSheet& source)
{
    return new QfxStyleSheet(source);
}
