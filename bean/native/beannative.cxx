// Natives of the office bean's LocalOfficeWindow: the window system, and the native window of
// the AWT component the office window is put into, through AWT's native interface (JAWT).

#include <sal/types.h>

#include <jawt.h>
#include <jawt_md.h>
#include <jni.h>

#include <dlfcn.h>

#include <string>

namespace
{
// This platform's windows are X11 drawables (the original platform's value 1 names Windows).
constexpr jint WINDOW_SYSTEM_XWINDOW = 6;

using GetAWT = jboolean(JNICALL*)(JNIEnv*, JAWT*);

void raise(JNIEnv* pJni, const char* pMessage)
{
    pJni->ExceptionClear();
    jclass c = pJni->FindClass("java/lang/RuntimeException");
    if (!c)
    {
        pJni->ExceptionClear();
        pJni->FatalError("JNI FindClass failed");
    }
    if (pJni->ThrowNew(c, pMessage) != 0)
    {
        pJni->ExceptionClear();
        pJni->FatalError("JNI ThrowNew failed");
    }
}

// JAWT_GetAWT of the running machine's own libjawt (java.home/lib), which the machine does not
// load by itself.
GetAWT jawtEntry(JNIEnv* pJni)
{
    static GetAWT s_pEntry = nullptr;
    if (s_pEntry)
        return s_pEntry;
    jclass cSystem = pJni->FindClass("java/lang/System");
    jmethodID mProperty = cSystem
                              ? pJni->GetStaticMethodID(cSystem, "getProperty",
                                                        "(Ljava/lang/String;)Ljava/lang/String;")
                              : nullptr;
    auto sHome = mProperty ? static_cast<jstring>(pJni->CallStaticObjectMethod(
                                 cSystem, mProperty, pJni->NewStringUTF("java.home")))
                           : nullptr;
    if (!sHome || pJni->ExceptionCheck())
    {
        pJni->ExceptionClear();
        return nullptr;
    }
    const char* pHome = pJni->GetStringUTFChars(sHome, nullptr);
    std::string sLibrary = std::string(pHome ? pHome : "") + "/lib/libjawt.so";
    if (pHome)
        pJni->ReleaseStringUTFChars(sHome, pHome);
    if (void* h = ::dlopen(sLibrary.c_str(), RTLD_NOW | RTLD_GLOBAL))
        s_pEntry = reinterpret_cast<GetAWT>(::dlsym(h, "JAWT_GetAWT"));
    return s_pEntry;
}

jlong nativeWindow(JNIEnv* pJni, jobject oComponent)
{
    JAWT aAwt;
    aAwt.version = 0x00010003;
    GetAWT pGetAWT = jawtEntry(pJni);
    if (!pGetAWT || pGetAWT(pJni, &aAwt) == JNI_FALSE)
    {
        raise(pJni, "JAWT_GetAWT failed");
        return 0;
    }
    JAWT_DrawingSurface* pSurface = aAwt.GetDrawingSurface(pJni, oComponent);
    if (!pSurface)
        return 0;
    jint nLock = pSurface->Lock(pSurface);
    if (nLock & JAWT_LOCK_ERROR)
    {
        raise(pJni, "Could not get AWT drawing surface.");
        aAwt.FreeDrawingSurface(pSurface);
        return 0;
    }
    jlong nWindow = 0;
    if (JAWT_DrawingSurfaceInfo* pInfo = pSurface->GetDrawingSurfaceInfo(pSurface))
    {
        auto* pX11 = static_cast<JAWT_X11DrawingSurfaceInfo*>(pInfo->platformInfo);
        nWindow = pX11 ? static_cast<jlong>(pX11->drawable) : 0;
        pSurface->FreeDrawingSurfaceInfo(pInfo);
    }
    pSurface->Unlock(pSurface);
    aAwt.FreeDrawingSurface(pSurface);
    return nWindow;
}
} // namespace

extern "C"
{
    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_comp_beans_LocalOfficeWindow_getNativeWindowSystemType(JNIEnv*, jobject)
    {
        return WINDOW_SYSTEM_XWINDOW;
    }

    SAL_DLLPUBLIC_EXPORT jint JNICALL
    Java_com_tav_quor_beans_LocalOfficeWindow_getNativeWindowSystemType(JNIEnv*, jobject)
    {
        return WINDOW_SYSTEM_XWINDOW;
    }

    SAL_DLLPUBLIC_EXPORT jlong JNICALL
    Java_com_tav_quor_comp_beans_LocalOfficeWindow_getNativeWindow(JNIEnv* pJni, jobject oThis)
    {
        return nativeWindow(pJni, oThis);
    }

    SAL_DLLPUBLIC_EXPORT jlong JNICALL
    Java_com_tav_quor_beans_LocalOfficeWindow_getNativeWindow(JNIEnv* pJni, jobject oThis)
    {
        return Java_com_tav_quor_comp_beans_LocalOfficeWindow_getNativeWindow(pJni, oThis);
    }
}
