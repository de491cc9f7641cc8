// The Java component loader as the office reaches it: the loader and the virtual machine
// service are registered with the office, a jar is registered through the loader service, and
// its service is created by name and called from C++ (and calls back). CTest runs each case
// in a process of its own, as the loader object and the machine are made once per process.

#include <javaaccess/orvvirtualmachine.hxx>
#include <office/bootstrap.hxx>
#include <office/registration.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/java/XJavaVM.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/loader/CannotActivateFactoryException.hxx>
#include <com/tav/quor/loader/XImplementationLoader.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <com/tav/quor/registry/CannotRegisterImplementationException.hxx>
#include <com/tav/quor/registry/XImplementationRegistration.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>
#include <rtl/process.h>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace ldr = com::tav::quor::loader;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

namespace
{
constexpr char16_t LOADER_SERVICE[] = u"com.tav.quor.loader.Java";
constexpr char16_t JVM_SINGLETON[] = u"/singletons/com.tav.quor.java.theJavaVirtualMachine";

OUString fileUrl(const std::string& rPath)
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()), aUrl);
    return aUrl;
}

OUString jarUrl(const char* pName)
{
    return fileUrl(std::string(JAVALOADER_JARS) + "/" + pName);
}

std::string utf8(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

class Thing : public cppo::WeakImplHelper<lang::XServiceInfo>
{
public:
    OUString SAL_CALL getImplementationName() override { return u"Thing"; }
    bool SAL_CALL supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return {}; }
};

// A virtual machine service whose answer the test chooses.
class StandInJavaVM : public cppo::WeakImplHelper<com::tav::quor::java::XJavaVM>
{
public:
    std::function<orv::Any(const orv::Sequence<sal_Int8>&)> answer;
    orv::Any SAL_CALL getJavaVM(const orv::Sequence<sal_Int8>& rKey) override
    {
        return answer(rKey);
    }
    bool SAL_CALL isVMStarted() override { return true; }
};

// The office's context, with the virtual machine singleton replaced.
class MachineContext : public cppo::WeakImplHelper<orv::XComponentContext>
{
public:
    MachineContext(const orv::Reference<orv::XComponentContext>& rInner, const orv::Any& rMachine)
        : m_xInner(rInner), m_aMachine(rMachine)
    {
    }
    orv::Any SAL_CALL getValueByName(const OUString& rName) override
    {
        return rName == JVM_SINGLETON ? m_aMachine : m_xInner->getValueByName(rName);
    }
    orv::Reference<lang::XMultiComponentFactory> SAL_CALL getServiceManager() override
    {
        return m_xInner->getServiceManager();
    }

private:
    orv::Reference<orv::XComponentContext> m_xInner;
    orv::Any m_aMachine;
};

class JavaLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        for (const char16_t* pLibrary :
             {u"libjavacompload.so", u"libjavavm.so", u"libnamedirectory.so"})
            setup.components.push_back(pLibrary);
        m_xContext = office::createOfficeContext(setup);
    }
    void TearDown() override
    {
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    orv::Reference<orv::XInterface> create(const OUString& rService,
                                           const orv::Reference<orv::XComponentContext>& rContext)
    {
        return m_xContext->getServiceManager()->createInstanceWithContext(rService, rContext);
    }
    orv::Reference<orv::XInterface> create(const OUString& rService)
    {
        return create(rService, m_xContext);
    }
    void registerJar(const OUString& rUrl)
    {
        orv::Reference<registry::XImplementationRegistration> xRegistration(
            create(office::IMPLEMENTATION_REGISTRATION_SERVICE), orv::QUERY_THROW);
        xRegistration->registerImplementation(LOADER_SERVICE, rUrl, {});
    }
    // The loader made with a context whose virtual machine singleton is the given value.
    orv::Reference<ldr::XImplementationLoader> loaderWithMachine(const orv::Any& rMachine)
    {
        orv::Reference<orv::XComponentContext> xContext(new MachineContext(m_xContext, rMachine));
        return orv::Reference<ldr::XImplementationLoader>(create(LOADER_SERVICE, xContext),
                                                          orv::QUERY_THROW);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
};

TEST_F(JavaLoaderTest, RegisteredJavaComponentAnswersCallsFromCppAndCallsBack)
{
    registerJar(jarUrl("component.jar"));
    orv::Reference<orv::XNamingService> xNames(create(u"org.example.NamingService"),
                                               orv::QUERY_THROW);
    orv::Reference<lang::XServiceInfo> xInfo(xNames, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"org.example.comp.JavaNamingService"));
    EXPECT_TRUE(xInfo->supportsService(u"org.example.NamingService"));
    EXPECT_FALSE(xInfo->supportsService(u"org.example.namingservice"));
    EXPECT_EQ(xInfo->getSupportedServiceNames(),
              orv::Sequence<OUString>{OUString(u"org.example.NamingService")});

    // A C++ object kept by Java comes back as the same object.
    orv::Reference<orv::XInterface> xThing(static_cast<cppo::OWeakObject*>(new Thing));
    xNames->storeObject(u"thing", xThing);
    EXPECT_TRUE(xNames->findObject(u"thing") == xThing);
    // So does one the Java code got from its context, and one it created through it.
    EXPECT_TRUE(xNames->findObject(u"ServiceManager") ==
                orv::Reference<orv::XInterface>(m_xContext->getServiceManager(), orv::QUERY));
    orv::Reference<lang::XServiceInfo> xCreated(xNames->findObject(u"Created"), orv::QUERY);
    ASSERT_TRUE(xCreated.is());
    EXPECT_EQ(xCreated->getImplementationName(), OUString(u"com.tav.quor.comp.stoc.NamingService"));

    xNames->dropObject(u"thing");
    try
    {
        xNames->findObject(u"thing");
        FAIL() << "a dropped name is not found";
    }
    catch (const com::tav::quor::container::NoSuchElementException& e)
    {
        EXPECT_EQ(e.Message, OUString(u"no object named thing"));
        EXPECT_TRUE(e.Context == xNames) << "the Java component is the context";
    }
}

TEST_F(JavaLoaderTest, OneLoaderObjectWithItsNames)
{
    orv::Reference<orv::XInterface> xFirst = create(LOADER_SERVICE);
    orv::Reference<orv::XInterface> xSecond = create(u"com.tav.quor.loader.Java2");
    EXPECT_TRUE(xFirst == xSecond) << "one loader object per process";
    orv::Reference<lang::XServiceInfo> xInfo(xFirst, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(),
              OUString(u"com.tav.quor.comp.stoc.JavaComponentLoader"));
    EXPECT_EQ(xInfo->getSupportedServiceNames(),
              (orv::Sequence<OUString>{OUString(u"com.tav.quor.loader.Java"),
                                       OUString(u"com.tav.quor.loader.Java2")}));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.loader.Java2"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.loader.java2"));
    // A later creation with another context still gives the first object.
    orv::Reference<orv::XComponentContext> xOther(new MachineContext(m_xContext, {}));
    EXPECT_TRUE(create(LOADER_SERVICE, xOther) == xFirst);
}

