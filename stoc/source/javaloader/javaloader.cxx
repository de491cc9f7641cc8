// The Java component loader: starts the loader written in Java inside the office's virtual
// machine on first use, maps it into the C++ world and forwards every request to it.

#include <javaaccess/orvvirtualmachine.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/java/XJavaVM.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/loader/CannotActivateFactoryException.hxx>
#include <com/tav/quor/loader/XImplementationLoader.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/registry/CannotRegisterImplementationException.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <osl/diagnose.h>
#include <osl/mutex.hxx>
#include <rtl/process.h>
#include <typelib/typedescription.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace ldr = com::tav::quor::loader;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

namespace stoc_javacompload
{
namespace
{
constexpr char16_t LOADER_MISSING[] = u"Could not create Java implementation loader";

OUString implementationName()
{
    static const OUString s_aName = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return OUString(u"com.tav.quor.comp.stoc.JavaComponentLoader");
    }();
    return s_aName;
}

orv::Sequence<OUString> serviceNames()
{
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.loader.Java"),
                                       OUString(u"com.tav.quor.loader.Java2")};
    }();
    return s_aNames;
}

osl::Mutex& moduleMutex()
{
    static osl::Mutex* s_pMutex = nullptr;
    if (!s_pMutex)
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        if (!s_pMutex)
            s_pMutex = new osl::Mutex; // lives for the process, as the loader does
    }
    return *s_pMutex;
}

[[noreturn]] void fail(const char* pMessage)
{
    throw orv::RuntimeException(OUString::createFromAscii(pMessage), {});
}

// What the start holds at the C level, given back on every way out.
struct StartResources
{
    orv_Environment* pJava = nullptr;
    orv_Environment* pCpp = nullptr;
    orv_Mapping* pMapping = nullptr;
    typelib_TypeDescription* pType = nullptr;

    void releaseEnvironments()
    {
        if (pJava)
            pJava->release(pJava);
        if (pCpp)
            pCpp->release(pCpp);
        pJava = pCpp = nullptr;
    }
    ~StartResources()
    {
        releaseEnvironments();
        if (pMapping)
            pMapping->release(pMapping);
        if (pType)
            typelib_typedescription_release(pType);
    }
};

// A pending Java exception fails the start with the step's message.
void check(JNIEnv* pJni, const char* pMessage)
{
    if (!pJni->ExceptionOccurred())
        return;
    pJni->ExceptionClear();
    fail(pMessage);
}

// The office's virtual machine as the Java environment knows it, or null without one.
rtl::Reference<jvmaccess::OrvVirtualMachine>
officeMachine(const orv::Reference<orv::XComponentContext>& rContext)
{
    orv::Reference<com::tav::quor::java::XJavaVM> xJavaVM(
        rContext->getValueByName(u"/singletons/com.tav.quor.java.theJavaVirtualMachine"),
        orv::QUERY_THROW);
    orv::Sequence<sal_Int8> aKey(17);
    rtl_getGlobalProcessId(reinterpret_cast<sal_uInt8*>(aKey.getArray()));
    aKey.getArray()[16] = 1;
    orv::Any aMachine = xJavaVM->getJavaVM(aKey);
    // The address is held at full pointer width.
    sal_Int64 nAddress = 0;
    aMachine >>= nAddress;
    return reinterpret_cast<jvmaccess::OrvVirtualMachine*>(static_cast<std::intptr_t>(nAddress));
}

