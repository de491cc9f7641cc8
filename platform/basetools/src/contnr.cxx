// The pointer list with a current position: insertion, removal, replacement and walking.
#include <basetools/contnr.hxx>

#include <algorithm>

// Only the initial size is used, and it reserves memory without adding entries.
Container::Container(sal_uInt16, sal_uInt16 initSize, sal_uInt16)
{
    maItems.reserve(initSize);
}

Container::~Container() = default;

void Container::Insert(void* p)
{
    // Inserts in front of the current entry, or appends when there is none.
    Insert(p, mnCur < maItems.size() ? mnCur : CONTAINER_APPEND);
}

void Container::Insert(void* p, sal_uIntPtr pos)
{
    if (pos > maItems.size())
        pos = maItems.size();
    maItems.insert(maItems.begin() + std::ptrdiff_t(pos), p);
    // The new entry becomes the current one.
    mnCur = pos;
}

void* Container::Remove()
{
    return Remove(mnCur);
}

// With a, b, c and c current, removing a lowers the position from 2 to 1, so c stays current.
// Removing c itself makes b current, and an emptied list goes back to 0.
void* Container::Remove(sal_uIntPtr pos)
{
    if (pos >= maItems.size())
        return nullptr;
    void* p = maItems[pos];
    maItems.erase(maItems.begin() + std::ptrdiff_t(pos));
    // The entry after the removed one becomes current; at the end, the new last one.
    if (mnCur > pos || mnCur >= maItems.size())
        mnCur = mnCur ? mnCur - 1 : 0;
    return p;
}

void* Container::Remove(void* p)
{
    // Only the first entry with this pointer is removed.
    const sal_uIntPtr pos = GetPos(p);
    return pos == CONTAINER_ENTRY_NOTFOUND ? nullptr : Remove(pos);
}

void* Container::Replace(void* p, sal_uIntPtr pos)
{
    if (pos >= maItems.size())
        return nullptr;
    // A null result can also be a stored null pointer, not just a position out of range.
    void* old = maItems[pos];
    maItems[pos] = p;
    return old;
}

void Container::Clear()
{
    maItems.clear();
    mnCur = 0;
}

sal_uIntPtr Container::GetPos(const void* p) const
{
    auto it = std::find(maItems.begin(), maItems.end(), p);
    return it == maItems.end() ? CONTAINER_ENTRY_NOTFOUND : sal_uIntPtr(it - maItems.begin());
}

void* Container::Seek(sal_uIntPtr pos)
{
    if (pos >= maItems.size())
        return nullptr;
    mnCur = pos;
    return maItems[pos];
}

void* Container::Next()
{
    // At the end the position stays on the last entry.
    if (mnCur + 1 >= maItems.size())
        return nullptr;
    return maItems[++mnCur];
}

void* Container::Prev()
{
    if (mnCur == 0 || mnCur > maItems.size())
        return nullptr;
    return maItems[--mnCur];
}