TEST_F(JavaLoaderTest, JarsThatAreNoComponentAreRefusedWithTheCause)
{
    struct Case
    {
        OUString url;
        const char* cause;
    } aCases[] = {
        {fileUrl(std::string(JAVALOADER_DATA) + "/notajar.jar"), "java.util.zip.ZipException"},
        {jarUrl("noregistration.jar"), "names no RegistrationClassName"},
        {jarUrl("missingclass.jar"), "java.lang.ClassNotFoundException: org.example.Missing"},
        {jarUrl("nosuchfile.jar"), "java.nio.file.NoSuchFileException"},
        {u"http://example.org/component.jar", "a local jar file"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.url));
        try
        {
            registerJar(c.url);
            ADD_FAILURE() << "registered";
        }
        catch (const registry::CannotRegisterImplementationException& e)
        {
            EXPECT_NE(utf8(e.Message).find(c.cause), std::string::npos) << utf8(e.Message);
        }
    }
    // Activation names the same causes, and an implementation the jar does not have.
    orv::Reference<ldr::XImplementationLoader> xLoader(create(LOADER_SERVICE), orv::QUERY_THROW);
    try
    {
        xLoader->activate(u"org.example.comp.Nothing", {}, jarUrl("component.jar"), {});
        ADD_FAILURE() << "activated";
    }
    catch (const ldr::CannotActivateFactoryException& e)
    {
        EXPECT_NE(utf8(e.Message).find("has no implementation org.example.comp.Nothing"),
                  std::string::npos)
            << utf8(e.Message);
    }
    try
    {
        xLoader->activate(u"org.example.comp.JavaNamingService", {}, jarUrl("missingclass.jar"),
                          {});
        ADD_FAILURE() << "activated";
    }
    catch (const ldr::CannotActivateFactoryException& e)
    {
        EXPECT_NE(utf8(e.Message).find("ClassNotFoundException"), std::string::npos)
            << utf8(e.Message);
    }
}

TEST_F(JavaLoaderTest, ActivationReturnsAFactoryOfTheJavaImplementation)
{
    orv::Reference<ldr::XImplementationLoader> xLoader(create(LOADER_SERVICE), orv::QUERY_THROW);
    orv::Reference<lang::XSingleComponentFactory> xFactory(
        xLoader->activate(u"org.example.comp.JavaNamingService", {}, jarUrl("component.jar"), {}),
        orv::QUERY_THROW);
    orv::Reference<orv::XNamingService> xFirst(xFactory->createInstanceWithContext(m_xContext),
                                               orv::QUERY_THROW);
    orv::Reference<orv::XNamingService> xSecond(
        xFactory->createInstanceWithArgumentsAndContext({}, m_xContext), orv::QUERY_THROW);
    EXPECT_TRUE(xFirst != xSecond) << "a new instance per creation";
    orv::Reference<orv::XInterface> xThing(static_cast<cppo::OWeakObject*>(new Thing));
    xFirst->storeObject(u"a", xThing);
    EXPECT_THROW(xSecond->findObject(u"a"), com::tav::quor::container::NoSuchElementException);
    orv::Reference<lang::XServiceInfo> xInfo(xFactory, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"org.example.comp.JavaNamingService"));
}

TEST_F(JavaLoaderTest, WithoutAVirtualMachineServiceTheQueryFails)
{
    orv::Reference<ldr::XImplementationLoader> xLoader = loaderWithMachine({});
    try
    {
        xLoader->activate(u"x", {}, jarUrl("component.jar"), {});
        FAIL() << "activated";
    }
    catch (const ldr::CannotActivateFactoryException& e)
    {
        FAIL() << "the failed query comes as it is, not as " << utf8(e.Message);
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_NE(utf8(e.Message).find("XJavaVM"), std::string::npos) << utf8(e.Message);
    }
}

TEST_F(JavaLoaderTest, AServiceWithoutAMachineGivesTheLoadersOwnExceptions)
{
    rtl::Reference<StandInJavaVM> xStandIn(new StandInJavaVM);
    int nAsked = 0;
    xStandIn->answer = [&](const orv::Sequence<sal_Int8>& rKey)
    {
        ++nAsked;
        sal_uInt8 aId[16];
        rtl_getGlobalProcessId(aId);
        EXPECT_EQ(rKey.getLength(), 17);
        EXPECT_EQ(std::memcmp(rKey.getConstArray(), aId, 16), 0);
        EXPECT_EQ(rKey.getConstArray()[16], 1);
        return orv::Any(sal_Int32(0)); // any integral value is read
    };
    orv::Reference<ldr::XImplementationLoader> xLoader =
        loaderWithMachine(orv::Any(orv::Reference<com::tav::quor::java::XJavaVM>(xStandIn.get())));
    try
    {
        xLoader->activate(u"x", {}, jarUrl("component.jar"), {});
        FAIL() << "activated";
    }
    catch (const ldr::CannotActivateFactoryException& e)
    {
        EXPECT_EQ(e.Message, OUString(u"Could not create Java implementation loader"));
        EXPECT_FALSE(e.Context.is());
    }
    try
    {
        xLoader->writeRegistryInfo({}, {}, jarUrl("component.jar"));
        FAIL() << "registered";
    }
    catch (const registry::CannotRegisterImplementationException& e)
    {
        EXPECT_EQ(e.Message, OUString(u"Could not create Java implementation loader"));
    }
    EXPECT_EQ(nAsked, 2) << "nothing is kept: each request asks again";
}

