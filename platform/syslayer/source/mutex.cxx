// Recursive mutexes of the C level and the global mutex that is never destroyed.
#include <osl/mutex.h>
#include <osl/mutex.hxx>

#include <pthread.h>

#include <new>

struct oslMutexImpl
{
    pthread_mutex_t m;
};

static void initRecursive(pthread_mutex_t* m)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(m, &attr);
    pthread_mutexattr_destroy(&attr);
}

extern "C"
{

    oslMutex osl_createMutex(void)
    {
        auto* p = new (std::nothrow) oslMutexImpl;
        if (p)
            initRecursive(&p->m);
        return p;
    }

    void osl_destroyMutex(oslMutex mutex)
    {
        if (!mutex)
            return;
        pthread_mutex_destroy(&mutex->m);
        delete mutex;
    }

    sal_Bool osl_acquireMutex(oslMutex mutex)
    {
        return mutex && pthread_mutex_lock(&mutex->m) == 0;
    }

    sal_Bool osl_tryToAcquireMutex(oslMutex mutex)
    {
        return mutex && pthread_mutex_trylock(&mutex->m) == 0;
    }

    sal_Bool osl_releaseMutex(oslMutex mutex)
    {
        return mutex && pthread_mutex_unlock(&mutex->m) == 0;
    }

    oslMutex* osl_getGlobalMutex(void)
    {
        // Created on first use and never destroyed: static destructors of any library may use it.
        static oslMutex global = osl_createMutex();
        return &global;
    }

} // extern "C"

namespace osl
{

struct GlobalMutexHolder
{
    static Mutex* get()
    {
        static Mutex* global = new Mutex(*osl_getGlobalMutex(), Mutex::Wrap{});
        return global;
    }
};

Mutex* Mutex::getGlobalMutex()
{
    return GlobalMutexHolder::get();
}

} // namespace osl
