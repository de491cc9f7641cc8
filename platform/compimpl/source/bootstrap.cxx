// Bootstraps the default component context through the office library's entry point, loaded once.
#include <cppo/bootstrap.hxx>

#include <osl/module.h>
#include <osl/mutex.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

namespace cppo
{

namespace
{

// Gets the initial component context by loading the office library, looking up its entry function
// and calling it. The entry pointer is cached under the global mutex, so later calls skip the load
// and the lookup. A failed load, a missing symbol and a null context each end in a
// RuntimeException. The empty function here only lends its address, which tells the loader the
// module whose location the library name is relative to.
extern "C" void compimplBootstrapAnchor() {}

rtl::OUString moduleError()
{
    const char* pError = osl_getModuleError();
    return pError ? rtl::OUString(u": ") + rtl::OUString::fromUtf8(pError) : rtl::OUString();
}

office_BootstrapFunction getOfficeEntry()
{
    // Loaded once and kept: the contexts it makes live in that library.
    static office_BootstrapFunction s_pEntry = nullptr;
    // Held across the load and the lookup, so two first callers cannot both do them.
    osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
    if (s_pEntry)
        return s_pEntry;
    oslModule hModule = osl_loadModuleRelativeAscii(&compimplBootstrapAnchor, "liboffice.so",
                                                    SAL_LOADMODULE_DEFAULT);
    if (!hModule)
        throw orv::RuntimeException(rtl::OUString(u"cannot load liboffice.so for bootstrapping") +
                                        moduleError(),
                                    orv::Reference<orv::XInterface>());
    s_pEntry = reinterpret_cast<office_BootstrapFunction>(
        osl_getAsciiFunctionSymbol(hModule, OFFICE_BOOTSTRAP_ENTRY));
    // s_pEntry is still null on this path and after a failed load, so the next call tries again.
    if (!s_pEntry)
        throw orv::RuntimeException(rtl::OUString(u"liboffice.so has no " OFFICE_BOOTSTRAP_ENTRY),
                                    orv::Reference<orv::XInterface>());
    return s_pEntry;
}

} // namespace

orv::Reference<orv::XComponentContext>
defaultBootstrap_InitialComponentContext(const rtl::OUString& rIniURL)
{
    office_BootstrapFunction pEntry = getOfficeEntry();
    orv::XComponentContext* pContext = nullptr;
    pEntry(rIniURL.pData, &pContext);
    if (!pContext)
        throw orv::RuntimeException(rtl::OUString(u"bootstrapping gave no component context"),
                                    orv::Reference<orv::XInterface>());
    // Takes over the reference that came with the pointer; a further acquire would leave the count
    // one too high and the context would never be freed.
    return orv::Reference<orv::XComponentContext>(pContext, SAL_NO_ACQUIRE);
}

orv::Reference<orv::XComponentContext> defaultBootstrap_InitialComponentContext()
{
    return defaultBootstrap_InitialComponentContext(rtl::OUString());
}

} // namespace cppo
