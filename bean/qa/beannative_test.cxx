// The office bean's natives, called from Java in the office's (headless) virtual machine.

#include "jnitest.hxx"

#include "runcommand.hxx"
#include "xvfbserver.hxx"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using javatest::text;

TEST(BeanNativeTest, WindowSystemAndTheHeadlessMachinesRefusalOfANativeWindow)
{
    jvmaccess::JavaSettings aSettings = jvmaccess::JavaSettings::fromEnvironment();
    aSettings.sClassPath = BEANNATIVE_CLASSPATH;
    std::string sError;
    rtl::Reference<jvmaccess::VirtualMachine> xMachine =
        jvmaccess::VirtualMachine::get(aSettings, &sError);
    ASSERT_TRUE(xMachine.is()) << "the Java virtual machine cannot start: " << sError;
    jvmaccess::VirtualMachine::AttachGuard aGuard(xMachine);
    JNIEnv* pJni = aGuard.getEnvironment();
    jclass c = pJni->FindClass("org/example/bean/BeanCalls");
    ASSERT_NE(c, nullptr);
    jmethodID m = pJni->GetStaticMethodID(c, "run", "()[Ljava/lang/String;");
    auto aResults = static_cast<jobjectArray>(pJni->CallStaticObjectMethod(c, m));
    if (pJni->ExceptionCheck())
    {
        pJni->ExceptionDescribe();
        FAIL() << "BeanCalls.run threw";
    }
    std::vector<std::string> aGot;
    for (jsize i = 0; i < pJni->GetArrayLength(aResults); ++i)
        aGot.push_back(text(pJni, pJni->GetObjectArrayElement(aResults, i)));
    // The office's machine runs headless: AWT's native interface is there, but the surface of
    // a component without a native peer cannot be locked.
    const std::vector<std::string> aExpected = {
        "6", "6", "java.lang.RuntimeException: Could not get AWT drawing surface.",
        "java.lang.RuntimeException: Could not get AWT drawing surface.", "true"};
    EXPECT_EQ(aGot, aExpected);
}

// On a display the component has a native window: the X drawable the natives read is a window
// of the component's size, as the X server itself reports it. A window put into it takes its
// whole area and follows it when it grows.
TEST(BeanNativeTest, AShownComponentGivesItsXWindow)
{
    quortest::XvfbServer aServer;
    std::string sError;
    ASSERT_TRUE(aServer.Start(sError)) << sError;
    std::string sOut;
    const int nStatus = quortest::run(
        {BEANNATIVE_JAVA, "-cp", BEANNATIVE_CLASSPATH, "org.example.bean.ShownWindow"}, &sOut,
        std::string(), nullptr, {{"DISPLAY", aServer.Display()}});
    EXPECT_EQ(nStatus, 0) << sOut;
    EXPECT_EQ(sOut, "window given\nxwininfo 0\nWidth: 200\nHeight: 120\nput in 200x120\n"
                    "grown 320x150\n");
}
} // namespace
