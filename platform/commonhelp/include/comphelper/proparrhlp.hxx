// One property array per class, shared by its instances and made on first use.
#pragma once

#include <atomic>

#include <osl/mutex.hxx>

#include <cppo/propshlp.hxx>

namespace comphelper
{

/** One property array per class T, shared by all its instances: made by createArrayHelper on
    first use (under a mutex) and deleted when the last instance goes. */
template <class T> class OPropertyArrayUsageHelper
{
public:
    OPropertyArrayUsageHelper()
    {
        osl::MutexGuard aGuard(s_aMutex);
        ++s_nRefCount;
    }
    virtual ~OPropertyArrayUsageHelper()
    {
        osl::MutexGuard aGuard(s_aMutex);
        if (--s_nRefCount == 0)
        {
            delete s_pProps.load();
            s_pProps = nullptr;
        }
    }

    /** The class's array, made on first use. */
    ::cppo::IPropertyArrayHelper* getArrayHelper()
    {
        ::cppo::IPropertyArrayHelper* p = s_pProps.load(std::memory_order_acquire);
        if (!p)
        {
            osl::MutexGuard aGuard(s_aMutex);
            p = s_pProps.load();
            if (!p)
            {
                p = createArrayHelper();
                s_pProps.store(p, std::memory_order_release);
            }
        }
        return p;
    }

protected:
    /** Makes the array; called once while instances exist. */
    virtual ::cppo::IPropertyArrayHelper* createArrayHelper() const = 0;

private:
    inline static osl::Mutex s_aMutex;
    inline static sal_Int32 s_nRefCount = 0;
    inline static std::atomic<::cppo::IPropertyArrayHelper*> s_pProps{nullptr};
};

} // namespace comphelper
