#include <cppo/bootstrap.hxx>

#if __has_include(<osl/module.h>)
#include <osl/module.h>
#define CPPO_HAVE_OSL_MODULE 1
#else
#include <dlfcn.h>
#include <string>
#endif
#include <osl/mutex.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

namespace cppo {

namespace {

extern "C" void compimplBootstrapAnchor() {}

office_BootstrapFunction getOfficeEntry()
{
    // Loaded once and kept: the contexts it makes live in that library.
    static office_BootstrapFunction s_pEntry = nullptr;
    osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
    if (s_pEntry)
        return s_pEntry;
#ifdef CPPO_HAVE_OSL_MODULE
    rtl::OUString aLibrary(u"liboffice.so");
    oslModule hModule = osl_loadModuleRelative(&compimplBootstrapAnchor, aLibrary.pData, SAL_LOADMODULE_DEFAULT);
    if (!hModule)
        throw orv::RuntimeException(rtl::OUString(u"cannot load liboffice.so for bootstrapping"),
                                    orv::Reference<orv::XInterface>());
    s_pEntry = reinterpret_cast<office_BootstrapFunction>(
        osl_getAsciiFunctionSymbol(hModule, OFFICE_BOOTSTRAP_ENTRY));
#else
    // Next to this library, as the module loader would look for it.
    Dl_info aInfo{};
    std::string aPath = "liboffice.so";
    if (dladdr(reinterpret_cast<void*>(&compimplBootstrapAnchor), &aInfo) && aInfo.dli_fname)
    {
        std::string aSelf(aInfo.dli_fname);
        std::string::size_type n = aSelf.rfind('/');
        if (n != std::string::npos)
            aPath = aSelf.substr(0, n + 1) + aPath;
    }
    void* hModule = dlopen(aPath.c_str(), RTLD_NOW);
    if (!hModule)
        throw orv::RuntimeException(rtl::OUString(u"cannot load liboffice.so for bootstrapping: ")
                                        + rtl::OUString::createFromAscii(dlerror()),
                                    orv::Reference<orv::XInterface>());
    s_pEntry = reinterpret_cast<office_BootstrapFunction>(dlsym(hModule, OFFICE_BOOTSTRAP_ENTRY));
#endif
    if (!s_pEntry)
        throw orv::RuntimeException(rtl::OUString(u"liboffice.so has no " OFFICE_BOOTSTRAP_ENTRY),
                                    orv::Reference<orv::XInterface>());
    return s_pEntry;
}

}

orv::Reference<orv::XComponentContext> defaultBootstrap_InitialComponentContext(const rtl::OUString& rIniURL)
{
    office_BootstrapFunction pEntry = getOfficeEntry();
    orv::XComponentContext* pContext = nullptr;
    pEntry(rIniURL.pData, &pContext);
    if (!pContext)
        throw orv::RuntimeException(rtl::OUString(u"bootstrapping gave no component context"),
                                    orv::Reference<orv::XInterface>());
    return orv::Reference<orv::XComponentContext>(pContext, SAL_NO_ACQUIRE);
}

orv::Reference<orv::XComponentContext> defaultBootstrap_InitialComponentContext()
{
    return defaultBootstrap_InitialComponentContext(rtl::OUString());
}

}
