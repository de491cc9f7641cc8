// The office's Java helper library, as a recording stand-in: each function answers a text that
// names the call and the arguments it was given, so a caller can see that they arrived as they
// were passed. writeInfo answers whether the library name is not empty.

#include <sal/types.h>

#include <jni.h>

#include <string>

namespace
{
std::string describe(JNIEnv* pJni, jobject o)
{
    if (!o)
        return "null";
    jclass cString = pJni->FindClass("java/lang/String");
    if (pJni->IsInstanceOf(o, cString))
    {
        const char* p = pJni->GetStringUTFChars(static_cast<jstring>(o), nullptr);
        std::string s = std::string("\"") + (p ? p : "") + "\"";
        if (p)
            pJni->ReleaseStringUTFChars(static_cast<jstring>(o), p);
        return s;
    }
    jclass cObject = pJni->FindClass("java/lang/Object");
    jmethodID mToString = pJni->GetMethodID(cObject, "toString", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(pJni->CallObjectMethod(o, mToString));
    if (!s || pJni->ExceptionCheck())
    {
        pJni->ExceptionClear();
        return "?";
    }
    const char* p = pJni->GetStringUTFChars(s, nullptr);
    std::string r = p ? p : "";
    if (p)
        pJni->ReleaseStringUTFChars(s, p);
    return r;
}

jstring answer(JNIEnv* pJni, jclass c, const char* pCall, std::initializer_list<std::string> aArgs)
{
    std::string s = std::string(pCall) + "(" + describe(pJni, c);
    for (const std::string& a : aArgs)
        s += "," + a;
    s += ")";
    return pJni->NewStringUTF(s.c_str());
}
} // namespace

extern "C"
{
    SAL_DLLPUBLIC_EXPORT jboolean JNICALL
    Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1writeInfo(JNIEnv* pJni, jclass,
                                                                           jstring sLibrary,
                                                                           jobject, jobject,
                                                                           jobject)
    {
        return sLibrary && pJni->GetStringLength(sLibrary) > 0 ? JNI_TRUE : JNI_FALSE;
    }

    SAL_DLLPUBLIC_EXPORT jobject JNICALL
    Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1getFactory(
        JNIEnv* pJni, jclass c, jstring sLibrary, jstring sImplementation, jobject oServiceManager,
        jobject oKey, jobject oLoader)
    {
        return answer(pJni, c, "getFactory",
                      {describe(pJni, sLibrary), describe(pJni, sImplementation),
                       describe(pJni, oServiceManager), describe(pJni, oKey),
                       describe(pJni, oLoader)});
    }

    SAL_DLLPUBLIC_EXPORT jobject JNICALL
    Java_com_tav_quor_comp_helper_RegistryServiceFactory_createRegistryServiceFactory(
        JNIEnv* pJni, jclass c, jstring sWriteRegistry, jstring sReadRegistry, jboolean bReadOnly,
        jobject oLoader)
    {
        return answer(pJni, c, "createRegistryServiceFactory",
                      {describe(pJni, sWriteRegistry), describe(pJni, sReadRegistry),
                       bReadOnly ? "true" : "false", describe(pJni, oLoader)});
    }

    SAL_DLLPUBLIC_EXPORT jobject JNICALL
    Java_com_tav_quor_comp_helper_Bootstrap_cppohelper_1bootstrap(JNIEnv* pJni, jclass c,
                                                                  jstring sIniFile,
                                                                  jobjectArray aPairs,
                                                                  jobject oLoader)
    {
        std::string sPairs = "[";
        for (jsize i = 0, n = aPairs ? pJni->GetArrayLength(aPairs) : 0; i < n; ++i)
            sPairs += (i ? "," : "") + describe(pJni, pJni->GetObjectArrayElement(aPairs, i));
        sPairs += "]";
        return answer(pJni, c, "bootstrap",
                      {describe(pJni, sIniFile), sPairs, describe(pJni, oLoader)});
    }
}
