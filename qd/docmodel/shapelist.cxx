#include <docmodel/shapelist.hxx>

#include <algorithm>

namespace qd
{

ShapeList::ShapeList() : m_aCursor(m_aList.end()) {}

ShapeList::~ShapeList()
{
    // Empty the list before unregistering, so that a notification arriving meanwhile finds
    // nothing to erase.
    List aObjects;
    aObjects.swap(m_aList);
    m_aCursor = m_aList.end();
    for (QdrObject* pObj : aObjects)
        pObj->RemoveObjectUser(*this);
}

ShapeList::List::iterator ShapeList::Find(const QdrObject* pObj)
{
    return std::find(m_aList.begin(), m_aList.end(), pObj);
}

ShapeList::List::const_iterator ShapeList::find(const QdrObject* pObj) const
{
    return std::find(m_aList.begin(), m_aList.end(), pObj);
}

void ShapeList::AddObject(QdrObject& rObj)
{
    if (Find(&rObj) != m_aList.end())
        return;
    const bool bCursorAtEnd = m_aCursor == m_aList.end();
    m_aList.push_back(&rObj);
    // A cursor past the end reaches what is appended, as later objects are still to come.
    if (bCursorAtEnd)
        m_aCursor = std::prev(m_aList.end());
    rObj.AddObjectUser(*this);
}

QdrObject* ShapeList::DropObject(QdrObject& rObj)
{
    auto it = Find(&rObj);
    if (it == m_aList.end())
        return nullptr;
    rObj.RemoveObjectUser(*this);
    const bool bCursorOnIt = m_aCursor == it;
    it = m_aList.erase(it);
    if (bCursorOnIt)
        m_aCursor = it;
    return it == m_aList.end() ? nullptr : *it;
}

bool ShapeList::ContainsObject(const QdrObject& rObj) const
{
    return find(&rObj) != m_aList.end();
}

QdrObject* ShapeList::NextObjectAfter(const QdrObject* pObj) const
{
    if (!pObj)
        return m_aList.empty() ? nullptr : m_aList.front();
    auto it = find(pObj);
    if (it == m_aList.end() || ++it == m_aList.end())
        return nullptr;
    return *it;
}

QdrObject* ShapeList::PreviousObjectBefore(const QdrObject* pObj) const
{
    if (!pObj)
        return m_aList.empty() ? nullptr : m_aList.back();
    auto it = find(pObj);
    if (it == m_aList.end() || it == m_aList.begin())
        return nullptr;
    return *--it;
}

void ShapeList::SeekCursor(sal_uInt32 nIndex)
{
    m_aCursor = m_aList.begin();
    while (nIndex-- > 0 && m_aCursor != m_aList.end())
        ++m_aCursor;
}

QdrObject* ShapeList::NextAtCursor()
{
    if (m_aCursor == m_aList.end())
        return nullptr;
    return *m_aCursor++;
}

void ShapeList::ObjectInDestruction(const QdrObject& rObj)
{
    auto it = Find(&rObj);
    if (it == m_aList.end())
        return;
    const bool bCursorOnIt = m_aCursor == it;
    it = m_aList.erase(it);
    if (bCursorOnIt)
        m_aCursor = it;
}

} // namespace qd
