// Shared pieces of the bridge tests: the Java runtime with the Debian JDBC drivers and the plain
// Java client on its class path, and calls of that client.
#pragma once

#include <javaaccess/virtualmachine.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace jdbctest
{

inline constexpr const char* HSQLDB_DRIVER = "org.hsqldb.jdbcDriver";
inline constexpr const char* H2_DRIVER = "org.h2.Driver";

/** Puts the client and the drivers on the class path of the machine this process will start;
    an empty text when all is there, else what is missing. */
inline std::string prepareJava()
{
    for (const char* p : {JDBC_PEER_CLASSES "/JdbcPeer.class", JDBC_HSQLDB_JAR, JDBC_H2_JAR})
        if (!std::filesystem::exists(p))
            return std::string(p) + " is missing (install libhsqldb1.8.0-java and libh2-java, "
                                    "and build the target jdbc_peer_classes)";
    std::string sClassPath =
        std::string(JDBC_PEER_CLASSES) + ":" + JDBC_HSQLDB_JAR + ":" + JDBC_H2_JAR;
    ::setenv("QUOR_JAVA_CLASSPATH", sClassPath.c_str(), 1);
    return std::string();
}

inline rtl::Reference<jvmaccess::VirtualMachine> machine()
{
    std::string sWhy;
    rtl::Reference<jvmaccess::VirtualMachine> xVM = jvmaccess::VirtualMachine::get(&sWhy);
    if (!xVM.is())
        throw std::runtime_error("the Java virtual machine did not start: " + sWhy);
    return xVM;
}

inline std::string utf8(const rtl::OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

/** Calls a static String method of a class on the machine's class path with String arguments;
    a Java exception becomes a runtime_error with its text. */
inline std::string callJava(const char* pClass, const char* pMethod,
                            const std::vector<std::string>& rArgs)
{
    rtl::Reference<jvmaccess::VirtualMachine> xVM = machine();
    jvmaccess::VirtualMachine::AttachGuard aGuard(xVM);
    JNIEnv* pEnv = aGuard.getEnvironment();
    jclass pPeer = pEnv->FindClass(pClass);
    if (!pPeer)
    {
        pEnv->ExceptionClear();
        throw std::runtime_error(std::string("class ") + pClass + " not found on the class path");
    }
    std::string sSignature = "(";
    for (std::size_t i = 0; i < rArgs.size(); ++i)
        sSignature += "Ljava/lang/String;";
    sSignature += ")Ljava/lang/String;";
    jmethodID nMethod = pEnv->GetStaticMethodID(pPeer, pMethod, sSignature.c_str());
    if (!nMethod)
    {
        pEnv->ExceptionClear();
        throw std::runtime_error(std::string(pClass) + "." + pMethod + " not found");
    }
    std::vector<jvalue> aArgs(rArgs.size());
    for (std::size_t i = 0; i < rArgs.size(); ++i)
        aArgs[i].l = pEnv->NewStringUTF(rArgs[i].c_str());
    auto pResult =
        static_cast<jstring>(pEnv->CallStaticObjectMethodA(pPeer, nMethod, aArgs.data()));
    for (jvalue& v : aArgs)
        pEnv->DeleteLocalRef(v.l);
    if (jthrowable pError = pEnv->ExceptionOccurred())
    {
        pEnv->ExceptionClear();
        jclass pThrowable = pEnv->FindClass("java/lang/Throwable");
        jmethodID nToString = pEnv->GetMethodID(pThrowable, "toString", "()Ljava/lang/String;");
        auto pText = static_cast<jstring>(pEnv->CallObjectMethod(pError, nToString));
        const char* p = pText ? pEnv->GetStringUTFChars(pText, nullptr) : nullptr;
        std::string sText = p ? p : "unknown Java error";
        if (p)
            pEnv->ReleaseStringUTFChars(pText, p);
        throw std::runtime_error(std::string(pClass) + "." + pMethod + ": " + sText);
    }
    std::string sResult;
    if (pResult)
    {
        // Not GetStringUTFChars: its modified UTF-8 writes characters beyond the BMP as two
        // three-byte halves.
        const jchar* p = pEnv->GetStringChars(pResult, nullptr);
        sResult = utf8(
            rtl::OUString(reinterpret_cast<const sal_Unicode*>(p), pEnv->GetStringLength(pResult)));
        pEnv->ReleaseStringChars(pResult, p);
        pEnv->DeleteLocalRef(pResult);
    }
    pEnv->DeleteLocalRef(pPeer);
    return sResult;
}

/** Calls a static String method of JdbcPeer (see callJava). */
inline std::string callPeer(const char* pMethod, const std::vector<std::string>& rArgs)
{
    return callJava("JdbcPeer", pMethod, rArgs);
}

} // namespace jdbctest