TEST_F(JavaLoaderTest, AClassLoaderWithoutTheJavaLoaderFailsAndALaterRequestStartsAgain)
{
    // A machine whose class loader is the system one, which lacks the office's classes.
    std::string sError;
    rtl::Reference<jvmaccess::VirtualMachine> xMachine = jvmaccess::VirtualMachine::get(&sError);
    ASSERT_TRUE(xMachine.is()) << "the Java virtual machine cannot start: " << sError;
    rtl::Reference<jvmaccess::OrvVirtualMachine> xBare;
    {
        jvmaccess::VirtualMachine::AttachGuard aGuard(xMachine);
        JNIEnv* pJni = aGuard.getEnvironment();
        jclass c = pJni->FindClass("java/lang/ClassLoader");
        jmethodID m =
            pJni->GetStaticMethodID(c, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        jobject pSystem = pJni->CallStaticObjectMethod(c, m);
        ASSERT_NE(pSystem, nullptr);
        xBare = new jvmaccess::OrvVirtualMachine(xMachine, pSystem);
    }
    orv::Reference<com::tav::quor::java::XJavaVM> xReal(m_xContext->getValueByName(JVM_SINGLETON),
                                                        orv::QUERY_THROW);
    rtl::Reference<StandInJavaVM> xStandIn(new StandInJavaVM);
    bool bBare = true;
    xStandIn->answer = [&](const orv::Sequence<sal_Int8>& rKey)
    {
        return bBare
                   ? orv::Any(static_cast<sal_Int64>(reinterpret_cast<std::intptr_t>(xBare.get())))
                   : xReal->getJavaVM(rKey);
    };
    orv::Reference<ldr::XImplementationLoader> xLoader =
        loaderWithMachine(orv::Any(orv::Reference<com::tav::quor::java::XJavaVM>(xStandIn.get())));
    for (int i = 0; i < 2; ++i)
    {
        try
        {
            xLoader->activate(u"org.example.comp.JavaNamingService", {}, jarUrl("component.jar"),
                              {});
            FAIL() << "activated";
        }
        catch (const orv::RuntimeException& e)
        {
            EXPECT_EQ(e.Message, OUString(u"javacompload error - could not find class "
                                          u"com/tav/quor/comp/loader/JavaCompload"));
        }
    }
    bBare = false;
    orv::Reference<lang::XSingleComponentFactory> xFactory(
        xLoader->activate(u"org.example.comp.JavaNamingService", {}, jarUrl("component.jar"), {}),
        orv::QUERY_THROW);
    EXPECT_TRUE(orv::Reference<orv::XNamingService>(xFactory->createInstanceWithContext(m_xContext),
                                                    orv::QUERY)
                    .is());
}

TEST_F(JavaLoaderTest, AMachineThatCannotStartIsNamedInTheException)
{
    // Before anything in this process asked for the machine.
    ASSERT_EQ(::setenv("QUOR_JAVA_HOME", "/nonexistent/jdk", 1), 0);
    orv::Reference<ldr::XImplementationLoader> xLoader(create(LOADER_SERVICE), orv::QUERY_THROW);
    try
    {
        xLoader->activate(u"org.example.comp.JavaNamingService", {}, jarUrl("component.jar"), {});
        FAIL() << "activated";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_NE(utf8(e.Message).find("/nonexistent/jdk/lib/server/libjvm.so"), std::string::npos)
            << utf8(e.Message);
    }
}
} // namespace
