#include <shapelist.hxx>

#include <algorithm>

namespace qd
{

ShapeList::ShapeList() : maCursor(maList.end()) {}

ShapeList::~ShapeList()
{
    // Empty the list before unregistering, so that a notification arriving meanwhile finds
    // nothing to erase.
    List objects;
    objects.swap(maList);
    maCursor = maList.end();
    for (QdrObject* obj : objects)
        obj->RemoveObjectUser(*this);
}

ShapeList::List::iterator ShapeList::find(const QdrObject* obj)
{
    return std::find(maList.begin(), maList.end(), obj);
}

ShapeList::List::const_iterator ShapeList::find(const QdrObject* obj) const
{
    return std::find(maList.begin(), maList.end(), obj);
}

void ShapeList::AddObject(QdrObject& obj)
{
    if (find(&obj) != maList.end())
        return;
    maList.push_back(&obj);
    obj.AddObjectUser(*this);
}

QdrObject* ShapeList::DropObject(QdrObject& obj)
{
    auto it = find(&obj);
    if (it == maList.end())
        return nullptr;
    obj.RemoveObjectUser(*this);
    const bool cursorOnIt = maCursor == it;
    it = maList.erase(it);
    if (cursorOnIt)
        maCursor = it;
    return it == maList.end() ? nullptr : *it;
}

bool ShapeList::ContainsObject(const QdrObject& obj) const
{
    return find(&obj) != maList.end();
}

QdrObject* ShapeList::NextObjectAfter(const QdrObject* obj) const
{
    if (!obj)
        return maList.empty() ? nullptr : maList.front();
    auto it = find(obj);
    if (it == maList.end() || ++it == maList.end())
        return nullptr;
    return *it;
}

QdrObject* ShapeList::PreviousObjectBefore(const QdrObject* obj) const
{
    if (!obj)
        return maList.empty() ? nullptr : maList.back();
    auto it = find(obj);
    if (it == maList.end() || it == maList.begin())
        return nullptr;
    return *--it;
}

void ShapeList::SeekCursor(sal_uInt32 index)
{
    maCursor = maList.begin();
    while (index-- > 0 && maCursor != maList.end())
        ++maCursor;
}

QdrObject* ShapeList::NextAtCursor()
{
    if (maCursor == maList.end())
        return nullptr;
    return *maCursor++;
}

void ShapeList::ObjectInDestruction(const QdrObject& obj)
{
    auto it = find(&obj);
    if (it == maList.end())
        return;
    const bool cursorOnIt = maCursor == it;
    it = maList.erase(it);
    if (cursorOnIt)
        maCursor = it;
}

} // namespace qd
