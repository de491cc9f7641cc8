// Weak references to plain objects: an object derives from tools::WeakBase<T>, and a
// tools::WeakReference<T> to it reads empty from the moment the object is destroyed.
// Not thread-safe: object and references live on one thread (the office's main thread).

#pragma once

#include <memory>

namespace tools
{

template <class T> class WeakReference;

template <class T> struct WeakConnection
{
    T* pReference = nullptr;
};

template <class T> class WeakBase
{
public:
    WeakBase() = default;
    // A copy is another object: it has its own (not yet made) connection.
    WeakBase(const WeakBase&) {}
    WeakBase& operator=(const WeakBase&) { return *this; }
    ~WeakBase() { clearWeak(); }

    /** Makes every weak reference to this object read empty now. */
    void clearWeak()
    {
        if (mpWeakConnection)
        {
            mpWeakConnection->pReference = nullptr;
            mpWeakConnection.reset();
        }
    }

private:
    friend class WeakReference<T>;

    std::shared_ptr<WeakConnection<T>> getWeakConnection()
    {
        if (!mpWeakConnection)
        {
            mpWeakConnection = std::make_shared<WeakConnection<T>>();
            mpWeakConnection->pReference = static_cast<T*>(this);
        }
        return mpWeakConnection;
    }

    std::shared_ptr<WeakConnection<T>> mpWeakConnection;
};

template <class T> class WeakReference
{
public:
    WeakReference() = default;
    WeakReference(T* reference) { reset(reference); }

    bool is() const { return get() != nullptr; }
    T* get() const { return mpWeakConnection ? mpWeakConnection->pReference : nullptr; }

    void reset(T* reference)
    {
        if (reference)
            mpWeakConnection = static_cast<WeakBase<T>*>(reference)->getWeakConnection();
        else
            mpWeakConnection.reset();
    }
    void reset() { mpWeakConnection.reset(); }

    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return is(); }

    WeakReference& operator=(T* reference)
    {
        reset(reference);
        return *this;
    }

    bool operator==(const T* p) const { return get() == p; }
    bool operator!=(const T* p) const { return get() != p; }
    bool operator==(const WeakReference& r) const { return get() == r.get(); }
    bool operator!=(const WeakReference& r) const { return get() != r.get(); }
    bool operator<(const WeakReference& r) const { return std::less<T*>()(get(), r.get()); }

private:
    std::shared_ptr<WeakConnection<T>> mpWeakConnection;
};

} // namespace tools
