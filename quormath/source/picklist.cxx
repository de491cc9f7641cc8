// The pick list of recently used items and the font pick list.
#include <face.hxx>
#include <picklist.hxx>

#include <office/resource.hxx>

#include <algorithm>

// Keeps a bounded list of owned item copies, the latest insertion in front, without the base class
// knowing the items' type. The base holds untyped pointers and leaves copying, comparing and
// destroying to the derived class, so those operations must agree on one type. Copies go in and
// are destroyed when replaced, pushed off the end or cleared. The font list does this with
// heap-allocated Font objects and empties itself in its own destructor, while its overrides can
// still be reached.
QmPickList::QmPickList(sal_uInt16 nInitSize, sal_uInt16 nMaxItems) : mnMaxItems(nMaxItems)
{
    maItems.reserve(nInitSize);
}

QmPickList::~QmPickList()
{
    // Derived classes clear: the item operations are theirs.
}

QmPickList& QmPickList::operator=(const QmPickList& r)
{
    if (this == &r)
        return *this;
    // The old copies go first, and each item is then cloned through this object's own CreateItem,
    // so the two lists share no pointers.
    Clear();
    mnMaxItems = r.mnMaxItems;
    for (void* p : r.maItems)
        maItems.push_back(CreateItem(p));
    return *this;
}

void QmPickList::Clear()
{
    for (void* p : maItems)
        DestroyItem(p);
    maItems.clear();
}

void QmPickList::Insert(const void* pItem)
{
    // Copy first: pItem may be one of the items about to be destroyed.
    void* pCopy = CreateItem(pItem);
    auto it = std::find_if(maItems.begin(), maItems.end(),
                           [&](void* p) { return CompareItem(p, pCopy); });
    // An equal item is taken out before the insertion, so using an item again moves it to the
    // front instead of listing it twice.
    if (it != maItems.end())
    {
        DestroyItem(*it);
        maItems.erase(it);
    }
    maItems.insert(maItems.begin(), pCopy);
    while (maItems.size() > mnMaxItems)
    {
        DestroyItem(maItems.back());
        maItems.pop_back();
    }
}

void QmPickList::Update(const void* pItem, const void* pNewItem)
{
    auto it = std::find_if(maItems.begin(), maItems.end(),
                           [&](void* p) { return CompareItem(p, pItem); });
    if (it == maItems.end())
        return;
    // The new copy is made before the old item is destroyed, so pNewItem may point to the very
    // item it replaces.
    void* pCopy = CreateItem(pNewItem);
    DestroyItem(*it);
    *it = pCopy;
}

void QmPickList::Remove(const void* pItem)
{
    auto it = std::find(maItems.begin(), maItems.end(), pItem);
    if (it != maItems.end())
        maItems.erase(it);
}

QmFontPickList::QmFontPickList(sal_uInt16 nInitSize, sal_uInt16 nMaxItems)
    : QmPickList(nInitSize, nMaxItems)
{
}

QmFontPickList::~QmFontPickList()
{
    Clear();
}

void* QmFontPickList::CreateItem(const void* pItem)
{
    return new Font(*static_cast<const Font*>(pItem));
}

void* QmFontPickList::CreateDefaultItem()
{
    return new Font;
}

void QmFontPickList::DestroyItem(void* pItem)
{
    delete static_cast<Font*>(pItem);
}

bool QmFontPickList::CompareItem(const void* pFirst, const void* pSecond) const
{
    const Font& a = *static_cast<const Font*>(pFirst);
    const Font& b = *static_cast<const Font*>(pSecond);
    // Size and colour are not compared: two fonts that differ just in height count as the same
    // entry.
    return a.GetName() == b.GetName() && a.GetFamily() == b.GetFamily() &&
           a.GetCharSet() == b.GetCharSet() && a.GetWeight() == b.GetWeight() &&
           a.GetItalic() == b.GetItalic();
}

rtl::OUString QmFontPickList::GetStringItem(const void* pItem) const
{
    const Font& rFont = *static_cast<const Font*>(pItem);
    rtl::OUString aText = rFont.GetName();
    office::ResourceManager& rTexts = office::getResourceManager();
    if (IsItalic(rFont))
        aText += u", " + rTexts.getString("qm", 20805);
    if (IsBold(rFont))
        aText += u", " + rTexts.getString("qm", 20806);
    return aText;
}
