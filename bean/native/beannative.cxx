// Natives of the office bean's LocalOfficeWindow: the window system, and the native window of
// the AWT component the office window is put into, through AWT's native interface (JAWT), which
// from then on keeps the office window inside it at its full size.

#include <sal/types.h>

#include <jawt.h>
#include <jawt_md.h>
#include <jni.h>

#include <xcb/xcb.h>

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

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

// X11 has no window procedures to subclass: a connection of this library's own watches each
// component window's size and its children, and keeps its first child (the office window put
// into it) at the window's whole area, as the subclassing procedure would. Errors (a child gone
// meanwhile) come back as events on this connection and are passed over; the toolkit's own
// connection is never touched.
class SizeFollower
{
public:
    static SizeFollower& get()
    {
        static SizeFollower* s_pFollower = new SizeFollower; // lives as long as its thread
        return *s_pFollower;
    }

    // Once per window, however often it is asked for.
    void follow(xcb_window_t nWindow)
    {
        std::lock_guard aGuard(m_aMutex);
        if (!m_pConnection || !m_aWindows.insert(nWindow).second)
            return;
        const uint32_t nMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_pConnection, nWindow, XCB_CW_EVENT_MASK, &nMask);
        xcb_flush(m_pConnection);
        if (!m_bWatching)
        {
            m_bWatching = true;
            std::thread([this] { watch(); }).detach();
        }
    }

private:
    SizeFollower()
    {
        m_pConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_pConnection))
        {
            xcb_disconnect(m_pConnection);
            m_pConnection = nullptr;
        }
    }

    void place(xcb_window_t nChild, uint16_t nWidth, uint16_t nHeight)
    {
        const uint32_t aValues[] = {0, 0, nWidth, nHeight};
        xcb_configure_window(m_pConnection, nChild,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             aValues);
        xcb_flush(m_pConnection);
    }

    // The window's first child to the new size (WM_SIZE).
    void resized(xcb_window_t nWindow, uint16_t nWidth, uint16_t nHeight)
    {
        xcb_query_tree_reply_t* pTree =
            xcb_query_tree_reply(m_pConnection, xcb_query_tree(m_pConnection, nWindow), nullptr);
        if (!pTree)
            return;
        if (xcb_query_tree_children_length(pTree) > 0)
            place(xcb_query_tree_children(pTree)[0], nWidth, nHeight);
        std::free(pTree);
    }

    // A child put into the window takes its whole area (WM_PARENTNOTIFY).
    void childCame(xcb_window_t nWindow, xcb_window_t nChild)
    {
        xcb_get_geometry_reply_t* pGeometry = xcb_get_geometry_reply(
            m_pConnection, xcb_get_geometry(m_pConnection, nWindow), nullptr);
        if (!pGeometry)
            return;
        place(nChild, pGeometry->width, pGeometry->height);
        std::free(pGeometry);
    }

    bool followed(xcb_window_t nWindow)
    {
        std::lock_guard aGuard(m_aMutex);
        return m_aWindows.count(nWindow) != 0;
    }

    void watch()
    {
        while (xcb_generic_event_t* pEvent = xcb_wait_for_event(m_pConnection))
        {
            switch (pEvent->response_type & 0x7f)
            {
            case XCB_CONFIGURE_NOTIFY:
            {
                auto* p = reinterpret_cast<xcb_configure_notify_event_t*>(pEvent);
                // A child's own changes come here too: only the window's size counts.
                if (p->event == p->window && followed(p->window))
                    resized(p->window, p->width, p->height);
                break;
            }
            case XCB_CREATE_NOTIFY:
            {
                auto* p = reinterpret_cast<xcb_create_notify_event_t*>(pEvent);
                if (followed(p->parent))
                    childCame(p->parent, p->window);
                break;
            }
            case XCB_REPARENT_NOTIFY:
            {
                auto* p = reinterpret_cast<xcb_reparent_notify_event_t*>(pEvent);
                if (p->event == p->parent && followed(p->parent))
                    childCame(p->parent, p->window);
                break;
            }
            case XCB_DESTROY_NOTIFY:
            {
                auto* p = reinterpret_cast<xcb_destroy_notify_event_t*>(pEvent);
                if (p->event == p->window)
                {
                    std::lock_guard aGuard(m_aMutex);
                    m_aWindows.erase(p->window);
                }
                break;
            }
            default: // errors and the rest: nothing to follow
                break;
            }
            std::free(pEvent);
        }
    }

    std::mutex m_aMutex;
    xcb_connection_t* m_pConnection = nullptr;
    std::set<xcb_window_t> m_aWindows;
    bool m_bWatching = false;
};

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
    if (nWindow != 0)
        SizeFollower::get().follow(static_cast<xcb_window_t>(nWindow));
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
