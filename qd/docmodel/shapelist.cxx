// The list of drawing objects that never dangles: adding, dropping and finding objects, and a
// cursor that walks them.

#include <docmodel/shapelist.hxx>

#include <algorithm>

namespace qd
{

ShapeList::ShapeList() : maCursor(maList.end()) {}

ShapeList::~ShapeList()
{
    // Empty the list before unregistering, so that a notification arriving meanwhile finds
    // nothing to erase.
    List aObjects;
    aObjects.swap(maList);
    maCursor = maList.end();
    for (QdrObject* pObj : aObjects)
        pObj->RemoveObjectUser(*this);
}

ShapeList::List::iterator ShapeList::Find(const QdrObject* pObj)
{
    return std::find(maList.begin(), maList.end(), pObj);
}

ShapeList::List::const_iterator ShapeList::find(const QdrObject* pObj) const
{
    return std::find(maList.begin(), maList.end(), pObj);
}

void ShapeList::AddObject(QdrObject& rObj)
{
    if (Find(&rObj) != maList.end())
        return;
    const bool bCursorAtEnd = maCursor == maList.end();
    maList.push_back(&rObj);
    // A cursor past the end reaches what is appended, as later objects are still to come.
    if (bCursorAtEnd)
        maCursor = std::prev(maList.end());
    rObj.AddObjectUser(*this);
}

QdrObject* ShapeList::DropObject(QdrObject& rObj)
{
    auto it = Find(&rObj);
    if (it == maList.end())
        return nullptr;
    rObj.RemoveObjectUser(*this);
    const bool bCursorOnIt = maCursor == it;
    it = maList.erase(it);
    if (bCursorOnIt)
        maCursor = it;
    return it == maList.end() ? nullptr : *it;
}

bool ShapeList::ContainsObject(const QdrObject& rObj) const
{
    return find(&rObj) != maList.end();
}

QdrObject* ShapeList::NextObjectAfter(const QdrObject* pObj) const
{
    if (!pObj)
        return maList.empty() ? nullptr : maList.front();
    auto it = find(pObj);
    if (it == maList.end() || ++it == maList.end())
        return nullptr;
    return *it;
}

QdrObject* ShapeList::PreviousObjectBefore(const QdrObject* pObj) const
{
    if (!pObj)
        return maList.empty() ? nullptr : maList.back();
    auto it = find(pObj);
    if (it == maList.end() || it == maList.begin())
        return nullptr;
    return *--it;
}

void ShapeList::SeekCursor(sal_uInt32 nIndex)
{
    maCursor = maList.begin();
    while (nIndex-- > 0 && maCursor != maList.end())
        ++maCursor;
}

QdrObject* ShapeList::NextAtCursor()
{
    if (maCursor == maList.end())
        return nullptr;
    return *maCursor++;
}

void ShapeList::ObjectInDestruction(const QdrObject& rObj)
{
    auto it = Find(&rObj);
    if (it == maList.end())
        return;
    const bool bCursorOnIt = maCursor == it;
    it = maList.erase(it);
    if (bCursorOnIt)
        maCursor = it;
}

} // namespace qd
