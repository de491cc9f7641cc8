// The counted loader of a module and the entry table its initialisation function returns.
#include <salhelper/dynloader.hxx>

namespace salhelper
{

namespace
{
using InitFunction = void* (*)();
}

ORealDynamicLoader* ORealDynamicLoader::newInstance(ORealDynamicLoader** ppSetToZeroInDestructor,
                                                    const rtl::OUString& rModuleName,
                                                    const rtl::OUString& rInitFunction)
{
    oslModule pModule = osl_loadModule(rModuleName.pData, SAL_LOADMODULE_DEFAULT);
    if (!pModule)
        return nullptr;
    auto pInit =
        reinterpret_cast<InitFunction>(osl_getFunctionSymbol(pModule, rInitFunction.pData));
    // The load has already succeeded here, so this way out must balance it with an unload.
    if (!pInit)
    {
        osl_unloadModule(pModule);
        return nullptr;
    }
    // The initialisation function runs before the loader exists. Its result is stored as it comes:
    // a null table still gives a loader, and getApi then returns null.
    return new ORealDynamicLoader(ppSetToZeroInDestructor, rModuleName, rInitFunction, pInit(),
                                  pModule);
}

ORealDynamicLoader::ORealDynamicLoader(ORealDynamicLoader** ppSetToZeroInDestructor,
                                       const rtl::OUString& rModuleName,
                                       const rtl::OUString& rInitFunction, void* pApi,
                                       oslModule pModule)
    : m_pApi(pApi), m_nRefCount(1), m_pModule(pModule), m_aModuleName(rModuleName),
      m_aInitFunction(rInitFunction), m_ppSetToZeroInDestructor(ppSetToZeroInDestructor)
{
}

ORealDynamicLoader::~ORealDynamicLoader()
{
    // Clears the caller's pointer before the module goes, so the slot does not name a loader whose
    // table is already unmapped.
    if (m_ppSetToZeroInDestructor)
        *m_ppSetToZeroInDestructor = nullptr;
    if (m_pModule)
    {
        osl_unloadModule(m_pModule);
        m_pModule = nullptr;
    }
}

// Needs a count the caller already holds or shares; at 0 the loader is gone.
sal_uInt32 ORealDynamicLoader::acquire()
{
    return ++m_nRefCount;
}

sal_uInt32 ORealDynamicLoader::release()
{
    // The count is copied to a local because the member no longer exists after the delete.
    const sal_uInt32 nCount = --m_nRefCount;
    if (nCount == 0)
        delete this;
    return nCount;
}

void* ORealDynamicLoader::getApi() const
{
    // The table belongs to the module, so the pointer is good only while the loader is held.
    return m_pApi;
}

} // namespace salhelper
