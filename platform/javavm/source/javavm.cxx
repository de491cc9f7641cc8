// The Java virtual machine service: hands the process's machine, and the machine with the
// class loader of the office's own Java classes, to code of the same process by address.

#include <javaaccess/orvvirtualmachine.hxx>
#include <javaprobe/javaprobe.h>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/java/XJavaVM.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>
#include <rtl/process.h>

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace platform_javavm
{
namespace
{
constexpr char SINGLETON_KEY[] = "/com.tav.quor.comp.javavm.JavaVirtualMachine/ORV/SINGLETONS/"
                                 "com.tav.quor.java.theJavaVirtualMachine";

cppo::ModuleCount g_aModuleCount;

OUString implementationName()
{
    return u"com.tav.quor.comp.javavm.JavaVirtualMachine";
}

orv::Sequence<OUString> serviceNames()
{
    return {OUString(u"com.tav.quor.java.JavaVirtualMachine")};
}

// The jar of the office's Java classes: classes/classes.jar beside this library.
std::string officeClassesJar()
{
    Dl_info aInfo;
    if (!::dladdr(reinterpret_cast<void*>(&officeClassesJar), &aInfo) || !aInfo.dli_fname)
        return std::string();
    std::string sPath(aInfo.dli_fname);
    return sPath.substr(0, sPath.rfind('/') + 1) + "classes/classes.jar";
}

std::mutex g_aMutex;
jvmaccess::OrvVirtualMachine* g_pOrvMachine = nullptr; // one per process, kept for it

[[noreturn]] void cannotStart(const std::string& rWhy)
{
    throw orv::RuntimeException(
        u"the Java virtual machine cannot start: " + OUString::fromUtf8(rWhy.c_str()), {});
}

// Under g_aMutex.
jvmaccess::OrvVirtualMachine* orvMachine(const rtl::Reference<jvmaccess::VirtualMachine>& xMachine)
{
    if (g_pOrvMachine)
        return g_pOrvMachine;
    jvmaccess::VirtualMachine::AttachGuard aGuard(xMachine);
    JNIEnv* pJni = aGuard.getEnvironment();
    const std::string sJar = officeClassesJar();
    jobjectArray aUrls =
        jvmaccess::ClassPath::doTranslateToUrls({}, pJni, OUString::fromUtf8(sJar.c_str()));
    jclass cLoader = aUrls ? pJni->FindClass("java/net/URLClassLoader") : nullptr;
    jmethodID mNew = cLoader ? pJni->GetMethodID(cLoader, "<init>", "([Ljava/net/URL;)V") : nullptr;
    jobject pLoader = mNew ? pJni->NewObject(cLoader, mNew, aUrls) : nullptr;
    if (!pLoader || pJni->ExceptionCheck())
    {
        pJni->ExceptionClear();
        cannotStart("no class loader for the office's classes " + sJar);
    }
    g_pOrvMachine = new jvmaccess::OrvVirtualMachine(xMachine, pLoader);
    g_pOrvMachine->acquire();
    pJni->DeleteLocalRef(pLoader);
    pJni->DeleteLocalRef(cLoader);
    pJni->DeleteLocalRef(aUrls);
    return g_pOrvMachine;
}

class JavaVirtualMachine
    : public cppo::WeakImplHelper2<com::tav::quor::java::XJavaVM, lang::XServiceInfo>
{
public:
    JavaVirtualMachine() { g_aModuleCount.acquire(); }
    ~JavaVirtualMachine() override { g_aModuleCount.release(); }

    orv::Any SAL_CALL getJavaVM(const orv::Sequence<sal_Int8>& rProcessId) override
    {
        sal_uInt8 aId[16];
        rtl_getGlobalProcessId(aId);
        if (rProcessId.getLength() != 17 || std::memcmp(rProcessId.getConstArray(), aId, 16) != 0)
            return orv::Any(); // another process: nothing of this one is of use to it
        sal_Bool bEnabled = true;
        jfw_getEnabled(&bEnabled);
        if (!bEnabled)
            return orv::Any(sal_Int64(0));
        std::string sError;
        rtl::Reference<jvmaccess::VirtualMachine> xMachine =
            jvmaccess::VirtualMachine::get(&sError);
        if (!xMachine.is())
            cannotStart(sError);
        switch (rProcessId.getConstArray()[16])
        {
        case 0:
            return orv::Any(
                static_cast<sal_Int64>(reinterpret_cast<std::intptr_t>(xMachine.get())));
        case 1:
        {
            std::lock_guard aGuard(g_aMutex);
            try
            {
                return orv::Any(
                    static_cast<sal_Int64>(reinterpret_cast<std::intptr_t>(orvMachine(xMachine))));
            }
            catch (const std::runtime_error& e)
            {
                cannotStart(e.what());
            }
        }
        default:
            return orv::Any();
        }
    }

    bool SAL_CALL isVMStarted() override { return jvmaccess::VirtualMachine::get().is(); }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }
};

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new JavaVirtualMachine);
}

const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, &g_aModuleCount,
     0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace platform_javavm

using namespace platform_javavm;

OFFICE_UNLOADABLE_COMPONENT_LIBRARY_WITH_SINGLETON(g_aEntries, SINGLETON_KEY, g_aModuleCount)
