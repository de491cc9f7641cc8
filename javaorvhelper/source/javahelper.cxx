// Natives of the Java helper classes: each forwards its arguments unchanged to the function of
// the same name in the helper library, loaded beside this library on first use.

#include <osl/module.h>
#include <sal/types.h>

#include <jni.h>

namespace
{
using WriteInfo = jboolean(JNICALL*)(JNIEnv*, jclass, jstring, jobject, jobject, jobject);
using GetFactory = jobject(JNICALL*)(JNIEnv*, jclass, jstring, jstring, jobject, jobject, jobject);
using CreateRegistry = jobject(JNICALL*)(JNIEnv*, jclass, jstring, jstring, jboolean, jobject);
using Bootstrap = jobject(JNICALL*)(JNIEnv*, jclass, jstring, jobjectArray, jobject);

// Set without a lock: two first calls at once load the library twice and store the same.
bool g_bLoaded = false;
// These four may be called only after loadHelper has returned true; it checks them together, so
// one missing function blocks all the natives.
WriteInfo g_pWriteInfo = nullptr;
GetFactory g_pGetFactory = nullptr;
CreateRegistry g_pCreateRegistry = nullptr;
Bootstrap g_pBootstrap = nullptr;

// Throwing only marks the exception as pending and the C++ code runs on, so callers must return at
// once with a dummy value. If the class itself is not found, FindClass has left its own exception
// pending, and Java still sees a failure.
void throwRuntime(JNIEnv* pJni, const char* pMessage)
{
    if (jclass c = pJni->FindClass("java/lang/RuntimeException"))
        pJni->ThrowNew(c, pMessage);
}

// The caller names the pointer type, as it cannot be deduced from the arguments. A name the
// library lacks gives null, which loadHelper tests for after all lookups.
template <class F> F symbol(oslModule h, const char* pName)
{
    // Must start as null: rtl_uString_newFromAscii releases whatever string the pointer held
    // before.
    rtl_uString* pSymbol = nullptr;
    rtl_uString_newFromAscii(&pSymbol, pName);
    auto p = reinterpret_cast<F>(osl_getFunctionSymbol(h, pSymbol));
    rtl_uString_release(pSymbol);
    return p;
}

// Exists for its address alone, which tells osl_loadModuleRelative which library is asking and so
// in which directory to look. It must stay in this library; moved to another, it would shift the
// search to that one's directory.
void SAL_CALL thisModule() {}

// Returns true with all four pointers set, or false with a Java exception pending. Each native
// calls it first.
bool loadHelper(JNIEnv* pJni)
{
    if (g_bLoaded)
        return true;
    rtl_uString* pName = nullptr;
    rtl_uString_newFromAscii(&pName, "libjavahelperx.so");
    oslModule h = osl_loadModuleRelative(&thisModule, pName, 0x101);
    rtl_uString_release(pName);
    if (!h)
    {
        // The Java side gets this text as the exception's message, and the test compares it word
        // for word.
        throwRuntime(pJni, "error loading javahelperx.dll!");
        return false;
    }
    g_pWriteInfo = symbol<WriteInfo>(
        h, "Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1writeInfo");
    g_pGetFactory = symbol<GetFactory>(
        h, "Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1getFactory");
    g_pCreateRegistry = symbol<CreateRegistry>(
        h, "Java_com_tav_quor_comp_helper_RegistryServiceFactory_createRegistryServiceFactory");
    g_pBootstrap =
        symbol<Bootstrap>(h, "Java_com_tav_quor_comp_helper_Bootstrap_cppohelper_1bootstrap");
    // Checked only after all four lookups, so a library with three of the functions is refused
    // just like one with none.
    if (!g_pWriteInfo || !g_pGetFactory || !g_pCreateRegistry || !g_pBootstrap)
    {
        throwRuntime(pJni, "error resolving symbols of javahelperx.dll!");
        return false;
    }
    // Set last, once nothing can fail any more: after a failure it is still false, and the next
    // call tries the whole load again.
    g_bLoaded = true;
    return true;
}
} // namespace

// The machine finds natives by their plain C names, so these must not be mangled. In such a name
// "_1" stands for an underscore: component_1writeInfo is the Java method component_writeInfo.
extern "C"
{
    SAL_DLLPUBLIC_EXPORT jboolean JNICALL
    Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1writeInfo(JNIEnv* pJni, jclass c,
                                                                           jstring sLibrary,
                                                                           jobject oServiceManager,
                                                                           jobject oKey,
                                                                           jobject oLoader)
    {
        // The value returned here carries no meaning, because Java sees the pending exception
        // instead.
        if (!loadHelper(pJni))
            return JNI_FALSE;
        return g_pWriteInfo(pJni, c, sLibrary, oServiceManager, oKey, oLoader);
    }

    SAL_DLLPUBLIC_EXPORT jobject JNICALL
    Java_com_tav_quor_comp_helper_SharedLibraryLoader_component_1getFactory(
        JNIEnv* pJni, jclass c, jstring sLibrary, jstring sImplementation, jobject oServiceManager,
        jobject oKey, jobject oLoader)
    {
        if (!loadHelper(pJni))
            return nullptr;
        // The references stay valid in the helper because it runs inside the same native call, on
        // the same thread and environment.
        return g_pGetFactory(pJni, c, sLibrary, sImplementation, oServiceManager, oKey, oLoader);
    }

    SAL_DLLPUBLIC_EXPORT jobject JNICALL
    Java_com_tav_quor_comp_helper_RegistryServiceFactory_createRegistryServiceFactory(
        JNIEnv* pJni, jclass c, jstring sWriteRegistry, jstring sReadRegistry, jboolean bReadOnly,
        jobject oLoader)
    {
        if (!loadHelper(pJni))
            return nullptr;
        // Nothing is checked on the way, so a null registry name reaches the helper as null.
        return g_pCreateRegistry(pJni, c, sWriteRegistry, sReadRegistry, bReadOnly, oLoader);
    }

    SAL_DLLPUBLIC_EXPORT jobject JNICALL
    Java_com_tav_quor_comp_helper_Bootstrap_cppohelper_1bootstrap(JNIEnv* pJni, jclass c,
                                                                  jstring sIniFile,
                                                                  jobjectArray aPairs,
                                                                  jobject oLoader)
    {
        if (!loadHelper(pJni))
            return nullptr;
        return g_pBootstrap(pJni, c, sIniFile, aPairs, oLoader);
    }
}
