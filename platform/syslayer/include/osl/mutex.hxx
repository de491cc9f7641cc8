// Recursive mutexes and the guards that hold them for a scope.
#pragma once

#include <osl/mutex.h>

namespace osl
{

class Mutex
{
public:
    Mutex() : mutex(osl_createMutex()) {}
    ~Mutex() { osl_destroyMutex(mutex); }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    bool acquire() { return osl_acquireMutex(mutex); }
    bool tryToAcquire() { return osl_tryToAcquireMutex(mutex); }
    bool release() { return osl_releaseMutex(mutex); }

    // The process-wide mutex of osl_getGlobalMutex().
    SAL_DLLPUBLIC static Mutex* getGlobalMutex();

    oslMutex getHandle() const { return mutex; }

private:
    struct Wrap
    {
    };
    Mutex(oslMutex handle, Wrap) : mutex(handle) {}
    friend struct GlobalMutexHolder;
    oslMutex mutex;
};

// Functor form, for templates that take "how to get the mutex".
struct GetGlobalMutex
{
    Mutex* operator()() { return Mutex::getGlobalMutex(); }
};

template <class T> class Guard
{
public:
    explicit Guard(T* pT_) : pT(pT_) { pT->acquire(); }
    explicit Guard(T& t) : pT(&t) { pT->acquire(); }
    ~Guard() { pT->release(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

protected:
    T* pT;
};

// A guard that can give up its mutex before the scope ends.
template <class T> class ClearableGuard
{
public:
    explicit ClearableGuard(T* pT_) : pT(pT_) { pT->acquire(); }
    explicit ClearableGuard(T& t) : pT(&t) { pT->acquire(); }
    ~ClearableGuard() { clear(); }
    ClearableGuard(const ClearableGuard&) = delete;
    ClearableGuard& operator=(const ClearableGuard&) = delete;

    void clear()
    {
        if (pT)
        {
            pT->release();
            pT = nullptr;
        }
    }

protected:
    T* pT;
};

// A clearable guard that can take its mutex again.
template <class T> class ResettableGuard : public ClearableGuard<T>
{
public:
    explicit ResettableGuard(T* pT_) : ClearableGuard<T>(pT_), pResetT(pT_) {}
    explicit ResettableGuard(T& t) : ClearableGuard<T>(t), pResetT(&t) {}

    void reset()
    {
        if (!this->pT)
        {
            pResetT->acquire();
            this->pT = pResetT;
        }
    }

protected:
    T* pResetT;
};

using MutexGuard = Guard<Mutex>;
using ClearableMutexGuard = ClearableGuard<Mutex>;
using ResettableMutexGuard = ResettableGuard<Mutex>;

} // namespace osl
