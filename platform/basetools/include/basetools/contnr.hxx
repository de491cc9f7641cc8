// Lists of untyped pointers with a current position, as older code of the office keeps them.
// The container does not own what the pointers point to.

#pragma once

#include <sal/types.h>

#include <vector>

inline constexpr sal_uIntPtr CONTAINER_APPEND = ~sal_uIntPtr(0);
inline constexpr sal_uIntPtr CONTAINER_ENTRY_NOTFOUND = ~sal_uIntPtr(0);
inline constexpr sal_uIntPtr LIST_APPEND = CONTAINER_APPEND;
inline constexpr sal_uIntPtr LIST_ENTRY_NOTFOUND = CONTAINER_ENTRY_NOTFOUND;

class Container
{
public:
    /** The sizes are allocation hints. */
    explicit Container(sal_uInt16 blockSize = 16, sal_uInt16 initSize = 16, sal_uInt16 reSize = 16);
    virtual ~Container();

    /** Inserts at the current position (appends when there is none); it becomes current. */
    void Insert(void* p);
    /** Inserts at pos (CONTAINER_APPEND or past the end: at the end). */
    void Insert(void* p, sal_uIntPtr pos);
    /** Removes the current entry, the entry at pos, or the first entry equal to p; answers it. */
    void* Remove();
    void* Remove(sal_uIntPtr pos);
    void* Remove(void* p);
    /** Replaces the entry at pos and answers the old one (null when pos is past the end). */
    void* Replace(void* p, sal_uIntPtr pos);
    void Clear();

    sal_uIntPtr Count() const { return sal_uIntPtr(maItems.size()); }
    void* GetObject(sal_uIntPtr pos) const { return pos < maItems.size() ? maItems[pos] : nullptr; }
    sal_uIntPtr GetPos(const void* p) const;
    void* GetCurObject() const { return GetObject(mnCur); }
    sal_uIntPtr GetCurPos() const
    {
        return mnCur < maItems.size() ? mnCur : CONTAINER_ENTRY_NOTFOUND;
    }

    void* Seek(sal_uIntPtr pos);
    void* Seek(void* p) { return Seek(GetPos(p)); }
    void* First() { return Seek(sal_uIntPtr(0)); }
    void* Last() { return maItems.empty() ? nullptr : Seek(maItems.size() - 1); }
    void* Next();
    void* Prev();

private:
    std::vector<void*> maItems;
    sal_uIntPtr mnCur = 0;
};

class List : public Container
{
public:
    explicit List(sal_uInt16 initSize = 16, sal_uInt16 reSize = 16)
        : Container(1024, initSize, reSize)
    {
    }
};
