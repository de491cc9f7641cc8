// The office bean's natives, called from Java in the office's (headless) virtual machine.

#include "jnitest.hxx"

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
} // namespace
