// What the tests of JNI libraries share: the machine started with their class path, Java
// strings as text, and the pending exception as text.

#pragma once

#include <javaaccess/virtualmachine.hxx>

#include <string>

namespace javatest
{

/** The process's machine, started with the class path when this is the first start; empty
    with *pError naming the cause when it cannot be had. */
inline rtl::Reference<jvmaccess::VirtualMachine> machine(const char* pClassPath,
                                                         std::string* pError)
{
    jvmaccess::JavaSettings aSettings = jvmaccess::JavaSettings::fromEnvironment();
    aSettings.sClassPath = pClassPath;
    return jvmaccess::VirtualMachine::get(aSettings, pError);
}

/** A java.lang.String as UTF-8 ("<null>" for null). */
inline std::string text(JNIEnv* pJni, jobject s)
{
    if (!s)
        return "<null>";
    const char* p = pJni->GetStringUTFChars(static_cast<jstring>(s), nullptr);
    std::string r(p ? p : "");
    if (p)
        pJni->ReleaseStringUTFChars(static_cast<jstring>(s), p);
    return r;
}

/** The pending exception's toString (then cleared), or "" when none is pending. */
inline std::string pending(JNIEnv* pJni)
{
    jthrowable t = pJni->ExceptionOccurred();
    if (!t)
        return "";
    pJni->ExceptionClear();
    jclass c = pJni->FindClass("java/lang/Throwable");
    jmethodID m = pJni->GetMethodID(c, "toString", "()Ljava/lang/String;");
    return text(pJni, pJni->CallObjectMethod(t, m));
}

} // namespace javatest
