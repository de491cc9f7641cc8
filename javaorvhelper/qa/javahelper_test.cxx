// The natives of the Java helper classes, called by a Java test class in the office's virtual
// machine, and their failures when the helper library is missing or lacks its functions.

#include "jnitest.hxx"
#include "tempdir.hxx"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Returns an empty reference when the machine does not start. The failure is recorded with
// ADD_FAILURE because gtest's fatal ASSERT macros need a function returning void, so each caller
// must still test is() before it attaches a thread.
rtl::Reference<jvmaccess::VirtualMachine> machine()
{
    std::string sError;
    rtl::Reference<jvmaccess::VirtualMachine> xMachine =
        javatest::machine(JAVAHELPER_CLASSPATH, &sError);
    if (!xMachine.is())
        ADD_FAILURE() << "the Java virtual machine cannot start: " << sError;
    return xMachine;
}

using javatest::text;

std::string pendingMessage(JNIEnv* pJni)
{
    return javatest::pending(pJni);
}

std::string programDir()
{
    // getenv gives null for an unset variable, and a std::string must not be built from null,
    // hence the fallback to an empty string.
    const char* p = std::getenv("QUOR_PROGRAM_DIR");
    return p ? p : "";
}

TEST(JavaHelperTest, EachNativeForwardsItsArgumentsToTheHelperLibrary)
{
    rtl::Reference<jvmaccess::VirtualMachine> xMachine = machine();
    ASSERT_TRUE(xMachine.is());
    // The guard attaches this thread to the machine for the scope. The environment pointer taken
    // from it belongs to this thread and must not be used after the guard is gone.
    jvmaccess::VirtualMachine::AttachGuard aGuard(xMachine);
    JNIEnv* pJni = aGuard.getEnvironment();
    // A failed lookup returns null and leaves a Java exception pending, so the message printed on
    // failure is the machine's own reason, such as a class missing from the class path.
    jclass c = pJni->FindClass("org/example/helper/HelperCalls");
    ASSERT_NE(c, nullptr) << pendingMessage(pJni);
    // The signature means no arguments and a String array as result; it must agree with the Java
    // method exactly or the lookup gives null.
    jmethodID m = pJni->GetStaticMethodID(c, "run", "()[Ljava/lang/String;");
    ASSERT_NE(m, nullptr);
    auto aResults = static_cast<jobjectArray>(pJni->CallStaticObjectMethod(c, m));
    ASSERT_NE(aResults, nullptr) << pendingMessage(pJni);
    std::vector<std::string> aGot;
    for (jsize i = 0; i < pJni->GetArrayLength(aResults); ++i)
        aGot.push_back(text(pJni, pJni->GetObjectArrayElement(aResults, i)));
    // The order is that in which the Java method makes its calls. The later strings spell out
    // function, class and arguments, so a swapped, dropped or altered argument shows up, and a
    // null must arrive as null: the second registry argument is one.
    const std::vector<std::string> aExpected = {
        "true",
        "false",
        "getFactory(class com.tav.quor.comp.helper.SharedLibraryLoader,\"libthing.so\","
        "\"org.example.Thing\",\"manager\",\"key\",null)",
        "createRegistryServiceFactory(class com.tav.quor.comp.helper.RegistryServiceFactory,"
        "\"write.rdb\",null,true,null)",
        "bootstrap(class com.tav.quor.comp.helper.Bootstrap,\"office.ini\",[\"A=1\",\"B=2\"],null)",
    };
    EXPECT_EQ(aGot, aExpected);
}

// A copy of the natives' library in a directory of its own, beside the given helper library.
struct LonelyCopy
{
    // Declared first, so that it goes last: after the library is closed.
    const quortest::TempDir tempDir{"javahelper"};
    // Members are initialised in the order they are declared, so tempDir already exists when its
    // path is read here.
    const fs::path dir = tempDir.path();
    void* handle = nullptr;
    // A null argument leaves the directory without any helper library; otherwise the named library
    // from the program directory plays the helper.
    explicit LonelyCopy(const char* pHelperStandIn)
    {
        // The natives look for the helper beside their own file, so a copy elsewhere sees only
        // what is put next to it. Being a different file, it is also loaded as a separate library
        // with its own globals, and a helper loaded by the other test does not count here.
        fs::copy_file(programDir() + "/libjavahelper.so", dir / "libjavahelper.so");
        if (pHelperStandIn)
            fs::copy_file(programDir() + "/" + pHelperStandIn, dir / "libjavahelperx.so");
        // RTLD_NOW resolves undefined functions at once, so a problem appears here as a null
        // handle and not in the middle of a later call.
        handle = ::dlopen((dir / "libjavahelper.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~LonelyCopy()
    {
        if (handle)
            ::dlclose(handle);
    }
};

using WriteInfo = jboolean (*)(JNIEnv*, jclass, jstring, jobject, jobject, jobject);
using GetFactory = jobject (*)(JNIEnv*, jclass, jstring, jstring, jobject, jobject, jobject);

TEST(JavaHelperTest, AMissingOrIncompleteHelperLibraryRaisesARuntimeExceptionEachTime)
{
    rtl::Reference<jvmaccess::VirtualMachine> xMachine = machine();
    ASSERT_TRUE(xMachine.is());
    jvmaccess::VirtualMachine::AttachGuard aGuard(xMachine);
    JNIEnv* pJni = aGuard.getEnvironment();
    // Any class serves as the class argument, since both natives fail before they would pass it
    // on.
    jclass cObject = pJni->FindClass("java/lang/Object");
    struct Case
    {
        const char* standIn;
        const char* message;
    } aCases[] = {
        {nullptr, "java.lang.RuntimeException: error loading javahelperx.dll!"},
        // A library that lacks the four functions.
        {"libbeannative.so",
         "java.lang.RuntimeException: error resolving symbols of javahelperx.dll!"},
    };
    // Each case gets its own copy, closed at the end of the turn, so the second starts with
    // nothing loaded.
    for (const Case& k : aCases)
    {
        SCOPED_TRACE(k.message);
        LonelyCopy aCopy(k.standIn);
        ASSERT_NE(aCopy.handle, nullptr) << ::dlerror();
        // The exported C names are looked up and called directly, without the machine binding them
        // to a Java class; the pointer types must therefore repeat the natives' parameters
        // exactly.
        auto pWriteInfo = reinterpret_cast<WriteInfo>(
            ::dlsym(aCopy.handle,
                    "Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1writeInfo"));
        auto pGetFactory = reinterpret_cast<GetFactory>(
            ::dlsym(aCopy.handle,
                    "Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1getFactory"));
        ASSERT_TRUE(pWriteInfo && pGetFactory);
        jstring sName = pJni->NewStringUTF("libthing.so");
        for (int i = 0; i < 2; ++i) // nothing is kept: the next call tries again
        {
            EXPECT_EQ(
                pWriteInfo(pJni, static_cast<jclass>(cObject), sName, nullptr, nullptr, nullptr),
                JNI_FALSE);
            EXPECT_EQ(pendingMessage(pJni), k.message);
            // The second native must raise the exception for itself: the failure of the first
            // leaves no state that would let this one through.
            EXPECT_EQ(pGetFactory(pJni, static_cast<jclass>(cObject), sName, sName, nullptr,
                                  nullptr, nullptr),
                      nullptr);
            EXPECT_EQ(pendingMessage(pJni), k.message);
        }
    }
}
} // namespace
