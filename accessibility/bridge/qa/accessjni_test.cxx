// The accessibility bridge's natives, called from the Java adapter class in the office's
// virtual machine: the process identifier, the mapping, and the reports of top windows that
// the toolkit shows and hides. CTest runs each case in a process of its own: the natives keep
// their state per process.

#include "jnitest.hxx"

#include <javaaccess/orvvirtualmachine.hxx>

#include <guikit/window.hxx>
#include <rtl/process.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Each case works on the member state that SetUp fills. A fatal assertion in SetUp makes the
// framework skip the test body, so the cases may use m_pJni and m_cAdapter without checking them
// again.
class AccessJniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string sError;
        m_xMachine = javatest::machine(ACCESSJNI_CLASSPATH, &sError);
        ASSERT_TRUE(m_xMachine.is()) << "the Java virtual machine cannot start: " << sError;
        m_pGuard = std::make_unique<jvmaccess::VirtualMachine::AttachGuard>(m_xMachine);
        m_pJni = m_pGuard->getEnvironment();
        m_cAdapter = m_pJni->FindClass("org/lumivex/accessibility/WindowsAccessBridgeAdapter");
        ASSERT_NE(m_cAdapter, nullptr) << pending();
    }

    std::string pending() { return javatest::pending(m_pJni); }
    std::string text(jobject s) { return javatest::text(m_pJni, s); }

    jbyteArray processId()
    {
        // The signature names a static method without parameters that returns a byte array. A null
        // result means the native refused the class or could not allocate the array.
        jmethodID m = m_pJni->GetStaticMethodID(m_cAdapter, "getProcessID", "()[B");
        return static_cast<jbyteArray>(m_pJni->CallStaticObjectMethod(m_cAdapter, m));
    }

    bool createMapping(jlong nMachine)
    {
        jmethodID m = m_pJni->GetStaticMethodID(m_cAdapter, "createMapping", "(J)Z");
        return m_pJni->CallStaticBooleanMethod(m_cAdapter, m, nMachine);
    }

    // A machine object whose class loader has the office's classes (the system one here).
    rtl::Reference<jvmaccess::OrvVirtualMachine> orvMachine()
    {
        // This loader is handed to the machine object, whose address createMapping then uses as
        // the context of the Java environment.
        jclass c = m_pJni->FindClass("java/lang/ClassLoader");
        jmethodID m =
            m_pJni->GetStaticMethodID(c, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        return new jvmaccess::OrvVirtualMachine(m_xMachine, m_pJni->CallStaticObjectMethod(c, m));
    }

    std::vector<std::string> reports()
    {
        jmethodID m = m_pJni->GetStaticMethodID(m_cAdapter, "takeReports", "()[Ljava/lang/String;");
        auto a = static_cast<jobjectArray>(m_pJni->CallStaticObjectMethod(m_cAdapter, m));
        std::vector<std::string> aResult;
        // A null array, as after a failed call, ends the loop at once and gives an empty list, so
        // the cases check pending() as well.
        for (jsize i = 0; a && i < m_pJni->GetArrayLength(a); ++i)
            aResult.push_back(text(m_pJni->GetObjectArrayElement(a, i)));
        return aResult;
    }

    rtl::Reference<jvmaccess::VirtualMachine> m_xMachine;
    // Declared after m_xMachine and therefore destroyed before it: the thread's attachment ends
    // while the machine is still referenced.
    std::unique_ptr<jvmaccess::VirtualMachine::AttachGuard> m_pGuard;
    JNIEnv* m_pJni = nullptr;
    jclass m_cAdapter = nullptr;
};

TEST_F(AccessJniTest, TopWindowsShownAndHiddenAreReportedWithTheirAccessibleObjects)
{
    jbyteArray aId = processId();
    ASSERT_NE(aId, nullptr) << pending();
    // Sixteen bytes of process identifier and one more byte that the native appends.
    ASSERT_EQ(m_pJni->GetArrayLength(aId), 17);
    jbyte aBytes[17];
    m_pJni->GetByteArrayRegion(aId, 0, 17, aBytes);
    sal_uInt8 aOwn[16];
    rtl_getGlobalProcessId(aOwn);
    EXPECT_EQ(std::memcmp(aBytes, aOwn, 16), 0);
    EXPECT_EQ(aBytes[16], 1);

    rtl::Reference<jvmaccess::OrvVirtualMachine> xOrv = orvMachine();
    // The pointer travels through Java's 64-bit integer. The native acquires a reference of its
    // own, so xOrv going out of scope at the end of the case does not take the machine object away
    // from the listener.
    EXPECT_TRUE(createMapping(static_cast<jlong>(reinterpret_cast<std::intptr_t>(xOrv.get()))));
    EXPECT_EQ(pending(), "");

    // Without a parent the search for a combo box's list is skipped, and the window's own
    // accessible object is reported.
    Window aTop(nullptr);
    aTop.SetAccessibleName(u"Document window");
    Window aChild(&aTop);
    aChild.SetAccessibleName(u"Child");
    aTop.Show();
    aChild.Show(); // not a top window: not reported
    aChild.Hide();
    aTop.Hide();
    Window aOther(nullptr);
    aOther.SetAccessibleName(u"Dialog");
    aOther.Show();
    // The -1 is the handle that notifyTopWindow passes for every window. The dialog is still shown
    // when the reports are taken, so it has a register entry and no revoke entry.
    const std::vector<std::string> aExpected = {"register -1 Document window",
                                                "revoke -1 Document window", "register -1 Dialog"};
    EXPECT_EQ(reports(), aExpected);
    EXPECT_EQ(pending(), "");
}

// A machine address of 0 leaves the mapping null. The listener is added all the same, and
// notifyTopWindow returns at its check of the mapping before it needs a machine or calls Java.
TEST_F(AccessJniTest, WithoutAMachineTheListenerRunsAndReportsNothing)
{
    // This has to come before createMapping, which adds the listener only once the two method
    // identifiers are known.
    ASSERT_NE(processId(), nullptr) << pending();
    EXPECT_TRUE(createMapping(0));
    Window aTop(nullptr);
    aTop.SetAccessibleName(u"Document window");
    aTop.Show();
    aTop.Hide();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(pending(), "");
}

TEST_F(AccessJniTest, AClassWithoutTheReportMethodsGetsNoProcessId)
{
    // The native called for another class, as a class without the two methods would.
    void* h = ::dlopen((std::string(std::getenv("QUOR_PROGRAM_DIR")) + "/libaccessjni.so").c_str(),
                       RTLD_NOW);
    ASSERT_NE(h, nullptr) << ::dlerror();
    using GetProcessId = jbyteArray (*)(JNIEnv*, jclass);
    // The native is called through its exported symbol because a call through the adapter's Java
    // method would always pass the adapter class itself.
    auto pGet = reinterpret_cast<GetProcessId>(
        ::dlsym(h, "Java_org_lumivex_accessibility_WindowsAccessBridgeAdapter_getProcessID"));
    ASSERT_NE(pGet, nullptr);
    // Object has no registerTopWindow, so the lookup raises an error in Java. The native clears it
    // and returns null before it touches the module state.
    EXPECT_EQ(pGet(m_pJni, m_pJni->FindClass("java/lang/Object")), nullptr);
    EXPECT_EQ(pending(), "") << "no exception is left pending";
    ::dlclose(h);
}
} // namespace
