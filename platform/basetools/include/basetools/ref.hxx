// Intrusive reference counting of plain objects: when the last counted reference goes,
// QueryDelete runs; by default it deletes the object, derived classes may recycle it instead
// (and then keep it alive). Single-threaded, like the objects that use it.

#pragma once

#include <sal/types.h>

#include <utility>

class QvRefBase
{
public:
    QvRefBase() = default;
    // A copy is a new object with no references yet.
    QvRefBase(const QvRefBase&) {}
    QvRefBase& operator=(const QvRefBase&) { return *this; }

    void AddRef() { ++nRefCount; }
    void ReleaseRef()
    {
        if (--nRefCount == 0)
            QueryDelete();
    }
    sal_uInt32 GetRefCount() const { return nRefCount; }

    // For rtl::Reference.
    void acquire() { AddRef(); }
    void release() { ReleaseRef(); }

protected:
    virtual ~QvRefBase() = default;
    /** The last reference went: delete by default. */
    virtual void QueryDelete() { delete this; }

private:
    sal_uInt32 nRefCount = 0;
};

namespace tools
{

/** A counted reference to a QvRefBase-derived object. */
template <class T> class QvRef
{
public:
    QvRef() = default;
    QvRef(T* p) : mp(p)
    {
        if (mp)
            mp->AddRef();
    }
    QvRef(const QvRef& r) : QvRef(r.mp) {}
    QvRef(QvRef&& r) noexcept : mp(std::exchange(r.mp, nullptr)) {}
    ~QvRef()
    {
        if (mp)
            mp->ReleaseRef();
    }

    QvRef& operator=(QvRef r) noexcept
    {
        std::swap(mp, r.mp);
        return *this;
    }

    void clear() { QvRef().swap(*this); }
    void swap(QvRef& r) noexcept { std::swap(mp, r.mp); }
    bool is() const { return mp != nullptr; }
    T* get() const { return mp; }
    T* operator->() const { return mp; }
    T& operator*() const { return *mp; }
    explicit operator bool() const { return mp != nullptr; }

    bool operator==(const QvRef& r) const { return mp == r.mp; }
    bool operator!=(const QvRef& r) const { return mp != r.mp; }

private:
    T* mp = nullptr;
};

} // namespace tools
