// The library's allocator, through which objects handed across libraries are freed.
#include <rtl/alloc.h>
#include <osl/interlck.h>

#include <cstdlib>

extern "C"
{

    void* rtl_allocateMemory(sal_Size bytes)
    {
        return std::malloc(bytes ? bytes : 1);
    }

    void* rtl_allocateZeroMemory(sal_Size bytes)
    {
        return std::calloc(1, bytes ? bytes : 1);
    }

    void* rtl_reallocateMemory(void* p, sal_Size bytes)
    {
        return std::realloc(p, bytes ? bytes : 1);
    }

    void rtl_freeMemory(void* p)
    {
        std::free(p);
    }

    oslInterlockedCount osl_atomic_increment(oslInterlockedCount* pCount)
    {
        return __atomic_add_fetch(pCount, 1, __ATOMIC_ACQ_REL);
    }

    oslInterlockedCount osl_atomic_decrement(oslInterlockedCount* pCount)
    {
        return __atomic_sub_fetch(pCount, 1, __ATOMIC_ACQ_REL);
    }

} // extern "C"
