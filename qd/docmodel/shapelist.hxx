// An ordered list of drawing objects that never dangles: it is registered as a user of every
// object it holds and forgets an object when that object dies. It does not own the objects.
#pragma once
#include <shapekit/svdobj.hxx>
#include <sal/types.h>
#include <list>

namespace qd
{

class ShapeList : public qdr::ObjectUser
{
public:
    ShapeList();
    ShapeList(const ShapeList&) = delete;
    ShapeList& operator=(const ShapeList&) = delete;
    ~ShapeList() override;

    /** Appends the object unless it is already held. */
    void AddObject(QdrObject& rObj);
    /** Forgets the object and returns the one that followed it (null at the end or when it was
        not held). A cursor on it moves on to that follower. */
    QdrObject* DropObject(QdrObject& rObj);
    bool ContainsObject(const QdrObject& rObj) const;
    /** Null: the first object; else the one after obj (null when last or not held). */
    QdrObject* NextObjectAfter(const QdrObject* pObj) const;
    /** Null: the last object; else the one before obj (null when first or not held). */
    QdrObject* PreviousObjectBefore(const QdrObject* pObj) const;
    bool IsEmpty() const { return maList.empty(); }

    /** Puts the cursor on the index-th object, or at the end when the list is shorter. */
    void SeekCursor(sal_uInt32 nIndex);
    /** The object at the cursor, which then advances; null at the end. */
    QdrObject* NextAtCursor();
    bool CursorHasMore() const { return maCursor != maList.end(); }

    void ObjectInDestruction(const QdrObject& rObj) override;

private:
    using List = std::list<QdrObject*>;
    List::iterator Find(const QdrObject* pObj);
    List::const_iterator find(const QdrObject* pObj) const;

    List maList;
    List::iterator maCursor;
};

} // namespace qd
