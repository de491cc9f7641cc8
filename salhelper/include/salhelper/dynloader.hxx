// A counted holder of a dynamically loaded module and the entry table its initialisation
// function returned. The count is a plain counter: callers that share a loader guard it with a
// lock of their own.
#pragma once

#include <osl/module.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>

namespace salhelper
{

class SAL_DLLPUBLIC ORealDynamicLoader
{
public:
    // Loads the module (default mode) and calls its initialisation function, which takes no
    // arguments and returns the entry table. A new loader with count 1, or null when the module
    // or the function is missing (the module is unloaded again then). ppSetToZeroInDestructor,
    // when given, is set to null when the loader goes.
    static ORealDynamicLoader* newInstance(ORealDynamicLoader** ppSetToZeroInDestructor,
                                           const rtl::OUString& rModuleName,
                                           const rtl::OUString& rInitFunction);

    // Both return the new count; release deletes the loader at 0.
    sal_uInt32 acquire();
    sal_uInt32 release();

    void* getApi() const;

protected:
    ORealDynamicLoader(ORealDynamicLoader** ppSetToZeroInDestructor,
                       const rtl::OUString& rModuleName, const rtl::OUString& rInitFunction,
                       void* pApi, oslModule pModule);
    virtual ~ORealDynamicLoader();

    ORealDynamicLoader(const ORealDynamicLoader&) = delete;
    ORealDynamicLoader& operator=(const ORealDynamicLoader&) = delete;

    void* m_pApi;
    sal_uInt32 m_nRefCount;
    oslModule m_pModule;
    rtl::OUString m_aModuleName;
    rtl::OUString m_aInitFunction;
    ORealDynamicLoader** m_ppSetToZeroInDestructor;
};

} // namespace salhelper