// A new instance of the Java loader class, from the machine's class loader (a local reference).
jobject newJavaLoader(JNIEnv* pJni, jvmaccess::OrvVirtualMachine& rMachine)
{
    jclass cClassLoader = pJni->FindClass("java/lang/ClassLoader");
    check(pJni, "javacompload error - could not find class java/lang/ClassLoader");
    jmethodID mLoadClass =
        pJni->GetMethodID(cClassLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    check(pJni, "javacompload error - could not find method java/lang/ClassLoader.loadClass");
    jstring sClassName = pJni->NewStringUTF("com.tav.quor.comp.loader.JavaCompload");
    check(pJni, "javacompload error - could not create string");
    auto cLoader = static_cast<jclass>(
        pJni->CallObjectMethod(rMachine.getClassLoader(), mLoadClass, sClassName));
    check(pJni, "javacompload error - could not find class com/tav/quor/comp/loader/JavaCompload");
    jmethodID mInit = pJni->GetMethodID(cLoader, "<init>", "()V");
    check(pJni, "javacompload error - instantiation of com.tav.quor.comp.loader.JavaCompload "
                "failed");
    jobject oLoader = pJni->NewObject(cLoader, mInit);
    check(pJni, "javacompload error - instantiation of com.tav.quor.comp.loader.JavaCompload "
                "failed");
    pJni->DeleteLocalRef(cLoader);
    pJni->DeleteLocalRef(sClassName);
    pJni->DeleteLocalRef(cClassLoader);
    return oLoader;
}

// The Java loader object as a C++ XImplementationLoader, through the mapping from Java.
orv::Reference<ldr::XImplementationLoader>
mapToCpp(StartResources& rHeld, jvmaccess::OrvVirtualMachine& rMachine, jobject oLoader)
{
    orv_getEnvironment(&rHeld.pJava, OUString(u"java").pData, &rMachine);
    if (!rHeld.pJava)
        fail("javacompload error - no Java environment available");
    orv_getEnvironment(&rHeld.pCpp, OUString(u"msci").pData, nullptr);
    if (!rHeld.pCpp)
        fail("javacompload error - no C++ environment available");
    orv_getMapping(&rHeld.pMapping, rHeld.pJava, rHeld.pCpp, nullptr);
    if (!rHeld.pMapping)
        fail("javacompload error - no mapping from java to C++ ");
    rHeld.releaseEnvironments();

    typelib_typedescription_getByName(&rHeld.pType,
                                      OUString(u"com.tav.quor.loader.XImplementationLoader").pData);
    if (!rHeld.pType)
        fail("javacompload error - no type information for XImplementationLoader");

    void* pMapped = nullptr;
    rHeld.pMapping->mapInterface(rHeld.pMapping, &pMapped, oLoader,
                                 reinterpret_cast<typelib_InterfaceTypeDescription*>(rHeld.pType));
    return orv::Reference<ldr::XImplementationLoader>(
        static_cast<ldr::XImplementationLoader*>(pMapped), SAL_NO_ACQUIRE);
}

class JavaComponentLoader
    : public cppo::WeakImplHelper2<ldr::XImplementationLoader, lang::XServiceInfo>
{
public:
    explicit JavaComponentLoader(const orv::Reference<orv::XComponentContext>& rContext)
        : m_xContext(rContext)
    {
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        for (const OUString& s : serviceNames())
            if (s == rName)
                return true;
        return false;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

    orv::Reference<orv::XInterface>
        SAL_CALL activate(const OUString& rImplementationName, const OUString& rLoaderUrl,
                          const OUString& rLocationUrl,
                          const orv::Reference<registry::XRegistryKey>& xKey) override
    {
        orv::Reference<ldr::XImplementationLoader> xLoader = getJavaSideLoader();
        if (!xLoader.is())
            throw ldr::CannotActivateFactoryException(OUString(LOADER_MISSING), {});
        return xLoader->activate(rImplementationName, rLoaderUrl, rLocationUrl, xKey);
    }

    bool SAL_CALL writeRegistryInfo(const orv::Reference<registry::XRegistryKey>& xKey,
                                    const OUString& rLoaderUrl,
                                    const OUString& rLocationUrl) override
    {
        orv::Reference<ldr::XImplementationLoader> xLoader = getJavaSideLoader();
        if (!xLoader.is())
            throw registry::CannotRegisterImplementationException(OUString(LOADER_MISSING), {});
        return xLoader->writeRegistryInfo(xKey, rLoaderUrl, rLocationUrl);
    }

private:
    orv::Reference<ldr::XImplementationLoader> getJavaSideLoader();

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<ldr::XImplementationLoader> m_xJavaLoader;
};

orv::Reference<ldr::XImplementationLoader> JavaComponentLoader::getJavaSideLoader()
{
    osl::MutexGuard aGuard(moduleMutex());
    if (m_xJavaLoader.is())
        return m_xJavaLoader;

    rtl::Reference<jvmaccess::OrvVirtualMachine> xOrvMachine = officeMachine(m_xContext);
    if (!xOrvMachine.is())
        return {};

    StartResources aHeld;
    orv::Reference<ldr::XImplementationLoader> xMapped;
    try
    {
        jvmaccess::VirtualMachine::AttachGuard aAttach(xOrvMachine->getVirtualMachine());
        JNIEnv* pJni = aAttach.getEnvironment();
        jobject oLoader = newJavaLoader(pJni, *xOrvMachine);
        xMapped = mapToCpp(aHeld, *xOrvMachine, oLoader);
        pJni->DeleteLocalRef(oLoader);
        if (!xMapped.is())
            fail("javacompload error - mapping of java XImplementationLoader to c++ failed");
    }
    catch (const jvmaccess::VirtualMachine::AttachGuard::CreationException&)
    {
        fail("jvmaccess::VirtualMachine::AttachGuard::CreationException");
    }

    orv::Reference<lang::XInitialization> xInit(xMapped, orv::QUERY);
    if (!xInit.is())
        fail("javacompload error - initialization of java javacompload failed, no "
             "XInitialization");
    xInit->initialize({orv::Any(m_xContext->getServiceManager())});
    // Kept only once initialised: a loader that could not be initialised is not used later.
    m_xJavaLoader = xMapped;
    return m_xJavaLoader;
}

orv::Reference<orv::XInterface>
CreateJavaComponentLoader(const orv::Reference<orv::XComponentContext>& rContext)
{
    try
    {
        osl::MutexGuard aGuard(moduleMutex());
        static orv::Reference<orv::XInterface>* s_pLoader = nullptr; // never released
        if (!s_pLoader)
            s_pLoader = new orv::Reference<orv::XInterface>(
                static_cast<cppo::OWeakObject*>(new JavaComponentLoader(rContext)));
        return *s_pLoader;
    }
    catch (const orv::RuntimeException& e)
    {
        osl_trace("javacompload - could not init javacompload cause of %s",
                  rtl::OUStringToOString(e.Message, RTL_TEXTENCODING_ASCII_US).getStr());
        throw;
    }
}

const cppo::ImplementationEntry g_aEntries[] = {
    {CreateJavaComponentLoader, implementationName, serviceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace stoc_javacompload

OFFICE_COMPONENT_LIBRARY(stoc_javacompload::g_aEntries)
